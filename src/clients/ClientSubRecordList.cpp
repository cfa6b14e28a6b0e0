// The list of one client's contacts or affairs.
#include "ClientSubRecordList.h"

#include "ClientSubRecordAttachments.h"
#include "ClientSubRecordEditor.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFieldDefinitions.h"
#include "QZFieldDesigner.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TDefaultTemplates.h"
#include "TFindFormDialog.h"
#include "TQZ3DLabel.h"
#include "TQZNDBGrid.h"
#include "TSelectPrintTableForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

using namespace qz::clients;

namespace {

// Lists one client's records and starts everything done with them: finding, sorting, editing,
// status changes, attachments, printing and field set-up. Creation seeds and opens the definitions
// and derives the columns from them; showing then opens the records for the client the caller has
// set. The editor works directly on this list's query, so the insert, edit and delete handlers set
// in the constructor also serve what is done there. After a set-up change the definitions, columns
// and records are reloaded in that order. Two small subclasses supply the module and its windows.
constexpr qz::TColor kUnverifiedColour = 0xFFD2FF; // $FFD2FF

// The lists' default templates, beside the enrolment's: the client's fields above the records' table.
[[maybe_unused]] const bool kPrintIndexes = [] {
    // Runs during static initialisation, so the module descriptions must not depend on anything
    // main sets up.
    for (const SubRecordModule* m : {&ContactModule(), &AffairModule()})
        RegisterPrintIndex({m->listForm(), m->printId, m->printName, QStringLiteral("MD")});
    return true;
}();

} // namespace

