#pragma once
// The receipt members of the field dialog and the field designer, and what
// the receipt windows' "设置" calls.
#include "BillFieldForms.h"

// "字段选择窗口" on one slot of SYS_SELL_PAY_MONEY_FIELD_TABLE.
class TSelectSellPayMoneyFieldForm : public TQZSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectSellPayMoneyFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::FieldDialogMember& MemberData();
};

// "产品销售收款资料字段设置窗口": slots 1 to 20 free, the note in 21.
class TSetSellPayMoneyFieldForm : public TQZSetFieldForm {
    Q_OBJECT
public:
    explicit TSetSellPayMoneyFieldForm(QWidget* owner = nullptr);

    static const qz::fielddefs::DesignerMember& MemberData();
};

namespace qz::fielddefs {

// The stored grid layouts that follow the receipt definitions, for every
// user (the receipts themselves are QZ_SELL_PAY_MONEY_TABLE).
inline const QString kReceiptListLayouts = QStringLiteral("SYS_SELL_PAY_MONEY_TABLE");
inline const QString kOwnerReceiptsLayouts = QStringLiteral("SYS_SELECT_SELL_MONEY_TABLE");

// The receipt windows' "设置": for the administrator only
// ("只有系统管理员才能设置" for anyone else) the designer opens on the
// window's definition query; after a change the query is opened again and
// both receipt grids' layouts are gone for every user. True when a
// definition changed: the window then reloads and rebuilds what it built
// from them.
bool OpenReceiptFieldDesigner(TQZQuery* definitions);

} // namespace qz::fielddefs
