// Footer sums of the layout grid follow each row change without a pass over
// the rows, and always equal what a whole pass gives.
#include "QZLedger.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace qz;

namespace {

TFieldsData element(const QString& name, const QString& footer = {})
{
    TFieldsData d;
    d.FieldName = name;
    d.Caption = name;
    d.TypeLetter = footer.isEmpty() ? QStringLiteral("C") : QStringLiteral("N");
    d.Footer = footer;
    return d;
}

class NDBGridFooterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.db().exec(QStringLiteral("CREATE TABLE T_LINE (LINE_ID VARCHAR(10) PRIMARY KEY, QTY FLOAT, AMOUNT NUMERIC)"));
        tmp.db().exec(QStringLiteral("INSERT INTO T_LINE VALUES ('L1', 10, 1234.5), ('L2', 2.5, -86.25), ('L3', 1, NULL)"));
        fields = {element(QStringLiteral("LINE_ID"), QStringLiteral("@Count")), element(QStringLiteral("QTY"), QStringLiteral("@Sum")),
                  element(QStringLiteral("AMOUNT"), QStringLiteral("@Sum"))};
        for (TQZNDBGrid* g : {&grid, &reference}) {
            g->SetFieldsData(&fields);
            g->SetSumListActive(true);
            g->SetDataSource(&source);
        }
        query.setSql(QStringLiteral("SELECT * FROM T_LINE ORDER BY LINE_ID"));
        query.setRequestLive(true);
        query.SetFieldsData(&fields);
        query.SetDBNGride(&grid);
        source.setDataSet(&query);
        query.OpenData();
        reference.ApplyLayout();
    }
    // The footers of the grid that follows the changes, and of one that is
    // made to add up every row.
    QStringList footers(TQZNDBGrid& g)
    {
        return {g.FooterText(QStringLiteral("LINE_ID")), g.FooterText(QStringLiteral("QTY")), g.FooterText(QStringLiteral("AMOUNT"))};
    }
    QStringList wholePass()
    {
        reference.SetSumListActive(true);
        return footers(reference);
    }
    void change(int row, const char* field, const QVariant& v)
    {
        query.setRecNo(row);
        query.edit();
        query.fieldByName(QString::fromLatin1(field))->setValue(v);
        query.post();
    }
    void runChangeSteps();
    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    TFieldsDataArray fields;
    TQZQuery query;
    TQZDataSource source;
    TQZNDBGrid grid;
    TQZNDBGrid reference;
};

