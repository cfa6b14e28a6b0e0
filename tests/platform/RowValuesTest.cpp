// Packed row values: every value comes back exactly, type included, and a
// data set opened from the database holds what the table stores.
#include "QZDataSet.h"
#include "QZRowValues.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>

using namespace qz;

namespace {

// Packs variants into PackedValues and reads them back singly and as a whole vector, then checks
// the size of a packed row and the values a Query hands out for an SQLite table. The comparison
// here serves both the packing and the query test. It looks at type and nullness before the value,
// because QVariant's own equality converts between number types and would let an int pass for a
// qint64.
void expectSame(const QVariant& got, const QVariant& want)
{
    EXPECT_EQ(got.typeId(), want.typeId());
    EXPECT_EQ(got.isNull(), want.isNull());
    // Equality alone would not do for doubles: 0.0 equals -0.0, and a NaN differs even from
    // itself. The early return keeps a NaN away from the final comparison.
    if (want.typeId() == QMetaType::Double) {
        const double a = got.toDouble(), b = want.toDouble();
        if (std::isnan(b))
            EXPECT_TRUE(std::isnan(a));
        else
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " " << b; // the very same bits
        return;
    }
    // A null string and an empty one compare equal, so the difference needs a check of its own;
    // the same holds for byte arrays below.
    if (want.typeId() == QMetaType::QString) {
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull());
    }
    if (want.typeId() == QMetaType::QByteArray) {
        EXPECT_EQ(got.toByteArray().isNull(), want.toByteArray().isNull());
    }
    EXPECT_EQ(got, want);
}

TEST(RowValuesTest, EveryValueComesBackExactly)
{
    // An unpaired surrogate has no valid UTF-8 form, so this text would come back changed if it
    // were packed through toUtf8().
    const QString lone = QString(QChar(0xD800)) + QStringLiteral("x");
    // Edge cases of each kind: the ends of the integer ranges, doubles that need 17 digits or are
    // subnormal, bytes with a zero inside, invalid dates and times, a year before 1, local and UTC
    // times. The last three are a null that still has a type, a list and a qint16.
    const QVector<QVariant> values = {
        QVariant(),
        qint64(0), qint64(-1), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
        int(-7), int(std::numeric_limits<int>::min()),
        0.0, -0.0, 0.1, 12.34, -1234567.89, 1.0 / 3, 1e300, 123456789012345.6, 0.30000000000000004, 5e-324,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        QString(), QStringLiteral(""), QStringLiteral("客户公司 A-1"), lone,
        QByteArray(), QByteArray(""), QByteArray("a\0b", 3),
        true, false,
        QDate(2003, 2, 5), QDate(), QDate(-44, 3, 15),
        QTime(13, 4, 5, 6), QTime(),
        QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)), QDateTime(QDate(2026, 5, 6), QTime(7, 8), Qt::UTC),
        QVariant(QMetaType::fromType<QString>()), QVariant(QStringList{QStringLiteral("a")}), QVariant(qint16(3)),
    };
    PackedValues packed(values);
    ASSERT_EQ(packed.size(), values.size());
    const QVector<QVariant> back = packed;
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame(packed.value(i), values.at(i));
        expectSame(back.at(i), values.at(i));
    }
    // An index past either end gives an invalid variant.
    EXPECT_FALSE(packed.value(values.size()).isValid());
    EXPECT_FALSE(packed.value(-1).isValid());

    // Copies, moves, growth and clearing keep the vector's behaviour.
    PackedValues copy = packed;
    // `copy` was taken before this, so shrinking `packed` to three values must leave all of the
    // copy's in place.
    packed.resize(3);
    EXPECT_EQ(packed.size(), 3);
    expectSame(packed.value(2), values.at(2));
    packed.resize(5);
    // Index 4 held the largest qint64 before the shrink; growing again must give an empty value
    // there, not the old one.
    EXPECT_FALSE(packed.value(4).isValid());
    expectSame(copy.value(values.size() - 3), values.at(values.size() - 3));
    PackedValues moved = std::move(copy);
    EXPECT_EQ(moved.size(), values.size());
    moved.clear();
    EXPECT_TRUE(moved.isEmpty());
    EXPECT_TRUE(PackedValues(QVector<QVariant>{}).isEmpty());
}

