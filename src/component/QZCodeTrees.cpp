// Loading and building the code trees.
#include "QZCodeTrees.h"

#include "QZFun.h"
#include "TQZTreeView.h"
#include "TSelectCodeTreeForm.h"

#include <QStyle>

namespace qz::codetree {

void setLevelQueries(TQZTreeView& tree, const QTreeWidgetItem* node, const Table& t, const QString& rootId)
{
    TSelectCodeTreeForm::SetLevelQueries(tree, node, t.table, t.idColumn, t.nameColumn, rootId);
}

void buildTree(TQZTreeView& tree, const QString& rootId, const QString& rootName)
{
    // Only a tree without images gets the style's icons, so a list set beforehand stays.
    if (tree.Images.empty()) {
        QStyle* s = tree.style();
        tree.Images = {s->standardIcon(QStyle::SP_DirClosedIcon), s->standardIcon(QStyle::SP_DirOpenIcon),
                       s->standardIcon(QStyle::SP_FileIcon)};
    }
    // The hooks, database, root and first query are all set before Build runs; keep that order
    // when adding settings.
    tree.HookEvents();
    tree.DataBaseName = DbName();
    tree.RootId = rootId;
    tree.RootName = rootName;
    tree.SetQuery(1, {}, {}, QStringLiteral("A"));
    tree.Build();
    // Without a root node the current item is left alone.
    if (QTreeWidgetItem* root = tree.RootNode())
        tree.setCurrentItem(root);
}

QTreeWidgetItem* recordNode(QTreeWidgetItem* node)
{
    // Null is tested before the placeholder check and comes back as null.
    return node && TQZTreeView::IsPlaceholder(node) ? node->parent() : node;
}

} // namespace qz::codetree
