// The pieces the client list and the client picker share.
#include "ClientLists.h"

#include "ClientFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZUi.h"
#include "TEditClientForm.h"
#include "TFindFormDialog.h"

namespace qz::clients {

namespace {

// Prepares a client query, its columns and its find dialog, opens the list in a chosen order and
// passes it on to the editor. The definitions are loaded first, the columns built from them are
// applied to query, grid and find dialog, and then the list is opened. The captions land in
// gClientCaptions, which the find pickers here read back.
const QString kUnverified = QStringLiteral("未审核");

} // namespace

void prepareClientQuery(TQZQuery& clients, UpdateSql& client, UpdateSql& status, std::function<void()> beforeDelete)
{
    client = clientUpdate();
    status = statusUpdate();
    clients.SetTableName(QStringLiteral("QZ_CLIENT_TABLE"));
    clients.ActiveStatus = true; // approved clients are locked against edit and delete
    // The phone search is refreshed only when the client writer is the one installed, so posts
    // through another writer skip it. Addresses are compared and both objects are captured by
    // reference, so they must outlive this handler.
    clients.BeforePost = [&clients, &client](DataSet& row) {
        if (clients.updateObject() == &client)
            fillPhoneSearch(row);
    };
    // Callers must pass a callable: an empty function would throw at the first delete.
    clients.BeforeDelete = [beforeDelete = std::move(beforeDelete)](DataSet&) { beforeDelete(); };
}

fielddefs::FieldDefinitions loadClientDefinitions()
{
    Database& db = Database::get(DbName());
    SeedClientDefinitions(db);
    return fielddefs::loadDefinitions(db, fielddefs::ClientKind().table);
}

void prepareClientFind(TFindFormDialog& find)
{
    find.Caption = QStringLiteral("客户资料");
    find.ColorOnFocus = gFocusColor;
    find.ColorNotOnFocus = gEditColor;
    find.Color = gEditColor;
    find.AllDataSql = QStringLiteral("QZ_CLIENT_TABLE");
    find.SqlType = gSqlType;
}

void applyClientColumns(const ClientColumns& built, TFieldsDataArray& columns, TQZQuery& clients, TQZNDBGrid& grid,
                        TFindFormDialog& find)
{
    columns = built.columns;
    for (const auto& [column, caption] : built.captions)
        gClientCaptions[column] = caption;
    // Query and grid receive the address of the caller's columns, which therefore has to outlive
    // both.
    clients.SetFieldsData(&columns);
    grid.SetFieldsData(&columns);
    find.SetFieldsData(columns);
}

void openSorted(TQZQuery& clients, const QString& sql, const QStringList& captions, const QStringList& fields, QString& sortSql,
                const QString& fallback)
{
    PickSortOrderOnce(captions, fields, fallback, sortSql);
    clients.CloseData();
    // The order is appended with nothing in between, so the blank must come from one of the two
    // strings.
    clients.setSql(sql + sortSql);
    clients.OpenData();
}

void ShowClientEditor(QWidget* owner, const ClientEditorSetup& setup, bool addOnShow, bool editOnShow)
{
    TEditClientForm editor(owner);
    editor.EnsureCreated();
    editor.EditDataSet = setup.clients;
    editor.Rights = setup.rights;
    editor.RegionId = setup.regionId;
    editor.FieldDefinitions = setup.definitions;
    editor.AddOnShow = addOnShow;
    editor.EditOnShow = editOnShow;
    editor.CheckRules = setup.checks;
    editor.RegionPicker = setup.regionPicker;
    editor.EmployeePicker = setup.employeePicker;
    editor.StatusUpdate = setup.status;
    editor.ClientUpdate = setup.client;
    editor.MoneyUpdate = setup.money;
    ForceFocus(&editor);
    ui::execModal(editor);
}

// True means the column has a picker here, not that a value was chosen.
bool PickClientFindValue(QString& value, QString& id, const QString& fieldName)
{
    if (fieldName == QLatin1String("CLIENT_PHONE")) {
        PhoneCondition(value, id, {});
        return true;
    }
    if (fieldName.startsWith(QLatin1String("CLIENT_TEXT_FIELD"))) {
        // CLIENT_TEXT_FIELD4, for example, picks from QZ_CLIENT_TEXT_FIELD4_TABLE.
        PickTextFieldValue(QStringLiteral("QZ_%1_TABLE").arg(fieldName), fieldName, value, id, gClientCaptions.value(fieldName));
        return true;
    }
    return false;
}

void colourUnverified(const DataSet& clients, TQZCellAttr& cell, QStyle::State state)
{
    constexpr TColor kUnverifiedColour = 14483408; // $DCFFD0
    if (!clients.active() || clients.isEmpty() || clients.fieldByName(QStringLiteral("STATUS"))->asString() != kUnverified)
        return;
    // A selected cell keeps its selection background and shows the colour in its text.
    if (state & QStyle::State_Selected) {
        cell.textColor = toQColor(kUnverifiedColour);
    } else {
        cell.brushColor = toQColor(kUnverifiedColour);
        cell.textColor = Qt::black;
    }
}

} // namespace qz::clients
