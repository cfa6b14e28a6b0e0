#pragma once
// Numbers as amounts are stored and typed, read without QString's locale
// work (a save reads many). Qt Core only: the money unit reads them too.
#include <QStringView>

#include <charconv>
#include <system_error>

namespace qz {

// ASCII digits with an optional leading '-' and one '.', read exactly as
// QString::toDouble reads them; false for any other text (read it the
// general way). `significant`, when given, gets the count of its digits
// after any leading zeros.
inline bool readPlainNumber(QStringView text, double& value, int* significant = nullptr)
{
    char digits[40];
    const qsizetype n = text.size();
    if (n == 0 || n > qsizetype(sizeof digits))
        return false;
    int dots = 0, counted = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'.')
            ++dots;
        else if (c >= u'0' && c <= u'9')
            counted += counted > 0 || c != u'0';
        else if (c != u'-' || i != 0)
            return false;
        digits[i] = char(c);
    }
    const auto [end, error] = std::from_chars(digits, digits + n, value);
    if (dots > 1 || error != std::errc() || end != digits + n)
        return false;
    if (significant)
        *significant = counted;
    return true;
}

} // namespace qz
