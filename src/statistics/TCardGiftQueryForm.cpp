// The gift statistics.
#include "TCardGiftQueryForm.h"

#include "GiftRecords.h"
#include "OrderStatColumns.h"
#include "QZCodeTrees.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZText.h"
#include "QZUi.h"
#include "StatColumns.h"
#include "StatDeliveryFind.h"
#include "TFindFormDialog.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TSelectClientGiftShowForm.h"
#include "TSelectEmployeeForm.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <tuple>

namespace qz::stats {

namespace {

// Sums gift records per gift name or per client, under a region node and a find condition, in two
// grids of which one is shown at a time. The free functions build columns, statements and sort
// orders; the window runs the gift-name view through Summary and TreeList, and the client view
// through its own query in runClients. GiftRanWith and ClientRanWith hold the condition key each
// view was last read under, so switching views can show rows again, while a new find clears both.
// FormCreate fills captions and columns before FormShow takes the first find and reads. The
// records behind a row open in a modal window.
const QString kJoin = QStringLiteral(" FROM QZ_CLIENT_GIFT_TABLE A,QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
// The aliases are also the field names in addSums and in the ORDER BY clauses of orders(), so a
// renamed sum has to change in all three places.
const QString kSums = QStringLiteral(
    "COUNT(*) AS GIFT_COUNT,SUM(A.GIFT_NUMBER) AS GIFT_NUMBER,SUM(A.GIFT_MONEY) AS GIFT_MONEY,"
    "SUM(A.GIFT_INTEGRAL) AS GIFT_INTEGRAL");
// kJoin already carries the WHERE, so a further condition has to be joined on with " AND ", as
// SpeedButton4Click does.
const QString kRecordsSelect = QStringLiteral("SELECT A.*,B.CLIENT_ID,B.CLIENT_NAME") + kJoin;
const QString kRecordsOrder = QStringLiteral(" ORDER BY A.GIFT_DATE,A.GIFT_ID");

// The four summed columns of both grids.
void addSums(TFieldsDataArray& columns)
{
    const std::pair<const char*, const char*> sums[] = {
        {"GIFT_COUNT", "赠送次数"}, {"GIFT_NUMBER", "赠送数量"}, {"GIFT_MONEY", "礼品价值"}, {"GIFT_INTEGRAL", "消费积分"}};
    for (const auto& [field, caption] : sums) {
        TFieldsData f = columnEntry(QString::fromLatin1(field), QString::fromUtf8(caption), 15, "N", QString(), QString());
        f.Footer = QStringLiteral("@Sum");
        // Only the money column is widened and drawn as ledger cells; the other three keep the
        // width of 15 given above.
        if (f.FieldName == QLatin1String("GIFT_MONEY")) {
            // Ledger cells whatever the money format says.
            f.DisplayWidth = 26;
            f.MoneyCells = true;
            f.MoneyCellCount = 13;
        }
        columns.push_back(std::move(f));
    }
}

// Captions and clauses run in parallel: askOrder takes the clause at the position of the caption
// chosen, so both lists must be changed together. `key` is the qualified grouping column. With
// "A.GIFT_NAME" the second clause becomes " ORDER BY GIFT_COUNT DESC,A.GIFT_NAME,GIFT_MONEY
// DESC,GIFT_INTEGRAL DESC".
GiftOrders orders(const QString& first, const QString& key)
{
    // Shared by the first three orders only. The last two sort by money or points first, and would
    // name that column twice if the tail were added.
    const QString tail = QStringLiteral(",GIFT_MONEY DESC,GIFT_INTEGRAL DESC");
    return {{first, QStringLiteral("按赠送次数排序"), QStringLiteral("按赠送数量排序"), QStringLiteral("按礼品价值排序"),
             QStringLiteral("按消费积分排序")},
            {QStringLiteral(" ORDER BY %1,GIFT_NUMBER DESC").arg(key) + tail,
             QStringLiteral(" ORDER BY GIFT_COUNT DESC,%1").arg(key) + tail,
             QStringLiteral(" ORDER BY GIFT_NUMBER DESC,%1").arg(key) + tail,
             QStringLiteral(" ORDER BY GIFT_MONEY DESC,%1,GIFT_NUMBER DESC,GIFT_INTEGRAL DESC").arg(key),
             QStringLiteral(" ORDER BY GIFT_INTEGRAL DESC,%1,GIFT_NUMBER DESC,GIFT_MONEY DESC").arg(key)}};
}

// "排序选择窗口" over a view's five orders: the chosen clause, or `order` kept on cancel.
void askOrder(const GiftOrders& o, QString& order)
{
    const int chosen = ChooseOf5(1, o.captions.at(0), o.captions.at(1), o.captions.at(2), o.captions.at(3),
                                 o.captions.at(4), QStringLiteral("排序选择窗口"));
    // Answers count from 1, list positions from 0: answer 3 takes clauses.at(2), the order by
    // GIFT_NUMBER. An answer outside 1 to 5 changes nothing, so an order that was empty stays
    // empty.
    if (chosen >= 1 && chosen <= o.clauses.size())
        order = o.clauses.at(chosen - 1);
}

} // namespace

// The aliases A and B are those of kJoin, the gift records and the clients. A field given the
// wrong one would name a column its table may not have.
TFieldsDataArray giftFindFields(const GiftClientCaptions& captions, const QStringList& contactCaptions)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), t = QStringLiteral("T"), d = QStringLiteral("D");
    TFieldsDataArray f;
    TFieldsData status = columnEntry(QStringLiteral("STATUS"), QStringLiteral("状态"), 0, "C", a, QStringLiteral("B"));
    status.FindValues = QStringLiteral("已赠送;未赠送");
    f.push_back(status);
    f.push_back(columnEntry(QStringLiteral("GIFT_ID"), QStringLiteral("赠送编号"), 0, "C", a, t));
    f.push_back(columnEntry(QStringLiteral("GIFT_DATE"), QStringLiteral("赠送日期"), 0, "D", a, d));
    f.push_back(columnEntry(QStringLiteral("CLIENT_ID"), captions.id, 20, "C", b, t));
    f.push_back(columnEntry(QStringLiteral("CLIENT_NAME"), captions.name, 30, "C", b, t));
    f.push_back(columnEntry(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), 20, "C", QString(), QString()));
    const std::pair<const char*, QString> contacts[] = {
        {"CLIENT_RELATION_NAME", t}, {"CLIENT_PHONE", QStringLiteral("BS")}, {"CLIENT_ADD", t}};
    // Captions are matched by position: 0 contact, 1 phone, 2 address. value() yields an empty
    // string past the end, so a short list leaves fields out instead of failing; an empty caption
    // at 1 drops the phone alone.
    for (int i = 0; i < 3; ++i) {
        const QString caption = contactCaptions.value(i);
        if (caption.isEmpty())
            continue;
        const auto& [field, find] = contacts[i];
        // The phone is found only through its pop-up, which writes the condition.
        f.push_back(columnEntry(QString::fromLatin1(field), caption, 20, "C", i == 1 ? QString() : b, find));
    }
    const std::tuple<const char*, const char*, const char*, const char*> gifts[] = {
        {"GIFT_NAME", "礼品名称", "C", "DT"},   {"GIFT_PRICE", "礼品单价", "C", "DT"}, {"GIFT_NUMBER", "赠送数量", "N", "T"},
        {"GIFT_MONEY", "礼品价值", "N", "T"},   {"GIFT_INTEGRAL", "消费积分", "N", "T"}, {"NOTE", "备注", "C", "T"},
        {"VERIFY_NAME", "审核人员", "C", "T"}, {"VERIFY_DATE", "审核日期", "D", "D"}, {"CREATE_NAME", "建档人员", "C", "T"},
        {"CREATE_DATE", "建档日期", "D", "D"}, {"EDIT_NAME", "修改人员", "C", "T"},   {"EDIT_DATE", "修改日期", "D", "D"}};
    for (const auto& [field, caption, type, find] : gifts)
        f.push_back(columnEntry(QString::fromLatin1(field), QString::fromUtf8(caption), 0, type, a, QString::fromLatin1(find)));
    return f;
}

