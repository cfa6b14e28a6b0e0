// The employee attachment kinds: tables, prefixes, captions, layout keys.
#include "EmployeeAttachmentForms.h"

namespace qz {

const AttachmentKind& EmployeeFileKind()
{
    static const AttachmentKind kind = [] {
        AttachmentKind k = attachmentMember(QStringLiteral("QZ_EMPLOYEE_MASTER_FILE_TABLE"));
        k.listCaption = QStringLiteral("员工电子文档保存浏览窗口");
        k.editCaption = QStringLiteral("员工电子文档保存窗口");
        k.emptyListMessage = QStringLiteral("没有员工电子文档资料");
        k.layoutTable = QStringLiteral("SYS_SELECT_EMPLOYEE_FILE_TABLE");
        k.layoutForm = QStringLiteral("SelectClientFileForm"); // the key layouts are stored under
        k.ownerDeleteError = QStringLiteral("该员工的电子文档记录删除过程发生错误");
        return k;
    }();
    return kind;
}

const AttachmentKind& EmployeePictureKind()
{
    static const AttachmentKind kind = [] {
        AttachmentKind k = attachmentMember(QStringLiteral("QZ_EMPLOYEE_MASTER_PICTURE_TABLE"));
        k.listCaption = QStringLiteral("员工图片资料保存浏览窗口");
        k.editCaption = QStringLiteral("员工图片保存窗口");
        k.emptyListMessage = QStringLiteral("没有员工图片资料");
        k.layoutTable = QStringLiteral("SYS_SELECT_EMPLOYEE_PICTURE_TABLE");
        k.layoutForm = QStringLiteral("SelectEmployeePictureForm");
        k.ownerDeleteError = QStringLiteral("该员工的图片记录删除过程发生错误");
        return k;
    }();
    return kind;
}

} // namespace qz
