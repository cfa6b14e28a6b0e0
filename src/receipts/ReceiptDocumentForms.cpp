// The receipt documents: the receipt attachment kind and its heading.
#include "ReceiptDocumentForms.h"

#include "QZLogonState.h"
#include "ReceiptRules.h"

namespace qz::receipts {

const AttachmentKind& ReceiptFileKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_SELL_MONEY_MASTER_FILE_TABLE", "产品销售收款相关电子文档保存浏览窗口", "产品销售收款相关电子文档保存窗口",
                       "没有电子文档资料", "SYS_SELECT_SELL_FILE_TABLE", "SelectSellEndproductFileForm",
                       "该收款记录的电子文档记录删除过程发生错误",
                       {.list = {790, 450}, .fixedList = true, .editor = {807, 183}, .titleWidth = 740, .orderLength = 5,
                        .browseTitle = BrowseTitleButton::Opens});
    return kind;
}

QString receiptHeading(const DataSet& receipts)
{
    auto field = [&receipts](const char* name) {
        const Field* f = receipts.active() && !receipts.isEmpty() ? receipts.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->asString() : QString();
    };
    return gReceiptCaptions.value(QStringLiteral("SELL_PAY_ID")) + QLatin1Char(':') + field("SELL_PAY_ID") + QStringLiteral("  ")
           + gClientCaptions.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') + field("CLIENT_NAME");
}

void ShowReceiptDocuments(DataSet* receipts, const TRightFlags& rights, QAbstractButton* button, QWidget* parent)
{
    ShowRecordAttachments([parent] { return TQZForm::Create<TSelectSellMoneyFileForm>(parent); }, receipts, rights, false, button,
                          QStringLiteral("没有产品销售收款记录,不能有产品销售收款相关电子文档"));
}

} // namespace qz::receipts

TEditSellMoneyFileForm::TEditSellMoneyFileForm(QWidget* owner) : TEditAttachmentForm(qz::receipts::ReceiptFileKind(), owner)
{
    setObjectName(QStringLiteral("EditSellMoneyFileForm"));
}

TSelectSellMoneyFileForm::TSelectSellMoneyFileForm(QWidget* owner)
    : TSelectRecordAttachmentForm(qz::receipts::ReceiptFileKind(), QStringLiteral("SELL_PAY_RECORD_ID"), qz::receipts::receiptHeading,
                                  owner)
{
    setObjectName(QStringLiteral("SelectSellMoneyFileForm"));
}
