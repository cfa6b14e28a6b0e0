// The employee picker and the find dialogs' employee condition.
#include "TSelectEmployeeForm.h"

#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TCodeTreeForm.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TQZTreeView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The department's name comes from the company table.
const QString kBase = QStringLiteral(
    "SELECT COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME,(SELECT D.COMPANY_NAME FROM SYS_COMPANY_TABLE D WHERE D.COMPANY_ID = "
    "QZ_EMPLOYEE_TABLE.COMPANY_ID) AS COMPANY_NAME FROM QZ_EMPLOYEE_TABLE ");
const QString kOrder = QStringLiteral(" ORDER BY EMPLOYEE_ID");

} // namespace

// Builds the widgets, then the shared column entries, then the connections. No data is read here:
// the tree and the employee list are filled by the first FormShow.
TSelectEmployeeForm::TSelectEmployeeForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectEmployeeForm"));
    setWindowTitle(QStringLiteral("人员选择窗口"));
    resize(640, 420);
    QZTreeView = new TQZTreeView(this);
    QZTreeView->setObjectName(QStringLiteral("QZTreeView"));
    Query_Select = new TQZQuery(this);
    Query_Select->setObjectName(QStringLiteral("Query_Select"));
    Query_Select->setDatabaseName(DbName());
    DataSource1 = new TQZDataSource(this);
    DataSource1->setDataSet(Query_Select);
    DBGrid = new TQZNDBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->FullRows = true;
    DBGrid->SetDataSource(DataSource1);
    CheckBox1 = new QCheckBox(QStringLiteral("不显示下级部门人员记录"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button_OK = new QPushButton(QStringLiteral("确认[F3]"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_Cancel = new QPushButton(QStringLiteral("关闭[F12]"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    // Neither button takes Enter for itself as an auto-default button; keyPressEvent sends Enter
    // to Button_OK.
    for (QPushButton* b : {Button_OK, Button_Cancel})
        b->setAutoDefault(false);

    auto* panes = new QHBoxLayout;
    panes->addWidget(QZTreeView, 1);
    panes->addWidget(DBGrid, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(Button_OK);
    buttons->addWidget(Button_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    // The employee number and name carry their configured captions.
    fields_ = {qz::fieldOf(QStringLiteral("EMPLOYEE_ID"), gEmployeeCaptions.value(QStringLiteral("EMPLOYEE_ID"), QStringLiteral("员工编号")),
                           "C", true, true),
               qz::fieldOf(QStringLiteral("EMPLOYEE_NAME"),
                           gEmployeeCaptions.value(QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("员工姓名")), "C", true, true),
               qz::fieldOf(QStringLiteral("COMPANY_NAME"), QStringLiteral("任职部门"), "C", true, false),
               qz::fieldOf(QStringLiteral("COMPANY_ID"), QStringLiteral("选择"), "C", false, false)};
    // Query and grid are given the address of the same fields_ member, so both work from one set
    // of four entries. COMPANY_ID is in the set but not visible.
    Query_Select->SetFieldsData(&fields_);
    DBGrid->SetFieldsData(&fields_);
    for (QWidget* w : {static_cast<QWidget*>(QZTreeView), static_cast<QWidget*>(DBGrid)}) {
        QPalette own = w->palette();
        own.setColor(QPalette::Base, qz::toQColor(gBrowseColor));
        w->setPalette(own);
    }

    connect(Button_OK, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_OKClick(); }); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { Button_CancelClick(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { qz::guarded([this] { CheckBox1Click(); }); });
    // A double click on a row takes the same path as OK, with the same checks.
    connect(DBGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { qz::guarded([this] { Button_OKClick(); }); });
    QZTreeView->OnExpanding = [this](QTreeWidgetItem* node) { QZTreeViewExpanding(node); };
    QZTreeView->OnChange = [this](QTreeWidgetItem* cur, QTreeWidgetItem*) { QZTreeViewChange(cur); };
    QZTreeView->OnCollapsing = [this](QTreeWidgetItem* node) { QZTreeView->SetImageIndex(node, 0); };
    CurrentDeptName = gCompanyName;
}

// The query is closed in the destructor body, while fields_, the data source and the grid still
// exist. The members go next, and Qt deletes the child objects after them.
TSelectEmployeeForm::~TSelectEmployeeForm() { Query_Select->close(); }

void TSelectEmployeeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

// On the first show the tree is built and the department fields are set before the one load of
// employees. On later shows the tree and its selection are kept, and LoadEmployees returns early
// when the open list already belongs to the current department.
void TSelectEmployeeForm::FormShow()
{
    // The root's placeholder makes two nodes: a built tree has more, or is kept.
    if (QZTreeView->topLevelItemCount() == 0) {
        qz::codetree::buildTree(*QZTreeView, QStringLiteral("G001"), gCompanyName.isEmpty() ? QStringLiteral("公司名称") : gCompanyName);
        // Takes the department fields from the tree's current item. On the first show activated_
        // is still false, so this call runs no query.
        QZTreeViewChange(QZTreeView->currentItem());
    }
    // From here on a change of node reloads the list. Set earlier, the flag would let the
    // selection made while building the tree run a query of its own.
    activated_ = true;
    LoadEmployees();
    DBGrid->setFocus();
}

void TSelectEmployeeForm::QZTreeViewExpanding(QTreeWidgetItem* node)
{
    qz::codetree::setLevelQueries(*QZTreeView, node, qz::codetree::departments(), QStringLiteral("G001"));
}

// Keeps CurrentNode, CurrentDeptId and CurrentDeptName in step with the tree; LoadEmployees reads
// the first two.
void TSelectEmployeeForm::QZTreeViewChange(QTreeWidgetItem* node)
{
    node = qz::codetree::recordNode(node);
    CurrentNode = node;
    // Without a record node the list is emptied and the id falls back to the root. CurrentNode is
    // null then, which LoadEmployees counts as level 0.
    if (!node) {
        Query_Select->CloseData();
        CurrentDeptId = QStringLiteral("G001");
        return;
    }
    CurrentDeptId = QZTreeView->NodeId(node);
    CurrentDeptName = QZTreeView->NodeName(node);
    if (activated_)
        LoadEmployees();
}

void TSelectEmployeeForm::CheckBox1Click()
{
    // The department is still the same, so LoadEmployees would return early; clearing the loaded
    // id makes it read again with the new setting of the box.
    LoadedDeptId.clear();
    LoadEmployees();
}

// Chooses between three lists. With the box ticked, only employees whose COMPANY_ID equals the
// current department are read. Unticked below the top level, CompanyCondition supplies the
// condition from the id and the level. Unticked at level 0 there is no WHERE at all: for G001 that
// gives every employee, while ticking the box leaves only those entered directly under G001.
void TSelectEmployeeForm::LoadEmployees()
{
    // A query being edited is left alone, and an open list of the same department is not read
    // twice.
    if (Query_Select->editing() || (Query_Select->active() && LoadedDeptId == CurrentDeptId))
        return;
    LoadedDeptId = CurrentDeptId;
    QString condition;
    const int level = CurrentNode ? TQZTreeView::NodeLevel(CurrentNode) : 0;
    // Only the ticked case uses DEPT, so a value left from an earlier load must not stay behind.
    Query_Select->params().clear();
    if (CheckBox1->isChecked()) {
        condition = QStringLiteral(" COMPANY_ID = :DEPT ");
        Query_Select->setParam(QStringLiteral("DEPT"), CurrentDeptId);
    } else if (level > 0) {
        CompanyCondition(CurrentDeptId, level, {}, condition);
    }
    // The old result is closed before its SQL text is replaced.
    Query_Select->CloseData();
    Query_Select->setSql(condition.isEmpty() ? kBase + kOrder : kBase + QStringLiteral(" WHERE ") + condition + kOrder);
    Query_Select->OpenData();
}

void TSelectEmployeeForm::Button_OKClick()
{
    // With TreeNodeRequired the list may be empty on OK, so callers that read the chosen row must
    // check for a row themselves, as both pick functions below do.
    if (TreeNodeRequired) {
        if (!QZTreeView->currentItem()) {
            ShowPrompt(QStringLiteral("必须选择一个部门[节点]"));
            return;
        }
    } else if (!Query_Select->active() || Query_Select->isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个人员记录"));
        return;
    }
    // Result 1 means a pick and 2 a cancel; the pick functions compare with 1. The query stays
    // open at the chosen row for them to read.
    done(1);
}

void TSelectEmployeeForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F3:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keys click the buttons rather than call the handlers, so they run through the same
        // guarded connection. Other keys, Escape among them, go to QDialog, whose reject is
        // overridden to end with result 2.
        Button_OK->click();
        return;
    case Qt::Key_F12:
        Button_Cancel->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool PickEmployeeFilter(TSelectEmployeeForm* picker, QString& value, QString& condition)
{
    condition.clear();
    // The order of the tests matters: a null picker is never shown, and the query is looked at
    // only after OK. Any failed test leaves the condition empty and the value as it was.
    if (!picker || qz::ui::execModal(*picker) != 1 || !picker->Query_Select->active() || picker->Query_Select->isEmpty())
        return true;
    const QString name = picker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString();
    const QString id = picker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_ID"))->asString();
    value = name;
    // Name and number are both compared, so two employees of the same name stay apart. For name A
    // and number 7 the condition is EMPLOYEE_NAME = 'A' AND EMPLOYEE_ID = '7'.
    condition = QStringLiteral("EMPLOYEE_NAME = ") + qz::Dialect::quoteText(name) + QStringLiteral(" AND EMPLOYEE_ID = ")
                + qz::Dialect::quoteText(id);
    return true;
}

bool PickEmployeeNameForFind(TSelectEmployeeForm& picker, QString& value, QString& picked)
{
    ForceFocus(&picker);
    if (qz::ui::execModal(picker) != 1 || !picker.Query_Select->active() || picker.Query_Select->isEmpty())
        return false;
    value = picker.Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString();
    // This is the name again, not EMPLOYEE_ID, so the result tells nothing about which of two
    // namesakes was chosen.
    picked = value;
    return true;
}
