// The order documents: the order attachment kind and the list's order steps.
#include "OrderDocumentForms.h"

#include "OrderSteps.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"

#include <QAbstractButton>
#include <QPushButton>

namespace qz::orders {

const AttachmentKind& OrderFileKind()
{
    static const AttachmentKind kind =
        attachmentKind("QZ_ORDER_MASTER_FILE_TABLE", "产品销售订单电子文档保存浏览窗口", "产品销售订单电子文档保存窗口",
                       "没有单据电子文档资料", "SYS_SELECT_SELL_FILE_TABLE", "SelectOrderEndproductFileForm",
                       "该订单的电子文档记录删除过程发生错误");
    return kind;
}

} // namespace qz::orders

TSelectOrderEndproductFileForm::TSelectOrderEndproductFileForm(QWidget* owner)
    : TSelectAttachmentForm(qz::orders::OrderFileKind(), owner)
{
    setObjectName(QStringLiteral("SelectOrderEndproductFileForm"));
    setFixedSize(790, 450);
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    OnClick(button1_first, [this] { MoveOrder(navFirst); });
    OnClick(button1_prior, [this] { MoveOrder(navPrior); });
    OnClick(button1_next, [this] { MoveOrder(navNext); });
    OnClick(button1_last, [this] { MoveOrder(navLast); });
}

void TSelectOrderEndproductFileForm::FormShow()
{
    takeOrder();
    TSelectAttachmentForm::FormShow(); // the rules, then the documents
}

void TSelectOrderEndproductFileForm::takeOrder()
{
    const bool has = OrderRow && OrderRow->active() && !OrderRow->isEmpty();
    const qz::Field* id = has ? OrderRow->findField(QStringLiteral("ORDER_RECORD_ID")) : nullptr;
    OwnerRecordId = id ? id->asString() : QString();
    OwnerCaption1 = has ? qz::orders::orderHeading(*OrderRow, gClientCaptions.value(QStringLiteral("CLIENT_NAME"))) : QString();
    OwnerCaption2.clear();
}

void TSelectOrderEndproductFileForm::OpenOrderDocuments()
{
    takeOrder();
    LoadRows();
}

void TSelectOrderEndproductFileForm::MoveOrder(NavStep step)
{
    qz::orders::stepThroughOrders(OrderRow, step, [this] { OpenOrderDocuments(); });
}

namespace qz::orders {

void ShowOrderDocuments(DataSet* orders, const TRightFlags& rights, bool view, QAbstractButton* button, QWidget* parent)
{
    if (!orders || !orders->active() || orders->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品销售订单记录,不能有产品销售订单电子文档"));
        return;
    }
    if (button)
        button->setEnabled(false);
    Finally enable([button = QPointer<QAbstractButton>(button)] {
        if (button)
            button->setEnabled(true);
    });
    std::unique_ptr<TSelectOrderEndproductFileForm> list(TQZForm::Create<TSelectOrderEndproductFileForm>(parent));
    list->Rights = rights;
    if (view)
        list->Rights.Add = list->Rights.Edit = list->Rights.Delete = false;
    list->OrderRow = orders;
    ForceFocus(list.get());
    ui::execModal(*list);
}

} // namespace qz::orders
