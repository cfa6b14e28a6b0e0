// The shared part of the product-type, client-region and department windows.
#include "TCodeTreeForm.h"

#include "QZDataSet.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZBasedataParts.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TQZDBEdit.h"
#include "QZComponent.h"
#include "TPrevForm.h"
#include "TQZTreeView.h"
#include "TSelectCodeTreeForm.h"
#include "TSelectReportForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::codetree {

// Table and column names are pasted into the SQL text, so they must come from constants in the
// code; only the value is bound. The matched value itself is read back and tested for being
// non-empty, so `value` must not be empty.
bool valueUsed(const QString& table, const QString& column, const QString& value)
{
    // Tables of subsystems not yet in the book hold no rows that could use it.
    if (!qz::Database::get(DbName()).tableExists(table))
        return false;
    return !SqlValue(DbName(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :V LIMIT 1").arg(column, table),
                     {{QStringLiteral("V"), value}})
                .isEmpty();
}

// The order of the rules is fixed: setParentRules reaches the id rule as index 0 and the place
// rule as index 3. User name and work date are read at the time of the call.
TInsertDataArray insertRules(const Table& t)
{
    return {{t.idColumn, QStringLiteral("纪录编号"), {}, 3, {}, {}, QStringLiteral("C"), {}},
            {QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}},
            {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}},
            {QStringLiteral("ORDER_ID"), QStringLiteral("序号"), {}, 0, {}, {}, QStringLiteral("C"), {}}};
}

// Expects the array built by insertRules, with all four entries present.
void setParentRules(TInsertDataArray& rules, const QString& parentId)
{
    const QString where = QStringLiteral("PRIOR_ID = :PRIOR");
    // The root id never becomes part of a record id. Under G001 the first level gets ids such as
    // 001; under parent 001 the prefix is 001 and a child may become 001002.
    rules[0].Prefix = parentId == QLatin1String("G001") ? QString() : parentId;
    // Both counters look only at rows with this parent, so ids and places are counted separately
    // for each set of siblings.
    for (int i : {0, 3}) {
        rules[size_t(i)].Where = where;
        rules[size_t(i)].WhereParams = {{QStringLiteral("PRIOR"), parentId}};
    }
}

bool hasChildRows(const Table& t, const QString& id)
{
    return SqlNumber(DbName(), QStringLiteral("SELECT Count(%1) FROM %2 WHERE PRIOR_ID = :ID").arg(t.idColumn, t.table),
                     {{QStringLiteral("ID"), id}})
        > 0;
}

} // namespace qz::codetree

// Builds the window from a copy of `tree`: tree view on the left, record panel on the right at a
// width ratio of 2 to 3. The record panel stays empty here; derived constructors fill it with
// editors and declare the fields and checks.
TCodeTreeForm::TCodeTreeForm(const Tree& tree, QWidget* owner) : TQZDForm(owner), tree_(tree)
{
    auto* box = new QHBoxLayout(Panel1);
    TreePanel = new QWidget(Panel1);
    TreePanel->setObjectName(QStringLiteral("TreePanel"));
    auto* treeBox = new QVBoxLayout(TreePanel);
    treeBox->setContentsMargins(0, 0, 0, 0);
    QZTreeView = new TQZTreeView(TreePanel);
    QZTreeView->setObjectName(QStringLiteral("QZTreeView"));
    treeBox->addWidget(QZTreeView);
    box->addWidget(TreePanel, 2);
    RightLayout = new QVBoxLayout;
    RecordPanel = new QWidget(Panel1);
    RecordPanel->setObjectName(QStringLiteral("RecordPanel"));
    // The layout installs itself on RecordPanel, which owns it, so no pointer is kept.
    new QGridLayout(RecordPanel);
    RightLayout->addWidget(RecordPanel);
    RightLayout->addStretch();
    box->addLayout(RightLayout, 3);

    Report = new TQZListReport(this);
    Report->setObjectName(QStringLiteral("RepTree"));

    // The handlers call member functions through `this`, so overrides of the virtual ones in
    // derived windows are reached.
    QZTreeView->OnExpanding = [this](QTreeWidgetItem* node) { QZTreeViewExpanding(node); };
    QZTreeView->OnChange = [this](QTreeWidgetItem* cur, QTreeWidgetItem*) { QZTreeViewChange(cur); };
    QZTreeView->OnCollapsing = [this](QTreeWidgetItem* node) { QZTreeViewCollapsing(node); };
    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
    OnClick(button_print, [this] { button_printClick(); });

    const auto& t = tree_.table;
    Query->SetTableName(t.table);
    UpdateSQL1 = qz::tableUpdateSql(t.table);
}

