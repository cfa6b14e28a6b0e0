// The receipt list over the client-region tree.
#include "TSellPayMoneyForm.h"

#include "ClientFieldDefaults.h"
#include "OwnerReceiptParts.h"
#include "QZComponent.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZOpenerOff.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZRights.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "ReceiptApproval.h"
#include "ReceiptDocumentForms.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptListCommands.h"
#include "TEditSellPayMoneyForm.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectPrintTableForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace qz::receipts;

// A cancelled first find lists no receipt.
const QString kNoData = QStringLiteral("A.SELL_PAY_RECORD_ID ='SELL_PAY_RECORD_ID'");
// The sort for the first listing and for later ones alike: receipts of one date follow each other
// by SELL_PAY_ID. The columns carry the alias A, so the sort fits only a statement that names the
// receipt table A.
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.SELL_PAY_DATE,A.SELL_PAY_ID");
const QString kClientTable = QStringLiteral("SYS_CLIENT_FIELD_TABLE");

// A closed query counts as having no row. The order of the two tests matters: isEmpty is asked
// only of an open query.
bool hasRow(const TQZQuery& q) { return q.active() && !q.isEmpty(); }

} // namespace

// Wires the window without listing anything. The definition queries are made here and opened in
// FormCreate, once the default rows are in their tables.
TSellPayMoneyForm::TSellPayMoneyForm(QWidget* owner)
    : TQZBillListForm(owner, {.name = QStringLiteral("SellPayMoneyForm"), .title = QStringLiteral("产品销售收款管理窗口"),
                              .program = QStringLiteral("产品销售收款管理"), .layoutTable = QStringLiteral("SYS_SELL_PAY_MONEY_TABLE"),
                              .findCaption = QStringLiteral("产品销售收款"), .table = kReceiptTable, .setupCaption = QStringLiteral("设 置"),
                              .noRows = kNoData, .firstSort = kDefaultOrder, .defaultSort = kDefaultOrder})
{
    // The button members get their values through the addresses passed here, so this must run
    // before FormShow enables SpeedButton2.
    TreeList.AddStripButtons(128, {{&SpeedButton1, "SpeedButton1", "相关客户资料", [this] { SpeedButton1Click(); }},
                                   {&SpeedButton2, "SpeedButton2", "相关产品销售订单", [this] { SpeedButton2Click(); }},
                                   {&SpeedButton4, "SpeedButton4", "相关电子文档资料", [this] { SpeedButton4Click(); }}});
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(button_setup, [this] { button_setupClick(); });
    OnClick(button_print, [this] { button_printClick(); });

    PanelShow = new QLabel(QStringLiteral("正在处理数据......"), DBGrid1->parentWidget());
    PanelShow->setObjectName(QStringLiteral("PanelShow"));
    PanelShow->setAlignment(Qt::AlignCenter);
    PanelShow->setAutoFillBackground(true);
    PanelShow->hide(); // in front of the grid only while its columns are rebuilt

    QyFieldName = TableQuery(qz::kReceiptFieldTable);
    QyClientFieldName = TableQuery(kClientTable);
    QyClientRegion = TableQuery(QStringLiteral("QZ_CLIENT_REGION_TABLE"));
    // Not among the queries FormCreate opens; it is handed as it stands to the order window in
    // SpeedButton2Click.
    QyEndProductFieldName = TableQuery(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));

    // The members are read when the list opens, not now, so a statement or sort list rebuilt by
    // SetupFixedColumns takes effect at the next opening.
    TreeList.OnOpen = [this] { ListRows(SelectSql, SortCaptions, SortFields); };
    Query->AfterOpen = [](qz::DataSet& d) { attachRefundColumn(d); };
    tintUnapprovedReceipts(*DBGrid1, *Query, qz::TColor(0xFFD2FF));
    // The capture takes over the handler that tintUnapprovedReceipts has just set, so that call
    // must come first; assigning without the capture would lose the status tint. The tint runs
    // before the refund test, so red wins over any text colour it chose.
    DBGrid1->OnApplyCellAttr = [this, tint = DBGrid1->OnApplyCellAttr](QObject* sender, qz::Field* field, TQZCellAttr& cell,
                                                                       QStyle::State state) {
        tint(sender, field, cell, state);
        // Looked up for each cell because the columns can be rebuilt while the window lives. A
        // closed query or a missing column gives null, and the cell keeps its tint only.
        const qz::Field* money = Query->active() ? Query->findFieldExact(QStringLiteral("SELL_PAY_MONEY")) : nullptr;
        // The row is checked against both ends before its text is read. An amount of -120.50 turns
        // every cell of its row red, while 0 stays as tinted.
        if (money && cell.row >= 0 && cell.row < Query->recordCount() && MoneyToFloat(Query->textAt(cell.row, money->index())) < 0)
            cell.textColor = Qt::red; // a refund, approved or not
    };
}

