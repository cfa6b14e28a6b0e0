// The delivery entry window: its panels, line query, grid and editors.
#include "TSelectSellEndproductDetailForm.h"

#include "BillEntryFrame.h"
#include "BillRuleParts.h"
#include "DeliveryApproval.h"
#include "DeliveryEntryLayout.h"
#include "OrderLineAmounts.h"
#include "OrderLineCopy.h"
#include "ProductCardOfRow.h"
#include "ProductDialogs.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFieldDefinitions.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"
#include "TQZPanel.h"
#include "TQZThread.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"

#include <QLabel>
#include <QPushButton>

using namespace qz::deliveries;
namespace sl = qz::slotlayout;

namespace {

// The editor of each value while a line is added or edited.
const std::pair<LineValue, const char*> kValueEditors[] = {
    {LineValue::Quantity, "QZEdit_DETAIL_SELL_NUMBER"},
    {LineValue::Second, "QZEdit_DETAIL_SELL_NUMBER_NEW"},
    {LineValue::Price, "QZDBComboEdit_DETAIL_SELL_PRICE"},
    {LineValue::Money, "QZEdit_DETAIL_SELL_MONEY"},
    {LineValue::Discount, "QZEdit_DETAIL_SELL_KICKBACK_MONEY"},
    {LineValue::Should, "QZEdit_DETAIL_SELL_SHOULD_MONEY"},
    {LineValue::TaxRate, "QZDBEdit_DETAIL_SELL_TAX_RATE"},
    {LineValue::Tax, "QZEdit_DETAIL_SELL_TAX_MONEY"},
    {LineValue::TaxTotal, "QZEdit_DETAIL_SELL_TAX_SHOULD_MONEY"},
    {LineValue::RealPrice, "QZEdit_DETAIL_REAL_SELL_PRICE"},
    {LineValue::DiscountRate, "QZEdit_DETAIL_SELL_KICKBACK_RATE"},
};

// The price and the tax rate are bound editors over their stored columns.
bool boundValue(LineValue v) { return v == LineValue::Price || v == LineValue::TaxRate; }

} // namespace

