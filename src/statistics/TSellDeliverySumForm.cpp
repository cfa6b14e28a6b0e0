// The delivery summary per product type and per product.
#include "TSellDeliverySumForm.h"

#include "BillRules.h"
#include "DeliveryFieldDefaults.h"
#include "HeaderColumnParts.h"
#include "OrderStatColumns.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "StatDeliveryFind.h"
#include "StatDeliveryLines.h"
#include "StatProductCard.h"
#include "StatSeeding.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZThread.h"
#include "TQZTreeView.h"
#include "TSelectShowEndproductForm.h"
#include "TShowEndProductForm.h"
#include "TShowSumClientSellEndproductForm.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace qz::stats {

namespace {

// Sums the delivery lines in one window with two views: per product type, filled into QyTypeSum in
// steps over the type tree, and per product, run into Query by the summary's own statement. A tree
// selection, a find or a radio button leads to FillTypeSummary or BuildProductSummaryQuery,
// depending on the radio button checked. Both views use the same selected node and find condition,
// and each remembers the node it was last filled for, so that switching back need not read again.
// FormCreate loads the definitions, and FormShow turns them into columns before it opens the
// summary.
const QString kTypeId = QStringLiteral("ENDPRODUCT_TYPE_ID");
const QString kTypeName = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kRecordId = QStringLiteral("DETAIL_RECORD_ID");
const QString kProductId = QStringLiteral("ENDPRODUCT_ID");
const QString kProductName = QStringLiteral("ENDPRODUCT_NAME");
const QString kStandard = QStringLiteral("ENDPRODUCT_STANDARD");
const QString kUnit = QStringLiteral("ENDPRODUCT_UNIT");
// The client statement heads of the find dialog: constants, the value follows.
const QString kClientIdHead = QStringLiteral("B.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_ID ");
const QString kClientNameHead = QStringLiteral("B.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_NAME ");
// Goes into FindValues of the client kind entry, whereas the two heads above stand in as field
// names. In all three the bracket of the subquery stays open for the text that follows.
const QString kClientKindHead = QStringLiteral("B.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_KIND_ID");

// Ends inside the WHERE clause, so further conditions can follow with AND. The joins are inner
// ones: a line counts only if its bill and that bill's client both exist.
const QString kFrom = QStringLiteral(" FROM QZ_SELL_DETAIL_TABLE A,QZ_SELL_MASTER_TABLE B,QZ_CLIENT_TABLE C"
                                     " WHERE A.BILL_RECORD_ID = B.BILL_RECORD_ID AND B.CLIENT_RECORD_ID = C.CLIENT_RECORD_ID");

// The shown copies of the sums, in the order of deliverySumColumns().
const QStringList& shownSums()
{
    // Dropping the leading N gives the stored name for five of the seven. The other two are stored
    // as DETAIL_SEKICKBACK_MONEY and DETAIL_STAX_SHOULD_MONEY, so code that needs the stored
    // column asks storedLineColumn() instead of cutting the name.
    static const QStringList fields{QStringLiteral("NDETAIL_SELL_NUMBER"),       QStringLiteral("NDETAIL_SELL_NUMBER_NEW"),
                                    QStringLiteral("NDETAIL_SELL_MONEY"),        QStringLiteral("NDETAIL_SELL_KICKBACK_MONEY"),
                                    QStringLiteral("NDETAIL_SELL_SHOULD_MONEY"), QStringLiteral("NDETAIL_SELL_TAX_MONEY"),
                                    QStringLiteral("NDETAIL_SELL_TAX_SHOULD_MONEY")};
    return fields;
}

// Both selects append this text directly after their last key column, so it has to bring its own
// leading comma.
QString sums()
{
    return sumsOf(deliverySumColumns());
}

// The find type comes before the alias here. An entry made with shown left false serves the find
// dialog without a visible grid column.
TFieldsData entry(const QString& field, const QString& caption, int width, const char* type, const char* find,
                  const char* alias, const QString& footer = {}, bool shown = false)
{
    TFieldsData f = qz::bills::columnEntry(field, caption, width, type, find, alias, shown, false);
    f.Footer = footer;
    return f;
}

// A caption already recorded program-wide wins over the definitions; one found in the definitions
// is recorded for later callers. The fixed text is returned but not recorded, so a definition read
// later can still supply the caption.
QString storedCaption(QHash<QString, QString>& captions, const fielddefs::FieldDefinitions& rows, const QString& field,
                      const QString& fixed)
{
    QString caption = captions.value(field);
    if (caption.isEmpty()) {
        const fielddefs::FieldDefinition* row = fielddefs::findDefinition(rows, field);
        caption = row ? row->displayName : QString();
        if (!caption.isEmpty())
            captions.insert(field, caption);
    }
    return caption.isEmpty() ? fixed : caption;
}

// The find-only entries before the line columns: bill, client and the tree the window does not have.
void addFindEntries(ColumnBuilder& b, const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& clients,
                    const DeliverySumOptions& options)
{
    TFieldsData status = entry(QStringLiteral("STATUS"), QStringLiteral("状态"), 8, "C", "B", "B", QStringLiteral("合计"));
    status.FindValues = QStringLiteral("未审核;已审核");
    b.add(status);
    TFieldsData type = entry(QStringLiteral("BILL_TYPE"), QStringLiteral("单据类别"), 8, "C", "B", "B", QStringLiteral("@Count"));
    type.FindValues = QStringLiteral("销售发货;销售退货");
    b.add(type);
    b.add(entry(QStringLiteral("BILL_ID"), storedCaption(gBillCaptions, header, QStringLiteral("BILL_ID"), QStringLiteral("单据编号")),
                15, "C", "T", "B"));
    b.add(entry(QStringLiteral("BILL_DATE"),
                storedCaption(gBillCaptions, header, QStringLiteral("BILL_DATE"), QStringLiteral("单据日期")), 10, "D", "D", "B"));
    const QString clientId = storedCaption(gClientCaptions, clients, QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
    const QString clientName = storedCaption(gClientCaptions, clients, QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
    // Client number and name each come as a pair with one caption: the plain field without a find
    // type, and an entry whose field name is the opened subquery, which does the searching.
    b.add(entry(QStringLiteral("CLIENT_ID"), clientId, 15, "C", "", ""));
    b.add(entry(kClientIdHead, clientId, 20, "C", "LS", ""));
    b.add(entry(QStringLiteral("CLIENT_NAME"), clientName, 20, "C", "", ""));
    b.add(entry(kClientNameHead, clientName, 20, "C", "LS", ""));
    // By region this call is made for its side effect: it records the header's CLIENT_NAME caption
    // in gBillCaptions and the result is dropped. The region needs no find entry there, as the
    // tree already chooses it; by type the else branch offers it.
    if (options.byRegion)
        storedCaption(gBillCaptions, header, QStringLiteral("CLIENT_NAME"), QString());
    else
        b.add(entry(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), 20, "C", "BS", ""));
    const QString kind = clientCaption(clients, QStringLiteral("CLIENT_KIND_NAME"));
    // A client kind without a caption gets no find entry.
    if (!kind.isEmpty()) {
        TFieldsData f = entry(QStringLiteral("CLIENT_KIND_NAME"), kind, 0, "C", "ELS", "");
        f.FindValues = kClientKindHead;
        b.add(f);
    }
    if (const fielddefs::FieldDefinition* row = fielddefs::findDefinition(header, QStringLiteral("BILL_EMPLOYEE_NAME")))
        b.add(entry(row->fieldName, row->displayName, 20, "C", "DT", "B"));
}

} // namespace

const QStringList& deliverySumColumns()
{
    static const QStringList columns{QStringLiteral("DETAIL_SELL_NUMBER"),       QStringLiteral("DETAIL_SELL_NUMBER_NEW"),
                                     QStringLiteral("DETAIL_SELL_MONEY"),        QStringLiteral("DETAIL_SEKICKBACK_MONEY"),
                                     QStringLiteral("DETAIL_SELL_SHOULD_MONEY"), QStringLiteral("DETAIL_SELL_TAX_MONEY"),
                                     QStringLiteral("DETAIL_STAX_SHOULD_MONEY")};
    return columns;
}

// Builds both views' columns in one pass over the line definitions: each row yields e for the
// per-product set and a copy t for the per-type set. The find entries go into the product set
// alone, and the type set's entries have their find type cleared.
DeliverySumColumnSets deliverySumColumnSets(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                                            const fielddefs::FieldDefinitions& clients, const DeliverySumOptions& options)
{
    ColumnBuilder product(options.financial, false);
    ColumnBuilder type(options.financial, false);
    addFindEntries(product, header, clients, options);
    auto typeNameEntry = [&](const char* find) {
        return entry(kTypeName, QStringLiteral("产品类别"), 0, "C", find, "", QStringLiteral("合计"), true);
    };
    for (TFieldsData e : product.fromDefinitions(lines, QStringLiteral("A"))) {
        const QString field = e.FieldName;
        const QString caption = e.Caption;
        if (field == kProductId || field == kProductName || field == kStandard)
            gProductCaptions.insert(field, caption);
        else if (field == QLatin1String("SELL_TEXT_FIELD1") || field == QLatin1String("SELL_TEXT_FIELD2"))
            gBillCaptions.insert(field, caption);
        e.Visible = true;
        // A number column is not searched under its own name; the sums get a separate finder entry
        // further down.
        if (e.TypeLetter == QLatin1String("N"))
            e.FindType.clear();
        // Copied before the branches below change e, so footers, hiding and find types meant for
        // the product view do not reach the type view.
        TFieldsData t = e;
        t.FindType.clear();
        const QString stored = storedLineColumn(field);
        // The row of the line's record number is hidden in both views and marks the place of the
        // type name. ApplyFieldSettings puts ENDPRODUCT_TYPE_NAME after the same row, so the two
        // have to change together.
        if (field == kRecordId) {
            e.Visible = false;
            t.Visible = false;
            product.add(std::move(e));
            type.add(std::move(t));
            if (options.byRegion)
                product.add(typeNameEntry("BS"));
            type.add(typeNameEntry(""));
            type.print(kTypeName, QStringLiteral("产品类别"));
            continue;
        }
        // With the standard switched on it is treated like number and name: searched, printed and
        // sorted under alias A of the lines.
        if (field == kProductId || field == kProductName || (field == kStandard && options.standard)) {
            e.FindType = QStringLiteral("T");
            if (field == kProductId)
                e.Footer = QStringLiteral("合计");
            else if (field == kProductName)
                e.Footer = QStringLiteral("@Count");
            product.print(field, gProductCaptions.value(field, caption));
            product.sortBy(caption, QStringLiteral("A.") + field);
        } else if (field == kStandard) {
            // Without the switch the standard is not told apart: hidden everywhere.
            e.Visible = false;
            e.FindType.clear();
        } else if (field == kUnit) {
            e.FindType.clear();
            // A program-wide unit caption, when set, replaces the defined one in print; the grid
            // keeps the defined one.
            product.print(field, gUnitCaption.isEmpty() ? caption : gUnitCaption);
        } else if (shownSums().contains(field)) {
            // Found by the stored column, which sums to the same signed value.
            TFieldsData finder = entry(stored, caption, 0, "N", "T", "A");
            // One row becomes two product columns. NDETAIL_SELL_MONEY is shown without a find
            // type, and a hidden DETAIL_SELL_MONEY with the same caption carries the search; the
            // sort choice uses the stored name as well, since the shown copy is calculated after
            // the rows are read.
            e.FindType.clear();
            product.add(std::move(e));
            product.add(std::move(finder));
            product.print(field, caption);
            product.sortBy(caption, stored);
            type.add(std::move(t));
            type.print(field, caption);
            continue;
        }
        product.add(std::move(e));
        type.add(std::move(t));
    }
    DeliverySumColumnSets out{product.take(), type.take()};
    // The two sums break ties between rows of equal number and name. They carry no table alias
    // because they name summed result columns, not columns of the line table.
    out.product.sort.fallback = QStringLiteral(" ORDER BY A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,DETAIL_SELL_NUMBER,DETAIL_SELL_MONEY");
    return out;
}

QString deliveryTypeSumSelect()
{
    return QStringLiteral("SELECT A.ENDPRODUCT_TYPE_ID,") + typeNameColumn() + sums() + kFrom;
}

QString deliveryTypeSumGroupBy() { return typeGroupBy(); }

// Type number and name, the seven stored sums, then the seven shown copies: 16 fields. The select
// does not return the copies; attachSumCopies gives them their values after opening.
std::vector<TStatTypeRows::Column> deliveryTypeSumFields()
{
    std::vector<TStatTypeRows::Column> fields{{kTypeId, FieldKind::String, 16}, {kTypeName, FieldKind::String, 50}};
    for (const QStringList* names : {&deliverySumColumns(), &shownSums()})
        for (const QString& c : *names)
            fields.push_back({c, FieldKind::Float});
    return fields;
}

// With the switch on, a product delivered as 3 of one standard and 4 of another gives two rows;
// with it off, one row of 7. The name then stands in under the alias ENDPRODUCT_STANDARD, so the
// result has the same fields either way, and the views hide that column.
TStatSummary::Statement deliveryProductSumStatement(bool standard)
{
    QString select = QStringLiteral("SELECT A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,")
        + (standard ? QStringLiteral("A.ENDPRODUCT_STANDARD") : QStringLiteral("A.ENDPRODUCT_NAME AS ENDPRODUCT_STANDARD"))
        + QStringLiteral(",A.ENDPRODUCT_UNIT") + sums();
    // The shown copies are worked out as the rows are read.
    select += Dialect::calculatedReals(shownSums());
    // The keys pair each result field with its line column and must match the GROUP BY. Without
    // the switch the standard is left out, because the row's value there is the product name and
    // would match no stored standard.
    GroupKeys keys{{kProductId, QStringLiteral("A.ENDPRODUCT_ID")}, {kProductName, QStringLiteral("A.ENDPRODUCT_NAME")}};
    if (standard)
        keys.push_back({kStandard, QStringLiteral("A.ENDPRODUCT_STANDARD")});
    keys.push_back({kUnit, QStringLiteral("A.ENDPRODUCT_UNIT")});
    return {select + kFrom,
            standard ? QStringLiteral(" GROUP BY A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,A.ENDPRODUCT_STANDARD,A.ENDPRODUCT_UNIT ")
                     : QStringLiteral(" GROUP BY A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME,A.ENDPRODUCT_UNIT "),
            keys};
}

} // namespace qz::stats

