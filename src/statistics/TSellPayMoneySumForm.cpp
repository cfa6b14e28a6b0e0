// The receipt summary per client.
#include "TSellPayMoneySumForm.h"

#include "HeaderColumnParts.h"
#include "OrderStatColumns.h"
#include "OwnerReceiptParts.h"
#include "QZCodeTrees.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptRules.h"
#include "StatDeliveryFind.h"
#include "StatSeeding.h"
#include "StatTint.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TShowClientSellMoneyForm.h"

#include <QPushButton>
#include <QToolButton>

namespace qz::stats {

namespace {

const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kMoney = QStringLiteral("SELL_PAY_MONEY");

// The receipt columns summed per client, in the order of the result.
const QStringList& summedColumns()
{
    // This one list feeds the SQL statement, the sort and print choices and the field order, so a
    // column added here reaches all of them. A receipt field outside it still gets a column entry
    // in receiptSumColumns, but no sort or print choice.
    static const QStringList columns{kMoney, QStringLiteral("SELL_PAY_NUMBER_FIELD1"), QStringLiteral("SELL_PAY_NUMBER_FIELD2"),
                                     QStringLiteral("SELL_PAY_NUMBER_FIELD3")};
    return columns;
}

// The receipt captions other windows label their find fields and pick lists with.
bool publishedCaption(const QString& field)
{
    // The first two names must match exactly, the text fields by prefix: SELL_PAY_TEXT_FIELD2
    // passes, SELL_PAY_MONEY does not.
    return field == QLatin1String("SELL_PAY_ID") || field == QLatin1String("SELL_PAY_DATE") ||
           field.startsWith(QLatin1String("SELL_PAY_TEXT_FIELD"));
}

} // namespace

// Entries are added in a fixed order: status, client number and name, client kind, then the
// receipt definitions in the order the builder returns them. Besides returning the columns, a call
// writes captions into the global gReceiptCaptions.
StatColumns receiptSumColumns(const fielddefs::FieldDefinitions& receiptRows,
                              const fielddefs::FieldDefinitions& clientRows, bool financial)
{
    ColumnBuilder b(financial, false);
    TFieldsData status = columnEntry(QStringLiteral("STATUS"), QStringLiteral("状态"), 8, "C", QStringLiteral("A"), QStringLiteral("B"));
    status.FindValues = QStringLiteral("未审核;已审核");
    b.add(status);

    const std::pair<QString, QString> client[] = {{kClientId, QStringLiteral("客户编号")}, {kClientName, QStringLiteral("客户名称")}};
    for (const auto& [field, fixed] : client) {
        const QString caption = programCaption(gClientCaptions, field, clientCaption(clientRows, field), fixed);
        TFieldsData e = columnEntry(field, caption, 20, "C", QStringLiteral("B"), QStringLiteral("T"));
        // The number column carries the total label and the name column the count, so the two
        // footers read together as one line.
        e.Footer = field == kClientId ? QStringLiteral("合计") : QStringLiteral("@Count");
        b.add(e);
        b.print(field, caption);
        // Client columns sort with the B. prefix, while the summed columns below sort by their
        // bare name, which is the name of the sum in the result.
        b.sortBy(caption, QStringLiteral("B.") + field);
    }
    if (std::optional<TFieldsData> kind = bills::clientKindEntry(clientCaption(clientRows, QStringLiteral("CLIENT_KIND_NAME"))))
        b.add(*kind); // found by, never shown

    // Each entry is taken by value because its footer may be changed before it is handed on.
    for (TFieldsData e : b.fromDefinitions(receiptRows, QStringLiteral("A"))) {
        if (e.FieldName == QLatin1String("SELL_PAY_RECORD_ID"))
            e.Footer = QStringLiteral("@Count");
        // Overwrites the caption stored under that field name; fields without a definition row
        // keep whatever entry the map already had.
        if (publishedCaption(e.FieldName))
            gReceiptCaptions[e.FieldName] = e.Caption;
        if (summedColumns().contains(e.FieldName)) {
            b.sortBy(e.Caption, e.FieldName);
            b.print(e.FieldName, e.Caption);
        }
        // The move has to stay last, since the steps above still read the field name and caption.
        b.add(std::move(e));
    }
    StatColumns out = b.take();
    // Also without a money row: the money sum is always in the result.
    out.sort.fallback = QStringLiteral(" ORDER BY SELL_PAY_MONEY");
    return out;
}

TStatSummary::Statement receiptSumStatement()
{
    return clientSumStatement(QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"), QString(), QString(), summedColumns());
}

// Client columns without a row of their own lead, and the rest follow the definition rows. With
// the rows SELL_PAY_MONEY, CLIENT_NAME the result is CLIENT_ID, SELL_PAY_MONEY, CLIENT_NAME. A
// repeated row counts once, and a summed column without a row is left out.
QStringList receiptSumFieldOrder(const fielddefs::FieldDefinitions& receiptRows)
{
    QStringList order;
    // The client first unless a receipt row names the column itself.
    for (const QString& c : {kClientId, kClientName})
        if (!fielddefs::findDefinition(receiptRows, c))
            order << c;
    for (const fielddefs::FieldDefinition& row : receiptRows)
        if (summedColumns().contains(row.fieldName) || row.fieldName == kClientId || row.fieldName == kClientName)
            if (!order.contains(row.fieldName))
                order << row.fieldName;
    return order;
}

} // namespace qz::stats

TSellPayMoneySumForm::TSellPayMoneySumForm(QWidget* owner)
    // The region stored on the receipt decides, not the client's present one.
    : TStatClientSumForm(owner, {.form = QStringLiteral("SellPayMoneySumForm"),
                                 .layoutTable = QStringLiteral("SYS_SELL_MONEY_SUM_TABLE"),
                                 .findCaption = QStringLiteral("产品销售收款"),
                                 .findTable = QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"),
                                 .title = QStringLiteral("产品销售收款统计报表窗口"),
                                 .program = QStringLiteral("产品销售收款统计报表"),
                                 .statement = qz::stats::receiptSumStatement(),
                                 .drillCaption = QStringLiteral("付款单据明细资料"),
                                 .printCaption = QStringLiteral("设置产品销售收款统计报表(报表模版)"),
                                 .footed = qz::stats::totalsUnder({QStringLiteral("SELL_PAY_NUMBER_FIELD"), QStringLiteral("SELL_PAY_MONEY")}),
                                 .noClient = QStringLiteral("该收款记录没有客户资料"),
                                 .drillProgram = QStringLiteral("产品销售收款管理"),
                                 .seedProducts = true})
{
    // The grid and Query come from the base class, so the handler is set in the body, after the
    // base constructor has run. It looks up Query at each call rather than keeping the result set
    // of this moment.
    DBGrid1->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State) {
        qz::stats::applyBelowZeroMark(*Query, cell, QStringLiteral("SELL_PAY_MONEY"));
    };
}

