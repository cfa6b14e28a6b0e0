#pragma once
// The order header and order line members of the field dialog and the field
// designer, and what the order lists' "设置" calls.
#include "BillFieldForms.h"

// "字段选择窗口" on one slot of SYS_ORDER_MASTER_FIELD_TABLE.
class TSelectOrderMasterFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectOrderMasterFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "产品销售订单表头字段设置窗口": number, date and note in slots 1, 2 and 21.
class TSetOrderMasterFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetOrderMasterFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::DesignerMember& MemberData();
};

// "字段选择窗口" on one slot of SYS_ORDER_DETAIL_FIELD_TABLE; the sort flag
// is hidden and written back as the designer read it.
class TSelectOrderDetailFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectOrderDetailFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "产品销售订单明细资料字段设置窗口": slots 1 to 20 free, the line note in 21.
class TSetOrderDetailFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetOrderDetailFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::DesignerMember& MemberData();
};

namespace qz::fielddefs {

// The stored grid layouts that follow the order definitions, for every user.
inline const QString kOrderListLayouts = QStringLiteral("SYS_ORDER_ENDPRODUCT_TABLE");
inline const QString kClientOrdersLayouts = QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE");
inline const QString kOrderLineLayouts = QStringLiteral("SYS_ORDER_ENDPRODUCT_DETAIL_TABLE");

using OrderFieldsChanged = BillFieldsChanged;

// The order lists' "设置": for the administrator only ("只有系统管理员才能设置"
// for anyone else), "操作选择" between the header and the line designer, which
// opens on the list's definition query of its table. After a change the
// query is opened again and the layouts built on those definitions are gone
// (header: the order list's and the client orders'; lines: the line grids'),
// and after the lines "产品数量字段必须选择: 1产品数量字段" warns while no row
// names DETAIL_ORDER_NUMBER. The list then rebuilds what it built from them.
OrderFieldsChanged OpenOrderFieldDesigners(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions);

} // namespace qz::fielddefs
