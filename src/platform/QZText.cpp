/*
 * Measures, repairs, converts and orders text by the rules of the GB encodings. Conversions go
 * through iconv with UTF-8 as the other side; the code page 936 pair wraps them, cutting the text
 * at the two single-byte characters and leaving the runs between to GB18030. Comparison decodes
 * UTF-8 one code point at a time and ranks each by a key, taken from a table built once on first
 * use for the BMP and computed by arithmetic above it. That table is the only state kept between
 * calls.
 */
#include "QZText.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

namespace qz {

int gbByteLength(const QString& text)
{
    int n = 0;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        const char16_t c = it->unicode();
        if (c < 0x80)
            n += 1;
        else if (QChar::isHighSurrogate(c)) {
            // A surrogate pair is one character of four bytes, so its low half is skipped here. An
            // unpaired high surrogate also counts four, an unpaired low one two.
            n += 4;
            if (it + 1 != text.cend() && (it + 1)->isLowSurrogate())
                ++it;
        } else
            n += 2;
    }
    return n;
}

namespace {

// Looking at one neighbour is enough: in high, high, low the first is alone, while the second
// pairs with the low one.
bool loneAt(const QString& text, qsizetype at)
{
    const QChar* s = text.constData();
    if (s[at].isHighSurrogate())
        return at + 1 >= text.size() || !s[at + 1].isLowSurrogate();
    return s[at].isLowSurrogate() && (at == 0 || !s[at - 1].isHighSurrogate());
}

qsizetype firstLone(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && !loneAt(text, i))
        ++i;
    return i;
}

} // namespace

bool hasLoneSurrogate(const QString& text) { return firstLone(text) < text.size(); }

