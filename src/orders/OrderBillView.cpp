// The shared frame and behaviour of the read-only order views.
#include "OrderBillView.h"

#include "BillEntryFrame.h"
#include "OrderAmounts.h"
#include "OrderEntryLayout.h"
#include "ProductCardOfRow.h"
#include "QZFieldCatalogues.h"
#include "QZMoney.h"
#include "TQZCustomComboEdit.h"
#include "TQZNDBGrid.h"
#include "TQZPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qz::orders;
namespace sl = qz::slotlayout;

namespace qz::orders {

// Drives the read-only order window: the constructor wires editors, buttons and data sources,
// showBill lays out panels and columns, and the derived view's LoadBill then brings in the order.
// The opener must have set the price settings and MasterQuery before that. Whenever the line, its
// rate or the state of the lines changes, the real price is worked out again from the editors'
// texts and only displayed. With a rate of 85 and a price of 200 it shows 200 × 85 / 100 = 170,
// rounded by the given mode; a rate of 0 shows the price text unchanged.
QString shownRealPrice(const QString& rateText, const QString& priceText, int priceDecimals, const QString& priceMode)
{
    const double rate = MoneyToFloat(rateText);
    if (rate == 0)
        return priceText;
    return RoundByMode(priceDecimals, priceMode, MoneyToFloat(priceText) * rate / 100);
}

} // namespace qz::orders

namespace {

constexpr int kBrowseButton = 6; // a line control whose button works while browsing

} // namespace

TOrderBillViewForm::TOrderBillViewForm(QWidget* owner)
    : TBillFrameForm(owner, 208, 117, OrderViewHeaderLayout(), OrderViewLineLayout())
{
    setWindowTitle(QStringLiteral("产品销售订单明细显示窗口"));
    BillNoun = QStringLiteral("产品销售订单");
    LineNoun = QStringLiteral("产品销售订明细");
    Rights.Add = Rights.Edit = Rights.Delete = false; // the window's own queries only read
    Query->setSql(orderLinesSelect());

    // The cast passes over an editor that is missing or has no button, so a changed layout costs
    // only the caption.
    for (Amount a : {Amount::DiscountRate, Amount::TaxRate})
        if (auto* percent = dynamic_cast<TQZCustomComboEdit*>(editor(amountEditorName(a))))
            percent->SetButtonCaption(QStringLiteral("%"));
    // The unit price's button shows the cost price, also while browsing.
    QLineEdit* price = editor(amountEditorName(Amount::Price));
    // The tag is a sum: the line-source base plus the kind of control. Both parts are needed for
    // the button to work while browsing.
    qz::setTag(price, kLineSourceTag + kBrowseButton);
    if (auto* combo = dynamic_cast<TQZCustomComboEdit*>(price)) {
        combo->SetButtonHint(QStringLiteral("按按钮显示编辑产品的成本价格"));
        combo->OnButtonClick = [this] { qz::guarded([this] { QZDBComboEdit_DETAIL_ORDER_PRICEButtonClick(); }); };
    }
    // textChanged fires only when the text differs. Moving between two lines with the same rate
    // but different prices would not trigger it, which is why the data change handler below runs
    // the rule as well.
    connect(editor(amountEditorName(Amount::DiscountRate)), &QLineEdit::textChanged, this,
            [this] { qz::guarded([this] { QZDBEdit_DETAIL_OKICKBACK_RATEChange(); }); });
    // Another line, or the lines read again: the rule runs once every editor shows the line.
    DSDetail->OnDataChange = [this](qz::DataSource&, qz::Field*) { qz::guarded([this] { QZDBEdit_DETAIL_OKICKBACK_RATEChange(); }); };

    SpeedButton5 = addSideButtons(*this, {{"SpeedButton5", "产品详细资料"}}).front();
    OnClick(SpeedButton5, [this] { SpeedButton5Click(); });
    arrangeBillViewButtons(*this);
    DSDetail->SpeedButton5 = SpeedButton5;
    DSDetail->OnStateChange = [this](qz::DataSource&) {
        DSStateChange();
        qz::guarded([this] { QZDBEdit_DETAIL_OKICKBACK_RATEChange(); }); // the lines (re)opened
    };
    DSMaster->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };

    // The header's data set is looked up at each call, not captured, because it is bound only
    // after construction.
    tintOrderLines(*DBGrid, [this] { return static_cast<const qz::DataSet*>(DSMaster->dataSet()); });
    setFixedSize(818, 560);
}

