// The region move ("移动") of the list windows: the current record to another node of its tree.
#pragma once

#include "QZRights.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TQZQuery;
class TSelectClientRegionForm;

namespace qz {

// The node a picker returned.
struct PickedNode {
    QString id;
    QString name;
};

// What a list states about its move; the rest is the same for every list.
struct RegionMove {
    QString noRecord{};                  // shown for an empty list or an empty `recordColumn`
    QString recordColumn{};              // a column a real row never leaves empty (optional)
    QString nodeColumn{};                // the stored place, e.g. "CLIENT_REGION_ID"
    QString nodeNameColumn{};            // its name shown at once, never written (skipped when absent)
    // A record with a status: the stored table and key, which statuses may
    // move, and the list's own refusal. The shown status is checked before the
    // picker, the stored one again inside the move's transaction, since
    // another desk may have approved the record meanwhile. No table: no status.
    QString statusTable{};
    QString keyColumn{};
    std::function<bool(const QString& status)> movable{};
    QString refused{};
    TRightKind right = rkEdit;           // asked before the picker
    const TRightFlags* rights = nullptr; // the list's rights; none: the data set's own
};

// The picker: the node chosen, or nothing when the user cancelled.
using NodePicker = std::function<std::optional<PickedNode>()>;

// The client-region picker as a move's picker: its tree built, brought
// forward and shown modally.
NodePicker regionPicker(TSelectClientRegionForm& picker);
// The same over a list's own picker, made at the first move.
NodePicker regionPicker(std::unique_ptr<TSelectClientRegionForm>& picker);

// Moves the current record of `rows` to the node `pick` returns. Moving to
// the record's own node writes nothing. A record another desk deleted is
// refused with "该记录已被其它用户删除或在其它窗口被删除", before the picker and
// again inside the move, in every list. True when the record moved.
bool MoveToRegion(TQZQuery& rows, const RegionMove& move, const NodePicker& pick);

} // namespace qz
