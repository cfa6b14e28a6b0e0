#pragma once
// The generated order book of the order statistics benchmarks.
#include "BenchSupport.h"
#include "QZDatabase.h"
#include "TQZFindForm.h"
#include "TQZForm.h"
#include "TQZTreeView.h"

#include <sqlite3.h>

#include <functional>
#include <memory>

#include <QPushButton>

inline QString RegionCode(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

inline void BenchRegion(qz::Database& db, const QString& id, const QString& prior, int order)
{
    db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                           "VALUES (:I, :P, :N, :O)"),
            {{"I", id}, {"P", prior}, {"N", QStringLiteral("区域") + id}, {"O", order}});
}

// 4 regions, 4 below each, 4 below those: the 64 leaves' codes.
inline QStringList MakeRegionTree(qz::Database& db)
{
    QStringList leaves;
    for (int a = 1; a <= 4; ++a) {
        const QString l1 = RegionCode(a);
        BenchRegion(db, l1, QStringLiteral("G001"), a);
        for (int b = 1; b <= 4; ++b) {
            const QString l2 = l1 + RegionCode(b);
            BenchRegion(db, l2, l1, b);
            for (int c = 1; c <= 4; ++c) {
                BenchRegion(db, l2 + RegionCode(c), l2, c);
                leaves << l2 + RegionCode(c);
            }
        }
    }
    return leaves;
}

// What an order writes besides its header (its lines, its credits): its
// record id, its number and its money.
using PerOrder = std::function<void(qz::Database& db, const QString& record, int order, double money)>;

// A book of `orders` orders of `clients` clients under a three-level region
// tree of 64 leaves, each order's own rows written by `perOrder`; made once per run.
inline void MakeOrderBook(QString& file, int clients, int orders, const PerOrder& perOrder)
{
    qz::Database* book = OpenBenchBook(file);
    if (!book)
        return;
    qz::Database& db = *book;
    qz::Transaction tx(db);
    const QStringList leaves = MakeRegionTree(db);
    static const QString family = QStringLiteral("张王李赵陈刘杨黄周吴徐孙胡朱高林何郭马罗");
    for (int i = 0; i < clients; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                               "VALUES (:R, :I, :N, :G, '已审核')"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", family.at(i % family.size()) + QStringLiteral("商行") + QString::number(i)},
                 {"G", leaves.at(i % leaves.size())}});
    static const QString statuses[] = {QStringLiteral("未审核"), QStringLiteral("已审核"), QStringLiteral("已发货")};
    for (int o = 0; o < orders; ++o) {
        const QString record = QStringLiteral("O%1").arg(o, 11, 10, QLatin1Char('0'));
        const int client = (o * 7919) % clients;
        const double money = 10 + (o % 997) * 1.25;
        db.exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, CLIENT_REGION_ID, "
                               "STATUS, ORDER_DATE, BILL_ORDER_MONEY, BILL_ORDER_KICKBACK_MONEY, BILL_OTAX_SHOULD_MONEY, "
                               "BILL_ORDER_ADVANCE_MONEY, BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY) "
                               "VALUES (:R, :N, :C, :G, :S, '2025-01-01', :M, 0, :M, 0, :P, :W)"),
                {{"R", record},
                 {"N", QStringLiteral("D%1").arg(o, 9, 10, QLatin1Char('0'))},
                 {"C", QStringLiteral("R%1").arg(client, 11, 10, QLatin1Char('0'))},
                 // Now and then the order carries another region than its client's.
                 {"G", leaves.at((client + (o % 5 == 0 ? 1 : 0)) % leaves.size())},
                 {"S", statuses[o % 3]},
                 {"M", money},
                 {"P", o % 2 ? money : 0.0},
                 {"W", o % 2 ? 0.0 : money}});
        perOrder(db, record, o, money);
    }
    tx.commit();
}

// The same book with `linesPerOrder` lines to each order.
inline void MakeOrderBook(QString& file, int clients, int orders, int linesPerOrder)
{
    MakeOrderBook(file, clients, orders, [linesPerOrder](qz::Database& db, const QString& record, int, double money) {
        for (int l = 1; l <= linesPerOrder; ++l)
            db.exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, "
                                   "DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_ORDER_COST_PRICE, "
                                   "DETAIL_OTAX_SHOULD_MONEY) VALUES (:R, :D, :P, 1, :M, :M, :M * 0.8, :M)"),
                    {{"R", record}, {"D", l}, {"P", QStringLiteral("P%1").arg(l)}, {"M", money / linesPerOrder}});
    });
}

// A statistics window after "全部数据", on the root or (for a code) on that region node.
template <class Window> std::unique_ptr<Window> OpenOnNode(const QString& node)
{
    std::unique_ptr<Window> w(TQZForm::Create<Window>());
    w->show();
    for (int n = 3; n <= node.size(); n += 3)
        if (QTreeWidgetItem* item = w->QZTreeView->FindNode(node.left(n))) {
            item->setExpanded(true);
            if (n == node.size())
                w->QZTreeView->setCurrentItem(item);
        }
    return w;
}

