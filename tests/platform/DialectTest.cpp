// The dialect helper, parameter parsing and the value texts the program shows.
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace qz;

TEST(Dialect, QuotingHelperCarriesValuesSafely)
{
    EXPECT_EQ(Dialect::quoteText(QStringLiteral("O'Brien")), "'O''Brien'");
    EXPECT_EQ(Dialect::quoteNumber(QStringLiteral(" 12 ")), "12");
    EXPECT_EQ(Dialect::quoteNumber(QStringLiteral("-1.50")), "-1.5");
    for (const char* bad : {"1;DROP TABLE X", "' OR 1=1 --", "12a", "", "1e400"})
        EXPECT_THROW(Dialect::quoteNumber(QString::fromUtf8(bad)), EConvertError) << bad;
    EXPECT_EQ(Dialect::quoteDate(QStringLiteral("2003-2-5")), "'2003-02-05'");
    EXPECT_THROW(Dialect::quoteDate(QStringLiteral("2003-13-45")), EConvertError);
    EXPECT_EQ(Dialect::substring(QStringLiteral("F"), 2, 4), "substr(F, 2, 4)");
    EXPECT_EQ(Dialect::year(QStringLiteral("D")), "CAST(strftime('%Y', D) AS INTEGER)");
}

TEST(Dialect, FragmentsSelectWhatALiteralWould)
{
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE X (N VARCHAR(20), D DATE, Q INTEGER)"));
    tmp.db().exec(QStringLiteral("INSERT INTO X VALUES ('a''b', '2003-02-05', 5), ('100%', '2004-01-01', 6), ('c', NULL, 7)"));
    auto count = [&](const QString& where) {
        return tmp.db().scalar(QStringLiteral("SELECT count(*) FROM X WHERE ") + where).toInt();
    };
    EXPECT_EQ(count(QStringLiteral("N = ") + Dialect::quoteText(QStringLiteral("a'b"))), 1);
    EXPECT_EQ(count(QStringLiteral("N = ") + Dialect::quoteText(QStringLiteral("' OR 1=1 --"))), 0);
    EXPECT_EQ(count(QStringLiteral("N LIKE ") + Dialect::likeContains(QStringLiteral("%"))), 1);
    EXPECT_EQ(count(QStringLiteral("D = ") + Dialect::dateLiteral(QDate(2003, 2, 5))), 1);
    EXPECT_EQ(count(Dialect::year(QStringLiteral("D")) + QStringLiteral(" = 2004")), 1);
    EXPECT_EQ(count(Dialect::substring(QStringLiteral("D"), 6, 2) + QStringLiteral(" = '02'")), 1);
}

TEST(Dialect, NamedParametersIgnoreQuotedText)
{
    const ParsedSql p = parseNamedParameters(QStringLiteral("SELECT ':X', \"a:b\" FROM T WHERE A = :a AND B = :OLD_B AND C = :A -- :Z"));
    EXPECT_EQ(p.names, (QStringList{"A", "OLD_B"}));
    EXPECT_TRUE(p.text.contains(QStringLiteral("A = ?1 AND B = ?2 AND C = ?1")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("':X'")));
}

TEST(Dialect, DatesAndFloatTexts)
{
    QDate d;
    struct {
        const char* text;
        bool ok;
        const char* iso;
    } dates[] = {{"2003-2-5", true, "2003-02-05"}, {"2003/02/05", true, "2003-02-05"}, {"03-2-5", true, "2003-02-05"},
                 {"2003-02-05 12:00:00", true, "2003-02-05"}, {"2003-02-30", false, ""}, {"abc", false, ""}, {"", false, ""}};
    for (const auto& c : dates) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDate(QString::fromUtf8(c.text), d), c.ok);
        if (c.ok) {
            EXPECT_EQ(d.toString(QStringLiteral("yyyy-MM-dd")), c.iso);
        }
    }
    struct {
        double v;
        const char* text;
    } floats[] = {{3.0, "3"}, {0.1, "0.1"}, {-12.5, "-12.5"}, {1234567.25, "1234567.25"}, {-0.0, "0"}, {1e20, "1e+20"}};
    for (const auto& c : floats)
        EXPECT_EQ(floatText(c.v), c.text);
}

TEST(Text, GbByteCounts)
{
    EXPECT_EQ(gbByteLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(gbByteLength(QStringLiteral("是")), 2);
    EXPECT_EQ(gbByteLength(QStringLiteral("a是b")), 4);
    EXPECT_EQ(fromGb(toGb(QStringLiteral("客户资料"))), QStringLiteral("客户资料"));
    EXPECT_EQ(toGb(QStringLiteral("是")).size(), 2);
}
