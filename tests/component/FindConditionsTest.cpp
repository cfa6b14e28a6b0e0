// Find-dialog conditions judged by the rows they select on a small fixture.
#include "QZFindConditions.h"
#include "TestSupport.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace qz::find;

namespace {

class FindConditions : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;

    void SetUp() override
    {
        auto& db = tdb.db();
        db.exec(QStringLiteral("CREATE TABLE T_FIND (ID INTEGER, NAME VARCHAR(20), AMOUNT NUMERIC, DAY DATE)"));
        db.exec(QStringLiteral("CREATE TABLE X (A INTEGER)"));
        db.exec(QStringLiteral("CREATE TABLE T_SUB (SUB_ID INTEGER, SUB_NAME VARCHAR(20))"));
        const char* rows[][4] = {{"1", "apple", "10", "2008-12-15"},
                                 {"2", "O'Brien", "20", "2009-01-10"},
                                 {"3", "100%", "30", "2000-08-08"},
                                 {"4", "x_y", "40", "2009-01-31"}};
        for (auto& r : rows)
            db.exec(QStringLiteral("INSERT INTO T_FIND VALUES (:I, :N, :A, :D)"),
                    {{QStringLiteral("I"), QString::fromUtf8(r[0]).toInt()},
                     {QStringLiteral("N"), QString::fromUtf8(r[1])},
                     {QStringLiteral("A"), QString::fromUtf8(r[2]).toDouble()},
                     {QStringLiteral("D"), QString::fromUtf8(r[3])}});
        db.exec(QStringLiteral("INSERT INTO T_SUB VALUES (2, 'bob'), (3, 'ann'), (4, 'abby')"));
    }

    // Rows selected, or "refused: message" when the dialog would refuse.
    QString rows(const TFieldsData& f, const FindValue& v, bool simple = false)
    {
        const Built b = buildCondition(f, v, simple);
        if (!b.ok())
            return QStringLiteral("refused: ") + b.message;
        QSqlQuery q = tdb.db().select(QStringLiteral("SELECT ID FROM T_FIND T WHERE (%1) ORDER BY ID").arg(b.fragment));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids.join(QLatin1Char(','));
    }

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
        {"DAY", "D", "D", "=", "2000-02-30", "refused: 错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”"},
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
        EXPECT_EQ(rows(field(c.fieldName, c.letter, c.type, "T"), v), QString::fromUtf8(c.expect))
            << c.type << " " << c.op << " " << c.value;
    }
    EXPECT_TRUE(tdb.db().tableExists(QStringLiteral("X")));
}

TEST_F(FindConditions, YearAndMonthOrderAcrossTheYearBoundary)
{
    struct Case {
        const char *op, *year, *month, *expect;
    };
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
        f.FindValues = QStringLiteral("年月");
        EXPECT_EQ(rows(f, v), QString::fromUtf8(c.expect)) << c.op << c.year << c.month;
    }
}

TEST_F(FindConditions, PickedValuesAndSubSelects)
{
    // ES: the column named in FindValues against the picked ID.
    TFieldsData es = field("NAME_SHOWN", "C", "ES", "T");
    es.FindValues = QStringLiteral("NAME");
    FindValue v{QStringLiteral("="), QStringLiteral("苹果"), QStringLiteral("apple"), QStringLiteral("苹果"), {}, {}};
    EXPECT_EQ(rows(es, v), QStringLiteral("1"));
    v.value = QStringLiteral("苹果2");
    EXPECT_EQ(rows(es, v), QStringLiteral("refused: 选择出来的值不能改变"));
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
    v = FindValue{QStringLiteral("Like"), QStringLiteral("b"), {}, {}, {}, {}};
    EXPECT_EQ(rows(ds, v), QStringLiteral("2,4"));
    v = FindValue{QStringLiteral("="), QStringLiteral("' OR 1=1 --"), {}, {}, {}, {}};
    EXPECT_EQ(rows(ds, v), QString());

    // BS: the picked ID is the whole condition; without a pick there is none.
    TFieldsData bs = field("PHONE", "C", "BS");
    v = FindValue{QStringLiteral("="), QStringLiteral("123"), QStringLiteral("ID IN (2, 3)"), QStringLiteral("123"), {}, {}};
    EXPECT_EQ(rows(bs, v), QStringLiteral("2,3"));
    v.id.clear();
    EXPECT_EQ(rows(bs, v), QStringLiteral("refused: 必须从弹出的窗口里选择一个值"));

    // BF: "*" splits the ID around the comparison; "@" forces "=".
    TFieldsData bf = field("AMOUNT", "N", "BF");
    v = FindValue{QStringLiteral(">="), QStringLiteral("30"), QStringLiteral("ID IN (SELECT ID FROM T_FIND WHERE * )"),
                  QStringLiteral("30"), {}, {}};
    EXPECT_EQ(rows(bf, v), QStringLiteral("3,4"));
    v.id = QStringLiteral("ID IN (SELECT ID FROM T_FIND WHERE * )@");
    const Built b = buildCondition(bf, v);
    EXPECT_TRUE(b.forceEquals);
    EXPECT_EQ(rows(bf, v), QStringLiteral("3"));

    // LS: the field name carries the opening the ")" closes.
    TFieldsData ls = field("ID IN (SELECT SUB_ID FROM T_SUB WHERE SUB_NAME", "C", "LS");
    v = FindValue{QStringLiteral("Like"), QStringLiteral("a"), {}, {}, {}, {}};
    EXPECT_EQ(rows(ls, v), QStringLiteral("3,4"));
}

TEST_F(FindConditions, SingleDialogAlwaysComparesDatesAsNumbers)
{
    FindValue v{QStringLiteral("<="), QStringLiteral("2008-12-31"), {}, {}, {}, {}};
    const TFieldsData f = field("DAY", "C", "D");
    EXPECT_TRUE(buildCondition(f, v, true).fragment.contains(QLatin1String("10000")));
    EXPECT_EQ(rows(f, v, true), QStringLiteral("1,3"));
}

TEST(FindText, FilterConnectorsAndRules)
{
    const std::pair<const char*, const char*> cases[] = {
        {"abc;def", "def"},       {"abc?def", "abc"},     {"  a ; b ; c ; d ; e ", "d ; e"},
        {"x；y；z；w", "z；w"}, {"a;b?c", "b"},         {"plain", "plain"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(filterFindText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    EXPECT_EQ(filterFindText(QStringLiteral("ab？cd"), true), QStringLiteral("ab"));
    EXPECT_EQ(filterFindText(QStringLiteral("ab？cd"), false), QStringLiteral("ab？cd"));

    EXPECT_EQ(stripLeadingConnector(QStringLiteral(" and A = 1")), QStringLiteral("A = 1"));
    EXPECT_EQ(stripLeadingConnector(QStringLiteral(" or NAME = ' or x'")), QStringLiteral("NAME = ' or x'"));
    EXPECT_EQ(stripLeadingConnector(QStringLiteral("NAME = ' or x'")), QStringLiteral("NAME = ' or x'"));

    const TypeRules bs = rulesFor(QStringLiteral("BS"), QStringLiteral("C"));
    EXPECT_TRUE(bs.fixedEquals && bs.readOnly && bs.popup);
    const TypeRules tn = rulesFor(QStringLiteral("T"), QStringLiteral("N"));
    EXPECT_TRUE(tn.numbersOnly && !tn.allowLike);
    EXPECT_EQ(DefaultFindRelations().size(), 5u);
    EXPECT_EQ(DefaultFindRelations()[1].Caption, QStringLiteral("等于"));
}

} // namespace
