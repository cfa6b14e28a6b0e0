#pragma once
// Text rules: byte counts in the system's Chinese code page, conversions, sort
// keys, and the checks that keep text well-formed on its way to the database.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace qz {

// Bytes the text takes in GB2312/GB18030: one per ASCII character, two per
// other BMP character (four outside the BMP). Column widths count these.
int gbByteLength(const QString& text);

// The date as "yyyy-mm-dd" (the form dates are stored and shown in).
QString isoDateText(const QDate& date);

// The text with every unpaired surrogate replaced by U+FFFD. SQLite reads
// UTF-16 without checking pairs: a lone high surrogate swallows the next
// character, in a bound value as in a statement. Text bound or quoted passes here.
QString wellFormed(const QString& text);
// Whether the text holds a surrogate without its other half.
bool hasLoneSurrogate(const QString& text);
// Characters as users count them: a surrogate pair is one.
int characterCount(const QString& text);
// Whether the text holds a control character (C0, DEL or C1: NUL, tab, line breaks, ...).
bool hasControlCharacter(const QString& text);

// Encodes text as GB18030 (a superset of GB2312). Characters without a mapping
// cannot occur: GB18030 covers all of Unicode.
QByteArray toGb(const QString& text);
// Decodes GB18030 bytes; invalid sequences become U+FFFD.
QString fromGb(const QByteArray& bytes);
// Text stored as code page 936 did: GB18030 for every sequence it knows, and
// the two single bytes of the code page that GB18030 lacks, 0x80 (the euro
// sign) and 0xFF (U+F8F5), as that code page reads and writes them, so that
// stored bytes read and written again stay the same.
QString fromCodePage936(const QByteArray& bytes);
QByteArray toCodePage936(const QString& text);

// Sort key of one code point: its GB18030 bytes read as a big-endian number
// (two-byte codes padded with zeros), so that text compares in the order of
// its GB bytes (pinyin for common hanzi). The few characters the editions
// of GB18030 code differently take the codes the server's conversion uses.
quint32 gbSortKey(char32_t codePoint);
// Compares two UTF-8 strings by their GB sort keys (memcmp-like result).
int gbCompareUtf8(const char* a, int lenA, const char* b, int lenB);

} // namespace qz
