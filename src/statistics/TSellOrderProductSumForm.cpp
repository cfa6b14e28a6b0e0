// The order summaries per product type and per product, by region and by type.
#include "TSellOrderProductSumForm.h"

#include "OrderFieldDefaults.h"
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
#include "StatProductCard.h"
#include "StatSeeding.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZThread.h"
#include "TQZTreeView.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectShowEndproductForm.h"
#include "TSellOrderLineQueryForm.h"
#include "TShowSumClientSellOrderEndproductForm.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace qz::stats {

namespace {

// Sums order lines per product type or per product, for one node of a region or type tree and a
// find condition. Each view has its own query and grid: Summary drives Query and DBGrid2 for
// products, QyTypeSum feeds DBGrid1 for types, and RadioButton3 tells which view is current. Each
// view remembers the node it was read for, in ProductBuiltFor or TypeBuiltFor, and a new find
// clears both marks. Both views take their condition from Summary. Definitions, rights and the
// standard switch must be in place before the first fill in FormShow.
const QString kTypeName = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kCostMoney = QStringLiteral("ORDER_COST_MONEY");
const QString kGainMoney = QStringLiteral("ORDER_GAIN_MONEY");

// The sums of both results, in the order of the result.
const QStringList& summedLineColumns()
{
    // The SQL sums and the fields of the type rows are both made from this list, so a column added
    // here reaches both.
    static const QStringList columns{
        QStringLiteral("DETAIL_ORDER_NUMBER"),      QStringLiteral("DETAIL_ORDER_NUMBER_NEW"),
        QStringLiteral("DETAIL_ORDER_MONEY"),       QStringLiteral("DETAIL_OKICKBACK_MONEY"),
        QStringLiteral("DETAIL_ORDER_SHOULD_MONEY"), QStringLiteral("DETAIL_ORDER_TAX_MONEY"),
        QStringLiteral("DETAIL_OTAX_SHOULD_MONEY"), QStringLiteral("DETAIL_OUT_NUMBER"),
        QStringLiteral("DETAIL_OUT_NUMBER_NEW")};
    return columns;
}

// Completes a select that so far holds the key columns, and ends inside the WHERE so a condition
// can follow. Cost is a sum of unrounded products, whereas the line query rounds each line: three
// lines of 1 × 0.333 give 0.999 here, but 0.99 there at 2 decimals rounded to nearest. SUM skips
// nulls, so a line without a cost price adds nothing to the cost while its taxed amount still
// counts in the profit.
QString sumsAndGain()
{
    return sumsOf(summedLineColumns()) + QStringLiteral(",SUM(A.DETAIL_ORDER_COST_PRICE * A.DETAIL_ORDER_NUMBER) AS ORDER_COST_MONEY,"
                                "(SUM(A.DETAIL_OTAX_SHOULD_MONEY) - SUM(A.DETAIL_ORDER_COST_PRICE * A.DETAIL_ORDER_NUMBER)) "
                                "AS ORDER_GAIN_MONEY FROM QZ_ORDER_DETAIL_TABLE A,QZ_ORDER_MASTER_TABLE B "
                                "WHERE A.ORDER_RECORD_ID = B.ORDER_RECORD_ID");
}

// The heads of the client conditions: the find dialog appends the comparison and ")".
const QString kClientIdHead = QStringLiteral("B.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_ID ");
const QString kClientNameHead =
    QStringLiteral("B.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_NAME ");
const QString kClientKindHead =
    QStringLiteral("B.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_KIND_ID ");

// The find entries over the order and its client that stand before the line rows.
void addFixedFindEntries(ColumnBuilder& b, const fielddefs::FieldDefinitions& headerRows,
                         const fielddefs::FieldDefinitions& clientRows)
{
    // These entries get no print or sort entry: the grouped result has no order or client columns,
    // so they serve the find.
    const QString B = QStringLiteral("B");
    TFieldsData status = statusEntry(B);
    status.Footer = QStringLiteral("合计");
    b.add(status);
    // As in the line query, a caption already in the shared map is kept.
    if (gOrderCaptions.value(QStringLiteral("CLIENT_NAME")).isEmpty())
        gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), headerCaption(headerRows, QStringLiteral("CLIENT_NAME")));
    b.add(columnEntry(QStringLiteral("ORDER_ID"),
                      programCaption(gOrderCaptions, QStringLiteral("ORDER_ID"), headerCaption(headerRows, QStringLiteral("ORDER_ID")),
                                     QStringLiteral("单据编号")),
                      15, "C", B, QStringLiteral("T")));
    b.add(columnEntry(QStringLiteral("ORDER_DATE"),
                      programCaption(gOrderCaptions, QStringLiteral("ORDER_DATE"),
                                     headerCaption(headerRows, QStringLiteral("ORDER_DATE")), QStringLiteral("订单日期")),
                      10, "D", B, QStringLiteral("D")));
    const QString number = programCaption(gClientCaptions, QStringLiteral("CLIENT_ID"),
                                          clientCaption(clientRows, QStringLiteral("CLIENT_ID")), QStringLiteral("客户编号"));
    const QString name = programCaption(gClientCaptions, QStringLiteral("CLIENT_NAME"),
                                        clientCaption(clientRows, QStringLiteral("CLIENT_NAME")), QStringLiteral("客户名称"));
    // The statement does not join the client table, so a condition head stands in place of the
    // field name and the alias stays empty. For a number equal to 'K1' the finished condition ends
    // in WHERE CLIENT_ID = 'K1'). A subselect cannot multiply the lines, so it leaves the sums
    // unaffected.
    b.add(columnEntry(kClientIdHead, number, 20, "C", QString(), QStringLiteral("LS"), false));
    b.add(columnEntry(kClientNameHead, name, 20, "C", QString(), QStringLiteral("LS"), false));
    if (const QString kind = clientRows.empty() ? QString() : clientCaption(clientRows, QStringLiteral("CLIENT_KIND_NAME"));
        !kind.isEmpty()) {
        // Here the head goes into FindValues and the field name stays a plain name: the caption is
        // that of the kind's name, while the condition compares CLIENT_KIND_ID.
        TFieldsData f = columnEntry(QStringLiteral("CLIENT_KIND_NAME"), kind, 0, "C", QString(), QStringLiteral("ELS"), false);
        f.FindValues = kClientKindHead;
        b.add(f);
    }
    if (const QString employee = headerCaption(headerRows, QStringLiteral("BILL_ORDER_EMPLOYEE_NAME")); !employee.isEmpty())
        b.add(columnEntry(QStringLiteral("BILL_ORDER_EMPLOYEE_NAME"), employee, 20, "C", B, QStringLiteral("DT"), false));
}

