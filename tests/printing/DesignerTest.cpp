// The template designer driven through its real window offscreen: tables
// drawn with its commands, fields bound by caption, alignment and fonts,
// saving into the catalogue (the body lands under the right PRINT_ID, a second
// save as renames), the page set-up and the close question.
#include "DialogScripts.h"
#include "ReportGridFixture.h"
#include "TQZEdit.h"
#include "TReportCellDialogs.h"
#include "TReportGrid.h"
#include "TReportMeasurer.h"
#include "TReportPageDialogs.h"
#include "TReportRunTime.h"
#include "TQZQuery.h"
#include "TReportTemplateStore.h"
#include "TSavePrintTableForm.h"
#include "TSelectItemForm.h"
#include "TTavloForm.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace reportgrid;

namespace {

using namespace dialogscripts;

// Used both by the row SetUp seeds and by open(), so the designer always works on an index that
// already holds one template.
const QString kIndex = QStringLiteral("EmployeeFormMaster");
const QString kBodies = QStringLiteral("SYS_PRINT_DATA_TABLE");
// The template no save may touch. Tests that count catalogue rows include it: a size of 1 means
// nothing was added, 2 means one template was.
const QString kOtherId = QStringLiteral("BX260101000009");

// Each test draws in a real designer window over a temporary database. The commands run their
// dialogs modally, so the answers are queued in `seam` before the command is triggered, in the
// order the dialogs ask for them: handlers for the windows, `files` for the paths, `answers` for
// the message boxes.
class DesignerTest : public PdfSeamTest {
protected:
    void SetUp() override
    {
        PdfSeamTest::SetUp();
        // The seeded template has a row in both tables, title and body. Its body is plain bytes
        // and not a loadable template, because it is only compared, to show that a save wrote
        // under another id.
        db().exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) "
                                 "VALUES (:I, :ID, '其它', 'M')"),
                  {{"I", kIndex}, {"ID", kOtherId}});
        db().exec(QStringLiteral("INSERT INTO SYS_PRINT_DATA_TABLE (PRINT_ID, PRINT_TABLE) VALUES (:ID, :B)"),
                  {{"ID", kOtherId}, {"B", QByteArray("other body")}});
    }
    void TearDown() override
    {
        // Destroys the window while the base fixture is still set up. Left to the member's
        // destructor, it would outlive PdfSeamTest::TearDown, which runs before the fixture's
        // members are destroyed.
        d.reset();
        PdfSeamTest::TearDown();
    }
    qz::Database& db() { return tmp.db(); }

    // The designer for "M" templates of the index, bodies in the body table, shown.
    TTavloForm& open(TPrintFieldsArray fields = {{"NAME", "姓名", "M", true, false},
                                                 {"QTY", "数量", "D", false, true},
                                                 {"CODE", "编号", "M", true, true},
                                                 {"HIDDEN", "", "M", true, true}})
    {
        // Replaces the window of an earlier open() in the same test, so a reference from that call
        // must not be used afterwards.
        d.reset(TQZForm::Create<TTavloForm>());
        // The default fields cover the cases of the two lists. The two flags decide, not the
        // letter before them: "姓名" goes to the master list, "数量" to the detail list, "编号" to both
        // although its letter is M, and the field without a caption to neither.
        d->PrintFields = std::move(fields);
        d->PrintIndex = kIndex;
        d->PrintType = QStringLiteral("M");
        d->BodyTable = kBodies;
        d->show();
        // The window opens maximised, so that state is taken off before the resize; the size then
        // does not depend on the screen the tests run on.
        d->setWindowState(Qt::WindowNoState);
        d->resize(1200, 1300);
        return *d;
    }
    // Looked up through `d` at each call, so it follows the window when a test opens another one.
    // A kept reference would not.
    TReportControl& g() { return d->ReportControl1->Control(); }
    // A table drawn through "新建表格".
    void newTable(const char* rows, const char* columns)
    {
        // Queued before the trigger, which returns only once the dialog is closed. Edit1 takes the
        // rows and Edit2 the columns: newTable("3", "4") gives three lines.
        seam.modalHandlers.push_back(on<TfrmNewTable>([=](TfrmNewTable& f) {
            f.Edit1->setText(QString::fromLatin1(rows));
            f.Edit2->setText(QString::fromLatin1(columns));
            QTest::mouseClick(f.OkButton, Qt::LeftButton);
        }));
        d->NewTable->trigger();
    }
    // The page settings with a custom paper of the given millimetres, then "确定" or "取消".
    void pageSetUp(const char* width, const char* height, bool confirm)
    {
        // SpeedButton2 opens the paper choice and then the custom paper dialog from inside this
        // handler, so the two answers queued below are used up before the last click here. With
        // `confirm` false the paper has therefore been accepted and only the page settings around
        // it are refused.
        seam.modalHandlers.push_back(on<TMarginkForm>([confirm](TMarginkForm& m) {
            QTest::mouseClick(m.SpeedButton2, Qt::LeftButton);
            QTest::mouseClick(confirm ? m.BitBtn1 : m.BitBtn2, Qt::LeftButton);
        }));
        seam.modalHandlers.push_back(choose(0));
        seam.modalHandlers.push_back(on<TSetPrintPaperForm>([=](TSetPrintPaperForm& p) {
            p.QZEdit1->setText(QString::fromLatin1(width));
            p.QZEdit2->setText(QString::fromLatin1(height));
            QTest::mouseClick(p.Button_ok, Qt::LeftButton);
        }));
        d->MarginSetting->trigger();
    }
    // A click on a cell of the grid widget at zoom 100.
    void clickCell(int line, int cell, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (d->Zoom != 100)
            d->UpdateOldies(); // a click at another zoom only restores 100
        // The offset of 8 and 6 lands inside the cell and away from its edges, where a press would
        // start a column drag instead of selecting.
        const TReportCell* c = cellAt(g(), line, cell);
        QTest::mouseClick(d->ReportControl1, Qt::LeftButton, mods, {c->FCellRect.Left + 8, c->FCellRect.Top + 6});
    }
    void pick(QListWidget* list, const QString& caption)
    {
        // A caption that is not in the list gives a null item through value(0) and leaves nothing
        // picked, so the binding that follows fails its check instead of the test reading past the
        // end.
        list->setCurrentItem(list->findItems(caption, Qt::MatchExactly).value(0));
    }
    // "另存为" into the catalogue with the title.
    void saveAsCatalogue(const QString& title)
    {
        // Choice 0 of the save question is the catalogue and leads to the title dialog. The tests
        // that save to a file answer 1 and queue a path in seam.files.
        seam.modalHandlers.push_back(choose(0));
        seam.modalHandlers.push_back(on<TSavePrintTableForm>([=](TSavePrintTableForm& f) {
            f.QZEdit1->setText(title);
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        }));
        d->FileSave->trigger();
    }
    // Titles by PRINT_ID, the seeded "其它" included.
    QMap<QString, QString> catalogue() { return dialogscripts::catalogue(db()); }
    QByteArray body(const QString& id)
    {
        return db().scalar(QStringLiteral("SELECT PRINT_TABLE FROM SYS_PRINT_DATA_TABLE WHERE PRINT_ID = :ID"),
                           {{"ID", id}})
            .toByteArray();
    }

    // The order of these members matters. The measurer stands before the scope built from it and
    // the window comes last; since members are destroyed in reverse, neither the window nor the
    // scope outlives what it was set up with.
    TQtReportMeasurer cjk{{QStringLiteral("Noto Sans CJK SC")}, false, 96, 96};
    MeasurerScope measurerScope{cjk};
    qz::test::TempDatabase tmp;
    std::unique_ptr<TTavloForm> d;
};

} // namespace

