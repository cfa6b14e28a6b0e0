// The order-header columns from the order header definitions, with the
// status, the client columns the header leaves out and the audit columns.
#include "OrderHeaderColumns.h"

#include "HeaderColumnParts.h"
#include "QZFieldReader.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"

namespace qz::orders {

namespace {

const QString kOrderId = QStringLiteral("ORDER_ID");
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");

// Columns whose captions other windows read program-wide.
bool isOrderCaption(const QString& field)
{
    // The prefix test takes in every numbered text field, so PickOrderFindValue can caption its
    // text pickers from gOrderCaptions.
    return field == kOrderId || field == QLatin1String("ORDER_DATE") || field == kClientName
           || field.startsWith(QLatin1String("BILL_ORDER_TEXT_FIELD"));
}

// Gathers columns and print entries in `out`, in the order of the calls, so the call order is the
// column order. It keeps references to the options and client rows and must not outlive them.
// insertClients needs defined_ to name the header's client columns by the time ORDER_ID arrives;
// otherwise a client column would appear twice.
class Builder {
public:
    Builder(const OrderHeaderColumnOptions& options, const fielddefs::FieldDefinitions& clients)
        : options_(options), clients_(clients)
    {
    }

    // A column with its two print entries.
    void add(const TFieldsData& f, bool printed = true)
    {
        out.columns.push_back(f);
        if (!printed)
            return;
        out.listPrints.push_back({f.FieldName, f.Caption, QStringLiteral("D"), true, true});
        out.masterPrints.push_back({f.FieldName, f.Caption, QStringLiteral("M"), true, false});
    }

    void defined(TFieldsData f)
    {
        // Alias, visibility and footer are set before adjustClientColumn runs, so that its changes
        // to a client column are not overwritten by these general values.
        f.TableAlias = QStringLiteral("A");
        f.Required = false;
        f.Visible = true;
        f.Footer.clear();
        if (f.TypeLetter == QLatin1String("N") && SumsColumn(f.FieldName))
            f.Footer = fielddefs::kSumFooter;
        if (f.FieldName == kOrderId && options_.countOrderIds)
            f.Footer = QStringLiteral("@Count");
        // Matches any column with _MONEY in its name and overrides the defined width:
        // BILL_ORDER_PAY_MONEY, defined 10 wide, becomes 21 wide with 11 cells.
        if (options_.financial && f.FieldName.contains(QLatin1String("_MONEY"))) {
            f.MoneyCells = true;
            f.MoneyCellCount = 11;
            f.DisplayWidth = 21;
        }
        bills::adjustClientColumn(f);
        if (f.FieldName == QLatin1String("ENDPRODUCT_UNIT"))
            f.FindType = QStringLiteral("T");
        if (isOrderCaption(f.FieldName))
            out.orderCaptions[f.FieldName] = f.Caption;
        add(f);
        if (f.FieldName == kClientName)
            if (auto kind = bills::clientKindEntry(orderClientCaption(clients_, QStringLiteral("CLIENT_KIND_NAME"))))
                add(*kind, false); // for the find dialog only: no such field, no print
        // The insertion hangs on the ORDER_ID row, which puts the added client columns directly
        // behind the order number.
        if (f.FieldName == kOrderId)
            insertClients();
    }

    // The client columns the header does not define, hidden, for the find dialog.
    void insertClients()
    {
        static const char* const inserted[] = {"CLIENT_ID", "CLIENT_NAME", "CLIENT_REGION_NAME", "CLIENT_RELATION_NAME",
                                               "CLIENT_PHONE", "CLIENT_ADD"};
        for (const char* name : inserted) {
            const QString c = QString::fromLatin1(name);
            // A column the header defines stops here, so neither a second entry nor a
            // clientCaptions entry is made for it.
            if (defined_.contains(c))
                continue;
            if (options_.keyClientsOnly && c != kClientId && c != kClientName && c != QLatin1String("CLIENT_REGION_NAME"))
                continue;
            const bool region = c == QLatin1String("CLIENT_REGION_NAME");
            // The region's caption is fixed, as the built-in captions have none for it; it is
            // therefore never dropped below for lack of a caption.
            const QString caption = region ? QStringLiteral("客户区域") : orderClientCaption(clients_, c);
            const bool key = c == kClientId || c == kClientName;
            // Recorded before the empty check: a number or name without a caption is still
            // published, although its column is then left out.
            if (key)
                out.clientCaptions[c] = caption; // even when empty
            if (caption.isEmpty())
                continue;
            const bool searched = key || c == QLatin1String("CLIENT_ADD");
            const int width = c == kClientId ? options_.insertedClientIdWidth : c == kClientName ? 30 : 20;
            const bool shown = c == kClientName && options_.showInsertedClientName;
            // Printing keeps its default here, so a client column hidden in the grid still gets
            // its list and header print entries. Only number, name and address pass "T" and the
            // alias "B"; region, relation and phone pass both empty.
            add(bills::columnEntry(c, caption, width, "C", searched ? "T" : "", searched ? "B" : "", shown, key));
            if (c == kClientName && options_.keyClientsOnly)
                if (auto kind = bills::clientKindEntry(orderClientCaption(clients_, QStringLiteral("CLIENT_KIND_NAME"))))
                    add(*kind, false);
        }
    }

    OrderHeaderColumns out;
    QStringList defined_; // the client columns the header defines

private:
    const OrderHeaderColumnOptions& options_;
    const fielddefs::FieldDefinitions& clients_;
};

} // namespace

QString orderClientCaption(const fielddefs::FieldDefinitions& clients, const QString& field)
{
    // One client row is enough to switch the built-in captions off. Without any row, a field
    // missing from the map, such as CLIENT_KIND_NAME, gives an empty string.
    if (clients.empty()) {
        static const std::map<QString, QString> builtIn{
            {QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")},     {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")},
            {QStringLiteral("CLIENT_PHONE"), QStringLiteral("联系电话")},  {QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("联系人员")},
            {QStringLiteral("CLIENT_ADD"), QStringLiteral("客户地址")}};
        const auto it = builtIn.find(field);
        return it == builtIn.end() ? QString() : it->second;
    }
    return bills::definedClientCaption(clients, field);
}

OrderHeaderColumns buildOrderHeaderColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& clients,
                                           const OrderHeaderColumnOptions& options)
{
    Builder b(options, clients);
    // Added first, so the status leads the columns; the defined columns follow, with the inserted
    // client columns among them, and the audit columns come after those.
    b.add(bills::statusColumn(QStringLiteral("未审核;已审核;已发货")));

    const fielddefs::FieldDescriptors read =
        bills::readHeaderRows(header, b.defined_, [&b](const TFieldsData& f) { b.defined(f); });
    bills::addAuditColumns([&b](const TFieldsData& f) { b.add(f); });

    // Sort keys through the alias the adjusted entry got.
    bills::addSortKeys(read, b.out.columns, options.aliasedSortKeys, b.out.sortCaptions, b.out.sortFields);
    // Taken once all columns are in, so it also names the hidden ones and the client kind.
    for (const TFieldsData& f : b.out.columns)
        b.out.fieldOrder << f.FieldName;
    return b.out;
}

void publishCaptions(const OrderHeaderColumns& built)
{
    // Entries are added or replaced one by one; captions of columns this build does not name keep
    // their earlier text.
    for (const auto& [column, caption] : built.orderCaptions)
        gOrderCaptions[column] = caption;
    for (const auto& [column, caption] : built.clientCaptions)
        gClientCaptions[column] = caption;
}

} // namespace qz::orders
