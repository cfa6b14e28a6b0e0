// The designer's cell dialogs.
#include "TReportCellDialogs.h"

#include "QZFun.h"
#include "QZUi.h"
#include "TReportControl.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

// Captions are UTF-8 because they hold Chinese text; object names are plain Latin-1.
QCheckBox* checkBox(const char* name, const char* caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QSpinBox* spinEdit(const char* name, int low, int high, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // The range goes in before the value, since a spin box forces its value into the range it has
    // at that moment.
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt lets a dialog pick an auto-default button for Enter pressed in a field; turning this off
    // keeps these buttons out of that choice.
    b->setAutoDefault(false);
    return b;
}

// Two buttons side by side at the bottom of a column (after a stretch when pushed right).
std::pair<QPushButton*, QPushButton*> buttonPair(QBoxLayout* column, QWidget* parent, const char* name1,
                                                 const char* caption1, const char* name2, const char* caption2,
                                                 bool pushedRight)
{
    // The pair comes back in the order shown from left to right, and callers unpack it with
    // std::tie in that order. The column takes over the row, the parent the buttons.
    auto* row = new QHBoxLayout;
    if (pushedRight)
        row->addStretch();
    auto* first = button(name1, caption1, parent);
    auto* second = button(name2, caption2, parent);
    row->addWidget(first);
    row->addWidget(second);
    column->addLayout(row);
    return {first, second};
}

} // namespace

// ---- the common frame

TReportCellDialog::TReportCellDialog(const QString& name, const QString& caption, QWidget* owner) : TQZForm(owner)
{
    // The frame supplies OK and Cancel below an empty Content, which takes the spare height. A
    // derived constructor fills Content and then calls FinishLayout. OK only closes with mrOk;
    // nothing here calls ApplyTo.
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    Content = new QFrame(this);
    column->addWidget(Content, 1);
    std::tie(OkButton, CancelButton) = buttonPair(column, this, "OkButton", "确定", "CancelButton", "取消", true);
    OnClick(OkButton, [this] { CloseWith(mrOk); });
    OnClick(CancelButton, [this] { CloseWith(mrCancel); });
}

// Has to come last in a derived constructor: the size hint covers only the controls present at
// that time, and the window cannot be resized afterwards.
void TReportCellDialog::FinishLayout() { setFixedSize(sizeHint()); }

void TReportCellDialog::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    // Escape is tied to the Cancel button, so it ends the dialog the way a click does. Other keys
    // are left alone here.
    if (key == Qt::Key_Escape)
        PressForKey(key, {{Qt::Key_Escape, CancelButton}});
}

// ---- new table

TfrmNewTable::TfrmNewTable(QWidget* owner)
    : TReportCellDialog(QStringLiteral("frmNewTable"), QStringLiteral("请输入表格的行列的数目"), owner)
{
    auto* form = new QFormLayout(Content);
    Edit1 = new QLineEdit(QStringLiteral("10"), Content);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(QStringLiteral("6"), Content);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    form->addRow(QStringLiteral("行："), Edit1);
    form->addRow(QStringLiteral("列："), Edit2);
    // Both fields share one filter, and eventFilter compares against exactly these two pointers.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    FinishLayout();
}

bool TfrmNewTable::Edit1KeyPress(QChar key)
{
    // Besides digits, backspace (8) and Enter (13) must pass, because they also arrive as
    // characters. A minus sign or a decimal point is refused.
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8) || key == QChar(13);
}

bool TfrmNewTable::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress) {
        // Only typed characters are filtered; moving keys pass.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Returning true swallows the key press before the field sees it. A key without text skips
        // the loop and goes on to the base class.
        for (QChar c : text)
            if (!Edit1KeyPress(c))
                return true;
    }
    return TReportCellDialog::eventFilter(watched, event);
}

bool TfrmNewTable::ApplyTo(TReportControl& grid) const
{
    // Index 0 holds the rows, index 1 the columns. Text can reach a field without key presses, for
    // example from a menu paste, so it is parsed again here.
    int counts[2] = {0, 0};
    const QLineEdit* edits[2] = {Edit1, Edit2};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        // Fails for an empty field as well as for a number beyond int, such as 9999999999. The
        // grid is still untouched when false is returned.
        counts[i] = edits[i]->text().toInt(&ok);
        if (!ok) {
            ShowPrompt(QStringLiteral("“") + edits[i]->text() + QStringLiteral("”不是有效的整数"));
            return false;
        }
    }
    // The grid divides the printable width by the column count.
    if (counts[1] <= 0) {
        ShowPrompt(QStringLiteral("表格的列数必须大于零"));
        return false;
    }
    // NewTable takes the columns first: the preset 10 rows and 6 columns become NewTable(6, 10).
    grid.NewTable(counts[1], counts[0]);
    return true;
}

