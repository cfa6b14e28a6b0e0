// The receipt entry window.
#include "TEditSellPayMoneyForm.h"

#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "OwnerReceiptParts.h"
#include "ReceiptApproval.h"
#include "ReceiptFieldLayout.h"
#include "ReceiptRules.h"
#include "TQZ3DLabel.h"
#include "TQZDBComboEdit.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectPrintTableForm.h"
#include "TShowClientForm.h"
#include "TShowClientSellFindForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

using qz::receipts::kUnverified;

// The root of the region tree. It is no place for a receipt: the save refuses it, and a new
// receipt falls back to another region when the root is chosen.
const QString kRoot = QStringLiteral("G001");
const QString kPickOrder = QStringLiteral("客户订单选择");
const QString kClientCard = QStringLiteral("客户详细资料");

// The constant is never read; its initializer registers the print index while the program starts,
// before any window exists.
[[maybe_unused]] const bool kReceiptPrintIndex = RegisterPrintIndex(
    {QStringLiteral("EditSellPayMoneyForm"), QStringLiteral("200900000019"), QStringLiteral("产品销售收款单据打印"), QStringLiteral("M")});

} // namespace

// The base class has made Panel1, Panel2, DS and the command buttons; this adds the header, the
// field panel and the status bar, then sorts the buttons into three rows. The data set, pickers
// and writers are set by the opener afterwards, so nothing here may use them.
TEditSellPayMoneyForm::TEditSellPayMoneyForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("EditSellPayMoneyForm"));
    setWindowTitle(QStringLiteral("产品销售收款资料录入编辑窗口"));
    button_Ok->setText(QStringLiteral("审核[F3]"));
    DS->Button_Check = button_Ok;

    auto* column = static_cast<QBoxLayout*>(Panel1->layout());
    column->setSpacing(0);
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedSize(807, 32);
    QZ3DLabel1 = new TQZ3DLabel(Panel3);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->SetAutoSize(false);
    QZ3DLabel1->SetAlignment(Qt::AlignCenter);
    QZ3DLabel1->setGeometry(15, 6, 777, 20);
    column->addWidget(Panel3);
    FieldPanel = new QWidget(Panel1);
    FieldPanel->setObjectName(QStringLiteral("FieldPanel"));
    FieldPanel->setFixedSize(807, 173);
    column->addWidget(FieldPanel);
    qz::slotlayout::buildSlotPanel(qz::receipts::ReceiptEditorLayout(), FieldPanel);
    // The status bar covers the bottom 24 pixels of the 173 high field panel, from y = 149. It is
    // made after the slots so that it lies above them.
    Panel4 = new QLabel(FieldPanel);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(0, 173 - 24, 807, 24);
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setFrameShape(QFrame::Panel);
    Panel4->setFrameShadow(QFrame::Sunken);
    // Without this the label would not paint its Window colour, and the red of ShowReceiptStatus
    // would not show.
    Panel4->setAutoFillBackground(true);

    // The region and order buttons above the commands and steps; print,
    // approve and close below.
    Button_Type = AddPanelButton(Panel2, QStringLiteral("Button_Type"), QStringLiteral("客户区域选择"), true, 2);
    Button_Client = AddPanelButton(Panel2, QStringLiteral("Button_Client"), kClientCard, true, 2);
    for (QPushButton* b : {Button_Type, Button_Client})
        b->setFixedWidth(110);
    auto* rows = static_cast<QVBoxLayout*>(Panel2->layout());
    const std::vector<std::vector<QPushButton*>> order{
        {Button_Type, Button_Client},
        {Button_add, button_edit, button_delete, button_save, button_cancel, button1_first, button1_prior, button1_next, button1_last},
        {Button_Print, button_Ok, button_close}};
    // Every button is first taken out of whichever row holds it, since the base class may have
    // placed it elsewhere. removeWidget does nothing for a button the row does not hold.
    for (const auto& row : order)
        for (QPushButton* b : row)
            for (int i = 0; i < rows->count(); ++i)
                static_cast<QHBoxLayout*>(rows->itemAt(i)->layout())->removeWidget(b);
    // Needs at least as many rows in Panel2 as `order` has lists, which is three. Inserting before
    // the last item keeps that item at the end and the buttons in the order listed.
    for (size_t r = 0; r < order.size(); ++r) {
        auto* line = static_cast<QHBoxLayout*>(rows->itemAt(int(r))->layout());
        for (QPushButton* b : order[r])
            line->insertWidget(line->count() - 1, b);
    }

    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(Button_Client, [this] { Button_ClientClick(); });
    OnClick(Button_Type, [this] { Button_TypeClick(); });
    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
    // The editor is looked up by name and may be missing from the slot layout; then there is
    // nothing to connect. Errors from the picker are handled by the guard and do not escape into
    // the editor's handler.
    if (auto* employee = qobject_cast<TQZDBComboEdit*>(editor(QStringLiteral("QZDBComboEdit_SELL_PAY_EMPLOYEE_NAME"))))
        employee->OnButtonClick = [this] { qz::guarded([this] { PickReceiptEmployee(); }); };
}

