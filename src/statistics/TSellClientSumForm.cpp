// The delivery summary per client.
#include "TSellClientSumForm.h"

#include "BillRules.h"
#include "DeliveryFieldDefaults.h"
#include "HeaderColumnParts.h"
#include "OrderStatColumns.h"
#include "QZCodeTrees.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "StatSeeding.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TShowClientSellForm.h"

#include <QPushButton>

namespace qz::stats {

namespace {

// Builds the delivery summary per client from three parts: a column set assembled from the
// bill-header, line and client definitions, a grouping statement, and a window that hands both to
// TStatClientSumForm. ReadDefinitions loads what BuildColumns and ShowDrillDown read afterwards.
// Captions met while the columns are built go into program-wide maps such as gBillCaptions, and
// the find pickers read them back from there. The statement and the field order both take their
// sums from summedColumns(), while the amounts' captions and footers come through kAmounts.
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kBillCount = QStringLiteral("SELL_BILL_NUMBER");

// The bill columns summed per client and bill type, in the order of the result.
const QStringList& summedColumns()
{
    // BILL_SELL_COST_MONEY and the two number fields are summed here but have no pair in kAmounts,
    // so addAmounts() makes no column for them.
    static const QStringList columns{QStringLiteral("BILL_SELL_COST_MONEY"),     QStringLiteral("BILL_SELL_MONEY"),
                                     QStringLiteral("BILL_SELL_KICKBACK_MONEY"), QStringLiteral("BILL_SELL_SHOULD_MONEY"),
                                     QStringLiteral("BILL_SELL_TAX_MONEY"),      QStringLiteral("BILL_SETAX_SHOULD_MONEY"),
                                     QStringLiteral("BILL_NUMBER_FIELD1"),       QStringLiteral("BILL_NUMBER_FIELD2")};
    return columns;
}

// The five amounts: the line column whose caption heads each, and its sum.
const std::pair<const char*, const char*> kAmounts[] = {
    {"NDETAIL_SELL_MONEY", "BILL_SELL_MONEY"},
    {"NDETAIL_SELL_KICKBACK_MONEY", "BILL_SELL_KICKBACK_MONEY"},
    {"NDETAIL_SELL_SHOULD_MONEY", "BILL_SELL_SHOULD_MONEY"},
    {"NDETAIL_SELL_TAX_MONEY", "BILL_SELL_TAX_MONEY"},
    {"NDETAIL_SELL_TAX_SHOULD_MONEY", "BILL_SETAX_SHOULD_MONEY"},
};

// The alias comes before the find type here. The helper of the same name in the per-product
// summary takes them the other way round, and as both are plain strings a swapped call still
// compiles.
TFieldsData entry(const QString& field, const QString& caption, int width, const char* type, const char* alias,
                  const char* find, const QString& footer = {})
{
    TFieldsData f = columnEntry(field, caption, width, type, QString::fromLatin1(alias), QString::fromLatin1(find));
    f.Footer = footer;
    return f;
}

// The bill captions other windows read program-wide.
void captureBillCaption(const QString& field, const QString& caption)
{
    // The prefix covers BILL_TEXT_FIELD1 to BILL_TEXT_FIELD4, whose captions
    // FindFormDialogPopupWindow looks up again. insert() replaces an existing entry, so the last
    // columns built decide the caption.
    if (field == QLatin1String("BILL_ID") || field == QLatin1String("BILL_DATE") || field.startsWith(QLatin1String("BILL_TEXT_FIELD")))
        gBillCaptions.insert(field, caption);
}

// Collects the columns for one call. It keeps references to the three definition lists, so these
// must outlive the object, and build() ends by taking the builder's content, so an object serves
// for one build.
class SumColumns {
public:
    SumColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
               const fielddefs::FieldDefinitions& clients, bool financial)
        : header_(header), lines_(lines), clients_(clients), b_(financial, false)
    {
    }

