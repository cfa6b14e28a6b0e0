#include "QZDataSet.h"

#include "QZDataSource.h"
#include "QZDialect.h"
#include "QZPlainNumber.h"
#include "QZSchema.h"
#include "QZText.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

namespace qz {

// ---------------------------------------------------------------- kinds

namespace {
FieldKind readDeclaredType(const QString& declared, int* size)
{
    const QString t = declared.trimmed().toUpper();
    int n = 0;
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    const auto m = sizeRe.match(t);
    if (m.hasMatch())
        n = m.captured(1).toInt();
    FieldKind k = FieldKind::String;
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
    QString digits;
    int exponent = 0;
    bool operator==(const Decimal&) const = default;
};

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
    d.exponent = d.digits.isEmpty() ? 0 : int(whole - lead - 1) + power;
    if (d.digits.isEmpty())
        d.negative = false; // -0 is 0
    return d;
}

bool sameDecimal(const QString& a, const QString& b) { return decimalOf(a) == decimalOf(b); }
} // namespace

Field::Field(DataSet* owner, QString name, FieldKind kind, int size, int index)
    : owner_(owner), name_(std::move(name)), kind_(kind), size_(size), index_(index), storage_(index)
{
}

namespace {
// "yyyy-mm-dd" as stored: read without the general parser.
bool isoDate(const QString& t, QDate& out)
{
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

namespace {
// The same for the stored UTF-8 bytes, giving the day number.
bool isoDateBytes(const char* t, int n, qint64& day)
{
    if (n != 10 || t[4] != '-' || t[7] != '-')
        return false;
    int v[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (int i = from[k]; i < from[k] + len[k]; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v[k] = v[k] * 10 + (t[i] - '0');
        }
    const QDate d(v[0], v[1], v[2]);
    if (!d.isValid())
        return false;
    day = d.toJulianDay();
    return true;
}
} // namespace

bool Field::isNumeric() const
{
    return kind_ == FieldKind::Integer || kind_ == FieldKind::Float || kind_ == FieldKind::Currency;
}

int Field::displayWidth() const
{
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
    if (Calculate)
        return Calculate([](const Field& f) { return f.value(); });
    return owner_->currentValue(storage_);
}

void Field::setValue(const QVariant& v) { owner_->setCurrentValue(storage_, convert(v)); }

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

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
    if (exponent >= 15 || exponent < -5) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += QLatin1Char('.') + digits.mid(1);
        return out + QLatin1Char('E') + QString::number(exponent);
    }
    if (exponent < 0)
        return out + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    if (digits.size() <= exponent + 1)
        return out + digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    return out + digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
}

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
    const bool floating = kind == FieldKind::Float || kind == FieldKind::Currency;
    if (floating && v.isValid() && !v.isNull() && v.typeId() != QMetaType::QString)
        return displayFloat(v.toDouble(), leastDecimals);
    return Field::textOf(kind, v);
}

QString Field::displayText() const { return displayTextOf(value()); }

QString Field::displayTextOf(const QVariant& v) const { return qz::displayText(kind_, v, shownDecimals_); }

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

QVariant Field::convert(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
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
        if (!isText && v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble()))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(floatText(v.toDouble())));
        if (!isText)
            return v.typeId() == QMetaType::Double ? QVariant(qint64(std::llround(v.toDouble()))) : QVariant(v.toLongLong());
        bool ok = false;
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
        if (isText && isoDate(text, d))
            return d;
        if (!parseDate(v.toString(), d))
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
        return d;
    }
    case FieldKind::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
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
        if (!dt.isValid()) {
            QDate d;
            if (!parseDate(text, d))
                throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
            dt = QDateTime(d, QTime(0, 0));
        }
        return dt;
    }
    case FieldKind::Blob:
        return isText ? text.toUtf8() : v.toByteArray();
    }
    return v;
}

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(QObject* owner) : QObject(owner) {}

DataSet::~DataSet()
{
    for (auto& s : sources_)
        if (s && s->dataSet() == this)
            s->setDataSet(nullptr);
}