namespace {

// The shown copies read their stored sums.
void attachSumCopies(qz::DataSet& rows)
{
    // The lambda keeps a pointer to the stored field of this data set, so it is attached again
    // after each opening. A copy whose stored column is absent is left without a calculation.
    for (qz::Field* f : rows.fields())
        if (f->fieldName().startsWith(QLatin1String("NDETAIL_")))
            if (qz::Field* stored = rows.findField(qz::stats::storedLineColumn(f->fieldName())))
                f->Calculate = [stored](const qz::Field::FieldReader& valueOf) { return valueOf(*stored); };
}

} // namespace

// Summary's statement depends on StandardInSummaries, and members are initialised in the order of
// their declaration, so the switch has to be declared before Summary. The initialiser reads the
// parameter config, not config_, which is set last.
TSellDeliverySumForm::TSellDeliverySumForm(const Config& config, QWidget* owner)
    : TQZDForm(owner),
      StandardInSummaries(AutoIdEnabled(QStringLiteral("产品规格字段"))),
      Summary(*this, Panel1, Query, DS,
              {.tree = config.tree, .nodeColumn = config.nodeColumn, .nodeAlias = config.nodeAlias,
               .layoutForm = config.formName + QLatin1Char('2'), .layoutTable = QStringLiteral("SYS_SELL_TYPE_SUM_TABLE"),
               .findCaption = QStringLiteral("产品销售发货"), .findTable = qz::deliveries::kBillLineTable},
              qz::stats::deliveryProductSumStatement(StandardInSummaries)),
      config_(config)
{
    qz::stats::SetUpStatisticsWindow(*this, config.formName, config.caption, config.programName);

    // The per-type grid takes the per-product grid's place; one of them is shown.
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    QyTypeSum = new qz::stats::TStatTypeRows(qz::stats::deliveryTypeSumFields(), this);
    QyTypeSum->setObjectName(QStringLiteral("QyTypeSum"));
    DSTypeSum = new TQZDataSource(this);
    DSTypeSum->setObjectName(QStringLiteral("DSTypeSum"));
    DSTypeSum->setDataSet(QyTypeSum);
    DSTypeSum->setAutoEdit(false);
    QyTypeSum->QZDS = DSTypeSum;
    DBGrid1 = new TQZNDBGrid(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DSTypeSum);
    DBGrid1->FullRows = true;
    DBGrid1->SaveOrder = true;
    // The two grids share one layout table; the suffix 1 here and 2 in Summary's options keep
    // their saved layouts apart.
    DBGrid1->LayoutFormName = config.formName + QLatin1Char('1');
    DBGrid1->LayoutTable = QStringLiteral("SYS_SELL_TYPE_SUM_TABLE");
    DBGrid1->DataBaseName = DbName();
    DBGrid1->SetSumListActive(true);
    QyTypeSum->SetDBNGride(DBGrid1);
    grids_ = new QStackedWidget(Panel1);
    // replaceWidget returns the layout item of the replaced widget and leaves it to the caller,
    // hence the delete. The grid itself lives on and moves into the stack below.
    delete Panel1->layout()->replaceWidget(DBGrid2, grids_);
    grids_->addWidget(DBGrid1);
    grids_->addWidget(DBGrid2);

    SpeedButton4 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton4"), QStringLiteral("产品销售发货明细"), 130);
    SpeedButton5 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton5"), QStringLiteral("产品详细资料"), 130);
    // The radio bar, centred under the buttons.
    auto* radios = new QWidget(Panel1);
    auto* radioBox = new QHBoxLayout(radios);
    radioBox->setContentsMargins(0, 0, 0, 0);
    RadioButton3 = new QRadioButton(QStringLiteral("按产品类别汇总"), radios);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4 = new QRadioButton(QStringLiteral("按产品名称汇总"), radios);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    radioBox->addStretch();
    radioBox->addWidget(RadioButton3);
    radioBox->addSpacing(24);
    radioBox->addWidget(RadioButton4);
    radioBox->addStretch();
    // Checked before the toggled signals are connected, so that construction does not start a
    // fill. The two buttons exclude each other because they share a parent.
    RadioButton3->setChecked(true);
    // Looks for the box layout that holds the button strip and appends the radio bar to it, so the
    // bar stands below the buttons.
    for (int i = 0; i < Panel1->layout()->count(); ++i)
        if (auto* right = qobject_cast<QBoxLayout*>(Panel1->layout()->itemAt(i)->layout()))
            if (right->indexOf(TreeList.Strip) >= 0)
                right->addWidget(radios);

    // The tree's selection rebuilds the view shown; the per-product statement is the summary's.
    productRun_ = TreeList.OnOpen;
    TreeList.OnOpen = [this] {
        TreeList.Forget(); // each view remembers its own node
        if (RadioButton3->isChecked())
            FillTypeSummary();
        else
            BuildProductSummaryQuery();
    };
    Query->AfterOpen = [](qz::DataSet& d) { attachSumCopies(d); };
    QyTypeSum->AfterOpen = [](qz::DataSet& d) { attachSumCopies(d); };

    qz::stats::ConnectFindAndPrint(*this);
    OnClick(SpeedButton4, [this] { SpeedButton4Click(); });
    OnClick(SpeedButton5, [this] { SpeedButton5Click(); });
    // Clicks and the arrow keys alike switch the view.
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            qz::guarded([this] { RadioButton3Click(); });
    });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            qz::guarded([this] { RadioButton4Click(); });
    });
    placeButtons();
}

