// The delivery summary by client region.
#include "TSellClientRegionSumForm.h"

// Sets up TSellDeliverySumForm for the region tree. With byRegion the base puts the node's code
// range on B.CLIENT_REGION_ID, offers the product type as a find entry instead of the region, and
// keeps a print index for each view.
TSellClientRegionSumForm::TSellClientRegionSumForm(QWidget* owner)
    : TSellDeliverySumForm({.tree = qz::codetree::clientRegions(),
                            .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                            .nodeAlias = QStringLiteral("B"),
                            .rootCaption = QStringLiteral("客户区域"),
                            .formName = QStringLiteral("SellClientRegionSumForm"),
                            .caption = QStringLiteral("产品销售发货分区统计报表窗口"),
                            .programName = QStringLiteral("产品销售发货分区统计报表"),
                            .printIndexType = QStringLiteral("1SellClientRegionSum"),
                            .printIndexProduct = QStringLiteral("2SellClientRegionSum"),
                            .byRegion = true},
                           owner)
{
}
