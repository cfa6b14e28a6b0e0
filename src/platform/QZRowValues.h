#pragma once
// The stored values of one data-set row, packed into one block of bytes.
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <utility>
#include <vector>

namespace qz {

// A row's values in one allocation: a tag byte per value, then its bytes
// (integers and decimal amounts as variable-length numbers, dates as day
// numbers, texts as UTF-8). Every value comes back exactly as it went in,
// its type included; reads decode on access, writes pack the row again.
// It stands where a vector of values stood, so it converts both ways.
class PackedValues {
public:
    PackedValues() = default;
    PackedValues(const QVector<QVariant>& values) { assign(values); }
    PackedValues(const PackedValues& other);
    PackedValues(PackedValues&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    PackedValues& operator=(const PackedValues& other);
    PackedValues& operator=(PackedValues&& other) noexcept;
    PackedValues& operator=(const QVector<QVariant>& values)
    {
        assign(values);
        return *this;
    }
    ~PackedValues();

    int size() const;
    bool isEmpty() const { return size() == 0; }
    void clear();
    // Nulls are added (or values dropped) at the end.
    void resize(int n);
    // The value at i; null beyond the end.
    QVariant value(int i) const;
    QVector<QVariant> toVector() const;
    operator QVector<QVariant>() const { return toVector(); }
    // Bytes of the block (for measurements).
    size_t blockBytes() const;

    // Packs a row value by value without going through QVariant (opens).
    class Builder {
    public:
        void reset() { buf_.clear(), count_ = 0; }
        void addNull();
        void addInteger(qint64 v);
        void addDouble(double v);
        void addBool(bool v);
        void addDate(qint64 julianDay);
        void addText(const char* utf8, int bytes);
        void addVariant(const QVariant& v);
        PackedValues take() const;

    private:
        friend class PackedValues;
        void tag(uint8_t t) { buf_.push_back(t); }
        void number(quint64 v);
        std::vector<uint8_t> buf_;
        int count_ = 0;
    };

private:
    void assign(const QVector<QVariant>& values);
    // [uint32 data bytes][uint16 count][data]; null when there are no values.
    uint8_t* block_ = nullptr;
};

} // namespace qz
