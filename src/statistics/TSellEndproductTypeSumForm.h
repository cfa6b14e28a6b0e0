#pragma once
// The delivery summary by product type ("产品销售发货分类统计报表窗口"): the
// type tree narrows the lines by the type stored on each line.
#include "TSellDeliverySumForm.h"

class TSellEndproductTypeSumForm : public TSellDeliverySumForm {
    Q_OBJECT
public:
    explicit TSellEndproductTypeSumForm(QWidget* owner = nullptr);
};
