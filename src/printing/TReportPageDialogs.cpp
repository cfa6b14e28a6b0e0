// The page set-up dialogs.
#include "TReportPageDialogs.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZOptions.h"
#include "QZPrinter.h"
#include "QZUi.h"
#include "TQZEdit.h"
#include "TReportControl.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Margins in whole millimetres, a negative one too; none reaches past a page.
constexpr int kMarginLimitMm = 999;
// The paper dialog's title, its icon and its buttons in the title bar.
constexpr int kTitleRoom = 300;

using qz::printer::DM_ORIENTATION;
using qz::printer::DM_PAPERLENGTH;
using qz::printer::DM_PAPERSIZE;
using qz::printer::DM_PAPERWIDTH;

// Auto-default is off because Qt lets a focused auto-default button of a dialog take Enter; Enter
// is left to the default button and to the forms' FormKeyDown.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The grid's four paper values into the device settings, each field marked.
void copyPaperToDevice(const TReportControl& grid)
{
    // The setup dialog works on the device settings, so the grid's paper has to be there before it
    // opens. The dmFields bits say which members hold a value and are therefore set together with
    // them.
    qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
    lock->dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH;
    lock->dmPaperSize = grid.FPaperSize;
    lock->dmOrientation = grid.FOrientation;
    lock->dmPaperLength = grid.FPaperLength;
    lock->dmPaperWidth = grid.FPaperWidth;
    lock.unlock();
}

} // namespace

// ---- the margin dialogs' base

TCorvanForm::TCorvanForm(QWidget* owner, const QString& groupCaption) : TQZForm(owner)
{
    setWindowTitle(QStringLiteral("报表属性设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(groupCaption, this);
    auto* form = new QFormLayout(group);
    auto spin = [&](const char* name, const char* caption) {
        auto* s = new QSpinBox(group);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(-kMarginLimitMm, kMarginLimitMm);
        form->addRow(QString::fromUtf8(caption), s);
        return s;
    };
    TopMargin = spin("TopMargin", "上边距:");
    BottomMargin = spin("BottomMargin", "下边距:");
    LeftMargin = spin("LeftMargin", "左边距:");
    RightMargin = spin("RightMargin", "右边距:");
    SpeedButton2 = button(group, "SpeedButton2", QStringLiteral("Setup"));
    form->addRow(QStringLiteral("打印纸:"), SpeedButton2);
    column->addWidget(group);
    column->addWidget(new QLabel(QStringLiteral("单位:毫米"), this));
    auto* row = new QHBoxLayout;
    row->addStretch();
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("确定"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("取消"));
    BitBtn1->setDefault(true);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    column->addLayout(row);
    setTabOrder(TopMargin, BottomMargin);
    setTabOrder(BottomMargin, LeftMargin);
    setTabOrder(LeftMargin, RightMargin);
    // The size is fixed last: sizeHint knows only the rows already in the layout.
    setFixedSize(sizeHint());
}

void TCorvanForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    // Enter confirms, Esc cancels.
    PressForKey(key, {{Qt::Key_Return, BitBtn1}, {Qt::Key_Enter, BitBtn1}, {Qt::Key_Escape, BitBtn2}});
}

// GetMargins and SetMargins take left, top, right, bottom, while the form shows top, bottom, left,
// right. All four are int, so a swapped pair would compile and go unnoticed.
void TCorvanForm::ReadMargins(const TReportControl& grid)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    grid.GetMargins(left, top, right, bottom);
    LeftMargin->setValue(left);
    TopMargin->setValue(top);
    RightMargin->setValue(right);
    BottomMargin->setValue(bottom);
}

void TCorvanForm::ApplyMargins(TReportControl& grid) const
{
    grid.SetMargins(LeftMargin->value(), TopMargin->value(), RightMargin->value(), BottomMargin->value());
}

