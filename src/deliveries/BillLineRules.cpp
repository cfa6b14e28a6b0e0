// The delivery line rule set and its writer.
#include "BillLineRules.h"

#include "BillRuleParts.h"
#include "BillTotals.h"
#include "DeliveryLineModel.h"
#include "OrderLineAmounts.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZMoney.h"
#include "QZSchema.h"

namespace qz::deliveries {

using bills::chain;

// Each pair is the field shown and the stored column behind it. billLinesSelect takes the shown
// names for its placeholders and attachSignedLineValues fills them, so a pair added here reaches
// both. The stored name can't be had by dropping the N: NDETAIL_SELL_KICKBACK_MONEY reads
// DETAIL_SEKICKBACK_MONEY, and NDETAIL_SELL_TAX_SHOULD_MONEY reads DETAIL_STAX_SHOULD_MONEY.
const std::vector<std::pair<QString, QString>>& signedLineFields()
{
    static const std::vector<std::pair<QString, QString>> fields{
        {QStringLiteral("NDETAIL_SELL_NUMBER"), QStringLiteral("DETAIL_SELL_NUMBER")},
        {QStringLiteral("NDETAIL_SELL_MONEY"), QStringLiteral("DETAIL_SELL_MONEY")},
        {QStringLiteral("NDETAIL_SELL_KICKBACK_MONEY"), QStringLiteral("DETAIL_SEKICKBACK_MONEY")},
        {QStringLiteral("NDETAIL_SELL_SHOULD_MONEY"), QStringLiteral("DETAIL_SELL_SHOULD_MONEY")},
        {QStringLiteral("NDETAIL_SELL_TAX_MONEY"), QStringLiteral("DETAIL_SELL_TAX_MONEY")},
        {QStringLiteral("NDETAIL_SELL_TAX_SHOULD_MONEY"), QStringLiteral("DETAIL_STAX_SHOULD_MONEY")},
        {QStringLiteral("NDETAIL_SELL_NUMBER_NEW"), QStringLiteral("DETAIL_SELL_NUMBER_NEW")},
    };
    return fields;
}

const QString& billLinesSelect()
{
    // Built on the first call and kept; the text never varies, because the bill comes in through
    // :BILL.
    static const QString sql = [] {
        // The signed copies, the real price and the rate are worked out per row (attachSignedLineValues).
        QStringList calculated;
        for (const auto& [shown, stored] : signedLineFields())
            calculated << shown;
        // These two have no stored column to mirror, so they stand outside signedLineFields and
        // get their own calculation.
        calculated << QStringLiteral("DETAIL_SELL_KICKBACK_RATE") << QStringLiteral("DETAIL_REAL_SELL_PRICE");
        QString s = QStringLiteral("SELECT A.*") + Dialect::calculatedReals(calculated) + QStringLiteral(" FROM ") + kBillLineTable
                    + QStringLiteral(" A WHERE A.BILL_RECORD_ID = :BILL ORDER BY A.DETAIL_RECORD_ID");
        return s;
    }();
    return sql;
}

// The first rule keeps a pointer to `bills`, so that data set must outlive the returned rules.
TInsertDataArray billLineInsertRules(DataSet& bills)
{
    TInsertDataArray rules = CreateStamps();
    rules.insert(rules.begin(), {QStringLiteral("BILL_RECORD_ID"), {}, {}, 0, QStringLiteral("BILL_RECORD_ID"), &bills,
                                 QStringLiteral("B"), {}});
    // Must stay the last rule: the BeforeInsert handler in BillLineRules::install binds :BILL
    // through inserts.back().
    rules.push_back({QStringLiteral("DETAIL_RECORD_ID"), QStringLiteral("序号"), QStringLiteral("BILL_RECORD_ID = :BILL"), 0, {}, {},
                     QStringLiteral("C"), {}});
    return rules;
}

TCheckDataArray billLineChecks()
{
    // The same two columns are the table's key, so the check catches with a readable message what
    // the key would reject.
    TCheckData line = bills::check({{"DETAIL_RECORD_ID", "N"}, {"BILL_RECORD_ID", "C"}}, kBillLineTable, "已有该订单产品的发货记录,记录重复", true);
    // The number names the order line: never drawn again behind the clerk's back.
    line.KeepOnDuplicate = true;
    return {line};
}

UpdateSql billLineUpdate()
{
    QStringList columns;
    // Taken from the schema, so a column added to the line table is written without a change here,
    // while the calculated fields stay out. The table must be registered before this runs.
    for (const ColumnDef& c : SchemaRegistry::instance().table(kBillLineTable)->columns)
        columns << c.name;
    return bills::writer(kBillLineTable, columns, {QStringLiteral("BILL_RECORD_ID"), QStringLiteral("DETAIL_RECORD_ID")}, columns);
}

// The calculations keep pointers to the fields found now, which is why install runs this after
// each opening of the lines and not once.
void attachSignedLineValues(DataSet& lines, DataSet& bills, const BillSettings& settings)
{
    // Becomes null when the bill data set is destroyed, so a calculation that runs later doesn't
    // follow a dangling pointer.
    QPointer<DataSet> header(&bills);
    for (const auto& [shown, stored] : signedLineFields()) {
        Field* f = lines.findField(shown);
        Field* s = lines.findField(stored);
        if (!f || !s)
            continue;
        f->Calculate = [header, s](const Field::FieldReader& valueOf) -> QVariant {
            const QVariant v = valueOf(*s);
            // Looked up at each calculation and not captured, so the sign follows the bill that
            // `bills` stands on at that moment.
            const Field* type = header && header->active() ? header->findField(QStringLiteral("BILL_TYPE")) : nullptr;
            // A null amount is passed on as null: an empty cell stays empty and doesn't turn into
            // 0.
            if ((type && !isReturn(type->asString())) || v.isNull())
                return v;
            // A return is stored negated, so a stored -12.5 shows as 12.5.
            const double negated = -MoneyToFloat(Field::textOf(s->kind(), v));
            // Negating 0 gives -0.0, which compares equal to 0; returning a plain 0.0 keeps a
            // minus sign off the zero.
            return negated == 0 ? 0.0 : negated;
        };
    }
    // The real price and the discount rate from the stored amounts; the
    // signs of S and N cancel on a return.
    Field* should = lines.findField(QStringLiteral("DETAIL_SELL_SHOULD_MONEY"));
    Field* number = lines.findField(QStringLiteral("DETAIL_SELL_NUMBER"));
    Field* price = lines.findField(QStringLiteral("DETAIL_SELL_PRICE"));
    Field* real = lines.findField(QStringLiteral("DETAIL_REAL_SELL_PRICE"));
    Field* rate = lines.findField(QStringLiteral("DETAIL_SELL_KICKBACK_RATE"));
    // Both derived prices need all three inputs. The signed fields above are already set by now
    // and work without them.
    if (!should || !number || !price)
        return;
    // Captured by value below, so changed settings reach the shown prices only when the lines are
    // opened again.
    const LineRounding rounding = orders::chainRounding(settings);
    // Shared by both fields, so the discount rate always rests on the same real price that is
    // shown.
    const auto realOf = [should, number, price, rounding](const Field::FieldReader& valueOf) {
        const auto num = [&](Field* f) { return MoneyToFloat(Field::textOf(f->kind(), valueOf(*f))); };
        const QVariant p = valueOf(*price);
        // A null price goes in as nullopt, which keeps "no price" apart from a price of 0.
        return shownRealPrice(num(should), num(number), p.isNull() ? std::nullopt : std::optional<double>(num(price)), rounding);
    };
    // No result becomes an empty QVariant, not 0.
    const auto toVariant = [](std::optional<double> x) { return x ? QVariant(*x) : QVariant(); };
    if (real)
        real->Calculate = [realOf, toVariant](const Field::FieldReader& valueOf) { return toVariant(realOf(valueOf)); };
    // Works the real price out again instead of reading its field, so the rate is also there when
    // the statement lacks DETAIL_REAL_SELL_PRICE.
    if (rate)
        rate->Calculate = [realOf, toVariant, price](const Field::FieldReader& valueOf) {
            return toVariant(shownDiscountRate(realOf(valueOf), MoneyToFloat(Field::textOf(price->kind(), valueOf(*price)))));
        };
}

namespace {

// Filled by position: the line table, its bill key, three line amounts, then the five bill columns
// for the totals. All are strings, so two swapped entries would compile and put a sum in the wrong
// column.
const bills::TotalsShape& billTotalsShape()
{
    static const bills::TotalsShape shape{kBillLineTable,
                                          QStringLiteral("BILL_RECORD_ID"),
                                          QStringLiteral("DETAIL_SELL_MONEY"),
                                          QStringLiteral("DETAIL_SEKICKBACK_MONEY"),
                                          QStringLiteral("DETAIL_SELL_TAX_MONEY"),
                                          QStringLiteral("BILL_SELL_MONEY"),
                                          QStringLiteral("BILL_SELL_KICKBACK_MONEY"),
                                          QStringLiteral("BILL_SELL_SHOULD_MONEY"),
                                          QStringLiteral("BILL_SELL_TAX_MONEY"),
                                          QStringLiteral("BILL_SETAX_SHOULD_MONEY"),
                                          {}, // a delivery bill's post derives nothing from its totals
                                          {}};
    return shape;
}

} // namespace

namespace {

// Used for a missing product and for one that doesn't fit the order line, so the clerk reads the
// same wording in both cases.
const QString kPickedToDeliver = QStringLiteral("出货的产品");

} // namespace

bills::Refusal billLineProductRefusal(const DataSet& line)
{
    return bills::productRefusal(line, {QStringLiteral("ENDPRODUCT_ID")}, kPickedToDeliver);
}

// The first refusal ends the checks, and the database is asked only after the fields themselves
// have passed.
bills::Refusal billSaveRefusal(Database& db, const DataSet& bill, const DataSet& line)
{
    // A header that isn't being edited is not checked again when only a line is saved.
    if (bill.editing())
        if (bills::Refusal r = bills::headerRefusal(bill, QStringLiteral("BILL_ID"), QStringLiteral("单据编号")))
            return r;
    if (bills::Refusal r = billLineProductRefusal(line))
        return r;
    if (bills::Refusal r = bills::unitRefusal(line))
        return r;
    // A bill line delivers a line of the bill's order: the product picked from it.
    const QString product = line.fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :ORDER "
                                 "AND DETAIL_RECORD_ID = :LINE AND ENDPRODUCT_ID = :PRODUCT"),
                  {{QStringLiteral("ORDER"), bill.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString()},
                   {QStringLiteral("LINE"), line.fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->value()},
                   {QStringLiteral("PRODUCT"), product}})
            .toInt()
        == 0)
        return bills::productNeeded(QStringLiteral("ENDPRODUCT_ID"), kPickedToDeliver);
    // An empty Refusal tests false and means the save may go on.
    return {};
}

