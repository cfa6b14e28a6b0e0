// The client list over the client-region tree.
#include "TClientForm.h"

#include "ClientDelete.h"
#include "ClientFieldForms.h"
#include "ClientFieldDefaults.h"
#include "ClientLists.h"
#include "ClientRegionMenu.h"
#include "ClientSideButtons.h"
#include "ClientSettings.h"
#include "QZBasedataParts.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZRegionMove.h"
#include "QZShellState.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TCodeTreeForm.h"
#include "TEditClientForm.h"
#include "TFindFormDialog.h"
#include "TSelectPrintTableForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSetStatusForm.h"
#include "TQZComboBox.h"

#include <QToolButton>

namespace {

// The identifier of the tree's root node. RegionReady refuses it as the place for a new client.
const QString kRoot = QStringLiteral("G001");
// Compared with the stored status text when a client is to be moved, so it must match that text
// exactly.
const QString kUnverified = QStringLiteral("未审核");
const QString kVerified = QStringLiteral("已审核");
const QString kNeedRegion = QStringLiteral("必须选择一个客户区域节点");
const qz::codetree::Table kRegions = qz::codetree::clientRegions();
} // namespace

// Sets up the buttons and hooks. The definitions, columns and tree wait for FormCreate, the insert
// and edit rules for FormShow.
TClientForm::TClientForm(QWidget* owner)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS,
               {.tree = kRegions, .nodeColumn = QStringLiteral("CLIENT_REGION_ID"), .indentation = 27,
                .layoutForm = QStringLiteral("ClientForm"), .layoutTable = QStringLiteral("SYS_CLIENT_DBGRID_TABLE")})
{
    setObjectName(QStringLiteral("ClientForm"));
    setWindowTitle(QStringLiteral("客户资料录入编辑窗口"));
    ProgramGroupName = QStringLiteral("产品销售管理");
    ProgramName = QStringLiteral("客户资料录入编辑");
    // The per-client module buttons; the contact and affair titles are set at creation.
    Panel3->setObjectName(QStringLiteral("Panel3"));
    qz::clients::BuildClientSideButtons(*this);

    // Tool bar: "设 置" at the save place; no save or cancel of its own.
    button_save->setText(QStringLiteral("设 置"));
    button_save->setEnabled(true);
    // "移动" at the cancel place (F9): it edits rows, so browse state and the edit right.
    button_cancel->setText(QStringLiteral("移动"));
    button_check->setVisible(true);
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last})
        b->setVisible(true);
    // The save and cancel places are emptied because both buttons now do other work. The same two
    // buttons are then registered for moving and for other actions.
    DS->ButtonSave = nullptr;
    DS->ButtonCancel = nullptr;
    DS->ButtonMove = button_cancel;
    DS->ButtonOther = button_save;

    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };

    // The tree part decides when the list is opened and calls back here for the query itself, so
    // OpenList ends in listClients.
    TreeList.OnOpen = [this] { listClients(); };
    TreeList.OnGridDoubleClick = [this] { DBGrid1DblClick(); };
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_print, [this] { button_printClick(); });
    DBGrid1->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        qz::clients::colourUnverified(*Query, cell, state);
    };

    // The delete hook goes in with the writers, so a client's dependent rows are dealt with before
    // the client row is deleted.
    qz::clients::prepareClientQuery(*Query, UpdateSQL1, UpStatus, [this] { QueryBeforeDelete(); });
    UpMoney = qz::clients::moneyUpdate();
    RegionMenu = std::make_unique<qz::clients::ClientRegionMenu>(*this);
}

// Defined here, where the types behind the region menu and the pickers are complete, as their
// smart pointers need for destruction.
TClientForm::~TClientForm() = default;

void TClientForm::FormCreate()
{
    TQZDForm::FormCreate();
    SecondMenuGroup = true; // a group whose entries the main window does not carry
    TreeList.Prepare();
    CheckRules = qz::clients::clientChecks();
    // Handed over by address, which is why FormShow can change a rule in place without setting the
    // checks again.
    Query->SetCheckData(&CheckRules);
    Query->TypedNumbers = {QStringLiteral("CLIENT_ID")};
    // The titles are read before the two captions below take them.
    qz::clients::ReadModuleTitles();
    SpeedButton5->setText(gContactsTitle);
    SpeedButton7->setText(gAffairsTitle);

    // The order from here on matters: ArrangeFields builds the columns from these definitions,
    // InitFieldsData applies them, and the tree is filled last.
    FieldDefinitions = qz::clients::loadClientDefinitions();
    qz::clients::prepareClientFind(*FindFormDialog);
    AutoClientId = AutoIdEnabled(QStringLiteral("客户资料管理"));
    ArrangeFields();
    InitFieldsData();
    TreeList.BuildTree(QStringLiteral("客户区域"));
    // Passes on the starting node explicitly, so the tree part knows the current region without
    // waiting for a click.
    QZTreeViewChange(QZTreeView->currentItem());
}

