#pragma once
// The delivery summary by client region ("产品销售发货分区统计报表窗口"): the
// region tree narrows the lines by the region stored on their bill; per type
// it lists the types of the whole type tree within the region.
#include "TSellDeliverySumForm.h"

class TSellClientRegionSumForm : public TSellDeliverySumForm {
    Q_OBJECT
public:
    explicit TSellClientRegionSumForm(QWidget* owner = nullptr);
};
