/*
 * Holds a fixed list of table names and matches a caller's name against it, handing back the
 * list's own spelling or an empty string.
 */
#include "QZGridLayoutTables.h"

namespace qz {

const QStringList& gridLayoutTables()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ makes this first construction thread-safe.
    static const QStringList names = {
        QStringLiteral("SYS_CLIENT_DBGRID_TABLE"),
        QStringLiteral("SYS_CLIENT_ENDPRODUCT_TABLE"),
        QStringLiteral("SYS_EMPLOYEE_DBGRID_TABLE"),
        QStringLiteral("SYS_ENDPRODUCT_NAME_TABLE"),
        QStringLiteral("SYS_ORDER_ENDPRODUCT_DETAIL_TABLE"),
        QStringLiteral("SYS_ORDER_ENDPRODUCT_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_DEMAND_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_FILE_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_PICTURE_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_TABLE"),
        QStringLiteral("SYS_SELECT_CLIENT_TRUCK_TABLE"),
        QStringLiteral("SYS_SELECT_EMPLOYEE_FILE_TABLE"),
        QStringLiteral("SYS_SELECT_EMPLOYEE_PICTURE_TABLE"),
        QStringLiteral("SYS_SELECT_ENDPRODUCT_FILE_TABLE"),
        QStringLiteral("SYS_SELECT_ENDPRODUCT_NAME_TABLE"),
        QStringLiteral("SYS_SELECT_ENDPRODUCT_PICTURE_TABLE"),
        QStringLiteral("SYS_SELECT_SELL_FILE_TABLE"),
        QStringLiteral("SYS_SELECT_SELL_MONEY_TABLE"),
        QStringLiteral("SYS_SELL_CLIENT_SUM_TABLE"),
        QStringLiteral("SYS_SELL_ENDPRODUCT_DETAIL_TABLE"),
        QStringLiteral("SYS_SELL_ENDPRODUCT_TABLE"),
        QStringLiteral("SYS_SELL_MONEY_SUM_TABLE"),
        QStringLiteral("SYS_SELL_PAY_MONEY_TABLE"),
        QStringLiteral("SYS_SELL_REGION_QUERY_TABLE"),
        QStringLiteral("SYS_SELL_REGION_SUM_TABLE"),
        QStringLiteral("SYS_SELL_TYPE_QUERY_TABLE"),
        QStringLiteral("SYS_SELL_TYPE_SUM_TABLE"),
        QStringLiteral("SYS_SHOW_CLIENT_ENDPRODUCT_TABLE"),
        QStringLiteral("SYS_SHOW_CLIENT_GIFT_TABLE"),
        QStringLiteral("SYS_SHOW_GIFT_NAME_TABLE"),
        QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE"),
        QStringLiteral("SYS_SHOW_SELL_CLIENT_TABLE"),
        QStringLiteral("SYS_SHOW_SELL_ENDPRODUCT_TABLE"),
        QStringLiteral("SYS_SHOW_SELL_MONEY_TABLE"),
    };
    return names;
}

// The result comes from the list and not from the argument, so none of the caller's text is passed
// on. " sys_sell_money_sum_table " gives "SYS_SELL_MONEY_SUM_TABLE", while "SYS_SELL" gives an
// empty string because the whole name must match.
QString checkedLayoutTable(const QString& name)
{
    const QString wanted = name.trimmed();
    for (const QString& t : gridLayoutTables())
        if (t.compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    // A blank name ends here too, as no entry is empty; the caller has to test for the empty
    // result before building a statement with it.
    return {};
}

} // namespace qz
