// The client picker.
#include "TSelectClientForm.h"

#include "ClientDelete.h"
#include "ClientLists.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TEditClientForm.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"

#include <QPushButton>

#include <algorithm>

// Finds clients by a condition and lets the user add, edit, check, delete or pick one.
// ArrangeFields turns FieldDefinitions into built_, and InitFieldsData spreads built_ over the
// query, the grid, the find dialog and the sort lists. FormShow then runs FindAndOpen, which sets
// FindCondition and leads to OpenList. Since InitFieldsData and OpenList both read built_,
// ArrangeFields has to come first, and an opener that replaces FieldDefinitions after creation
// must run both steps again to change the columns.
TSelectClientForm::TSelectClientForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectClientForm"));
    setWindowTitle(QStringLiteral("客户选择编辑窗口"));
    setFixedSize(900, 520);
    ProgramGroupName = QStringLiteral("产品销售管理");
    ProgramName = QStringLiteral("客户资料录入编辑");
    Button_Check = AddPanelButton(Panel2, QStringLiteral("Button_Check"), QStringLiteral("审核"));
    button_find->setText(QStringLiteral("查找"));
    button_Ok->setText(QStringLiteral("确定"));
    Button_Print->hide();
    DS->Button_Print = nullptr;
    DS->Button_Check = Button_Check;
    DS->Button_First = button_Ok; // OK only while browsing
    // The check button goes through button_cancelClick, which this form overrides to change the
    // client's status.
    OnClick(Button_Check, [this] { button_cancelClick(); });
    OnClick(button_find, [this] { button_findClick(); });

    DBGrid->LayoutFormName = QStringLiteral("SelectClientForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SELECT_CLIENT_TABLE");
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
    DBGrid->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        qz::clients::colourUnverified(*Query, cell, state);
    };

    FindFormDialog = new TFindFormDialog(this);
    FindFormDialog->setObjectName(QStringLiteral("FindFormDialog"));
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };

    // The callback reads CLIENT_RECORD_ID when it runs, not now, so the query must still stand on
    // the client whose dependents are to go.
    qz::clients::prepareClientQuery(*Query, UpdateSQL1, UpStatus, [this] {
        qz::clients::DeleteClientDependents(this, Query->database(),
                                            Query->fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString());
    });
}

// Defined here, not in the header, because the unique_ptr members need the complete picker types
// to destroy them and the header only declares those by name.
TSelectClientForm::~TSelectClientForm() = default;

void TSelectClientForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    DBGrid->LayoutUserId = gCurrentUserId;
    CheckRules = qz::clients::clientChecks();
    // Handed over by address: FormShow later changes the first rule in place without passing the
    // list again.
    Query->SetCheckData(&CheckRules);
    Query->TypedNumbers = {QStringLiteral("CLIENT_ID")};
    FieldDefinitions = qz::clients::loadClientDefinitions();
    qz::clients::prepareClientFind(*FindFormDialog);
    AutoClientId = AutoIdEnabled(QStringLiteral("客户资料管理"));
    Query->SetStatusEditValue(QStringLiteral("未审核"));
    ArrangeFields();
    InitFieldsData();
}

void TSelectClientForm::ArrangeFields()
{
    // The query is closed before its column set is rebuilt.
    Query->CloseData();
    built_ = qz::clients::buildClientColumns(FieldDefinitions, false);
    // The picker shows no verifier columns.
    std::erase_if(built_.columns, [](const TFieldsData& f) { return f.FieldName.startsWith(QLatin1String("VERIFY_")); });
}

void TSelectClientForm::InitFieldsData()
{
    qz::clients::applyClientColumns(built_, FieldsData, *Query, *DBGrid, *FindFormDialog);
    SortCaptions = built_.sortCaptions;
    SortFields = built_.sortFields;
}

void TSelectClientForm::FormShow()
{
    TQZAppPopForm::FormShow();
    InsertData = qz::clients::clientInsertRules(AutoClientId);
    // The first rule is taken without a test, so clientChecks() has to return at least one, and
    // its order matters here.
    CheckRules[0].CheckAlways = AutoClientId;
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    FindAndOpen();
}

