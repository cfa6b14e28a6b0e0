// The product attachment kinds: tables, captions, layout keys.
#include "ProductAttachmentForms.h"

namespace qz {

namespace {

AttachmentKind productKind(const char* table, const char* list, const char* edit, const char* empty,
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

const AttachmentKind& ProductFileKind()
{
    static const AttachmentKind kind =
        productKind("QZ_ENDPRODUCT_MASTER_FILE_TABLE", "产品电子文档保存浏览窗口", "产品电子文档保存窗口", "没有产品电子文档资料",
                    "SYS_SELECT_ENDPRODUCT_FILE_TABLE", "SelectEndproductFileForm", "该产品电子文档记录删除过程发生错误");
    return kind;
}

const AttachmentKind& ProductPictureKind()
{
    static const AttachmentKind kind =
        productKind("QZ_ENDPRODUCT_MASTER_PICTURE_TABLE", "产品图片保存浏览窗口", "产品图片保存窗口", "没有产品图片资料",
                    "SYS_SELECT_ENDPRODUCT_PICTURE_TABLE", "SelectEndproductPictureForm", "该产品图片文件记录删除过程发生错误");
    return kind;
}

} // namespace qz
