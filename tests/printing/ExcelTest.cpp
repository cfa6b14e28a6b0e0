// The Excel export: the workbook read back from its XML (header lines, titles,
// "序号", rows, footer values, the text rule), and each refusal.
#include "PrintingFixture.h"
#include "QZDialect.h"
#include "TQZExcel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "TQZThread.h"

#include <gtest/gtest.h>

using namespace printingtest;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

class ExcelTest : public ::testing::Test {
protected:
    const TExcelFieldArray columns{{QStringLiteral("NO_ID"), QStringLiteral("客户编号")},
                                   {QStringLiteral("NAME"), QStringLiteral("客户名称")},
                                   {QStringLiteral("MONEY"), QStringLiteral("金额")},
                                   {QStringLiteral("NOTE"), QStringLiteral("备注")}};
    TempDatabase tmp;
    ScriptedSeam seam;
    OpenedFiles openedFiles;
    QStringList& opened = openedFiles.files;
    QTemporaryDir out;
    // The rows of `table`, made and filled by `statements`, exported newest
    // name first under `columns` with `footer`; the sheet read back.
    QMap<QString, Cell> exported(const char* table, const QStringList& statements, const TExcelFieldArray& columns,
                                 const TExcelFieldArray& footer)
    {
        for (const QString& s : statements)
            tmp.db().exec(s);
        qz::Query q;
        q.setDatabaseName(DbName());
        q.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY NAME DESC").arg(QString::fromLatin1(table)));
        q.open();
        TQZExcel excel;
        excel.DataSet = &q;
        excel.ReportName = QStringLiteral("sums");
        const QString file = saveAs();
        excel.ExportToExcel(columns, {}, footer);
        return readSheet(file);
    }
    // The answer of the next save dialog: a file in the test's folder.
    QString saveAs(const QString& name = QStringLiteral("book.xlsx"))
    {
        const QString file = out.filePath(name);
        seam.files.push_back(file);
        return file;
    }
};

} // namespace

TEST_F(ExcelTest, WritesHeaderTitlesNumberedRowsAndFooter)
{
    auto list = fixtureList(tmp.db(), 3);
    TQZExcel excel;
    excel.DataSet = list.get();
    excel.ReportName = QStringLiteral("客户列表");
    excel.ID = true;
    const QString file = saveAs();
    excel.ExportToExcel(columns,
                        {{QStringLiteral("2003-05-01"), QStringLiteral("日期")}, {}, {QStringLiteral("晨帆"), {}}},
                        {{QStringLiteral("合计："), {}}, {QStringLiteral("3"), QStringLiteral("行数")},
                         {QStringLiteral("63"), {}}});
    // Asked where to save (the report's name in the documents folder), offered to open, told where it is.
    ASSERT_EQ(seam.offeredSaves.size(), 1u);
    EXPECT_EQ(seam.offeredSaves[0],
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("客户列表.xlsx")));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].buttons, qz::ui::YesNo);
    EXPECT_TRUE(seam.messages[0].text.contains(QDir::toNativeSeparators(file)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], file);
    EXPECT_EQ(excel.LastFile(), file);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));

    const auto cells = readSheet(opened[0]);
    // A header entry with a caption takes rows 1 and 2, so the titles go to row 3.
    EXPECT_EQ(rowText(cells, 1, 5).toStdString(), "日期||晨帆||");
    EXPECT_EQ(rowText(cells, 2, 5).toStdString(), "2003-05-01||||");
    EXPECT_EQ(rowText(cells, 3, 5).toStdString(), "序号|客户编号|客户名称|金额|备注");
    EXPECT_EQ(rowText(cells, 4, 5).toStdString(), "1|K0001|华东客户1|10.5|首行"); // trimmed
    EXPECT_EQ(rowText(cells, 6, 5).toStdString(), "3|K0003|华东客户3|31.5|");
    // Footer values start under the last row, each under the column of its entry.
    EXPECT_EQ(rowText(cells, 7, 5).toStdString(), "|合计：|行数|63|");
    EXPECT_EQ(rowText(cells, 8, 5).toStdString(), "||3||");
    EXPECT_FALSE(cells.value(QStringLiteral("A4")).string); // record numbers are numbers
    EXPECT_FALSE(cells.value(QStringLiteral("D4")).string);
    EXPECT_TRUE(cells.value(QStringLiteral("A2")).styled); // a dashed date keeps the text format
}

