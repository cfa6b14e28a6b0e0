#pragma once
// What the summary benchmarks share: a book of 250,000 orders of 20,000
// clients under a three-level region tree (each order writes its own lines or
// credits), the window opened on a node after "全部数据", its statement read
// again into its data set, and the same statement stepped by sqlite3 itself.
#include "BenchSupport.h"
#include "QZDatabase.h"
#include "QZUi.h"
#include "TQZFindForm.h"
#include "TQZForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"

#include <QPushButton>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace summarybench {

constexpr int kClients = 20000;
constexpr int kOrders = 250000;

// Answers the find with "全部数据" and closes every other question (the sort takes its default).
inline int allData(QDialog& dialog)
{
    if (auto* find = dynamic_cast<TQZFindForm*>(&dialog)) {
        find->show();
        find->Button_AllData->click();
        return find->result();
    }
    return QDialog::Rejected;
}

inline QString code(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

inline void region(qz::Database& db, const QString& id, const QString& prior, int order)
{
    db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                           "VALUES (:I, :P, :N, :O)"),
            {{"I", id}, {"P", prior}, {"N", QStringLiteral("区域") + id}, {"O", order}});
}

// What an order writes besides its header: its record id, its number and its money.
using PerOrder = std::function<void(qz::Database& db, const QString& record, int order, double money)>;

// The book, once per run, in `file`.
inline void makeBook(QString& file, const PerOrder& perOrder)
{
    qz::Database* book = OpenBenchBook(file);
    if (!book)
        return;
    qz::Database& db = *book;
    qz::Transaction tx(db);
    // 4 regions, 4 below each, 4 below those: 64 leaves.
    QStringList leaves;
    for (int a = 1; a <= 4; ++a) {
        const QString l1 = code(a);
        region(db, l1, QStringLiteral("G001"), a);
        for (int b = 1; b <= 4; ++b) {
            const QString l2 = l1 + code(b);
            region(db, l2, l1, b);
            for (int c = 1; c <= 4; ++c) {
                region(db, l2 + code(c), l2, c);
                leaves << l2 + code(c);
            }
        }
    }
    static const QString family = QStringLiteral("张王李赵陈刘杨黄周吴徐孙胡朱高林何郭马罗");
    for (int i = 0; i < kClients; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                               "VALUES (:R, :I, :N, :G, '已审核')"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", family.at(i % family.size()) + QStringLiteral("商行") + QString::number(i)},
                 {"G", leaves.at(i % leaves.size())}});
    static const QString statuses[] = {QStringLiteral("未审核"), QStringLiteral("已审核"), QStringLiteral("已发货")};
    for (int o = 0; o < kOrders; ++o) {
        const QString record = QStringLiteral("O%1").arg(o, 11, 10, QLatin1Char('0'));
        const int client = (o * 7919) % kClients;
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

// The window after "全部数据", on the root or (for a code) on that region node.
template <class Window> std::unique_ptr<Window> openWindow(const QString& node)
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

// The summary read again into the window's data set, the footer of `summed` taken.
template <class Window> void windowSummary(benchmark::State& state, const QString& node, const QString& summed)
{
    BenchSeam seam(allData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<Window> w = openWindow<Window>(node);
    for (auto _ : state) {
        w->TreeList.Forget();
        w->Summary.Open();
        benchmark::DoNotOptimize(w->DBGrid1->FooterValue(summed));
    }
    state.counters["rows"] = w->Query->recordCount();
    qz::ui::setSeam(nullptr);
}

// The window's own statement and values stepped by sqlite3, every column read.
template <class Window> void bareAggregate(benchmark::State& state, const QString& file, const QString& node)
{
    BenchSeam seam(allData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<Window> w = openWindow<Window>(node);
    const qz::ParsedSql parsed = qz::parseNamedParameters(w->Summary.Sql());
    const QByteArray sql = parsed.text.toUtf8();
    const qz::Params params = w->Summary.Current().params();
    qz::ui::setSeam(nullptr);
    sqlite3* h = OpenBareBook(file);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
        for (int at = 0; at < parsed.names.size(); ++at) {
            const QByteArray v = params.value(parsed.names.at(at)).toString().toUtf8();
            sqlite3_bind_text(st, at + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        rows = StepAndFinalize(st);
    }
    state.counters["rows"] = rows;
    sqlite3_close(h);
}

} // namespace summarybench
