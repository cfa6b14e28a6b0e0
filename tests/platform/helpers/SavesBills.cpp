// A desk saving bills: each bill takes its number from the shared counter and
// writes its header and lines in one transaction. Run twice at once by the
// concurrency tests; prints nothing and returns 0 when every bill was saved.
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString desk = QString::fromLocal8Bit(argv[2]);
    const int bills = QString::fromLocal8Bit(argv[3]).toInt();
    try {
        qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), QString::fromLocal8Bit(argv[1]),
                                              qz::Database::OpenMode::Existing);
        const QString take = qz::Dialect::nextValue(QStringLiteral("T_COUNTER"), QStringLiteral("NAME_ID"), QStringLiteral("AUTO_ID"));
        for (int i = 0; i < bills; ++i) {
            for (int attempt = 0;; ++attempt) {
                try {
                    qz::Transaction tx(db);
                    const qint64 n = db.scalar(take, {{QStringLiteral("KEY"), QStringLiteral("BILL")}}).toLongLong();
                    const QString number = QStringLiteral("Y%1").arg(n, 8, 10, QLatin1Char('0'));
                    db.exec(QStringLiteral("INSERT INTO T_BILL (BILL_NO, DESK) VALUES (:N, :D)"),
                            {{QStringLiteral("N"), number}, {QStringLiteral("D"), desk}});
                    for (int line = 1; line <= 2; ++line)
                        db.exec(QStringLiteral("INSERT INTO T_BILL_LINE (BILL_NO, LINE_NO) VALUES (:N, :L)"),
                                {{QStringLiteral("N"), number}, {QStringLiteral("L"), line}});
                    tx.commit();
                    break;
                } catch (const qz::EDBEngineError& e) {
                    // The other desk holds the file (SQLite) or a deadlock was broken: again.
                    if (e.kind() != qz::DbErrorKind::Busy || attempt > 200)
                        throw;
                    QThread::msleep(5);
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
