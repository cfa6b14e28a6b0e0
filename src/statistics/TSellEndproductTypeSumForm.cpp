// The delivery summary by product type.
#include "TSellEndproductTypeSumForm.h"

// Sets the shared delivery summary up for the product-type tree, a chosen node narrowing the lines
// by ENDPRODUCT_TYPE_ID under alias A. The view per type and the view per product have separate
// print indexes, told apart by the leading 1 and 2.
TSellEndproductTypeSumForm::TSellEndproductTypeSumForm(QWidget* owner)
    : TSellDeliverySumForm({.tree = qz::codetree::productTypes(),
                            .nodeColumn = QStringLiteral("ENDPRODUCT_TYPE_ID"),
                            .nodeAlias = QStringLiteral("A"),
                            .rootCaption = QStringLiteral("产品类别"),
                            .formName = QStringLiteral("SellEndproductTypeSumForm"),
                            .caption = QStringLiteral("产品销售发货分类统计报表窗口"),
                            .programName = QStringLiteral("产品销售发货分类统计报表"),
                            .printIndexType = QStringLiteral("1SellEndproductTypeSum"),
                            .printIndexProduct = QStringLiteral("2SellEndproductTypeSum"),
                            .byRegion = false},
                           owner)
{
}