bool updateDeliveryBillTotals(TQZQuery& bills, const BillSettings& settings, bills::RunningTotals* running, const DataSet* savedLine)
{
    return bills::updateBillTotals(bills, billTotalsShape(), settings.moneyDecimals, settings.moneyMode, running, savedLine);
}

// `lines` keeps the addresses of this object's members, and the handlers capture `this` and
// `bills`. Neither may be moved or destroyed while `lines` is in use.
void BillLineRules::install(TQZQuery& lines, TQZQuery& bills, const BillSettings& given)
{
    bills::requireUnopened(lines, "bill line rules");
    settings = given;
    update = billLineUpdate();
    inserts = billLineInsertRules(bills);
    edits = EditStamps();
    checks = billLineChecks();
    lines.SetTableName(kBillLineTable);
    lines.setCachedUpdates(true);
    lines.setUpdateObject(&update);
    lines.QyMaster = &bills;
    lines.SetInsertData(&inserts);
    lines.SetEditData(&edits);
    lines.SetCheckData(&checks);
    lines.setSql(billLinesSelect());
    // Rebuilt for each new line so the stamps are current. Assigning to the same member keeps the
    // pointer given to SetInsertData valid.
    chain(lines.BeforeInsert, [this, &bills](DataSet&) {
        inserts = billLineInsertRules(bills);
        // The bill is read at insert time, so the next line number is counted within the bill the
        // clerk is on now.
        inserts.back().WhereParams = {{QStringLiteral("BILL"), bills.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString()}};
    });
    chain(lines.BeforeEdit, [this](DataSet&) { edits = EditStamps(); });
    chain(lines.AfterOpen, [this, &bills](DataSet& d) { attachSignedLineValues(d, bills, settings); });
    bills::refuseOnPost(lines, billLineProductRefusal);
    // Whatever was typed into S, X or Y, the stored line follows M, K and T.
    chain(lines.BeforePost, [this](DataSet& d) {
        const auto num = [&d](const char* column) { return MoneyToFloat(d.fieldByName(QString::fromLatin1(column))->asString()); };
        const PostedAmounts p =
            postedAmounts(num("DETAIL_SELL_MONEY"), num("DETAIL_SEKICKBACK_MONEY"), num("DETAIL_SELL_TAX_RATE"), orders::chainRounding(settings));
        const std::pair<const char*, double> derived[] = {
            {"DETAIL_SELL_SHOULD_MONEY", p.should}, {"DETAIL_SELL_TAX_MONEY", p.tax}, {"DETAIL_STAX_SHOULD_MONEY", p.taxTotal}};
        for (const auto& [column, value] : derived) {
            // Written only when it differs, so a line that already agrees isn't touched. The null
            // test comes first so that a derived 0 is stored in an empty field too.
            Field* f = d.fieldByName(QString::fromLatin1(column));
            if (f->isNull() || MoneyToFloat(f->asString()) != value)
                f->setValue(value);
        }
    });
    // The same `totals` object is handed back as the running sums, so what one save leaves there
    // serves the next.
    totals.keep(lines, billTotalsShape(),
                [this, &bills](const DataSet* savedLine) { updateDeliveryBillTotals(bills, settings, &totals, savedLine); });
}

} // namespace qz::deliveries
