// Fields: the kinds read from declared types, values as typed and shown.
#include "QZDataSet.h"

#include "QZDialect.h"
#include "QZPlainNumber.h"
#include "QZText.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace qz {

// ---------------------------------------------------------------- kinds

namespace {
// Looks for words anywhere in the upper-cased type. Only String keeps the size: "VARCHAR(20)"
// gives String and 20, "NUMERIC(10,2)" gives Currency and 0. An unknown or empty type is a String.
FieldKind readDeclaredType(const QString& declared, int* size)
{
    const QString t = declared.trimmed().toUpper();
    int n = 0;
    // Takes the first number after the opening parenthesis, so a scale is never read.
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    const auto m = sizeRe.match(t);
    if (m.hasMatch())
        n = m.captured(1).toInt();
    FieldKind k = FieldKind::String;
    // The order of the tests decides: DATETIME and TIMESTAMP must be tried before DATE and TIME,
    // which they contain.
    if (t.isEmpty())
        k = FieldKind::String;
    else if (t.contains(QLatin1String("CHAR")))
        k = FieldKind::String;
    else if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO")))
        k = FieldKind::Memo, n = 0;
    else if (t.contains(QLatin1String("BOOL")))
        k = FieldKind::Boolean, n = 0;
    else if (t.contains(QLatin1String("INT")))
        k = FieldKind::Integer, n = 0;
    else if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
        k = FieldKind::DateTime, n = 0;
    else if (t.contains(QLatin1String("DATE")))
        k = FieldKind::Date, n = 0;
    else if (t.contains(QLatin1String("TIME")))
        k = FieldKind::Time, n = 0;
    else if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("GRAPHIC")) || t.contains(QLatin1String("BINARY")))
        k = FieldKind::Blob, n = 0;
    else if (t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")) || t.contains(QLatin1String("MONEY"))
             || t.contains(QLatin1String("CURRENCY")))
        k = FieldKind::Currency, n = 0;
    else if (t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB"))
             || t.contains(QLatin1String("NUMBER")))
        k = FieldKind::Float, n = 0;
    if (size)
        *size = n;
    return k;
}
} // namespace

// The cache belongs to the thread, so it needs no lock. Its key is the text as declared: "INT" and
// "int" are two entries with the same result.
FieldKind kindFromDeclaredType(const QString& declared, int* size)
{
    // Every open reads the same few declarations: each is parsed once.
    thread_local QHash<QString, std::pair<FieldKind, int>> known;
    auto it = known.constFind(declared);
    if (it == known.constEnd()) {
        int n = 0;
        const FieldKind k = readDeclaredType(declared, &n);
        it = known.insert(declared, {k, n});
    }
    if (size)
        *size = it->second;
    return it->first;
}

// ---------------------------------------------------------------- Field

namespace {
// A decimal number text as sign, significant digits and the power of ten of
// the first one: "-0012.300" and "-1.23e1" both read as (-, "123", 1).
struct Decimal {
    bool negative = false;
    // Without leading or trailing zeros; empty stands for zero.
    QString digits;
    int exponent = 0;
    // Compares field by field, which works only because decimalOf brings equal numbers to one
    // form.
    bool operator==(const Decimal&) const = default;
};

// Expects a text already accepted as a number and checks nothing itself.
Decimal decimalOf(const QString& text)
{
    Decimal d;
    QString t = text;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        d.negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    int power = 0;
    if (const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive); e >= 0) {
        power = t.mid(e + 1).toInt();
        t = t.left(e);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? t.size() : point;
    QString digits = t;
    digits.remove(QLatin1Char('.'));
    qsizetype lead = 0;
    while (lead < digits.size() && digits.at(lead) == QLatin1Char('0'))
        ++lead;
    qsizetype end = digits.size();
    while (end > lead && digits.at(end - 1) == QLatin1Char('0'))
        --end;
    d.digits = digits.mid(lead, end - lead);
    // "-0012.300" has whole = 4 and lead = 2, so the first digit stands at 4 - 2 - 1 = 1; "0.05"
    // has whole = 1 and lead = 2, giving -2. An exponent in the text is added on top.
    d.exponent = d.digits.isEmpty() ? 0 : int(whole - lead - 1) + power;
    if (d.digits.isEmpty())
        d.negative = false; // -0 is 0
    return d;
}

bool sameDecimal(const QString& a, const QString& b) { return decimalOf(a) == decimalOf(b); }
} // namespace

// The storage position starts equal to the index. The data set must be alive whenever the field's
// value is read or written.
Field::Field(DataSet* owner, QString name, FieldKind kind, int size, int index)
    : owner_(owner), name_(std::move(name)), kind_(kind), size_(size), index_(index), storage_(index)
{
}

