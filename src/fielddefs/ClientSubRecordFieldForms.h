#pragma once
// The contact person and related affair members of the field dialog and the
// field designer. The affair members are the contact ones under the prefix
// "DEMAND" in place of "TRUCK": one description, two prefixes.
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"

// "字段选择窗口" on one slot of SYS_CLIENT_TRUCK_FIELD_TABLE: only the note is
// a key column; the number keeps to slot 1, the note to 21.
class TSelectClientTruckFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientTruckFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "字段选择窗口" on one slot of SYS_CLIENT_DEMAND_FIELD_TABLE.
class TSelectClientDemandFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientDemandFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// The contacts title + "资料字段设置窗口": the grid slots 1 to 20, every one
// free, and the note in 21; "修改标题" renames the module.
class TSetClientTruckFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientTruckFieldForm(qz::fielddefs::ModuleTitle title = {}, QWidget* owner = nullptr);
    bool& FieldsChanged = Changed;

    static const qz::fielddefs::DesignerMember& MemberData();
};

// The affairs title + "资料字段设置窗口", as the contacts' designer.
class TSetClientDemandFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientDemandFieldForm(qz::fielddefs::ModuleTitle title = {}, QWidget* owner = nullptr);
    bool& FieldsChanged = Changed;

    static const qz::fielddefs::DesignerMember& MemberData();
};
