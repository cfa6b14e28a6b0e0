#pragma once
// The page view of a prepared list report: one page at a time at a zoom, with
// paging and zoom-to-fit.
#include <QPointer>
#include <QScrollArea>

class TQZListReport;

class TQZPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit TQZPreview(QWidget* parent = nullptr);

    // The report whose prepared pages are shown (not owned); shows page 1.
    void SetReport(TQZListReport* report);
    TQZListReport* Report() const { return report_; }

    int PageCount() const;
    // 1-based; 0 without pages.
    int PageNumber() const { return PageCount() > 0 ? page_ : 0; }
    // A page before the first or after the last is ignored.
    void SetPageNumber(int page);

    // Percent of the page's size in page units (100: one unit per pixel).
    int Zoom() const { return zoom_; }
    void SetZoom(int percent);
    // The zoom at which the whole page fits the view.
    void ZoomToFit();

    static constexpr int kMinZoom = 5;
    static constexpr int kMaxZoom = 400;

private:
    class Page;
    void relayout();
    QPointer<TQZListReport> report_;
    Page* pageWidget_;
    int page_ = 1;
    int zoom_ = 100;
    friend class Page;
};
