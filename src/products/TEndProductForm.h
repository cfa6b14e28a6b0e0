#pragma once
// The product list: products of the selected product type (and its subtypes),
// columns from the product field definitions, stock colouring, find, sort,
// move to another type, and the delete with the product's note and attachments.
#include "ProductColumns.h"
#include "QZTreeList.h"
#include "TQZDForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;
class TSelectEndproductTypeForm;


class TEndProductForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TEndProductForm(QWidget* owner = nullptr);
    ~TEndProductForm() override;

    // The type tree, caption, grid, strip and find dialog, and their state.
    TQZTreeList TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption; // the find condition
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    QPushButton *SpeedButton2, *SpeedButton1, *SpeedButton4, *SpeedButton6;
    TQZQuery* QyFieldName;
    TFindFormDialog* FindFormDialog = TreeList.Find;

    QString& TypeId = TreeList.NodeId;
    QString& FindCondition = TreeList.FindCondition;
    QString& SortClause = TreeList.SortSql;
    qz::products::ProductColumns Columns;
    bool AutoProductId = false;
    std::unique_ptr<TSelectEndproductTypeForm> TypePicker;
    QString PickedTypeId, PickedTypeName;

    void FormCreate() override;
    void FormShow() override;
    void OpenProductQuery();
    void ApplyFieldSettings();
    void QZTreeViewChange(QTreeWidgetItem* node);
    void button_addClick() override;
    void button_editClick() override;
    void DBGrid1DblClick();
    // The product editor on the list's query, starting a new product when `add`.
    void OpenEditor(bool add);
    void button_findClick();
    void button_checkClick() override; // "移动"
    void button_printClick();
    void Button_OtherClick();
    void SpeedButton2Click();
    void SpeedButton6Click(); // the sale prices per client kind
    // The picture or document list of the current product.
    template <class W> void OpenAttachments(const QString& emptyMessage);
    void QueryBeforeDelete();
    TSelectEndproductTypeForm& typePicker();

private:
    // The products of the selected type under the find condition, sorted.
    void listProducts();
    int decimals_ = 1;
    QString roundingMode_;
    QString lastUnit_;
};
