#pragma once
// The sort choices of a statistics window: asked at the first statement
// and again after each confirmed find, kept until the next find.
#include <QString>
#include <QStringList>

namespace qz::stats {

struct SortChoices {
    QStringList captions; // "单据数量": offered as "按单据数量排序"
    QStringList clauses;  // what follows " ORDER BY ": names of the window's own columns, comma-separated
    // The order when the question is cancelled or there is a single choice;
    // empty: no ORDER BY, and the question comes again at the next statement.
    QString fallback;
    // Three whole captions ("按员工编号排序") asked in "排序选择窗口" with the
    // first preselected, in place of the list of "按…排序".
    bool threeWay = false;

    void add(const QString& caption, const QString& clause)
    {
        captions << caption;
        clauses << clause;
    }
    int count() const { return int(captions.size()); }

    // While `orderBy` is empty: the user picks when there are two or more
    // choices (a single choice or none gives the fallback); a cancelled
    // question gives the fallback. `orderBy` is " ORDER BY ..." or empty.
    void askOnce(QString& orderBy) const;
};

// " ORDER BY " + the clause, when every name in it is a plain column name
// (alias-qualified or a result column); empty otherwise, after telling the user.
QString orderByOf(const QString& clause);

// `orderBy` (" ORDER BY ..." or empty) followed by each of `ties` that it
// does not sort by yet: rows that the chosen order holds equal come in the
// order of their grouping keys, on every database alike.
QString orderWithTies(const QString& orderBy, const QStringList& ties);

} // namespace qz::stats
