#pragma once
// The twin tree pickers' shared window: one node of a code tree is chosen;
// the root is refused.
#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidgetItem;
class TQZTreeView;

class TSelectCodeTreeForm : public QDialog {
    Q_OBJECT
public:
    struct Tree {
        QString caption;
        QString table, idColumn, nameColumn;
        QString rootText;
        QString refusal;
        bool buildAtCreation = false;
    };

    TSelectCodeTreeForm(const Tree& tree, QWidget* parent = nullptr);

    TQZTreeView* QZTreeView = nullptr;
    QPushButton* Button_ok = nullptr;
    QPushButton* Button_Close = nullptr;

    // The statements for expanding `node` of a code tree: its children in
    // sibling order (the root's are those under `rootId`) and the count that
    // gives a child its expander, none below the fourth level.
    static void SetLevelQueries(TQZTreeView& tree, const QTreeWidgetItem* node, const QString& table,
                                const QString& idColumn, const QString& nameColumn, const QString& rootId);

    // Builds the tree when it has no nodes yet and selects the root.
    void BuildTree();

    virtual void Button_okClick();
    void Button_CloseClick();
    virtual void QZTreeViewChange(QTreeWidgetItem* node);
    virtual void QZTreeViewExpanding(QTreeWidgetItem* node);
    void QZTreeViewCollapsing(QTreeWidgetItem* node);
    void QZTreeViewDblClick(QTreeWidgetItem* node);
    // The close box and Esc cancel.
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* event) override;
    // Result fields of the derived picker.
    QString selectedId_;
    QString selectedName_;

private:
    Tree tree_;
};
