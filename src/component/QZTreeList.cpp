// The tree-list shape of the list windows.
#include "QZTreeList.h"

#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZTreeConditions.h"
#include "TFindFormDialog.h"
#include "TQZ3DLabel.h"
#include "TQZDataSource.h"
#include "TQZForm.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TQZTreeView.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Rows of widgets, each row centred; a row that would not fit the width
// goes on below, so the strip never widens its window.
class CentredFlowLayout : public QLayout {
public:
    // Builds a window's tree, grid, caption and button strip, and turns the chosen node and the
    // find dialog's answer into the conditions of the grid's query. Selecting a node records it
    // and, once Open has been called, reopens the query through the window's OnOpen. The find
    // steps only store condition and caption; Conditions joins them with the node's condition, and
    // Open shows the caption. The strip's buttons are laid out by the wrapping layout at the top.
    explicit CentredFlowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~CentredFlowLayout() override
    {
        // The layout owns its items, so they are deleted here. The call is qualified because
        // virtual dispatch no longer reaches a derived class in a destructor.
        while (QLayoutItem* item = CentredFlowLayout::takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return int(items_.size()); }
    // Null past the end is how Qt's own loops over a layout know when to stop.
    QLayoutItem* itemAt(int index) const override { return index >= 0 && index < count() ? items_[size_t(index)] : nullptr; }
    QLayoutItem* takeAt(int index) override
    {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem* item = items_[size_t(index)];
        items_.erase(items_.begin() + index);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same pass as setGeometry without moving anything, so the height asked for and the
    // rows placed can't disagree. The rectangle's height of 0 is never read.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    // One row of everything.
    QSize sizeHint() const override
    {
        int width = 0, height = 0, shown = 0;
        for (QLayoutItem* item : items_)
            if (!item->isEmpty()) {
                width += item->sizeHint().width();
                height = std::max(height, item->sizeHint().height());
                ++shown;
            }
        const QMargins m = contentsMargins();
        // With no item shown the gap count would be -1, hence the lower bound of 0.
        return {width + std::max(0, shown - 1) * gap() + m.left() + m.right(), height + m.top() + m.bottom()};
    }
    // The widest button alone.
    QSize minimumSize() const override
    {
        // Only the widest item limits the width, which lets the strip shrink and wrap instead of
        // holding the window open.
        QSize size;
        for (QLayoutItem* item : items_)
            if (!item->isEmpty())
                size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    int gap() const { return spacing() >= 0 ? spacing() : 6; }

    // Places the items row by row in `rect` (when `apply`); the height they take.
    int arrange(const QRect& rect, bool apply) const
    {
        const QMargins m = contentsMargins();
        const QRect area = rect.marginsRemoved(m);
        std::vector<QLayoutItem*> row;
        int rowWidth = 0, rowHeight = 0;
        int y = area.y();
        bool first = true;
        // Places the collected row and starts a new one. It must wait until the row is complete,
        // because centring needs the total width and the tallest height. The gap goes above every
        // row but the first, so none is left at the bottom.
        auto flush = [&] {
            if (row.empty())
                return;
            if (!first)
                y += gap();
            first = false;
            int x = area.x() + std::max(0, (area.width() - rowWidth) / 2);
            for (QLayoutItem* item : row) {
                const QSize size = item->sizeHint();
                if (apply)
                    item->setGeometry(QRect(QPoint(x, y + (rowHeight - size.height()) / 2), size));
                x += size.width() + gap();
            }
            y += rowHeight;
            row.clear();
            rowWidth = rowHeight = 0;
        };
        for (QLayoutItem* item : items_) {
            if (item->isEmpty())
                continue;
            const QSize size = item->sizeHint();
            // An item wider than the area still gets a row of its own, as an empty row is never
            // flushed. Example without margins: three 80 by 22 items, gap 6, width 200. Two take
            // 166 and start at x 17; the third would make 252, so it goes below at x 60, y 28, and
            // the height is 50.
            if (!row.empty() && rowWidth + gap() + size.width() > area.width())
                flush();
            rowWidth += (row.empty() ? 0 : gap()) + size.width();
            rowHeight = std::max(rowHeight, size.height());
            row.push_back(item);
        }
        // The last row is still waiting when the loop ends.
        flush();
        return y - rect.y() + m.bottom();
    }

    std::vector<QLayoutItem*> items_;
};

} // namespace

TQZTreeList::Shape TQZTreeList::ByClientRegion(QString layoutForm, QString layoutTable, QString findCaption, QString findTable)
{
    return {.tree = qz::codetree::clientRegions(), .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
            .nodeAlias = QStringLiteral("A"), .layoutForm = std::move(layoutForm), .layoutTable = std::move(layoutTable),
            .findCaption = std::move(findCaption), .findTable = std::move(findTable)};
}

void TQZTreeList::AddStripButtons(int width, std::initializer_list<StripButton> buttons)
{
    // The caller's pointer is filled before the click is connected. Captions are read as UTF-8, so
    // they may hold Chinese text, while object names are plain Latin-1.
    for (const StripButton& b : buttons) {
        *b.button = AddStripButton<QPushButton>(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), width);
        window_->OnClick(*b.button, b.onClick);
    }
}

TQZTreeList::TQZTreeList(TQZForm& window, QWidget* panel, TQZQuery* query, TQZDataSource* source, Shape shape)
    : window_(&window), query_(query), shape_(std::move(shape))
{
    // Until a node is chosen the conditions are built for the root, at level 0.
    NodeId = shape_.rootId;
    auto* box = new QHBoxLayout(panel);
    Tree = new TQZTreeView(panel);
    Tree->setObjectName(QStringLiteral("QZTreeView"));
    if (shape_.indentation > 0)
        Tree->setIndentation(shape_.indentation);
    // A positive width fixes the tree and leaves all further room to the grid side; otherwise the
    // two share the width 1 to 3. The stretch given to the right column below must follow the same
    // test.
    if (shape_.treeWidth > 0) {
        Tree->setFixedWidth(shape_.treeWidth);
        box->addWidget(Tree);
    } else {
        box->addWidget(Tree, 1);
    }

    auto* right = new QVBoxLayout;
    // The caption keeps one line's height above the grid, whatever its kind.
    QWidget* caption;
    // Just one of the two caption widgets is created, and ShowCaption tests RaisedCaption to find
    // which.
    if (shape_.raisedCaption) {
        RaisedCaption = new TQZ3DLabel(panel);
        RaisedCaption->setObjectName(QStringLiteral("Label_Find"));
        RaisedCaption->SetAlignment(Qt::AlignCenter);
        caption = RaisedCaption;
    } else {
        Caption = new QLabel(CaptionText, panel);
        Caption->setObjectName(QStringLiteral("QZ3DLabel1"));
        Caption->setAlignment(Qt::AlignCenter);
        caption = Caption;
    }
    caption->setFixedHeight(22);
    right->addWidget(caption);
    Grid = new TQZNDBGrid(panel);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->SetDataSource(source);
    Grid->FullRows = true;
    Grid->SaveOrder = shape_.saveOrder;
    Grid->LayoutFormName = shape_.layoutForm;
    Grid->LayoutTable = shape_.layoutTable;
    Grid->DataBaseName = DbName();
    query_->SetDBNGride(Grid);
    right->addWidget(Grid, 1);
    Strip = new QWidget(panel);
    // Constructed with the strip as parent, the layout installs itself there; addStripButton
    // reaches it through Strip->layout().
    new CentredFlowLayout(Strip);
    right->addWidget(Strip);
    box->addLayout(right, shape_.treeWidth > 0 ? 1 : 3);

    Find = new TFindFormDialog(&window);
    Find->setObjectName(QStringLiteral("FindFormDialog"));
    Find->Caption = shape_.findCaption;
    Find->AllDataSql = shape_.findTable;

    Tree->OnExpanding = [this](QTreeWidgetItem* node) { Expanding(node); };
    Tree->OnChange = [this](QTreeWidgetItem* current, QTreeWidgetItem*) { Select(current); };
    Tree->OnCollapsing = [this](QTreeWidgetItem* node) { Tree->SetImageIndex(node, 0); };
    // The handler is tested at each double click, so a window may set it after construction or
    // leave it empty.
    QObject::connect(Grid->view(), &QAbstractItemView::doubleClicked, &window, [this] {
        qz::guarded([this] {
            if (OnGridDoubleClick)
                OnGridDoubleClick();
        });
    });
}

// Copies the globals as they stand at the call, so a later change of user or colours needs another
// call.
void TQZTreeList::Prepare()
{
    Grid->LayoutUserId = gCurrentUserId;
    Find->ColorOnFocus = gFocusColor;
    Find->ColorNotOnFocus = gEditColor;
    Find->Color = gEditColor;
    Find->SqlType = gSqlType;
}

void TQZTreeList::BuildTree(const QString& rootCaption) { qz::codetree::buildTree(*Tree, shape_.rootId, rootCaption); }

void TQZTreeList::Expanding(QTreeWidgetItem* node) { qz::codetree::setLevelQueries(*Tree, node, shape_.tree, shape_.rootId); }

void TQZTreeList::Select(QTreeWidgetItem* node)
{
    // A node that stands for no record gives null: the query is closed and the selection falls
    // back to the root with an empty name.
    Node = qz::codetree::recordNode(node);
    if (!Node) {
        query_->CloseData();
        NodeId = shape_.rootId;
        NodeName.clear();
        return;
    }
    NodeId = Tree->NodeId(Node);
    NodeName = Tree->NodeName(Node);
    // Before the first Open a selection is only remembered, so building the tree doesn't run the
    // query early.
    if (ready_)
        Open();
}

void TQZTreeList::Open()
{
    ready_ = true;
    // Set up before the early return, so the caption is refreshed even when the query stays as it
    // is.
    qz::Finally shown([this] { ShowCaption(); });
    // A record being edited keeps its query untouched, and choosing the open node again costs no
    // reload. The test compares nodes only; a new find condition doesn't show in it.
    if (query_->editing() || (query_->active() && OpenedId == NodeId))
        return;
    OpenedId = NodeId;
    if (OnOpen)
        OnOpen();
}

void TQZTreeList::ShowCaption()
{
    if (RaisedCaption)
        RaisedCaption->SetCaption(CaptionText);
    else
        Caption->setText(CaptionText);
}

int TQZTreeList::NodeLevel() const { return Node ? TQZTreeView::NodeLevel(Node) : 0; }

QString TQZTreeList::NodeCondition() const
{
    return qz::tree::subtreeCondition(shape_.nodeColumn, NodeId, NodeLevel(), shape_.nodeAlias);
}

QString TQZTreeList::Conditions(const QString& lead) const
{
    QStringList parts;
    // Blank conditions are dropped, and the lead appears only when something follows it. With lead
    // " WHERE " and conditions (A = 1) and B = 2 the result is " WHERE (A = 1) AND B = 2"; the
    // lead must bring its own spaces.
    for (const QString& c : {FindCondition, NodeCondition()})
        if (!c.trimmed().isEmpty())
            parts << c;
    return parts.isEmpty() ? QString() : lead + parts.join(QStringLiteral(" AND "));
}

bool TQZTreeList::TakeFind()
{
    // A cancelled dialog leaves the condition, caption and sort order in force.
    if (!Find->Execute())
        return false;
    // The brackets keep the dialog's conditions together as one operand when Conditions adds AND.
    FindCondition = Find->AllData() ? QString() : QLatin1Char('(') + Find->Conditions().join(QString()) + QLatin1Char(')');
    // "全部数据" leaves the dialog's list as it was, which is not in force.
    FindText = Find->AllData() ? QString() : Find->ConditionText();
    CaptionText = QStringLiteral("查找条件：") + FindText;
    SortSql.clear();
    Forget();
    return true;
}

bool TQZTreeList::FirstFind(const QString& noRowsCondition, const QString& defaultSort)
{
    if (TakeFind())
        return true;
    // After a cancel the caller's condition takes the place of the find, so a following Open still
    // has a condition to work with. False tells the caller that nothing was chosen.
    FindCondition = noRowsCondition;
    FindText.clear();
    CaptionText = QStringLiteral("查找条件：不显示资料");
    SortSql = defaultSort;
    return false;
}

void TQZTreeList::addStripButton(QAbstractButton* button, const QString& name, int width)
{
    button->setObjectName(name);
    button->setFixedSize(width, 22);
    button->setCursor(Qt::PointingHandCursor);
    // Buttons stand in the strip in the order they are added, and addWidget makes the strip their
    // parent.
    Strip->layout()->addWidget(button);
}
