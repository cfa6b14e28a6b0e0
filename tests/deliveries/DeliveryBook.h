/*
 * Seeds a database with client regions and one approved order, O1, of three lines, and gives
 * delivery tests helpers that write bills and bill lines by plain SQL and read back what the order
 * counts as delivered. Rows from bill() and lines() do not pass through a query's rules, so
 * writing a bill is not posting it. openBills() makes the query a test posts through: settings
 * first, then the rules, the totals hook, the statement, and last the open. SetUp has to run
 * before the helpers, because a Bill's defaults point at the order, client and region prepared
 * there.
 */
#pragma once
// A small book of delivery and return bills on a real database: the order
// book's clients in regions of their own, an approved order with three lines,
// and bill queries laid out as the delivery list lays them out (the list's
// statement, the bill rules installed).
#include "../orders/OrderBook.h"
#include "BillColumns.h"
#include "BillRules.h"
#include "QZDialect.h"

namespace deliverytest {

using namespace qz;
using qz::deliveries::BillRules;
using qz::deliveries::BillSettings;

// One bill line for lines(): quantity goes to DETAIL_SELL_NUMBER and second to
// DETAIL_SELL_NUMBER_NEW. The product pointer is borrowed and read as Latin-1.
struct Line {
    double number; // DETAIL_RECORD_ID: the order line it came from
    const char* product;
    double quantity, second;
};

class DeliveryBook : public orderstest::OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) VALUES "
                                 "('001', 'G001', '华南', 1), ('001002', '001', '深圳', 2), ('001001', '001', '广州', 1), "
                                 "('002', 'G001', '华北', 2)"));
        // C1 lands in 001002, the region a Bill has by default, so that bill and its client agree;
        // the ELSE puts the other clients in 002.
        db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_REGION_ID = CASE CLIENT_RECORD_ID WHEN 'C1' THEN '001002' "
                                 "ELSE '002' END"));
        order(QStringLiteral("O1"), QStringLiteral("20250000001"), QStringLiteral("已审核"));
        orderLine("O1", 1, "P1", 10);
        orderLine("O1", 2, "P2", 10);
        orderLine("O1", 3, "P3", 10);
    }

    void orderLine(const QString& order, double number, const char* product, double ordered)
    {
        // One :Q fills both ordered quantities while both delivered ones start at 0, so a line of
        // 10 is stored as 10 and 10 ordered, 0 and 0 delivered.
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, "
                                 "DETAIL_ORDER_NUMBER, DETAIL_ORDER_NUMBER_NEW, DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW) "
                                 "VALUES (:O, :D, :P, :Q, :Q, 0, 0)"),
                  {{"O", order}, {"D", number}, {"P", QString::fromLatin1(product)}, {"Q", ordered}});
    }
    // Callers name just the fields that differ, in the order declared here, as C++ demands of
    // designated initializers. record and number have no default text. The pointers are borrowed,
    // so their text has to live until bill() returns.
    struct Bill {
        const char* record;
        const char* number;
        const char* type = "销售发货";
        const char* status = "未审核";
        const char* order = "O1";
        const char* region = "001002";
        const char* client = "C1";
        double money = 0;
        const char* date = "2025-02-01";
    };
    void bill(const Bill& b)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, BILL_TYPE, STATUS, ORDER_RECORD_ID, "
                                 "CLIENT_REGION_ID, CLIENT_RECORD_ID, BILL_SELL_MONEY, BILL_SETAX_SHOULD_MONEY, BILL_DATE) "
                                 "VALUES (:R, :N, :T, :S, :O, :G, :C, :M, :M, :D)"),
                  {{"R", QString::fromUtf8(b.record)}, {"N", QString::fromUtf8(b.number)}, {"T", QString::fromUtf8(b.type)},
                   {"S", QString::fromUtf8(b.status)}, {"O", QString::fromUtf8(b.order)}, {"G", QString::fromUtf8(b.region)},
                   {"C", QString::fromUtf8(b.client)}, {"M", b.money}, {"D", QString::fromUtf8(b.date)}});
    }
    void lines(const QString& bill, const std::vector<Line>& lines)
    {
        // Each line is an insert of its own; a caller with many lines wraps the call in a
        // Transaction.
        for (const Line& l : lines)
            db().exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, "
                                     "DETAIL_SELL_NUMBER, DETAIL_SELL_NUMBER_NEW) VALUES (:B, :D, :P, :Q, :Q2)"),
                      {{"B", bill}, {"D", l.number}, {"P", QString::fromLatin1(l.product)}, {"Q", l.quantity},
                       {"Q2", l.second}});
    }
    // The delivered quantities of the order's lines, "main/second" in line order.
    QStringList delivered(const QString& order = QStringLiteral("O1"))
    {
        QStringList out;
        for (QSqlQuery q = db().select(QStringLiteral("SELECT DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW FROM QZ_ORDER_DETAIL_TABLE "
                                                      "WHERE ORDER_RECORD_ID = :O ORDER BY DETAIL_RECORD_ID"),
                                       {{"O", order}});
             q.next();)
            out << floatText(q.value(0).toDouble()) + '/' + floatText(q.value(1).toDouble());
        return out;
    }
    QString storedStatus(const QString& bill)
    {
        // Reads the table and not an open query, whose rows may be older. The race tests take an
        // empty text to mean that the bill is gone.
        return value(QStringLiteral("SELECT STATUS FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :B"), {{"B", bill}});
    }

    // The delivery list's query over every bill, on the connection `database`.
    void openBills(TQZQuery& bills, BillRules& rules, bool autoNumber = false,
                   const QString& database = QString::fromLatin1(kDatabaseName))
    {
        // A copy, so that autoNumber for one query leaves the fixture's settings as they are for
        // the next.
        BillSettings s = settings;
        s.autoNumber = autoNumber;
        bills.setDatabaseName(database);
        rules.install(bills, s);
        bills.AfterOpen = [](DataSet& d) { deliveries::attachSignedTotals(d); };
        // The fixed order lets a test step from B1 to B2 and know which bill is first and last.
        bills.setSql(deliveries::billListSelect(deliveries::billListFields()) + QStringLiteral(" ORDER BY A.BILL_RECORD_ID"));
        bills.UserName = gCurrentUserName;
        bills.WorkDate = gWorkDate;
        bills.OpenData();
    }
    static bool goTo(TQZQuery& bills, const QString& record) { return bills.locate(QStringLiteral("BILL_RECORD_ID"), {record}); }
};

} // namespace deliverytest