TSellDeliverySumForm::~TSellDeliverySumForm() = default;

void TSellDeliverySumForm::FormCreate()
{
    qz::stats::CreateStatisticsWindow(*this, TreeList);
    DBGrid1->LayoutUserId = gCurrentUserId;
    QyTypeSum->setDatabaseName(DbName());
    qz::Database& db = qz::Database::get(DbName());
    // Seeding comes before the three loads, so that rows it adds are among those read.
    // metaObject() is virtual: a derived window such as TSellClientRegionSumForm seeds under its
    // own class name.
    qz::stats::SeedAtCreation(db, metaObject()->className());
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillHeaderFieldTable);
    LineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillLineFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, qz::fielddefs::ClientKind().table);
    TreeList.BuildTree(config_.rootCaption);
}

// The columns must be in place before Summary.Open() reads rows into them, and the first find
// comes before it so that its condition already applies.
void TSellDeliverySumForm::FormShow()
{
    TQZDForm::FormShow();
    PrepareQuery(*QyTypeSum);
    ApplyFieldSettings();
    Summary.FirstFind();
    Summary.Open();
}

void TSellDeliverySumForm::ApplyFieldSettings()
{
    qz::stats::DeliverySumColumnSets built = qz::stats::deliverySumColumnSets(
        HeaderDefinitions, LineDefinitions, ClientDefinitions,
        {.byRegion = config_.byRegion, .standard = StandardInSummaries, .financial = gFinancialFormat});
    // Moved into members because the data set and the grid are given the address of TypeColumns
    // below; a local list would be gone when this method returns.
    TypeColumns = std::move(built.type.fields);
    TypePrintFields = std::move(built.type.prints);
    // Both views in the order of the line definitions.
    QStringList order;
    for (const qz::fielddefs::FieldDefinition& row : LineDefinitions) {
        order << row.fieldName;
        if (row.fieldName == QLatin1String("DETAIL_RECORD_ID"))
            order << QStringLiteral("ENDPRODUCT_TYPE_NAME");
    }
    QyTypeSum->setFieldOrder(order);
    Summary.UseColumns(std::move(built.product), ProductColumns, ProductPrintFields, order);
    QyTypeSum->SetFieldsData(&TypeColumns);
    DBGrid1->SetFieldsData(&TypeColumns);
}

