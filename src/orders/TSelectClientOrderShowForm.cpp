// The order picker.
#include "TSelectClientOrderShowForm.h"

#include "OrderDocumentForms.h"
#include "OrderFieldDefaults.h"
#include "OrderListCommands.h"
#include "OrderStatusPosting.h"
#include "PickerParts.h"
#include "QZDatabase.h"
#include "QZFieldReader.h"
#include "QZFinally.h"
#include "QZNamedParams.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TSellOrderEndproductForm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qz::orders {
// Starts out empty, and calling an empty std::function throws std::bad_function_call, so FormShow
// and button_editClick both test it before relying on it.
std::function<void(QWidget*, const OrderViewRequest&)> ShowOrderView;
} // namespace qz::orders

using namespace qz::orders;

namespace {

// The leading space is needed: OpenOrders appends the sort clause straight after a closing
// parenthesis.
const QString kDefaultSort = QStringLiteral(" ORDER BY A.ORDER_DATE,A.ORDER_ID");

QString text(const TQZQuery& q, const char* field) { return currentText(q, field); }

} // namespace

TSelectClientOrderShowForm::TSelectClientOrderShowForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectClientOrderShowForm"));
    setWindowTitle(QStringLiteral("产品销售订单选择窗口"));
    setFixedSize(790, 450);
    Query->setObjectName(QStringLiteral("Query"));

    Panel3 = addTitleBand(*this, QZ3DLabel1);
    QZ3DLabel1->setText(QStringLiteral("产品销售订单选择"));
    // Only the view, the documents, the find, OK and close: the others are
    // hidden, so their function keys do nothing, and no state enables them.
    keepPickerButtons(*this, {button_add, button_delete, button_save, button_cancel, Button_Print});
    button_edit->setText(QStringLiteral("订单明细"));
    button_Ok->setText(QStringLiteral("确认[F3]"));
    button_File = AddPanelButton(Panel2, QStringLiteral("button_File"), QStringLiteral("电子文档"));
    // Moves the document button directly behind the detail button in the first button row. It is
    // taken out before indexOf is asked, so the index is that of the row without it. If either
    // cast fails, the button stays where AddPanelButton put it.
    if (auto* rows = qobject_cast<QBoxLayout*>(Panel2->layout()))
        if (auto* row = qobject_cast<QBoxLayout*>(rows->itemAt(0)->layout())) {
            row->removeWidget(button_File);
            row->insertWidget(row->indexOf(button_edit) + 1, button_File);
        }
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_File, [this] { button_FileClick(); });

    DBGrid->SetSumListActive(true);
    DBGrid->FitToContent = true; // the number and the client whole, also after the first orders
    DBGrid->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        tintOrderRow(*Query, cell, state);
    };

    FindFormDialog = new TFindFormDialog(this);
    FindFormDialog->setObjectName(QStringLiteral("FindFormDialog"));
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };

    QyFieldNameMaster = TableQuery(qz::kOrderHeaderFieldTable);
    QyFieldNameDetail = TableQuery(qz::kOrderLineFieldTable);
    UpStatus = orderStatusUpdate();
    UpdateSQL1 = orderUpdate();
}

TSelectClientOrderShowForm::~TSelectClientOrderShowForm()
{
    SilenceSources();
    Query->CloseData();
}

void TSelectClientOrderShowForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    // The layout the orders of one client share.
    useSharedLayout(*this, QStringLiteral("SelectClientOrderForm"), QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE"));

    FindFormDialog->Caption = QStringLiteral("产品销售单据");
    FindFormDialog->AllDataSql = kOrderTable; // offers "全部数据"
    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    FindFormDialog->Color = gEditColor;
    FindFormDialog->SqlType = gSqlType;

    Settings = OrderSettings::read();
    qz::Database& db = qz::Database::get(DbName());
    // An empty book still offers its orders under the default columns; the
    // client columns take their built-in captions until the client rows exist.
    qz::SeedOrderDefinitions(db);
    // Must follow the seeding above, otherwise an empty book would yield no header definitions and
    // the list would have no columns to build from.
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    for (TQZQuery* q : {QyFieldNameMaster, QyFieldNameDetail}) {
        q->setDatabaseName(DbName());
        q->OpenData();
    }
}

