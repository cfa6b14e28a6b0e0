// The receipts of one order or of one client.
#include "TOwnerReceiptsForm.h"

#include "OrderSteps.h"
#include "OwnerReceiptParts.h"
#include "PickerParts.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "ReceiptApproval.h"
#include "ReceiptColumns.h"
#include "ReceiptDocumentForms.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptListCommands.h"
#include "TFindFormDialog.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TSellOrderEndproductForm.h"
#include "TShowClientSellFindForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

using namespace qz::receipts;
using qz::orders::currentText;

// The first two are the captions of SpeedButton2, swapped by DSStateChange in the client's window;
// the third is the prompt when a receipt is saved without an order.
const QString kPickOrder = QStringLiteral("客户订单选择");
const QString kShowOrder = QStringLiteral("相关产品销售订单");
const QString kNoOrder = QStringLiteral("是按销售订单收款的,必须选择一个该客户的销售订单");

// A money text as the header shows it: no separators, no fixed decimals.
QString moneyText(double v) { return QString::number(v, 'g', 15); }

// Makes a caption (62 wide) or a red value (150 wide). The widths fit the fixed positions of the
// strip: a caption at 6 ends at 68 and its value starts at 69, which ends at 219 before the next
// caption at 222. The strip owns the label as its parent.
QLabel* headerLabel(QWidget* strip, const char* name, int left, int top, bool value)
{
    auto* l = new QLabel(strip);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    // The families are tried in order, so the later ones serve where the first is not installed.
    f.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(14);
    l->setFont(f);
    if (value) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }
    l->setGeometry(left, top, value ? 150 : 62, 18);
    return l;
}

// Puts the buttons into the rows of the button panel, each row in its order.
void arrangeRows(QFrame* panel2, const std::vector<std::vector<QPushButton*>>& order)
{
    // Needs the panel's layout to be a vertical box whose first items are the button lines; the
    // cast does not check it.
    auto* rows = static_cast<QVBoxLayout*>(panel2->layout());
    // First takes every listed button out of whichever line holds it, so that none stays in two
    // lines. Items of the column that are not layouts are passed over.
    for (const auto& row : order)
        for (QPushButton* b : row)
            for (int i = 0; i < rows->count(); ++i)
                if (auto* line = rows->itemAt(i)->layout())
                    line->removeWidget(b);
    // Row r of the order goes into line r of the panel. The buttons have all been taken out
    // before, so a button may change its row freely.
    for (size_t r = 0; r < order.size(); ++r) {
        // Adds the lines the panel lacks, each with a stretch at both ends, which keeps its
        // buttons centred.
        while (rows->count() <= int(r)) {
            auto* line = new QHBoxLayout;
            line->setSpacing(0);
            line->addStretch();
            line->addStretch();
            rows->addLayout(line);
        }
        auto* line = static_cast<QHBoxLayout*>(rows->itemAt(int(r))->layout());
        // Inserting before the last item keeps the order and leaves the closing stretch at the
        // end: with two stretches the first button goes to index 1, the next to index 2.
        for (QPushButton* b : order[r])
            line->insertWidget(line->count() - 1, b);
    }
}

} // namespace

