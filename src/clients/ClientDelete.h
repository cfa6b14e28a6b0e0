#pragma once
// The one client delete every window uses: the refusals while other records
// still name the client, then the client's own dependent rows and files.
#include "QZBulkDelete.h"
#include <QString>

class QWidget;

namespace qz {
class Database;
}

namespace qz::clients {

// The message of the first record kind that still names the client, empty
// when the client may go.
QString ClientDeleteRefusal(Database& db, const QString& clientRecordId);

// Inside the delete's transaction, before the client row goes: refuses (the
// message shown once the transaction has ended, then Abort), or deletes the
// change log and the attachment rows. The attached files are
// removed only when the client row is gone after the transaction.
void DeleteClientDependents(QWidget* owner, Database& db, const QString& clientRecordId);

// The clients' part of the bulk deletion: the gifts up to the scope's year;
// for all data every gift, client, affair and contact with their attachments.
std::vector<BulkDeleteStep> ClientDataDeletion(const DataDeletionScope& scope);

} // namespace qz::clients
