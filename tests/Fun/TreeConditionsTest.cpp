// Subtree conditions, full names and the top-level ancestor on a four-level tree.
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTreeConditions.h"
#include "TestSupport.h"

#include <QDate>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the tree helpers on a small tree seeded alike into a product type table and a region
// table. The fixture fills both before each of its tests, and select() runs a generated condition
// as a real WHERE clause, so conditions are mostly judged by the rows they return and not by their
// wording. Name and ancestor lookups follow PRIOR_ID links instead, so some tests rewrite those
// links first. The tests at the end do without the fixture and cover type letters, the work date
// and the picture viewer.
class TreeConditions : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;

    void SetUp() override
    {
        struct Row {
            const char *id, *prior, *name;
        };
        // Each level adds three characters to its parent's code, so 001001 lies under 001. The top
        // rows name G001 as parent, which gets no row in either table here.
        const Row rows[] = {{"001", "G001", "华东"},        {"001001", "001", "上海"},         {"001001001", "001001", "浦东"},
                            {"001001001001", "001001001", "张江"}, {"001002", "001", "南京"}, {"002", "G001", "华北"}};
        // Counts on across both tables: 1 to 6 for the types, 7 to 12 for the regions.
        int order = 0;
        for (const char* table : {"BOM_ENDPRODUCT_TYPE_TABLE", "QZ_CLIENT_REGION_TABLE"}) {
            const bool types = QString::fromLatin1(table).startsWith(QLatin1String("BOM"));
            const QString id = types ? QStringLiteral("ENDPRODUCT_TYPE_ID") : QStringLiteral("CLIENT_REGION_ID");
            const QString name = types ? QStringLiteral("ENDPRODUCT_TYPE_NAME") : QStringLiteral("CLIENT_REGION_NAME");
            for (const Row& r : rows)
                tdb.db().exec(QStringLiteral("INSERT INTO %1 (%2, PRIOR_ID, %3, ORDER_ID) VALUES (:I, :P, :N, :O)")
                                  .arg(QLatin1String(table), id, name),
                              {{QStringLiteral("I"), QString::fromUtf8(r.id)},
                               {QStringLiteral("P"), QString::fromUtf8(r.prior)},
                               {QStringLiteral("N"), QString::fromUtf8(r.name)},
                               {QStringLiteral("O"), ++order}});
        }
    }

    // An empty condition means no restriction and becomes 1=1. Sorting by id gives the fixed order
    // the expected lists are written in. The three-argument arg() fills all places in one pass, so
    // a percent sign inside the condition is not taken for a placeholder.
    QStringList select(const QString& table, const QString& idColumn, const QString& condition)
    {
        QSqlQuery q = tdb.db().select(QStringLiteral("SELECT %1 FROM %2 T WHERE %3 ORDER BY %1")
                                          .arg(idColumn, table, condition.isEmpty() ? QStringLiteral("1=1") : condition));
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids;
    }
};

