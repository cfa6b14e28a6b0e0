#pragma once
// Money text and rounding: one reading of money text, five rounding modes.
#include <QString>

// Reads a money text: "￥" and what precedes it, "," and blanks removed; empty
// or unreadable text is 0.
double MoneyToFloat(const QString& text);
double ParseMoney(const QString& text);
// Rounds x to n decimals (1..9, else 0) by the named mode; the result as text
// with exactly that many decimals ("12.30", "-5", "0.000"). The arithmetic is
// done on the exact decimal value of x, so no binary noise creeps in.
QString RoundByMode(int n, const QString& mode, double x);
// Text for printing: thousands separators, n decimals (at most 4; 10 = two
// where needed), optionally led by "￥". A minus sign is followed by a digit.
QString FormatMoney(int n, bool sign, double x);
