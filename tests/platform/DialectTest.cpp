// The dialect helper, parameter parsing and the value texts the program shows.
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace qz;

// Pins the SQL text that the dialect helpers write and the parsing and text helpers beside them,
// mostly through tables of input and expected output. Where the meaning of a fragment matters as
// much as its spelling, the test also runs it in a test::TempDatabase and counts the rows it finds
// or writes. Input that has no faithful literal must throw EConvertError, while insertUnless
// answers an unsuitable statement with an empty string. Each test builds its own tables, so none
// relies on rows another one left.
TEST(Dialect, QuotingHelperCarriesValuesSafely)
{
    EXPECT_EQ(Dialect::quoteText(QStringLiteral("O'Brien")), "'O''Brien'");
    // The number is read and written anew, not copied: outer blanks go, and so does the closing
    // zero of -1.50.
    EXPECT_EQ(Dialect::quoteNumber(QStringLiteral(" 12 ")), "12");
    EXPECT_EQ(Dialect::quoteNumber(QStringLiteral("-1.50")), "-1.5");
    // Bad input throws and never falls back to a default, so the empty string does not become 0.
    // 1e400 is well formed but beyond the range of a double.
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
    // The whole payload has to stay one literal that equals no N. Were its apostrophe left single,
    // OR 1=1 would take effect and the count would be 3.
    EXPECT_EQ(count(QStringLiteral("N = ") + Dialect::quoteText(QStringLiteral("' OR 1=1 --"))), 0);
    // The percent sign has to match itself, which only '100%' does. As a wildcard it would match
    // all three rows.
    EXPECT_EQ(count(QStringLiteral("N LIKE ") + Dialect::likeContains(QStringLiteral("%"))), 1);
    EXPECT_EQ(count(QStringLiteral("D = ") + Dialect::dateLiteral(QDate(2003, 2, 5))), 1);
    // The row with a NULL date gives a NULL year, which equals nothing, so only the 2004 row
    // counts.
    EXPECT_EQ(count(Dialect::year(QStringLiteral("D")) + QStringLiteral(" = 2004")), 1);
    // Positions count from 1: in 2003-02-05 the two characters from the sixth on are the month,
    // 02. The row from 2004 gives 01.
    EXPECT_EQ(count(Dialect::substring(QStringLiteral("D"), 6, 2) + QStringLiteral(" = '02'")), 1);
}

TEST(Dialect, NamedParametersIgnoreQuotedText)
{
    // Names come back in upper case, in the order they first appear, and without repeats. So :a
    // and :A share ?1 and :OLD_B is ?2, while the colons in the string, the quoted identifier and
    // the trailing comment yield nothing.
    const ParsedSql p = parseNamedParameters(QStringLiteral("SELECT ':X', \"a:b\" FROM T WHERE A = :a AND B = :OLD_B AND C = :A -- :Z"));
    EXPECT_EQ(p.names, (QStringList{"A", "OLD_B"}));
    EXPECT_TRUE(p.text.contains(QStringLiteral("A = ?1 AND B = ?2 AND C = ?1")));
    EXPECT_TRUE(p.text.contains(QStringLiteral("':X'")));

    // The server's dollar-quoted text is one literal: no parameters, no second statement, no LIKE rewriting.
    const QString body = QStringLiteral("$f$ BEGIN x := :Y; IF a LIKE 'b' THEN RETURN NULL; END IF; END $f$");
    const ParsedSql s = parseNamedParameters(QStringLiteral("CREATE FUNCTION f() RETURNS trigger AS ") + body
                                                 + QStringLiteral(" LANGUAGE plpgsql -- :Z"),
                                             true);
    EXPECT_TRUE(s.names.isEmpty());
    EXPECT_FALSE(s.multiple);
    EXPECT_TRUE(s.text.contains(body));
    // A $1 opens no dollar quote and uses up no number, so :B is still ?1. LIKE becomes ILIKE only
    // out here, in the statement's own text.
    const ParsedSql d = parseNamedParameters(QStringLiteral("SELECT $1, $$ :A $$ FROM T WHERE N LIKE :B"), true);
    EXPECT_EQ(d.names, QStringList{"B"});
    EXPECT_TRUE(d.text.contains(QStringLiteral("$1, $$ :A $$ FROM T WHERE N ILIKE ?1")));
}

