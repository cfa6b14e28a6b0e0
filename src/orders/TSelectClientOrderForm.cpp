// The orders of one client.
#include "TSelectClientOrderForm.h"

#include "OrderDocumentForms.h"
#include "OrderFieldDefaults.h"
#include "OrderStatusDialog.h"
#include "OrderSteps.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOpenerOff.h"
#include "QZOwnerHeading.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TSelectOrderEmployeeEditForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSellOrderEndproductForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace qz::orders {
// Lists the orders of the client current in ClientData and starts the entry, status, payment,
// delivery and commission steps on them. FormCreate opens the definition queries and installs the
// rules on Query; FormShow then loads the definitions, builds the columns and opens the orders, a
// reload that the settings command repeats. A find or a step to another client reopens the orders
// with the columns already built. The commands share the one Query and several replace its update
// object, so the writer in place matters before anything is saved or deleted.
std::function<void(TSelectClientOrderForm&)> ShowClientOrderReceipts;
std::function<void(TSelectClientOrderForm&)> ShowClientOrderDeliveryBills;

// The text is built on the first call and the same string is returned afterwards. It ends inside
// its WHERE clause, so OpenClientOrders can append a further AND condition and the sort clause
// without parsing it.
const QString& ClientOrderSelect()
{
    // The region name by a sub-select, not a join: a sort key without alias
    // must name one column (the regions have an ORDER_ID of their own).
    static const QString sql =
        OrderClientColumns()
        + QStringLiteral("(SELECT R.CLIENT_REGION_NAME FROM QZ_CLIENT_REGION_TABLE R WHERE R.CLIENT_REGION_ID = A.CLIENT_REGION_ID) "
                         "AS CLIENT_REGION_NAME FROM QZ_ORDER_MASTER_TABLE A,QZ_CLIENT_TABLE B "
                         "WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID AND A.CLIENT_RECORD_ID = :CLIENT");
    return sql;
}
} // namespace qz::orders

namespace {

using namespace qz::orders;

// Starts with a space because it follows either the :CLIENT parameter or the closing bracket of a
// find condition.
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.ORDER_DATE,A.ORDER_ID");

} // namespace