// Width is checked before height and the first refusal ends the check, so one message appears at a
// time. A sum equal to the page is refused as well, since it leaves nothing to print on. On a page
// 210 mm wide, margins of 110 and 105 do not pass.
bool TCorvanForm::MarginsFit(const TReportControl& grid)
{
    // In page units, as the grid lays its cells out between the margins.
    QSpinBox* refused = nullptr;
    QString message;
    if (MmToUnits(LeftMargin->value()) + MmToUnits(RightMargin->value()) >= grid.FPageWidth) {
        refused = LeftMargin;
        message = QStringLiteral("左边距与右边距之和必须小于纸张宽度(%1毫米)").arg(RoundToEven(UnitsToMm(grid.FPageWidth)));
    } else if (MmToUnits(TopMargin->value()) + MmToUnits(BottomMargin->value()) >= grid.FPageHeight) {
        refused = TopMargin;
        message = QStringLiteral("上边距与下边距之和必须小于纸张高度(%1毫米)").arg(RoundToEven(UnitsToMm(grid.FPageHeight)));
    }
    if (!refused)
        return true;
    ShowPrompt(message);
    refused->setFocus();
    refused->selectAll();
    return false;
}

// ---- the designer's page settings

TMarginkForm::TMarginkForm(QWidget* owner) : TCorvanForm(owner, QStringLiteral("报表属性设置"))
{
    setObjectName(QStringLiteral("MarginkForm"));
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(BitBtn1, [this] { BitBtn1Click(); });
    OnClick(BitBtn2, [this] { BitBtn2Click(); });
}

// OK leaves the grid as it is: EditPageSettings applies the margins once the dialog has closed
// with mrOk. A failed check returns before CloseWith, which keeps the dialog open.
void TMarginkForm::BitBtn1Click()
{
    if (ReportControl && !MarginsFit(*ReportControl))
        return;
    CloseWith(mrOk);
}

// FitDesigner is empty when EditPageSettings was called without its last argument, and calling an
// empty std::function throws.
void TMarginkForm::fit() const
{
    if (FitDesigner)
        FitDesigner();
}

void TMarginkForm::SpeedButton2Click()
{
    if (!ReportControl)
        return;
    switch (ChooseOf2(QStringLiteral("设置自定义纸张大小"), QStringLiteral("设置标准纸张大小"), QStringLiteral("设置选择窗口"))) {
    case 1: customPaper(); break;
    case 2: standardPaper(); break;
    default: break;
    }
}

// Button_okClick closes the paper dialog with mrOk only when both texts read as more than zero, so
// the millimetres converted for SetPageSize below are positive.
void TMarginkForm::customPaper()
{
    TReportControl& grid = *ReportControl;
    TSetPrintPaperForm paper(this);
    paper.QZEdit1->setText(QString::number(RoundToEven(UnitsToMm(grid.FSavedPageWidth))));
    paper.QZEdit2->setText(QString::number(RoundToEven(UnitsToMm(grid.FSavedPageHeight))));
    if (qz::ui::execModal(paper) != mrOk)
        return;
    grid.SetPageSize(MmToUnits(MoneyToFloat(paper.QZEdit1->text())), MmToUnits(MoneyToFloat(paper.QZEdit2->text())));
    fit();
    // A user-defined paper: printing takes its length and width from the page size.
    qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
    grid.FPaperSize = qz::printer::DMPAPER_USER;
    grid.FOrientation = qz::printer::DMORIENT_PORTRAIT;
    lock->dmFields |= DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH;
    grid.FPaperLength = lock->dmPaperLength;
    grid.FPaperWidth = lock->dmPaperWidth;
    lock.unlock();
}

// The result of the setup dialog is not looked at; the settings are read back in any case.
// EditPageSettings put the grid's paper there when the form opened, so settings nobody has touched
// since give that paper back.
void TMarginkForm::standardPaper()
{
    TReportControl& grid = *ReportControl;
    qz::printer::runPrinterSetup(this);
    {
        qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
        lock->dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH;
        grid.FPaperSize = lock->dmPaperSize;
        grid.FOrientation = lock->dmOrientation;
        grid.FPaperLength = lock->dmPaperLength;
        grid.FPaperWidth = lock->dmPaperWidth;
        lock.unlock();
    }
    // The page size kept so far belongs to the earlier paper, so it is reset before CalcWindowSize
    // runs; TMarginForm::BitBtn1Click takes the same two steps in the same order.
    grid.FSavedPageWidth = 0;
    grid.CalcWindowSize();
    fit();
}

void TMarginkForm::BitBtn2Click()
{
    RestorePage();
    CloseWith(mrCancel);
}

