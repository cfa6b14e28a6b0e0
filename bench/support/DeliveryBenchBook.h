#pragma once
// The generated delivery book of the delivery statistics benchmarks: a type
// tree, clients, bills (every tenth a return, a third unapproved, each with
// its amounts) and their lines spread over the types, optionally under the
// region tree; made once per run.
#include "BenchSupport.h"
#include "OrderBenchBook.h"
#include "QZDatabase.h"

#include <QStringList>

struct DeliveryBook {
    int clients = 5000;
    int bills = 25000;
    int linesPerBill = 4;
    int products = 500;
    QStringList types;  // codes in tree order; a code's parent is the code less its last three characters
    QStringList leaves; // the codes the lines carry (empty: every type)
    // Clients and bills spread over the 64 leaves of the region tree (else all in "001").
    bool regionTree = false;
};

inline void MakeDeliveryBook(QString& file, const DeliveryBook& book)
{
    qz::Database* opened = OpenBenchBook(file);
    if (!opened)
        return;
    qz::Database& db = *opened;
    qz::Transaction tx(db);
    int order = 0;
    for (const QString& id : book.types)
        db.exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                               "VALUES (:I, :P, :N, :O)"),
                {{"I", id}, {"P", id.size() == 3 ? QStringLiteral("G001") : id.left(id.size() - 3)},
                 {"N", QStringLiteral("类别") + id}, {"O", ++order}});
    const QStringList& leaves = book.leaves.isEmpty() ? book.types : book.leaves;
    const QStringList regions = book.regionTree ? MakeRegionTree(db) : QStringList{QStringLiteral("001")};
    for (int i = 0; i < book.clients; ++i)
        db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                               "VALUES (:R, :I, :N, :G, '已审核')"),
                {{"R", QStringLiteral("R%1").arg(i, 11, 10, QLatin1Char('0'))},
                 {"I", QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0'))},
                 {"N", QStringLiteral("商行") + QString::number(i)},
                 {"G", regions.at(i % regions.size())}});
    for (int b = 0; b < book.bills; ++b) {
        const QString record = QStringLiteral("B%1").arg(b, 11, 10, QLatin1Char('0'));
        const bool ret = b % 10 == 0;
        const int client = (b * 7919) % book.clients;
        const double money = (ret ? -1 : 1) * (10 + (b % 997) * 1.25);
        db.exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, CLIENT_REGION_ID, STATUS, "
                               "BILL_DATE, CLIENT_RECORD_ID, BILL_SELL_MONEY, BILL_SELL_KICKBACK_MONEY, BILL_SELL_SHOULD_MONEY, "
                               "BILL_SELL_TAX_MONEY, BILL_SETAX_SHOULD_MONEY) VALUES (:R, :N, :T, :G, :S, '2025-01-01', :C, :M, 0, :M, 0, :M)"),
                {{"R", record},
                 {"N", QStringLiteral("S%1").arg(b, 9, 10, QLatin1Char('0'))},
                 {"T", ret ? QStringLiteral("销售退货") : QStringLiteral("销售发货")},
                 // Now and then the bill carries another region than its client's.
                 {"G", regions.at((client + (b % 5 == 0 ? 1 : 0)) % regions.size())},
                 {"S", b % 3 ? QStringLiteral("已审核") : QStringLiteral("未审核")},
                 {"C", QStringLiteral("R%1").arg(client, 11, 10, QLatin1Char('0'))},
                 {"M", money}});
        for (int l = 1; l <= book.linesPerBill; ++l) {
            const double n = ret ? -1 : l;
            db.exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                   "ENDPRODUCT_NAME, ENDPRODUCT_UNIT, DETAIL_SELL_NUMBER, DETAIL_SELL_COST_PRICE, DETAIL_SELL_PRICE, "
                                   "DETAIL_SELL_MONEY, DETAIL_SELL_SHOULD_MONEY, DETAIL_STAX_SHOULD_MONEY) "
                                   "VALUES (:R, :D, :T, :P, :P, '箱', :N, 3.5, 5, :M, :M, :M)"),
                    {{"R", record}, {"D", l}, {"T", leaves.at((b * book.linesPerBill + l) % leaves.size())},
                     {"P", QStringLiteral("P%1").arg((b + l) % book.products)}, {"N", n}, {"M", n * 5}});
        }
    }
    tx.commit();
}
