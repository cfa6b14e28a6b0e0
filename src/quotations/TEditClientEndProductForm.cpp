// The quotation editor window.
#include "TEditClientEndProductForm.h"

#include "ProductDialogs.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZRights.h"
#include "QZUi.h"
#include "QuotationEditing.h"
#include "QuotationRecord.h"
#include "TSelectClientForm.h"
#include "TSelectEndproductTypeForm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace qz::quotations;

// Adds, edits, browses and deletes quotations one at a time on a dataset that belongs to the
// caller. EditDataSet, the check rules and the pickers are borrowed pointers and may be null, so
// the methods test them before use. FormShow fits the panel to the definition rows and can go
// straight into adding or editing. Add, delete and the four moves run the base action first and
// then rebuild the client title from the current row. A client pick fills the client fields, and
// saving is refused until a client record id is present.
const QString kQuoteDateEditor = QStringLiteral("QZDBComboEdit_ENDPRODUCT_QUOTE_DATE");

} // namespace

TEditClientEndProductForm::TEditClientEndProductForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("EditClientEndProductForm"));
    setWindowTitle(QStringLiteral("产品销售报价资料录入编辑窗口"));
    Label240 = qz::products::AddTypeTitle(this, Panel4);
    Panel1->setFixedSize(807, 157);
    BuildQuotationPanel(QuotationEditorPanel(), Panel1);
    // "客户选择" above the row of buttons.
    Button_Client = new QPushButton(QStringLiteral("客户选择"), Panel2);
    Button_Client->setObjectName(QStringLiteral("Button_Client"));
    Button_Client->setAutoDefault(false);
    Button_Client->setCursor(Qt::PointingHandCursor);
    Button_Client->setFixedSize(107, 27);
    // If Panel2 had another kind of layout, the button would remain its child but not be placed by
    // it.
    if (auto* rows = qobject_cast<QBoxLayout*>(Panel2->layout())) {
        auto* line = new QHBoxLayout;
        line->addStretch();
        line->addWidget(Button_Client);
        line->addStretch();
        rows->insertLayout(0, line);
    }
    button_Ok->setVisible(false);
    // The right is checked before the callback, and without a callback the button does nothing
    // more.
    OnClick(Button_Print, [this] {
        RequireRight(Rights, rkPrint);
        if (Print)
            Print();
    });
    OnClick(Button_Client, [this] { Button_ClientClick(); });
    // Enabled exactly when Button_add is not: while browsing a quotation can be added but no
    // client picked, and while editing it is the other way round.
    DS->OnStateChange = [this](qz::DataSource&) { Button_Client->setEnabled(!Button_add->isEnabled()); };
    // The type picker is passed as a function because the caller sets TypePicker only after this
    // constructor has finished; it is looked up when needed.
    ConnectQuotationEditors(this, Panel1, DS, {[this]() -> TSelectEndproductTypeForm& { return typePicker(); }, {}, false});
}

// Prefers the caller's picker and creates one of its own, once, only when none was lent.
TSelectEndproductTypeForm& TEditClientEndProductForm::typePicker()
{
    if (TypePicker)
        return *TypePicker;
    if (!ownTypePicker_)
        ownTypePicker_ = std::make_unique<TSelectEndproductTypeForm>();
    return *ownTypePicker_;
}

TEditClientEndProductForm::~TEditClientEndProductForm() = default;

// Searches only direct children of Panel1 and returns null for an unknown name, so callers test
// the result before focusing it.
QWidget* TEditClientEndProductForm::editor(const QString& name) const
{
    return Panel1->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void TEditClientEndProductForm::FormCreate()
{
    TQZBasePopEditShowForm::FormCreate();
    QZChild->RestoreTop = 160;
}

void TEditClientEndProductForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    PlaceOverOwner(50);
    // The unit check belongs to the caller's rules; it points at this window's editor only while
    // the window is open, and FormClose undoes it.
    if (CheckRules)
        if (TCheckData* unit = UnitCheck(*CheckRules))
            unit->FocusControl = editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"));
    // Without an open definition query the panel is applied with no rows.
    const auto rows = QuoteFieldQuery && QuoteFieldQuery->active() ? qz::slotlayout::readDefinitions(*QuoteFieldQuery)
                                                                    : std::vector<qz::slotlayout::DefinitionRow>{};
    ApplyQuotationPanel(QuotationEditorPanel(), Panel1, DS, rows);
    // Comes after the panel has been applied, so the editors are in place when the row changes
    // state. AddOnShow wins if both flags are set.
    if (AddOnShow)
        Button_addClick();
    else if (EditOnShow)
        button_editClick();
    RefreshClientTitle();
    // Tests the dataset rather than the flags, so a plain show, or an add that did not start,
    // leaves the focus alone.
    if (EditDataSet && EditDataSet->editing())
        if (QWidget* date = editor(kQuoteDateEditor))
            date->setFocus();
}

