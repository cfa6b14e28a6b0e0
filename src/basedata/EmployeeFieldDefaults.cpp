// The 14 default employee field definitions. Number, name and note stand in
// their fixed slots 1, 2 and 21; the department is a list-only column that
// shares slot 2 with the name.
#include "EmployeeFieldDefaults.h"

#include "QZFieldCatalogues.h"

namespace qz {

const fielddefs::FieldDefinitions& EmployeeDefaultDefinitions()
{
    // FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE
    static const fielddefs::FieldDefinitions rows{
        {"EMPLOYEE_ID", "员工编号", "String", "T", "13", "10", "1", "是"},
        {"EMPLOYEE_NAME", "员工姓名", "String", "T", "20", "10", "2", "是"},
        {"COMPANY_DEPT_NAME", "任职部门", "String", "", "120", "20", "2", ""},
        {"EMPLOYEE_TEXT_FIELD1", "性别", "String", "DT", "50", "4", "3", ""},
        {"EMPLOYEE_DATE_FIELD1", "出生日期", "Date", "D", "0", "10", "4", "是"},
        {"EMPLOYEE_TEXT_FIELD2", "身份证号", "String", "T", "50", "20", "5", ""},
        {"EMPLOYEE_TEXT_FIELD3", "文化水平", "String", "DT", "50", "20", "6", ""},
        {"EMPLOYEE_TEXT_FIELD4", "技术职称", "String", "DT", "50", "20", "7", ""},
        {"EMPLOYEE_TEXT_FIELD5", "工作职务", "String", "DT", "50", "20", "8", ""},
        {"EMPLOYEE_DATE_FIELD2", "任职日期", "Date", "D", "0", "10", "9", "是"},
        {"EMPLOYEE_TEXT_FIELD6", "联系电话", "String", "T", "50", "20", "10", ""},
        {"EMPLOYEE_NUMBER_FIELD1", "养老保险", "Float", "T", "0", "10", "11", "是"},
        {"EMPLOYEE_NUMBER_FIELD2", "医疗保险", "Float", "T", "0", "10", "12", "是"},
        {"EMPLOYEE_TEXT_NOTE", "备注", "String", "T", "160", "80", "21", ""},
    };
    return rows;
}

bool SeedEmployeeDefinitions(Database& db)
{
    return fielddefs::seedDefinitions(db, fielddefs::EmployeeKind().table, EmployeeDefaultDefinitions());
}

} // namespace qz
