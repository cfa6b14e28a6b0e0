// The delivery entry window: its panels, line query, grid and editors.
#include "TSelectSellEndproductDetailForm.h"

#include "BillEntryFrame.h"
#include "DeliveryEntryLayout.h"
#include "ProductDialogs.h"
#include "QZFieldDefinitions.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"
#include "TQZPanel.h"

#include <QLabel>
#include <QPushButton>

using namespace qz::deliveries;
namespace sl = qz::slotlayout;

namespace {

constexpr int kLineTag = 500; // the line source's controls

// The captions of a panel's pick lists: the display names of their columns.
std::map<QString, QString> pickListCaptions(TQZQuery* definitions, const QString& prefix)
{
    std::map<QString, QString> captions;
    if (definitions)
        for (const qz::fielddefs::FieldDefinition& row : qz::fielddefs::definitionsOf(*definitions))
            if (row.fieldName.startsWith(prefix))
                captions[row.fieldName] = row.displayName;
    return captions;
}

std::vector<sl::DefinitionRow> rowsOf(TQZQuery* definitions)
{
    if (!definitions)
        return {};
    if (!definitions->active())
        definitions->OpenData();
    return sl::readDefinitions(*definitions);
}

} // namespace

TSelectSellEndproductDetailForm::TSelectSellEndproductDetailForm(QWidget* owner) : TQZAppPopBillForm(owner)
{
    setObjectName(QStringLiteral("SelectSellEndproductDetailForm"));
    setWindowTitle(QStringLiteral("产品销售订单发货单录入编辑窗口"));
    Query = new TQZQuery(this);
    Query->setObjectName(QStringLiteral("Query"));

    const qz::orders::BillEntryFrame frame = qz::orders::buildBillEntryFrame(*this, 104, 197);
    Panel4 = frame.Panel4;
    Label240 = frame.Label240;
    Panel5 = frame.Panel5;
    QZPanel1 = frame.QZPanel1;
    Panel3 = frame.Panel3;
    sl::buildSlotPanel(DeliveryHeaderLayout(), QZPanel1);
    sl::buildSlotPanel(DeliveryLineLayout(), Panel3);
    for (QWidget* w : Panel3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (dynamic_cast<IQZControl*>(w))
            qz::setTag(w, kLineTag);
    // The input editors are the window's, never bound: the data source leaves them be.
    for (const auto& [display, input] : lineEditorPairs())
        if (QLineEdit* e = editor(input)) {
            qz::setTag(e, 0);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setReadOnly(false);
        }
    if (auto* rate = dynamic_cast<TQZCustomComboEdit*>(editor(QStringLiteral("QZDBEdit_DETAIL_SELL_KICKBACK_RATE"))))
        rate->SetButtonCaption(QStringLiteral("%"));

    SpeedButton5 = qz::orders::addSideButtons(*this, {{"SpeedButton5", "产品详细资料"}}).front();
    DSDetail->SpeedButton5 = SpeedButton5; // while browsing
    qz::orders::arrangeBillSteps(*this);
    DSMaster->Button_Check = button_Ok; // browsing, with the verify right

    if (auto* price = qobject_cast<TQZDBComboEdit*>(editor(QStringLiteral("QZDBComboEdit_DETAIL_SELL_PRICE"))))
        price->OnButtonClick = [this] { qz::guarded([this] { QZDBComboEdit_DETAIL_SELL_PRICEButtonClick(); }); };
    DSDetail->OnStateChange = [this](qz::DataSource&) { DSDetailStateChange(); };
    DSMaster->OnStateChange = [this](qz::DataSource&) { hideClientButton(); };
    colourLineGrid(*DBGrid, [this] { return static_cast<qz::DataSet*>(MasterQuery.data()); });
    setFixedSize(818, 560);
}

TSelectSellEndproductDetailForm::~TSelectSellEndproductDetailForm()
{
    SilenceSources();
    Query->CloseData();
}

void TSelectSellEndproductDetailForm::FormCreate()
{
    TQZAppPopBillForm::FormCreate();
    DBGrid->LayoutFormName = QStringLiteral("SelectSellEndproductDetailForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SELL_ENDPRODUCT_DETAIL_TABLE");
    DBGrid->DataBaseName = DbName();
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    BillNoun = QStringLiteral("销售发货单");
    LineNoun = QStringLiteral("销售发货明细");
}

void TSelectSellEndproductDetailForm::FormShow()
{
    DetailQuery = Query;
    if (!shown_ && MasterQuery) {
        shown_ = true;
        // The bill checks are those of the bill rules the opener's query carries.
        lineRules_.install(*Query, *MasterQuery);
    }
    TQZAppPopBillForm::FormShow();
    PrepareQuery(*Query);
    if (QLineEdit* note = editor(QStringLiteral("QZDBEdit_BILL_TEXT_NOTE")))
        note->move(63, note->y());
    LayoutHeaderFields();
    LayoutLineFields();
    ResetLineGridColumns();
    OpenBillLines();
    if (MasterQuery)
        MasterQuery->ActiveControl = AutoBillId ? QStringLiteral("QZDBComboEdit_BILL_DATE") : QStringLiteral("QZDBEdit_BILL_ID");
    hideClientButton();
    SwitchLineEditors();
}

void TSelectSellEndproductDetailForm::LayoutHeaderFields()
{
    const sl::SlotLayoutConfig& header = DeliveryHeaderLayout();
    headerLayout_ = sl::layoutSlots(header, rowsOf(HeaderFieldQuery));
    sl::applySlotLayout(header, headerLayout_, QZPanel1, DSMaster);
    Panel5->setFixedHeight(*headerLayout_.panelHeight);
    sl::connectSlotEditors(header, QZPanel1, DSMaster, pickListCaptions(HeaderFieldQuery, QStringLiteral("BILL_TEXT_FIELD")));
}

void TSelectSellEndproductDetailForm::LayoutLineFields()
{
    const sl::SlotLayoutConfig& lines = DeliveryLineLayout();
    lineLayout_ = sl::layoutSlots(lines, rowsOf(LineFieldQuery));
    sl::applySlotLayout(lines, lineLayout_, Panel3, DSDetail);
    Panel3->setFixedHeight(*lineLayout_.panelHeight);
    sl::connectSlotEditors(lines, Panel3, DSDetail, pickListCaptions(LineFieldQuery, QStringLiteral("SELL_TEXT_FIELD")));
}

void TSelectSellEndproductDetailForm::ResetLineGridColumns()
{
    columns_ = buildDeliveryLineColumns(LineFieldQuery ? qz::fielddefs::definitionsOf(*LineFieldQuery) : qz::fielddefs::FieldDefinitions{});
    publishDeliveryLineCaptions(columns_);
    LineFieldsData = columns_.fields;
    LinePrintFields = columns_.prints;
    Query->CloseData();
    Query->SetFieldsData(&LineFieldsData);
    DBGrid->SetFieldsData(&LineFieldsData);
    Query->setFieldOrder(columns_.fieldOrder);
}

void TSelectSellEndproductDetailForm::OpenBillLines()
{
    Query->CloseData();
    const bool none = !MasterQuery || !MasterQuery->active() || MasterQuery->isEmpty();
    Query->setParam(QStringLiteral("BILL"), none ? QString() : headerText("BILL_RECORD_ID"));
    Query->OpenData();
    colourFooter();
}

QLineEdit* TSelectSellEndproductDetailForm::editor(const QString& name) const
{
    if (auto* e = QZPanel1->findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly))
        return e;
    return Panel3->findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

QString TSelectSellEndproductDetailForm::headerText(const char* column) const
{
    const qz::Field* f = MasterQuery && MasterQuery->active() ? MasterQuery->findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

void TSelectSellEndproductDetailForm::hideClientButton()
{
    // The opener fixed the bill's client.
    if (!ClientMode && !OrderMode)
        return;
    if (auto* client = qobject_cast<TQZDBComboEdit*>(editor(QStringLiteral("QZDBComboEdit_CLIENT_NAME")))) {
        client->SetButtonWidth(0);
        client->SetButtonVisible(false);
    }
}

void TSelectSellEndproductDetailForm::colourFooter() { colourLineFooter(*DBGrid, MasterQuery); }

void TSelectSellEndproductDetailForm::DSDetailStateChange()
{
    hideClientButton();
    SwitchLineEditors();
}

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

void TSelectSellEndproductDetailForm::button_cancelClick()
{
    TQZAppPopBillForm::button_cancelClick();
    if (!Query->active())
        OpenBillLines();
}

void TSelectSellEndproductDetailForm::button_deleteClick()
{
    TQZAppPopBillForm::button_deleteClick();
    OpenBillLines();
}

void TSelectSellEndproductDetailForm::button1_firstClick()
{
    TQZAppPopBillForm::button1_firstClick();
    OpenBillLines();
}

void TSelectSellEndproductDetailForm::button1_priorClick()
{
    TQZAppPopBillForm::button1_priorClick();
    OpenBillLines();
}

void TSelectSellEndproductDetailForm::button1_nextClick()
{
    TQZAppPopBillForm::button1_nextClick();
    OpenBillLines();
}

void TSelectSellEndproductDetailForm::button1_lastClick()
{
    TQZAppPopBillForm::button1_lastClick();
    OpenBillLines();
}
