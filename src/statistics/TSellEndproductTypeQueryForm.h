#pragma once
// The delivery lines by product type ("产品销售发货分类查询管理窗口"): the
// type tree narrows the lines by the type stored on each line.
#include "TSellLineQueryForm.h"

class TSellEndproductTypeQueryForm : public TSellLineQueryForm {
    Q_OBJECT
public:
    explicit TSellEndproductTypeQueryForm(QWidget* owner = nullptr);
    QString& TypeId = NodeId;
};
