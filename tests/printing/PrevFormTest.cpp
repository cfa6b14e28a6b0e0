// The preview window over a fixture list: saved margins, the margin dialog
// and its table row, the layout choice, paging, print to PDF, Excel, keys.
#include "PrintingFixture.h"
#include "QZPrinter.h"
#include "QZSettings.h"
#include "TPrevForm.h"
#include "TQZEdit.h"
#include "TQZPreview.h"
#include "TSelectItemForm.h"
#include "TSetPrintForm.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace printingtest;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Drives the preview window the way a list window does: openPreview builds the query, the report
// and the window, and the tests then click buttons or send keys. Dialogs and file names are
// answered through the seam, so an answer must be queued before the click or key that needs it.
// Results are read from the seam's messages and titles, the margin table, the settings and the
// written files. The printer choice and gPrevForm outlive a single test, so set-up and tear-down
// put them back.
class PrevFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qz::printer::reset();
        qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName());
    }
    void TearDown() override
    {
        // The window points at the fixture's report and query, so it must go before those members
        // are destroyed. gPrevForm turns null when its window is freed, so one that is already
        // gone is not deleted twice.
        if (gPrevForm)
            delete gPrevForm.data();
        qz::printer::reset();
    }
    // What a list window does in its preview handler.
    TPrevForm* openPreview(int rows, bool setReport = true)
    {
        // A second call in the same test frees the query of the previous window, so that window
        // must be gone by then.
        list = fixtureList(tmp.db(), rows);
        defineReport(report, list.get(), 38);
        gPrevForm = new TPrevForm;
        // This comes before Prepare because it may replace the report's margins with saved ones,
        // and Prepare fixes the layout. The two 20s are the sums that top and bottom, and left and
        // right, have to keep.
        if (setReport)
            gPrevForm->SetReport(&report, 20, 20);
        gPrevForm->Button_Excel->setVisible(true);
        gPrevForm->ExcelColumns = {{QStringLiteral("NO_ID"), QStringLiteral("客户编号")},
                                   {QStringLiteral("NAME"), QStringLiteral("客户名称")}};
        gPrevForm->ExcelRowNumbers = true;
        gPrevForm->QZExcel->DataSet = list.get();
        gPrevForm->QZExcel->ReportName = report.Title;
        report.Prepare();
        gPrevForm->SetPreview(&report);
        gPrevForm->show();
        return gPrevForm;
    }
    QString status() const { return gPrevForm->sbarPrint->currentMessage(); }
    QVariantList marginRow()
    {
        // The values come back in the order top, bottom, left, right, as doubles so that they
        // compare equal whatever number type the database returns. Without a row the list is empty
        // and a comparison simply fails.
        QSqlQuery q = tmp.db().select(QStringLiteral("SELECT TOP_MARGIN, BUTTOM_MARGIN, LEFT_MARGIN, RIGHT_MARGIN "
                                                     "FROM SYS_PRINT_TABLE WHERE PRINT_NAME = 'RepList'"));
        if (!q.next())
            return {};
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    }
    // Answers the margin dialog: types top and left, presses OK.
    void answerMargins(const QString& top, const QString& left)
    {
        // The handler runs only when the dialog opens, after this function has returned, so it
        // holds the texts by value. Only top and left are typed; bottom and right follow from the
        // sums.
        seam.modalHandlers.push_back([top, left](QDialog& d) {
            auto& f = dynamic_cast<TSetPrintForm&>(d);
            f.show();
            f.QZEdit1->setText(top);
            f.QZEdit3->setText(left);
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
            return f.result();
        });
    }

    // Members are destroyed from last to first: the report goes before its query, and the query
    // before its database.
    TempDatabase tmp;
    ScriptedSeam seam;
    std::unique_ptr<qz::Query> list;
    TQZListReport report;
    OpenedFiles openedFiles;
    // A reference into openedFiles, so it must be declared after it.
    QStringList& opened = openedFiles.files;
    QTemporaryDir out;
};

} // namespace

