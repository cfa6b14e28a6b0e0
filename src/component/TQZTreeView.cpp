/*
 * Shows a tree of coded records and loads each branch from the database when it is first opened.
 * Build makes the root and expands it; the expand signal lets the window choose statements, then
 * the children query fills the node and a count query decides which new nodes may have children of
 * their own. Such a node holds a placeholder child until it is expanded. Each real node points to
 * a record in a linked list that lives beside the Qt items, so items and records have to be
 * removed together.
 */
#include "TQZTreeView.h"

#include "QZDataSet.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZMoney.h"

#include <QPalette>

namespace {

// Data slots on column 0 of an item: the address of its record, its image index and the
// placeholder mark.
constexpr int kRecordRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kPlaceholderRole = Qt::UserRole + 3;
const QString kPlaceholderText = QStringLiteral("temp");

// Width 3 turns "7" into "007", while "1234" keeps only its last three characters, "234". At most
// nine zeros are added.
QString zeroPad(const QString& text, int width) { return (QStringLiteral("000000000") + text).right(width); }

} // namespace

// Two queries are needed because the count runs for each new node while the children query is
// still being read.
TQZTreeView::TQZTreeView(QWidget* parent)
    : QTreeWidget(parent), childQuery_(std::make_unique<qz::Query>()), countQuery_(std::make_unique<qz::Query>())
{
    setHeaderHidden(true);
    setColumnCount(1);
    applySelectColor();
    // The control's own handlers are always in place; the window's are called from them.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { qz::guarded([&] { expanded(item); }); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        qz::guarded([&] {
            if (OnCollapsing)
                OnCollapsing(item);
        });
    });
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* cur, QTreeWidgetItem* prev) { qz::guarded([&] { changed(cur, prev); }); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        qz::guarded([&] {
            if (OnDblClick)
                OnDblClick(item);
        });
    });
}

TQZTreeView::~TQZTreeView()
{
    // Removing the items would otherwise report selection changes to the window's handlers while
    // the control is being destroyed.
    blockSignals(true);
    childQuery_->close();
    countQuery_->close();
    clear();
    ClearRecords();
}

void TQZTreeView::SetQuery(int kind, const QString& head, const QString& tail, const QString& keyMode, const QString& suffix,
                           int padWidth)
{
    QuerySetting& q = kind == 0 ? child_ : count_;
    q = {head, tail, keyMode, suffix, padWidth};
}

void TQZTreeView::HookEvents() { hooked_ = true; }

void TQZTreeView::applySelectColor()
{
    QPalette p = palette();
    p.setColor(QPalette::Highlight, qz::toQColor(SelectColor));
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
}

// --- records ---------------------------------------------------------------

TQZTreeView::TTreeData* TQZTreeView::newRecord(const QString& id, const QString& name)
{
    // New records go in at the front: after adding A, B and C the list reads C, B, A. The order
    // has no bearing on the order of the nodes.
    auto* r = new TTreeData{nullptr, head_, id, name};
    if (head_)
        head_->Prior = r;
    head_ = r;
    return r;
}

// Unlinks the record from both neighbours before deleting it, and moves the head on when the first
// one goes. Null is accepted, so a placeholder can be passed through deleteItem.
void TQZTreeView::freeRecord(TTreeData* r)
{
    if (!r)
        return;
    if (r->Prior)
        r->Prior->Next = r->Next;
    if (r->Next)
        r->Next->Prior = r->Prior;
    if (head_ == r)
        head_ = r->Next;
    delete r;
}

void TQZTreeView::ClearRecords()
{
    while (head_)
        freeRecord(head_);
}

int TQZTreeView::RecordCount() const
{
    int n = 0;
    for (TTreeData* r = head_; r; r = r->Next)
        ++n;
    return n;
}

TQZTreeView::TTreeData* TQZTreeView::recordOf(const QTreeWidgetItem* node)
{
    // A placeholder has no record slot, so the empty value reads as 0 and comes back as null.
    return node ? reinterpret_cast<TTreeData*>(node->data(0, kRecordRole).value<quintptr>()) : nullptr;
}

// --- node queries ----------------------------------------------------------

int TQZTreeView::NodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* p = node ? node->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

bool TQZTreeView::IsPlaceholder(const QTreeWidgetItem* node) { return node && node->data(0, kPlaceholderRole).toBool(); }

// A node whose index was never set reads as 0; null gives -1.
int TQZTreeView::ImageIndex(const QTreeWidgetItem* node) { return node ? node->data(0, kImageRole).toInt() : -1; }

QString TQZTreeView::NodeId(const QTreeWidgetItem* node) const
{
    const TTreeData* r = recordOf(node);
    return r ? r->Id : QString();
}

QString TQZTreeView::NodeName(const QTreeWidgetItem* node) const
{
    const TTreeData* r = recordOf(node);
    return r ? r->Name : QString();
}

