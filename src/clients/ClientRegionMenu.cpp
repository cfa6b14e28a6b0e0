// Region upkeep from the client list's tree.
#include "ClientRegionMenu.h"

#include "QZBasedataParts.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "TClientForm.h"
#include "TClientRegionForm.h"
#include "TCodeTreeForm.h"
#include "TQZEdit.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Adds, renames and deletes client regions from the context menu of the client list's tree. The
// constructor sets up a cached query on the region table; Prepare must follow before a command can
// run, as it supplies the insert and edit rules, opens the rows and builds the menu. A command
// checks the right and the current node, asks the user, writes through the shared query, and only
// after a successful save or delete changes the tree. The list's CurrentNode, RegionId and Rights
// steer the commands, and the region picker's tree is emptied after a change.
const QString kRoot = QStringLiteral("G001");
const qz::codetree::Table kRegions = qz::codetree::clientRegions();
// Copied from kRegions during static initialisation, so it has to stay below it.
const QString kTable = kRegions.table;
const QString kSaveFailed = QStringLiteral("客户区域数据保存过程发生错误");
const QString kNotFound = QStringLiteral("客户区域数据查找过程发生错误");

} // namespace

// The base dialog receives an empty widget as its input area, and the two labelled edits are laid
// out inside it. The base's own label is hidden because each row brings its own.
TSetClientRegionForm::TSetClientRegionForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("客户区域编辑窗口"), QString(), new QWidget, true)
{
    setObjectName(QStringLiteral("SetClientRegionForm"));
    resize(339, 192);
    Label1->hide();
    Button_ok->setText(QStringLiteral("保存"));
    auto* grid = new QGridLayout(input_);
    grid->setContentsMargins(0, 0, 0, 0);
    QZEdit1 = new TQZEdit(input_);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    QZEdit1->SetEditType(TEditTypes::etInteger);
    // Two characters of integer input make 99 the highest order number that can be typed.
    QZEdit1->SetMaxLength(2);
    QZEdit2 = new TQZEdit(input_);
    QZEdit2->setObjectName(QStringLiteral("QZEdit2"));
    QZEdit2->SetMaxLength(20);
    QZEdit2->SetImeName(gImeName);
    for (TQZEdit* e : {QZEdit1, QZEdit2}) {
        e->SetColor(gEditColor);
        e->SetFocusColor(gFocusColor);
    }
    grid->addWidget(new QLabel(QStringLiteral("排列序号"), input_), 0, 0);
    grid->addWidget(QZEdit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("客户区域"), input_), 1, 0);
    grid->addWidget(QZEdit2, 1, 1);
}

// The order number arrives already filled in by ask, so typing starts in the name. The focus is
// set after the base has handled the event, so that the base cannot move it away again.
void TSetClientRegionForm::showEvent(QShowEvent* event)
{
    TQZInputDialog::showEvent(event);
    QZEdit2->setFocus();
}

// Closes with mrOk, the result ask waits for, only when both edits hold more than blanks;
// otherwise the dialog stays open on the edit at fault. The texts are tested trimmed but left as
// typed, which is why the commands trim them again.
void TSetClientRegionForm::Button_okClick()
{
    if (QZEdit1->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("必须有排列序号"));
        QZEdit1->setFocus();
        return;
    }
    if (QZEdit2->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("必须有客户区域"));
        QZEdit2->setFocus();
        return;
    }
    done(mrOk);
}