TEST_F(PrevFormTest, SavedMarginsApplyOnlyBetweenZeroAndTwenty)
{
    // Each margin is judged alone and both limits are excluded: 0, -3 and 20 are passed over, so
    // top, bottom and left keep 12, 13 and 14, while 19.5 replaces the right margin of 15.
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_PRINT_TABLE VALUES ('RepList', 0, -3, 20, 19.5)"));
    // The row of another report must not be picked up; the report's object name selects the row.
    tmp.db().exec(QStringLiteral("INSERT INTO SYS_PRINT_TABLE VALUES ('RepOther', 7, 8, 9, 6)"));
    report.setObjectName(QStringLiteral("RepList"));
    report.Margins = {12, 13, 14, 15};
    TPrevForm f;
    // The form is never shown here, so visibility is asked relative to the form itself.
    EXPECT_FALSE(f.Button_Set->isVisibleTo(&f));
    f.SetReport(&report, 20, 20);
    EXPECT_TRUE(f.Button_Set->isVisibleTo(&f));
    EXPECT_EQ(f.VerticalTotal, 20);
    EXPECT_EQ(report.Margins.Top, 12);
    EXPECT_EQ(report.Margins.Bottom, 13);
    EXPECT_EQ(report.Margins.Left, 14);
    EXPECT_EQ(report.Margins.Right, 19.5);

    // A report without a row keeps its designed margins.
    TQZListReport none;
    none.setObjectName(QStringLiteral("RepNone"));
    f.SetReport(&none, 20, 20);
    EXPECT_EQ(none.Margins.Top, 10);
    EXPECT_EQ(none.Margins.Right, 10);
}

TEST_F(PrevFormTest, MarginDialogInsertsThenUpdatesTheReportsRow)
{
    TPrevForm* f = openPreview(3);
    const QSizeF page = report.PageSizeUnits();
    answerMargins(QStringLiteral("15"), QStringLiteral("8"));
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("报表边距设置窗口")});
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请关闭打印预览窗口后，再重新打开")});
    // Each pair adds up to 20: top 15 leaves 5 for the bottom, left 8 leaves 12 for the right.
    EXPECT_EQ(marginRow(), (QVariantList{15.0, 5.0, 8.0, 12.0}));
    EXPECT_EQ(report.Margins.Top, 15);
    EXPECT_EQ(report.Margins.Right, 12);
    EXPECT_EQ(report.PageSizeUnits(), page); // the pages built keep their layout

    seam.clear();
    answerMargins(QStringLiteral("6"), QStringLiteral("9"));
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    EXPECT_EQ(marginRow(), (QVariantList{6.0, 14.0, 9.0, 11.0}));
    // Still one row: the second save updated the first instead of adding to it.
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_PRINT_TABLE")).toInt(), 1);

    // Closing the dialog changes nothing; a failed save is told, the report keeps the new margins.
    seam.clear();
    // No answer is queued, so the dialog ends unconfirmed and no message follows.
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    EXPECT_TRUE(seam.messages.empty());
    tmp.db().exec(QStringLiteral("DROP TABLE SYS_PRINT_TABLE"));
    answerMargins(QStringLiteral("4"), QStringLiteral("4"));
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    // The save error is told first, and the notice to reopen the window still follows it.
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("设置参数保存错误"), QStringLiteral("请关闭打印预览窗口后，再重新打开")}));
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("错误信息"));
    EXPECT_EQ(report.Margins.Top, 4);
}

TEST_F(PrevFormTest, WithoutAReportTheMarginSetUpRefuses)
{
    TPrevForm* f = openPreview(1, false);
    // Without SetReport the button stays hidden, so it is shown by hand to be clicked.
    f->Button_Set->show();
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有报表对象")});
    EXPECT_TRUE(seam.modalTitles.empty());
}