namespace {
// "yyyy-mm-dd" as stored: read without the general parser.
bool isoDate(const QString& t, QDate& out)
{
    // Stricter than parseDate: exactly ten characters, no blanks around them. On false `out` may
    // hold an invalid date; convert then goes on to parseDate.
    if (t.size() != 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return false;
    auto digits = [&](int from, int n, int& v) {
        v = 0;
        for (int i = from; i < from + n; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        return true;
    };
    int y, m, d;
    if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d))
        return false;
    out = QDate(y, m, d);
    return out.isValid();
}
} // namespace


bool Field::isNumeric() const
{
    return kind_ == FieldKind::Integer || kind_ == FieldKind::Float || kind_ == FieldKind::Currency;
}

int Field::displayWidth() const
{
    // Any width other than 0, even a negative one, overrides the default for the kind.
    if (displayWidth_ > 0 || displayWidth_ < 0)
        return displayWidth_;
    switch (kind_) {
    case FieldKind::String: return size_ > 0 ? size_ : 20;
    case FieldKind::Date: return 10;
    case FieldKind::Boolean: return 5;
    case FieldKind::Memo:
    case FieldKind::Blob: return 10;
    default: return 10;
    }
}

QVariant Field::value() const
{
    // A calculated field stores nothing it reads back: each read runs Calculate again, with a
    // getter for other fields. That getter goes through value(), so one calculated field can build
    // on another, but not on itself, which would recurse without end.
    if (Calculate)
        return Calculate([](const Field& f) { return f.value(); });
    return owner_->currentValue(storage_);
}

// convert runs first, so a value it refuses throws before the data set is touched.
void Field::setValue(const QVariant& v) { owner_->setCurrentValue(storage_, convert(v)); }

bool Field::isNull() const
{
    // Read once into a local, since each value() may run a calculation.
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

// Shows at most 15 significant digits, which hides binary noise: 0.1 + 0.2 shows as 0.3, where
// floatText would write 0.30000000000000004. This text is for display and may not read back as the
// same double.
QString displayFloat(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    if (!std::isfinite(v))
        return floatText(v);
    // "d.dddddddddddddde+XX": the 15 digits and the decimal exponent.
    const QString e = QString::number(std::fabs(v), 'e', 14);
    const int mark = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(mark).remove(QLatin1Char('.'));
    const int exponent = e.mid(mark + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out = v < 0 ? QStringLiteral("-") : QString();
    // From 1e15 up and below 1e-5 the exponent form is used: 1.5e-6 shows as "1.5E-6", while
    // 0.00001 is still written out.
    if (exponent >= 15 || exponent < -5) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        return out + QLatin1Char('E') + QString::number(exponent);
    }
    // For 0.005 the digits are "5" and the exponent is -3, so two zeros go in after "0.".
    if (exponent < 0)
        return out + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    // For 1200 the digits are "12" and the exponent is 3, so two zeros are put back. For 1234.5
    // the digits outnumber the whole places, and the point goes after the fourth.
    if (digits.size() <= exponent + 1)
        return out + digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    return out + digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
}

// Pads with zeros but never cuts or rounds: with 2 decimals 12.5 becomes "12.50" and 12.345 stays.
// Exponent forms and non-finite values are left alone, since appended zeros would change or spoil
// them.
QString displayFloat(double v, int leastDecimals)
{
    QString out = displayFloat(v);
    if (leastDecimals <= 0 || !std::isfinite(v) || out.contains(QLatin1Char('E')))
        return out;
    const qsizetype point = out.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(out.size() - point - 1);
    if (decimals >= leastDecimals)
        return out;
    if (point < 0)
        out += QLatin1Char('.');
    return out + QString(leastDecimals - decimals, QLatin1Char('0'));
}

QString displayText(FieldKind kind, const QVariant& v, int leastDecimals)
{
    // A text held in a floating column is shown as it stands; only real numbers are formatted.
    const bool floating = kind == FieldKind::Float || kind == FieldKind::Currency;
    if (floating && v.isValid() && !v.isNull() && v.typeId() != QMetaType::QString)
        return displayFloat(v.toDouble(), leastDecimals);
    return Field::textOf(kind, v);
}

QString Field::displayText() const { return displayTextOf(value()); }

// The qz:: is needed because the member of the same name hides the free function.
QString Field::displayTextOf(const QVariant& v) const { return qz::displayText(kind_, v, shownDecimals_); }

// Gives the exact text of a value, where displayText rounds for the eye. Null gives an empty text,
// and a text found in a number, date or time column comes back unchanged instead of being parsed.
QString Field::textOf(FieldKind kind, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (kind) {
    case FieldKind::Float:
    case FieldKind::Currency:
        if (v.typeId() == QMetaType::QString)
            return v.toString();
        return floatText(v.toDouble());
    case FieldKind::Integer:
        if (v.typeId() == QMetaType::QString)
            return v.toString();
        return QString::number(v.toLongLong());
    case FieldKind::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        if (v.typeId() == QMetaType::QDate)
            return isoDateText(v.toDate());
        return v.toString();
    case FieldKind::Time:
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        return v.toString();
    case FieldKind::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return v.toString();
    case FieldKind::Blob:
        return QString::fromUtf8(v.toByteArray());
    case FieldKind::String:
    case FieldKind::Memo:
        return v.toString();
    }
    return v.toString();
}

QString Field::asString() const { return textOf(kind_, value()); }

void Field::setAsString(const QString& text) { setValue(text); }

double Field::asFloat() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. A text gets no
    // rounding; "2.5" and even "2.0" throw.
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return i;
    }
    return v.toLongLong();
}

