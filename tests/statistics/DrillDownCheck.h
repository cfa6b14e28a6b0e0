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
#include <utility>
#include <vector>

namespace statstest {

struct DrillDownAgreement {
    QString countField;                                 // the summary's count (empty: none)
    std::vector<std::pair<QString, QString>> sums;      // a summary column and the drill-down column it sums
};

// Steps `drill` from the summary's first row to its last and checks each;
// the number of rows checked (0 on an empty summary).
inline int ExpectDrillDownsAgree(qz::stats::TStatDrillDown& drill, const TQZQuery& list, const TQZNDBGrid& listGrid,
                                 const DrillDownAgreement& agreement)
{
    qz::DataSet* summary = drill.Source.rows;
    if (!summary || !summary->active() || summary->isEmpty())
        return 0;
    const int rows = summary->recordCount();
    drill.Step(TQZForm::navFirst);
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(summary->recNo(), r);
        if (!agreement.countField.isEmpty()) {
            EXPECT_EQ(list.recordCount(), summary->fieldByName(agreement.countField)->asInteger()) << "row " << r;
        }
        for (const auto& [sumField, listField] : agreement.sums) {
            const double expected = summary->fieldByName(sumField)->asFloat();
            const double footer = listGrid.FooterValue(listField).value_or(0);
            EXPECT_LT(std::abs(expected - footer), 1e-6 * std::max(1.0, std::abs(expected)))
                << "row " << r << " " << sumField.toStdString() << ": " << expected << " against " << footer;
        }
        if (r + 1 < rows)
            drill.Step(TQZForm::navNext);
    }
    return rows;
}

} // namespace statstest
