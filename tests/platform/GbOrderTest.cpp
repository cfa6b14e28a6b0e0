// One book, one order: lists sort text declared in the GB order by its GB18030
// bytes, as the collation SQLite registers compares them, on a server as on
// an SQLite file.
#include "QZDataSet.h"
#include "QZDialect.h"
#include "QZText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qz;

namespace {

// Stores texts in a temporary database, reads them back through ORDER BY and compares the result
// with a list sorted in memory by gbCompareUtf8. The fixture declares T_NAME with NAME in the GB
// order and CODE without it, so the tests can set the two kinds of column side by side. The first
// two tests go through store(), sorted() and byCollation(); the null test inserts its own rows,
// and the last one only compares statement texts.
class GbOrder : public ::testing::Test {
protected:
    GbOrder()
        : names(TableDef(QStringLiteral("T_NAME"))
                    .col(QStringLiteral("ID"), QStringLiteral("INTEGER"))
                    .col(QStringLiteral("NAME"), QStringLiteral("VARCHAR(40)"), QStringLiteral("COLLATE GB"))
                    .col(QStringLiteral("CODE"), QStringLiteral("VARCHAR(10)"))
                    .key({QStringLiteral("ID")}),
                &tmp.db())
    {
    }
    Database& db() { return tmp.db(); }
    // Stores `texts` (a null text as NULL), many rows a statement.
    void store(const QStringList& texts)
    {
        // One transaction spans all the batches, so the rows are committed once, after the last
        // statement.
        Transaction tx(db());
        // Two parameters a row keep a statement to at most 1000 of them. The 63743 texts of the
        // character test go in as 128 statements.
        for (int from = 0; from < texts.size(); from += 500) {
            QStringList rows;
            Params p;
            for (int i = from; i < std::min<int>(from + 500, int(texts.size())); ++i) {
                // The row number makes the parameter names unique within a statement: row 7 gives
                // (:I7, :N7). It is also the row's ID, so store() can fill the table only once in
                // a test.
                rows.append(QStringLiteral("(:I%1, :N%1)").arg(i));
                p.insert(QStringLiteral("I%1").arg(i), i);
                p.insert(QStringLiteral("N%1").arg(i), texts.at(i));
            }
            db().exec(QStringLiteral("INSERT INTO T_NAME (ID, NAME) VALUES ") + rows.join(QLatin1Char(',')), p);
        }
        tx.commit();
    }
    // `order` is appended to the statement as it stands, so it may carry a direction, as in NAME
    // DESC.
    QStringList sorted(const QString& order = QStringLiteral("NAME"))
    {
        Query q;
        q.setSql(QStringLiteral("SELECT NAME FROM T_NAME ORDER BY ") + order);
        q.open();
        QStringList out;
        // Nulls become a visible marker because a null QString and an empty one compare equal;
        // without it a null and an empty text could change places unnoticed.
        for (q.first(); !q.eof(); q.next())
            out.append(q.field(0)->isNull() ? QStringLiteral("<null>") : q.field(0)->asString());
        return out;
    }
    // The order of SQLite's registered collation, nulls first.
    static QStringList byCollation(QStringList texts)
    {
        std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            // Two nulls compare as equal here, which keeps this a strict ordering as
            // std::stable_sort requires.
            if (a.isNull() || b.isNull())
                return a.isNull() && !b.isNull();
            const QByteArray x = a.toUtf8(), y = b.toUtf8();
            return gbCompareUtf8(x.constData(), int(x.size()), y.constData(), int(y.size())) < 0;
        });
        // The markers go in only after the sort; put in earlier, they would be sorted as ordinary
        // text beginning with '<'.
        for (QString& t : texts)
            if (t.isNull())
                t = QStringLiteral("<null>");
        return texts;
    }

    // Members are built in this order and destroyed in reverse: the database must exist before
    // `names` is given its address, and must outlive it.
    test::TempDatabase tmp;
    test::DeclaredTable names;
};

