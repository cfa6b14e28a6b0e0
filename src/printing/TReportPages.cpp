// The report run time: page building, page streams, and printing through Qt PrintSupport.
#include "TReportRunTime.h"

#include "QZDataSet.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZPrinter.h"
#include "QZUi.h"
#include "TPreviewForm.h"
#include "TREPmessform.h"
#include "TReportPaint.h"
#include "TReportUnits.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>

#include <optional>

namespace {

const QString kNoRecords = QStringLiteral("没有数据记录");
const QString kSumError = QStringLiteral("统计时发生错误，请检查模板设置是否正确");
const QString kBuildError = QStringLiteral("形成报表时发生错误，请检查各项参数与模板设置等是否正确");

// A text starting with # makes a detail cell, and the first template line holding one splits the
// template: lines above it are the header, lines below it the footer.
bool isDetailCell(const TReportCell& c) { return c.FText.startsWith(QLatin1Char('#')); }
bool hasDetailCell(const TReportLine& line)
{
    for (const auto& c : line.FCells)
        if (isDetailCell(*c))
            return true;
    return false;
}
// Only the first five characters count, so `sum( matches in any case while `SUMPAGE( does not: its
// fifth character is P. Lines found here are held back from the footers of all pages but the last.
bool hasRunningSum(const TReportLine& line)
{
    for (const auto& c : line.FCells)
        if (c->FText.left(5).toUpper() == QStringLiteral("`SUM("))
            return true;
    return false;
}
int heightOf(const std::vector<TReportLine*>& lines)
{
    qint64 h = 0;
    for (const TReportLine* l : lines)
        h += l->GetHeight();
    return BoundUnits(h);
}

// A failure of the sums ends the build with the pages made so far.
struct SumError {};

// The data set a build walks: its controls hear nothing of the walk, and it is
// back on the record it stood on however the build ends, so that the window
// showing it (an entry window's lines, a list) edits the row the clerk chose.
class KeptRecord {
public:
    // A null or inactive data set is kept as null, and both ends of the object's life then do
    // nothing.
    explicit KeptRecord(qz::DataSet* data) : data_(data && data->active() ? data : nullptr)
    {
        if (!data_)
            return;
        if (!data_->isEmpty())
            mark_ = data_->bookmark();
        data_->disableControls();
    }
    // An exception must not leave a destructor, so both steps catch their own; being apart, a
    // refused move still lets the controls be enabled again. data_ reads as null if the data set
    // was deleted during the walk.
    ~KeptRecord()
    {
        if (!data_)
            return;
        try {
            if (mark_ && data_->active() && data_->bookmarkValid(*mark_))
                data_->gotoBookmark(*mark_);
        } catch (const std::exception&) {
            // A handler that refuses the move leaves the data set where the walk ended.
        }
        try {
            data_->enableControls(); // the count is down before the controls hear of it
        } catch (const std::exception&) {
        }
    }
    KeptRecord(const KeptRecord&) = delete;
    KeptRecord& operator=(const KeptRecord&) = delete;

private:
    QPointer<qz::DataSet> data_;
    std::optional<qz::Bookmark> mark_;
};

} // namespace

// The cell is appended to its line before FillCell gets it, and the line height is computed last
// because it depends on the filled cells.
std::unique_ptr<TReportLine> TReportRunTime::buildLine(const TReportLine& source, qz::DataSet* detail, bool empty)
{
    auto line = std::make_unique<TReportLine>();
    line->FContentHeight = source.FContentHeight;
    line->FDragHeight = source.FDragHeight;
    for (const auto& cell : source.FCells)
        FillCell(empty, line->AppendCell(std::make_unique<TReportCell>()), detail, cell.get());
    line->CalcLineHeight();
    return line;
}

