// The drill-down base of the statistics windows.
#include "StatDrillDown.h"

#include "QZDataSet.h"
#include "QZFun.h"
#include "QZRecordSteps.h"
#include "TQZQuery.h"

namespace qz::stats {

bool DrillDownSource::hasRow() const { return rows && rows->active() && !rows->isEmpty(); }

Condition DrillDownSource::forCurrentRow() const
{
    Condition c = condition;
    if (!hasRow())
        return c;
    for (const GroupKey& k : keys) {
        const Field* f = rows->fieldByName(k.field);
        // A null key is a group of its own: it matches null, not an empty text.
        c.equals(k.column, f->isNull() ? QVariant() : f->value());
    }
    return c;
}

QString TStatDrillDown::Sql() const { return Select + RowCondition().where(QStringLiteral(" AND ")) + SortSql; }

void TStatDrillDown::Rebuild()
{
    if (BeforeBuild)
        BeforeBuild();
    Sort.askOnce(SortSql);
    list_->CloseData();
    list_->setSql(Sql());
    list_->params() = RowCondition().params();
    list_->OpenData();
}

void TStatDrillDown::Step(TQZForm::NavStep step)
{
    StepThroughRecords(Source.rows.data(), step, [this] { Rebuild(); });
}

} // namespace qz::stats
