/*
 * Shows a code tree in a dialog and lets one node below the root be chosen. Expanding a node runs
 * QZTreeViewExpanding, which gives the tree the statements for that node's children. Moving the
 * current node copies its id and name into the selection fields. A cancel leaves those fields as
 * they stand, so a caller goes by the result code, 1 for a choice and 2 for a cancel, before
 * reading them.
 */
#include "TSelectCodeTreeForm.h"

#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "TQZTreeView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TSelectCodeTreeForm::TSelectCodeTreeForm(const Tree& tree, QWidget* parent) : QDialog(parent), tree_(tree)
{
    setWindowTitle(tree_.caption);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    resize(320, 420);

    QZTreeView = new TQZTreeView(this);
    QZTreeView->setObjectName(QStringLiteral("QZTreeView"));
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    // The order matters: index 0 is the closed folder, which QZTreeViewCollapsing sets by number.
    QZTreeView->Images = {closed, style()->standardIcon(QStyle::SP_DirOpenIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_ok);
    buttons->addWidget(Button_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(QZTreeView);
    layout->addLayout(buttons);

    connect(Button_ok, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_CloseClick(); }); });

    // FormCreate.
    selectedId_ = QStringLiteral("G001");
    selectedName_ = tree_.rootText;
    QZTreeView->OnChange = [this](QTreeWidgetItem* cur, QTreeWidgetItem*) { QZTreeViewChange(cur); };
    QZTreeView->OnExpanding = [this](QTreeWidgetItem* node) { QZTreeViewExpanding(node); };
    QZTreeView->OnCollapsing = [this](QTreeWidgetItem* node) { QZTreeViewCollapsing(node); };
    QZTreeView->OnDblClick = [this](QTreeWidgetItem* node) { QZTreeViewDblClick(node); };
    QZTreeView->HookEvents();
    QZTreeView->RootId = QStringLiteral("G001");
    QZTreeView->RootName = tree_.rootText;
    QZTreeView->DataBaseName = DbName();
    QZTreeView->SetQuery(1, {}, {}, QStringLiteral("A"));
    // With the flag off, the tree is built by showEvent at the first show.
    if (tree_.buildAtCreation)
        qz::guarded([this] { BuildTree(); });
}

void TSelectCodeTreeForm::BuildTree()
{
    // showEvent calls this at each show, so a tree that has nodes is kept as it is; one still
    // without nodes is tried again.
    if (QZTreeView->topLevelItemCount() > 0)
        return;
    QZTreeView->Build();
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root);
}

void TSelectCodeTreeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qz::guarded([this] { BuildTree(); });
}

void TSelectCodeTreeForm::SetLevelQueries(TQZTreeView& tree, const QTreeWidgetItem* node, const QString& table,
                                          const QString& idColumn, const QString& nameColumn, const QString& rootId)
{
    // Both statements end open after the equals sign, where the parent id goes. For the root's
    // children it is added here as quoted text, giving PRIOR_ID = 'G001' for the root G001.
    const QString list = QStringLiteral("SELECT %1,%2,ORDER_ID FROM %3 WHERE PRIOR_ID = ").arg(idColumn, nameColumn, table);
    const QString count = QStringLiteral("SELECT Count(%1) FROM %2 WHERE PRIOR_ID = ").arg(idColumn, table);
    const QString order = QStringLiteral(" ORDER BY ORDER_ID");
    // Both slots are emptied first because slot 1 is not always refilled: after a level 3 node,
    // expanding a level 4 node would otherwise still count with the earlier statement.
    tree.SetQuery(0, {}, {}, {});
    tree.SetQuery(1, {}, {}, {});
    const int level = TQZTreeView::NodeLevel(node);
    if (level == 0)
        tree.SetQuery(0, list + qz::Dialect::quoteText(rootId), order, {});
    else
        tree.SetQuery(0, list, order, QStringLiteral("C"));
    // Without a count the next level gets no expander.
    if (level <= 3)
        tree.SetQuery(1, count, {}, QStringLiteral("C"));
}

void TSelectCodeTreeForm::QZTreeViewExpanding(QTreeWidgetItem* node)
{
    SetLevelQueries(*QZTreeView, node, tree_.table, tree_.idColumn, tree_.nameColumn, QStringLiteral("G001"));
}

void TSelectCodeTreeForm::QZTreeViewChange(QTreeWidgetItem* node)
{
    selectedId_ = node ? QZTreeView->NodeId(node) : QString();
    selectedName_ = node ? QZTreeView->NodeName(node) : QString();
}

void TSelectCodeTreeForm::QZTreeViewCollapsing(QTreeWidgetItem* node)
{
    QZTreeView->SetImageIndex(node, 0);
}

void TSelectCodeTreeForm::Button_okClick()
{
    QTreeWidgetItem* node = QZTreeView->currentItem();
    // The root has level 0. Placeholders need their own test, since the level alone would let one
    // below the root through.
    if (node && TQZTreeView::NodeLevel(node) > 0 && !TQZTreeView::IsPlaceholder(node)) {
        done(1);
        return;
    }
    ShowPrompt(tree_.refusal);
}

// Goes by the tree's current item, not the node passed in, so a double click on the root gets the
// same refusal as the button.
void TSelectCodeTreeForm::QZTreeViewDblClick(QTreeWidgetItem*) { Button_okClick(); }

// 2 is neither Accepted (1) nor Rejected (0) in Qt, so callers must not compare a cancel with
// Rejected.
void TSelectCodeTreeForm::Button_CloseClick() { done(2); }
