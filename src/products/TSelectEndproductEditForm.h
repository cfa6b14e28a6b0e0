#pragma once
// The product picker of the bills: the product-type tree, the products under
// the selected type that match the opener's condition, and a panel to add,
// edit and delete products without leaving the bill. One instance is kept by
// its opener and shown again and again; closing only hides it.
#include "ProductColumns.h"
#include "TQZAppPopForm.h"

#include <QVariantMap>

class QLabel;
class QTreeWidgetItem;
class TFindFormDialog;
class TQZTreeView;

class TSelectEndproductEditForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectEndproductEditForm(QWidget* owner = nullptr);

    TQZTreeView* QZTreeView;
    QFrame* Panel4;   // the title strip
    QLabel* QZ3DLabel1; // the find condition
    QWidget* Panel3;  // the edit panel
    TQZQuery* QyFieldName;
    TFindFormDialog* FindFormDialog;

    // The condition on the product columns (no WHERE; empty: all) and the
    // values it binds; set by the find button and by openers.
    QString FindCondition;
    QVariantMap FindParams;
    QString OpenedTypeId;
    QString TypeId = QStringLiteral("G001");
    QString TypeName = QStringLiteral("产品类别");
    QString LastUnit;
    QString SortClause;
    qz::products::ProductColumns Columns;
    bool AutoProductId = false;
    bool FirstOpenPending = true;

    // What an opener does before each show for a bill line: the condition on
    // the typed number, name or standard, its text in the title strip, and
    // the root selected, so that every type is searched.
    void SetLineCondition(qz::products::ProductLookup by, const QString& typed);
    // The chosen product's columns after OK.
    QVariantMap ChosenRow() const;

    void FormCreate() override;
    void FormShow() override;
    void OpenProductQuery();
    void ApplyFieldSettings();
    void QZTreeViewChange(QTreeWidgetItem* node);
    void button_findClick();
    void button_addClick() override;
    void button_editClick() override;
    void button_deleteClick() override;
    void button_saveClick() override;
    void button_OkClick() override;
    void DBGridDblClick() override { button_OkClick(); }
    void setVisible(bool visible) override;

    QWidget* editor(const QString& name) const;

private:
    int decimals_ = 2;
    QString roundingMode_;
    bool shown_ = false;
};