void DataSet::requireActive() const
{
    if (!active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void DataSet::setState(DataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    notify(DataEvent::StateChanged);
}

void DataSet::open()
{
    if (active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    undo_.clear(); // rows read afresh have nothing to go back to
    rows_.clear();
    deleted_.clear();
    fields_.clear();
    namesIndexed_ = false;
    unread_ = 0;
    touched_ = false;
    internalOpen();
    if (rows_.empty() && unread_ > 0)
        readMore(1);
    applyFieldOrder();
    buffer_.clear();
    modified_ = false;
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    state_ = DataSetState::Browse;
    notify(DataEvent::ActiveChanged);
    if (AfterOpen)
        AfterOpen(*this);
    if (!isEmpty() && AfterScroll)
        AfterScroll(*this);
}

void DataSet::close()
{
    if (!active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    state_ = DataSetState::Inactive;
    internalClose();
    unread_ = 0;
    undo_.clear();
    rows_.clear();
    deleted_.clear();
    buffer_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    notify(DataEvent::ActiveChanged);
    if (AfterClose)
        AfterClose(*this);
}

namespace {

// Case-insensitive comparison folds case; field names are nearly always
// ASCII, whose folding needs no Unicode tables.
QString foldedName(const QString& name)
{
    QString out(name.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return name.toCaseFolded();
        to[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return out;
}

} // namespace

void DataSet::indexFieldNames() const
{
    // Saves look fields up by name many times over. A name as spelled finds
    // at once both the first field spelled so and the first field alike but
    // for case; only a spelling no field has is case-folded to look up.
    if (namesIndexed_)
        return;
    byFolded_.clear();
    bySpelling_.clear();
    std::vector<QString> folded(fields_.size());
    for (size_t i = fields_.size(); i-- > 0;) { // the first of a name is written last
        folded[i] = foldedName(fields_[i]->fieldName());
        byFolded_[folded[i]] = int(i);
    }
    for (size_t i = fields_.size(); i-- > 0;)
        bySpelling_[fields_[i]->fieldName()] = {int(i), byFolded_.value(folded[i])};
    namesIndexed_ = true;
}

Field* DataSet::findField(const QString& name) const
{
    indexFieldNames();
    if (const auto it = bySpelling_.constFind(name); it != bySpelling_.constEnd())
        return fields_[size_t(it->second)].get();
    const auto it = byFolded_.constFind(foldedName(name));
    return it == byFolded_.constEnd() ? nullptr : fields_[size_t(*it)].get();
}

Field* DataSet::findFieldExact(const QString& name) const
{
    indexFieldNames();
    const auto it = bySpelling_.constFind(name);
    return it == bySpelling_.constEnd() ? nullptr : fields_[size_t(it->first)].get();
}

Field* DataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

QList<Field*> DataSet::fields() const
{
    QList<Field*> list;
    for (const auto& f : fields_)
        list.append(f.get());
    return list;
}

void DataSet::addFieldDef(const QString& name, FieldKind kind, int size) { fieldDefs_.push_back({name, kind, size}); }

void DataSet::clearFieldDefs() { fieldDefs_.clear(); }

void DataSet::setFieldOrder(const QStringList& names)
{
    fieldOrder_ = names;
    if (active())
        applyFieldOrder();
}

void DataSet::moveField(Field* f, int position)
{
    auto it = std::find_if(fields_.begin(), fields_.end(), [f](const auto& p) { return p.get() == f; });
    if (it == fields_.end())
        return;
    std::unique_ptr<Field> keep = std::move(*it);
    fields_.erase(it);
    position = std::clamp(position, 0, int(fields_.size()));
    fields_.insert(fields_.begin() + position, std::move(keep));
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = int(i);
    namesIndexed_ = false;
    if (active())
        notify(DataEvent::DataSetChanged);
}

void DataSet::applyFieldOrder()
{
    int v = 0;
    for (const QString& n : fieldOrder_)
        if (Field* f = findFieldExact(n))
            moveField(f, v++);
}

void DataSet::internalOpen()
{
    for (const FieldDef& d : fieldDefs_)
        makeField(d.name, d.kind, d.size);
}

void DataSet::readMore(int) { unread_ = 0; }

void DataSet::dropRowsRead() { rows_.clear(); }

void DataSet::ensureRow(int row) const
{
    // Reading rows changes what the data set holds in memory, never what it shows.
    if (row >= int(rows_.size()) && unread_ > 0)
        const_cast<DataSet*>(this)->readMore(row + 1 - int(rows_.size()));
}

void DataSet::fetchAll()
{
    if (unread_ > 0)
        readMore(std::numeric_limits<int>::max());
}

bool DataSet::statementTotals(const std::vector<int>&, std::vector<std::optional<double>>&) const { return false; }

Field* DataSet::makeField(const QString& name, FieldKind kind, int size)
{
    fields_.push_back(std::make_unique<Field>(this, name, kind, size, int(fields_.size())));
    namesIndexed_ = false;
    Field* f = fields_.back().get();
    if (shownDecimals_)
        f->shownDecimals_ = shownDecimals_(name);
    return f;
}

void DataSet::setShownDecimals(ShownDecimals rule)
{
    shownDecimals_ = std::move(rule);
    for (const auto& f : fields_)
        f->shownDecimals_ = shownDecimals_ ? shownDecimals_(f->fieldName()) : -1;
    if (active() && !editing())
        notify(DataEvent::DataSetChanged); // what is shown changes (a text being typed stays)
}

void DataSet::addRow(const QVector<QVariant>& values) { addRow(PackedValues(values)); }

void DataSet::addRow(PackedValues values)
{
    auto r = std::make_unique<Row>();
    r->values = std::move(values);
    r->id = nextId_++;
    rows_.push_back(std::move(r));
}

void DataSet::notify(DataEvent e, int row, Field* f, const PackedValues* before)
{
    if (e == DataEvent::RowInserted || e == DataEvent::RowRemoved || e == DataEvent::RowChanged
        || e == DataEvent::DataSetChanged || e == DataEvent::ActiveChanged)
        ++rowsVersion_;
    if (disableCount_ > 0) {
        if (e != DataEvent::UpdateRecord)
            pendingNotify_ = true;
        return;
    }
    struct Keep {
        const PackedValues*& slot;
        const PackedValues* outer;
        ~Keep() { slot = outer; }
    } keep{before_, before_};
    before_ = before;
    // Copy: a handler may attach or detach sources.
    const auto sources = sources_;
    for (const auto& s : sources)
        if (s)
            s->dataEvent(e, row, f);
}

void DataSet::attach(DataSource* source)
{
    for (const auto& s : sources_)
        if (s == source)
            return;
    sources_.push_back(source);
}

void DataSet::detach(DataSource* source)
{
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [&](const QPointer<DataSource>& s) { return !s || s == source; }),
                   sources_.end());
}

void DataSet::disableControls() { ++disableCount_; }

void DataSet::enableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && pendingNotify_) {
        pendingNotify_ = false;
        notify(DataEvent::StateChanged);
        notify(DataEvent::DataSetChanged);
    }
}

QVariant DataSet::currentValue(int fieldIndex) const
{
    if (editing())
        return buffer_.value(fieldIndex);
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return QVariant();
    return rows_[size_t(cur_)]->values.value(fieldIndex);
}

void DataSet::setCurrentValue(int fieldIndex, const QVariant& v)
{
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    Field* f = nullptr;
    for (const auto& p : fields_)
        if (p->storage() == fieldIndex)
            f = p.get();
    if (!f)
        return;
    if (f->readOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f->fieldName()));
    buffer_[fieldIndex] = v;
    modified_ = true;
    notify(DataEvent::RecordChanged, cur_, f);
    if (f->OnChange)
        f->OnChange(*f);
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    ensureRow(row);
    if (const Field* f = field(fieldIndex); f->Calculate)
        return f->Calculate([this, row](const Field& other) { return valueAt(row, other.index()); });
    const int slot = field(fieldIndex)->storage();
    if (row == cur_ && editing())
        return buffer_.value(slot);
    return rows_[size_t(row)]->values.value(slot);
}

QString DataSet::textAt(int row, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return Field::textOf(field(fieldIndex)->kind(), valueAt(row, fieldIndex));
}

QVariant DataSet::storedValueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    ensureRow(row);
    if (const Field* f = field(fieldIndex); f->Calculate)
        return f->Calculate([this, row](const Field& other) { return storedValueAt(row, other.index()); });
    return rows_[size_t(row)]->values.value(field(fieldIndex)->storage());
}

std::optional<QVariant> DataSet::valueBefore(int fieldIndex) const
{
    // A calculated field's earlier value is not kept.
    if (!before_ || fieldIndex < 0 || fieldIndex >= fieldCount() || field(fieldIndex)->Calculate)
        return std::nullopt;
    return before_->value(field(fieldIndex)->storage());
}

// ---------------------------------------------------------------- cursor

void DataSet::fireScrollEventsAround(const std::function<void()>& move)
{
    checkBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    move();
    notify(DataEvent::Scrolled, cur_);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::first()
{
    requireActive();
    fireScrollEventsAround([this] {
        cur_ = rows_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = rows_.empty();
    });
}

void DataSet::last()
{
    requireActive();
    fetchAll();
    fireScrollEventsAround([this] {
        cur_ = int(rows_.size()) - 1;
        eof_ = true;
        bof_ = rows_.empty();
    });
}

void DataSet::next()
{
    requireActive();
    checkBrowseMode();
    ensureRow(cur_ + 1);
    if (cur_ + 1 >= int(rows_.size())) {
        eof_ = true;
        return;
    }
    fireScrollEventsAround([this] {
        ++cur_;
        bof_ = eof_ = false;
    });
}

void DataSet::prior()
{
    requireActive();
    checkBrowseMode();
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    fireScrollEventsAround([this] {
        --cur_;
        bof_ = eof_ = false;
    });
}

void DataSet::moveBy(int distance)
{
    requireActive();
    if (distance == 0 || isEmpty())
        return;
    const int target = std::clamp(cur_ + distance, 0, recordCount() - 1);
    ensureRow(target);
    if (target == cur_) {
        (distance > 0 ? eof_ : bof_) = true;
        return;
    }
    moveTo(target);
}

void DataSet::moveTo(int row)
{
    fireScrollEventsAround([this, row] {
        cur_ = row;
        bof_ = eof_ = false;
    });
}

void DataSet::setRecNo(int row)
{
    requireActive();
    if (row < 0 || row >= recordCount() || row == cur_)
        return;
    ensureRow(row);
    moveTo(row);
}

Bookmark DataSet::bookmark() const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return 0;
    return rows_[size_t(cur_)]->id;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    if (b != 0 && cur_ >= 0 && cur_ < int(rows_.size()) && rows_[size_t(cur_)]->id == b)
        return true; // the usual case, without a walk over a large book
    return b != 0 && std::any_of(rows_.begin(), rows_.end(), [b](const auto& r) { return r->id == b; });
}

void DataSet::gotoBookmark(Bookmark b)
{
    requireActive();
    if (cur_ >= 0 && cur_ < int(rows_.size()) && rows_[size_t(cur_)]->id == b)
        return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->id == b) {
            if (int(i) != cur_)
                moveTo(int(i));
            return;
        }
    }
    throw EDatabaseError(QStringLiteral("%1: Record not found").arg(objectName()));
}

