// The delivery list over the client-region tree.
#include "TSellEndproductForm.h"

#include "BillLists.h"
#include "ClientFieldDefaults.h"
#include "DeliveryApproval.h"
#include "DeliveryFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "ProductFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectEmployeeForm.h"

#include <QLabel>
#include <QToolButton>

namespace {

using namespace qz::deliveries;

// A cancelled first find lists no bill.
const QString kNoData = QStringLiteral("BILL_RECORD_ID ='BILL_RECORD_ID'");
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.BILL_ID,A.BILL_DATE");

} // namespace

TSellEndproductForm::TSellEndproductForm(QWidget* owner)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS,
               {.tree = qz::codetree::clientRegions(), .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                .nodeAlias = QStringLiteral("A"), .layoutForm = QStringLiteral("SellEndproductForm"),
                .layoutTable = QStringLiteral("SYS_SELL_ENDPRODUCT_TABLE"), .findCaption = QStringLiteral("产品销售发货"),
                .findTable = kBillTable})
{
    setObjectName(QStringLiteral("SellEndproductForm"));
    setWindowTitle(QStringLiteral("产品销售订单发货管理窗口"));
    ProgramGroupName = QStringLiteral("产品销售管理");
    ProgramName = QStringLiteral("产品销售发货管理");
    Panel6->setObjectName(QStringLiteral("Panel6"));

    button_check->setText(QStringLiteral("审核"));
    button_check->setVisible(true);
    Button_Other->setText(QStringLiteral("移动"));
    Button_Other->setVisible(true);
    Button_Other->setEnabled(false);
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last})
        b->setVisible(true);
    // Adding, editing, deleting and printing bills are commands of their own
    // windows; until they are connected these buttons stay off.
    DS->ButtonAdd = nullptr;
    DS->ButtonEdit = nullptr;
    DS->ButtonDelete = nullptr;
    DS->ButtonPrint = nullptr;

    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };
    TreeList.OnOpen = [this] { listBills(); };
    OnClick(button_find, [this] { button_findClick(); });
    DBGrid1->SetSumListActive(true); // the footer row: the count and the sums
    colourBillRows(*DBGrid1, *Query);
    Query->AfterOpen = [](qz::DataSet& d) { attachSignedTotals(d); };
}

TSellEndproductForm::~TSellEndproductForm() = default;

void TSellEndproductForm::FormCreate()
{
    if (gMainClientWidth > 0 && gMainClientHeight > 0)
        setFixedSize(gMainClientWidth - 10, gMainClientHeight - 35);
    TQZDForm::FormCreate();
    TreeList.Prepare();
    qz::Database& db = qz::Database::get(DbName());
    // Each table its owner's default rows, when it has none.
    qz::SeedBillDefinitions(db);
    qz::SeedOrderLineDefinitions(db);
    qz::SeedClientDefinitions(db);
    qz::SeedProductDefinitions(db);
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillHeaderFieldTable);
    LineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillLineFieldTable);
    OrderLineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderLineFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    ProductDefinitions = qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
    qz::CheckBillQuantityDefinition(LineDefinitions);
    for (const auto& [column, fallback] : {std::pair{"ENDPRODUCT_ID", "产品编号"}, std::pair{"ENDPRODUCT_NAME", "产品名称"},
                                           std::pair{"ENDPRODUCT_STANDARD", "产品规格"}}) {
        const qz::fielddefs::FieldDefinition* row = qz::fielddefs::findDefinition(LineDefinitions, QString::fromLatin1(column));
        gProductCaptions[QString::fromLatin1(column)] =
            row && !row->displayName.isEmpty() ? row->displayName : QString::fromUtf8(fallback);
    }
    Settings = readBillSettings();
    Rules.install(*Query, Settings);
    SetupFixedColumns();
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TSellEndproductForm::SetupFixedColumns()
{
    Query->CloseData();
    TreeList.Forget();
    Built = buildBillColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions, {.financial = gFinancialFormat});
    Columns = Built.columns;
    for (const auto& [column, caption] : Built.billCaptions)
        gBillCaptions[column] = caption;
    for (const auto& [column, caption] : Built.clientCaptions)
        gClientCaptions[column] = caption;
    SelectSql = billListSelect(Built.fieldOrder);
    Query->SetFieldsData(&Columns);
    DBGrid1->SetFieldsData(&Columns);
    FindFormDialog->SetFieldsData(Columns);
}

void TSellEndproductForm::FormShow()
{
    TQZDForm::FormShow();
    for (QToolButton* b : {button_add, button_edit, button_delete, button_print})
        b->setEnabled(false);
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root); // not listed yet: the find comes first
    TreeList.FirstFind(kNoData, QStringLiteral(" ORDER BY BILL_ID"));
    RefreshList();
}

void TSellEndproductForm::RefreshList() { TreeList.Open(); }

void TSellEndproductForm::listBills()
{
    // Every sort key offered asks, a single one too; a cancel sorts by number and date.
    if (OrderBySql.isEmpty() && !SortCaptions.isEmpty())
        PickSortOrder(SortCaptions, SortFields, {}, QStringLiteral("排序方式选择"), OrderBySql);
    if (OrderBySql.isEmpty())
        OrderBySql = kDefaultOrder;
    Query->CloseData();
    Query->setSql(SelectSql + TreeList.Conditions(QStringLiteral(" WHERE ")) + OrderBySql);
    Query->OpenData();
}

void TSellEndproductForm::QZTreeViewExpanding(QTreeWidgetItem* node) { TreeList.Expanding(node); }

void TSellEndproductForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TSellEndproductForm::button_findClick()
{
    if (TreeList.TakeFind())
        RefreshList();
}

void TSellEndproductForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("CLIENT_PHONE")) {
        PhoneCondition(value, id, QStringLiteral("B"));
    } else if (fieldName == QLatin1String("BILL_EMPLOYEE_NAME")) {
        if (!EmployeePicker)
            EmployeePicker = std::make_unique<TSelectEmployeeForm>();
        PickEmployeeFilter(EmployeePicker.get(), value, id);
    } else {
        using Pick = void (*)(QString&, QString&, const QString&);
        static const std::pair<const char*, Pick> texts[] = {{"BILL_TEXT_FIELD1", PickSellBillText1},
                                                             {"BILL_TEXT_FIELD2", PickSellBillText2},
                                                             {"BILL_TEXT_FIELD3", PickSellBillText3},
                                                             {"BILL_TEXT_FIELD4", PickSellBillText4}};
        for (const auto& [column, pick] : texts)
            if (fieldName == QLatin1String(column))
                pick(value, id, gBillCaptions.value(fieldName));
    }
}

void TSellEndproductForm::button_addClick() { RequireRight(Rights, rkAdd); }

void TSellEndproductForm::button_editClick() { RequireRight(Rights, rkEdit); }

void TSellEndproductForm::button_deleteClick() { RequireRight(Rights, rkDelete); }

void TSellEndproductForm::button_checkClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    ChangeDeliveryStatus(*Query, Rules.status, Rules.whole, this);
}