// By type the result is the find condition alone, since the node reaches the type view through
// TypeSteps. By region the node's code range is added, except at level 0, where the root stands
// for all regions.
qz::stats::Condition TSellDeliverySumForm::nodeCondition() const
{
    qz::stats::Condition c;
    c.found(FindCondition);
    if (config_.byRegion && TreeList.NodeLevel() > 0)
        c.codeRange(QStringLiteral("B.CLIENT_REGION_ID"), SelectedNodeId);
    return c;
}

std::vector<qz::stats::Condition> TSellDeliverySumForm::TypeSteps() const
{
    // By type the node's own type comes first and its children follow; by
    // region there is no such row, and the top-level types follow.
    return qz::stats::typeFillSteps(qz::Database::get(DbName()), SelectedNodeId, !config_.byRegion, !config_.byRegion,
                                    QStringLiteral("A.ENDPRODUCT_TYPE_ID"), nodeCondition());
}

void TSellDeliverySumForm::showView(bool perType)
{
    grids_->setCurrentWidget(perType ? DBGrid1 : DBGrid2);
    TreeList.ShowCaption();
}

// The product button needs a row that names a product, which the per-type rows do not have.
void TSellDeliverySumForm::placeButtons() { SpeedButton5->setVisible(RadioButton4->isChecked()); }

