// The bill lists' columns from the delivery header definitions, with the
// fixed entries every bill list has (status, type, client, money and audit).
#include "BillColumns.h"

#include "HeaderColumnParts.h"
#include "QZFieldReader.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"

#include <algorithm>
#include <utility>

namespace qz::deliveries {

namespace {

const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kRegionName = QStringLiteral("CLIENT_REGION_NAME");
const QString kBillId = QStringLiteral("BILL_ID");
const QString kBillDate = QStringLiteral("BILL_DATE");


// The header money columns, the line definition that captions each, and the
// name under which one bill prints it (shown positive for a return).
struct Money {
    const char* column;
    const char* line;
    const char* signedName;
};
// The names are listed because they cannot be derived from one another: BILL_SETAX_SHOULD_MONEY
// pairs with NBILL_SELL_TAX_SHOULD_MONEY. The order of the rows is the order of the money columns,
// both in the list and in arrangedFields.
const Money kMoney[] = {
    {"BILL_SELL_MONEY", "NDETAIL_SELL_MONEY", "NBILL_SELL_MONEY"},
    {"BILL_SELL_KICKBACK_MONEY", "NDETAIL_SELL_KICKBACK_MONEY", "NBILL_SELL_KICKBACK_MONEY"},
    {"BILL_SELL_SHOULD_MONEY", "NDETAIL_SELL_SHOULD_MONEY", "NBILL_SELL_SHOULD_MONEY"},
    {"BILL_SELL_TAX_MONEY", "NDETAIL_SELL_TAX_MONEY", "NBILL_SELL_TAX_MONEY"},
    {"BILL_SETAX_SHOULD_MONEY", "NDETAIL_SELL_TAX_SHOULD_MONEY", "NBILL_SELL_TAX_SHOULD_MONEY"},
};

// Columns whose captions other windows read program-wide.
bool isBillCaption(const QString& field)
{
    // The prefix takes in BILL_TEXT_FIELD1 to BILL_TEXT_FIELD4, but not BILL_TEXT_NOTE.
    return field == kBillId || field == kBillDate || field == kClientName || field.startsWith(QLatin1String("BILL_TEXT_FIELD"));
}

// Gathers columns, print entries and captions in out while the header definitions are walked; the
// order of the calls becomes the order of the columns. The options and definitions are held by
// reference and must outlive the builder. defined_ goes to readHeaderRows together with the
// callback that runs defined(), and insertClients uses it to avoid adding a client column twice.
class Builder {
public:
    Builder(const BillColumnOptions& options, const fielddefs::FieldDefinitions& lines, const fielddefs::FieldDefinitions& clients)
        : options_(options), lines_(lines), clients_(clients)
    {
    }

    // A column with its two print entries (the bill's under `billPrintName` when given).
    void add(const TFieldsData& f, const QString& billPrintName = {})
    {
        out.columns.push_back(f);
        out.listPrints.push_back({f.FieldName, f.Caption, QStringLiteral("D"), true, true});
        // For a money column the two prints differ: the list prints BILL_SELL_MONEY, the single
        // bill NBILL_SELL_MONEY.
        out.billPrints.push_back({billPrintName.isEmpty() ? f.FieldName : billPrintName, f.Caption, QStringLiteral("M"), true, false});
    }

