#pragma once
// What the client list builds from the client field definitions: the order of
// its fields, the column entries shared by query, grid and find dialog, the
// print lists, the sort choices and the program-wide client captions.
#include "QZDataSet.h"
#include "QZFieldDefinitions.h"
#include "QZFinally.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QStringList>

#include <map>
#include <utility>

namespace qz::clients {

struct ClientColumns {
    QStringList order;           // list fields after STATUS, in the grid's default order
    TFieldsDataArray columns;    // query, grid and find dialog
    TPrintFieldsArray prints;    // the client print: master and detail
    TPrintFieldsArray masterPrints; // the client as master of other prints
    QStringList sortCaptions, sortFields;
    std::map<QString, QString> captions; // what goes into gClientCaptions
};

// The definitions in any order (the reader puts them in slot order); with
// `financial` the outstanding money is drawn in 11 money cells.
ClientColumns buildClientColumns(const fielddefs::FieldDefinitions& rows, bool financial);

// The list's fields: STATUS, `order`, then every other column of the client
// table and the two look-ups (region and kind names).
QStringList clientListFields(const QStringList& order);
// "SELECT <fields> FROM QZ_CLIENT_TABLE ", the look-ups read from their tables.
QString clientSelectSql(const QStringList& order);

// The find kind of the birthday column's entry: "BS" (month and day) when on,
// "D" (plain date) when off. False when no entry names the column.
bool setBirthdayFindKind(TFieldsDataArray& columns, const QString& column, bool on);

} // namespace qz::clients

namespace qz::clients {

using qz::Finally;

// The save checks of every client list: the number and record id must be
// new, a name already used is asked about.
TCheckDataArray clientChecks();
// The insert rules of every client list, the number generated when `autoClientId`.
TInsertDataArray clientInsertRules(bool autoClientId);

// The three writers of a client row, all finding it by its old record id:
// every column but the outstanding money (the ordinary save), the status
// columns only (approval), and the outstanding money only.
UpdateSql clientUpdate();
UpdateSql statusUpdate();
UpdateSql moneyUpdate();

} // namespace qz::clients
