#pragma once
// The code-tree control: loads a node's children only when it is first
// expanded; until then a node that may have children carries one placeholder
// child "temp". The window supplies the statements per level from its
// expanding handler.
#include "QZComponent.h"

#include <QIcon>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace qz {
class Query;
}

class TQZTreeView : public QTreeWidget {
    Q_OBJECT
public:
    // Node record: one per node but the placeholders, in one list owned by the control.
    struct TTreeData {
        TTreeData* Prior = nullptr;
        TTreeData* Next = nullptr;
        QString Id;
        QString Name;
    };

    explicit TQZTreeView(QWidget* parent = nullptr);
    ~TQZTreeView() override;

    // Set by the window before Build.
    QString RootId;
    QString RootName;

    QString DataBaseName;
    // When true, the next change of selection is not reported; then it turns false.
    bool SetColor = false;
    qz::TColor SelectColor = kSelectColor;
    static constexpr qz::TColor kSelectColor = 0xC08000; // RGB (0, 128, 192)

    // Images of the three indexes: 0 closed node, 1 expanded node, 2 leaf.
    std::vector<QIcon> Images;

    // The window's handlers, called from the control's own.
    std::function<void(QTreeWidgetItem*)> OnExpanding;
    std::function<void(QTreeWidgetItem* current, QTreeWidgetItem* previous)> OnChange;
    std::function<void(QTreeWidgetItem*)> OnCollapsing;
    std::function<void(QTreeWidgetItem*)> OnDblClick;

    // Kind 0: the children list, kind 1: the children count.
    void SetQuery(int kind, const QString& head, const QString& tail, const QString& keyMode, const QString& suffix = {},
                  int padWidth = 0);
    void HookEvents();
    void Build();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& name, const QString& id);
    bool DeleteNode(QTreeWidgetItem* node, bool force);
    bool ClearNodes();
    QString NodeId(const QTreeWidgetItem* node) const;
    QString NodeName(const QTreeWidgetItem* node) const;
    QString TopNodeId(const QTreeWidgetItem* node) const;
    QString TopNodeName(const QTreeWidgetItem* node) const;
    void SetNodeName(QTreeWidgetItem* node, const QString& name);
    void RenameNodesById(const QString& id, const QString& text);

    // Depth below the root (the root is level 0).
    static int NodeLevel(const QTreeWidgetItem* node);
    static bool IsPlaceholder(const QTreeWidgetItem* node);
    static int ImageIndex(const QTreeWidgetItem* node);
    void SetImageIndex(QTreeWidgetItem* node, int index) { setImage(node, index); }
    QTreeWidgetItem* RootNode() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    QTreeWidgetItem* FindNode(const QString& id) const;
    int RecordCount() const;
    // How often each statement ran (the children list, the count).
    int ChildStatementRuns() const { return childRuns_; }
    int CountStatementRuns() const { return countRuns_; }
    // The statement texts for a node id, as they would run.
    QString ChildStatement(const QString& id) const;
    QString CountStatement(const QString& id) const;

private:
    struct QuerySetting {
        QString head, tail, keyMode, suffix;
        int padWidth = 0;
    };

    TTreeData* newRecord(const QString& id, const QString& name);
    void freeRecord(TTreeData* r);
    void ClearRecords();
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, TTreeData* record, const QString& id, const QString& text);
    void ExpandChildren(QTreeWidgetItem* node);
    void addPlaceholder(QTreeWidgetItem* node);
    void setImage(QTreeWidgetItem* node, int index);
    void deleteItem(QTreeWidgetItem* node);
    void applySelectColor();
    static TTreeData* recordOf(const QTreeWidgetItem* node);
    static QString keyed(const QuerySetting& q, const QString& id);

    void expanded(QTreeWidgetItem* item);
    void changed(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    QuerySetting child_, count_;
    std::unique_ptr<qz::Query> childQuery_, countQuery_;
    TTreeData* head_ = nullptr;
    bool hooked_ = false;
    int childRuns_ = 0, countRuns_ = 0;
};
