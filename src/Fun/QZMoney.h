#pragma once
// Money text and rounding: one reading of money text, five rounding modes.
#include <QString>

// Reads a money text: "￥" and what precedes it, "," and blanks removed; empty
// or unreadable text is 0.
double MoneyToFloat(const QString& text);
double ParseMoney(const QString& text);
// Rounds x to n decimals (1..9, else 0) by the named mode; the result as text.
QString RoundByMode(int n, const QString& mode, double x);
// Text for printing: thousands separators, n decimals (10 = two where needed).
QString FormatMoney(int n, bool sign, double x);
