#pragma once
// The per-type result of a summary: one grouped statement per product type of
// a list (a node's own type, then each child's subtree, in sibling order),
// their rows gathered in memory under the progress window. Nothing is written
// to the database; a fill that fails leaves the result closed, so the next
// use fills it again, or (asked for) shows what it had reached.
#include "StatCondition.h"
#include "TQZQuery.h"

#include <QStringList>

#include <vector>

class TQZThread;

namespace qz::stats {

// The child types of `parent` in their sibling order ("G001": the top-level types).
QStringList childTypes(Database& db, const QString& parent);

// "(SELECT ...) AS ENDPRODUCT_TYPE_NAME": the name of the lines' type A.ENDPRODUCT_TYPE_ID.
QString typeNameColumn();
// " GROUP BY" the lines' type A.ENDPRODUCT_TYPE_ID, ordered by it: the rows of
// one step of a per-type fill in one order on every database.
QString typeGroupBy();

// The conditions of a per-type fill under the tree node `nodeId`: with
// `ownTypeFirst` the lines of exactly the node's type first; then, for each
// child type of the node (of the root when `childrenOfNode` is off), the
// lines of its subtree, as a range of codes an index serves. Each is joined
// to `base` (the find and the tree).
std::vector<Condition> typeFillSteps(Database& db, const QString& nodeId, bool ownTypeFirst, bool childrenOfNode,
                                     const QString& typeColumn, const Condition& base);

class TStatTypeRows : public TQZQuery {
    Q_OBJECT
public:
    struct Column {
        QString name;
        FieldKind kind;
        int size = 0;
    };
    explicit TStatTypeRows(std::vector<Column> columns, QObject* owner = nullptr);

    // What a failing fill leaves before the error goes on to the caller.
    enum class OnFailure { Close, ShowReached };

    // Runs `select` + " AND " + each step's condition + `groupBy`, one after
    // the other, bar 1 over the steps and bar 2 over each one's rows, and shows
    // every row in step order. Fields the statements lack stay empty. A failure
    // closes the result, or shows the rows of the steps before it (a failed
    // statement then told by the data-set component's prompt).
    void Fill(const QString& select, const QString& groupBy, const std::vector<Condition>& steps, TQZThread* progress,
              OnFailure onFailure = OnFailure::Close);
    // Open with no rows (a closed first find).
    void ShowEmpty();

protected:
    void internalOpen() override;

private:
    std::vector<Column> columns_;
    std::vector<QVector<QVariant>> gathered_;
};

} // namespace qz::stats

// The product-standard switch of the product summaries ("产品规格字段"), read
// when a summary window is created; its drill-down reads it too.
extern bool gStandardInSummaries;
