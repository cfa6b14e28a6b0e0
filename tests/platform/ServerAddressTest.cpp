// Server addresses: what is shown of them never holds a password or an
// option's value, and the server's own tools connect as the desk does.
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZSnapshot.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace qz;

namespace {

TEST(ServerAddress, RefusalsNeverShowAPasswordOrAnOptionValue)
{
    const char* refused[] = {
        "postgresql://clerk:secret@books.example:99999/books", // a port out of range: the address does not read
        "postgresql://clerk:secret@books.example/books",
        "postgresql://clerk@books.example/books?password=secret",
        "postgresql://clerk@books.example/books?sslmode=require&PassWord=secret",
        "postgresql://clerk@books.example/books?pass%77ord=secret",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("ADDRESS_TEST"));
        try {
            configureServerAddress(c, QString::fromUtf8(address));
            ADD_FAILURE() << "accepted";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.kind(), DbErrorKind::CannotOpen);
            EXPECT_FALSE(e.message().contains(QLatin1String("secret"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("books.example"))) << e.message().toStdString();
        }
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("ADDRESS_TEST"));
        // The program's own opening says no more.
        try {
            Database::open(QStringLiteral("ADDRESS_TEST"), QString::fromUtf8(address));
            ADD_FAILURE() << "opened";
        } catch (const EDBEngineError& e) {
            EXPECT_FALSE(e.message().contains(QLatin1String("secret"))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(displayAddress(QStringLiteral("postgresql://clerk:pw@host:5433/books?sslmode=require&sslpassword=pw&options=-c%20x")),
              QStringLiteral("postgresql://clerk@host:5433/books?sslmode&sslpassword&options"));
}

TEST(ServerAddress, TheServersToolsGetTheWholeAddress)
{
    const struct {
        const char* address;
        const char* connection;
    } cases[] = {
        {"postgresql://clerk@books.example:5433/books?sslmode=require",
         "host='books.example' port='5433' user='clerk' dbname='books' sslmode='require'"},
        {"postgresql:///books?host=/run/postgresql&port=5444&user=clerk", "dbname='books' host='/run/postgresql' port='5444' user='clerk'"},
        {"postgresql://clerk@h/books?options=-c%20search_path%3Da'b", "host='h' user='clerk' dbname='books' options='-c search_path=a\\'b'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serverConnectionString(QString::fromUtf8(c.address)), QString::fromUtf8(c.connection)) << c.address;
}

// A book whose address gives the socket folder and the port as options (as a
// desk beside the server has it) is backed up through that same address.
TEST(ServerAddress, ABookReachedThroughOptionsIsBackedUp)
{
    if (!test::onServer())
        GTEST_SKIP() << "the server's dump";
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_KEPT (ID INTEGER PRIMARY KEY)"));
    const QUrl given(tmp.file());
    QUrlQuery options(given);
    options.addQueryItem(QStringLiteral("host"), given.host());
    options.addQueryItem(QStringLiteral("port"), QString::number(given.port()));
    options.addQueryItem(QStringLiteral("user"), given.userName());
    const QString address = QStringLiteral("postgresql://%1?%2").arg(given.path(), options.toString(QUrl::FullyEncoded));
    Database& db = Database::open(QStringLiteral("BY_OPTIONS"), address);
    Finally close([] { Database::close(QStringLiteral("BY_OPTIONS")); });
    // Only the address says where the server is.
    const QByteArray host = qgetenv("PGHOST"), port = qgetenv("PGPORT"), user = qgetenv("PGUSER");
    qunsetenv("PGHOST");
    qunsetenv("PGPORT");
    qunsetenv("PGUSER");
    Finally restore([&] {
        qputenv("PGHOST", host);
        qputenv("PGPORT", port);
        qputenv("PGUSER", user);
    });
    const QString target = tmp.folder() + QStringLiteral("/book.pgdump");
    ASSERT_TRUE(snapshotDatabase(db, target));
    EXPECT_GT(QFileInfo(target).size(), 0);
}

} // namespace
