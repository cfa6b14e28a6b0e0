// A desk saving bills through the data-set component: a bill's number is a
// year counter shown when the bill is added, its two lines count within the
// bill, and bill and lines are written in one transaction. Run twice at once
// by the two-desk test; prints nothing and returns 0 when every bill was saved.
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZUi.h"
#include "TQZQuery.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

// No message is expected: any one ends the run with its text.
class Messages : public qz::ui::Seam {
public:
    QStringList texts;
    int message(const qz::ui::Message& m) override
    {
        texts.append(m.text);
        return qz::ui::Ok;
    }
};

// The statements a window writes for its table: `keys` find the stored row.
qz::UpdateSql statementsOf(const QString& table, const QStringList& columns, const QStringList& keys)
{
    qz::UpdateSql u;
    QStringList sets, values, where;
    for (const QString& c : columns) {
        sets.append(c + QStringLiteral(" = :") + c);
        values.append(QLatin1Char(':') + c);
    }
    for (const QString& k : keys)
        where.append(k + QStringLiteral(" = :OLD_") + k);
    u.modifySql = {QStringLiteral("update ") + table + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")),
                   QStringLiteral("where ") + where.join(QStringLiteral(" and "))};
    u.insertSql = {QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   QStringLiteral("values (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
    u.deleteSql = {QStringLiteral("delete from ") + table, QStringLiteral("where ") + where.join(QStringLiteral(" and "))};
    return u;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString desk = QString::fromLocal8Bit(argv[2]);
    const int bills = QString::fromLocal8Bit(argv[3]).toInt();
    Messages seam;
    qz::ui::setSeam(&seam);
    try {
        qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), QString::fromLocal8Bit(argv[1]),
                                              qz::Database::OpenMode::Existing);
        qz::UpdateSql billSql = statementsOf(QStringLiteral("T_BILL"), {QStringLiteral("BILL_NO"), QStringLiteral("DESK")},
                                             {QStringLiteral("BILL_NO")});
        qz::UpdateSql lineSql = statementsOf(QStringLiteral("T_BILL_LINE"), {QStringLiteral("BILL_NO"), QStringLiteral("LINE_NO")},
                                             {QStringLiteral("BILL_NO"), QStringLiteral("LINE_NO")});
        TInsertDataArray billRules{{QStringLiteral("BILL_NO"), QStringLiteral("单号"), {}, 10, {}, {}, QStringLiteral("Y"), QStringLiteral("B")}};
        TInsertDataArray lineRules{{QStringLiteral("LINE_NO"), QStringLiteral("行号"), QStringLiteral("BILL_NO = :BILL"), 3, {}, {},
                                    QStringLiteral("C"), {}}};
        TQZQuery bill, lines;
        bill.SetTableName(QStringLiteral("T_BILL"));
        lines.SetTableName(QStringLiteral("T_BILL_LINE"));
        for (TQZQuery* q : {&bill, &lines}) {
            q->setSql(QStringLiteral("SELECT * FROM ") + q->TableName() + QStringLiteral(" WHERE 1 = 0"));
            q->setCachedUpdates(true);
            q->YearMonth = QStringLiteral("202612");
        }
        bill.setUpdateObject(&billSql);
        lines.setUpdateObject(&lineSql);
        bill.SetInsertData(&billRules);
        lines.SetInsertData(&lineRules);
        bill.OpenData();
        lines.OpenData();
        for (int i = 0; i < bills; ++i) {
            // The number is shown when the bill is added, long before the save.
            bill.AddRecord();
            bill.fieldByName(QStringLiteral("DESK"))->setAsString(desk);
            for (int attempt = 0;; ++attempt) {
                try {
                    qz::Transaction tx(db);
                    bill.SaveRecord();
                    lineRules[0].WhereParams = {{QStringLiteral("BILL"), bill.fieldByName(QStringLiteral("BILL_NO"))->asString()}};
                    for (int line = 0; line < 2; ++line) {
                        lines.AddRecord();
                        lines.fieldByName(QStringLiteral("BILL_NO"))->setAsString(bill.fieldByName(QStringLiteral("BILL_NO"))->asString());
                        lines.SaveRecord();
                    }
                    tx.commit();
                    break;
                } catch (const qz::EDBEngineError& e) {
                    // The other desk holds the file (SQLite): again.
                    if (e.kind() != qz::DbErrorKind::Busy || attempt > 2000 || bill.state() != qz::DataSetState::Insert)
                        throw;
                    QThread::msleep(2);
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s %s\n", e.what(), qPrintable(seam.texts.join(QLatin1Char('|'))));
        return 1;
    }
    if (!seam.texts.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(seam.texts.join(QLatin1Char('|'))));
        return 1;
    }
    return 0;
}