TSelectClientOrderForm::TSelectClientOrderForm(QWidget* owner) : TQZAppPopForm(owner)
{
    const qz::OwnerHeading heading =
        SetUpOwnerList(QStringLiteral("SelectClientOrderForm"), QStringLiteral("产品销售订单显示窗口"), {790, 450});
    Panel3 = heading.panel;
    QZ3DLabel1 = heading.label;
    PanelShow = heading.busy;

    // Two rows: the order commands, then the side windows and the client steps.
    Button_Set = AddPanelButton(Panel2, QStringLiteral("Button_Set"), QStringLiteral("设置"));
    // Moves the settings button directly before the close button in the first row. If the panel's
    // layout is not built of nested boxes, the button stays where AddPanelButton put it.
    if (auto* rows = qobject_cast<QBoxLayout*>(Panel2->layout()))
        if (auto* line = qobject_cast<QBoxLayout*>(rows->itemAt(0)->layout())) {
            // Removed before the index is taken, since removal shifts the buttons behind it. With
            // the settings button at 3 and close at 4, close drops to 3 and the insert at 3 lands
            // before it; the old index 4 would land behind it.
            line->removeWidget(Button_Set);
            line->insertWidget(line->indexOf(button_close), Button_Set);
        }
    button_File = AddPanelButton(Panel2, QStringLiteral("button_File"), QStringLiteral("电子文档"), true, 1);
    Button_Pay = AddPanelButton(Panel2, QStringLiteral("Button_Pay"), QStringLiteral("收款记录"), true, 1);
    Button_Out = AddPanelButton(Panel2, QStringLiteral("Button_Out"), QStringLiteral("发货记录"), true, 1);
    BitBtn1 = AddPanelButton(Panel2, QStringLiteral("BitBtn1"), QStringLiteral("导购提成"), true, 1);
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);

    FindFormDialog = AddFindDialog(QStringLiteral("产品销售订单"), kOrderTable, [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    });

    QyFieldNameMaster = TableQuery(qz::kOrderHeaderFieldTable, QStringLiteral("QyFieldNameMaster"));
    QyFieldNameDetail = TableQuery(qz::kOrderLineFieldTable, QStringLiteral("QyFieldNameDetail"));

    DBGrid->SetSumListActive(true);
    DBGrid->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        tintOrderRow(*Query, cell, state);
    };

    OnClick(button_find, [this] { button_findClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(button_File, [this] { button_FileClick(); });
    OnClick(Button_Pay, [this] { Button_PayClick(); });
    OnClick(Button_Out, [this] { Button_OutClick(); });
    OnClick(BitBtn1, [this] { BitBtn1Click(); });
    OnClick(Button_Set, [this] { Button_SetClick(); });
    OnClick(button1_first, [this] { MoveClient(navFirst); });
    OnClick(button1_prior, [this] { MoveClient(navPrior); });
    OnClick(button1_next, [this] { MoveClient(navNext); });
    OnClick(button1_last, [this] { MoveClient(navLast); });
}

TSelectClientOrderForm::~TSelectClientOrderForm() = default;

void TSelectClientOrderForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    // The layout is shared with the order picker.
    PrepareOwnerList(QStringLiteral("SelectClientOrderForm"), QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE"), *FindFormDialog);
    qz::Database& db = qz::Database::get(DbName());
    // Only the order definitions: the opener keeps the others.
    qz::SeedOrderDefinitions(db);
    // Opened after the seeding, so that definitions it adds are already among the rows read.
    for (TQZQuery* q : {QyFieldNameMaster, QyFieldNameDetail})
        q->OpenData();
    // Read before the rules are installed, which take these settings.
    Settings = OrderSettings::read();
    Rules.install(*Query, Settings);
}

void TSelectClientOrderForm::FormShow()
{
    TQZAppPopForm::FormShow();
    reloadList();
}

void TSelectClientOrderForm::reloadList()
{
    qz::Database& db = qz::Database::get(DbName());
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    // A client definition query that the opener left closed is opened here and stays open; without
    // one the definitions come from the table.
    if (ClientFieldQuery && !ClientFieldQuery->active())
        ClientFieldQuery->OpenData();
    ClientDefinitions = ClientFieldQuery ? qz::fielddefs::definitionsOf(*ClientFieldQuery)
                                         : qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    // The order of these three counts: the first closes Query and arranges its fields, the second
    // hands over the columns and fills the sort lists, and the third offers those lists for the
    // sort choice before it opens the query.
    PrepareListFields();
    BuildFieldList();
    OpenClientOrders();
}

void TSelectClientOrderForm::PrepareListFields()
{
    Query->CloseData();
    // STATUS is put in front by itself, so it has a place even when no header definition names it.
    QStringList order{QStringLiteral("STATUS")};
    for (const qz::fielddefs::FieldDefinition& r : HeaderDefinitions)
        order << r.fieldName;
    Query->setFieldOrder(order);
}

// Assigning to Built also renews PrintFields, MasterPrintFields, SortCaptions and SortFields,
// which are references into it. FieldsData is a separate copy that the query, the grid and the
// find dialog are given.
void TSelectClientOrderForm::BuildFieldList()
{
    // The label names the client: no client column shows unless the header defines it.
    Built = buildOrderHeaderColumns(HeaderDefinitions, ClientDefinitions,
                                    {.financial = gFinancialFormat, .showInsertedClientName = false, .aliasedSortKeys = false});
    publishCaptions(Built);
    FieldsData = Built.columns;
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
}

// Returns an empty text when the client list is gone, closed or empty, or lacks the column, so
// callers need no check of their own.
QString TSelectClientOrderForm::client(const char* column) const
{
    const qz::Field* f = ClientData && ClientData->active() && !ClientData->isEmpty()
                             ? ClientData->findField(QString::fromLatin1(column))
                             : nullptr;
    return f ? f->asString() : QString();
}

void TSelectClientOrderForm::OpenClientOrders()
{
    // A reference into the shared captions: operator[] adds a missing entry, and the fallback
    // assigned below stays in the map for later readers. The number's caption is read with
    // value(), which adds nothing.
    QString& name = gClientCaptions[QStringLiteral("CLIENT_NAME")];
    if (name.isEmpty())
        name = QStringLiteral("客户名称");
    QString label = name + QLatin1Char(':') + client("CLIENT_NAME");
    // The number goes in front only when it has a caption. With captions No and Name, client A1
    // called North reads "No:A1  Name:North"; without the first caption it reads "Name:North".
    if (const QString number = gClientCaptions.value(QStringLiteral("CLIENT_ID")); !number.isEmpty())
        label = number + QLatin1Char(':') + client("CLIENT_ID") + QStringLiteral("  ") + label;
    QZ3DLabel1->setText(label);
    PickSortOrderOnce(SortCaptions, SortFields, kDefaultOrder, SortClause);
    Query->CloseData();
    Query->setSql(ClientOrderSelect() + (FindCondition.isEmpty() ? QString() : QStringLiteral(" AND ") + FindCondition)
                  + SortClause);
    // Bound again at each opening, because the client list may have moved to another row since the
    // last one.
    Query->setParam(QStringLiteral("CLIENT"), client("CLIENT_RECORD_ID"));
    Query->OpenData();
    DBGrid->setFocus();
}

// Works on the opener's own client query, not on a copy. The callback reads the client anew
// through client(), so label and orders follow the row reached.
void TSelectClientOrderForm::MoveClient(NavStep step) { stepThroughOrders(ClientData, step, [this] { OpenClientOrders(); }); }

void TSelectClientOrderForm::button_findClick()
{
    // A cancelled dialog leaves the earlier condition and the rows shown as they are.
    if (!FindFormDialog->Execute())
        return;
    // The brackets keep the condition one term behind the client test. AND binds tighter than OR,
    // so "client AND X OR Y" without them would also list other clients' orders that meet Y.
    FindCondition = FindFormDialog->AllData() ? QString()
                                              : QLatin1Char('(') + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenClientOrders();
}

// Callers borrow the pointer in both cases: the opener's picker stays the opener's, and the
// window's own is kept for later calls and freed with the window.
TSelectEmployeeForm* TSelectClientOrderForm::employeePicker()
{
    if (EmployeePicker)
        return EmployeePicker;
    if (!ownEmployeePicker_)
        ownEmployeePicker_ = std::make_unique<TSelectEmployeeForm>();
    return ownEmployeePicker_.get();
}

void TSelectClientOrderForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // The picker is passed as a function, so none is created unless the lookup asks for it.
    pickOrderFindValue(value, id, fieldName, [this] { return employeePicker(); });
}

