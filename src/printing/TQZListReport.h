#pragma once
// The banded list report of the fixed lists: a page header with the title and
// the column titles, ruled detail rows (a fixed number per page, short pages
// filled with empty rows), an optional summary row and a page footer with the
// page numbers and the print date. One renderer on QPainter draws it in the
// preview, on a printer and into a PDF file.
#include <QFont>
#include <QFontMetricsF>
#include "QZDataSet.h"

#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;
class TQZThread;

struct TReportColumn {
    QString FieldName; // field of the data set; empty: a column left blank
    QString Caption;
    int Width = 100;   // share of the page width (the columns fill the page)
    Qt::Alignment Align = Qt::AlignLeft;
    // Texts of more GB bytes than this print in the small size, broken into
    // lines of this many bytes (never inside a character); 0: shrunk to fit.
    int WrapBytes = 0;
    Qt::Alignment SummaryAlign = {}; // the summary text's; none: the column's
    // A number printed with this many decimals (FormatMoney, no sign); -1:
    // the field's text as the data set gives it.
    int Decimals = -1;
};

// Page margins in millimetres.
struct TReportMargins {
    double Top = 10;
    double Bottom = 10;
    double Left = 10;
    double Right = 10;
};

class TQZListReport : public QObject {
    Q_OBJECT
public:
    // Page units: one report pixel, 1/96 inch (a screen pixel at zoom 100).
    static constexpr double kUnitsPerInch = 96.0;
    static double unitsPerMm() { return kUnitsPerInch / 25.4; }

    explicit TQZListReport(QObject* owner = nullptr);
    ~TQZListReport() override;

    // ---- the report's definition, set by its window
    QString Title;
    QString CompanyLine;   // above the title when set
    QString ConditionLine; // under the title when set
    std::vector<TReportColumn> Columns;
    bool RowNumbers = false;            // a first column "序号" with 1, 2, 3 ...
    int RowNumberWidth = 40;
    int RowsPerPage = 38;               // detail rows on every page
    QStringList SummaryTexts;           // one per column, under the last data row; none: no summary row
    QString PrintDate;                  // empty: the day of preparing
    // The page footer: TotalLabel + count + "页", PageLabel + number + "页" at
    // the left, DateLabel + date at the right.
    QString TotalLabel = QStringLiteral("共:");
    QString PageLabel = QStringLiteral("第:");
    QString DateLabel = QStringLiteral("打印日期:");
    QPageSize PageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    TReportMargins Margins;
    QStringList FontFamilies;           // the program's CJK font
    int FontSize = 10;                  // points, detail rows and footer
    int TitleFontSize = 16;             // points
    // Fixed heights in page units; 0: computed, the rows sharing the page.
    // With a fixed row height a page holds RowsPerPage rows or as many as fit;
    // the last page ends its rows early to make room for the summary, and
    // when its data rows leave no room the summary goes onto one more page.
    double RowHeight = 0;
    double HeaderHeight = 0;  // from the top margin to the first detail row
    double SummaryHeight = 0; // 0: a row's
    double FooterHeight = 0;  // 0: the standard footer

    void SetDataSet(qz::DataSet* dataSet) { dataSet_ = dataSet; }
    qz::DataSet* DataSet() const { return dataSet_; }

    // First pass: reads the rows and lays out the pages, which keep that
    // layout (margins, rows) until the next Prepare. Gives the page count.
    int Prepare();
    bool Prepared() const { return prepared_; }
    int PageCount() const { return prepared_ ? pageCount_ : 0; }
    int RowCount() const { return int(rows_.size()); }
    // First data row (0-based) of a page (0-based) and the rows it holds.
    int FirstRowOfPage(int page) const { return page * rowsPerPage_; }
    int RowsOnPage(int page) const;
    // The ruled rows of a page, data rows and the empty ones after them.
    int RuledRowsOnPage(int page) const;
    // Size of a prepared page in page units.
    QSizeF PageSizeUnits() const { return pageSize_; }
    QPageLayout PageLayout() const;

    // Draws a prepared page (0-based) on a painter whose coordinates are page units.
    void PaintPage(QPainter& painter, int page) const;

    // Prints pages first..last (1-based, 0 = to the end) on the printer, the
    // progress window advancing per page; false when the printer cannot be drawn on.
    bool PrintOn(QPrinter& printer, int first = 1, int last = 0, TQZThread* progress = nullptr) const;
    // Writes every page into a PDF file.
    bool ExportPdf(const QString& file) const;
    // The report's own print on the current printer, with the progress window;
    // the PDF printer asks for the file. False when cancelled or failed (told).
    bool Print(QWidget* owner = nullptr);

private:
    struct Band {
        double top = 0;
        double height = 0;
    };
    // A font of the report's families and its metrics, made once per size.
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    const Face& face(int points, bool bold) const;
    std::vector<double> columnEdges(double left, double right) const;
    void paintCell(QPainter& p, const QRectF& cell, const QString& text, Qt::Alignment align, int points,
                   bool bold, int wrapBytes = 0) const;
    QStringList captions() const;

    QPointer<qz::DataSet> dataSet_;
    bool prepared_ = false;
    // The frozen layout of the last Prepare.
    std::vector<QStringList> rows_;
    QStringList captions_;
    std::vector<Qt::Alignment> aligns_;
    std::vector<int> wraps_;
    std::vector<Qt::Alignment> summaryAligns_;
    std::vector<double> edges_;
    QStringList summary_;
    QString title_, company_, condition_, printDate_, totalLabel_, pageLabel_, dateLabel_;
    QSizeF pageSize_;
    double left_ = 0, right_ = 0;
    Band companyBand_, titleBand_, conditionBand_, captionBand_, detailBand_, summaryBand_, footerBand_;
    double rowHeight_ = 0;
    int rowsPerPage_ = 1;
    int lastPageRows_ = 1; // ruled rows of the last page, the summary below them
    int pageCount_ = 0;
    int fontSize_ = 10, titleFontSize_ = 16;
    QStringList families_;
    mutable std::map<int, Face> faces_;
};
