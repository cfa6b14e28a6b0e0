// Find-dialog conditions judged by the rows they select on a small fixture.
#include "QZFindConditions.h"
#include "TestSupport.h"

#include <QSqlQuery>

#include <memory>

#include <gtest/gtest.h>

using namespace qz::find;

namespace {

// Judges find conditions by running them: buildCondition turns a field description and a user's
// input into a WHERE fragment or a refusal, and the tests compare the IDs that come back instead
// of the SQL text. The fixture fills T_FIND and T_SUB before a test body runs, field() describes
// the column searched, and rows() joins the two steps, giving either a comma-separated ID list or
// "refused: " plus the message. Most tests are tables of cases looped through rows(), so a new
// rule usually needs just one more line in a table. The last test covers the text helpers and
// needs no database.
class FindConditions : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;
    // Declared after tdb, so it is destroyed first: the entries were given a pointer to tdb's
    // database and must not outlive it.
    std::vector<std::unique_ptr<qz::test::DeclaredTable>> tables;

    void SetUp() override
    {
        auto& db = tdb.db();
        using qz::TableDef;
        // The declared types drive the checks. NAME's VARCHAR(20) is where the limit of 20 in the
        // refusals comes from, while MEMO has no width and is held to 255. There is no CREATE
        // TABLE here, so the inserts below rely on this object, built with &db, for the table to
        // exist.
        tables.push_back(std::make_unique<qz::test::DeclaredTable>(TableDef(QStringLiteral("T_FIND"))
                                                                       .col("ID", "INTEGER")
                                                                       .col("NAME", "VARCHAR(20)")
                                                                       .col("AMOUNT", "NUMERIC")
                                                                       .col("DAY", "DATE")
                                                                       .col("BIG", "INTEGER")
                                                                       .col("MEMO", "TEXT"),
                                                                   &db));
        tables.push_back(std::make_unique<qz::test::DeclaredTable>(
            TableDef(QStringLiteral("T_SUB")).col("SUB_ID", "INTEGER").col("SUB_NAME", "VARCHAR(12)"), &db));
        // X holds nothing and is never queried. It is there so that a "DROP TABLE X" smuggled in
        // through a value would leave a visible trace.
        db.exec(QStringLiteral("CREATE TABLE X (A INTEGER)"));
        // Three of the names hold a character that means something to SQL or LIKE: an apostrophe,
        // a percent sign and an underscore. A search for such a character must find its one row,
        // which shows it is taken literally. The dates lie on both sides of a year boundary for
        // the year and month test.
        const char* rows[][4] = {{"1", "apple", "10", "2008-12-15"},
                                 {"2", "O'Brien", "20", "2009-01-10"},
                                 {"3", "100%", "30", "2000-08-08"},
                                 {"4", "x_y", "40", "2009-01-31"}};
        for (auto& r : rows)
            db.exec(QStringLiteral("INSERT INTO T_FIND (ID, NAME, AMOUNT, DAY) VALUES (:I, :N, :A, :D)"),
                    {{QStringLiteral("I"), QString::fromUtf8(r[0]).toInt()},
                     {QStringLiteral("N"), QString::fromUtf8(r[1])},
                     {QStringLiteral("A"), QString::fromUtf8(r[2]).toDouble()},
                     {QStringLiteral("D"), QString::fromUtf8(r[3])}});
        // The SUB_IDs overlap T_FIND's IDs from 2 to 4, so row 1 can't be reached through a
        // sub-select.
        db.exec(QStringLiteral("INSERT INTO T_SUB VALUES (2, 'bob'), (3, 'ann'), (4, 'abby')"));
        // Neighbours that a double cannot tell apart.
        db.exec(QStringLiteral("UPDATE T_FIND SET BIG = 1234567890123456788 + ID, MEMO = NAME || ' memo'"));
    }

    // Rows selected, or "refused: message" when the dialog would refuse.
    QString rows(const TFieldsData& f, const FindValue& v, bool simple = false)
    {
        // Building comes first and a refusal returns at once, so refused input is not put into a
        // statement at all.
        const Built b = buildCondition(f, v, simple);
        if (!b.ok())
            return QStringLiteral("refused: ") + b.message;
        // The alias T lets fragments written with "T." work as well as unqualified ones. The
        // parentheses keep an OR inside the fragment from escaping the WHERE, and ORDER BY makes
        // the joined list comparable. One arg() call does not rescan the inserted text, so percent
        // signs in the fragment stay as they are; a second chained call could replace them.
        QSqlQuery q = tdb.db().select(QStringLiteral("SELECT ID FROM T_FIND T WHERE (%1) ORDER BY ID").arg(b.fragment));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids.join(QLatin1Char(','));
    }

