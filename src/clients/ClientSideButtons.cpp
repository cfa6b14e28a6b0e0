// The client list's module buttons.
#include "ClientSideButtons.h"

#include "ClientAttachmentForms.h"
#include "ClientColumns.h"
#include "ClientSubRecordList.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZUi.h"
#include "TClientForm.h"
#include "TQZChild.h"
#include "TSelectEmployeeForm.h"
#include "TShowCardGiftForm.h"

#include <QPointer>
#include <QToolButton>

#include <vector>

namespace qz::clients {

namespace {

// Builds the strip of module buttons and runs their windows for the current row of the list's
// query. A static table holds the four modules whose openers are registered from outside;
// SetClientModuleOpener has to fill an entry before BuildClientSideButtons runs, because building
// copies the entry into the click handler. Attachments, contacts, affairs and gifts are wired
// directly to functions here. Each click path first requires an active, non-empty query and keeps
// its button disabled while the window is open.
struct ModuleButton {
    ClientModule module;
    const char* name;
    const char* caption;
    ModuleProgram program;
    ClientModuleOpener opener;
};

std::vector<ModuleButton>& moduleButtons()
{
    // Being local to the function, the table is built on first use, so an opener can be registered
    // even during static initialisation. Its order is the order of these buttons in the strip.
    static std::vector<ModuleButton> buttons{{ClientModule::Quotations, "SpeedButton9", "产品报价资料", {}, {}},
                                             {ClientModule::Orders, "SpeedButton8", "产品销售订单", {}, {}},
                                             {ClientModule::Deliveries, "SpeedButton2", "产品发货单据", {}, {}},
                                             {ClientModule::Receipts, "SpeedButton1", "销售收款资料", {}, {}}};
    return buttons;
}

// The contacts or affairs of the current client.
template <class Window> void OpenClientSubRecords(TClientForm& list, QToolButton* button, const SubRecordModule& module)
{
    if (!list.Query->active() || list.Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有客户记录,不能有") + module.currentTitle() + QStringLiteral("资料"));
        return;
    }
    button->setEnabled(false);
    // Declared before the window and so destroyed after it: the button comes back only once the
    // window is gone, also when an exception leaves the function.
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

// The steps every module button takes before and after its window.
void OpenClientModule(TClientForm& list, QToolButton* button, const ModuleButton& m)
{
    if (!list.Query->active() || list.Query->isEmpty())
        return;
    // Rights are asked for at each click and before the button is touched, so a refusal has
    // nothing to restore.
    const TRightFlags rights = TQZChild::ReadRightsOn(DbName(), m.program.group, m.program.name, gCurrentUserId);
    if (!rights.Browse) {
        ShowPromptFor(&list, QStringLiteral("您没有在程序\"%1\"中的权限").arg(m.program.name));
        return;
    }
    // The opener may run long enough for the button to be destroyed; the QPointer then turns null
    // and the guard skips it. The list is captured by plain reference and has to outlive the call.
    QPointer<QToolButton> off(button);
    off->setEnabled(false);
    Finally back([&list, off] {
        list.Query->setUpdateObject(&list.UpdateSQL1); // the module's window may have left its own writer
        if (off)
            off->setEnabled(true);
    });
    m.opener(list, rights);
}

} // namespace

void SetClientModuleOpener(ClientModule module, ClientModuleOpener opener, ModuleProgram program)
{
    // A second registration for a module replaces the first. Moving inside the loop works because
    // each module has one row; another match would receive emptied values.
    for (ModuleButton& b : moduleButtons())
        if (b.module == module) {
            b.program = std::move(program);
            b.opener = std::move(opener);
        }
}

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
    // Their windows lie above this folder, which gives the openers; a button
    // waits, disabled, until its window is part of the program.
    for (const ModuleButton& m : moduleButtons()) {
        QToolButton* b = button(m.name, QString::fromUtf8(m.caption));
        // The state is fixed here, and the handler holds its own copy of m. Registering an opener
        // later therefore affects only lists built afterwards.
        b->setEnabled(bool(m.opener));
        if (m.opener)
            list.OnClick(b, [&list, b, m] { OpenClientModule(list, b, m); });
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
    // Any answer other than 1 or 2 leaves before a button is disabled or a window created.
    const int choice = ChooseOf2(QStringLiteral("显示保存文档资料"), QStringLiteral("显示保存图片资料"), QStringLiteral("操作选择"));
    if (choice != 1 && choice != 2)
        return;
    // Looked up by the name BuildClientSideButtons passes for this button; the two strings have to
    // stay the same.
    auto* button = list.findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
    button->setEnabled(false);
    Finally enable([button] { button->setEnabled(true); });
    // Both window classes share this base, so the client fields and rights are filled in once for
    // either choice.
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
    // The picker is created at the first opening and kept by the list for later ones. The gift
    // window only borrows the pointer, so the list must keep it while that window is open.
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
