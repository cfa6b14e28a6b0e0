// The banded list report: page layout from a first pass and the one renderer.
#include "TQZListReport.h"

#include "QZDataSet.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZPrinter.h"
#include "QZText.h"
#include "QZUi.h"
#include "TQZThread.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Heights and padding are in page units, the same units that Prepare lays out in and PaintPage
// draws in. The row heights bound the rows only while RowHeight is not set.
constexpr double kMaxRowHeight = 26;
constexpr double kMinRowHeight = 6;
constexpr double kCellPadding = 3;
// Also the footer's height in the fixed layout when FooterHeight is 0 or less.
constexpr double kFooterHeight = 30;
constexpr int kSmallFontSize = 8; // long cell texts wrap in this size

// Page units of a font size, a point being 1/72 inch.
double pixelsOf(int points) { return points * TQZListReport::kUnitsPerInch / 72.0; }

} // namespace

TQZListReport::TQZListReport(QObject* owner) : QObject(owner)
{
    // Latin text in a Latin face: with the CJK face alone, a PDF's text layer
    // loses the digits that follow a letter ("K0001" reads back as "K").
    FontFamilies = {QStringLiteral("宋体"), QStringLiteral("DejaVu Serif"), QStringLiteral("AR PL UMing CN"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
}

TQZListReport::~TQZListReport() = default;

// Fonts are built on first use and kept under a key that joins size and weight: 8 points give 16
// regular and 17 bold. Prepare must have set families_ first.
const TQZListReport::Face& TQZListReport::face(int points, bool bold) const
{
    const int key = points * 2 + (bold ? 1 : 0);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        QFont f;
        f.setFamilies(families_);
        // Sized in pixels, which here are page units, because PrintOn scales the painter itself. A
        // point size would be scaled a second time by the printer's resolution.
        f.setPixelSize(std::max(1, int(std::lround(pixelsOf(points)))));
        f.setBold(bold);
        it = faces_.emplace(key, Face{f, QFontMetricsF(f)}).first;
    }
    return it->second;
}

// The number column comes first here, as in columnEdges and in the rows, alignments and wraps that
// Prepare builds. PaintPage matches them all by index, so the order must stay the same in each.
QStringList TQZListReport::captions() const
{
    QStringList out;
    if (RowNumbers)
        out << QStringLiteral("序号");
    for (const TReportColumn& c : Columns)
        out << c.Caption;
    return out;
}

// Column widths are shares of the printable width, not absolute sizes. Widths 100 and 300 between
// 0 and 800 give the edges 0, 200 and 800; column c lies between edges c and c + 1. A width below
// 1 counts as 1, which keeps the total above 0 for the division.
std::vector<double> TQZListReport::columnEdges(double left, double right) const
{
    std::vector<int> widths;
    if (RowNumbers)
        widths.push_back(std::max(1, RowNumberWidth));
    for (const TReportColumn& c : Columns)
        widths.push_back(std::max(1, c.Width));
    double total = 0;
    for (int w : widths)
        total += w;
    std::vector<double> edges{left};
    double x = left;
    for (int w : widths) {
        x += (right - left) * w / total;
        edges.push_back(x);
    }
    if (widths.empty())
        edges.push_back(right);
    return edges;
}

// Read from the current PageSize and Orientation both by Prepare and by PrintOn, so a change of
// either needs a new Prepare before printing. The margins are zero here because Prepare takes
// Margins off inside the full paper size.
QPageLayout TQZListReport::PageLayout() const
{
    return QPageLayout(PageSize, Orientation, QMarginsF(), QPageLayout::Millimeter);
}

// Freezes the rows and the settings, then places the bands and counts the pages. The painting
// methods work from these copies, so a setting changed afterwards shows up only after another
// call. Without an active data set it still lays out one page of titles and empty rows.
int TQZListReport::Prepare()
{
    // Values as the data set holds them now; later changes need a new Prepare.
    rows_.clear();
    std::vector<int> fieldIndex;
    qz::DataSet* ds = dataSet_.data();
    const auto cellText = [&](int r, int index, int decimals) {
        // Negative decimals mean the data set's own text. From 0 up the value is formatted with
        // that many decimals, and a null gives an empty cell instead of a zero amount.
        if (decimals < 0)
            return ds->textAt(r, index).trimmed();
        const QVariant v = ds->valueAt(r, index);
        return v.isNull() ? QString() : FormatMoney(decimals, false, v.toDouble());
    };
    for (const TReportColumn& c : Columns) {
        const qz::Field* f = ds && ds->active() && !c.FieldName.isEmpty() ? ds->findField(c.FieldName) : nullptr;
        // A column without a field keeps its place with -1 and prints empty cells, so the columns
        // after it do not shift.
        fieldIndex.push_back(f ? f->index() : -1);
    }
    if (ds && ds->active()) {
        // Comes before the count and the reading loop, so that both see the data set after an open
        // edit has been handed over.
        if (ds->editing())
            ds->updateRecord();
        const int n = ds->recordCount();
        rows_.reserve(size_t(n));
        for (int r = 0; r < n; ++r) {
            QStringList row;
            row.reserve(int(fieldIndex.size()) + 1);
            if (RowNumbers)
                row << QString::number(r + 1);
            for (size_t i = 0; i < fieldIndex.size(); ++i)
                row << (fieldIndex[i] >= 0 ? cellText(r, fieldIndex[i], Columns[i].Decimals) : QString());
            rows_.push_back(std::move(row));
        }
    }

    families_ = FontFamilies;
    // The kept fonts were made from the previous families, so they have to go whenever families_
    // is set again.
    faces_.clear();
    fontSize_ = FontSize;
    titleFontSize_ = TitleFontSize;
    title_ = Title;
    company_ = CompanyLine;
    condition_ = ConditionLine;
    totalLabel_ = TotalLabel;
    pageLabel_ = PageLabel;
    dateLabel_ = DateLabel;
    printDate_ = PrintDate.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : PrintDate;
    captions_ = captions();
    aligns_.clear();
    wraps_.clear();
    summaryAligns_.clear();
    if (RowNumbers) {
        aligns_.push_back(Qt::AlignRight);
        wraps_.push_back(0);
        summaryAligns_.push_back(Qt::AlignRight);
    }
    for (const TReportColumn& c : Columns) {
        aligns_.push_back(c.Align);
        wraps_.push_back(std::max(0, c.WrapBytes));
        // A SummaryAlign of 0 means none was chosen, and the total then follows its column's
        // alignment.
        summaryAligns_.push_back(c.SummaryAlign ? c.SummaryAlign : c.Align);
    }
    summary_ = SummaryTexts;
    // The caller's texts know nothing of the number column. An empty first entry moves them one
    // place right, so each stays under its own column.
    if (RowNumbers && !summary_.isEmpty())
        summary_.prepend(QString());

    const double mm = unitsPerMm();
    const QSizeF paper = PageLayout().fullRect(QPageLayout::Millimeter).size();
    pageSize_ = QSizeF(paper.width() * mm, paper.height() * mm);
    // Negative margins count as 0. If the side margins leave less than 10 units between them, both
    // are dropped and the table takes the whole paper width.
    left_ = std::max(0.0, Margins.Left) * mm;
    right_ = pageSize_.width() - std::max(0.0, Margins.Right) * mm;
    if (right_ - left_ < 10) {
        left_ = 0;
        right_ = pageSize_.width();
    }
    edges_ = columnEdges(left_, right_);

    // Bands from the top margin down; the detail rows share what is left.
    double y = std::max(0.0, Margins.Top) * mm;
    // Each call takes its height off the page at y and moves y on, so the order of the calls is
    // the order on the paper. A band of height 0 takes no room, and PaintPage skips the company
    // and condition lines then.
    auto band = [&y](Band& b, double height) {
        b.top = y;
        b.height = height;
        y += height;
    };
    band(companyBand_, company_.isEmpty() ? 0 : pixelsOf(fontSize_ + 2) * 1.6);
    band(titleBand_, pixelsOf(titleFontSize_) * 1.8);
    band(conditionBand_, condition_.isEmpty() ? 0 : pixelsOf(fontSize_) * 1.6);
    y += 4;
    const int summaryRows = summary_.isEmpty() ? 0 : 1;
    const int n = int(rows_.size());
    if (RowHeight > 0) {
        // Fixed bands: the rows that fit, fewer on the last page for the summary.
        const double footerHeight = FooterHeight > 0 ? FooterHeight : kFooterHeight;
        const double bottom = pageSize_.height() - std::max(0.0, Margins.Bottom) * mm - footerHeight;
        rowHeight_ = RowHeight;
        // HeaderHeight counts from the top margin and includes the lines above the table, so the
        // column titles get what is left of it, at least 1 unit. Without it they are one row high.
        const double headerEnd = HeaderHeight > 0 ? std::max(0.0, Margins.Top) * mm + HeaderHeight : y + rowHeight_;
        band(captionBand_, std::max(1.0, headerEnd - y));
        const double summaryHeight = summaryRows ? (SummaryHeight > 0 ? SummaryHeight : rowHeight_) : 0;
        // The tiny addition keeps a quotient such as 19.9999999999 from being cut to 19. At least
        // one row is taken even when none fits, as a page of 0 rows would break the division in
        // the page count.
        const int fit = std::max(1, int((bottom - y) / rowHeight_ + 1e-9));
        rowsPerPage_ = RowsPerPage > 0 ? std::min(RowsPerPage, fit) : fit;
        // The last page gives up rows for the summary. With 500 units left, rows of 24 and a
        // summary of 24, a page holds 20 rows and the last one 19.
        lastPageRows_ = std::clamp(int((bottom - y - summaryHeight) / rowHeight_ + 1e-9), 0, rowsPerPage_);
        band(detailBand_, rowHeight_ * rowsPerPage_);
        summaryBand_ = {detailBand_.top + rowHeight_ * lastPageRows_, summaryHeight};
        footerBand_ = {std::max(y, bottom), footerHeight};
        const int dataPages = std::max(1, (n + rowsPerPage_ - 1) / rowsPerPage_);
        const int onLast = n - (dataPages - 1) * rowsPerPage_;
        // When the final rows fill the space the summary needs, the summary moves to a page of its
        // own. With 20 rows a page and 19 on the last, 39 records take 2 pages, but 40 take 3, the
        // third with empty rows and the summary.
        pageCount_ = dataPages + (onLast > lastPageRows_ ? 1 : 0);
        prepared_ = true;
        return pageCount_;
    }
    const double bottom = pageSize_.height() - std::max(0.0, Margins.Bottom) * mm - kFooterHeight;
    rowsPerPage_ = RowsPerPage > 0 ? RowsPerPage : 0;
    // One row is set aside for the column titles and one for a summary. With 900 units and a
    // summary, 34 rows of 26 fit, which leaves 32 for records.
    if (rowsPerPage_ == 0) // as many as fit at full height
        rowsPerPage_ = std::max(1, int((bottom - y) / kMaxRowHeight) - 1 - summaryRows);
    // A given RowsPerPage stretches or squeezes the rows to fill the page: 50 rows with titles and
    // summary in 900 units are about 17.3 high each. The summary's room is kept on each page, so
    // this layout needs no extra page for it.
    rowHeight_ = std::clamp((bottom - y) / (rowsPerPage_ + 1 + summaryRows), kMinRowHeight, kMaxRowHeight);
    band(captionBand_, rowHeight_);
    band(detailBand_, rowHeight_ * rowsPerPage_);
    band(summaryBand_, rowHeight_ * summaryRows);
    // Where the minimum row height pushes the table past the bottom line, the footer starts below
    // the table instead of over it.
    footerBand_ = {std::max(y, bottom), kFooterHeight};
    lastPageRows_ = rowsPerPage_;

    // Rounded up, so 33 rows at 32 a page make 2 pages; no rows still make 1.
    pageCount_ = std::max(1, (n + rowsPerPage_ - 1) / rowsPerPage_);
    prepared_ = true;
    return pageCount_;
}

// Rows that get lines, filled or not, on a page counted from 0. It differs from RowsOnPage, which
// counts the records to print there.
int TQZListReport::RuledRowsOnPage(int page) const
{
    if (!prepared_ || page < 0 || page >= pageCount_)
        return 0;
    return page == pageCount_ - 1 ? lastPageRows_ : rowsPerPage_;
}

int TQZListReport::RowsOnPage(int page) const
{
    if (!prepared_ || page < 0 || page >= pageCount_)
        return 0;
    // The lower bound gives 0 for a last page that carries only the summary.
    return std::clamp(int(rows_.size()) - FirstRowOfPage(page), 0, rowsPerPage_);
}

// Draws a text in one of three ways: broken by byte count, on one line at full size, or broken to
// the cell's width in small type. Only the horizontal part of the alignment counts; texts are
// centred vertically.
void TQZListReport::paintCell(QPainter& p, const QRectF& cell, const QString& text, Qt::Alignment align,
                              int points, bool bold, int wrapBytes) const
{
    if (text.isEmpty())
        return;
    const QRectF inner = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const Face& full = face(points, bold);
    const Qt::Alignment flags = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    // The byte limit is tested before the width, so a text over it is wrapped even if it would fit
    // on one line. A limit of 0 turns this off.
    if (wrapBytes > 0 && qz::gbByteLength(text) > wrapBytes) {
        p.save();
        p.setClipRect(cell);
        // The smaller of the two sizes, so a report set below 8 points is not enlarged here.
        p.setFont(face(std::min(points, kSmallFontSize), bold).font);
        p.drawText(inner, int(flags), WrapText(text, wrapBytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        p.restore();
        return;
    }
    if (full.metrics.horizontalAdvance(text) <= inner.width()) {
        p.setFont(full.font);
        p.drawText(inner, int(flags) | Qt::TextSingleLine, text);
        return;
    }
    // Too long for one line: a smaller font, broken anywhere, clipped to the cell.
    p.save();
    p.setClipRect(cell);
    p.setFont(face(std::min(points, kSmallFontSize), bold).font);
    p.drawText(inner, int(flags) | Qt::TextWrapAnywhere, text);
    p.restore();
}

// Draws in page units from the paper's corner and leaves any scaling to the caller, so one routine
// serves every resolution. The page counts from 0, and one out of range draws nothing.
void TQZListReport::PaintPage(QPainter& p, int page) const
{
    if (!prepared_ || page < 0 || page >= pageCount_)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(QPointF(0, 0), pageSize_), Qt::white);
    // Width 0 is a cosmetic pen, one device pixel thin at any scale, unlike the frame's 1.5, which
    // grows with the scale.
    p.setPen(QPen(Qt::black, 0));
    const double width = right_ - left_;

    // Page header.
    if (companyBand_.height > 0)
        paintCell(p, QRectF(left_, companyBand_.top, width, companyBand_.height), company_, Qt::AlignHCenter,
                  fontSize_ + 2, false);
    paintCell(p, QRectF(left_, titleBand_.top, width, titleBand_.height), title_, Qt::AlignHCenter,
              titleFontSize_, true);
    if (conditionBand_.height > 0)
        paintCell(p, QRectF(left_, conditionBand_.top, width, conditionBand_.height), condition_,
                  Qt::AlignHCenter, fontSize_, false);

    // The table: column titles, the page's rows, empty rows to fill the page,
    // and the summary on the last page.
    const int first = FirstRowOfPage(page);
    const int count = RowsOnPage(page);
    const bool last = page == pageCount_ - 1;
    const double top = captionBand_.top;
    const double captionBottom = top + captionBand_.height;
    // Taken from the ruled rows, not the filled ones, so a page with few records still shows a
    // full grid and the summary sits below the empty rows.
    const double rowsBottom = detailBand_.top + rowHeight_ * RuledRowsOnPage(page);
    const double tableBottom = rowsBottom + (last ? summaryBand_.height : 0);
    for (int c = 0; c + 1 < int(edges_.size()); ++c) {
        const QRectF cell(edges_[size_t(c)], top, edges_[size_t(c) + 1] - edges_[size_t(c)], captionBand_.height);
        paintCell(p, cell, captions_.value(c), Qt::AlignHCenter, fontSize_, true);
    }
    for (int r = 0; r < count; ++r) {
        const QStringList& row = rows_[size_t(first + r)];
        const double y = detailBand_.top + r * rowHeight_;
        for (int c = 0; c + 1 < int(edges_.size()); ++c) {
            const QRectF cell(edges_[size_t(c)], y, edges_[size_t(c) + 1] - edges_[size_t(c)], rowHeight_);
            paintCell(p, cell, row.value(c), aligns_[size_t(c)], fontSize_, false, wraps_[size_t(c)]);
        }
    }
    if (last && summaryBand_.height > 0) {
        for (int c = 0; c + 1 < int(edges_.size()); ++c) {
            const QRectF cell(edges_[size_t(c)], rowsBottom, edges_[size_t(c) + 1] - edges_[size_t(c)],
                              summaryBand_.height);
            // Fewer summary texts than columns are allowed; value gives an empty string past the
            // end and paintCell then draws nothing.
            paintCell(p, cell, summary_.value(c), summaryAligns_[size_t(c)], fontSize_, false);
        }
    }
    // Rules: a line under every row, the columns' lines and the frame.
    for (double y = detailBand_.top; y <= rowsBottom + 0.01; y += rowHeight_)
        p.drawLine(QPointF(left_, y), QPointF(right_, y));
    p.drawLine(QPointF(left_, tableBottom), QPointF(right_, tableBottom));
    for (double x : edges_)
        p.drawLine(QPointF(x, top), QPointF(x, tableBottom));
    // The heavy frame and title line come last so that they cover the thin lines along the same
    // edges.
    p.setPen(QPen(Qt::black, 1.5));
    p.drawRect(QRectF(left_, top, width, tableBottom - top));
    p.drawLine(QPointF(left_, captionBottom), QPointF(right_, captionBottom));

    // Page footer.
    const QRectF footer(left_, footerBand_.top, width, footerBand_.height);
    // Both footer texts share one rectangle, one at the left and one at the right. The page index
    // is printed counting from 1.
    paintCell(p, footer, QStringLiteral("%1%2页  %3%4页")
                             .arg(totalLabel_, QString::number(pageCount_), pageLabel_, QString::number(page + 1)),
              Qt::AlignLeft, fontSize_, false);
    paintCell(p, footer, dateLabel_ + printDate_, Qt::AlignRight, fontSize_, false);
    p.restore();
}

// Pages count from 1 here and both ends are included; a last of 0 or less means up to the end.
// With 5 pages, 0 and 0 print 1 to 5, while a first of 6 prints nothing and returns false.
bool TQZListReport::PrintOn(QPrinter& printer, int first, int last, TQZThread* progress) const
{
    if (!prepared_)
        return false;
    first = std::max(1, first);
    last = last <= 0 ? pageCount_ : std::min(last, pageCount_);
    if (first > last)
        return false;
    printer.setPageLayout(PageLayout());
    printer.setFullPage(true); // after the layout, which resets it
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // The page in page units, scaled to the printer's resolution.
    const double scale = printer.resolution() / kUnitsPerInch;
    if (progress)
        progress->SetBar1Max(last - first + 1);
    for (int page = first; page <= last; ++page) {
        // Beginning the painter already opened the first sheet, so a new one is asked for only
        // between pages.
        if (page > first && !printer.newPage()) {
            p.end();
            return false;
        }
        // Saved and restored around each page, or the scale would multiply from page to page.
        p.save();
        p.scale(scale, scale);
        PaintPage(p, page - 1);
        p.restore();
        if (progress) {
            progress->SetBar1Position(page - first + 1);
            // Lets the progress window repaint while this loop holds the thread.
            QCoreApplication::processEvents();
        }
    }
    // Ending the painter finishes the output, so its result decides whether the print counts as
    // done.
    return p.end();
}

// Does not prepare by itself, unlike Print; without an earlier Prepare it returns false.
bool TQZListReport::ExportPdf(const QString& file) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(title_);
    printer.setCreator(QStringLiteral("qzsell"));
    return PrintOn(printer);
}

bool TQZListReport::Print(QWidget* owner)
{
    // A report already prepared is printed as it was laid out then, even if the data set has
    // changed since.
    if (!prepared_)
        Prepare();
    QString file;
    if (qz::printer::currentPrintsToFile()) {
        file = qz::ui::seam().saveFileName(owner, QStringLiteral("打印到文件"), QDir::homePath(),
                                           QStringLiteral("PDF 文件 (*.pdf)"));
        // Cancelling the file choice returns false without a message, the same result as a failed
        // print.
        if (file.isEmpty())
            return false;
        if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            file += QStringLiteral(".pdf");
    }
    std::unique_ptr<QPrinter> printer;
    try {
        printer = qz::printer::createPrinter(file);
    } catch (const qz::Error& e) {
        ShowError(e.message());
        return false;
    }
    printer->setDocName(title_);
    TQZThread progress;
    progress.Caption = QStringLiteral("正在打印......");
    progress.Kind = TOptionKind::crCopy;
    progress.SetProgressBar1(true);
    progress.Start();
    // The range 1 to 0 stands for all pages.
    const bool printed = PrintOn(*printer, 1, 0, &progress);
    // Stopped before the result is looked at, so the progress display has ended when an error
    // message appears.
    progress.Stop();
    if (!printed)
        ShowError(QStringLiteral("打印过程发生错误"));
    return printed;
}
