// Packing and reading the stored values of data-set rows.
#include "QZRowValues.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QTime>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qz {

namespace {

enum Tag : uint8_t {
    Null,          // no value
    Int64,         // zigzag number
    Int32,         // zigzag number, an int value
    Double,        // 8 raw bytes
    Scaled0,       // Scaled0 + k: zigzag number n, the double n / 10^k (k = 0..4)
    Text = Scaled0 + 5, // length, UTF-8
    NullText,      // a null QString
    Bytes,         // length, bytes
    NullBytes,     // a null QByteArray
    False,
    True,
    Date,          // zigzag day number
    Time,          // milliseconds of the day
    DateTime,      // zigzag day number, milliseconds of the day (local time)
    Streamed,      // length, the value as QDataStream writes it
};

constexpr int kHeader = 6;
constexpr double kPow10[] = {1, 10, 100, 1000, 10000};

quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

quint64 readNumber(const uint8_t*& p)
{
    quint64 v = 0;
    int shift = 0;
    for (;;) {
        const uint8_t b = *p++;
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return v;
        shift += 7;
    }
}

void skipNumber(const uint8_t*& p)
{
    while (*p++ & 0x80) {
    }
}

uint32_t dataBytes(const uint8_t* block)
{
    uint32_t n;
    std::memcpy(&n, block, 4);
    return n;
}

int countOf(const uint8_t* block)
{
    uint16_t n;
    std::memcpy(&n, block + 4, 2);
    return n;
}

// Moves past one value.
void skip(const uint8_t*& p)
{
    const uint8_t t = *p++;
    switch (t) {
    case Int64:
    case Int32:
    case Date:
    case Time:
        skipNumber(p);
        break;
    case DateTime:
        skipNumber(p);
        skipNumber(p);
        break;
    case Double:
        p += 8;
        break;
    case Text:
    case Bytes:
    case Streamed: {
        const quint64 n = readNumber(p);
        p += n;
        break;
    }
    default:
        if (t >= Scaled0 && t < Text)
            skipNumber(p);
        break;
    }
}

QVariant decode(const uint8_t*& p)
{
    const uint8_t t = *p++;
    switch (t) {
    case Null: return QVariant();
    case Int64: return qint64(unzigzag(readNumber(p)));
    case Int32: return int(unzigzag(readNumber(p)));
    case Double: {
        double d;
        std::memcpy(&d, p, 8);
        p += 8;
        return d;
    }
    case Text: {
        const int n = int(readNumber(p));
        const char* s = reinterpret_cast<const char*>(p);
        p += n;
        return QString::fromUtf8(s, n);
    }
    case NullText: return QString();
    case Bytes: {
        const int n = int(readNumber(p));
        const char* s = reinterpret_cast<const char*>(p);
        p += n;
        return QByteArray(s, n);
    }
    case NullBytes: return QByteArray();
    case False: return false;
    case True: return true;
    case Date: return QDate::fromJulianDay(unzigzag(readNumber(p)));
    case Time: return QTime::fromMSecsSinceStartOfDay(int(readNumber(p)));
    case DateTime: {
        const QDate d = QDate::fromJulianDay(unzigzag(readNumber(p)));
        return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(readNumber(p))));
    }
    case Streamed: {
        const int n = int(readNumber(p));
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(p), n);
        p += n;
        QDataStream in(&bytes, QIODevice::ReadOnly);
        QVariant v;
        in >> v;
        return v;
    }
    default: {
        const int k = t - Scaled0;
        return double(unzigzag(readNumber(p))) / kPow10[k];
    }
    }
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// ---------------------------------------------------------------- Builder