    // Takes one header definition by value, since it is rewritten for the list. The column itself
    // is added first, then whatever stands behind it: the search entry, the client kind, the
    // inserted client columns and the money.
    void defined(TFieldsData f)
    {
        f.TableAlias = QStringLiteral("A");
        f.Required = false;
        f.Visible = true;
        f.Footer.clear();
        // The else below also keeps a hidden column from getting a sum footer.
        if (f.FieldName.contains(QLatin1String("NBILL_")))
            f.Visible = false; // shown through its stored column
        else if (f.TypeLetter == QLatin1String("N") && SumsColumn(f.FieldName))
            f.Footer = fielddefs::kSumFooter;
        if (f.FieldName == kBillId && options_.countBillIds)
            f.Footer = QStringLiteral("@Count");
        // Noted before adjustClientColumn gets to change f, so the caption is the header's own.
        if (isBillCaption(f.FieldName))
            out.billCaptions[f.FieldName] = f.Caption;
        bills::adjustClientColumn(f);
        const bool searchEntry = options_.clientSearchEntries && (f.FieldName == kClientId || f.FieldName == kClientName);
        // The visible column gives up its find type because the separate entry added below carries
        // the search.
        if (searchEntry)
            f.FindType.clear();
        add(f);
        if (searchEntry) {
            // The number or name found among the clients, whichever the bill's client is.
            TFieldsData s = bills::columnEntry(QStringLiteral("A.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE ") + f.FieldName
                                      + QLatin1Char(' '),
                                  f.Caption, 20, "C", "LS", "", false, false);
            // Added to the columns without print entries, as its FieldName is no column but the
            // start of a condition. For CLIENT_ID it ends in "WHERE CLIENT_ID " with the
            // parenthesis still open, so whatever completes the condition has to close it.
            out.columns.push_back(s);
        }
        if (f.FieldName == kClientName && options_.clientKindFind) {
            if (auto kind = bills::clientKindEntry(clientCaption(QStringLiteral("CLIENT_KIND_NAME"))))
                out.columns.push_back(*kind); // for the find dialog only: no such field, no print
        }
        // Both insertions hang on a column the header defines: without it, the client columns or
        // the money are not added. If clientsBehind is BILL_DATE, the client columns come before
        // the money, because this test runs first.
        if (f.FieldName == options_.clientsBehind)
            insertClients();
        if (f.FieldName == kBillDate)
            insertMoney();
    }

    void insertClients()
    {
        for (const QString& c : options_.insertedClients) {
            // A column the header defines itself has its own place in the list and is not inserted
            // a second time.
            if (defined_.contains(c))
                continue;
            const bool region = c == kRegionName;
            const QString caption = region ? QStringLiteral("客户区域") : clientCaption(c);
            // Without a caption the column is left out; the region has a fixed one and always
            // passes.
            if (caption.isEmpty())
                continue;
            if (c == kClientId && options_.publishClientIdCaption)
                out.clientCaptions[kClientId] = caption;
            const bool key = c == kClientId || c == kClientName;
            // Number, name and CLIENT_ADD are searched as T under alias B, CLIENT_PHONE as BS
            // without an alias; other columns get neither.
            const char* find = key || c == QLatin1String("CLIENT_ADD") ? "T" : c == QLatin1String("CLIENT_PHONE") ? "BS" : "";
            const char* alias = key || c == QLatin1String("CLIENT_ADD") ? "B" : "";
            add(bills::columnEntry(c, caption, options_.insertedClientWidth, "C", find, alias, false, key));
        }
    }

    void insertMoney()
    {
        for (const Money& m : kMoney) {
            // The header money has no caption of its own here: a missing line definition, or one
            // with an empty display name, drops the column from the list and from both prints.
            const fielddefs::FieldDefinition* line = fielddefs::findDefinition(lines_, QString::fromLatin1(m.line));
            if (!line || line->displayName.isEmpty())
                continue;
            TFieldsData f = bills::columnEntry(QString::fromLatin1(m.column), line->displayName, 0, "N", "T", "A", true, false);
            f.Footer = fielddefs::kSumFooter;
            if (options_.financial) {
                f.MoneyCells = true;
                f.MoneyCellCount = 11;
                f.DisplayWidth = 21;
            }
            add(f, QString::fromLatin1(m.signedName));
        }
    }

    QString clientCaption(const QString& field) const { return bills::definedClientCaption(clients_, field); }

