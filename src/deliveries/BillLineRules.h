#pragma once
// The rules of a delivery bill's line query, in one place: its statement
// (the stored columns and the signed values shown), writer, insert rules,
// edit values and the duplicate-line check. The entry window keeps one
// BillLineRules beside its line query and installs it before it first opens.
#include "BillRules.h"
#include "BillTotals.h"
#include "TQZQuery.h"

namespace qz::deliveries {

// The lines of one bill (:BILL its BILL_RECORD_ID) by line number, with the
// signed values and the two derived prices as placeholders that
// attachSignedLineValues fills.
const QString& billLinesSelect();
// The signed line fields and the stored columns they show.
const std::vector<std::pair<QString, QString>>& signedLineFields();

// New lines: BILL_RECORD_ID from `bills`, creator and work date, the next
// DETAIL_RECORD_ID within the bill (its :BILL the bill's record id).
TInsertDataArray billLineInsertRules(DataSet& bills);
// "已有该订单产品的发货记录,记录重复": a bill holds each order line once.
TCheckDataArray billLineChecks();
// Lines by their old (BILL_RECORD_ID, DETAIL_RECORD_ID); inserts of every stored column.
UpdateSql billLineUpdate();

// After `lines` opened: each N field shows its stored column on a delivery
// and the negated value on any other bill type of the current row of
// `bills`; the real price and the discount rate are worked out from the
// stored amounts and price in `settings`' price rounding. Fields the
// statement lacks are left alone.
void attachSignedLineValues(DataSet& lines, DataSet& bills, const BillSettings& settings = {});

// The totals of the bill `bills` stands on from its stored lines, written
// through `bills` when one differs; true when written. With `running` and the
// line saved, a line save moves the sums by what it changed
// (bills::updateBillTotals).
bool updateDeliveryBillTotals(TQZQuery& bills, const BillSettings& settings, bills::RunningTotals* running = nullptr,
                              const DataSet* savedLine = nullptr);

// What a clerk's save of a delivery or return bill refuses, in this order:
// the header being edited without its number ("必须输入单据编号") or client,
// the line without its product (billLineProductRefusal) or unit, or whose
// product is not that of its line of the bill's order (the line is that
// order line's delivery). The amounts are the line model's (lineRefusal).
bills::Refusal billSaveRefusal(Database& db, const DataSet& bill, const DataSet& line);
// A line without its product number: refused by every save of a line data
// set that carries BillLineRules.
bills::Refusal billLineProductRefusal(const DataSet& line);

class BillLineRules {
public:
    // The line query's table, cached writes through `update`, master
    // (`bills`), rules and check; line numbers count within the current bill.
    // Before each post a line without its product is refused
    // (billLineProductRefusal), then the amount after discount, the tax and the amount
    // with tax follow the stored money, discount and tax rate; after each
    // save and delete, inside its transaction, the bill's totals follow the
    // stored lines.
    void install(TQZQuery& lines, TQZQuery& bills, const BillSettings& given = {});

    TInsertDataArray inserts;
    TEditDataArray edits;
    TCheckDataArray checks;
    UpdateSql update;
    BillSettings settings;
    bills::RunningTotals totals;
};

} // namespace qz::deliveries