QString isoDateText(const QDate& date)
{
    // Written digit by digit: dates are bound and shown many times a save.
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // Four digits hold only the years 1 to 9999; other years go to Qt, which also gives empty text
    // for an invalid date.
    if (!date.isValid() || y < 1 || y > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const char16_t text[10] = {char16_t(u'0' + y / 1000),      char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),        u'-',
                               char16_t(u'0' + m / 10),        char16_t(u'0' + m % 10),       u'-',
                               char16_t(u'0' + d / 10),        char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString wellFormed(const QString& text)
{
    qsizetype i = firstLone(text);
    if (i == text.size())
        return text; // the usual case: shared, not copied
    QString out = text;
    // data() detaches the copy from the caller's string before anything is written. U+FFFD is a
    // single UTF-16 unit, so length and positions stay the same.
    QChar* d = out.data();
    for (; i < out.size(); ++i)
        if (loneAt(text, i))
            d[i] = QChar::ReplacementCharacter;
    return out;
}

int characterCount(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

bool hasControlCharacter(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

namespace {

// Converts the whole input, stepping over bytes iconv rejects. The result is empty when iconv does
// not know the encoding pair.
QByteArray convert(const char* to, const char* from, const QByteArray& in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    // Room for the worst growth: one bad byte becomes the three bytes of U+FFFD, and a two-byte
    // UTF-8 character at most four GB18030 bytes.
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    while (srcLeft > 0) {
        // iconv moves src and dst on and lowers both counts even when it stops at an error, so the
        // next round resumes exactly there.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
            continue;
        if (errno == EILSEQ || errno == EINVAL) {
            // Skip one bad byte and mark it; the rest still converts.
            ++src;
            // Only a UTF-8 target gets the mark, since EF BF BD is U+FFFD in UTF-8; for GB18030
            // output the byte is dropped.
            --srcLeft;
            if (std::string_view(to).starts_with("UTF-8") && dstLeft >= 3) {
                *dst++ = char(0xEF), *dst++ = char(0xBF), *dst++ = char(0xBD);
                dstLeft -= 3;
            }
        } else {
            break;
        }
    }
    out.resize(out.size() - static_cast<int>(dstLeft));
    iconv_close(cd);
    return out;
}

struct KeyTable {
    std::vector<quint32> bmp; // key per BMP code point
};

// Where GB18030's 2005 edition moved characters (and left the private-use
// code points they had), the codes of its 2000 edition, which the server's
// own conversion keeps: both databases then sort these alike too.
struct FixedCode {
    char32_t codePoint;
    quint32 key;
};
constexpr FixedCode kEdition2000[] = {
    {0x1E3F, 0x8135F437}, {0xE7C7, 0xA8BC0000},
    {0x9FB4, 0x82359037}, {0x9FB5, 0x82359038}, {0x9FB6, 0x82359039}, {0x9FB7, 0x82359130},
    {0x9FB8, 0x82359131}, {0x9FB9, 0x82359132}, {0x9FBA, 0x82359133}, {0x9FBB, 0x82359134},
    {0xFE10, 0x84318236}, {0xFE11, 0x84318237}, {0xFE12, 0x84318238}, {0xFE13, 0x84318239}, {0xFE14, 0x84318330},
    {0xFE15, 0x84318331}, {0xFE16, 0x84318332}, {0xFE17, 0x84318333}, {0xFE18, 0x84318334}, {0xFE19, 0x84318335},
    {0xE78D, 0xA6D90000}, {0xE78E, 0xA6DA0000}, {0xE78F, 0xA6DB0000}, {0xE790, 0xA6DC0000}, {0xE791, 0xA6DD0000},
    {0xE792, 0xA6DE0000}, {0xE793, 0xA6DF0000}, {0xE794, 0xA6EC0000}, {0xE795, 0xA6ED0000}, {0xE796, 0xA6F30000},
    {0xE816, 0xFE510000}, {0xE817, 0xFE520000}, {0xE818, 0xFE530000}, {0xE81E, 0xFE590000}, {0xE826, 0xFE610000},
    {0xE82B, 0xFE660000}, {0xE82C, 0xFE670000}, {0xE831, 0xFE6C0000}, {0xE832, 0xFE6D0000}, {0xE83B, 0xFE760000},
    {0xE843, 0xFE7E0000}, {0xE854, 0xFE900000}, {0xE855, 0xFE910000}, {0xE864, 0xFEA00000},
};

const KeyTable& keyTable()
{
    static const KeyTable table = [] {
        KeyTable t;
        t.bmp.assign(0x10000, 0);
        iconv_t cd = iconv_open("GB18030", "UTF-32LE");
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF) {
                // Surrogates have no GB code; these keys put them after every real one. Those with
                // the same low byte, such as D800 and D900, share a key, and gbCompareUtf8() then
                // separates them by code point.
                t.bmp[cp] = 0xFFFFFF00u + (cp & 0xFF);
                continue;
            }
            if (cp < 0x80) {
                // Left unshifted, an ASCII key stays below all multi-byte ones, whose top byte is
                // at least 0x81.
                t.bmp[cp] = cp;
                continue;
            }
            std::array<unsigned char, 4> in{static_cast<unsigned char>(cp & 0xFF),
                                            static_cast<unsigned char>((cp >> 8) & 0xFF), 0, 0};
            std::array<unsigned char, 8> out{};
            char* src = reinterpret_cast<char*>(in.data());
            size_t srcLeft = 4;
            char* dst = reinterpret_cast<char*>(out.data());
            size_t dstLeft = out.size();
            // Returns the shared descriptor to its initial state, so that a failed character
            // cannot affect the next.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            quint32 key = 0xFFFFFFFFu;
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) {
                const size_t n = out.size() - dstLeft;
                key = 0;
                // The bytes are read as a big-endian number: B0 A1 gives 0xB0A1, then 0xB0A10000
                // after the shift, on one scale with four-byte codes such as 0x81308130.
                for (size_t i = 0; i < n && i < 4; ++i)
                    key = (key << 8) | out[i];
                // Two-byte codes sort before four-byte ones of the same lead byte.
                if (n == 2)
                    key <<= 16;
            }
            t.bmp[cp] = key;
        }
        iconv_close(cd);
        // Must follow the loop, which would otherwise overwrite these keys with iconv's own.
        // Two-byte codes are listed already shifted.
        for (const FixedCode& f : kEdition2000)
            t.bmp[f.codePoint] = f.key;
        return t;
    }();
    return table;
}

// Decodes one UTF-8 code point; advances i.
char32_t nextCodePoint(const unsigned char* s, int len, int& i)
{
    const unsigned char c = s[i++];
    if (c < 0x80)
        return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && i < len)
        cp = (cp << 6) | (s[i++] & 0x3F);
    return cp;
}

} // namespace