TSellPayMoneySumForm::~TSellPayMoneySumForm() = default;

void TSellPayMoneySumForm::ReadDefinitions(qz::Database& db)
{
    // BuildColumns and FieldOrder both work from this member, so it has to be loaded before either
    // is called. While it is empty, the field order holds just the two client columns.
    ReceiptDefinitions = qz::fielddefs::loadDefinitions(db, qz::kReceiptFieldTable);
}

qz::stats::StatColumns TSellPayMoneySumForm::BuildColumns() const
{
    return qz::stats::receiptSumColumns(ReceiptDefinitions, ClientDefinitions, gFinancialFormat);
}

QStringList TSellPayMoneySumForm::FieldOrder() const { return qz::stats::receiptSumFieldOrder(ReceiptDefinitions); }

// The queries are created at the first drill-down and kept in members, so later calls reuse them.
// The list window borrows them along with the summary's own Query, which must all outlive it.
void TSellPayMoneySumForm::ShowDrillDown()
{
    // The definitions the list reads, as the window holds them.
    auto definitions = [this](const QString& table) {
        TQZQuery* q = TableQuery(table);
        q->OpenData();
        return q;
    };
    if (!ReceiptFieldQuery)
        ReceiptFieldQuery = definitions(qz::kReceiptFieldTable);
    if (!ClientFieldQuery)
        ClientFieldQuery = definitions(qz::fielddefs::ClientKind().table);
    if (!ProductFieldQuery)
        ProductFieldQuery = definitions(qz::fielddefs::ProductKind().table);
    // Unlike the three definition queries, this one is handed over without being opened here.
    if (!ClientRegionQuery)
        ClientRegionQuery = TableQuery(QStringLiteral("QZ_CLIENT_REGION_TABLE"));
    TShowClientSellMoneyForm list;
    list.Rights.Print = Rights.Print; // the summary's print right prints the list
    list.ReceiptFieldQuery = ReceiptFieldQuery;
    list.ClientRegionQuery = ClientRegionQuery;
    list.ClientFieldQuery = ClientFieldQuery;
    list.ProductFieldQuery = ProductFieldQuery;
    list.OwnerDataSet = Query;
    // The region and find in force, as the row was summed under them.
    const qz::stats::Condition condition = Summary.Current();
    list.Filter = condition.sql();
    list.FilterParams = condition.params();
    ForceFocus(&list);
    // Blocks until the list is closed; only then is the local window destroyed.
    qz::ui::execModal(list);
}

// The receipt text picker is asked first, and a true result ends the search. Client kind and
// employee name follow; for any other field value and id are left as this chain found them.
void TSellPayMoneySumForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    if (qz::receipts::PickReceiptTextValue(value, id, fieldName))
        return;
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("SELL_PAY_EMPLOYEE_NAME")) {
        // Built at the first employee search and then kept, so later searches use the same picker
        // window.
        if (!EmployeePicker)
            EmployeePicker = std::make_unique<TSelectEmployeeForm>();
        PickEmployeeNameForFind(*EmployeePicker, value, id);
    }
}
