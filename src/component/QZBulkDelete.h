#pragma once
// The deletion of business data in bulk, the old years' or all of it: each
// folder names the rows of its own tables that go, with the attachments
// they own; the caller runs every step in one transaction and removes the
// attachments' files once it has committed.
#include "QZAttachments.h"

#include <QString>
#include <QVariantMap>

#include <vector>

namespace qz {

class Database;

// What goes: the records up to a year, or every business record.
struct DataDeletionScope {
    int upToYear = 0; // 0: all business data
    bool all() const { return upToYear == 0; }
};

// One statement: the rows of `table` that `condition` names (every row when
// empty), each one's attachments of `attachments` (owned by its `idColumn`)
// before it.
struct BulkDeleteStep {
    QString table;
    QString condition;
    QVariantMap params;
    QString idColumn;
    std::vector<AttachmentKind> attachments;
};

// The condition of the rows whose year of `dateColumn` is at most the
// scope's year, bound as :YEAR in `params`.
QString UpToYearCondition(const QString& dateColumn, const DataDeletionScope& scope, QVariantMap& params);

// Runs the steps in order inside the caller's transaction; the attachment
// rows go with their owners and their files are gathered in `files` for
// after the commit. Throws on a database error.
void RunBulkDelete(Database& db, const std::vector<BulkDeleteStep>& steps, AttachmentCascade& files);

} // namespace qz