TEST_F(ExcelTest, TotalsStandUnderTheirColumnsAndTheListStaysOnItsRow)
{
    auto list = fixtureList(tmp.db(), 3);
    for (const bool numbered : {false, true}) {
        list->setRecNo(1);
        TQZExcel excel;
        excel.DataSet = list.get();
        excel.ReportName = QStringLiteral("客户列表");
        excel.ID = numbered;
        const QString file = saveAs(numbered ? QStringLiteral("numbered.xlsx") : QStringLiteral("plain.xlsx"));
        excel.ExportToExcel(columns, {}, {{}, {QStringLiteral("合计"), {}}, {QStringLiteral("63"), {}}, {}});
        const auto cells = readSheet(file);
        const int first = numbered ? 1 : 0;
        EXPECT_EQ(cells.value(QString(QChar('A' + first + 2)) + QStringLiteral("1")).text, QStringLiteral("金额"));
        EXPECT_EQ(rowText(cells, 5, 5), numbered ? QStringLiteral("||合计|63|") : QStringLiteral("|合计|63||"));
        // The list stands where the clerk left it: the next edit opens the same record.
        EXPECT_EQ(list->recNo(), 1) << numbered;
        EXPECT_FALSE(list->eof());
    }
}

TEST_F(ExcelTest, NumbersAreNumbersRoundedToTheDecimalsOfTheirKind)
{
    const auto cells = exported(
        "T_SUMS",
        {QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 3 WHERE FORM_NAME = '产品销售单价'"),
         QStringLiteral("CREATE TABLE T_SUMS (NAME VARCHAR(20), SELL_GAIN_MONEY NUMERIC, DETAIL_ORDER_PRICE NUMERIC, "
                        "DETAIL_ORDER_NUMBER NUMERIC, BILL_ORDER_MONEY NUMERIC)"),
         QStringLiteral("INSERT INTO T_SUMS VALUES ('甲', 4772.639999999999, 3.14159, 2.0000000000004, 123456789.5), "
                        "('乙', 2678.1000000000004, NULL, 0.5, -0.004)")},
        {{QStringLiteral("NAME"), QStringLiteral("名称")},
         {QStringLiteral("SELL_GAIN_MONEY"), QStringLiteral("销售利润")},
         {QStringLiteral("DETAIL_ORDER_PRICE"), QStringLiteral("产品单价")},
         {QStringLiteral("DETAIL_ORDER_NUMBER"), QStringLiteral("订购数量")},
         {QStringLiteral("BILL_ORDER_MONEY"), QStringLiteral("订单金额")}},
        {{}, {QStringLiteral("7450.740000000001"), {}}, {}, {QStringLiteral("2.5000000000004"), {}}, {}});
    // Amounts by the bill money's decimals, prices by the unit price's, other numbers up to six.
    EXPECT_EQ(rowText(cells, 2, 5).toStdString(), "甲|4772.64|3.142|2|123456789.5");
    EXPECT_EQ(rowText(cells, 3, 5).toStdString(), "乙|2678.1||0.5|0");
    EXPECT_EQ(rowText(cells, 4, 5).toStdString(), "|7450.74||2.5|");
    for (const char* ref : {"B2", "C2", "D2", "E2", "B3", "E3", "B4", "D4"})
        EXPECT_FALSE(cells.value(QString::fromLatin1(ref)).string) << ref << " is a number a spreadsheet adds";
}

TEST_F(ExcelTest, DatesAreDateCellsAndAmountsAndPricesShowTheDecimalsOfTheirKind)
{
    const auto cells = exported(
        "T_KINDS",
        {QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 3 WHERE FORM_NAME = '产品销售单价'"),
         QStringLiteral("CREATE TABLE T_KINDS (NAME VARCHAR(20), ORDER_DATE DATE, BILL_ORDER_MONEY NUMERIC, "
                        "DETAIL_ORDER_PRICE NUMERIC, DETAIL_ORDER_NUMBER NUMERIC)"),
         QStringLiteral("INSERT INTO T_KINDS VALUES ('甲', '2025-03-01', 6740.7, 3.14159, 2), ('乙', NULL, 10, 2.5, 0.5)")},
        {{QStringLiteral("NAME"), QStringLiteral("名称")},
         {QStringLiteral("ORDER_DATE"), QStringLiteral("订单日期")},
         {QStringLiteral("BILL_ORDER_MONEY"), QStringLiteral("订单金额")},
         {QStringLiteral("DETAIL_ORDER_PRICE"), QStringLiteral("产品单价")},
         {QStringLiteral("DETAIL_ORDER_NUMBER"), QStringLiteral("订购数量")}},
        {{QStringLiteral("合计"), {}}, {}, {QStringLiteral("6750.7"), {}}, {}, {QStringLiteral("2.5"), {}}});
    // "ref type format value": s a shared text, n a number; the format of its style.
    const auto cell = [&](const char* ref) {
        const Cell c = cells.value(QString::fromLatin1(ref));
        return (QString::fromLatin1(ref) + ' ' + (c.string ? 's' : 'n') + ' ' + (c.format.isEmpty() ? QStringLiteral("General") : c.format)
                + ' ' + c.text)
            .toStdString();
    };
    EXPECT_EQ(cell("B2"), "B2 n yyyy-mm-dd 45717"); // the day 2025-03-01 counts from 1900
    EXPECT_EQ(cell("C2"), "C2 n 0.00 6740.7");
    EXPECT_EQ(cell("D2"), "D2 n 0.000 3.142");
    EXPECT_EQ(cell("E2"), "E2 n General 2");
    EXPECT_FALSE(cells.contains(QStringLiteral("B3"))); // no date, no cell
    EXPECT_EQ(cell("D3"), "D3 n 0.000 2.5");
    // The totals row with its caption; each total in its column's format.
    EXPECT_EQ(cell("A4"), "A4 s General 合计");
    EXPECT_EQ(cell("C4"), "C4 n 0.00 6750.7");
    EXPECT_EQ(cell("E4"), "E4 n General 2.5");
}

