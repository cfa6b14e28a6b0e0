#pragma once
// The rules every delivery-bill data set carries, in one place so that no
// delivery window copies them: its insert rules, edit values, save checks,
// writers and the signed totals it shows. A bill list keeps one BillRules
// beside its query and installs it before the query first opens; the entry
// window adds and saves bills through that query.
#include "BillRuleParts.h"
#include "OrderSettings.h"
#include "TQZQuery.h"

namespace qz::deliveries {

inline const QString kBillTable = QStringLiteral("QZ_SELL_MASTER_TABLE");
inline const QString kBillLineTable = QStringLiteral("QZ_SELL_DETAIL_TABLE");
inline const QString kUnverified = QStringLiteral("未审核");
inline const QString kVerified = QStringLiteral("已审核");
inline const QString kDelivery = QStringLiteral("销售发货");
inline const QString kReturn = QStringLiteral("销售退货");

// What every delivery window reads once: numbering ("产品销售单"), the
// decimals and modes of bill money and of unit prices, the default tax rate.
using BillSettings = orders::OrderSettings;
BillSettings readBillSettings();

// Every bill type but "销售发货" is a return, stored negated.
inline bool isReturn(const QString& billType) { return billType != kDelivery; }

// New bills: BILL_RECORD_ID "B" + yymmddhhnnss, STATUS "未审核", creator and
// work date, BILL_DATE the work date, BILL_ID the year counter of width 11
// when `autoNumber`, else two blanks that the clerk types over.
TInsertDataArray billInsertRules(bool autoNumber);
// "单据编号重复" for a number the bill type has (blank numbers never clash);
// the client number and name must name a client, whose CLIENT_RECORD_ID is
// copied; "纪录编号重复", also on internal saves.
TCheckDataArray billChecks();
// Whole rows by the old record id (the join's client columns are never
// written); the status columns alone by the old record id, and with
// `byNumberToo` by the old number as well.
UpdateSql billUpdate();
UpdateSql billStatusUpdate(bool byNumberToo = false);

class BillRules : public bills::HeaderRules {
public:
    // The query's table, writers (`whole` in use), status lock ("未审核"
    // only), rules and handlers. Each add and edit takes the work date and
    // user anew; a number found taken is drawn again when it was generated
    // and refused when it was typed. Before a post an empty total with tax
    // becomes 0; an empty CLIENT_RECORD_ID stays empty.
    void install(TQZQuery& bills, const BillSettings& given);

    BillSettings settings;
};

// After `bills` opened: its NBILL_ fields show the stored totals of a
// delivery and the negated ones of a return (NBILL_SELL_COST_MONEY stays
// empty). Fields the statement lacks are left alone.
void attachSignedTotals(DataSet& bills);

} // namespace qz::deliveries