void PackedValues::Builder::number(quint64 v)
{
    while (v >= 0x80) {
        buf_.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    buf_.push_back(uint8_t(v));
}

void PackedValues::Builder::addNull()
{
    tag(Null);
    ++count_;
}

void PackedValues::Builder::addInteger(qint64 v)
{
    tag(Int64);
    number(zigzag(v));
    ++count_;
}

void PackedValues::Builder::addDouble(double v)
{
    // Amounts with a few decimals take the bytes of their digits, as long as
    // they read back as the very same double.
    if (std::isfinite(v) && std::abs(v) < 1e15) {
        for (int k = 0; k < 5; ++k) {
            const double scaled = v * kPow10[k];
            if (std::abs(scaled) >= 9e15)
                break;
            const qint64 n = std::llround(scaled);
            if (sameBits(double(n) / kPow10[k], v)) {
                tag(uint8_t(Scaled0 + k));
                number(zigzag(n));
                ++count_;
                return;
            }
        }
    }
    tag(Double);
    const size_t at = buf_.size();
    buf_.resize(at + 8);
    std::memcpy(buf_.data() + at, &v, 8);
    ++count_;
}

void PackedValues::Builder::addBool(bool v)
{
    tag(v ? True : False);
    ++count_;
}

void PackedValues::Builder::addDate(qint64 julianDay)
{
    tag(Date);
    number(zigzag(julianDay));
    ++count_;
}

void PackedValues::Builder::addText(const char* utf8, int bytes)
{
    tag(Text);
    number(quint64(bytes));
    buf_.insert(buf_.end(), reinterpret_cast<const uint8_t*>(utf8), reinterpret_cast<const uint8_t*>(utf8) + bytes);
    ++count_;
}

void PackedValues::Builder::addVariant(const QVariant& v)
{
    if (!v.isValid()) {
        addNull();
        return;
    }
    if (!v.isNull()) {
        switch (v.typeId()) {
        case QMetaType::LongLong: addInteger(v.toLongLong()); return;
        case QMetaType::Int:
            tag(Int32);
            number(zigzag(v.toInt()));
            ++count_;
            return;
        case QMetaType::Double: addDouble(v.toDouble()); return;
        case QMetaType::Bool: addBool(v.toBool()); return;
        case QMetaType::QString: {
            const QString* s = static_cast<const QString*>(v.constData());
            if (s->isNull()) {
                tag(NullText);
                ++count_;
                return;
            }
            // Text that UTF-8 cannot carry (a lone surrogate) is streamed.
            if (s->isValidUtf16()) {
                const QByteArray u = s->toUtf8();
                addText(u.constData(), int(u.size()));
                return;
            }
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray* b = static_cast<const QByteArray*>(v.constData());
            if (b->isNull()) {
                tag(NullBytes);
            } else {
                tag(Bytes);
                number(quint64(b->size()));
                buf_.insert(buf_.end(), b->constData(), b->constData() + b->size());
            }
            ++count_;
            return;
        }
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (d.isValid()) {
                addDate(d.toJulianDay());
                return;
            }
            break;
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            if (t.isValid()) {
                tag(Time);
                number(quint64(t.msecsSinceStartOfDay()));
                ++count_;
                return;
            }
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (dt.isValid() && dt.timeSpec() == Qt::LocalTime
                && QDateTime(dt.date(), dt.time()) == dt) {
                tag(DateTime);
                number(zigzag(dt.date().toJulianDay()));
                number(quint64(dt.time().msecsSinceStartOfDay()));
                ++count_;
                return;
            }
            break;
        }
        default:
            break;
        }
    }
    // Anything else keeps its exact form through the data stream.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << v;
    }
    tag(Streamed);
    number(quint64(bytes.size()));
    buf_.insert(buf_.end(), bytes.constData(), bytes.constData() + bytes.size());
    ++count_;
}

PackedValues PackedValues::Builder::take() const
{
    PackedValues out;
    if (count_ == 0)
        return out;
    out.block_ = static_cast<uint8_t*>(std::malloc(kHeader + buf_.size()));
    const uint32_t n = uint32_t(buf_.size());
    const uint16_t c = uint16_t(count_);
    std::memcpy(out.block_, &n, 4);
    std::memcpy(out.block_ + 4, &c, 2);
    std::memcpy(out.block_ + kHeader, buf_.data(), buf_.size());
    return out;
}

// ---------------------------------------------------------------- PackedValues

PackedValues::PackedValues(const PackedValues& other)
{
    if (other.block_) {
        const size_t n = other.blockBytes();
        block_ = static_cast<uint8_t*>(std::malloc(n));
        std::memcpy(block_, other.block_, n);
    }
}

PackedValues& PackedValues::operator=(const PackedValues& other)
{
    if (this != &other)
        *this = PackedValues(other);
    return *this;
}

PackedValues& PackedValues::operator=(PackedValues&& other) noexcept
{
    std::swap(block_, other.block_);
    return *this;
}

PackedValues::~PackedValues() { std::free(block_); }

size_t PackedValues::blockBytes() const { return block_ ? kHeader + dataBytes(block_) : 0; }

int PackedValues::size() const { return block_ ? countOf(block_) : 0; }

void PackedValues::clear()
{
    std::free(block_);
    block_ = nullptr;
}

void PackedValues::assign(const QVector<QVariant>& values)
{
    Builder b;
    b.buf_.reserve(size_t(values.size()) * 8);
    for (const QVariant& v : values)
        b.addVariant(v);
    *this = b.take();
}

void PackedValues::resize(int n)
{
    QVector<QVariant> values = toVector();
    values.resize(n);
    assign(values);
}

QVariant PackedValues::value(int i) const
{
    if (!block_ || i < 0 || i >= countOf(block_))
        return QVariant();
    const uint8_t* p = block_ + kHeader;
    while (i-- > 0)
        skip(p);
    return decode(p);
}

QVector<QVariant> PackedValues::toVector() const
{
    QVector<QVariant> out;
    if (!block_)
        return out;
    const int n = countOf(block_);
    out.reserve(n);
    const uint8_t* p = block_ + kHeader;
    for (int i = 0; i < n; ++i)
        out.append(decode(p));
    return out;
}

} // namespace qz
