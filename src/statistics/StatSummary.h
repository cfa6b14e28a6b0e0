#pragma once
// The summary shape of the statistics windows, on the tree-list shape: the
// tree of regions or types, the first find, the condition value, the sort
// question and the one aggregate statement; and the print and client card
// that summary windows share.
#include "QZFieldDefinitions.h"
#include "QZRights.h"
#include "QZTreeList.h"
#include "StatColumns.h"
#include "StatCondition.h"
#include "StatDrillDown.h"
#include "StatSort.h"
#include "TFindFormDialog.h"
#include "TPrintFields.h"

#include <functional>

class QAbstractButton;
class QWidget;
class TQZDataSource;
class TQZDForm;
class TQZForm;
class TQZNDBGrid;
class TQZQuery;

namespace qz::stats {

class TStatSummary {
public:
    struct Statement {
        QString select;  // "SELECT <keys and aggregates> FROM ... WHERE <join>"
        QString groupBy; // " GROUP BY ..."
        GroupKeys keys;  // what a drill-down compares with the row
    };

    TStatSummary(TQZForm& window, QWidget* panel, TQZQuery* query, TQZDataSource* source, TQZTreeList::Shape shape,
                 Statement statement);

    TQZTreeList TreeList;
    SortChoices Sort;
    // The first find was closed: nothing is read until a find is confirmed.
    bool ShowsNothing = false;
    // Runs after every statement that opened.
    std::function<void()> AfterOpen;

    // The first find of the window: confirmed, its condition; closed, the
    // no-data state under "查找条件：不显示资料".
    void FirstFind();
    // F10: on OK the new condition, the sort asked again, the rows read again.
    bool TakeFind();
    // The find button: TakeFind, and on OK the rows read under it.
    void Find()
    {
        if (TakeFind())
            Open();
    }
    // A statement known only once the window is created.
    void SetStatement(Statement statement) { statement_ = std::move(statement); }
    // Reads the rows of the selected node unless they are shown already.
    void Open() { TreeList.Open(); }

    // Makes `built` the window's columns: `columns` and `prints` hold them,
    // the sort choices are the summary's, and the rows (their fields in
    // `fieldOrder` where given), `grid` (none: the shape's) and the find
    // dialog show them.
    void UseColumns(StatColumns built, TFieldsDataArray& columns, TPrintFieldsArray& prints,
                    const QStringList& fieldOrder = {}, TQZNDBGrid* grid = nullptr);

    // Every condition the rows are read under: the find and the node.
    Condition Current() const;
    // The statement of the current condition and sort, rows the sort holds
    // equal in the order of their grouping keys.
    QString Sql() const;
    // What a drill-down from the current row receives.
    DrillDownSource DrillDown() const;
    // Rows never read (a closed first find) are opened as an empty result of
    // the statement's fields; rows read stay as they are.
    void OpenEmptyUnlessRead();
    TQZQuery* Rows() const { return query_; }

private:
    void run();
    TQZQuery* query_;
    Statement statement_;
};

// A second result beside the summary's grid: a data source over `rows` and a
// grid with a footer row, whole rows, placed right after the summary's grid;
// the window shows one of the two at a time.
struct SideGrid {
    TQZDataSource* source;
    TQZNDBGrid* grid;
};
SideGrid AddSideGrid(TQZTreeList& list, QWidget* panel, TQZQuery& rows, const QString& sourceName, const QString& gridName);

// A statistics window's tool bar: find, the four row steps, print and close.
void ShowReadingTools(TQZDForm& window);
// The find dialog's value pickers, the find and the print button of a
// statistics window, to its handlers of those names.
template <class Window> void ConnectFindAndPrint(Window& w)
{
    w.FindFormDialog->PopupWindow = [&w](QString& value, QString& id, QString& field) {
        w.FindFormDialogPopupWindow(value, id, field);
    };
    w.OnClick(w.button_find, [&w] { w.button_findClick(); });
    w.OnClick(w.button_print, [&w] { w.button_printClick(); });
}

// The strip of the line queries: the line's bill (`billCaption`), its
// documents, its client and its product, to the handlers of their names.
template <class Window> void AddLineQueryStrip(Window& w, const char* billCaption)
{
    w.TreeList.AddStripButtons(137, {{&w.SpeedButton2, "SpeedButton2", billCaption, [&w] { w.SpeedButton2Click(); }},
                                     {&w.SpeedButton4, "SpeedButton4", "相关电子文档资料", [&w] { w.SpeedButton4Click(); }},
                                     {&w.SpeedButton1, "SpeedButton1", "相关客户资料", [&w] { w.SpeedButton1Click(); }},
                                     {&w.SpeedButton5, "SpeedButton5", "产品详细资料", [&w] { w.SpeedButton5Click(); }}});
}

// A statistics window: its object name and caption, its program of
// "数据统计报表", and the reading tool bar.
void SetUpStatisticsWindow(TQZDForm& window, const QString& name, const QString& caption, const QString& program);

// The first steps of a statistics window's creation: fitted to the main
// window's client area (TQZForm::FillMainClientArea: it cannot be resized),
// the list base's creation, and its tree list prepared.
void CreateStatisticsWindow(TQZDForm& window, TQZTreeList& list);

// The print chooser over a summary: its template list of `printIndex`, the
// print fields, and the Excel export with its totals row (excelColumnsOf:
// those the print has, unless the window names the columns it totals).
// Needs the print right; nothing on an empty list unless `emptyList` says
// the window prints one too (never on rows not read).
struct SummaryPrint {
    QString printIndex;
    QString layoutCaption; // "设置…(报表模版)"
    QString reportName;    // the Excel sheet
    TPrintFieldsArray fields;
    bool emptyList = false;
    ExcelTotals footed{}; // the columns the export totals; none given: the print's
};
void ShowSummaryPrint(const TRightFlags& rights, TQZQuery& rows, const TQZNDBGrid& grid, const SummaryPrint& print);
// ",SUM(A.X) AS X" for each column X of `columns`, in their order.
QString sumsOf(const QStringList& columns);


// The print chooser over a list of lines, which opens in every case: on an
// empty list, and on rows not read yet, which are opened empty first.
void ShowListPrint(TStatSummary& list, const TRightFlags& rights, const TQZNDBGrid& grid, SummaryPrint print);

// The client card of the current row's CLIENT_RECORD_ID, `button` disabled
// while it is open. Nothing on an empty list; without the browse right of
// "客户资料录入编辑" the user is told so; `noClient` on a row without one.
void ShowRowClientCard(QWidget* owner, QAbstractButton* button, const DataSet& rows,
                       const fielddefs::FieldDefinitions& clientRows, const QString& noClient);

} // namespace qz::stats
