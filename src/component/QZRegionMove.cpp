// The region move of the list windows.
#include "QZRegionMove.h"

#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZUi.h"
#include "TQZQuery.h"
#include "TSelectClientRegionForm.h"

namespace qz {

namespace {

QString shown(const TQZQuery& rows, const QString& column)
{
    const Field* f = rows.findField(column);
    return f ? f->asString() : QString();
}

} // namespace

NodePicker regionPicker(TSelectClientRegionForm& picker)
{
    return [&picker]() -> std::optional<PickedNode> {
        picker.BuildTree();
        ForceFocus(&picker);
        if (ui::execModal(picker) != ui::Ok)
            return std::nullopt;
        return PickedNode{picker.RegionId, picker.RegionName};
    };
}

NodePicker regionPicker(std::unique_ptr<TSelectClientRegionForm>& picker)
{
    return [&picker] {
        if (!picker)
            picker = std::make_unique<TSelectClientRegionForm>();
        return regionPicker(*picker)();
    };
}

bool MoveToRegion(TQZQuery& rows, const RegionMove& move, const NodePicker& pick)
{
    if (!rows.active() || rows.isEmpty() || (!move.recordColumn.isEmpty() && shown(rows, move.recordColumn).trimmed().isEmpty())) {
        ShowPrompt(move.noRecord);
        return false;
    }
    // Before the picker, as 编辑 before the clerk types: another desk may have deleted the record.
    rows.RequireStoredRecord();
    const bool hasStatus = !move.statusTable.isEmpty();
    if (hasStatus && !move.movable(shown(rows, QStringLiteral("STATUS")))) {
        ShowPrompt(move.refused);
        return false;
    }
    if (move.rights)
        RequireRight(*move.rights, move.right);
    else
        rows.RequireRight(move.right);
    const std::optional<PickedNode> node = pick();
    if (!node || node->id == shown(rows, move.nodeColumn))
        return false;
    Database& db = rows.database();
    Transaction tx(db);
    if (hasStatus) {
        // The stored status, held for this transaction: another desk's
        // approval or delete waits for the move or is seen by it.
        const QVariantList stored = db.firstRow(QStringLiteral("SELECT STATUS FROM ") + move.statusTable + QStringLiteral(" WHERE ")
                                                    + move.keyColumn + QStringLiteral(" = :KEY") + db.lockRows(),
                                                {{QStringLiteral("KEY"), shown(rows, move.keyColumn)}});
        const QString refusal = stored.isEmpty()                         ? kRecordGone
                                : !move.movable(stored.first().toString()) ? move.refused
                                                                           : QString();
        if (!refusal.isEmpty()) {
            db.afterTransaction([refusal] { ShowPrompt(refusal); });
            Abort();
        }
    }
    // A move is no edit: no status or edit rules, the editor and edit date
    // stay; its save finds a row gone without status as any save does.
    rows.MoveRecord([&move, &node](TQZQuery& q) {
        q.fieldByName(move.nodeColumn)->setAsString(node->id);
        if (Field* name = q.findField(move.nodeNameColumn))
            name->setAsString(node->name);
    });
    tx.commit();
    return true;
}

} // namespace qz
