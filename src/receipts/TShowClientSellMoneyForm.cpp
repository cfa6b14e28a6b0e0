// The read-only receipts of one client.
#include "TShowClientSellMoneyForm.h"

#include "OrderSteps.h"
#include "OwnerReceiptParts.h"
#include "PickerParts.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "ReceiptColumns.h"
#include "ReceiptListCommands.h"
#include "TDefaultTemplates.h"
#include "TQZNDBGrid.h"

#include <QLabel>
#include <QPushButton>

namespace {

using namespace qz::receipts;

// Written without the colon, which Statement adds. The QZ_ prefix keeps it apart from the names an
// opener binds through FilterParams.
const QString kOwnerParam = QStringLiteral("QZ_OWNER_CLIENT");

// The value is never read; initializing it registers the print index during static initialization.
// The first entry is the same name Button_PrintClick passes as its index, so the two must change
// together.
[[maybe_unused]] const bool kPrintIndex = RegisterPrintIndex(
    {QStringLiteral("ShowClientSellMoneyForm"), QStringLiteral("200900000059"), QStringLiteral("产品销售付款资料"), QStringLiteral("M")});

} // namespace

TShowClientSellMoneyForm::TShowClientSellMoneyForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("ShowClientSellMoneyForm"));
    setWindowTitle(QStringLiteral("产品销售收款明细显示窗口"));
    setFixedSize(790, 450);
    Query->setObjectName(QStringLiteral("Query"));
    qz::orders::addTitleBand(*this, QZ3DLabel1);
    QZ3DLabel1->setFixedWidth(775);
    QZ3DLabel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    qz::orders::keepPickerButtons(*this, {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok});
    SpeedButton2 = AddPanelButton(Panel2, QStringLiteral("SpeedButton2"), QStringLiteral("相关产品销售订单"));
    SpeedButton2->setFixedWidth(128);
    // Decided once, at construction: the hook must be set before this window is created for the
    // button to be enabled.
    SpeedButton2->setEnabled(bool(ShowReceiptOrder));
    AddStepButtons(Panel2, 0, button1_first, button1_prior, button1_next, button1_last);

    DBGrid->SetSumListActive(true);
    tintUnapprovedReceipts(*DBGrid, *Query, qz::TColor(0xDAFCDE));
    Query->AfterOpen = [](qz::DataSet& d) { attachRefundColumn(d); };
    DBGrid->RestoreOnRightClick = true;

    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    // The four step buttons differ only in the step they pass; MoveClient does the work for all of
    // them.
    OnClick(button1_first, [this] { MoveClient(navFirst); });
    OnClick(button1_prior, [this] { MoveClient(navPrior); });
    OnClick(button1_next, [this] { MoveClient(navNext); });
    OnClick(button1_last, [this] { MoveClient(navLast); });
}

void TShowClientSellMoneyForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    qz::orders::useSharedLayout(*this, QStringLiteral("ShowClientSellMoneyForm"), QStringLiteral("SYS_SHOW_SELL_MONEY_TABLE"));
}

void TShowClientSellMoneyForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // Browsing only: the print right is the opener's.
    const bool print = Rights.Print;
    // The print flag is saved before the reset and put back after it; resetting first would lose
    // it. The print command later receives these reduced rights.
    Rights = TRightFlags{};
    Rights.Print = print;
    Button_Print->setEnabled(print);
    // Must come before the load, which needs SelectSql and the sort lists set here.
    ApplyFieldSettings();
    LoadClientReceipts();
    DBGrid->view()->setFocus();
}

void TShowClientSellMoneyForm::ApplyFieldSettings()
{
    Query->CloseData();
    qz::fielddefs::FieldDefinitions rows;
    // The receipt definitions come only from the opener's query, opened here if it is closed.
    // Without that query the columns are built from an empty set of definitions.
    if (ReceiptFieldQuery) {
        if (!ReceiptFieldQuery->active())
            ReceiptFieldQuery->OpenData();
        rows = qz::fielddefs::definitionsOf(*ReceiptFieldQuery);
    }
    ReceiptColumns built = buildReceiptColumns(rows, {},
                                               {.financial = gFinancialFormat, .clients = ReceiptClients::PrintedOnly, .refund = false,
                                                .countedColumn = QStringLiteral("SELL_PAY_RECORD_ID"), .aliasedSortKeys = false});
    Query->setFieldOrder(built.fieldOrder);
    // Ends in an open WHERE, which is valid only because Statement always adds the client
    // condition after it.
    SelectSql = receiptListSelect(built.fieldOrder) + QStringLiteral(" WHERE ");
    // The parts are moved out of the local build, so they must not be read from it after this;
    // fieldOrder has already been used above.
    FieldsData = std::move(built.columns);
    ListPrintFields = std::move(built.listPrints);
    SortCaptions = std::move(built.sortCaptions);
    SortFields = std::move(built.sortFields);
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
}

