#pragma once
// A book of orders on a real database: a few clients, the clock fixed at a
// known moment, and order and line queries laid out as the order windows
// lay them out (the header joined with its client, the rules installed).
#include "OrderRules.h"
#include "QZClock.h"
#include "QZErrorHandler.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTreeConditions.h"
#include "TSelectItemForm.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QDialog>
#include <QSqlQuery>
#include <QTest>

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure messages as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orderstest {

using namespace qz;
using qz::orders::OrderHeaderRules;
using qz::orders::OrderLineRules;
using qz::orders::OrderSettings;

inline const QString kOrderSelect = QStringLiteral(
    "SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME, B.CLIENT_RELATION_NAME, B.CLIENT_PHONE, B.CLIENT_ADD "
    "FROM QZ_ORDER_MASTER_TABLE A LEFT JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");

// The texts of one column of a data set, row by row.
inline QStringList columnOf(const DataSet& rows, const char* name)
{
    QStringList out;
    const int c = rows.fieldByName(QString::fromLatin1(name))->index();
    for (int r = 0; r < rows.recordCount(); ++r)
        out << rows.textAt(r, c);
    return out;
}

class OrderBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("张三");
        settings.moneyDecimals = 2;
        settings.priceDecimals = 2;
        setNow(QDateTime(QDate(2025, 3, 1), QTime(9, 30, 0)));
        client("C1", "K001", "华南贸易", "V1");
        client("C2", "K002", "O'Neil 商行", "");
    }
    void TearDown() override { setClock({}); }

    Database& db() { return tmp.db(); }
    // The clock stands at `t` until moved again; the work date follows it.
    void setNow(const QDateTime& t)
    {
        now_ = t;
        setClock([this] { return now_; });
        RefreshWorkDate();
    }
    int count(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toInt(); }
    QString value(const QString& sql, const Params& p = {}) { return db().scalar(sql, p).toString(); }
    void client(const char* record, const char* id, const char* name, const char* kind)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_KIND_ID) "
                                 "VALUES (:R, :I, :N, :K)"),
                  {{"R", QString::fromUtf8(record)}, {"I", QString::fromUtf8(id)}, {"N", QString::fromUtf8(name)},
                   {"K", QString::fromUtf8(kind)}});
    }
    // A stored order: record id, number, status and client.
    void order(const QString& record, const QString& number, const QString& status = QStringLiteral("未审核"),
               const QString& client = QStringLiteral("C1"))
    {
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, STATUS, CLIENT_RECORD_ID) "
                                 "VALUES (:R, :N, :S, :C)"),
                  {{"R", record}, {"N", number}, {"S", status}, {"C", client}});
    }
    // What ties the book together, each broken tie named: an order's paid
    // money is the sum of its approved receipts, a client owes the totals of
    // its approved orders less its approved receipts, an order line's delivered
    // quantity is the sum of its approved bill lines, no receipt or bill
    // names an order that is gone, and no bill an order set back.
    QStringList brokenBooks()
    {
        const struct {
            const char* tie;
            const char* sql;
        } ties[] = {
            {"paid", "SELECT O.ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE O WHERE ABS(COALESCE(O.BILL_ORDER_PAY_MONEY, 0) - "
                     "COALESCE((SELECT SUM(R.SELL_PAY_MONEY) FROM QZ_SELL_PAY_MONEY_TABLE R WHERE R.ORDER_RECORD_ID = O.ORDER_RECORD_ID "
                     "AND R.STATUS = '已审核'), 0)) > 0.005"},
            {"owed", "SELECT C.CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE C WHERE ABS(COALESCE(C.CLIENT_OWE_MONEY, 0) - "
                     "COALESCE((SELECT SUM(O.BILL_OTAX_SHOULD_MONEY) FROM QZ_ORDER_MASTER_TABLE O WHERE O.CLIENT_RECORD_ID = "
                     "C.CLIENT_RECORD_ID AND O.STATUS <> '未审核'), 0) + COALESCE((SELECT SUM(R.SELL_PAY_MONEY) FROM "
                     "QZ_SELL_PAY_MONEY_TABLE R WHERE R.CLIENT_RECORD_ID = C.CLIENT_RECORD_ID AND R.STATUS = '已审核'), 0)) > 0.005"},
            {"delivered", "SELECT L.ORDER_RECORD_ID || '/' || CAST(L.DETAIL_RECORD_ID AS VARCHAR(20)) FROM QZ_ORDER_DETAIL_TABLE L WHERE "
                          "ABS(COALESCE(L.DETAIL_OUT_NUMBER, 0) - COALESCE((SELECT SUM(S.DETAIL_SELL_NUMBER) FROM QZ_SELL_DETAIL_TABLE S "
                          "JOIN QZ_SELL_MASTER_TABLE B ON B.BILL_RECORD_ID = S.BILL_RECORD_ID WHERE B.ORDER_RECORD_ID = "
                          "L.ORDER_RECORD_ID AND S.DETAIL_RECORD_ID = L.DETAIL_RECORD_ID AND B.STATUS = '已审核'), 0)) > 0.000001"},
            {"receipt without order", "SELECT SELL_PAY_RECORD_ID FROM QZ_SELL_PAY_MONEY_TABLE WHERE ORDER_RECORD_ID NOT IN "
                                      "(SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE)"},
            {"bill without order", "SELECT BILL_RECORD_ID FROM QZ_SELL_MASTER_TABLE WHERE TRIM(ORDER_RECORD_ID) <> '' AND "
                                   "ORDER_RECORD_ID NOT IN (SELECT ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE)"},
            {"bill of an unapproved order", "SELECT B.BILL_RECORD_ID FROM QZ_SELL_MASTER_TABLE B JOIN QZ_ORDER_MASTER_TABLE O "
                                            "ON O.ORDER_RECORD_ID = B.ORDER_RECORD_ID WHERE O.STATUS = '未审核'"},
        };
        QStringList broken;
        for (const auto& t : ties)
            for (QSqlQuery q = db().select(QString::fromUtf8(t.sql)); q.next();)
                broken << QString::fromLatin1(t.tie) + QLatin1Char(' ') + q.value(0).toString();
        return broken;
    }
    // What two desks were told when they acted on one record, each action run
    // as a window runs its command (what it raises told by the program's
    // handler); whether the first desk was held as asked.
    struct Told {
        QStringList first, second;
        bool held = false;
    };
    // `first` on the desk of connection `firstDesk`, then `second` on this
    // book's own connection (which waits only briefly for the other's locks,
    // see waitsBriefly; messages wait for its transactions alone). With
    // `heldAfter`, the first desk is held inside its transaction after the
    // statement containing it while the second acts; without, the second acts
    // once the first is done.
    Told race(Database& firstDesk, const std::function<void()>& first, const std::function<void()>& second,
              const QString& heldAfter = {})
    {
        const auto run = [](const std::function<void()>& action) {
            try {
                action();
            } catch (...) {
                HandleAppException(nullptr, std::current_exception());
            }
        };
        seam.clear();
        Told told;
        size_t from = 0, to = 0;
        const auto other = [&] {
            from = seam.messages.size();
            run(second);
            to = seam.messages.size();
        };
        if (heldAfter.isEmpty()) {
            run(first);
            other();
        } else {
            test::PauseInside pause(firstDesk, heldAfter, other);
            run(first);
            told.held = pause.reached();
        }
        for (size_t i = 0; i < seam.messages.size(); ++i)
            (i >= from && i < to ? told.second : told.first) << seam.messages[i].text;
        return told;
    }
    // This book's connection gives up a lock it waits for after 200 ms.
    void waitsBriefly() { db().setLockTimeout(200); }
    // The order list's query over every order (on `connection` when named), its rules installed.
    void openOrders(TQZQuery& orders, OrderHeaderRules& rules, bool autoNumber, const QString& connection = {})
    {
        if (!connection.isEmpty())
            orders.setDatabaseName(connection);
        OrderSettings s = settings;
        s.autoNumber = autoNumber;
        rules.install(orders, s);
        orders.setSql(kOrderSelect + QStringLiteral(" ORDER BY A.ORDER_RECORD_ID"));
        orders.UserName = gCurrentUserName;
        orders.WorkDate = gWorkDate;
        orders.OpenData();
    }
    // The entry window's line query on the current order.
    void openLines(TQZQuery& lines, OrderLineRules& rules, TQZQuery& orders)
    {
        rules.install(lines, orders, settings);
        reopenLines(lines, orders);
    }
    static void reopenLines(TQZQuery& lines, TQZQuery& orders)
    {
        lines.CloseData();
        lines.setSql(QStringLiteral("SELECT * FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :ORDER ORDER BY DETAIL_RECORD_ID"));
        lines.setParam(QStringLiteral("ORDER"), orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString());
        lines.OpenData();
    }
    static bool goTo(TQZQuery& orders, const QString& record)
    {
        return orders.locate(QStringLiteral("ORDER_RECORD_ID"), {record});
    }
    // The next modal window is a W: shown, active and within 1024 × 768,
    // then driven by `drive`; it returns what the window's result is then.
    template <class W> void whenShown(std::function<void(W&)> drive)
    {
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& w = dynamic_cast<W&>(d);
            w.show();
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_LE(w.width(), 1024);
            EXPECT_LE(w.height(), 768);
            drive(w);
            const int result = w.result();
            w.hide();
            return result;
        });
    }
    // Runs an operation that must refuse; returns the messages shown.
    QStringList refused(const std::function<void()>& op) { return seam.refused(op); }
    // The next choice dialog answers choice `n`.
    void answerChoice(int n)
    {
        seam.modalHandlers.push_back([n](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            form.RadioGroup->buttons()->button(n - 1)->click();
            form.Button_okClick();
            return d.result();
        });
    }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    QWidget window;
    OrderSettings settings; // as the order windows read them: 2 decimals for money and prices

private:
    QDateTime now_;
};

} // namespace orderstest
