// The order list over the client-region tree.
#include "TSellOrderEndproductForm.h"

#include "ClientFieldDefaults.h"
#include "OrderDocumentForms.h"
#include "OrderFieldDefaults.h"
#include "OrderStatusPosting.h"
#include "ProductFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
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
std::function<void(Database&, DeliveryLineDefaults)> SeedDeliveryDefinitions;
std::function<void(TSellOrderEndproductForm&)> ShowOrderDeliveryBills;
std::function<void(TSellOrderEndproductForm&)> ShowOrderReceipts;

const QString& OrderListSelect()
{
    static const QString sql = QStringLiteral(
        "SELECT A.*,B.CLIENT_ID,B.CLIENT_NAME,B.CLIENT_RELATION_NAME,B.CLIENT_PHONE,B.CLIENT_ADD,R.CLIENT_REGION_NAME "
        "FROM QZ_ORDER_MASTER_TABLE A INNER JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
        "LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = A.CLIENT_REGION_ID");
    return sql;
}
} // namespace qz::orders

namespace {

using namespace qz::orders;

// A cancelled first find lists no order.
const QString kNoData = QStringLiteral("A.ORDER_RECORD_ID ='ORDER_RECORD_ID'");
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.ORDER_ID,A.ORDER_DATE");
const QString kGroup = QStringLiteral("产品销售管理");

bool hasRow(const TQZQuery& q) { return q.active() && !q.isEmpty(); }

} // namespace

TSellOrderEndproductForm::TSellOrderEndproductForm(QWidget* owner)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS,
               {.tree = qz::codetree::clientRegions(), .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                .nodeAlias = QStringLiteral("A"), .layoutForm = QStringLiteral("SellOrderEndproductForm"),
                .layoutTable = QStringLiteral("SYS_ORDER_ENDPRODUCT_TABLE"), .findCaption = QStringLiteral("产品销售订单"),
                .findTable = kOrderTable})
{
    setObjectName(QStringLiteral("SellOrderEndproductForm"));
    setWindowTitle(QStringLiteral("产品销售订单管理窗口"));
    ProgramGroupName = kGroup;
    ProgramName = QStringLiteral("产品销售订单管理");
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Query->setObjectName(QStringLiteral("Query"));

    button_check->setText(QStringLiteral("审核"));
    button_check->setVisible(true);
    Button_Other->setText(QStringLiteral("移动"));
    Button_Other->setVisible(true);
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last})
        b->setVisible(true);
    button_setup = AddToolButton(ToolBar1, QStringLiteral("button_setup"), QStringLiteral("设置"), false);
    if (auto* bar = qobject_cast<QHBoxLayout*>(ToolBar1->layout())) {
        bar->removeWidget(button_setup);
        bar->insertWidget(bar->indexOf(button_close), button_setup);
    }

    SpeedButton2 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton2"), QStringLiteral("订单产品明细资料"), 128);
    SpeedButton4 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton4"), QStringLiteral("相关电子文档资料"), 128);
    SpeedButton1 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton1"), QStringLiteral("相关客户资料"), 128);
    SpeedButton5 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton5"), QStringLiteral("订单发货记录"), 128);
    SpeedButton6 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton6"), QStringLiteral("订单收款记录"), 128);
    SpeedButton8 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton8"), QStringLiteral("导购提成记录"), 128);
    OnClick(SpeedButton2, [this] { OpenEntry(SpeedButton2); });
    OnClick(SpeedButton4, [this] { SpeedButton4Click(); });
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton5, [this] { SpeedButton5Click(); });
    OnClick(SpeedButton6, [this] { SpeedButton6Click(); });
    OnClick(SpeedButton8, [this] { SpeedButton8Click(); });
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(button_setup, [this] { button_setupClick(); });
    OnClick(button_print, [this] { button_printClick(); });

    auto query = [this](const QString& table) {
        auto* q = new TQZQuery(this);
        q->setDatabaseName(DbName());
        q->setSql(QStringLiteral("SELECT * FROM ") + table + (table.startsWith(QLatin1String("SYS_"))
                                                                 ? QStringLiteral(" ORDER BY FIELD_ORDER")
                                                                 : QString()));
        return q;
    };
    QyFieldName = query(qz::kOrderHeaderFieldTable);
    QyFieldNameDetail = query(qz::kOrderLineFieldTable);
    QyClientFieldName = query(QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    QyFieldNameSellMaster = query(QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE"));
    QyFieldNameSellDetail = query(QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE"));
    QyEndProductFieldName = query(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
    QyClientRegion = query(QStringLiteral("QZ_CLIENT_REGION_TABLE"));

    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };
    TreeList.OnOpen = [this] { OpenOrders(); };
    TreeList.OnGridDoubleClick = [this] { DBGrid1DblClick(); };
    DBGrid1->SetSumListActive(true);
    DBGrid1->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        tintOrderRow(*Query, cell, state);
    };
}

TSellOrderEndproductForm::~TSellOrderEndproductForm() = default;

void TSellOrderEndproductForm::FormCreate()
{
    if (gMainClientWidth > 0 && gMainClientHeight > 0)
        setFixedSize(gMainClientWidth - 10, gMainClientHeight - 35);
    TQZDForm::FormCreate();
    TreeList.Prepare();
    qz::Database& db = qz::Database::get(DbName());
    // Each table its owner's default rows, when it has none.
    qz::SeedOrderDefinitions(db);
    qz::CheckOrderQuantityDefinition(db);
    qz::SeedClientDefinitions(db);
    if (SeedDeliveryDefinitions)
        SeedDeliveryDefinitions(db, qz::orders::DeliveryLineDefaults::Typed);
    qz::SeedProductDefinitions(db);
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    const qz::fielddefs::FieldDefinitions lines = qz::fielddefs::loadDefinitions(db, qz::kOrderLineFieldTable);
    for (const auto& [column, fallback] : {std::pair{"ENDPRODUCT_ID", "产品编号"}, std::pair{"ENDPRODUCT_NAME", "产品名称"},
                                           std::pair{"ENDPRODUCT_STANDARD", "产品规格"}}) {
        const qz::fielddefs::FieldDefinition* row = qz::fielddefs::findDefinition(lines, QString::fromLatin1(column));
        gProductCaptions[QString::fromLatin1(column)] =
            row && !row->displayName.isEmpty() ? row->displayName : QString::fromUtf8(fallback);
    }
    for (TQZQuery* q : {QyFieldName, QyFieldNameDetail, QyClientRegion})
        q->OpenData();
    Settings = OrderSettings::read();
    Rules.install(*Query, Settings);
    BuildFieldList();
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TSellOrderEndproductForm::BuildFieldList()
{
    Query->CloseData();
    TreeList.Forget();
    Built = buildOrderHeaderColumns(HeaderDefinitions, ClientDefinitions, {.financial = gFinancialFormat});
    publishCaptions(Built);
    FieldsData = Built.columns;
    Query->SetFieldsData(&FieldsData);
    DBGrid1->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
}

void TSellOrderEndproductForm::FormShow()
{
    TQZDForm::FormShow();
    button_setup->setVisible(gIsAdministrator);
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root); // not listed yet: the find comes first
    TreeList.FirstFind(kNoData, QStringLiteral(" ORDER BY A.ORDER_ID"));
    TreeList.Open();
}

void TSellOrderEndproductForm::OpenOrders()
{
    PickSortOrderOnce(SortCaptions, SortFields, kDefaultOrder, SortClause, 1); // a single key asks too
    Query->CloseData();
    Query->setSql(OrderListSelect() + TreeList.Conditions(QStringLiteral(" WHERE ")) + SortClause);
    Query->OpenData();
}

void TSellOrderEndproductForm::QZTreeViewExpanding(QTreeWidgetItem* node) { TreeList.Expanding(node); }

void TSellOrderEndproductForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TSellOrderEndproductForm::button_findClick()
{
    if (TreeList.TakeFind())
        TreeList.Open();
}

void TSellOrderEndproductForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    pickOrderFindValue(value, id, fieldName, [this] {
        if (!EmployeePicker)
            EmployeePicker = std::make_unique<TSelectEmployeeForm>();
        return EmployeePicker.get();
    });
}

