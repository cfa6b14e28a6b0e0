#pragma once
// Number pictures of report cells ("0,.00", "#.##", "0.00E+00", sections by ";").
#include <QString>

// The value written by the picture: "0" a digit always shown, "#" a digit
// shown when significant, the first "." the decimal point, a "," anywhere
// thousands separators, "E+"/"E-" (any case) scientific notation, quoted text
// and other characters copied; up to three sections for positive, negative
// and zero values. Rounded to the decimals shown, halves away from zero. An
// empty picture gives the general form of up to 15 significant digits.
QString FormatFloatPicture(const QString& picture, double value);