TFieldsDataArray giftNameColumns()
{
    TFieldsDataArray c;
    TFieldsData name = columnEntry(QStringLiteral("GIFT_NAME"), QStringLiteral("礼品名称"), 50, "C", QString(), QString());
    name.Footer = QStringLiteral("合计:");
    c.push_back(name);
    addSums(c);
    return c;
}

TFieldsDataArray giftClientColumns(const GiftClientCaptions& captions)
{
    TFieldsDataArray c;
    TFieldsData id = columnEntry(QStringLiteral("CLIENT_ID"), captions.id, 0, "C", QString(), QString());
    id.Footer = QStringLiteral("合计:");
    c.push_back(id);
    TFieldsData name = columnEntry(QStringLiteral("CLIENT_NAME"), captions.name, 30, "C", QString(), QString());
    name.Footer = QStringLiteral("@Count");
    c.push_back(name);
    addSums(c);
    return c;
}

// The select part ends inside the WHERE and the grouping is kept apart, so that conditions can go
// between them. The key pairs a result field with its column and has to agree with the GROUP BY,
// as it is what narrows a drill-down to one row.
TStatSummary::Statement giftNameStatement()
{
    return {QStringLiteral("SELECT A.GIFT_NAME,") + kSums + kJoin, QStringLiteral(" GROUP BY A.GIFT_NAME "),
            {{QStringLiteral("GIFT_NAME"), QStringLiteral("A.GIFT_NAME")}}};
}