// ---- borders

TBorderForm::TBorderForm(QWidget* owner) : TReportCellDialog(QStringLiteral("BorderForm"), QStringLiteral("边框线"), owner)
{
    auto* column = new QVBoxLayout(Content);
    auto* group = new QGroupBox(QStringLiteral("边框线"), Content);
    auto* grid = new QGridLayout(group);
    LeftLine = checkBox("LeftLine", "左边线", true, group);
    TopLine = checkBox("TopLine", "上边线", true, group);
    RightLine = checkBox("RightLine", "右边线", true, group);
    BottomLine = checkBox("BottomLine", "下边线", true, group);
    // The four width fields follow the order left, top, right, bottom, which Preset and ApplyTo
    // rely on. Each accepts 1 or 2.
    SpinEdit1 = spinEdit("SpinEdit1", 1, 2, 1, group);
    SpinEdit2 = spinEdit("SpinEdit2", 1, 2, 1, group);
    SpinEdit3 = spinEdit("SpinEdit3", 1, 2, 1, group);
    SpinEdit4 = spinEdit("SpinEdit4", 1, 2, 1, group);
    int row = 0;
    // Each box is paired with its width field, so both land in the same grid row.
    for (auto [box, spin] : {std::pair{LeftLine, SpinEdit1}, std::pair{TopLine, SpinEdit2},
                             std::pair{RightLine, SpinEdit3}, std::pair{BottomLine, SpinEdit4}}) {
        grid->addWidget(box, row, 0);
        grid->addWidget(spin, row, 1);
        ++row;
    }
    column->addWidget(group);
    std::tie(SpeedButton1, SpeedButton2) =
        buttonPair(column, Content, "SpeedButton1", "添加全部", "SpeedButton2", "取消全部", false);
    OnClick(SpeedButton1, [this] { checkAll(true); });
    OnClick(SpeedButton2, [this] { checkAll(false); });
    FinishLayout();
}

// Changes only the four boxes; the widths keep their values.
void TBorderForm::checkAll(bool on)
{
    for (QCheckBox* box : {LeftLine, TopLine, RightLine, BottomLine})
        box->setChecked(on);
}

void TBorderForm::Preset(const TReportCell& cell)
{
    LeftLine->setChecked(cell.FLeftLine);
    TopLine->setChecked(cell.FTopLine);
    RightLine->setChecked(cell.FRightLine);
    BottomLine->setChecked(cell.FBottomLine);
    // A width outside 1 to 2 is shown as the nearest allowed value: a cell with 3 shows 2, and
    // ApplyTo then hands on 2.
    SpinEdit1->setValue(cell.FLeftLineWidth);
    SpinEdit2->setValue(cell.FTopLineWidth);
    SpinEdit3->setValue(cell.FRightLineWidth);
    SpinEdit4->setValue(cell.FBottomLineWidth);
}

void TBorderForm::ApplyTo(TReportControl& grid) const
{
    // Four flags, then four widths, both in the order left, top, right, bottom. Swapped arguments
    // would still compile, as bool and int convert into each other.
    grid.SetCellBorders(LeftLine->isChecked(), TopLine->isChecked(), RightLine->isChecked(), BottomLine->isChecked(),
                        SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value());
}

// ---- diagonals

namespace {

// The six boxes of the diagonal dialog and the bit of a cell's diagonal set each stands for.
struct DiagonalBox {
    // A pointer to member lets one table serve both the constructor, which creates the boxes, and
    // Diagonals, which reads them.
    QCheckBox* TDiagonalForm::*box;
    const char* name;
    const char* caption;
    uint32_t bit;
};
// The bits must match the kDiagonal constants of TReportCell.h: 256, 512 and 1024 are 0x100, 0x200
// and 0x400. The order matters too, since the constructor derives the grid position from it.
const DiagonalBox kDiagonalBoxes[] = {
    {&TDiagonalForm::LeftDiagonal1, "LeftDiagonal1", "左斜线1", 1},
    {&TDiagonalForm::LeftDiagonal2, "LeftDiagonal2", "左斜线2", 2},
    {&TDiagonalForm::LeftDiagonal3, "LeftDiagonal3", "左斜线3", 4},
    {&TDiagonalForm::RightDiagonal1, "RightDiagonal1", "右斜线1", 256},
    {&TDiagonalForm::RightDiagonal2, "RightDiagonal2", "右斜线2", 512},
    {&TDiagonalForm::RightDiagonal3, "RightDiagonal3", "右斜线3", 1024},
};

} // namespace