void footSum(TFieldsData& e) { e.Footer = QStringLiteral("@Sum"); }

} // namespace

// A function-local static, so a reference to it stays valid while the program runs. The two print
// indexes keep the settings of the type view and the product view apart.
const OrderProductSumKind& orderSumsByRegion()
{
    static const OrderProductSumKind kind{QStringLiteral("TSellOrderClientRegionSumForm"),
                                          QStringLiteral("产品销售订单分区统计报表窗口"), QStringLiteral("产品销售订单分区统计报表"),
                                          QStringLiteral("1SellOrderClientRegionSum"), QStringLiteral("2SellOrderClientRegionSum"),
                                          false};
    return kind;
}

const OrderProductSumKind& orderSumsByType()
{
    static const OrderProductSumKind kind{QStringLiteral("TSellOrderEndproductTypeSumForm"),
                                          QStringLiteral("产品销售订单分类统计报表窗口"), QStringLiteral("产品销售订单分类统计报表"),
                                          QStringLiteral("1SellOrderEndproductTypeSum"),
                                          QStringLiteral("2SellOrderEndproductTypeSum"), true};
    return kind;
}

// One pass over the line rows builds two column sets. The product set goes through b, which also
// gathers its print list and sort choices; the type set is collected by hand in out. What is
// changed on e before typeEntry is copied reaches both sets, later changes just the product set,
// so the order of the steps matters.
OrderProductSumColumns orderProductSumColumns(const fielddefs::FieldDefinitions& headerRows,
                                              const fielddefs::FieldDefinitions& lineRows,
                                              const fielddefs::FieldDefinitions& clientRows, const OrderProductSumOptions& options)
{
    ColumnBuilder b(options.financial, options.currency);
    addFixedFindEntries(b, headerRows, clientRows);
    OrderProductSumColumns out;
    auto typePrint = [&out](const QString& field, const QString& caption) {
        out.typePrints.push_back({field, caption, QStringLiteral("D"), false, true});
    };
    // Six of the nine summed columns. DETAIL_ORDER_NUMBER_NEW, DETAIL_OUT_NUMBER and
    // DETAIL_OUT_NUMBER_NEW are summed as well, but get no print or sort entry here.
    static const QStringList printedSums{QStringLiteral("DETAIL_ORDER_NUMBER"), QStringLiteral("DETAIL_ORDER_MONEY"),
                                         QStringLiteral("DETAIL_OKICKBACK_MONEY"), QStringLiteral("DETAIL_ORDER_SHOULD_MONEY"),
                                         QStringLiteral("DETAIL_ORDER_TAX_MONEY"), QStringLiteral("DETAIL_OTAX_SHOULD_MONEY")};

    for (TFieldsData e : b.fromDefinitions(lineRows, QStringLiteral("A"))) {
        const QString field = e.FieldName;
        if (isMoneyColumn(field))
            footSum(e);
        // Gives price columns the financial cells explicitly, and before the copy below, so both
        // grids show them alike.
        if (options.financial && field.contains(QLatin1String("_PRICE"))) {
            e.MoneyCells = true;
            e.MoneyCellCount = kMoneyCells;
            e.DisplayWidth = kMoneyWidth;
        }
        captureOrderLineCaption(field, e.Caption);
        TFieldsData typeEntry = e;
        // In the grouped result a number is a sum over lines, so it gets a total in both sets and
        // loses its find entry in the product set.
        if (e.TypeLetter == QLatin1String("N")) {
            footSum(e);
            footSum(typeEntry);
            e.FindType.clear();
        }
        const bool recordId = field == QLatin1String("DETAIL_RECORD_ID");
        if (recordId) {
            e.FindType.clear();
            e.Visible = false;
        }
        const QString caption = e.Caption;
        // The keys sort by their A column, being in the GROUP BY. The number column carries the
        // footer label and the name column the count of rows.
        if (field == QLatin1String("ENDPRODUCT_ID")) {
            e.FindType = QStringLiteral("T");
            e.Footer = QStringLiteral("合计");
            b.print(field, caption);
            b.sortBy(caption, QStringLiteral("A.ENDPRODUCT_ID"));
        } else if (field == QLatin1String("ENDPRODUCT_NAME")) {
            e.FindType = QStringLiteral("T");
            e.Footer = QStringLiteral("@Count");
            b.print(field, caption);
            b.sortBy(caption, QStringLiteral("A.ENDPRODUCT_NAME"));
        } else if (field == QLatin1String("ENDPRODUCT_STANDARD")) {
            // Must agree with orderProductSumStatement, which groups by the standard under the
            // same switch.
            if (options.standard) {
                e.FindType = QStringLiteral("T");
                b.print(field, caption);
                b.sortBy(caption, QStringLiteral("A.ENDPRODUCT_STANDARD"));
            } else {
                e.Visible = false; // it carries the name
            }
        } else if (field == QLatin1String("ENDPRODUCT_UNIT")) {
            e.FindType.clear();
            // Printed under the shared unit caption in place of the row's own, and without a sort
            // choice.
            b.print(field, gUnitCaption);
        } else if (printedSums.contains(field)) {
            // Has to come after the numeric branch above, which clears the find type; this column
            // gets it back.
            if (field == QLatin1String("DETAIL_ORDER_MONEY")) {
                e.TypeLetter = QStringLiteral("N");
                e.FindType = QStringLiteral("T");
            }
            b.print(field, caption);
            typePrint(field, caption);
            // Sorts by the bare alias, which is the sum. With an A. prefix it would name the
            // column of a single line, which is not in the GROUP BY.
            b.sortBy(caption, field);
        }
        b.add(std::move(e));
        out.type.push_back(std::move(typeEntry));
        // The type name follows the record id in both sets; without a DETAIL_RECORD_ID row neither
        // set has it. In the type set it carries the footer label, as the product number does in
        // the other.
        if (recordId) {
            b.add(columnEntry(kTypeName, QStringLiteral("产品类别"), 0, "C", QString(), QStringLiteral("BS")));
            TFieldsData t = columnEntry(kTypeName, QStringLiteral("产品类别"), 0, "C", QString(), QStringLiteral("BS"));
            t.Footer = QStringLiteral("合计");
            out.type.push_back(t);
            typePrint(kTypeName, QStringLiteral("产品类别"));
        }
    }
    for (const auto& [field, caption] : {std::pair{kCostMoney, QStringLiteral("成本金额")}, std::pair{kGainMoney, QStringLiteral("销售利润")}}) {
        TFieldsData f = columnEntry(field, caption, 0, "C", QString(), QString());
        footSum(f);
        if (options.financial) {
            f.MoneyCells = true;
            f.MoneyCellCount = kMoneyCells;
            f.DisplayWidth = kMoneyWidth;
        }
        // Without the currency right cost and profit are missing from both sets and both print
        // lists; the statement sums them in either case.
        if (!options.currency)
            continue;
        // Copied to the type set first, because currencyColumn below takes f by move.
        out.type.push_back(f);
        typePrint(field, caption);
        b.currencyColumn(std::move(f));
    }
    out.product = b.take();
    out.product.sort.fallback = QStringLiteral(" ORDER BY A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,DETAIL_ORDER_NUMBER,DETAIL_ORDER_MONEY");
    return out;
}