bool DataSet::locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive, bool partialKey)
{
    requireActive();
    checkBrowseMode();
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<Field*> fs;
    for (const QString& n : names)
        fs.push_back(fieldByName(n.trimmed()));
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t i = 0; i < rows_.size() || unread_ > 0; ++i) {
        ensureRow(int(i)); // the rows not read yet are read as the search reaches them
        if (i >= rows_.size())
            break;
        bool match = true;
        for (size_t k = 0; k < fs.size() && match; ++k) {
            const QString have = Field::textOf(fs[k]->kind(), rows_[i]->values.value(fs[k]->storage()));
            const QVariant wantV = k < size_t(values.size()) ? values.at(int(k)) : QVariant();
            const QString want = wantV.typeId() == QMetaType::Double ? floatText(wantV.toDouble())
                                                                      : Field::textOf(fs[k]->kind(), fs[k]->convert(wantV));
            match = partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
        }
        if (match) {
            if (int(i) != cur_)
                moveTo(int(i));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- editing

void DataSet::checkBrowseMode()
{
    if (!editing())
        return;
    updateRecord();
    if (modified_)
        post();
    else
        cancel();
}

void DataSet::updateRecord()
{
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    notify(DataEvent::UpdateRecord);
}

void DataSet::beginInsert(int at)
{
    requireActive();
    checkBrowseMode();
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    touched_ = true;
    auto r = std::make_unique<Row>();
    r->values.resize(fieldCount());
    r->id = nextId_++;
    at = std::clamp(at, 0, int(rows_.size()));
    rememberAdded(r->id);
    rows_.insert(rows_.begin() + at, std::move(r));
    cur_ = at;
    bof_ = eof_ = false;
    buffer_ = QVector<QVariant>(fieldCount());
    state_ = DataSetState::Insert;
    notify(DataEvent::RowInserted, cur_);
    notify(DataEvent::StateChanged);
    if (OnNewRecord)
        OnNewRecord(*this);
    modified_ = false;
    notify(DataEvent::Scrolled, cur_);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::append()
{
    fetchAll(); // a new row goes after the last one
    beginInsert(int(rows_.size()));
}

void DataSet::insert() { beginInsert(cur_ < 0 ? 0 : cur_); }

void DataSet::edit()
{
    requireActive();
    if (editing())
        return;
    if (rows_.empty()) {
        insert();
        return;
    }
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    if (BeforeEdit)
        BeforeEdit(*this);
    buffer_ = rows_[size_t(cur_)]->values;
    modified_ = false;
    state_ = DataSetState::Edit;
    notify(DataEvent::StateChanged);
    if (AfterEdit)
        AfterEdit(*this);
}

void DataSet::checkSizes() const
{
    for (const auto& f : fields_) {
        if (f->kind() != FieldKind::String || f->size() <= 0)
            continue;
        const QVariant& v = buffer_.at(f->storage());
        if (v.isValid() && !v.isNull() && gbByteLength(v.toString()) > f->size())
            throw EDBEngineError(DbErrorKind::TooLarge,
                                 QStringLiteral("Field '%1' value too long for its size %2").arg(f->fieldName()).arg(f->size()));
    }
}

void DataSet::post()
{
    requireActive();
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    updateRecord();
    rememberRow(cur_);
    if (BeforePost)
        BeforePost(*this);
    checkSizes();
    touched_ = true;
    Row& row = *rows_[size_t(cur_)];
    const bool inserting = state_ == DataSetState::Insert;
    const PackedValues before = row.values;
    if (writesThrough()) {
        Row pending = row;
        if (inserting) {
            pending.values = buffer_;
            applyRow(UpdateKind::Insert, pending);
        } else {
            pending.original = row.values;
            pending.values = buffer_;
            applyRow(UpdateKind::Modify, pending);
        }
        row.values = buffer_;
        row.status = UpdateStatus::Unmodified;
    } else {
        if (inserting) {
            row.status = UpdateStatus::Inserted;
        } else if (row.status == UpdateStatus::Unmodified) {
            row.original = row.values;
            row.status = UpdateStatus::Modified;
        }
        row.values = buffer_;
        row.changeSeq = nextSeq_++;
        if (!cachedUpdates_) {
            // A data set without cached updates that does not write through
            // (a scratch table) keeps its rows as they are.
            row.status = UpdateStatus::Unmodified;
            row.original.clear();
        }
    }
    buffer_.clear();
    modified_ = false;
    state_ = DataSetState::Browse;
    notify(DataEvent::StateChanged);
    notify(DataEvent::RowChanged, cur_, nullptr, &before);
    if (AfterPost)
        AfterPost(*this);
}

void DataSet::postApplied(const std::function<bool(const Field&, QVariant&)>& readBack)
{
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    rememberRow(cur_); // as typed, before the values read back replace them
    if (readBack) {
        for (const auto& f : fields_) {
            QVariant v;
            if (readBack(*f, v))
                buffer_[f->storage()] = v;
        }
    }
    post();
    if (cur_ >= 0) {
        Row& row = *rows_[size_t(cur_)];
        row.status = UpdateStatus::Unmodified;
        row.original.clear();
    }
}

void DataSet::takeStored(const std::vector<std::pair<Field*, QVariant>>& values)
{
    requireActive();
    if (editing() || cur_ < 0 || cur_ >= int(rows_.size()) || rows_[size_t(cur_)]->status != UpdateStatus::Unmodified)
        throw EDatabaseError(QStringLiteral("%1: the record is not as stored").arg(objectName()));
    QVector<QVariant> now = rows_[size_t(cur_)]->values.toVector();
    for (const auto& [f, value] : values)
        now[f->storage()] = f->convert(value);
    rememberRow(cur_);
    touched_ = true;
    Row& row = *rows_[size_t(cur_)];
    const PackedValues before = row.values;
    row.values = PackedValues(now);
    notify(DataEvent::RowChanged, cur_, nullptr, &before);
    notify(DataEvent::RecordChanged, cur_);
}

void DataSet::cancel()
{
    if (!editing())
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    if (inserting && BeforeScroll)
        BeforeScroll(*this);
    // The undo frame sees the data set as it was, before the cancel changes it.
    if (inserting && !undo_.empty())
        rememberRow(cur_);
    buffer_.clear();
    modified_ = false;
    state_ = DataSetState::Browse;
    if (inserting) {
        const int removed = cur_;
        const PackedValues before = rows_[size_t(cur_)]->values;
        rows_.erase(rows_.begin() + cur_);
        ensureRow(cur_);
        if (cur_ >= int(rows_.size()))
            cur_ = int(rows_.size()) - 1;
        bof_ = cur_ <= 0;
        eof_ = rows_.empty();
        notify(DataEvent::RowRemoved, removed, nullptr, &before);
    }
    notify(DataEvent::StateChanged);
    notify(DataEvent::RecordChanged, cur_);
    if (AfterCancel)
        AfterCancel(*this);
    if (inserting && AfterScroll)
        AfterScroll(*this);
}

void DataSet::deleteRecord()
{
    requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    checkBrowseMode();
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    const int at = cur_;
    rememberRow(at);
    touched_ = true;
    Row& row = *rows_[size_t(at)];
    const PackedValues before = row.values;
    if (writesThrough()) {
        Row pending = row;
        pending.original = row.values;
        applyRow(UpdateKind::Delete, pending);
        rows_.erase(rows_.begin() + at);
    } else if (cachedUpdates_ && row.status != UpdateStatus::Inserted) {
        if (row.status == UpdateStatus::Unmodified)
            row.original = row.values;
        row.status = UpdateStatus::Deleted;
        row.changeSeq = nextSeq_++;
        deleted_.push_back(std::move(rows_[size_t(at)]));
        rows_.erase(rows_.begin() + at);
    } else {
        rows_.erase(rows_.begin() + at);
    }
    ensureRow(at); // the row after, when it was not read yet
    if (cur_ >= int(rows_.size()))
        cur_ = int(rows_.size()) - 1;
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    notify(DataEvent::RowRemoved, at, nullptr, &before);
    notify(DataEvent::Scrolled, cur_);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::deleteApplied()
{
    const size_t cached = deleted_.size();
    deleteRecord();
    if (deleted_.size() > cached)
        deleted_.pop_back();
}

// ---------------------------------------------------------------- cache

void DataSet::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    if (active() && !on && updatesPending())
        cancelUpdates();
    cachedUpdates_ = on;
}

bool DataSet::updatesPending() const
{
    if (!deleted_.empty())
        return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const auto& r) { return r->status != UpdateStatus::Unmodified; });
}

UpdateStatus DataSet::updateStatus() const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return UpdateStatus::Unmodified;
    return rows_[size_t(cur_)]->status;
}

void DataSet::applyRow(UpdateKind, const Row&)
{
    throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
}

