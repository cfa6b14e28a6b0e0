// The fixed-report preview window.
#include "TPrevForm.h"

#include "QZFun.h"
#include "QZMoney.h"
#include "QZOptions.h"
#include "QZPrinter.h"
#include "QZUi.h"
#include "TQZListReport.h"
#include "TQZPreview.h"
#include "TSelectItemForm.h"
#include "TSetPrintForm.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

// Shows a fixed list report's pages on screen and turns toolbar, menu and keyboard input into
// calls on one page view. The opener calls SetReport before SetPreview: the first puts the stored
// margins on the report, and the second builds pages only if there are none yet, so margins
// applied later miss them. The current page and zoom live in OwnQRPre, and the handlers read them
// from there. Margin set-up writes to SYS_PRINT_TABLE under the report's objectName, while layout
// set-up writes an index to the settings. Neither rebuilds the pages on view.
QPointer<TPrevForm> gPrevForm;

namespace {

// Shown after either set-up is changed, because the open preview goes on showing the pages it
// already has.
const QString kReopen = QStringLiteral("请关闭打印预览窗口后，再重新打开");

// The limits of a stored margin; they do not follow the totals.
bool usableMargin(double value) { return value > 0 && value < 20; }

} // namespace

TPrevForm::TPrevForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("PrevForm"));
    setWindowTitle(QStringLiteral("打印预览窗口"));
    // This list replaces the default flags, so the title bar has no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    resize(800, 575);
    setWindowState(Qt::WindowMaximized);

    QFrame* coolBar = nullptr;
    QFrame* toolBar = nullptr;
    QWidget* client = nullptr;
    BuildToolBarLayout(coolBar, toolBar, client);
    // Names are plain ASCII, captions are UTF-8 text; passing a caption through fromLatin1 would
    // garble the Chinese.
    auto button = [this, toolBar](const char* name, const char* caption, QStyle::StandardPixmap icon,
                                  bool visible = true) {
        QToolButton* b = AddToolButton(toolBar, QString::fromLatin1(name), QString::fromUtf8(caption), visible);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(32, 32));
        return b;
    };
    sbtn100 = button("sbtn100", "按1:1显示", QStyle::SP_FileDialogContentsView);
    sbtnAll = button("sbtnAll", "整页显示", QStyle::SP_FileDialogDetailedView);
    sbtnFirst = button("sbtnFirst", "第一页", QStyle::SP_MediaSkipBackward);
    sbtnPre = button("sbtnPre", "前一页", QStyle::SP_MediaSeekBackward);
    sbtnNext = button("sbtnNext", "下一页", QStyle::SP_MediaSeekForward);
    sbtnEnd = button("sbtnEnd", "末一页", QStyle::SP_MediaSkipForward);
    PrintSB = button("PrintSB", "F11 打印", QStyle::SP_DialogSaveButton);
    // Stays hidden until SetReport is called.
    Button_Set = button("Button_Set", "打印设置", QStyle::SP_FileDialogInfoView, false);
    Button_Excel = button("Button_Excel", "导到Excel", QStyle::SP_DriveFDIcon, false);
    CloseSB = button("CloseSB", "F4 关闭", QStyle::SP_DialogCloseButton);
    EndToolBar(toolBar);

    OwnQRPre = new TQZPreview(client);
    OwnQRPre->setFocusPolicy(Qt::NoFocus); // the window sees every key
    client->layout()->addWidget(OwnQRPre);
    sbarPrint = new QStatusBar(client);
    sbarPrint->setObjectName(QStringLiteral("sbarPrint"));
    sbarPrint->setSizeGripEnabled(false);
    client->layout()->addWidget(sbarPrint);
    QZExcel = new TQZExcel(this);

    // The keys are the window's (FormKeyDown); the menu only names them.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PrinterSetupItem = PopupMenu1->addAction(QStringLiteral("打印机设定"), this, [this] { qz::guarded([this] { PrinterSetupClick(); }); });
    PrinterSetupItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    ZoomInItem = PopupMenu1->addAction(QStringLiteral("放大"), this, [this] { qz::guarded([this] { ZoomInClick(); }); });
    ZoomInItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    ZoomOutItem = PopupMenu1->addAction(QStringLiteral("缩小"), this, [this] { qz::guarded([this] { ZoomOutClick(); }); });
    ZoomOutItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // With this context a shortcut fires only from a widget that holds the action and has the
    // focus. Under the default window context Qt could take Ctrl+P itself before FormKeyDown sees
    // it.
    for (QAction* a : PopupMenu1->actions())
        a->setShortcutContext(Qt::WidgetShortcut);
    OwnQRPre->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(OwnQRPre, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(OwnQRPre->mapToGlobal(at)); });
    PrintSB->setMenu(PopupMenu1);
    // A plain click prints; the menu opens only when the button is held down.
    PrintSB->setPopupMode(QToolButton::DelayedPopup);

    OnClick(sbtn100, [this] { sbtn100Click(); });
    OnClick(sbtnAll, [this] { sbtnAllClick(); });
    OnClick(sbtnFirst, [this] { sbtnFirstClick(); });
    OnClick(sbtnPre, [this] { sbtnPreClick(); });
    OnClick(sbtnNext, [this] { sbtnNextClick(); });
    OnClick(sbtnEnd, [this] { sbtnEndClick(); });
    OnClick(PrintSB, [this] { PrintSBClick(); });
    OnClick(Button_Set, [this] { Button_SetClick(); });
    OnClick(Button_Excel, [this] { Button_ExcelClick(); });
    OnClick(CloseSB, [this] { CloseSBClick(); });
}