// Builds the widgets and connects the handlers for one owner kind, which stays fixed for the
// window's life. No data is read here: FormCreate sets the database and the rules, and FormShow
// opens the receipts, after the opener has set its queries.
TOwnerReceiptsForm::TOwnerReceiptsForm(ReceiptOwner owner, QWidget* parent) : TQZAppPopForm(parent), Owner(owner)
{
    const bool ofOrder = owner == ReceiptOwner::Order;
    setObjectName(ofOrder ? QStringLiteral("SelectClientBillSellMneyEditForm") : QStringLiteral("SelectClientSellMneyEditForm"));
    setWindowTitle(ofOrder ? QStringLiteral("产品销售订单收款资料录入编辑窗口") : QStringLiteral("产品销售收款资料录入编辑窗口"));
    setFixedSize(813, 460);
    Query->setObjectName(QStringLiteral("Query"));
    ProgramGroupName = QStringLiteral("产品销售管理");
    ProgramName = QStringLiteral("产品销售收款管理");

    auto* column = static_cast<QBoxLayout*>(Panel1->layout());
    column->setSpacing(0);
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    // The order's strip has two text lines, the second from 31 to 49, so it needs 53; the client's
    // single line from 9 to 27 fits into 33.
    Panel3->setFixedHeight(ofOrder ? 53 : 33);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setAutoFillBackground(true);
    QPalette face = Panel3->palette();
    face.setColor(QPalette::Window, qz::toQColor(0xEFD854));
    Panel3->setPalette(face);
    const int top = ofOrder ? 8 : 9;
    Label_OwnerCaption = headerLabel(Panel3, "Label_OwnerCaption", 6, top, false);
    Label_Owner = headerLabel(Panel3, "Label_Owner", 69, top, true);
    Label_ClientCaption = headerLabel(Panel3, "Label_ClientCaption", 222, top, false);
    Label_Client = headerLabel(Panel3, "Label_Client", 285, top, true);
    // The client's name is the last text in its line and may be long; from 285 it reaches 785 of
    // the window's 813.
    Label_Client->setFixedWidth(500);
    // These stay null in the client's window, so code shared by both kinds must test them first,
    // as HeaderTexts does.
    Label_Total = Label_Paid = Label_Owe = nullptr;
    if (ofOrder) {
        headerLabel(Panel3, "Label_TotalCaption", 6, 31, false)->setText(QStringLiteral("销售金额:"));
        Label_Total = headerLabel(Panel3, "Label_Total", 69, 31, true);
        headerLabel(Panel3, "Label_PaidCaption", 222, 31, false)->setText(QStringLiteral("已付金额:"));
        Label_Paid = headerLabel(Panel3, "Label_Paid", 285, 31, true);
        headerLabel(Panel3, "Label_OweCaption", 443, 31, false)->setText(QStringLiteral("未付金额:"));
        Label_Owe = headerLabel(Panel3, "Label_Owe", 507, 31, true);
    }
    // Index 0 here and 1 below put the header and then the slot panel above what the column
    // already holds.
    column->insertWidget(0, Panel3);
    FieldPanel = new QWidget(Panel1);
    FieldPanel->setObjectName(QStringLiteral("FieldPanel"));
    qz::slotlayout::buildSlotPanel(OwnerReceiptLayout(owner), FieldPanel);
    column->insertWidget(1, FieldPanel);
    PanelShow = new QLabel(QStringLiteral("正在处理数据......"), Panel1);
    PanelShow->setObjectName(QStringLiteral("PanelShow"));
    PanelShow->setAlignment(Qt::AlignCenter);
    PanelShow->setVisible(false);
    // Takes the stretch so that the notice fills the grid's place while Button_SetClick hides the
    // grid.
    column->addWidget(PanelShow, 1);

    button_Ok->setText(QStringLiteral("审核[F3]"));
    button_Ok->setEnabled(false);
    button_File = AddPanelButton(Panel2, QStringLiteral("button_File"), QStringLiteral("电子文档"));
    Button_Set = AddPanelButton(Panel2, QStringLiteral("Button_Set"), QStringLiteral("设置"));
    SpeedButton2 = AddPanelButton(Panel2, QStringLiteral("SpeedButton2"), kShowOrder, !ofOrder);
    SpeedButton2->setFixedWidth(137);
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    std::vector<std::vector<QPushButton*>> rows{
        {button_add, button_edit, button_delete, button_save, button_cancel, button_find, Button_Print, button_File},
        {button1_first, button1_prior, button1_next, button1_last, Button_Set, button_Ok, button_close}};
    // Only the client's window gives this button a line of its own, on top; the editing commands
    // then move to the second line and the steps to the third.
    if (!ofOrder)
        rows.insert(rows.begin(), {SpeedButton2});
    arrangeRows(Panel2, rows);
    // Usable only while browsing: the approval (with the verify right), the steps, setup and documents.
    DS->Button_Check = button_Ok;
    DS->Button_First = button1_first;
    DS->Button_Prior = button1_prior;
    DS->Button_Next = button1_next;
    DS->Button_Last = button1_last;
    DS->SpeedButton5 = button_File;
    // "设置" waits, disabled, until the receipt field designer is connected.
    if (DesignReceiptFields)
        DS->SpeedButton4 = Button_Set;
    else
        Button_Set->setEnabled(false);

    // The dialog calls back when a find value is to be picked from a list; the lambda hands over
    // references, so the handler writes its choice straight into the dialog's value and id.
    FindFormDialog = AddFindDialog(QStringLiteral("产品销售收款"), kReceiptTable, [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    });

    QyFieldName = new TQZQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->setSql(QStringLiteral("SELECT  *  FROM  SYS_SELL_PAY_MONEY_FIELD_TABLE ORDER BY FIELD_ORDER"));

    DBGrid->SetSumListActive(true);
    tintUnapprovedReceipts(*DBGrid, *Query, qz::TColor(0xDCFFD0));
    // Set as a hook because the query is closed and opened again with each owner, find or setup.
    Query->AfterOpen = [](qz::DataSet& d) { attachRefundColumn(d); };
    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
    // The editor is looked up among the children of FieldPanel, so buildSlotPanel must have run
    // before. An editor that is missing or of another type simply gets no picker button.
    if (auto* employee = qobject_cast<TQZDBComboEdit*>(editor(QStringLiteral("QZDBComboEdit_SELL_PAY_EMPLOYEE_NAME"))))
        employee->OnButtonClick = [this] { qz::guarded([this] { PickReceiptEmployee(); }); };
    // Ties a new receipt to its owner as soon as it is inserted. In the order's window client,
    // order and region are all known here; in the client's window only the client is, and
    // PickOrder brings the order afterwards.
    Query->AfterInsert = [this](qz::DataSet&) {
        if (Owner == ReceiptOwner::Order) {
            const OrderRow order = currentOrder();
            setField("CLIENT_RECORD_ID", order.client);
            setField("ORDER_RECORD_ID", order.recordId);
            // The order's region, so that the receipt is listed under it.
            setField("CLIENT_REGION_ID", order.region.isEmpty() ? QVariant() : QVariant(order.region));
        } else {
            setField("CLIENT_RECORD_ID", ownerText(ClientDataSet, "CLIENT_RECORD_ID"));
        }
    };

    OnClick(button_find, [this] { button_findClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(button_File, [this] { button_FileClick(); });
    OnClick(Button_Set, [this] { Button_SetClick(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(button1_first, [this] { MoveOwner(navFirst); });
    OnClick(button1_prior, [this] { MoveOwner(navPrior); });
    OnClick(button1_next, [this] { MoveOwner(navNext); });
    OnClick(button1_last, [this] { MoveOwner(navLast); });
}

QWidget* TOwnerReceiptsForm::editor(const QString& name) const { return FieldPanel->findChild<QWidget*>(name); }

qz::DataSet* TOwnerReceiptsForm::ownerRows() const { return Owner == ReceiptOwner::Order ? OrderDataSet.data() : ClientDataSet.data(); }

// Gives an empty text for a missing, closed or empty data set, so callers need not test the
// opener's pointers themselves.
QString TOwnerReceiptsForm::ownerText(const qz::DataSet* rows, const char* column) const
{
    return rows && rows->active() && !rows->isEmpty() ? currentText(*rows, column) : QString();
}

// A column the query does not have is skipped without a message.
void TOwnerReceiptsForm::setField(const char* name, const QVariant& value)
{
    if (qz::Field* f = Query->findField(QString::fromLatin1(name)))
        f->setValue(value);
}

// Reads the opener's current order. Without an open data set or a row the result is all empty
// texts and zeros, which the header then shows as such.
TOwnerReceiptsForm::OrderRow TOwnerReceiptsForm::currentOrder() const
{
    OrderRow o;
    const qz::DataSet* rows = OrderDataSet.data();
    if (!rows || !rows->active() || rows->isEmpty())
        return o;
    // Read before the column check because the database query further down finds the order by this
    // key.
    o.recordId = currentText(*rows, "ORDER_RECORD_ID");
    static const char* const needed[] = {"ORDER_ID", "CLIENT_RECORD_ID", "CLIENT_NAME", "CLIENT_REGION_ID", "BILL_OTAX_SHOULD_MONEY",
                                         "BILL_ORDER_PAY_MONEY", "BILL_ORDER_OWE_MONEY"};
    // One missing column is enough to read the whole row from the database, so that the values
    // never come partly from the list and partly from the table.
    bool complete = true;
    for (const char* c : needed)
        complete = complete && rows->findField(QString::fromLatin1(c));
    if (complete) {
        o.number = currentText(*rows, "ORDER_ID");
        o.client = currentText(*rows, "CLIENT_RECORD_ID");
        o.clientName = currentText(*rows, "CLIENT_NAME");
        o.region = currentText(*rows, "CLIENT_REGION_ID");
        o.total = MoneyToFloat(currentText(*rows, "BILL_OTAX_SHOULD_MONEY"));
        o.paid = MoneyToFloat(currentText(*rows, "BILL_ORDER_PAY_MONEY"));
        o.owed = MoneyToFloat(currentText(*rows, "BILL_ORDER_OWE_MONEY"));
        return o;
    }
    // The left join keeps an order whose client row is missing, with an empty name. The values
    // below are taken by position, so the column list and the indexes 0 to 6 must change together.
    // When no order matches, only recordId is filled.
    QSqlQuery q = qz::Database::get(DbName()).select(
        QStringLiteral("SELECT A.ORDER_ID,A.CLIENT_RECORD_ID,B.CLIENT_NAME,A.CLIENT_REGION_ID,A.BILL_OTAX_SHOULD_MONEY,"
                       "A.BILL_ORDER_PAY_MONEY,A.BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE A "
                       "LEFT JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID WHERE A.ORDER_RECORD_ID = :O"),
        {{QStringLiteral("O"), o.recordId}});
    if (q.next()) {
        o.number = q.value(0).toString();
        o.client = q.value(1).toString();
        o.clientName = q.value(2).toString();
        o.region = q.value(3).toString();
        o.total = MoneyToFloat(q.value(4).toString());
        o.paid = MoneyToFloat(q.value(5).toString());
        o.owed = MoneyToFloat(q.value(6).toString());
    }
    return o;
}

// The order counts: the database name goes to the queries before anything is read, and the
// definitions are seeded before QyFieldName opens, so that seeded rows are in what it reads.
void TOwnerReceiptsForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    QyFieldName->setDatabaseName(DbName());
    // Both owner kinds pass the client's window name, so the order's window uses the same settings
    // although its own object name differs.
    qz::orders::useSharedLayout(*this, QStringLiteral("SelectClientSellMneyEditForm"), QStringLiteral("SYS_SELECT_SELL_MONEY_TABLE"));
    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    FindFormDialog->Color = gEditColor;
    FindFormDialog->SqlType = gSqlType;
    qz::Database& db = qz::Database::get(DbName());
    qz::SeedReceiptDefinitions(db);
    // The client's window seeds the bill definitions through the deliveries'
    // module, its lines with the product columns picked.
    if (Owner == ReceiptOwner::Client && qz::orders::SeedDeliveryDefinitions)
        qz::orders::SeedDeliveryDefinitions(db, qz::orders::DeliveryLineDefaults::Picked);
    QyFieldName->OpenData();
    // Read before the rules are installed, since they are built for either automatic or typed
    // receipt numbers.
    AutoReceiptId = AutoIdEnabled(kReceiptNumbering);
    Rules.install(*Query, AutoReceiptId);
}

void TOwnerReceiptsForm::FormShow()
{
    TQZAppPopForm::FormShow();
    const bool ofOrder = Owner == ReceiptOwner::Order;
    // Takes the user's caption for a column, or the fallback when none is defined, and adds the
    // colon: without a caption for ORDER_ID the label reads "订单编号:".
    auto caption = [](const QHash<QString, QString>& captions, const char* column, const char* fallback) {
        const QString c = captions.value(QString::fromLatin1(column));
        return (c.isEmpty() ? QString::fromUtf8(fallback) : c) + QLatin1Char(':');
    };
    Label_OwnerCaption->setText(ofOrder ? caption(gOrderCaptions, "ORDER_ID", "订单编号") : caption(gClientCaptions, "CLIENT_ID", "客户编号"));
    Label_ClientCaption->setText(caption(gClientCaptions, "CLIENT_NAME", "客户名称"));
    Button_Set->setVisible(gIsAdministrator);
    rebuild();
    // Called directly so that SpeedButton2 has the right text and state from the start, without
    // waiting for a state change.
    DSStateChange();
    DBGrid->view()->setFocus();
}

// Sets up everything that depends on the definitions, when the window is shown and after field
// setup. The receipts are closed first because their field data is replaced, and opened last
// because OpenReceipts needs the SelectSql and sort fields that buildColumns makes.
void TOwnerReceiptsForm::rebuild()
{
    Query->CloseData();
    // Reads the definitions only when closed; a caller that changed them must close QyFieldName
    // first, as Button_SetClick does.
    if (!QyFieldName->active())
        QyFieldName->OpenData();
    publishReceiptCaptions(*QyFieldName);
    buildColumns();
    LoadFieldLayout();
    OpenReceipts();
}

void TOwnerReceiptsForm::buildColumns()
{
    qz::fielddefs::FieldDefinitions clients;
    // The client field query is optional; without it the columns are built from an empty set of
    // client definitions.
    if (ClientFieldQuery) {
        if (!ClientFieldQuery->active())
            ClientFieldQuery->OpenData();
        clients = qz::fielddefs::definitionsOf(*ClientFieldQuery);
    }
    ReceiptColumns built = buildReceiptColumns(qz::fielddefs::definitionsOf(*QyFieldName), clients,
                                               {.financial = gFinancialFormat, .clients = ReceiptClients::Hidden,
                                                .refund = Owner == ReceiptOwner::Order, .countedColumn = {}, .aliasedSortKeys = false});
    publishCaptions(built);
    // The query's field order and the select list come from the same fieldOrder and must stay
    // together.
    Query->setFieldOrder(built.fieldOrder);
    SelectSql = receiptListSelect(built.fieldOrder);
    // From here the parts of built are moved out, so whatever reads it whole has to stand above.
    // The query and the grid get the address of FieldsData, which therefore has to be a member and
    // not a local.
    FieldsData = std::move(built.columns);
    PrintFields = std::move(built.listPrints);
    SortCaptions = std::move(built.sortCaptions);
    SortFields = std::move(built.sortFields);
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
}

void TOwnerReceiptsForm::ResetFieldLayout()
{
    // Every editor out of sight and one slot wide again; the layout places the defined ones.
    for (QWidget* e : FieldPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (e->objectName().startsWith(QLatin1String("QZDB"))) {
            // Keeps the left edge and height and resets only top and width, undoing an earlier
            // placement over several slots. Run this before LoadFieldLayout, or it would hide the
            // editors just placed.
            e->setGeometry(e->x(), qz::slotlayout::kParkedTop, OwnerReceiptLayout(Owner).geometry.editorWidth, e->height());
            e->setVisible(false);
        }
}

// Computes the places from the open QyFieldName, keeps them in Layout and applies them to the
// editors.
void TOwnerReceiptsForm::LoadFieldLayout()
{
    const auto& config = OwnerReceiptLayout(Owner);
    Layout = LayOutOwnerReceiptPanel(Owner, qz::slotlayout::readDefinitions(*QyFieldName));
    qz::receipts::applyReceiptPanel(config, Layout, FieldPanel, DS);
}

// Gives five texts in the order's window and two in the client's, which has no money labels.
QStringList TOwnerReceiptsForm::HeaderTexts() const
{
    QStringList texts{Label_Owner->text(), Label_Client->text()};
    for (const QLabel* l : {Label_Total, Label_Paid, Label_Owe})
        if (l)
            texts << l->text();
    return texts;
}

// Reads the owner again and refreshes the labels without reopening the receipts; button_OkClick
// uses it after an approval.
void TOwnerReceiptsForm::ShowHeader()
{
    if (Owner != ReceiptOwner::Order) {
        showHeader(nullptr);
        return;
    }
    const OrderRow order = currentOrder();
    showHeader(&order);
}

// A null order means the client's window, where the money labels do not exist.
void TOwnerReceiptsForm::showHeader(const OrderRow* order)
{
    if (order) {
        Label_Owner->setText(order->number);
        Label_Client->setText(order->clientName);
        Label_Total->setText(moneyText(order->total));
        Label_Paid->setText(moneyText(order->paid));
        Label_Owe->setText(moneyText(order->owed));
    } else {
        Label_Owner->setText(ownerText(ClientDataSet, "CLIENT_ID"));
        Label_Client->setText(ownerText(ClientDataSet, "CLIENT_NAME"));
    }
}

// Shows the header and reopens the receipts for the owner the opener's data set stands on. Used
// after a step, a find and a rebuild, so the find condition and the sort order carry over to the
// next owner.
void TOwnerReceiptsForm::OpenReceipts()
{
    QString sql = SelectSql + QStringLiteral(" WHERE A.CLIENT_RECORD_ID = :OWNER_CLIENT");
    QString client = ownerText(ClientDataSet, "CLIENT_RECORD_ID");
    if (Owner == ReceiptOwner::Order) {
        const OrderRow order = currentOrder(); // read once: header and receipts alike
        showHeader(&order);
        client = order.client;
        // Adds to the client condition instead of replacing it: a receipt is listed when both its
        // order and its client match.
        sql += QStringLiteral(" AND A.ORDER_RECORD_ID = :OWNER_ORDER");
        Query->setParam(QStringLiteral("OWNER_ORDER"), order.recordId);
    } else {
        showHeader(nullptr);
    }
    Query->CloseData();
    PickSortOrderOnce(SortCaptions, SortFields, QStringLiteral(" ORDER BY A.SELL_PAY_DATE,A.SELL_PAY_ID"), OrderBySql);
    // FindCondition brings its own brackets, so an OR inside it cannot widen the list beyond the
    // owner.
    if (!FindCondition.isEmpty())
        sql += QStringLiteral(" AND ") + FindCondition;
    Query->setSql(sql + OrderBySql);
    Query->setParam(QStringLiteral("OWNER_CLIENT"), client);
    Query->OpenData();
}

void TOwnerReceiptsForm::DSStateChange()
{
    const bool editing = Query->editing();
    if (Owner == ReceiptOwner::Client)
        SpeedButton2->setText(editing ? kPickOrder : kShowOrder);
    // The order's choice while editing; its view, once connected, while browsing.
    SpeedButton2->setEnabled(editing || ShowReceiptOrder);
}

// Moves the opener's own data set, so its list follows along; the callback then loads the receipts
// of the new owner.
void TOwnerReceiptsForm::MoveOwner(NavStep step)
{
    qz::orders::stepThroughOrders(ownerRows(), step, [this] { OpenReceipts(); });
}

// The base class starts the insert, during which AfterInsert fills the owner's keys. If no insert
// came about, nothing more is done.
void TOwnerReceiptsForm::button_addClick()
{
    TQZAppPopForm::button_addClick();
    if (!Query->editing())
        return;
    // The amount is read back from the header label, so the proposal is what the clerk sees: an
    // outstanding 1234.5 is shown as "1234.5" and entered as 1234.5.
    if (Owner == ReceiptOwner::Order) {
        // The order's whole outstanding amount is proposed; the clerk may change it.
        setField("SELL_PAY_MONEY", MoneyToFloat(Label_Owe->text()));
        return;
    }
    PickOrder();
}

// Does nothing outside editing, as the chosen order is written into the receipt being edited. The
// choice is limited to the current client.
void TOwnerReceiptsForm::PickOrder()
{
    if (Query->editing())
        PickReceiptOrder(*Query, ownerText(ClientDataSet, "CLIENT_RECORD_ID"), ClientFieldQuery, ClientRegionQuery);
}

void TOwnerReceiptsForm::button_saveClick()
{
    if (!Query->editing())
        return;
    // Takes the focus off the current editor, so that its leaving is handled before the checks
    // below.
    Panel2->setFocus();
    if (RefuseNumberEditors(this))
        return;
    // Brings the editors' pending values into the record; the order key is read from the record
    // right after.
    Query->updateRecord();
    // Holds for both owner kinds, and blanks count as empty. The receipt stays in editing, so the
    // clerk can pick an order and save again.
    if (currentText(*Query, "ORDER_RECORD_ID").trimmed().isEmpty()) {
        ShowPromptFor(this, kNoOrder);
        return;
    }
    TQZAppPopForm::button_saveClick();
}

void TOwnerReceiptsForm::button_deleteClick()
{
    // Deleting has to go through the rules for the whole receipt, whichever update object the
    // query held before.
    Query->setUpdateObject(&Rules.whole);
    TQZAppPopForm::button_deleteClick();
}

void TOwnerReceiptsForm::button_OkClick()
{
    // Approval works on a stored receipt, so an open edit has to be saved or cancelled first.
    if (!Query->active() || Query->isEmpty() || Query->editing())
        return;
    // The opener's order row shows the stored amounts when it has their columns.
    qz::DataSet* orders = Owner == ReceiptOwner::Order && OrderDataSet && OrderDataSet->findField(QStringLiteral("BILL_ORDER_OWE_MONEY"))
                              ? OrderDataSet.data()
                              : nullptr;
    // The labels show what was stored, also after a refusal.
    qz::Finally refresh([this] { ShowHeader(); });
    // Gets both rule sets, as the approval works with the status rules as well as the whole
    // receipt's. orders is null in the client's window and when the opener's list lacks the amount
    // column.
    ChangeReceiptStatus(*Query, Rules.status, Rules.whole, this, orders, ClientDataSet.data());
}

void TOwnerReceiptsForm::button_findClick()
{
    // Cancelling keeps the earlier condition and the list as it is.
    if (!FindFormDialog->Execute())
        return;
    // Choosing all data clears the condition. Otherwise the joined parts are bracketed: "X OR Y"
    // becomes "(X OR Y)", ready to follow the AND in OpenReceipts.
    FindCondition = FindFormDialog->AllData() ? QString() : QLatin1Char('(') + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenReceipts();
}

void TOwnerReceiptsForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // Employees come from the opener's picker; without one the value stays unchanged. Other fields
    // go to the common text picker.
    if (fieldName == QLatin1String("SELL_PAY_EMPLOYEE_NAME")) {
        if (EmployeePicker)
            PickEmployeeFindValue(*EmployeePicker, value, id);
        return;
    }
    PickReceiptTextValue(value, id, fieldName);
}

// The qualified name is needed: inside the class the plain name would find this method and not the
// function.
void TOwnerReceiptsForm::PickReceiptEmployee() { qz::receipts::PickReceiptEmployee(EmployeePicker, *Query); }

void TOwnerReceiptsForm::Button_PrintClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // Both owner kinds print with the same report names and template entry; the rows are those of
    // the current owner and find.
    PrintReceiptList(Rights, *Query, *DBGrid, PrintFields,
                     {.index = QStringLiteral("SelectClientSellMneyEdit"),
                      .choiceText = QStringLiteral("设置客户产品销售收款报表(报表模版)"),
                      .dataSetSpec = QStringLiteral("M,SelectClientSellMneyEditForm.Query"),
                      .sheet = QStringLiteral("客户产品销售收款报表"),
                      .rowNumbers = true});
}

void TOwnerReceiptsForm::button_FileClick() { ShowReceiptDocuments(Query, Rights, button_File, this); }

void TOwnerReceiptsForm::Button_SetClick()
{
    // Setup ends in rebuild, which closes the receipts, so it is refused while one is being
    // edited.
    if (Query->editing())
        return;
    SetupReceiptFields(*Query, *DBGrid, QyFieldName, nullptr, [this] {
        PanelShow->setVisible(true);
        DBGrid->setVisible(false);
        qz::Finally shown([this] {
            PanelShow->setVisible(false);
            DBGrid->setVisible(true);
        });
        // Closing makes rebuild read the definitions afresh. The editors are reset before it, so
        // that one whose field is no longer defined stays hidden.
        QyFieldName->CloseData(); // what the designer wrote
        ResetFieldLayout();
        rebuild();
    });
}

// One button with two roles, matching its caption from DSStateChange: it picks the receipt's order
// while editing and shows that order while browsing.
void TOwnerReceiptsForm::SpeedButton2Click()
{
    if (Query->editing()) {
        PickOrder();
        return;
    }
    // The price decimals go with it, so that its prices are not whole units.
    ReceiptOrderView view;
    view.receipts = Query;
    view.regions = ClientRegionQuery.data();
    view.clientFields = ClientFieldQuery;
    view.productFields = ProductFieldQuery;
    // Fills both price settings of the view, so it has to come before the view is handed on.
    DecimalSetting(QStringLiteral("产品销售单价"), view.priceDecimals, view.priceMode);
    OpenReceiptOrder(this, SpeedButton2, *QZChild, view);
}