// With the standard off, products that share number, name and unit fall into one row: 5 pieces of
// standard M6 and 7 of M8 are two rows with the switch on, and one row of 12 with it off. The name
// is then selected a second time as ENDPRODUCT_STANDARD, so the result has the same columns in
// both cases.
TStatSummary::Statement orderProductSumStatement(bool standard)
{
    const QString keys = standard ? QStringLiteral("A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,A.ENDPRODUCT_STANDARD,A.ENDPRODUCT_UNIT")
                                  : QStringLiteral("A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,A.ENDPRODUCT_UNIT");
    const QString select = standard ? keys : QStringLiteral("A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,A.ENDPRODUCT_NAME AS "
                                                            "ENDPRODUCT_STANDARD,A.ENDPRODUCT_UNIT");
    // Pairs each key of the result with the line column it came from, the way back from a summary
    // row to its lines. Select, GROUP BY and this list have to change together.
    GroupKeys grouped{{QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("A.ENDPRODUCT_ID")},
                      {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("A.ENDPRODUCT_NAME")},
                      {QStringLiteral("ENDPRODUCT_UNIT"), QStringLiteral("A.ENDPRODUCT_UNIT")}};
    // Left out when the switch is off: the result column then holds the name, and matching that
    // against A.ENDPRODUCT_STANDARD would miss the lines.
    if (standard)
        grouped.push_back({QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("A.ENDPRODUCT_STANDARD")});
    return {QStringLiteral("SELECT ") + select + sumsAndGain(), QStringLiteral(" GROUP BY ") + keys, grouped};
}

