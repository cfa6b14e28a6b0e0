#pragma once
// The delivery bill header and line members of the field dialog and the
// field designer, and what the delivery lists' "设置" calls.
#include "BillFieldForms.h"

// "字段选择窗口" on one slot of SYS_SELL_MASTER_FIELD_TABLE.
class TSelectSellMasterFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectSellMasterFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "产品销售发货单据表头字段设置窗口": number, date and note in slots 1, 2 and 21.
class TSetSellMasterFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetSellMasterFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::DesignerMember& MemberData();
};

// "字段选择窗口" on one slot of SYS_SELL_DETAIL_FIELD_TABLE; the sort flag
// is hidden and written back as the designer read it.
class TSelectSellDetailFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectSellDetailFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "产品销售明细资料字段设置窗口": slots 1 to 20 free, the line note in 21.
class TSetSellDetailFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetSellDetailFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::DesignerMember& MemberData();
};

namespace qz::fielddefs {

// The stored grid layouts that follow the delivery definitions, for every user.
inline const QString kDeliveryListLayouts = QStringLiteral("SYS_SELL_ENDPRODUCT_TABLE");
inline const QString kClientDeliveriesLayouts = QStringLiteral("SYS_SHOW_SELL_CLIENT_TABLE");
inline const QString kDeliveryLineLayouts = QStringLiteral("SYS_SELL_ENDPRODUCT_DETAIL_TABLE");

using DeliveryFieldsChanged = BillFieldsChanged;

// The delivery lists' "设置" (the delivery list and the bills of one client):
// for the administrator only ("只有系统管理员才能设置" for anyone else),
// "操作选择" between "设置销售单表头字段" and "设置销售单产品字段", whose
// designer opens on the list's definition query of its table. After a
// change the query is opened again and the layouts built on those
// definitions are gone for every user (header: the delivery list's and the
// client bills'; lines: the line grids'), and after the lines
// "产品数量字段必须选择: 1产品数量字段" warns while no row names
// NDETAIL_SELL_NUMBER. The list then rebuilds what it built from them
// (Header: its grid and list; Lines: nothing of its own).
DeliveryFieldsChanged OpenDeliveryFieldDesigners(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions);

} // namespace qz::fielddefs