void TSellDeliverySumForm::FillTypeSummary()
{
    if (!RadioButton3->isChecked())
        return;
    // Runs on each way out below, so the grid is switched and the caption refreshed also when
    // nothing is read again or an exception passes through.
    qz::Finally shown([this] { showView(true); });
    // Going to the other view and back with the tree still on the same node, say 01, shows the
    // rows already there instead of repeating the whole walk.
    if (QyTypeSum->active() && TypeSummaryNodeId == SelectedNodeId)
        return;
    TypeSummaryNodeId = SelectedNodeId;
    // The summary is in a state where it shows no rows, so the type view is opened empty instead
    // of walking the tree.
    if (Summary.ShowsNothing) {
        QyTypeSum->ShowEmpty();
        return;
    }
    std::vector<qz::stats::Condition> steps;
    try {
        steps = TypeSteps();
    } catch (...) {
        QyTypeSum->ShowEmpty(); // no rows of another node stay
        throw;
    }
    TQZThread progress(this);
    progress.Caption = QStringLiteral("正在统计数据，请稍候......");
    progress.Kind = TOptionKind::crFind;
    // Whatever the walk reached is shown, also after a failure.
    QyTypeSum->Fill(qz::stats::deliveryTypeSumSelect(), qz::stats::deliveryTypeSumGroupBy(), steps, &progress,
                    qz::stats::TStatTypeRows::OnFailure::ShowReached);
}