// The query can outlive the window and would keep pointers to its arrays. After a normal close the
// rules are back already and this does nothing.
TEditSellPayMoneyForm::~TEditSellPayMoneyForm() { putBackRules(); }

QWidget* TEditSellPayMoneyForm::editor(const QString& name) const { return FieldPanel->findChild<QWidget*>(name); }

bool TEditSellPayMoneyForm::hasRow() const { return EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty(); }

// Gives an empty string when there is no row or the query lacks the column, so callers can compare
// without checking first.
QString TEditSellPayMoneyForm::field(const char* name) const
{
    const qz::Field* f = hasRow() ? EditDataSet->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->asString() : QString();
}

// A column the query lacks is skipped. EditDataSet must be set and in an edit or insert, which the
// callers check.
void TEditSellPayMoneyForm::setField(const char* name, const QVariant& value)
{
    if (qz::Field* f = EditDataSet->findField(QString::fromLatin1(name)))
        f->setValue(value);
}

void TEditSellPayMoneyForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    QZ3DLabel1->SetCaption(QString());
    Button_Client->setText(kClientCard);
    PlaceOverOwner(50);
    if (EditDataSet) {
        // This window's rules while it is open; the query's own come back on close.
        CheckData = qz::receipts::receiptChecks(AutoReceiptId);
        InsertData = qz::receipts::receiptInsertRules(AutoReceiptId);
        // The query's own arrays are remembered only once. Shown a second time without a close,
        // the query already holds this window's arrays, and saving those would lose the originals.
        if (!rulesTaken_) {
            listInserts_ = EditDataSet->InsertData();
            listChecks_ = EditDataSet->CheckData();
            rulesTaken_ = true;
        }
        EditDataSet->SetInsertData(&InsertData);
        EditDataSet->SetCheckData(&CheckData);
    }
    LoadFieldLayout();
    // Button_addClick draws the client header itself once the new row has its values, so only the
    // other case does it here.
    if (AddMode)
        Button_addClick();
    else
        ShowClientHeader();
    DSStateChange();
}

// Clears the flag first, so close and destructor may both call it and the second call has no
// effect. The flag also lets a later FormShow take the query's arrays anew.
void TEditSellPayMoneyForm::putBackRules()
{
    if (!rulesTaken_ || !EditDataSet)
        return;
    rulesTaken_ = false;
    EditDataSet->SetInsertData(listInserts_);
    EditDataSet->SetCheckData(listChecks_);
}

void TEditSellPayMoneyForm::FormClose(CloseAction& action)
{
    TQZBasePopEditShowForm::FormClose(action);
    putBackRules();
}

// Without a definition query the panel is laid out from an empty row list, and the captions
// published earlier stay. An open query is not read from the database again.
void TEditSellPayMoneyForm::LoadFieldLayout()
{
    std::vector<qz::slotlayout::DefinitionRow> rows;
    if (FieldDefQuery) {
        if (!FieldDefQuery->active())
            FieldDefQuery->OpenData();
        qz::receipts::publishReceiptCaptions(*FieldDefQuery);
        rows = qz::slotlayout::readDefinitions(*FieldDefQuery);
    }
    const auto& config = qz::receipts::ReceiptEditorLayout();
    Layout = qz::receipts::LayOutReceiptPanel(rows);
    qz::receipts::applyReceiptPanel(config, Layout, FieldPanel, DS);
}

// Runs at each state change of the data source and once from FormShow. The region can be chosen
// only while editing. The client button changes its text with its task, and Button_ClientClick
// tests the same state, so the two must be kept in step.
void TEditSellPayMoneyForm::DSStateChange()
{
    ShowReceiptStatus();
    const bool editing = EditDataSet && EditDataSet->editing();
    Button_Type->setEnabled(editing);
    Button_Client->setText(editing ? kPickOrder : kClientCard);
}

