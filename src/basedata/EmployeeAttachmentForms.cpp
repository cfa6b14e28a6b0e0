// The employee attachment kinds: tables, prefixes, captions, layout keys.
#include "EmployeeAttachmentForms.h"

namespace qz {

namespace {

AttachmentKind employeeKind(const char* table, const char* list, const char* edit, const char* empty,
                            const char* layoutTable, const char* layoutForm, const char* deleteError)
{
    AttachmentKind k = attachmentMember(QString::fromLatin1(table));
    k.listCaption = QString::fromUtf8(list);
    k.editCaption = QString::fromUtf8(edit);
    k.emptyListMessage = QString::fromUtf8(empty);
    k.layoutTable = QString::fromLatin1(layoutTable);
    k.layoutForm = QString::fromLatin1(layoutForm);
    k.ownerDeleteError = QString::fromUtf8(deleteError);
    return k;
}

} // namespace

const AttachmentKind& EmployeeFileKind()
{
    // Document layouts are stored under the key "SelectClientFileForm".
    static const AttachmentKind kind =
        employeeKind("QZ_EMPLOYEE_MASTER_FILE_TABLE", "员工电子文档保存浏览窗口", "员工电子文档保存窗口", "没有员工电子文档资料",
                     "SYS_SELECT_EMPLOYEE_FILE_TABLE", "SelectClientFileForm", "该员工的电子文档记录删除过程发生错误");
    return kind;
}

const AttachmentKind& EmployeePictureKind()
{
    static const AttachmentKind kind =
        employeeKind("QZ_EMPLOYEE_MASTER_PICTURE_TABLE", "员工图片资料保存浏览窗口", "员工图片保存窗口", "没有员工图片资料",
                     "SYS_SELECT_EMPLOYEE_PICTURE_TABLE", "SelectEmployeePictureForm", "该员工的图片记录删除过程发生错误");
    return kind;
}

} // namespace qz
