// The receipt columns from the receipt definitions, with the status, the
// client columns the definitions leave out, the refund print and the audit
// columns.
#include "ReceiptColumns.h"

#include "GiftRecords.h"
#include "HeaderColumnParts.h"
#include "QZFieldReader.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "ReceiptRules.h"

namespace qz::receipts {

namespace {

const QString kMoney = QStringLiteral("SELL_PAY_MONEY");
const QString kDate = QStringLiteral("SELL_PAY_DATE");
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kRegionName = QStringLiteral("CLIENT_REGION_NAME");

// Columns whose captions other windows read program-wide.
bool isReceiptCaption(const QString& field)
{
    return field == QLatin1String("SELL_PAY_ID") || field == kDate || field.startsWith(QLatin1String("SELL_PAY_TEXT_FIELD"));
}

// The list query's fields in their declared order: the receipt, the refund,
// the audit columns, the keys and the client's join columns.
const QStringList& listFields()
{
    static const QStringList fields{
        "STATUS",           "SELL_PAY_ID",          "SELL_PAY_DATE",         "SELL_PAY_MONEY",       "SELL_RETURN_MONEY",
        "SELL_PAY_EMPLOYEE_NAME", "SELL_PAY_DATE_FIELD1", "SELL_PAY_DATE_FIELD2", "SELL_PAY_TEXT_FIELD1", "SELL_PAY_TEXT_FIELD2",
        "SELL_PAY_TEXT_FIELD3", "SELL_PAY_TEXT_FIELD4", "SELL_PAY_TEXT_NOTE",    "SELL_PAY_NUMBER_FIELD1", "SELL_PAY_NUMBER_FIELD2",
        "SELL_PAY_NUMBER_FIELD3", "VERIFY_NAME",        "VERIFY_DATE",           "EDIT_NAME",            "EDIT_DATE",
        "CREATE_NAME",      "CREATE_DATE",          "CLIENT_RECORD_ID",      "SELL_PAY_RECORD_ID",   "CLIENT_REGION_ID",
        "CLIENT_ID",        "CLIENT_NAME",          "CLIENT_RELATION_NAME",  "CLIENT_PHONE",         "CLIENT_REGION_NAME",
        "CLIENT_ADD",       "ORDER_RECORD_ID"};
    return fields;
}

class Builder {
public:
    Builder(const ReceiptColumnOptions& options, const fielddefs::FieldDefinitions& clients) : options_(options), clients_(clients) {}

    void add(const TFieldsData& f, bool printed = true)
    {
        out.columns.push_back(f);
        if (printed)
            print(f.FieldName, f.Caption);
    }
    void print(const QString& field, const QString& caption)
    {
        out.listPrints.push_back({field, caption, QStringLiteral("D"), true, true});
    }

    void defined(TFieldsData f)
    {
        f.TableAlias = QStringLiteral("A");
        f.Required = false;
        f.Visible = true;
        if (f.FieldName == options_.countedColumn && f.TypeLetter != QLatin1String("N"))
            f.Footer = QStringLiteral("@Count");
        if (f.FieldName == kMoney && options_.financial) {
            f.TypeLetter = QStringLiteral("N");
            f.FindType = QStringLiteral("T");
            f.Footer = fielddefs::kSumFooter;
            f.MoneyCells = true;
            f.MoneyCellCount = 11;
            f.DisplayWidth = 21;
        }
        const bool searched = options_.clients == ReceiptClients::Searched;
        if (searched)
            adjustClient(f);
        if (isReceiptCaption(f.FieldName))
            out.receiptCaptions[f.FieldName] = f.Caption;
        add(f);
        if (searched && f.FieldName == kClientName)
            clientKind();
        if (f.FieldName == kMoney) {
            if (options_.refund)
                print(kRefundColumn, QStringLiteral("退款金额"));
            if (options_.clients != ReceiptClients::PrintedOnly)
                insertClients();
        }
    }

    // A defined client column of the receipt list, searched through the join.
    static void adjustClient(TFieldsData& f)
    {
        if (f.FieldName == kClientId || f.FieldName == kClientName) {
            f.DisplayWidth = 20;
            f.TypeLetter = QStringLiteral("C");
            f.Required = true;
            f.FindType = QStringLiteral("T");
            f.TableAlias = QStringLiteral("B");
        } else if (f.FieldName == QLatin1String("CLIENT_ADD")) {
            f.DisplayWidth = 20;
            f.TypeLetter = QStringLiteral("C");
            f.Visible = false;
            f.FindType = QStringLiteral("T");
            f.TableAlias = QStringLiteral("B");
        } else if (f.FieldName == QLatin1String("CLIENT_PHONE") || f.FieldName == QLatin1String("CLIENT_RELATION_NAME")
                   || f.FieldName == kRegionName) {
            f.FindType.clear();
        }
    }