TPrevForm::~TPrevForm() = default;

void TPrevForm::ApplySavedMargins(TQZListReport& report)
{
    std::unique_ptr<qz::Query> row;
    try {
        row = OpenSql(DbName(), QStringLiteral("SELECT * FROM SYS_PRINT_TABLE WHERE PRINT_NAME = :NAME"),
                      {{QStringLiteral("NAME"), report.objectName()}});
    } catch (const std::exception&) {
        return; // unreadable: the report keeps its own margins
    }
    // No row means that no margins were ever saved under this objectName, so renaming a report
    // cuts it off from its stored margins.
    if (!row || row->isEmpty())
        return;
    // Each column is paired with the address of the report's own field, so the loop writes
    // straight into the report. BUTTOM_MARGIN is the column's spelling here and in SaveMargins;
    // change both together with the table.
    const std::pair<const char*, double*> sides[] = {{"TOP_MARGIN", &report.Margins.Top},
                                                     {"BUTTOM_MARGIN", &report.Margins.Bottom},
                                                     {"LEFT_MARGIN", &report.Margins.Left},
                                                     {"RIGHT_MARGIN", &report.Margins.Right}};
    for (const auto& [column, margin] : sides) {
        // Each side is judged alone. With 0, 1.5, 25 and 2 stored for top, bottom, left and right,
        // only bottom (1.5) and right (2) are replaced.
        const double value = MoneyToFloat(row->fieldByName(QString::fromLatin1(column))->asString());
        if (usableMargin(value))
            *margin = value;
    }
}

