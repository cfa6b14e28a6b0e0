// The per-type result of a summary, gathered in memory.
#include "StatTypeSummary.h"

#include "QZDatabase.h"
#include "QZFinally.h"
#include "TQZThread.h"

#include <algorithm>
#include <memory>

namespace qz::stats {

// Builds a per-type summary by running one aggregate statement per step and showing the rows of
// them all as a single in-memory result. typeFillSteps turns a node and its child types into
// conditions; TStatTypeRows::Fill runs a statement for each and collects the rows in gathered_,
// which internalOpen moves into the data set. gathered_ is only a stage on the way and is empty
// again once Fill ends.
QStringList childTypes(Database& db, const QString& parent)
{
    Query list;
    list.setDatabaseName(db.name());
    list.setSql(QStringLiteral("SELECT ENDPRODUCT_TYPE_ID FROM BOM_ENDPRODUCT_TYPE_TABLE WHERE PRIOR_ID = :P ORDER BY ORDER_ID"));
    list.setParam(QStringLiteral("P"), parent);
    list.open();
    QStringList out;
    for (int r = 0; r < list.recordCount(); ++r)
        out << list.textAt(r, 0);
    return out;
}

QString typeNameColumn()
{
    return QStringLiteral("(SELECT T.ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE T WHERE "
                          "T.ENDPRODUCT_TYPE_ID = A.ENDPRODUCT_TYPE_ID) AS ENDPRODUCT_TYPE_NAME");
}

// Sorts within one step only; across steps the rows follow the order of the steps, which
// childTypes takes from ORDER_ID.
QString typeGroupBy() { return QStringLiteral(" GROUP BY A.ENDPRODUCT_TYPE_ID ORDER BY A.ENDPRODUCT_TYPE_ID"); }

std::vector<Condition> typeFillSteps(Database& db, const QString& nodeId, bool ownTypeFirst, bool childrenOfNode,
                                     const QString& typeColumn, const Condition& base)
{
    std::vector<Condition> steps;
    if (ownTypeFirst) {
        // Each step starts from its own copy of `base`, so the types do not pile up. With
        // ownTypeFirst and childrenOfNode, a node N with children N1 and N2 gives three steps:
        // equal to N, range of N1, range of N2.
        Condition own = base;
        steps.push_back(own.equals(typeColumn, nodeId));
    }
    const QString root = QStringLiteral("G001");
    for (const QString& type : childTypes(db, childrenOfNode ? nodeId : root)) {
        Condition child = base;
        // The child's subtree as a range on the stored code, which the column's index serves.
        steps.push_back(child.codeRange(typeColumn, type));
    }
    return steps;
}

TStatTypeRows::TStatTypeRows(std::vector<Column> columns, QObject* owner) : TQZQuery(owner), columns_(std::move(columns)) {}

void TStatTypeRows::internalOpen()
{
    for (const Column& c : columns_)
        makeField(c.name, c.kind, c.size);
    for (QVector<QVariant>& row : gathered_)
        addRow(row);
    // The rows are used up here, so opening again without a new Fill gives an empty result.
    gathered_.clear();
}

void TStatTypeRows::ShowEmpty()
{
    gathered_.clear();
    CloseData();
    OpenData();
}

void TStatTypeRows::Fill(const QString& select, const QString& groupBy, const std::vector<Condition>& steps,
                         TQZThread* progress, OnFailure onFailure)
{
    // Closed first, so that active() in the guard below tells whether this run has opened its
    // result.
    CloseData();
    gathered_.clear();
    // Guards run in reverse order of declaration: the partial result is opened first, while
    // gathered_ still holds rows, then the progress stops, and this clearing comes last.
    Finally clear([this] { gathered_.clear(); });
    if (progress) {
        progress->SetProgressBar1(false);
        progress->SetProgressBar2(false);
        progress->Start();
    }
    Finally stop([progress] {
        if (progress)
            progress->Stop();
    });
    if (progress && !steps.empty()) {
        progress->SetBar1Max(int(steps.size()));
        progress->SetBar1Position(0);
        progress->SetProgressBar1(true);
    }
    // The rows of a failed step are dropped with it; those of the steps before may be shown.
    size_t reached = 0;
    Finally partial([this, &reached, onFailure] {
        if (onFailure == OnFailure::ShowReached && !active()) {
            // If two steps gave 4 and 3 rows and the third fails, reached is 7 and those 7 rows
            // are shown. The minimum keeps resize from adding blank rows when gathered_ is already
            // shorter.
            gathered_.resize(std::min(gathered_.size(), reached));
            // This may run while an exception unwinds, when a second one leaving the guard would
            // end the program.
            try {
                OpenData();
            } catch (...) {
                // The first error is the one the caller reports.
            }
        }
    });
    for (size_t s = 0; s < steps.size(); ++s) {
        reached = gathered_.size();
        if (progress)
            progress->SetBar1Position(int(s) + 1);
        // Told by the data-set component's own prompt where the reached rows stay.
        const bool told = onFailure == OnFailure::ShowReached;
        std::unique_ptr<Query> reader = told ? std::make_unique<TQZQuery>() : std::make_unique<Query>();
        Query& rows = *reader;
        rows.setDatabaseName(databaseName());
        rows.setSql(select + steps[s].where(QStringLiteral(" AND ")) + groupBy);
        rows.params() = steps[s].params();
        // The cast holds because `told` also chose the TQZQuery above.
        if (told)
            static_cast<TQZQuery&>(rows).OpenData();
        else
            rows.open();
        if (progress) {
            progress->SetBar2Max(rows.recordCount());
            progress->SetBar2Position(0);
            progress->SetProgressBar2(true);
        }
        // Columns are matched by name once per step; one that the statement does not return gets
        // -1 and a null value in each row.
        std::vector<int> at;
        for (const Column& c : columns_) {
            const Field* f = rows.findField(c.name);
            at.push_back(f ? f->index() : -1);
        }
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (progress)
                progress->SetBar2Position(r + 1);
            QVector<QVariant> row;
            row.reserve(int(at.size()));
            for (int i : at)
                row << (i >= 0 ? rows.valueAt(r, i) : QVariant());
            gathered_.push_back(std::move(row));
        }
    }
    // Opens in the no-row case too: no steps or no matches give an open, empty list.
    OpenData();
}

} // namespace qz::stats

bool gStandardInSummaries = false;
