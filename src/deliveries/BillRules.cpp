// The delivery-bill rule set and its writers.
#include "BillRules.h"

#include "BillRuleParts.h"
#include "DeliveryBillDelete.h"
#include "DeliveryLineFigures.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZTableEdit.h"

namespace qz::deliveries {

namespace {

// A number is unique within its bill type.
const bills::HeaderColumns kHeader{kBillTable, QStringLiteral("BILL_RECORD_ID"), QStringLiteral("BILL_ID"), QStringLiteral("BILL_DATE"),
                                   {QStringLiteral("BILL_TYPE")}};

} // namespace

// Bills have a numbering switch of their own, so autoNumber is replaced after the common settings
// are read.
BillSettings readBillSettings()
{
    BillSettings s = BillSettings::read();
    s.autoNumber = AutoIdEnabled(QStringLiteral("产品销售单"));
    return s;
}

TInsertDataArray billInsertRules(bool autoNumber)
{
    // Empty until the captions have been published; the built-in caption then stands in.
    const QString caption = gBillCaptions.value(QStringLiteral("BILL_ID"));
    return bills::headerInsertRules(kHeader, caption.isEmpty() ? QStringLiteral("单据编号") : caption, autoNumber);
}

TCheckDataArray billChecks() { return bills::headerChecks(kHeader); }

UpdateSql billUpdate() { return tableUpdateSql(kBillTable); }

UpdateSql billStatusUpdate(bool byNumberToo)
{
    QStringList columns{QStringLiteral("BILL_RECORD_ID"), QStringLiteral("STATUS"), QStringLiteral("VERIFY_NAME"),
                        QStringLiteral("VERIFY_DATE")};
    QStringList keys{QStringLiteral("BILL_RECORD_ID")};
    // The number joins the keys as well as the columns, so a row whose BILL_ID has changed since
    // it was read is no longer matched.
    if (byNumberToo) {
        columns.insert(1, QStringLiteral("BILL_ID"));
        keys << QStringLiteral("BILL_ID");
    }
    return bills::writer(kBillTable, columns, keys);
}

// The writers and checks are filled in before installHeaderRules gets `*this`. The handlers point
// into this object and `billQuery`, so both must stay in place.
void BillRules::install(TQZQuery& billQuery, const BillSettings& given)
{
    settings = given;
    whole = billUpdate();
    status = billStatusUpdate();
    checks = billChecks();
    // billInsertRules is passed as a function, not as a finished list, so the rules can be built
    // anew for each bill.
    bills::installHeaderRules(billQuery, *this, {"bill rules", kHeader, billInsertRules}, given.autoNumber);
    bills::chain(billQuery.BeforePost, [](DataSet& d) {
        // Blanks alone count as empty. A query without this column is left as it is.
        if (Field* total = d.findField(QStringLiteral("BILL_SETAX_SHOULD_MONEY")); total && total->asString().trimmed().isEmpty())
            total->setValue(0);
    });
    // Inside the delete's transaction: the refusal, then what goes with the bill.
    bills::chain(billQuery.BeforeDelete, [&billQuery](DataSet& d) {
        // Runs before the delete, while the current row can still give its record id.
        DeleteBillDependents(billQuery.database(), d.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString());
    });
}

void attachSignedTotals(DataSet& bills)
{
    Field* type = bills.findField(QStringLiteral("BILL_TYPE"));
    // Without the bill type no sign can be chosen, so nothing is attached at all.
    if (!type)
        return;
    // The last pair breaks the pattern: its stored column is BILL_SETAX_SHOULD_MONEY, so the names
    // are listed and not derived.
    const std::pair<const char*, const char*> totals[] = {
        {"NBILL_SELL_MONEY", "BILL_SELL_MONEY"},
        {"NBILL_SELL_KICKBACK_MONEY", "BILL_SELL_KICKBACK_MONEY"},
        {"NBILL_SELL_SHOULD_MONEY", "BILL_SELL_SHOULD_MONEY"},
        {"NBILL_SELL_TAX_MONEY", "BILL_SELL_TAX_MONEY"},
        {"NBILL_SELL_TAX_SHOULD_MONEY", "BILL_SETAX_SHOULD_MONEY"},
    };
    for (const auto& [shown, stored] : totals) {
        Field* f = bills.findField(QString::fromLatin1(shown));
        Field* s = bills.findField(QString::fromLatin1(stored));
        if (!f || !s)
            continue;
        // Type and amount come through the same reader, so each list row takes its own sign: a
        // return stored as -300 shows 300, a delivery of 300 stays 300.
        f->Calculate = [type, s](const Field::FieldReader& valueOf) {
            return signedValue(valueOf(*s), s->kind(), isReturn(Field::textOf(type->kind(), valueOf(*type))));
        };
    }
    // Given an empty result on purpose, so the column shows nothing although the bill table has a
    // cost column.
    if (Field* cost = bills.findField(QStringLiteral("NBILL_SELL_COST_MONEY")))
        cost->Calculate = [](const Field::FieldReader&) { return QVariant(); };
}

} // namespace qz::deliveries