// ---------------------------------------------------------------- commands

void TSelectClientOrderForm::openEntry(QPushButton* opener)
{
    if (!Query->active())
        return;
    // Holds until this method is left, and is given EntryOpen, the flag DBGridDblClick tests
    // before opening an entry. A double click passes no button, so it takes the edit right.
    const qz::OpenerOff off(opener, EntryOpen, opener == button_add ? Rights.Add : Rights.Edit);
    // The designated fields must keep the order in which the struct declares them. EmployeePicker
    // goes over as the opener set it, possibly null; the window's own picker is not handed on.
    ShowOrderEntry({.orders = Query,
                    .rules = &Rules,
                    .rights = Rights,
                    .settings = Settings,
                    .masterPrints = MasterPrintFields,
                    .printSpec = QStringLiteral("M,SelectClientOrderForm.Query"),
                    .headerFields = QyFieldNameMaster,
                    .lineFields = QyFieldNameDetail,
                    .clientFields = ClientFieldQuery,
                    .productFields = ProductFieldQuery,
                    .deliveryHeaderFields = DeliveryHeaderFieldQuery,
                    .deliveryLineFields = DeliveryLineFieldQuery,
                    .regions = RegionQuery,
                    .employeePicker = EmployeePicker,
                    .productPicker = ProductPicker,
                    .productTypePicker = ProductTypePicker,
                    .regionPicker = RegionPicker},
                   [this](TSelectOrderEndproductDetailForm& w) {
                       // Ties the entry window to the client shown. The values are read when this
                       // function runs, since it captures the window and not the texts.
                       w.ClientFixed = true;
                       w.FixedClientRecordId = client("CLIENT_RECORD_ID");
                       w.NewOrderRegionId = client("CLIENT_REGION_ID");
                       w.FixedClientId = client("CLIENT_ID");
                       w.FixedClientName = client("CLIENT_NAME");
                       w.ClientData = ClientData;
                       w.ClientUpdateSql = ClientUpdateSql;
                   });
}

