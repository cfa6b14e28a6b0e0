// The shared frame and behaviour of the delivery bill views.
#include "DeliveryBillView.h"

#include "BillEntryFrame.h"
#include "BillLineRules.h"
#include "DeliveryLineFigures.h"
#include "ProductCardOfRow.h"
#include "QZFieldCatalogues.h"
#include "QZLogonState.h"
#include "TQZCustomComboEdit.h"
#include "TQZNDBGrid.h"
#include "TQZPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qz::deliveries;
namespace sl = qz::slotlayout;

namespace {

// The definition rows, less those naming a column that `data` lacks (its
// editor could show nothing and binding it would fail).
std::vector<sl::DefinitionRow> rowsOf(TQZQuery* definitions, const qz::fielddefs::RecordKind& kind,
                                      const qz::DataSet* data = nullptr)
{
    std::vector<sl::DefinitionRow> rows = qz::orders::definitionRowsOf(definitions, kind);
    // A null `data` keeps every definition, while a closed one drops them all. The open test comes
    // first, so findField is asked only of an active data set.
    if (data)
        std::erase_if(rows, [data](const sl::DefinitionRow& r) { return !data->active() || !data->findField(r.fieldName); });
    return rows;
}

} // namespace

// The frame gets the same static layouts that layoutOnce fetches again, so both work from one set
// of slots and editors. The title and the layout key are only stored here; SetBillTitles and
// FormCreate use them.
TDeliveryBillViewForm::TDeliveryBillViewForm(DeliveryPanels who, const QString& deliveryTitle, const QString& layoutKey,
                                             QWidget* owner)
    : TBillFrameForm(owner, 168, 233, BillViewHeaderLayout(who), BillViewLineLayout()), who_(who),
      deliveryTitle_(deliveryTitle), layoutKey_(layoutKey)
{
    Rights.Add = Rights.Edit = Rights.Delete = false; // the window's own queries only read
    Query->setSql(billLinesSelect());
    // Runs at each opening of the lines and reads PriceDecimals and PriceRoundMode at that moment,
    // so the values the opener sets after this constructor still count. The return test is handed
    // over as a call, which lets it follow the opener's current row.
    Query->AfterOpen = [this](qz::DataSet& lines) {
        attachBillLineFigures(lines, {PriceDecimals, PriceRoundMode, [this] { return rowIsReturn(); }});
    };

    // An editor that is missing or of another class fails the cast and is passed over.
    for (const char* rate : {"QZDBEdit_DETAIL_SELL_KICKBACK_RATE", "QZDBEdit_DETAIL_SELL_TAX_RATE"})
        if (auto* e = dynamic_cast<TQZCustomComboEdit*>(editor(QString::fromLatin1(rate))))
            e->SetButtonCaption(QStringLiteral("%"));

    SpeedButton5 = qz::orders::addSideButtons(*this, {{"SpeedButton5", "产品详细资料"}}).front();
    OnClick(SpeedButton5, [this] { SpeedButton5Click(); });
    qz::orders::arrangeBillViewButtons(*this);
    DSDetail->SpeedButton5 = SpeedButton5;
    DSDetail->OnStateChange = [this](qz::DataSource&) { DSDetailStateChange(); };

    // MasterQuery is set by the opener after construction, so the grid receives a way to ask for
    // it later instead of its present value.
    colourLineGrid(*DBGrid, [this] { return static_cast<qz::DataSet*>(MasterQuery.data()); });
    setFixedSize(818, 560);
}

TDeliveryBillViewForm::~TDeliveryBillViewForm()
{
    // Must precede CloseData: closing changes the query's state, and DSDetail's handler would then
    // run SwitchLineEditors on a form that is being destroyed.
    SilenceSources();
    Query->CloseData();
}

void TDeliveryBillViewForm::FormCreate()
{
    TBillFrameForm::FormCreate();
    DBGrid->FullRows = true;
    DBGrid->SaveOrder = true;
    DBGrid->LayoutFormName = layoutKey_;
    DBGrid->LayoutTable = QStringLiteral("SYS_SELL_ENDPRODUCT_DETAIL_TABLE");
    DBGrid->DataBaseName = DbName();
    DBGrid->LayoutUserId = gCurrentUserId;
}