void TEditSellPayMoneyForm::ShowReceiptStatus()
{
    const QString status = field("STATUS");
    Panel4->setText(status);
    QPalette p = Panel4->palette();
    // Only "未审核" is red. The normal colour comes from the window's palette, not the label's, which
    // may still hold the red.
    p.setColor(QPalette::Window, status == kUnverified ? QColor(Qt::red) : palette().color(QPalette::Button));
    Panel4->setPalette(p);
}

// Writes the caption only when region or client differs from what was shown last. An empty region
// counts as unchanged: going from client 001 in region R1 to a row of client 001 without a region
// leaves the header and R1 as they are.
void TEditSellPayMoneyForm::ShowClientHeader()
{
    const QString region = field("CLIENT_REGION_ID");
    const QString id = field("CLIENT_ID");
    const QString name = field("CLIENT_NAME");
    if (headerShown_ && (region.isEmpty() || region == shownRegion_) && id == shownClientId_ && name == shownClientName_)
        return;
    headerShown_ = true;
    if (!region.isEmpty())
        shownRegion_ = region;
    shownClientId_ = id;
    shownClientName_ = name;
    auto caption = [](const char* column, const char* fallback) {
        const QString c = gClientCaptions.value(QString::fromLatin1(column));
        return c.isEmpty() ? QString::fromUtf8(fallback) : c;
    };
    // Client C01 named ABC, with no captions defined, gives "客户编号:C01  客户名称:ABC". With the name
    // alone the two leading spaces are left out, and with neither the header is empty.
    QString text;
    if (!id.isEmpty())
        text = caption("CLIENT_ID", "客户编号") + QLatin1Char(':') + id;
    if (!name.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("  ")) + caption("CLIENT_NAME", "客户名称") + QLatin1Char(':') + name;
    QZ3DLabel1->SetCaption(text);
}

void TEditSellPayMoneyForm::Button_addClick()
{
    if (!EditDataSet)
        return;
    // A new receipt is listed under the region chosen in the list, else
    // under the current receipt's.
    QString id = RegionId, name = RegionName;
    // The current receipt's region has to be read before the base call below, which moves to the
    // new, still empty row.
    if (id.isEmpty() || id == kRoot) {
        id = field("CLIENT_REGION_ID");
        name = field("CLIENT_REGION_NAME");
    }
    TQZBasePopEditShowForm::Button_addClick();
    // The add may have been refused; without this test the region would be set on a receipt that
    // is not being edited.
    if (!EditDataSet->editing())
        return;
    // An empty id or name is stored as null, not as an empty string.
    setField("CLIENT_REGION_ID", id.isEmpty() ? QVariant() : QVariant(id));
    setField("CLIENT_REGION_NAME", name.isEmpty() ? QVariant() : QVariant(name));
    ShowClientHeader();
}

void TEditSellPayMoneyForm::button_saveClick()
{
    if (!EditDataSet || !EditDataSet->editing())
        return;
    // What the editors hold reaches the record first; the checks read the
    // record, so a column without an editor is checked by its value.
    Panel2->setFocus();
    // Stops the save while a number editor holds text that is no number; the typed text stays for
    // the user to correct.
    if (RefuseNumberEditors(this))
        return;
    EditDataSet->updateRecord();
    // Checked in this order, and only the first missing value is told. Blanks count as missing,
    // but an amount of 0 is a value and passes.
    const std::pair<const char*, QString> required[] = {{"SELL_PAY_DATE", QStringLiteral("付款日期字段必须输入")},
                                                         {"SELL_PAY_MONEY", qz::receipts::kAmountNeeded},
                                                         {"CLIENT_RECORD_ID", QStringLiteral("必须选择一个客户")}};
    for (const auto& [column, message] : required)
        if (field(column).trimmed().isEmpty()) {
            ShowPromptFor(this, message);
            return;
        }
    const QString region = field("CLIENT_REGION_ID").trimmed();
    // The root is refused like an empty region, since a receipt must be listed under a real one.
    if (region.isEmpty() || region == kRoot) {
        ShowPromptFor(this, QStringLiteral("必须选择客户区域"));
        return;
    }
    // The approval works with the status writer as well, so the whole-row writer is set again
    // before each save; through the status writer alone the edited fields would not be stored.
    if (ReceiptUpdate)
        EditDataSet->setUpdateObject(ReceiptUpdate);
    TQZBasePopEditShowForm::button_saveClick();
    ShowClientHeader();
}

// The base call puts the old values back, or leaves the new row, so status and header are read
// again after it.
void TEditSellPayMoneyForm::button_cancelClick()
{
    TQZBasePopEditShowForm::button_cancelClick();
    ShowReceiptStatus();
    ShowClientHeader();
}