// The constructor lays out and wires the window but opens no query: the bill query and the
// settings come from the opener and are first read in FormShow. Button handlers run inside
// qz::guarded, so a handler should do its work there rather than in a bare connection of its own.
TSelectSellEndproductDetailForm::TSelectSellEndproductDetailForm(QWidget* owner)
    : TBillFrameForm(owner, 104, 197, DeliveryHeaderLayout(), DeliveryLineLayout())
{
    setObjectName(QStringLiteral("SelectSellEndproductDetailForm"));
    setWindowTitle(QStringLiteral("产品销售订单发货单录入编辑窗口"));
    // The input editors are the window's, never bound; they take input while
    // the line is edited (a line added to a stored bill too), as the line
    // panel's bound editors do.
    for (const auto& [display, input] : lineEditorPairs()) {
        QLineEdit* e = editor(input);
        qz::setTag(e, 500);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setReadOnly(false);
    }
    editorOf<TQZCustomComboEdit>(QStringLiteral("QZDBEdit_DETAIL_SELL_KICKBACK_RATE"))->SetButtonCaption(QStringLiteral("%"));

    SpeedButton5 = qz::orders::addSideButtons(*this, {{"SpeedButton5", "产品详细资料"}}).front();
    DSDetail->SpeedButton5 = SpeedButton5; // while browsing
    qz::orders::arrangeBillSteps(*this);
    DSMaster->Button_Check = button_Ok; // browsing, with the verify right

    editorOf<TQZDBComboEdit>(QStringLiteral("QZDBComboEdit_DETAIL_SELL_PRICE"))->OnButtonClick = [this] {
        qz::guarded([this] { QZDBComboEdit_DETAIL_SELL_PRICEButtonClick(); });
    };
    DSDetail->OnStateChange = [this](qz::DataSource&) { DSDetailStateChange(); };
    DSMaster->OnStateChange = [this](qz::DataSource&) { DSMasterStateChange(); };
    // What the clerk types into an amount editor runs its rules at once; what
    // the program writes there runs nothing.
    for (const auto& [value, name] : kValueEditors)
        connect(editor(QString::fromLatin1(name)), &QLineEdit::textEdited, this, [this, v = value](const QString& text) {
            qz::guarded([&] { lineValueTyped(v, text); });
        });
    // Takes the handler as a member pointer and captures it by value, because the closure stored
    // in OnButtonClick outlives this constructor's locals. The name has to belong to a combo
    // editor of the layouts passed to the base.
    const auto onButton = [this](const char* name, void (TSelectSellEndproductDetailForm::*handler)()) {
        editorOf<TQZDBComboEdit>(QString::fromLatin1(name))->OnButtonClick = [this, handler] {
            qz::guarded([this, handler] { (this->*handler)(); });
        };
    };
    onButton("QZDBComboEdit_CLIENT_NAME", &TSelectSellEndproductDetailForm::QZDBComboEdit_CLIENT_NAMEButtonClick);
    // The order button and the client button share one handler: in this window a client is chosen
    // by choosing one of the orders, and the copy then fills the bill from it.
    onButton("QZDBComboEdit_ORDER_ID", &TSelectSellEndproductDetailForm::QZDBComboEdit_CLIENT_NAMEButtonClick);
    onButton("QZDBComboEdit_ENDPRODUCT_ID", &TSelectSellEndproductDetailForm::QZDBComboEdit_ENDPRODUCT_IDButtonClick);
    onButton("QZDBComboEdit_BILL_EMPLOYEE_NAME", &TSelectSellEndproductDetailForm::QZDBComboEdit_BILL_EMPLOYEE_NAMEButtonClick);
    onButton("QZDBComboEdit_CLIENT_REGION_NAME", &TSelectSellEndproductDetailForm::QZDBComboEdit_CLIENT_REGION_NAMEButtonClick);
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(SpeedButton5, [this] { qz::products::ShowProductCardOfRow(this, SpeedButton5, *Query, ProductFieldQuery); });
    // The grid gets a function instead of the pointer because MasterQuery may be assigned after
    // construction; it is looked up anew at each call.
    colourLineGrid(*DBGrid, [this] { return static_cast<qz::DataSet*>(MasterQuery.data()); });
    setFixedSize(818, 560);
}

TSelectSellEndproductDetailForm::~TSelectSellEndproductDetailForm()
{
    // The sources go quiet before the query closes. Closing changes the query's state, and the
    // state handlers set above would otherwise reload the line model and switch editors while the
    // window is being torn down.
    SilenceSources();
    Query->CloseData();
}

void TSelectSellEndproductDetailForm::FormCreate()
{
    TBillFrameForm::FormCreate();
    DBGrid->LayoutFormName = QStringLiteral("SelectSellEndproductDetailForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SELL_ENDPRODUCT_DETAIL_TABLE");
    DBGrid->DataBaseName = DbName();
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    // These nouns are only starting values. ApplyBillTypeCaptions replaces both as soon as the
    // window is shown, according to the type of the bill.
    BillNoun = QStringLiteral("销售发货单");
    LineNoun = QStringLiteral("销售发货明细");
}

