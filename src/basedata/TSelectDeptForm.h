#pragma once
// The modal department picker: the company's tree, the root itself a valid choice.
#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidgetItem;
class TQZTreeView;

class TSelectDeptForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectDeptForm(QWidget* parent = nullptr);

    // Set by the caller before showing.
    QString RootId = QStringLiteral("G001");
    QString RootName;
    // Read after OK.
    QString DeptId;
    QString DeptName;

    TQZTreeView* QZTreeView;
    QPushButton *Button_ok, *Button_Close;

    // What a show does: starts at the root, rebuilding the tree when its root changed.
    void FormShow();
    void QZTreeViewExpanding(QTreeWidgetItem* node);
    void QZTreeViewChange(QTreeWidgetItem* node);
    void Button_okClick();
    void Button_CloseClick() { done(2); }
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* event) override;
};