// Defined here, not in the header, because the header only forward-declares the two picker classes
// and their unique_ptr members need the complete types to delete them.
TSellPayMoneyForm::~TSellPayMoneyForm() = default;

// The order counts: default rows first, then the queries that read them, then the receipt rules,
// the columns, and last the tree. The tree's opening handler uses SelectSql, which is empty until
// SetupFixedColumns has run.
void TSellPayMoneyForm::FormCreate()
{
    TQZBillListForm::FormCreate();
    qz::Database& db = qz::Database::get(DbName());
    // Each table its owner's default rows, when it has none.
    qz::SeedReceiptDefinitions(db);
    qz::SeedClientDefinitions(db);
    // Both values are kept for the order window, which receives them in SpeedButton2Click.
    DecimalSetting(QStringLiteral("产品销售单价"), PriceDecimals, PriceRoundMode);
    for (TQZQuery* q : {QyFieldName, QyClientFieldName, QyClientRegion})
        q->OpenData();
    // The entry, status and delete commands use the writers in Rules, so the rules are installed
    // before any of them can run.
    Rules.install(*Query, AutoIdEnabled(kReceiptNumbering), qz::receipts::kListNumberCaption);
    SetupFixedColumns();
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

// Runs at creation and again after the field setup. It leaves the query closed, so a caller that
// wants rows must open the list afterwards, as button_setupClick does.
void TSellPayMoneyForm::SetupFixedColumns()
{
    Query->CloseData();
    TreeList.Forget();
    qz::Database& db = qz::Database::get(DbName());
    // Read afresh from the table, so definitions changed in the setup window are seen here.
    ReceiptDefinitions = qz::fielddefs::loadDefinitions(db, qz::kReceiptFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, kClientTable);
    // Built is assigned in place. ListPrintFields, SortCaptions and SortFields are references into
    // it and follow without copying; they would go stale if Built were ever replaced by another
    // object.
    Built = buildReceiptColumns(ReceiptDefinitions, ClientDefinitions, {.financial = gFinancialFormat});
    publishCaptions(Built);
    // Statement and grid columns come from the same build, which keeps the selected fields and the
    // shown ones in step. Changing one without the other would break that.
    SelectSql = receiptListSelect(Built.fieldOrder);
    FieldsData = Built.columns;
    UseColumns(FieldsData);
}

void TSellPayMoneyForm::FormShow()
{
    // Both buttons depend on a hook being set: an empty DesignReceiptFields or ShowReceiptOrder
    // leaves its button disabled. The test is repeated at each showing.
    button_setup->setEnabled(bool(DesignReceiptFields));
    SpeedButton2->setEnabled(bool(ShowReceiptOrder));
    TQZBillListForm::FormShow();
}

void TSellPayMoneyForm::RefreshList() { TreeList.Open(); }

// Chooses the picker for a find field by its exact column name. Client kind, client and employee
// have pickers of their own; any other field, such as a text field, falls through to the pick of
// receipt text values.
void TSellPayMoneyForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("CLIENT_NAME")) {
        PickClientByName(value, id);
    } else if (fieldName == QLatin1String("SELL_PAY_EMPLOYEE_NAME")) {
        PickEmployeeFilter(&employeePicker(), value, id);
    } else {
        PickReceiptTextValue(value, id, fieldName);
    }
}

// Made on first use and then kept, so repeated picks share one window. The unique_ptr owns it;
// other windows only borrow the pointer. employeePicker works the same way.
TSelectClientRegionForm& TSellPayMoneyForm::regionPicker()
{
    if (!ClientRegionPicker)
        ClientRegionPicker = std::make_unique<TSelectClientRegionForm>();
    return *ClientRegionPicker;
}

TSelectEmployeeForm& TSellPayMoneyForm::employeePicker()
{
    if (!EmployeePicker)
        EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    return *EmployeePicker;
}

// ---------------------------------------------------------------- commands