// Belongs with orderTypeSumGroupBy, whose grouping has to cover the type id and name selected
// here.
QString orderTypeSumSelect()
{
    return QStringLiteral("SELECT A.ENDPRODUCT_TYPE_ID,") + typeNameColumn() + sumsAndGain();
}

QString orderTypeSumGroupBy() { return typeGroupBy(); }

// The type rows get their fields declared in advance, when the constructor creates QyTypeSum.
// Taking the sums from the same list as the SQL keeps the names equal.
std::vector<TStatTypeRows::Column> orderTypeSumFields()
{
    std::vector<TStatTypeRows::Column> fields{{kTypeName, FieldKind::String, 50},
                                              {QStringLiteral("ENDPRODUCT_TYPE_ID"), FieldKind::String, 16}};
    for (const QString& c : summedLineColumns())
        fields.push_back({c, FieldKind::Float});
    for (const QString& c : {QStringLiteral("ORDER_NUMBER_FIELD1"), QStringLiteral("ORDER_NUMBER_FIELD2"), kCostMoney, kGainMoney})
        fields.push_back({c, FieldKind::Float});
    return fields;
}

QStringList orderProductSumFieldOrder(const fielddefs::FieldDefinitions& lineRows)
{
    // The header rows are passed empty, as the result has no order columns. The type name goes
    // right after the record id, its place in the column sets; without that row indexOf gives -1
    // and nothing is inserted.
    QStringList order = orderLineFieldOrder({}, lineRows);
    if (const qsizetype at = order.indexOf(QStringLiteral("DETAIL_RECORD_ID")); at >= 0)
        order.insert(at + 1, kTypeName);
    return order;
}

} // namespace qz::stats

