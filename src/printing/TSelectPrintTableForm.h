#pragma once
// The print chooser ("打印报表选择窗口"): the templates of one print index,
// printed or previewed over the caller's data sets, added and changed in the
// designer, deleted with their bodies; the Excel export and the program-wide
// full-page switch. Callers set the public fields, show it modally, free it.
#include "QZComponent.h"
#include "TQZNDBGrid.h"
#include "TDefaultTemplates.h" // RegisterPrintIndex for the windows
#include "TPrintFields.h"
#include "TQZExcel.h"
#include "TReportTemplateStore.h"
#include "TQZForm.h"

#include <QPointer>
#include <QPushButton> // callers enable Button_Excel

#include <functional>
#include <memory>

class QCheckBox;
class TQZDataSource;
class TQZQuery;
class TRadioGroup;
class TReportRunTime;

class TSelectPrintTableForm : public TQZForm {
    Q_OBJECT
public:
    // The list shows at most this many titles; "新增报表" refuses from kAddLimit rows on.
    static constexpr int kListedTitles = 8;
    static constexpr int kAddLimit = 7;

    explicit TSelectPrintTableForm(QWidget* owner = nullptr);
    ~TSelectPrintTableForm() override;

    // ---- set by the caller before showing
    QString PrintIndex;
    int LayoutKind = 0; // what "新增报表" creates: 1 "M", 2 "MD"
    QString ChoiceTextM, ChoiceTextMD;
    TPrintFieldsArray PrintFieldsM, PrintFieldsMD;
    QString DataSetSpec1, DataSetSpec2; // "alias,Form.Component"
    QString TemplateFolder;             // bodies as files named by PRINT_ID; empty: rows of BodyTable
    QString BodyTable;
    void SetTemplatePlace(const TTemplatePlace& place)
    {
        TemplateFolder = place.Folder;
        BodyTable = place.BodyTable;
    }
    QPointer<qz::DataSet> PrintDataSet; // back on its record after every print and preview
    TExcelFieldArray ExcelColumns, ExcelHeader, ExcelFooter;
    bool ExcelRowNumbers = false;

    // ---- components
    TRadioGroup* RadioGroup;
    QCheckBox* CheckBox1;
    QPushButton *button_Add, *button_Edit, *Button_Delete, *Button_Pre, *Button_Print, *Button_Excel, *Button_Close;
    std::unique_ptr<TReportRunTime> ReportRunTime1;
    TQZQuery* Query; // the catalogue rows of PrintIndex
    TQZDataSource* DS;
    TQZExcel* QZExcel;
    qz::UpdateSql UpdateSQL1;

    // ---- operations
    void FillTemplateList();
    // Moves the catalogue to the first row of PrintIndex with the title (any case).
    bool LocateTemplate(const QString& title);
    // The current row's print fields and body into the run time; false after its message.
    bool LoadSelectedTemplate();

    // ---- handlers
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void Button_PrintClick();
    void Button_PreClick();
    void button_AddClick();
    void button_EditClick();
    void Button_DeleteClick();
    void Button_ExcelClick();
    void Button_CloseClick();
    void CheckBox1Click();

private:
    struct RunTexts;
    void runReport(bool preview);
    // The selected title's row, or false after the message of the texts.
    bool locateSelected(const QString& empty, const QString& none, const QString& missing);
    // Opens the designer for a new template (no id) or the current row.
    void openDesigner(const QString& printType, const QString& printId);
    void reopenCatalogue();
    // The default rows and bodies of PrintIndex that the book lacks, built
    // from the print fields of their kind.
    void ensureDefaults();
    // Removes the body of the row being deleted, inside the delete's transaction.
    void QueryBeforeDelete();
};

// The Excel export offered over a caller's data set: the button enabled, the
// exporter's data set and sheet name, the columns, the "序号" column or not.
void OfferExcel(TSelectPrintTableForm& chooser, qz::DataSet* dataSet, const QString& reportName,
                TExcelFieldArray columns, bool rowNumbers);
// Shows the chooser modally while the controls of the caller's data set are
// disabled, and enables them again however the chooser ends.
void ShowPrintChooser(TSelectPrintTableForm& chooser, qz::DataSet* dataSet);
// The Excel columns of a print list: each field with a name, in order, under
// its caption, once, except the names in `leaveOut`.
TExcelFieldArray ExcelColumnsOf(const TPrintFieldsArray& fields, const QStringList& leaveOut = {});
// The totals row of an export under `columns`, as the grid's footer shows
// it: under each column that `footed` names its total (`total`, by default
// the grid's footer text), and the footer's caption ("合计") under its own
// column or, where that column is not exported, under the first column
// without a total.
TExcelFieldArray ExcelFootersOf(const TExcelFieldArray& columns, const TQZNDBGrid& grid,
                                const std::function<bool(const QString& field)>& footed,
                                const std::function<QString(const QString& field)>& total = {});
// The `footed` of the columns whose name holds one of `parts` ("_MONEY", …).
std::function<bool(const QString& field)> ColumnsNaming(const QStringList& parts);
