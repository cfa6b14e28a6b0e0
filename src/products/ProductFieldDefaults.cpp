// The 7 default product field definitions: number in slot 1, note in slot 25,
// the standard 50 wide (30 when the picker seeds).
#include "ProductFieldDefaults.h"

#include "QZFieldCatalogues.h"

namespace qz {

const fielddefs::FieldDefinitions& ProductDefaultDefinitions()
{
    // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
    static const fielddefs::FieldDefinitions rows{
        {"ENDPRODUCT_ID", "产品编号", "String", "T", "50", "20", "1", ""},
        {"ENDPRODUCT_NAME", "产品名称", "String", "T", "50", "20", "2", ""},
        {"ENDPRODUCT_STANDARD", "产品规格", "String", "T", "50", "20", "3", ""},
        {"ENDPRODUCT_SELL_PRICE", "销售价格", "Float", "T", "0", "10", "4", ""},
        {"ENDPRODUCT_NUMBER", "库存数量", "Float", "T", "0", "10", "5", ""},
        {"ENDPRODUCT_UNIT", "单位", "String", "DT", "10", "4", "6", ""},
        {"ENDPRODUCT_TEXT_NOTE", "备注", "String", "T", "160", "80", "25", ""},
    };
    return rows;
}

bool SeedProductDefinitions(Database& db, int standardWidth)
{
    fielddefs::FieldDefinitions rows = ProductDefaultDefinitions();
    for (auto& r : rows)
        if (r.fieldName == QLatin1String("ENDPRODUCT_STANDARD"))
            r.width = QString::number(standardWidth);
    return fielddefs::seedDefinitions(db, fielddefs::ProductKind().table, rows);
}

} // namespace qz
