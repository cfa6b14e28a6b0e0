// The delivery and return bills of one client or of one order.
#include "TSelectClientSellForm.h"

#include "BillEntryFrame.h"
#include "BillLists.h"
#include "ClientFieldDefaults.h"
#include "DeliveryApproval.h"
#include "DeliveryDocumentForms.h"
#include "DeliveryFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "OrderSteps.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOwnerHeading.h"
#include "QZOptions.h"
#include "QZRights.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectPrintTableForm.h"
#include "TSelectSellEndproductDetailForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace qz::deliveries;

namespace {

// The leading blank is needed: LoadBills appends this text directly behind the owner condition or
// the closing bracket of the find. The bill number settles the order of bills of one date.
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.BILL_DATE,A.BILL_ID");

// Moves a button of the base's first row to the end of row `row`.
void moveToRow(QFrame* panel, QPushButton* button, int row)
{
    // Expects a box layout whose items are the rows themselves. With row 1 there must be at least
    // two items; on any other structure the button stays where it is.
    auto* rows = qobject_cast<QBoxLayout*>(panel->layout());
    if (!rows || rows->count() <= row)
        return;
    auto* first = qobject_cast<QBoxLayout*>(rows->itemAt(0)->layout());
    auto* target = qobject_cast<QBoxLayout*>(rows->itemAt(row)->layout());
    if (!first || !target)
        return;
    first->removeWidget(button);
    // Inserts before the row's last item, which therefore stays last: in a row of 5 items the
    // button goes to index 4 and the old last item to 5. Successive calls thus line up in call
    // order.
    target->insertWidget(target->count() - 1, button);
}

// The client columns of an order row, read again when the row lacks them.
const std::pair<const char*, const char*> kOrderClientColumns[] = {
    {"CLIENT_RECORD_ID", "A.CLIENT_RECORD_ID"}, {"CLIENT_REGION_ID", "A.CLIENT_REGION_ID"}, {"CLIENT_ID", "B.CLIENT_ID"},
    {"CLIENT_NAME", "B.CLIENT_NAME"},           {"ORDER_ID", "A.ORDER_ID"}};

} // namespace