bool TPrevForm::SaveMargins(const TQZListReport& report)
{
    // One parameter list serves all three statements; the SELECT uses only NAME.
    const qz::Params params{{QStringLiteral("NAME"), report.objectName()},
                            {QStringLiteral("TOP"), report.Margins.Top},
                            {QStringLiteral("BOTTOM"), report.Margins.Bottom},
                            {QStringLiteral("LEFT"), report.Margins.Left},
                            {QStringLiteral("RIGHT"), report.Margins.Right}};
    try {
        // A non-empty result means the row is there and gets the UPDATE; otherwise a new row is
        // inserted.
        const bool exists = !SqlValue(DbName(), QStringLiteral("SELECT PRINT_NAME FROM SYS_PRINT_TABLE WHERE PRINT_NAME = :NAME"),
                                      params)
                                 .isEmpty();
        return ExecSql(DbName(),
                       exists ? QStringLiteral("UPDATE SYS_PRINT_TABLE SET TOP_MARGIN = :TOP, BUTTOM_MARGIN = :BOTTOM, "
                                               "LEFT_MARGIN = :LEFT, RIGHT_MARGIN = :RIGHT WHERE PRINT_NAME = :NAME")
                              : QStringLiteral("INSERT INTO SYS_PRINT_TABLE (PRINT_NAME, TOP_MARGIN, BUTTOM_MARGIN, "
                                               "LEFT_MARGIN, RIGHT_MARGIN) VALUES (:NAME, :TOP, :BOTTOM, :LEFT, :RIGHT)"),
                       params);
    } catch (const std::exception&) {
        return false;
    }
}

// A null report is accepted: the totals are stored and the button appears, but marginSetup will
// then only say that there is no report.
void TPrevForm::SetReport(TQZListReport* report, int verticalTotal, int horizontalTotal)
{
    Report = report;
    VerticalTotal = verticalTotal;
    HorizontalTotal = horizontalTotal;
    Button_Set->setVisible(true);
    if (report)
        ApplySavedMargins(*report);
}

void TPrevForm::SetPreview(TQZListReport* report)
{
    // A report that is already prepared keeps its pages; preparing it here is what makes the page
    // count below meaningful.
    if (report && !report->Prepared())
        report->Prepare();
    OwnQRPre->SetReport(report);
    OwnQRPre->SetPageNumber(1);
    ShowPageStatus(QStringLiteral(","));
}

void TPrevForm::ShowPageStatus(const QString& separator)
{
    // With five pages and page 2 on view, the default separator gives "总共5页, 第2页".
    sbarPrint->showMessage(QStringLiteral("总共%1页%2第%3页").arg(OwnQRPre->PageCount()).arg(separator).arg(OwnQRPre->PageNumber()));
}

// The number comes in unchecked: on page 1, sbtnPreClick asks for page 0. The status text reads
// the number back from the view, so it tells where the view stands, not what was asked for.
void TPrevForm::gotoPage(int page)
{
    OwnQRPre->SetPageNumber(page);
    ShowPageStatus();
}

void TPrevForm::sbtn100Click() { OwnQRPre->SetZoom(100); }

void TPrevForm::sbtnAllClick() { OwnQRPre->ZoomToFit(); }

void TPrevForm::sbtnFirstClick() { gotoPage(1); }

void TPrevForm::sbtnPreClick() { gotoPage(OwnQRPre->PageNumber() - 1); }

void TPrevForm::sbtnNextClick() { gotoPage(OwnQRPre->PageNumber() + 1); }

void TPrevForm::sbtnEndClick() { gotoPage(OwnQRPre->PageCount()); }

// One step is a single unit of the scale on which sbtn100Click sets 100, so 100 becomes 101.
void TPrevForm::ZoomInClick() { OwnQRPre->SetZoom(OwnQRPre->Zoom() + 1); }

void TPrevForm::ZoomOutClick() { OwnQRPre->SetZoom(OwnQRPre->Zoom() - 1); }

void TPrevForm::PrintSBClick()
{
    // Taken from the view, not from Report, so what is printed is the report on show even if
    // SetReport was never called.
    TQZListReport* report = OwnQRPre->Report();
    if (!report)
        return;
    if (!qz::printer::HasPrinter()) {
        ShowPrompt(QStringLiteral("未安装打印机"));
        return;
    }
    report->Print(this);
}

void TPrevForm::PrinterSetupClick()
{
    qz::printer::runPrinterSetup(this);
    update();
}

// One button serves two set-ups; the opener picks which by setting LayoutChoiceMode.
void TPrevForm::Button_SetClick() { LayoutChoiceMode ? layoutSetup() : marginSetup(); }

