#pragma once
// The drill-down base: the modal list of what makes up one summary row. It
// works on the opener's data set, whose current row it shows; it receives
// every condition of the summary and the row's grouping keys, so its rows and
// sums are exactly the row's. Its steps move the opener's row and rebuild.
#include "StatCondition.h"
#include "StatSort.h"
#include "TQZForm.h"

#include <QPointer>

#include <functional>

class TQZQuery;

namespace qz {
class DataSet;
}

namespace qz::stats {

// What a summary hands to its drill-down.
struct DrillDownSource {
    QPointer<DataSet> rows; // the summary's rows; the current one is drilled into
    Condition condition;    // every condition the summary ran with
    GroupKeys keys;         // the row's grouping keys, compared by the drill-down

    // The summary's condition and the current row's keys.
    Condition forCurrentRow() const;
    bool hasRow() const;
};

class TStatDrillDown {
public:
    explicit TStatDrillDown(TQZQuery* list) : list_(list) {}

    DrillDownSource Source;
    // "SELECT ... FROM ... WHERE <join>": the rows, narrowed by the row's condition.
    QString Select;
    // Asked at the first build and kept for the life of the window.
    SortChoices Sort;
    QString SortSql;
    // Runs before each build (the title of the row shown).
    std::function<void()> BeforeBuild;

    // The list of the source's current row.
    void Rebuild();
    // Moves the source's row and rebuilds; at its ends it says so. Nothing on an empty source.
    void Step(TQZForm::NavStep step);
    // The statement of the current row (its values in RowCondition().params()).
    QString Sql() const;
    Condition RowCondition() const { return Source.forCurrentRow(); }

private:
    TQZQuery* list_;
};

} // namespace qz::stats