    // The alias is empty unless given, which leaves the column name unqualified. Name and alias
    // are plain SQL text, so the LS case can pass half a sub-select as the name.
    static TFieldsData field(const char* name, const char* letter, const char* type, const char* alias = "")
    {
        TFieldsData f;
        f.FieldName = QString::fromLatin1(name);
        f.Caption = f.FieldName;
        f.TypeLetter = QString::fromLatin1(letter);
        f.FindType = QString::fromLatin1(type);
        f.TableAlias = QString::fromLatin1(alias);
        return f;
    }
};

TEST_F(FindConditions, TypedValuesSelectWhatALiteralWould)
{
    struct Case {
        const char *fieldName, *letter, *type, *op, *value, *expect;
    };
    // Some pairs are easy to misread. "Like" with "pp" finds apple, so it searches inside the
    // text, and for BT even "=" does: "Bri" finds O'Brien. Numbers are trimmed, as " 10 " shows. A
    // date check applies when either the letter or the type is D. 2000-02-30 has the right shape
    // but no such day, so it gets its own message, while month 13 counts as a format error. A
    // relation that is not known is refused before the value matters.
    const Case cases[] = {
        {"NAME", "C", "T", "Like", "pp", "1"},
        {"NAME", "C", "T", "=", "O'Brien", "2"},
        {"NAME", "C", "T", "Like", "'", "2"},
        {"NAME", "C", "T", "Like", "%", "3"},
        {"NAME", "C", "T", "Like", "_", "4"},
        {"NAME", "C", "T", "=", "' OR 1=1 --", ""},
        {"NAME", "C", "T", "Like", "' OR 1=1 --", ""},
        {"NAME", "C", "T", "=", "1;DROP TABLE X", ""},
        {"NAME", "C", "T", ">=", "p", "4"},
        {"AMOUNT", "N", "T", "=", "20", "2"},
        {"AMOUNT", "N", "T", ">=", "25", "3,4"},
        {"AMOUNT", "N", "T", "<>", " 10 ", "2,3,4"},
        {"AMOUNT", "N", "T", "=", "1;DROP TABLE X", "refused: 查找的值必须是一个数字"},
        {"AMOUNT", "N", "T", "=", "1 OR 1=1", "refused: 查找的值必须是一个数字"},
        {"AMOUNT", "N", "T", "=", "'", "refused: 查找的值必须是一个数字"},
        {"AMOUNT", "N", "T", "=", "", "refused: 必须有一个查找的值"},
        {"DAY", "D", "D", "=", "2000-08-08", "3"},
        {"DAY", "D", "D", ">=", "2009-01-10", "2,4"},
        {"DAY", "D", "D", "=", "2000-8-8", "refused: 错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"},
        {"DAY", "D", "D", "=", "2000-02-30", "refused: 日期“2000-02-30”不存在"},
        {"DAY", "D", "D", "=", "2000-13-01", "refused: 错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"},
        {"DAY", "D", "D", "=", "2000/02/30", "refused: 错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"},
        {"DAY", "D", "D", "=", "' OR 1=1 -", "refused: 错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"},
        {"DAY", "C", "D", "=", "2000-08-08", "3"},
        {"DAY", "D", "T", "=", "2009-01-31", "4"},
        {"DAY", "D", "T", "=", "1;DROP TABLE X", "refused: 错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"},
        {"NAME", "C", "BT", "=", "Bri", "2"},
        {"NAME", "C", "B", "=", "apple", "1"},
        {"NAME", "C", "LT", "Like", "a", "1"},
        {"NAME", "C", "T", "; DROP TABLE X", "a", "refused: 必须有一个查找关系"},
    };
    for (const Case& c : cases) {
        FindValue v;
        v.op = QString::fromUtf8(c.op);
        v.value = QString::fromUtf8(c.value);
        // The streamed type, relation and value identify the failing line of the table, since all
        // cases share this one assertion.
        EXPECT_EQ(rows(field(c.fieldName, c.letter, c.type, "T"), v), QString::fromUtf8(c.expect))
            << c.type << " " << c.op << " " << c.value;
    }
    // Checked once after the loop, because a drop caused by any of the cases would still show
    // here.
    EXPECT_TRUE(tdb.db().tableExists(QStringLiteral("X")));
}

