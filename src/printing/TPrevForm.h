#pragma once
// The preview window of a fixed list report: zoom, paging, print, the Excel
// export of the report's data, and the print set-up (stored margins or a
// choice of layouts).
#include "TQZExcel.h"
#include "TQZForm.h"

#include <QPointer>

class QAction;
class QMenu;
class QStatusBar;
class QToolButton;
class TQZListReport;
class TQZPreview;

class TPrevForm : public TQZForm {
    Q_OBJECT
public:
    explicit TPrevForm(QWidget* owner = nullptr);
    ~TPrevForm() override;

    // ---- public fields, set by the opener
    QPointer<TQZListReport> Report; // the report whose margins "打印设置" edits
    int VerticalTotal = 0;
    int HorizontalTotal = 0;
    TExcelFieldArray ExcelColumns;
    TExcelFieldArray ExcelHeader;
    TExcelFieldArray ExcelFooter;
    bool ExcelRowNumbers = false;
    bool LayoutChoiceMode = false;
    QString LayoutKey;     // settings value that stores the chosen layout
    QString LayoutChoices; // separated by ";"
    int LayoutIndex = 0;

    // ---- components
    TQZPreview* OwnQRPre;
    QStatusBar* sbarPrint;
    TQZExcel* QZExcel;
    QToolButton *sbtn100, *sbtnAll, *sbtnFirst, *sbtnPre, *sbtnNext, *sbtnEnd, *PrintSB, *Button_Set,
        *Button_Excel, *CloseSB;
    QMenu* PopupMenu1;
    QAction *PrinterSetupItem, *ZoomInItem, *ZoomOutItem;

    // Stores the report and the totals, shows "打印设置" and applies the
    // report's saved margins.
    void SetReport(TQZListReport* report, int verticalTotal, int horizontalTotal);
    // Gives the page view the report's pages (preparing it when needed) and
    // shows page 1.
    void SetPreview(TQZListReport* report);

    // ---- handlers
    void sbtn100Click();
    void sbtnAllClick();
    void sbtnFirstClick();
    void sbtnPreClick();
    void sbtnNextClick();
    void sbtnEndClick();
    void PrintSBClick();
    void Button_SetClick();
    void Button_ExcelClick();
    void CloseSBClick();
    void PrinterSetupClick();
    void ZoomInClick();
    void ZoomOutClick();

    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormClose(CloseAction& action) override;

    // The status bar's text after paging.
    void ShowPageStatus(const QString& separator = QStringLiteral(", "));

    // The margins of a report from SYS_PRINT_TABLE: each stored value between
    // 0 and 20 (both excluded) replaces the report's own.
    static void ApplySavedMargins(TQZListReport& report);
    // Writes the report's margins to its row (updated or inserted); false on failure.
    static bool SaveMargins(const TQZListReport& report);

protected:
    bool event(QEvent* e) override;

private:
    void gotoPage(int page);
    void marginSetup();
    void layoutSetup();
};

// The preview window most recently opened; null once it is closed.
extern QPointer<TPrevForm> gPrevForm;