// The starting state the other tests move away from: an untouched designer counts as saved and is
// in neither file mode nor catalogue mode.
TEST_F(DesignerTest, OpensEmptyWithTheFieldListsOfItsPrintFields)
{
    TTavloForm& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("[无报表]"));
    EXPECT_TRUE(f.Saved);
    EXPECT_FALSE(f.FileMode);
    EXPECT_FALSE(f.CatalogueMode);
    EXPECT_EQ(f.fontsize->currentText(), QStringLiteral("9"));
    // No "宋体" here: the family that stands in for it.
    EXPECT_TRUE((QStringList{QStringLiteral("宋体")} + ReportFontFamilies()).contains(f.fontbox->currentText()))
        << f.fontbox->currentText().toStdString();
    auto items = [](QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    };
    // A field with both flags is offered twice; one without a caption nowhere.
    EXPECT_EQ(items(f.MasterListBox), (QStringList{QStringLiteral("姓名"), QStringLiteral("编号")}));
    EXPECT_EQ(items(f.DetailListBox), (QStringList{QStringLiteral("数量"), QStringLiteral("编号")}));
    // The page of the printer, known from creation.
    EXPECT_GT(g().FSavedPageWidth, 0);
}

// Binding needs both a current cell and a chosen field; when either is missing there is a message
// and no change. The brackets tell the lists apart: a master field is written as {caption}, a
// detail field as [caption].
TEST_F(DesignerTest, FieldsAreBoundByCaptionIntoTheSelectedCells)
{
    TTavloForm& f = open();
    // No current cell: the box, nothing bound.
    pick(f.MasterListBox, QStringLiteral("姓名"));
    QTest::mouseClick(f.SpeedButton18, Qt::LeftButton);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("请先选择单元格!!!"));
    EXPECT_TRUE(f.Saved);

    newTable("3", "4");
    ASSERT_EQ(g().LineCount(), 3);
    EXPECT_TRUE(f.FileMode);
    EXPECT_FALSE(f.CatalogueMode);
    EXPECT_FALSE(f.Saved);
    // Drawing the table cleared the flag. It is set again by hand so that the refused binding
    // below can be seen to leave it alone.
    f.Saved = true;
    clickCell(0, 0);
    clickCell(0, 1, Qt::ShiftModifier);
    seam.clear();
    // No field chosen in the detail list.
    QTest::mouseClick(f.SpeedButton9, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有选择数据字段")});
    EXPECT_TRUE(f.Saved);

    // With cells selected the bold button is a change by itself, even before any field is bound.
    f.bold->click();
    EXPECT_FALSE(f.Saved);
    f.Saved = true;
    QTest::mouseClick(f.SpeedButton18, Qt::LeftButton);
    EXPECT_EQ(cellAt(g(), 0, 0)->FText, QStringLiteral("{姓名}"));
    EXPECT_EQ(cellAt(g(), 0, 1)->FText, QStringLiteral("{姓名}"));
    EXPECT_EQ(cellAt(g(), 0, 2)->FText, QString());
    EXPECT_EQ(cellAt(g(), 0, 1)->FLogFont.lfWeight, 700); // the tool-bar font goes with the field
    EXPECT_FALSE(f.Saved);

    clickCell(1, 2);
    pick(f.DetailListBox, QStringLiteral("编号"));
    QTest::mouseClick(f.SpeedButton9, Qt::LeftButton);
    EXPECT_EQ(cellAt(g(), 1, 2)->FText, QStringLiteral("[编号]"));

    // A variable between angle brackets, a number format on the selection.
    clickCell(2, 3);
    // Selecting an index from code does not send `activated`, which Qt keeps for a choice by the
    // user, so the signal is emitted by hand.
    f.Lsum->setCurrentIndex(f.Lsum->findText(QStringLiteral("PageNum/")));
    emit f.Lsum->activated(f.Lsum->currentIndex());
    EXPECT_EQ(cellAt(g(), 2, 3)->FText, QStringLiteral("<PageNum/>"));
    f.CellDispFormt->setCurrentIndex(2);
    emit f.CellDispFormt->activated(2);
    EXPECT_EQ(cellAt(g(), 2, 3)->FDispFormt, QStringLiteral("0.00"));
    expectLayout(g());
}