QByteArray toGb(const QString& text) { return convert("GB18030", "UTF-8", text.toUtf8()); }

QString fromGb(const QByteArray& bytes) { return QString::fromUtf8(convert("UTF-8", "GB18030", bytes)); }

namespace {

constexpr char16_t kEuro = 0x20AC;     // code page 936: 0x80
constexpr char16_t kByteFF = 0xF8F5;   // code page 936: 0xFF

bool isTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE); }
bool isDigit(unsigned char c) { return c >= 0x30 && c <= 0x39; }
bool isLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

} // namespace

// Bytes 41 80 42 become "A", the euro sign and "B": each single byte closes the run before it and
// opens a new one after itself.
QString fromCodePage936(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    qsizetype run = 0; // the bytes from here on are left to GB18030
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (isLead(c)) {
            // Whole sequences are skipped, so that a trail byte is never taken for a single one.
            if (i + 1 < n && isTrail(b[i + 1]))
                i += 2;
            else if (i + 3 < n && isDigit(b[i + 1]) && isLead(b[i + 2]) && isDigit(b[i + 3]))
                i += 4;
            else
                ++i;
            continue;
        }
        if (c != 0x80 && c != 0xFF) {
            ++i;
            continue;
        }
        out += fromGb(bytes.mid(run, i - run));
        out += QChar(c == 0x80 ? kEuro : kByteFF);
        run = ++i;
    }
    // run is still 0 only if no single byte was met, and then the input is converted in one piece.
    return run == 0 ? fromGb(bytes) : out + fromGb(bytes.mid(run));
}

QByteArray toCodePage936(const QString& text)
{
    QByteArray out;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != kEuro && c != kByteFF)
            continue;
        // Neither special character is a surrogate, so cutting here never splits a pair.
        out += toGb(text.mid(run, i - run));
        out += char(c == kEuro ? 0x80 : 0xFF);
        run = i + 1;
    }
    return run == 0 ? toGb(text) : out + toGb(text.mid(run));
}

quint32 gbSortKey(char32_t cp)
{
    if (cp < 0x10000)
        return keyTable().bmp[cp];
    // Outside the BMP GB18030 counts four-byte codes on from 0x90308130.
    const quint32 n = cp - 0x10000;
    // Four-byte codes count like mixed-radix digits of 10, 126 and 10 below the lead byte, hence
    // 12600 and 1260. For U+1F600, n is 62976, which gives 94 39 FC 36.
    return (0x90u + n / 12600) << 24 | (0x30u + n / 1260 % 10) << 16 | (0x81u + n / 10 % 126) << 8 | (0x30u + n % 10);
}

// Lengths are in bytes, and no terminator is needed. The first differing code point decides:
// U+4E2D (D6D0) sorts after U+554A (B0A1) although its code point is lower. A text that is a
// prefix of the other comes first.
int gbCompareUtf8(const char* a, int lenA, const char* b, int lenB)
{
    const auto* sa = reinterpret_cast<const unsigned char*>(a);
    const auto* sb = reinterpret_cast<const unsigned char*>(b);
    int i = 0, j = 0;
    while (i < lenA && j < lenB) {
        const char32_t ca = nextCodePoint(sa, lenA, i);
        const char32_t cb = nextCodePoint(sb, lenB, j);
        if (ca == cb)
            continue;
        const quint32 ka = gbSortKey(ca), kb = gbSortKey(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        // Different characters can share a key; falling back to the code point keeps 0 for equal
        // sequences and the order consistent.
        return ca < cb ? -1 : 1;
    }
    if (i < lenA)
        return 1;
    if (j < lenB)
        return -1;
    return 0;
}

} // namespace qz
