/*
 * Moves the shared data set first and reloads the window second, so the window shows the record
 * the set really stands on, even after a step past an end.
 */
#include "QZRecordSteps.h"

#include "QZDataSet.h"
#include "QZFun.h"

namespace qz {

void StepThroughRecords(DataSet* records, TQZForm::NavStep step, const std::function<void()>& reload)
{
    if (!records || !records->active() || records->isEmpty())
        return;
    bool past = false;
    switch (step) {
    case TQZForm::navFirst: records->first(); break;
    case TQZForm::navLast: records->last(); break;
    case TQZForm::navPrior:
        records->prior();
        // Read before `reload`, which may itself move the set.
        past = records->bof();
        break;
    case TQZForm::navNext:
        records->next();
        past = records->eof();
        break;
    }
    reload();
    if (past)
        ShowPrompt(step == TQZForm::navPrior ? QStringLiteral("已到第一个纪录") : QStringLiteral("已到最后一个纪录"));
}

} // namespace qz