void TClientForm::FormShow()
{
    TQZDForm::FormShow();
    InsertData = qz::clients::clientInsertRules(AutoClientId);
    // Relies on the order in which clientChecks returns its rules. With automatic numbering the
    // first one also runs on internal saves.
    CheckRules[0].CheckAlways = AutoClientId;
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    // Hiding the button is a convenience; button_saveClick tests for the administrator again.
    button_save->setVisible(gIsAdministrator);
    button_save->setEnabled(true);
    RegionMenu->Prepare();
    OpenList();
}

bool TClientForm::hasRegions() const
{
    // One row is enough to know that regions exist, so nothing is counted.
    return !SqlValue(DbName(), QStringLiteral("SELECT CLIENT_REGION_ID FROM QZ_CLIENT_REGION_TABLE LIMIT 1"), {}).isEmpty();
}

void TClientForm::QZTreeViewExpanding(QTreeWidgetItem* node) { TreeList.Expanding(node); }

void TClientForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TClientForm::OpenList() { TreeList.Open(); }

void TClientForm::listClients()
{
    // The select uses the column order kept in built_, so ArrangeFields must have run first. The
    // tree part adds the conditions, and the sort choices come from InitFieldsData.
    qz::clients::openSorted(*Query, qz::clients::clientSelectSql(built_.order) + TreeList.Conditions(QStringLiteral(" WHERE ")),
                            SortCaptions, SortFields, SortSql, QStringLiteral(" ORDER BY CLIENT_ID "));
}

// First half of a pair: it closes the query and drops the tree part's state before the columns
// change under them. InitFieldsData must follow, and then OpenList to show rows again.
void TClientForm::ArrangeFields()
{
    Query->CloseData();
    TreeList.Forget();
    built_ = qz::clients::buildClientColumns(FieldDefinitions, gFinancialFormat);
}

void TClientForm::InitFieldsData()
{
    qz::clients::applyClientColumns(built_, Columns, *Query, *DBGrid1, *FindFormDialog);
    PrintFields = built_.prints;
    MasterPrintFields = built_.masterPrints;
    SortCaptions = built_.sortCaptions;
    SortFields = built_.sortFields;
    // Freshly built columns do not carry the birthday setting, so it is applied again while the
    // reminder is switched on.
    if (AutoIdEnabled(qz::clients::kBirthdayKey))
        SetBirthdayFindKind(gBirthdayField, true);
}

void TClientForm::SetBirthdayFindKind(const QString& column, bool on)
{
    // The find dialog gets the columns again when the call reports a change; otherwise it keeps
    // what it has.
    if (qz::clients::setBirthdayFindKind(Columns, column, on))
        FindFormDialog->SetFieldsData(Columns);
}

void TClientForm::button_findClick()
{
    // When the find is not taken, the list stays open as it was.
    if (TreeList.TakeFind())
        OpenList();
}

void TClientForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // The birthday column is searched by month and day, the others by the common picker. The test
    // for empty comes first, so an unset birthday column cannot match an empty field name.
    if (!gBirthdayField.isEmpty() && fieldName == gBirthdayField)
        PickMonthDayCondition(value, id, fieldName, gSqlType);
    else
        qz::clients::PickClientFindValue(value, id, fieldName);
}

void TClientForm::OpenEditor(bool add)
{
    // Both pickers are created at first use and kept for later openings. The region picker also
    // serves the move in button_cancelClick.
    if (!RegionPicker)
        RegionPicker = std::make_unique<TSelectClientRegionForm>();
    if (!EmployeePicker)
        EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    // The editor receives pointers to this window's rules, pickers and writers, so they must stay
    // alive while it is open.
    qz::clients::ShowClientEditor(this, {Query, Rights, RegionId, FieldDefinitions, &CheckRules, RegionPicker.get(),
                                         EmployeePicker.get(), &UpStatus, &UpdateSQL1, &UpMoney},
                                  add, false);
}

bool TClientForm::RegionReady(const QString& noRegions, bool belowRoot)
{
    // Asked first, because with no regions at all the advice is to enter some, not to select a
    // node.
    if (!hasRegions()) {
        ShowPrompt(noRegions);
        return false;
    }
    // With "G001" current, adding is refused since belowRoot is true, while editing passes: a
    // listed client already has its region.
    if (!CurrentNode || (belowRoot && RegionId == kRoot)) {
        ShowPrompt(kNeedRegion);
        return false;
    }
    return true;
}

void TClientForm::button_addClick()
{
    // Checked before the region, so a user without the right is not asked to pick a node first.
    RequireRight(Rights, rkAdd);
    if (RegionReady(QStringLiteral("必须先关闭这个窗口，然后打开“客户区域录入编辑”窗口输入客户区域资料"), true))
        OpenEditor(true);
}

void TClientForm::button_editClick()
{
    if (!RegionReady(QStringLiteral("必须先在“客户区域录入编辑”按钮下打开“客户区域录入编辑”窗口输入客户区域资料"), false))
        return;
    // Comes after the region test, so a missing region is reported ahead of an empty list.
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有客户资料"));
        return;
    }
    OpenEditor(false);
}