// Adds a row's numeric detail cells to the page and running sums, or takes them back with sign -1.
// The values come from the data set's current record, so it has to stand on that row at each call.
// A 12.5 that moves to the next page is added, subtracted and added again.
void TReportRunTime::addSums(const TReportLine& detailLine, qz::DataSet* detail, double sign)
{
    if (!detail)
        return;
    try {
        const int n = std::min(detailLine.CellCount(), kReportSumColumns);
        for (int i = 0; i < n; ++i) {
            const TReportCell* c = detailLine.Cell(i);
            if (!isDetailCell(*c))
                continue;
            const qz::Field* f = detail->fieldByName(FieldNameOfToken(c->FText));
            if (!f->isNumeric() || f->isNull())
                continue;
            const double v = sign * f->asFloat();
            PageSums[size_t(i)] += v;
            RunningSums[size_t(i)] += v;
        }
    } catch (const std::exception&) {
        throw SumError{};
    }
}

void TReportRunTime::ClearPages() { Pages.clear(); }

// Callers run the layout twice: with write false to learn the number of pages, then with write
// true and that number, so that page texts such as "第 2/5 页" can name the total. Returns the
// number of pages, or 0 when a sum failed.
int TReportRunTime::BuildPages(bool write, int pageCount)
{
    ClearPages();
    PageSums.fill(0);
    RunningSums.fill(0);
    Values.PageTailStart = 0;
    PageNo = 1;
    SerialActive = write;
    CellLinks.clear();
    PageLines.clear();
    DestroyLastFirst(built_);
    // Every line built for this run is owned here until the end of the build.
    auto keep = [this](std::unique_ptr<TReportLine> line) {
        built_.push_back(std::move(line));
        return built_.back().get();
    };
    // PageLines and CellLinks point into the lines of built_, so they are emptied before those
    // lines are destroyed.
    auto finish = [this] {
        PageLines.clear();
        CellLinks.clear();
        DestroyLastFirst(built_);
    };

    try {
        // Header lines up to the first line with a detail cell.
        std::vector<TReportLine*> header;
        const TReportLine* detailLine = nullptr;
        size_t t = 0;
        for (; t < TemplateLines.size(); ++t) {
            if (hasDetailCell(*TemplateLines[t])) {
                detailLine = TemplateLines[t].get();
                break;
            }
            header.push_back(keep(buildLine(*TemplateLines[t], nullptr, false)));
        }
        if (!detailLine) {
            PageLines = header;
            LayoutPageLines();
            if (write)
                AddPage(1, pageCount);
            finish();
            return PageNo;
        }
        qz::DataSet* detail = nullptr;
        for (const auto& c : detailLine->FCells)
            if (isDetailCell(*c)) {
                detail = FindDataSet(AliasOfToken(c->FText));
                break;
            }
        if (!detail)
            detail = PrintDataSet;
        // It lives inside the try block, so the clerk's record is back before a catch block below
        // shows its message.
        const KeptRecord kept(detail);
        const int count = detail ? detail->recordCount() : 0;
        if (detail)
            detail->first();
        // Every serial cell of the detail line is numbered; SerialColumn is the first.
        std::vector<int> serialColumns;
        for (int k = 0; k < detailLine->CellCount(); ++k)
            if (detailLine->Cell(k)->FText == QStringLiteral("`序号"))
                serialColumns.push_back(k);
        if (!serialColumns.empty())
            SerialColumn = serialColumns.front();
        const int headerHeight = heightOf(header);

        std::vector<TReportLine*> pageFooter, fullFooter;
        // The footer exists in two forms: without the running sums for the pages in between, and
        // complete for the last one. Both are built before the rows, since their heights decide
        // where a page ends.
        for (size_t k = t + 1; k < TemplateLines.size(); ++k)
            if (!hasRunningSum(*TemplateLines[k]))
                pageFooter.push_back(keep(buildLine(*TemplateLines[k], detail, false)));
        for (size_t k = t + 1; k < TemplateLines.size(); ++k)
            fullFooter.push_back(keep(buildLine(*TemplateLines[k], detail, false)));
        const int pageFooterHeight = heightOf(pageFooter);
        const int fullFooterHeight = heightOf(fullFooter);

        const int limit = ExtentHeight;
        std::vector<std::unique_ptr<TReportLine>> rows;
        int rowsHeight = 0;
        int i = 0;
        bool moveOn = true;
        // Height of the page without its footer. With a limit of 1000, margins of 50 each, a
        // header and footer of 100 and rows of 50, fifteen rows give 950 and overflow with the
        // footer; fourteen give exactly 1000 with it and stay.
        auto T = [&] { return Values.TopMarginPx + headerHeight + rowsHeight + Values.BottomMarginPx; };
        auto dropLastRow = [&] {
            TReportLine* gone = rows.back().get();
            // The links to the row's cells go first, as they would point to freed memory once the
            // row is gone.
            std::erase_if(CellLinks, [gone](const TCellTable& l) { return l.BuiltCell->FLine == gone; });
            rowsHeight -= gone->GetHeight();
            rows.pop_back();
        };

        // i is the number of records placed so far. When it reaches count, the page is closed as
        // the last one, unless its last row is held over below.
        while (i <= count || (detail && !detail->eof())) {
            bool filled = false;
            // a. Filler rows on the last page.
            if (AddSpace && i == count && T() + fullFooterHeight < limit) {
                // Adds empty rows until one is too many, then drops that one: with T 400, footer
                // 100, limit 1000 and rows of 150, T climbs to 1000, the fourth row goes again and
                // three remain. An empty data set can become a page of blank rows.
                while (T() + fullFooterHeight <= limit) {
                    rows.push_back(buildLine(*detailLine, detail, true));
                    rowsHeight += rows.back()->GetHeight();
                    if (rows.back()->GetHeight() <= 0)
                        break; // a row of no height would never fill the page
                }
                dropLastRow();
                filled = true;
            }
            // b. Page end.
            if (T() + pageFooterHeight > limit || i == count) {
                if (i < count && !rows.empty()) { // the page is full: its last row moves on
                    dropLastRow();
                    // next() has already moved past the dropped row, so the data set steps back
                    // before addSums reads the record to subtract. The row is then built again on
                    // the next page with the same number.
                    detail->prior();
                    addSums(*detailLine, detail, -1);
                    --i;
                }
                // The last page carries at least one row with the full footer; a
                // single row that cannot have it keeps it anyway (no endless paging).
                if (i == count && T() + fullFooterHeight > limit && !filled && rows.size() > 1) {
                    dropLastRow();
                    // The rows do not fit with the full footer, for instance T 900 with footers of
                    // 100 and 150 and a limit of 1000, so the last row gets a page of its own.
                    // next() has run to the end by now; last() returns to that row's record, and
                    // moveOn keeps the data set there.
                    detail->last();
                    moveOn = false;
                    addSums(*detailLine, detail, -1);
                    --i;
                }
                // An empty data set without filler rows ends here, and PageNo falls from 1 to 0
                // below the loop.
                if (rows.empty()) {
                    qz::ui::message({QStringLiteral("提示信息"), kNoRecords, qz::ui::Icon::Warning});
                    break;
                }
                const bool last = i == count;
                PageLines = header;
                for (const auto& r : rows)
                    PageLines.push_back(r.get());
                for (TReportLine* f : last ? fullFooter : pageFooter)
                    PageLines.push_back(f);
                // Index of the first footer line in PageLines: with 2 header lines and 10 rows it
                // is 12. WritePage hands Values on to the stream.
                Values.PageTailStart = int(header.size() + rows.size());
                LayoutPageLines();
                if (write)
                    AddPage(PageNo, pageCount);
                // Reset only after AddPage, which puts the page sums into the page's text.
                // RunningSums go on over the pages.
                PageSums.fill(0);
                ++PageNo;
                while (!rows.empty()) // a written page's rows are let go as the build moves on
                    dropLastRow();
                PageLines.clear();
                if (last)
                    break;
            }
            // c. A row of the current record.
            rows.push_back(buildLine(*detailLine, detail, false));
            TReportLine* row = rows.back().get();
            SerialNo = i + 1;
            for (const int k : serialColumns)
                if (k < row->CellCount()) {
                    // The number replaces the token text, so the cell and line heights are
                    // computed anew before the row is added to rowsHeight.
                    row->Cell(k)->FText = QString::number(SerialNo);
                    row->Cell(k)->CalcRequiredHeight();
                    row->CalcLineHeight();
                }
            addSums(*detailLine, detail, 1);
            rowsHeight += row->GetHeight();
            if (moveOn)
                detail->next();
            ++i;
        }
        --PageNo;
    } catch (const SumError&) {
        qz::ui::message({QStringLiteral("提示信息"), kSumError, qz::ui::Icon::Warning});
        finish();
        return 0;
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return PageNo;
}

void TReportRunTime::LayoutPageLines() { LayoutReportLines(PageLines, Values.TopMarginPx); }

void TReportRunTime::AddPage(int pageNo, int pageCount)
{
    if (ProcessForm->isVisible()) {
        ProcessForm->ShowPageNumber(pageNo);
        // Lets the progress window repaint but holds back clicks and keys, so the user cannot
        // start anything in the middle of a build.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Pages.push_back(WritePage(pageNo, pageCount));
}

// Texts that begin with a backquote are resolved when the page is written, without regard to case;
// page 2 of 5 turns `PageNum/ into "第 2/5 页". An unknown token comes out unchanged, and an empty
// running sum as 0.
QString TReportRunTime::pageText(const TReportCell& cell, int pageNo, int pageCount)
{
    const QString& text = cell.FText;
    if (!text.startsWith(QLatin1Char('`')))
        return text;
    const QString u = text.toUpper();
    if (u == QStringLiteral("`PAGENUM"))
        return QStringLiteral("第 %1 页").arg(pageNo);
    if (u == QStringLiteral("`PAGENUM/"))
        return QStringLiteral("第 %1/%2 页").arg(pageNo).arg(pageCount);
    if (u == QStringLiteral("`PAGENUM-"))
        return QStringLiteral("第 %1-%2 页").arg(pageCount).arg(pageNo);
    if (u.startsWith(QStringLiteral("`SUMPAGE(")))
        return EvalPageSum(cell.FDispFormt, text);
    if (u.startsWith(QStringLiteral("`SUM("))) {
        const QString sum = EvalSum(cell.FDispFormt, text);
        return sum.isEmpty() ? QStringLiteral("0") : sum;
    }
    return text;
}

QByteArray TReportRunTime::WritePage(int pageNo, int pageCount)
{
    TReportWriteOptions options;
    options.WriteFormats = false;
    options.CellText = [&](const TReportCell& c) { return pageText(c, pageNo, pageCount); };
    return WriteReportStream(Values, PageLines, options);
}

// readLines_ owns the lines read and PageLines points to them. PrintPage empties both, so a page
// has to be read again before it is printed a second time.
bool TReportRunTime::ReadPage(const QByteArray& stream, qsizetype position)
{
    std::optional<TReportStreamContent> content = ReadReportStream(stream, position);
    if (!adoptStream(content, QStringLiteral("格式不正确..."), readLines_))
        return false;
    for (const auto& line : readLines_)
        PageLines.push_back(line.get());
    LayoutPageLines();
    return true;
}

bool TReportRunTime::LoadPage(int n)
{
    if (n < 1 || n > int(Pages.size()))
        return false;
    return ReadPage(Pages[size_t(n - 1)]);
}

void TReportRunTime::PrintPage(QPainter& painter, const QRectF& page)
{
    if (PageLines.empty())
        return;
    // The test keeps the division off zero. A target of 2000 by 3000 for an extent of 1000 by 1000
    // gets scale 2, the smaller of 2 and 3.
    if (ExtentWidth > 0 && ExtentHeight > 0) {
        // Isotropic: one page unit has the same size both ways and the page fits.
        const double scale = std::min(page.width() / ExtentWidth, page.height() / ExtentHeight);
        painter.save();
        painter.translate(page.topLeft());
        painter.scale(scale, scale);
        // The PDF engine takes a new transform only with its next drawing: a
        // first border stroked before it would come out a hairline.
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF());
        painter.restore();
        for (const TReportLine* line : PageLines)
            for (const auto& cell : line->FCells) {
                if (cell->IsMerged())
                    continue;
                PaintReportPicture(painter, *cell, ReportPictureRect(*cell));
                PaintReportCell(painter, *cell, true);
            }
        painter.restore();
    }
    PageLines.clear();
    DestroyLastFirst(readLines_);
    CellLinks.clear();
}

// ---- printing

void TReportRunTime::runSetDataLines()
{
    // Every line runs on its own: a failing one registers nothing.
    if (!DataSets.empty())
        return;
    for (const QString& line : SetData)
        ExecSetDataLine(false, true, line);
}

// Data sets are opened before the printer is looked for, so the refusal frees them and a caller
// that gets false can simply return.
bool TReportRunTime::beginRun()
{
    ClearPages();
    SerialNo = 1;
    SerialColumn = -1;
    SerialActive = false;
    capitalsTold_ = false;
    runSetDataLines();
    if (qz::printer::HasPrinter())
        return true;
    qz::ui::message({QStringLiteral("警告"), QStringLiteral("未安装打印机"), qz::ui::Icon::Warning});
    freeDataSets();
    return false;
}

void TReportRunTime::failRun()
{
    // The QPrinter belongs to PrintReport and is gone by the time its handler runs, so the pointer
    // must not survive for AbortPrinting.
    printer_ = nullptr;
    InPreview = false;
    ProcessForm->hide();
    qz::ui::message({QStringLiteral("提示信息"), kBuildError, qz::ui::Icon::Warning});
    freeDataSets();
}

void TReportRunTime::freeDataSets()
{
    for (const QString& line : SetData)
        ExecSetDataLine(false, false, line);
    DataSets.clear();
}

void TReportRunTime::applyTemplatePrinterSettings()
{
    qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
    qz::printer::TDeviceMode& mode = lock.mode();
    mode.dmPaperSize = Values.PaperSize;
    mode.dmOrientation = Values.Orientation;
    if (Values.PaperSize == qz::printer::DMPAPER_USER) {
        mode.dmOrientation = qz::printer::DMORIENT_PORTRAIT;
        // A user-defined paper takes its size from the page, in tenths of a millimetre: 210 mm
        // gives 2100.
        Values.PaperLength = RoundToEven(UnitsToMm(Values.PageHeight) * 10);
        Values.PaperWidth = RoundToEven(UnitsToMm(Values.PageWidth) * 10);
    }
    mode.dmPaperLength = Values.PaperLength;
    mode.dmPaperWidth = Values.PaperWidth;
    mode.dmFields |= qz::printer::DM_ORIENTATION | qz::printer::DM_PAPERSIZE | qz::printer::DM_PAPERLENGTH
                     | qz::printer::DM_PAPERWIDTH;
    lock.unlock();
}

void TReportRunTime::printPages(QPrinter& printer, int from, int to)
{
    if (PrintName.isEmpty())
        PrintName = QStringLiteral("未命名报表");
    printer.setDocName(PrintName);
    QPainter painter;
    if (!painter.begin(&printer))
        throw qz::Error(QStringLiteral("打印机不能开始打印"));
    printer_ = &printer;
    const QRectF page = printer.pageLayout().fullRectPixels(printer.resolution());
    for (int n = from; n <= to; ++n) {
        if (n > from && !printer.newPage())
            break;
        if (LoadPage(n))
            PrintPage(painter, QRectF(QPointF(0, 0), page.size()));
    }
    printer_ = nullptr;
    if (!painter.end())
        throw qz::Error(QStringLiteral("打印过程发生错误"));
}

void TReportRunTime::PrintReport(bool direct)
{
    try {
        // The preview prints the pages it shows: building them again would
        // free the streams it holds and could number them differently.
        const bool shown = InPreview && !Pages.empty();
        if (!shown) {
            if (!beginRun())
                return;
            const int n = BuildPages(false);
            BuildPages(true, n);
        }
        applyTemplatePrinterSettings();
        QString file;
        if (qz::printer::currentPrintsToFile()) {
            file = qz::ui::seam().saveFileName(nullptr, QStringLiteral("打印到文件"), QDir::homePath(),
                                               QStringLiteral("PDF 文件 (*.pdf)"));
            // No name means the user gave up. The data sets are freed unless a preview is open, as
            // PreviewReport frees them itself afterwards.
            if (file.isEmpty()) {
                if (!InPreview)
                    freeDataSets();
                return;
            }
            if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                file += QStringLiteral(".pdf");
        }
        std::unique_ptr<QPrinter> printer = qz::printer::createPrinter(file);
        // The dialog gets a range of at least one page, while "to" keeps the real count, so with 0
        // pages the loop in printPages does not run.
        const int pages = std::max(PageNo, 1);
        int from = 1, to = PageNo;
        if (!direct) {
            QPrintDialog dialog(printer.get());
            dialog.setMinMax(1, pages);
            dialog.setFromTo(1, pages);
            dialog.setPrintRange(QAbstractPrintDialog::PageRange);
            if (qz::ui::execModal(dialog) != qz::ui::Ok) {
                if (!InPreview)
                    freeDataSets();
                return;
            }
            // Any other choice in the dialog prints the whole report; a range is cut to the pages
            // there are: 3 to 99 of 5 becomes 3 to 5.
            if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
                from = std::max(1, dialog.fromPage());
                to = std::min(PageNo, dialog.toPage());
            }
        }
        printPages(*printer, from, to);
        if (!InPreview)
            freeDataSets();
    } catch (const std::exception&) {
        failRun();
    }
}