TOrderBillViewForm::~TOrderBillViewForm()
{
    // The source handlers capture this window and reach into its editors, so the sources are
    // silenced before closing the query changes their state.
    SilenceSources();
    Query->CloseData();
}

void TOrderBillViewForm::FormCreate()
{
    TBillFrameForm::FormCreate();
    keyOrderLineGrid(*DBGrid, DbName());
}

void TOrderBillViewForm::showBill(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions)
{
    PrepareDataSource(*DSDetail);
    PrepareQuery(*Query);
    if (QLineEdit* note = editor(QStringLiteral("QZDBEdit_BILL_ORDER_TEXT_NOTE")))
        note->move(63, note->y());
    Label240->setText(QStringLiteral("产品销售订单"));
    Label240->setFixedWidth(800);

    layOutPanel(BillPanel::Header, OrderViewHeaderLayout(), definitionRowsOf(headerDefinitions, qz::fielddefs::OrderHeaderKind()));
    // The line panel keeps its design height.
    layOutPanel(BillPanel::Lines, OrderViewLineLayout(), definitionRowsOf(lineDefinitions, qz::fielddefs::OrderLineKind()),
                false);

    // No definitions, no columns: not even the audit ones.
    const qz::fielddefs::FieldDefinitions rows =
        lineDefinitions ? qz::fielddefs::definitionsOf(*lineDefinitions) : qz::fielddefs::FieldDefinitions{};
    // `rows` is empty both for a null query and for one without definitions, so the two cases end
    // the same way.
    columns_ = rows.empty() ? OrderLineColumns{} : buildOrderLineColumns(rows);
    publishOrderLineCaptions(columns_);
    // The order's id first, the defined columns, then the audit ones as the
    // line table orders them.
    QStringList order = columns_.fieldOrder;
    // The last four entries of fieldOrder are taken to be the audit columns; they are cut off and
    // added again in the wanted order. Six entries keep their first 2 and give 1 + 2 + 4 = 7
    // names. If buildOrderLineColumns ever appends another number of them, the 4 must change too.
    // An empty list stays empty.
    if (!order.isEmpty())
        order = QStringList{QStringLiteral("ORDER_RECORD_ID")} + order.mid(0, order.size() - 4)
                << QStringLiteral("EDIT_NAME") << QStringLiteral("EDIT_DATE") << QStringLiteral("CREATE_NAME") << QStringLiteral("CREATE_DATE");
    installLineColumns(columns_.fields, order);
    // Loading comes after the columns are installed, so the lines arrive in a grid that is already
    // set up.
    LoadBill();
    DSStateChange();
}

void TOrderBillViewForm::openLines() { openLinesOf(QStringLiteral("ORDER"), "ORDER_RECORD_ID"); }

QString TOrderBillViewForm::orderOfRow() const
{
    // A missing, closed or empty query and a row without the column all lead to a null field, and
    // so to the empty string.
    const qz::Field* f =
        MasterQuery && MasterQuery->active() && !MasterQuery->isEmpty() ? MasterQuery->findField(QStringLiteral("ORDER_RECORD_ID")) : nullptr;
    return f ? f->asString() : QString();
}

void TOrderBillViewForm::DSStateChange()
{
    // This only ever switches the button off; with the flag unset its state is left alone.
    if (!HideClientButton)
        return;
    if (auto* client = dynamic_cast<TQZCustomComboEdit*>(editor(QStringLiteral("QZDBComboEdit_CLIENT_NAME"))))
        client->SetButtonEnabled(false); // width 0: the name gets the whole editor
}

void TOrderBillViewForm::QZDBEdit_DETAIL_OKICKBACK_RATEChange()
{
    const QString rateName = amountEditorName(Amount::DiscountRate);
    const sl::EditorPlace* rate = lineLayout_.editor(rateName);
    QLineEdit* real = editor(amountEditorName(Amount::RealPrice));
    // Without a rate editor bound to a column there is nothing to work out. While the real price
    // has the focus its text is not replaced under the cursor.
    if (!rate || rate->column.isEmpty() || real->hasFocus())
        return;
    // The editor's text only: the line is never edited here.
    real->setText(shownRealPrice(editor(rateName)->text(), editor(amountEditorName(Amount::Price))->text(), PriceDecimals, PriceRoundMode));
}

void TOrderBillViewForm::QZDBComboEdit_DETAIL_ORDER_PRICEButtonClick() { showLineCostPrice(this, *Query); }

void TOrderBillViewForm::SpeedButton5Click()
{
    qz::products::ShowProductCardOfRow(this, SpeedButton5, *Query, ProductFieldQuery, qz::products::SeedDefinitions::OnlyWhenClosed);
}