// Rows are grouped by client number and name, not by CLIENT_RECORD_ID: records sharing both fall
// into one row, while one number under two names gives two.
TStatSummary::Statement giftClientStatement()
{
    return {QStringLiteral("SELECT B.CLIENT_ID,B.CLIENT_NAME,") + kSums + kJoin, QStringLiteral(" GROUP BY B.CLIENT_ID,B.CLIENT_NAME "),
            {{QStringLiteral("CLIENT_ID"), QStringLiteral("B.CLIENT_ID")}, {QStringLiteral("CLIENT_NAME"), QStringLiteral("B.CLIENT_NAME")}}};
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const GiftOrders& giftNameOrders()
{
    static const GiftOrders o = orders(QStringLiteral("按礼品名称排序"), QStringLiteral("A.GIFT_NAME"));
    return o;
}

const GiftOrders& giftClientOrders()
{
    static const GiftOrders o = orders(QStringLiteral("按客户编号排序"), QStringLiteral("B.CLIENT_ID"));
    return o;
}

} // namespace qz::stats

TCardGiftQueryForm::TCardGiftQueryForm(QWidget* owner)
    : TQZDForm(owner),
      // The client's present region decides: the node's code and those below it.
      Summary(*this, Panel1, Query, DS,
              {.tree = qz::codetree::clientRegions(), .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
               .nodeAlias = QStringLiteral("B"), .layoutForm = QStringLiteral("CardGiftQueryForm"),
               .layoutTable = QStringLiteral("SYS_SHOW_CLIENT_GIFT_TABLE"), .findCaption = QStringLiteral("客户礼品赠送"),
               .findTable = qz::clients::kGiftTable},
              qz::stats::giftNameStatement())
{
    setObjectName(QStringLiteral("CardGiftQueryForm"));
    setWindowTitle(QStringLiteral("客户礼品赠送统计报表窗口"));
    ProgramGroupName = QStringLiteral("产品销售管理");
    ProgramName = QStringLiteral("客户礼品赠送统计报表");
    qz::stats::ShowReadingTools(*this);

    // The per-client grid stands where the per-gift-name one does; one is shown at a time.
    QueryClient = new TQZQuery(this);
    QueryClient->setObjectName(QStringLiteral("QueryClient"));
    const qz::stats::SideGrid side = qz::stats::AddSideGrid(TreeList, Panel1, *QueryClient, QStringLiteral("DSClient"),
                                                            QStringLiteral("DBGrid2"));
    DSClient = side.source;
    DBGrid2 = side.grid;
    DBGrid2->RestoreOnRightClick = false; // it keeps no layout
    DBGrid2->hide();

    SpeedButton4 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton4"), QStringLiteral("赠送明细资料"), 137);
    RadioButton3 = TreeList.AddStripButton<QRadioButton>(QStringLiteral("RadioButton3"), QStringLiteral("按礼品名称汇总"), 130);
    RadioButton4 = TreeList.AddStripButton<QRadioButton>(QStringLiteral("RadioButton4"), QStringLiteral("按客户名称汇总"), 130);
    // Checked before the handlers below are connected; ClientView() is thus false at the start and
    // the window opens on the gift names.
    RadioButton3->setChecked(true);

    // A node chosen beside the per-client grid reads that grid; the
    // per-gift-name rows are read again when their grid is shown.
    TreeList.OnOpen = [this, run = std::move(TreeList.OnOpen)] {
        // `run` is the handler that OnOpen held before this one replaced it. It serves the
        // gift-name view only; the client view has a query of its own and never reaches it.
        if (ClientView()) {
            runClients();
            return;
        }
        // The chosen order has to be in place before run() is called.
        TreeList.SortSql = GiftOrder;
        // Cleared first and set again only if the query is open afterwards. A read that throws or
        // leaves the query closed therefore leaves no key, and runGiftNames does not take old rows
        // for current ones.
        GiftRanWith.reset();
        run();
        if (Query->active())
            GiftRanWith = Summary.Current().key();
    };
    qz::stats::ConnectFindAndPrint(*this);
    OnClick(RadioButton3, [this] { RadioButton3Click(); });
    OnClick(RadioButton4, [this] { RadioButton4Click(); });
    OnClick(SpeedButton4, [this] { SpeedButton4Click(); });
}

