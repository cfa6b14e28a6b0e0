// The client editor on the client slot layout.
#include "TEditClientForm.h"

#include "ClientColumns.h"

#include "ClientFieldLayout.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "RecordStatus.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectClientChangeForm.h"
#include "TSetStatusForm.h"
#include "TQZComboBox.h"
#include "TQZTreeView.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace {

// Edits one client at a time on the query of the list that opened it, through a panel of editors
// built from the slot layout. The opener sets the data set, writers, pickers and flags first;
// FormShow then settles the region and starts an add or an edit. Edits are written through
// ClientUpdate and approvals through StatusUpdate, so the ordinary writer is put back before
// adding, editing and saving. RegionId is the region for new clients, while the region strip shows
// the current client's own region when it has one. The phone helpers derive the digits-only search
// text from a phone field.
const QString kRoot = QStringLiteral("G001");
const QString kUnverified = QStringLiteral("未审核");

} // namespace

namespace qz::clients {

bool ChangeClientStatus(TQZQuery& clients, UpdateSql& status, UpdateSql& normal, QWidget* parent)
{
    return ChangeRecordStatus(clients, kUnverified, QStringLiteral("已审核"), &status, &normal, parent);
}

// Numbers are kept whole or left out, and the first one that would pass 80 characters ends the
// text, even if a shorter one follows. With 11-digit numbers each takes 12 characters: six make
// 72, and a seventh would make 84, so it is dropped. "0755-1234567" gives " 0755 1234567", and a
// text without digits gives an empty result.
QString phoneSearchText(const QString& phone)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QString text;
    for (auto it = digits.globalMatch(phone); it.hasNext();) {
        const QString number = QLatin1Char(' ') + it.next().captured();
        if (text.size() + number.size() > 80)
            break;
        text += number;
    }
    return text;
}

void fillPhoneSearch(DataSet& clients)
{
    Field* numbers = clients.fieldByName(QStringLiteral("CLIENT_PHONE_NEW"));
    const QString text = phoneSearchText(clients.fieldByName(QStringLiteral("CLIENT_PHONE"))->asString());
    // Written only when the text differs, so a client whose search numbers already match is not
    // touched.
    if (numbers->asString() != text)
        numbers->setValue(text);
}

} // namespace qz::clients

// The panel must be built before the editors are looked up by name, and button_Change and Panel3
// must exist before the state handler that uses them is attached.
TEditClientForm::TEditClientForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("EditClientForm"));
    setWindowTitle(QStringLiteral("客户资料录入编辑窗口"));
    Button_Print->setText(QStringLiteral("客户区域"));
    button_Ok->setText(QStringLiteral("审核[F3]"));
    button_Change = AddPanelButton(Panel2, QStringLiteral("button_Change"), QStringLiteral("数据更改"), true, 1);
    OnClick(button_Change, [this] { button_ChangeClick(); });
    // Button_Print picks the region in this window, so it is taken out of the data source's print
    // role and put in its role for new records. In the same way button_Ok, the approval button,
    // takes the check role.
    DS->Button_Print = nullptr;
    DS->Button_New = Button_Print;
    DS->Button_Check = button_Ok;

    panel_ = qz::buildClientPanel(Panel1, qz::ClientEditorLayout(), DS);
    Panel4 = panel_.Panel4;
    Label24 = panel_.Label24;
    FieldPanel = panel_.FieldPanel;
    Panel3 = panel_.Panel3;

    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    // The lookup gives null when the layout has no such editor or it is of another type, and then
    // no handler is attached.
    if (auto* kind = qobject_cast<TQZDBComboEdit*>(editor(QStringLiteral("QZDBComboEdit_CLIENT_KIND_NAME")))) {
        qz::setTag(kind, 2); // set only through its button
        kind->OnButtonClick = [this] { qz::guarded([this] { PickClientKind(); }); };
    }
    if (auto* employee = qobject_cast<TQZDBComboEdit*>(editor(QStringLiteral("QZDBComboEdit_CLIENT_EMPLOYEE_NAME"))))
        employee->OnButtonClick = [this] { qz::guarded([this] { PickEmployee(); }); };
}

// Finds an editor at any depth in the slot panel by its object name and returns null if there is
// none. FormShow and the add and edit handlers focus QZDBEdit41 without a test, so the layout has
// to keep that name.
QWidget* TEditClientForm::editor(const QString& name) const { return FieldPanel->findChild<QWidget*>(name); }

QString TEditClientForm::field(const char* name) const
{
    return EditDataSet->fieldByName(QString::fromLatin1(name))->asString();
}