TEST_F(PrevFormTest, LayoutChoiceIsStoredOnlyWhenItChanges)
{
    TPrevForm* f = openPreview(1, false);
    // In this mode the same button offers layouts instead of margins, and no report has to be set.
    f->LayoutChoiceMode = true;
    f->LayoutKey = QStringLiteral("RepSumItemMoneyList");
    // The empty entry between the semicolons is dropped, so the landscape layout has index 1, not
    // 2.
    f->LayoutChoices = QStringLiteral("A4;;A4横向打印");
    f->LayoutIndex = 0;
    f->Button_Set->show();
    auto choose = [this](int index) {
        seam.modalHandlers.push_back([index](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemQueryForm&>(d);
            EXPECT_EQ(form.RadioGroup->Items(), (QStringList{QStringLiteral("A4"), QStringLiteral("A4横向打印")}));
            form.RadioGroup->SetItemIndex(index);
            form.Button_okClick();
            return form.result();
        });
    };
    choose(0); // the layout in use
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("打印设置")});
    EXPECT_TRUE(seam.messages.empty());
    // Confirming the index already in use writes no setting and asks for no reopening.
    EXPECT_TRUE(qz::Settings::read(f->LayoutKey).isEmpty());

    choose(1);
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    EXPECT_EQ(f->LayoutIndex, 1);
    EXPECT_EQ(qz::Settings::read(f->LayoutKey), QStringLiteral("1"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请关闭打印预览窗口后，再重新打开")});

    // No choices: nothing is offered.
    f->LayoutChoices.clear();
    seam.modalTitles.clear();
    QTest::mouseClick(f->Button_Set, Qt::LeftButton);
    EXPECT_TRUE(seam.modalTitles.empty());
}

TEST_F(PrevFormTest, PagingZoomAndTheStatusBar)
{
    TPrevForm* f = openPreview(77); // three pages
    EXPECT_EQ(f->windowTitle(), QStringLiteral("打印预览窗口"));
    // The first status text has no space after the comma, while the one written on paging has;
    // both are compared exactly.
    EXPECT_EQ(status(), QStringLiteral("总共3页,第1页"));
    // Next on the last page and previous on the first must stay where they are.
    struct Step {
        QToolButton* button;
        int page;
    } steps[] = {{f->sbtnNext, 2}, {f->sbtnEnd, 3}, {f->sbtnNext, 3}, {f->sbtnPre, 2},
                 {f->sbtnFirst, 1}, {f->sbtnPre, 1}};
    for (const Step& s : steps) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(f->OwnQRPre->PageNumber(), s.page);
        EXPECT_EQ(status(), QStringLiteral("总共3页, 第%1页").arg(s.page));
    }
    QTest::mouseClick(f->sbtn100, Qt::LeftButton);
    EXPECT_EQ(f->OwnQRPre->Zoom(), 100);
    // Ctrl+P opens the printer set-up; cancelled, the printer stays.
    QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("打印机设定")});
    EXPECT_EQ(qz::printer::currentPrinter(), qz::printer::pdfPrinterName());
    QTest::keyClick(f, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f->OwnQRPre->Zoom(), 101);
    QTest::keyClick(f, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f->OwnQRPre->Zoom(), 99);
    f->resize(600, 500);
    f->showNormal();
    // The size is set again because showNormal may bring back an earlier geometry.
    f->resize(600, 500);
    QTest::mouseClick(f->sbtnAll, Qt::LeftButton);
    EXPECT_LT(f->OwnQRPre->Zoom(), 60);
    EXPECT_LE(f->OwnQRPre->widget()->height(), f->OwnQRPre->viewport()->height());
}

TEST_F(PrevFormTest, FixtureListPrintsToPdfAndExportsToExcel)
{
    TPrevForm* f = openPreview(39);
    const QString file = out.filePath(QStringLiteral("客户列表.pdf"));
    // Answers one request for a file name. The second F11 below finds the queue empty, which
    // counts as cancelling.
    seam.files.push_back(file);
    QTest::keyClick(f, Qt::Key_F11);
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(pdfPages(file), 2);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("客户列表")));
    EXPECT_TRUE(text.contains(QStringLiteral("华东客户39")));

    // Cancelling the file name prints nothing.
    QTest::keyClick(f, Qt::Key_F11);
    EXPECT_TRUE(seam.messages.empty());

    seam.files.push_back(out.filePath(QStringLiteral("客户列表.xlsx")));
    QTest::mouseClick(f->Button_Excel, Qt::LeftButton);
    // The next line reads the first entry, so the test must stop here if no file was opened.
    ASSERT_EQ(opened.size(), 1);
    const auto cells = readSheet(opened[0]);
    EXPECT_EQ(rowText(cells, 1, 3), QStringLiteral("序号|客户编号|客户名称"));
    // Sheet rows count from 1 and the titles take the first, so customer 39 stands in row 40.
    EXPECT_EQ(rowText(cells, 40, 3), QStringLiteral("39|K0039|华东客户39"));
}

TEST_F(PrevFormTest, F4AndEscapeCloseAndFreeTheWindow)
{
    for (int key : {int(Qt::Key_F4), int(Qt::Key_Escape)}) {
        TPrevForm* f = openPreview(1);
        QTest::keyClick(f, Qt::Key(key));
        EXPECT_FALSE(f->isVisible());
        // Closing only schedules the deletion, and no event loop runs here to carry it out, so it
        // is forced. After this line f points to a freed window, which is why its visibility is
        // checked before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gPrevForm.isNull());
    }
}