void TSellDeliverySumForm::BuildProductSummaryQuery()
{
    if (!RadioButton4->isChecked())
        return;
    qz::Finally shown([this] { showView(false); });
    // The same shortcut as in FillTypeSummary, with a remembered node of its own, so that a fill
    // of one view does not mark the other as current.
    if (Query->active() && ProductSummaryNodeId == SelectedNodeId)
        return;
    ProductSummaryNodeId = SelectedNodeId;
    productRun_();
    // Repeated after each run, because opening may bring the field back visible. Without the
    // switch its value is a copy of the product name and would read as a wrong standard.
    if (Query->active() && !StandardInSummaries)
        if (qz::Field* f = Query->findField(QStringLiteral("ENDPRODUCT_STANDARD")))
            f->setVisible(false);
}

void TSellDeliverySumForm::button_findClick()
{
    // False means no new find was taken; rows and remembered nodes then stay as they are.
    if (!Summary.TakeFind())
        return;
    TypeSummaryNodeId.clear();
    ProductSummaryNodeId.clear();
    if (RadioButton3->isChecked())
        FillTypeSummary();
    else
        BuildProductSummaryQuery();
}

void TSellDeliverySumForm::RadioButton3Click()
{
    // The buttons follow the new view before the fill, which may take long or throw.
    placeButtons();
    FillTypeSummary();
}