// Puts back the six values EditPageSettings saved. On "取消" it runs twice, from BitBtn2Click and
// again after the dialog has closed, so it must stand repetition: it writes the same saved values
// each time or returns at the comparison.
void TMarginkForm::RestorePage()
{
    if (!ReportControl)
        return;
    TReportControl& grid = *ReportControl;
    // All six are compared, because customPaper and standardPaper change different ones: a new
    // size on a paper that was already user-defined may show only in the page width and height.
    if (grid.FPaperSize == SavedPaperSize && grid.FOrientation == SavedOrientation && grid.FPaperLength == SavedPaperLength
        && grid.FPaperWidth == SavedPaperWidth && grid.FSavedPageWidth == SavedPageWidth
        && grid.FSavedPageHeight == SavedPageHeight)
        return; // the paper was not changed
    grid.FPaperSize = SavedPaperSize;
    grid.FOrientation = SavedOrientation;
    grid.FPaperLength = SavedPaperLength;
    grid.FPaperWidth = SavedPaperWidth;
    copyPaperToDevice(grid);
    grid.SetPageSize(SavedPageWidth, SavedPageHeight);
    fit();
}

// The paper button changes the grid at once, while the margins wait in the spin boxes until OK.
// That is why the paper and page values are saved before the dialog runs and put back on any
// result but mrOk, whereas the margins need no undoing.
int EditPageSettings(QWidget* designer, TReportControl& grid, std::function<void()> fitToWindow)
{
    // The unique_ptr deletes the form on return even though the designer is its owner; a QObject
    // deleted early takes itself off its parent's list.
    std::unique_ptr<TMarginkForm> form(TCorvanForm::CreateDialog<TMarginkForm>(designer));
    form->ReportControl = &grid;
    form->FitDesigner = std::move(fitToWindow);
    form->ReadMargins(grid);
    form->SavedPaperSize = grid.FPaperSize;
    form->SavedOrientation = grid.FOrientation;
    form->SavedPaperLength = grid.FPaperLength;
    form->SavedPaperWidth = grid.FPaperWidth;
    form->SavedPageWidth = grid.FSavedPageWidth;
    form->SavedPageHeight = grid.FSavedPageHeight;
    copyPaperToDevice(grid);
    if (qz::ui::execModal(*form) != TQZForm::mrOk) {
        form->RestorePage(); // closed by Esc or its window button as by "取消"
        return 2;
    }
    form->ApplyMargins(grid);
    return 1;
}

// ---- the page settings of a template file

TMarginForm::TMarginForm(QWidget* owner)
    : TCorvanForm(owner, QStringLiteral("输入参数")), ReportControl1(std::make_unique<TReportControl>())
{
    setObjectName(QStringLiteral("MarginForm"));
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(BitBtn1, [this] { BitBtn1Click(); });
    OnClick(BitBtn2, [this] { BitBtn2Click(); });
}

// Defined here, where TReportControl is complete: the header only declares it, and unique_ptr
// needs the full type to delete the grid.
TMarginForm::~TMarginForm() = default;

std::unique_ptr<TMarginForm> TMarginForm::CreateForFile(QWidget* owner, const QString& fileName)
{
    // The unique_ptr holds the form before LoadTemplate runs, so an exception from there frees it.
    // FileName has to be set first, as an empty one makes LoadTemplate read Template.
    std::unique_ptr<TMarginForm> form(CreateDialog<TMarginForm>(owner));
    form->FileName = fileName;
    form->LoadTemplate();
    return form;
}

std::unique_ptr<TMarginForm> TMarginForm::CreateForTemplate(QWidget* owner, const QByteArray& bytes)
{
    std::unique_ptr<TMarginForm> form(CreateDialog<TMarginForm>(owner));
    form->Template = bytes;
    form->LoadTemplate();
    return form;
}

void TMarginForm::LoadTemplate()
{
    Changed = false;
    // A body that is not a template has been reported by the grid; writing the
    // empty grid back on OK would destroy it, so the dialog stops here.
    if (!(FileName.isEmpty() ? ReportControl1->LoadFromBytes(Template) : ReportControl1->LoadFromFile(FileName)))
        qz::Abort();
    ReadMargins(*ReportControl1);
    qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
    lock->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    lock->dmPaperSize = ReportControl1->FPaperSize;
    lock->dmOrientation = ReportControl1->FOrientation;
    lock->dmPaperLength = ReportControl1->FPaperLength;
    lock->dmPaperWidth = ReportControl1->FPaperWidth;
    lock.unlock();
}