void TSelectSellEndproductDetailForm::FormShow()
{
    DetailQuery = Query;
    // The hook and the rules are installed once per window, however often it is shown. A show
    // without MasterQuery leaves shown_ false, so that a later show with a query still installs
    // them.
    if (!shown_ && MasterQuery) {
        shown_ = true;
        // The bill checks are those of the bill rules the opener's query carries.
        // The tax rate of a new line, where its editor is laid out.
        Query->AfterInsert = [this](qz::DataSet& lines) {
            // A rate is put into a new line only where the clerk can see it. With the editor
            // visible, a SellTaxRate of "13" gives the column 13 and a blank one gives null, not
            // 0; with the editor hidden or absent this hook leaves the column alone.
            if (const sl::EditorPlace* tax = lineLayout_.editor(QStringLiteral("QZDBEdit_DETAIL_SELL_TAX_RATE")); tax && tax->visible) {
                qz::Field* f = lines.fieldByName(QStringLiteral("DETAIL_SELL_TAX_RATE"));
                if (SellTaxRate.trimmed().isEmpty())
                    f->clear();
                else
                    f->setValue(MoneyToFloat(SellTaxRate));
            }
        };
        // The rules receive the settings as they stand at the first show and are not installed
        // again. The layouts and loadLineModel call Settings() afresh, so the opener must set
        // decimals, rounding modes and tax rate before showing the window, or the two would work
        // with different values.
        lineRules_.install(*Query, *MasterQuery, Settings());
    }
    TBillFrameForm::FormShow();
    PrepareQuery(*Query);
    qz::orders::showKindDecimals(*this, MoneyDecimals, PriceDecimals);
    QLineEdit* note = editor(QStringLiteral("QZDBEdit_BILL_TEXT_NOTE"));
    note->move(63, note->y());
    LayoutHeaderFields();
    LayoutLineFields();
    ResetLineGridColumns();
    OpenBillLines();
    if (MasterQuery)
        MasterQuery->ActiveControl = AutoBillId ? QStringLiteral("QZDBComboEdit_BILL_DATE") : QStringLiteral("QZDBEdit_BILL_ID");
    ApplyBillTypeCaptions();
    // Both switches are called by hand because the state handlers run only when a state changes,
    // and merely showing the window need not change one. This one counts the stored lines, so it
    // has to follow OpenBillLines.
    DSMasterStateChange();
    SwitchLineEditors();
}

qz::deliveries::BillSettings TSelectSellEndproductDetailForm::Settings() const
{
    return {.autoNumber = AutoBillId, .moneyDecimals = MoneyDecimals, .moneyMode = MoneyRoundMode,
            .priceDecimals = PriceDecimals, .priceMode = PriceRoundMode, .defaultTaxRate = SellTaxRate};
}

void TSelectSellEndproductDetailForm::ApplyBillTypeCaptions()
{
    const QString type = headerText("BILL_TYPE");
    // An empty type, which headerText also returns when no bill is open, counts as a delivery. Any
    // text other than kDelivery is titled as a return.
    const bool delivery = type.isEmpty() || type == kDelivery;
    Label240->setText(delivery ? QStringLiteral("销售发货单") : QStringLiteral("销售退货单"));
    Label240->setFixedWidth(800);
    Label240->setAlignment(Qt::AlignCenter);
    BillNoun = delivery ? QStringLiteral("产品销售单") : QStringLiteral("产品销售退货单");
    LineNoun = delivery ? QStringLiteral("产品销售明细") : QStringLiteral("产品销售退货明细");
}

void TSelectSellEndproductDetailForm::LayoutHeaderFields()
{
    layOutEntryPanel(BillPanel::Header, DeliveryHeaderLayout(), HeaderFieldQuery, qz::fielddefs::DeliveryHeaderKind(),
                     qz::orders::numberRoundings(Settings()), QStringLiteral("BILL_TEXT_FIELD"));
}

void TSelectSellEndproductDetailForm::LayoutLineFields()
{
    layOutEntryPanel(BillPanel::Lines, DeliveryLineLayout(), LineFieldQuery, qz::fielddefs::DeliveryLineKind(),
                     qz::orders::numberRoundings(Settings()), QStringLiteral("SELL_TEXT_FIELD"));
}

void TSelectSellEndproductDetailForm::ResetLineGridColumns()
{
    // Without a LineFieldQuery the builder works from an empty set of definitions. Captions, print
    // fields and grid columns are all taken from this one result, so they cannot disagree about
    // which columns the lines have.
    columns_ = buildDeliveryLineColumns(LineFieldQuery ? qz::fielddefs::definitionsOf(*LineFieldQuery) : qz::fielddefs::FieldDefinitions{});
    publishDeliveryLineCaptions(columns_);
    LinePrintFields = columns_.prints;
    installLineColumns(columns_.fields, columns_.fieldOrder);
}