void TSellPayMoneyForm::OpenEntry(bool adding, QAbstractButton* opener)
{
    // Called for their effect: without these two calls the get() calls below would hand the entry
    // window null pickers when nothing had used them yet.
    regionPicker();
    employeePicker();
    Query->setUpdateObject(&Rules.whole);
    // A double click passes no opener, and null is not button_add, so it falls under the edit
    // right. EntryOpen goes in as well; DBGrid1DblClick tests it to keep a second entry window
    // from opening.
    const qz::OpenerOff off(opener, EntryOpen, opener == button_add ? Rights.Add : Rights.Edit);
    // Puts the normal writer back however the window ends, an exception included, since the entry
    // window also receives the status writer. Locals are destroyed in reverse order: the entry
    // window first, then this, then the opener's guard.
    qz::Finally restore([this] { Query->setUpdateObject(&Rules.whole); });
    std::unique_ptr<TEditSellPayMoneyForm> w(TQZForm::Create<TEditSellPayMoneyForm>());
    w->ReceiptUpdate = &Rules.whole;
    w->StatusUpdate = &Rules.status;
    w->PrintFields = ListPrintFields;
    // The entry window works on the list's own query, not on a copy, so its edits and row moves
    // are those of the list.
    w->EditDataSet = Query;
    w->Rights = Rights;
    w->FieldDefQuery = QyFieldName;
    w->ClientRegionPicker = ClientRegionPicker.get();
    w->EmployeePicker = EmployeePicker.get();
    w->RegionId = RegionId;
    w->RegionName = RegionName;
    w->AutoReceiptId = AutoReceiptId;
    w->ClientFieldQuery = QyClientFieldName;
    w->ClientRegionQuery = QyClientRegion;
    w->AddMode = adding;
    ForceFocus(w.get());
    qz::ui::execModal(*w);
}

void TSellPayMoneyForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    // An open list without rows is enough for adding, so this does not use hasRow as editing does.
    if (!Query->active())
        return;
    OpenEntry(true, button_add);
}

void TSellPayMoneyForm::button_editClick()
{
    if (!hasRow(*Query))
        return;
    RequireRight(Rights, rkEdit);
    Query->RequireStoredRecord(); // no entry window on a receipt another desk deleted
    OpenEntry(false, button_edit);
}

void TSellPayMoneyForm::DBGrid1DblClick()
{
    // The entry window applies the rights it receives.
    if (!EntryOpen && hasRow(*Query))
        OpenEntry(false, nullptr);
}

void TSellPayMoneyForm::button_checkClick() { ChangeReceiptStatus(*Query, Rules.status, Rules.whole, this); }

void TSellPayMoneyForm::button_deleteClick()
{
    if (!hasRow(*Query))
        return;
    // Sets the normal writer first, whichever one an earlier command left on the query.
    Query->setUpdateObject(&Rules.whole);
    Query->DeleteRecord(); // the documents go with it (the receipt rules)
}

void TSellPayMoneyForm::Button_OtherClick() { MoveReceiptRegion(*Query, regionPicker()); }

void TSellPayMoneyForm::button_setupClick()
{
    // The callback's order is fixed: SetupFixedColumns closes the query and rewrites SelectSql,
    // and only then can RefreshList open the list with the new columns.
    SetupReceiptFields(*Query, *DBGrid1, QyFieldName, PanelShow, [this] {
        SetupFixedColumns();
        RefreshList();
    });
}

void TSellPayMoneyForm::button_printClick()
{
    // ListPrintFields is a reference into Built, so the printed fields follow the latest column
    // setup.
    PrintReceiptList(Rights, *Query, *DBGrid1, ListPrintFields,
                     {.index = QStringLiteral("SellPayMoneyForm"), .choiceText = QStringLiteral("设置产品销售收款明细报表(报表模版)"),
                      .dataSetSpec = QStringLiteral("M,SellPayMoneyForm.Query"), .sheet = QStringLiteral("产品销售收款明细报表")});
}

void TSellPayMoneyForm::SpeedButton1Click() { ShowReceiptClient(this, SpeedButton1, *Query, ClientDefinitions); }

void TSellPayMoneyForm::SpeedButton2Click()
{
    OpenReceiptOrder(this, SpeedButton2, *QZChild,
                     {.receipts = Query, .regions = QyClientRegion, .clientFields = QyClientFieldName,
                      .productFields = QyEndProductFieldName, .priceDecimals = PriceDecimals, .priceMode = PriceRoundMode});
}

void TSellPayMoneyForm::SpeedButton4Click() { ShowReceiptDocuments(Query, Rights, SpeedButton4, this); }