void TPrevForm::marginSetup()
{
    // Report is a QPointer, so this also catches a report that was destroyed while the window
    // stayed open.
    if (!Report) {
        ShowPrompt(QStringLiteral("没有报表对象"));
        return;
    }
    TSetPrintForm dialog(this);
    dialog.MarginTop = Report->Margins.Top;
    dialog.MarginBottom = Report->Margins.Bottom;
    dialog.MarginLeft = Report->Margins.Left;
    dialog.MarginRight = Report->Margins.Right;
    dialog.VerticalTotal = VerticalTotal;
    dialog.HorizontalTotal = HorizontalTotal;
    // The dialog works on its own copies, so cancelling leaves both the report and the table as
    // they were.
    if (qz::ui::execModal(dialog) != mrOk)
        return;
    // The report takes the margins now; its pages already built keep theirs.
    Report->Margins = {dialog.MarginTop, dialog.MarginBottom, dialog.MarginLeft, dialog.MarginRight};
    // A failed save is reported but does not take the new margins off the report.
    if (!SaveMargins(*Report))
        ShowError(QStringLiteral("设置参数保存错误"));
    ShowPrompt(kReopen);
}

void TPrevForm::layoutSetup()
{
    // Empty parts are dropped before counting: "A;;B;" gives A as 0 and B as 1. The stored setting
    // is such a position, so reordering LayoutChoices changes what a saved value selects.
    const QStringList choices = LayoutChoices.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (choices.isEmpty())
        return;
    TSelectItemQueryForm dialog(this);
    dialog.RadioGroup->SetItems(choices);
    dialog.RadioGroup->SetItemIndex(LayoutIndex);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    ForceFocus(&dialog);
    if (qz::ui::execModal(dialog) != qz::ui::Ok)
        return;
    // ChosenIndex counts from 1 and LayoutIndex from 0: a choice of 2 becomes 1, and 0 becomes -1,
    // which is dropped. Choosing the current layout again writes nothing and shows no prompt.
    const int chosen = dialog.ChosenIndex - 1;
    if (chosen < 0 || chosen == LayoutIndex)
        return;
    LayoutIndex = chosen;
    RegWriteValue(LayoutKey, QString::number(LayoutIndex));
    ShowPrompt(kReopen);
}

void TPrevForm::Button_ExcelClick()
{
    // The export is fed from the arrays the opener filled, not from the pages on view. The flag is
    // copied at each export, so a later change to ExcelRowNumbers still counts.
    QZExcel->ID = ExcelRowNumbers;
    QZExcel->ExportToExcel(ExcelColumns, ExcelHeader, ExcelFooter);
}

void TPrevForm::CloseSBClick() { close(); }

// Setting key to 0 marks it as used; the default branches return early and leave other keys
// untouched. Any combination with Ctrl ends in the first switch, so Ctrl+F11 does not print.
void TPrevForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    if (mods & Qt::ControlModifier) {
        switch (key) {
        // Triggering the action runs the same guarded call as choosing it from the menu.
        case Qt::Key_P: PrinterSetupItem->trigger(); break;
        case Qt::Key_Up: ZoomInItem->trigger(); break;
        case Qt::Key_Down: ZoomOutItem->trigger(); break;
        default: return;
        }
        key = 0;
        return;
    }
    switch (key) {
    case Qt::Key_F11: PressButton(PrintSB, false); break;
    case Qt::Key_F4: PressButton(CloseSB, false); break;
    case Qt::Key_Escape: close(); break;
    default: return;
    }
    key = 0;
}

// Closing frees the window rather than hiding it, and a QPointer to it such as gPrevForm then
// turns null by itself.
void TPrevForm::FormClose(CloseAction& action) { action = caFree; }

bool TPrevForm::event(QEvent* e)
{
    // Runs at each activation, so a window that is no longer maximised goes back to the top left
    // corner whenever it is activated again.
    if (e->type() == QEvent::WindowActivate && !(windowState() & Qt::WindowMaximized))
        move(0, 0);
    return TQZForm::event(e);
}