TEST_F(DesignerTest, AlignmentButtonsSetBothDirectionsOfTheSelection)
{
    TTavloForm& f = open();
    newTable("2", "2");
    clickCell(0, 0);
    clickCell(0, 1, Qt::ShiftModifier);
    // One group down, the other none: 3, drawn like 0.
    f.center1->click();
    EXPECT_EQ(cellAt(g(), 0, 0)->FHorzAlign, 1);
    EXPECT_EQ(cellAt(g(), 0, 1)->FVertAlign, 3);
    // Each button sends the state of both groups. After bottom1 the centring is still down and
    // goes along with it; right1 then replaces only the horizontal part, which leaves 2 in both
    // directions.
    f.bottom1->click();
    f.right1->click();
    EXPECT_EQ(cellAt(g(), 0, 1)->FHorzAlign, 2);
    EXPECT_EQ(cellAt(g(), 0, 1)->FVertAlign, 2);
    // A cell of the second line, outside the selection, keeps its default.
    EXPECT_EQ(cellAt(g(), 1, 0)->FHorzAlign, 0);
    EXPECT_FALSE(f.Saved);
}

// Follows one template through its saves: "另存为" creates the id, "保存" rewrites the body under it,
// and a further "另存为" changes the title but not the id.
TEST_F(DesignerTest, SaveAsWritesTheBodyOfItsOwnPrintIdAndASecondOneRenames)
{
    TTavloForm& f = open();
    newTable("2", "3");
    clickCell(0, 0);
    pick(f.MasterListBox, QStringLiteral("姓名"));
    QTest::mouseClick(f.SpeedButton18, Qt::LeftButton);
    saveAsCatalogue(QStringLiteral("员工卡片"));
    ASSERT_TRUE(f.CatalogueMode);
    EXPECT_TRUE(f.Saved);
    EXPECT_TRUE(IsTemplateId(f.PrintId));
    EXPECT_TRUE(f.PrintId.startsWith(QStringLiteral("BX")));
    // A copy, since the window it comes from is destroyed before the id is used for the last time.
    const QString id = f.PrintId;
    EXPECT_EQ(catalogue(), (QMap<QString, QString>{{kOtherId, QStringLiteral("其它")}, {id, QStringLiteral("员工卡片")}}));
    EXPECT_EQ(f.PrintName, QStringLiteral("员工卡片"));
    // Reading the stored bytes into a separate grid shows what was written, not what the designer
    // still holds in memory.
    TReportControl saved;
    ASSERT_TRUE(saved.LoadFromBytes(body(id)));
    EXPECT_EQ(saved.Line(0)->Cell(0)->FText, QStringLiteral("{姓名}"));

    // "保存" writes the changed template under the same id, nowhere else.
    clickCell(1, 1);
    pick(f.DetailListBox, QStringLiteral("数量"));
    QTest::mouseClick(f.SpeedButton9, Qt::LeftButton);
    EXPECT_FALSE(f.Saved);
    f.N29->trigger();
    EXPECT_TRUE(f.Saved);
    ASSERT_TRUE(saved.LoadFromBytes(body(id)));
    EXPECT_EQ(saved.Line(1)->Cell(1)->FText, QStringLiteral("[数量]"));
    EXPECT_EQ(body(kOtherId), QByteArray("other body"));

    // A second save as renames the row it added.
    saveAsCatalogue(QStringLiteral("员工卡片二"));
    // The id stays and the catalogue keeps two rows, the seeded one and this one.
    EXPECT_EQ(f.PrintId, id);
    EXPECT_EQ(catalogue().value(id), QStringLiteral("员工卡片二"));
    EXPECT_EQ(catalogue().size(), 2);

    // The template comes back through its id in another designer.
    d.reset(TQZForm::Create<TTavloForm>());
    // The former window is gone, so `f` must not be used from here on. Loading by id needs just
    // the body table and the id; the designer is not even shown.
    d->BodyTable = kBodies;
    d->PrintId = id;
    d->LoadTemplateById();
    EXPECT_TRUE(d->CatalogueMode);
    EXPECT_EQ(cellAt(g(), 1, 1)->FText, QStringLiteral("[数量]"));
}