// SetupColumns asks for these at each rebuild, so a change of the definitions keeps the owner's
// column choices. The order kind only adds to or overrides the options that both kinds start from.
BillColumnOptions qz::deliveries::ownerColumnOptions(SellOwner kind, bool financial)
{
    BillColumnOptions options{.financial = financial, .clientSearchEntries = true, .clientKindFind = false,
                              .countBillIds = false, .countBillTypes = true};
    if (kind == SellOwner::Order) {
        options.insertedClients = QStringList{QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME")};
        options.clientsBehind = QStringLiteral("BILL_DATE");
        options.insertedClientWidth = 30;
        options.publishClientIdCaption = false;
    }
    return options;
}

// Builds the widgets and wires them; the definitions are opened in FormCreate and the bills loaded
// in FormShow, after the opener has set the owner set and the rights. OwnerKind, fixed here, later
// picks the owner column of the select, the heading, the status statement, the print index and the
// mode of a new bill.
TSelectClientSellForm::TSelectClientSellForm(QWidget* owner, SellOwner kind) : TQZAppPopForm(owner), OwnerKind(kind)
{
    const qz::OwnerHeading heading =
        SetUpOwnerList(kind == SellOwner::Client ? QStringLiteral("SelectClientSellForm") : QStringLiteral("SelectClientOrderSellForm"),
                       QStringLiteral("产品销售订单发货单显示窗口"), {813, 450});
    Panel3 = heading.panel;
    QZ3DLabel1 = heading.label;
    PanelShow = heading.busy;

    // Two rows: the bill commands, then the side windows, the owner steps,
    // the approval and the close; a hidden "设置" closes its gap.
    button_File = AddPanelButton(Panel2, QStringLiteral("button_File"), QStringLiteral("电子文档"), true, 1);
    Button_Order = AddPanelButton(Panel2, QStringLiteral("Button_Order"), QStringLiteral("相关订单"), true, 1);
    Button_Set = AddPanelButton(Panel2, QStringLiteral("Button_Set"), QStringLiteral("设置"), false, 1);
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    // Called in this order so that the close button ends up behind the approval button.
    moveToRow(Panel2, button_Ok, 1);
    moveToRow(Panel2, button_close, 1);
    DS->OnStateChange = [this](qz::DataSource&) { updateButtons(); };

    FindFormDialog = AddFindDialog(QStringLiteral("产品销售发货单"), kBillTable, [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    });

    QyFieldNameMaster = qz::orders::definitionQuery(this, "QyFieldNameMaster", qz::kBillHeaderFieldTable);
    QyFieldNameDetail = qz::orders::definitionQuery(this, "QyFieldNameDetail", qz::kBillLineFieldTable);
    QyFieldNameOrderDetail = qz::orders::definitionQuery(this, "QyFieldNameOrderDetail", qz::kOrderLineFieldTable);

    DBGrid->SetSumListActive(true);
    colourBillRows(*DBGrid, *Query, true);
    // LoadBills closes and reopens Query at each find and owner step, so the totals are attached
    // from this hook and not once at the start.
    Query->AfterOpen = [](qz::DataSet& d) { attachSignedTotals(d); };

    OnClick(button_find, [this] { button_findClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(button_File, [this] { button_FileClick(); });
    OnClick(Button_Order, [this] { Button_OrderClick(); });
    OnClick(Button_Set, [this] { Button_SetClick(); });
    OnClick(button1_first, [this] { MoveOwner(navFirst); });
    OnClick(button1_prior, [this] { MoveOwner(navPrior); });
    OnClick(button1_next, [this] { MoveOwner(navNext); });
    OnClick(button1_last, [this] { MoveOwner(navLast); });
}

// Done here while the members still exist: the state handler set in the constructor captures this
// and reaches Query and the buttons through updateButtons.
TSelectClientSellForm::~TSelectClientSellForm() { SilenceSources(); }

// A type of its own for the order kind, because TQZForm::Create is told only the type and the
// openers pass no kind.
TSelectClientOrderSellForm::TSelectClientOrderSellForm(QWidget* owner) : TSelectClientSellForm(owner, SellOwner::Order) {}

void TSelectClientSellForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    // Both owner kinds share each user's layout.
    PrepareOwnerList(QStringLiteral("ShowClientStockForm"), QStringLiteral("SYS_SHOW_SELL_CLIENT_TABLE"), *FindFormDialog);
    qz::Database& db = qz::Database::get(DbName());
    // Seeding comes before the loop below opens the definition queries, so that they read the
    // seeded rows too.
    qz::SeedBillDefinitions(db);
    qz::SeedOrderLineDefinitions(db);
    for (TQZQuery* q : {QyFieldNameMaster, QyFieldNameDetail, QyFieldNameOrderDetail}) {
        q->setDatabaseName(DbName());
        q->OpenData();
    }
    // Read first, as the rules are installed with these settings; OpenEntry and Button_OrderClick
    // later hand on the same copy.
    Settings = readBillSettings();
    Rules.install(*Query, Settings);
    // An order's bills find the status row by its number too.
    if (OwnerKind == SellOwner::Order)
        Rules.status = billStatusUpdate(true);
}

void TSelectClientSellForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // Only administrators change the definitions, and only over a client's bills.
    Button_Set->setVisible(OwnerKind == SellOwner::Client && gIsAdministrator);
    // SetupColumns must come first: it writes SelectSql and the field list, from which LoadBills
    // makes and opens the query.
    SetupColumns();
    LoadBills();
    updateButtons();
}

void TSelectClientSellForm::updateButtons()
{
    // The documents while the list is browsed; the order view and the
    // designers once they are connected.
    button_File->setEnabled(!Query->editing());
    Button_Order->setEnabled(bool(ShowBillOrder));
    Button_Set->setEnabled(bool(DesignBillFields));
}

// Turns the header, line and client definitions into the grid's columns, the find dialog's fields
// and the select. It leaves Query closed, so each caller runs LoadBills next.
void TSelectClientSellForm::SetupColumns()
{
    qz::Database& db = qz::Database::get(DbName());
    HeaderDefinitions = qz::fielddefs::definitionsOf(*QyFieldNameMaster);
    LineDefinitions = qz::fielddefs::definitionsOf(*QyFieldNameDetail);
    if (ClientFieldQuery && !ClientFieldQuery->active())
        ClientFieldQuery->OpenData();
    // The client definitions come from the opener's query if there is one, else from the table;
    // when that yields none, the built-in defaults are used.
    ClientDefinitions = ClientFieldQuery ? qz::fielddefs::definitionsOf(*ClientFieldQuery)
                                         : qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    if (ClientDefinitions.empty())
        ClientDefinitions = qz::ClientDefaultDefinitions();
    // Closed before FieldsData is replaced, because Query and the grid work through a pointer to
    // that member and an open set would still have the old columns.
    Query->CloseData();
    Built = buildBillColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions, ownerColumnOptions(OwnerKind, gFinancialFormat));
    publishCaptions(Built);
    // Must be a member, not a local: Query and DBGrid are given its address below and use it after
    // this method returns.
    FieldsData = Built.columns;
    const QString owner = OwnerKind == SellOwner::Client ? QStringLiteral("CLIENT_RECORD_ID") : QStringLiteral("ORDER_RECORD_ID");
    // Ends in the owner condition, for an order "WHERE A.ORDER_RECORD_ID = :OWNER", without ORDER
    // BY, so that LoadBills can append the find and then the sort. The alias A must match the one
    // in billListSelect.
    SelectSql = billListSelect(Built.fieldOrder) + QStringLiteral(" WHERE A.") + owner + QStringLiteral(" = :OWNER");
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
}