void DataSet::applyUpdates()
{
    requireActive();
    checkBrowseMode();
    std::vector<const Row*> changes;
    for (const auto& r : deleted_)
        changes.push_back(r.get());
    for (const auto& r : rows_)
        if (r->status != UpdateStatus::Unmodified)
            changes.push_back(r.get());
    if (changes.empty())
        return;
    std::sort(changes.begin(), changes.end(), [](const Row* a, const Row* b) { return a->changeSeq < b->changeSeq; });

    Database* db = writeDatabase();
    std::unique_ptr<Transaction> tx;
    if (db)
        tx = std::make_unique<Transaction>(*db);
    for (const Row* r : changes) {
        const UpdateKind kind = r->status == UpdateStatus::Deleted    ? UpdateKind::Delete
                                : r->status == UpdateStatus::Inserted ? UpdateKind::Insert
                                                                      : UpdateKind::Modify;
        for (;;) {
            try {
                applyRow(kind, *r);
                break;
            } catch (...) {
                UpdateAction action = UpdateAction::Fail;
                const std::exception_ptr error = std::current_exception();
                if (OnUpdateError)
                    OnUpdateError(*this, error, kind, action);
                if (action == UpdateAction::Retry)
                    continue;
                if (action == UpdateAction::Skip || action == UpdateAction::Applied)
                    break;
                tx.reset(); // rolls back everything applied so far
                if (action == UpdateAction::Abort)
                    Abort();
                std::rethrow_exception(error);
            }
        }
    }
    if (tx)
        tx->commit();
    commitUpdates();
}

void DataSet::commitUpdates()
{
    if (!deleted_.empty())
        undoFrame();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)]->status != UpdateStatus::Unmodified)
            rememberRow(i);
    deleted_.clear();
    for (auto& r : rows_) {
        r->status = UpdateStatus::Unmodified;
        r->original.clear();
    }
}

void DataSet::cancelUpdates()
{
    if (!active())
        return;
    cancel();
    touched_ = true;
    if (!undo_.empty()) {
        for (int i = 0; i < int(rows_.size()); ++i)
            if (rows_[size_t(i)]->status != UpdateStatus::Unmodified)
                rememberRow(i);
        // Deleted rows come back among the rows: a rollback takes them out again.
        if (!deleted_.empty() && undoFrame())
            for (const auto& r : deleted_)
                rememberAdded(r->id);
    }
    // Inserted rows go, modified ones get their old values, deleted ones come back.
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const auto& r) { return r->status == UpdateStatus::Inserted; }),
                rows_.end());
    for (auto& r : rows_) {
        if (r->status == UpdateStatus::Modified) {
            r->values = r->original;
            r->original.clear();
            r->status = UpdateStatus::Unmodified;
        }
    }
    for (auto& r : deleted_) {
        if (!r->original.isEmpty())
            r->values = r->original;
        r->original.clear();
        r->status = UpdateStatus::Unmodified;
        rows_.push_back(std::move(r));
    }
    deleted_.clear();
    std::sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    cur_ = rows_.empty() ? -1 : std::min(std::max(cur_, 0), int(rows_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    notify(DataEvent::DataSetChanged);
}

// ---------------------------------------------------------------- values as stored

bool sameStoredValue(FieldKind kind, const QVariant& a, const QVariant& b)
{
    const bool nullA = !a.isValid() || a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool nullB = !b.isValid() || b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (nullA || nullB)
        return nullA == nullB;
    if (kind == FieldKind::Blob)
        return a.toByteArray() == b.toByteArray();
    return Field::textOf(kind, a) == Field::textOf(kind, b);
}


QVariant DataSet::storedValue(const Field& f) const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return QVariant();
    const Row& r = *rows_[size_t(cur_)];
    return (r.original.isEmpty() ? r.values : r.original).value(f.storage());
}

QVector<QVariant> DataSet::currentValues() const
{
    if (editing())
        return buffer_;
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return {};
    return rows_[size_t(cur_)]->values.toVector();
}

QVector<QVariant> DataSet::storedValues() const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return {};
    const Row& r = *rows_[size_t(cur_)];
    return (r.original.isEmpty() ? r.values : r.original).toVector();
}

bool DataSet::fieldChanged(const Field& f) const
{
    if (!editing())
        return false;
    return !sameStoredValue(f.kind(), buffer_.value(f.storage()), storedValue(f));
}

// ---------------------------------------------------------------- transactions

DataSet::UndoFrame* DataSet::undoFrame()
{
    Database* db = nullptr;
    try {
        db = writeDatabase();
    } catch (const Error&) {
        return nullptr;
    }
    if (!db || db->transactionDepth() == 0)
        return nullptr;
    const int depth = db->transactionDepth();
    if (!undo_.empty() && undo_.back().depth == depth)
        return &undo_.back();
    db->enlist(this, this);
    UndoFrame& f = undo_.emplace_back();
    f.depth = depth;
    f.state = state_;
    f.buffer = buffer_;
    f.cur = cur_;
    f.current = cur_ >= 0 && cur_ < int(rows_.size()) ? rows_[size_t(cur_)]->id : 0;
    f.bof = bof_;
    f.eof = eof_;
    f.modified = modified_;
    for (const auto& r : deleted_)
        f.deleted.push_back(std::make_unique<Row>(*r));
    return &f;
}

void DataSet::rememberRow(int index)
{
    if (index < 0 || index >= int(rows_.size()))
        return;
    UndoFrame* f = undoFrame();
    if (!f)
        return;
    const Row& r = *rows_[size_t(index)];
    if (f->known.contains(r.id) || f->added.contains(r.id))
        return;
    f->known.insert(r.id);
    f->rows.emplace_back(index, std::make_unique<Row>(r));
}

void DataSet::rememberAdded(Bookmark id)
{
    // Only a data set that changed rows in this transaction must drop the rows
    // added since; the level open now is the one that drops them.
    if (undo_.empty())
        return;
    if (UndoFrame* f = undoFrame())
        f->added.insert(id);
}

void DataSet::restore(UndoFrame& frame)
{
    touched_ = true;
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [&](const auto& r) { return frame.added.contains(r->id); }),
                rows_.end());
    std::sort(frame.rows.begin(), frame.rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, copy] : frame.rows) {
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r->id == copy->id; });
        if (it != rows_.end())
            *it = std::move(copy);
        else
            rows_.insert(rows_.begin() + std::min(index, int(rows_.size())), std::move(copy));
    }
    deleted_ = std::move(frame.deleted);
    state_ = frame.state;
    buffer_ = frame.buffer;
    modified_ = frame.modified;
    cur_ = std::min(frame.cur, int(rows_.size()) - 1);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->id == frame.current)
            cur_ = int(i);
    bof_ = frame.bof;
    eof_ = rows_.empty() || frame.eof;
    notify(DataEvent::DataSetChanged);
    notify(DataEvent::StateChanged);
}

void DataSet::transactionEnded(int depth, TxEnd how)
{
    if (undo_.empty() || !active())
        return;
    switch (how) {
    case TxEnd::Committed:
        undo_.clear();
        break;
    case TxEnd::Released:
        if (undo_.back().depth != depth)
            break;
        if (undo_.size() >= 2 && undo_[undo_.size() - 2].depth == depth - 1) {
            // The level around keeps its older picture; it learns the rows only this level knew.
            UndoFrame inner = std::move(undo_.back());
            undo_.pop_back();
            UndoFrame& outer = undo_.back();
            for (auto& [index, copy] : inner.rows) {
                if (outer.known.contains(copy->id) || outer.added.contains(copy->id))
                    continue;
                outer.known.insert(copy->id);
                outer.rows.emplace_back(index, std::move(copy));
            }
            outer.added.unite(inner.added);
        } else {
            undo_.back().depth = depth - 1;
        }
        break;
    case TxEnd::RolledBack:
        while (!undo_.empty() && undo_.back().depth >= depth) {
            UndoFrame frame = std::move(undo_.back()); // gone even when a handler throws
            undo_.pop_back();
            restore(frame);
        }
        break;
    }
}

// ---------------------------------------------------------------- UpdateSql

const QStringList& UpdateSql::sqlFor(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Modify: return modifySql;
    case UpdateKind::Insert: return insertSql;
    case UpdateKind::Delete: return deleteSql;
    }
    return modifySql;
}