// The region shown is the current client's own, otherwise the opener's RegionId; if that is empty
// or the root, the region picker opens. AddOnShow takes precedence over EditOnShow.
void TEditClientForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    PlaceOverOwner(50);
    ApplyClientFieldLayout();
    const QString own = EditDataSet->active() && !EditDataSet->isEmpty() ? field("CLIENT_REGION_ID") : QString();
    const QString region = own.isEmpty() ? RegionId : own;
    if (!region.isEmpty() && region != kRoot)
        showRegion(region);
    else
        Button_PrintClick();
    if (AddOnShow)
        Button_addClick();
    else if (EditOnShow)
        button_editClick();
    // Called after the add or edit has begun, so that the status bar and the two dependent buttons
    // match the new state.
    DSStateChange();
    if (EditDataSet->editing())
        editor(QStringLiteral("QZDBEdit41"))->setFocus();
}

void TEditClientForm::FormClose(CloseAction& action)
{
    TQZBasePopEditShowForm::FormClose(action);
    // The opener's checks outlive this window: no focus into it afterwards.
    if (CheckRules && !CheckRules->empty())
        (*CheckRules)[0].FocusControl = nullptr;
}

void TEditClientForm::ApplyClientFieldLayout()
{
    qz::layoutClientPanel(panel_, qz::ClientEditorLayout(), FieldDefinitions, DS);
}

void TEditClientForm::showRegion(const QString& id) { qz::showClientRegion(panel_, id); }

// The bar is visible only for an unverified client. Without a current row the status is empty,
// which hides it as well.
void TEditClientForm::refreshStatus()
{
    const QString status = EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty() ? field("STATUS") : QString();
    Panel3->setText(status);
    const bool unverified = status == kUnverified;
    Panel3->setVisible(unverified);
    Panel3->setStyleSheet(unverified ? QStringLiteral("background: #FFF5FF; color: red") : QString());
}

// The region button copies the save button's state and the change button copies the approval
// button's, so this has to run after those two have been updated.
void TEditClientForm::DSStateChange()
{
    refreshStatus();
    Button_Print->setEnabled(button_save->isEnabled());
    button_Change->setEnabled(button_Ok->isEnabled());
}

// The query is shared with the opener and its writer can be switched, as the status change does,
// so the client writer is selected again before each operation that may write the row. Without a
// ClientUpdate the present writer stays.
void TEditClientForm::useClientWriter()
{
    if (ClientUpdate)
        EditDataSet->setUpdateObject(ClientUpdate);
}

void TEditClientForm::Button_addClick()
{
    useClientWriter();
    // The base class starts the new record first, because the region fields set below belong to
    // that record.
    TQZBasePopEditShowForm::Button_addClick();
    // A new client needs a region below the root, so the picker is opened when none is selected.
    // RegionId changes only if a choice is accepted there.
    if (RegionId.isEmpty() || RegionId == kRoot) {
        Button_PrintClick();
        showRegion(RegionId);
    }
    // The list shows the region's name from the row, so it goes with the id.
    EditDataSet->fieldByName(QStringLiteral("CLIENT_REGION_ID"))->setValue(RegionId);
    // findField is used because the opener's query may lack the name column; the id is written in
    // either case.
    if (qz::Field* name = EditDataSet->findField(QStringLiteral("CLIENT_REGION_NAME")))
        name->setValue(EditDataSet->database().scalar(
            QStringLiteral("SELECT CLIENT_REGION_NAME FROM QZ_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = :ID"),
            {{QStringLiteral("ID"), RegionId}}));
    // Lets the opener's first check point at the client number editor while this window is open.
    // FormClose clears the pointer again.
    if (CheckRules && !CheckRules->empty())
        (*CheckRules)[0].FocusControl = editor(QStringLiteral("QZDBEdit41"));
    editor(QStringLiteral("QZDBEdit41"))->setFocus();
}

void TEditClientForm::button_editClick()
{
    useClientWriter();
    TQZBasePopEditShowForm::button_editClick();
    editor(QStringLiteral("QZDBEdit41"))->setFocus();
}

void TEditClientForm::button_saveClick()
{
    // Text made up only of blanks counts as empty. The first missing value is reported and
    // focused, and the return skips the base class's save, so the entry stays open for correction.
    for (const auto& [name, column] : {std::pair{"QZDBEdit41", "CLIENT_ID"}, std::pair{"QZDBEdit5", "CLIENT_NAME"}}) {
        auto* edit = qobject_cast<QLineEdit*>(editor(QString::fromLatin1(name)));
        if (edit && edit->text().trimmed().isEmpty()) {
            ShowPromptFor(this, QStringLiteral("必须输入") + gClientCaptions.value(QString::fromLatin1(column)));
            edit->setFocus();
            return;
        }
    }
    useClientWriter();
    TQZBasePopEditShowForm::button_saveClick();
}

