// The product attachment kinds: tables, captions, layout keys.
#include "ProductAttachmentForms.h"

#include "QZShellState.h"
#include "QZUi.h"

#include <memory>

namespace qz {

namespace {
// Fixed lists that a double click leaves alone, wide editors whose title
// button rests while the row is only shown.
constexpr AttachmentWindows kProductWindows{.list = {790, 450}, .fixedList = true, .doubleClickOpens = false, .editor = {807, 177},
                                        .titleWidth = 740, .orderLength = 5, .browseTitle = BrowseTitleButton::Inert};
} // namespace

const AttachmentKind& ProductFileKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_ENDPRODUCT_MASTER_FILE_TABLE", "产品电子文档保存浏览窗口", "产品电子文档保存窗口", "没有产品电子文档资料",
                       "SYS_SELECT_ENDPRODUCT_FILE_TABLE", "SelectEndproductFileForm", "该产品电子文档记录删除过程发生错误",
                       kProductWindows);
    return kind;
}

const AttachmentKind& ProductPictureKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_ENDPRODUCT_MASTER_PICTURE_TABLE", "产品图片保存浏览窗口", "产品图片保存窗口", "没有产品图片资料",
                       "SYS_SELECT_ENDPRODUCT_PICTURE_TABLE", "SelectEndproductPictureForm", "该产品图片文件记录删除过程发生错误",
                       kProductWindows);
    return kind;
}

} // namespace qz

namespace qz::products {

void ShowProductAttachments(const std::function<TSelectAttachmentForm*()>& create, DataSet* products,
                            const TRightFlags& rights, const QString& emptyMessage)
{
    if (!products || !products->active() || products->isEmpty()) {
        ShowPrompt(emptyMessage);
        return;
    }
    auto field = [products](const char* name) { return products->fieldByName(QString::fromLatin1(name))->asString(); };
    auto caption = [](const char* name) { return gProductCaptions.value(QString::fromLatin1(name)); };
    std::unique_ptr<TSelectAttachmentForm> list(create());
    list->Rights = rights;
    list->OwnerRecordId = field("ENDPRODUCT_RECORD_ID");
    // The heading: number, name and (when it has a caption) standard, two blanks apart.
    list->OwnerCaption1 = caption("ENDPRODUCT_ID") + QLatin1Char(':') + field("ENDPRODUCT_ID");
    list->OwnerCaption2 = QLatin1Char(' ') + caption("ENDPRODUCT_NAME") + QLatin1Char(':') + field("ENDPRODUCT_NAME");
    if (!caption("ENDPRODUCT_STANDARD").isEmpty())
        list->OwnerCaption2 += QStringLiteral("  ") + caption("ENDPRODUCT_STANDARD") + QLatin1Char(':') + field("ENDPRODUCT_STANDARD");
    ForceFocus(list.get());
    ui::execModal(*list);
}

} // namespace qz::products
