#pragma once
// The default delivery field definitions, written by whichever window of any
// folder finds SYS_SELL_MASTER_FIELD_TABLE or SYS_SELL_DETAIL_FIELD_TABLE
// empty. The client, product and order tables are seeded by their own folders.
#include "OrderFieldDefaults.h"
#include "QZFieldDefinitions.h"

namespace qz {

inline const QString kBillHeaderFieldTable = QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE");
inline const QString kBillLineFieldTable = QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE");

// The 5 header rows and the 7 line rows, in the order written. The delivery
// windows' line rows type the product's name, standard and unit ("T"), as the
// delivery entry window places them; the receipts of one client pick them
// ("DT"). Whichever window finds the table empty first decides its set.
const fielddefs::FieldDefinitions& BillHeaderDefaultDefinitions();
const fielddefs::FieldDefinitions& BillLineDefaultDefinitions(orders::DeliveryLineDefaults set = orders::DeliveryLineDefaults::Typed);
// Each writes its rows into its table when that has no row at all, in one
// transaction; true when written.
bool SeedBillHeaderDefinitions(Database& db);
bool SeedBillLineDefinitions(Database& db, orders::DeliveryLineDefaults set = orders::DeliveryLineDefaults::Typed);
// Both tables, each on its own.
void SeedBillDefinitions(Database& db, orders::DeliveryLineDefaults set = orders::DeliveryLineDefaults::Typed);

namespace deliveries {
// Gives the windows of the orders and the receipts this module's seeding.
void ConnectDeliveryDefinitions();
} // namespace deliveries

// The line definitions (`lines`) must name the delivered quantity; without it tells
// "产品数量字段必须选择: 1产品数量字段" and gives false (the work goes on).
bool CheckBillQuantityDefinition(const fielddefs::FieldDefinitions& lines);

} // namespace qz
