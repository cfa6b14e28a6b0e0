// The order entry window: its panels, editors and the bill cycle for orders.
#include "TSelectOrderEndproductDetailForm.h"

#include "BillEntryFrame.h"
#include "BillRuleParts.h"
#include "OrderCopy.h"
#include "OrderEntryLayout.h"
#include "OrderHeaderMoney.h"
#include "OrderLineAmounts.h"
#include "OrderStatusDialog.h"
#include "ProductCardOfRow.h"
#include "ProductDialogs.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"
#include "TQZComboBox.h"
#include "TQZPanel.h"
#include "TQZThread.h"
#include "TSelectClientForm.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductEditForm.h"
#include "TSetBillIDForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::orders {
// Runs the entry of one order over two record sets, the header in MasterQuery and the lines in
// Query. The constructor builds the buttons and connects the editors; FormShow then installs the
// line rules, lays the panels and opens the lines, so the opener must set MasterQuery and the
// public settings before it. A line amount reaches the rules by two roads, typed text through
// amountTyped and a column write through amountWritten; both start an AmountChain from
// shownAmounts_ and end in runChain, which writes the results back. writingAmounts_ marks those
// writes so that they don't start the chain again. The header's owed money follows its own columns
// through outstandingFollows.
std::function<void(TSelectOrderEndproductDetailForm&)> ShowOrderLineDeliveries;
std::function<void(TSelectOrderEndproductDetailForm&)> ShowOrderEntryReceipts;
} // namespace qz::orders

using namespace qz::orders;
using qz::products::ProductLookup;
namespace sl = qz::slotlayout;

namespace {

// Joined or derived header columns: shown, never stored by the header's writer.
const char* const kHeaderShownOnly[] = {"QZDBEdit_CLIENT_PHONE",     "QZDBEdit_CLIENT_RELATION_NAME", "QZDBEdit_CLIENT_ADD",
                                        "QZDBEdit_CLIENT_REGION_NAME", "QZDBEdit_BILL_ORDER_MONEY",   "QZDBEdit_BILL_ORDER_KICKBACK_MONEY",
                                        "QZDBEdit_BILL_ORDER_SHOULD_MONEY", "QZDBEdit_BILL_ORDER_TAX_MONEY",
                                        "QZDBEdit_BILL_OTAX_SHOULD_MONEY",  "QZDBEdit_BILL_ORDER_OWE_MONEY"};
// Delivered quantities: written by delivery approval only.
const char* const kLineShownOnly[] = {"QZDBEdit_DETAIL_OUT_NUMBER", "QZDBEdit_DETAIL_OUT_NUMBER_NEW"};

constexpr int kLineTag = kLineSourceTag;
constexpr int kShownOnly = 3;  // read-only, out of the tab order

// The opener's kept picker, else one of the window's own made on first use.
template <class T, class Make>
T* keptOrOwn(T*& given, std::unique_ptr<T>& own, Make make)
{
    // given is a reference to the window's public pointer, so a picker made here is stored there
    // too and later calls return it at once. Ownership stays with own; a picker handed over by the
    // opener is not deleted by this window.
    if (!given) {
        // own can be filled while given is null only if the public pointer was cleared in the
        // meantime; the first picker is then used again.
        if (!own)
            own.reset(make());
        given = own.get();
    }
    return given;
}

} // namespace

