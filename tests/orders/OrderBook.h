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

#include <memory>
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
    // Runs `action` as a window runs its command: what it raises is told by
    // the program's handler.
    static void run(const std::function<void()>& action)
    {
        try {
            action();
        } catch (...) {
            HandleAppException(nullptr, std::current_exception());
        }
    }
    // What the clerk is told of `action` run (as above) while this desk's
    // disk has no room for any write.
    QStringList toldOnAFullDisk(const std::function<void()>& action)
    {
        seam.clear();
        {
            test::FileSizeLimit full(1);
            run(action);
        }
        return seam.texts();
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

    // Two actions on one record, X and Y, each done at either desk (`atOther`:
    // the desk of connection DESK2, which the fixture has opened, else this
    // one), the second desk still showing the record as it was before the
    // first acted.
    struct Contest {
        std::function<void(bool atOther)> x, y;
        QString xHeldAfter, yHeldAfter; // the statement after each one's check
        QStringList yToldWhileXHolds, xToldWhileYHolds, yToldAfterX, xToldAfterY;
        std::function<void(bool xAtOther)> prepare; // the record, and both desks on it
        std::function<void(bool xWon)> check;       // what stays of the winner
        std::function<void()> reset;                // the book as it came
    };
    // The contest in its four ways (each desk held inside its transaction while
    // the other acts, each acting once the other is done): one is refused with
    // what it is told, the winner's work stays, and the books agree.
    void runContest(const Contest& c)
    {
        waitsBriefly();
        Database& other = Database::get(QStringLiteral("DESK2"));
        const struct {
            const char* what;
            bool xFirst, held;
            QStringList secondTold;
        } rounds[] = {
            {"X holds the record", true, true, c.yToldWhileXHolds},
            {"Y holds the record", false, true, c.xToldWhileYHolds},
            {"X went first", true, false, c.yToldAfterX},
            {"Y went first", false, false, c.xToldAfterY},
        };
        for (const auto& r : rounds) {
            SCOPED_TRACE(r.what);
            c.prepare(r.xFirst);
            const QString heldAfter = r.held ? (r.xFirst ? c.xHeldAfter : c.yHeldAfter) : QString();
            const Told told = r.xFirst ? race(other, [&] { c.x(true); }, [&] { c.y(false); }, heldAfter)
                                       : race(other, [&] { c.y(true); }, [&] { c.x(false); }, heldAfter);
            EXPECT_EQ(told.held, r.held);
            EXPECT_EQ(told.first, QStringList{});
            EXPECT_EQ(told.second, r.secondTold);
            c.check(r.xFirst);
            EXPECT_EQ(brokenBooks(), QStringList{});
            c.reset();
        }
    }
    // A record's delete (X) against its approval (Y), each through a list on
    // the record: `here` on this desk, `there` on DESK2. Each round stores a
    // record (`store`, its id in `key`) and reads both lists again onto it;
    // the delete holds the row from its status read of `table`, the approval
    // from `approvalHeldAfter`. The loser waiting too long is told so; after
    // the other, the approval finds the record gone and the delete finds it
    // approved. `stored` gives the record's status ("" when gone).
    Contest deleteAgainstApproval(const QString& table, const QString& key, const QString& approvalHeldAfter, TQZQuery& here,
                                  TQZQuery& there, const std::function<QString()>& store,
                                  const std::function<void(TQZQuery&)>& approve, const std::function<QString(const QString&)>& stored,
                                  const std::function<void()>& reset)
    {
        auto record = std::make_shared<QString>();
        const auto at = [&here, &there](bool atOther) -> TQZQuery& { return atOther ? there : here; };
        return {
            .x = [at](bool atOther) { deleteShown(at(atOther)); },
            .y = [at, approve](bool atOther) { approve(at(atOther)); },
            .xHeldAfter = QStringLiteral("SELECT STATUS FROM ") + table,
            .yHeldAfter = approvalHeldAfter,
            .yToldWhileXHolds = kBusy,
            .xToldWhileYHolds = kBusy,
            .yToldAfterX = {kGone},
            .xToldAfterY = {QStringLiteral("状态为： “ 已审核 ”   的记录不能删除")},
            .prepare = bothDesksOn(record, store, key, here, there),
            .check = [record, stored](bool deleted) { EXPECT_EQ(stored(*record), deleted ? QString() : QStringLiteral("已审核")); },
            .reset = reset,
        };
    }
    // A record's delete at both desks (X and Y alike, each through a list on
    // the record, set up as for deleteAgainstApproval): the desk that comes
    // second is told the record is gone, or that the other holds it; the
    // record goes once, with what goes with it (`gone`: nothing of it is
    // left). The desk told keeps showing the row as it read it, as after 编辑
    // of a record gone: in browse, nothing of the delete pending.
    Contest deleteAgainstDelete(const QString& table, const QString& key, TQZQuery& here, TQZQuery& there,
                                const std::function<QString()>& store, const std::function<bool(const QString&)>& gone,
                                const std::function<void()>& reset)
    {
        auto record = std::make_shared<QString>();
        const auto remove = [&here, &there](bool atOther) { deleteShown(atOther ? there : here); };
        return {
            .x = remove,
            .y = remove,
            .xHeldAfter = QStringLiteral("SELECT STATUS FROM ") + table,
            .yHeldAfter = QStringLiteral("SELECT STATUS FROM ") + table,
            .yToldWhileXHolds = kBusy,
            .xToldWhileYHolds = kBusy,
            .yToldAfterX = {kGone},
            .xToldAfterY = {kGone},
            .prepare = bothDesksOn(record, store, key, here, there),
            .check =
                [record, gone, key, &here](bool) {
                    EXPECT_TRUE(gone(*record));
                    // The desk told is always this one: race() lets the other desk act first.
                    EXPECT_EQ(here.fieldByName(key)->asString(), *record);
                    EXPECT_EQ(here.state(), DataSetState::Browse);
                    EXPECT_FALSE(here.updatesPending());
                },
            .reset = reset,
        };
    }
    static void deleteShown(TQZQuery& q)
    {
        q.NoDeleteConfirm = true;
        q.DeleteRecord();
    }
    // Each round's record stored (its id from `store`) and both lists read again onto it.
    static std::function<void(bool)> bothDesksOn(std::shared_ptr<QString> record, std::function<QString()> store, QString key,
                                                 TQZQuery& here, TQZQuery& there)
    {
        return [record, store, key, &here, &there](bool) {
            *record = store();
            for (TQZQuery* q : {&here, &there}) {
                q->CloseData();
                q->OpenData();
                ASSERT_TRUE(q->locate(key, {*record}));
            }
        };
    }
    inline static const QStringList kBusy{QStringLiteral("有未关闭的数据表")};
    inline static const QString kGone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");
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