void TSellDeliverySumForm::RadioButton4Click()
{
    placeButtons();
    BuildProductSummaryQuery();
}

void TSellDeliverySumForm::button_printClick()
{
    const bool perType = RadioButton3->isChecked();
    // The leading N matters: the stored DETAIL_ sums do not contain this fragment, so a value is
    // not totalled under both of its names.
    const qz::stats::ExcelTotals footed = qz::stats::totalsUnder({QStringLiteral("NDETAIL")}); // both views: the lines' signed sums
    if (perType)
        qz::stats::ShowSummaryPrint(Rights, *QyTypeSum, *DBGrid1,
                                    {.printIndex = config_.printIndexType,
                                     .layoutCaption = QStringLiteral("设置产品销售发货分类统计报表(单表报表模版)"),
                                     .reportName = QStringLiteral("产品销售发货分类统计报表"),
                                     .fields = TypePrintFields,
                                     .footed = footed});
    else
        qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid2,
                                    {.printIndex = config_.printIndexProduct,
                                     .layoutCaption = QStringLiteral("设置产品销售发货明细统计报表(单表报表模版)"),
                                     .reportName = QStringLiteral("产品销售发货明细统计报表"),
                                     .fields = ProductPrintFields,
                                     .footed = footed});
}

void TSellDeliverySumForm::SpeedButton4Click()
{
    const bool perType = RadioButton3->isChecked();
    // The cast gives both branches one pointer type. From here on the rows are those of the view
    // in front, and an unopened or empty one has no current row to list.
    TQZQuery* rows = perType ? static_cast<TQZQuery*>(QyTypeSum) : Query;
    if (!rows->active() || rows->isEmpty())
        return;
    // Disabled while the modal list is open, so that a second click cannot start another; the
    // Finally enables it again also after an exception.
    SpeedButton4->setEnabled(false);
    qz::Finally enable([this] { SpeedButton4->setEnabled(true); });
    TShowSumClientSellEndproductForm lines;
    lines.Drill.Source = Summary.DrillDown();
    // DrillDown() describes the summary's own product rows, so for the type view the source is
    // pointed at QyTypeSum, whose current row names the type. ByType tells the list which kind of
    // row it gets.
    if (perType)
        lines.Drill.Source.rows = rows;
    lines.ByType = perType;
    lines.HeaderDefinitions = HeaderDefinitions;
    lines.LineDefinitions = LineDefinitions;
    lines.ClientDefinitions = ClientDefinitions;
    lines.EnsureCreated();
    lines.Rights = Rights; // the summary's print right prints the lines
    ForceFocus(&lines);
    qz::ui::execModal(lines);
}

void TSellDeliverySumForm::SpeedButton5Click()
{
    if (!RadioButton4->isChecked() || !Query->active() || Query->isEmpty())
        return;
    // With the standard told apart a row stands for one product record and its card can be shown.
    // Otherwise one row may cover several standards, and the list of matching records opens
    // instead. Both calls share ProductDefinitionsAsked, so the question of seeding is settled
    // once per window.
    if (StandardInSummaries) {
        qz::stats::ShowRowProductCard(this, SpeedButton5, *Query, ProductDefinitionsAsked);
        return;
    }
    qz::stats::ShowRowProductRecords(this, SpeedButton5, *Query, DbName(), ProductDefinitionsAsked);
}

void TSellDeliverySumForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // All fields go to the shared delivery pickers. The three references let the picker write its
    // choice straight back to the find dialog.
    Pickers.Pick(value, id, fieldName);
}
