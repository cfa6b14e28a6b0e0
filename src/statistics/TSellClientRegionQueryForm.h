#pragma once
// The delivery lines by client region ("产品销售发货分区查询管理窗口"): the
// region tree narrows the lines by the region stored on their bill.
#include "TSellLineQueryForm.h"

class TSellClientRegionQueryForm : public TSellLineQueryForm {
    Q_OBJECT
public:
    explicit TSellClientRegionQueryForm(QWidget* owner = nullptr);
    QString& RegionId = NodeId;
};