// Null is false, and so is a text outside the accepted words; nothing throws here. convert uses
// the same words, so both must change together.
bool Field::asBoolean() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")
            || s == QLatin1String("Y") || s == QStringLiteral("是");
    }
    return v.toBool();
}

// Null gives an invalid QDate, not an error, so callers have to check for it. A time part is
// dropped.
QDate Field::asDate() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    QDate d;
    if (!parseDate(v.toString(), d))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
    return d;
}

// Brings an incoming value to the type the field's kind is stored as, and throws EConvertError for
// what it cannot represent. setValue, and through it setAsString, relies on this.
QVariant Field::convert(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    // An emptied input means null for numbers, dates, Booleans and blobs; String and Memo keep
    // blanks as text.
    if (isText && text.trimmed().isEmpty() && kind_ != FieldKind::String && kind_ != FieldKind::Memo)
        return QVariant();
    switch (kind_) {
    case FieldKind::String:
    case FieldKind::Memo:
        if (v.typeId() == QMetaType::Double)
            return floatText(v.toDouble());
        if (v.typeId() == QMetaType::QDate)
            return isoDateText(v.toDate());
        return v.toString();
    case FieldKind::Integer: {
        // Must come before the rounding below, as llround has no defined result for infinities and
        // NaN.
        if (!isText && v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble()))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(floatText(v.toDouble())));
        if (!isText)
            return v.typeId() == QMetaType::Double ? QVariant(qint64(std::llround(v.toDouble()))) : QVariant(v.toLongLong());
        bool ok = false;
        // Only whole numbers are read from text, so "12.0" is refused although the double 12.0 is
        // accepted.
        const qint64 i = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return i;
    }
    case FieldKind::Float:
    case FieldKind::Currency: {
        // A plain number of at most 15 significant digits reads back as typed:
        // the double nearest it tells every such number apart.
        double d = 0;
        int significant = 0;
        // Anything this quick path does not take falls through to the full check. There
        // "9007199254740993" becomes the double 9007199254740992, the two decimals differ, and it
        // is refused; "1.50" and "15e-1" match "1.5" and pass.
        if (isText && readPlainNumber(QStringView(text).trimmed(), d, &significant) && significant <= 15 && std::isfinite(d))
            return d;
        // "inf" and "nan" read as doubles but are no amounts: refused like any other text.
        bool ok = true;
        d = isText ? text.trimmed().toDouble(&ok) : v.toDouble();
        if (!ok || !std::isfinite(d))
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(isText ? text : floatText(d)));
        // A number with more digits than a double holds would be stored as
        // another one: refused, never rounded silently.
        if (isText && !sameDecimal(text.trimmed(), floatText(d)))
            throw EConvertError(QStringLiteral("数字 %1 的有效位数太多,不能准确保存").arg(text.trimmed()));
        return d;
    }
    case FieldKind::Boolean:
        // An unrecognised text is stored as false, not refused.
        if (isText) {
            const QString s = text.trimmed().toUpper();
            return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")
                || s == QLatin1String("Y") || s == QStringLiteral("是");
        }
        return v.toBool();
    case FieldKind::Date: {
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        QDate d;
        // The stored form is tried first to spare the regular expression in parseDate, which takes
        // the other spellings.
        if (isText && isoDate(text, d))
            return d;
        if (!parseDate(v.toString(), d))
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
        return d;
    }
    case FieldKind::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        // Seconds may be missing: "8:05" is read as 08:05:00. For a value that is neither a time
        // nor a text, `text` is empty, so it ends in the error below.
        QTime t = QTime::fromString(text.trimmed(), QStringLiteral("h:m:s"));
        if (!t.isValid())
            t = QTime::fromString(text.trimmed(), QStringLiteral("h:m"));
        if (!t.isValid())
            throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
        return t;
    }
    case FieldKind::DateTime: {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // A date alone becomes midnight of that day. A text that does not fit the full format goes
        // to parseDate, which keeps only its date part.
        if (!dt.isValid()) {
            QDate d;
            if (!parseDate(text, d))
                throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
            dt = QDateTime(d, QTime(0, 0));
        }
        return dt;
    }
    case FieldKind::Blob:
        // Text is stored as UTF-8, the encoding textOf reads it back with.
        return isText ? text.toUtf8() : v.toByteArray();
    }
    return v;
}

} // namespace qz
