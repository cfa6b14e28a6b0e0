// The product attachment kinds: tables, captions, layout keys.
#include "ProductAttachmentForms.h"

namespace qz {

const AttachmentKind& ProductFileKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_ENDPRODUCT_MASTER_FILE_TABLE", "产品电子文档保存浏览窗口", "产品电子文档保存窗口", "没有产品电子文档资料",
                       "SYS_SELECT_ENDPRODUCT_FILE_TABLE", "SelectEndproductFileForm", "该产品电子文档记录删除过程发生错误");
    return kind;
}

const AttachmentKind& ProductPictureKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_ENDPRODUCT_MASTER_PICTURE_TABLE", "产品图片保存浏览窗口", "产品图片保存窗口", "没有产品图片资料",
                       "SYS_SELECT_ENDPRODUCT_PICTURE_TABLE", "SelectEndproductPictureForm", "该产品图片文件记录删除过程发生错误");
    return kind;
}

} // namespace qz