// With the filter "A.SELL_PAY_MONEY < 0" the result is "... WHERE (A.SELL_PAY_MONEY < 0) AND
// A.CLIENT_RECORD_ID = :QZ_OWNER_CLIENT" and then the sort. The parentheses keep an OR in the
// filter from listing other clients' receipts. A filter of blanks only is left out, as empty
// parentheses would break the statement.
QString TShowClientSellMoneyForm::Statement() const
{
    QString sql = SelectSql;
    if (!Filter.trimmed().isEmpty())
        sql += QLatin1Char('(') + Filter + QStringLiteral(") AND ");
    return sql + QStringLiteral("A.CLIENT_RECORD_ID = :") + kOwnerParam + OrderBySql;
}

// Reads the opener's current row afresh at each call, so the title and the list always belong to
// the same client.
void TShowClientSellMoneyForm::LoadClientReceipts()
{
    // Without an opener's dataset each value is empty: the title shows bare captions and the
    // client condition is bound to an empty text.
    auto owner = [this](const char* column) { return OwnerDataSet ? qz::orders::currentText(*OwnerDataSet, column) : QString(); };
    QZ3DLabel1->setText(gClientCaptions.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') + owner("CLIENT_ID") + QStringLiteral("  ")
                        + gClientCaptions.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':') + owner("CLIENT_NAME"));
    // Has to precede Statement, which appends OrderBySql. The chosen sort stays in the member, so
    // stepping to another client keeps it.
    PickSortOrderOnce(SortCaptions, SortFields, QStringLiteral(" ORDER BY SELL_PAY_DATE,SELL_PAY_ID"), OrderBySql);
    Query->CloseData();
    Query->setSql(Statement());
    for (auto it = FilterParams.cbegin(); it != FilterParams.cend(); ++it)
        Query->setParam(it.key(), it.value());
    // Bound after the opener's values, so the client of the current row is the one that counts.
    Query->setParam(kOwnerParam, owner("CLIENT_RECORD_ID"));
    Query->OpenData();
}

void TShowClientSellMoneyForm::MoveClient(NavStep step)
{
    // Works on the opener's own dataset, not on a copy. The callback reloads title and receipts
    // from the row it then stands on.
    qz::orders::stepThroughOrders(OwnerDataSet, step, [this] { LoadClientReceipts(); });
}

void TShowClientSellMoneyForm::Button_PrintClick()
{
    // The amount column is the one named for a footer in the printed list.
    PrintReceiptList(Rights, *Query, *DBGrid, ListPrintFields,
                     {.index = QStringLiteral("ShowClientSellMoneyForm"),
                      .choiceText = QStringLiteral("设置产品销售付款资料(报表模版)"),
                      .dataSetSpec = QStringLiteral("M,ShowClientSellMoneyForm.Query"),
                      .sheet = ClientId + QStringLiteral("  ") + ClientName + QStringLiteral("销售付款资料"),
                      .footed = {QStringLiteral("SELL_PAY_MONEY")}});
}

void TShowClientSellMoneyForm::SpeedButton2Click()
{
    // The price decimals go with it, so that its prices are not whole units.
    ReceiptOrderView view;
    view.receipts = Query;
    view.regions = ClientRegionQuery;
    view.clientFields = ClientFieldQuery;
    view.productFields = ProductFieldQuery;
    // Read at each click into a fresh view, so a changed price setting applies the next time the
    // order is opened.
    DecimalSetting(QStringLiteral("产品销售单价"), view.priceDecimals, view.priceMode);
    OpenReceiptOrder(this, SpeedButton2, *QZChild, view);
}