    BillColumns out;
    QStringList defined_; // the client columns the header defines

private:
    const BillColumnOptions& options_;
    const fielddefs::FieldDefinitions& lines_;
    const fielddefs::FieldDefinitions& clients_;
};

// The list query's fields: as declared, but with BILL_DATE defined the client
// number and name follow the date, and the money stands from the fifth place
// behind it.
QStringList arrangedFields(bool datesDefined)
{
    QStringList order = billListFields();
    if (!datesDefined)
        return order;
    // The field is removed before the insert, so place counts in the list without it; the minimum
    // keeps a place past the end from being out of range.
    auto moveTo = [&order](const QString& field, qsizetype place) {
        order.removeAll(field);
        order.insert(std::min(place, order.size()), field);
    };
    // Taken once and used for every move, which holds because the moved fields all stand behind
    // BILL_DATE in billListFields; taking one from before it would shift the date down. Example:
    // the date is at 3, so CLIENT_ID goes to 4, CLIENT_NAME to 5, ORDER_ID slides to 6,
    // BILL_SELL_COST_MONEY stays at 7 and the five money fields fill 8 to 12.
    const qsizetype date = order.indexOf(kBillDate);
    moveTo(kClientId, date + 1);
    moveTo(kClientName, date + 2);
    qsizetype place = date + 5;
    for (const Money& m : kMoney)
        moveTo(QString::fromLatin1(m.column), place++);
    return order;
}

} // namespace

// The calls fix the sequence of the list: status, bill type, the header's columns with their
// insertions, then the audit columns. The order of the query's fields is worked out separately and
// depends only on whether the header defines BILL_DATE.
BillColumns buildBillColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                             const fielddefs::FieldDefinitions& clients, const BillColumnOptions& options)
{
    Builder b(options, lines, clients);
    b.add(bills::statusColumn(QStringLiteral("未审核;已审核")));
    TFieldsData type = bills::columnEntry(QStringLiteral("BILL_TYPE"), QStringLiteral("单据类别"), 8, "C", "B", "A", true, true);
    type.FindValues = QStringLiteral("销售发货;销售退货");
    if (options.countBillTypes)
        type.Footer = QStringLiteral("@Count");
    b.add(type);

    const fielddefs::FieldDescriptors read =
        bills::readHeaderRows(header, b.defined_, [&b](const TFieldsData& f) { b.defined(f); });
    b.out.sortCaptions = read.sortCaptions;
    b.out.sortFields = read.sortFields;

    bills::addAuditColumns([&b](const TFieldsData& f) { b.add(f); });
    b.out.fieldOrder = arrangedFields(read.defines(kBillDate));
    return b.out;
}

const QStringList& billListFields()
{
    // Built once at the first call, so the returned reference stays valid; arrangedFields works on
    // a copy. The order matters, as arrangedFields counts places from BILL_DATE.
    static const QStringList fields{
        "STATUS",          "BILL_ID",          "BILL_TYPE",          "BILL_DATE",          "ORDER_ID",
        "CLIENT_ID",       "CLIENT_NAME",      "BILL_SELL_COST_MONEY", "BILL_SELL_MONEY", "BILL_SELL_KICKBACK_MONEY",
        "BILL_SELL_SHOULD_MONEY", "BILL_SELL_TAX_MONEY", "BILL_SETAX_SHOULD_MONEY", "BILL_EMPLOYEE_NAME", "BILL_TEXT_FIELD1",
        "BILL_TEXT_FIELD2", "BILL_TEXT_FIELD3", "BILL_TEXT_FIELD4",   "BILL_TEXT_NOTE",     "BILL_DATE_FIELD1",
        "BILL_DATE_FIELD2", "BILL_NUMBER_FIELD1", "BILL_NUMBER_FIELD2", "VERIFY_NAME",      "VERIFY_DATE",
        "EDIT_NAME",       "EDIT_DATE",        "CREATE_NAME",        "CREATE_DATE",        "BILL_RECORD_ID",
        "CLIENT_REGION_ID", "CLIENT_RECORD_ID", "CLIENT_RELATION_NAME", "CLIENT_PHONE",    "CLIENT_REGION_NAME",
        "CLIENT_ADD",      "NBILL_SELL_COST_MONEY", "NBILL_SELL_MONEY", "NBILL_SELL_KICKBACK_MONEY", "NBILL_SELL_SHOULD_MONEY",
        "NBILL_SELL_TAX_MONEY", "NBILL_SELL_TAX_SHOULD_MONEY", "ORDER_RECORD_ID"};
    return fields;
}

void publishCaptions(const BillColumns& built)
{
    // Only the captions gathered by this build are overwritten; entries for other columns keep
    // their values.
    for (const auto& [column, caption] : built.billCaptions)
        gBillCaptions[column] = caption;
    for (const auto& [column, caption] : built.clientCaptions)
        gClientCaptions[column] = caption;
}

QString billListSelect(const QStringList& order)
{
    // The select follows the given order, and names starting with NBILL_ are marked as computed
    // rather than plain columns.
    return bills::headerListSelect(order, {.table = QStringLiteral("QZ_SELL_MASTER_TABLE"),
                                           .anyClient = true,
                                           .computed = [](const QString& f) { return f.startsWith(QLatin1String("NBILL_")); }});
}

} // namespace qz::deliveries