TEST_F(DesignerTest, RefusedSavesLeaveTheCatalogueAlone)
{
    TTavloForm& f = open();
    newTable("1", "1");
    // The title dialog cancelled.
    seam.modalHandlers.push_back(choose(0));
    // Only the choice of the catalogue has an answer queued. The title dialog finds none and ends
    // as cancelled.
    d->FileSave->trigger();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("报表模板没有保存到数据库里")});
    EXPECT_EQ(catalogue().size(), 1);
    EXPECT_FALSE(f.CatalogueMode);
    // A missing body.
    seam.clear();
    // A well-formed id for which no body was stored.
    f.PrintId = QStringLiteral("BX000000000000");
    f.LoadTemplateById();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据库里没有找到报表模版文件")});
    EXPECT_FALSE(f.CatalogueMode);
    // The failed load leaves the drawn table in the grid.
    EXPECT_EQ(g().LineCount(), 1);
}

TEST_F(DesignerTest, PageSetUpOfA4GivesTheA4PageAndMarksTheTemplateChanged)
{
    TTavloForm& f = open();
    newTable("2", "2");
    // The size is typed in millimetres and must arrive as the grid's own units, both in the saved
    // page size and in the one used for the layout.
    pageSetUp("210", "297", true);
    EXPECT_EQ(g().FSavedPageWidth, kA4WidthUnits);
    EXPECT_EQ(g().FSavedPageHeight, kA4HeightUnits);
    EXPECT_EQ(g().FPageWidth, kA4WidthUnits);
    EXPECT_EQ(g().FPageHeight, kA4HeightUnits);
    EXPECT_FALSE(f.Saved);
    EXPECT_LE(f.Zoom, 100); // refitted, never above 100
}

