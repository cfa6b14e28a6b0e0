// The designer's cell dialogs driven through their controls, and what their
// values do to the selected cells of a grid.
#include "ReportGridFixture.h"
#include "TReportCellDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace reportgrid;

namespace {

class CellDialogsTest : public GridTest {
protected:
    // A 3 × 2 table with its first line selected.
    std::unique_ptr<TReportControl> selectedLine()
    {
        auto g = table(3, 2);
        for (int c = 0; c < 3; ++c)
            g->SelectCell(cellAt(*g, 0, c));
        return g;
    }
};

void retype(QLineEdit* edit, const QString& keys)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
}

} // namespace

TEST_F(CellDialogsTest, NewTableTakesDigitsOnlyAndBuildsTheTable)
{
    TfrmNewTable f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("请输入表格的行列的数目"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("10"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("6"));
    retype(f.Edit1, QStringLiteral("a-3 x4+"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("34"));
    QTest::keyClick(f.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("3"));
    retype(f.Edit2, QStringLiteral("4"));
    QTest::mouseClick(f.OkButton, Qt::LeftButton);
    EXPECT_EQ(f.result(), TQZForm::mrOk);

    auto g = grid();
    ASSERT_TRUE(f.ApplyTo(*g));
    ASSERT_EQ(g->LineCount(), 3);
    EXPECT_EQ(g->Line(0)->CellCount(), 4);
    expectLayout(*g);
}

TEST_F(CellDialogsTest, NewTableRefusesWhatTheGridCannotTake)
{
    struct Case {
        const char* rows;
        const char* columns;
        const char* message;
    } cases[] = {{"", "6", "“”不是有效的整数"},
                 {"10", "", "“”不是有效的整数"},
                 {"99999999999", "6", "“99999999999”不是有效的整数"},
                 {"10", "0", "表格的列数必须大于零"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        seam.clear();
        TfrmNewTable f;
        f.show();
        retype(f.Edit1, QString::fromLatin1(c.rows));
        retype(f.Edit2, QString::fromLatin1(c.columns));
        // An emptied field is still accepted by OK; the table is what refuses.
        QTest::mouseClick(f.OkButton, Qt::LeftButton);
        EXPECT_EQ(f.result(), TQZForm::mrOk);
        auto g = grid();
        EXPECT_FALSE(f.ApplyTo(*g));
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(g->LineCount(), 0);
    }
    // No rows still gives one line.
    TfrmNewTable f;
    retype(f.Edit1, QStringLiteral("0"));
    auto g = grid();
    ASSERT_TRUE(f.ApplyTo(*g));
    EXPECT_EQ(g->LineCount(), 1);
}

TEST_F(CellDialogsTest, EscapeCancelsEveryDialog)
{
    TfrmNewTable a;
    TBorderForm b;
    TDiagonalForm c;
    TColorForm d;
    TVSplitForm e;
    for (TReportCellDialog* f : std::initializer_list<TReportCellDialog*>{&a, &b, &c, &d, &e}) {
        SCOPED_TRACE(f->windowTitle().toStdString());
        f->show();
        EXPECT_EQ(f->OkButton->text(), QStringLiteral("确定"));
        EXPECT_EQ(f->CancelButton->text(), QStringLiteral("取消"));
        EXPECT_EQ(f->minimumSize(), f->maximumSize()); // fixed size
        QTest::keyClick(f, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->result(), TQZForm::mrCancel);
    }
}

TEST_F(CellDialogsTest, BordersStartFromTheCellAndAllClearedRemoveTheLines)
{
    auto g = selectedLine();
    TReportCell* current = cellAt(*g, 0, 1);
    current->FTopLine = false;
    current->FRightLineWidth = 2;

    TBorderForm f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("边框线"));
    f.Preset(*current);
    f.show();
    EXPECT_TRUE(f.LeftLine->isChecked());
    EXPECT_FALSE(f.TopLine->isChecked());
    EXPECT_EQ(f.SpinEdit3->value(), 2);
    // Widths stay within 1 and 2.
    f.SpinEdit1->setValue(5);
    EXPECT_EQ(f.SpinEdit1->value(), 2);
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    for (QCheckBox* box : {f.LeftLine, f.TopLine, f.RightLine, f.BottomLine})
        EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    for (QCheckBox* box : {f.LeftLine, f.TopLine, f.RightLine, f.BottomLine})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(f.SpinEdit1->value(), 2); // the widths are not touched
    QTest::mouseClick(f.OkButton, Qt::LeftButton);
    EXPECT_EQ(f.result(), TQZForm::mrOk);

    f.ApplyTo(*g);
    for (int c = 0; c < 3; ++c) {
        const TReportCell* cell = cellAt(*g, 0, c);
        EXPECT_FALSE(cell->FLeftLine || cell->FTopLine || cell->FRightLine || cell->FBottomLine);
        EXPECT_EQ(cell->FLeftLineWidth, 2); // still written
        EXPECT_EQ(cell->FRightLineWidth, 2);
    }
    EXPECT_TRUE(cellAt(*g, 1, 0)->FLeftLine); // not selected
    expectLayout(*g);
}

TEST_F(CellDialogsTest, DiagonalsAddUpTheirBitsAndNoneClearsThem)
{
    auto g = selectedLine();
    TDiagonalForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("斜线设置"));
    EXPECT_EQ(f.Diagonals(), 0u);
    for (QCheckBox* box : {f.LeftDiagonal1, f.LeftDiagonal3, f.RightDiagonal2})
        QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(f.Diagonals(), 1u + 4u + 512u);
    f.ApplyTo(*g);
    EXPECT_EQ(cellAt(*g, 0, 2)->FDiagonals, 517u);
    f.LeftDiagonal2->setChecked(true);
    f.RightDiagonal1->setChecked(true);
    f.RightDiagonal3->setChecked(true);
    EXPECT_EQ(f.Diagonals(), 1u + 2u + 4u + 256u + 512u + 1024u);

    TDiagonalForm none;
    none.ApplyTo(*g);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(cellAt(*g, 0, c)->FDiagonals, 0u);
}

TEST_F(CellDialogsTest, ColoursComeFromTheColourDialogAndStartAsTextOnWhite)
{
    auto g = selectedLine();
    cellAt(*g, 0, 0)->FTextColor = qz::clRed;
    cellAt(*g, 0, 0)->FBackColor = qz::clGreen;
    {
        // Confirmed without choosing anything: window text on white.
        TColorForm f;
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("颜色设置"));
        EXPECT_EQ(f.Panel1->text(), QStringLiteral("颜色设置"));
        EXPECT_TRUE(f.Panel1->font().bold());
        EXPECT_EQ(f.Panel1->font().pixelSize(), 14);
        QTest::mouseClick(f.OkButton, Qt::LeftButton);
        f.ApplyTo(*g);
        EXPECT_EQ(cellAt(*g, 0, 0)->FTextColor, qz::clBlack);
        EXPECT_EQ(cellAt(*g, 0, 0)->FBackColor, qz::clWhite);
    }
    TColorForm f;
    f.show();
    QColor started;
    auto answer = [&started](QColor pick, int result) {
        return [&started, pick, result](QDialog& d) {
            auto& dialog = dynamic_cast<QColorDialog&>(d);
            started = dialog.currentColor();
            dialog.setCurrentColor(pick);
            return result;
        };
    };
    seam.modalHandlers.push_back(answer(Qt::blue, 1));
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(f.TextColor(), qz::fromQColor(Qt::blue));
    EXPECT_EQ(f.Panel1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The dialog starts from the colour last chosen; a cancel changes nothing.
    seam.modalHandlers.push_back(answer(Qt::yellow, 2));
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(started, QColor(Qt::blue));
    EXPECT_EQ(f.BackColor(), qz::clWhite);
    seam.modalHandlers.push_back(answer(Qt::yellow, 1));
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(f.BackColor(), qz::fromQColor(Qt::yellow));
    EXPECT_EQ(f.Panel1->palette().color(QPalette::Window), QColor(Qt::yellow));
    f.ApplyTo(*g);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cellAt(*g, 0, c)->FTextColor, qz::fromQColor(Qt::blue));
        EXPECT_EQ(cellAt(*g, 0, c)->FBackColor, qz::fromQColor(Qt::yellow));
    }
}

TEST_F(CellDialogsTest, VerticalSplitCountStaysWithinTwoAndFifty)
{
    TVSplitForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("横向拆分单元格"));
    EXPECT_EQ(f.VSplitCount->value(), 2);
    f.VSplitCount->setFocus();
    QTest::keyClick(f.VSplitCount, Qt::Key_Down);
    EXPECT_EQ(f.VSplitCount->value(), 2);
    f.VSplitCount->setValue(50);
    QTest::keyClick(f.VSplitCount, Qt::Key_Up);
    EXPECT_EQ(f.VSplitCount->value(), 50);
    f.VSplitCount->setValue(3);

    auto g = table(2, 1, 120);
    g->SelectCell(cellAt(*g, 0, 0));
    f.ApplyTo(*g);
    EXPECT_EQ(g->Line(0)->CellCount(), 4);
    expectLayout(*g);
}