void TEditSellPayMoneyForm::button_deleteClick()
{
    // The delete goes out through the whole-row writer too, whichever one the query holds at this
    // moment.
    if (ReceiptUpdate && EditDataSet)
        EditDataSet->setUpdateObject(ReceiptUpdate);
    TQZBasePopEditShowForm::button_deleteClick();
    afterMove();
}

// Must follow the base class's step: both calls read the row that is current when they run.
void TEditSellPayMoneyForm::afterMove()
{
    ShowReceiptStatus();
    ShowClientHeader();
}

void TEditSellPayMoneyForm::button1_firstClick()
{
    TQZBasePopEditShowForm::button1_firstClick();
    afterMove();
}

void TEditSellPayMoneyForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    afterMove();
}

void TEditSellPayMoneyForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    afterMove();
}

void TEditSellPayMoneyForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    afterMove();
}

void TEditSellPayMoneyForm::button_OkClick()
{
    // An approval needs a stored row and both writers. While the receipt is being edited the click
    // does nothing, so unsaved values never take part in a status change.
    if (!hasRow() || EditDataSet->editing() || !ReceiptUpdate || !StatusUpdate)
        return;
    // Repaints on every way out, also when the change throws, so the bar shows the status the
    // record really has.
    qz::Finally repaint([this] { ShowReceiptStatus(); });
    qz::receipts::ChangeReceiptStatus(*EditDataSet, *StatusUpdate, *ReceiptUpdate, this);
}

void TEditSellPayMoneyForm::Button_ClientClick()
{
    if (!hasRow())
        return;
    // Outside an edit the button only shows the client's card; while editing it picks the order,
    // which brings the client with it.
    if (!EditDataSet->editing()) {
        qz::fielddefs::FieldDefinitions clients;
        // Without a definition query the card is opened with an empty set of definitions.
        if (ClientFieldQuery) {
            if (!ClientFieldQuery->active())
                ClientFieldQuery->OpenData();
            clients = qz::fielddefs::definitionsOf(*ClientFieldQuery);
        }
        ShowClientCard(this, Button_Client, field("CLIENT_RECORD_ID"), clients);
        return;
    }
    // Off while the picker is open so that a second click cannot open another; the Finally turns
    // it on again even after an error.
    Button_Client->setEnabled(false);
    qz::Finally enable([this] { Button_Client->setEnabled(true); });
    if (qz::receipts::PickReceiptOrder(*EditDataSet, {}, ClientFieldQuery, ClientRegionQuery))
        ShowClientHeader();
}

void TEditSellPayMoneyForm::Button_TypeClick()
{
    if (!EditDataSet || !EditDataSet->editing() || !ClientRegionPicker)
        return;
    ForceFocus(ClientRegionPicker);
    // Any result other than 1 leaves both the receipt and the remembered region unchanged.
    if (qz::ui::execModal(*ClientRegionPicker) != 1)
        return;
    // Kept in the window as well as in the record: after picking region G005 here, the next new
    // receipt starts in G005 too.
    RegionId = ClientRegionPicker->RegionId;
    RegionName = ClientRegionPicker->RegionName;
    setField("CLIENT_REGION_ID", RegionId);
    setField("CLIENT_REGION_NAME", RegionName);
    ShowClientHeader();
}

// The member has the same name as the function it calls, so the namespace must be written out;
// without it the method would call itself.
void TEditSellPayMoneyForm::PickReceiptEmployee()
{
    if (EditDataSet)
        qz::receipts::PickReceiptEmployee(EmployeePicker, *EditDataSet);
}

void TEditSellPayMoneyForm::Button_PrintClick()
{
    if (!hasRow())
        return;
    RequireRight(Rights, rkPrint);
    // A copy, so that clearing the detail flags for this print leaves the window's own PrintFields
    // as they were.
    TPrintFieldsArray fields = PrintFields;
    for (TPrintFields& f : fields)
        f.Detail = false;
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->ChoiceTextM = QStringLiteral("设置销售收款单据打印(报表模版)");
    chooser->PrintFieldsM = fields;
    chooser->PrintIndex = QStringLiteral("EditSellPayMoneyForm");
    chooser->LayoutKind = 1;
    chooser->DataSetSpec1 = QStringLiteral("M,SellPayMoneyForm.Query");
    // The template place is taken from the database of the receipts, so the data set must be
    // there; hasRow above has made sure of it.
    chooser->SetTemplatePlace(ProgramTemplatePlace(EditDataSet->database()));
    chooser->PrintDataSet = EditDataSet.data();
    ShowPrintChooser(*chooser, EditDataSet.data());
}