void TClientForm::DBGrid1DblClick()
{
    // Same conditions as button_editClick, but a double click on an empty list does nothing
    // instead of showing a message.
    if (RegionReady(QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“客户区域录入编辑”窗口输入客户区域资料"), false)
        && Query->active() && !Query->isEmpty())
        OpenEditor(false);
}

void TClientForm::button_checkClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    qz::clients::ChangeClientStatus(*Query, UpStatus, UpdateSQL1, this);
}

void TClientForm::button_printClick()
{
    // The unique_ptr frees the chooser when the method ends, so it must not be used after
    // ShowPrintChooser returns.
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = QStringLiteral("ClientFormMaster");
    chooser->ChoiceTextM = QStringLiteral("设置客户资料报表(单表报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = PrintFields;
    chooser->DataSetSpec1 = QStringLiteral("M,ClientForm.Query");
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get()));
    chooser->PrintDataSet = Query;
    // The Excel columns come from the same fields as the printed report, so both follow the
    // current client definitions.
    OfferExcel(*chooser, Query, QStringLiteral("客户资料"), ExcelColumnsOf(PrintFields), true);
    ShowPrintChooser(*chooser, Query);
}

void TClientForm::button_saveClick()
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return;
    }
    switch (ChooseOf2Preset(0, QStringLiteral("设置客户资料字段"), QStringLiteral("设置客户生日提醒字段"),
                            QStringLiteral("操作选择"))) {
    // The braces are required: without them the jump to the later cases would skip the
    // initialisation of the query.
    case 1: {
        TQZQuery definitions;
        definitions.setDatabaseName(DbName());
        definitions.setSql(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE  ORDER BY FIELD_ORDER"));
        definitions.OpenData();
        // The window is rebuilt when the designer reports success; otherwise the current columns
        // stay.
        if (qz::fielddefs::OpenFieldDesigner<TSetClientFieldForm>(&definitions))
            ReloadDefinitions();
        break;
    }
    case 2:
        SetBirthdayField();
        break;
    default:
        break;
    }
}

void TClientForm::ReloadDefinitions()
{
    FieldDefinitions = qz::fielddefs::loadDefinitions(qz::Database::get(DbName()), qz::fielddefs::ClientKind().table);
    // The saved layout belongs to the old columns, so it is reset before the new ones are built.
    DBGrid1->ResetLayoutAll();
    ArrangeFields();
    InitFieldsData();
    OpenList();
}

void TClientForm::SetBirthdayField()
{
    // Kept because the global is cleared next, and the last branch needs the old column to take
    // its birthday search away.
    const QString previous = gBirthdayField;
    gBirthdayField.clear();
    const QStringList choices = qz::clients::birthdayChoices(FieldDefinitions);
    // With no date column to choose from, the reminder is switched off and no dialog appears.
    if (choices.isEmpty()) {
        ShowPrompt(QStringLiteral("客户资料没有日期字段,不能设置客户生日提醒"));
        SaveAutoId(qz::clients::kBirthdayKey, QStringLiteral("否"));
        return;
    }
    TSetClientForm dialog(this);
    dialog.QZDBComboBox1->addItems(choices);
    dialog.QZDBComboBox1->addItems({QString(), QString()});
    ForceFocus(&dialog);
    qz::ui::execModal(dialog);
    gBirthdayField = qz::clients::birthdayColumnOf(FieldDefinitions, dialog.QZDBComboBox1->currentText());
    // The caption chosen is turned back into a column name, and an empty result means the reminder
    // is off. The column is saved in the first case alone.
    if (!gBirthdayField.isEmpty()) {
        SaveAutoId(qz::clients::kBirthdayKey, QStringLiteral("是"));
        SaveAutoId(qz::clients::kBirthdayFieldKey, gBirthdayField);
        SetBirthdayFindKind(gBirthdayField, true);
    } else {
        SaveAutoId(qz::clients::kBirthdayKey, QStringLiteral("否"));
        SetBirthdayFindKind(previous, false);
    }
}

void TClientForm::QueryBeforeDelete()
{
    // The record id is read while the row is still current, and the dependents go through the
    // query's own database connection.
    qz::clients::DeleteClientDependents(this, Query->database(),
                                        Query->fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString());
}

void TClientForm::button_cancelClick()
{
    // A client must still be unverified to be moved. The chosen node's CLIENT_REGION_ID goes into
    // the client's column of the same name, and the rights are passed along for the check.
    qz::MoveToRegion(*Query,
                     {.noRecord = QStringLiteral("没有客户记录"),
                      .recordColumn = QStringLiteral("CLIENT_REGION_ID"),
                      .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                      .nodeNameColumn = QStringLiteral("CLIENT_REGION_NAME"),
                      .statusTable = QStringLiteral("QZ_CLIENT_TABLE"),
                      .keyColumn = QStringLiteral("CLIENT_RECORD_ID"),
                      .movable = [](const QString& status) { return status == kUnverified; },
                      .refused = QStringLiteral("只有客户状态是“未审核”客户记录才能被移动"),
                      .rights = &Rights},
                     qz::regionPicker(RegionPicker));
}
