// The default order header and line definitions: number, date and note in
// their fixed slots, the client in row 1, the amounts in rows 3 and 4.
#include "OrderFieldDefaults.h"

#include "QZDatabase.h"
#include "QZFun.h"

namespace qz {

// The rows live in a function-local static, built on the first call and handed out by const
// reference, so the header seeding and other callers read one shared list. Each row holds eight
// strings in the order named below, numbers included, and FIELD_ORDER is the slot: 1 to 5, then 9
// to 16, then 21 for the note. With four editors to a row, 9 to 12 fill the third row and 13 to 16
// the fourth.
const fielddefs::FieldDefinitions& OrderHeaderDefaultDefinitions()
{
    // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
    static const fielddefs::FieldDefinitions rows{
        {"ORDER_ID", "订单编号", "String", "T", "20", "10", "1", ""},
        {"ORDER_DATE", "订单日期", "Date", "D", "0", "10", "2", ""},
        {"CLIENT_NAME", "客户名称", "String", "DT", "20", "20", "3", ""},
        {"CLIENT_PHONE", "联系电话", "String", "T", "60", "20", "4", ""},
        {"CLIENT_ADD", "客户地址", "String", "T", "120", "60", "5", "是"},
        {"ORDER_OUT_DATE", "交货日期", "Date", "D", "0", "10", "9", ""},
        {"BILL_ORDER_MONEY", "订单金额", "Float", "T", "0", "10", "10", ""},
        {"BILL_ORDER_KICKBACK_MONEY", "优惠金额", "Float", "T", "0", "10", "11", ""},
        {"BILL_OTAX_SHOULD_MONEY", "实售金额", "Float", "T", "0", "10", "12", ""},
        {"BILL_ORDER_ADVANCE_MONEY", "预付金额", "Float", "T", "0", "10", "13", ""},
        {"BILL_ORDER_PAY_MONEY", "已付金额", "Float", "T", "0", "10", "14", ""},
        {"BILL_ORDER_OWE_MONEY", "未付金额", "Float", "T", "0", "10", "15", ""},
        {"BILL_ORDER_EMPLOYEE_NAME", "经办人员", "String", "DT", "20", "10", "16", ""},
        {"BILL_ORDER_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    return rows;
}

const fielddefs::FieldDefinitions& OrderLineDefaultDefinitions()
{
    // The same eight strings per row as in the header list. Slots run from 1 to 12 without a gap,
    // and the note stands at 21. DETAIL_ORDER_NUMBER has to stay among these rows, because
    // CheckOrderQuantityDefinition looks for exactly that name.
    static const fielddefs::FieldDefinitions rows{
        {"DETAIL_RECORD_ID", "序号", "Float", "T", "0", "5", "1", ""},
        {"ENDPRODUCT_ID", "产品编号", "String", "DT", "50", "20", "2", ""},
        {"ENDPRODUCT_NAME", "产品名称", "String", "DT", "50", "20", "3", ""},
        {"ENDPRODUCT_STANDARD", "产品规格", "String", "DT", "30", "20", "4", ""},
        {"ENDPRODUCT_UNIT", "单位", "String", "DT", "10", "4", "5", ""},
        {"DETAIL_ORDER_NUMBER", "订购数量", "Float", "T", "0", "10", "6", ""},
        {"DETAIL_ORDER_PRICE", "产品单价", "Float", "T", "0", "10", "7", ""},
        {"DETAIL_ORDER_MONEY", "产品金额", "Float", "T", "0", "10", "8", ""},
        {"DETAIL_OKICKBACK_RATE", "优惠折扣", "Float", "T", "0", "10", "9", ""},
        {"DETAIL_OKICKBACK_MONEY", "优惠金额", "Float", "T", "0", "10", "10", ""},
        {"DETAIL_OTAX_SHOULD_MONEY", "实售金额", "Float", "T", "0", "10", "11", ""},
        {"DETAIL_OUT_NUMBER", "交货数量", "Float", "T", "0", "10", "12", ""},
        {"ORDER_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    return rows;
}

bool SeedOrderHeaderDefinitions(Database& db)
{
    return fielddefs::seedDefinitions(db, kOrderHeaderFieldTable, OrderHeaderDefaultDefinitions());
}

bool SeedOrderLineDefinitions(Database& db)
{
    return fielddefs::seedDefinitions(db, kOrderLineFieldTable, OrderLineDefaultDefinitions());
}

void SeedOrderDefinitions(Database& db)
{
    // Both results are dropped: a header table that already has rows does not keep the line table
    // from being filled, and the caller does not learn which of the two was written.
    SeedOrderHeaderDefinitions(db);
    SeedOrderLineDefinitions(db);
}

bool CheckOrderQuantityDefinition(Database& db)
{
    // The query selects the very name it filters on, so a null result means that no row matched.
    // The table name is joined into the text because SQL cannot bind an identifier; the column
    // name goes in as a parameter.
    if (!db.scalar(QStringLiteral("SELECT FIELD_NAME FROM ") + kOrderLineFieldTable + QStringLiteral(" WHERE FIELD_NAME = :F"),
                   {{QStringLiteral("F"), QStringLiteral("DETAIL_ORDER_NUMBER")}})
             .isNull())
        return true;
    ShowPrompt(QStringLiteral("产品数量字段必须选择: 1产品数量字段"));
    return false;
}

} // namespace qz
