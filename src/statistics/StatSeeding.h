#pragma once
// Which statistics window seeds which empty field-definition table, and
// when: at its creation, or (the product table) on the first request of its
// product card or drill-down. The rows come from each table's owner module;
// a table that holds a row is never touched.
#include "QZDatabase.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qz::stats {

struct SeedPlan {
    QString window;           // the window's class name
    QStringList atCreation;   // tables seeded when the window is created, in this order
    bool productsOnDemand = false; // SYS_ENDPRODUCT_FIELD_TABLE before the product card or drill-down
};

// Every statistics window that seeds; a later window adds its row here.
const std::vector<SeedPlan>& SeedPlans();
const SeedPlan* SeedPlanOf(const QString& window);

// Writes the owner's default rows into `table` when it holds no row, in one
// transaction; true when written. A failure leaves the table as it was and
// goes on to the caller, unless another desk seeded the table meanwhile.
bool SeedDefinitionTable(Database& db, const QString& table);

// The window's tables at its creation, each on its own: a table whose seeding
// fails is reported and left empty, and the next one is still seeded.
void SeedAtCreation(Database& db, const QString& window);

// The product table once in the life of a window: `asked` is the window's
// flag, set by the first call, so a later request looks at nothing.
void SeedProductsOnDemand(Database& db, bool& asked);

} // namespace qz::stats
