#pragma once
// The employee members of the field dialog and the field designer.
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"

// "字段选择窗口" on one slot of SYS_EMPLOYEE_FIELD_TABLE.
class TSelectEmployeeFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectEmployeeFieldForm(QWidget* owner = nullptr);
    QString& SlotNo = FieldOrder; // "1" to "21"

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "员工资料字段设置窗口": the 21 employee slots.
class TSetEmployeeFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetEmployeeFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::DesignerMember& MemberData();
};