// Returns an empty text when all clients are wanted, and OpenList then leaves out the WHERE. The
// pieces are joined without a separator, so each one brings its own AND or OR.
QString TSelectClientForm::condition() const
{
    return FindFormDialog->AllData() ? QString()
                                     : QStringLiteral("(") + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
}

void TSelectClientForm::FindAndOpen()
{
    if (FindFormDialog->Execute()) {
        FindCondition = condition();
    } else {
        // No client has this record id: the list opens empty, unsorted by question.
        FindCondition = QStringLiteral("CLIENT_RECORD_ID ='BILL_RECORD_ID'");
        SortSql = QStringLiteral(" ORDER BY CLIENT_ID");
    }
    OpenList();
}

void TSelectClientForm::OpenList()
{
    QString sql = qz::clients::clientSelectSql(built_.order);
    if (!FindCondition.isEmpty())
        sql += QStringLiteral(" WHERE ") + FindCondition;
    // The order texts start with a space because they follow the statement directly. CLIENT_NAME
    // is the order passed as the fallback.
    qz::clients::openSorted(*Query, sql, SortCaptions, SortFields, SortSql, QStringLiteral(" ORDER BY CLIENT_NAME"));
}

void TSelectClientForm::button_findClick()
{
    if (!FindFormDialog->Execute())
        return;
    FindCondition = condition();
    // Drops the kept order, including the CLIENT_ID order set by a cancelled first search, so the
    // new result is not bound to it.
    SortSql.clear();
    OpenList();
}

void TSelectClientForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    qz::clients::PickClientFindValue(value, id, fieldName);
}

void TSelectClientForm::openEditor(bool add)
{
    // A picker handed in by the opener wins. Otherwise one is made at the first need and reused;
    // RegionPicker only points at it, while ownRegionPicker_ owns it and frees it with this form.
    if (!RegionPicker) {
        if (!ownRegionPicker_)
            ownRegionPicker_ = std::make_unique<TSelectClientRegionForm>();
        RegionPicker = ownRegionPicker_.get();
    }
    if (!EmployeePicker) {
        if (!ownEmployeePicker_)
            ownEmployeePicker_ = std::make_unique<TSelectEmployeeForm>();
        EmployeePicker = ownEmployeePicker_.get();
    }
    // Status changes on this same query work with UpStatus, so the row statements are put in place
    // again before the editor uses it.
    Query->setUpdateObject(&UpdateSQL1);
    // No money writer: the change log posts the balance itself.
    qz::clients::ShowClientEditor(nullptr, {Query, Rights, {}, FieldDefinitions, &CheckRules, RegionPicker, EmployeePicker,
                                            &UpStatus, &UpdateSQL1, nullptr},
                                  add, !add);
}

void TSelectClientForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    openEditor(true);
}

void TSelectClientForm::button_editClick()
{
    // Tested before the right is, so a click on an empty list ends quietly.
    if (!Query->active() || Query->isEmpty())
        return;
    RequireRight(Rights, rkEdit); // the editor starts editing at once
    openEditor(false);
}

void TSelectClientForm::button_deleteClick()
{
    Query->setUpdateObject(&UpdateSQL1);
    TQZAppPopForm::button_deleteClick();
}

void TSelectClientForm::button_cancelClick()
{
    // The inherited cancel comes first, so the status change doesn't start on a row with an edit
    // still pending.
    TQZAppPopForm::button_cancelClick();
    if (Query->active() && !Query->isEmpty())
        qz::clients::ChangeClientStatus(*Query, UpStatus, UpdateSQL1, this);
}

void TSelectClientForm::button_OkClick()
{
    // The opener reads the current row of Query after OK, so the window must not report OK without
    // one. A double click in the grid takes this path too.
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个客户"));
        return;
    }
    TQZAppPopForm::button_OkClick();
}