TEST_F(GbOrder, NamesSortInTheirGbOrderOnBothDatabases)
{
    // The list mixes simplified and traditional characters, some beyond the BMP (two UTF-16 units
    // each), a private-use character, Latin letters, digits, an empty text and a null. No text
    // occurs twice, so the descending order must be the exact reverse of the ascending one.
    const QStringList given = {
        QStringLiteral("重庆"), QStringLiteral("张三"), QStringLiteral("厦门"), QStringLiteral("长城"), QStringLiteral("章程"),
        QStringLiteral("西安"), QStringLiteral("银行"), QStringLiteral("行走"), QStringLiteral("音乐"), QStringLiteral("乐山"),
        QStringLiteral("長江"), QStringLiteral("單位"), QStringLiteral("㐀"), QStringLiteral("𠀀氏"), QStringLiteral("😀"),
        QStringLiteral("ḿ"), QStringLiteral("︐"), QString(QChar(0xE78D)), QStringLiteral("Zhang"), QStringLiteral("zhang"),
        QStringLiteral("123"), QStringLiteral("ｶﾀｶﾅ"), QStringLiteral("é"), QStringLiteral(""), QString(), QStringLiteral("长"),
    };
    store(given);
    const QStringList onThisDatabase = sorted();
    EXPECT_EQ(onThisDatabase, byCollation(given));
    EXPECT_EQ(sorted(QStringLiteral("NAME DESC")), [&] {
        QStringList r = byCollation(given);
        std::reverse(r.begin(), r.end());
        return r;
    }());
    // As users know it from the GB2312 code table (not the pinyin of today's readings).
    QStringList chinese;
    // Picking the names out in the order the database returned them leaves just their order
    // relative to each other to compare. 重庆 comes last although it is read Chongqing, since the
    // table files 重 under zhong.
    for (const QString& n : onThisDatabase)
        if (QStringList{"长城", "西安", "厦门", "章程", "张三", "重庆"}.contains(n))
            chinese.append(n);
    EXPECT_EQ(chinese, (QStringList{"长城", "西安", "厦门", "章程", "张三", "重庆"}));
}

// Every character of the BMP and some beyond it, one a row: the server's order
// is the collation's, character by character.
TEST_F(GbOrder, EveryCharacterTakesItsPlaceAsTheCollationPutsIt)
{
    QStringList chars;
    for (char32_t cp = 1; cp < 0x110000; ++cp) {
        // Surrogates are no characters by themselves. Beyond the BMP only multiples of 4099 are
        // kept, from U+10030 (16 * 4099) on: 256 characters beside the 63487 of the BMP.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x10000 && cp % 4099 != 0))
            continue;
        chars.append(QString::fromUcs4(&cp, 1));
    }
    store(chars);
    const QStringList got = sorted();
    const QStringList want = byCollation(chars);
    // The loop below indexes both lists by the same number, so a different size has to end the
    // test here.
    ASSERT_EQ(got.size(), want.size());
    int differing = 0;
    // The counter rises only where the two differ, and only the first five are reported one by
    // one. One misplaced character can shift thousands of places, and the total is still checked
    // at the end.
    for (int i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && ++differing <= 5)
            ADD_FAILURE() << "place " << i << ": U+" << QString::number(got[i].toUcs4().value(0), 16).toStdString() << " where U+"
                          << QString::number(want[i].toUcs4().value(0), 16).toStdString() << " belongs";
    EXPECT_EQ(differing, 0);
}

