#pragma once
// The report run time: binds a template's cells to data sets and variables
// through the cell language, builds the pages (each kept as a page stream in
// the template format) and prints them through Qt PrintSupport.
#include "TPrintFields.h"
#include "TReportStream.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;
class TPreviewForm;
class TREPmessform;
class TReportControl;
namespace qz {
class DataSet;
class Field;
} // namespace qz

struct TVarTableItem {
    QString Name; // upper case
    QString Value;
};
struct TDatasetItem {
    QPointer<qz::DataSet> DataSet; // not owned
    QString Alias;                 // upper case
};
struct TCellTable {
    const TReportCell* TemplateCell = nullptr;
    TReportCell* BuiltCell = nullptr;
};

inline constexpr int kReportSumColumns = 41;
// The display format that asks for an amount in capital numerals.
inline const QString kCapitalsFormat = QStringLiteral("大写金额");

class TReportRunTime : public QObject {
    Q_OBJECT
public:
    explicit TReportRunTime(QObject* owner = nullptr);
    ~TReportRunTime() override;

    // ---- configuration, in the order the owners follow
    TPrintFieldsArray PrintFields; // before the template is loaded
    QPointer<qz::DataSet> PrintDataSet;
    QString ReportFile() const { return reportFile_; }
    // Stores the name and, when it is not empty, loads the template from it;
    // false when that load failed (and was told).
    bool SetReportFile(const QString& file);
    bool LoadReportFile(const QString& file);
    // A template stream; a wrong version shows "格式不正确..." and keeps the old template.
    bool LoadReportStream(const QByteArray& bytes, qsizetype position = 0);
    void SetVarValue(const QString& name, const QString& value);
    // The data-set lines run at the next print or preview; SetSetData copies and runs them at once.
    QStringList SetData;
    void SetSetData(const QStringList& lines);
    bool AddSpace = false; // fill the last page with empty detail rows
    bool EnableEdit = false;
    bool EditEpt = false;
    QString PrintName; // the print job's title; empty: "未命名报表"

    // ---- the cell language
    void ExecSetDataLine(bool disableControls, bool run, const QString& line);
    void AddDataSet(const QString& alias, qz::DataSet* dataSet);
    qz::DataSet* FindDataSet(const QString& alias) const;
    // "Form.Component" among the top-level windows, else a component of the owner.
    qz::DataSet* FindDataComponent(const QString& name) const;
    QString ResolveCellText(const QString& text);
    static QString AliasOfToken(const QString& token);
    static QString FieldNameOfToken(const QString& token);
    // The field a token names; none without a data set; a missing field raises qz::Error.
    qz::Field* FieldOfToken(const QString& token) const;
    void FillCell(bool empty, TReportCell* built, qz::DataSet* detail, const TReportCell* source);
    QString EvalToken(const QString& text) const;
    QString EvalSum(const QString& format, const QString& text);
    QString EvalPageSum(const QString& format, const QString& text);
    // The value as a cell of the format shows it ("大写金额": capital numerals).
    QString FormatValue(const QString& format, double value);

    // ---- pages
    // Builds every page; with write on stores each into Pages. The page count
    // given is the one the page-number tokens show. The detail data set is
    // walked with its controls off and left on the record it stood on.
    int BuildPages(bool write, int pageCount = 0);
    void ClearPages();
    void AddPage(int pageNo, int pageCount);
    QByteArray WritePage(int pageNo, int pageCount);
    // Reads a page stream into PageLines; a wrong version shows "格式不正确...".
    bool ReadPage(const QByteArray& stream, qsizetype position = 0);
    bool LoadPage(int n); // 1-based
    void LayoutPageLines();
    // Draws PageLines, the page filling the painter's page rectangle, and lets them go.
    void PrintPage(QPainter& painter, const QRectF& page);

