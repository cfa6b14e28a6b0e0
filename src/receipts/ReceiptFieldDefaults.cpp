// The default receipt definitions: number and date in row 1 beside the
// summary, amount and handler in row 2, the note in its own row.
#include "ReceiptFieldDefaults.h"

namespace qz {

const fielddefs::FieldDefinitions& ReceiptDefaultDefinitions()
{
    // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
    static const fielddefs::FieldDefinitions rows{
        {"SELL_PAY_ID", "收款编号", "String", "T", "20", "13", "1", ""},
        {"SELL_PAY_DATE", "收款日期", "Date", "D", "17", "17", "2", ""},
        {"SELL_PAY_TEXT_FIELD1", "摘要", "String", "DT", "50", "30", "3", ""},
        {"SELL_PAY_MONEY", "收款金额", "Float", "T", "0", "10", "5", ""},
        {"SELL_PAY_EMPLOYEE_NAME", "经办人员", "String", "DT", "20", "20", "6", ""},
        {"SELL_PAY_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    return rows;
}

bool SeedReceiptDefinitions(Database& db) { return fielddefs::seedDefinitions(db, kReceiptFieldTable, ReceiptDefaultDefinitions()); }

} // namespace qz