// Besides the product grid that comes with Summary, a second grid and query are set up by hand for
// the type rows. The tree's handlers are wrapped, not replaced, so the tree keeps doing its own
// work and the type view follows it.
TSellOrderProductSumForm::TSellOrderProductSumForm(QWidget* owner, const qz::stats::OrderProductSumKind& kind)
    : TQZDForm(owner),
      Kind(kind),
      Summary(*this, Panel1, Query, DS,
              {.tree = kind.byType ? qz::codetree::productTypes() : qz::codetree::clientRegions(),
               .nodeColumn = kind.byType ? QStringLiteral("ENDPRODUCT_TYPE_ID") : QStringLiteral("CLIENT_REGION_ID"),
               .nodeAlias = kind.byType ? QStringLiteral("A") : QStringLiteral("B"),
               // Both windows keep one layout per user and grid.
               .layoutForm = QStringLiteral("SellOrderClientRegionSumForm2"), .layoutTable = QStringLiteral("SYS_SELL_TYPE_SUM_TABLE"),
               .findCaption = QStringLiteral("产品销售订单"), .findTable = QStringLiteral("QZ_ORDER_DETAIL_TABLE")},
              // Replaced at creation, once the switch is read.
              qz::stats::orderProductSumStatement(false))
{
    qz::stats::SetUpStatisticsWindow(*this, kind.className.mid(1), kind.caption, kind.program);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));

    // The per-type grid stands where the per-product one does; one is shown at a time.
    QyTypeSum = new qz::stats::TStatTypeRows(qz::stats::orderTypeSumFields(), this);
    QyTypeSum->setObjectName(QStringLiteral("QyTypeSum"));
    const qz::stats::SideGrid side = qz::stats::AddSideGrid(TreeList, Panel1, *QyTypeSum, QStringLiteral("DSTypeSum"),
                                                            QStringLiteral("DBGrid1"));
    DSTypeSum = side.source;
    DBGrid1 = side.grid;
    DBGrid1->SaveOrder = true;
    // Ends in 1 where the product grid's layout name ends in 2; both use the same table, so the
    // names must differ.
    DBGrid1->LayoutFormName = QStringLiteral("SellOrderClientRegionSumForm1");
    DBGrid1->LayoutTable = QStringLiteral("SYS_SELL_TYPE_SUM_TABLE");
    DBGrid1->DataBaseName = DbName();
    // Matches RadioButton3 being checked below: the window starts in the type view.
    DBGrid2->hide();
    QZThread = new TQZThread(this);

    RadioButton3 = TreeList.AddStripButton<QRadioButton>(QStringLiteral("RadioButton3"), QStringLiteral("按产品类别汇总"), 130);
    RadioButton4 = TreeList.AddStripButton<QRadioButton>(QStringLiteral("RadioButton4"), QStringLiteral("按产品名称汇总"), 130);
    RadioButton3->setChecked(true);
    SpeedButton4 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton4"), QStringLiteral("产品销售订单明细"), 137);
    SpeedButton5 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton5"), QStringLiteral("产品详细资料"), 137);

    // The per-product result is read only while its grid is chosen; the node
    // it was read for is kept across the per-type grid.
    TreeList.OnOpen = [this, run = std::move(TreeList.OnOpen)] {
        // In the type view no products are read, and OpenedId goes back to the node of the kept
        // rows. With products read for node 01 and node 02 then clicked, it is 01 again, so the
        // old rows are not taken for those of 02.
        if (ByTypeGrid()) {
            TreeList.OpenedId = ProductBuiltFor;
            return;
        }
        // Cleared before the read and set after it: if run() throws, the mark stays empty and the
        // rows count for no node.
        ProductBuiltFor.clear();
        run();
        ProductBuiltFor = TreeList.OpenedId;
    };
    QZTreeView->OnChange = [this, select = std::move(QZTreeView->OnChange)](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
        qz::guarded([&] {
            // The tree's own handler goes first, so FillTypeSummary works with the new node.
            // shown_ holds the fill back until FormShow has prepared the type query, since
            // building the tree can change the node earlier.
            select(current, previous);
            if (shown_ && TreeList.Node)
                FillTypeSummary();
        });
    };
    qz::stats::ConnectFindAndPrint(*this);
    OnClick(RadioButton3, [this] { RadioButton3Click(); });
    OnClick(RadioButton4, [this] { RadioButton4Click(); });
    OnClick(SpeedButton4, [this] { SpeedButton4Click(); });
    OnClick(SpeedButton5, [this] { SpeedButton5Click(); });
}

