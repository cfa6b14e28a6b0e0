#pragma once
// The product members of the field dialog and the field designer.
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"

// "字段选择窗口" on one slot of SYS_ENDPRODUCT_FIELD_TABLE.
class TSelectEndProductFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectEndProductFieldForm(QWidget* owner = nullptr);
    QString& SlotNo = FieldOrder; // "1" to "25"

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "产品字段设置窗口": the 25 product slots.
class TSetEndProductFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetEndProductFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::DesignerMember& MemberData();
};