TEST_F(FindConditions, HostileTextsAreRefusedBeforeAnySql)
{
    const QString control = QStringLiteral("refused: 查找的值不能含有控制字符(如空字符、制表符或换行)");
    // Width is counted in column units, with a Han character as two. Ten of them fill VARCHAR(20)
    // exactly and pass; eleven make 22 and are refused with the limit 20.
    auto tooLong = [](int n) { return QStringLiteral("refused: 查找的值太长,最多%1个字符(一个汉字算两个)").arg(n); };
    // A high surrogate without its low half. QString stores UTF-16 units without checking the
    // pairing, so such a text can really arrive from a caller.
    const QString lone(QChar(0xD800));
    const QString halfPair = QStringLiteral("refused: 查找的值含有无效的字符(不成对的代理字符)");
    struct Case {
        const char *fieldName, *letter, *type, *op;
        // QString instead of const char* here, because a C string would end at the embedded NUL
        // and could not hold a lone surrogate.
        QString value, expect;
    };
    // BIG is 1234567890123456788 plus the ID, so the rows end in 789, 790, 791 and 792. Doubles of
    // that size are 256 apart, so a comparison through double would see four equal numbers and "="
    // would find all rows instead of row 1. 1e309 is refused because it lies beyond the range of a
    // double. The LS field name is not a plain column, and its text falls under the limit of 255,
    // like MEMO's.
    const Case cases[] = {
        // Controls are refused, never dropped ("a<NUL>b" is not "ab", a lone NUL not "").
        {"NAME", "C", "T", "Like", QStringLiteral("pp") + QChar(0) + QStringLiteral("le"), control},
        {"NAME", "C", "T", "Like", QString(QChar(0)), control},
        {"NAME", "C", "T", "=", QStringLiteral("app\tle"), control},
        {"NAME", "C", "BT", "=", QStringLiteral("ap\npl"), control},
        {"NAME", "C", "T", "Like", QString(QChar(0x7f)), control},
        {"AMOUNT", "N", "T", "=", QStringLiteral("10") + QChar(0), control},
        {"DAY", "D", "D", "=", QStringLiteral("2000-08-08") + QChar(0), control},
        // Texts as wide as their column; beyond it a message, never SQLite's "pattern too complex".
        {"NAME", "C", "T", "Like", QString(20, QLatin1Char('p')), ""},
        {"NAME", "C", "T", "Like", QString(21, QLatin1Char('p')), tooLong(20)},
        {"NAME", "C", "T", "=", QString(10, QChar(0x679C)), ""},
        {"NAME", "C", "T", "=", QString(11, QChar(0x679C)), tooLong(20)},
        {"MEMO", "C", "T", "Like", QStringLiteral("memo"), "1,2,3,4"},
        {"MEMO", "C", "T", "Like", QString(255, QLatin1Char('%')), ""},
        {"MEMO", "C", "T", "Like", QString(60000, QLatin1Char('%')), tooLong(255)},
        {"ID IN (SELECT SUB_ID FROM T_SUB WHERE SUB_NAME", "C", "LS", "Like", QString(60000, QLatin1Char('a')), tooLong(255)},
        // 19-digit integers compare exactly.
        {"BIG", "N", "T", "=", QStringLiteral("1234567890123456789"), "1"},
        {"BIG", "N", "T", ">=", QStringLiteral("1234567890123456791"), "3,4"},
        {"BIG", "N", "T", "<>", QStringLiteral("1234567890123456790"), "1,3,4"},
        {"AMOUNT", "N", "T", "=", QStringLiteral("1e309"), "refused: 查找的值必须是一个数字"},
        // An unpaired surrogate is refused: it cannot swallow the closing
        // apostrophe, nor stand replaced for what was not typed.
        {"NAME", "C", "T", "=", lone + QStringLiteral("' OR 1=1 --"), halfPair},
        {"NAME", "C", "T", "Like", lone, halfPair},
        {"NAME", "C", "T", "Like", QChar(0xDC00) + QStringLiteral("a"), halfPair},
    };
    for (const Case& c : cases) {
        FindValue v;
        v.op = QString::fromUtf8(c.op);
        v.value = c.value;
        // The value is cut to 30 characters in the failure output because some cases are 60000
        // long.
        EXPECT_EQ(rows(field(c.fieldName, c.letter, c.type, "T"), v), c.expect) << c.type << " " << c.op << " " << c.value.left(30).toStdString();
    }

    // DS compares with SubWhereField, as wide as it is in SubTable.
    TFieldsData ds = field("SUB", "C", "DS", "T");
    ds.FindValues = QStringLiteral("ID");
    ds.SubTable = QStringLiteral("T_SUB");
    ds.SubSelectField = QStringLiteral("SUB_ID");
    // The limit follows this column: T_SUB declares SUB_NAME as VARCHAR(12), so the 14 characters
    // of "abby abby abby" are refused although T_FIND's NAME would take them.
    ds.SubWhereField = QStringLiteral("SUB_NAME");
    EXPECT_EQ(findTextWidth(ds), 12);
    EXPECT_EQ(rows(ds, FindValue{QStringLiteral("Like"), QStringLiteral("abby abby abby"), {}, {}, {}, {}}), tooLong(12));
    EXPECT_EQ(findTextWidth(field("NAME", "C", "T", "T")), 20);
}