TEST(Dialect, DatesAndFloatTexts)
{
    QDate d;
    // Two-digit years land in this century here (03 is 2003) and a time after the date is dropped.
    // 30 February is refused, not rolled over into March.
    struct {
        const char* text;
        bool ok;
        const char* iso;
    } dates[] = {{"2003-2-5", true, "2003-02-05"}, {"2003/02/05", true, "2003-02-05"}, {"03-2-5", true, "2003-02-05"},
                 {"2003-02-05 12:00:00", true, "2003-02-05"}, {"2003-02-30", false, ""}, {"abc", false, ""}, {"", false, ""}};
    for (const auto& c : dates) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDate(QString::fromUtf8(c.text), d), c.ok);
        // The date is looked at only after a successful parse, so what a failed one leaves in d is
        // not fixed here.
        if (c.ok) {
            EXPECT_EQ(d.toString(QStringLiteral("yyyy-MM-dd")), c.iso);
        }
    }
    // Negative zero loses its sign, and 1234567.25 keeps all nine digits, which a six-digit
    // default format would cut.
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
    // Lengths are in GB bytes, not QString units: 1 + 2 + 1 = 4 for a string whose size() is 3.
    EXPECT_EQ(gbByteLength(QStringLiteral("a是b")), 4);
    EXPECT_EQ(fromGb(toGb(QStringLiteral("客户资料"))), QStringLiteral("客户资料"));
    EXPECT_EQ(toGb(QStringLiteral("是")).size(), 2);
}

TEST(Text, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const QChar hi(0xD842), lo(0xDFB7); // U+20BB7 as a pair
    const QString pair = QString(hi) + lo;
    const QChar fffd = QChar::ReplacementCharacter;
    // Each unpaired unit is replaced one for one, so the length in units stays the same. Order
    // matters: low before high is two lone units, and in high, pair, low only the outer two
    // change.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("客户"), QStringLiteral("客户")},
        {pair + QStringLiteral("x"), pair + QStringLiteral("x")},
        {QString(hi) + QStringLiteral("x"), QString(fffd) + QStringLiteral("x")},
        {QStringLiteral("x") + hi, QStringLiteral("x") + fffd},
        {QString(lo) + QStringLiteral("x"), QString(fffd) + QStringLiteral("x")},
        {QString(lo) + hi, QString(fffd) + fffd},
        {QString(hi) + pair + lo, QString(fffd) + pair + fffd},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(wellFormed(in), out) << in.size();
    // A pair counts once, so five units make 3 characters. A lone half counts as one as well.
    EXPECT_EQ(characterCount(pair + pair + QStringLiteral("a")), 3);
    EXPECT_EQ(characterCount(QString(hi) + QStringLiteral("a")), 2);

    // The set reaches past the ASCII controls below the space: DEL (7F) and the C1 control 85
    // count too. The character sits in the middle, so a check of the ends alone would miss it.
    for (const char16_t c : {u'\0', u'\t', u'\n', u'\r', u'\x1b', u'\x7f', u'\x85'})
        EXPECT_TRUE(hasControlCharacter(QStringLiteral("a") + QChar(c) + QStringLiteral("b"))) << int(c);
    EXPECT_FALSE(hasControlCharacter(QStringLiteral("a b,客户;%_'") + pair));
}

// A lone high surrogate makes SQLite read the next unit as its partner: a bound
// value loses its next character, a quoted one its closing apostrophe.
TEST(Text, UnpairedSurrogatesReachSQLiteWellFormed)
{
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE X (N VARCHAR(20))"));
    const QString lone = QString(QChar(0xD800));
    // The value is bound under the bare name N, without the colon that the statement has.
    tmp.db().exec(QStringLiteral("INSERT INTO X VALUES (:N), ('plain')"), {{QStringLiteral("N"), lone + QStringLiteral("x")}});
    // A bound value is repaired on its way in, unlike a quoted one, which quoteText refuses. The x
    // must survive behind the replacement character.
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT N FROM X WHERE N <> 'plain'")).toString(),
              QString(QChar::ReplacementCharacter) + QStringLiteral("x"));

}

