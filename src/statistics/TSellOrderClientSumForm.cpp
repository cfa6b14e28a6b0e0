// The order summary per client.
#include "TSellOrderClientSumForm.h"

#include "ClientFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "OrderStatColumns.h"
#include "QZCodeTrees.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "StatSeeding.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TShowClientSellOrderForm.h"
#include "QZFinally.h"
#include "QZUi.h"

#include <QPushButton>
#include <QToolButton>

namespace qz::stats {

namespace {

// Defines the order summary per client: the order columns it sums, the columns offered to grid,
// find and print, and the list opened from a row. The statement goes to TStatClientSumForm at
// construction, while the columns are built from field definitions, so ReadDefinitions must come
// before BuildColumns. The statement and the columns meet only through field names, which is why
// these constants are shared by both.
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kOrderCount = QStringLiteral("ORDER_BILL_NUMBER");

// The order columns summed per client, in the order of the result.
const QStringList& summedColumns()
{
    // Built at the first call and shared by reference after that. Only these names reach the
    // summing statement, so a new money column needs an entry here besides its field definition.
    static const QStringList columns{
        QStringLiteral("BILL_ORDER_COST_MONEY"),     QStringLiteral("BILL_ORDER_MONEY"),
        QStringLiteral("BILL_ORDER_KICKBACK_MONEY"), QStringLiteral("BILL_ORDER_SHOULD_MONEY"),
        QStringLiteral("BILL_ORDER_TAX_MONEY"),      QStringLiteral("BILL_OTAX_SHOULD_MONEY"),
        QStringLiteral("BILL_ORDER_ADVANCE_MONEY"),  QStringLiteral("BILL_ORDER_OUT_MONEY"),
        QStringLiteral("BILL_ORDER_PAY_MONEY"),      QStringLiteral("BILL_ORDER_OWE_MONEY"),
        QStringLiteral("BILL_ORDER_NUMBER_FIELD1"),  QStringLiteral("BILL_ORDER_NUMBER_FIELD2")};
    return columns;
}

// The caption of an added client column: the program-wide one, else the
// client definitions', else the fixed one.
QString clientColumnCaption(const fielddefs::FieldDefinitions& clientRows, const QString& field, const QString& fixed)
{
    // An empty caption counts as missing at both steps. CLIENT_ID with no caption in either source
    // ends up as the fixed 客户编号.
    QString caption = gClientCaptions.value(field);
    if (caption.isEmpty())
        caption = clientCaption(clientRows, field);
    return caption.isEmpty() ? fixed : caption;
}

TFieldsData clientEntry(const QString& field, const QString& caption, const QString& footer)
{
    TFieldsData f;
    f.FieldName = field;
    f.Caption = caption;
    f.DisplayWidth = 20;
    f.TypeLetter = QStringLiteral("C");
    // Client fields carry alias B, the same one their sort choices and the fallback order use; the
    // status and audit entries carry A.
    f.TableAlias = QStringLiteral("B");
    f.FindType = QStringLiteral("T");
    f.Footer = footer;
    return f;
}

// What follows the order date: the client's number and name where the
// definitions lack them, the client kind to find by, and the order count's print field.
void addClientColumns(ColumnBuilder& b, const fielddefs::FieldDefinitions& headerRows,
                      const fielddefs::FieldDefinitions& clientRows)
{
    const std::pair<QString, QString> added[] = {{kClientId, QStringLiteral("客户编号")}, {kClientName, QStringLiteral("客户名称")}};
    for (const auto& [field, fixed] : added) {
        // A field the header definitions already hold comes through the main loop of
        // orderClientSumColumns, so adding it here too would show it twice.
        if (fielddefs::findDefinition(headerRows, field))
            continue;
        const QString caption = clientColumnCaption(clientRows, field, fixed);
        // The footer row reads as a label and a figure: 合计 under the client number, the count of
        // rows under the name.
        b.add(clientEntry(field, caption, field == kClientId ? QStringLiteral("合计") : QStringLiteral("@Count")));
        b.print(field, caption);
        // The sort caption is looked up apart from the column caption. If client definitions exist
        // but clientCaption gives nothing for CLIENT_NAME, the column still appears with its
        // fallback caption, yet no sort choice is added for it.
        const QString sortCaption = clientRows.empty() ? fixed : clientCaption(clientRows, field);
        if (!sortCaption.isEmpty())
            b.sortBy(sortCaption, QStringLiteral("B.") + field);
    }
    const QString kind = clientCaption(clientRows, QStringLiteral("CLIENT_KIND_NAME"));
    if (!kind.isEmpty()) {
        TFieldsData f = clientEntry(QStringLiteral("CLIENT_KIND_NAME"), kind, QString());
        f.DisplayWidth = 0;
        f.FindType = QStringLiteral("ES");
        f.FindValues = QStringLiteral("CLIENT_KIND_ID");
        f.Visible = false; // found by, never shown
        b.add(f);
    }
    // Only the print field is added here, so that the count prints after the client fields added
    // above; its grid column was added earlier by orderClientSumColumns. Without an ORDER_DATE
    // entry this function isn't called and the count gets no print field.
    b.print(kOrderCount, QStringLiteral("单据数量"));
}

} // namespace

StatColumns orderClientSumColumns(const fielddefs::FieldDefinitions& headerRows,
                                  const fielddefs::FieldDefinitions& clientRows, bool financial)
{
    ColumnBuilder b(financial, false);
    // Status and count go in before the loop, so they lead the grid whatever the definitions hold.
    b.add(statusEntry(QStringLiteral("A")));
    TFieldsData count;
    count.FieldName = kOrderCount;
    count.Caption = QStringLiteral("单据数量");
    count.DisplayWidth = 8;
    count.TypeLetter = QStringLiteral("N");
    count.Footer = QStringLiteral("@Sum"); // the orders, as the print and the export total them
    b.add(count);
    b.sortBy(count.Caption, kOrderCount);

    // Each entry is taken by value because it is adjusted for the summary and then moved into the
    // builder.
    for (TFieldsData e : orderHeaderEntries(b, headerRows)) {
        // Copied, not referenced: the name is still needed for the print field and the ORDER_DATE
        // test after `e` has been moved away. The caption below is copied for the same reason.
        const QString field = e.FieldName;
        const bool client = field == kClientId || field == kClientName;
        if (client) {
            e.Footer = field == kClientId ? QStringLiteral("合计") : QStringLiteral("@Count");
            e.FindType.clear(); // the summary's own columns, not the client's
            b.sortBy(e.Caption, QStringLiteral("B.") + field);
        } else if (field == QLatin1String("CLIENT_RELATION_NAME") || field == QLatin1String("CLIENT_ADD")) {
            e.FindType = QStringLiteral("T");
        } else if (field == QLatin1String("CLIENT_REGION_NAME")) {
            e.FindType.clear(); // the region is the tree's
        }
        // Money columns sort by their bare result name, as the count does, whereas client columns
        // need the B. prefix.
        if (e.MoneyCells)
            b.sortBy(e.Caption, field);
        // Client number, client name and numeric columns print. Another text column, such as
        // CLIENT_ADD with letter C, reaches the grid but gets no print field.
        const bool printed = client || e.TypeLetter == QLatin1String("N");
        const QString caption = e.Caption;
        b.add(std::move(e));
        if (printed)
            b.print(field, caption);
        // Tested after the date itself has been added, so the client columns land directly behind
        // it.
        if (field == QLatin1String("ORDER_DATE"))
            addClientColumns(b, headerRows, clientRows);
    }
    // Without any header row (a failed seed) the status and the count stand alone.
    if (!headerRows.empty())
        for (TFieldsData& audit : auditEntries(QStringLiteral("A")))
            b.add(std::move(audit));

    StatColumns out = b.take();
    out.sort.fallback = QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME");
    return out;
}

TStatSummary::Statement orderClientSumStatement()
{
    // Naming the count by kOrderCount ties the statement's result to the grid column, print field
    // and sort choice of the same name.
    return clientSumStatement(QStringLiteral("QZ_ORDER_MASTER_TABLE"), QString(), kOrderCount, summedColumns());
}

} // namespace qz::stats

