// A desk saving bills through the data-set component: a bill's number is a
// year counter shown when the bill is added, its two lines count within the
// bill, and bill and lines are written in one transaction. Run twice at once
// by the two-desk test; prints nothing and returns 0 when every bill was saved.
#include "../../common/DeskProgram.h"
#include "TQZQuery.h"

namespace {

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
    return qz::test::runDesk(argc, argv, [](qz::Database& db, const QString& desk, int bills) {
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
            qz::test::saveWhileBusy(
                [&] {
                    qz::Transaction tx(db);
                    bill.SaveRecord();
                    lineRules[0].WhereParams = {{QStringLiteral("BILL"), bill.fieldByName(QStringLiteral("BILL_NO"))->asString()}};
                    for (int line = 0; line < 2; ++line) {
                        lines.AddRecord();
                        lines.fieldByName(QStringLiteral("BILL_NO"))->setAsString(bill.fieldByName(QStringLiteral("BILL_NO"))->asString());
                        lines.SaveRecord();
                    }
                    tx.commit();
                },
                [&] { return bill.state() == qz::DataSetState::Insert; });
        }
    });
}