TSellOrderProductSumForm::~TSellOrderProductSumForm() = default;

// The radio button is the record of which view is current; the other methods ask it, not the
// visibility of the grids.
bool TSellOrderProductSumForm::ByTypeGrid() const { return RadioButton3->isChecked(); }

void TSellOrderProductSumForm::FormCreate()
{
    qz::stats::CreateStatisticsWindow(*this, TreeList);
    DBGrid1->LayoutUserId = gCurrentUserId;
    // QyTypeSum is created apart from Summary, so it is given its database separately.
    QyTypeSum->setDatabaseName(DbName());
    qz::Database& db = qz::Database::get(DbName());
    // The switch goes into a shared variable that the statement, the columns and the product
    // button depend on. The constructor's statement assumed it off and is replaced here before
    // anything is opened.
    gStandardInSummaries = AutoIdEnabled(QStringLiteral("产品规格字段"));
    Summary.SetStatement(qz::stats::orderProductSumStatement(gStandardInSummaries));
    // Seed first, then load, or empty definition tables would be loaded as they are.
    qz::stats::SeedAtCreation(db, Kind.className);
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    LineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderLineFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, qz::fielddefs::ClientKind().table);
    TreeList.BuildTree(Kind.byType ? QStringLiteral("产品类别") : QStringLiteral("客户区域"));
}

void TSellOrderProductSumForm::FormShow()
{
    TQZDForm::FormShow(); // the rights: cost and profit follow the currency right
    // Query, field order and columns are prepared before any data. The product result is not
    // opened by this method; it waits for its radio button.
    PrepareQuery(*QyTypeSum);
    const QStringList order = qz::stats::orderProductSumFieldOrder(LineDefinitions);
    Query->setFieldOrder(order);
    QyTypeSum->setFieldOrder(order);
    ApplyFieldSettings();
    layoutButtons();
    Summary.FirstFind();
    // Set after FirstFind, so a node change during the find starts no fill of its own; the call
    // below does that work once.
    shown_ = true;
    if (Summary.ShowsNothing)
        QyTypeSum->ShowEmpty();
    else
        FillTypeSummary();
    TreeList.ShowCaption();
}