    // The fixed columns come first, then the header rows in their defined order, with the client
    // columns, client kind and amounts put in right after BILL_DATE. Header rows BILL_ID,
    // BILL_DATE, BILL_TEXT_FIELD1 thus give status, type, count, BILL_ID, BILL_DATE, client number
    // and name, kind, amounts, BILL_TEXT_FIELD1 and last the audit columns.
    StatColumns build()
    {
        TFieldsData status = entry(QStringLiteral("STATUS"), QStringLiteral("状态"), 8, "C", "A", "B");
        status.FindValues = QStringLiteral("未审核;已审核");
        b_.add(status);
        // The footer totals what the print and the export total: the bills
        // counted, not the rows before the caption.
        TFieldsData type = entry(QStringLiteral("BILL_TYPE"), QStringLiteral("单据类别"), 8, "C", "A", "B");
        type.FindValues = QStringLiteral("销售发货;销售退货");
        b_.add(type);
        b_.print(type.FieldName, type.Caption);
        b_.add(entry(kBillCount, QStringLiteral("单据数量"), 8, "N", "", "", QStringLiteral("@Sum")));
        b_.sortBy(QStringLiteral("单据数量"), kBillCount);

        bool dated = false;
        for (TFieldsData e : b_.fromDefinitions(header_, QStringLiteral("A"))) {
            // Copied first, because e is moved into defined() before the name is compared with
            // BILL_DATE.
            const QString field = e.FieldName;
            captureBillCaption(field, e.Caption);
            defined(std::move(e));
            if (field == QLatin1String("BILL_DATE")) {
                dated = true;
                addClients(false);
                b_.print(kBillCount, QStringLiteral("单据数量"));
                addClientKind();
                addAmounts();
            }
        }
        // With no header rows at all the set stays at the three fixed columns. With rows but no
        // bill date, the client columns and amounts follow the last header row instead.
        if (!header_.empty()) {
            if (!dated) {
                addClients(true);
                addAmounts();
            }
            for (TFieldsData& audit : auditEntries(QStringLiteral("A")))
                b_.add(std::move(audit));
        }
        StatColumns out = b_.take();
        out.sort.fallback = QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME");
        return out;
    }

private:
    // A bill-header row: the client's number and name are the summary's own
    // columns; other client columns are searched on the client.
    void defined(TFieldsData e)
    {
        const QString field = e.FieldName;
        if (field == kClientId || field == kClientName) {
            e.TableAlias = QStringLiteral("B");
            // The number column carries the footer's label and the name column the row count, the
            // same split that addClients() uses.
            e.Footer = field == kClientId ? QStringLiteral("合计") : QStringLiteral("@Count");
            e.FindType.clear();
            b_.print(field, e.Caption);
            b_.sortBy(e.Caption, QStringLiteral("B.") + field);
        } else if (bills::headerClientColumns().contains(field)) {
            bills::adjustClientColumn(e); // on the client; the region is the tree's
        } else if (field.startsWith(QLatin1String("NBILL_"))) {
            e.FindType.clear(); // worked out by the bill windows; the bill table has no such column
        }
        b_.add(std::move(e));
    }

    // The client's number and name where the header rows lack them; `stored`
    // (no bill date row): their captions become the program-wide ones.
    void addClients(bool stored)
    {
        // The pairs hold references to the constants at the head of the namespace; a temporary
        // QString in their place would dangle once the array is built.
        const std::pair<const QString&, const char*> added[] = {{kClientId, "客户编号"}, {kClientName, "客户名称"}};
        for (const auto& [field, fixedText] : added) {
            // A field the header defines gets its column from defined(), even when its row still
            // lies ahead in the loop; adding it here too would double it.
            if (fielddefs::findDefinition(header_, field))
                continue;
            const QString fixed = QString::fromUtf8(fixedText);
            const QString looked = clientCaption(clients_, field);
            // Without `stored` the program-wide caption wins, then the client definition, then the
            // fixed text. With gClientCaptions empty and no client row, CLIENT_ID is headed 客户编号.
            const QString caption = stored ? programCaption(gClientCaptions, field, looked, fixed)
                                           : (gClientCaptions.value(field).isEmpty() ? (looked.isEmpty() ? fixed : looked)
                                                                                     : gClientCaptions.value(field));
            b_.add(entry(field, caption, 20, "C", "B", "T", field == kClientId ? QStringLiteral("合计") : QStringLiteral("@Count")));
            b_.print(field, caption);
            b_.sortBy(field == kClientId && looked.isEmpty() ? fixed : caption, QStringLiteral("B.") + field);
        }
    }

    void addClientKind()
    {
        // clientKindEntry may return no value; the summary then has no client kind column.
        if (std::optional<TFieldsData> kind = bills::clientKindEntry(clientCaption(clients_, QStringLiteral("CLIENT_KIND_NAME"))))
            b_.add(*kind);
    }

    // Each amount only while its line column has a caption: grid, find, print and sort alike.
    void addAmounts()
    {
        // The caption comes from the line row and the data from the bill sum: a caption on
        // NDETAIL_SELL_TAX_SHOULD_MONEY heads the column BILL_SETAX_SHOULD_MONEY. An undefined
        // line row or an empty caption drops the amount.
        for (const auto& [line, column] : kAmounts) {
            const fielddefs::FieldDefinition* row = fielddefs::findDefinition(lines_, QString::fromLatin1(line));
            if (!row || row->displayName.isEmpty())
                continue;
            TFieldsData f = entry(QString::fromLatin1(column), row->displayName, 0, "N", "A", "T", QStringLiteral("@Sum"));
            // Has to run before add(), which takes the entry as it stands at that moment.
            b_.moneyCells(f);
            b_.add(f);
            b_.print(f.FieldName, f.Caption);
            b_.sortBy(f.Caption, f.FieldName);
        }
    }

    const fielddefs::FieldDefinitions& header_;
    const fielddefs::FieldDefinitions& lines_;
    const fielddefs::FieldDefinitions& clients_;
    ColumnBuilder b_;
};

} // namespace

StatColumns sellClientSumColumns(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& lineRows,
                                 const fielddefs::FieldDefinitions& clientRows, bool financial)
{
    return SumColumns(headerRows, lineRows, clientRows, financial).build();
}