TDiagonalForm::TDiagonalForm(QWidget* owner)
    : TReportCellDialog(QStringLiteral("DiagonalForm"), QStringLiteral("斜线设置"), owner)
{
    auto* column = new QVBoxLayout(Content);
    auto* group = new QGroupBox(QStringLiteral("斜线"), Content);
    auto* grid = new QGridLayout(group);
    int i = 0;
    for (const DiagonalBox& d : kDiagonalBoxes) {
        this->*d.box = checkBox(d.name, d.caption, false, group);
        // The fourth entry has i = 3 and so lands in row 0, column 1.
        grid->addWidget(this->*d.box, i % 3, i / 3); // left ones in the first column
        ++i;
    }
    column->addWidget(group);
    FinishLayout();
}

uint32_t TDiagonalForm::Diagonals() const
{
    // Combines the bits of the checked boxes: the first left and the first right one give 1 + 256
    // = 257, and no box gives 0.
    uint32_t set = 0;
    for (const DiagonalBox& d : kDiagonalBoxes)
        if ((this->*d.box)->isChecked())
            set |= d.bit;
    return set;
}

void TDiagonalForm::ApplyTo(TReportControl& grid) const { grid.SetCellDiagonals(Diagonals()); }

// ---- colours

TColorForm::TColorForm(QWidget* owner) : TReportCellDialog(QStringLiteral("ColorForm"), QStringLiteral("颜色设置"), owner)
{
    auto* column = new QVBoxLayout(Content);
    Panel1 = new QLabel(QStringLiteral("颜色设置"), Content);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumSize(200, 60);
    // Without this the label would not paint the Window colour that paintSample sets, and the
    // background sample would stay invisible.
    Panel1->setAutoFillBackground(true);
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPixelSize(14);
    font.setBold(true);
    Panel1->setFont(font);
    column->addWidget(Panel1);
    std::tie(SpeedButton1, SpeedButton2) = buttonPair(column, Content, "SpeedButton1", "前景色", "SpeedButton2", "背景色", false);
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    paintSample();
    FinishLayout();
}

bool TColorForm::chooseColor(qz::TColor& color)
{
    // last_ is shared by both buttons, so the dialog opens with the colour chosen last, whichever
    // button it was for.
    QColorDialog dialog(qz::toQColor(last_), this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    // Any result but 1, the accepted one, leaves the colour, last_ and the sample as they were.
    if (qz::ui::execModal(dialog) != 1)
        return false;
    last_ = color = qz::fromQColor(dialog.currentColor());
    paintSample();
    return true;
}

void TColorForm::SpeedButton1Click() { chooseColor(text_); }

void TColorForm::SpeedButton2Click() { chooseColor(back_); }

// Both colours are handed over, even when only one was chosen in the dialog.
void TColorForm::ApplyTo(TReportControl& grid) const { grid.SetCellColors(text_, back_); }

void TColorForm::paintSample()
{
    // Starts from the label's present palette, so its other colour roles survive. The text colour
    // becomes WindowText and the back colour Window, the two roles a label paints with.
    QPalette p = Panel1->palette();
    p.setColor(QPalette::WindowText, qz::toQColor(text_));
    p.setColor(QPalette::Window, qz::toQColor(back_));
    Panel1->setPalette(p);
}

// ---- vertical split

TVSplitForm::TVSplitForm(QWidget* owner)
    : TReportCellDialog(QStringLiteral("VSplitForm"), QStringLiteral("横向拆分单元格"), owner)
{
    auto* column = new QVBoxLayout(Content);
    auto* group = new QGroupBox(QStringLiteral("拆分个数"), Content);
    auto* row = new QHBoxLayout(group);
    // Starts at 2, the smallest count that divides a cell, so ApplyTo passes a value from 2 to 50.
    VSplitCount = spinEdit("VSplitCount", 2, 50, 2, group);
    row->addWidget(VSplitCount);
    column->addWidget(group);
    FinishLayout();
}

void TVSplitForm::ApplyTo(TReportControl& grid) const { grid.VSplitCell(VSplitCount->value()); }
