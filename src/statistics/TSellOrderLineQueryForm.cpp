// The order-line queries by client region and by product type.
#include "TSellOrderLineQueryForm.h"

#include "OrderBillViews.h"
#include "OrderFieldDefaults.h"
#include "OrderStatColumns.h"
#include "QZCodeTrees.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "StatDeliveryFind.h"
#include "StatProductCard.h"
#include "StatSeeding.h"
#include "StatTint.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductTypeForm.h"

#include <QPushButton>
#include <QToolButton>

namespace qz::stats {

namespace {

// Lists single sales-order lines for two windows that share one form and differ by an
// OrderLineQueryKind. The kind picks the tree, the alias its node narrows and the select text, all
// handed to Lines in the constructor. FormCreate seeds and loads the field definitions; FormShow
// turns them into columns under the user's rights and runs the first query. Cost and profit are
// not stored values: the select names the two columns and attachOrderLineGains computes them per
// row after opening. The card and order buttons act on the current row of Query.
const QString kCostPrice = QStringLiteral("DETAIL_ORDER_COST_PRICE");
const QString kCostMoney = QStringLiteral("ORDER_COST_MONEY");
const QString kGainMoney = QStringLiteral("ORDER_GAIN_MONEY");
const QString kTypeName = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kRegionName = QStringLiteral("CLIENT_REGION_NAME");

} // namespace

// The kind is a function-local static, built on first use, so the reference the form keeps as Kind
// stays valid for as long as a window can live. The fourth string goes to the grid layout, the
// fifth to the print call.
const OrderLineQueryKind& orderLinesByRegion()
{
    static const OrderLineQueryKind kind{QStringLiteral("TSellOrderClientRegionQueryForm"),
                                         QStringLiteral("产品销售订单分区查询管理窗口"), QStringLiteral("产品销售订单分区查询管理"),
                                         QStringLiteral("SellOrderClientRegionQueryForm"),
                                         QStringLiteral("SellOrderClientRegionQueryForm"), false};
    return kind;
}

// The layout name and the print index differ here, while the region kind uses one string for both;
// treat them as separate keys. The closing true selects the product-type tree and adds the region
// name to the select.
const OrderLineQueryKind& orderLinesByType()
{
    static const OrderLineQueryKind kind{QStringLiteral("TSellOrderEndproductTypeQueryForm"),
                                         QStringLiteral("产品销售订单分类查询管理窗口"), QStringLiteral("产品销售订单分类查询管理"),
                                         QStringLiteral("SellOrderEndproductTypeQueryForm"),
                                         QStringLiteral("SellOrderEndproductTypeQuery"), true};
    return kind;
}

// Profit is taken from the cost already rounded, so cost and profit add up to the amount due when
// that amount has no more decimals than the setting. With 2 decimals and a mode that rounds to
// nearest, 3 × 0.333 = 0.999 gives a cost of 1.00, and a due amount of 2.00 then gives a profit of
// 1.00, not 1.001.
LineGain orderLineGain(const QString& quantity, const QString& costPrice, const QString& taxedDue, int decimals,
                       const QString& mode)
{
    LineGain out;
    out.cost = RoundByMode(decimals, mode, MoneyToFloat(quantity) * MoneyToFloat(costPrice));
    out.gain = RoundByMode(decimals, mode, MoneyToFloat(taxedDue) - MoneyToFloat(out.cost));
    return out;
}

// An entry can serve the columns, the print list and the sort choices, and may be in one without
// the others: a hidden column can still be printed. The aliases used here (A line, B order, C
// client) have to exist in orderLineSelect.
StatColumns orderLineColumns(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& lineRows,
                             const fielddefs::FieldDefinitions& clientRows, bool byType, bool financial, bool currency)
{
    // Under the financial format only the three cost columns below take money
    // cells; the line's own money columns stay numbers as their rows define them.
    ColumnBuilder b(false, currency);
    const QString B = QStringLiteral("B"), C = QStringLiteral("C"), A = QStringLiteral("A");
    auto fixed = [&](TFieldsData f, const QString& sortClause, bool printed = true) {
        // The entry is moved into the builder last, so the sort choice and the print entry must
        // read its caption and name first. An empty clause gives no sort choice.
        if (!sortClause.isEmpty())
            b.sortBy(f.Caption, sortClause);
        if (printed)
            b.print(f.FieldName, f.Caption);
        b.add(std::move(f));
    };

    TFieldsData status = statusEntry(B);
    // The status column holds the label of the footer row; the order number below counts rows with
    // @Count. Rows are lines, so an order with three lines adds 3.
    status.Footer = QStringLiteral("合计");
    fixed(status, QString());

    // A caption already in the shared map wins over the header row's; what is inserted here
    // outlives this call.
    if (gOrderCaptions.value(QStringLiteral("CLIENT_NAME")).isEmpty())
        gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), headerCaption(headerRows, QStringLiteral("CLIENT_NAME")));
    TFieldsData number = columnEntry(QStringLiteral("ORDER_ID"),
                               programCaption(gOrderCaptions, QStringLiteral("ORDER_ID"), QString(), QStringLiteral("订单编号")),
                               15, "C", B, QStringLiteral("T"));
    number.Footer = QStringLiteral("@Count");
    fixed(number, QStringLiteral("B.ORDER_ID"));
    fixed(columnEntry(QStringLiteral("ORDER_DATE"),
                programCaption(gOrderCaptions, QStringLiteral("ORDER_DATE"), headerCaption(headerRows, QStringLiteral("ORDER_DATE")),
                               QStringLiteral("单据日期")),
                10, "D", B, QStringLiteral("D")),
          QStringLiteral("B.ORDER_DATE"));
    fixed(columnEntry(QStringLiteral("CLIENT_ID"),
                programCaption(gClientCaptions, QStringLiteral("CLIENT_ID"), clientCaption(clientRows, QStringLiteral("CLIENT_ID")),
                               QStringLiteral("客户编号")),
                15, "C", C, QStringLiteral("T")),
          QStringLiteral("C.CLIENT_ID"));
    fixed(columnEntry(QStringLiteral("CLIENT_NAME"),
                programCaption(gClientCaptions, QStringLiteral("CLIENT_NAME"),
                               clientCaption(clientRows, QStringLiteral("CLIENT_NAME")), QStringLiteral("客户名称")),
                20, "C", C, QStringLiteral("T")),
          QStringLiteral("C.CLIENT_NAME"));
    // Matches the select, which fetches CLIENT_REGION_NAME for the type window alone. The entry
    // keeps the default printed = true, so the region can still go into a print.
    if (byType) // found through the region picker, never shown
        fixed(columnEntry(kRegionName, QStringLiteral("客户区域"), 20, "C", QString(), QStringLiteral("BS"), false), QString());
    // The select fetches no kind name, hence the entry is hidden and kept off the print list; it
    // is there for the find. Without a kind caption in the client rows it is left out.
    if (const QString kind = clientCaption(clientRows, QStringLiteral("CLIENT_KIND_NAME")); !kind.isEmpty()) {
        TFieldsData f = columnEntry(QStringLiteral("CLIENT_KIND_NAME"), kind, 0, "C", C, QStringLiteral("ES"), false);
        f.FindValues = QStringLiteral("CLIENT_KIND_ID");
        fixed(f, QString(), false);
    }
    // Hidden as well, but printable, since the select does fetch B.BILL_ORDER_EMPLOYEE_NAME.
    if (const QString employee = headerCaption(headerRows, QStringLiteral("BILL_ORDER_EMPLOYEE_NAME")); !employee.isEmpty())
        fixed(columnEntry(QStringLiteral("BILL_ORDER_EMPLOYEE_NAME"), employee, 20, "C", B, QStringLiteral("DT"), false), QString());

    static const QStringList productColumns{QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("ENDPRODUCT_NAME"),
                                            QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("ENDPRODUCT_UNIT")};
    for (TFieldsData e : b.fromDefinitions(lineRows, A)) {
        const QString field = e.FieldName;
        if (productColumns.contains(field))
            e.FindType = QStringLiteral("T");
        captureOrderLineCaption(field, e.Caption);
        // A line row marked as sort key gets a sort choice on its A column. A field without a
        // definition row gives null here and no choice.
        const fielddefs::FieldDefinition* row = fielddefs::findDefinition(lineRows, field);
        if (row && row->orderType == fielddefs::kSortKey)
            b.sortBy(e.Caption, QStringLiteral("A.") + field);
        // The record id stays in the set as a hidden column without a find. It also marks the
        // place of the type name, added right after it, so definitions without a DETAIL_RECORD_ID
        // row yield no type column.
        const bool recordId = field == QLatin1String("DETAIL_RECORD_ID");
        if (recordId) {
            e.FindType.clear();
            e.Visible = false;
        }
        b.print(field, e.Caption);
        b.add(std::move(e));
        if (recordId)
            fixed(columnEntry(kTypeName, QStringLiteral("产品类别"), 0, "C", QString(), QStringLiteral("BS")), QString());
    }

    // The loop above has listed this price if the definitions have it; otherwise it is added under
    // a default caption, so it is printable once either way.
    if (!fielddefs::findDefinition(lineRows, QStringLiteral("DETAIL_REAL_ORDER_PRICE")))
        b.print(QStringLiteral("DETAIL_REAL_ORDER_PRICE"), QStringLiteral("实售单价"));
    // The cost group hangs on the DETAIL_ORDER_MONEY row: without it cost price, cost and profit
    // are left out whatever the currency right, which currencyColumn applies.
    if (fielddefs::findDefinition(lineRows, QStringLiteral("DETAIL_ORDER_MONEY"))) {
        for (const auto& [field, caption] : {std::pair{kCostPrice, QStringLiteral("成本价格")},
                                             std::pair{kCostMoney, QStringLiteral("成本金额")},
                                             std::pair{kGainMoney, QStringLiteral("销售利润")}}) {
            TFieldsData f = columnEntry(field, caption, 0, "C", QString(), QString());
            if (financial) { // the cost price too, though it is no "_MONEY" column
                f.MoneyCells = true;
                f.MoneyCellCount = kMoneyCells;
                f.DisplayWidth = kMoneyWidth;
            }
            b.currencyColumn(std::move(f));
        }
    }
    for (TFieldsData& audit : auditEntries(A))
        if (!audit.FieldName.startsWith(QLatin1String("VERIFY_"))) {
            // Name and caption are read before the next call moves the entry away.
            b.print(audit.FieldName, audit.Caption);
            b.add(std::move(audit));
        }

    StatColumns out = b.take();
    out.sort.fallback = QStringLiteral(" ORDER BY B.ORDER_DATE,B.ORDER_ID");
    return out;
}

