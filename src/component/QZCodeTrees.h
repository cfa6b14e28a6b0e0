#pragma once
// The code trees every tree window and list reads: which table holds a tree,
// the statements that load one level at a time, the build with its root
// selected. Codes have three characters per level below the root "G001".
#include <QString>

class QTreeWidgetItem;
class TQZTreeView;

namespace qz::codetree {

struct Table {
    QString table, idColumn, nameColumn;
};

// The company and its departments.
inline Table departments()
{
    return {QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_NAME")};
}

// The client regions.
inline Table clientRegions()
{
    return {QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_REGION_NAME")};
}

// The product types.
inline Table productTypes()
{
    return {QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_NAME")};
}

// The statements for expanding `node`: its children in sibling order, and the
// count that gives a child its expander (none below the fourth level). The
// root's children are those whose parent is `rootId`.
void setLevelQueries(TQZTreeView& tree, const QTreeWidgetItem* node, const Table& t, const QString& rootId);

// Hooks the tree, names its database and images, and builds it on `rootId`
// with the root selected.
void buildTree(TQZTreeView& tree, const QString& rootId, const QString& rootName);

// The node a selection stands for: a placeholder stands for its parent.
QTreeWidgetItem* recordNode(QTreeWidgetItem* node);

} // namespace qz::codetree
