#pragma once
// Amounts in Chinese capital numerals (大写金额) for printed bills.
#include <QString>

// The message for an integer part of more than twelve digits. The conversion
// does not show it: a caller filling many cells shows it once.
QString CapitalsOutOfRangeMessage(); // "所处理数据超出范围!"

// Amount: a decimal number as text, optionally led by "-". Capitals: the
// capital form, empty for zero. Returns false when the integer part has more
// than twelve digits; Capitals then holds only the fraction part (or "整").
bool MoneyToChineseCapitals(const QString& amount, QString& capitals);

// The parts of the conversion.
void CapitalDigit(int digit, QString& text);
void CapitalsOfGroup(const QString& digits, QString& text);
// False when Digits is longer than twelve; Text is then empty.
bool CapitalsOfInteger(const QString& digits, QString& text);
void CapitalsOfFraction(const QString& fraction, QString& text);

// The capital form of an amount for a printed cell. An amount out of range
// shows CapitalsOutOfRangeMessage() only while told is false, and sets it: a
// report filling many cells tells the user once.
QString MoneyToChineseCapitals(const QString& amount, bool& told);