// If quantity, cost price or due amount is missing from the result, neither field gets a
// calculation. The fields are looked up in the result just opened, which is why AfterOpen makes
// this call.
void attachOrderLineGains(DataSet& lines, int decimals, const QString& mode)
{
    Field* quantity = lines.findField(QStringLiteral("DETAIL_ORDER_NUMBER"));
    Field* price = lines.findField(QStringLiteral("DETAIL_ORDER_COST_PRICE"));
    Field* due = lines.findField(QStringLiteral("DETAIL_OTAX_SHOULD_MONEY"));
    if (!quantity || !price || !due)
        return;
    // Captures by value: Calculate runs after this method has returned, and a reference to
    // decimals or mode would dangle. The inputs come through valueOf, the reader handed to the
    // calculation. Cost and profit share this function, so the profit rests on the very cost that
    // is shown.
    auto gainOf = [=](const Field::FieldReader& valueOf) {
        auto text = [&](const Field* f) { return Field::textOf(f->kind(), valueOf(*f)); };
        return orderLineGain(text(quantity), text(price), text(due), decimals, mode);
    };
    if (Field* cost = lines.findField(kCostMoney))
        cost->Calculate = [gainOf](const Field::FieldReader& valueOf) -> QVariant { return gainOf(valueOf).cost.toDouble(); };
    if (Field* gain = lines.findField(kGainMoney))
        gain->Calculate = [gainOf](const Field::FieldReader& valueOf) -> QVariant { return gainOf(valueOf).gain.toDouble(); };
}

