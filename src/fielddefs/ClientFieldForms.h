#pragma once
// The client members of the field dialog and the field designer.
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"

// "字段选择窗口" on one slot of SYS_CLIENT_FIELD_TABLE.
class TSelectClientFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "客户资料字段设置窗口": number and name in slots 1 and 2 (not pressable), the
// grid slots 3 to 20, the address (slot 21) and the note (slot 26) below.
class TSetClientFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientFieldForm(QWidget* owner = nullptr);
    bool& FieldsChanged = Changed;

    static const qz::fielddefs::DesignerMember& MemberData();
};