// A custom paper chosen on a new template and cancelled: the designer shows
// the page it had, and its template is as saved.
TEST_F(DesignerTest, PageSetUpCancelledAfterACustomPaperLeavesTheTemplateAsItWas)
{
    TTavloForm& f = open();
    newTable("2", "2");
    f.Saved = true;
    // Taken after the table is drawn, so that only the effect of the cancelled dialog is compared.
    const int width = g().FSavedPageWidth, height = g().FSavedPageHeight, zoom = f.Zoom;
    // Comparing the whole template catches a change in anything it stores, not just in the two
    // page sizes.
    const QByteArray before = g().SaveToBytes();
    pageSetUp("100", "50", false);
    EXPECT_EQ(g().FSavedPageWidth, width);
    EXPECT_EQ(g().FSavedPageHeight, height);
    EXPECT_EQ(f.Zoom, zoom);
    EXPECT_EQ(g().SaveToBytes(), before);
    EXPECT_TRUE(f.Saved);
}

TEST_F(DesignerTest, CloseQuestionKeepsSavesOrDropsTheChanges)
{
    TTavloForm& f = open();
    newTable("2", "2");
    clickCell(0, 0);
    // A cancelled border dialog still counts as a change.
    f.CellBorderLine->trigger();
    EXPECT_FALSE(f.Saved);
    // Answers the question that close() asks about unsaved changes. Cancel refuses the close
    // event, so close() returns false and the window stays.
    seam.answers.push_back(qz::ui::Cancel);
    EXPECT_FALSE(f.close());
    EXPECT_EQ(seam.messages.back().caption, QStringLiteral("注意"));
    EXPECT_TRUE(f.isVisible());

    // Yes in file mode without a name asks save as; cancelling it closes unsaved.
    seam.answers.push_back(qz::ui::Yes);
    // No answer is queued for the save as choice, which therefore ends as cancelled. The window
    // closes all the same, and the catalogue still has only the seeded row.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(catalogue().size(), 1);

    // Yes into a named file writes it.
    QTemporaryDir dir;
    // open() destroys the first designer, so only `h` is valid from here.
    TTavloForm& h = open();
    newTable("1", "2");
    clickCell(0, 1);
    h.center1->click();
    // This name brings its own extension and is kept as it is.
    const QString path = dir.filePath(QStringLiteral("bill.Rep"));
    seam.modalHandlers.push_back(choose(1));
    seam.files.push_back(path);
    h.FileSave->trigger();
    EXPECT_EQ(h.windowTitle(), path);
    EXPECT_TRUE(h.Saved);
    // A change made after the save, so that answering Yes has something to write. The file already
    // has a name, and no save as is asked.
    clickCell(0, 0);
    h.right1->click();
    seam.answers.push_back(qz::ui::Yes);
    EXPECT_TRUE(h.close());
    TReportControl back;
    ASSERT_TRUE(back.LoadFromFile(path));
    // The 2 can only come from the save on closing; the 1 of the other cell was there from the
    // first save and must have survived it.
    EXPECT_EQ(back.Line(0)->Cell(0)->FHorzAlign, 2);
    EXPECT_EQ(back.Line(0)->Cell(1)->FHorzAlign, 1);
}