// Gives a column of the owner row the opener's set stands on, or an empty string when the set is
// unset, closed or empty. Nothing is cached, so the answer follows each step of MoveOwner.
QString TSelectClientSellForm::OwnerValue(const QString& column) const
{
    if (!ClientDataSet || !ClientDataSet->active() || ClientDataSet->isEmpty())
        return {};
    // A column that is present wins even when its value is blank; only a missing column of an
    // order row is read from the database below.
    if (const qz::Field* f = ClientDataSet->findField(column))
        return f->asString();
    if (OwnerKind != SellOwner::Order)
        return {};
    // Without the order's record id there is no key to read the row again by, so the answer stays
    // empty.
    const qz::Field* order = ClientDataSet->findField(QStringLiteral("ORDER_RECORD_ID"));
    if (!order)
        return {};
    // The column name is only compared with the fixed list, and the SQL is put together from the
    // list's own expressions; the order id is bound. Asking for CLIENT_NAME reads B.CLIENT_NAME,
    // while a name outside the list gives an empty string. The left join still returns the order's
    // own columns when its client row is gone.
    for (const auto& [name, expression] : kOrderClientColumns)
        if (column == QLatin1String(name))
            return qz::Database::get(DbName())
                .scalar(QStringLiteral("SELECT ") + QLatin1String(expression)
                            + QStringLiteral(" FROM QZ_ORDER_MASTER_TABLE A LEFT JOIN QZ_CLIENT_TABLE B ON "
                                             "B.CLIENT_RECORD_ID = A.CLIENT_RECORD_ID WHERE A.ORDER_RECORD_ID = :ORDER"),
                        {{QStringLiteral("ORDER"), order->asString()}})
                .toString();
    return {};
}

// Writes the heading and reads the bills of the current owner again, with the find and sort in
// force. Run at show and after an owner step, a find or a change of the definitions.
void TSelectClientSellForm::LoadBills()
{
    QString nameCaption = gClientCaptions.value(QStringLiteral("CLIENT_NAME"));
    if (nameCaption.isEmpty())
        nameCaption = QStringLiteral("客户名称");
    const QString client = nameCaption + QLatin1Char(':') + OwnerValue(QStringLiteral("CLIENT_NAME"));
    QString number = OwnerKind == SellOwner::Client ? gClientCaptions.value(QStringLiteral("CLIENT_ID"))
                                                    : gOrderCaptions.value(QStringLiteral("ORDER_ID"));
    if (number.isEmpty() && OwnerKind == SellOwner::Order)
        number = QStringLiteral("订单编号"); // an opener that built no order columns
    const QString numberValue = OwnerValue(OwnerKind == SellOwner::Client ? QStringLiteral("CLIENT_ID") : QStringLiteral("ORDER_ID"));
    // An order shows as "订单编号:" with its number, two blanks, then "客户名称:" with the name, unless
    // other captions were published. A client list without a caption for CLIENT_ID shows the name
    // alone.
    QZ3DLabel1->setText(number.isEmpty() ? client : number + QLatin1Char(':') + numberValue + QStringLiteral("  ") + client);

    PickSortOrderOnce(SortCaptions, SortFields, kDefaultOrder, OrderBySql);
    Query->CloseData();
    // With a find on an order's bills this reads "... WHERE A.ORDER_RECORD_ID = :OWNER AND (find)
    // ORDER BY ...". Without one the AND goes too, as a bare " AND " would break the statement.
    Query->setSql(SelectSql + (FindCondition.isEmpty() ? QString() : QStringLiteral(" AND ") + FindCondition) + OrderBySql);
    // Bound after the text is set and under the name SetupColumns wrote into it; the two must be
    // changed together.
    Query->setParam(QStringLiteral("OWNER"),
                    OwnerValue(OwnerKind == SellOwner::Client ? QStringLiteral("CLIENT_RECORD_ID") : QStringLiteral("ORDER_RECORD_ID")));
    Query->OpenData();
    DBGrid->setFocus();
}