void TSelectSellEndproductDetailForm::OpenBillLines()
{
    openLinesOf(QStringLiteral("BILL"), "BILL_RECORD_ID");
    colourFooter();
    // The title and nouns follow the bill shown, a step to a return included.
    ApplyBillTypeCaptions();
}

QString TSelectSellEndproductDetailForm::headerText(const char* column) const
{
    // A missing query, a closed one and an unknown column all give the same empty text. Callers
    // can compare the result directly, but cannot tell from it why it is empty.
    const qz::Field* f = MasterQuery && MasterQuery->active() ? MasterQuery->findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

int TSelectSellEndproductDetailForm::storedLineCount() const
{
    if (!Query->active())
        return 0;
    // A row being inserted is already in the record count though it is not stored. Three stored
    // lines plus a new one give 4 - 1 = 3; the first line of a bill gives 1 - 1 = 0, so an order
    // can still be picked while that line is being typed. Editing a stored line takes nothing off.
    return Query->recordCount() - (Query->state() == qz::DataSetState::Insert ? 1 : 0);
}

// Besides being the state handler, this is called after a save and after a copy, because both
// change the number of lines without necessarily changing the bill's state. Outside Edit the pick
// buttons keep what they were last given. With the client fixed by the opener, only the order
// button is offered.
void TSelectSellEndproductDetailForm::DSMasterStateChange()
{
    hideClientButton();
    // An order is picked only for a bill without lines.
    if (!MasterQuery || MasterQuery->state() != qz::DataSetState::Edit)
        return;
    const bool pick = storedLineCount() <= 0;
    QStringList buttons{QStringLiteral("QZDBComboEdit_ORDER_ID")};
    if (!ClientMode && !OrderMode)
        buttons << QStringLiteral("QZDBComboEdit_CLIENT_NAME");
    for (const QString& name : buttons)
        showPickButton(name, pick);
}

void TSelectSellEndproductDetailForm::showPickButton(const QString& name, bool shown)
{
    auto* e = editorOf<TQZDBComboEdit>(name);
    // While disabling hides it, a disabled button is drawn nowhere and the
    // text gets the whole editor; the browse lock keeps it so.
    e->SetButtonVisible(true);
    if (shown)
        e->SetButtonWidth(19);
    e->SetButtonEnabled(shown);
}

void TSelectSellEndproductDetailForm::hideClientButton()
{
    // The opener fixed the bill's client.
    if (ClientMode || OrderMode)
        showPickButton(QStringLiteral("QZDBComboEdit_CLIENT_NAME"), false);
}

void TSelectSellEndproductDetailForm::colourFooter() { colourLineFooter(*DBGrid, MasterQuery); }

// The model is loaded only on the step from browsing into entering. A change between Insert and
// Edit finds lineEntering_ already true and leaves the model alone, so amounts typed so far are
// not overwritten from the columns.
void TSelectSellEndproductDetailForm::DSDetailStateChange()
{
    hideClientButton();
    const bool entering = Query->active() && Query->editing();
    if (entering && !lineEntering_)
        loadLineModel();
    lineEntering_ = entering;
    SwitchLineEditors();
}

// ---------------------------------------------------------------- the line's amounts

void TSelectSellEndproductDetailForm::loadLineModel()
{
    // A fresh model replaces the old one, so nothing of the previous line survives. Rounding and
    // the delivery or return kind are fixed here, which means the bill's type must already be in
    // the header. Columns the query lacks are skipped, and without a current line the model stays
    // blank.
    model_ = DeliveryLineModel(qz::orders::chainRounding(Settings()), isReturn(headerText("BILL_TYPE")));
    if (Query->active() && !Query->isEmpty())
        for (int i = 0; i < kLineValueCount; ++i)
            if (const qz::Field* f = Query->findField(shownField(LineValue(i))))
                model_.load(LineValue(i), f->asString());
    showLineModel(std::nullopt);
}

// With std::nullopt no value equals typed and every editor is rewritten; with a value, that one
// editor is left out. The flag stops a second pass if writing a bound column calls back into this
// window, and the Finally clears it on an exception too, since a flag left set would freeze the
// amounts.
void TSelectSellEndproductDetailForm::showLineModel(std::optional<LineValue> typed)
{
    if (showingModel_)
        return;
    showingModel_ = true;
    qz::Finally done([this] { showingModel_ = false; });
    for (const auto& [value, name] : kValueEditors) {
        if (value == typed)
            continue; // the clerk's text stays until the editor is left
        if (boundValue(value)) {
            // Shown by its bound editor; the column holds the number.
            if (!Query->active() || !Query->editing())
                continue;
            qz::Field* f = Query->fieldByName(storedColumn(value));
            const std::optional<double> want = model_.value(value);
            // Numbers are compared, not texts, so a column reading 12.50 is not written again for
            // 12.5. Null and 0 stay different: a value missing from the model clears a column that
            // holds 0.
            const bool same = want ? (!f->isNull() && MoneyToFloat(f->asString()) == *want) : f->isNull();
            if (!same)
                want ? f->setValue(*want) : f->clear();
            continue;
        }
        if (QLineEdit* e = editor(QString::fromLatin1(name)); e->text() != model_.text(value))
            e->setText(model_.text(value));
    }
}

void TSelectSellEndproductDetailForm::lineValueTyped(LineValue v, const QString& text)
{
    // Typing counts only while a line is being entered. If the clerk types a quantity, the model
    // recalculates and the other editors follow, while the quantity editor keeps its text and
    // cursor; the numbers are put into the columns for good by writeLineModel at save.
    if (showingModel_ || !Query->active() || !Query->editing())
        return;
    model_.edit(v, text);
    showLineModel(v);
}

void TSelectSellEndproductDetailForm::writeLineModel()
{
    // The numbers the model holds, never an editor's text.
    for (int i = 0; i < kLineValueCount; ++i) {
        const LineValue v = LineValue(i);
        // A value without a column of its own exists only in the model and on screen. For the
        // rest, one the model has no number for is stored as null, so an emptied amount does not
        // turn into 0.
        if (storedColumn(v).isEmpty())
            continue;
        qz::Field* f = Query->fieldByName(storedColumn(v));
        const std::optional<double> x = model_.stored(v);
        const bool same = x ? (!f->isNull() && MoneyToFloat(f->asString()) == *x) : f->isNull();
        if (!same)
            x ? f->setValue(*x) : f->clear();
    }
}

// Each pair consists of a bound display editor and an unbound input editor, of which one is
// visible at a time: the display while browsing, the input while entering. The focus policy
// changes with it, so the one out of sight takes no focus.
void TSelectSellEndproductDetailForm::SwitchLineEditors()
{
    const bool entering = Query->active() && Query->editing();
    for (const auto& [displayName, inputName] : lineEditorPairs()) {
        const sl::EditorPlace* placed = lineLayout_.editor(displayName);
        if (!placed || !placed->placed)
            continue; // no slot: both stay out of sight
        QLineEdit* display = editor(displayName);
        QLineEdit* input = editor(inputName);
        display->setVisible(!entering);
        display->setFocusPolicy(entering ? Qt::NoFocus : Qt::StrongFocus);
        input->setVisible(entering);
        input->setFocusPolicy(entering ? Qt::StrongFocus : Qt::NoFocus);
    }
}

// The button inside the selling price editor opens the cost price, a separate column. While
// browsing, the dialog opens with Editable false. The edit state is tested again afterwards
// because it may have ended while the dialog was open, and writing a field outside an edit would
// fail.
void TSelectSellEndproductDetailForm::QZDBComboEdit_DETAIL_SELL_PRICEButtonClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有销售纪录，不能显示库存成本价格"));
        return;
    }
    TCostPriceForm dialog(this);
    dialog.PriceText = Query->fieldByName(QStringLiteral("DETAIL_SELL_COST_PRICE"))->asString();
    dialog.Editable = Query->editing();
    ForceFocus(&dialog);
    if (qz::ui::execModal(dialog) == mrOk && Query->editing())
        Query->fieldByName(QStringLiteral("DETAIL_SELL_COST_PRICE"))->setAsString(dialog.PriceText);
}

