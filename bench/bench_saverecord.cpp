// Saving 10,000 new records one by one through the data-set component's own
// statements (id rule, counter rule, uniqueness check, one transaction each).
// Reports records per second.
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZUi.h"
#include "TQZQuery.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRecords = 10000;

// No dialogs in a benchmark: any message is answered at once.
class SilentSeam : public qz::ui::Seam {
public:
    int message(const qz::ui::Message&) override
    {
        ++count;
        return qz::ui::Yes;
    }
    int count = 0;
};

void BM_SaveRecord(benchmark::State& state)
{
    SilentSeam seam;
    qz::ui::setSeam(&seam);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("data/bench.db"));
        qz::declareSchemas();
        qz::Alias::setOverride(file);
        qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), file);
        db.exec(QStringLiteral("CREATE TABLE BENCH_ORDER (ORDER_RECORD_ID VARCHAR(14) PRIMARY KEY, ORDER_ID VARCHAR(20), "
                               "CLIENT_NAME VARCHAR(60), ORDER_MONEY NUMERIC, ORDER_DATE DATE, STATUS VARCHAR(10), "
                               "CREATE_NAME VARCHAR(20), CREATE_DATE DATE)"));
        db.exec(QStringLiteral("CREATE INDEX BENCH_ORDER_ID ON BENCH_ORDER (ORDER_ID)"));
        {
            TQZQuery q;
            q.SetTableName(QStringLiteral("BENCH_ORDER"));
            q.setCachedUpdates(true);
            qz::UpdateSql upd;
            upd.modifySql = {QStringLiteral("update BENCH_ORDER"), QStringLiteral("set"),
                             QStringLiteral("  ORDER_RECORD_ID = :ORDER_RECORD_ID,"), QStringLiteral("  ORDER_ID = :ORDER_ID,"),
                             QStringLiteral("  CLIENT_NAME = :CLIENT_NAME,"), QStringLiteral("  ORDER_MONEY = :ORDER_MONEY,"),
                             QStringLiteral("  ORDER_DATE = :ORDER_DATE,"), QStringLiteral("  STATUS = :STATUS,"),
                             QStringLiteral("  CREATE_NAME = :CREATE_NAME,"), QStringLiteral("  CREATE_DATE = :CREATE_DATE"),
                             QStringLiteral("where"), QStringLiteral("  ORDER_RECORD_ID = :OLD_ORDER_RECORD_ID")};
            upd.insertSql = {QStringLiteral("insert into BENCH_ORDER"),
                             QStringLiteral("(ORDER_RECORD_ID, ORDER_ID, CLIENT_NAME, ORDER_MONEY, ORDER_DATE, STATUS, CREATE_NAME, CREATE_DATE)"),
                             QStringLiteral("values (:ORDER_RECORD_ID, :ORDER_ID, :CLIENT_NAME, :ORDER_MONEY, :ORDER_DATE, :STATUS, "
                                            ":CREATE_NAME, :CREATE_DATE)")};
            q.setUpdateObject(&upd);
            q.YearMonth = QStringLiteral("202605");
            TInsertDataArray rules(4);
            rules[0].FieldName = QStringLiteral("ORDER_RECORD_ID"), rules[0].Kind = QStringLiteral("T"), rules[0].Prefix = QStringLiteral("O");
            rules[1].FieldName = QStringLiteral("ORDER_ID"), rules[1].Kind = QStringLiteral("Y"), rules[1].Width = 10;
            rules[2].FieldName = QStringLiteral("STATUS"), rules[2].Kind = QStringLiteral("A"), rules[2].Value = QStringLiteral("未审核");
            rules[3].FieldName = QStringLiteral("CREATE_NAME"), rules[3].Kind = QStringLiteral("A"), rules[3].Value = QStringLiteral("管理员");
            TCheckDataArray checks(1);
            checks[0].Fields[0] = {QStringLiteral("ORDER_ID"), QStringLiteral("ORDER_ID"), {}, {}, QStringLiteral("C")};
            checks[0].TriggerField = QStringLiteral("ORDER_ID");
            checks[0].SqlPrefix = QStringLiteral("SELECT ORDER_ID FROM BENCH_ORDER WHERE ");
            checks[0].FailWhenFound = true;
            checks[0].Message = QStringLiteral("订单编号重复");
            q.SetInsertData(&rules);
            q.SetCheckData(&checks);
            q.OpenData();
            state.ResumeTiming();
            for (int i = 0; i < kRecords; ++i) {
                q.AddRecord();
                q.fieldByName(QStringLiteral("CLIENT_NAME"))->setAsString(QStringLiteral("客户公司%1").arg(i));
                q.fieldByName(QStringLiteral("ORDER_MONEY"))->setAsFloat(i * 1.25);
                q.fieldByName(QStringLiteral("ORDER_DATE"))->setAsString(QStringLiteral("2026-05-06"));
                q.SaveRecord();
            }
            state.PauseTiming();
            if (db.scalar(QStringLiteral("SELECT count(*) FROM BENCH_ORDER")).toInt() != kRecords || seam.count != 0)
                state.SkipWithError("not every record was saved");
        }
        qz::Database::close(QString::fromLatin1(qz::kDatabaseName));
        qz::Alias::setOverride({});
        state.ResumeTiming();
    }
    qz::ui::setSeam(nullptr);
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["records_per_s"] = benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