void TSelectClientOrderShowForm::FormShow()
{
    TQZAppPopForm::FormShow();
    ShowKindDecimals(*Query, ReadNumberDecimals());
    // Clears whatever the base class left in the flags. The same Rights also go to the document
    // window in button_FileClick, and button_editClick restores its button from Rights.Add.
    Rights = TRightFlags{};
    Rights.Add = true; // what the order view receives
    button_edit->setEnabled(bool(ShowOrderView));
    // The status comes first, then the header columns in the order of their definitions.
    QStringList order{QStringLiteral("STATUS")};
    for (const qz::fielddefs::FieldDefinition& r : HeaderDefinitions)
        order << r.fieldName;
    Query->setFieldOrder(order);
    // Has to run before OpenOrders, which reads the sort captions and sort fields filled here.
    BuildFieldList();
    OpenOrders();
    DBGrid->view()->setFocus();
}

void TSelectClientOrderShowForm::BuildFieldList()
{
    // Closed before FieldsData is replaced, because Query was handed the address of that list by
    // an earlier run and must not have rows open over it while it changes.
    Query->CloseData();
    Built = buildOrderHeaderColumns(HeaderDefinitions, ClientDefinitions,
                                    {.financial = gFinancialFormat,
                                     .countOrderIds = false,
                                     .insertedClientIdWidth = 20,
                                     .showInsertedClientName = false,
                                     .aliasedSortKeys = false});
    publishCaptions(Built);
    FieldsData = Built.columns;
    // Query and the grid both receive the address of the member, so the list has to live as long
    // as they use it; a local list would not do.
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
}

QString TSelectClientOrderShowForm::ChoiceSelect()
{
    // The status and the opener's record id are bound; the find's condition
    // comes from the find dialog, whose values the dialect quotes.
    QString sql = OrderListSelect() + QStringLiteral(" WHERE (A.STATUS = :PICK_STATUS");
    // Query is reused for each opening, so a PICK_ID bound for an earlier choice must not linger
    // in a statement that has no such placeholder.
    Query->params().clear();
    Query->setParam(QStringLiteral("PICK_STATUS"), kVerified);
    // Adds the condition of the opener's choice inside the still open parenthesis. For OfClient
    // with id 17 the result ends in "WHERE (A.STATUS = :PICK_STATUS AND A.CLIENT_RECORD_ID =
    // :PICK_ID)" with 17 bound to PICK_ID; AllApproved leaves the status test alone.
    switch (Choice.kind) {
    case OrderChoice::Kind::AllApproved:
        break;
    case OrderChoice::Kind::OfClient:
        sql += QStringLiteral(" AND A.CLIENT_RECORD_ID = :PICK_ID");
        Query->setParam(QStringLiteral("PICK_ID"), Choice.id);
        break;
    case OrderChoice::Kind::OneOrder:
        sql += QStringLiteral(" AND A.ORDER_RECORD_ID = :PICK_ID");
        Query->setParam(QStringLiteral("PICK_ID"), Choice.id);
        break;
    }
    // Closing the parenthesis here lets OpenOrders append a further AND that can narrow the choice
    // but not widen it.
    return sql + QLatin1Char(')');
}

void TSelectClientOrderShowForm::OpenOrders()
{
    PickSortOrderOnce(SortCaptions, SortFields, kDefaultSort, SortClause);
    // Closed before ChoiceSelect runs, since that call does more than return text: it also rebinds
    // the parameters of this same Query.
    Query->CloseData();
    QString sql = ChoiceSelect();
    if (!FindCondition.isEmpty())
        sql += QStringLiteral(" AND ") + FindCondition;
    // With a find condition c the statement becomes "... WHERE (choice) AND (c) ORDER BY ...";
    // without one the middle part is missing. The sort clause must stay last.
    Query->setSql(sql + SortClause);
    Query->OpenData();
    DBGrid->view()->setFocus();
}

