#pragma once
// What the client list and the client picker share: their query set-up,
// definitions, columns, find dialog, sorted opening, row colour and the
// hand-over to the client editor.
#include "ClientColumns.h"
#include "TQZNDBGrid.h"
#include "TQZChild.h"
#include "TQZQuery.h"

#include <functional>

class TFindFormDialog;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

namespace qz::clients {

// A client list's query: its writers, the status lock, the phone search kept
// with the phone, and `beforeDelete` (the one client delete) before a row goes.
void prepareClientQuery(TQZQuery& clients, UpdateSql& client, UpdateSql& status, std::function<void()> beforeDelete);

// The client definitions, seeded first when the table is empty.
fielddefs::FieldDefinitions loadClientDefinitions();
// The find dialog's colours, table and value pickers.
void prepareClientFind(TFindFormDialog& find);
// The value pickers the client find dialogs share: the phone condition and
// the pick lists of the text fields. False for any other column.
bool PickClientFindValue(QString& value, QString& id, const QString& fieldName);

// The built columns on query, grid and find dialog; their captions program-wide.
void applyClientColumns(const ClientColumns& built, TFieldsDataArray& columns, TQZQuery& clients, TQZNDBGrid& grid,
                        TFindFormDialog& find);
// Opens the list on `sql` in the order chosen: asked when there are several
// choices and none yet, else `fallback`.
void openSorted(TQZQuery& clients, const QString& sql, const QStringList& captions, const QStringList& fields, QString& sortSql,
                const QString& fallback);

// What a client list hands to the client editor.
struct ClientEditorSetup {
    TQZQuery* clients = nullptr;
    TRightFlags rights;
    QString regionId; // empty: the region is picked when a client is added
    fielddefs::FieldDefinitions definitions;
    TCheckDataArray* checks = nullptr;
    TSelectClientRegionForm* regionPicker = nullptr;
    TSelectEmployeeForm* employeePicker = nullptr;
    UpdateSql *status = nullptr, *client = nullptr, *money = nullptr;
};
// Shows the editor modally on the list's current client, adding one or
// editing it at once when asked.
void ShowClientEditor(QWidget* owner, const ClientEditorSetup& setup, bool addOnShow, bool editOnShow);

// An unapproved client's row in the client grids.
void colourUnverified(const DataSet& clients, TQZCellAttr& cell, QStyle::State state);

} // namespace qz::clients
