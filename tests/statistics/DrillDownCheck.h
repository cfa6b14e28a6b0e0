#pragma once
// The check every summary's tests share: each row of the summary against the
// drill-down opened from it, stepped there by the drill-down's own steps. The
// drill-down must list as many rows as the summary counted and its footers
// must give the summary's sums.
#include "QZDataSet.h"
#include "StatDrillDown.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace statstest {

struct DrillDownAgreement {
    QString countField;                                 // the summary's count (empty: none)
    std::vector<std::pair<QString, QString>> sums;      // a summary column and the drill-down column it sums
};

// The current row of `summary` against the list opened from it.
inline void ExpectRowAgrees(const qz::DataSet& summary, const qz::DataSet& list, const TQZNDBGrid& listGrid,
                            const DrillDownAgreement& agreement, const std::string& where)
{
    if (!agreement.countField.isEmpty()) {
        EXPECT_EQ(list.recordCount(), summary.fieldByName(agreement.countField)->asInteger()) << where;
    }
    for (const auto& [sumField, listField] : agreement.sums) {
        const double expected = summary.fieldByName(sumField)->asFloat();
        const double footer = listGrid.FooterValue(listField).value_or(0);
        EXPECT_LT(std::abs(expected - footer), 1e-6 * std::max(1.0, std::abs(expected)))
            << where << " " << sumField.toStdString() << ": " << expected << " against " << footer;
    }
}

// Steps the list from the summary's first row to its last with `step` (the
// list's own steps, which move the summary) and checks each; the number of
// rows checked (0 on an empty summary).
inline int ExpectDrillDownsAgree(qz::DataSet* summary, const std::function<void(TQZForm::NavStep)>& step,
                                 const qz::DataSet& list, const TQZNDBGrid& listGrid, const DrillDownAgreement& agreement)
{
    if (!summary || !summary->active() || summary->isEmpty())
        return 0;
    const int rows = summary->recordCount();
    step(TQZForm::navFirst);
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(summary->recNo(), r);
        ExpectRowAgrees(*summary, list, listGrid, agreement, "row " + std::to_string(r));
        if (r + 1 < rows)
            step(TQZForm::navNext);
    }
    return rows;
}

inline int ExpectDrillDownsAgree(qz::stats::TStatDrillDown& drill, const TQZQuery& list, const TQZNDBGrid& listGrid,
                                 const DrillDownAgreement& agreement)
{
    return ExpectDrillDownsAgree(drill.Source.rows, [&drill](TQZForm::NavStep s) { drill.Step(s); }, list, listGrid, agreement);
}

} // namespace statstest