// Type and region names come from scalar subselects, so a line whose type is not in the type table
// stays in the result with a null name. The text ends inside the WHERE clause, so a condition can
// follow with AND.
QString orderLineSelect(bool byType, bool everyClient)
{
    QString sql = QStringLiteral(
        "SELECT C.CLIENT_ID,C.CLIENT_NAME,B.STATUS,B.ORDER_ID,B.ORDER_DATE,B.BILL_ORDER_EMPLOYEE_NAME,B.BILL_ORDER_OWE_MONEY,"
        "B.CLIENT_RECORD_ID,B.CLIENT_REGION_ID,A.*,(SELECT T.ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE T WHERE "
        "T.ENDPRODUCT_TYPE_ID = A.ENDPRODUCT_TYPE_ID) AS ENDPRODUCT_TYPE_NAME,");
    // Each fragment up to the calculated columns ends in a comma, which is why mid(1) below drops
    // the first character of their list.
    if (byType)
        sql += QStringLiteral("(SELECT R.CLIENT_REGION_NAME FROM QZ_CLIENT_REGION_TABLE R WHERE R.CLIENT_REGION_ID = "
                              "B.CLIENT_REGION_ID) AS CLIENT_REGION_NAME,");
    // Worked out per row once read (orderLineGain); the statement only names them.
    sql += Dialect::calculatedReals({kCostMoney, kGainMoney}).mid(1)
           + QStringLiteral(" FROM QZ_ORDER_DETAIL_TABLE A,QZ_ORDER_MASTER_TABLE B");
    // JOIN binds tighter than the comma in standard SQL, so the ON clause can see B but not A.
    // QZ_ORDER_MASTER_TABLE has to stay last in the FROM list above.
    if (everyClient)
        return sql + QStringLiteral(" LEFT JOIN QZ_CLIENT_TABLE C ON C.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID"
                                    " WHERE A.ORDER_RECORD_ID = B.ORDER_RECORD_ID");
    return sql + QStringLiteral(",QZ_CLIENT_TABLE C WHERE A.ORDER_RECORD_ID = B.ORDER_RECORD_ID AND B.CLIENT_RECORD_ID = "
                                "C.CLIENT_RECORD_ID");
}

