// The delivery lines by client region.
#include "TSellClientRegionQueryForm.h"

// Configures the shared line query of TSellLineQueryForm for the client-region tree; a chosen node
// is applied to CLIENT_REGION_ID under alias B. The constructor adds no behaviour of its own: it
// hands over the tree, names and captions with byRegion set, and the base class runs the window
// from them.
TSellClientRegionQueryForm::TSellClientRegionQueryForm(QWidget* owner)
    : TSellLineQueryForm({.tree = qz::codetree::clientRegions(),
                          .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                          .nodeAlias = QStringLiteral("B"),
                          .rootCaption = QStringLiteral("客户区域"),
                          .formName = QStringLiteral("SellClientRegionQueryForm"),
                          .caption = QStringLiteral("产品销售发货分区查询管理窗口"),
                          .programName = QStringLiteral("产品销售发货分区查询管理"),
                          .layoutTable = QStringLiteral("SYS_SELL_REGION_QUERY_TABLE"),
                          .printIndex = QStringLiteral("SellClientRegionQuery"),
                          .printCaption = QStringLiteral("设置产品销售明细(报表模版)"),
                          .reportName = QStringLiteral("产品销售明细"),
                          .byRegion = true},
                         owner)
{
}
