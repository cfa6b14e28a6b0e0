// The delivery lines by product type.
#include "TSellEndproductTypeQueryForm.h"

// Sets the shared delivery-line query up for the product-type tree: a chosen node narrows the
// lines by ENDPRODUCT_TYPE_ID under alias A. With byRegion false, the row colouring and the
// columns take their form without the region. Opening, finding, printing and the related windows
// all run in TSellLineQueryForm.
TSellEndproductTypeQueryForm::TSellEndproductTypeQueryForm(QWidget* owner)
    : TSellLineQueryForm({.tree = qz::codetree::productTypes(),
                          .nodeColumn = QStringLiteral("ENDPRODUCT_TYPE_ID"),
                          .nodeAlias = QStringLiteral("A"),
                          .rootCaption = QStringLiteral("产品类别"),
                          .formName = QStringLiteral("SellEndproductTypeQueryForm"),
                          .caption = QStringLiteral("产品销售发货分类查询管理窗口"),
                          .programName = QStringLiteral("产品销售发货分类查询管理"),
                          .layoutTable = QStringLiteral("SYS_SELL_TYPE_QUERY_TABLE"),
                          .printIndex = QStringLiteral("SellEndproductTypeQuery"),
                          .printCaption = QStringLiteral("设置产品销售发货明细(报表模版)"),
                          .reportName = QStringLiteral("产品销售发货明细"),
                          .byRegion = false},
                         owner)
{
}
