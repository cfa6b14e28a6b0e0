// The delivery list over the client-region tree.
#include "TSellEndproductForm.h"

#include "BillLists.h"
#include "ClientFieldDefaults.h"
#include "DeliveryApproval.h"
#include "DeliveryDocumentForms.h"
#include "DeliveryFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "ProductFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "QZUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace qz::deliveries;

// A cancelled first find lists no bill.
const QString kNoData = QStringLiteral("BILL_RECORD_ID ='BILL_RECORD_ID'");
// Both keys carry the alias A, so the select text this clause is joined to has to name the bill
// table A. The leading blank keeps the clause apart from the text before it.
const QString kDefaultOrder = QStringLiteral(" ORDER BY A.BILL_ID,A.BILL_DATE");

} // namespace

TSellEndproductForm::TSellEndproductForm(QWidget* owner)
    : TQZBillListForm(owner, {.name = QStringLiteral("SellEndproductForm"), .title = QStringLiteral("产品销售订单发货管理窗口"),
                              .program = QStringLiteral("产品销售发货管理"), .layoutTable = QStringLiteral("SYS_SELL_ENDPRODUCT_TABLE"),
                              .findCaption = QStringLiteral("产品销售发货"), .table = kBillTable, .setupCaption = QStringLiteral("设置"),
                              .noRows = kNoData, .firstSort = QStringLiteral(" ORDER BY BILL_ID"), .defaultSort = kDefaultOrder})
{
    TreeList.AddStripButtons(128, {{&SpeedButton2, "SpeedButton2", "发货产品明细资料", [this] { SpeedButton2Click(); }},
                                   {&SpeedButton4, "SpeedButton4", "相关电子文档资料", [this] { SpeedButton4Click(); }},
                                   {&SpeedButton5, "SpeedButton5", "相关产品销售订单", [this] { SpeedButton5Click(); }},
                                   {&SpeedButton1, "SpeedButton1", "相关客户资料", [this] { SpeedButton1Click(); }}});
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(button_print, [this] { button_printClick(); });
    OnClick(button_setup, [this] { button_setupClick(); });

    // These queries are only set up here; FormCreate opens them, after the definition tables have
    // been seeded.
    QyFieldName = TableQuery(qz::kBillHeaderFieldTable);
    QyFieldNameDetail = TableQuery(qz::kBillLineFieldTable);
    QyFieldNameOrderDetail = TableQuery(qz::kOrderLineFieldTable);
    QyClientFieldName = TableQuery(QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    QyEndProductFieldName = TableQuery(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
    QyClientRegion = TableQuery(QStringLiteral("QZ_CLIENT_REGION_TABLE"));

    // The lambda holds only `this`, so the select text and sort lists are read when the tree opens
    // a region. Texts rebuilt by SetupFixedColumns therefore take effect at the next open without
    // connecting again.
    TreeList.OnOpen = [this] { ListRows(SelectSql, SortCaptions, SortFields); };
    colourBillRows(*DBGrid1, *Query, true);
    // Runs after each opening of the query, so the signed totals are attached anew for every
    // region, find or sort that is listed.
    Query->AfterOpen = [](qz::DataSet& d) { attachSignedTotals(d); };
}

TSellEndproductForm::~TSellEndproductForm() = default;

void TSellEndproductForm::FormCreate()
{
    TQZBillListForm::FormCreate();
    qz::Database& db = qz::Database::get(DbName());
    // Each table its owner's default rows, when it has none.
    qz::SeedBillDefinitions(db);
    // All seeding comes before the loads below and before the queries are opened. The other way
    // round, a database with empty definition tables would give this window empty definitions on
    // its first start.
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
        // The definition's display name wins; a missing row and an empty name both fall back to
        // the fixed text. Without a row for ENDPRODUCT_NAME, for example, the program-wide caption
        // becomes "产品名称". An earlier value in gProductCaptions is overwritten either way.
        const qz::fielddefs::FieldDefinition* row = qz::fielddefs::findDefinition(LineDefinitions, QString::fromLatin1(column));
        gProductCaptions[QString::fromLatin1(column)] =
            row && !row->displayName.isEmpty() ? row->displayName : QString::fromUtf8(fallback);
    }
    for (TQZQuery* q : {QyFieldName, QyFieldNameDetail, QyFieldNameOrderDetail, QyClientFieldName, QyEndProductFieldName,
                        QyClientRegion})
        q->OpenData();
    Settings = readBillSettings();
    // The rules are installed with the settings just read, so readBillSettings has to come first.
    Rules.install(*Query, Settings);
    // Columns and SelectSql have to stand before the tree is built, because opening a region lists
    // through OnOpen, which reads them.
    SetupFixedColumns();
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TSellEndproductForm::SetupFixedColumns()
{
    // The query is closed before its columns are exchanged, and the tree forgets which region it
    // has listed. Without Forget, a later RefreshList on the same region could take the rows for
    // current and leave the closed query empty.
    Query->CloseData();
    TreeList.Forget();
    // SortCaptions, SortFields, ListPrintFields and BillPrintFields are references into Built.
    // Assigning to Built as a whole keeps them valid and shows them the new contents, whereas
    // Columns is a separate copy and has to be set again.
    Built = buildBillColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions, {.financial = gFinancialFormat});
    Columns = Built.columns;
    publishCaptions(Built);
    // The select is made from the field order of the same build as the columns, so the two agree;
    // never renew one without the other.
    SelectSql = billListSelect(Built.fieldOrder);
    UseColumns(Columns);
}

void TSellEndproductForm::FormShow()
{
    button_setup->setEnabled(bool(DesignBillFields)); // until the designers are connected
    SpeedButton5->setEnabled(bool(ShowBillOrder));    // until the order view is connected
    TQZBillListForm::FormShow();
}

void TSellEndproductForm::RefreshList() { TreeList.Open(); }

void TSellEndproductForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // The three strings are references, so the picked value, its id and the field name go back to
    // the find dialog through them.
    pickBillFindValue(value, id, fieldName, Pickers);
}