void TEditClientEndProductForm::FormClose(CloseAction& action)
{
    TQZBasePopEditShowForm::FormClose(action);
    // The list's rules outlive this window: they must not name its editors.
    if (CheckRules)
        for (TCheckData& c : *CheckRules)
            c.FocusControl = nullptr;
}

// Gives an empty text for a missing, closed or empty dataset and for a column it lacks, so it can
// be called in any state.
void TEditClientEndProductForm::RefreshClientTitle()
{
    auto text = [this](const char* column) {
        const qz::Field* f = EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty()
                                 ? EditDataSet->findField(QString::fromLatin1(column))
                                 : nullptr;
        return f ? f->asString() : QString();
    };
    ShowTitle(Label240, ClientTitle(text("CLIENT_ID"), text("CLIENT_NAME")));
}

void TEditClientEndProductForm::Button_addClick()
{
    // The new quotation starts with the client number and name of the row it
    // was added from; its record id comes only from a client pick.
    QString clientId, clientName;
    // Read before the base add, which makes the new blank row the current one.
    if (EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty()) {
        clientId = EditDataSet->fieldByName(QStringLiteral("CLIENT_ID"))->asString();
        clientName = EditDataSet->fieldByName(QStringLiteral("CLIENT_NAME"))->asString();
    }
    TQZBasePopEditShowForm::Button_addClick();
    // The base add may leave the dataset in another state; the fields are written only into a row
    // really being inserted.
    if (EditDataSet && EditDataSet->state() == qz::DataSetState::Insert) {
        EditDataSet->fieldByName(QStringLiteral("CLIENT_ID"))->setAsString(clientId);
        EditDataSet->fieldByName(QStringLiteral("CLIENT_NAME"))->setAsString(clientName);
    }
    RefreshClientTitle();
}

void TEditClientEndProductForm::button_editClick()
{
    TQZBasePopEditShowForm::button_editClick();
    if (QWidget* date = editor(kQuoteDateEditor))
        date->setFocus();
}

void TEditClientEndProductForm::button_deleteClick()
{
    TQZBasePopEditShowForm::button_deleteClick();
    RefreshClientTitle();
}

void TEditClientEndProductForm::button_saveClick()
{
    Panel2->setFocus(); // the last edit reaches its field
    // The order matters: the dataset must exist and be in edit before its fields are checked.
    if (!EditDataSet || !EditDataSet->editing() || !QuotationReadyToSave(*EditDataSet, Panel1, true))
        return;
    // Number and name alone are not enough. Added from a row with client number 12, the new
    // quotation already shows 12 and the name, yet its record id is empty, so it stops here until
    // a client is picked.
    if (EditDataSet->fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString().isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个客户"));
        return;
    }
    TQZBasePopEditShowForm::button_saveClick();
}

// The title is not bound to the dataset, so this and the three other moves must each refresh it
// after the base has changed rows.
void TEditClientEndProductForm::button1_firstClick()
{
    TQZBasePopEditShowForm::button1_firstClick();
    RefreshClientTitle();
}

void TEditClientEndProductForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    RefreshClientTitle();
}

void TEditClientEndProductForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    RefreshClientTitle();
}

void TEditClientEndProductForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    RefreshClientTitle();
}

void TEditClientEndProductForm::Button_ClientClick()
{
    if (!EditDataSet || !EditDataSet->editing())
        return;
    Button_Client->setEnabled(false);
    // Runs on cancel as well as on success, and after the picker declared below it has been
    // destroyed.
    qz::Finally enable([this] { Button_Client->setEnabled(true); });
    std::unique_ptr<TSelectClientForm> picker(TQZForm::Create<TSelectClientForm>());
    picker->FieldDefinitions = ClientDefinitions;
    picker->RegionPicker = RegionPicker;
    picker->EmployeePicker = EmployeePicker;
    ForceFocus(picker.get());
    // An OK without a current row counts as no choice and leaves the quotation unchanged.
    if (qz::ui::execModal(*picker) != TQZForm::mrOk || !picker->Query->active() || picker->Query->isEmpty())
        return;
    // Only CLIENT_RECORD_ID is a column of the quotation table; the others bring the displayed
    // client data into line with it at once.
    for (const char* column : {"CLIENT_RECORD_ID", "CLIENT_ID", "CLIENT_NAME", "CLIENT_RELATION_NAME", "CLIENT_PHONE",
                               "CLIENT_ADD", "CLIENT_REGION_ID", "CLIENT_REGION_NAME"}) {
        const QString name = QString::fromLatin1(column);
        const qz::Field* from = picker->Query->findField(name);
        // A column missing on either side is skipped, so the two queries need not have the same
        // fields.
        if (qz::Field* to = EditDataSet->findField(name); from && to)
            to->setAsString(from->asString());
    }
    RefreshClientTitle();
}
