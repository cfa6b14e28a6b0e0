// The default delivery header and line definitions: number, date and note in
// their fixed slots, the client and the salesperson in row 1, the line's
// product and quantity.
#include "DeliveryFieldDefaults.h"

#include "QZFun.h"
#include "TSellOrderEndproductForm.h"

namespace qz {

// Keeps the built-in definition rows as constants created on first use and hands them to
// fielddefs::seedDefinitions together with the table they belong to. The line rows come in two
// sets, and the caller's choice counts only while the line table is still empty.
// ConnectDeliveryDefinitions puts the seeding behind the hook orders::SeedDeliveryDefinitions, so
// it has to run before code that goes through that hook can reach these rows.
const fielddefs::FieldDefinitions& BillHeaderDefaultDefinitions()
{
    // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
    static const fielddefs::FieldDefinitions rows{
        {"BILL_ID", "单据编号", "String", "T", "20", "10", "1", ""},
        {"BILL_DATE", "单据日期", "Date", "D", "0", "10", "2", ""},
        {"CLIENT_NAME", "客户名称", "String", "DT", "20", "20", "3", ""},
        {"BILL_EMPLOYEE_NAME", "经办人员", "String", "DT", "20", "10", "5", ""},
        {"BILL_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    return rows;
}

const fielddefs::FieldDefinitions& BillLineDefaultDefinitions(orders::DeliveryLineDefaults set)
{
    static const fielddefs::FieldDefinitions typed{
        {"DETAIL_RECORD_ID", "序号", "Float", "T", "0", "5", "1", ""},
        {"ENDPRODUCT_ID", "产品编号", "String", "DT", "50", "20", "2", ""},
        {"ENDPRODUCT_NAME", "产品名称", "String", "T", "50", "20", "3", ""},
        {"ENDPRODUCT_STANDARD", "产品规格", "String", "T", "30", "20", "4", ""},
        {"ENDPRODUCT_UNIT", "单位", "String", "T", "10", "4", "5", ""},
        {"NDETAIL_SELL_NUMBER", "产品数量", "Float", "T", "0", "10", "6", ""},
        {"SELL_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    // Copied from typed, which must therefore be initialised first; a row added there appears here
    // too. Only the find type of three product texts differs, since ENDPRODUCT_ID is "DT" in both
    // sets.
    static const fielddefs::FieldDefinitions picked = [] {
        fielddefs::FieldDefinitions rows = typed;
        for (fielddefs::FieldDefinition& d : rows)
            if (d.fieldName == QLatin1String("ENDPRODUCT_NAME") || d.fieldName == QLatin1String("ENDPRODUCT_STANDARD")
                || d.fieldName == QLatin1String("ENDPRODUCT_UNIT"))
                d.findType = QStringLiteral("DT");
        return rows;
    }();
    // Both sets are statics, so the returned reference stays valid after the call.
    return set == orders::DeliveryLineDefaults::Picked ? picked : typed;
}

bool SeedBillHeaderDefinitions(Database& db)
{
    return fielddefs::seedDefinitions(db, kBillHeaderFieldTable, BillHeaderDefaultDefinitions());
}

bool SeedBillLineDefinitions(Database& db, orders::DeliveryLineDefaults set)
{
    return fielddefs::seedDefinitions(db, kBillLineFieldTable, BillLineDefaultDefinitions(set));
}

// The two results are dropped: a header table that already has rows does not keep the line table
// from being seeded.
void SeedBillDefinitions(Database& db, orders::DeliveryLineDefaults set)
{
    SeedBillHeaderDefinitions(db);
    SeedBillLineDefinitions(db, set);
}

void deliveries::ConnectDeliveryDefinitions()
{
    orders::SeedDeliveryDefinitions = [](Database& db, orders::DeliveryLineDefaults set) { SeedBillDefinitions(db, set); };
}

bool CheckBillQuantityDefinition(const fielddefs::FieldDefinitions& lines)
{
    // Looks for the shown N field, not the stored DETAIL_SELL_NUMBER. Both default sets contain
    // it, so a freshly seeded table passes.
    if (fielddefs::findDefinition(lines, QStringLiteral("NDETAIL_SELL_NUMBER")))
        return true;
    ShowPrompt(QStringLiteral("产品数量字段必须选择: 1产品数量字段"));
    return false;
}

} // namespace qz