TEST_F(DesignerTest, OpenFromTheCatalogueLoadsTheChosenBodyAndCloseEmptiesTheGrid)
{
    // A template of the catalogue with one bound cell.
    TReportControl stored;
    stored.SetPageSize(758, 1037);
    // The grid's own NewTable takes the columns first, unlike the newTable helper: this is one
    // line of two cells.
    stored.NewTable(2, 1);
    stored.SelectCell(stored.Line(0)->Cell(1));
    stored.SetCellText(QStringLiteral("{姓名}"));
    const QString id = QStringLiteral("BX260101000010");
    db().exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) "
                             "VALUES (:I, :ID, '员工卡片', 'M')"),
              {{"I", kIndex}, {"ID", id}});
    db().exec(QStringLiteral("INSERT INTO SYS_PRINT_DATA_TABLE (PRINT_ID, PRINT_TABLE) VALUES (:ID, :B)"),
              {{"ID", id}, {"B", stored.SaveToBytes()}});

    TTavloForm& f = open();
    seam.modalHandlers.push_back(choose(0));
    seam.modalHandlers.push_back(on<TSavePrintTableEditForm>([&](TSavePrintTableEditForm& e) {
        // The index has two rows here, so the dialog has to be moved to the wanted one before OK.
        // A failed ASSERT leaves only this handler, without pressing the button.
        ASSERT_TRUE(e.Query->locate(QStringLiteral("PRINT_ID"), {id}));
        QTest::mouseClick(e.button_Ok, Qt::LeftButton);
    }));
    f.FileOpen->trigger();
    EXPECT_TRUE(f.CatalogueMode);
    EXPECT_EQ(f.PrintId, id);
    EXPECT_EQ(f.PrintName, QStringLiteral("员工卡片"));
    ASSERT_EQ(g().LineCount(), 1);
    EXPECT_EQ(cellAt(g(), 0, 1)->FText, QStringLiteral("{姓名}"));
    EXPECT_EQ(f.Zoom, 100);

    // A new table is refused by the grid that has lines, and saving then asks save as.
    seam.clear();
    newTable("2", "2");
    // The refused table leaves the loaded line in place, yet the designer has already switched
    // from catalogue mode to file mode.
    EXPECT_EQ(g().LineCount(), 1);
    EXPECT_FALSE(f.CatalogueMode);
    EXPECT_TRUE(f.FileMode);

    // Closing the file, confirmed.
    seam.answers.push_back(qz::ui::Ok);
    // Closing takes the Ok queued above and empties the grid, but the page size remains.
    f.FileClose->trigger();
    EXPECT_EQ(g().LineCount(), 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("[无报表]"));
    EXPECT_TRUE(f.CurrentFile.isEmpty());
    EXPECT_FALSE(f.CatalogueMode);
    EXPECT_GT(g().FSavedPageWidth, 0);
}

TEST_F(DesignerTest, PreviewHandsTheDrawnTemplateAndItsTitleToTheRunTime)
{
    TTavloForm& f = open();
    f.CompanyName = QStringLiteral("天河商贸");
    f.PrintName = QStringLiteral("员工卡片");
    newTable("1", "2");
    clickCell(0, 0);
    // The first entry of the box stands for the company name: the cell gets a variable, and the
    // run time puts the value of CompanyName in its place.
    f.Lsum->setCurrentIndex(0);
    emit f.Lsum->activated(0);
    QStringList shown;
    // Stands in for the preview window and looks at the page the run time has built. `look` is
    // true for a preview.
    f.ReportRunTime1->ShowPreview = [&](TReportRunTime& r, bool look) {
        EXPECT_TRUE(look);
        EXPECT_EQ(r.PrintName, QStringLiteral("员工卡片"));
        r.LoadPage(1);
        shown << r.PageLines[0]->Cell(0)->FText;
    };
    f.Preview->trigger();
    // Also proves that the callback ran exactly once. Had it not run, its own checks would have
    // passed unnoticed and the list would be empty.
    EXPECT_EQ(shown, QStringList{QStringLiteral("天河商贸")});
}

// A freshly drawn table has no current cell, so the test must not click into it before the
// commands run.
TEST_F(DesignerTest, CellCommandsWithoutACurrentCellSayWhichBoxAndChangeNothing)
{
    TTavloForm& f = open();
    newTable("1", "2");
    // newTable marks the template changed; without this reset the check in the loop would fail for
    // the first command.
    f.Saved = true;
    struct Case {
        QAction* command;
        const char* caption;
        const char* text; // none: the command says nothing
    } cases[] = {
        {f.CellFont, "提示信息", "请选择单元格!!!"},   {f.CellColor, "提示信息", "请选择单元格!!!"},
        {f.CellBorderLine, "警告", "请选择单元格!!!"}, {f.Picture, "提示信息", "请先选择单元格!!!"},
        {f.ClearPicture, "提示信息", "请先选择单元格!!!"}, {f.CellDiagonalLine, nullptr, nullptr},
        {f.VSplitCell, nullptr, nullptr},               {f.AddLine, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command->text().toStdString());
        // Empties the log, so that the count below is of this command's boxes alone.
        seam.clear();
        c.command->trigger();
        if (c.text) {
            ASSERT_EQ(seam.messages.size(), 1u);
            EXPECT_EQ(seam.messages[0].caption, QString::fromUtf8(c.caption));
            EXPECT_EQ(seam.messages[0].text, QString::fromUtf8(c.text));
        } else {
            EXPECT_TRUE(seam.messages.empty());
        }
        EXPECT_TRUE(f.Saved);
        EXPECT_EQ(g().LineCount(), 1);
    }
}

