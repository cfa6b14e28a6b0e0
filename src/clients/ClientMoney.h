#pragma once
// The one posting of a client's outstanding money, and the manual change of
// it through the change log: the log row and the balance move together.
#include <QString>
#include <QVariant>

#include <map>

class TQZQuery;

namespace qz {
class Database;
class DataSet;
}

namespace qz::clients {

// Moves the client's outstanding money by `delta` (SET X = ROUND(X + :delta, d),
// d the caller's `decimals` when given, else the money decimals of
// "产品销售单据") in the caller's transaction; orders, receipts and the change
// log all post here. Returns the balance after; throws when the client is not
// in the book.
double PostClientOweMoney(Database& db, const QString& clientRecordId, double delta, int decimals = -1);

// The client's balance with its row locked for the rest of the transaction,
// so a delta taken from it lands exactly on the amount meant.
double LockedClientOweMoney(Database& db, const QString& clientRecordId);

// The row of `key` (in `keyColumn`) of an opener's data set shows `values`
// as a posting stored them, written past the set's own writers; nothing
// happens on another row, a closed set or one being edited.
void ShowPostedValues(DataSet* rows, const QString& keyColumn, const QString& key, const std::map<QString, QVariant>& values);

// Saves the change row being added in `changes` and moves the client's
// balance to its after-amount, in one transaction. The before-amount is the
// balance found then, so two changes in a row chain. `clients`, when given,
// shows the new balance on its current row. Throws (after the rollback, with
// the rows as they were) on a refusal or a database error.
void SaveClientMoneyChange(TQZQuery& changes, DataSet* clients);

} // namespace qz::clients