// ---------------------------------------------------------------- the bill cycle

void TSelectSellEndproductDetailForm::Button_NewClick()
{
    if (!MasterQuery || !MasterQuery->active() || !Query->active())
        qz::Abort();
    RequireRight(Rights, rkAdd);
    // A closed choice starts nothing.
    const int choice = ChooseOf2At(1, QStringLiteral("增加销售发货单"), QStringLiteral("增加销售退货单"), QStringLiteral("操作选择"));
    if (choice != 1 && choice != 2)
        return;
    // BillType is set before the copy because CopyOrderLines prefers it to the header. The header
    // gets it as well, since the captions and loadLineModel read the type from there.
    BillType = choice == 1 ? kDelivery : kReturn;
    beginNewBill(QStringLiteral("BILL"));
    setHeader("CLIENT_REGION_ID", ClientRegionId);
    setHeader("BILL_TYPE", BillType);
    if (ClientMode || OrderMode) {
        setNewBillClient(ClientRecordId, ClientId, ClientName, OwnerDataSet.data());
        // False covers a closed picker as well as a copy that did not succeed; either way the new
        // bill is withdrawn through the base class. Without a fixed client or order this step is
        // skipped and the bill starts empty.
        if (!CopyOrderLines()) {
            // No order, no bill: the new bill without lines goes again.
            TBillFrameForm::button_cancelClick();
            OpenBillLines();
            ApplyBillTypeCaptions();
            return;
        }
    }
    ApplyBillTypeCaptions();
    loadLineModel();
    focusEditor(QStringLiteral("QZDBEdit_BILL_ID"));
}

