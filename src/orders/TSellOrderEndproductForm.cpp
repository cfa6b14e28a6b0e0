// The order list over the client-region tree.
#include "TSellOrderEndproductForm.h"

#include "ClientFieldDefaults.h"
#include "OrderDocumentForms.h"
#include "OrderFieldDefaults.h"
#include "OrderFieldForms.h"
#include "OrderFindPickers.h"
#include "OrderStatusPosting.h"
#include "ProductFieldDefaults.h"
#include "QZDatabase.h"
#include "QZComponent.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZOptions.h"
#include "QZPickers.h"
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
std::function<bool(OrderFieldSet, TQZQuery*)> DesignOrderFields = [](OrderFieldSet set, TQZQuery* definitions) {
    return set == OrderFieldSet::Header ? qz::fielddefs::OpenFieldDesigner<TSetOrderMasterFieldForm>(definitions)
                                        : qz::fielddefs::OpenFieldDesigner<TSetOrderDetailFieldForm>(definitions);
};
std::function<void(Database&)> SeedDeliveryDefinitions;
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
using qz::TColor;
using qz::toQColor;

// A cancelled first find lists no order.
const QString kNoData = QStringLiteral("A.ORDER_RECORD_ID ='ORDER_RECORD_ID'");
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.ORDER_ID,A.ORDER_DATE");
const QString kGroup = QStringLiteral("产品销售管理");

TColor* rowTint(const QString& status, const QString& owe, TColor& out)
{
    if (status == kUnverified)
        out = 0xEDFFE6;
    else if (status == kVerified)
        out = 0xECF2FF;
    else if (status == kShipped && MoneyToFloat(owe) > 0)
        out = 0xE9D2FF;
    else
        return nullptr;
    return &out;
}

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
        const qz::Field* status = Query->active() ? Query->findFieldExact(QStringLiteral("STATUS")) : nullptr;
        const qz::Field* owe = Query->active() ? Query->findFieldExact(QStringLiteral("BILL_ORDER_OWE_MONEY")) : nullptr;
        if (!status || cell.row < 0 || cell.row >= Query->recordCount())
            return;
        TColor tint = 0;
        if (!rowTint(Query->textAt(cell.row, status->index()), owe ? Query->textAt(cell.row, owe->index()) : QString(), tint))
            return;
        if (state & QStyle::State_Selected) {
            cell.textColor = toQColor(tint);
        } else {
            cell.brushColor = toQColor(tint);
            cell.textColor = Qt::black;
        }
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
        SeedDeliveryDefinitions(db);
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
    if (SortClause.isEmpty() && !SortCaptions.isEmpty())
        PickSortOrder(SortCaptions, SortFields, {}, QStringLiteral("排序方式选择"), SortClause);
    if (SortClause.isEmpty())
        SortClause = kDefaultOrder;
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
    PickOrderFindValue(value, id, fieldName, EmployeePicker);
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
    std::unique_ptr<TSelectOrderEndproductDetailForm> w(TQZForm::Create<TSelectOrderEndproductDetailForm>());
    w->MasterQuery = Query;
    w->Rights = Rights;
    w->MasterPrintFields = MasterPrintFields;
    w->AutoNumber = Settings.autoNumber;
    w->NewOrderRegionId = RegionCode;
    w->DefaultTaxRate = Settings.defaultTaxRate;
    w->MoneyDecimals = Settings.moneyDecimals;
    w->MoneyRoundMode = Settings.moneyMode;
    w->PriceDecimals = Settings.priceDecimals;
    w->PriceRoundMode = Settings.priceMode;
    w->PrintDataSetSpec = QStringLiteral("M,SellOrderEndproductForm.Query");
    w->HeaderFieldQuery = QyFieldName;
    w->LineFieldQuery = QyFieldNameDetail;
    w->ClientFieldQuery = QyClientFieldName;
    w->RegionQuery = QyClientRegion;
    w->ProductFieldQuery = QyEndProductFieldName;
    w->DeliveryHeaderFieldQuery = QyFieldNameSellMaster;
    w->DeliveryLineFieldQuery = QyFieldNameSellDetail;
    w->EmployeePicker = EmployeePicker.get();
    w->ProductPicker = ProductPicker.get();
    w->RegionPicker = RegionPicker.get();
    w->ProductTypePicker = ProductTypePicker.get();
    w->StatusUpdateSql = &UpStatus;
    w->PayUpdateSql = &UpMoney;
    w->FullUpdateSql = &Rules.whole;
    Query->setUpdateObject(&Rules.whole);
    if (opener)
        opener->setEnabled(false);
    EntryOpen = true;
    qz::Finally restore([this, opener] {
        Query->setUpdateObject(&Rules.whole);
        if (opener)
            opener->setEnabled(opener == SpeedButton2 || Rights.Add);
        EntryOpen = false;
    });
    ForceFocus(w.get());
    qz::ui::execModal(*w);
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
    if (!hasRow(*Query)) {
        ShowPrompt(QStringLiteral("没有产品销售单据"));
        return;
    }
    if (Query->fieldByName(QStringLiteral("STATUS"))->asString() != kUnverified) {
        ShowPrompt(QStringLiteral("只有产品销售单据状态是“未审核”产品销售单据才能被移动"));
        return;
    }
    RequireRight(Rights, rkEdit); // before the picker: a move edits the row
    if (!RegionPicker)
        RegionPicker = std::make_unique<TSelectClientRegionForm>();
    RegionPicker->BuildTree();
    ForceFocus(RegionPicker.get());
    if (qz::ui::execModal(*RegionPicker) != qz::ui::Ok
        || RegionPicker->RegionId == Query->fieldByName(QStringLiteral("CLIENT_REGION_ID"))->asString())
        return;
    Query->MoveRecord([this](TQZQuery& q) {
        q.fieldByName(QStringLiteral("CLIENT_REGION_ID"))->setAsString(RegionPicker->RegionId);
        q.fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->setAsString(RegionPicker->RegionName);
    });
}