TEST_F(DesignerTest, BordersStartFromTheCurrentCellAndGoToTheSelection)
{
    TTavloForm& f = open();
    newTable("1", "3");
    clickCell(0, 0);
    clickCell(0, 1, Qt::ShiftModifier);
    seam.modalHandlers.push_back(on<TBorderForm>([](TBorderForm& b) {
        // The dialog opens with the lines of the current cell, while its result goes to both
        // selected cells.
        EXPECT_TRUE(b.LeftLine->isChecked()); // the cell's own lines
        b.LeftLine->setChecked(false);
        b.SpinEdit4->setValue(2);
        QTest::mouseClick(b.OkButton, Qt::LeftButton);
    }));
    f.CellBorderLine->trigger();
    for (int i : {0, 1}) {
        EXPECT_FALSE(cellAt(g(), 0, i)->FLeftLine);
        EXPECT_EQ(cellAt(g(), 0, i)->FBottomLineWidth, 2);
    }
    // The third cell is not selected and keeps its left line, although its neighbour was changed.
    EXPECT_TRUE(cellAt(g(), 0, 2)->FLeftLine);
    EXPECT_FALSE(f.Saved);
}

TEST_F(DesignerTest, WithATemplateFolderTheBodyIsTheFileOfItsPrintId)
{
    QTemporaryDir folder;
    TTavloForm& f = open();
    // open() sets a body table. It is emptied so that the body goes to the folder, where the file
    // is named by the bare id, without an extension.
    f.BodyTable.clear();
    f.TemplateFolder = folder.path();
    newTable("1", "2");
    saveAsCatalogue(QStringLiteral("员工卡片"));
    ASSERT_TRUE(f.CatalogueMode);
    const QString file = QDir(folder.path()).filePath(f.PrintId);
    TReportControl back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.Line(0)->CellCount(), 2);
    // Only the body moves to the folder; the title is still a row of the database.
    EXPECT_EQ(catalogue().value(f.PrintId), QStringLiteral("员工卡片"));

    clickCell(0, 0);
    f.center1->click();
    // "保存" writes over the same file, as it does with a body in the table.
    f.N29->trigger();
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.Line(0)->Cell(0)->FHorzAlign, 1);
}

TEST_F(DesignerTest, ToolBarFontGoesToTheSelectionWithSizeNineForABadSize)
{
    TTavloForm& f = open();
    newTable("1", "2");
    clickCell(0, 1);
    const int dpi = int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    f.fontsize->setCurrentText(QStringLiteral("14"));
    // The height is stored negative, in pixels for the screen's resolution. At 96 dpi size 14 is
    // 14 * 96 / 72 = 18.67, so -19, and the fallback size 9 below is -12.
    EXPECT_EQ(cellAt(g(), 0, 1)->FLogFont.lfHeight, -int(std::lround(14 * dpi / 72.0)));
    f.italic->click();
    EXPECT_EQ(cellAt(g(), 0, 1)->FLogFont.lfItalic, 1);
    // Text that is no number counts as size 9. The cell is given the whole font again, its family
    // included.
    f.fontsize->setCurrentText(QStringLiteral("x"));
    EXPECT_EQ(cellAt(g(), 0, 1)->FLogFont.lfHeight, -int(std::lround(9 * dpi / 72.0)));
    EXPECT_EQ(cellAt(g(), 0, 1)->FLogFont.FaceName(), f.fontbox->currentText());
    EXPECT_EQ(cellAt(g(), 0, 0)->FLogFont.lfItalic, 0);
    EXPECT_FALSE(f.Saved);
}

TEST_F(DesignerTest, OpensMaximisedWithinTheScreenWithItsFieldListsInSight)
{
    // Made without open(), which would take the window out of its maximised state.
    d.reset(TQZForm::Create<TTavloForm>());
    d->PrintFields = {{"NAME", "姓名", "M", true, false}};
    d->show();
    const QRect screen = d->screen()->availableGeometry();
    EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
    EXPECT_LE(d->width(), screen.width());
    EXPECT_LE(d->height(), screen.height());
    // Whatever its tool bars hold, the window fits a 1024 x 768 screen.
    EXPECT_LE(d->minimumSizeHint().width(), 1024);
    EXPECT_LE(d->minimumSizeHint().height(), 768);
    d->setWindowState(Qt::WindowNoState);
    d->resize(1024, 768);
    // Lets the layout settle after the resize; positions read earlier could still be those of the
    // maximised window.
    QApplication::processEvents();
    const QRect list(d->MasterListBox->mapTo(d.get(), QPoint()), d->MasterListBox->size());
    EXPECT_TRUE(d->rect().contains(list)) << list.x() << "," << list.width();
}

