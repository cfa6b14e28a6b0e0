// The client list's module buttons.
#include "ClientSideButtons.h"

#include "ClientAttachmentForms.h"
#include "ClientColumns.h"
#include "ClientSubRecordList.h"
#include "QZOptions.h"
#include "QZFun.h"
#include "QZUi.h"
#include "TClientForm.h"
#include "TSelectEmployeeForm.h"
#include "TShowCardGiftForm.h"

#include <QToolButton>

namespace qz::clients {

namespace {

std::function<void(TClientForm&)>& quotationsOpener()
{
    static std::function<void(TClientForm&)> opener;
    return opener;
}

// The contacts or affairs of the current client.
template <class Window> void OpenClientSubRecords(TClientForm& list, QToolButton* button, const SubRecordModule& module)
{
    if (!list.Query->active() || list.Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有客户记录,不能有") + module.currentTitle() + QStringLiteral("资料"));
        return;
    }
    button->setEnabled(false);
    Finally enable([button] { button->setEnabled(true); });
    std::unique_ptr<Window> window(TQZForm::Create<Window>());
    auto field = [&list](const char* name) { return list.Query->fieldByName(QString::fromLatin1(name))->asString(); };
    window->ClientRecordId = field("CLIENT_RECORD_ID");
    window->ClientId = field("CLIENT_ID");
    window->ClientName = field("CLIENT_NAME");
    window->ClientPrintFields = list.MasterPrintFields;
    window->CallerButton = button;
    window->Rights = list.Rights;
    ForceFocus(window.get());
    ui::execModal(*window);
}

} // namespace

void SetClientQuotationsOpener(std::function<void(TClientForm&)> opener) { quotationsOpener() = std::move(opener); }

void BuildClientSideButtons(TClientForm& list)
{
    auto button = [&](const char* name, const QString& caption) {
        return list.TreeList.AddStripButton<QToolButton>(QString::fromLatin1(name), caption, 98);
    };
    QToolButton* files = button("SpeedButton3", QStringLiteral("相关电子资料"));
    list.OnClick(files, [&list] { OpenClientAttachments(list); });
    list.SpeedButton5 = button("SpeedButton5", QStringLiteral("客户联系人员"));
    list.OnClick(list.SpeedButton5, [&list] { OpenClientSubRecords<TSelectClientTruckForm>(list, list.SpeedButton5, ContactModule()); });
    list.SpeedButton7 = button("SpeedButton7", QStringLiteral("客户相关事物"));
    list.OnClick(list.SpeedButton7, [&list] { OpenClientSubRecords<TSelectClientDemandForm>(list, list.SpeedButton7, AffairModule()); });
    // The windows of the orders, deliveries and receipts are not part of the
    // program yet: their buttons wait, and so does the quotations' until its
    // opener is given.
    for (QToolButton* b : {button("SpeedButton9", QStringLiteral("产品报价资料")), button("SpeedButton8", QStringLiteral("产品销售订单")),
                           button("SpeedButton2", QStringLiteral("产品发货单据")), button("SpeedButton1", QStringLiteral("销售收款资料"))})
        b->setEnabled(false);
    // The quotations' windows lie above this folder: they give the opener.
    if (auto* quotes = list.findChild<QToolButton*>(QStringLiteral("SpeedButton9")); quotes && quotationsOpener()) {
        quotes->setEnabled(true);
        list.OnClick(quotes, [&list] { quotationsOpener()(list); });
    }
    QToolButton* gifts = button("SpeedButton6", QStringLiteral("礼品赠送资料"));
    list.OnClick(gifts, [&list] { OpenClientGifts(list); });
}

void OpenClientAttachments(TClientForm& list)
{
    if (!list.Query->active() || list.Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有客户记录,不能有客户电子文档"));
        return;
    }
    const int choice = ChooseOf2(QStringLiteral("显示保存文档资料"), QStringLiteral("显示保存图片资料"), QStringLiteral("操作选择"));
    if (choice != 1 && choice != 2)
        return;
    auto* button = list.findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
    button->setEnabled(false);
    Finally enable([button] { button->setEnabled(true); });
    std::unique_ptr<TClientAttachmentListForm> window;
    if (choice == 1)
        window.reset(TQZForm::Create<TSelectClientFileForm>());
    else
        window.reset(TQZForm::Create<TSelectClientPictureForm>());
    auto field = [&list](const char* name) { return list.Query->fieldByName(QString::fromLatin1(name))->asString(); };
    window->ClientId = field("CLIENT_ID");
    window->ClientName = field("CLIENT_NAME");
    window->ClientRecordId = field("CLIENT_RECORD_ID");
    window->Rights = list.Rights; // the client's add, edit and delete rights govern its attachments
    ForceFocus(window.get());
    ui::execModal(*window);
}

void OpenClientGifts(TClientForm& list)
{
    if (!list.Query->active() || list.Query->isEmpty())
        return;
    auto* button = list.findChild<QToolButton*>(QStringLiteral("SpeedButton6"));
    if (!list.EmployeePicker)
        list.EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    button->setEnabled(false);
    Finally enable([button] { button->setEnabled(true); });
    TShowCardGiftForm gifts(&list);
    gifts.EnsureCreated();
    gifts.ClientQuery = list.Query;
    gifts.EmployeePicker = list.EmployeePicker.get();
    ForceFocus(&gifts);
    ui::execModal(gifts);
}

} // namespace qz::clients