void TSellOrderProductSumForm::ApplyFieldSettings()
{
    qz::stats::OrderProductSumColumns built = qz::stats::orderProductSumColumns(
        HeaderDefinitions, LineDefinitions, ClientDefinitions,
        {.standard = gStandardInSummaries, .financial = gFinancialFormat, .currency = Rights.Currency});
    // TypeColumns is a member because the query and the grid are given its address below, so it
    // must outlive their use of it. A second call refills the same object.
    TypeColumns = std::move(built.type);
    TypePrintFields = std::move(built.typePrints);
    Summary.UseColumns(std::move(built.product), Columns, PrintFields);
    QyTypeSum->SetFieldsData(&TypeColumns);
    DBGrid1->SetFieldsData(&TypeColumns);
}

void TSellOrderProductSumForm::layoutButtons()
{
    // The product of a row only beside the per-product grid: its card with
    // the standard switch on, else the records of its number and name.
    SpeedButton5->setVisible(!ByTypeGrid());
}

// Does nothing in the product view, so callers need not check. Rows already read for the same node
// are reused, which spares a query when the user switches between views. Whatever changes the
// condition must therefore clear TypeBuiltFor first, as button_findClick does.
void TSellOrderProductSumForm::FillTypeSummary()
{
    if (!ByTypeGrid())
        return;
    DBGrid2->hide();
    DBGrid1->show();
    // Refreshes the caption on each way out from here, the early returns and a throw included.
    qz::Finally caption([this] { TreeList.ShowCaption(); });
    // An active result is left as it is, so a caller that wants the old rows gone closes it
    // beforehand.
    if (Summary.ShowsNothing) {
        if (!QyTypeSum->active())
            QyTypeSum->ShowEmpty();
        return;
    }
    if (QyTypeSum->active() && TypeBuiltFor == NodeId)
        return;
    // Stays empty until Fill has returned; after a fill that throws, the next call reads again.
    TypeBuiltFor.clear();
    // Kept along with the rows, so SpeedButton4Click lists lines under the same condition as the
    // sums on show.
    TypeCondition = Summary.Current();
    qz::Database& db = qz::Database::get(DbName());
    // Node and condition become a list of conditions, and Fill gets one select and grouping to use
    // with them. Kind.byType tells whether NodeId is a product type or a region.
    const std::vector<qz::stats::Condition> steps =
        qz::stats::typeFillSteps(db, NodeId, Kind.byType, Kind.byType, QStringLiteral("A.ENDPRODUCT_TYPE_ID"), TypeCondition);
    QyTypeSum->Fill(qz::stats::orderTypeSumSelect(), qz::stats::orderTypeSumGroupBy(), steps, QZThread);
    TypeBuiltFor = NodeId;
}

// The counterpart of FillTypeSummary, likewise without effect in the other view. The node mark is
// kept by the wrapped OnOpen, not here.
void TSellOrderProductSumForm::BuildProductSummaryQuery()
{
    if (ByTypeGrid())
        return;
    DBGrid1->hide();
    DBGrid2->show();
    Summary.Open();
}

// Both radio handlers call their fill without a check, since a fill returns at once unless its own
// view is chosen. The product button is shown or hidden first.
void TSellOrderProductSumForm::RadioButton3Click()
{
    layoutButtons();
    FillTypeSummary();
}

void TSellOrderProductSumForm::RadioButton4Click()
{
    layoutButtons();
    BuildProductSummaryQuery();
}

void TSellOrderProductSumForm::button_findClick()
{
    // A find made beside the per-type grid keeps the per-product order.
    const QString sort = SortSql;
    // If no find is taken, the method ends before a mark is cleared, and both results remain
    // usable.
    if (!Summary.TakeFind())
        return;
    if (ByTypeGrid())
        SortSql = sort;
    // The new condition makes both results stale, the one out of view too; with its mark empty it
    // is not mistaken for current when its view is chosen.
    TypeBuiltFor.clear();
    ProductBuiltFor.clear();
    if (ByTypeGrid()) {
        // Closed first because FillTypeSummary leaves an active result alone when ShowsNothing is
        // set; the rows of the previous find would stay on screen.
        QyTypeSum->CloseData();
        FillTypeSummary();
    } else {
        BuildProductSummaryQuery();
    }
}