// ---------------------------------------------------------------- Query

Query::Query(QObject* owner) : DataSet(owner), databaseName_(QString::fromLatin1(kDatabaseName)) {}

Database& Query::database() const { return Database::get(databaseName_); }

void Query::setSql(const QString& sql)
{
    if (active())
        close();
    sql_ = sql;
}

QString Query::sourceTable() const
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*SELECT\\s+.+?\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?:(?:WHERE|ORDER|GROUP)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql_);
    if (!m.hasMatch())
        return {};
    const QString table = m.captured(1);
    if (table.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
        return {};
    return table;
}

bool Query::canModify() const
{
    if (cachedUpdates())
        return true;
    return requestLive_ && !sourceTable().isEmpty();
}

void Query::execSql()
{
    rowsAffected_ = database().exec(sql_, params_);
}

QString Query::pendingUpdate(const QString& text, Params& params)
{
    if (state() != DataSetState::Edit)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit mode").arg(objectName()));
    updateRecord();
    checkSizes();
    // The row as a post hands it to its writer: the stored values as the
    // original, the values being edited as the new ones.
    QVector<QVariant> values(fieldCount()), original(fieldCount());
    const QVector<QVariant> now = currentValues(), stored = storedValues();
    for (const auto& f : fields_) {
        values[f->storage()] = now.value(f->storage());
        original[f->storage()] = stored.value(f->storage());
    }
    Row row;
    row.values = PackedValues(values);
    row.original = PackedValues(original);
    return writtenFor(text, row, UpdateKind::Modify, params);
}

