#pragma once
// The default order field definitions, written by whichever order window finds
// SYS_ORDER_MASTER_FIELD_TABLE or SYS_ORDER_DETAIL_FIELD_TABLE empty. The
// client, product and delivery tables are seeded by their own folders.
#include "QZFieldDefinitions.h"

namespace qz {

inline const QString kOrderHeaderFieldTable = QStringLiteral("SYS_ORDER_MASTER_FIELD_TABLE");
inline const QString kOrderLineFieldTable = QStringLiteral("SYS_ORDER_DETAIL_FIELD_TABLE");

// The 14 header rows and the 13 line rows, in the order written.
const fielddefs::FieldDefinitions& OrderHeaderDefaultDefinitions();
const fielddefs::FieldDefinitions& OrderLineDefaultDefinitions();
// Each writes its rows into its table when that has no row at all, in one
// transaction; true when written.
bool SeedOrderHeaderDefinitions(Database& db);
bool SeedOrderLineDefinitions(Database& db);
// Both tables, each on its own.
void SeedOrderDefinitions(Database& db);

// The two sets of default delivery line rows, whose owner is the deliveries'
// folder: the delivery windows type the product's name, standard and unit,
// the receipts of one client pick them from a list.
namespace orders {
enum class DeliveryLineDefaults { Typed, Picked };
}

// The line definitions must name the ordered quantity; without it tells
// "产品数量字段必须选择: 1产品数量字段" and gives false (the work goes on).
bool CheckOrderQuantityDefinition(Database& db);

} // namespace qz
