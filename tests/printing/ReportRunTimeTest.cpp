// The report run time: the cell language, data-set lines, number pictures,
// page building with its sums and serial numbers, page streams, and a bill
// printed to PDF.
#include "PrintingFixture.h"
#include "ReportGridFixture.h"
#include "QZCapitals.h"
#include "QZPrinter.h"
#include "TDefaultTemplates.h"
#include "TReportNumberFormat.h"
#include "TReportPaint.h"
#include "TREPmessform.h"
#include "TReportRunTime.h"

#include <QDate>
#include <QLabel>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace printingtest;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;
using reportgrid::MeasurerScope;
using reportgrid::StubMeasurer;

namespace {

// The columns are field name, caption, alias, master flag and detail flag. Captions tell the two
// ORDER_MONEY entries apart: 订单金额 leads to the header's amount, 金额 to the line's. NOTE carries the
// alias M without the master flag, so {备注} has an entry here that must still not resolve. One test
// overwrites entry 4 by index, so the order of the entries matters too.
const TPrintFieldsArray kFields = {
    {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("M"), true, false},
    {QStringLiteral("ORDER_MONEY"), QStringLiteral("订单金额"), QStringLiteral("M"), true, false},
    {QStringLiteral("NOTE"), QStringLiteral("备注"), QStringLiteral("M"), false, true},
    {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称"), QStringLiteral("D"), false, true},
    {QStringLiteral("ORDER_NUMBER"), QStringLiteral("数量"), QStringLiteral("D"), false, true},
    {QStringLiteral("ORDER_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), false, true},
};

// An order header and n lines: line k has quantity k and money 10.5 × k.
struct FixtureOrder {
    // Both queries are open once the constructor ends and are owned here. A test that hands them
    // to a parent object must release them or take the parent off again, or they would be deleted
    // twice.
    std::unique_ptr<qz::Query> master, lines;
    // An orderMoney of 0 means the sum of the lines: for n = 10 that is 10.5 × 10 × 11 / 2 =
    // 577.5. The header amount then agrees with the running sum of the bill.
    FixtureOrder(qz::Database& db, int n, double orderMoney = 0)
    {
        // The tables are kept and emptied rather than created anew, so a test can build several
        // orders one after another in the same database, as the page-split cases do.
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_ORDER (ORDER_ID VARCHAR(20), CLIENT_NAME VARCHAR(40), "
                               "ORDER_MONEY NUMERIC, NOTE VARCHAR(40))"));
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_ORDER_LINE (LINE_NO INTEGER, ENDPRODUCT_NAME VARCHAR(40), "
                               "ORDER_NUMBER NUMERIC, ORDER_MONEY NUMERIC)"));
        db.exec(QStringLiteral("DELETE FROM T_ORDER"));
        db.exec(QStringLiteral("DELETE FROM T_ORDER_LINE"));
        db.exec(QStringLiteral("INSERT INTO T_ORDER VALUES ('20261217', '华东贸易公司', :M, NULL)"),
                {{"M", orderMoney ? QVariant(orderMoney) : QVariant(10.5 * n * (n + 1) / 2)}});
        db.begin();
        for (int k = 1; k <= n; ++k)
            db.exec(QStringLiteral("INSERT INTO T_ORDER_LINE VALUES (:K, :N, :Q, :M)"),
                    {{"K", k}, {"N", QStringLiteral("产品%1").arg(k)}, {"Q", k}, {"M", 10.5 * k}});
        db.commit();
        master = open(QStringLiteral("SELECT * FROM T_ORDER"));
        // Serial numbers and page sums depend on the order of the rows, so the query sorts by
        // LINE_NO instead of relying on the order of insertion.
        lines = open(QStringLiteral("SELECT * FROM T_ORDER_LINE ORDER BY LINE_NO"));
    }
    // The query finds its database by name, not through the db reference given to the constructor;
    // both have to mean the same database.
    static std::unique_ptr<qz::Query> open(const QString& sql)
    {
        auto q = std::make_unique<qz::Query>();
        q->setDatabaseName(DbName());
        q->setSql(sql);
        q->open();
        return q;
    }
};

// A line of cells with the given texts, 100 units each, on the grid.
TReportLine* addLine(TReportControl& g, const QStringList& texts)
{
    auto line = std::make_unique<TReportLine>();
    line->FControl = &g;
    for (const QString& t : texts) {
        TReportCell* c = line->AppendCell(std::make_unique<TReportCell>());
        c->SetWidth(100);
        c->SetText(t);
    }
    // The grid takes over the line, and the pointer returned stays good while the line is in
    // FLines. Rotating FLines, as some tests do, moves the owning pointers and not the lines
    // themselves.
    g.FLines.push_back(std::move(line));
    return g.FLines.back().get();
}

// Gives a whole line as one list, so that a single comparison covers the texts, their order and
// the number of cells. Callers cut off leading cells with mid().
QStringList texts(const TReportLine* line)
{
    QStringList out;
    for (const auto& c : line->FCells)
        out << c->FText;
    return out;
}

// Members are built from top to bottom and destroyed from bottom to top. The scope refers to the
// stub, so the stub comes first; rt stands last and is gone before the seam, the database and the
// measurer.
class RunTimeTest : public ::testing::Test {
protected:
    StubMeasurer stub; // every line 20 units high
    MeasurerScope scope{stub};
    ScriptedSeam seam;
    TempDatabase tmp;
    TReportRunTime rt;

    // The template passes through its stream form, so rt works on lines of its own and later
    // changes to g do not reach it. PrintFields has to be set first, because loading turns
    // captions such as {客户名称} into field tokens. A failed ASSERT_TRUE leaves this helper but not
    // the test that called it.
    void load(TReportControl& g)
    {
        rt.PrintFields = kFields;
        ASSERT_TRUE(rt.LoadReportStream(g.SaveToBytes()));
    }
    // Counts exact matches among the messages the seam has collected, which lets a test tell "told
    // once" from "told for every cell".
    int count(const QString& message) const { return int(seam.texts().count(message)); }
    void loadSplit(TReportControl& g);
};

// The PDF printer is the current one for the life of the object; its files
// go into a folder of their own.
struct PdfPrinter {
    // The folder and the PDFs in it are removed with this object, so a test has to read its output
    // while the object is still in scope.
    QTemporaryDir out;
    PdfPrinter() { qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName()); }
    // The current printer and its settings outlive a single print; without the reset the next test
    // would start with the PDF printer chosen.
    ~PdfPrinter() { qz::printer::reset(); }
    QString file(const QString& name) const { return out.filePath(name); }
};

} // namespace