TEST_F(TreeConditions, EachLevelSelectsExactlyItsSubtree)
{
    struct Case {
        const char* code;
        int level;
        QStringList ids;
    };
    // Level 0 takes all six rows, although no id begins with G001. For 001001 at level 2 the
    // sibling 001002 must stay out, though both begin with 001.
    const Case cases[] = {
        {"G001", 0, {"001", "001001", "001001001", "001001001001", "001002", "002"}},
        {"001", 1, {"001", "001001", "001001001", "001001001001", "001002"}},
        {"001001", 2, {"001001", "001001001", "001001001001"}},
        {"001001001", 3, {"001001001", "001001001001"}},
        {"001001001001", 4, {"001001001001"}},
        {"002", 1, {"002"}},
    };
    for (const Case& c : cases) {
        // The old text must be replaced, not kept or appended to, or the query would carry it. The
        // region call below reuses the same variable for the same reason.
        QString cond = QStringLiteral("stale");
        TypeCondition(QString::fromLatin1(c.code), c.level, QStringLiteral("T"), cond);
        EXPECT_EQ(select(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), QStringLiteral("ENDPRODUCT_TYPE_ID"), cond), c.ids) << c.code;
        // Without an alias the column stands unqualified, which still resolves because the query
        // reads a single table.
        RegionCondition(QString::fromLatin1(c.code), c.level, QString(), cond);
        EXPECT_EQ(select(QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"), cond), c.ids) << c.code;
        QString byCode;
        // The variant without a level argument has to work it out from the code, and must then
        // give exactly the same text. The root G001 is left out of this comparison.
        if (c.level > 0) {
            TypeConditionByCode(QString::fromLatin1(c.code), QStringLiteral("T"), byCode);
            TypeCondition(QString::fromLatin1(c.code), c.level, QStringLiteral("T"), cond);
            EXPECT_EQ(byCode, cond);
        }
    }
    QString cond = QStringLiteral("stale");
    // The level decides here, not the code: 001 passed with level 0 must give an empty condition.
    CompanyCondition(QStringLiteral("001"), 0, QStringLiteral("T"), cond);
    EXPECT_TRUE(cond.isEmpty());
    TypeCondition(QStringLiteral("001001"), 2, QStringLiteral("T"), cond);
    EXPECT_TRUE(cond.startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(cond.contains(QLatin1String("T.ENDPRODUCT_TYPE_ID")));
}

TEST_F(TreeConditions, CodeWithApostropheStaysOneLiteral)
{
    QString cond;
    // If the apostrophe ended the literal, the statement would be broken SQL. Kept inside it, the
    // code simply matches no region.
    RegionCondition(QStringLiteral("0'1"), 1, QString(), cond);
    EXPECT_TRUE(select(QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"), cond).isEmpty());
}

// Codes of characters outside the BMP: a level is three characters, as SQL's
// substr counts them, not three UTF-16 units.
TEST_F(TreeConditions, LevelsCountCharacters)
{
    // Three characters, but six UTF-16 units, which would count as two levels if units were
    // counted. The next code has six characters in ten units.
    const QString a = QString::fromUcs4(U"\U00020000\U00020001\U00020002");
    const QString ab = a + QStringLiteral("00") + QString::fromUcs4(U"\U00020003");
    int order = 100;
    // All three rows name G001 as parent, yet the longer codes are expected below the shorter
    // ones, so the condition must go by the code and not by PRIOR_ID.
    for (const QString& code : {a, ab, ab + QStringLiteral("001")})
        tdb.db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                                     "VALUES (:I, 'G001', 'x', :O)"),
                      {{QStringLiteral("I"), code}, {QStringLiteral("O"), ++order}});
    EXPECT_EQ(qz::tree::levelOfCode(a), 1);
    EXPECT_EQ(qz::tree::levelOfCode(ab), 2);
    const std::pair<QString, QStringList> cases[] = {{a, {a, ab, ab + QStringLiteral("001")}}, {ab, {ab, ab + QStringLiteral("001")}}};
    for (const auto& [code, ids] : cases) {
        QString cond;
        TypeConditionByCode(code, QString(), cond);
        EXPECT_EQ(select(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), QStringLiteral("ENDPRODUCT_TYPE_ID"), cond), ids) << code.size();
    }
}

TEST_F(TreeConditions, FullNamesJoinThePathWithoutSeparator)
{
    QString name;
    // The path climbs 001001001, 001001, 001 and stops at G001, which has no region row. The names
    // are joined from the top down.
    RegionFullName(QStringLiteral("001001001"), name);
    EXPECT_EQ(name, QStringLiteral("华东上海浦东"));
    name.clear();
    TypeFullName(QStringLiteral("001"), name);
    EXPECT_EQ(name, QStringLiteral("华东"));
    name.clear();
    TypeFullName(QStringLiteral("999"), name);
    EXPECT_TRUE(name.isEmpty());

    // The company row's parent G002 has no row: its name alone.
    tdb.db().exec(QStringLiteral("UPDATE SYS_COMPANY_TABLE SET COMPANY_NAME = '晨帆' WHERE COMPANY_ID = 'G001'"));
    tdb.db().exec(QStringLiteral("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES ('001', 'G001', '销售部', 1)"));
    name.clear();
    CompanyFullName(QStringLiteral("G001"), name);
    EXPECT_EQ(name, QStringLiteral("晨帆"));
    name.clear();
    // The parent G001 does have a row and a name here, yet the path name is expected to leave it
    // out.
    CompanyPathName(QStringLiteral("001"), name);
    EXPECT_EQ(name, QStringLiteral("销售部"));

    // A damaged chain that loops ends instead of hanging.
    tdb.db().exec(QStringLiteral("UPDATE QZ_CLIENT_REGION_TABLE SET PRIOR_ID = '001001' WHERE CLIENT_REGION_ID = '001'"));
    name.clear();
    // The parent links now run 001001, 001, 001001 and so on. Only an ending with some name is
    // required, not which names.
    RegionFullName(QStringLiteral("001001"), name);
    EXPECT_FALSE(name.isEmpty());
}

TEST_F(TreeConditions, TopAncestor)
{
    // The top ancestor is the row directly below G001, and such a row is its own. G001 itself and
    // an unknown code must clear the result.
    const std::pair<const char*, const char*> cases[] = {
        {"G001", ""}, {"999", ""}, {"001", "001"}, {"001001001001", "001"}, {"002", "002"}};
    for (const auto& [code, top] : cases) {
        QString result = QStringLiteral("stale");
        TypeTopAncestor(QString::fromLatin1(code), result);
        EXPECT_EQ(result, QString::fromLatin1(top)) << code;
    }
    // With this loop no row on the chain reaches G001, so the ancestor comes back empty, whereas
    // the full name above still yields text.
    tdb.db().exec(QStringLiteral("UPDATE BOM_ENDPRODUCT_TYPE_TABLE SET PRIOR_ID = '001001' WHERE ENDPRODUCT_TYPE_ID = '001'"));
    QString result;
    TypeTopAncestor(QStringLiteral("001001"), result);
    EXPECT_TRUE(result.isEmpty());
}

TEST(TreeLookups, TypeLetterAndWorkDate)
{
    // Names outside the numeric and date types, the empty one included, fall back to C.
    const std::pair<const char*, const char*> cases[] = {
        {"String", "C"}, {"Integer", "N"}, {"Float", "N"}, {"Date", "D"}, {"Currency", "C"}, {"", "C"}};
    for (const auto& [name, letter] : cases) {
        QString l;
        TypeLetter(QString::fromLatin1(name), l);
        EXPECT_EQ(l, QString::fromLatin1(letter)) << name;
    }
    // An old date makes the refresh visible, since the global might already hold today's.
    gWorkDate = QStringLiteral("2000-01-01");
    RefreshWorkDate();
    EXPECT_EQ(gWorkDate, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace

namespace {

// The picture viewer: the title's extension decides the format, a bad file is reported twice.
TEST(TreeLookups, ShowPictureChoosesTheFormatByTheTitle)
{
    qz::test::ScriptedSeam seam;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("B230101120000")); // stored copies have no extension
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The format is named because the file name has no suffix for Qt to derive it from.
    ASSERT_TRUE(image.save(file, "JPEG"));
    seam.modalHandlers.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("产品图片"));
        return 1;
    });
    // The mixed case must still be recognised as JPEG.
    ShowPicture(QStringLiteral("产品图片"), file, QStringLiteral("photo.JpEg"));
    EXPECT_EQ(seam.modalTitles.size(), 1u);
    EXPECT_TRUE(seam.messages.empty());

    // The same JPEG bytes under a bmp title must fail to load. The dialog count runs on from the
    // first call, so staying at 1 means no second viewer opened.
    ShowPicture(QStringLiteral("产品图片"), file, QStringLiteral("photo.bmp"));
    EXPECT_EQ(seam.modalTitles.size(), 1u);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("图片文件打开错误"));
}

} // namespace