TCardGiftQueryForm::~TCardGiftQueryForm() = default;

bool TCardGiftQueryForm::ClientView() const { return RadioButton4->isChecked(); }

void TCardGiftQueryForm::FormCreate()
{
    qz::stats::CreateStatisticsWindow(*this, TreeList);
    // This query is created by the window itself, apart from the Query given to Summary, so its
    // SQL type and database are set here.
    QueryClient->SqlType = gSqlType;
    QueryClient->setDatabaseName(DbName());
    qz::Database& db = qz::Database::get(DbName());
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, qz::fielddefs::ClientKind().table);
    // The window's client captions replace the program-wide ones.
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME"})
        gClientCaptions[QString::fromLatin1(c)] = qz::stats::clientCaption(ClientDefinitions, QString::fromLatin1(c));
    // Taken after the loop above has stored this window's captions; the find fields, the client
    // columns and the printed report all use them.
    ClientCaptions = {gClientCaptions.value(QStringLiteral("CLIENT_ID")), gClientCaptions.value(QStringLiteral("CLIENT_NAME"))};
    // Filled in the order contact, phone, address, which giftFindFields relies on.
    ContactCaptions.clear();
    for (const char* c : {"CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_ADD"})
        ContactCaptions << qz::stats::clientCaption(ClientDefinitions, QString::fromLatin1(c));

    FindFields = qz::stats::giftFindFields(ClientCaptions, ContactCaptions);
    GiftColumns = qz::stats::giftNameColumns();
    ClientColumns = qz::stats::giftClientColumns(ClientCaptions);
    FindFormDialog->SetFieldsData(FindFields);
    // The column arrays are members handed over by address, to the query and its grid alike, and
    // are filled beforehand.
    Query->SetFieldsData(&GiftColumns);
    DBGrid1->SetFieldsData(&GiftColumns);
    QueryClient->SetFieldsData(&ClientColumns);
    DBGrid2->SetFieldsData(&ClientColumns);
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TCardGiftQueryForm::FormShow()
{
    TQZDForm::FormShow();
    PrepareQuery(*QueryClient);
    Summary.FirstFind();
    // With nothing to show there are no rows to sort, so the question is left out; the build below
    // still puts the right grid in place.
    if (!Summary.ShowsNothing)
        askGiftOrder();
    BuildGiftSummaryQuery();
}

