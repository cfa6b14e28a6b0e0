// The orders of the client list's current client.
#include "ClientOrders.h"

#include "ClientSideButtons.h"
#include "ProductFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TClientForm.h"
#include "TQZChild.h"
#include "TSelectClientOrderForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductEditForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TSellOrderEndproductForm.h"

#include <QToolButton>

#include <memory>

namespace qz::orders {

namespace {

// Opens the order window for a client list and keeps the queries and pickers that window borrows
// in a kit attached to the list. ConnectClientOrders registers ShowClientOrders as the opener;
// ShowClientOrders asks ClientOrderKit::of for the kit, points a new window at its contents and
// runs it modally. The kit is made at the first opening and found again at later ones, when its
// queries are read afresh. The window is made anew for each opening and owns none of the pickers
// it is lent.
const QString kProgram = QStringLiteral("产品销售订单管理");

// What a client list keeps for its clients' orders, as long as the list lives:
// the definition and region queries and the product pickers.
class ClientOrderKit : public QObject {
public:
    // The object name is the key by which of() finds this kit again, so the two literals must stay
    // equal. As a child of the list, the kit is deleted with it.
    explicit ClientOrderKit(QObject* list) : QObject(list) { setObjectName(QStringLiteral("ClientOrderKit")); }

    // Prepares a query without opening it; of() does that after seeding. `table` goes into the
    // statement as text, so it must be a fixed table name. With "SYS_CLIENT_FIELD_TABLE" and true
    // the statement is SELECT * FROM SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER.
    TQZQuery* query(const QString& table, bool definitions)
    {
        auto* q = new TQZQuery(this);
        q->setDatabaseName(DbName());
        q->setSql(QStringLiteral("SELECT * FROM ") + table + (definitions ? QStringLiteral(" ORDER BY FIELD_ORDER") : QString()));
        return q;
    }

    TQZQuery *regions = query(QStringLiteral("QZ_CLIENT_REGION_TABLE"), false);
    TQZQuery *clientFields = query(QStringLiteral("SYS_CLIENT_FIELD_TABLE"), true);
    TQZQuery *productFields = query(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"), true);
    TQZQuery *deliveryHeaderFields = query(QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE"), true);
    TQZQuery *deliveryLineFields = query(QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE"), true);
    std::unique_ptr<TSelectEndproductEditForm> product;
    std::unique_ptr<TSelectEndproductTypeForm> type;

    static ClientOrderKit& of(TClientForm& list)
    {
        auto* kit = list.findChild<ClientOrderKit*>(QStringLiteral("ClientOrderKit"), Qt::FindDirectChildrenOnly);
        if (!kit)
            kit = new ClientOrderKit(&list);
        // Seeding comes before the queries are opened, so that they read the rows it may add. The
        // delivery seeder is a hook that may be unset and is then skipped.
        Database& db = Database::get(DbName());
        SeedProductDefinitions(db);
        if (SeedDeliveryDefinitions)
            SeedDeliveryDefinitions(db, DeliveryLineDefaults::Typed);
        for (TQZQuery* q : {kit->regions, kit->clientFields, kit->productFields, kit->deliveryHeaderFields, kit->deliveryLineFields}) {
            q->CloseData(); // what the list's own windows changed meanwhile
            q->OpenData();
        }
        if (!kit->product)
            kit->product.reset(TQZForm::Create<TSelectEndproductEditForm>());
        if (!kit->type)
            kit->type = std::make_unique<TSelectEndproductTypeForm>();
        // This picker belongs to the list, not to the kit: one the list already has is reused, and
        // one made here stays with the list.
        if (!list.EmployeePicker)
            list.EmployeePicker = std::make_unique<TSelectEmployeeForm>();
        return *kit;
    }
};

} // namespace

void ShowClientOrders(TClientForm& list, const TRightFlags& rights)
{
    ClientOrderKit& kit = ClientOrderKit::of(list);
    std::unique_ptr<TSelectClientOrderForm> window(TQZForm::Create<TSelectClientOrderForm>());
    // The window works on the list's own query, so its client is the row the list stands on.
    window->ClientData = list.Query;
    window->ClientUpdateSql = &list.UpMoney;
    window->RegionQuery = kit.regions;
    window->ClientFieldQuery = kit.clientFields;
    window->DeliveryHeaderFieldQuery = kit.deliveryHeaderFields;
    window->DeliveryLineFieldQuery = kit.deliveryLineFields;
    window->ProductFieldQuery = kit.productFields;
    // The pickers are lent as raw pointers; the kit and the list keep ownership, and the window
    // must not delete them.
    window->ProductPicker = kit.product.get();
    window->ProductTypePicker = kit.type.get();
    window->EmployeePicker = list.EmployeePicker.get();
    window->Rights = rights;
    ForceFocus(window.get());
    ui::execModal(*window);
}

void ConnectClientOrders() { clients::SetClientModuleOpener(clients::ClientModule::Orders, ShowClientOrders, {QStringLiteral("产品销售管理"), kProgram}); }

} // namespace qz::orders
