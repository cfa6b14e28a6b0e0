// The contact and affair editor.
#include "ClientSubRecordEditor.h"

#include "ClientSubRecordLayout.h"
#include "ClientSubRecords.h"
#include "QZComponent.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "TQZ3DLabel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using qz::clients::SubRecordModule;

// Builds one window that shows, adds, edits and pages a record, with its field controls placed
// from the definitions at each showing. The opener sets the query, the definition query, the
// client and the two start flags beforehand; FormShow then lays out the controls before it starts
// an add or an edit. The layout leaves behind the required control and its caption, which adding,
// editing and saving rely on. Paging, cancelling and deleting run the base class's action first
// and then refresh the status strip from the record now current.
TClientSubRecordEditForm::TClientSubRecordEditForm(const SubRecordModule& module, QWidget* owner)
    : TQZBasePopEditShowForm(owner), Module(module)
{
    setObjectName(Module.editForm());
    setFixedSize(807 + 4, 264);
    Label24 = new TQZ3DLabel(Panel1);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setFixedSize(777, 22);
    Label24->SetAlignment(Qt::AlignCenter);
    auto* head = new QHBoxLayout;
    head->addStretch();
    head->addWidget(Label24);
    head->addStretch();
    static_cast<QVBoxLayout*>(Panel1->layout())->addLayout(head);
    SlotPanel = new QWidget(Panel1);
    SlotPanel->setObjectName(QStringLiteral("SlotPanel"));
    SlotPanel->setFixedSize(807, Module.editorPanelHeight);
    Panel1->layout()->addWidget(SlotPanel);
    qz::slotlayout::buildSlotPanel(qz::clients::SubRecordEditorLayout(Module), SlotPanel);
    Panel3 = new QLabel(SlotPanel);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setAutoFillBackground(true);
    // The strip hangs from the panel's bottom edge, so it follows the module's height: with 156
    // for affairs it starts at 131 and ends at 153.
    Panel3->setGeometry(0, Module.editorPanelHeight - 25, 807, 22);

    button_Ok->setText(QStringLiteral("审核[F3]"));
    Button_Print->hide();
    DS->Button_Check = button_Ok;
    DS->OnStateChange = [this](qz::DataSource&) { RefreshStatusPanel(); };
}

void TClientSubRecordEditForm::FormCreate()
{
    TQZBasePopEditShowForm::FormCreate();
    QZChild->RestoreTop = 160;
    setWindowTitle(Module.currentTitle() + QStringLiteral("资料录入编辑窗口"));
}

void TClientSubRecordEditForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    PlaceOverOwner(50);
    // Must come before the add or edit below: both put the focus on requiredControl_, which is set
    // here.
    LayoutFieldControls();
    writeHeader();
    // Adding wins if both flags are set; with neither, the window just shows the current record.
    if (AddOnShow)
        Button_addClick();
    else if (EditOnShow)
        button_editClick();
    RefreshStatusPanel();
}

void TClientSubRecordEditForm::LayoutFieldControls()
{
    using namespace qz::slotlayout;
    const SlotLayoutConfig& config = qz::clients::SubRecordEditorLayout(Module);
    // Without a definition query the layout runs on no rows: nothing is placed, requiredControl_
    // becomes null and the save asks for no value.
    const std::vector<DefinitionRow> rows =
        FieldDefQuery ? qz::fielddefs::slotRows(*qz::fielddefs::recordKindOf(Module.definitionTable()), readDefinitions(*FieldDefQuery))
                      : std::vector<DefinitionRow>{};
    const SlotLayoutResult result = layoutSlots(config, rows);
    applySlotLayout(config, result, SlotPanel, DS);
    std::map<QString, QString> captions;
    // Read at each layout, so a caption changed in the field set-up reaches the editors at the
    // next showing.
    for (int n = 1; n <= 12; ++n)
        captions[Module.textColumn(n)] = Module.captions->value(Module.textColumn(n));
    connectSlotEditors(config, SlotPanel, DS, captions);

    const qz::clients::SubRecordSlots placed = qz::clients::subRecordSlots(config, rows);
    auto widget = [this](const QString& name) {
        // An empty slot must not reach findChild, where a null name matches any child and would
        // return an unrelated widget.
        return name.isEmpty() ? nullptr : SlotPanel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    };
    FirstSlotControl = widget(placed.bySlot[0]);
    for (size_t s = 0; s < SlotTextControls.size(); ++s)
        SlotTextControls[s] = widget(placed.textBySlot[s]);
    // With slot 1 unclaimed the check and the focus take the first control placed.
    int slot = 0;
    requiredControl_ = widget(placed.first(&slot));
    // If slots 3 and 7 are filled, first() sets slot to 3 and the prompt uses slot 3's caption; 0
    // means nothing was placed, so no label is looked up.
    requiredCaption_ = slot ? result.label(slot).caption : QString();
}