void TCardGiftQueryForm::askGiftOrder() { qz::stats::askOrder(qz::stats::giftNameOrders(), GiftOrder); }

// Unlike the gift-name question, this one is put only while no order is chosen. An answer is kept
// through later finds and view changes; a cancel leaves the order empty, so the question comes
// again next time.
void TCardGiftQueryForm::askClientOrder()
{
    if (ClientOrder.isEmpty())
        qz::stats::askOrder(qz::stats::giftClientOrders(), ClientOrder);
}

void TCardGiftQueryForm::BuildGiftSummaryQuery()
{
    if (ClientView())
        runClients();
    else
        runGiftNames();
}

void TCardGiftQueryForm::runGiftNames()
{
    DBGrid2->hide();
    DBGrid1->show();
    // NavQuery is switched together with the grids, here and in runClients, so it names the query
    // whose grid is visible.
    NavQuery = Query;
    // Rows read under the region and find in force are shown again as they are.
    if (!Query->active() || GiftRanWith != Summary.Current().key())
        TreeList.Forget();
    Summary.Open();
}

void TCardGiftQueryForm::runClients()
{
    DBGrid1->hide();
    DBGrid2->show();
    NavQuery = QueryClient;
    // Runs on every way out, the two early returns and an exception included, so the caption is
    // brought up to date even when no rows are read.
    qz::Finally caption([this] { TreeList.ShowCaption(); });
    if (Summary.ShowsNothing)
        return;
    const qz::stats::Condition condition = Summary.Current();
    // Rows are kept only when the query is still open and was read under the same key; a closed
    // query is read again even if the key matches.
    if (QueryClient->active() && ClientRanWith == condition.key())
        return;
    // No key stands while the read is under way, so a failed one is tried again at the next call.
    ClientRanWith.reset();
    // Kept beside the rows because SpeedButton4Click builds its drill-down from the condition they
    // were read under.
    ClientCondition = condition;
    const qz::stats::TStatSummary::Statement s = qz::stats::giftClientStatement();
    QueryClient->CloseData();
    QueryClient->disableControls();
    // Declared after the caption guard and so destroyed before it: the controls are on again by
    // the time the caption is shown.
    qz::Finally enable([this] { QueryClient->enableControls(); });
    // The parts must come in this order: the select ends in its WHERE, the condition joins with "
    // AND ", then grouping and sorting follow. ClientOrder may be empty here if the question was
    // cancelled.
    QueryClient->setSql(s.select + condition.where(QStringLiteral(" AND ")) + s.groupBy
                        + qz::stats::orderWithTies(ClientOrder, qz::stats::keyColumns(s.keys)));
    // Text and values come from the same condition object, so the placeholders and their values
    // agree.
    QueryClient->params() = condition.params();
    QueryClient->OpenData();
    if (QueryClient->active())
        ClientRanWith = condition.key();
}

void TCardGiftQueryForm::RadioButton3Click() { BuildGiftSummaryQuery(); }

void TCardGiftQueryForm::RadioButton4Click()
{
    // The question comes before the build, since runClients puts the order into its statement.
    if (!Summary.ShowsNothing)
        askClientOrder();
    BuildGiftSummaryQuery();
}

