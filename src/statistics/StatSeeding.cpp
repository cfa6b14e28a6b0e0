// The seeding plan of the statistics windows.
#include "StatSeeding.h"

#include "ClientFieldDefaults.h"
#include "DeliveryFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "ProductFieldDefaults.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "ReceiptFieldDefaults.h"

#include <functional>

namespace qz::stats {

namespace {

// Maps each statistics window to the definition tables it needs and fills them through the
// functions of their owner modules. SeedAtCreation looks the window up in SeedPlans and passes its
// tables one by one to SeedDefinitionTable, which picks the owner by table name and settles a race
// with another desk. SeedProductsOnDemand takes the same path for the product table, held back by
// a flag that the window keeps.
const QString& clientTable() { return fielddefs::ClientKind().table; }
const QString& productTable() { return fielddefs::ProductKind().table; }

// The owner module of each table the statistics windows seed.
bool seedWithOwner(Database& db, const QString& table)
{
    if (table == kOrderHeaderFieldTable)
        return SeedOrderHeaderDefinitions(db);
    if (table == kOrderLineFieldTable)
        return SeedOrderLineDefinitions(db);
    if (table == kBillHeaderFieldTable)
        return SeedBillHeaderDefinitions(db);
    if (table == kBillLineFieldTable)
        return SeedBillLineDefinitions(db);
    if (table == clientTable())
        return SeedClientDefinitions(db);
    if (table == productTable())
        return SeedProductDefinitions(db);
    if (table == kReceiptFieldTable)
        return SeedReceiptDefinitions(db);
    // A table newly listed in a plan needs a branch above, otherwise its seeding ends here.
    throw EDatabaseError(QStringLiteral("没有%1的缺省字段定义").arg(table));
}

bool holdsRows(Database& db, const QString& table)
{
    // A table name cannot be a bound parameter and goes into the text as it is, so it has to come
    // from the code and not from input.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() > 0;
}

} // namespace

const std::vector<SeedPlan>& SeedPlans()
{
    // Built on the first call and constant from then on, so the pointers that SeedPlanOf hands out
    // into this vector stay valid.
    static const std::vector<SeedPlan> plans = [] {
        const QStringList headerLinesClients{kOrderHeaderFieldTable, kOrderLineFieldTable, clientTable()};
        const QStringList headerLines{kOrderHeaderFieldTable, kOrderLineFieldTable};
        const QStringList billsAndClients{kBillHeaderFieldTable, kBillLineFieldTable, clientTable()};
        return std::vector<SeedPlan>{
            {QStringLiteral("TSellOrderClientRegionQueryForm"), headerLinesClients, true},
            {QStringLiteral("TSellOrderEndproductTypeQueryForm"), headerLinesClients, true},
            {QStringLiteral("TSellOrderClientSumForm"), headerLinesClients, true},
            {QStringLiteral("TSellOrderClientRegionSumForm"), headerLinesClients, true},
            {QStringLiteral("TSellOrderEndproductTypeSumForm"), headerLinesClients, true},
            {QStringLiteral("TShowClientSellOrderForm"), headerLines, false},
            {QStringLiteral("TSumClientOrderEmployeeForm"), {kOrderHeaderFieldTable}, true},
            {QStringLiteral("TShowEmployeeSellOrderForm"), headerLines, false},
            {QStringLiteral("TSellEndproductTypeQueryForm"), billsAndClients, true},
            {QStringLiteral("TSellClientRegionQueryForm"), billsAndClients, true},
            {QStringLiteral("TSellEndproductTypeSumForm"), billsAndClients, true},
            {QStringLiteral("TSellClientRegionSumForm"), billsAndClients, true},
            {QStringLiteral("TSellPayMoneySumForm"), {kReceiptFieldTable, clientTable()}, true},
        };
    }();
    return plans;
}

const SeedPlan* SeedPlanOf(const QString& window)
{
    for (const SeedPlan& p : SeedPlans())
        if (p.window == window)
            return &p;
    // A window without a plan is a normal case: SeedAtCreation then does nothing.
    return nullptr;
}

bool SeedDefinitionTable(Database& db, const QString& table)
{
    // The rows are counted only outside a transaction: inside one, the rows seen could be the
    // caller's own uncommitted ones, and the failure concerns the caller's work too.
    try {
        return seedWithOwner(db, table);
    } catch (const Error&) {
        // Two desks opening their first statistics window at once: the one
        // whose rows came second finds the table seeded, which is all it wanted.
        if (db.transactionDepth() == 0 && holdsRows(db, table))
            return false;
        throw;
    }
}

void SeedAtCreation(Database& db, const QString& window)
{
    const SeedPlan* plan = SeedPlanOf(window);
    if (!plan)
        return;
    for (const QString& table : plan->atCreation)
        guarded([&] { SeedDefinitionTable(db, table); });
}

void SeedProductsOnDemand(Database& db, bool& asked)
{
    if (asked)
        return;
    // Set before the seeding, so a failed attempt is not repeated. The error still reaches the
    // caller: in ShowRowProductCard the card stays closed that time, and the next click opens it
    // on whatever the table holds.
    asked = true;
    SeedDefinitionTable(db, productTable());
}

} // namespace qz::stats