TStatSummary::Statement sellClientSumStatement()
{
    // The same constant names the bill count here, in build() and in sellClientSumFields(), which
    // keeps statement, column and field order in step.
    return clientSumStatement(deliveries::kBillTable, QStringLiteral("BILL_TYPE"), kBillCount, summedColumns());
}

const QStringList& sellClientSumFields()
{
    // Built once, at the first call: five leading names followed by the eight sums, 13 in all.
    // CLIENT_RECORD_ID is part of the order although SumColumns adds no column of its own for it.
    static const QStringList fields = [] {
        QStringList f{QStringLiteral("BILL_TYPE"), kClientId, kClientName, kBillCount, QStringLiteral("CLIENT_RECORD_ID")};
        return f + summedColumns();
    }();
    return fields;
}

} // namespace qz::stats

// Passes the base its names, captions and statement as one table. SELL_BILL_NUMBER contains
// neither of the `footed` fragments, whereas BILL_NUMBER_FIELD1 and BILL_SELL_MONEY each contain
// one.
TSellClientSumForm::TSellClientSumForm(QWidget* owner)
    : TStatClientSumForm(owner, {.form = QStringLiteral("SellClientSumForm"),
                                 .layoutTable = QStringLiteral("SYS_SELL_CLIENT_SUM_TABLE"),
                                 .findCaption = QStringLiteral("产品销售发货单据"),
                                 .findTable = qz::deliveries::kBillTable,
                                 .title = QStringLiteral("产品销售发货单据统计报表窗口"),
                                 .program = QStringLiteral("产品销售发货单据统计报表"),
                                 .statement = qz::stats::sellClientSumStatement(),
                                 .drillCaption = QStringLiteral("发货单明细资料"),
                                 .printCaption = QStringLiteral("设置产品销售发货单据统计报表(报表模版)"),
                                 // the amounts, not the bill count
                                 .footed = qz::stats::totalsUnder({QStringLiteral("NUMBER_FIELD"), QStringLiteral("_MONEY")}),
                                 .noClient = QStringLiteral("该单据没有客户资料")})
{
}

TSellClientSumForm::~TSellClientSumForm() = default;

// Loads the header and line rows. The client rows BuildColumns also needs are in
// ClientDefinitions, a member inherited from the base and not filled here.
void TSellClientSumForm::ReadDefinitions(qz::Database& db)
{
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillHeaderFieldTable);
    LineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillLineFieldTable);
    DecimalSetting(QStringLiteral("产品销售单据"), BillDecimals, BillRoundMode);
    DecimalSetting(QStringLiteral("产品销售单价"), PriceDecimals, PriceRoundMode);
}

qz::stats::StatColumns TSellClientSumForm::BuildColumns() const
{
    // gFinancialFormat is read at this moment, so a later change of it shows once the columns are
    // built again.
    return qz::stats::sellClientSumColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions, gFinancialFormat);
}

QStringList TSellClientSumForm::FieldOrder() const { return qz::stats::sellClientSumFields(); }

void TSellClientSumForm::ShowDrillDown()
{
    // The list lives on the stack for the length of the modal run. Source, definitions and decimal
    // settings are set before EnsureCreated so that they are in place when the window is created.
    TShowClientSellForm list;
    // The row's bills: its client and bill type under the region and find in force.
    list.Drill.Source = Summary.DrillDown();
    list.HeaderDefinitions = HeaderDefinitions;
    list.LineDefinitions = LineDefinitions;
    list.ClientDefinitions = ClientDefinitions;
    list.BillDecimals = BillDecimals;
    list.BillRoundMode = BillRoundMode;
    list.PriceDecimals = PriceDecimals;
    list.PriceRoundMode = PriceRoundMode;
    list.EnsureCreated();
    list.Rights = Rights; // the summary's: its print right prints the list
    ForceFocus(&list);
    qz::ui::execModal(list);
}

// Chooses the picker by field name; value and id go by reference, so the picker's choice returns
// through them. For the text fields gBillCaptions.value() gives an empty caption when none has
// been recorded.
void TSellClientSumForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    if (fieldName == QLatin1String("CLIENT_NAME")) {
        PickClientByName(value, id);
    } else if (fieldName == QLatin1String("CLIENT_PHONE")) {
        PhoneCondition(value, id, QStringLiteral("B"));
    } else if (fieldName == QLatin1String("BILL_TEXT_FIELD1")) {
        PickSellBillText1(value, id, gBillCaptions.value(fieldName));
    } else if (fieldName == QLatin1String("BILL_TEXT_FIELD2")) {
        PickSellBillText2(value, id, gBillCaptions.value(fieldName));
    } else if (fieldName == QLatin1String("BILL_TEXT_FIELD3")) {
        PickSellBillText3(value, id, gBillCaptions.value(fieldName));
    } else if (fieldName == QLatin1String("BILL_TEXT_FIELD4")) {
        PickSellBillText4(value, id, gBillCaptions.value(fieldName));
    } else {
        Pickers.Pick(value, id, fieldName); // client kind, employee
    }
}