// ---------------------------------------------------------------- commands

void TSellEndproductForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    OpenEntry(button_add);
}

void TSellEndproductForm::button_editClick()
{
    RequireRight(Rights, rkEdit);
    if (!Query->active() || Query->isEmpty())
        return;
    OpenEntry(button_edit);
}

void TSellEndproductForm::DBGrid1DblClick()
{
    // A second double click while the entry window is still open is dropped. The flag is cleared
    // by the guard, so it also falls when button_editClick leaves early on an empty list or by an
    // exception from the right check.
    if (OpeningBill)
        return;
    OpeningBill = true;
    qz::Finally done([this] { OpeningBill = false; });
    button_editClick();
}

// Unlike add and edit this asks for no right of its own; the entry window is handed Rights and
// works under them.
void TSellEndproductForm::SpeedButton2Click() { OpenEntry(SpeedButton2); }

void TSellEndproductForm::OpenEntry(QAbstractButton* opener)
{
    // Only a closed query is refused. An empty one passes, because a new bill is begun inside the
    // entry window and needs no current row.
    if (!Query->active())
        return;
    if (opener)
        opener->setEnabled(false);
    // The opener is held in a QPointer, so a button destroyed while the entry window is open is
    // skipped. Enabling it comes before StateChanged: the plain setEnabled(true) disregards state
    // and rights, and the data source then has the last word.
    qz::Finally restore([this, opener = QPointer<QAbstractButton>(opener)] {
        if (opener)
            opener->setEnabled(true);
        DS->StateChanged(); // the tool bar by state and rights again
    });
    // The entry window works on this list's own Query and Rules by pointer, so moving or saving
    // there acts on the row the list stands on. Nothing may rebuild the columns meanwhile, as that
    // closes the query.
    ShowBillEntry({.bills = Query,
                   .rules = &Rules,
                   .rights = Rights,
                   .settings = Settings,
                   .regionId = RegionId,
                   .billPrints = BillPrintFields,
                   .printAlias = QStringLiteral("M,SellEndproductForm.Query"),
                   .headerFields = QyFieldName,
                   .lineFields = QyFieldNameDetail,
                   .orderLineFields = QyFieldNameOrderDetail,
                   .clientFields = QyClientFieldName,
                   .productFields = QyEndProductFieldName,
                   .regions = QyClientRegion,
                   .pickers = &Pickers});
}

void TSellEndproductForm::button_deleteClick()
{
    // The right is asked for before the bill is touched; DeleteBill then works on the current row
    // under the installed rules.
    RequireRight(Rights, rkDelete);
    DeleteBill(*Query, Rules);
}

void TSellEndproductForm::button_checkClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    ChangeDeliveryStatus(*Query, Rules.status, Rules.whole, this);
}

void TSellEndproductForm::Button_OtherClick() { MoveBill(*Query, Rules, Rights, Pickers); }

void TSellEndproductForm::button_printClick()
{
    PrintBillList(Rights, *Query, *DBGrid1, ListPrintFields,
                  {.index = QStringLiteral("SellEndproductForm"),
                   .choiceText = QStringLiteral("设置产品销售发货单据(报表模版)"),
                   .dataSetSpec = QStringLiteral("M,SellEndproductForm.Query"),
                   .sheet = QStringLiteral("产品销售发货单据"),
                   .rowNumbers = true,
                   .footed = {QStringLiteral("_MONEY"), QStringLiteral("BILL_NUMBER")}});
}

void TSellEndproductForm::SpeedButton4Click() { ShowBillDocuments(Query, Rights, false, SpeedButton4, this); }

void TSellEndproductForm::SpeedButton1Click() { ShowBillClient(this, SpeedButton1, *Query, ClientDefinitions); }

void TSellEndproductForm::SpeedButton5Click()
{
    // The price format comes from Settings, which FormCreate reads, so options changed later are
    // not seen by a window already open.
    OpenBillOrder(this, SpeedButton5, *QZChild,
                  {.bills = Query,
                   .regions = QyClientRegion,
                   .clientFields = QyClientFieldName,
                   .productFields = QyEndProductFieldName,
                   .priceDecimals = Settings.priceDecimals,
                   .priceMode = Settings.priceMode});
}

void TSellEndproductForm::button_setupClick()
{
    // SetupFixedColumns leaves the query closed and the listed region forgotten, so RefreshList
    // has to follow it to fill the grid again. The header definitions are reloaded first because
    // the columns are built from them.
    SetupBillFields(*Query, *DBGrid1, QyFieldName, QyFieldNameDetail, [this] {
        HeaderDefinitions = qz::fielddefs::loadDefinitions(qz::Database::get(DbName()), qz::kBillHeaderFieldTable);
        SetupFixedColumns();
        RefreshList(); // the same region, find and sort
    });
}
