// The pick of an order with an unpaid balance.
#include "TShowClientSellFindForm.h"

#include "OrderFieldDefaults.h"
#include "OrderListCommands.h"
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"

#include <QPushButton>

#include <memory>

namespace qz::receipts {

// The statement ends inside its WHERE clause, so callers add " AND ..." and then the sort. With
// oneClient and a find condition X it becomes "WHERE (A.BILL_ORDER_OWE_MONEY <> 0) AND
// A.CLIENT_RECORD_ID = :CLIENT AND (X) ORDER BY ...". A null balance is not listed, because a
// comparison with null is not true. The inner join drops an order without a client row; the left
// join keeps one without a region row, its region name null.
QString unpaidOrderSelect(bool oneClient)
{
    // An overpaid order (a negative balance) is listed too; the order's status does not matter.
    // The columns in the order the grid shows them.
    QString sql = QStringLiteral(
        "SELECT A.STATUS,A.ORDER_ID,A.ORDER_DATE,A.ORDER_OUT_DATE,A.ORDER_OUT_TIME,B.CLIENT_ID,B.CLIENT_NAME,"
        "A.BILL_ORDER_COST_MONEY,A.BILL_ORDER_MONEY,A.BILL_ORDER_KICKBACK_MONEY,A.BILL_ORDER_SHOULD_MONEY,A.BILL_ORDER_TAX_MONEY,"
        "A.BILL_OTAX_SHOULD_MONEY,A.BILL_ORDER_ADVANCE_MONEY,A.BILL_ORDER_OUT_MONEY,A.BILL_ORDER_PAY_MONEY,A.BILL_ORDER_OWE_MONEY,"
        "A.BILL_ORDER_EMPLOYEE_NAME,A.BILL_ORDER_TEXT_FIELD1,A.BILL_ORDER_TEXT_FIELD2,A.BILL_ORDER_TEXT_FIELD3,A.BILL_ORDER_TEXT_FIELD4,"
        "A.BILL_ORDER_TEXT_NOTE,A.BILL_ORDER_DATE_FIELD1,A.BILL_ORDER_DATE_FIELD2,A.BILL_ORDER_NUMBER_FIELD1,A.BILL_ORDER_NUMBER_FIELD2,"
        "A.VERIFY_NAME,A.VERIFY_DATE,A.EDIT_NAME,A.EDIT_DATE,A.CREATE_NAME,A.CREATE_DATE,A.CLIENT_REGION_ID,A.ORDER_RECORD_ID,"
        "A.CLIENT_RECORD_ID,R.CLIENT_REGION_NAME FROM QZ_ORDER_MASTER_TABLE A "
        "INNER JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
        "LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = A.CLIENT_REGION_ID "
        "WHERE (A.BILL_ORDER_OWE_MONEY <> 0)");
    if (oneClient)
        sql += QStringLiteral(" AND A.CLIENT_RECORD_ID = :CLIENT");
    return sql;
}

// Runs the pick modally and copies from the row the picker's query stands on when OK is pressed.
// False means the receipt was left untouched.
bool PickReceiptOrder(DataSet& receipt, const QString& clientRecordId, TQZQuery* clientFields, TQZQuery* regions)
{
    std::unique_ptr<TShowClientSellFindForm> picker(TQZForm::Create<TShowClientSellFindForm>());
    picker->SelectSql = unpaidOrderSelect(!clientRecordId.isEmpty());
    // The same test decides the :CLIENT placeholder above and its value here, so the two appear
    // together or not at all.
    if (!clientRecordId.isEmpty())
        picker->SelectParams = {{QStringLiteral("CLIENT"), clientRecordId}};
    picker->ClientFieldQuery = clientFields;
    picker->RegionQuery = regions;
    ForceFocus(picker.get());
    // Editing is tested after the window closes, because the receipt may have left its edit state
    // while the pick was open.
    if (ui::execModal(*picker) != TQZForm::mrOk || !receipt.editing())
        return false;
    // The query belongs to the picker, so its values must be copied before the picker is destroyed
    // on return.
    TQZQuery& order = *picker->Query;
    if (!order.active() || order.isEmpty())
        return false;
    // A column the receipt does not have is skipped. The order side has no such test: its fields
    // are dereferenced directly, so every name copied below must stay in the select list of
    // unpaidOrderSelect.
    auto put = [&receipt](const char* column, const QVariant& value) {
        if (Field* f = receipt.findField(QString::fromLatin1(column)))
            f->setValue(value);
    };
    for (const char* column : {"ORDER_RECORD_ID", "CLIENT_RECORD_ID", "CLIENT_ID", "CLIENT_NAME", "CLIENT_REGION_ID", "CLIENT_REGION_NAME"})
        put(column, order.fieldByName(QString::fromLatin1(column))->value());
    // The sign is kept: a balance of 200 proposes a payment of 200, and an overpaid order at -30
    // proposes -30, a refund.
    put("SELL_PAY_MONEY", order.fieldByName(QStringLiteral("BILL_ORDER_OWE_MONEY"))->value());
    return true;
}

// Built anew at each call, so the financial format is the one in force when the columns are set
// up.
orders::OrderHeaderColumnOptions unpaidOrderColumnOptions()
{
    return {.financial = gFinancialFormat,
            .countOrderIds = false,
            .insertedClientIdWidth = 20,
            .showInsertedClientName = false,
            .aliasedSortKeys = false,
            .keyClientsOnly = true};
}

} // namespace qz::receipts

