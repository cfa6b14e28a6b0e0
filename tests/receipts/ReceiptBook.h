#pragma once
// A small book of receipts on a real database: the order book's clients in
// regions of their own, an order of 1,000 owed in full by C1 (who owes
// 1,000), and receipt queries laid out as the receipt windows lay them out
// (the receipt joined with its client and region, the receipt rules installed).
#include "../orders/OrderBook.h"
#include "ReceiptRules.h"

namespace receiptstest {

using namespace qz;
using qz::receipts::ReceiptRules;

inline const QString kReceiptSelect = QStringLiteral(
    "SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME, R.CLIENT_REGION_NAME FROM QZ_SELL_PAY_MONEY_TABLE A "
    "LEFT JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
    "LEFT JOIN QZ_CLIENT_REGION_TABLE R ON A.CLIENT_REGION_ID = R.CLIENT_REGION_ID ORDER BY A.SELL_PAY_RECORD_ID");

inline const QString kApproved = QStringLiteral("已审核");
inline const QString kUnapproved = QStringLiteral("未审核");

class ReceiptBook : public orderstest::OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) VALUES "
                                 "('001', 'G001', '华南', 1), ('001002', '001', '深圳', 2), ('002', 'G001', '华北', 2)"));
        db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_REGION_ID = CASE CLIENT_RECORD_ID WHEN 'C1' THEN '001002' "
                                 "ELSE '002' END"));
        owedOrder("O1", "20250000001", 1000, "C1", "001002");
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = CASE CLIENT_RECORD_ID WHEN 'C1' THEN 1000 ELSE 0 END");
    }

    // An approved order of `total` with tax, nothing paid.
    void owedOrder(const char* record, const char* number, double total, const char* client, const char* region,
                   const char* date = "2025-02-01")
    {
        order(QString::fromLatin1(record), QString::fromLatin1(number), kApproved, QString::fromLatin1(client));
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_OTAX_SHOULD_MONEY = :T, BILL_ORDER_PAY_MONEY = 0, BILL_ORDER_OWE_MONEY = :T, "
                  "CLIENT_REGION_ID = :G, ORDER_DATE = :D WHERE ORDER_RECORD_ID = :O",
                  {{"O", QString::fromLatin1(record)}, {"T", total}, {"G", QString::fromLatin1(region)}, {"D", QString::fromLatin1(date)}});
    }
    // A stored receipt.
    void receipt(const char* record, double amount, const char* status = "未审核", const char* order = "O1", const char* client = "C1",
                 const char* region = "001002")
    {
        db().exec("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, CLIENT_RECORD_ID, ORDER_RECORD_ID, CLIENT_REGION_ID, "
                  "SELL_PAY_DATE, SELL_PAY_MONEY, STATUS) VALUES (:R, :C, :O, :G, '2025-02-10', :M, :S)",
                  {{"R", QString::fromLatin1(record)}, {"C", QString::fromLatin1(client)}, {"O", QString::fromLatin1(order)},
                   {"G", QString::fromLatin1(region)}, {"M", amount}, {"S", QString::fromUtf8(status)}});
    }
    // The receipt list's query over every receipt, its rules installed.
    void openReceipts(TQZQuery& receipts, ReceiptRules& rules, bool autoNumber = false, const QString& connection = {})
    {
        if (!connection.isEmpty())
            receipts.setDatabaseName(connection);
        rules.install(receipts, autoNumber);
        receipts.setSql(kReceiptSelect);
        receipts.UserName = gCurrentUserName;
        receipts.WorkDate = gWorkDate;
        TRightFlags all;
        all.Add = all.Edit = all.Delete = all.Browse = all.Print = all.Verify = true;
        receipts.Rights = all;
        receipts.OpenData();
    }
    static bool goTo(TQZQuery& receipts, const char* record)
    {
        return receipts.locate(QStringLiteral("SELL_PAY_RECORD_ID"), {QString::fromLatin1(record)});
    }
    // Paid / outstanding of an order, and what its client owes.
    QString balances(const char* order = "O1", const char* client = "C1")
    {
        QSqlQuery q = db().select("SELECT BILL_ORDER_PAY_MONEY, BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = :O",
                                  {{"O", QString::fromLatin1(order)}});
        q.next();
        const double owed = db().scalar("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :C",
                                        {{"C", QString::fromLatin1(client)}})
                                .toDouble();
        return QStringLiteral("%1/%2/%3").arg(q.value(0).toDouble()).arg(q.value(1).toDouble()).arg(owed);
    }
    QString storedStatus(const char* record)
    {
        return value("SELECT STATUS FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = :R", {{"R", QString::fromLatin1(record)}});
    }
};

} // namespace receiptstest