void TSelectSellEndproductDetailForm::button_addClick()
{
    TBillFrameForm::button_addClick();
    if (!Query->editing())
        return;
    // DSDetailStateChange does not load the model when the query was already entering a line.
    // Loading here covers that case, and it comes after the base call so that the tax rate set by
    // AfterInsert is picked up.
    loadLineModel();
    focusEditor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"));
}

void TSelectSellEndproductDetailForm::button_editClick()
{
    TBillFrameForm::button_editClick();
    // BillType may still hold the choice made for an earlier new bill. If a return was started
    // last and a delivery is now edited, an order copied into it would otherwise be copied as a
    // return.
    if (MasterQuery && MasterQuery->active() && !MasterQuery->isEmpty())
        BillType = headerText("BILL_TYPE");
    focusEditor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"));
}

qz::bills::Refusal TSelectSellEndproductDetailForm::saveRefusal()
{
    if (qz::bills::Refusal r = billSaveRefusal(Query->database(), *MasterQuery, *Query))
        return r;
    // The bill is examined first, and the line only if the bill gives no refusal. The callback
    // hands over a column's label only where it differs from the raw field name, and otherwise an
    // empty text, so that a bare column name is not passed on as a caption.
    return {{}, lineRefusal(model_, qz::orders::numberRoundings(Settings()), [this](LineValue v) {
                const qz::Field* f = Query->findField(shownField(v));
                return f && f->displayLabel() != f->fieldName() ? f->displayLabel() : QString();
            })};
}

// The order matters: editor contents are taken over first, refusals are tested on the model, and
// only then do its numbers go into the columns that validateBoth checks. Each early return comes
// before the transaction, so the line stays in entry and the clerk can correct it.
void TSelectSellEndproductDetailForm::button_saveClick()
{
    if (!takeShownValues() || refused(saveRefusal()))
        return;
    writeLineModel();
    // The checks and the stock question before the write lock is taken.
    validateBoth();
    // Only deliveries ask about stock; a return skips the question. The quantity goes along both
    // as the model's number and as the text the clerk sees.
    if (gStockWarning && !isReturn(headerText("BILL_TYPE"))) {
        const auto line = [this](const char* column) { return Query->fieldByName(QString::fromLatin1(column))->asString(); };
        if (!stockAllows(Query->database(), line("ENDPRODUCT_ID"), line("ENDPRODUCT_NAME"), line("ENDPRODUCT_STANDARD"),
                         model_.number(LineValue::Quantity), editor(QStringLiteral("QZEdit_DETAIL_SELL_NUMBER"))->text()))
            return;
    }
    saveInOneTransaction();
    DSMasterStateChange();
}