// Moves the opener's own set, so that window stands on the new owner as well. FindCondition is not
// cleared, so a find carries over from owner to owner.
void TSelectClientSellForm::MoveOwner(NavStep step)
{
    qz::orders::stepThroughOrders(ClientDataSet, step, [this] { LoadBills(); });
}

void TSelectClientSellForm::button_findClick()
{
    // A cancelled dialog leaves both the last find and the list as they are.
    if (!FindFormDialog->Execute())
        return;
    // The brackets keep the owner condition in force: AND binds before OR, so "owner AND x OR y"
    // would also list other owners' bills matching y. The pieces are joined without a separator
    // and must bring their own connecting words. Choosing all data drops the find but not the
    // owner.
    FindCondition = FindFormDialog->AllData() ? QString()
                                              : QLatin1Char('(') + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    LoadBills();
}

void TSelectClientSellForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // The pickers are the same ones OpenEntry hands to the entry window.
    pickBillFindValue(value, id, fieldName, Pickers);
}

// ---------------------------------------------------------------- the entry window

void TSelectClientSellForm::ensureQueries()
{
    // Creates and opens a query, keeps it in the given member and returns a plain pointer. The
    // form thus owns what it made itself, while a query handed in stays the opener's.
    auto own = [this](std::unique_ptr<TQZQuery>& q, const QString& sql) {
        if (!q) {
            q = std::make_unique<TQZQuery>();
            q->setDatabaseName(DbName());
            q->setSql(sql);
        }
        if (!q->active())
            q->OpenData();
        return q.get();
    };
    // What the opener gave is kept. Once this pointer is set, later calls skip it, and the next
    // SetupColumns takes the client definitions from this query and not from the table.
    if (!ClientFieldQuery)
        ClientFieldQuery = own(ownClientFields_, QStringLiteral("SELECT * FROM SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    if (!ProductFieldQuery)
        ProductFieldQuery = own(ownProductFields_, QStringLiteral("SELECT * FROM SYS_ENDPRODUCT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    if (!ClientRegionQuery)
        ClientRegionQuery = own(ownRegions_, QStringLiteral("SELECT * FROM QZ_CLIENT_REGION_TABLE"));
}

// The common way into the entry window for add, edit and double click. `opener` is the button to
// hold off meanwhile, null for a double click; `mode` tells the window whether it works from the
// client or from the order.
void TSelectClientSellForm::OpenEntry(QPushButton* opener, EntryMode mode)
{
    if (!Query->active())
        return;
    // Must run before the request is built, since the request takes these pointers as they are at
    // that moment.
    ensureQueries();
    if (opener)
        opener->setEnabled(false);
    // Put back when the method is left, by an exception too. The button follows its right and is
    // not simply switched on, so it stays off for a user who lacks it; an opener other than
    // button_add goes by the edit right.
    qz::Finally restore([this, opener] {
        if (opener)
            opener->setEnabled(opener == button_add ? Rights.Add : Rights.Edit);
        DS->StateChanged();
    });
    QString region = OwnerValue(QStringLiteral("CLIENT_REGION_ID"));
    ShowBillEntry({.bills = Query,
                   .rules = &Rules,
                   .rights = Rights,
                   .settings = Settings,
                   .regionId = region,
                   .billPrints = BillPrintFields,
                   .printAlias = QStringLiteral("M,") + objectName() + QStringLiteral(".Query"),
                   .headerFields = QyFieldNameMaster,
                   .lineFields = QyFieldNameDetail,
                   .orderLineFields = QyFieldNameOrderDetail,
                   .clientFields = ClientFieldQuery,
                   .productFields = ProductFieldQuery,
                   .regions = ClientRegionQuery,
                   .pickers = &Pickers},
                  [this, mode](TSelectSellEndproductDetailForm& w) {
                      // The two modes exclude each other. The owner's values are read when this
                      // callback runs, through OwnerValue, so an order list whose rows lack the
                      // client columns still fills them in.
                      w.ClientMode = mode == EntryMode::Client;
                      w.OrderMode = mode == EntryMode::Order;
                      w.ClientRecordId = OwnerValue(QStringLiteral("CLIENT_RECORD_ID"));
                      w.ClientId = OwnerValue(QStringLiteral("CLIENT_ID"));
                      w.ClientName = OwnerValue(QStringLiteral("CLIENT_NAME"));
                      w.OwnerDataSet = ClientDataSet;
                      w.ClientMoneyUpdate = ClientMoneyUpdate;
                  });
}

void TSelectClientSellForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    // A new bill of an order is made from that order; of a client, from any of its orders.
    OpenEntry(button_add, OwnerKind == SellOwner::Order ? EntryMode::Order : EntryMode::Client);
}

void TSelectClientSellForm::button_editClick()
{
    RequireRight(Rights, rkEdit);
    if (!Query->active() || Query->isEmpty())
        return;
    // Existing bills open in client mode over an order's list too; order mode is used only for a
    // new bill of an order.
    OpenEntry(button_edit, EntryMode::Client);
}

void TSelectClientSellForm::DBGridDblClick()
{
    // Looking at a bill needs no right of its own; the window keeps the list's rights.
    if (OpeningBill || !Query->active() || Query->isEmpty())
        return;
    // A double click has no button to hold off, so this flag turns away a second one while the
    // entry window is open. It is set after the early returns, so that they cannot leave it
    // standing.
    OpeningBill = true;
    qz::Finally done([this] { OpeningBill = false; });
    OpenEntry(nullptr, EntryMode::Client);
}

void TSelectClientSellForm::button_deleteClick()
{
    RequireRight(Rights, rkDelete);
    DeleteBill(*Query, Rules);
}

void TSelectClientSellForm::button_OkClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // Rules.status is the statement settled in FormCreate, which for an order's bills also finds
    // the status row by the order's number.
    ChangeDeliveryStatus(*Query, Rules.status, Rules.whole, this);
}

// ---------------------------------------------------------------- side windows

// The bills of one order keep their templates under the index the order picks share.
[[maybe_unused]] static const bool kOrderBillsPrintIndex = RegisterPrintIndex(
    {QStringLiteral("ShowClientSellFindForm"), QStringLiteral("200700000054"), QStringLiteral("客户产品销售发货单资料"),
     QStringLiteral("M")});

// The index names the set of print templates. For an order's bills it must be the very name
// registered above, or the templates kept under that name would not be the ones used.
void TSelectClientSellForm::Button_PrintClick()
{
    const bool client = OwnerKind == SellOwner::Client;
    PrintBillList(Rights, *Query, *DBGrid, ListPrintFields,
                  {.index = client ? QStringLiteral("SelectClientSellForm") : QStringLiteral("ShowClientSellFindForm"),
                   .choiceText = QStringLiteral("设置产品销售发货单资料(报表模版)"),
                   .dataSetSpec = QStringLiteral("M,") + objectName() + QStringLiteral(".Query"),
                   .sheet = QStringLiteral("客户产品销售发货单资料"),
                   .rowNumbers = true,
                   .footed = {QStringLiteral("_MONEY"), client ? QStringLiteral("_NUMBER") : QStringLiteral("BILL_NUMBER")}});
}

void TSelectClientSellForm::button_FileClick() { ShowBillDocuments(Query, Rights, false, button_File, this); }

void TSelectClientSellForm::Button_OrderClick()
{
    // Needed first because the order view takes plain pointers to these queries; those made here
    // stay with the form and serve the entry window as well.
    ensureQueries();
    OpenBillOrder(this, Button_Order, *QZChild,
                  {.bills = Query,
                   .regions = ClientRegionQuery,
                   .clientFields = ClientFieldQuery,
                   .productFields = ProductFieldQuery,
                   .priceDecimals = Settings.priceDecimals,
                   .priceMode = Settings.priceMode});
}

void TSelectClientSellForm::Button_SetClick()
{
    // The callback rebuilds the list after the definitions were changed. It captures this, so the
    // form must still exist when it runs.
    SetupBillFields(*Query, *DBGrid, QyFieldNameMaster, QyFieldNameDetail, [this] {
        PanelShow->setVisible(true);
        DBGrid->setVisible(false);
        // Set up after the grid is hidden, so that the grid comes back and the busy panel goes
        // even when rebuilding the columns or reading the bills throws.
        qz::Finally shown([this] {
            PanelShow->setVisible(false);
            DBGrid->setVisible(true);
        });
        // Closes Query and writes the new select; the LoadBills that follows opens it again for
        // the same owner.
        SetupColumns();
        LoadBills(); // the same find and sort
    });
}