void TEditClientForm::button_cancelClick()
{
    TQZBasePopEditShowForm::button_cancelClick();
    // Cancelling can bring back another row or leave none, so the status bar is read again.
    refreshStatus();
}

void TEditClientForm::button1_firstClick()
{
    // The base class moves the shared query first; afterMove then reads the row it has landed on.
    // The other three move handlers keep the same order.
    TQZBasePopEditShowForm::button1_firstClick();
    afterMove();
}

void TEditClientForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    afterMove();
}

void TEditClientForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    afterMove();
}

void TEditClientForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    afterMove();
}

// Brings the status bar and the region strip to the new row. A client without a region of its own
// is shown under RegionId.
void TEditClientForm::afterMove()
{
    refreshStatus();
    const QString own = field("CLIENT_REGION_ID");
    showRegion(own.isEmpty() ? RegionId : own);
}

void TEditClientForm::Button_PrintClick()
{
    // A modal result of 1 means the choice was accepted; anything else leaves both the region and
    // the row as they were.
    if (!RegionPicker || qz::ui::execModal(*RegionPicker) != 1)
        return;
    const QString chosen = RegionPicker->RegionId;
    const bool hasRow = EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty();
    if (hasRow && chosen == field("CLIENT_REGION_ID"))
        return;
    // The client is moved only while its row is being edited, and id and name are written together
    // so that the list does not show the old region's name. Outside an edit the choice only sets
    // RegionId, which the next added client receives.
    if (EditDataSet && EditDataSet->editing()) {
        EditDataSet->fieldByName(QStringLiteral("CLIENT_REGION_ID"))->setValue(chosen);
        EditDataSet->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->setValue(RegionPicker->RegionName);
    }
    RegionId = chosen;
    showRegion(chosen);
}

void TEditClientForm::button_OkClick()
{
    // Both writers are checked because they are dereferenced for the call below.
    if (!EditDataSet || !EditDataSet->active() || EditDataSet->isEmpty() || !ClientUpdate || !StatusUpdate)
        return;
    if (qz::clients::ChangeClientStatus(*EditDataSet, *StatusUpdate, *ClientUpdate, this))
        refreshStatus();
}

void TEditClientForm::PickClientKind()
{
    if (!EditDataSet || !EditDataSet->editing())
        return;
    QString name, id;
    // The leading :: calls the global picker; inside this method the plain name would find the
    // method itself. A result of 0 means a kind was chosen, and only then are id and name written,
    // as a pair.
    if (::PickClientKind(name, id) != 0)
        return;
    EditDataSet->fieldByName(QStringLiteral("CLIENT_KIND_ID"))->setValue(id);
    EditDataSet->fieldByName(QStringLiteral("CLIENT_KIND_NAME"))->setValue(name);
}

void TEditClientForm::PickEmployee()
{
    if (!EditDataSet || !EditDataSet->editing() || !EmployeePicker)
        return;
    EmployeePicker->TreeNodeRequired = false; // an employee, not a department
    // Needs an accepted dialog and a current employee row. Only the employee's name is stored in
    // the client, not an id.
    if (qz::ui::execModal(*EmployeePicker) != 1 || !EmployeePicker->Query_Select->active()
        || EmployeePicker->Query_Select->isEmpty())
        return;
    EditDataSet->fieldByName(QStringLiteral("CLIENT_EMPLOYEE_NAME"))
        ->setValue(EmployeePicker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString());
}

void TEditClientForm::button_ChangeClick()
{
    if (!EditDataSet || !EditDataSet->active() || EditDataSet->isEmpty())
        return;
    button_Change->setEnabled(false);
    // Restores the button to the approval button's state instead of simply enabling it. Being
    // declared before the log, it is destroyed after the log window is gone.
    qz::clients::Finally back([this] { button_Change->setEnabled(button_Ok->isEnabled()); });
    // The log posts the balance itself, so no writer of the client row is needed here.
    std::unique_ptr<TSelectClientChangeForm> log(TQZForm::Create<TSelectClientChangeForm>());
    log->Rights = Rights;
    log->ClientData = EditDataSet;
    // The title line joins the client's number and name, each after its caption from the shared
    // caption map, so the log shows whose changes it lists.
    log->QZ3DLabel1->setText(gClientCaptions.value(QStringLiteral("CLIENT_ID")) + QLatin1Char(':') + field("CLIENT_ID")
                             + QLatin1Char(' ') + gClientCaptions.value(QStringLiteral("CLIENT_NAME")) + QLatin1Char(':')
                             + field("CLIENT_NAME"));
    ForceFocus(log.get());
    qz::ui::execModal(*log);
}