void TSelectSellEndproductDetailForm::button_cancelClick()
{
    TBillFrameForm::button_cancelClick();
    // The lines are reopened only if cancelling left their query closed; otherwise the rows and
    // the current position stay. The captions are refreshed in both cases, because the bill shown
    // may now be of the other type.
    if (!Query->active())
        OpenBillLines();
    ApplyBillTypeCaptions();
}

// The captions are refreshed by a Finally, so they match the bill then shown even if the base
// class leaves by an exception.
void TSelectSellEndproductDetailForm::button_deleteClick()
{
    // The bill goes with its lines and documents.
    qz::Finally captions([this] { ApplyBillTypeCaptions(); });
    TBillFrameForm::button_deleteClick();
}

void TSelectSellEndproductDetailForm::button_OkClick()
{
    // A bill still being edited cannot change its status here, and both writers must have been
    // supplied by the opener. The lines are reopened whatever the outcome.
    if (!MasterQuery || !MasterQuery->active() || MasterQuery->isEmpty() || MasterQuery->editing() || !StatusUpdate || !BillUpdate)
        return;
    ChangeDeliveryStatus(*MasterQuery, *StatusUpdate, *BillUpdate, this);
    OpenBillLines();
}

void TSelectSellEndproductDetailForm::Button_PrintClick()
{
    qz::orders::showBillPrint(*this,
                              {QStringLiteral("SelectSellEndproductDetail"), QStringLiteral("设置销售发货单报表(主从表报表模版)"),
                               MasterPrintAlias, QStringLiteral("D,SelectSellEndproductDetailForm.Query")},
                              *Query);
}

// ---------------------------------------------------------------- the order and its lines

bool TSelectSellEndproductDetailForm::CopyOrderLines()
{
    // An order can be copied only into a bill that is being edited and has no stored lines. False
    // tells Button_NewClick to withdraw the bill; the editor buttons ignore the result, so there a
    // closed picker leaves the bill as it was.
    if (!MasterQuery || !MasterQuery->active() || !MasterQuery->editing() || !Query->active() || storedLineCount() > 0)
        return false;
    const auto owner = [this](const char* column) {
        const qz::Field* f = OwnerDataSet && OwnerDataSet->active() ? OwnerDataSet->findField(QString::fromLatin1(column)) : nullptr;
        return f ? f->asString() : QString();
    };
    OrderPickRequest request;
    if (ClientMode) {
        // The opener names the client; its owner row may not carry it (an order of the commission list).
        request.offer = OrderPickRequest::Offer::OfClient;
        // ClientMode is tested first and wins if both modes are set. The id given by the opener
        // has priority; the owner row is asked only when that id is empty, and gives empty text if
        // it lacks the column.
        request.id = ClientRecordId.isEmpty() ? owner("CLIENT_RECORD_ID") : ClientRecordId;
    } else if (OrderMode) {
        request.offer = OrderPickRequest::Offer::OneOrder;
        request.id = owner("ORDER_RECORD_ID");
    }
    request.clientRegions = ClientRegionQuery;
    request.clientFields = ClientFieldQuery;
    request.productFields = ProductFieldQuery;
    const std::optional<PickedOrder> picked = PickOrder(this, request);
    // The picker is modal, so the bill's edit state is tested again before anything is changed.
    if (!picked || !MasterQuery->editing())
        return false;
    // The copied lines take the place of the line being entered.
    if (Query->editing())
        Query->CancelRecord();
    CopyRequest copy;
    copy.order = *picked;
    copy.billType = BillType.isEmpty() ? headerText("BILL_TYPE") : BillType;
    copy.stockWarning = gStockWarning;
    copy.settings = Settings();
    TQZThread progress(this);
    progress.Caption = QStringLiteral("正在复制.....");
    progress.SetProgressBar1(true);
    copy.step = [&progress](int done, int count) {
        // The maximum is kept at 1 or more, so an order with no lines (count 0) still gives the
        // bar a valid range.
        progress.SetBar1Max(std::max(1, count));
        progress.SetBar1Position(done);
    };
    bool copied = false;
    {
        progress.Start();
        MasterQuery->disableControls();
        Query->disableControls();
        // Runs at the end of this inner block, on an exception too: the progress window stops, the
        // contros come back, and the copied lines are read. The block ends before the prompt
        // below, so the clerk confirms with the finished bill already on screen.
        qz::Finally done([&] {
            progress.Stop();
            Query->enableControls();
            MasterQuery->enableControls();
            OpenBillLines();
            DSMasterStateChange();
        });
        // The qualification is needed: the member of the same name hides the free function inside
        // this class.
        copied = qz::deliveries::CopyOrderLines(*MasterQuery, copy);
    }
    if (copied)
        ShowPrompt(kCopyDone);
    return copied;
}