TShowClientSellFindForm::TShowClientSellFindForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("ShowClientSellFindForm"));
    setWindowTitle(QStringLiteral("产品销售订单显示窗口"));
    setFixedSize(790, 450);
    button_Ok->setText(QStringLiteral("确认[F3]"));
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, Button_Print})
        b->hide();
    // The data source holds its own pointers to these buttons. Clearing them as well as hiding the
    // buttons leaves it nothing to operate.
    DS->Button_Add = DS->Button_Edit = DS->Button_Delete = DS->Button_Save = DS->Button_Cancel = DS->Button_Print = nullptr;
    OnClick(button_find, [this] { button_findClick(); });

    DBGrid->LayoutFormName = QStringLiteral("ShowClientSellFindForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_SELL_CLIENT_TABLE");
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
    DBGrid->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        qz::orders::tintOrderRow(*Query, cell, state);
    };

    // Created with this window as its parent, so Qt deletes it and the member stays a plain
    // pointer.
    FindFormDialog = new TFindFormDialog(this);
    FindFormDialog->setObjectName(QStringLiteral("FindFormDialog"));
    Query->setObjectName(QStringLiteral("Query"));
    // The default lists all clients and binds nothing. An opener that replaces it must do so
    // before the window is shown, and fill SelectParams for each placeholder it uses.
    SelectSql = qz::receipts::unpaidOrderSelect(false);
}

void TShowClientSellFindForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    DBGrid->LayoutUserId = gCurrentUserId;
    FindFormDialog->Caption = QStringLiteral("产品销售订单");
    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    FindFormDialog->Color = gEditColor;
    FindFormDialog->SqlType = gSqlType;
}

// Default definitions are seeded before SetupFixedColumns loads them, and the columns and sort
// lists exist before OpenOrderPickQuery needs them. The database comes from the query, whose name
// FormCreate has set.
void TShowClientSellFindForm::FormShow()
{
    TQZAppPopForm::FormShow();
    ShowKindDecimals(*Query, ReadNumberDecimals());
    qz::Database& db = Query->database();
    qz::SeedOrderDefinitions(db);
    SetupFixedColumns();
    OpenOrderPickQuery();
}

void TShowClientSellFindForm::SetupFixedColumns()
{
    qz::Database& db = Query->database();
    const qz::fielddefs::FieldDefinitions header = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    qz::fielddefs::FieldDefinitions clients;
    // The opener's client definitions are preferred and opened if still closed. The pointer is a
    // QPointer, so it is also null when that query has been destroyed; the definitions are then
    // loaded from the table.
    if (ClientFieldQuery) {
        if (!ClientFieldQuery->active())
            ClientFieldQuery->OpenData();
        clients = qz::fielddefs::definitionsOf(*ClientFieldQuery);
    } else {
        clients = qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    }
    Built = qz::orders::buildOrderHeaderColumns(header, clients, qz::receipts::unpaidOrderColumnOptions());
    qz::orders::publishCaptions(Built);
    FieldsData = Built.columns;
    SortCaptions = Built.sortCaptions;
    SortFields = Built.sortFields;
    // Query and grid get the address of the member, so FieldsData must live as long as they use
    // it; a local array would not do.
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
}

// Builds and opens the list, at the first showing and after each find. OrderSql is a member, so a
// new search keeps the sort already chosen.
void TShowClientSellFindForm::OpenOrderPickQuery()
{
    PickSortOrderOnce(SortCaptions, SortFields, QStringLiteral(" ORDER BY A.ORDER_DATE,A.ORDER_ID"), OrderSql);
    QString sql = SelectSql;
    // The base statement already has a WHERE, so the condition is joined with AND.
    if (!FindCondition.isEmpty())
        sql += QStringLiteral(" AND ") + FindCondition;
    Query->CloseData();
    Query->setSql(sql + OrderSql);
    // The values are bound after setSql, since they belong to the statement just set, and again at
    // every opening; a find therefore keeps the restriction to one client.
    for (auto it = SelectParams.cbegin(); it != SelectParams.cend(); ++it)
        Query->setParam(it.key(), it.value());
    Query->OpenData();
    DBGrid->view()->setFocus();
}

// A cancelled dialog leaves both the list and the earlier condition as they were.
void TShowClientSellFindForm::button_findClick()
{
    if (!FindFormDialog->Execute())
        return;
    // Asking for all data clears the condition. Otherwise the pieces are joined without a
    // separator, so each must bring its own connective: "X" and " OR Y" give "(X OR Y)". The
    // parentheses keep such an OR from reaching past the balance and client conditions.
    FindCondition = FindFormDialog->AllData() ? QString()
                                              : QStringLiteral("(") + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenOrderPickQuery();
}
