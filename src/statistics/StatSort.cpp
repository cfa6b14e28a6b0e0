// The sort question of the statistics windows.
#include "StatSort.h"

#include "QZDialect.h"
#include "QZFindConditions.h"
#include "QZFun.h"
#include "QZOptions.h"

namespace qz::stats {

// Turns the user's sort choice into an ORDER BY text for a statement. SortChoices::askOnce asks
// only while that text is empty and lets orderByOf check the chosen clause; orderWithTies then
// adds the columns the text does not sort by yet.
QString orderByOf(const QString& clause)
{
    const QStringList names = clause.split(QLatin1Char(','));
    for (const QString& n : names)
        if (!Dialect::isIdentifier(n.trimmed(), true)) {
            ShowPrompt(find::columnMessage(n.trimmed()));
            return {};
        }
    return QStringLiteral(" ORDER BY ") + clause.trimmed();
}

QString orderWithTies(const QString& orderBy, const QStringList& ties)
{
    static const QString lead = QStringLiteral(" ORDER BY ");
    QStringList items;
    if (const qsizetype at = orderBy.indexOf(lead.trimmed(), 0, Qt::CaseInsensitive); at >= 0)
        items = orderBy.mid(at + lead.trimmed().size()).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Direction and case are dropped for the comparison only: " ORDER BY A.X DESC, B" gives A.X
    // and B, so the ties b and C add just C. A qualified A.X and a plain X count as different
    // columns.
    QStringList sorted;
    for (const QString& item : items)
        sorted << item.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    QStringList added;
    for (const QString& column : ties)
        if (!sorted.contains(column.toUpper()))
            added << column;
    if (added.isEmpty())
        return orderBy;
    return (items.isEmpty() ? lead : orderBy + QLatin1Char(',')) + added.join(QLatin1Char(','));
}

void SortChoices::askOnce(QString& orderBy) const
{
    if (!orderBy.isEmpty())
        return;
    int chosen = 0;
    if (threeWay && count() >= 3)
        chosen = ChooseOf3(1, captions.at(0), captions.at(1), captions.at(2), QStringLiteral("排序选择窗口"));
    else if (count() > 1)
        chosen = PickSortChoice(captions, QStringLiteral("排序方式选择"));
    // Choices count from 1; 0 means cancelled or not asked.
    if (chosen > 0 && chosen <= clauses.size())
        orderBy = orderByOf(clauses.at(chosen - 1));
    // A clause that orderByOf rejected ends here too.
    if (orderBy.isEmpty())
        orderBy = fallback;
}

} // namespace qz::stats