namespace {

// How a server result column is named and read: a column of a declared table
// takes its declared spelling and type (dates are text on the server too); an
// expression its name as the statement writes it (the server folds names to
// lower case) and the kind of its values.
struct ServerColumn {
    QString name;
    QString type; // declared; empty for an expression
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The table an INSERT or UPDATE writes: what its RETURNING columns come from
// (the server names no table for them).
QString writtenTable(const QString& sql)
{
    static const QRegularExpression head(QStringLiteral("^\\s*(?:insert\\s+into|update)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

ServerColumn serverColumn(const QString& name, const QString& table, const QString& sql)
{
    ServerColumn declared;
    if (Database::declaredColumn(table, name, declared.name, declared.type))
        return declared;
    // The name as the statement spells it: the first whole word alike but for case.
    for (qsizetype at = sql.indexOf(name, 0, Qt::CaseInsensitive); at >= 0; at = sql.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !isWordChar(sql.at(at - 1))) && (end >= sql.size() || !isWordChar(sql.at(end))))
            return {sql.mid(at, name.size()), QString()};
    }
    return {name.toUpper(), QString()};
}

// What the columns of a statement's result were decoded to, kept by its
// text while the server describes them alike and no schema changed.
struct ServerColumnsMemo {
    struct Column {
        QByteArray sent;  // the name as the server sent it
        QString table;
        bool fractional = false;
        ServerColumn decoded;
    };
    std::vector<Column> columns;
    qint64 generation = -1;
    quint64 registry = 0;
};

const std::vector<ServerColumnsMemo::Column>& serverColumns(const QString& sql, const ServerRows& rows)
{
    static std::unordered_map<QString, ServerColumnsMemo> memos;
    const qint64 generation = Database::serverSchemaVersion();
    const quint64 registry = SchemaRegistry::instance().version();
    const int n = rows.columnCount();
    auto alike = [&](const ServerColumnsMemo& m) {
        if (m.generation != generation || m.registry != registry || m.columns.size() != size_t(n))
            return false;
        for (int i = 0; i < n; ++i) {
            const ServerColumnsMemo::Column& c = m.columns[size_t(i)];
            if (c.sent != rows.columnNameBytes(i) || c.table != rows.tableName(i) || c.fractional != rows.isFractional(i))
                return false;
        }
        return true;
    };
    if (auto it = memos.find(sql); it != memos.end() && alike(it->second))
        return it->second.columns;
    if (memos.size() >= 512)
        memos.clear();
    ServerColumnsMemo& m = memos[sql];
    m = ServerColumnsMemo{};
    m.generation = generation;
    m.registry = registry;
    std::optional<QString> written; // the table an INSERT or UPDATE returns from, read once
    for (int i = 0; i < n; ++i) {
        ServerColumnsMemo::Column c{rows.columnNameBytes(i), rows.tableName(i), rows.isFractional(i), {}};
        QString table = c.table;
        if (table.isEmpty()) {
            if (!written)
                written = writtenTable(sql);
            table = *written;
        }
        c.decoded = serverColumn(rows.columnName(i), table, sql);
        m.columns.push_back(std::move(c));
    }
    return m.columns;
}

FieldKind serverKind(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return FieldKind::Integer;
    case QMetaType::Double: return std::floor(v.toDouble()) == v.toDouble() ? FieldKind::Integer : FieldKind::Float;
    case QMetaType::QByteArray: return FieldKind::Blob;
    default: return FieldKind::String;
    }
}

} // namespace

void Query::openFromServer()
{
    const ServerRows rows = database().serverRows(sql_, params_, NullText::AsEmpty);
    const int n = rows.columnCount();
    std::vector<bool> inferred(size_t(n), false);
    std::vector<bool> seen(size_t(n), false);
    const std::vector<ServerColumnsMemo::Column>& columns = serverColumns(sql_, rows);
    for (int i = 0; i < n; ++i) {
        const ServerColumn& c = columns[size_t(i)].decoded;
        int size = 0;
        const FieldKind kind = c.type.isEmpty() ? (rows.isFractional(i) ? FieldKind::Float : FieldKind::String)
                                                : kindFromDeclaredType(c.type, &size);
        Field* f = makeField(c.name, kind, size);
        if (!c.type.isEmpty())
            f->setOrigin(c.name);
        inferred[size_t(i)] = c.type.isEmpty();
    }
    // Values go from the server's text straight into the packed rows; only
    // the kinds that need a conversion pass through a QVariant.
    PackedValues::Builder row;
    const int count = rows.rowCount();
    for (int r = 0; r < count; ++r) {
        row.reset();
        for (int i = 0; i < n; ++i) {
            if (rows.isNull(r, i)) {
                row.addNull();
                continue;
            }
            Field* f = fields_[size_t(i)].get();
            const char* text = rows.bytes(r, i);
            const int bytes = rows.length(r, i);
            if (inferred[size_t(i)]) {
                // As on SQLite: the first value sets the kind, a fraction widens integers.
                const FieldKind want = serverKind(rows.value(r, i));
                const bool first = !seen[size_t(i)];
                seen[size_t(i)] = true;
                if (f->kind() != want && (first || (f->kind() == FieldKind::Integer && want == FieldKind::Float))) {
                    auto widened = std::make_unique<Field>(this, f->fieldName(), want, 0, i);
                    widened->shownDecimals_ = f->shownDecimals_;
                    fields_[size_t(i)] = std::move(widened);
                    f = fields_[size_t(i)].get();
                }
            }
            switch (f->kind()) {
            case FieldKind::Integer: {
                qint64 v = 0;
                if (std::from_chars(text, text + bytes, v).ec == std::errc() && !inferred[size_t(i)]) {
                    row.addInteger(v);
                    break;
                }
                const QVariant value = rows.value(r, i);
                row.addInteger(value.typeId() == QMetaType::Double ? qint64(std::llround(value.toDouble())) : value.toLongLong());
                break;
            }
            case FieldKind::Float:
            case FieldKind::Currency: {
                double v = 0;
                if (std::from_chars(text, text + bytes, v).ec != std::errc())
                    v = rows.value(r, i).toDouble();
                row.addDouble(v);
                break;
            }
            case FieldKind::String:
                row.addText(text, bytes);
                break;
            case FieldKind::Date: {
                qint64 day = 0;
                if (isoDateBytes(text, bytes, day)) {
                    row.addDate(day);
                    break;
                }
                [[fallthrough]];
            }
            case FieldKind::DateTime:
            case FieldKind::Time: {
                const QVariant v = rows.value(r, i);
                try {
                    row.addVariant(f->convert(v));
                } catch (const EConvertError&) {
                    row.addVariant(v); // a stored text that is not a date stays as text
                }
                break;
            }
            case FieldKind::Boolean: {
                const QVariant v = rows.value(r, i);
                row.addVariant(v.typeId() == QMetaType::QString ? f->convert(v) : QVariant(v.toLongLong() != 0));
                break;
            }
            default:
                row.addVariant(rows.value(r, i));
                break;
            }
        }
        addRow(row.take());
    }
}

namespace {
int gFirstRead = 500;

// A column's sum over the numbers it stores, and the count of its texts that
// are not empty (any such text is summed as the grid reads it, from the rows).
QStringList totalItems(const QString& column)
{
    const QString c = QLatin1Char('"') + column + QLatin1Char('"');
    return {QStringLiteral("TOTAL(%1)").arg(c), QStringLiteral("SUM(typeof(%1) = 'text' AND %1 <> '')").arg(c)};
}
} // namespace

void Query::setFirstRead(int rows) { gFirstRead = std::max(1, rows); }

int Query::firstRead() { return gFirstRead; }

void Query::internalOpen()
{
    if (database().isServer()) {
        openFromServer();
        return;
    }
    ++reading_;
    openTotals_.clear();
    readTotalsWhole_ = false;
    Database::Statement stmt = database().prepare(sql_);
    stmt.bind(params_, NullText::AsEmpty);
    // The first step comes before the columns are read: a statement whose
    // tables changed is prepared again by it, and the columns are then those
    // of the new program.
    bool haveRow = stmt.step();
    defineFields(stmt);
    startReadTotals();
    for (int n = 0; haveRow && n < gFirstRead; haveRow = stmt.step(), ++n)
        addRowFrom(stmt.get());
    if (!haveRow)
        return;
    // A result larger than the first read is read on a connection of its own,
    // which keeps the book's state of this moment for the rows still to come;
    // the first rows are read there again, in that state. A sorted or grouped
    // result gave its first row after all its work: the rest is read here.
    if (sqlite3_stmt_status(stmt.get(), SQLITE_STMTSTATUS_SORT, 0) == 0)
        cursor_ = database().readCursor(sql_, params_, NullText::AsEmpty);
    if (!cursor_) {
        for (; haveRow; haveRow = stmt.step())
            addRowFrom(stmt.get());
        return;
    }
    dropRowsRead();
    startReadTotals();
    seen_.assign(seen_.size(), false);
    for (int n = 0; n < gFirstRead && cursor_->onRow(); ++n) {
        addRowFrom(cursor_->statement());
        cursor_->step();
    }
    if (!cursor_->onRow()) {
        cursor_.reset();
        return;
    }
    // The count, and the sums the grid shows, in one pass over the statement.
    QStringList items{QStringLiteral("COUNT(*)")};
    std::vector<const Field*> totalled;
    for (const QString& name : totalsWanted_) {
        const Field* f = findFieldExact(name);
        f = f ? summedColumn(*f) : nullptr;
        if (f && std::find(totalled.begin(), totalled.end(), f) == totalled.end()) {
            totalled.push_back(f);
            items << totalItems(f->fieldName());
        }
    }
    QVariantList count = cursor_->aggregate(items.join(QStringLiteral(", ")));
    if (count.size() != items.size()) {
        totalled.clear();
        count = cursor_->aggregate(QStringLiteral("COUNT(*)"));
    }
    if (count.isEmpty()) {
        readMore(std::numeric_limits<int>::max());
        return;
    }
    for (size_t k = 0; k < totalled.size(); ++k)
        if (count.at(int(2 + 2 * k)).toLongLong() == 0)
            openTotals_.insert(totalled[k], count.at(int(1 + 2 * k)).toDouble());
    unread_ = std::max(0, int(count.first().toLongLong()) - recordCount());
    if (unread_ == 0) {
        readMore(std::numeric_limits<int>::max()); // the count and the rows disagree: the rows tell
        return;
    }
    const quint64 open = reading_;
    QTimer::singleShot(0, this, [this, open] {
        if (open == reading_)
            readInIdleTime();
    });
}

void Query::internalClose()
{
    cursor_.reset();
    openTotals_.clear();
    readTotals_.clear();
    readTotalsWhole_ = false;
    ++reading_;
}

void Query::ReadTotal::add(double x)
{
    // Neumaier's summation: what each addition loses is kept and added back.
    const double t = sum + x;
    carry += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
}

void Query::startReadTotals()
{
    readTotals_.clear();
    for (const QString& name : totalsWanted_)
        for (int i = 0; i < int(columnFields_.size()); ++i)
            if (columnFields_[size_t(i)]->fieldName().compare(name, Qt::CaseInsensitive) == 0
                && std::none_of(readTotals_.begin(), readTotals_.end(), [i](const ReadTotal& t) { return t.column == i; }))
                readTotals_.push_back({i});
    readTotalsWhole_ = true;
}

void Query::addReadTotals(sqlite3_stmt* st)
{
    for (ReadTotal& t : readTotals_) {
        switch (sqlite3_column_type(st, t.column)) {
        case SQLITE_INTEGER: t.add(double(sqlite3_column_int64(st, t.column))); break;
        case SQLITE_FLOAT: {
            // As the row keeps it: a declared whole number is rounded.
            const double v = sqlite3_column_double(st, t.column);
            const bool whole = columnFields_[size_t(t.column)]->kind() == FieldKind::Integer && !inferred_[size_t(t.column)];
            t.add(whole ? double(std::llround(v)) : v);
            break;
        }
        case SQLITE_TEXT: t.text = t.text || sqlite3_column_bytes(st, t.column) > 0; break;
        default: break;
        }
    }
}

void Query::readMore(int count)
{
    if (!cursor_) {
        unread_ = 0;
        return;
    }
    for (int n = 0; n < count && cursor_->onRow(); ++n) {
        addRowFrom(cursor_->statement());
        unread_ = std::max(0, unread_ - 1);
        cursor_->step();
    }
    if (!cursor_->onRow()) {
        cursor_.reset();
        openTotals_.clear();
        if (unread_ != 0) {
            // The statement gave fewer rows than it counted: what was read stands.
            unread_ = 0;
            notify(DataEvent::DataSetChanged);
        }
        notify(DataEvent::RowsRead);
    }
}

void Query::readInIdleTime()
{
    if (!cursor_ || !active())
        return;
    QElapsedTimer slice;
    slice.start();
    try {
        while (cursor_ && slice.elapsed() < 10)
            readMore(500);
    } catch (const Error&) {
        // The rows read stand; the rest is read again when asked for, and fails there.
        return;
    }
    if (cursor_) {
        const quint64 open = reading_;
        QTimer::singleShot(0, this, [this, open] {
            if (open == reading_)
                readInIdleTime();
        });
    }
}

const Field* Query::summedColumn(const Field& f) const
{
    const Field* column = f.Calculate ? f.SumOf : &f;
    if (!column || column->Calculate || !column->isNumeric() || column->fieldName().isEmpty())
        return nullptr;
    const auto same = [&](const auto& o) { return o->fieldName().compare(column->fieldName(), Qt::CaseInsensitive) == 0; };
    return std::count_if(fields_.begin(), fields_.end(), same) == 1 ? column : nullptr;
}

bool Query::statementTotals(const std::vector<int>& fieldIndexes, std::vector<std::optional<double>>& totals) const
{
    totals.assign(fieldIndexes.size(), std::nullopt);
    if (rowsTouched())
        return false;
    if (!cursor_ || unread_ == 0) {
        // Every row read: the sums of what the statement gave.
        if (!readTotalsWhole_ || cursor_)
            return false;
        for (size_t k = 0; k < fieldIndexes.size(); ++k) {
            const int index = fieldIndexes[k];
            const Field* column = index >= 0 && index < fieldCount() ? summedColumn(*field(index)) : nullptr;
            const auto read = std::find_if(readTotals_.begin(), readTotals_.end(),
                                           [&](const ReadTotal& t) { return column && columnFields_[size_t(t.column)] == column; });
            if (read != readTotals_.end() && !read->text)
                totals[k] = read->sum + read->carry;
        }
        return true;
    }
    // The sums read with the count, and in one more pass those that were not.
    QStringList items;
    std::vector<size_t> asked;
    for (size_t k = 0; k < fieldIndexes.size(); ++k) {
        const int index = fieldIndexes[k];
        const Field* column = index >= 0 && index < fieldCount() ? summedColumn(*field(index)) : nullptr;
        if (!column)
            continue;
        if (const auto it = openTotals_.constFind(column); it != openTotals_.constEnd()) {
            totals[k] = *it;
        } else {
            items << totalItems(column->fieldName());
            asked.push_back(k);
        }
    }
    if (asked.empty())
        return true;
    QVariantList row;
    try {
        row = cursor_->aggregate(items.join(QStringLiteral(", ")));
    } catch (const Error&) {
        return false;
    }
    if (row.size() != items.size())
        return false;
    for (size_t a = 0; a < asked.size(); ++a) {
        if (row.at(int(2 * a + 1)).toLongLong() != 0)
            return false; // a text among the numbers: summed as the grid reads it
        totals[asked[a]] = row.at(int(2 * a)).toDouble();
    }
    return true;
}

void Query::defineFields(Database::Statement& stmt)
{
    const std::vector<Database::Statement::Column>& columns = stmt.columns();
    const size_t n = columns.size();
    inferred_.assign(n, false);
    seen_.assign(n, false);
    columnFields_.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        const Database::Statement::Column& c = columns[i];
        int size = 0;
        const FieldKind kind = kindFromDeclaredType(c.declared, &size);
        Field* f = makeField(c.name, kind, size);
        f->setOrigin(c.origin);
        columnFields_[i] = f;
        inferred_[i] = c.declared.isEmpty();
    }
}

