// The client attachment kinds and the client heading of their lists.
#include "ClientAttachmentForms.h"

#include "QZShellState.h"

namespace qz {

namespace {
// The product windows over the client tables.
constexpr AttachmentWindows kClientWindows{.list = {790, 450}, .fixedList = true, .doubleClickOpens = false, .editor = {807, 177},
                                           .titleWidth = 740, .orderLength = 5, .browseTitle = BrowseTitleButton::Inert};
} // namespace

const AttachmentKind& ClientFileKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_CLIENT_MASTER_FILE_TABLE", "客户电子文档保存浏览窗口", "客户电子文档保存窗口", "没有客户电子文档资料",
                       "SYS_SELECT_CLIENT_FILE_TABLE", "SelectClientFileForm", "该客户电子文档记录删除过程发生错误", kClientWindows);
    return kind;
}

const AttachmentKind& ClientPictureKind()
{
    // Both lists keep their layouts under one form key, in separate tables.
    static const AttachmentKind kind =
        attachmentKind("QZ_CLIENT_MASTER_PICTURE_TABLE", "客户图片保存浏览窗口", "客户图片保存窗口", "没有图片资料",
                       "SYS_SELECT_CLIENT_PICTURE_TABLE", "SelectClientFileForm", "该客户图片文件记录删除过程发生错误", kClientWindows);
    return kind;
}

} // namespace qz

void TClientAttachmentListForm::FormShow()
{
    // The heading: number and name, two blanks apart (the label adds one).
    OwnerRecordId = ClientRecordId;
    OwnerCaption1 = gClientCaptions.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') + ClientId;
    OwnerCaption2 = QLatin1Char(' ') + gClientCaptions.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') + ClientName;
    TSelectAttachmentForm::FormShow();
}