// Climbs to the ancestor just below the root: for root > A > B > C, node C gives the id of A. The
// root itself gives its own id.
QString TQZTreeView::TopNodeId(const QTreeWidgetItem* node) const
{
    if (!node)
        return {};
    while (NodeLevel(node) > 1)
        node = node->parent();
    return NodeId(node);
}

QString TQZTreeView::TopNodeName(const QTreeWidgetItem* node) const
{
    if (!node)
        return {};
    while (NodeLevel(node) > 1)
        node = node->parent();
    return NodeName(node);
}

// Changes the record only; the text on screen stays. RenameNodesById does the reverse.
void TQZTreeView::SetNodeName(QTreeWidgetItem* node, const QString& name)
{
    if (TTreeData* r = recordOf(node))
        r->Name = name;
}

// Searches only nodes already loaded, so an id below an unexpanded node gives null. With duplicate
// ids the first in tree order is returned.
QTreeWidgetItem* TQZTreeView::FindNode(const QString& id) const
{
    for (QTreeWidgetItemIterator it(const_cast<TQZTreeView*>(this)); *it; ++it)
        if (recordOf(*it) && recordOf(*it)->Id == id)
            return *it;
    return nullptr;
}

void TQZTreeView::RenameNodesById(const QString& id, const QString& text)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (recordOf(*it) && recordOf(*it)->Id == id)
            (*it)->setText(0, text);
}

// --- statements ------------------------------------------------------------

// Key mode "C": the id as a quoted literal; any other mode: a number as the
// program writes it (anything else is still quoted, never pasted).
QString TQZTreeView::keyed(const QuerySetting& q, const QString& id)
{
    if (q.keyMode.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 || !qz::Dialect::isNumber(id))
        return qz::Dialect::quoteText(id);
    return qz::Dialect::quoteNumber(id);
}

QString TQZTreeView::ChildStatement(const QString& id) const
{
    // An empty key mode means the statement does not depend on the node, so no id is inserted but
    // the tail is still added. CountStatement drops the tail in that case.
    if (child_.keyMode.isEmpty())
        return child_.head + QLatin1Char(' ') + child_.tail;
    return child_.head + keyed(child_, id) + QLatin1Char(' ') + child_.tail;
}

QString TQZTreeView::CountStatement(const QString& id) const
{
    if (count_.keyMode.isEmpty())
        return count_.head;
    return count_.head + keyed(count_, id) + QLatin1Char(' ') + count_.tail;
}

// --- building --------------------------------------------------------------

void TQZTreeView::setImage(QTreeWidgetItem* node, int index)
{
    if (!node)
        return;
    // The index is stored even if no icon exists for it, so ImageIndex answers correctly with an
    // empty Images list.
    node->setData(0, kImageRole, index);
    if (index >= 0 && size_t(index) < Images.size())
        node->setIcon(0, Images[size_t(index)]);
}

void TQZTreeView::addPlaceholder(QTreeWidgetItem* node)
{
    // AddTreeNode may ask twice for the same node, once for mode "A" and once after the count; one
    // placeholder is enough.
    for (int i = 0; i < node->childCount(); ++i)
        if (IsPlaceholder(node->child(i)))
            return;
    auto* p = new QTreeWidgetItem(node, QStringList{kPlaceholderText});
    p->setData(0, kPlaceholderRole, true);
}

void TQZTreeView::Build()
{
    SelectColor = kSelectColor;
    applySelectColor();
    // Checked before anything is cleared, so a refused Build leaves the present tree standing.
    if (RootId.isEmpty() || RootName.isEmpty()) {
        ShowPromptFor(nullptr, QStringLiteral("没有节点ID或没有节点名称，不能建立节点"));
        return;
    }
    ClearNodes();
    TTreeData* root = newRecord(RootId, RootName);
    QTreeWidgetItem* node = AddTreeNode(nullptr, root, RootId, RootName);
    // Set before expanding, because the expand handler then switches the image to 1.
    setImage(node, 0);
    if (node)
        node->setExpanded(true);
}

