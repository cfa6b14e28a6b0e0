// The delivery line rule set and its writer.
#include "BillLineRules.h"

#include "BillRuleParts.h"
#include "QZMoney.h"
#include "QZSchema.h"

namespace qz::deliveries {

using bills::chain;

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
    static const QString sql = [] {
        QString s = QStringLiteral("SELECT A.*");
        for (const auto& [shown, stored] : signedLineFields())
            s += QStringLiteral(", 0.0 AS ") + shown;
        s += QStringLiteral(", 0.0 AS DETAIL_SELL_KICKBACK_RATE, 0.0 AS DETAIL_REAL_SELL_PRICE FROM ") + kBillLineTable
             + QStringLiteral(" A WHERE A.BILL_RECORD_ID = :BILL ORDER BY A.DETAIL_RECORD_ID");
        return s;
    }();
    return sql;
}

TInsertDataArray billLineInsertRules(DataSet& bills)
{
    TInsertDataArray rules = CreateStamps();
    rules.insert(rules.begin(), {QStringLiteral("BILL_RECORD_ID"), {}, {}, 0, QStringLiteral("BILL_RECORD_ID"), &bills,
                                 QStringLiteral("B"), {}});
    rules.push_back({QStringLiteral("DETAIL_RECORD_ID"), QStringLiteral("序号"), QStringLiteral("BILL_RECORD_ID = :BILL"), 0, {}, {},
                     QStringLiteral("C"), {}});
    return rules;
}

TCheckDataArray billLineChecks()
{
    TCheckData line = bills::check({{"DETAIL_RECORD_ID", "N"}, {"BILL_RECORD_ID", "C"}}, kBillLineTable, "已有该订单产品的发货记录,记录重复", true);
    // The number names the order line: never drawn again behind the clerk's back.
    line.KeepOnDuplicate = true;
    return {line};
}

UpdateSql billLineUpdate()
{
    QStringList columns;
    for (const ColumnDef& c : SchemaRegistry::instance().table(kBillLineTable)->columns)
        columns << c.name;
    return bills::writer(kBillLineTable, columns, {QStringLiteral("BILL_RECORD_ID"), QStringLiteral("DETAIL_RECORD_ID")}, columns);
}

void attachSignedLineValues(DataSet& lines, DataSet& bills)
{
    QPointer<DataSet> header(&bills);
    for (const auto& [shown, stored] : signedLineFields()) {
        Field* f = lines.findField(shown);
        Field* s = lines.findField(stored);
        if (!f || !s)
            continue;
        f->Calculate = [header, s](const Field::FieldReader& valueOf) -> QVariant {
            const QVariant v = valueOf(*s);
            const Field* type = header && header->active() ? header->findField(QStringLiteral("BILL_TYPE")) : nullptr;
            if ((type && !isReturn(type->asString())) || v.isNull())
                return v;
            const double negated = -MoneyToFloat(Field::textOf(s->kind(), v));
            return negated == 0 ? 0.0 : negated;
        };
    }
    // Worked out by the line amounts; nothing is shown until then.
    for (const char* derived : {"DETAIL_SELL_KICKBACK_RATE", "DETAIL_REAL_SELL_PRICE"})
        if (Field* f = lines.findField(QString::fromLatin1(derived)))
            f->Calculate = [](const Field::FieldReader&) { return QVariant(); };
}

void BillLineRules::install(TQZQuery& lines, TQZQuery& bills)
{
    bills::requireUnopened(lines, "bill line rules");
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
    chain(lines.BeforeInsert, [this, &bills](DataSet&) {
        inserts = billLineInsertRules(bills);
        inserts.back().WhereParams = {{QStringLiteral("BILL"), bills.fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString()}};
    });
    chain(lines.BeforeEdit, [this](DataSet&) { edits = EditStamps(); });
    chain(lines.AfterOpen, [&bills](DataSet& d) { attachSignedLineValues(d, bills); });
}

} // namespace qz::deliveries
