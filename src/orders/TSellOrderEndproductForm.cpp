// The order list over the client-region tree.
#include "TSellOrderEndproductForm.h"

#include "ClientFieldDefaults.h"
#include "OrderDocumentForms.h"
#include "OrderFieldDefaults.h"
#include "OrderStatusDialog.h"
#include "ProductFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOpenerOff.h"
#include "QZOptions.h"
#include "QZRegionMove.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductEditForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectOrderEmployeeEditForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSelectPrintTableForm.h"
#include "TShowClientForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace qz::orders {
// Lists the orders of the client regions in a tree and opens the windows that work on them.
// FormCreate fills empty definition tables, reads the settings, installs the header rules on Query
// and builds the columns and then the tree; TreeList.OnOpen leads from there to OpenOrders. The
// commands share that one Query, so its current row is the order they act on and its update object
// must be the right one when they write. Pickers are made on first use, kept here and lent to the
// entry window. The function hooks are connected from elsewhere, and while one is empty its step
// is left out.
std::function<void(Database&, DeliveryLineDefaults)> SeedDeliveryDefinitions;
std::function<void(TSellOrderEndproductForm&)> ShowOrderDeliveryBills;
std::function<void(TSellOrderEndproductForm&)> ShowOrderReceipts;

const QString& OrderClientColumns()
{
    // The text ends with a comma, so it is no statement by itself: a caller has to add at least
    // one more column and the FROM part, as OrderListSelect does with R.CLIENT_REGION_NAME.
    static const QString columns =
        QStringLiteral("SELECT A.*,B.CLIENT_ID,B.CLIENT_NAME,B.CLIENT_RELATION_NAME,B.CLIENT_PHONE,B.CLIENT_ADD,");
    return columns;
}

const QString& OrderListSelect()
{
    // The inner join leaves out an order whose client row is missing. The region is joined from
    // the left, so an order without a known region is still listed, with a null region name.
    static const QString sql = OrderClientColumns()
                               + QStringLiteral("R.CLIENT_REGION_NAME FROM QZ_ORDER_MASTER_TABLE A INNER JOIN QZ_CLIENT_TABLE B "
                                                "ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
                                                "LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = A.CLIENT_REGION_ID");
    return sql;
}
} // namespace qz::orders

namespace {

using namespace qz::orders;

// A cancelled first find lists no order.
const QString kNoData = QStringLiteral("A.ORDER_RECORD_ID ='ORDER_RECORD_ID'");
// Begins with a space because it is joined to the end of a statement.
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.ORDER_ID,A.ORDER_DATE");

// isEmpty is asked only of an open query.
bool hasRow(const TQZQuery& q) { return q.active() && !q.isEmpty(); }

} // namespace

