// The employee attachment kinds: tables, prefixes, captions, layout keys.
#include "EmployeeAttachmentForms.h"

namespace qz {

const AttachmentKind& EmployeeFileKind()
{
    // Document layouts are stored under the key "SelectClientFileForm".
    static const AttachmentKind kind =
        attachmentKind("QZ_EMPLOYEE_MASTER_FILE_TABLE", "员工电子文档保存浏览窗口", "员工电子文档保存窗口", "没有员工电子文档资料",
                       "SYS_SELECT_EMPLOYEE_FILE_TABLE", "SelectClientFileForm", "该员工的电子文档记录删除过程发生错误");
    return kind;
}

const AttachmentKind& EmployeePictureKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_EMPLOYEE_MASTER_PICTURE_TABLE", "员工图片资料保存浏览窗口", "员工图片保存窗口", "没有员工图片资料",
                       "SYS_SELECT_EMPLOYEE_PICTURE_TABLE", "SelectEmployeePictureForm", "该员工的图片记录删除过程发生错误");
    return kind;
}

} // namespace qz