QTreeWidgetItem* TQZTreeView::AddTreeNode(QTreeWidgetItem* parent, TTreeData* record, const QString& id, const QString& text)
{
    // The caller creates the record first; an empty list therefore means there is nothing for the
    // node to point to.
    if (!head_) {
        ShowPromptFor(nullptr, QStringLiteral("必须有头节点数据及未节点数据"));
        return nullptr;
    }
    QTreeWidgetItem* node = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(this, QStringList{text});
    node->setData(0, kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
    if (parent && parent->childCount() == 1)
        parent->setExpanded(true);
    // Below a parent without a record nothing is counted and no placeholder is added.
    if (parent && !recordOf(parent))
        return node;
    // Mode "A" assumes every node may have children, without asking the database.
    if (count_.keyMode.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        addPlaceholder(node);
    if (count_.head.isEmpty() || DataBaseName.isEmpty())
        return node;
    countQuery_->close();
    countQuery_->setDatabaseName(DataBaseName);
    countQuery_->setSql(CountStatement(id));
    ++countRuns_;
    countQuery_->open();
    // No row or no column counts as 0, which leaves the node without a placeholder from the count.
    const double n = countQuery_->isEmpty() || countQuery_->fieldCount() == 0 ? 0 : ParseMoney(countQuery_->field(0)->asString());
    countQuery_->close();
    if (n > 0)
        addPlaceholder(node);
    return node;
}

void TQZTreeView::ExpandChildren(QTreeWidgetItem* node)
{
    // Loads only while the placeholder is the sole child. Nodes already loaded or filled by hand
    // are left alone when expanded again.
    if (!node || node->childCount() != 1 || !IsPlaceholder(node->child(0)))
        return;
    // The placeholder goes before the checks below, so a node that finds no statement or no rows
    // is not tried again on its next expansion. takeChild hands over ownership, hence the delete.
    delete node->takeChild(0);
    if (child_.head.isEmpty())
        return;
    TTreeData* record = recordOf(node);
    if (!child_.keyMode.isEmpty() && !record) {
        ShowPromptFor(nullptr, QStringLiteral("节点空"));
        return;
    }
    if (DataBaseName.isEmpty())
        return;
    childQuery_->close();
    childQuery_->setDatabaseName(DataBaseName);
    childQuery_->setSql(ChildStatement(record ? record->Id : QString()));
    ++childRuns_;
    childQuery_->open();
    const QuerySetting setting = child_; // the window may change it while children are added
    for (childQuery_->first(); !childQuery_->eof(); childQuery_->next()) {
        const QString id = childQuery_->field(0)->asString();
        const QString name = childQuery_->fieldCount() > 1 ? childQuery_->field(1)->asString() : QString();
        TTreeData* r = newRecord(id, name);
        // Only the shown text is padded and given the suffix: name "7" with width 3 and suffix
        // "-x" shows "007-x", while the record keeps "7".
        const QString text = (setting.padWidth != 0 ? zeroPad(name, setting.padWidth) : name) + setting.suffix;
        QTreeWidgetItem* added = AddTreeNode(node, r, id, text);
        setImage(node, 0);
        // A child that got no placeholder is shown as a leaf, the others as closed nodes.
        setImage(added, added && added->childCount() == 0 ? 2 : 0);
    }
    childQuery_->close();
}

void TQZTreeView::expanded(QTreeWidgetItem* item)
{
    // Called before the load so the window can set the statements for this level with SetQuery; a
    // node already loaded does not ask again.
    if (OnExpanding && item->childCount() > 0 && IsPlaceholder(item->child(0)))
        OnExpanding(item);
    ExpandChildren(item);
    // Has to follow ExpandChildren, which sets the node's image to 0 for each child it adds.
    setImage(item, 1);
}

void TQZTreeView::changed(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (SetColor) {
        SetColor = false;
        return;
    }
    if (OnChange)
        OnChange(current, previous);
}

QTreeWidgetItem* TQZTreeView::AddNode(QTreeWidgetItem* parent, const QString& name, const QString& id)
{
    if (parent && parent->childCount() == 1 && IsPlaceholder(parent->child(0)))
        return nullptr; // shown when the parent is first expanded
    TTreeData* r = newRecord(id, name);
    QTreeWidgetItem* node = AddTreeNode(parent, r, id, name);
    if (!node) {
        freeRecord(r);
        return nullptr;
    }
    setImage(parent, 0);
    setImage(node, node->childCount() == 0 ? 2 : 0);
    return node;
}

void TQZTreeView::deleteItem(QTreeWidgetItem* node)
{
    // Children go first, one by one. Deleting the item alone would take its Qt children along but
    // leave their records in the list.
    while (node->childCount() > 0)
        deleteItem(node->child(0));
    freeRecord(recordOf(node));
    delete node;
}

bool TQZTreeView::DeleteNode(QTreeWidgetItem* node, bool force)
{
    if (!node)
        return false;
    // A placeholder counts as a child here, so an unexpanded node that may have children also
    // needs force.
    if (node->childCount() > 0 && !force) {
        ShowPromptFor(nullptr, QStringLiteral("请先删除该节点的子节点"));
        return false;
    }
    deleteItem(node);
    if (QTreeWidgetItem* cur = currentItem())
        setImage(cur, cur->childCount() == 0 ? 2 : 0);
    return true;
}

bool TQZTreeView::ClearNodes()
{
    try {
        // Items go before the records they point to, so no remaining node refers to a freed
        // record.
        clear();
        ClearRecords();
        return true;
    } catch (...) {
        ShowPromptFor(nullptr, QStringLiteral("节点数据清除过程发生错误"));
        return false;
    }
}