// ---------------------------------------------------------------- commands

void TSellOrderEndproductForm::OpenEntry(QAbstractButton* opener)
{
    if (!Query->active())
        return;
    if (!EmployeePicker)
        EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    if (!ProductPicker)
        ProductPicker.reset(TQZForm::Create<TSelectEndproductEditForm>());
    if (!RegionPicker)
        RegionPicker = std::make_unique<TSelectClientRegionForm>();
    if (!ProductTypePicker)
        ProductTypePicker = std::make_unique<TSelectEndproductTypeForm>();
    if (opener)
        opener->setEnabled(false);
    EntryOpen = true;
    qz::Finally restore([this, opener] {
        if (opener)
            opener->setEnabled(opener == SpeedButton2 || Rights.Add);
        EntryOpen = false;
    });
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

void TSellOrderEndproductForm::button_addClick() { OpenEntry(button_add); }

void TSellOrderEndproductForm::button_editClick() { OpenEntry(button_edit); }

void TSellOrderEndproductForm::DBGrid1DblClick()
{
    if (!EntryOpen)
        OpenEntry(nullptr);
}

void TSellOrderEndproductForm::button_deleteClick()
{
    Query->setUpdateObject(&Rules.whole);
    TQZDForm::button_deleteClick();
}

void TSellOrderEndproductForm::button_checkClick()
{
    AskOrderStatus(this, *Query, Rights, Settings, &UpStatus);
}

void TSellOrderEndproductForm::Button_OtherClick()
{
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
                    .dataSetSpec = QStringLiteral("M,SellOrderEndproductForm.Query"), .sheet = QStringLiteral("产品销售订单")});
}

void TSellOrderEndproductForm::SpeedButton1Click()
{
    if (!hasRow(*Query)) {
        ShowPrompt(QStringLiteral("该订单没有客户资料"));
        return;
    }
    ShowClientCard(this, SpeedButton1, Query->fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString(), ClientDefinitions);
}

void TSellOrderEndproductForm::SpeedButton4Click() { ShowOrderDocuments(Query, Rights, false, SpeedButton4, this); }

void TSellOrderEndproductForm::SpeedButton5Click()
{
    OpenOrderProgramWindow(*Query, Rules, *QZChild, {}, QStringLiteral("产品销售发货管理"), nullptr, [this] {
        if (ShowOrderDeliveryBills)
            ShowOrderDeliveryBills(*this);
    });
}

void TSellOrderEndproductForm::SpeedButton6Click()
{
    OpenOrderProgramWindow(*Query, Rules, *QZChild, QStringLiteral("没有产品销售订单,不能有产品销售收款资料"),
                           QStringLiteral("产品销售收款管理"), nullptr, [this] {
                               if (ShowOrderReceipts)
                                   ShowOrderReceipts(*this);
                           });
}

void TSellOrderEndproductForm::SpeedButton8Click()
{
    qz::Finally back([this] { Query->setUpdateObject(&Rules.whole); });
    ShowOrderCommission(Query, EmployeePicker, SpeedButton8, this);
}
