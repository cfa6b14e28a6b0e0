/*
 * Builds one DELETE per step from table and condition text, with the values bound as parameters. A
 * step with attachments has their rows deleted first, because the subquery finds them through
 * owner rows that must still exist.
 */
#include "QZBulkDelete.h"

#include "QZDatabase.h"
#include "QZDialect.h"

namespace qz {

QString UpToYearCondition(const QString& dateColumn, const DataDeletionScope& scope, QVariantMap& params)
{
    params.insert(QStringLiteral("YEAR"), scope.upToYear);
    return Dialect::year(dateColumn) + QStringLiteral(" <= :YEAR");
}

void RunBulkDelete(Database& db, const std::vector<BulkDeleteStep>& steps, AttachmentCascade& files)
{
    for (const BulkDeleteStep& step : steps) {
        // An empty condition gives no WHERE, so the step empties its whole table.
        const QString where = step.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + step.condition;
        if (!step.attachments.empty())
            files.deleteRowsOwnedBy(db, step.attachments,
                                    QStringLiteral("IN (SELECT ") + step.idColumn + QStringLiteral(" FROM ") + step.table + where
                                        + QLatin1Char(')'),
                                    step.params);
        db.exec(QStringLiteral("DELETE FROM ") + step.table + where, step.params);
    }
}

} // namespace qz