void TSelectClientOrderShowForm::button_findClick()
{
    // A cancelled dialog leaves the previous condition and the open list as they were.
    if (!FindFormDialog->Execute())
        return;
    // The pieces are joined without a separator, so any AND or OR has to come within them. The
    // outer parentheses keep an OR inside the choice: "(choice) AND (x OR y)" stays within it,
    // while "(choice) AND x OR y" would let in every order that meets y.
    FindCondition = FindFormDialog->AllData()
                        ? QString()
                        : QLatin1Char('(') + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenOrders();
}

void TSelectClientOrderShowForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // The employee window is built when the helper first asks for it and kept for later finds. It
    // has no parent widget, so the unique_ptr is its owner.
    pickOrderFindValue(value, id, fieldName, [this] {
        if (!EmployeePicker)
            EmployeePicker = std::make_unique<TSelectEmployeeForm>();
        return EmployeePicker.get();
    });
}

void TSelectClientOrderShowForm::button_editClick()
{
    if (!ShowOrderView || !Query->active() || Query->isEmpty())
        return;
    OrderViewRequest view;
    // The view gets the picker's own query, not a second one. Stepping in the view therefore moves
    // the current row here too, and Picked() later reads that row.
    view.orders = Query;
    view.rights = Rights;
    view.autoNumber = Settings.autoNumber;
    // These four texts are read from the row that is current at the click.
    view.clientRecordId = text(*Query, "CLIENT_RECORD_ID");
    view.clientRegionId = text(*Query, "CLIENT_REGION_ID");
    view.clientId = text(*Query, "CLIENT_ID");
    view.clientName = text(*Query, "CLIENT_NAME");
    view.defaultTaxRate = Settings.defaultTaxRate;
    view.moneyDecimals = Settings.moneyDecimals;
    view.moneyMode = Settings.moneyMode;
    view.priceDecimals = Settings.priceDecimals;
    view.priceMode = Settings.priceMode;
    view.printDataSetSpec = QStringLiteral("M,SelectClientOrderShowForm.Query");
    view.clientRegionQuery = ClientRegionQuery;
    view.clientFieldQuery = ClientFieldQuery;
    view.productFieldQuery = ProductFieldQuery;
    view.headerFieldQuery = QyFieldNameMaster;
    view.lineFieldQuery = QyFieldNameDetail;
    view.headerPrintFields = HeaderPrintFields;
    // Addresses of members of this window, so the view may use them only while the picker exists.
    view.statusUpdate = &UpStatus;
    view.billUpdate = &UpdateSQL1;
    button_edit->setEnabled(false);
    // Runs on every way out, an exception included, so the button cannot stay disabled after the
    // view has closed.
    qz::Finally enable([this] { button_edit->setEnabled(Rights.Add); });
    ShowOrderView(this, view);
}

void TSelectClientOrderShowForm::button_FileClick()
{
    // Browsing and export only: the picker adds no document.
    ShowOrderDocuments(Query, Rights, true, button_File, this);
}

PickedOrder TSelectClientOrderShowForm::Picked() const
{
    // The values are matched to the fields of PickedOrder by position. They are all texts, so two
    // swapped entries would still compile and hand the opener wrong data.
    return {text(*Query, "ORDER_ID"),    text(*Query, "ORDER_RECORD_ID"),      text(*Query, "CLIENT_RECORD_ID"),
            text(*Query, "CLIENT_ID"),   text(*Query, "CLIENT_NAME"),          text(*Query, "CLIENT_RELATION_NAME"),
            text(*Query, "CLIENT_PHONE"), text(*Query, "CLIENT_ADD"),          text(*Query, "CLIENT_REGION_ID")};
}