void TSellOrderEndproductForm::button_setupClick()
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return;
    }
    const int choice = ChooseOf2(QStringLiteral("设置销售订单表头字段"), QStringLiteral("设置销售订单产品字段"), QStringLiteral("操作选择"));
    qz::Database& db = qz::Database::get(DbName());
    if (choice == 1) {
        if (!DesignOrderFields || !DesignOrderFields(OrderFieldSet::Header, QyFieldName))
            return;
        QyFieldName->CloseData();
        QyFieldName->OpenData();
        Query->CloseData();
        DBGrid1->ResetLayoutAll();
        {
            qz::Transaction tx(db);
            db.exec(QStringLiteral("DELETE FROM SYS_ORDER_ENDPRODUCT_TABLE"));
            db.exec(QStringLiteral("DELETE FROM SYS_SHOW_ORDER_CLIENT_TABLE"));
            tx.commit();
        }
        HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
        BuildFieldList();
        TreeList.Open();
    } else if (choice == 2) {
        if (!DesignOrderFields || !DesignOrderFields(OrderFieldSet::Lines, QyFieldNameDetail))
            return;
        QyFieldNameDetail->CloseData();
        qz::CheckOrderQuantityDefinition(db);
        QyFieldNameDetail->OpenData();
        db.exec(QStringLiteral("DELETE FROM SYS_ORDER_ENDPRODUCT_DETAIL_TABLE"));
    }
}

void TSellOrderEndproductForm::button_printClick()
{
    RequireRight(Rights, rkPrint);
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = QStringLiteral("SellOrderEndproductForm");
    chooser->ChoiceTextM = QStringLiteral("设置产品销售订单(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = ListPrintFields;
    chooser->DataSetSpec1 = QStringLiteral("M,SellOrderEndproductForm.Query");
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get(DbName())));
    chooser->PrintDataSet = Query;
    TExcelFieldArray columns = ExcelColumnsOf(ListPrintFields);
    // Totals under the money and quantity columns, as the grid's footer shows them.
    for (const TExcelFieldName& c : columns) {
        const bool footed = c.FieldName.contains(QLatin1String("_MONEY")) || c.FieldName.contains(QLatin1String("_NUMBER"));
        chooser->ExcelFooter.push_back({footed ? DBGrid1->FooterText(c.FieldName) : QString(), QString()});
    }
    OfferExcel(*chooser, Query, QStringLiteral("产品销售订单"), columns, false);
    ShowPrintChooser(*chooser, Query);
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

namespace {

// A side button over another program's window: the current order (else
// `empty`, when given), that program's browse right, then the window, the
// list's normal writer in use again afterwards.
void openProgramWindow(TSellOrderEndproductForm& list, const QString& empty, const QString& program,
                       const std::function<void(TSellOrderEndproductForm&)>& show)
{
    if (!hasRow(*list.Query)) {
        if (!empty.isEmpty())
            ShowPrompt(empty);
        return;
    }
    if (!list.QZChild->ReadRights(kGroup, program, gCurrentUserId).Browse) {
        ShowPrompt(QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
        return;
    }
    if (!show)
        return;
    qz::Finally back([&list] { list.Query->setUpdateObject(&list.Rules.whole); });
    show(list);
}

} // namespace

void TSellOrderEndproductForm::SpeedButton5Click()
{
    openProgramWindow(*this, {}, QStringLiteral("产品销售发货管理"), ShowOrderDeliveryBills);
}

void TSellOrderEndproductForm::SpeedButton6Click()
{
    openProgramWindow(*this, QStringLiteral("没有产品销售订单,不能有产品销售收款资料"), QStringLiteral("产品销售收款管理"),
                      ShowOrderReceipts);
}

void TSellOrderEndproductForm::SpeedButton8Click()
{
    qz::Finally back([this] { Query->setUpdateObject(&Rules.whole); });
    ShowOrderCommission(Query, EmployeePicker, SpeedButton8, this);
}