TSelectOrderEndproductDetailForm::TSelectOrderEndproductDetailForm(QWidget* owner)
    : TBillFrameForm(owner, 208, 117, OrderHeaderLayout(), OrderLineLayout())
{
    setObjectName(QStringLiteral("SelectOrderEndproductDetailForm"));
    setWindowTitle(QStringLiteral("产品销售订单录入编辑窗口"));
    BillNoun = QStringLiteral("产品销售订单");
    LineNoun = QStringLiteral("产品销售订明细");
    for (const char* name : kHeaderShownOnly)
        qz::setTag(editor(QString::fromLatin1(name)), kShownOnly);
    // A line editor's tag is a sum: kLineTag says which source it belongs to, kShownOnly how it
    // behaves. Setting kShownOnly alone would give it the tag of a header editor.
    for (const char* name : kLineShownOnly)
        qz::setTag(editor(QString::fromLatin1(name)), kLineTag + kShownOnly);

    // Buttons: the side windows over the bill commands over the steps.
    const std::vector<QPushButton*> side = addSideButtons(
        *this, {{"SpeedButton1", "产品发货资料"}, {"SpeedButton2", "销售收款资料"}, {"SpeedButton5", "产品详细资料"}});
    // The buttons come back in the order of the list above, so these indexes must follow each
    // change of that list.
    SpeedButton1 = side[0];
    SpeedButton2 = side[1];
    SpeedButton5 = side[2];
    // A side window whose folder has not connected it waits, disabled.
    if (ShowOrderLineDeliveries)
        DSDetail->SpeedButton1 = SpeedButton1; // while browsing
    else
        SpeedButton1->setEnabled(false);
    if (ShowOrderEntryReceipts)
        DSMaster->SpeedButton2 = SpeedButton2; // while browsing
    else
        SpeedButton2->setEnabled(false);
    DSDetail->SpeedButton5 = SpeedButton5; // while browsing
    arrangeBillSteps(*this);
    QHBoxLayout* commands = billButtonRow(*this, 1);
    Button_Copy = AddPanelButton(Panel2, QStringLiteral("Button_Copy"), QStringLiteral("单据复制"), true, 1);
    // removeWidget takes the button out of the layout but does not delete it. The place of
    // Button_Print is asked for after the removal: with Copy at 2 and Print at 4, the removal
    // moves Print to 3, and inserting at 3 puts Copy directly before it.
    commands->removeWidget(Button_Copy);
    commands->insertWidget(commands->indexOf(Button_Print), Button_Copy);
    DSMaster->Button_Check = button_Ok; // browsing, with the verify right
    OnClick(Button_Copy, [this] { Button_CopyClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(SpeedButton5, [this] { SpeedButton5Click(); });

    setFixedSize(818, 560);
    // Comes last because the state handlers connected there end in keepStandingButtons, which uses
    // Button_Copy and the editors.
    connectEditors();
}

TSelectOrderEndproductDetailForm::~TSelectOrderEndproductDetailForm()
{
    // The sources are silenced before the lines are closed, as closing changes the state and the
    // handlers on the sources use members of this window.
    SilenceSources();
    Query->CloseData();
}

void TSelectOrderEndproductDetailForm::FormCreate()
{
    TBillFrameForm::FormCreate();
    keyOrderLineGrid(*DBGrid, DbName());
}

// Built anew from the public fields on each call, with the two application-wide product type
// switches added. The amount chain and the save so work with the present values, while
// lineRules_.install gets those of the first show and is not called again.
OrderSettings TSelectOrderEndproductDetailForm::Settings() const
{
    return {.autoNumber = AutoNumber, .moneyDecimals = MoneyDecimals, .moneyMode = MoneyRoundMode,
            .priceDecimals = PriceDecimals, .priceMode = PriceRoundMode, .defaultTaxRate = DefaultTaxRate,
            .kickbackByType = gKickbackByProductType, .taxByType = gTaxByProductType};
}

void TSelectOrderEndproductDetailForm::FormShow()
{
    DetailQuery = Query;
    // shown_ lets the handlers and rules be installed once; a second pass would chain the rules
    // behind themselves. Without a MasterQuery the block is skipped and shown_ stays false, so a
    // later show can still do it.
    if (!shown_ && MasterQuery) {
        shown_ = true;
        // The window's own handlers first (the rules chain theirs behind).
        Query->AfterInsert = [this](qz::DataSet& lines) {
            // The default rate is filled in only where the layout shows the tax rate editor, so
            // that a line doesn't carry a rate the clerk can't see.
            if (const sl::EditorPlace* tax = lineLayout_.editor(amountEditorName(Amount::TaxRate)); tax && tax->visible) {
                qz::Field* f = lines.fieldByName(QStringLiteral("DETAIL_ORDER_TAX_RATE"));
                // No default leaves the column null instead of storing an empty text in it.
                if (DefaultTaxRate.isEmpty())
                    f->clear();
                else
                    f->setAsString(DefaultTaxRate);
            }
        };
        Query->BeforePost = [this](qz::DataSet& lines) {
            // The second quantity is stored as the number it reads as (none typed: 0).
            qz::Field* second = lines.fieldByName(QStringLiteral("DETAIL_ORDER_NUMBER_NEW"));
            // fieldChanged leaves an untouched quantity as it was: a null that nobody edited stays
            // null and does not become 0 when another column is posted.
            if (lineEditorPlaced(QStringLiteral("QZDBEdit_DETAIL_ORDER_NUMBER_NEW")) && lines.fieldChanged(*second))
                second->setAsFloat(MoneyToFloat(second->asString()));
        };
        lineRules_.install(*Query, *MasterQuery, Settings());
        Query->setSql(orderLinesSelect());
    }
    TBillFrameForm::FormShow();
    PrepareQuery(*Query);
    showKindDecimals(*this, MoneyDecimals, PriceDecimals);
    SetBillTitles();
    // Panels and columns come before the lines are opened. layPanels fills lineRules_.placed,
    // which the amount chain reads as soon as there are lines, and the insert handler looks into
    // lineLayout_.
    layPanels();
    RebuildLineFieldsData();
    OpenBillQueries();
    keepStandingButtons();
}

void TSelectOrderEndproductDetailForm::SetBillTitles()
{
    Label240->setText(QStringLiteral("产品销售订单"));
    Label240->setFixedWidth(800);
}

void TSelectOrderEndproductDetailForm::layPanels()
{
    const NumberRoundings roundings = numberRoundings(Settings());
    layOutEntryPanel(BillPanel::Header, OrderHeaderLayout(), HeaderFieldQuery, qz::fielddefs::OrderHeaderKind(), roundings,
                     QStringLiteral("BILL_ORDER_TEXT_FIELD"));
    layOutEntryPanel(BillPanel::Lines, OrderLineLayout(), LineFieldQuery, qz::fielddefs::OrderLineKind(), roundings,
                     QStringLiteral("ORDER_TEXT_FIELD"));
    // The real price follows its column even where no row places its editor.
    qz::bindEditor(editor(amountEditorName(Amount::RealPrice)), DSDetail, amountColumn(Amount::RealPrice));
    // Must follow the laying of the line panel, since it is read from lineLayout_. The chain and
    // the pricing of a picked product are both told through it which amounts have an editor.
    lineRules_.placed = placedAmountEditors(lineLayout_);
}

void TSelectOrderEndproductDetailForm::RebuildLineFieldsData()
{
    // Without a field query the columns are built from an empty set of definitions.
    columns_ = buildOrderLineColumns(LineFieldQuery ? qz::fielddefs::definitionsOf(*LineFieldQuery) : qz::fielddefs::FieldDefinitions{});
    publishOrderLineCaptions(columns_);
    // LinePrintFields is a reference to the frame's DetailPrintFields, so this fills the frame's
    // own list.
    LinePrintFields = columns_.prints;
    SortCaptions = columns_.sortCaptions;
    SortFields = columns_.sortFields;
    installLineColumns(columns_.fields, columns_.fieldOrder);
}

// Reads the current order's lines again. It runs at show, after a copy, after a cancel that left
// the lines closed, and for the frame through OpenCurrentLines.
void TSelectOrderEndproductDetailForm::OpenBillQueries() { openLinesOf(QStringLiteral("ORDER"), "ORDER_RECORD_ID"); }

bool TSelectOrderEndproductDetailForm::lineEditorPlaced(const QString& name) const
{
    // A name the layout doesn't know counts as not placed.
    const sl::EditorPlace* e = lineLayout_.editor(name);
    return e && e->placed;
}

// Gives an empty text when there is no header query or the query lacks the column, so callers
// can't tell a missing column from an empty one.
QString TSelectOrderEndproductDetailForm::headerText(const char* column) const
{
    const qz::Field* f = MasterQuery ? MasterQuery->findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

// Looks the name up by the CLIENT_REGION_ID now in the header, so the id must be written first. It
// uses MasterQuery without testing it and writes to the header: callers make sure that it exists
// and is being edited.
void TSelectOrderEndproductDetailForm::showRegionName()
{
    // The region's name is a look-up of the order's query: shown, not stored.
    if (!MasterQuery->findField(QStringLiteral("CLIENT_REGION_NAME")))
        return;
    const QString name = MasterQuery->database()
                             .scalar(QStringLiteral("SELECT CLIENT_REGION_NAME FROM QZ_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = :ID"),
                                     {{QStringLiteral("ID"), headerText("CLIENT_REGION_ID")}})
                             .toString();
    setHeader("CLIENT_REGION_NAME", name);
}

// Sets the buttons whose state doesn't follow from browsing or editing alone. Both data sources
// call it on each state change, and commands that may change the buttons call it again at their
// end.
void TSelectOrderEndproductDetailForm::keepStandingButtons()
{
    // The cost price can be looked at in any state; a fixed client is never picked.
    editorOf<TQZDBComboEdit>(amountEditorName(Amount::Price))->SetButtonEnabled(true);
    if (ClientFixed) {
        auto* client = editorOf<TQZDBComboEdit>(QStringLiteral("QZDBComboEdit_CLIENT_NAME"));
        // Disabled while disabling hides it: width 0, the name gets the whole editor.
        client->SetButtonVisible(true);
        client->SetButtonEnabled(false);
    }
    // A copy adds an order, so it is allowed exactly when a new one is.
    Button_Copy->setEnabled(Button_New->isEnabled());
}

// ---------------------------------------------------------------- editors

void TSelectOrderEndproductDetailForm::connectEditors()
{
    auto combo = [this](const char* name) { return editorOf<TQZDBComboEdit>(QString::fromLatin1(name)); };
    const std::pair<const char*, ProductLookup> products[] = {{"QZDBComboEdit_ENDPRODUCT_ID", ProductLookup::Number},
                                                              {"QZDBComboEdit_ENDPRODUCT_NAME", ProductLookup::Name},
                                                              {"QZDBComboEdit_ENDPRODUCT_STANDARD", ProductLookup::Standard}};
    // The three editors share one picker and differ in the column searched. The button forces the
    // pick; OnSelect leaves the decision to productPickRequest and reports through keep whether
    // the key was dealt with. by = by gives each handler its own copy, because the list and the
    // loop variable are gone when the event comes.
    for (const auto& [name, by] : products) {
        TQZDBComboEdit* e = combo(name);
        e->OnButtonClick = [this, by = by] { qz::guarded([&] { PickProduct(by, true); }); };
        e->OnSelect = [this, by = by](bool& keep) { qz::guarded([&] { keep = PickProduct(by, false); }); };
    }
    combo("QZDBComboEdit_CLIENT_NAME")->OnButtonClick = [this] { qz::guarded([this] { QZDBComboEdit_CLIENT_NAMEButtonClick(); }); };
    combo("QZDBComboEdit_DETAIL_ORDER_PRICE")->OnButtonClick = [this] {
        qz::guarded([this] { QZDBComboEdit_DETAIL_ORDER_PRICEButtonClick(); });
    };
    combo("QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAME")->OnButtonClick = [this] {
        qz::guarded([this] { QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAMEButtonClick(); });
    };
    combo("QZDBComboEdit_CLIENT_REGION_NAME")->OnButtonClick = [this] {
        qz::guarded([this] { QZDBComboEdit_CLIENT_REGION_NAMEButtonClick(); });
    };
    // The button serves as a percent sign here: unlike the price editor, these two get no click
    // handler.
    for (Amount rate : {Amount::DiscountRate, Amount::TaxRate}) {
        auto* percent = editorOf<TQZCustomComboEdit>(amountEditorName(rate));
        percent->SetButtonCaption(QStringLiteral("%"));
        percent->SetButtonWidth(10);
    }

    // What the clerk types into an amount editor runs its rule at once.
    for (int i = 0; i < kAmountCount; ++i) {
        // Amount editors come in two kinds, plain and combo, and the casts find out which one this
        // is. For any other kind both pointers are null and a text change doesn't count as typed.
        const Amount a = Amount(i);
        QLineEdit* e = editor(amountEditorName(a));
        auto* data = dynamic_cast<qz::TQZDataEdit<TQZEdit>*>(e);
        auto* dataCombo = dynamic_cast<qz::TQZDataEdit<TQZCustomComboEdit>*>(e);
        // textChanged is also sent when the program sets the text, for example on moving to
        // another line. The binding's modified mark tells typing from that, so showing a record
        // doesn't recalculate it.
        connect(e, &QLineEdit::textChanged, this, [this, a, data, dataCombo](const QString& text) {
            // The clerk's edit marks the binding before the text is announced.
            const bool typed = (data && data->binding().modified()) || (dataCombo && dataCombo->binding().modified());
            if (typed)
                qz::guarded([&] { amountTyped(a, text); });
        });
    }
    // ... and a write of its column runs it too.
    DSDetail->OnDataChange = [this](qz::DataSource&, qz::Field* f) { qz::guarded([&] { amountWritten(f); }); };
    // A change of state, such as the start of an edit or a cancel, makes the record's present
    // amounts the chain's new start. During the chain's own writes this is left out, as the record
    // is then only half written.
    DSDetail->OnStateChange = [this](qz::DataSource&) {
        if (Query->active() && !writingAmounts_)
            shownAmounts_ = lineAmountsOf(*Query);
        keepStandingButtons();
    };
    DSMaster->OnStateChange = [this](qz::DataSource&) { keepStandingButtons(); };
    DSMaster->OnDataChange = [this](qz::DataSource&, qz::Field* f) {
        // The owed column itself is not in this list, so the write made by outstandingFollows
        // doesn't call it again.
        if (f && (f->fieldName() == QLatin1String("BILL_OTAX_SHOULD_MONEY") || f->fieldName() == QLatin1String("BILL_ORDER_PAY_MONEY")
                  || f->fieldName() == QLatin1String("BILL_ORDER_SHOULD_MONEY")))
            qz::guarded([&] { outstandingFollows(headerText("BILL_ORDER_PAY_MONEY")); });
    };
    auto* paid = editorOf<TQZDBEdit>(QStringLiteral("QZDBEdit_BILL_ORDER_PAY_MONEY"));
    // The text on the screen is passed on instead of the column's value, so the owed money moves
    // with each key. Text that doesn't read as a number leaves the owed money as it is.
    connect(paid, &QLineEdit::textChanged, this, [this, paid](const QString& text) {
        if (paid->binding().modified() && !ReadTypedNumber(text).refused())
            qz::guarded([&] { outstandingFollows(text); });
    });

    // The grid gets a function instead of the pointer: MasterQuery is set by the opener only after
    // this constructor code has run, so it has to be asked for at the time of use.
    tintOrderLines(*DBGrid, [this] { return static_cast<const qz::DataSet*>(MasterQuery.data()); });
}

// Writes the chain's results to the line. typed names the amount whose editor is in use, or is
// empty when the change came from a column write and no column has to be spared.
void TSelectOrderEndproductDetailForm::runChain(AmountChain& chain, std::optional<Amount> typed)
{
    // shownAmounts_ keeps the chain's value for the typed amount as well, while the record is
    // handed its own present text for that column. The next key so starts from calculated amounts
    // and not from half-typed text.
    shownAmounts_ = chain.values();
    LineAmounts out = chain.values();
    // The column being typed keeps the clerk's text until the editor is left.
    if (typed)
        at(out, *typed) = Query->fieldByName(amountColumn(*typed))->asString();
    // The writes below come back through DSDetail's OnDataChange, where amountWritten returns at
    // once while the flag is set. Finally clears it also when a write throws; left set, it would
    // stop the chain for the rest of the window's life.
    writingAmounts_ = true;
    qz::Finally done([this] { writingAmounts_ = false; });
    writeLineAmounts(*Query, out);
}

void TSelectOrderEndproductDetailForm::amountTyped(Amount a, const QString& text)
{
    // The chain's writes change the editors' texts too, and those changes end here. Text is taken
    // only while a line is open for editing.
    if (writingAmounts_ || !Query->active() || !Query->editing())
        return;
    AmountChain chain(shownAmounts_, lineRules_.placed, chainRounding(Settings()));
    chain.type(a, text);
    runChain(chain, a);
}

void TSelectOrderEndproductDetailForm::amountWritten(qz::Field* f)
{
    if (writingAmounts_ || !Query->active())
        return;
    if (!f || !Query->editing()) {
        // Another record, or the record as a whole: the chain starts from it.
        shownAmounts_ = lineAmountsOf(*Query);
        return;
    }
    // Columns that hold no amount, such as the product's name, don't concern the chain.
    const std::optional<Amount> a = amountOfColumn(f->fieldName());
    if (!a)
        return;
    AmountChain chain(shownAmounts_, lineRules_.placed, chainRounding(Settings()));
    // A typed text arrives here once more when it is written to its column. This time no column is
    // spared, so the typed one gets the chain's value as well.
    chain.write(*a, f->asString());
    runChain(chain, std::nullopt);
}

void TSelectOrderEndproductDetailForm::outstandingFollows(const QString& paidShown)
{
    // Showing a stored order also sends data changes; the owed money is recalculated only while
    // the header is being edited.
    if (!MasterQuery || !MasterQuery->editing())
        return;
    const OrderSettings s = Settings();
    const QString owe = orderOutstanding(headerText("BILL_OTAX_SHOULD_MONEY"), paidShown, s.moneyDecimals, s.moneyMode);
    qz::Field* f = MasterQuery->fieldByName(QStringLiteral("BILL_ORDER_OWE_MONEY"));
    // Compared as numbers, so 700 and 700.00 are equal and cause no write. Null is tested apart
    // because it can read as 0 and would otherwise stay null when nothing is owed.
    if (f->isNull() || MoneyToFloat(f->asString()) != MoneyToFloat(owe))
        writeAmount(*f, owe);
}

// ---------------------------------------------------------------- the bill cycle

void TSelectOrderEndproductDetailForm::Button_NewClick()
{
    // A new order needs both the header and the lines open; otherwise the command ends before
    // anything is changed.
    if (!MasterQuery || !MasterQuery->active() || !Query->active())
        qz::Abort();
    beginNewBill(QStringLiteral("ORDER"));
    // The id goes first, since showRegionName finds the name by it. It is G001 unless the opener
    // has set another region.
    setHeader("CLIENT_REGION_ID", NewOrderRegionId);
    showRegionName();
    // ClientData is a guarded pointer and may be null here, so the three fixed texts are passed
    // beside it.
    if (ClientFixed)
        setNewBillClient(FixedClientRecordId, FixedClientId, FixedClientName, ClientData.data());
    SetBillTitles();
    keepStandingButtons();
    // With generated numbers there is no number to type, so entry starts at the date.
    focusEditor(AutoNumber ? QStringLiteral("QZDBComboEdit_ORDER_DATE") : QStringLiteral("QZDBEdit_ORDER_ID"));
}

void TSelectOrderEndproductDetailForm::button_addClick()
{
    TBillFrameForm::button_addClick();
    // The frame's command can end without an open line; there is nothing to clear then.
    if (!Query->editing())
        return;
    // Quantities and money belong to the single line and start blank. Price and rates are not in
    // the list and keep what the insert gave them, the default tax rate included. The null test
    // saves needless writes, each of which would run the amount chain.
    for (const char* column : {"DETAIL_ORDER_NUMBER", "DETAIL_OTAX_SHOULD_MONEY", "DETAIL_ORDER_MONEY", "DETAIL_OKICKBACK_MONEY",
                               "DETAIL_ORDER_SHOULD_MONEY", "DETAIL_ORDER_TAX_MONEY", "DETAIL_ORDER_NUMBER_NEW"})
        if (qz::Field* f = Query->fieldByName(QString::fromLatin1(column)); !f->isNull())
            f->clear();
    focusEditor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"));
}

void TSelectOrderEndproductDetailForm::button_editClick()
{
    TBillFrameForm::button_editClick();
    focusEditor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_ID"));
}

void TSelectOrderEndproductDetailForm::button_cancelClick()
{
    TBillFrameForm::button_cancelClick();
    // A cancel can leave the lines closed; they are then read again for the order now current.
    if (!Query->active())
        OpenBillQueries();
    keepStandingButtons();
}

// ---------------------------------------------------------------- pickers

TSelectEndproductEditForm* TSelectOrderEndproductDetailForm::productPicker()
{
    return keptOrOwn(ProductPicker, ownProductPicker_, [] { return TQZForm::Create<TSelectEndproductEditForm>(); });
}

TSelectEmployeeForm* TSelectOrderEndproductDetailForm::employeePicker()
{
    return keptOrOwn(EmployeePicker, ownEmployeePicker_, [] { return new TSelectEmployeeForm; });
}

TSelectClientRegionForm* TSelectOrderEndproductDetailForm::regionPicker()
{
    // The orders of one client hand over none.
    return keptOrOwn(RegionPicker, ownRegionPicker_, [] { return new TSelectClientRegionForm; });
}

// Needs a line in edit and returns false without one, which leaves the key to the editor. force is
// true for the button and false for the key; productPickRequest decides from it and the trimmed
// text whether the picker opens.
bool TSelectOrderEndproductDetailForm::PickProduct(ProductLookup by, bool force)
{
    if (!Query->active() || !Query->editing())
        return false;
    const char* name = by == ProductLookup::Number ? "QZDBComboEdit_ENDPRODUCT_ID"
                       : by == ProductLookup::Name ? "QZDBComboEdit_ENDPRODUCT_NAME"
                                                   : "QZDBComboEdit_ENDPRODUCT_STANDARD";
    const QString typed = editor(QString::fromLatin1(name))->text().trimmed();
    if (!productPickRequest(by, typed, force))
        return false;
    TSelectEndproductEditForm* picker = productPicker();
    picker->SetLineCondition(by, typed);
    ForceFocus(picker);
    // The edit state is tested again because the dialog runs its own event loop, in which the line
    // may have been left.
    if (qz::ui::execModal(*picker) == mrOk && Query->editing()) {
        // Pricing writes several amounts one after another. The flag keeps the chain from
        // calculating on a half-priced line; afterwards, and also when the pricing throws, the
        // finished amounts are read back as the chain's next start.
        writingAmounts_ = true;
        qz::Finally done([this] {
            writingAmounts_ = false;
            shownAmounts_ = lineAmountsOf(*Query);
        });
        priceOrderLine(Query->database(), *Query, headerText("CLIENT_RECORD_ID"), PickedProduct::fromRow(picker->ChosenRow()),
                       Settings(), lineRules_.placed);
    }
    // Reached after a cancelled pick as well: the quantity gets the focus if it has an editor, and
    // true says that the key is used up.
    if (lineEditorPlaced(QStringLiteral("QZDBEdit_DETAIL_ORDER_NUMBER")))
        focusEditor(QStringLiteral("QZDBEdit_DETAIL_ORDER_NUMBER"));
    return true;
}

void TSelectOrderEndproductDetailForm::QZDBComboEdit_CLIENT_NAMEButtonClick()
{
    if (ClientFixed || !MasterQuery || !MasterQuery->editing())
        return;
    if (ClientFieldQuery && !ClientFieldQuery->active())
        ClientFieldQuery->OpenData();
    // Made for each click and destroyed at the end of it, unlike the product, employee and region
    // pickers, which are kept.
    std::unique_ptr<TSelectClientForm> picker(TQZForm::Create<TSelectClientForm>());
    if (ClientFieldQuery)
        picker->FieldDefinitions = qz::fielddefs::definitionsOf(*ClientFieldQuery);
    picker->RegionPicker = RegionPicker;
    picker->EmployeePicker = EmployeePicker;
    ForceFocus(picker.get());
    if (qz::ui::execModal(*picker) != mrOk || !picker->Query->active() || picker->Query->isEmpty() || !MasterQuery->editing())
        return;
    // The header's client columns only: the lines keep their prices.
    for (const char* column : {"CLIENT_RECORD_ID", "CLIENT_ID", "CLIENT_NAME", "CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_ADD",
                               "CLIENT_REGION_ID"})
        if (const qz::Field* f = picker->Query->findField(QString::fromLatin1(column)))
            setHeader(column, f->asString());
    // Comes after the loop, because the region's name is found by the id just copied.
    showRegionName();
}

void TSelectOrderEndproductDetailForm::QZDBComboEdit_DETAIL_ORDER_PRICEButtonClick() { showLineCostPrice(this, *Query); }

void TSelectOrderEndproductDetailForm::QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAMEButtonClick()
{
    if (!MasterQuery || !MasterQuery->editing())
        return;
    TSelectEmployeeForm* picker = employeePicker();
    picker->TreeNodeRequired = false; // an employee, not a department
    ForceFocus(picker);
    if (qz::ui::execModal(*picker) == mrOk && MasterQuery->editing() && picker->Query_Select->active()
        && !picker->Query_Select->isEmpty())
        setHeader("BILL_ORDER_EMPLOYEE_NAME", picker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString());
}

void TSelectOrderEndproductDetailForm::QZDBComboEdit_CLIENT_REGION_NAMEButtonClick()
{
    if (!MasterQuery || !MasterQuery->editing())
        return;
    TSelectClientRegionForm* picker = regionPicker();
    ForceFocus(picker);
    // Choosing the region the header already has writes nothing, so the header doesn't count as
    // changed for it.
    if (qz::ui::execModal(*picker) != mrOk || !MasterQuery->editing() || picker->RegionId == headerText("CLIENT_REGION_ID"))
        return;
    setHeader("CLIENT_REGION_ID", picker->RegionId);
    setHeader("CLIENT_REGION_NAME", picker->RegionName);
}

// ---------------------------------------------------------------- commands

void TSelectOrderEndproductDetailForm::button_saveClick()
{
    // The order of the two tests matters: takeShownValues brings the editors' texts into the
    // records first, so that the refusals judge what the clerk sees. If it fails, the refusals are
    // not asked.
    if (!takeShownValues() || refused(orderSaveRefusal(*MasterQuery, *Query, Settings())))
        return;
    // The checks (and their question) before the write lock is taken.
    validateBoth();
    saveInOneTransaction();
}

void TSelectOrderEndproductDetailForm::button_OkClick()
{
    if (MasterQuery)
        AskOrderStatus(this, *MasterQuery, Rights, Settings(), StatusUpdateSql, ClientData);
}

void TSelectOrderEndproductDetailForm::button_deleteClick()
{
    // A line is refused while a delivery names it; the order goes through
    // the opener's rules.
    qz::Finally standing([this] { keepStandingButtons(); });
    // standing sets the buttons again after this call, also when a refusal leaves it by an
    // exception.
    TBillFrameForm::button_deleteClick();
}

void TSelectOrderEndproductDetailForm::Button_CopyClick()
{
    if (!MasterQuery || !MasterQuery->active() || MasterQuery->isEmpty()) {
        ShowPrompt(QStringLiteral("没有当前单据，不能进行复制"));
        return;
    }
    // A header still in edit is not copied; the click then ends without a message.
    if (MasterQuery->editing())
        return;
    // Copying creates an order, so it needs the right to add one.
    RequireRight(Rights, rkAdd);
    QString number;
    if (!AutoNumber) {
        TSetBillIDForm dialog(this);
        ForceFocus(&dialog);
        // The dialog has an mrOk of its own, and the result is compared with that one. Any other
        // result ends the command before anything is copied.
        if (qz::ui::execModal(dialog) != TSetBillIDForm::mrOk)
            return;
        number = dialog.Number();
    }
    TQZThread progress(this);
    progress.Caption = QStringLiteral("正在复制.....");
    progress.SetProgressBar1(true);
    // An order without lines would give the bar a maximum of 0; it gets 1 instead.
    progress.SetBar1Max(std::max(1, Query->recordCount()));
    progress.Start();
    Query->disableControls();
    bool copied = false;
    {
        // The inner block makes this run before the closing message, and also when the copy
        // throws: the progress ends, the grid is joined to the lines again, and the lines are read
        // anew. disableControls above must be matched by this enableControls, or the grid would
        // stay still.
        qz::Finally done([&] {
            progress.Stop();
            Query->enableControls();
            OpenBillQueries();
            keepStandingButtons();
        });
        copied = CopyOrder(*MasterQuery, number, Settings(), [&progress](int n, int) { progress.SetBar1Position(n); });
    }
    // A copy that returns false gives no message here.
    if (copied)
        ShowPrompt(QStringLiteral("单据数据复制完成"));
}

void TSelectOrderEndproductDetailForm::Button_PrintClick()
{
    // PrintDataSetSpec names the header's record set with the mark M, the text beginning with D
    // names the lines.
    showBillPrint(*this,
                  {QStringLiteral("SelectOrderEndproductDetail"), QStringLiteral("设置销售订单报表(主从表报表模版)"), PrintDataSetSpec,
                   QStringLiteral("D,SelectOrderEndproductDetailForm.Query")},
                  *Query);
}

void TSelectOrderEndproductDetailForm::SpeedButton1Click()
{
    if (!ShowOrderLineDeliveries || !Query->active() || Query->isEmpty())
        return;
    // The button is off while the call runs, so a second click can't start it again, and it comes
    // back also when the call throws.
    SpeedButton1->setEnabled(false);
    qz::Finally enable([this] { SpeedButton1->setEnabled(true); });
    ShowOrderLineDeliveries(*this);
}

void TSelectOrderEndproductDetailForm::SpeedButton2Click()
{
    // Receipts belong to the order as a whole, so an order still being edited is turned away, and
    // so is an empty list.
    if (!ShowOrderEntryReceipts || !MasterQuery || !MasterQuery->active() || MasterQuery->isEmpty() || MasterQuery->editing())
        return;
    const QString program = QStringLiteral("产品销售收款管理");
    // The receipts are a program with rights of its own: the right to browse it is read at each
    // click, apart from the rights on orders.
    if (!QZChild->ReadRights(QStringLiteral("产品销售管理"), program, gCurrentUserId).Browse) {
        ShowPrompt(QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
        return;
    }
    SpeedButton2->setEnabled(false);
    qz::Finally enable([this] { SpeedButton2->setEnabled(true); });
    ShowOrderEntryReceipts(*this);
}

void TSelectOrderEndproductDetailForm::SpeedButton5Click() { qz::products::ShowProductCardOfRow(this, SpeedButton5, *Query, ProductFieldQuery); }
