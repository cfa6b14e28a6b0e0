// The report page view.
#include "TQZPreview.h"

#include "TQZListReport.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// The sheet of paper: the page drawn at the view's zoom.
class TQZPreview::Page : public QWidget {
public:
    // The constructor can only store the view: it runs while pageWidget_ is being initialised,
    // before page_ and zoom_ have their values.
    explicit Page(TQZPreview* view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        TQZListReport* report = view_->report_;
        // Without a prepared report the sheet stays blank white.
        if (!report || !report->Prepared())
            return;
        p.setRenderHint(QPainter::Antialiasing, true);
        // PaintPage draws in page units, so the painter carries the zoom. page_ counts from 1,
        // PaintPage from 0.
        p.scale(view_->zoom_ / 100.0, view_->zoom_ / 100.0);
        report->PaintPage(p, view_->page_ - 1);
    }

private:
    TQZPreview* view_;
};

TQZPreview::TQZPreview(QWidget* parent) : QScrollArea(parent), pageWidget_(new Page(this))
{
    setObjectName(QStringLiteral("OwnQRPre"));
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setWidget(pageWidget_);
    setWidgetResizable(false);
    relayout();
}

void TQZPreview::SetReport(TQZListReport* report)
{
    report_ = report;
    page_ = 1;
    relayout();
}

int TQZPreview::PageCount() const { return report_ ? report_->PageCount() : 0; }

void TQZPreview::SetPageNumber(int page)
{
    if (page < 1 || page > PageCount())
        return;
    page_ = page;
    // The sheet has the same size for every page of a report, so a repaint is enough.
    pageWidget_->update();
}

void TQZPreview::SetZoom(int percent)
{
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    relayout();
}

void TQZPreview::ZoomToFit()
{
    if (!report_ || !report_->Prepared())
        return;
    const QSizeF page = report_->PageSizeUnits();
    const QSize room = viewport()->size() - QSize(8, 8);
    if (page.isEmpty() || room.isEmpty())
        return;
    // The tighter direction decides, rounded down so the sheet does not outgrow the room: a 794 x
    // 1123 page in a room of 794 x 600 gives 0.534, hence 53 percent.
    const double fit = std::min(room.width() / page.width(), room.height() / page.height());
    SetZoom(int(std::floor(fit * 100)));
}

void TQZPreview::relayout()
{
    QSizeF units(794, 1123);
    if (report_ && report_->Prepared())
        units = report_->PageSizeUnits();
    pageWidget_->resize(QSize(int(std::lround(units.width() * zoom_ / 100.0)),
                              int(std::lround(units.height() * zoom_ / 100.0))));
    pageWidget_->update();
}
