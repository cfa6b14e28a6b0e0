// The order documents: the order attachment kind and the list's order steps.
#include "OrderDocumentForms.h"

#include "OrderSteps.h"

#include "QZLogonState.h"


namespace qz::orders {

const AttachmentKind& OrderFileKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_ORDER_MASTER_FILE_TABLE", "产品销售订单电子文档保存浏览窗口", "产品销售订单电子文档保存窗口",
                       "没有单据电子文档资料", "SYS_SELECT_SELL_FILE_TABLE", "SelectOrderEndproductFileForm",
                       "该订单的电子文档记录删除过程发生错误",
                       // The editor is as wide as its 793-pixel heading asks; its title button browses too.
                       {.list = {790, 450}, .fixedList = true, .editor = {807, 0}, .browseTitle = BrowseTitleButton::Opens});
    return kind;
}

} // namespace qz::orders

TSelectOrderEndproductFileForm::TSelectOrderEndproductFileForm(QWidget* owner)
    : TSelectRecordAttachmentForm(qz::orders::OrderFileKind(), QStringLiteral("ORDER_RECORD_ID"),
                                  [](const qz::DataSet& orders) {
                                      return qz::orders::orderHeading(orders, gClientCaptions.value(QStringLiteral("CLIENT_NAME")));
                                  },
                                  owner)
{
    setObjectName(QStringLiteral("SelectOrderEndproductFileForm"));
}

namespace qz::orders {

void ShowOrderDocuments(DataSet* orders, const TRightFlags& rights, bool view, QAbstractButton* button, QWidget* parent)
{
    ShowRecordAttachments([parent] { return TQZForm::Create<TSelectOrderEndproductFileForm>(parent); }, orders, rights, view, button,
                          QStringLiteral("没有产品销售订单记录,不能有产品销售订单电子文档"));
}

} // namespace qz::orders