void TReportRunTime::PreviewReport(bool previewLook)
{
    try {
        if (!beginRun())
            return;
        const int n = BuildPages(false);
        // Shown for the second pass only, as AddPage reports page numbers to a visible window and
        // the first pass writes no pages.
        ProcessForm->show();
        BuildPages(true, n);
        ProcessForm->hide();
        if (!Pages.empty() && ShowPreview) {
            applyTemplatePrinterSettings();
            // While this is set, PrintReport uses the finished pages and leaves the data sets
            // open; both are let go after the preview.
            InPreview = true;
            ShowPreview(*this, previewLook);
            InPreview = false;
            ClearPages();
        }
        freeDataSets();
    } catch (const std::exception&) {
        failRun();
    }
}

bool TReportRunTime::PreviewPageSetup()
{
    if (!ShowMarginDialog || !TemplateSource.Read)
        return false;
    std::optional<QByteArray> changed;
    try {
        const std::optional<QByteArray> bytes = TemplateSource.Read();
        if (!bytes)
            return false;
        changed = ShowMarginDialog(*bytes);
        if (!changed)
            return false;
        // Stored before the rebuild, so the new template stays even if building fails below.
        TemplateSource.Write(*changed);
    } catch (const qz::EAbort&) {
        return false; // the dialog said why
    } catch (const qz::Error& e) {
        qz::ui::message({QStringLiteral("提示信息"), QString::fromUtf8(e.what()), qz::ui::Icon::Warning});
        return false;
    }
    try {
        if (!LoadReportStream(*changed))
            return false;
        SerialNo = 1;
        SerialColumn = -1;
        SerialActive = false;
        const int n = BuildPages(false);
        ProcessForm->show();
        BuildPages(true, n);
        ProcessForm->hide();
        applyTemplatePrinterSettings();
        if (PreviewForm) {
            PreviewForm->SetPages(Pages);
            PreviewForm->ShowPage();
        }
    } catch (const std::exception&) {
        ProcessForm->hide();
        qz::ui::message({QStringLiteral("提示信息"), kBuildError, qz::ui::Icon::Warning});
        return false;
    }
    return true;
}

bool TReportRunTime::AbortPrinting()
{
    try {
        // Without a running job there is nothing to stop and the answer is true; false comes only
        // from an exception.
        if (printer_ && printer_->printerState() == QPrinter::Active)
            printer_->abort();
        return true;
    } catch (...) {
        return false;
    }
}