TEST_F(DesignerTest, EveryEditingCommandMarksTheTemplateChanged)
{
    TTavloForm& f = open();
    // A new table spans the printable width at any zoom, and is a change.
    f.Zoom = 60;
    // One step out from 60 gives 50, so the table below is drawn at a zoom other than 100.
    f.ZoomOut->trigger();
    ASSERT_EQ(g().FZoom, 50);
    newTable("2", "3");
    EXPECT_FALSE(f.Saved);
    // Whole units a cell: within a unit a column of the printable width.
    EXPECT_NEAR(g().Line(0)->FLineRect.Right - g().Line(0)->FLineRect.Left,
                g().FPageWidth - g().FLeftMarginPx - g().FRightMarginPx, 3);
    // Back to zoom 100, because the cases use cell rectangles as mouse positions in the widget.
    f.UpdateOldies();

    // The cases run in order on the same table, and the checks after the loop read what they left
    // behind. `changes` says whether Saved must have dropped.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;
    } cases[] = {
        {"typing into a cell", [&] {
             QTest::mouseDClick(f.ReportControl1, Qt::LeftButton, {},
                                {cellAt(g(), 1, 1)->FCellRect.Left + 8, cellAt(g(), 1, 1)->FCellRect.Top + 6});
             ASSERT_NE(f.ReportControl1->Editor(), nullptr);
             // The editor is still open when Saved is checked, so typing alone has to mark the
             // change.
             QTest::keyClicks(f.ReportControl1->Editor(), QStringLiteral("note"));
         }, true},
        {"a column drag", [&] {
             // One unit inside the right edge is where a press takes hold of the column border.
             const TReportCell* c = cellAt(g(), 0, 0);
             const QPoint from(c->FCellRect.Right - 1, c->FCellRect.Top + 6);
             QTest::mousePress(f.ReportControl1, Qt::LeftButton, {}, from);
             // The move is built by hand so that it carries the left button as held down, which
             // makes it a drag and not a mere passing of the mouse.
             QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30, 0)), QPointF(f.ReportControl1->mapToGlobal(from + QPoint(30, 0))),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(f.ReportControl1, &move);
             QTest::mouseRelease(f.ReportControl1, Qt::LeftButton, {}, from + QPoint(30, 0));
         }, true},
        {"a click that selects", [&] { clickCell(1, 2); }, false},
        {"a sum from the variables box", [&] {
             // The cell has index 2 in its line, so the plain "Sum()" of the box is completed to
             // Sum(3).
             clickCell(1, 2);
             f.Lsum->setCurrentIndex(f.Lsum->findText(QStringLiteral("Sum()")));
             emit f.Lsum->activated(f.Lsum->currentIndex());
         }, true},
        {"a file that is no picture", [&] {
             // The name ends like a picture but the content is text. The cell selected by the case
             // before stays without a picture, and no message appears.
             const QString file = QDir(tmp.folder()).filePath(QStringLiteral("not-a-picture.jpg"));
             qz::test::writeFile(file, "text");
             seam.files.push_back(file);
             f.Picture->trigger();
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a saved template, so a change left by one cannot hide in the
        // next.
        f.Saved = true;
        c.act();
        EXPECT_EQ(f.Saved, !c.changes);
    }
    EXPECT_EQ(cellAt(g(), 1, 1)->FText, QStringLiteral("note"));
    // The sum names the column of its cell, counted from 1.
    EXPECT_EQ(cellAt(g(), 1, 2)->FText, QStringLiteral("<Sum(3)>"));
    EXPECT_FALSE(cellAt(g(), 1, 2)->FHasPicture);
    EXPECT_EQ(seam.texts(), QStringList{});
}

TEST_F(DesignerTest, SaveAsToAFileAddsTheTemplateExtension)
{
    TTavloForm& f = open();
    newTable("1", "2");
    // A name without an extension, which is what makes the designer add its own.
    const QString chosen = QDir(tmp.folder()).filePath(QStringLiteral("发货单"));
    seam.modalHandlers.push_back(choose(1));
    seam.files.push_back(chosen);
    f.FileSave->trigger();
    EXPECT_TRUE(QFileInfo(chosen + QStringLiteral(".ept")).isFile());
    // The template is written only under the extended name, and that name becomes the current
    // file.
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(f.CurrentFile, chosen + QStringLiteral(".ept"));
    EXPECT_TRUE(f.Saved);
}
