#pragma once
// The modal department picker: the company's tree, the root itself a valid choice.
#include "TSelectCodeTreeForm.h"

class TSelectDeptForm : public TSelectCodeTreeForm {
    Q_OBJECT
public:
    explicit TSelectDeptForm(QWidget* parent = nullptr);

    // Set by the caller before showing.
    QString RootId = QStringLiteral("G001");
    QString RootName;
    // Read after OK: the chosen COMPANY_ID and name.
    QString& DeptId;
    QString& DeptName;

    // What a show does: starts at the root, rebuilding the tree when its root changed.
    void FormShow();
    void QZTreeViewExpanding(QTreeWidgetItem* node) override;
    void QZTreeViewChange(QTreeWidgetItem* node) override;
    void Button_okClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