// Sets up controls and handlers only. The database name and the definitions' SQL follow in
// FormCreate, the client's values in FormShow.
TClientSubRecordListForm::TClientSubRecordListForm(const SubRecordModule& module, QWidget* owner)
    : TQZAppPopForm(owner), Module(module)
{
    setObjectName(Module.listForm());
    setFixedSize(900, 520);

    Label24 = new TQZ3DLabel(Panel1);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setFixedSize(892, 22);
    Label24->SetAlignment(Qt::AlignCenter);
    static_cast<QBoxLayout*>(Panel1->layout())->insertWidget(0, Label24, 0, Qt::AlignHCenter);
    // A child of the grid outside any layout, so it has no useful size until ApplyDefinitionChange
    // stretches it over the grid.
    PanelShow = new QLabel(QStringLiteral("正在处理数据......"), DBGrid);
    PanelShow->setObjectName(QStringLiteral("PanelShow"));
    PanelShow->setAlignment(Qt::AlignCenter);
    PanelShow->setAutoFillBackground(true);
    PanelShow->hide();

    // First row: the record commands and "审核"; second: set-up, attachments, find and close.
    auto* rows = static_cast<QVBoxLayout*>(Panel2->layout());
    auto* first = static_cast<QHBoxLayout*>(rows->itemAt(0)->layout());
    // Only taken out of the first row's layout; the buttons live on and are put into the second
    // row below.
    for (QPushButton* b : {button_find, button_Ok, button_close})
        first->removeWidget(b);
    button_check = AddPanelButton(Panel2, QStringLiteral("button_check"), QStringLiteral("审核"));
    button_Ok->setText(QStringLiteral("设置"));
    button_file = AddPanelButton(Panel2, QStringLiteral("button_file"), QStringLiteral("电子文档"), true, 1);
    button_picture = AddPanelButton(Panel2, QStringLiteral("button_picture"), QStringLiteral("图片资料"), true, 1);
    auto* second = static_cast<QHBoxLayout*>(rows->itemAt(1)->layout());
    second->insertWidget(1, button_Ok);
    // Each goes in front of the row's last item, so the loop's order is kept: A, B, Z becomes A,
    // B, find, Z and then A, B, find, close, Z.
    for (QPushButton* b : {button_find, button_close})
        second->insertWidget(second->count() - 1, b);
    // FormShow hides the set-up button from users who are not administrators; keeping its space
    // stops the buttons beside it from shifting.
    if (Module.keepSetupPlace) {
        QSizePolicy p = button_Ok->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        button_Ok->setSizePolicy(p);
    }
    DS->Button_Check = button_check;
    DS->SpeedButton1 = button_Ok;
    DS->SpeedButton2 = button_file;
    DS->SpeedButton3 = button_picture;
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_check, [this] { button_checkClick(); });
    OnClick(button_file, [this] { button_fileClick(); });
    OnClick(button_picture, [this] { button_pictureClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });

    QyFieldName = new TQZQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetTableName(Module.definitionTable());
    QyFieldName->setCachedUpdates(true);
    FieldDefUpdate = qz::tableUpdateSql(Module.definitionTable());
    QyFieldName->setUpdateObject(&FieldDefUpdate);
    FindFormDialog = new TFindFormDialog(this);
    FindFormDialog->setObjectName(QStringLiteral("FindFormDialog"));
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) { FindFormDialogPopupWindow(value, id, field); };

    Query->SetTableName(Module.recordTable());
    UpdateSQL1 = qz::tableUpdateSql(Module.recordTable());
    Query->ActiveStatus = true;
    // The user and the work date of the moment a record is added or edited.
    Query->BeforeInsert = [this](qz::DataSet&) {
        RefreshWorkDate();
        // Assigned in place because the query was given the address of InsertData in FormShow. The
        // work date is refreshed first so that the stamps are built from the current one.
        InsertData = subRecordInsertRules(Module);
    };
    Query->AfterInsert = [this](qz::DataSet& d) {
        RefreshWorkDate();
        // Ties the new row to the client. The list selects by this column, which may not be null,
        // so a row without it could not be stored or found here.
        d.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->setAsString(ClientRecordId);
    };
    // Built afresh for each edit, so stamps from an earlier edit are not reused; the query reads
    // them through the address given in FormShow.
    Query->BeforeEdit = [this](qz::DataSet&) { EditData = EditStamps(); };
    Query->BeforeDelete = [this](qz::DataSet& d) {
        // Runs while the record still exists, as its key is needed to find the attachments. If
        // their rows cannot be deleted, the call aborts and the record is kept.
        DeleteSubRecordAttachments(this, Query->database(), Module, d.fieldByName(Module.keyColumn())->asString());
    };
    DBGrid->SetSumListActive(true); // one footer row: "合计" under the status
    DBGrid->SetColours({.background = 0xE0FC98, .evenRows = 0xFFD2FF, .fixed = 0xFFC246, .footer = 0x93FFFF});
    DBGrid->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        // A missing STATUS field or a row below zero leaves the cell as it is.
        const qz::Field* status = Query->active() ? Query->findField(QStringLiteral("STATUS")) : nullptr;
        // The text is taken by the painted row, not from the current record, since the grid paints
        // many rows while the cursor stands on one.
        if (!status || cell.row < 0 || Query->textAt(cell.row, status->index()) != kUnverified)
            return;
        // A selected row keeps its selection background and shows the colour in its text; any
        // other unverified row gets it as background under black text.
        if (state & QStyle::State_Selected) {
            cell.textColor = qz::toQColor(kUnverifiedColour);
        } else {
            cell.brushColor = qz::toQColor(kUnverifiedColour);
            cell.textColor = Qt::black;
        }
    };
}

TClientSubRecordListForm::~TClientSubRecordListForm() = default;

void TClientSubRecordListForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    DBGrid->LayoutFormName = Module.listForm();
    DBGrid->LayoutTable = Module.layoutTable();
    DBGrid->DataBaseName = DbName();
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    setWindowTitle(Module.currentTitle() + QStringLiteral("录入编辑窗口"));
    FindFormDialog->Caption = Module.currentTitle();

    // A seeding that fails is told and leaves the table empty; the list shows its status column.
    qz::guarded([this] { SeedSubRecordDefinitions(qz::Database::get(DbName()), Module); });
    // Opened after the seeding, so default rows just written are already in this first read.
    QyFieldName->setDatabaseName(DbName());
    QyFieldName->setSql(QStringLiteral("SELECT * FROM ") + Module.definitionTable() + QStringLiteral(" ORDER BY FIELD_ORDER, FIELD_NAME"));
    QyFieldName->OpenData();

    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    FindFormDialog->Color = gEditColor;
    FindFormDialog->SqlType = gSqlType;
    FindFormDialog->AllDataSql = Module.recordTable(); // offers "全部数据"
    Query->SetStatusEditValue(kUnverified);
    // Comes last: it reads the opened definitions and hands the fields to the find dialog.
    ResetColumns();
}

void TClientSubRecordListForm::FormShow()
{
    TQZAppPopForm::FormShow();
    InsertData = subRecordInsertRules(Module);
    // The query is given the address, not a finished set of values, which lets the BeforeInsert
    // and BeforeEdit handlers replace the contents later.
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    Label24->SetCaption(clientHeading(ClientId, ClientName));
    // Hiding is a convenience; button_OkClick tests for the administrator again.
    button_Ok->setVisible(gIsAdministrator);
    OpenRecords();
    DBGrid->view()->setFocus();
}

void TClientSubRecordListForm::ResetColumns()
{
    // Leaves the records closed while the columns change. The caller must see that OpenRecords
    // follows: FormShow does it after creation, ApplyDefinitionChange after a set-up change.
    Query->CloseData();
    Columns = buildSubRecordColumns(Module, qz::fielddefs::definitionsOf(*QyFieldName));
    // Merged into captions shared by the module's windows. A column with no definition row is not
    // in the map and keeps the caption it had.
    for (const auto& [column, caption] : Columns.captions)
        (*Module.captions)[column] = caption;
    Query->setFieldOrder(Columns.order);
    FieldsData = Columns.columns;
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
    // Needs the loop above to have run, because the duplicate message starts with the number
    // column's current caption.
    CheckRules = subRecordChecks(Module, Module.captions->value(Module.numberColumn()));
    Query->SetCheckData(&CheckRules);
    Query->TypedNumbers = {Module.numberColumn()};
}

void TClientSubRecordListForm::OpenRecords()
{
    // Asked before the query is closed, so if the choice is broken off by an exception the records
    // shown so far stay open.
    PickSortOrderOnce(Columns.sortCaptions, Columns.sortFields, Module.defaultSort(), SortSql);
    Query->CloseData();
    Query->setSql(subRecordSelect(Module, FindCondition) + SortSql);
    // The key is bound as a parameter after the SQL that names it is set, so it is not part of the
    // statement's text.
    Query->setParam(QStringLiteral("CLIENT"), ClientRecordId);
    Query->disableControls();
    // Also switches the controls back on when opening fails with an exception; otherwise the grid
    // would stay frozen.
    qz::Finally enable([this] { Query->enableControls(); });
    Query->OpenData();
    if (Query->active()) {
        DBGrid->SetLayoutApplied(false);
        DBGrid->ApplyLayout();
    }
}

bool TClientSubRecordListForm::hasRecord() const { return Query->active() && !Query->isEmpty(); }

void TClientSubRecordListForm::button_findClick()
{
    // Cancelling keeps the previous condition and the records shown.
    if (!FindFormDialog->Execute())
        return;
    // The brackets hold the conditions together behind the client test: in "client AND (A OR B)"
    // both choices stay within this client, while "client AND A OR B" would let in other clients'
    // records. An empty condition brings back the whole list.
    FindCondition = FindFormDialog->AllData() ? QString()
                                              : QLatin1Char('(') + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenRecords();
}

void TClientSubRecordListForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // Columns count from 1 and pickers from 0: for contacts, text column 3 calls pickers[2], which
    // is PickTruckText3. A field that is no text column leaves value and id untouched.
    for (int n = 1; n <= 12; ++n)
        if (fieldName == Module.textColumn(n))
            Module.pickers[size_t(n - 1)](value, id, Module.captions->value(fieldName));
}

void TClientSubRecordListForm::openEditor(bool adding, bool editing)
{
    // The editor is created without an owner, so this pointer is what deletes it once the modal
    // run ends.
    std::unique_ptr<TClientSubRecordEditForm> editor(CreateEditor());
    editor->EnsureCreated();
    // The same query, not a copy: paging in the editor moves the list's current record, and adding
    // there fires the handlers set in the constructor.
    editor->EditDataSet = Query;
    editor->Rights = Rights;
    editor->FieldDefQuery = QyFieldName;
    editor->ClientId = ClientId;
    editor->ClientName = ClientName;
    editor->AddOnShow = adding;
    editor->EditOnShow = editing;
    ForceFocus(editor.get());
    qz::ui::execModal(*editor);
}

void TClientSubRecordListForm::button_addClick()
{
    RequireRight(Rights, rkAdd); // before the editor opens
    openEditor(true, false);
}

void TClientSubRecordListForm::button_editClick()
{
    // Tested before the right, so an empty list does nothing rather than reporting a missing
    // right.
    if (!hasRecord())
        return;
    RequireRight(Rights, rkEdit);
    openEditor(false, true);
}

void TClientSubRecordListForm::DBGridDblClick()
{
    // Neither flag is set, so the record opens for viewing; the rights go along for whatever is
    // started there.
    if (hasRecord())
        openEditor(false, false);
}

void TClientSubRecordListForm::button_deleteClick()
{
    if (hasRecord())
        Query->DeleteRecord(); // refused there without the delete right
}

void TClientSubRecordListForm::button_checkClick()
{
    // Done before hasRecord: dropping an unfinished new record may leave the list empty, and then
    // there is no status to change.
    if (Query->editing())
        Query->CancelRecord();
    if (hasRecord())
        ChangeSubRecordStatus(*Query, this);
}

void TClientSubRecordListForm::openAttachments(bool pictures)
{
    if (!hasRecord()) {
        ShowPrompt(QStringLiteral("没有") + Module.currentTitle() + QStringLiteral("记录,不能有") + Module.currentTitle()
                   + (pictures ? QStringLiteral("图片资料") : QStringLiteral("电子文档")));
        return;
    }
    QPushButton* button = pictures ? button_picture : button_file;
    button->setEnabled(false);
    // The button stays disabled while the modal window runs and is enabled again however this
    // function is left.
    qz::Finally enable([button] { button->setEnabled(true); });
    std::unique_ptr<TClientSubRecordAttachmentListForm> list(CreateAttachmentList(pictures));
    list->EnsureCreated();
    auto field = [this](const QString& column) { return Query->fieldByName(column)->asString(); };
    list->OwnerRecordId = field(Module.keyColumn());
    list->OwnerNumber = field(Module.numberColumn());
    // Pictures always get the record's name, documents only if the module asks for it; for affairs
    // documentsNameOwner is false and OwnerName stays unset.
    if (pictures || Module.documentsNameOwner)
        list->OwnerName = field(Module.nameColumn());
    list->ClientId = ClientId;
    list->ClientName = ClientName;
    // Attachments are part of the record: the list's edit right governs them.
    list->Rights.Add = list->Rights.Edit = list->Rights.Delete = Rights.Edit;
    // Supplies the height that attachmentKind leaves at 0 in the list's size of 790 by 0.
    list->setFixedHeight(360);
    ForceFocus(list.get());
    qz::ui::execModal(*list);
}

void TClientSubRecordListForm::button_fileClick() { openAttachments(false); }

void TClientSubRecordListForm::button_pictureClick() { openAttachments(true); }

