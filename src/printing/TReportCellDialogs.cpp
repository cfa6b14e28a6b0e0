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

namespace {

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
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- the common frame

TReportCellDialog::TReportCellDialog(const QString& name, const QString& caption, QWidget* owner) : TQZForm(owner)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    Content = new QFrame(this);
    column->addWidget(Content, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    OkButton = button("OkButton", "确定", this);
    CancelButton = button("CancelButton", "取消", this);
    row->addWidget(OkButton);
    row->addWidget(CancelButton);
    column->addLayout(row);
    OnClick(OkButton, [this] { CloseWith(mrOk); });
    OnClick(CancelButton, [this] { CloseWith(mrCancel); });
}

void TReportCellDialog::FinishLayout() { setFixedSize(sizeHint()); }

void TReportCellDialog::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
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
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    FinishLayout();
}

bool TfrmNewTable::Edit1KeyPress(QChar key)
{
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8) || key == QChar(13);
}

bool TfrmNewTable::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress) {
        // Only typed characters are filtered; moving keys pass.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (QChar c : text)
            if (!Edit1KeyPress(c))
                return true;
    }
    return TReportCellDialog::eventFilter(watched, event);
}

bool TfrmNewTable::ApplyTo(TReportControl& grid) const
{
    int counts[2] = {0, 0};
    const QLineEdit* edits[2] = {Edit1, Edit2};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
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
    SpinEdit1 = spinEdit("SpinEdit1", 1, 2, 1, group);
    SpinEdit2 = spinEdit("SpinEdit2", 1, 2, 1, group);
    SpinEdit3 = spinEdit("SpinEdit3", 1, 2, 1, group);
    SpinEdit4 = spinEdit("SpinEdit4", 1, 2, 1, group);
    int row = 0;
    for (auto [box, spin] : {std::pair{LeftLine, SpinEdit1}, std::pair{TopLine, SpinEdit2},
                             std::pair{RightLine, SpinEdit3}, std::pair{BottomLine, SpinEdit4}}) {
        grid->addWidget(box, row, 0);
        grid->addWidget(spin, row, 1);
        ++row;
    }
    column->addWidget(group);
    auto* buttons = new QHBoxLayout;
    SpeedButton1 = button("SpeedButton1", "添加全部", Content);
    SpeedButton2 = button("SpeedButton2", "取消全部", Content);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    column->addLayout(buttons);
    OnClick(SpeedButton1, [this] { checkAll(true); });
    OnClick(SpeedButton2, [this] { checkAll(false); });
    FinishLayout();
}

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
    SpinEdit1->setValue(cell.FLeftLineWidth);
    SpinEdit2->setValue(cell.FTopLineWidth);
    SpinEdit3->setValue(cell.FRightLineWidth);
    SpinEdit4->setValue(cell.FBottomLineWidth);
}

void TBorderForm::ApplyTo(TReportControl& grid) const
{
    grid.SetCellBorders(LeftLine->isChecked(), TopLine->isChecked(), RightLine->isChecked(), BottomLine->isChecked(),
                        SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value());
}

// ---- diagonals

TDiagonalForm::TDiagonalForm(QWidget* owner)
    : TReportCellDialog(QStringLiteral("DiagonalForm"), QStringLiteral("斜线设置"), owner)
{
    auto* column = new QVBoxLayout(Content);
    auto* group = new QGroupBox(QStringLiteral("斜线"), Content);
    auto* grid = new QGridLayout(group);
    LeftDiagonal1 = checkBox("LeftDiagonal1", "左斜线1", false, group);
    LeftDiagonal2 = checkBox("LeftDiagonal2", "左斜线2", false, group);
    LeftDiagonal3 = checkBox("LeftDiagonal3", "左斜线3", false, group);
    RightDiagonal1 = checkBox("RightDiagonal1", "右斜线1", false, group);
    RightDiagonal2 = checkBox("RightDiagonal2", "右斜线2", false, group);
    RightDiagonal3 = checkBox("RightDiagonal3", "右斜线3", false, group);
    grid->addWidget(LeftDiagonal1, 0, 0);
    grid->addWidget(LeftDiagonal2, 1, 0);
    grid->addWidget(LeftDiagonal3, 2, 0);
    grid->addWidget(RightDiagonal1, 0, 1);
    grid->addWidget(RightDiagonal2, 1, 1);
    grid->addWidget(RightDiagonal3, 2, 1);
    column->addWidget(group);
    FinishLayout();
}

uint32_t TDiagonalForm::Diagonals() const
{
    const std::pair<QCheckBox*, uint32_t> bits[] = {{LeftDiagonal1, 1},    {LeftDiagonal2, 2},    {LeftDiagonal3, 4},
                                                    {RightDiagonal1, 256}, {RightDiagonal2, 512}, {RightDiagonal3, 1024}};
    uint32_t set = 0;
    for (const auto& [box, bit] : bits)
        if (box->isChecked())
            set |= bit;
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
    Panel1->setAutoFillBackground(true);
    QFont font(QStringLiteral("楷体_GB2312"));
    font.setPixelSize(14);
    font.setBold(true);
    Panel1->setFont(font);
    column->addWidget(Panel1);
    auto* buttons = new QHBoxLayout;
    SpeedButton1 = button("SpeedButton1", "前景色", Content);
    SpeedButton2 = button("SpeedButton2", "背景色", Content);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    column->addLayout(buttons);
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    paintSample();
    FinishLayout();
}

bool TColorForm::chooseColor(qz::TColor& color)
{
    QColorDialog dialog(qz::toQColor(last_), this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    if (qz::ui::execModal(dialog) != 1)
        return false;
    last_ = color = qz::fromQColor(dialog.currentColor());
    paintSample();
    return true;
}

void TColorForm::SpeedButton1Click() { chooseColor(text_); }

void TColorForm::SpeedButton2Click() { chooseColor(back_); }

void TColorForm::ApplyTo(TReportControl& grid) const { grid.SetCellColors(text_, back_); }

void TColorForm::paintSample()
{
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
    VSplitCount = spinEdit("VSplitCount", 2, 50, 2, group);
    row->addWidget(VSplitCount);
    column->addWidget(group);
    FinishLayout();
}

void TVSplitForm::ApplyTo(TReportControl& grid) const { grid.VSplitCell(VSplitCount->value()); }