TEST_F(FindConditions, PickedNamesAreColumnsOfTheComparedTable)
{
    // MIN is not a column of T_FIND. The comparison uses the column in FindValues, so the left
    // side is ID and the picked id becomes the right side.
    TFieldsData stock = field("MIN", "N", "ESB", "T");
    stock.FindValues = QStringLiteral("ID");
    // An id shaped like a name is looked up among the columns, and anything else must be a number,
    // which is why "ID) OR (1" gets the number message. AMOUNT gives ID <= AMOUNT, true for all
    // rows (1 <= 10 up to 4 <= 40), while 3 gives ID <= 3. SUB_NAME is a real column, but of
    // T_SUB, so it is refused.
    const std::pair<const char*, QString> cases[] = {
        {"AMOUNT", "1,2,3,4"},
        {"T.AMOUNT", "1,2,3,4"},
        {"3", "1,2,3"},
        {"SELECT", QStringLiteral("refused: “SELECT”不是数据表中的字段")},
        {"NO_SUCH", QStringLiteral("refused: “NO_SUCH”不是数据表中的字段")},
        {"SUB_NAME", QStringLiteral("refused: “SUB_NAME”不是数据表中的字段")}, // another table's
        {"1e309", QStringLiteral("refused: 查找的值必须是一个数字")},
        {"ID) OR (1", QStringLiteral("refused: 查找的值必须是一个数字")},
    };
    for (const auto& [id, expect] : cases) {
        // The fourth entry repeats the shown value. It has to match the second one, or the pick
        // counts as edited and is refused.
        const FindValue v{QStringLiteral("<="), QStringLiteral("库存"), QString::fromLatin1(id), QStringLiteral("库存"), {}, {}};
        EXPECT_EQ(rows(stock, v), expect) << id;
    }
}

TEST_F(FindConditions, YearAndMonthOrderAcrossTheYearBoundary)
{
    struct Case {
        const char *op, *year, *month, *expect;
    };
    // Year and month must match together: 2008 with 01 finds nothing, though row 1 is from 2008
    // and rows 2 and 4 are from a January. The parts are strict text, four digits and two digits,
    // so "08" and "1" are refused instead of being completed.
    const Case cases[] = {
        {"<=", "2008", "12", "1,3"},
        {"=", "2009", "01", "2,4"},
        {">=", "2009", "01", "2,4"},
        {"=", "2008", "01", ""},
        {"=", "", "01", "refused: 必须有一个查找的年份"},
        {"=", "08", "01", "refused: 错误的年份,正确的年份如2000年是:“2000”"},
        {"=", "2008", "", "refused: 必须有一个查找的月份"},
        {"=", "2008", "1", "refused: 错误的月份,正确的月份如8月是:“08”"},
        {"=", "2008", "1;", "refused: 错误的月份,正确的月份如8月是:“08”"},
    };
    for (const Case& c : cases) {
        FindValue v;
        v.op = QString::fromLatin1(c.op);
        v.year = QString::fromLatin1(c.year);
        v.month = QString::fromLatin1(c.month);
        TFieldsData f = field("DAY", "D", "Y");
        // With this setting a Y field asks for a month as well as a year, hence the refusal of an
        // empty month.
        f.FindValues = QStringLiteral("年月");
        EXPECT_EQ(rows(f, v), QString::fromUtf8(c.expect)) << c.op << c.year << c.month;
    }
}