    void clientKind()
    {
        if (auto kind = bills::clientKindEntry(receiptClientCaption(clients_, QStringLiteral("CLIENT_KIND_NAME"))))
            add(*kind, false); // for the find dialog only: no such field, no print
    }

    // The client columns behind SELL_PAY_MONEY that the definitions leave out.
    void insertClients()
    {
        const bool searched = options_.clients == ReceiptClients::Searched;
        for (const QString& c : {kClientId, kClientName}) {
            if (searched && defined_.contains(c))
                continue;
            const QString caption = receiptClientCaption(clients_, c);
            out.clientCaptions[c] = caption; // even when empty
            if (caption.isEmpty())
                continue;
            const bool name = c == kClientName;
            add(bills::columnEntry(c, caption, name ? 30 : 20, "C", searched ? "T" : "", searched ? "B" : "", searched && name, false));
            if (searched && name)
                clientKind();
        }
        if (!searched || !defined_.contains(kRegionName))
            add(bills::columnEntry(kRegionName, QStringLiteral("客户区域"), 20, "C", "", "", false, false));
    }

    ReceiptColumns out;
    QStringList defined_; // the client columns the definitions name

private:
    const ReceiptColumnOptions& options_;
    const fielddefs::FieldDefinitions& clients_;
};

// The query's fields: STATUS, the defined ones in slot order, the client's
// number and name behind the date where the list shows them there, then the rest.
QStringList arrangedFields(const fielddefs::FieldDescriptors& read, ReceiptClients clients)
{
    QStringList order{QStringLiteral("STATUS")};
    for (const TFieldsData& f : read.fields)
        if (listFields().contains(f.FieldName) && !order.contains(f.FieldName))
            order << f.FieldName;
    if (clients != ReceiptClients::PrintedOnly) {
        qsizetype place = order.indexOf(kDate);
        place = place < 0 ? order.size() : place + 1;
        const bool always = clients == ReceiptClients::Hidden;
        for (const QString& c : {kClientName, kClientId}) {
            if (!always && read.defines(c))
                continue;
            order.removeAll(c);
            order.insert(std::min(place, order.size()), c);
            if (c == kClientName && always)
                continue; // number before name
            ++place;
        }
    }
    for (const QString& f : listFields())
        if (!order.contains(f))
            order << f;
    return order;
}

} // namespace

const QStringList& receiptListFields() { return listFields(); }

QString receiptClientCaption(const fielddefs::FieldDefinitions& clients, const QString& field)
{
    return clients.empty() ? clients::BuiltInClientCaption(field) : bills::definedClientCaption(clients, field);
}

ReceiptColumns buildReceiptColumns(const fielddefs::FieldDefinitions& receipts, const fielddefs::FieldDefinitions& clients,
                                   const ReceiptColumnOptions& options)
{
    Builder b(options, clients);
    b.add(bills::statusColumn(QStringLiteral("未审核;已审核")));
    if (options.clients == ReceiptClients::PrintedOnly)
        for (const QString& c : {kClientId, kClientName})
            b.print(c, receiptClientCaption(clients, c));

    const fielddefs::FieldDescriptors read =
        bills::readHeaderRows(receipts, b.defined_, [&b](const TFieldsData& f) { b.defined(f); });
    bills::addAuditColumns([&b](const TFieldsData& f) { b.add(f); });

    // Sort keys through the alias the entry got.
    bills::addSortKeys(read, b.out.columns, options.aliasedSortKeys, b.out.sortCaptions, b.out.sortFields);
    b.out.fieldOrder = arrangedFields(read, options.clients);
    return b.out;
}

void publishCaptions(const ReceiptColumns& built)
{
    for (const auto& [column, caption] : built.receiptCaptions)
        gReceiptCaptions[column] = caption;
    for (const auto& [column, caption] : built.clientCaptions)
        gClientCaptions[column] = caption;
}

QString receiptListSelect(const QStringList& order)
{
    return bills::headerListSelect(order, {.table = QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"),
                                           .computed = [](const QString& f) { return f == kRefundColumn; },
                                           .own = [](const QString& f) { return listFields().contains(f); }});
}

void attachRefundColumn(DataSet& receipts)
{
    Field* refund = receipts.findField(kRefundColumn);
    Field* money = receipts.findField(kMoney);
    if (!refund || !money)
        return;
    refund->Calculate = [money](const Field::FieldReader& valueOf) -> QVariant {
        const double amount = MoneyToFloat(Field::textOf(money->kind(), valueOf(*money)));
        return amount < 0 ? amount : 0.0;
    };
}

} // namespace qz::receipts