// A resolved cell starts with a mark for its kind: "@" for a master field, "#" for a detail field
// and "`" for a variable or built-in. The fields are then written as alias, dot and field name. A
// text that does not resolve comes back unchanged, including its braces and blanks.
TEST_F(RunTimeTest, CellTextsBecomeTokens)
{
    rt.PrintFields = kFields;
    struct Case {
        const char* text;
        const char* token;
        bool company;
    } cases[] = {
        {"{客户名称}", "@M.CLIENT_NAME", false},
        {"{ 客户名称 }", "@M.CLIENT_NAME", false},
        {"{备注}", "{备注}", false},          // no master flag: printed as written
        {"合计{客户名称}", "合计{客户名称}", false}, // the brace is not first
        {" {客户名称}", " {客户名称}", false},
        {"{未知}", "{未知}", false},
        {"{客户名称}[数量]", "@M.CLIENT_NAME", false}, // a master pair wins, the rest is dropped
        {"[数量]", "#D.ORDER_NUMBER", false},
        {"[客户名称]", "[客户名称]", false},  // no detail flag
        {"<Date>", "`Date", false},
        {"<单位名称>", "`单位名称", true},
        {"第<单位名称>页", "`单位名称>", true},   // a name no variable has
        {"<>", "<>", false},
        {"合计", "合计", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared before each case, so that a true seen afterwards comes from this text and not
        // from an earlier row of the table.
        rt.HasCompanyCell = false;
        const QString token = rt.ResolveCellText(QString::fromUtf8(c.text));
        // For this text just the start of the token is pinned: the name keeps the closing bracket,
        // which is why no variable matches it later. What follows the bracket is left open.
        if (QString::fromUtf8(c.text) != QStringLiteral("第<单位名称>页"))
            EXPECT_EQ(token, QString::fromUtf8(c.token));
        else
            EXPECT_TRUE(token.startsWith(QStringLiteral("`单位名称>"))) << token.toStdString();
        EXPECT_EQ(rt.HasCompanyCell, c.company);
    }
    // Reading a token back drops blanks and tabs and puts the alias in capitals, so "@ m" followed
    // by a tab still means M. A text without a leading mark has no alias and gives an empty
    // string.
    EXPECT_EQ(TReportRunTime::AliasOfToken(QStringLiteral("@ m\t.CLIENT_NAME")), QStringLiteral("M"));
    EXPECT_EQ(TReportRunTime::FieldNameOfToken(QStringLiteral("#D.ORDER .NUMBER")), QStringLiteral("ORDERNUMBER"));
    EXPECT_EQ(TReportRunTime::AliasOfToken(QStringLiteral("D.X")), QString());
}

// Runs cells of a loaded template through FillCell one at a time, without building pages. The
// expected values depend on the tokens made by load, the data set registered as M and the
// variables set before each call.
TEST_F(RunTimeTest, FilledCellsShowFieldsVariablesAndBuiltIns)
{
    FixtureOrder order(tmp.db(), 3, 1234.5);
    TReportControl g;
    addLine(g, {QStringLiteral("{客户名称}"), QStringLiteral("{订单金额}"), QStringLiteral("{订单金额}"),
                QStringLiteral("{订单金额}"), QStringLiteral("<单位名称>"), QStringLiteral("第<单位名称>页"),
                QStringLiteral("<ABC>"), QStringLiteral("<序号>")});
    addLine(g, {QStringLiteral("<Date>"), QStringLiteral("<DATE>"), QStringLiteral("`date"), QStringLiteral("<Time>"),
                QStringLiteral("<DateTime>"), QStringLiteral("<DATE>")});
    // Cells 1, 2 and 3 show the same amount, so the three results differ by display format alone:
    // none, a grouped picture and Chinese capitals.
    g.Line(0)->Cell(2)->SetDispFormt(QStringLiteral("0,.00"));
    g.Line(0)->Cell(3)->SetDispFormt(kCapitalsFormat);
    load(g);
    EXPECT_TRUE(rt.HasCompanyCell);
    // The alias is registered in lower case while the tokens carry "M"; the lookup has to ignore
    // case for the fields below to be found.
    rt.AddDataSet(QStringLiteral("m"), order.master.get());
    rt.SetVarValue(QStringLiteral("单位名称"), QStringLiteral("杭州千舟公司"));
    // Variable names ignore case as well. "abc" and "ABC" are one entry, which leaves two
    // variables in the list, and <ABC> later shows the second value.
    rt.SetVarValue(QStringLiteral("abc"), QStringLiteral("1"));
    rt.SetVarValue(QStringLiteral("ABC"), QStringLiteral("2")); // replaces
    ASSERT_EQ(rt.Variables.size(), 2u);

    TReportLine built;
    // Each call appends a fresh cell to the built line, so nothing from an earlier fill can show
    // through. The source is the cell in rt.TemplateLines, which already holds the token, not the
    // cell of g.
    auto fill = [&](int line, int cell) {
        TReportCell* c = built.AppendCell(std::make_unique<TReportCell>());
        rt.FillCell(false, c, nullptr, rt.TemplateLines[size_t(line)]->Cell(cell));
        return c->FText;
    };
    EXPECT_EQ(fill(0, 0), QStringLiteral("华东贸易公司"));
    EXPECT_EQ(fill(0, 1), QStringLiteral("1234.5"));
    EXPECT_EQ(fill(0, 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(fill(0, 3), QStringLiteral("壹仟贰佰叁拾肆元伍角整"));
    EXPECT_EQ(fill(0, 4), QStringLiteral("杭州千舟公司"));
    // Its token names "单位名称>", bracket included. No such variable exists, and an unknown name
    // gives an empty text instead of an error.
    EXPECT_EQ(fill(0, 5), QString());
    EXPECT_EQ(fill(0, 6), QStringLiteral("2"));
    EXPECT_EQ(fill(0, 7), QString()); // a serial number outside the detail line
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The third cell was typed as "`date" in the template. A text already in token form passes
    // through loading and is looked up without regard to case, like the two written in brackets.
    for (int c : {0, 1, 2})
        EXPECT_EQ(fill(1, c), today);
    // The time differs from run to run, so just its length is checked: eight characters, as in
    // 09:05:07.
    EXPECT_EQ(fill(1, 3).size(), 8);
    EXPECT_TRUE(fill(1, 4).startsWith(today));
    // A variable of a built-in's name wins over it.
    rt.SetVarValue(QStringLiteral("date"), QStringLiteral("昨天"));
    EXPECT_EQ(fill(1, 5), QStringLiteral("昨天"));

    // A null amount with a picture gives an empty cell; a missing field raises.
    tmp.db().exec(QStringLiteral("UPDATE T_ORDER SET ORDER_MONEY = NULL"));
    // An open query keeps the row it has read; closing and opening it again brings in the NULL
    // written by the update.
    order.master->close();
    order.master->open();
    EXPECT_EQ(fill(0, 2), QString());
    EXPECT_EQ(fill(0, 3), QString());
    TReportCell missing;
    // The token is written straight into the cell, past the caption lookup, so the error arises
    // when the field is read from the data set.
    missing.SetText(QStringLiteral("@M.NO_SUCH_FIELD"));
    EXPECT_THROW(rt.FillCell(false, built.AppendCell(std::make_unique<TReportCell>()), nullptr, &missing),
                 std::exception);
}

// A comma in the picture turns on grouping wherever it stands, so "0,.00" groups by thousands just
// as "#,##0.00" does. Semicolons part the sections for positive, negative and zero values; a
// negative section replaces the minus sign, so -5 with "0.00;(0.00)" gives (5.00). Text in quotes
// and other characters such as 元 are copied.
TEST(NumberPictureTest, PicturesFormatAsTheDesignerOffersThem)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding follows the decimal
    // value: 1.005 is stored slightly below that number, yet gives 1.01. A result that rounds to
    // zero loses its minus, as -0.001 shows, and a carry can add a group, as 999.995 becoming
    // 1,000.00 shows. An empty picture writes a short number without binary noise, so 0.1 + 0.2 is
    // 0.3.
    struct Case {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {1234.5, "0,.00", "1,234.50"},  {1234.5, "0", "1235"},
        {1234.5, "0.0", "1234.5"},      {1234.5678, "0,.000", "1,234.568"},
        {1234567.891, "#,##0.00", "1,234,567.89"}, {0.5, "#.##", ".5"},
        {0.5, "0.00", "0.50"},          {2.5, "0", "3"},
        {-2.5, "0", "-3"},              {1.005, "0.00", "1.01"},
        {-1234.567, "0,.00", "-1,234.57"}, {-0.001, "0.00", "0.00"},
        {-5, "0.00;(0.00)", "(5.00)"},  {0, "0.00;-0.00;零", "零"},
        {12345, "0.00E+00", "1.23E+04"}, {0.00012, "0.0E-0", "1.2E-4"},
        {5, "\"￥\"0.00", "￥5.00"},    {5, "0.00元", "5.00元"},
        {999.995, "0,.00", "1,000.00"}, {1234.5, "", "1234.5"},
        {0.1 + 0.2, "", "0.3"},         {1234.5, "0,.0000", "1,234.5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(FormatFloatPicture(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.text));
    }
}

TEST_F(RunTimeTest, SetDataSetLinesRegisterAliasesAndVariables)
{
    // The window is never shown; a script line finds it by its object name and then finds the
    // query by name among its children. The queries are created with the form as parent, which
    // deletes them.
    QWidget form;
    form.setObjectName(QStringLiteral("EmployeeForm"));
    auto* query = new qz::Query(&form);
    query->setObjectName(QStringLiteral("Query"));
    query->setDatabaseName(DbName());
    query->setSql(QStringLiteral("SELECT 1 AS ONE"));
    auto* other = new qz::Query(&form);
    other->setObjectName(QStringLiteral("Other"));
    other->setDatabaseName(DbName());
    other->setSql(QStringLiteral("SELECT 2 AS TWO"));
    // The owner is declared before the run time that has it as parent. Going out of scope, own is
    // destroyed first and leaves the owner's child list; the other way round the owner would
    // delete an object on the stack.
    QObject owner;
    TReportRunTime own(&owner);
    auto* local = new qz::Query(&owner);
    local->setObjectName(QStringLiteral("Lines"));
    local->setDatabaseName(DbName());
    local->setSql(QStringLiteral("SELECT 3 AS THREE"));

    // The first argument asks for the data set's controls to be disabled, the second tells whether
    // the line is run or undone. The call below with the second argument false switches the
    // controls on again.
    own.ExecSetDataLine(true, true, QStringLiteral("SetDataSet(M,EmployeeForm.Query);"));
    ASSERT_EQ(own.FindDataSet(QStringLiteral("M")), query);
    EXPECT_TRUE(query->active());           // opened when closed
    EXPECT_TRUE(query->controlsDisabled()); // disable controls on
    own.ExecSetDataLine(false, false, QStringLiteral("SetDataSet(M,EmployeeForm.Query);"));
    EXPECT_FALSE(query->controlsDisabled()); // run off enables them again

    struct Case {
        const char* line;
        bool registers;
    } nothing[] = {{"SetDataSet(X, EmployeeForm.Query);", false}, // a blank names no component
                   {"SetDataSet(X,NoSuchForm.Query);", false},
                   {"SetDataSet(X,EmployeeForm.NoSuch);", false},
                   {"SetDataSet(X);", false},
                   {"SetDataSet X,EmployeeForm.Query)", false},
                   {"OpenDataSet(X,EmployeeForm.Query);", false},
                   {"setdataset(x,employeeform.query);", true}};
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.line);
        // The alias X is used by all the cases, so the list is emptied first; otherwise a data set
        // registered by one case would make a later one look successful.
        own.DataSets.clear();
        own.ExecSetDataLine(false, true, QString::fromUtf8(c.line));
        EXPECT_EQ(own.FindDataSet(QStringLiteral("X")) != nullptr, c.registers);
    }
    // The later of two lines for one alias wins; without "." the owner's component.
    own.SetSetData({QStringLiteral("SetDataSet(D,EmployeeForm.Query);"), QStringLiteral("SetDataSet(D,EmployeeForm.Other);"),
                    QStringLiteral("SetDataSet(L,Lines);"), QStringLiteral("SetVarValue(abc,5);")});
    EXPECT_EQ(own.FindDataSet(QStringLiteral("D")), other);
    EXPECT_EQ(own.FindDataSet(QStringLiteral("L")), local);
    ASSERT_FALSE(own.Variables.empty());
    EXPECT_EQ(own.Variables.back().Name, QStringLiteral("ABC"));
    EXPECT_EQ(own.Variables.back().Value, QStringLiteral("5"));
    EXPECT_TRUE(seam.messages.empty()); // bad lines report nothing
}

namespace {

// A fixed-metric bill: every line 20 units, no margins, a page 130 units high.
// Header 20; page footer (page sums) 20; full footer (page sums, running
// sums) 40. A page holds 4 rows with the page footer, 3 with the full footer.
void splitTemplate(TReportControl& g)
{
    // All 130 units are left for lines. With the page footer, 130 - 20 - 20 = 90 units hold 4
    // rows; with the full footer, 130 - 20 - 40 = 70 hold 3. Changing the height, or adding a line
    // here, changes the expected page splits in several tests.
    g.FTopMarginPx = g.FBottomMarginPx = 0;
    g.FPageWidth = 400;
    g.FPageHeight = 130;
    // The three forms of the page number give page and total, the page alone, and the total
    // followed by the page: on page 2 of 3 they read "第 2/3 页", "第 2 页" and "第 3-2 页".
    addLine(g, {QStringLiteral("订单"), QStringLiteral("<PageNum/>"), QStringLiteral("<PageNum>"), QStringLiteral("<PageNum->")});
    // Sums name the cells of this line by position, counted from 1: column 2 is the quantity and
    // column 3 the money. Moving a cell here changes what the footers add up.
    addLine(g, {QStringLiteral("<序号>"), QStringLiteral("[数量]"), QStringLiteral("[金额]"), QStringLiteral("[产品名称]")});
    addLine(g, {QStringLiteral("小计"), QStringLiteral("<SumPage(2)>"), QStringLiteral("<SumPage(3)>"), QString()});
    // The last cell combines columns in one expression. Column 1 holds serial numbers, which are
    // not summed, so it contributes 0.
    addLine(g, {QStringLiteral("合计"), QStringLiteral("<Sum(2)>"), QStringLiteral("<Sum(3)>"), QStringLiteral("<Sum(3+2-1)>")});
    g.Line(2)->Cell(2)->SetDispFormt(QStringLiteral("0.00"));
    g.Line(3)->Cell(2)->SetDispFormt(kCapitalsFormat);
}

} // namespace

// Defined down here because it needs splitTemplate, which comes after the class.
void RunTimeTest::loadSplit(TReportControl& g)
{
    splitTemplate(g);
    load(g);
}

// Builds the same template with different numbers of records and checks where the pages break. The
// critical case is 8 records: 4 and 4 would fit with page footers, but a page of 4 rows has no
// room for the full footer, so the split is 4, 3, 1.
TEST_F(RunTimeTest, DetailRowsSplitOverPages)
{
    struct Case {
        int records;
        bool addSpace;
        std::vector<int> rows;   // detail rows per page, filler rows included
        int lastPageRecords;
    } cases[] = {
        {8, false, {4, 3, 1}, 1}, // the last row moves on to carry the full footer
        {9, false, {4, 4, 1}, 1},
        {10, false, {4, 4, 2}, 2},
        {11, false, {4, 4, 3}, 3},
        {1, false, {1}, 1},
        {10, true, {4, 4, 3}, 2}, // filled with one empty row
        {8, true, {4, 3, 3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << (c.addSpace ? " filled" : ""));
        // The order lives for one pass of the loop, so its lines have to be registered under D
        // again before the pages of the next case are built.
        FixtureOrder order(tmp.db(), c.records);
        TReportControl g;
        loadSplit(g);
        rt.AddDataSet(QStringLiteral("D"), order.lines.get());
        rt.AddSpace = c.addSpace;
        // The first pass just counts and leaves Pages empty. The second pass writes the pages and
        // is given that count, because "第 1/3 页" on the first page needs the total before the last
        // page exists.
        const int n = rt.BuildPages(false);
        EXPECT_EQ(n, int(c.rows.size()));
        EXPECT_TRUE(rt.Pages.empty());
        EXPECT_EQ(rt.BuildPages(true, n), n);
        ASSERT_EQ(rt.Pages.size(), c.rows.size());
        int serial = 0;
        for (size_t p = 0; p < c.rows.size(); ++p) {
            // Page numbers start at 1. Loading reads the page's stream into PageLines and Values,
            // which the checks below then look at.
            ASSERT_TRUE(rt.LoadPage(int(p) + 1));
            const bool last = p + 1 == c.rows.size();
            // PageTailStart is the index of the first footer line: one header line plus the rows.
            // With 4 rows it is 5.
            EXPECT_EQ(rt.Values.PageTailStart, 1 + c.rows[p]);
            ASSERT_EQ(int(rt.PageLines.size()), 1 + c.rows[p] + (last ? 2 : 1));
            EXPECT_EQ(texts(rt.PageLines[0]).mid(1),
                      QStringList({QStringLiteral("第 %1/%2 页").arg(p + 1).arg(n), QStringLiteral("第 %1 页").arg(p + 1),
                                   QStringLiteral("第 %1-%2 页").arg(n).arg(p + 1)}));
            // Filler rows can occur on the last page alone. For 10 records with AddSpace it has 3
            // rows, the most that fit above the full footer, of which 2 are records. The serial
            // runs on over the pages and so must end at the number of records.
            const int real = last ? c.lastPageRecords : c.rows[p];
            for (int r = 0; r < c.rows[p]; ++r) {
                const QString no = rt.PageLines[size_t(1 + r)]->Cell(0)->FText;
                EXPECT_EQ(no, r < real ? QString::number(++serial) : QString()); // filler rows have none
            }
            // The lines follow each other from the top.
            for (size_t k = 1; k < rt.PageLines.size(); ++k)
                EXPECT_EQ(rt.PageLines[k]->FTop, rt.PageLines[k - 1]->FTop + 20);
        }
        EXPECT_EQ(serial, c.records);
    }
}

TEST_F(RunTimeTest, EverySerialCellOfTheDetailLineIsNumbered)
{
    FixtureOrder order(tmp.db(), 6);
    TReportControl g;
    splitTemplate(g);
    // Takes the place of the product name, so both outer cells of a row ask for the number. It has
    // to advance per record, not per cell, or the right column would run ahead of the left.
    g.Line(1)->Cell(3)->SetText(QStringLiteral("<序号>")); // a second serial column at the right
    load(g);
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    const int n = rt.BuildPages(false);
    ASSERT_EQ(rt.BuildPages(true, n), n);
    int serial = 0;
    for (int p = 1; p <= n; ++p) {
        ASSERT_TRUE(rt.LoadPage(p));
        for (int r = 1; r < rt.Values.PageTailStart; ++r) {
            ++serial;
            EXPECT_EQ(rt.PageLines[size_t(r)]->Cell(0)->FText, QString::number(serial));
            EXPECT_EQ(rt.PageLines[size_t(r)]->Cell(3)->FText, QString::number(serial));
        }
    }
    EXPECT_EQ(serial, 6);
}

// The records fall on pages as 1 to 4, 5 to 8 and 9 to 10. The page sums are therefore 10, 26 and
// 19 units, and in money 105, 273 and 199.50, each page starting from zero.
TEST_F(RunTimeTest, PageSumsRestartAndTheRunningSumEndsAtTheTotal)
{
    FixtureOrder order(tmp.db(), 10);
    TReportControl g;
    loadSplit(g);
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    const int n = rt.BuildPages(false);
    ASSERT_EQ(rt.BuildPages(true, n), 3);
    // Quantities 1..10 over pages of 4, 4 and 2; money 10.5 per unit.
    const QStringList pageSums[] = {{QStringLiteral("10"), QStringLiteral("105.00")},
                                    {QStringLiteral("26"), QStringLiteral("273.00")},
                                    {QStringLiteral("19"), QStringLiteral("199.50")}};
    for (int p = 0; p < 3; ++p) {
        ASSERT_TRUE(rt.LoadPage(p + 1));
        const int footer = rt.Values.PageTailStart;
        EXPECT_EQ(texts(rt.PageLines[size_t(footer)]).mid(1, 2), pageSums[p]);
        // The stored text is already formatted, as "105.00" shows. A format left on the cell could
        // be applied a second time when the page is shown.
        EXPECT_TRUE(rt.PageLines[size_t(footer)]->Cell(1)->FDispFormt.isEmpty()); // pages carry no formats
    }
    // The running sums only on the last page: 55, 577.50 in capitals, and 3+2-1 = 577.5 + 55 - 0.
    ASSERT_EQ(rt.PageLines.size(), 5u);
    EXPECT_EQ(texts(rt.PageLines[4]).mid(1),
              QStringList({QStringLiteral("55"), QStringLiteral("伍佰柒拾柒元伍角整"), QStringLiteral("632.5")}));
    // The array counts from 0 while Sum(2) counts from 1, so the quantity is at index 1. It is 55
    // after two passes over the records, which shows that the counting pass leaves nothing behind
    // in the sums.
    EXPECT_EQ(rt.RunningSums[1], 55);
    EXPECT_TRUE(seam.messages.empty());
}

// The sums are set by hand, so the expressions are tried without a template or data. Sum(k) reads
// index k - 1: "2+3-1" is 20 + 300 - 1 = 319, and Sum(41) reads index 40, the 7 set below.
TEST_F(RunTimeTest, SumExpressionsAndTheirErrors)
{
    rt.RunningSums[0] = 1;
    rt.RunningSums[1] = 20;
    rt.RunningSums[2] = 300;
    rt.RunningSums[40] = 7;
    rt.PageSums[1] = 0;
    // A bad term inside closed brackets makes Sum give "0", while a missing closing bracket gives
    // an empty text; SumPage is empty in both cases. A term of 0 is reported but skipped, so "0+2"
    // still yields the 20 of column 2.
    struct Case {
        const char* text;
        bool page;
        const char* result;
        const char* message;
    } cases[] = {
        {"`Sum(2+3-1)", false, "319", nullptr},
        {"`Sum(41)", false, "7", nullptr},
        {"`Sum(42)", false, "0", nullptr},       // beyond the summed columns: 0
        {"`SumPage(2)", true, "", nullptr},      // a page sum of 0 is empty
        {"`Sum()", false, "0", "统计时发生错误，请检查`SumAll()设置是否正确"},
        {"`Sum(2+x)", false, "0", "统计时发生错误，请检查`SumAll()设置是否正确"},
        {"`Sum( 2)", false, "0", "统计时发生错误，请检查`SumAll()设置是否正确"}, // blanks make no integer
        {"`Sum(2 )", false, "0", "统计时发生错误，请检查`SumAll()设置是否正确"},
        {"`Sum(2+ 3)", false, "0", "统计时发生错误，请检查`SumAll()设置是否正确"},
        {"`SumPage(2\t)", true, "", "统计时发生错误，请检查`Sumpage()设置是否正确"},
        {"`Sum(2", false, "", "统计时发生错误，请检查`SumAll()设置是否正确"},
        {"`SumPage(", true, "", "统计时发生错误，请检查`Sumpage()设置是否正确"},
        {"`Sum(0+2)", false, "20", "模板中`SumAll()括号内参数不应为零"},
        {"`SumPage(0)", true, "", "模板中`Sumpage()括号内参数不应为零"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Messages of the case before are dropped, since the comparison below wants exactly the
        // one expected or none.
        seam.clear();
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(c.page ? rt.EvalPageSum(QString(), text) : rt.EvalSum(QString(), text), QString::fromUtf8(c.result));
        EXPECT_EQ(seam.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
}

TEST_F(RunTimeTest, EmptyDataAndTemplatesWithoutDetailLines)
{
    FixtureOrder order(tmp.db(), 0);
    TReportControl g;
    loadSplit(g);
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    EXPECT_EQ(rt.BuildPages(false), 0);
    EXPECT_EQ(rt.BuildPages(true, 0), 0);
    EXPECT_TRUE(rt.Pages.empty());
    // Both the counting and the writing call tell the user, hence two messages. A caller that
    // stops when the count is 0 shows it once.
    EXPECT_EQ(count(QStringLiteral("没有数据记录")), 2);

    // No detail data set at all: the alias is unknown and there is no fallback.
    TReportRunTime bare;
    bare.PrintFields = kFields;
    ASSERT_TRUE(bare.LoadReportStream(g.SaveToBytes()));
    EXPECT_EQ(bare.BuildPages(false), 0);

    // Without a detail line the template is printed once as a single page, whatever data sets are
    // registered; D is still known to rt here. The sum has had no rows to add and shows "0".
    TReportControl single;
    single.FPageHeight = 130;
    addLine(single, {QStringLiteral("标题"), QStringLiteral("<PageNum/>")});
    addLine(single, {QStringLiteral("<Sum(1)>")});
    load(single);
    EXPECT_EQ(rt.BuildPages(false), 1);
    EXPECT_EQ(rt.BuildPages(true, 1), 1);
    ASSERT_TRUE(rt.LoadPage(1));
    EXPECT_EQ(texts(rt.PageLines[0]), QStringList({QStringLiteral("标题"), QStringLiteral("第 1/1 页")}));
    EXPECT_EQ(texts(rt.PageLines[1]), QStringList({QStringLiteral("0")}));
}

TEST_F(RunTimeTest, ABuiltPageIsAPageStreamThatReadsBack)
{
    FixtureOrder order(tmp.db(), 5);
    TReportControl g;
    splitTemplate(g);
    // A block over the first two header lines.
    auto second = addLine(g, {QString(), QStringLiteral("客户")});
    // addLine appends at the end; the rotation brings the new line to index 1 and pushes the
    // others down. The header is now 40 units high, so a page holds 3 rows with the page footer
    // and 2 with the full one: 5 records make two pages.
    std::rotate(g.FLines.begin() + 1, g.FLines.end() - 1, g.FLines.end());
    g.Line(0)->Cell(0)->AbsorbCell(second->Cell(0));
    // The lines were moved and merged by hand, so the layout is computed again before the template
    // is saved.
    g.UpdateLayout();
    load(g);
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    const int n = rt.BuildPages(false);
    ASSERT_EQ(rt.BuildPages(true, n), 2);

    // The stream is the template format: a new grid reads it as it was written.
    TReportControl shown;
    ASSERT_TRUE(shown.LoadFromBytes(rt.Pages[1]));
    ASSERT_EQ(shown.LineCount(), 2 + 2 + 2); // 3 rows on page 1, 2 with the full footer on page 2
    // Two header lines and two rows come before the footer. The first row on this page has serial
    // 4, since page 1 took 1 to 3.
    EXPECT_EQ(shown.FPageTailStart, 4);
    EXPECT_EQ(shown.FPageHeight, 130);
    EXPECT_EQ(texts(shown.Line(2))[0], QStringLiteral("4"));
    // The merge has to be rebuilt on reading: the pointer leads to the cell of the grid just
    // loaded, not to one in the template it came from.
    EXPECT_EQ(shown.Line(1)->Cell(0)->FMergeMaster, shown.Line(0)->Cell(0));

    ASSERT_TRUE(rt.ReadPage(rt.Pages[0]));
    EXPECT_EQ(rt.PageLines[1]->Cell(0)->FMergeMaster, rt.PageLines[0]->Cell(0));
    EXPECT_EQ(texts(rt.PageLines[2]).mid(0, 3), QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10.5")}));
    EXPECT_EQ(rt.ExtentHeight, 130);

    // A stream that is not a page is refused and keeps the page read before.
    QByteArray bad = rt.Pages[0];
    // Changing the first byte is enough for the stream to be refused. The copy in bad is edited,
    // so rt.Pages[0] stays intact.
    bad[0] = 0x11;
    EXPECT_FALSE(rt.ReadPage(bad));
    EXPECT_EQ(count(QStringLiteral("格式不正确...")), 1);
    // Still page 1 as read above: two header lines, three rows and one footer line.
    EXPECT_EQ(rt.PageLines.size(), 2u + 3u + 1u);
}

// Three rows and the total are out of range for the capitals, and the cells are filled in more
// than one pass. The message still appears once for the whole print, and the bill is printed all
// the same.
TEST_F(RunTimeTest, CapitalsOutOfRangeAreToldOnce)
{
    FixtureOrder order(tmp.db(), 3);
    tmp.db().exec(QStringLiteral("UPDATE T_ORDER_LINE SET ORDER_MONEY = 12345678901234.5"));
    order.lines->close();
    order.lines->open();
    TReportControl g;
    splitTemplate(g);
    g.Line(1)->Cell(2)->SetDispFormt(kCapitalsFormat);
    load(g);
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    PdfPrinter out;
    // The seam answers the request for an output file from this queue, so the name has to be
    // pushed before the print starts.
    seam.files.push_back(out.file(QStringLiteral("big.pdf")));
    rt.PrintReport(true);
    EXPECT_EQ(count(CapitalsOutOfRangeMessage()), 1);
    EXPECT_EQ(pdfPages(out.file(QStringLiteral("big.pdf"))), 1);
}

// Text one and a half font heights a line, as the CJK font needs about.
class FontMeasurer : public StubMeasurer {
public:
    // The font height can be negative, as in Windows font descriptions, so its absolute value
    // counts. The division comes last and cuts off: height -12 gives 37 / 2 = 18 for one line and
    // 74 / 2 = 37 for two. Only line breaks in the text add lines; the width is ignored.
    int TextHeight(const QString& text, const TLogFont& font, int) const override
    {
        return int(text.count(QLatin1Char('\n')) + 1) * (std::abs(font.lfHeight) * 3 + 1) / 2;
    }
};

TEST_F(RunTimeTest, AnOrderPrintsToPdfThroughADefaultTemplate)
{
    FontMeasurer font; // lines of 22 units in the templates' cells, the title's 40
    // Stands in front of the fixture's 20-unit stub for this test. The measurer is declared before
    // the scope, so it outlives it.
    MeasurerScope fontScope(font);
    FixtureOrder order(tmp.db(), 45);
    TPrintFieldsArray fields = {
        {QStringLiteral("ORDER_ID"), QStringLiteral("订单编号"), QStringLiteral("M"), true, false},
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("M"), true, false},
        {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称"), QStringLiteral("D"), false, true},
        {QStringLiteral("ORDER_NUMBER"), QStringLiteral("数量"), QStringLiteral("D"), false, true},
        {QStringLiteral("ORDER_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), false, true},
    };
    auto g = BuildMasterDetailTemplate(QStringLiteral("产品销售订单打印"), fields);
    // The total once more in capitals, under the running sums.
    const int sumsLine = g->LineCount() - 2;
    TReportLine* capitals = addLine(*g, {QStringLiteral("大写金额"), QStringLiteral("<Sum(4)>")});
    capitals->Cell(1)->SetDispFormt(kCapitalsFormat);
    // The amount in capitals runs to 13 characters, too long for the 100 units that addLine gives
    // a cell.
    capitals->Cell(1)->SetWidth(500);
    std::rotate(g->FLines.begin() + sumsLine + 1, g->FLines.end() - 1, g->FLines.end());
    g->UpdateLayout();

    QWidget form;
    form.setObjectName(QStringLiteral("SelectOrderEndproductDetail"));
    qz::Query* lines = order.lines.release(); // the window owns its data sets
    // The order of the next lines matters: findChild returns the master query because it is the
    // form's one query child at that moment. If the detail query were parented first, the name
    // could go to the wrong one.
    order.master.release()->setParent(&form);
    form.findChild<qz::Query*>()->setObjectName(QStringLiteral("MasterQuery"));
    lines->setParent(&form);
    lines->setObjectName(QStringLiteral("DetailQuery"));
    // Closed on purpose: running the SetDataSet lines has to open it again, which is checked after
    // the print.
    lines->close();
    rt.PrintFields = fields;
    ASSERT_TRUE(rt.LoadReportStream(g->SaveToBytes()));
    rt.SetVarValue(QStringLiteral("单位名称"), QStringLiteral("杭州千舟公司"));
    // No data set is registered by hand in this test; the print itself runs these lines and finds
    // the window by its object name.
    rt.SetData = {QStringLiteral("SetDataSet(M,SelectOrderEndproductDetail.MasterQuery);"),
                  QStringLiteral("SetDataSet(D,SelectOrderEndproductDetail.DetailQuery);")};
    rt.PrintName = QStringLiteral("产品销售订单打印");

    PdfPrinter out;
    // The name has no extension. The checks below look for the file with ".pdf" added by the
    // print.
    const QString pdf = out.file(QStringLiteral("order"));
    seam.files.push_back(pdf);
    rt.PrintReport(true);
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rt.DataSets.empty()); // freed after the print
    EXPECT_TRUE(lines->active());
    // Set the variable to a file name to keep the PDF, which would otherwise vanish with the
    // temporary folder. QFile::copy does not overwrite, so an existing file of that name stays as
    // it is.
    if (qEnvironmentVariableIsSet("KEEP_REPORT_PDF"))
        QFile::copy(pdf + QStringLiteral(".pdf"), QString::fromLocal8Bit(qgetenv("KEEP_REPORT_PDF")));

    // 45 lines: 39 with the page sums on page 1 (the margins 77 and 58, the
    // header 84, the page footer 44 of the page's 1123 units: lines of 22 in
    // the templates' 9-point cells), 6 with every sum on page 2.
    EXPECT_EQ(pdfPages(pdf + QStringLiteral(".pdf")), 2);
    const QString text = pdfText(pdf + QStringLiteral(".pdf"));
    const QStringList pages = text.split(QLatin1Char('\f'));
    // Pages are parted by form feeds. One after the last page gives an extra empty entry, so the
    // list may be longer than the number of pages.
    ASSERT_GE(pages.size(), 2);
    // Page 1 sums the quantities 1 to 39: 39 × 40 / 2 = 780, and 780 × 10.5 = 8190.
    for (const char* s : {"产品销售订单打印", "20261217", "华东贸易公司", "产品39", "780", "8190.00", "第 1/2 页"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(s))) << s;
    // Quantities 40 to 45 give 255 and 2677.50 for this page. The whole bill has 45 × 46 / 2 =
    // 1035 units and 10867.50, which is the amount written in capitals.
    for (const char* s : {"产品40", "产品45", "255", "2677.50", "1035", "10867.50", "壹万零捌佰陆拾柒元伍角整", "第 2/2 页"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(pages[0].contains(QStringLiteral("10867.50")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("产品40")));
}

TEST_F(RunTimeTest, ThePrintDialogChoosesThePagesAndCancelPrintsNothing)
{
    FixtureOrder order(tmp.db(), 10);
    TReportControl g;
    loadSplit(g);
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    PdfPrinter out;
    const QString pdf = out.file(QStringLiteral("range.pdf"));

    seam.files.push_back(pdf);
    rt.PrintReport(false); // the dialog is cancelled by default
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(rt.DataSets.empty());

    // Even the cancelled print has emptied the list of data sets, so D has to be registered again
    // before the second try.
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    seam.files.push_back(pdf);
    // Plays the user's part when the dialog opens. The cast relies on the print dialog being the
    // next modal dialog; the handler's return value is the dialog's result.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& dialog = static_cast<QPrintDialog&>(d);
        EXPECT_EQ(dialog.minPage(), 1);
        EXPECT_EQ(dialog.maxPage(), 3);
        // Two of the three pages are chosen. They keep their numbers in the whole bill, so the
        // file starts with "第 2/3 页" and not with "第 1/2 页".
        dialog.setFromTo(2, 3);
        return int(qz::ui::Ok);
    });
    rt.PrintReport(false);
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("第 2/3 页")));
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("第 1/3 页")));
}

// Text in a PDF is read back through a table from glyphs to characters. Where one glyph serves
// both 文 (U+6587) and the radical U+2F42, the table can name the radical, which looks the same but
// breaks searching and copying.
TEST_F(RunTimeTest, PrintedChineseReadsBackFromThePdfAsTheIdeographsDrawn)
{
    // Ideographs that share their glyph with a Kangxi radical in other CJK faces.
    const QString drawn = QStringLiteral("文自八白贝比长厂车客户资料");
    TReportControl g;
    addLine(g, {drawn})->Cell(0)->SetWidth(600);
    g.FPageHeight = 200;
    load(g);
    PdfPrinter out;
    const QString pdf = out.file(QStringLiteral("text.pdf"));
    seam.files.push_back(pdf);
    rt.PrintReport(true);
    const QString text = pdfText(pdf);
    // Reading text out of a PDF can add blanks and line breaks, so white space is removed before
    // the search. The removal works on a copy, as text is used again below.
    EXPECT_TRUE(QString(text).remove(QRegularExpression(QStringLiteral("\\s"))).contains(drawn)) << text.toStdString();
    // The range covers the CJK Radicals Supplement and the Kangxi Radicals, U+2E80 to U+2FDF.
    for (const QChar c : text)
        EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() < 0x2FE0) << text.toStdString();
}

TEST_F(RunTimeTest, CustomPaperFollowsThePageSize)
{
    TReportControl g;
    // At 96 units an inch, 756 / 96 × 25.4 is 200 mm and 1134 gives 300 mm. The device mode counts
    // tenths of a millimetre, hence 2000 and 3000 below.
    g.SetPageSize(756, 1134); // 200 × 300 mm
    g.FPaperSize = qz::printer::DMPAPER_USER;
    g.FOrientation = qz::printer::DMORIENT_LANDSCAPE;
    addLine(g, {QStringLiteral("标题")});
    load(g);
    PdfPrinter out;
    seam.files.push_back(out.file(QStringLiteral("custom.pdf")));
    rt.PrintReport(true);
    // The mode is read after the print and while the PDF printer is still current; the destructor
    // of out resets it.
    qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
    EXPECT_EQ(lock->dmPaperSize, qz::printer::DMPAPER_USER);
    // The template asks for landscape, but a custom paper's width and length already say how it
    // lies. Turning it as well would swap the two sides.
    EXPECT_EQ(lock->dmOrientation, qz::printer::DMORIENT_PORTRAIT);
    EXPECT_EQ(lock->dmPaperWidth, 2000);
    EXPECT_EQ(lock->dmPaperLength, 3000);
    lock.unlock();
    EXPECT_EQ(pdfPages(out.file(QStringLiteral("custom.pdf"))), 1);
}

TEST_F(RunTimeTest, TheFirstBorderOfAPagePrintsAsWideAsTheOthers)
{
    TReportControl g;
    g.SetPageSize(758, 1037);
    addLine(g, {QStringLiteral("甲")});
    addLine(g, {QStringLiteral("乙")});
    load(g);
    PdfPrinter out;
    const QString pdf = out.file(QStringLiteral("borders.pdf"));
    seam.files.push_back(pdf);
    rt.PrintReport(true);
    const QString image = out.file(QStringLiteral("borders"));
    // Renders the page in grey at 300 dots an inch. With -singlefile the output is the given name
    // plus ".pgm", without a page number.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), pdf, image});
    const QImage page(image + QStringLiteral(".pgm"));
    ASSERT_FALSE(page.isNull());
    // The left border's width in the middle of each line: the first dark run of the row.
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width() / 2; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    ASSERT_LT(top, bottom);
    // Skips the light margin from the left and measures the first dark run. The cell's text lies
    // further right, so it is not counted.
    auto leftBorder = [&](int y) {
        int x = 0;
        while (x < page.width() && qGray(page.pixel(x, y)) >= 128)
            ++x;
        int run = 0;
        while (x + run < page.width() && qGray(page.pixel(x + run, y)) < 128)
            ++run;
        return run;
    };
    // The lines are equally high, so the quarter points fall in their middles, away from the
    // horizontal borders. With top 100 and bottom 300, rows 150 and 250 are measured.
    const int first = leftBorder(top + (bottom - top) / 4), second = leftBorder(top + 3 * (bottom - top) / 4);
    EXPECT_GE(second, 2);
    // One pixel of difference is allowed, since an edge may fall on either side of a pixel when
    // the page is rendered.
    EXPECT_NEAR(first, second, 1);
}

TEST_F(RunTimeTest, APreviewWritesItsPagesUnderTheProcessingWindow)
{
    FixtureOrder order(tmp.db(), 10);
    TReportControl g;
    loadSplit(g);
    rt.SetData = {QStringLiteral("SetDataSet(D,Lines);")};
    QObject owner;
    // The script line has no dot, so the name is looked up among the children of rt's parent. Both
    // rt and the query need this owner for the preview to find its data.
    rt.setParent(&owner);
    order.lines->setParent(&owner);
    order.lines->setObjectName(QStringLiteral("Lines"));
    QStringList shownPages;
    bool formShown = false;
    // Called from within PreviewReport. The pages have to be read here, because the list is
    // emptied by the time the call returns.
    rt.ShowPreview = [&](TReportRunTime& r, bool look) {
        EXPECT_TRUE(look);
        EXPECT_TRUE(r.InPreview);
        formShown = r.ProcessForm->isVisible();
        for (int p = 1; p <= int(r.Pages.size()); ++p) {
            r.LoadPage(p);
            shownPages << r.PageLines[0]->Cell(1)->FText;
        }
    };
    rt.PreviewReport(true);
    // Neither object may stay with the owner: rt is a member of the fixture and the query belongs
    // to order.lines. The owner goes out of scope first and would delete both.
    rt.setParent(nullptr);
    order.lines->setParent(nullptr);
    EXPECT_FALSE(formShown); // closed before the preview opens
    // The label still holds the number of the last page written.
    EXPECT_EQ(rt.ProcessForm->Label1->text(), QStringLiteral("3"));
    EXPECT_EQ(shownPages, QStringList({QStringLiteral("第 1/3 页"), QStringLiteral("第 2/3 页"), QStringLiteral("第 3/3 页")}));
    EXPECT_TRUE(rt.Pages.empty());
    EXPECT_FALSE(rt.InPreview);
    EXPECT_TRUE(rt.DataSets.empty());
}

TEST_F(RunTimeTest, CellPicturesLoadClearAndSitInTheirCell)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file));
    TReportControl g;
    reportgrid::RecordingView view;
    g.SetView(&view);
    TReportCell* cell = addLine(g, {QString()})->Cell(0);
    // Loading sets the picture flag of the cell and asks the view for one full repaint, counted by
    // view.all.
    LoadCellPicture(g, cell, file);
    EXPECT_TRUE(cell->FHasPicture);
    EXPECT_EQ(CellPicture(cell).size(), QSize(40, 20));
    EXPECT_EQ(view.all, 1); // repainted

    // 40 × 20 in a cell 100 wide and 60 high at (10, 10): left 40, top 13.
    cell->FCellRect = {10, 10, 110, 70};
    EXPECT_EQ(ReportPictureRect(*cell), QRect(40, 13, 40, 20));
    // The cell is now 30 × 15, smaller than the picture. Its right and bottom edges, 40 and 25,
    // lie just outside it, so the last pixel is at (39, 24).
    cell->FCellRect = {10, 10, 40, 25}; // cut back to the cell
    EXPECT_EQ(ReportPictureRect(*cell).bottomRight(), QPoint(39, 24));

    // A built page carries the picture.
    g.FPageHeight = 200;
    load(g);
    // The writing pass is called without a counting pass before it; the total is known to be 1, as
    // there is no detail line.
    ASSERT_EQ(rt.BuildPages(true, 1), 1);
    ASSERT_TRUE(rt.LoadPage(1));
    EXPECT_TRUE(rt.PageLines[0]->Cell(0)->FHasPicture);
    EXPECT_EQ(rt.PageLines[0]->Cell(0)->FPicture.pixelColor(5, 5), QColor(Qt::red));

    ClearCellPicture(cell);
    EXPECT_FALSE(cell->FHasPicture);
    EXPECT_TRUE(CellPicture(cell).isNull());
    // The view is declared after the grid and is destroyed before it, so the grid must let go of
    // it here.
    g.SetView(nullptr);
}