    // Builds and prints: direct on prints every page without the print dialog.
    // A PDF printer asks for its file through the UI seam.
    void PrintReport(bool direct);
    // Builds the pages with the processing window shown, then hands them to
    // the preview: TPreviewForm unless another is installed (none: nothing is shown).
    // From the preview, PrintReport prints the pages it shows, unbuilt again.
    void PreviewReport(bool previewLook);
    std::function<void(TReportRunTime&, bool previewLook)> ShowPreview;
    bool AbortPrinting();
    // Where the loaded template is kept: a file named by SetReportFile, or what
    // its loader says (a body row, the designer's grid). The page set-up reads
    // it from there and writes it back.
    struct TemplatePlace {
        std::function<std::optional<QByteArray>()> Read;
        std::function<void(const QByteArray&)> Write; // raises qz::Error when it cannot
    };
    TemplatePlace TemplateSource;
    // The page set-up of the preview: the margin dialog on the template where
    // it is kept; when it changed the template, the template is written back
    // and loaded again, the pages rebuilt and the preview given them. True
    // when that happened.
    bool PreviewPageSetup();
    // The margin dialog on a template (TMarginForm by default): the changed
    // template, or none. None installed: page set-up changes nothing.
    std::function<std::optional<QByteArray>(const QByteArray& bytes)> ShowMarginDialog;
    TPreviewForm* PreviewForm = nullptr; // while the preview is shown

    // ---- state
    std::vector<QByteArray> Pages;
    std::array<double, kReportSumColumns> PageSums{};
    std::array<double, kReportSumColumns> RunningSums{};
    std::vector<TVarTableItem> Variables;
    std::vector<std::unique_ptr<TReportLine>> TemplateLines;
    std::vector<TReportLine*> PageLines; // the page being built, written, read back or printed
    std::vector<TCellTable> CellLinks;
    std::vector<TDatasetItem> DataSets;
    int ExtentWidth = 0;
    int ExtentHeight = 0;
    bool HasCompanyCell = false;
    TReportPageValues Values; // the loaded template's page values; written into every page
    int PageNo = 0;
    int SerialNo = 1;
    int SerialColumn = -1;
    bool SerialActive = false;
    bool InPreview = false;
    TREPmessform* ProcessForm = nullptr;

private:
    bool takeTemplate(std::optional<TReportStreamContent> content, const QString& error);
    std::unique_ptr<TReportLine> buildLine(const TReportLine& source, qz::DataSet* detail, bool empty);
    // Adds (sign 1) or takes off (-1) the detail values of the current record.
    void addSums(const TReportLine& detailLine, qz::DataSet* detail, double sign);
    QString pageText(const TReportCell& cell, int pageNo, int pageCount);
    QString evalSum(const QString& format, const QString& text, bool page);
    bool adoptStream(std::optional<TReportStreamContent>& content, const QString& error,
                     std::vector<std::unique_ptr<TReportLine>>& into);
    void runSetDataLines();
    // The start of a print or preview; false (told) without a printer.
    bool beginRun();
    void failRun();
    void freeDataSets();
    void applyTemplatePrinterSettings();
    void printPages(QPrinter& printer, int from, int to);

    QString reportFile_;
    std::vector<std::unique_ptr<TReportLine>> readLines_; // owns the lines of a page read back
    std::vector<std::unique_ptr<TReportLine>> built_;     // owns the lines of the page being built
    bool capitalsTold_ = false;                           // the out-of-range message was shown this run
    QPrinter* printer_ = nullptr;                         // while a job runs
};

// Cell pictures of a grid control.
// False, changing nothing, when the file holds no picture that can be read.
bool LoadCellPicture(TReportControl& grid, TReportCell* cell, const QString& file);
const QImage& CellPicture(const TReportCell* cell);
void ClearCellPicture(TReportCell* cell);
// Lays out lines from the top margin: heights, tops, indices, rectangles.
void LayoutReportLines(const std::vector<TReportLine*>& lines, int topMargin);