void TSelectSellEndproductDetailForm::QZDBComboEdit_CLIENT_NAMEButtonClick() { CopyOrderLines(); }

void TSelectSellEndproductDetailForm::QZDBComboEdit_ENDPRODUCT_IDButtonClick()
{
    if (!MasterQuery || !MasterQuery->active() || !Query->active() || !Query->editing())
        return;
    const OrderLinePickRequest request{headerText("ORDER_RECORD_ID"), headerText("CLIENT_NAME"), OrderLineFieldQuery};
    const std::optional<PickedOrderLine> picked = PickOrderLine(this, request);
    if (!picked || !Query->editing())
        return;
    // The product's details go straight into the line's columns, while the amounts go into the
    // model, with the outstanding quantities as the proposal. The amounts must not bypass the
    // model, because writeLineModel overwrites their columns from it at save.
    fillFromOrderLine(*Query, picked->line, headerText("BILL_RECORD_ID"));
    priceAsOrdered(model_, picked->line, picked->outstanding, picked->outstandingSecond);
    showLineModel(std::nullopt);
}

void TSelectSellEndproductDetailForm::QZDBComboEdit_BILL_EMPLOYEE_NAMEButtonClick()
{
    // Without a picker the button does nothing. TreeNodeRequired is set before each use, so a
    // value left by another user of the same picker has no effect.
    if (!MasterQuery || !MasterQuery->editing() || !EmployeePicker)
        return;
    EmployeePicker->TreeNodeRequired = false; // an employee, not a department
    ForceFocus(EmployeePicker);
    if (qz::ui::execModal(*EmployeePicker) == mrOk && MasterQuery->editing() && EmployeePicker->Query_Select->active()
        && !EmployeePicker->Query_Select->isEmpty())
        setHeader("BILL_EMPLOYEE_NAME", EmployeePicker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString());
}

void TSelectSellEndproductDetailForm::QZDBComboEdit_CLIENT_REGION_NAMEButtonClick()
{
    if (!MasterQuery || !MasterQuery->editing() || !ClientRegionPicker)
        return;
    ForceFocus(ClientRegionPicker);
    // Choosing the region the bill already has counts as no change and leaves the header
    // untouched. Otherwise id and name are written together, since a new id beside the old name
    // would show the wrong region.
    if (qz::ui::execModal(*ClientRegionPicker) != mrOk || !MasterQuery->editing()
        || ClientRegionPicker->RegionId == headerText("CLIENT_REGION_ID"))
        return;
    setHeader("CLIENT_REGION_ID", ClientRegionPicker->RegionId);
    setHeader("CLIENT_REGION_NAME", ClientRegionPicker->RegionName);
}

