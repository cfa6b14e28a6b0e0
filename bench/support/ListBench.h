#pragma once
// What the list benchmarks add to BenchSupport.h: regions and clients for
// the bills or rows they list.
#include "BenchSupport.h"

#include <QString>

namespace qz::bench {

// 20 regions "001" to "020" below the root and `count` clients spread over
// them, "R00000000000".. with numbers "C00000000".. and Chinese names, in the
// caller's transaction.
inline void addRegionsAndClients(Database& db, int count)
{
    static const QString family = QStringLiteral("张王李赵陈刘杨黄周吴徐孙胡朱高林何郭马罗");
    static const QString trade = QStringLiteral("贸易商行百货实业电器五金");
    for (int r = 1; r <= 20; ++r)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                               "VALUES (:I, 'G001', :N, :O)"),
                {{"I", QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'))}, {"N", QStringLiteral("区域%1").arg(r)}, {"O", r}});
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS, "
                               "CLIENT_PHONE, CLIENT_OWE_MONEY) VALUES (:R, :I, :N, :G, '未审核', '0755-1234567', 0)"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", family.at(i % family.size()) + trade.mid((i / 20) % 6 * 2, 2) + QString::number(i)},
                 {"G", QStringLiteral("%1").arg(i % 20 + 1, 3, 10, QLatin1Char('0'))}});
}

} // namespace qz::bench