// Without a current row the type is empty, and the delivery title and nouns are used; isReturn is
// not asked about an empty type here.
void TDeliveryBillViewForm::SetBillTitles()
{
    const QString type = rowText("BILL_TYPE");
    const bool ret = !type.isEmpty() && isReturn(type);
    Label240->setText(ret ? QStringLiteral("销售退货单") : deliveryTitle_);
    LineNoun = ret ? QStringLiteral("产品销售退货明细") : QStringLiteral("产品销售明细");
    BillNoun = ret ? QStringLiteral("产品销售退货单") : QStringLiteral("产品销售单");
}

void TDeliveryBillViewForm::layoutOnce(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions)
{
    const sl::SlotLayoutConfig& header = BillViewHeaderLayout(who_);
    // Only the view over the caller's bill shows a header whose columns depend on the opener's
    // query, so only there are definitions of absent columns dropped. The other view passes null
    // and keeps them all.
    const qz::DataSet* headerData = who_ == DeliveryPanels::CallerBillView ? DSMaster->dataSet() : nullptr;
    layOutPanel(BillPanel::Header, header, rowsOf(headerDefinitions, qz::fielddefs::DeliveryHeaderKind(), headerData));
    layOutPanel(BillPanel::Lines, BillViewLineLayout(), rowsOf(lineDefinitions, qz::fielddefs::DeliveryLineKind()));

    // No definitions, no columns: not even the audit ones.
    const qz::fielddefs::FieldDefinitions rows =
        lineDefinitions ? qz::fielddefs::definitionsOf(*lineDefinitions) : qz::fielddefs::FieldDefinitions{};
    columns_ = rows.empty() ? DeliveryLineColumns{} : buildDeliveryLineColumns(rows);
    if (who_ == DeliveryPanels::BillView)
        columns_.productCaptions.clear(); // only the view over the caller's bill names the product columns
    // Comes after the product captions were cleared, so a BillView publishes its captions without
    // them.
    publishDeliveryLineCaptions(columns_);
    installLineColumns(columns_.fields, columns_.fieldOrder);
    // Needs lineLayout_ as the line panel's layout left it, and gives the editors their first
    // visibility; later calls come from DSDetail's state changes.
    SwitchLineEditors();
}

void TDeliveryBillViewForm::openLines()
{
    openLinesOf(QStringLiteral("BILL"), "BILL_RECORD_ID");
    colourLineFooter(*DBGrid, MasterQuery);
}

QString TDeliveryBillViewForm::rowText(const char* column) const
{
    // Tested in this order so that findField runs only on an open query with rows. A column the
    // opener's query lacks gives the same empty text as a missing row, so callers need no checks
    // of their own.
    const qz::Field* f =
        MasterQuery && MasterQuery->active() && !MasterQuery->isEmpty() ? MasterQuery->findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

bool TDeliveryBillViewForm::rowIsReturn() const { return isReturn(rowText("BILL_TYPE")); }

void TDeliveryBillViewForm::DSDetailStateChange() { SwitchLineEditors(); }

void TDeliveryBillViewForm::SwitchLineEditors()
{
    // The lines only browse here, so the display editors are the ones shown;
    // the rule stays the entry window's.
    const bool entering = Query->active() && Query->editing();
    for (const auto& [displayName, inputName] : lineEditorPairs()) {
        const sl::EditorPlace* placed = lineLayout_.editor(displayName);
        if (!placed || !placed->placed)
            continue; // no slot: both stay out of sight
        // The rate's and the real price's inputs take their places but are never shown.
        const bool switched = !displayName.endsWith(QLatin1String("_RATE")) && !displayName.endsWith(QLatin1String("REAL_SELL_PRICE"));
        // While entering, QZDBEdit_DETAIL_SELL_NUMBER hides and QZEdit_DETAIL_SELL_NUMBER shows;
        // otherwise it is the reverse. For QZDBEdit_DETAIL_SELL_TAX_RATE `switched` is false, so
        // the display editor stays visible and its input hidden in both states.
        editor(displayName)->setVisible(!switched || !entering);
        editor(inputName)->setVisible(switched && entering);
    }
}

void TDeliveryBillViewForm::SpeedButton5Click()
{
    qz::products::ShowProductCardOfRow(this, SpeedButton5, *Query, ProductFieldQuery);
}