TEST(Dialect, ControlsAndHalfSurrogatesAreRefusedNeverChanged)
{
    // A half pair made U+FFFD in a literal would find rows with that character.
    const QString lone(QChar(0xD800));
    // QString(QChar(0)) is a string of length one, not an empty one, so it has to be refused as
    // well.
    for (const QString& bad : {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QString(QChar(0)), QStringLiteral("a\tb"),
                               QStringLiteral("a\nb"), lone + QStringLiteral("x"), lone + QStringLiteral("' OR 1=1 --"),
                               QStringLiteral("x") + QChar(0xDC00)}) {
        EXPECT_THROW(Dialect::quoteText(bad), EConvertError);
        EXPECT_THROW(Dialect::likeContains(bad), EConvertError);
    }
}

TEST(Dialect, IntegersAreWrittenExactly)
{
    // Whole numbers that fit 64 bits must not pass through a double, which would alter the last
    // digits of 1234567890123456789. Zero decimals after such a number are dropped without loss.
    // Only beyond the 64-bit range does the double's form appear: twenty nines become 1e+20.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567890123456789", "1234567890123456789"}, {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775807", "9223372036854775807"}, {"+0012", "12"},
        {"1234567890123456789.00", "1234567890123456789"}, {"12.5", "12.5"},
        {"1e3", "1000"}, {"99999999999999999999", "1e+20"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Dialect::quoteNumber(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_FALSE(Dialect::isNumber(QStringLiteral("1e309")));
    // Digits alone are not enough: a 1 with 400 zeros overflows a double just as 1e309 does.
    EXPECT_FALSE(Dialect::isNumber(QStringLiteral("1") + QString(400, QLatin1Char('0'))));
    EXPECT_TRUE(Dialect::isNumber(QStringLiteral("1e308")));

    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE X (Q INTEGER)"));
    // These three neighbours are one and the same double, so the counts below come out right only
    // if the operand is written digit for digit.
    tmp.db().exec(QStringLiteral("INSERT INTO X VALUES (1234567890123456789), (1234567890123456788), (1234567890123456790)"));
    auto count = [&](const char* op, const char* n) {
        return tmp.db()
            .scalar(QStringLiteral("SELECT count(*) FROM X WHERE Q %1 %2").arg(QLatin1String(op), Dialect::quoteNumber(QLatin1String(n))))
            .toInt();
    };
    EXPECT_EQ(count("=", "1234567890123456789"), 1);
    EXPECT_EQ(count(">=", "1234567890123456789"), 2);
    EXPECT_EQ(count("<", "1234567890123456789"), 1);
}

TEST(Dialect, ColumnsAreThoseOfTheDeclaredTables)
{
    // Both tables declare A, with widths 20 and 40, so the lookups below show what happens when a
    // name is ambiguous.
    test::DeclaredTable names(TableDef(QStringLiteral("T_NAMES")).col("A", "VARCHAR(20)").col("B", "INTEGER"));
    test::DeclaredTable other(TableDef(QStringLiteral("T_OTHER")).col("C", "VARCHAR(30)").col("A", "VARCHAR(40)").col("M", "TEXT"));
    struct Case {
        const char *name, *beside;
        bool ok;
    };
    // The second name must be a column of the same table as the first. B goes with A through
    // T_NAMES, but no table has both B and C. Case is ignored and a qualifier such as T. is
    // accepted.
    const Case cases[] = {
        {"A", "", true},          {"a", "", true},           {"T.A", "", true},        {"C", "A", true},
        {"B", "A", true},         {"B", "C", false},         {"SELECT", "", false},    {"NO_SUCH", "", false},
        {"A; DROP TABLE X", "", false}, {"A--", "", false},  {"", "", false},          {"A", "NO_SUCH", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dialect::isColumn(QString::fromLatin1(c.name), QString::fromLatin1(c.beside)), c.ok) << c.name << " " << c.beside;
    // Without a table name the answer for A is 40, not T_NAMES' 20; naming the table settles it.
    EXPECT_EQ(Dialect::textWidth(QStringLiteral("A")), 40);
    EXPECT_EQ(Dialect::textWidth(QStringLiteral("X.A")), 40);
    EXPECT_EQ(Dialect::textWidth(QStringLiteral("A"), QStringLiteral("T_NAMES")), 20);
    // Zero means that no width is known: an INTEGER, an unbounded TEXT and an undeclared name all
    // give it.
    EXPECT_EQ(Dialect::textWidth(QStringLiteral("B")), 0);
    EXPECT_EQ(Dialect::textWidth(QStringLiteral("M")), 0);
    EXPECT_EQ(Dialect::textWidth(QStringLiteral("NO_SUCH")), 0);
}

TEST(Dialect, AnInsertOfOneRowCanBeMadeToWriteNothingWhereAProbeFindsARow)
{
    const QStringList probes = {QStringLiteral("SELECT 1 FROM X WHERE N = :P1"), QStringLiteral("SELECT 1 FROM X WHERE Q >= :P2")};
    const QString guards = QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM X WHERE N = :P1) AND NOT EXISTS (SELECT 1 FROM X WHERE Q >= :P2)");
    // The accepted inserts hide VALUES and parentheses in a string, a quoted identifier and a
    // nested expression, so a plain text search would cut in the wrong place. The refused ones
    // have a second row, a tail after the row, no VALUES, or something left unclosed.
    const struct {
        const char* insert;
        const char* expected; // empty: not such an insert
    } cases[] = {
        {"insert into X (N, Q)\nvalues (:N, :Q)", "insert into X (N, Q)\nSELECT :N, :Q"},
        {"INSERT INTO X (N, D, Q) VALUES (lower(:N), '(x) values', (:Q + 1))  ", "INSERT INTO X (N, D, Q) SELECT lower(:N), '(x) values', (:Q + 1)"},
        {"insert into \"VALUES\" (N) values (:N)", "insert into \"VALUES\" (N) SELECT :N"},
        {"insert into X (N) values (:A), (:B)", ""},
        {"insert into X (N) values (:N) returning N", ""},
        {"insert into X (N) select N from Y", ""},
        {"insert into X (N) values (:N", ""},
        {"insert into X (N) values ('unclosed)", ""},
        {"insert into X (N) values (:N);", ""},
    };
    for (const auto& c : cases) {
        const QString expected = *c.expected ? QString::fromUtf8(c.expected) + guards : QString();
        EXPECT_EQ(Dialect::insertUnless(QString::fromUtf8(c.insert), probes), expected) << c.insert;
    }
    // With no probes there is no condition to add, and the result is empty, not the plain insert.
    EXPECT_EQ(Dialect::insertUnless(QStringLiteral("insert into X (N) values (:N)"), {}), QString());

    // What it writes, on either database: the row where no probe finds one, nothing where one does.
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE X (N VARCHAR(20), D DATE, Q INTEGER)"));
    const QString insert = Dialect::insertUnless(QStringLiteral("INSERT INTO X (N, D, Q) VALUES (:N, :D, :Q)"), probes);
    // The probes' parameters end up in the same statement, so each call binds n and q twice: for
    // the columns and for P1 and P2.
    auto add = [&](const char* n, int q) {
        db.exec(insert, {{QStringLiteral("N"), QString::fromUtf8(n)}, {QStringLiteral("D"), QStringLiteral("2026-05-06")},
                         {QStringLiteral("Q"), q}, {QStringLiteral("P1"), QString::fromUtf8(n)}, {QStringLiteral("P2"), q}});
    };
    add("a", 1);
    add("a", 0); // N taken
    add("b", 1); // Q reached
    add("b", 2);
    // Only (a, 1) and (b, 2) are written. For (b, 1) the second probe finds the first row, since 1
    // >= 1; for (b, 2) neither finds any.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM X")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT D FROM X WHERE N = 'b'")).toString(), QStringLiteral("2026-05-06"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Q FROM X WHERE N = 'b'")).toInt(), 2);
}
