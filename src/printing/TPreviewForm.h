#pragma once
// The preview of built report pages ("打印预览"): one page at a time on a
// report grid in preview look, paging, zoom and fit, page set-up and printing
// through the run time that built the pages.
#include "TQZForm.h"

#include <QByteArray>

#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QStatusBar;
class QToolButton;
class TReportGrid;
class TReportRunTime;

class TPreviewForm : public TQZForm {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 10;  // the zoom stays above 0
    static constexpr int kMaxZoom = 400;

    // The run time prints and rebuilds the pages; not owned, may be none.
    explicit TPreviewForm(TReportRunTime* owner = nullptr, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // What the run time's preview runs: the window over its pages, shown modally.
    static void ShowFor(TReportRunTime& runTime, bool previewLook);

    // ---- components
    QFrame* Panel1;
    QToolButton *PrintBtn, *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *PrevPageBtn,
        *NextPageBtn, *But1, *But2, *EditEptk, *CloseBtn;
    QScrollArea* ScrollBox1;
    TReportGrid* ReportControl1;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel; // the one panel: the page number

    // ---- fields
    int Zoom = 75;
    std::vector<QByteArray> PageStreams; // copies share the run time's bytes
    bool EditEnabled = false;
    bool EditTemplateVisible = false;
    int CurrentPage = 1;
    int PageCount = 1;

    // ---- called by the run time
    // An empty list shows nothing.
    void ShowPages(const std::vector<QByteArray>& streams);
    void SetPages(const std::vector<QByteArray>& streams);
    void ShowPage();
    void SetPreviewMode(bool on);
    void SetEditEnabled(bool on);
    void SetEditTemplateVisible(bool on);

    // ---- handlers
    void FormCreate() override;
    void FormActivate();
    void ScrollBox1Resize();
    void ReportControl1MouseUp();
    void PrintBtnClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void PrevPageBtnClick();
    void NextPageBtnClick();
    void But1Click();
    void But2Click();
    void CloseBtnClick();

    // The zoom that fits the saved page into the window; closeEditor off when the window resizes.
    void FitZoom(bool closeEditor = true);
    // The zoom given to the page, placed and shown again.
    void ApplyZoom();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* e) override;

private:
    TReportRunTime* owner_;
    QWidget* page_; // the scroll box's content, on which the page is placed
};