// The setup's result holds only until a button closes the dialog: a completed OK sets Changed to
// true and "取消" sets it to false.
void TMarginForm::SpeedButton2Click() { Changed = qz::printer::runPrinterSetup(this); }

// The page is calculated first, because MarginsFit measures against the grid's page width and
// height, which have to be current. A refusal returns before the margins reach the grid or
// anything is stored.
void TMarginForm::BitBtn1Click()
{
    TReportControl& grid = *ReportControl1;
    grid.FSavedPageWidth = 0;
    grid.CalcWindowSize();
    if (!MarginsFit(grid))
        return;
    ApplyMargins(grid);
    if (FileName.isEmpty())
        Template = grid.SaveToBytes();
    else
        grid.SaveToFile(FileName);
    // Cleared only after the save; the other way round an empty grid would be written over the
    // template.
    grid.ClearContent();
    Changed = true;
    CloseWith(mrOk);
}

void TMarginForm::BitBtn2Click()
{
    Changed = false;
    CloseWith(mrCancel);
}

// ---- custom paper

TSetPrintPaperForm::TSetPrintPaperForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("SetPrintPaperForm"));
    setWindowTitle(QStringLiteral("自定义纸张大小设置窗口"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFrame* panel1 = nullptr;
    QFrame* panel2 = nullptr;
    BuildPopLayout(panel1, panel2);
    // Added as a child layout, so that the labels it makes belong to the panel.
    auto* form = new QFormLayout;
    static_cast<QVBoxLayout*>(panel1->layout())->addLayout(form);
    const qz::TColor window = qz::fromQColor(palette().color(QPalette::Window));
    auto edit = [&](const char* name, const char* caption) {
        auto* e = new TQZEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetEditType(TEditTypes::etInteger);
        e->SetMaxLength(7);
        e->SetColor(window);
        e->SetOwnColor(window);
        e->SetFocusColor(window);
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    QZEdit1 = edit("QZEdit1", "纸张宽度");
    QZEdit2 = edit("QZEdit2", "纸张高度");
    form->addRow(new QLabel(QStringLiteral("单位:毫米"), this));
    Button_ok = AddPanelButton(panel2, QStringLiteral("Button_ok"), QStringLiteral("确定"));
    Button_Close = AddPanelButton(panel2, QStringLiteral("Button_Close"), QStringLiteral("关闭"));
    // FormKeyDown moves on with focusNextChild, so this order decides that Enter goes from width
    // to height and then to Button_ok.
    setTabOrder(QZEdit1, QZEdit2);
    setTabOrder(QZEdit2, Button_ok);
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { CloseWith(mrCancel); });
    setMinimumWidth(kTitleRoom); // the whole title in the title bar
}

void TSetPrintPaperForm::FormShow() { QZEdit1->setFocus(); }

void TSetPrintPaperForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape) {
        PressForKey(key, {{Qt::Key_Escape, Button_Close}}); // Esc cancels, as in every dialog
        return;
    }
    // Enter in an edit moves on instead of confirming, and key becomes 0 once it has done so. With
    // the focus elsewhere the key is left alone.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (focusWidget() == QZEdit1 || focusWidget() == QZEdit2)) {
        focusNextChild();
        key = 0;
    }
}

void TSetPrintPaperForm::Button_okClick()
{
    for (TQZEdit* e : {QZEdit1, QZEdit2}) {
        const QString side = e == QZEdit1 ? QStringLiteral("纸张宽度") : QStringLiteral("纸张高度");
        QString refusal;
        // Blank text is told apart from a zero so that the message fits: spaces alone ask for an
        // entry, while 0 is refused as a size.
        if (e->text().trimmed().isEmpty())
            refusal = QStringLiteral("必须输入") + side;
        else if (MoneyToFloat(e->text()) <= 0)
            refusal = side + QStringLiteral("必须大于零"); // a page of no size cannot be laid out or fitted
        if (!refusal.isEmpty()) {
            ShowPrompt(refusal);
            e->setFocus();
            return;
        }
    }
    CloseWith(mrOk);
}