void TClientSubRecordListForm::Button_PrintClick()
{
    RequireRight(Rights, rkPrint);
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = Module.listForm();
    chooser->ChoiceTextMD = QStringLiteral("设置") + Module.currentTitle() + QStringLiteral("报表(主从报表模版)");
    chooser->LayoutKind = 2;
    // The client's columns, then this list's at entries 28 to 65: a copy, the client list keeps its own.
    chooser->PrintFieldsMD = withDetailAt(ClientPrintFields, Columns.prints, 28, 38);
    // The client list is the master and this list the detail. The letter D is also the alias that
    // buildSubRecordColumns gives the printed columns.
    chooser->DataSetSpec1 = QStringLiteral("M,ClientForm.Query");
    chooser->DataSetSpec2 = QStringLiteral("D,") + Module.listForm() + QStringLiteral(".Query");
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get(DbName())));
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, Module.currentTitle() + QStringLiteral("报表"), ExcelColumnsOf(Columns.exports), true);
    ShowPrintChooser(*chooser, Query);
}

void TClientSubRecordListForm::button_OkClick()
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return;
    }
    const bool changed = qz::fielddefs::OpenFieldDesigner(Module.designer, QyFieldName);
    // Done whether or not fields changed, since a new title alone must also reach the button. The
    // pointer is null if the button has been destroyed meanwhile.
    if (CallerButton)
        CallerButton->setText(Module.currentTitle()); // the designer may rename the module
    if (changed)
        ApplyDefinitionChange();
}

void TClientSubRecordListForm::ApplyDefinitionChange()
{
    PanelShow->setGeometry(DBGrid->rect());
    PanelShow->show();
    PanelShow->raise();
    // Takes the cover away on every way out, including an exception from one of the reloads below.
    qz::Finally hide([this] { PanelShow->hide(); });
    // Closing and opening again reads the stored definitions, which ResetColumns needs before it
    // rebuilds the columns.
    QyFieldName->CloseData();
    QyFieldName->OpenData();
    Query->CloseData();
    DBGrid->ResetLayoutAll();
    bool marked = true;
    try {
        // A failed marker does not stop the reload: the failure is remembered and told once the
        // list is back. Other kinds of exception pass through.
        MarkLayoutsChanged(Query->database(), Module);
    } catch (const qz::Error&) {
        marked = false;
    }
    ResetColumns();
    // The find condition and the chosen sort order are kept, so the same selection comes back
    // under the new columns.
    OpenRecords();
    if (!marked)
        ShowPrompt(QStringLiteral("表格设置更新标记保存过程发生错误"));
}

TSelectClientTruckForm::TSelectClientTruckForm(QWidget* owner) : TClientSubRecordListForm(ContactModule(), owner) {}

// The caller owns the result; openEditor holds it in a unique_ptr.
TClientSubRecordEditForm* TSelectClientTruckForm::CreateEditor() { return new TEditClientTruckForm; }

TClientSubRecordAttachmentListForm* TSelectClientTruckForm::CreateAttachmentList(bool pictures)
{
    // The two windows are different classes, so one side is cast to the common base to give the
    // conditional expression a single type.
    return pictures ? static_cast<TClientSubRecordAttachmentListForm*>(new TSelectClientTruckPictureForm) : new TSelectClientTruckFileForm;
}

TSelectClientDemandForm::TSelectClientDemandForm(QWidget* owner) : TClientSubRecordListForm(AffairModule(), owner) {}

TClientSubRecordEditForm* TSelectClientDemandForm::CreateEditor() { return new TEditClientDemandForm; }

TClientSubRecordAttachmentListForm* TSelectClientDemandForm::CreateAttachmentList(bool pictures)
{
    return pictures ? static_cast<TClientSubRecordAttachmentListForm*>(new TSelectClientDemandPictureForm) : new TSelectClientDemandFileForm;
}