// Every column in summedColumns() has NUMBER_FIELD or _MONEY in its name, the two parts passed to
// totalsUnder; keep to one of them when adding a summed column.
TSellOrderClientSumForm::TSellOrderClientSumForm(QWidget* owner)
    : TStatClientSumForm(owner, {.form = QStringLiteral("SellOrderClientSumForm"),
                                 .layoutTable = QStringLiteral("SYS_SELL_CLIENT_SUM_TABLE"),
                                 .findCaption = QStringLiteral("产品销售订单"),
                                 .findTable = QStringLiteral("QZ_ORDER_MASTER_TABLE"),
                                 .title = QStringLiteral("产品销售订单统计报表窗口"),
                                 .program = QStringLiteral("产品销售订单统计报表"),
                                 .statement = qz::stats::orderClientSumStatement(),
                                 .drillCaption = QStringLiteral("销售订单明细资料"),
                                 .printCaption = QStringLiteral("设置产品销售订单统计报表(报表模版)"),
                                 .footed = qz::stats::totalsUnder({QStringLiteral("NUMBER_FIELD"), QStringLiteral("_MONEY")}),
                                 .noClient = QStringLiteral("该单据没有客户资料"),
                                 .seedProducts = true})
{
}

TSellOrderClientSumForm::~TSellOrderClientSumForm() = default;

void TSellOrderClientSumForm::ReadDefinitions(qz::Database& db)
{
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    LineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderLineFieldTable);
}

qz::stats::StatColumns TSellOrderClientSumForm::BuildColumns() const
{
    return qz::stats::orderClientSumColumns(HeaderDefinitions, ClientDefinitions, gFinancialFormat);
}

void TSellOrderClientSumForm::ShowDrillDown()
{
    TShowClientSellOrderForm list;
    // The source and the client definitions are set before EnsureCreated, so they are in place
    // when the list's creation code runs. The list lives on the stack and ends with this call,
    // after the modal loop returns.
    list.Drill.Source = Summary.DrillDown();
    list.ClientDefinitions = ClientDefinitions;
    list.EnsureCreated();
    list.Rights = Rights; // the summary's: its print right prints the list
    ForceFocus(&list);
    qz::ui::execModal(list);
}

void TSellOrderClientSumForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    qz::stats::PickOrderFindValue(value, id, fieldName, EmployeePicker);
}