void TClientSubRecordEditForm::writeHeader()
{
    Label24->SetCaption(qz::clients::clientHeading(ClientId, ClientName));
}

void TClientSubRecordEditForm::RefreshStatusPanel()
{
    const bool has = EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty();
    // With no record the status is empty, which differs from kUnverified, so the strip turns grey
    // rather than staying red after the last record is deleted.
    const QString status = has ? EditDataSet->fieldByName(QStringLiteral("STATUS"))->asString() : QString();
    Panel3->setText(status);
    QPalette p = Panel3->palette();
    p.setColor(QPalette::Window, qz::toQColor(status == qz::clients::kUnverified ? qz::clRed : qz::clBtnFace));
    Panel3->setPalette(p);
}

void TClientSubRecordEditForm::focusRequired()
{
    if (requiredControl_)
        requiredControl_->setFocus();
}

void TClientSubRecordEditForm::Button_addClick()
{
    TQZBasePopEditShowForm::Button_addClick();
    writeHeader();
    focusRequired();
}

void TClientSubRecordEditForm::button_editClick()
{
    TQZBasePopEditShowForm::button_editClick();
    focusRequired();
}

void TClientSubRecordEditForm::button_saveClick()
{
    // The cast gives null for a missing control and for one that is no QLineEdit; both go straight
    // to the base save. Spaces alone count as empty.
    auto* edit = qobject_cast<QLineEdit*>(requiredControl_);
    if (edit && edit->text().trimmed().isEmpty()) {
        ShowPromptFor(this, QStringLiteral("必须输入") + requiredCaption_);
        focusRequired();
        return;
    }
    TQZBasePopEditShowForm::button_saveClick();
}

void TClientSubRecordEditForm::button_cancelClick()
{
    TQZBasePopEditShowForm::button_cancelClick();
    RefreshStatusPanel();
}

void TClientSubRecordEditForm::button_deleteClick()
{
    TQZBasePopEditShowForm::button_deleteClick();
    RefreshStatusPanel();
}

void TClientSubRecordEditForm::button_OkClick()
{
    // ChangeSubRecordStatus cancels a pending edit, so this guard keeps F3 from throwing away what
    // is being typed.
    if (!EditDataSet || !EditDataSet->active() || EditDataSet->isEmpty() || EditDataSet->editing())
        return;
    qz::clients::ChangeSubRecordStatus(*EditDataSet, this);
    RefreshStatusPanel();
}

// Called after the base class has moved, so the status read is the new record's.
void TClientSubRecordEditForm::afterStep()
{
    RefreshStatusPanel();
    writeHeader();
}

void TClientSubRecordEditForm::button1_firstClick()
{
    TQZBasePopEditShowForm::button1_firstClick();
    afterStep();
}

void TClientSubRecordEditForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    afterStep();
}

void TClientSubRecordEditForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    afterStep();
}

void TClientSubRecordEditForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    afterStep();
}

// The module is a static object, so the reference kept in Module stays valid for the window's
// life.
TEditClientTruckForm::TEditClientTruckForm(QWidget* owner) : TClientSubRecordEditForm(qz::clients::ContactModule(), owner) {}

TEditClientDemandForm::TEditClientDemandForm(QWidget* owner) : TClientSubRecordEditForm(qz::clients::AffairModule(), owner) {}
