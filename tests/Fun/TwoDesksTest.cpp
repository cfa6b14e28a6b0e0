// Two desks on one book through the data-set component, on an SQLite file and
// on a server alike: no change and no number is lost without a word, a desk
// whose server connection broke saves again once it is back.
#include "QZDatabase.h"
#include "QZFinally.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace qz;

namespace {

const QString kChanged = QStringLiteral("数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据");
const QString kGone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");

TEST(TwoDesks, NumbersShownAtAddAreSavedOnceEachWithTheirLines)
{
    test::TempDatabase tmp;
    Database& db = tmp.db();
    db.exec(QStringLiteral("CREATE TABLE T_BILL (BILL_NO VARCHAR(20) PRIMARY KEY, DESK VARCHAR(10))"));
    db.exec(QStringLiteral("CREATE TABLE T_BILL_LINE (BILL_NO VARCHAR(20) NOT NULL REFERENCES T_BILL (BILL_NO), "
                           "LINE_NO VARCHAR(3) NOT NULL, PRIMARY KEY (BILL_NO, LINE_NO))"));
    constexpr int kBills = 2000;
    QProcess desks[2];
    for (int d = 0; d < 2; ++d)
        desks[d].start(QStringLiteral(QZ_SAVES_NUMBERED_BILLS), {tmp.file(), QStringLiteral("D%1").arg(d + 1), QString::number(kBills)});
    for (QProcess& p : desks) {
        ASSERT_TRUE(p.waitForFinished(900000)) << p.errorString().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    for (const char* desk : {"D1", "D2"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM T_BILL WHERE DESK = :D"), {{QStringLiteral("D"), desk}}).toInt(), kBills);
    // The numbers run B2026000001..B2026004000 without a gap, each bill with lines 001 and 002.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(BILL_NO) FROM T_BILL")).toString(), QStringLiteral("B2026000001"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT max(BILL_NO) FROM T_BILL")).toString(), QStringLiteral("B2026004000"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT BILL_NO FROM T_BILL_LINE GROUP BY BILL_NO "
                                       "HAVING min(LINE_NO) = '001' AND max(LINE_NO) = '002' AND count(*) = 2) W")).toInt(),
              2 * kBills);
}

// Two desks, each its own connection and its own window's data set over one
// card table, with the edit stamps and number rules a window gives.
class TwoDeskCards : public ::testing::Test {
protected:
    void SetUp() override
    {
        a().exec("CREATE TABLE T_CARD (CARD_RECORD_ID VARCHAR(14) PRIMARY KEY, CARD_ID VARCHAR(10), NAME VARCHAR(20), "
                 "PHONE VARCHAR(20), AMOUNT NUMERIC, EDIT_NAME VARCHAR(20))");
        b(); // the second desk's connection
    }
    Database& a() { return tmp.db(); }
    Database& b() { return tmp.second(QStringLiteral("DESK_B")); }
    QString row(const QString& id)
    {
        return a().scalar("SELECT NAME || '|' || COALESCE(PHONE, '') || '|' || COALESCE(CAST(AMOUNT AS VARCHAR), '') || '|' || "
                          "COALESCE(EDIT_NAME, '') FROM T_CARD WHERE CARD_RECORD_ID = :R",
                          {{"R", id}})
            .toString();
    }
    // A desk's window: the card list, its writer over every column, its stamp and numbers.
    struct Desk {
        Desk(const QString& connection, const QString& user, QWidget* window) : q(window), stamps{{"EDIT_NAME", user}}
        {
            q.setDatabaseName(connection);
            q.SetTableName("T_CARD");
            q.setSql("SELECT * FROM T_CARD ORDER BY CARD_RECORD_ID");
            q.setCachedUpdates(true);
            const QStringList columns{"CARD_RECORD_ID", "CARD_ID", "NAME", "PHONE", "AMOUNT", "EDIT_NAME"};
            QStringList sets, values;
            for (const QString& c : columns) {
                sets.append(c + " = :" + c);
                values.append(':' + c);
            }
            u.modifySql = {"update T_CARD set " + sets.join(", "), "where CARD_RECORD_ID = :OLD_CARD_RECORD_ID"};
            u.insertSql = {"insert into T_CARD (" + columns.join(", ") + ")", "values (" + values.join(", ") + ")"};
            u.deleteSql = {"delete from T_CARD", "where CARD_RECORD_ID = :OLD_CARD_RECORD_ID"};
            q.setUpdateObject(&u);
            q.YearMonth = "202612";
            rules = {{"CARD_RECORD_ID", "纪录编号", {}, 12, {}, {}, "T", "K"}, {"CARD_ID", "卡号", {}, 10, {}, {}, "Y", {}}};
            checks.resize(2);
            const char* messages[] = {"卡号重复", "纪录编号重复"};
            const char* columnsChecked[] = {"CARD_ID", "CARD_RECORD_ID"};
            for (int i = 0; i < 2; ++i) {
                checks[i].Fields[0] = {columnsChecked[i], columnsChecked[i], "", "", "C"};
                checks[i].TriggerField = columnsChecked[i];
                checks[i].SqlPrefix = QString("SELECT %1 FROM T_CARD WHERE ").arg(columnsChecked[i]);
                checks[i].FailWhenFound = true;
                checks[i].Message = messages[i];
            }
            checks[1].CheckAlways = true;
            q.SetInsertData(&rules);
            q.SetCheckData(&checks);
            q.SetEditData(&stamps);
            q.OpenData();
        }
        void edit(const QString& id, const QString& column, const QVariant& value)
        {
            q.CloseData();
            q.OpenData();
            ASSERT_TRUE(q.locate("CARD_RECORD_ID", {id}));
            q.EditRecord();
            q.fieldByName(column)->setValue(value);
        }
        TQZQuery q;
        UpdateSql u;
        TInsertDataArray rules;
        TCheckDataArray checks;
        TEditDataArray stamps;
    };
    void card(const QString& id)
    {
        a().exec("INSERT INTO T_CARD (CARD_RECORD_ID, CARD_ID, NAME, AMOUNT) VALUES (:R, :R, '甲', 1)", {{"R", id}});
    }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    QWidget window;
};

// Desk A changes the name; what desk B did to the card meanwhile decides A's save.
TEST_F(TwoDeskCards, WhatTheOtherDeskSavedMeanwhileDecidesTheSave)
{
    const struct {
        const char* what;
        std::function<void(Desk&)> other;
        QString told;
        const char* stored; // the card after A's save: name|phone|amount|stamp
    } cases[] = {
        {"the same column", [](Desk& d) { d.edit("K1", "NAME", "丙"), d.q.SaveRecord(); }, kChanged, "丙||1|乙"},
        {"another column", [](Desk& d) { d.edit("K2", "PHONE", "5551234"), d.q.SaveRecord(); }, {}, "乙|5551234|1|甲"},
        {"the card deleted", [](Desk& d) { d.edit("K3", "NAME", "x"), d.q.CancelRecord(), d.q.NoDeleteConfirm = true, d.q.DeleteRecord(); },
         kGone, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = QString("K%1").arg(++n);
        card(id);
        Desk deskA(tmp.db().name(), "甲", &window), deskB("DESK_B", "乙", &window);
        deskA.edit(id, "NAME", "乙");
        c.other(deskB);
        seam.clear();
        if (c.told.isEmpty()) {
            deskA.q.SaveRecord();
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
            EXPECT_EQ(deskA.q.fieldByName("PHONE")->asString(), "5551234") << "the window shows what the table holds";
        } else {
            EXPECT_THROW(deskA.q.SaveRecord(), EAbort);
            EXPECT_EQ(seam.texts(), QStringList{c.told});
            EXPECT_EQ(deskA.q.state(), DataSetState::Edit) << "the edit stays open";
            EXPECT_EQ(deskA.q.fieldByName("NAME")->asString(), "乙");
            EXPECT_FALSE(deskA.q.Saved());
        }
        if (c.stored)
            EXPECT_EQ(row(id), c.stored);
        else
            EXPECT_EQ(a().scalar("SELECT count(*) FROM T_CARD WHERE CARD_RECORD_ID = :R", {{"R", id}}).toInt(), 0);
    }
    // Read again, the refused change saves over the other desk's.
    Desk deskA(tmp.db().name(), "甲", &window);
    deskA.edit("K1", "NAME", "乙");
    deskA.q.SaveRecord();
    EXPECT_EQ(row("K1"), "乙||1|甲");
}

// The other desk saves another column while this desk's save is under way
// (between its look at the row and its write): neither change is lost.
TEST_F(TwoDeskCards, OverlappingSavesOfDifferentColumnsKeepBoth)
{
    card("K1");
    Desk deskA(tmp.db().name(), "甲", &window), deskB("DESK_B", "乙", &window);
    deskA.edit("K1", "NAME", "乙");
    deskB.edit("K1", "PHONE", "5551234");
    a().setLockTimeout(200); // the other desk waits briefly for this one, then is told
    bool inside = false, tried = false;
    Database::setStatementHook([&](const QString& sql) {
        if (inside || tried || !sql.startsWith("UPDATE T_CARD", Qt::CaseInsensitive) || !sql.contains("PHONE"))
            return;
        inside = tried = true;
        try {
            deskA.q.SaveRecord();
        } catch (const std::exception&) {
            // refused while desk B's save holds the card
        }
        inside = false;
    });
    qz::Finally unhook([] { Database::setStatementHook({}); });
    deskB.q.SaveRecord();
    ASSERT_TRUE(tried);
    // Desk A meets desk B's save holding the card (told to wait, it saves now),
    // or saves before desk B's write, which then finds the name saved and keeps it.
    const bool waited = deskA.q.editing();
    if (waited)
        deskA.q.SaveRecord();
    // Both changes stay; the stamp of the desk that wrote last stands.
    EXPECT_EQ(row("K1"), waited ? "乙|5551234|1|甲" : "乙|5551234|1|乙");
}

// A number another desk took between add and save, and the next one taken while
// this save looks, is numbered again inside the save without a word.
TEST_F(TwoDeskCards, GeneratedNumbersTakenMeanwhileAreTakenAgainWithoutAWord)
{
    Desk deskA(tmp.db().name(), "甲", &window), deskB("DESK_B", "乙", &window);
    deskA.q.AddRecord();
    deskA.q.fieldByName("NAME")->setAsString("甲卡");
    const QString shown = deskA.q.fieldByName("CARD_ID")->asString();
    deskB.q.AddRecord();
    deskB.q.fieldByName("NAME")->setAsString("乙卡");
    deskB.q.SaveRecord();
    ASSERT_EQ(deskB.q.fieldByName("CARD_ID")->asString(), shown);
    // While desk A checks the numbers outside the save, desk B takes the next one too.
    int looks = 0;
    Database::setStatementHook([&](const QString& sql) {
        if (sql.startsWith("SELECT CARD_ID FROM T_CARD WHERE") && ++looks == 2)
            b().exec("INSERT INTO T_CARD (CARD_RECORD_ID, CARD_ID, NAME) VALUES ('KB2', :C, '乙卡二')",
                     {{"C", QString("2026%1").arg(shown.right(6).toInt() + 1, 6, 10, QLatin1Char('0'))}});
    });
    qz::Finally unhook([] { Database::setStatementHook({}); });
    seam.clear();
    deskA.q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_TRUE(deskA.q.Saved());
    EXPECT_NE(deskA.q.fieldByName("CARD_ID")->asString(), shown);
    EXPECT_EQ(a().scalar("SELECT count(DISTINCT CARD_ID) FROM T_CARD").toInt(), a().scalar("SELECT count(*) FROM T_CARD").toInt());
    EXPECT_EQ(a().scalar("SELECT CARD_ID FROM T_CARD WHERE NAME = '甲卡'").toString(), deskA.q.fieldByName("CARD_ID")->asString());
}

// A database user who may only read is told so in words; nothing is written.
TEST_F(TwoDeskCards, AUserWhoMayOnlyReadIsToldSo)
{
    card("K1");
    if (a().isServer()) {
        // A role that reads the book's tables and nothing more.
        a().exec("DROP ROLE IF EXISTS qz_reader");
        a().exec(QString("CREATE ROLE qz_reader LOGIN PASSWORD '%1'").arg(qEnvironmentVariable("PGPASSWORD")));
        a().exec("GRANT USAGE ON SCHEMA " + a().scalar("SELECT current_schema()").toString() + " TO qz_reader");
        a().exec("GRANT SELECT ON ALL TABLES IN SCHEMA " + a().scalar("SELECT current_schema()").toString() + " TO qz_reader");
    }
    qz::Finally dropRole([&] {
        if (a().isServer()) {
            Database::close("READER");
            a().exec("DROP OWNED BY qz_reader");
            a().exec("DROP ROLE IF EXISTS qz_reader");
        }
    });
    QString address = tmp.file();
    if (a().isServer())
        address.replace(QRegularExpression("://[^@/]*@"), "://qz_reader@");
    Database& reader = Database::open("READER", address);
    if (!reader.isServer())
        reader.exec("PRAGMA query_only = 1");
    {
        Desk desk("READER", "丙", &window);
        desk.edit("K1", "NAME", "乙");
        seam.clear();
        EXPECT_THROW(desk.q.SaveRecord(), EAbort);
        EXPECT_EQ(seam.texts(), QStringList{"当前数据库用户没有修改数据的权限,本次操作的数据没有保存"});
        EXPECT_TRUE(desk.q.editing());
    }
    if (!reader.isServer())
        Database::close("READER");
    EXPECT_EQ(row("K1"), "甲||1|");
}

// The server ends the desk's session (a restart, a dropped network): the save
// under way says nothing was saved, and the next save works again.
TEST_F(TwoDeskCards, ADeskWhoseConnectionBrokeSavesAgainOnceItIsBack)
{
    if (!a().isServer())
        GTEST_SKIP() << "an SQLite file has no connection to lose";
    card("K1");
    Desk desk(tmp.db().name(), "甲", &window);
    desk.edit("K1", "NAME", "乙");
    b().scalar("SELECT pg_terminate_backend(CAST(:P AS INTEGER), 5000)", {{"P", a().scalar("SELECT pg_backend_pid()")}});
    seam.clear();
    EXPECT_THROW(desk.q.SaveRecord(), EAbort);
    EXPECT_EQ(seam.texts(), QStringList{"与数据库服务器的连接已断开,本次操作的数据没有保存"});
    EXPECT_TRUE(desk.q.editing());
    EXPECT_EQ(a().transactionDepth(), 0);
    seam.clear();
    desk.q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(row("K1"), "乙||1|甲");
}

} // namespace