// Columns outside the GB order, output names and aggregates place their
// nulls as SQLite does: first ascending, last descending.
TEST_F(GbOrder, NullsStandFirstAscendingAndLastDescendingOnBothDatabases)
{
    db().exec(QStringLiteral("INSERT INTO T_NAME (ID, NAME, CODE) VALUES (1, '甲', 'B'), (2, '乙', NULL), (3, '丙', 'A'), "
                             "(4, '丁', NULL)"));
    // CODE is null for IDs 2 and 4. Grouped by CODE they form one group, whose MAX(ID) is 4, hence
    // "4,3,1". In the last case each ID is its own group, and M DESC puts 4 before 2 among the
    // null keys.
    const struct {
        const char* sql;
        const char* ids;
    } cases[] = {
        {"SELECT ID FROM T_NAME ORDER BY CODE, ID", "2,4,3,1"},
        {"SELECT ID FROM T_NAME ORDER BY CODE DESC, ID DESC", "1,3,4,2"},
        {"SELECT MAX(ID) AS M FROM T_NAME GROUP BY CODE ORDER BY CODE", "4,3,1"},
        {"SELECT MAX(ID) AS M, CODE AS K FROM T_NAME GROUP BY CODE ORDER BY K DESC", "1,3,4"},
        {"SELECT MAX(ID) AS M, MAX(CODE) AS K FROM T_NAME GROUP BY ID ORDER BY K, M DESC", "4,2,3,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        Query q;
        q.setSql(QString::fromUtf8(c.sql));
        q.open();
        QStringList ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.field(0)->asString();
        EXPECT_EQ(ids.join(QLatin1Char(',')), QString::fromLatin1(c.ids));
    }
}

// What the server is sent: columns declared in the GB order sort by their
// GB18030 bytes; every item places its nulls as on SQLite unless it says so.
TEST_F(GbOrder, OrderItemsAreWrittenForTheServerWithSQLitesNullPlacement)
{
    // The server's own default puts nulls last ascending and first descending, so items without a
    // placement get one, set before any LIMIT or FOR UPDATE. Only a plain GB column is converted,
    // also behind an alias or in a subquery; ordinals and expressions such as upper(NAME) are not.
    // With DISTINCT the sort expression must stand in the select list, so NAME stays bare there,
    // as it does where NAME is an output name for ID.
    const struct {
        const char* given;
        const char* sent; // empty: unchanged
    } cases[] = {
        {"SELECT * FROM T_NAME ORDER BY NAME", "SELECT * FROM T_NAME ORDER BY convert_to(NAME, 'GB18030') NULLS FIRST"},
        {"SELECT * FROM T_NAME A ORDER BY A.NAME DESC, ID",
         "SELECT * FROM T_NAME A ORDER BY convert_to(A.NAME, 'GB18030') DESC NULLS LAST, ID NULLS FIRST"},
        {"SELECT * FROM T_NAME WHERE ID IN (SELECT ID FROM T_NAME ORDER BY NAME LIMIT 3) ORDER BY ID",
         "SELECT * FROM T_NAME WHERE ID IN (SELECT ID FROM T_NAME ORDER BY convert_to(NAME, 'GB18030') NULLS FIRST LIMIT 3) "
         "ORDER BY ID NULLS FIRST"},
        {"SELECT * FROM T_NAME ORDER BY name nulls last", "SELECT * FROM T_NAME ORDER BY convert_to(name, 'GB18030') nulls last"},
        {"SELECT * FROM T_NAME ORDER BY ID", "SELECT * FROM T_NAME ORDER BY ID NULLS FIRST"},
        {"SELECT * FROM T_NAME ORDER BY ID asc nulls last", ""},
        {"SELECT * FROM T_NAME ORDER BY 2", "SELECT * FROM T_NAME ORDER BY 2 NULLS FIRST"},
        {"SELECT * FROM T_NAME ORDER BY upper(NAME) DESC, ID FOR UPDATE",
         "SELECT * FROM T_NAME ORDER BY upper(NAME) DESC NULLS LAST, ID NULLS FIRST FOR UPDATE"},
        {"SELECT ID, 'ORDER BY NAME' FROM T_NAME -- ORDER BY NAME", ""},
        {"SELECT DISTINCT NAME FROM T_NAME ORDER BY NAME", "SELECT DISTINCT NAME FROM T_NAME ORDER BY NAME NULLS FIRST"},
        {"SELECT ID AS NAME FROM T_NAME ORDER BY NAME", "SELECT ID AS NAME FROM T_NAME ORDER BY NAME NULLS FIRST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const QString given = QString::fromUtf8(c.given);
        // The rewriting is called directly on the text and the result is not run, so these cases
        // need no server; NAME is known as a GB column from the fixture's declaration.
        EXPECT_EQ(Dialect::serverGbOrder(given), *c.sent ? QString::fromUtf8(c.sent) : given);
    }
}

} // namespace