TEST_F(ExcelTest, WithoutNumberingOrCaptionsTheTitlesMoveUp)
{
    auto list = fixtureList(tmp.db(), 1);
    TQZExcel excel;
    excel.DataSet = list.get();
    excel.ReportName = QStringLiteral("客户");
    saveAs();
    excel.ExportToExcel({{QStringLiteral("NAME"), QStringLiteral("客户名称")}, {}, {QStringLiteral("MONEY"), QStringLiteral("金额")}},
                        {{QStringLiteral("晨帆"), {}}}, {});
    ASSERT_EQ(opened.size(), 1);
    const auto cells = readSheet(opened[0]);
    EXPECT_EQ(rowText(cells, 1, 3), QStringLiteral("晨帆||"));
    EXPECT_EQ(rowText(cells, 2, 3), QStringLiteral("客户名称||金额"));
    EXPECT_EQ(rowText(cells, 3, 3), QStringLiteral("华东客户1||10.5"));
    EXPECT_EQ(cells.size(), 5);
}

TEST_F(ExcelTest, LongCodesAndNumbersStayText)
{
    struct Case {
        const char* value;
        bool text;
    } cases[] = {
        {"123456789", true},     {"12345678", false},   {"1234567.89", false}, {"12345678901", true},
        {"2003-05-01", true},    {"华东客户", false},     {"华东客户名", true},      {"K0001", false},
        {"123456.7890", true},   {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQZExcel::KeepsAsText(QString::fromUtf8(c.value)), c.text) << c.value;

    // In the workbook: text cells carry the text format, numbers are numbers.
    tmp.db().exec(QStringLiteral("CREATE TABLE T_CODES (CODE VARCHAR(20))"));
    for (const char* v : {"123456789", "12345678", "1234567.89", "华东客户名"})
        tmp.db().exec(QStringLiteral("INSERT INTO T_CODES VALUES (:V)"), {{"V", QString::fromUtf8(v)}});
    qz::Query q;
    q.setDatabaseName(DbName());
    q.setSql(QStringLiteral("SELECT CODE FROM T_CODES ORDER BY ") + qz::Dialect::insertionOrder());
    q.open();
    TQZExcel excel;
    excel.DataSet = &q;
    excel.ReportName = QStringLiteral("codes");
    saveAs();
    excel.ExportToExcel({{QStringLiteral("CODE"), QStringLiteral("编码")}}, {}, {});
    ASSERT_EQ(opened.size(), 1);
    const auto cells = readSheet(opened[0]);
    const Cell nine = cells.value(QStringLiteral("A2"));
    EXPECT_TRUE(nine.string && nine.styled);
    EXPECT_EQ(nine.text, QStringLiteral("123456789"));
    EXPECT_FALSE(cells.value(QStringLiteral("A3")).string);
    EXPECT_FALSE(cells.value(QStringLiteral("A4")).string);
    EXPECT_TRUE(cells.value(QStringLiteral("A5")).styled);
}

TEST_F(ExcelTest, RefusalsComeInOrderAndWriteNothing)
{
    auto list = fixtureList(tmp.db(), 0);
    qz::Query closed;
    struct Case {
        qz::DataSet* dataSet;
        const char* name;
        const char* message;
    } cases[] = {
        {nullptr, "客户列表", "没有数据源"},
        {&closed, "客户列表", "没有数据源"},
        {list.get(), "   ", "没有报表名称"},
        {list.get(), "客户列表", "没有数据"},
    };
    for (const Case& c : cases) {
        seam.clear();
        TQZExcel excel;
        excel.DataSet = c.dataSet;
        excel.ReportName = QString::fromUtf8(c.name);
        excel.ExportToExcel(columns, {}, {});
        ASSERT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(seam.offeredSaves.empty()); // refused before asking where
        EXPECT_EQ(seam.messages[0].caption, QStringLiteral("提示信息"));
        EXPECT_TRUE(excel.LastFile().isEmpty());
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExcelTest, FailuresAfterTheStartAreTold)
{
    auto list = fixtureList(tmp.db(), 2);
    const QString noExcel = QStringLiteral("必须安装Microsoft Excel才能将数据导出到Excel中 ");
    // A worksheet name that a workbook refuses ends the export before anything is written.
    for (const char* name : {"a:b", "一个超过三十一个字符的工作表名称一个超过三十一个字符的工作表名称"}) {
        seam.clear();
        TQZExcel excel;
        excel.DataSet = list.get();
        excel.ReportName = QString::fromUtf8(name);
        const QString file = saveAs();
        excel.ExportToExcel(columns, {}, {});
        EXPECT_EQ(seam.texts(), QStringList{noExcel}) << name;
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));
        EXPECT_TRUE(excel.LastFile().isEmpty());
    }
    EXPECT_TRUE(opened.isEmpty());

    // A column naming a missing field stops in the first data row; the titles stay.
    seam.clear();
    TQZExcel excel;
    excel.DataSet = list.get();
    excel.ReportName = QStringLiteral("客户列表");
    saveAs();
    excel.ExportToExcel({{QStringLiteral("NAME"), QStringLiteral("客户名称")}, {QStringLiteral("NO_SUCH"), QStringLiteral("无")}}, {}, {});
    ASSERT_EQ(seam.texts().size(), 2);
    EXPECT_EQ(seam.texts()[0], QStringLiteral("Excel打开过程发生错误"));
    ASSERT_EQ(opened.size(), 1);
    const auto cells = readSheet(opened[0]);
    EXPECT_EQ(rowText(cells, 1, 2), QStringLiteral("客户名称|无"));
    EXPECT_EQ(cells.size(), 2);

    // Nothing on the desktop opens the workbook: it is written all the same, and the user told where.
    seam.clear();
    openedFiles.opens = false;
    const QString kept = saveAs(QStringLiteral("kept"));
    excel.ExportToExcel(columns, {}, {});
    ASSERT_EQ(seam.texts().size(), 2);
    EXPECT_EQ(seam.texts()[1], QStringLiteral("没有能打开Excel文件的程序，文件保存在：\n") + QDir::toNativeSeparators(kept) + ".xlsx");
    EXPECT_TRUE(QFileInfo(kept + ".xlsx").isFile()); // the extension added
}

