#pragma once
// The quotation members of the field dialog and the field designer.
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"

// "字段选择窗口" on one slot of SYS_CENDPRODUCT_FIELD_TABLE.
class TSelectClientEndproductFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientEndproductFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "销售产品报价字段设置窗口": the quote date in slot 1, the product type in slot
// 2 (shown, never pressable), the grid slots 3 to 20 and the note in slot 21.
class TSetClientEndproductFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientEndproductFieldForm(QWidget* owner = nullptr);
    bool& FieldsChanged = Changed;

    static const qz::fielddefs::DesignerMember& MemberData();
};