TSellOrderEndproductForm::TSellOrderEndproductForm(QWidget* owner)
    : TQZBillListForm(owner, {.name = QStringLiteral("SellOrderEndproductForm"), .title = QStringLiteral("产品销售订单管理窗口"),
                              .program = QStringLiteral("产品销售订单管理"), .layoutTable = QStringLiteral("SYS_ORDER_ENDPRODUCT_TABLE"),
                              .findCaption = QStringLiteral("产品销售订单"), .table = kOrderTable, .setupCaption = QStringLiteral("设置"),
                              .noRows = kNoData, .firstSort = QStringLiteral(" ORDER BY A.ORDER_ID"), .defaultSort = kDefaultOrder})
{
    // Each entry passes the address of a member, which the strip fills with the button it makes.
    // The members are used later, for example to switch a button off while its window is open.
    TreeList.AddStripButtons(128, {{&SpeedButton2, "SpeedButton2", "订单产品明细资料", [this] { OpenEntry(SpeedButton2); }},
                                   {&SpeedButton4, "SpeedButton4", "相关电子文档资料", [this] { SpeedButton4Click(); }},
                                   {&SpeedButton1, "SpeedButton1", "相关客户资料", [this] { SpeedButton1Click(); }},
                                   {&SpeedButton5, "SpeedButton5", "订单发货记录", [this] { SpeedButton5Click(); }},
                                   {&SpeedButton6, "SpeedButton6", "订单收款记录", [this] { SpeedButton6Click(); }},
                                   {&SpeedButton8, "SpeedButton8", "导购提成记录", [this] { SpeedButton8Click(); }}});
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(button_setup, [this] { button_setupClick(); });
    OnClick(button_print, [this] { button_printClick(); });

    // These queries are only made here. FormCreate opens the header, line and region ones after
    // the seeding; the others are handed on closed and opened where they are needed.
    QyFieldName = TableQuery(qz::kOrderHeaderFieldTable);
    QyFieldNameDetail = TableQuery(qz::kOrderLineFieldTable);
    QyClientFieldName = TableQuery(QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    QyFieldNameSellMaster = TableQuery(QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE"));
    QyFieldNameSellDetail = TableQuery(QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE"));
    QyEndProductFieldName = TableQuery(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
    QyClientRegion = TableQuery(QStringLiteral("QZ_CLIENT_REGION_TABLE"));

    TreeList.OnOpen = [this] { OpenOrders(); };
    DBGrid1->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        tintOrderRow(*Query, cell, state);
    };
}

// Defined here, where the pickers' headers are included: a unique_ptr can delete its object only
// where the full type is known.
TSellOrderEndproductForm::~TSellOrderEndproductForm() = default;

void TSellOrderEndproductForm::FormCreate()
{
    TQZBillListForm::FormCreate();
    qz::Database& db = qz::Database::get(DbName());
    // Each table its owner's default rows, when it has none.
    qz::SeedOrderDefinitions(db);
    qz::CheckOrderQuantityDefinition(db);
    qz::SeedClientDefinitions(db);
    // With no hook connected, the delivery definitions are left as they are.
    if (SeedDeliveryDefinitions)
        SeedDeliveryDefinitions(db, qz::orders::DeliveryLineDefaults::Typed);
    qz::SeedProductDefinitions(db);
    // Loaded after the seeding, so that a database whose tables were empty gives full definitions
    // on its first run.
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    const qz::fielddefs::FieldDefinitions lines = qz::fielddefs::loadDefinitions(db, qz::kOrderLineFieldTable);
    for (const auto& [column, fallback] : {std::pair{"ENDPRODUCT_ID", "产品编号"}, std::pair{"ENDPRODUCT_NAME", "产品名称"},
                                           std::pair{"ENDPRODUCT_STANDARD", "产品规格"}}) {
        const qz::fielddefs::FieldDefinition* row = qz::fielddefs::findDefinition(lines, QString::fromLatin1(column));
        // The product captions are global and follow the order lines' definitions. ENDPRODUCT_ID,
        // for example, gets the display name of its row, or 产品编号 when the row is missing or its
        // name is blank.
        gProductCaptions[QString::fromLatin1(column)] =
            row && !row->displayName.isEmpty() ? row->displayName : QString::fromUtf8(fallback);
    }
    for (TQZQuery* q : {QyFieldName, QyFieldNameDetail, QyClientRegion})
        q->OpenData();
    // The order of these steps counts: the rules take the settings just read, and the tree comes
    // last because opening a node lists orders, which needs the rules and the columns in place.
    Settings = OrderSettings::read();
    Rules.install(*Query, Settings);
    BuildFieldList();
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TSellOrderEndproductForm::BuildFieldList()
{
    // The rows are closed before their columns and field order change. The list therefore stays
    // empty until it is opened again, which is left to the caller.
    Query->CloseData();
    TreeList.Forget();
    Built = buildOrderHeaderColumns(HeaderDefinitions, ClientDefinitions, {.financial = gFinancialFormat});
    publishCaptions(Built);
    // FieldsData keeps the column list as a member, and the grid is then given that copy.
    FieldsData = Built.columns;
    // The definitions' order (the client after the number), not the statement's.
    Query->setFieldOrder(Built.fieldOrder);
    UseColumns(FieldsData);
}

void TSellOrderEndproductForm::OpenOrders() { ListRows(OrderListSelect(), SortCaptions, SortFields); }

void TSellOrderEndproductForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // The employee picker is made inside the function passed on, so a find that doesn't ask for an
    // employee makes none. OpenEntry uses the same picker.
    pickOrderFindValue(value, id, fieldName, [this] {
        if (!EmployeePicker)
            EmployeePicker = std::make_unique<TSelectEmployeeForm>();
        return EmployeePicker.get();
    });
}

// ---------------------------------------------------------------- commands

void TSellOrderEndproductForm::OpenEntry(QAbstractButton* opener)
{
    // Needs an open list, but not a row: an empty one still lets the first order be entered.
    if (!Query->active())
        return;
    // The four pickers are made before the call, which takes plain pointers to them. They belong
    // to this form, so they outlive the entry window and are there again at its next opening.
    if (!EmployeePicker)
        EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    if (!ProductPicker)
        ProductPicker.reset(TQZForm::Create<TSelectEndproductEditForm>());
    if (!RegionPicker)
        RegionPicker = std::make_unique<TSelectClientRegionForm>();
    if (!ProductTypePicker)
        ProductTypePicker = std::make_unique<TSelectEndproductTypeForm>();
    // off has to be a named object, because it works until the end of this function: for that time
    // EntryOpen is held and the opening button is off. A double click passes no button.
    const qz::OpenerOff off(opener, EntryOpen, opener == SpeedButton2 || Rights.Add);
    // The window works on this list's own Query and Rules, so what it changes shows in the list's
    // rows. The function at the end gives new orders the region chosen in the tree.
    ShowOrderEntry({.orders = Query,
                    .rules = &Rules,
                    .rights = Rights,
                    .settings = Settings,
                    .masterPrints = MasterPrintFields,
                    .printSpec = QStringLiteral("M,SellOrderEndproductForm.Query"),
                    .headerFields = QyFieldName,
                    .lineFields = QyFieldNameDetail,
                    .clientFields = QyClientFieldName,
                    .productFields = QyEndProductFieldName,
                    .deliveryHeaderFields = QyFieldNameSellMaster,
                    .deliveryLineFields = QyFieldNameSellDetail,
                    .regions = QyClientRegion,
                    .employeePicker = EmployeePicker.get(),
                    .productPicker = ProductPicker.get(),
                    .productTypePicker = ProductTypePicker.get(),
                    .regionPicker = RegionPicker.get()},
                   [this](TSelectOrderEndproductDetailForm& w) { w.NewOrderRegionId = RegionCode; });
}

// Adding and editing open the same window and differ only in the button handed on.
void TSellOrderEndproductForm::button_addClick() { OpenEntry(button_add); }

void TSellOrderEndproductForm::button_editClick() { OpenEntry(button_edit); }

void TSellOrderEndproductForm::DBGrid1DblClick()
{
    // A double click has no button that could be switched off, so EntryOpen keeps it from opening
    // a second window.
    if (!EntryOpen)
        OpenEntry(nullptr);
}

void TSellOrderEndproductForm::button_deleteClick()
{
    // Set before each delete, because Query is shared and other commands can leave a different
    // update object on it; the frame's delete then works through the rules for the whole order.
    Query->setUpdateObject(&Rules.whole);
    TQZDForm::button_deleteClick();
}

void TSellOrderEndproductForm::button_checkClick()
{
    AskOrderStatus(this, *Query, Rights, Settings, &UpStatus);
}

void TSellOrderEndproductForm::Button_OtherClick()
{
    // Moves the order to another node of the region tree. movable lets only the status kUnverified
    // through; any other is turned down with the text in refused. The picker is the one OpenEntry
    // uses.
    qz::MoveToRegion(*Query,
                     {.noRecord = QStringLiteral("没有产品销售单据"),
                      .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                      .nodeNameColumn = QStringLiteral("CLIENT_REGION_NAME"),
                      .statusTable = qz::orders::kOrderTable,
                      .keyColumn = QStringLiteral("ORDER_RECORD_ID"),
                      .movable = [](const QString& status) { return status == kUnverified; },
                      .refused = QStringLiteral("只有产品销售单据状态是“未审核”产品销售单据才能被移动"),
                      .rights = &Rights},
                     qz::regionPicker(RegionPicker));
}

void TSellOrderEndproductForm::button_setupClick()
{
    // The function passed on takes over changed definitions. They must be loaded before
    // BuildFieldList, which builds from HeaderDefinitions and closes the rows; TreeList.Open then
    // lists them again.
    SetupOrderFields(*Query, *DBGrid1, QyFieldName, QyFieldNameDetail, [this] {
        HeaderDefinitions = qz::fielddefs::loadDefinitions(qz::Database::get(DbName()), qz::kOrderHeaderFieldTable);
        BuildFieldList();
        TreeList.Open();
    });
}

void TSellOrderEndproductForm::button_printClick()
{
    PrintOrderList(Rights, *Query, *DBGrid1, ListPrintFields,
                   {.index = QStringLiteral("SellOrderEndproductForm"), .choiceText = QStringLiteral("设置产品销售订单(报表模版)"),
                    .dataSetSpec = QStringLiteral("M,SellOrderEndproductForm.Query"), .sheet = QStringLiteral("产品销售订单"),
                    .rowNumbers = true, .footed = {QStringLiteral("_MONEY"), QStringLiteral("BILL_NUMBER")}});
}

void TSellOrderEndproductForm::SpeedButton1Click()
{
    // Without a current row there is no client number to read, so the command ends with a message.
    if (!hasRow(*Query)) {
        ShowPrompt(QStringLiteral("该订单没有客户资料"));
        return;
    }
    ShowClientCard(this, SpeedButton1, Query->fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString(), ClientDefinitions);
}

void TSellOrderEndproductForm::SpeedButton4Click() { ShowOrderDocuments(Query, Rights, false, SpeedButton4, this); }

void TSellOrderEndproductForm::SpeedButton5Click()
{
    // The hook is tested when the window is to open and not when the form is built, so deliveries
    // connected later still work. With none connected nothing is shown.
    OpenOrderProgramWindow(*Query, Rules, *QZChild, {}, QStringLiteral("产品销售发货管理"), nullptr, [this] {
        if (ShowOrderDeliveryBills)
            ShowOrderDeliveryBills(*this);
    });
}

void TSellOrderEndproductForm::SpeedButton6Click()
{
    // Goes the same way as the deliveries, with a text of its own for a list without an order and
    // with the rights of the receipts program.
    OpenOrderProgramWindow(*Query, Rules, *QZChild, QStringLiteral("没有产品销售订单,不能有产品销售收款资料"),
                           QStringLiteral("产品销售收款管理"), nullptr, [this] {
                               if (ShowOrderReceipts)
                                   ShowOrderReceipts(*this);
                           });
}

void TSellOrderEndproductForm::SpeedButton8Click()
{
    // The commission window works on the same Query and can leave another update object on it.
    // back puts the whole-order one in place again, also when the call throws, so that later
    // writes of the list go by its rules.
    qz::Finally back([this] { Query->setUpdateObject(&Rules.whole); });
    ShowOrderCommission(Query, EmployeePicker, SpeedButton8, this);
}