TEST_F(RunTimeTest, AFieldTheDataSetLacksEndsThePrintWithTheGeneralMessage)
{
    FixtureOrder order(tmp.db(), 3);
    TReportControl g;
    splitTemplate(g);
    rt.PrintFields = kFields;
    // Changed before the template is loaded, since that is when [数量] becomes a token with this
    // field name. The test calls LoadReportStream itself because load() would put kFields back.
    rt.PrintFields[4].FieldName = QStringLiteral("NO_SUCH_FIELD"); // 数量
    ASSERT_TRUE(rt.LoadReportStream(g.SaveToBytes()));
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    PdfPrinter out;
    seam.files.push_back(out.file(QStringLiteral("never.pdf")));
    rt.PrintReport(true);
    // The error raised while the cells are filled is caught by the print and turned into this one
    // message. It happens before output begins, so no file is left behind.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("形成报表时发生错误，请检查各项参数与模板设置等是否正确")});
    EXPECT_TRUE(rt.DataSets.empty()); // registered again by the next print
    EXPECT_FALSE(QFile::exists(out.file(QStringLiteral("never.pdf"))));
    EXPECT_FALSE(rt.ProcessForm->isVisible());

    // A template whose stream is damaged keeps the one loaded before.
    const size_t lines = rt.TemplateLines.size();
    EXPECT_FALSE(rt.LoadReportStream(QByteArray("\x57\xAA\x01", 3)));
    EXPECT_EQ(rt.TemplateLines.size(), lines);
    EXPECT_FALSE(rt.LoadReportFile(out.file(QStringLiteral("missing.rpt"))));
    // The first message belongs to the print above. A damaged stream and a file that cannot be
    // opened are told apart by their texts.
    EXPECT_EQ(seam.texts().mid(1), QStringList({QStringLiteral("格式不正确..."), QStringLiteral("打开报表错误")}));
}

TEST_F(RunTimeTest, AFullFooterTallerThanAPageStillEndsTheBill)
{
    // 70 units hold a row with the page footer (60) but never one with the
    // full footer (80): the last row keeps its page rather than move on forever.
    FixtureOrder order(tmp.db(), 2);
    TReportControl g;
    splitTemplate(g);
    g.FPageHeight = 70;
    load(g);
    rt.AddDataSet(QStringLiteral("D"), order.lines.get());
    // Two rows with the page footer would need 80 units, so each page takes one row. The full
    // footer does not fit on page 2 either, but a further page would have no more room, so
    // building ends there.
    ASSERT_EQ(rt.BuildPages(true, 2), 2);
    ASSERT_TRUE(rt.LoadPage(2));
    EXPECT_EQ(rt.Values.PageTailStart, 2);
    EXPECT_EQ(rt.PageLines.size(), 4u); // header, the second row, the full footer
    // The running quantity is 1 + 2 = 3, so both records are counted once although the last row
    // could not move.
    EXPECT_EQ(texts(rt.PageLines[3])[1], QStringLiteral("3"));
}