void TSelectClientOrderForm::button_addClick() { openEntry(button_add); }

void TSelectClientOrderForm::button_editClick() { openEntry(button_edit); }

void TSelectClientOrderForm::DBGridDblClick()
{
    if (!EntryOpen)
        openEntry(nullptr);
}

void TSelectClientOrderForm::button_deleteClick()
{
    // Other commands switch the writer, Button_PayClick for one to UpPayMoney, so the one for the
    // whole order is set before the base class deletes.
    Query->setUpdateObject(&Rules.whole);
    TQZAppPopForm::button_deleteClick();
}

// In this window the OK button starts the status change; it does not close with a result as the
// order-line picker does.
void TSelectClientOrderForm::button_OkClick()
{
    // The balance moves by SQL; the client list's row then shows what is stored.
    AskOrderStatus(this, *Query, Rights, Settings, &UpStatus, ClientData);
}

void TSelectClientOrderForm::Button_PrintClick()
{
    PrintOrderList(Rights, *Query, *DBGrid, PrintFields,
                   {.index = QStringLiteral("SelectClientOrderForm"), .choiceText = QStringLiteral("设置产品销售订单资料(报表模版)"),
                    .dataSetSpec = QStringLiteral("M,SelectClientOrderForm.Query"), .sheet = QStringLiteral("客户产品销售订单资料"),
                    .rowNumbers = true});
}

void TSelectClientOrderForm::button_FileClick() { ShowOrderDocuments(Query, Rights, false, button_File, this); }

void TSelectClientOrderForm::Button_PayClick()
{
    OpenOrderProgramWindow(*Query, Rules, *QZChild, QStringLiteral("没有产品销售订单,不能有产品销售收款资料"),
                           QStringLiteral("产品销售收款管理"), Button_Pay, [this] {
                               // Set inside the callback, so this switch to the money writer
                               // happens only if OpenOrderProgramWindow gets as far as running it.
                               Query->setUpdateObject(&UpPayMoney);
                               if (ShowClientOrderReceipts)
                                   ShowClientOrderReceipts(*this);
                           });
}

void TSelectClientOrderForm::Button_OutClick()
{
    OpenOrderProgramWindow(*Query, Rules, *QZChild, {}, QStringLiteral("产品销售发货管理"), Button_Out, [this] {
        // Calling an empty std::function throws, so the hook is tested first; while it is empty no
        // window opens.
        if (ShowClientOrderDeliveryBills)
            ShowClientOrderDeliveryBills(*this);
    });
}

void TSelectClientOrderForm::BitBtn1Click()
{
    // Declared before the call so that it runs however the method is left, by an exception too,
    // and puts the whole-order writer back on Query.
    qz::Finally back([this] { Query->setUpdateObject(&Rules.whole); });
    ShowOrderCommission(Query, [this] { return employeePicker(); }, nullptr, this);
}

void TSelectClientOrderForm::Button_SetClick()
{
    SetupOrderFields(*Query, *DBGrid, QyFieldNameMaster, QyFieldNameDetail, [this] {
        PanelShow->setVisible(true);
        DBGrid->setVisible(false);
        // Shows the grid again when the callback ends, even if reloadList throws; otherwise the
        // window would be stuck on the busy label.
        qz::Finally shown([this] {
            PanelShow->setVisible(false);
            DBGrid->setVisible(true);
        });
        reloadList();
    });
}