// The first appearance of a name wins, so a header row goes before a line row of the same name.
// The cost price is skipped at its own row and placed after the taxed amount: the rows
// DETAIL_ORDER_COST_PRICE, DETAIL_OTAX_SHOULD_MONEY come out as amount, cost price, cost, profit.
// Without the taxed amount's row none of the three is listed.
QStringList orderLineFieldOrder(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& lineRows)
{
    QStringList order{QStringLiteral("STATUS"), QStringLiteral("CLIENT_ID")};
    for (const auto* rows : {&headerRows, &lineRows})
        for (const fielddefs::FieldDefinition& r : *rows)
            if (!order.contains(r.fieldName) && r.fieldName != kCostPrice) {
                order << r.fieldName;
                if (r.fieldName == QLatin1String("DETAIL_OTAX_SHOULD_MONEY"))
                    order << kCostPrice << kCostMoney << kGainMoney;
            }
    return order;
}

} // namespace qz::stats

// The node column differs in table as well as in name: the type is stored on the line (A), the
// region on the order (B). Both windows use one layout table and are told apart by layoutForm.
// Group clause and key list are empty because each row is a single line.
TSellOrderLineQueryForm::TSellOrderLineQueryForm(QWidget* owner, const qz::stats::OrderLineQueryKind& kind)
    : TQZDForm(owner),
      Kind(kind),
      Lines(*this, Panel1, Query, DS,
            {.tree = kind.byType ? qz::codetree::productTypes() : qz::codetree::clientRegions(),
             .nodeColumn = kind.byType ? QStringLiteral("ENDPRODUCT_TYPE_ID") : QStringLiteral("CLIENT_REGION_ID"),
             .nodeAlias = kind.byType ? QStringLiteral("A") : QStringLiteral("B"), .layoutForm = kind.layoutForm,
             .layoutTable = QStringLiteral("SYS_SELL_REGION_QUERY_TABLE"), .findCaption = QStringLiteral("产品销售订单明细"),
             .findTable = QStringLiteral("QZ_ORDER_DETAIL_TABLE")},
            {qz::stats::orderLineSelect(kind.byType), QString(), {}})
{
    // mid(1) drops the leading T: TSellOrderClientRegionQueryForm becomes
    // SellOrderClientRegionQueryForm. FormCreate passes the name whole to SeedAtCreation.
    qz::stats::SetUpStatisticsWindow(*this, kind.className.mid(1), kind.caption, kind.program);

    qz::stats::AddLineQueryStrip(*this, "相关订单资料");
    DBGrid1->SetSumListActive(true);
    DBGrid1->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        qz::stats::applyStatusTint(*Query, cell, state);
    };
    // Decimals and mode are read when the lambda runs, so it sees the values FormCreate stores
    // after this constructor.
    Lines.AfterOpen = [this] { qz::stats::attachOrderLineGains(*Query, BillDecimals, BillRoundMode); };
    qz::stats::ConnectFindAndPrint(*this);
}

