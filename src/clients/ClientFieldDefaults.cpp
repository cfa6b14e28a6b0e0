// The 10 default client field definitions: number and name in row 1, the
// address and the note in their own rows below the grid.
#include "ClientFieldDefaults.h"

#include "QZFieldCatalogues.h"

namespace qz {

const fielddefs::FieldDefinitions& ClientDefaultDefinitions()
{
    // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
    static const fielddefs::FieldDefinitions rows{
        {"CLIENT_ID", "客户编号", "String", "T", "20", "13", "1", "是"},
        {"CLIENT_NAME", "客户名称", "String", "T", "50", "30", "2", "是"},
        {"CLIENT_REGION_NAME", "客户区域", "String", "T", "20", "20", "3", ""},
        {"CLIENT_RELATION_NAME", "联系人员", "String", "T", "20", "20", "4", ""},
        {"CLIENT_PHONE", "联系电话", "String", "T", "60", "20", "5", ""},
        {"CLIENT_TEXT_FIELD4", "邮编", "String", "T", "50", "10", "6", ""},
        {"CLIENT_KIND_NAME", "客户类别", "String", "DT", "20", "20", "7", "是"},
        {"CLIENT_EMPLOYEE_NAME", "主管员工", "String", "DT", "20", "20", "8", "是"},
        {"CLIENT_ADD", "客户地址", "String", "DT", "120", "60", "21", "是"},
        {"CLIENT_TEXT_NOTE", "客户备注", "String", "T", "160", "80", "26", ""},
    };
    return rows;
}

bool SeedClientDefinitions(Database& db)
{
    return fielddefs::seedDefinitions(db, fielddefs::ClientKind().table, ClientDefaultDefinitions());
}

} // namespace qz
