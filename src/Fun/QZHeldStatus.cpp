// The stored status of a posted record, held for its posting.
#include "QZHeldStatus.h"

#include "QZDatabase.h"
#include "QZFun.h"
#include "TQZQuery.h"

namespace qz {

QString StatusChangedRefusal(const QString& stored)
{
    return QStringLiteral("该单据的状态已经被其他用户审核成 ") + stored + QStringLiteral("，请重新打开窗口刷新数据后再审核");
}

HeldStatus::HeldStatus(Database& db, const PostedRecord& record, const QVariant& key, const QStringList& columns) : columns_(columns)
{
    const QString held = record.heldColumn.isEmpty() ? record.keyColumn : record.heldColumn;
    const QString where = QStringLiteral(" WHERE ") + record.keyColumn + QStringLiteral(" = :KEY");
    const Params params{{QStringLiteral("KEY"), key}};
    // The row is written before it is read: the write holds it, so the STATUS read next cannot
    // change under this transaction. Any count but one returns with gone_ still true.
    if (db.exec(QStringLiteral("UPDATE ") + record.table + QStringLiteral(" SET ") + held + QStringLiteral(" = ") + held + where, params)
        != 1)
        return;
    row_ = db.firstRow(QStringLiteral("SELECT ") + (QStringList{QStringLiteral("STATUS")} + columns).join(QStringLiteral(", "))
                           + QStringLiteral(" FROM ") + record.table + where,
                       params);
    gone_ = row_.isEmpty();
}

QString HeldStatus::status() const { return gone_ ? QString() : row_.first().toString(); }

QVariant HeldStatus::value(const QString& column) const
{
    // STATUS takes the first place in row_, so the column at index 1 of columns_ is found at 2; a
    // column not asked for gives a null value.
    const qsizetype at = columns_.indexOf(column);
    return gone_ || at < 0 ? QVariant() : row_.at(at + 1);
}

QString HeldStatus::refusal(const QString& shown) const
{
    if (gone_)
        return kRecordGone;
    return status() == shown ? QString() : StatusChangedRefusal(status());
}

PostingRefusal PostHeldStatus(Database& db, const PostedRecord& record, const QVariant& key, const QString& shown,
                              const QStringList& columns, const std::function<PostingRefusal(const HeldStatus&)>& post)
{
    PostingRefusal refusal;
    {
        Transaction tx(db);
        const HeldStatus stored(db, record, key, columns);
        refusal.text = stored.refusal(shown);
        // post runs only on a record found as shown, with its row still held; what it writes is
        // undone if it refuses, as tx then ends without a commit.
        if (!refusal.refused())
            refusal = post(stored);
        if (!refusal.refused())
            tx.commit();
    }
    // Queued after tx's block has closed; inside a caller's transaction the message still waits
    // for that one to end.
    if (refusal.refused())
        db.afterTransaction([refusal] { refusal.error ? ShowError(refusal.text) : ShowPrompt(refusal.text); });
    return refusal;
}

} // namespace qz
