#pragma once
// The summary shape of the statistics windows, on the tree-list shape: the
// tree of regions or types, the first find, the condition value, the sort
// question and the one aggregate statement; and the print and client card
// that summary windows share.
#include "QZFieldDefinitions.h"
#include "QZRights.h"
#include "QZTreeList.h"
#include "StatCondition.h"
#include "StatDrillDown.h"
#include "StatSort.h"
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
    // A statement known only once the window is created.
    void SetStatement(Statement statement) { statement_ = std::move(statement); }
    // Reads the rows of the selected node unless they are shown already.
    void Open() { TreeList.Open(); }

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

// Statistics windows fill the main window's client area less 35 pixels in
// height and 10 in width, and cannot be resized.
void FitToMainClientArea(QWidget& window);

// The print chooser over a summary: its template list of `printIndex`, the
// print fields, and the Excel export with the grid's footers under the
// columns `footed` names. Needs the print right; nothing on an empty list
// unless `emptyList` says the window prints one too (never on rows not read).
struct SummaryPrint {
    QString printIndex;
    QString layoutCaption; // "设置…(报表模版)"
    QString reportName;    // the Excel sheet
    TPrintFieldsArray fields;
    std::function<bool(const QString& field)> footed;
    bool emptyList = false;
};
void ShowSummaryPrint(const TRightFlags& rights, TQZQuery& rows, const TQZNDBGrid& grid, const SummaryPrint& print);

// The print chooser over a list of lines, which opens in every case: on an
// empty list, and on rows not read yet, which are opened empty first.
void ShowListPrint(TStatSummary& list, const TRightFlags& rights, const TQZNDBGrid& grid, SummaryPrint print);

// The client card of the current row's CLIENT_RECORD_ID, `button` disabled
// while it is open. Nothing on an empty list; `noClient` on a row without one.
void ShowRowClientCard(QWidget* owner, QAbstractButton* button, const DataSet& rows,
                       const fielddefs::FieldDefinitions& clientRows, const QString& noClient);

} // namespace qz::stats