void TSellOrderProductSumForm::button_printClick()
{
    const qz::stats::ExcelTotals footed = qz::stats::totalsUnder({}); // neither view's export has totals
    // Prints the view on show. Query, grid, print index and field list have to come from the same
    // view, as the two have different columns.
    if (ByTypeGrid())
        qz::stats::ShowSummaryPrint(Rights, *QyTypeSum, *DBGrid1,
                                    {.printIndex = Kind.typePrintIndex,
                                     .layoutCaption = QStringLiteral("设置产品销售分类统计报表(单表报表模版)"),
                                     .reportName = QStringLiteral("产品销售分类统计报表"),
                                     .fields = TypePrintFields,
                                     .footed = footed});
    else
        qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid2,
                                    {.printIndex = Kind.productPrintIndex,
                                     .layoutCaption = QStringLiteral("设置产品销售订单明细统计报表(单表报表模版)"),
                                     .reportName = QStringLiteral("产品销售订单明细统计报表"),
                                     .fields = PrintFields,
                                     .footed = footed});
}

void TSellOrderProductSumForm::SpeedButton4Click()
{
    const bool byType = ByTypeGrid();
    TQZQuery* rows = byType ? static_cast<TQZQuery*>(QyTypeSum) : Query;
    // A closed or empty result has no current row whose lines could be listed.
    if (!rows->active() || rows->isEmpty())
        return;
    // The list runs modally inside this call. The button is disabled meanwhile, and Finally
    // enables it again even if something below throws.
    SpeedButton4->setEnabled(false);
    qz::Finally enable([this] { SpeedButton4->setEnabled(true); });
    TShowSumClientSellOrderEndproductForm list;
    // The type rows do not belong to Summary, so their source is put together by hand: the rows,
    // the condition they were filled under, and the key. A row of type 0102 thus leads to the
    // lines whose A.ENDPRODUCT_TYPE_ID is 0102.
    if (byType)
        list.Drill.Source = {QyTypeSum, TypeCondition, {{QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("A.ENDPRODUCT_TYPE_ID")}}};
    else
        list.Drill.Source = Summary.DrillDown();
    // View and definitions are handed over before EnsureCreated; the rights follow after it and
    // before the list is shown.
    list.ByType = byType;
    list.HeaderDefinitions = HeaderDefinitions;
    list.LineDefinitions = LineDefinitions;
    list.ClientDefinitions = ClientDefinitions;
    list.EnsureCreated();
    list.Rights.Print = Rights.Print; // the summary's print right prints the list
    list.Rights.Currency = Rights.Currency;
    ForceFocus(&list);
    qz::ui::execModal(list);
}

void TSellOrderProductSumForm::SpeedButton5Click()
{
    if (ByTypeGrid())
        return;
    // With the switch off a row can merge several standards under one number and name, so it does
    // not stand for a single product card.
    if (gStandardInSummaries)
        qz::stats::ShowRowProductCard(this, SpeedButton5, *Query, ProductDefinitionsAsked);
    else
        qz::stats::ShowRowProductRecords(this, SpeedButton5, *Query, DbName(), ProductDefinitionsAsked);
}

// Uses the same picking as the line query; the choice comes back through the three references.
void TSellOrderProductSumForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    qz::stats::PickOrderLineFindValue(value, id, fieldName, Pickers);
}

// The two window classes add no behaviour; the kind they pass on is the whole difference.
TSellOrderClientRegionSumForm::TSellOrderClientRegionSumForm(QWidget* owner)
    : TSellOrderProductSumForm(owner, qz::stats::orderSumsByRegion())
{
}

TSellOrderEndproductTypeSumForm::TSellOrderEndproductTypeSumForm(QWidget* owner)
    : TSellOrderProductSumForm(owner, qz::stats::orderSumsByType())
{
}
