// The bill documents: the bill attachment kind and its heading.
#include "DeliveryDocumentForms.h"

#include "QZLogonState.h"

namespace qz::deliveries {

const AttachmentKind& BillFileKind()
{
    // Built on the first call and kept until the program ends, so the list window and the editor
    // window can share one kind by reference.
    static const AttachmentKind kind =
        attachmentKind("QZ_SELL_MASTER_FILE_TABLE", "产品销售发货单电子文档保存浏览窗口", "产品销售发货单电子文档保存窗口",
                       "没有单据电子文档资料", "SYS_SELECT_SELL_FILE_TABLE", "SelectSellEndproductFileForm",
                       "该单据的电子文档记录删除过程发生错误",
                       {.list = {790, 450}, .fixedList = true, .editor = {807, 0}, .orderLength = 5,
                        .browseTitle = BrowseTitleButton::Opens});
    return kind;
}

QString billHeading(const DataSet& bills)
{
    // A closed list or an absent column gives empty text, so the heading keeps its captions and
    // only the value is blank.
    auto field = [&bills](const char* name) {
        const Field* f = bills.active() ? bills.findField(QString::fromLatin1(name)) : nullptr;
        return f ? f->asString() : QString();
    };
    // A bill caption goes before a client caption, and the built-in text comes last. A bill
    // caption stored as empty still counts as found: the client caption is then skipped and the
    // fallback is used.
    auto caption = [](const char* name, const char* fallback) {
        const QString key = QString::fromLatin1(name);
        const QString c = gBillCaptions.value(key, gClientCaptions.value(key));
        return c.isEmpty() ? QString::fromUtf8(fallback) : c;
    };
    return QStringLiteral("单据编号:") + field("BILL_ID") + QStringLiteral("  ") + caption("BILL_DATE", "单据日期") + QLatin1Char(':')
           + field("BILL_DATE") + QStringLiteral("  ") + caption("CLIENT_NAME", "客户名称") + QLatin1Char(':') + field("CLIENT_NAME");
}

void ShowBillDocuments(DataSet* bills, const TRightFlags& rights, bool view, QAbstractButton* button, QWidget* parent)
{
    // The window is passed as a factory, so it is created only when the helper really comes to
    // open it.
    ShowRecordAttachments([parent] { return TQZForm::Create<TSelectSellEndproductFileForm>(parent); }, bills, rights, view, button,
                          QStringLiteral("没有产品销售单据记录,不能有产品销售单据电子文档"));
}

} // namespace qz::deliveries

// BILL_RECORD_ID is the column that ties the documents to the opener's row, which is why any row
// set carrying it will do, bill lines included.
TSelectSellEndproductFileForm::TSelectSellEndproductFileForm(QWidget* owner)
    : TSelectRecordAttachmentForm(qz::deliveries::BillFileKind(), QStringLiteral("BILL_RECORD_ID"),
                                  [](const qz::DataSet& bills) { return qz::deliveries::billHeading(bills); }, owner)
{
    setObjectName(QStringLiteral("SelectSellEndproductFileForm"));
}