TSellOrderLineQueryForm::~TSellOrderLineQueryForm() = default;

void TSellOrderLineQueryForm::FormCreate()
{
    qz::stats::CreateStatisticsWindow(*this, TreeList);
    qz::Database& db = qz::Database::get(DbName());
    // Seeding comes before the three loads; the other way round, tables still empty would load as
    // empty definitions and leave the window without line columns.
    qz::stats::SeedAtCreation(db, Kind.className);
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    LineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderLineFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, qz::fielddefs::ClientKind().table);
    DecimalSetting(QStringLiteral("产品销售单据"), BillDecimals, BillRoundMode);
    TreeList.BuildTree(Kind.byType ? QStringLiteral("产品类别") : QStringLiteral("客户区域"));
}

void TSellOrderLineQueryForm::FormShow()
{
    TQZDForm::FormShow(); // the rights: the cost columns follow the currency right
    // Field order and columns are in place before rows are read, and FirstFind comes before Open
    // so the first read follows its outcome.
    Query->setFieldOrder(qz::stats::orderLineFieldOrder(HeaderDefinitions, LineDefinitions));
    ApplyFieldSettings();
    Lines.FirstFind();
    Lines.Open();
}

// Works from the definitions already loaded, without reading them again. PrintFields, handed to
// UseColumns here, is what button_printClick passes on.
void TSellOrderLineQueryForm::ApplyFieldSettings()
{
    qz::stats::StatColumns built = qz::stats::orderLineColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions,
                                                              Kind.byType, gFinancialFormat, Rights.Currency);
    Lines.UseColumns(std::move(built), Columns, PrintFields);
}

void TSellOrderLineQueryForm::button_findClick()
{
    Lines.Find();
}

void TSellOrderLineQueryForm::button_printClick()
{
    qz::stats::ShowListPrint(Lines, Rights, *DBGrid1,
                             {.printIndex = Kind.printIndex,
                              .layoutCaption = QStringLiteral("设置产品销售订单明细(报表模版)"),
                              .reportName = QStringLiteral("产品销售订单明细"),
                              .fields = PrintFields,
                              .footed = qz::stats::totalsUnder({})});
}

void TSellOrderLineQueryForm::SpeedButton2Click()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // The order prints by the user's right in the order program, read as it opens, not by this window's.
    TRightFlags orders;
    // The print right found here is the one right carried over; the others in view keep their
    // defaults. Without the right to browse orders the method ends here.
    if (!qz::stats::MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), &orders))
        return;
    qz::orders::OrderViewOptions view;
    view.rights.Print = orders.Print;
    DecimalSetting(QStringLiteral("产品销售单价"), view.priceDecimals, view.priceMode);
    qz::orders::ShowOrderOfRow(this, SpeedButton2, *Query, view);
}

void TSellOrderLineQueryForm::SpeedButton4Click()
{
    qz::stats::ShowOrderDocumentsToBrowse(Query, Rights, SpeedButton4, this);
}

void TSellOrderLineQueryForm::SpeedButton1Click()
{
    qz::stats::ShowRowClientCard(this, SpeedButton1, *Query, ClientDefinitions, QStringLiteral("该单据没有客户资料"));
}

void TSellOrderLineQueryForm::SpeedButton5Click()
{
    qz::stats::ShowRowProductCard(this, SpeedButton5, *Query, ProductDefinitionsAsked);
}

void TSellOrderLineQueryForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    qz::stats::PickOrderLineFindValue(value, id, fieldName, Pickers);
}

TSellOrderClientRegionQueryForm::TSellOrderClientRegionQueryForm(QWidget* owner)
    : TSellOrderLineQueryForm(owner, qz::stats::orderLinesByRegion())
{
}

TSellOrderEndproductTypeQueryForm::TSellOrderEndproductTypeQueryForm(QWidget* owner)
    : TSellOrderLineQueryForm(owner, qz::stats::orderLinesByType())
{
}