TEST(RowValuesTest, AmountsAndDatesTakeFewBytes)
{
    const QVector<QVariant> row = {12.34, 1999.5, qint64(42), QDate(2026, 1, 2), QStringLiteral("ab")};
    // Tags, a few digits each, the text's bytes and the block's header.
    EXPECT_EQ(PackedValues(row).blockBytes(), size_t(6 + 5 + 2 + 3 + 1 + 4 + 3));
}

TEST(RowValuesTest, OpenHoldsWhatTheTableStores)
{
    QZ_SKIP_ON_SERVER("an SQLite column keeps values of any kind");
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_FORMS (ID INTEGER PRIMARY KEY, D DATE, B BOOLEAN, M NUMERIC, Q INTEGER, "
                           "S VARCHAR(10), T TIME, X BLOB)"));
    // SQLite keeps a value that does not fit its column's declared type, so 2.6 and 'n' both stay
    // as they are in the INTEGER column Q.
    db.exec(QStringLiteral("INSERT INTO T_FORMS VALUES (1, '2003-02-05', 1, 3, 2.6, 'abc', '13:04:05', x'00ff')"));
    db.exec(QStringLiteral("INSERT INTO T_FORMS VALUES (2, '2003/2/5', 'T', '12.50', 'n', '', NULL, 'text')"));
    db.exec(QStringLiteral("INSERT INTO T_FORMS VALUES (3, 'not a date', 0, 1.25, 7, 5, 'late', NULL)"));
    db.exec(QStringLiteral("INSERT INTO T_FORMS VALUES (4, '', NULL, NULL, NULL, NULL, NULL, NULL)"));
    Query q;
    q.setSql(QStringLiteral("SELECT *, Q * 2 AS E FROM T_FORMS ORDER BY ID"));
    q.open();
    ASSERT_EQ(q.recordCount(), 4);
    auto at = [&](int row, const char* field) { return q.valueAt(row, q.fieldByName(QString::fromLatin1(field))->index()); };
    // Rows count from 0, so row 0 is ID 1. Values that can be read as the declared type take it:
    // 2.6 in Q reads as 3, 'T' in B as true. Others stay text, such as 'not a date', while an
    // empty date reads as null. E has no declared type and is computed from the stored value: 2.6
    // * 2 gives 5.2, not 6.
    struct Case {
        int row;
        const char* field;
        QVariant want;
    } cases[] = {
        {0, "D", QDate(2003, 2, 5)},       {1, "D", QDate(2003, 2, 5)},
        {2, "D", QStringLiteral("not a date")}, {3, "D", QVariant()},
        {0, "B", true},                    {1, "B", true},
        {2, "B", false},                   {0, "M", 3.0},
        {1, "M", 12.5}, {2, "M", 1.25},
        {0, "Q", qint64(3)},               {1, "Q", QStringLiteral("n")},
        {1, "S", QStringLiteral("")},      {2, "S", QStringLiteral("5")},
        {3, "S", QVariant()},              {0, "T", QTime(13, 4, 5)},
        {2, "T", QStringLiteral("late")},  {0, "X", QByteArray("\0\xff", 2)},
        {1, "X", QStringLiteral("text")},  {0, "E", 5.2},
        {2, "E", 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " row " + std::to_string(c.row));
        expectSame(at(c.row, c.field), c.want);
    }

    // An edited row is stored packed again and reads back as typed.
    q.setCachedUpdates(true);
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("S"))->setAsString(QStringLiteral("改过"));
    // The sum is 0.30000000000000004, not 0.3, so a rounding on the way into the packed row would
    // show in the bits.
    q.fieldByName(QStringLiteral("M"))->setAsFloat(0.1 + 0.2);
    q.post();
    expectSame(at(0, "S"), QStringLiteral("改过"));
    expectSame(at(0, "M"), 0.1 + 0.2);
    // D was not edited, so it must survive the repacking of its row.
    expectSame(at(0, "D"), QDate(2003, 2, 5));
    // The post was only cached, so cancelling brings back the row as it was opened.
    q.cancelUpdates();
    expectSame(at(0, "S"), QStringLiteral("abc"));
}

} // namespace