// Each kind of row change, with the footers it leaves.
void NDBGridFooterTest::runChangeSteps()
{
    struct Step {
        const char* what;
        std::function<void()> run;
        QStringList want;
    };
    const std::vector<Step> steps = {
        {"opened", [] {}, {"3", "13.5", "1148.25"}},
        {"a tenth", [&] { change(0, "QTY", 0.1); }, {"3", "3.6", "1148.25"}},
        {"finer decimals", [&] { change(1, "AMOUNT", 0.125); }, {"3", "3.6", "1234.625"}},
        {"back to coarser", [&] { change(1, "AMOUNT", 2.0); }, {"3", "3.6", "1236.5"}},
        {"null to a value", [&] { change(2, "AMOUNT", -0.5); }, {"3", "3.6", "1236"}},
        {"a value to null", [&] { change(0, "QTY", QVariant()); }, {"3", "3.5", "1236"}},
        {"appended",
         [&] {
             query.append();
             query.fieldByName(QStringLiteral("LINE_ID"))->setAsString(QStringLiteral("L4"));
             query.fieldByName(QStringLiteral("QTY"))->setAsFloat(0.001);
             query.post();
         },
         {"4", "3.501", "1236"}},
        {"insert cancelled",
         [&] {
             query.append();
             query.fieldByName(QStringLiteral("QTY"))->setAsFloat(7);
             query.cancel();
         },
         {"4", "3.501", "1236"}},
        {"deleted",
         [&] {
             query.setRecNo(1);
             query.deleteRecord();
         },
         {"3", "1.001", "1234"}},
        // Too many digits for whole units: the sums take a whole pass.
        {"beyond whole units", [&] { change(0, "AMOUNT", 1e20); }, {"3", "1.001", "1E20"}},
        {"exact again", [&] { change(0, "AMOUNT", 1.5); }, {"3", "1.001", "1"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_EQ(footers(grid), s.want);
        EXPECT_EQ(footers(grid), wholePass());
    }
}

TEST_F(NDBGridFooterTest, SumsFollowEveryKindOfRowChange) { runChangeSteps(); }

// A list still being read (one row read at its open): its sums come from
// its statement over every row, and follow the changes as before.
class LazyNDBGridFooterTest : public NDBGridFooterTest {
protected:
    void SetUp() override
    {
        Query::setFirstRead(1);
        NDBGridFooterTest::SetUp();
    }
    void TearDown() override { Query::setFirstRead(kFirstRead); }
    const int kFirstRead = Query::firstRead();
};

TEST_F(LazyNDBGridFooterTest, SumsOfAListStillBeingReadComeFromItsStatement)
{
    // A server's rows are read whole.
    const int unread = test::onServer() ? 0 : 2;
    ASSERT_EQ(query.unreadRows(), unread);
    EXPECT_EQ(footers(grid), (QStringList{"3", "13.5", "1148.25"}));
    EXPECT_EQ(query.unreadRows(), unread) << "the sums read no row";
    runChangeSteps();
}

TEST_F(NDBGridFooterTest, ChangesWhileControlsAreDisabledAreNotMissed)
{
    EXPECT_EQ(footers(grid)[1], QStringLiteral("13.5"));
    query.disableControls();
    change(0, "QTY", 20);
    change(1, "QTY", 0.5);
    // Held-back notifications: the sums are added up again when asked for.
    EXPECT_EQ(footers(grid)[1], QStringLiteral("21.5"));
    grid.RecalcFooters();
    EXPECT_EQ(footers(grid)[1], QStringLiteral("21.5"));
    query.enableControls();
    change(2, "QTY", 2);
    EXPECT_EQ(footers(grid)[1], QStringLiteral("22.5"));
    EXPECT_EQ(footers(grid), wholePass());

    // A record being edited counts as it is stored until it is posted.
    query.first();
    query.edit();
    query.fieldByName(QStringLiteral("QTY"))->setAsFloat(100);
    grid.SetSumListActive(true);
    EXPECT_EQ(footers(grid)[1], QStringLiteral("22.5"));
    query.post();
    EXPECT_EQ(footers(grid)[1], QStringLiteral("102.5"));
    EXPECT_EQ(footers(grid), wholePass());
}

// A calculated column's sum waits for the rows: the footer row shows it once
// they are read (in an idle moment), and asking for it reads them at once.
TEST_F(LazyNDBGridFooterTest, ACalculatedSumShowsOnceTheRowsAreRead)
{
    QZ_SKIP_ON_SERVER("a server's rows are read whole");
    const Field* amount = query.fieldByName(QStringLiteral("AMOUNT"));
    query.fieldByName(QStringLiteral("QTY"))->Calculate = [amount](const Field::FieldReader& valueOf) {
        return QVariant(2 * valueOf(*amount).toDouble());
    };
    grid.SetSumListActive(true);
    EXPECT_EQ(grid.FooterTextShown(QStringLiteral("QTY")), QString());
    EXPECT_EQ(grid.FooterTextShown(QStringLiteral("AMOUNT")), QStringLiteral("1148.25"));
    while (query.unreadRows() > 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(grid.FooterTextShown(QStringLiteral("QTY")), QStringLiteral("2296.5"));

    query.CloseData();
    query.OpenData();
    query.fieldByName(QStringLiteral("QTY"))->Calculate = [&](const Field::FieldReader& valueOf) {
        return QVariant(2 * valueOf(*query.fieldByName(QStringLiteral("AMOUNT"))).toDouble());
    };
    grid.SetSumListActive(true);
    ASSERT_GT(query.unreadRows(), 0);
    EXPECT_EQ(grid.FooterText(QStringLiteral("QTY")), QStringLiteral("2296.5"));
    EXPECT_EQ(query.unreadRows(), 0);
}

TEST(FooterSumTest, ExactChangesRefuseWhatWholeUnitsCannotHold)
{
    FooterSummer s;
    const int a = s.addItem(), b = s.addItem();
    s.add(a, QStringLiteral("1.5"));
    s.add(b, QStringLiteral("4000000000"));
    EXPECT_TRUE(s.addExact(a, QStringLiteral("0.25")));
    EXPECT_TRUE(s.removeExact(a, QStringLiteral("1.5")));
    EXPECT_EQ(s.value(a), 0.25);
    EXPECT_EQ(s.precision(), 2);
    for (const char* text : {"1e3", "", "abc", "0.000000001"})
        EXPECT_FALSE(s.addExact(a, QString::fromLatin1(text))) << text;
    // Eight decimals would put the other sum beyond whole units: refused,
    // with both sums as they were.
    EXPECT_FALSE(s.addExact(a, QStringLiteral("0.00000001")));
    EXPECT_EQ(s.precision(), 2);
    EXPECT_EQ(s.value(a), 0.25);
    EXPECT_EQ(s.value(b), 4000000000.0);
    // A sum that left whole units takes no exact change.
    s.add(a, QStringLiteral("12345678901234567890"));
    EXPECT_FALSE(s.addExact(b, QStringLiteral("1")));

    // A whole number that whole units of eight decimals cannot hold.
    FooterSummer fine;
    const int c = fine.addItem();
    fine.add(c, QStringLiteral("0.00000001"));
    EXPECT_FALSE(fine.addExact(c, QStringLiteral("184467440737")));
    EXPECT_EQ(fine.value(c), 0.00000001);
}

} // namespace
