// A client's outstanding money between desks: a posting made while another
// desk edits the client survives that desk's save, a balance holds exactly the
// amount its change log names, and a user who may not write is told so.
#include "ClientLists.h"
#include "ClientMoney.h"
#include "QZErrorHandler.h"
#include "QZFinally.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qz;

namespace {

class ClientMoney : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, STATUS, CLIENT_OWE_MONEY) "
                  "VALUES ('R1', 'C001', '张三商行', '未审核', 100)");
    }
    Database& db() { return tmp.db(); }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    QWidget window;
};

TEST_F(ClientMoney, APostingWhileAnotherDeskEditsTheClientSurvivesItsSave)
{
    TQZQuery clients(&window);
    UpdateSql client, status;
    clients::prepareClientQuery(clients, client, status, [] {});
    clients.setCachedUpdates(true);
    clients.setUpdateObject(&client);
    clients.setSql(clients::clientSelectSql({}));
    clients.OpenData();
    clients.EditRecord();
    clients.fieldByName("CLIENT_PHONE")->setAsString("020-5551234");
    // The other desk approves a bill of this client meanwhile.
    Database& other = tmp.second();
    clients::PostClientOweMoney(other, "R1", 25.5);
    clients.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT CLIENT_PHONE FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), "020-5551234");
    EXPECT_EQ(db().scalar("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'").toDouble(), 125.5);
    EXPECT_EQ(clients.fieldByName("CLIENT_OWE_MONEY")->asString(), "125.5") << "the window shows the posted balance";
}

// Every balance is rounded to the money decimals in the statement: what is
// stored is the change log's after-amount and the sum of the postings, to the cent.
TEST_F(ClientMoney, BalancesHoldExactlyWhatTheirPostingsAddUpTo)
{
    db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_OWE_MONEY = 1000000.01 WHERE CLIENT_RECORD_ID = 'R1'");
    const double before = clients::LockedClientOweMoney(db(), "R1");
    // The change log's move from 1000000.01 to 0.07: after - before in floating point.
    EXPECT_EQ(clients::PostClientOweMoney(db(), "R1", 0.07 - before), 0.07);
    EXPECT_EQ(value("SELECT CAST(CLIENT_OWE_MONEY AS VARCHAR) FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), "0.07");
    for (int i = 0; i < 10; ++i)
        clients::PostClientOweMoney(db(), "R1", 0.1);
    EXPECT_EQ(value("SELECT CAST(CLIENT_OWE_MONEY AS VARCHAR) FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), "1.07");
}

TEST_F(ClientMoney, APostingByAUserWhoMayOnlyReadIsToldInWords)
{
    QString address = tmp.file();
    if (db().isServer()) {
        const QString schema = value("SELECT current_schema()");
        db().exec("DROP ROLE IF EXISTS qz_reader");
        db().exec(QString("CREATE ROLE qz_reader LOGIN PASSWORD '%1'").arg(qEnvironmentVariable("PGPASSWORD")));
        db().exec("GRANT USAGE ON SCHEMA " + schema + " TO qz_reader");
        db().exec("GRANT SELECT ON ALL TABLES IN SCHEMA " + schema + " TO qz_reader");
        address.replace(QRegularExpression("://[^@/]*@"), "://qz_reader@");
    }
    Finally dropRole([&] {
        Database::close("READER");
        if (db().isServer()) {
            db().exec("DROP OWNED BY qz_reader");
            db().exec("DROP ROLE IF EXISTS qz_reader");
        }
    });
    Database& reader = Database::open("READER", address);
    if (!reader.isServer())
        reader.exec("PRAGMA query_only = 1");
    InstallAppExceptionHandler();
    Finally uninstall([] { setExceptionHandler({}); });
    guarded([&] { clients::PostClientOweMoney(reader, "R1", 10); });
    EXPECT_EQ(seam.texts(), QStringList{"当前数据库用户没有修改数据的权限,本次操作的数据没有保存"});
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), "100");
}

} // namespace
