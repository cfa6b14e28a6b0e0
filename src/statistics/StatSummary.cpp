// The summary shape of the statistics windows.
#include "StatSummary.h"

#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "StatDeliveryFind.h"
#include "StatColumns.h"
#include "TFindFormDialog.h"
#include "TQZDataSource.h"
#include "TQZDForm.h"
#include "TQZForm.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TSelectPrintTableForm.h"
#include "TShowClientForm.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QToolButton>

#include <memory>

namespace qz::stats {

// Runs one aggregate statement behind a tree-list window and keeps its find, node, sort and
// grouping keys together. The tree list reaches run() through OnOpen; run() settles the sort,
// builds the text with Sql(), binds the values of Current() and opens the query. DrillDown() hands
// on the same Current(), so the lines behind a row are read under the row's conditions.
// ShowsNothing, set by FirstFind and cleared by TakeFind, holds run() back. The free functions
// serve the window around it: creation, tool bar, side grid, print and client card.
TStatSummary::TStatSummary(TQZForm& window, QWidget* panel, TQZQuery* query, TQZDataSource* source,
                           TQZTreeList::Shape shape, Statement statement)
    : TreeList(window, panel, query, source, std::move(shape)), query_(query), statement_(std::move(statement))
{
    // The lambda holds this, so the summary has to stay at its address for as long as the tree
    // list can open it.
    TreeList.OnOpen = [this] { run(); };
    TreeList.Grid->SetSumListActive(true); // the footer row of counts and sums
}

void TStatSummary::FirstFind()
{
    // Closed: no condition that no row meets; nothing runs at all.
    ShowsNothing = !TreeList.FirstFind(QString(), QString());
}

bool TStatSummary::TakeFind()
{
    if (!TreeList.TakeFind())
        return false;
    // Cleared only after a confirmed find: a cancelled one leaves a window that shows nothing as
    // it is.
    ShowsNothing = false;
    return true;
}

void TStatSummary::UseColumns(StatColumns built, TFieldsDataArray& columns, TPrintFieldsArray& prints,
                              const QStringList& fieldOrder, TQZNDBGrid* grid)
{
    columns = std::move(built.fields);
    prints = std::move(built.prints);
    Sort = std::move(built.sort);
    if (!fieldOrder.isEmpty())
        query_->setFieldOrder(fieldOrder);
    // The query and the grid receive the address of the window's own array and not of the expiring
    // `built`, which is why the fields are moved over first.
    query_->SetFieldsData(&columns);
    (grid ? grid : TreeList.Grid)->SetFieldsData(&columns);
    TreeList.Find->SetFieldsData(columns);
}

Condition TStatSummary::Current() const
{
    Condition c;
    c.found(TreeList.FindCondition);
    const TQZTreeList::Shape& shape = TreeList.shape();
    // Without a node column only the find applies. Alias A and column ENDPRODUCT_TYPE_ID give
    // A.ENDPRODUCT_TYPE_ID; without an alias the bare column is used.
    if (!shape.nodeColumn.isEmpty())
        c.subtree(shape.nodeAlias.isEmpty() ? shape.nodeColumn : shape.nodeAlias + QLatin1Char('.') + shape.nodeColumn,
                  TreeList.NodeId, TreeList.NodeLevel());
    return c;
}

QString TStatSummary::Sql() const
{
    // The condition is joined on with AND, so the select text must already have its WHERE;
    // grouping and then sorting have to follow it.
    return statement_.select + Current().where(QStringLiteral(" AND ")) + statement_.groupBy
           + orderWithTies(TreeList.SortSql, keyColumns(statement_.keys));
}

DrillDownSource TStatSummary::DrillDown() const { return {query_, Current(), statement_.keys}; }

void TStatSummary::OpenEmptyUnlessRead()
{
    if (query_->active())
        return;
    query_->CloseData();
    // The GROUP BY matters here: without one, an aggregate over no rows would still return a row.
    query_->setSql(statement_.select + QStringLiteral(" AND 1 = 0") + statement_.groupBy);
    // No condition was joined to this text, so values left from an earlier statement would have no
    // placeholder.
    query_->params().clear();
    query_->OpenData();
    if (query_->active() && AfterOpen)
        AfterOpen();
}

void TStatSummary::run()
{
    if (ShowsNothing)
        return;
    // Has to come before Sql(), which reads the SortSql that this fills.
    Sort.askOnce(TreeList.SortSql);
    // Sql() calls Current() again for its text. Both must see the same find and node, or the
    // placeholders and the values bound below would not match.
    const Condition condition = Current();
    query_->CloseData();
    query_->disableControls();
    // Enables the controls after a failed open as well. AfterOpen below still runs with them
    // disabled.
    Finally enable([this] { query_->enableControls(); });
    query_->setSql(Sql());
    query_->params() = condition.params();
    query_->OpenData();
    if (query_->active() && AfterOpen)
        AfterOpen();
}

SideGrid AddSideGrid(TQZTreeList& list, QWidget* panel, TQZQuery& rows, const QString& sourceName, const QString& gridName)
{
    // The source shares the parent of `rows` while the grid belongs to the panel, and Qt deletes
    // each with its parent.
    auto* source = new TQZDataSource(rows.parent());
    source->setObjectName(sourceName);
    source->setDataSet(&rows);
    source->setAutoEdit(false);
    rows.QZDS = source;
    auto* grid = new TQZNDBGrid(panel);
    grid->setObjectName(gridName);
    grid->SetDataSource(source);
    grid->FullRows = true;
    grid->SetSumListActive(true);
    rows.SetDBNGride(grid);
    // Looks for the layout that holds the summary's grid; if no box layout of the panel does, the
    // new grid stays outside them.
    for (QBoxLayout* box : panel->findChildren<QBoxLayout*>())
        if (const int at = box->indexOf(list.Grid); at >= 0)
            box->insertWidget(at + 1, grid, 1);
    return {source, grid};
}

void SetUpStatisticsWindow(TQZDForm& window, const QString& name, const QString& caption, const QString& program)
{
    window.setObjectName(name);
    window.setWindowTitle(caption);
    window.ProgramGroupName = QStringLiteral("数据统计报表");
    window.ProgramName = program;
    ShowReadingTools(window);
}

void ShowReadingTools(TQZDForm& window)
{
    for (QToolButton* b : {window.button_add, window.button_edit, window.button_delete, window.button_save, window.button_cancel,
                           window.button_check, window.Button_Other})
        b->setVisible(false);
    for (QToolButton* b : {window.button_First, window.button_Prior, window.button_next, window.button_Last})
        b->setVisible(true);
}

void CreateStatisticsWindow(TQZDForm& window, TQZTreeList& list)
{
    window.FillMainClientArea();
    // The qualified name runs the base step itself; a virtual call could come back here from the
    // window's own FormCreate.
    window.TQZDForm::FormCreate();
    list.Prepare();
}

QString sumsOf(const QStringList& columns)
{
    QString sql;
    // The leading comma lets the result follow the key columns directly: X and Y give ",SUM(A.X)
    // AS X,SUM(A.Y) AS Y", and an empty list adds nothing.
    for (const QString& c : columns)
        sql += QStringLiteral(",SUM(A.%1) AS %1").arg(c);
    return sql;
}

void ShowSummaryPrint(const TRightFlags& rights, TQZQuery& rows, const TQZNDBGrid& grid, const SummaryPrint& print)
{
    RequireRight(rights, rkPrint);
    if (!rows.active() || (rows.isEmpty() && !print.emptyList))
        return;
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = print.printIndex;
    chooser->ChoiceTextM = print.layoutCaption;
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = print.fields;
    chooser->SetTemplatePlace(ProgramTemplatePlace(rows.database()));
    chooser->PrintDataSet = &rows;
    const ExcelColumns excel = excelColumnsOf(print.fields, grid, print.footed);
    OfferExcel(*chooser, &rows, print.reportName, excel.columns, true);
    // Taken from the same result as the columns, so the totals and the columns describe one
    // layout.
    chooser->ExcelFooter = excel.footers;
    ShowPrintChooser(*chooser, &rows);
}

void ShowListPrint(TStatSummary& list, const TRightFlags& rights, const TQZNDBGrid& grid, SummaryPrint print)
{
    // Asked before the query is touched; ShowSummaryPrint asks again for its direct callers.
    RequireRight(rights, rkPrint);
    list.OpenEmptyUnlessRead();
    // `print` is a copy, so the caller's settings stay unchanged.
    print.emptyList = true;
    ShowSummaryPrint(rights, *list.Rows(), grid, print);
}

void ShowRowClientCard(QWidget* owner, QAbstractButton* button, const DataSet& rows,
                       const fielddefs::FieldDefinitions& clientRows, const QString& noClient)
{
    if (!rows.active() || rows.isEmpty())
        return;
    if (!MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑")))
        return;
    const QString client = rows.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString();
    if (client.isEmpty()) {
        ShowPrompt(noClient);
        return;
    }
    ShowClientCard(owner, button, client, clientRows);
}

} // namespace qz::stats