void TCodeTreeForm::placeEditor(QWidget* editor, const QString& caption, const QString& column, int row, int col,
                                QWidget* panel)
{
    qz::placeLabelledEditor(panel, editor, caption, column, row, col, DS);
}

void TCodeTreeForm::AddField(const QString& column, const QString& caption, const char* type, bool required)
{
    // Only collected here; FormCreate gives the query the address of the finished list.
    FieldsData.push_back(qz::fieldOf(column, caption, type, true, required));
}

void TCodeTreeForm::AddCommonFields(const QString& nameCaption)
{
    AddField(QStringLiteral("ORDER_ID"), QStringLiteral("纪录编号"), "C", true);
    AddField(tree_.table.idColumn, QStringLiteral("纪录编号"), "C", false);
    AddField(tree_.table.nameColumn, nameCaption, "C", true);
    AddField(QStringLiteral("NOTE"), QStringLiteral("备注"), "C", false);
    AddField(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", false);
    AddField(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", false);
    AddField(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", false);
    AddField(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", false);
}

// Fills six grid rows from `row` on: id, name, place, note, then two rows of audit fields. With
// row 0 the note sits in row 3 and the audit fields in rows 4 and 5. NameEdit and OrderEdit are
// null before this call.
void TCodeTreeForm::AddRecordEditors(QWidget* panel, int row, const QString& nameCaption, int nameLength, int noteLength)
{
    auto* id = AddEditor(new TQZDBEdit, QStringLiteral("纪录编号"), tree_.table.idColumn, row, 0, panel);
    qz::setTag(id, 2);
    id->setReadOnly(true);
    NameEdit = AddEditor(new TQZDBEdit, nameCaption, tree_.table.nameColumn, row + 1, 0, panel);
    NameEdit->SetMaxLength(nameLength);
    OrderEdit = AddEditor(new TQZDBEdit, QStringLiteral("序号"), QStringLiteral("ORDER_ID"), row + 2, 0, panel);
    OrderEdit->SetEditType(TEditTypes::etInteger);
    OrderEdit->SetMaxLength(5);
    AddEditor(new TQZDBEdit, QStringLiteral("备注"), QStringLiteral("NOTE"), row + 3, 0, panel)->SetMaxLength(noteLength);
    AddAuditEditors(panel, row + 4);
}

void TCodeTreeForm::AddAuditEditors(QWidget* panel, int row)
{
    int i = 0;
    for (const auto& [column, caption] : {std::pair{"CREATE_NAME", "建档人员"}, std::pair{"CREATE_DATE", "建档日期"},
                                          std::pair{"EDIT_NAME", "修改人员"}, std::pair{"EDIT_DATE", "修改日期"}}) {
        // Two per row: i = 0 and 1 go to columns 0 and 1 of `row`, i = 2 and 3 to the same columns
        // one row below.
        auto* e = AddEditor(new TQZDBEdit, QString::fromUtf8(caption), QString::fromLatin1(column), row + i / 2, i % 2, panel);
        qz::setTag(e, 3);
        e->setReadOnly(true);
        ++i;
    }
}

void TCodeTreeForm::AddUniqueCheck(const QStringList& columns, const QString& message, QWidget* focus)
{
    CheckData.push_back(qz::uniqueCheck(columns, tree_.table.idColumn, tree_.table.table, message, focus));
}

void TCodeTreeForm::FormCreate()
{
    TQZDForm::FormCreate();
    // The query gets addresses of members, not of temporaries, so later changes to the lists are
    // made in the same objects.
    Query->SetFieldsData(&FieldsData);
    Query->SetCheckData(&CheckData);
    // The print list: rows appended in memory only.
    PrintList = std::make_unique<qz::Query>();
    PrintList->setDatabaseName(DbName());
    // The false condition yields the columns without any row. printColumns must hold at least one
    // name, or the joined column list would contain an empty item.
    PrintList->setSql(QStringLiteral("SELECT %1,%2,ORDER_ID FROM %3 WHERE 1 = 0")
                          .arg(tree_.table.nameColumn, tree_.printColumns.join(QLatin1Char(',')), tree_.table.table));
    PrintList->setRequestLive(true);
    // Appended rows stay in the update cache, and button_printClick throws them away with
    // cancelUpdates before the next print.
    PrintList->setCachedUpdates(true);
    PrintList->open();
    qz::codetree::buildTree(*QZTreeView, QStringLiteral("G001"), tree_.rootCaption);
    LoadCurrent();
}

void TCodeTreeForm::FormShow()
{
    TQZDForm::FormShow();
    // Built afresh at each show, which also picks up the current user and work date. The rules
    // carry no parent until SetIdRules points them at one.
    InsertData = qz::codetree::insertRules(tree_.table);
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    QZTreeView->setFocus();
}

void TCodeTreeForm::QZTreeViewExpanding(QTreeWidgetItem* node)
{
    qz::codetree::setLevelQueries(*QZTreeView, node, tree_.table, QStringLiteral("G001"));
}

// Keeps CurrentNode and CurrentId in step with the selection. Without a record node the query is
// closed and CurrentId falls back to the root id; otherwise NodeSelected decides what to load, by
// default the record of the node.
void TCodeTreeForm::QZTreeViewChange(QTreeWidgetItem* node)
{
    node = qz::codetree::recordNode(node);
    CurrentNode = node;
    if (!node) {
        Query->CloseData();
        CurrentId = QStringLiteral("G001");
        return;
    }
    CurrentId = QZTreeView->NodeId(node);
    NodeSelected();
}

void TCodeTreeForm::QZTreeViewCollapsing(QTreeWidgetItem* node) { QZTreeView->SetImageIndex(node, 0); }

// The tree is locked while a record is edited, so the selection cannot move away by a click.
// button_saveClick relies on CurrentNode still being the node the edit began on.
void TCodeTreeForm::DSStateChange() { TreePanel->setEnabled(!Query->editing()); }

bool TCodeTreeForm::RequireNode(bool belowRoot)
{
    // The root counts as a node unless `belowRoot` is set; having no node at all is refused either
    // way.
    if (CurrentNode && !(belowRoot && IsRoot()))
        return true;
    ShowPrompt(QStringLiteral("必须选择一个节点"));
    return false;
}

bool TCodeTreeForm::IsRoot() const { return CurrentNode && TQZTreeView::NodeLevel(CurrentNode) == 0; }

void TCodeTreeForm::LoadCurrent()
{
    // Closing the query now would drop the unsaved edit.
    if (Query->editing())
        return;
    const qz::Field* id = Query->active() ? Query->findField(tree_.table.idColumn) : nullptr;
    // The wanted row is already open. An open but empty result does not count, so in that case the
    // query runs again.
    if (id && !Query->isEmpty() && id->asString() == CurrentId)
        return;
    Query->CloseData();
    Query->setSql(QStringLiteral("SELECT  *  FROM  %1 WHERE  %2 = :ID ORDER BY ORDER_ID")
                      .arg(tree_.table.table, tree_.table.idColumn));
    Query->setParam(QStringLiteral("ID"), CurrentId);
    Query->OpenData();
}

// InsertData must already hold the rules from FormShow, since they are changed by index.
void TCodeTreeForm::SetIdRules(const QString& parentId) { qz::codetree::setParentRules(InsertData, parentId); }

// Adds a child below the selected node; the root is allowed as parent.
void TCodeTreeForm::AddNodeRecord()
{
    if (!RequireNode())
        return;
    // The root is level 0, so a node on level 3 can still get a child on level 4, while a node on
    // level 4 is refused.
    if (TQZTreeView::NodeLevel(CurrentNode) >= qz::codetree::kMaxLevels) {
        ShowPrompt(tree_.levelRefusal);
        return;
    }
    // Has to precede the base add, so that the new row's id and place are counted under this
    // parent.
    SetIdRules(CurrentId);
    TQZDForm::button_addClick();
    // The base add may end without an insert under way; the parent id is written only into a row
    // that is really being inserted.
    if (Query->state() == qz::DataSetState::Insert)
        Query->fieldByName(QStringLiteral("PRIOR_ID"))->setAsString(CurrentId);
}

void TCodeTreeForm::button_addClick() { AddNodeRecord(); }

void TCodeTreeForm::button_editClick()
{
    if (!RequireNode())
        return;
    // The root is passed over without a message, unlike in button_deleteClick.
    if (IsRoot())
        return;
    TQZDForm::button_editClick();
}

bool TCodeTreeForm::HasChildRows(const QString& id) const { return qz::codetree::hasChildRows(tree_.table, id); }

// By default nothing refuses a delete; derived windows override this with their own usage checks.
QString TCodeTreeForm::UsageRefusal(const QString&) { return {}; }

// Runs its refusals in order: no node, root, children, usage. The first that applies tells the
// user and ends the click, so the base delete is reached only when none does.
void TCodeTreeForm::button_deleteClick()
{
    if (!RequireNode())
        return;
    if (IsRoot()) {
        ShowPrompt(QStringLiteral("根节点不能删除"));
        return;
    }
    // Children added since the node was loaded count too.
    if (CurrentNode->childCount() > 0 || HasChildRows(CurrentId)) {
        ShowPrompt(tree_.childRefusal);
        return;
    }
    const QString refusal = UsageRefusal(CurrentId);
    if (!refusal.isEmpty()) {
        ShowPrompt(refusal);
        return;
    }
    TQZDForm::button_deleteClick();
    // The node leaves the tree only after the delete went through; otherwise it stays, like its
    // row.
    if (Query->Saved())
        QZTreeView->DeleteNode(CurrentNode, false);
}

void TCodeTreeForm::button_saveClick()
{
    // Read before the base call, because a successful save ends the insert state.
    const bool inserting = Query->state() == qz::DataSetState::Insert;
    TQZDForm::button_saveClick();
    // A refused or failed save leaves the tree as it is.
    if (!Query->Saved() || Query->editing())
        return;
    const QString id = Query->fieldByName(tree_.table.idColumn)->asString();
    const QString name = Query->fieldByName(tree_.table.nameColumn)->asString();
    if (inserting) {
        // Shown at once when the parent's children are loaded, else at its next expansion.
        QZTreeView->AddNode(CurrentNode, name, id);
    } else if (id != CurrentId) {
        // The saved record is not that of the selected node, so the nodes are found by id instead.
        QZTreeView->RenameNodesById(id, name);
    } else if (CurrentNode) {
        CurrentNode->setText(0, name);
        QZTreeView->SetNodeName(CurrentNode, name);
    }
    // After an insert the query still shows the new child; this returns to the record of the
    // selected node. After an edit of the node's own record the id matches and nothing is
    // reloaded.
    LoadCurrent();
}

// ---- the outline print ---------------------------------------------------

QString TCodeTreeForm::NumberPad(int digits, int position)
{
    // With 12 siblings, position 7 gets one blank and position 12 none, so both names start in the
    // same column.
    if (digits == 2)
        return position < 10 ? QStringLiteral(" ") : QString();
    // With 150 siblings, position 7 gets two blanks, position 42 one and position 150 none.
    if (digits == 3)
        return position < 10 ? QStringLiteral("  ") : position < 100 ? QStringLiteral(" ") : QString();
    // A single digit needs no filling, and lists of 1000 or more are not aligned.
    return {};
}

void TCodeTreeForm::AppendPrintRow(const QString& name, const QStringList& values)
{
    try {
        PrintList->append();
        PrintList->fieldByName(tree_.table.nameColumn)->setAsString(name);
        // Stops at the shorter of the two lists, so missing values leave their columns unset.
        for (int i = 0; i < tree_.printColumns.size() && i < values.size(); ++i)
            PrintList->fieldByName(tree_.printColumns[i])->setAsString(values[i]);
        PrintList->fieldByName(QStringLiteral("ORDER_ID"))->setAsInteger(1);
        PrintList->post();
    } catch (const qz::Error&) {
        // A row that cannot be posted is left out.
        if (PrintList->editing())
            PrintList->cancel();
    }
}

void TCodeTreeForm::BuildPrintList(const QString& indent, bool numbered, const QString& id)
{
    // The root has no record row, so its outline starts with its children. For other nodes the
    // first line is read from the open query, which therefore has to show the record of `id`.
    if (id != QLatin1String("G001") && Query->active() && !Query->isEmpty()) {
        QStringList values;
        for (const QString& c : tree_.printColumns)
            values << Query->fieldByName(c)->asString();
        AppendPrintRow(Query->fieldByName(tree_.table.nameColumn)->asString(), values);
    }
    appendChildren(indent, numbered, id);
}

// Writes the subtree depth first: each child is followed at once by its own descendants, indented
// two blanks further.
void TCodeTreeForm::appendChildren(const QString& indent, bool numbered, const QString& id)
{
    struct Child {
        QString id, name;
        QStringList values;
    };
    // All siblings are read before any is printed: their number sets the padding, and the query
    // object is gone before the recursion opens the next one.
    std::vector<Child> children;
    {
        qz::Query q;
        q.setDatabaseName(DbName());
        q.setSql(QStringLiteral("SELECT %1,%2,%3,ORDER_ID FROM %4 WHERE PRIOR_ID = :ID ORDER BY ORDER_ID")
                     .arg(tree_.table.idColumn, tree_.table.nameColumn, tree_.printColumns.join(QLatin1Char(',')),
                          tree_.table.table));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            Child c{q.field(0)->asString(), q.field(1)->asString(), {}};
            for (const QString& col : tree_.printColumns)
                c.values << q.fieldByName(col)->asString();
            children.push_back(std::move(c));
        }
    }
    // Digits of the largest position: 9 children give 1, 12 give 2. The first of 12 is then
    // written as "1. " and its name, the last as "12." and its name.
    const int digits = int(QString::number(children.size()).size());
    for (size_t i = 0; i < children.size(); ++i) {
        const int position = int(i) + 1;
        const QString number = numbered ? QString::number(position) + QLatin1Char('.') + NumberPad(digits, position) : QString();
        AppendPrintRow(indent + number + children[i].name, children[i].values);
        appendChildren(indent + QStringLiteral("  "), numbered, children[i].id);
    }
}

void TCodeTreeForm::button_printClick()
{
    if (!CurrentNode)
        return;
    TSelectReportForm choice(this);
    choice.RadioButton1->setText(QStringLiteral("不打印序号"));
    choice.RadioButton2->setText(QStringLiteral("打印序号"));
    if (qz::ui::execModal(choice) != qz::ui::Ok)
        return;
    // The two numberings exclude each other: either the report numbers its rows, or the names
    // carry outline numbers.
    const bool rowNumbers = choice.RadioButton2->isChecked();
    // Empties the list of the previous print; without this the new outline would be added below
    // the old one.
    PrintList->cancelUpdates();
    // Children of the root start at the margin. Below any other node they start two blanks in,
    // under the line of the node itself.
    BuildPrintList(IsRoot() ? QString() : QStringLiteral("  "), !rowNumbers, CurrentId);
    if (PrintList->isEmpty()) {
        ShowPrompt(QStringLiteral("没有数据，不能打印"));
        return;
    }
    preview(rowNumbers);
}

// Hands the filled list to the report and to the Excel export. Both get a raw pointer to
// PrintList, which this window owns.
void TCodeTreeForm::preview(bool rowNumbers)
{
    Report->Title = tree_.printTitle;
    Report->CompanyLine = gCompanyName;
    Report->Columns = ReportColumns;
    Report->RowNumbers = rowNumbers;
    Report->RowsPerPage = 35;
    Report->PrintDate.clear();
    Report->SetDataSet(PrintList.get());
    // Back to the first row, since appending left the list at its end.
    PrintList->first();
    Report->Prepare();
    auto* prev = new TPrevForm(this);
    gPrevForm = prev;
    prev->SetReport(Report, 20, 20);
    prev->Button_Excel->setVisible(true);
    prev->ExcelColumns = ExcelColumns;
    prev->ExcelRowNumbers = rowNumbers;
    prev->QZExcel->DataSet = PrintList.get();
    prev->QZExcel->ReportName = tree_.printTitle;
    prev->SetPreview(Report);
    // Returns at once, so the list and report have to stay alive while the preview is open.
    prev->show();
}