void TCardGiftQueryForm::button_findClick()
{
    // A find that is not taken leaves both views, their keys and their orders as they were.
    if (!Summary.TakeFind())
        return;
    // Both views are due to be read again; the one shown is read at once.
    GiftRanWith.reset();
    ClientRanWith.reset();
    // Only the visible view's order is asked for; the hidden one keeps the order it has until it
    // is shown.
    if (ClientView())
        askClientOrder();
    else
        askGiftOrder();
    BuildGiftSummaryQuery();
}

void TCardGiftQueryForm::button_printClick()
{
    RequireRight(Rights, rkPrint);
    const bool byClient = ClientView();
    TQZQuery& rows = byClient ? *QueryClient : *Query;
    // A closed or empty view yields no report, and no message either.
    if (!rows.active() || rows.isEmpty())
        return;
    qz::stats::PreviewGiftReport(this, byClient ? qz::stats::GiftReportKind::ByClient : qz::stats::GiftReportKind::ByGiftName,
                                 rows, QZ3DLabel1->text(), ClientCaptions);
}

void TCardGiftQueryForm::SpeedButton4Click()
{
    const bool byClient = ClientView();
    TQZQuery& rows = byClient ? *QueryClient : *Query;
    if (!rows.active() || rows.isEmpty())
        return;
    if (!qz::stats::MayBrowse(DbName(), qz::clients::kGiftGroup, qz::clients::kGiftProgram))
        return;
    SpeedButton4->setEnabled(false);
    // The button comes back on when the modal window closes, and also if anything below throws.
    qz::Finally enable([this] { SpeedButton4->setEnabled(true); });
    // Both windows are made on first use and kept by the form, so each later click fills the same
    // ones again.
    if (!EmployeePicker)
        EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    if (!GiftRecords) {
        GiftRecords.reset(TQZForm::Create<TSelectClientGiftShowForm>());
        GiftRecords->EnsureCreated();
    }
    // Summary knows only the gift-name view, so the client view's source is put together by hand
    // from its query, the condition it ran with and its grouping keys.
    const qz::stats::DrillDownSource source =
        byClient ? qz::stats::DrillDownSource{QueryClient, ClientCondition, qz::stats::giftClientStatement().keys}
                 : Summary.DrillDown();
    // The row's values are bound, so a name with an apostrophe finds its records.
    const qz::stats::Condition condition = source.forCurrentRow();
    const QString name = rows.fieldByName(QString::fromLatin1(byClient ? "CLIENT_NAME" : "GIFT_NAME"))->asString();
    GiftRecords->HeaderText = byClient ? QStringLiteral("客户编号:") + rows.fieldByName(QStringLiteral("CLIENT_ID"))->asString() +
                                             QStringLiteral("  客户名称:") + name
                                       : QStringLiteral("礼品名称:") + name;
    const QString label = QZ3DLabel1->text();
    // Counts bytes in the GB encoding, where a Chinese character takes two. The bare tree caption
    // "客户区域" makes 8 and is dropped; five such characters make 10 and are shown.
    GiftRecords->ConditionText = qz::gbByteLength(label) < 9 ? QString() : label;
    GiftRecords->EmployeePicker = EmployeePicker.get();
    GiftRecords->SelectSql =
        qz::stats::kRecordsSelect + condition.where(QStringLiteral(" AND ")) + qz::stats::kRecordsOrder;
    GiftRecords->SelectParams = condition.params();
    // Called last, once header, condition text, picker, statement and values have all been
    // replaced; the window is reused and would otherwise still hold those of the previous row.
    GiftRecords->LoadData();
    ForceFocus(GiftRecords.get());
    qz::ui::execModal(*GiftRecords);
}

// Two find fields have a pop-up here, and other names leave the arguments untouched. The phone
// condition is given alias B because the client table has that name in kJoin.
void TCardGiftQueryForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    if (fieldName == QLatin1String("GIFT_NAME"))
        PickGiftName(value, id);
    else if (fieldName == QLatin1String("CLIENT_PHONE"))
        PhoneCondition(value, id, QStringLiteral("B"));
}