TEST_F(FindConditions, PickedValuesAndSubSelects)
{
    // ES: the column named in FindValues against the picked ID.
    TFieldsData es = field("NAME_SHOWN", "C", "ES", "T");
    es.FindValues = QStringLiteral("NAME");
    // The user sees 苹果 but the condition compares NAME with the id, apple. The shown text finds
    // nothing in the table by itself.
    FindValue v{QStringLiteral("="), QStringLiteral("苹果"), QStringLiteral("apple"), QStringLiteral("苹果"), {}, {}};
    EXPECT_EQ(rows(es, v), QStringLiteral("1"));
    v.value = QStringLiteral("苹果2");
    EXPECT_EQ(rows(es, v), QStringLiteral("refused: 选择出来的值不能改变"));
    // Text typed without a pick leaves the id empty, and for ES that is refused instead of falling
    // back to the text.
    v = FindValue{QStringLiteral("="), QStringLiteral("x"), {}, {}, {}, {}};
    EXPECT_EQ(rows(es, v), QStringLiteral("refused: 必须从弹出的窗口里选择一个值"));

    // A number ID compares with a column name or a number; anything else is refused.
    TFieldsData stock = field("MIN", "N", "ESB");
    stock.FindValues = QStringLiteral("ID");
    v = FindValue{QStringLiteral("<="), QStringLiteral("库存"), QStringLiteral("AMOUNT"), QStringLiteral("库存"), {}, {}};
    EXPECT_EQ(rows(stock, v), QStringLiteral("1,2,3,4"));
    v.id = QStringLiteral("2");
    EXPECT_EQ(rows(stock, v), QStringLiteral("1,2"));
    v.id = QStringLiteral("1;DROP TABLE X");
    EXPECT_EQ(rows(stock, v), QStringLiteral("refused: 查找的值必须是一个数字"));

    // DS: a sub-select over another table.
    TFieldsData ds = field("SUB", "C", "DS", "T");
    ds.FindValues = QStringLiteral("ID");
    ds.SubTable = QStringLiteral("T_SUB");
    ds.SubSelectField = QStringLiteral("SUB_ID");
    ds.SubWhereField = QStringLiteral("SUB_NAME");
    // "b" occurs in bob and abby, whose SUB_IDs are 2 and 4; ann, with 3, is left out.
    v = FindValue{QStringLiteral("Like"), QStringLiteral("b"), {}, {}, {}, {}};
    EXPECT_EQ(rows(ds, v), QStringLiteral("2,4"));
    v = FindValue{QStringLiteral("="), QStringLiteral("' OR 1=1 --"), {}, {}, {}, {}};
    EXPECT_EQ(rows(ds, v), QString());

    // BS: the picked ID is the whole condition; without a pick there is none.
    TFieldsData bs = field("PHONE", "C", "BS");
    // PHONE is not a column of this T_FIND, so the query would fail if the field name got into the
    // fragment. The rows come from the id alone.
    v = FindValue{QStringLiteral("="), QStringLiteral("123"), QStringLiteral("ID IN (2, 3)"), QStringLiteral("123"), {}, {}};
    EXPECT_EQ(rows(bs, v), QStringLiteral("2,3"));
    v.id.clear();
    EXPECT_EQ(rows(bs, v), QStringLiteral("refused: 必须从弹出的窗口里选择一个值"));

    // BF: "*" splits the ID around the comparison; "@" forces "=".
    TFieldsData bf = field("AMOUNT", "N", "BF");
    // The comparison takes the place of "*", giving AMOUNT >= 30 inside the sub-select: 30 and 40
    // match, so rows 3 and 4.
    v = FindValue{QStringLiteral(">="), QStringLiteral("30"), QStringLiteral("ID IN (SELECT ID FROM T_FIND WHERE * )"),
                  QStringLiteral("30"), {}, {}};
    EXPECT_EQ(rows(bf, v), QStringLiteral("3,4"));
    v.id = QStringLiteral("ID IN (SELECT ID FROM T_FIND WHERE * )@");
    // forceEquals reports the override to the caller. v.op still says ">=", yet the rows below are
    // those of AMOUNT = 30.
    const Built b = buildCondition(bf, v);
    EXPECT_TRUE(b.forceEquals);
    EXPECT_EQ(rows(bf, v), QStringLiteral("3"));

    // LS: the field name carries the opening the ")" closes.
    TFieldsData ls = field("ID IN (SELECT SUB_ID FROM T_SUB WHERE SUB_NAME", "C", "LS");
    // SUB_NAME containing "a" matches ann and abby, so the completed sub-select yields 3 and 4.
    v = FindValue{QStringLiteral("Like"), QStringLiteral("a"), {}, {}, {}, {}};
    EXPECT_EQ(rows(ls, v), QStringLiteral("3,4"));
}