void Query::addRowFrom(sqlite3_stmt* st)
{
    // Rows are packed straight from the statement; only values that need a
    // conversion (dates in other forms, times, Booleans as text) go through
    // a QVariant.
    PackedValues::Builder& row = builder_;
    row.reset();
    const int n = int(inferred_.size());
    for (int i = 0; i < n; ++i) {
        const int type = sqlite3_column_type(st, i);
        if (type == SQLITE_NULL) {
            row.addNull();
            continue;
        }
        Field* f = columnFields_[size_t(i)];
        if (inferred_[size_t(i)]) {
            // Columns without a declared type (expressions) take the kind of their values.
            const FieldKind want = type == SQLITE_FLOAT     ? FieldKind::Float
                                   : type == SQLITE_INTEGER ? FieldKind::Integer
                                   : type == SQLITE_BLOB    ? FieldKind::Blob
                                                            : FieldKind::String;
            const bool firstValue = !seen_[size_t(i)];
            seen_[size_t(i)] = true;
            // The field stays the same object: rows read later may widen it
            // while windows hold it.
            if (f->kind() != want && (firstValue || (f->kind() == FieldKind::Integer && want == FieldKind::Float))) {
                f->kind_ = want;
                f->size_ = 0;
            }
        }
        const FieldKind kind = f->kind();
        const bool converted = kind == FieldKind::Date || kind == FieldKind::DateTime || kind == FieldKind::Time
            || kind == FieldKind::Boolean;
        if (type == SQLITE_INTEGER && !converted) {
            const qint64 v = sqlite3_column_int64(st, i);
            if (kind == FieldKind::Float || kind == FieldKind::Currency)
                row.addDouble(double(v));
            else
                row.addInteger(v);
            continue;
        }
        if (type == SQLITE_FLOAT && !converted) {
            const double v = sqlite3_column_double(st, i);
            if (kind == FieldKind::Integer && !inferred_[size_t(i)])
                row.addInteger(qint64(std::llround(v)));
            else
                row.addDouble(v);
            continue;
        }
        if (type == SQLITE_TEXT) {
            const char* raw = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const int bytes = sqlite3_column_bytes(st, i);
            qint64 day = 0;
            if (kind == FieldKind::Date && isoDateBytes(raw, bytes, day)) {
                row.addDate(day);
                continue;
            }
            if (!converted) {
                row.addText(raw, bytes);
                continue;
            }
        }
        QVariant v;
        switch (type) {
        case SQLITE_INTEGER: v = qint64(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT: v = sqlite3_column_double(st, i); break;
        case SQLITE_BLOB:
            v = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
            break;
        default:
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
            break;
        }
        switch (kind) {
        case FieldKind::Date:
        case FieldKind::DateTime:
        case FieldKind::Time:
            // A stored text that is not a date stays as text: nothing is lost.
            try {
                v = f->convert(v);
            } catch (const EConvertError&) {
            }
            break;
        case FieldKind::Boolean:
            v = type == SQLITE_TEXT ? f->convert(v) : QVariant(v.toLongLong() != 0);
            break;
        default:
            break;
        }
        row.addVariant(v);
    }
    addRow(row.take());
    if (!readTotals_.empty())
        addReadTotals(st);
}

QStringList Query::keyColumns(const QString& table) const
{
    if (const TableDef* t = SchemaRegistry::instance().table(table); t && !t->primaryKey.isEmpty())
        return t->primaryKey;
    return database().tableInfo(table).primaryKey;
}

namespace {

// Splits at the commas outside parentheses and quotes.
QStringList splitTopLevel(const QString& list)
{
    QStringList parts;
    int depth = 0;
    QChar quote;
    QString cur;
    for (const QChar c : list) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts.append(cur.trimmed());
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts.append(cur.trimmed());
    return parts;
}

// A window's statement, read once: an INSERT names only the columns given a
// value (the table's defaults and triggers fill the others), an UPDATE sets
// only the columns the change touched (another user's change of another
// column stays), and the old values of the condition find their row by the
// key's index, or as null. Statements of another form run as written.
struct WrittenStatement {
    enum Form { AsWritten, Insert, Update } form = AsWritten;
    QString head;                      // "INSERT INTO T" or "UPDATE T SET"
    QStringList columns, holders;      // insert: column and value of each place
    QStringList holderParams;          // insert: the parameter a place is, upper case; empty for an expression
    QStringList sets;                  // update: the SET items
    QStringList setColumns;            // the column an item of the form COL = :COL sets; empty for others
    QStringList setTargets;            // the column each SET item sets, upper case
    QStringList pieces;                // the condition around its old-value comparisons
    std::vector<std::pair<QString, QString>> compared; // column, parameter (OLD_...)
    QStringList names;                 // every parameter of the statement, upper case
    std::vector<QStringList> setNames; // update: the parameters of each SET item
    QStringList restNames;             // update: the parameters of its head and condition
    mutable QHash<QByteArray, QString> inserts; // insert: the text for each set of places left out
};

WrittenStatement readWritten(const QString& text)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*(INSERT\\s+INTO\\s+[A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression update(
        QStringLiteral("^\\s*(UPDATE\\s+[A-Za-z_][A-Za-z0-9_]*\\s+SET)\\s+(.*?)\\s+(WHERE\\s.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cmp(QStringLiteral("([A-Za-z_][A-Za-z0-9_.]*)\\s*=\\s*:(OLD_[A-Za-z0-9_]+)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setItem(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*:([A-Za-z_][A-Za-z0-9_]*)$"));
    WrittenStatement w;
    w.names = parseNamedParameters(text).names;
    QString condition = text;
    if (const auto m = insert.match(text); m.hasMatch()) {
        const QStringList columns = splitTopLevel(m.captured(2));
        const QStringList holders = splitTopLevel(m.captured(3));
        if (columns.size() == holders.size()) {
            static const QRegularExpression param(QStringLiteral("^:([A-Za-z_][A-Za-z0-9_]*)$"));
            w.form = WrittenStatement::Insert;
            w.head = m.captured(1);
            w.columns = columns;
            w.holders = holders;
            for (const QString& h : holders) {
                const auto p = param.match(h);
                w.holderParams.append(p.hasMatch() ? p.captured(1).toUpper() : QString());
            }
            return w;
        }
    } else if (const auto u = update.match(text); u.hasMatch()) {
        w.form = WrittenStatement::Update;
        w.head = u.captured(1);
        w.sets = splitTopLevel(u.captured(2));
        for (const QString& item : w.sets) {
            w.setNames.push_back(parseNamedParameters(item).names);
            const auto m = setItem.match(item);
            w.setColumns.append(m.hasMatch() && m.captured(1).compare(m.captured(2), Qt::CaseInsensitive) == 0 ? m.captured(1) : QString());
            const QString column = item.left(item.indexOf(QLatin1Char('='))).trimmed().toUpper();
            w.setTargets.append(column.mid(column.lastIndexOf(QLatin1Char('.')) + 1));
        }
        condition = u.captured(3);
        w.restNames = parseNamedParameters(u.captured(1) + QLatin1Char(' ') + condition).names;
    }
    // The old-value comparisons after WHERE (all of an update's condition).
    const auto m = where.match(condition);
    const qsizetype from = m.hasMatch() ? m.capturedEnd() : condition.size();
    QString piece = condition.left(from);
    qsizetype last = from;
    for (auto it = cmp.globalMatch(condition, from); it.hasNext();) {
        const auto c = it.next();
        w.pieces.append(piece + condition.mid(last, c.capturedStart() - last));
        w.compared.emplace_back(c.captured(1), c.captured(2).toUpper());
        piece.clear();
        last = c.capturedEnd();
    }
    w.pieces.append(piece + condition.mid(last));
    return w;
}

const WrittenStatement& writtenStatement(const QString& text)
{
    thread_local QHash<QString, WrittenStatement> known;
    auto it = known.constFind(text);
    if (it == known.constEnd()) {
        if (known.size() > 512)
            known.clear();
        it = known.insert(text, readWritten(text));
    }
    return *it;
}

} // namespace

QString Query::writtenFor(const QString& written, const Row& row, UpdateKind kind, Params& p)
{
    const WrittenStatement& w = writtenStatement(written);
    p.clear();
    const auto give = [&](const QStringList& names) {
        for (const QString& name : names) {
            const bool old = name.startsWith(QLatin1String("OLD_"));
            Field* f = findField(old ? name.mid(4) : name);
            if (!f) {
                auto it = params_.constFind(name);
                if (it != params_.constEnd()) {
                    p.insert(name, it.value());
                    continue;
                }
                throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(name));
            }
            const PackedValues& src = old && !row.original.isEmpty() ? row.original : row.values;
            p.insert(name, src.value(f->storage()));
        }
    };
    // An update gives values only to what the items it keeps and its condition name.
    if (w.form != WrittenStatement::Update)
        give(w.names);
    if (w.form == WrittenStatement::Insert) {
        // A place whose value is NULL is left out (the column's default fills it).
        QByteArray leftOut(w.columns.size(), '\0');
        for (int i = 0; i < w.columns.size(); ++i)
            leftOut[i] = !w.holderParams.at(i).isEmpty() && Dialect::isNullValue(p.value(w.holderParams.at(i)));
        if (const auto known = w.inserts.constFind(leftOut); known != w.inserts.constEnd())
            return *known;
        QStringList columns, holders;
        for (int i = 0; i < w.columns.size(); ++i) {
            if (leftOut.at(i))
                continue;
            columns.append(w.columns.at(i));
            holders.append(w.holders.at(i));
        }
        const QString text = columns.isEmpty() ? w.head + QStringLiteral(" DEFAULT VALUES")
                                               : w.head + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                                                     + QStringLiteral(") VALUES (") + holders.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (w.inserts.size() >= 64)
            w.inserts.clear();
        w.inserts.insert(leftOut, text);
        return text;
    }
    QString text;
    if (w.form == WrittenStatement::Update) {
        // Each row read once: a packed row is read from its start for each single value.
        const bool compare = !row.original.isEmpty() && kind == UpdateKind::Modify;
        const QVector<QVariant> now = compare ? row.values.toVector() : QVector<QVariant>();
        const QVector<QVariant> was = compare ? row.original.toVector() : QVector<QVariant>();
        QStringList sets;
        for (int i = 0; i < w.sets.size(); ++i) {
            const QString& column = w.setColumns.at(i);
            Field* f = column.isEmpty() || !compare ? nullptr : findField(column);
            if (f && sameStoredValue(f->kind(), now.value(f->storage()), was.value(f->storage())))
                continue;
            sets.append(w.sets.at(i));
            give(w.setNames[size_t(i)]);
        }
        if (sets.isEmpty())
            return {}; // nothing this change touched
        give(w.restNames);
        text = w.head + QLatin1Char(' ') + sets.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }
    for (size_t i = 0; i < w.compared.size(); ++i)
        text += w.pieces.at(int(i))
            + Dialect::keyEquals(w.compared[i].first, QLatin1Char(':') + w.compared[i].second, p.value(w.compared[i].second));
    return text + w.pieces.last();
}

bool Query::columnsSetBy(const QString& text, QStringList& columns)
{
    const WrittenStatement& w = writtenStatement(text);
    columns.clear();
    if (w.form != WrittenStatement::Update)
        return false;
    columns = w.setTargets;
    return true;
}

void Query::runStatement(const QString& written, const Row& row, UpdateKind kind)
{
    Params p;
    const QString text = writtenFor(written, row, kind, p);
    if (text.isEmpty())
        return;
    const int affected = database().exec(text, p);
    if (affected == 0 && kind != UpdateKind::Insert)
        throw EDBEngineError(DbErrorKind::RecordChanged, QStringLiteral("Update failed: the row was changed or deleted by another user"));
}

void Query::applyRow(UpdateKind kind, const Row& row)
{
    if (updateObject_) {
        const QString text = updateObject_->sqlFor(kind).join(QLatin1Char('\n')).trimmed();
        if (text.isEmpty())
            return; // nothing to run for this kind
        runStatement(text, row, kind);
        return;
    }
    const QString table = sourceTable();
    if (table.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    const QStringList columns = database().columnNames(table);
    auto isColumn = [&](const QString& n) {
        return std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return c.compare(n, Qt::CaseInsensitive) == 0; });
    };
    QStringList keys = keyColumns(table);
    QList<Field*> writable;
    for (const auto& f : fields_)
        if (isColumn(f->fieldName()))
            writable.append(f.get());
    if (keys.isEmpty())
        for (Field* f : writable)
            if (f->kind() != FieldKind::Blob && f->kind() != FieldKind::Memo)
                keys.append(f->fieldName());
    const QVector<QVariant>& old = row.original.isEmpty() ? row.values : row.original;
    QStringList where;
    Params p;
    for (const QString& k : keys) {
        Field* f = findField(k);
        if (!f)
            continue;
        where.append(Dialect::keyEquals(k, QStringLiteral(":OLD_") + k.toUpper(), old.value(f->storage())));
        p.insert(QStringLiteral("OLD_") + k.toUpper(), old.value(f->storage()));
    }
    QString sql;
    if (kind == UpdateKind::Insert) {
        // Only the columns given a value: defaults and triggers fill the rest.
        QStringList names, holders;
        for (Field* f : writable) {
            const QVariant v = row.values.value(f->storage());
            if (!v.isValid() || v.isNull())
                continue;
            names.append(f->fieldName());
            holders.append(QLatin1Char(':') + f->fieldName().toUpper());
            p.insert(f->fieldName().toUpper(), v);
        }
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, names.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));
        database().exec(sql, p);
        return;
    }
    if (where.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: no key to find the row").arg(objectName()));
    if (kind == UpdateKind::Modify) {
        // Only the columns this change touched: another user's change of another column stays.
        QStringList sets;
        for (Field* f : writable) {
            const QVariant v = row.values.value(f->storage());
            if (!row.original.isEmpty() && sameStoredValue(f->kind(), v, old.value(f->storage())))
                continue;
            sets.append(f->fieldName() + QStringLiteral(" = :") + f->fieldName().toUpper());
            p.insert(f->fieldName().toUpper(), v);
        }
        if (sets.isEmpty())
            return; // nothing to write
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    } else {
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
    }
    if (database().exec(sql, p) == 0)
        throw EDBEngineError(DbErrorKind::RecordChanged, QStringLiteral("Record changed or deleted by another user"));
}

} // namespace qz