TEST_F(ExcelTest, TheUserChoosesWhereAndWhetherToOpen)
{
    auto list = fixtureList(tmp.db(), 2);
    TQZExcel excel;
    excel.DataSet = list.get();
    excel.ReportName = QStringLiteral("客户列表");
    // Cancelling the save dialog writes nothing and says nothing.
    excel.ExportToExcel(columns, {}, {});
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_TRUE(excel.LastFile().isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{});

    // An older file of the name is replaced whole; "否" leaves the workbook unopened.
    const QString file = saveAs();
    qz::test::writeFile(file, "old");
    seam.answers.push_back(qz::ui::No);
    excel.ExportToExcel(columns, {}, {});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(excel.LastFile(), file);
    EXPECT_EQ(rowText(readSheet(file), 2, 2), QStringLiteral("K0001|华东客户1"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("book.xlsx")});
}

TEST_F(ExcelTest, ALongExportShowsTheProgressWindow)
{
    auto list = fixtureList(tmp.db(), TQZExcel::kProgressRows + 1);
    TQZExcel excel;
    excel.DataSet = list.get();
    excel.ReportName = QStringLiteral("客户列表");
    int progressShown = 0;
    // The progress window is up while the rows are written: a timer looks for it.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TThreadForm*>(w) && w->isVisible())
                ++progressShown;
    });
    probe.start(0);
    saveAs();
    excel.ExportToExcel(columns, {}, {});
    probe.stop();
    EXPECT_GT(progressShown, 0);
    ASSERT_EQ(opened.size(), 1);
    const auto cells = readSheet(opened[0]);
    EXPECT_EQ(cells.value(QStringLiteral("A%1").arg(TQZExcel::kProgressRows + 2)).text,
              QStringLiteral("K%1").arg(TQZExcel::kProgressRows + 1));
}