TEST_F(FindConditions, SingleDialogAlwaysComparesDatesAsNumbers)
{
    FindValue v{QStringLiteral("<="), QStringLiteral("2008-12-31"), {}, {}, {}, {}};
    // The letter is C although the type is D, so the numeric form asked for by the third argument
    // does not depend on the letter.
    const TFieldsData f = field("DAY", "C", "D");
    // The 10000 in the fragment serves as the sign of the numeric form. The row check then shows
    // that it orders correctly: 2000-08-08 and 2008-12-15 are kept, both January 2009 dates are
    // not.
    EXPECT_TRUE(buildCondition(f, v, true).fragment.contains(QLatin1String("10000")));
    EXPECT_EQ(rows(f, v, true), QStringLiteral("1,3"));
}

TEST(FindText, FilterConnectorsAndRules)
{
    // Text up to a semicolon is dropped, but not without end: "a ; b ; c ; d ; e" loses three
    // parts and keeps "d ; e", and the full-width form loses two, leaving "z；w". A question mark
    // cuts off what follows, so "a;b?c" becomes "b".
    const std::pair<const char*, const char*> cases[] = {
        {"abc;def", "def"},       {"abc?def", "abc"},     {"  a ; b ; c ; d ; e ", "d ; e"},
        {"x；y；z；w", "z；w"}, {"a;b?c", "b"},         {"plain", "plain"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(filterFindText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // Blanks are trimmed, control characters kept for the value check to refuse.
    EXPECT_EQ(filterFindText(QStringLiteral("\tab\n ")), QStringLiteral("\tab\n"));
    EXPECT_EQ(filterFindText(QStringLiteral(" x; ") + QChar(0)), QString(QChar(0)));
    // The ideographic space and the no-break space count as blanks too.
    EXPECT_EQ(filterFindText(QStringLiteral("\u3000ab\u00a0")), QStringLiteral("ab"));
    // The second argument decides whether a full-width question mark cuts the text or is kept as
    // part of it.
    EXPECT_EQ(filterFindText(QStringLiteral("ab？cd"), true), QStringLiteral("ab"));
    EXPECT_EQ(filterFindText(QStringLiteral("ab？cd"), false), QStringLiteral("ab？cd"));

    EXPECT_EQ(stripLeadingConnector(QStringLiteral(" and A = 1")), QStringLiteral("A = 1"));
    // Just the connector in front goes. The " or " inside the quoted literal is data, and removing
    // it would change what is searched for.
    EXPECT_EQ(stripLeadingConnector(QStringLiteral(" or NAME = ' or x'")), QStringLiteral("NAME = ' or x'"));
    EXPECT_EQ(stripLeadingConnector(QStringLiteral("NAME = ' or x'")), QStringLiteral("NAME = ' or x'"));

    const TypeRules bs = rulesFor(QStringLiteral("BS"), QStringLiteral("C"));
    EXPECT_TRUE(bs.fixedEquals && bs.readOnly && bs.popup);
    const TypeRules tn = rulesFor(QStringLiteral("T"), QStringLiteral("N"));
    EXPECT_TRUE(tn.numbersOnly && !tn.allowLike);
    // The order matters as well as the count: callers select a relation by index, and index 1 has
    // to stay 等于.
    EXPECT_EQ(DefaultFindRelations().size(), 5u);
    EXPECT_EQ(DefaultFindRelations()[1].Caption, QStringLiteral("等于"));
}

} // namespace