namespace qz::clients {

ClientRegionMenu::ClientRegionMenu(TClientForm& list) : list_(list)
{
    // The query has two owners, this pointer and its Qt parent. It must be released here before
    // the list deletes its children, or it would be deleted twice.
    QyClientRegion = std::make_unique<TQZQuery>(&list);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->setDatabaseName(DbName());
    QyClientRegion->SetTableName(kTable);
    QyClientRegion->setCachedUpdates(true);
    update_ = tableUpdateSql(kTable);
    // The query is given the addresses of this object's members, here and for the fields, checks
    // and rules below, so the menu must stay where it was constructed.
    QyClientRegion->setUpdateObject(&update_);
    QyClientRegion->setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_REGION_TABLE"));
    for (const auto& [column, caption] : {std::pair{"CLIENT_REGION_ID", "纪录编号"}, std::pair{"CLIENT_REGION_NAME", "客户区域"},
                                          std::pair{"PRIOR_ID", "PRIOR_ID"}, std::pair{"ORDER_ID", "排列序号"},
                                          std::pair{"NOTE", "备注"}}) {
        const QString name = QString::fromLatin1(column);
        TFieldsData f = fieldOf(name, QString::fromUtf8(caption), name == QLatin1String("ORDER_ID") ? "N" : "C", true,
                                name == QLatin1String("ORDER_ID") || name == QLatin1String("CLIENT_REGION_NAME"));
        if (name == QLatin1String("CLIENT_REGION_NAME"))
            f.FindType = QStringLiteral("T");
        fields_.push_back(f);
    }
    QyClientRegion->SetFieldsData(&fields_);
    // Order numbers are unique per parent: two regions may both be number 3 under different
    // parents, but not under the same one.
    checks_ = {uniqueCheck({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")}, QStringLiteral("ORDER_ID"), kTable,
                           QStringLiteral("序号重复"), nullptr),
               uniqueCheck({QStringLiteral("CLIENT_REGION_ID")}, QStringLiteral("CLIENT_REGION_ID"), kTable,
                           QStringLiteral("纪录编号重复"), nullptr)};
    QyClientRegion->SetCheckData(&checks_);
}

// Meant to run at each showing: rules, rights and rows are renewed every time, while the menu is
// built once. When the right is missing PopupMenu stays null, so the next call reads the rights
// again.
void ClientRegionMenu::Prepare()
{
    inserts_ = codetree::insertRules(kRegions);
    QyClientRegion->SetInsertData(&inserts_);
    edits_ = EditStamps();
    QyClientRegion->SetEditData(&edits_);
    list_.PrepareQuery(*QyClientRegion);
    QyClientRegion->Rights = list_.Rights; // the commands' own rights, checked where they write too
    QyClientRegion->OpenData();
    TQZTreeView* tree = list_.QZTreeView;
    if (PopupMenu)
        return; // shown again: the menu stands
    // Two sets of rights apply. The add right read here for region data decides whether the menu
    // exists, while the commands test the list's own Rights.
    const TRightFlags rights = list_.QZChild->ReadRights(QStringLiteral("基本数据录入编辑"), QStringLiteral("客户区域资料录入编辑"),
                                                         gCurrentUserId);
    if (!rights.Add) {
        tree->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    PopupMenu = new QMenu(tree);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The tree is the context object, so the connections end with it. The lambdas keep this, so
    // the menu object must live as long as the tree can still send signals.
    QObject::connect(PopupMenu->addAction(QStringLiteral("增加客户区域")), &QAction::triggered, tree,
                     [this] { guarded([this] { MenuItem1Click(); }); });
    QObject::connect(PopupMenu->addAction(QStringLiteral("修改客户区域")), &QAction::triggered, tree,
                     [this] { guarded([this] { MenuItem20Click(); }); });
    QObject::connect(PopupMenu->addAction(QStringLiteral("删除客户区域")), &QAction::triggered, tree,
                     [this] { guarded([this] { MenuItem3Click(); }); });
    // Qt emits customContextMenuRequested only under this policy.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the tree, Qt reports the position in viewport coordinates; mapping
    // it from the tree itself would shift the menu by the frame and header.
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree,
                     [this, tree](const QPoint& at) { PopupMenu->popup(tree->viewport()->mapToGlobal(at)); });
}

bool ClientRegionMenu::allowed(TRightKind kind, const QString& refusal) const
{
    if (HasRight(list_.Rights, kind))
        return true;
    ShowPrompt(refusal);
    return false;
}

bool ClientRegionMenu::onRegion() const
{
    if (!list_.CurrentNode) {
        ShowPrompt(QStringLiteral("必须选择一个客户区域(节点)"));
        return false;
    }
    // Level 0 is the root and not a region. Adding does not go through this check, because a new
    // region may hang directly under the root.
    if (TQZTreeView::NodeLevel(list_.CurrentNode) == 0) {
        ShowPrompt(QStringLiteral("当前节点不是客户区域(节点)"));
        return false;
    }
    return true;
}

// On success the query stands on the region's row, and EditRecord or DeleteRecord then acts on
// that row. Both commands therefore call this last, right before writing.
bool ClientRegionMenu::locate(const QString& id)
{
    if (QyClientRegion->locate(QStringLiteral("CLIENT_REGION_ID"), {id}))
        return true;
    ShowPrompt(kNotFound);
    return false;
}

bool ClientRegionMenu::ask(TSetClientRegionForm& dialog, const QString& order, const QString& name)
{
    dialog.QZEdit1->setText(order);
    dialog.QZEdit2->setText(name);
    ForceFocus(&dialog);
    return ui::execModal(dialog) == TSetClientRegionForm::mrOk;
}

// Without a picker, or with one whose tree is still empty, there is nothing to discard.
void ClientRegionMenu::regionsChanged()
{
    // The list's region picker builds its tree anew at its next showing.
    if (list_.RegionPicker && list_.RegionPicker->QZTreeView->topLevelItemCount() > 0)
        list_.RegionPicker->QZTreeView->ClearNodes();
}

void ClientRegionMenu::MenuItem1Click()
{
    if (!allowed(rkAdd, QStringLiteral("您没有编辑权限，不能增加新的客户区域")))
        return;
    QTreeWidgetItem* parent = list_.CurrentNode;
    if (!parent) {
        ShowPrompt(QStringLiteral("必须选择一个客户区域节点"));
        return;
    }
    // The root counts as level 0. A parent at level kMaxLevels is refused because its child would
    // lie one deeper; a parent one level higher up is still accepted.
    if (TQZTreeView::NodeLevel(parent) >= codetree::kMaxLevels) {
        ShowPrompt(QStringLiteral("客户区域只能有四级"));
        return;
    }
    // The row is stored under RegionId and the node is added under CurrentNode, so the list has to
    // keep the two in step.
    const QString parentId = list_.RegionId;
    // Covers the cancelled dialog and exceptions outside the try below: a row still being inserted
    // is dropped. After a successful save the query has left the insert state and nothing is
    // cancelled.
    Finally done([this] {
        if (QyClientRegion->state() == DataSetState::Insert)
            QyClientRegion->CancelRecord();
    });
    // The rules must name the parent before AddRecord, because the order number read back from the
    // new row becomes the proposal in the dialog.
    codetree::setParentRules(inserts_, parentId);
    QyClientRegion->AddRecord();
    TSetClientRegionForm dialog(&list_);
    if (!ask(dialog, QyClientRegion->fieldByName(QStringLiteral("ORDER_ID"))->asString(), {}))
        return;
    try {
        QyClientRegion->fieldByName(QStringLiteral("ORDER_ID"))->setAsString(dialog.QZEdit1->text().trimmed());
        QyClientRegion->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->setAsString(dialog.QZEdit2->text().trimmed());
        QyClientRegion->fieldByName(QStringLiteral("PRIOR_ID"))->setAsString(parentId);
        QyClientRegion->SaveRecord();
    } catch (const std::exception&) {
        // The dialog has already been answered, so a failed save drops the row and the user starts
        // again from the menu.
        QyClientRegion->CancelRecord();
        ShowPrompt(kSaveFailed);
        return;
    }
    regionsChanged();
    // Shown at once when the parent's children are loaded, else at its next expansion.
    list_.QZTreeView->AddNode(parent, QyClientRegion->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->asString(),
                              QyClientRegion->fieldByName(QStringLiteral("CLIENT_REGION_ID"))->asString());
}

void ClientRegionMenu::MenuItem20Click()
{
    if (!allowed(rkEdit, QStringLiteral("您没有编辑权限，不能修改客户区域")) || !onRegion())
        return;
    QTreeWidgetItem* node = list_.CurrentNode;
    const QString id = list_.QZTreeView->NodeId(node);
    // The number shown is read from the table itself; the query is moved to the row only once the
    // dialog has been confirmed.
    const QString order =
        SqlValue(DbName(), QStringLiteral("SELECT ORDER_ID FROM QZ_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = :ID"),
                 {{QStringLiteral("ID"), id}});
    TSetClientRegionForm dialog(&list_);
    if (!ask(dialog, order, node->text(0)) || !locate(id))
        return;
    const QString name = dialog.QZEdit2->text().trimmed();
    try {
        // The insert rules are shared with adding and may still name the parent of the last region
        // added, so they are set to this row's own parent first.
        codetree::setParentRules(inserts_, QyClientRegion->fieldByName(QStringLiteral("PRIOR_ID"))->asString());
        QyClientRegion->EditRecord();
        QyClientRegion->fieldByName(QStringLiteral("ORDER_ID"))->setAsString(dialog.QZEdit1->text().trimmed());
        QyClientRegion->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->setAsString(name);
        QyClientRegion->SaveRecord();
    } catch (const std::exception&) {
        // EditRecord may itself have failed, in which case there is no edit to cancel.
        if (QyClientRegion->editing())
            QyClientRegion->CancelRecord();
        ShowPrompt(kSaveFailed);
        return;
    }
    // Reached only after the save. The name is kept in three places, the item's text, the tree's
    // own record and the list's RegionName, and all three must change together.
    node->setText(0, name);
    list_.QZTreeView->SetNodeName(node, name);
    list_.RegionName = name;
    regionsChanged();
}

// Refuses in turn for child regions, for clients in the region and for other recorded use, and
// writes nothing before the user has confirmed. A region with children has to be emptied from the
// bottom up.
void ClientRegionMenu::MenuItem3Click()
{
    if (!allowed(rkDelete, QStringLiteral("您没有编辑权限，不能删除客户区域")) || !onRegion())
        return;
    QTreeWidgetItem* node = list_.CurrentNode;
    const QString id = list_.QZTreeView->NodeId(node);
    // A node not yet expanded shows its children only by its placeholder.
    if (node->childCount() > 0 || codetree::hasChildRows(kRegions, id)) {
        ShowPrompt(QStringLiteral("请先删除该客户区域(节点)的下级客户区域(节点)"));
        return;
    }
    if (codetree::valueUsed(QStringLiteral("QZ_CLIENT_TABLE"), QStringLiteral("CLIENT_REGION_ID"), id)) {
        ShowPrompt(QStringLiteral("有该客户区域下的客户资料,该客户区域不能删除"));
        return;
    }
    // Bills keep the region of their day: the region window's refusals hold here too.
    if (const QString refusal = TClientRegionForm::RegionUsageRefusal(id); !refusal.isEmpty()) {
        ShowPrompt(refusal);
        return;
    }
    if (!AskYesNo(QStringLiteral("是否删除客户区域：") + node->text(0)) || !locate(id))
        return;
    try {
        // The user has just confirmed with the region's name in view, so the query is told not to
        // ask again.
        QyClientRegion->NoDeleteConfirm = true;
        QyClientRegion->DeleteRecord();
    } catch (const std::exception&) {
        QyClientRegion->NoDeleteConfirm = false;
        // Updates are cached, so this takes back the pending delete and the row is there again for
        // the next command.
        QyClientRegion->cancelUpdates();
        ShowPrompt(QStringLiteral("客户区域数据删除过程发生错误"));
        return;
    }
    regionsChanged();
    // The node goes last, so a region whose delete failed stays visible in the tree.
    list_.QZTreeView->DeleteNode(node, false);
}

} // namespace qz::clients
