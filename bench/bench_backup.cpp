// Backup and restore of a 200 MB folder (half compressible text, half random
// bytes) with one worker thread and with all cores, against `gzip -1` and
// `gzip -d` on the same bytes in the same run. Reports MB/s and the ratio to gzip.
#include "TQZBackupFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Measures TQZBackupFile against gzip on the same generated bytes. data() builds the folder once
// and also writes its contents as one joined file, because gzip is given a single file and the
// backup a folder. The benchmarks lean on their order: BM_Gzip1 leaves the .gz file that BM_Gunzip
// reads, and the two gzip speeds pass through globals to the backup and restore runs, which leave
// out the ratio while they are 0. Each measured body runs inside timeMBps, which times it by hand.
constexpr int kFiles = 40;
constexpr qint64 kFileSize = 5 * 1024 * 1024; // 40 x 5 MiB = 200 MiB
// Decimal megabytes: 40 x 5,242,880 = 209,715,200 bytes, which gives 209.7.
constexpr double kMegabytes = double(kFiles) * double(kFileSize) / 1e6;

// QTemporaryDir removes its folder with all contents when it is destroyed, so the files of the
// runs belong under dir.
struct Data {
    QTemporaryDir dir;
    QString source, joined, archive, restored;
};

// Quick generation: words drawn by xorshift for text, xorshift words for noise.
Data& data()
{
    // The first benchmark to call this pays for building the data, before its timed loop starts.
    static std::unique_ptr<Data> d;
    if (d)
        return *d;
    d = std::make_unique<Data>();
    d->source = d->dir.filePath(QStringLiteral("data"));
    d->joined = d->dir.filePath(QStringLiteral("joined.bin"));
    d->archive = d->dir.filePath(QStringLiteral("bench.bak"));
    d->restored = d->dir.filePath(QStringLiteral("restored"));
    QDir().mkpath(d->source);
    QFile joined(d->joined);
    joined.open(QIODevice::WriteOnly);
    static const char* words[] = {"客户", "订单", "产品", "发货", "收款", "order", "client", "amount", "2014-05-01",
                                  "已审核", "未审核", "12.50", "box", "pcs", "north", "region", "price", "tax"};
    // The fixed start value gives the same files on each run. It must not be 0, since xorshift
    // would then yield nothing but zeros.
    quint64 x = 0x9E3779B97F4A7C15ull;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    QByteArray buf(int(kFileSize), Qt::Uninitialized);
    for (int i = 0; i < kFiles; ++i) {
        // Files with even numbers get text and those with odd numbers get noise, 20 of each.
        if (i % 2 == 0) {
            qsizetype at = 0;
            while (at < buf.size()) {
                const char* w = words[next() % (sizeof(words) / sizeof(*words))];
                // The last word is cut where the buffer ends, so a text file has exactly kFileSize
                // bytes.
                for (const char* p = w; *p && at < buf.size(); ++p)
                    buf[at++] = *p;
                if (at < buf.size())
                    buf[at++] = (next() & 7) == 0 ? '\n' : ' ';
            }
        } else {
            auto* p = reinterpret_cast<quint64*>(buf.data());
            // The size is a multiple of 8, so 655,360 words fill the buffer with no tail left
            // over.
            for (qsizetype k = 0; k < buf.size() / 8; ++k)
                p[k] = next();
        }
        QFile f(d->source + QStringLiteral("/file%1.db").arg(i, 2, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write(buf);
        // joined is flushed and closed when it leaves scope at the return, before gzip reads it.
        joined.write(buf);
    }
    return *d;
}

double gzipMBps = 0, gunzipMBps = 0;

bool haveGzip() { return std::system("gzip --version > /dev/null 2>&1") == 0; }

template <typename F>
double timeMBps(benchmark::State& state, F&& body)
{
    // Needs UseManualTime on the benchmark, as only the body is clocked. With three runs of 2 s
    // each the result is 209.7 x 3 / 6 = 104.9 MB/s.
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body(state);
        const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
        total += dt.count();
        state.SetIterationTime(dt.count());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * kFiles * kFileSize);
    const double mbps = kMegabytes * double(state.iterations()) / total;
    state.counters["MB/s"] = mbps;
    return mbps;
}

void runShell(benchmark::State& state, const QString& command)
{
    if (std::system(command.toLocal8Bit().constData()) != 0)
        state.SkipWithError("gzip failed");
}

void BM_Gzip1(benchmark::State& state)
{
    Data& d = data();
    if (!haveGzip()) {
        state.SkipWithError("gzip is not installed");
        return;
    }
    // With -c gzip writes to the redirected file and leaves its input in place for the next
    // iteration; without it, joined.bin would be replaced.
    const QString cmd = QStringLiteral("gzip -1 -c '%1' > '%1.gz'").arg(d.joined);
    gzipMBps = timeMBps(state, [&](benchmark::State& s) { runShell(s, cmd); });
}

void BM_Gunzip(benchmark::State& state)
{
    Data& d = data();
    if (!haveGzip()) {
        state.SkipWithError("gzip is not installed");
        return;
    }
    // Unpacks to a third name, so neither joined.bin nor the .gz is touched between iterations.
    const QString cmd = QStringLiteral("gzip -d -c '%1.gz' > '%1.out'").arg(d.joined);
    gunzipMBps = timeMBps(state, [&](benchmark::State& s) { runShell(s, cmd); });
    QFile::remove(d.joined + QStringLiteral(".out"));
}

void BM_Backup(benchmark::State& state)
{
    Data& d = data();
    TQZBackupFile b;
    b.WorkerThreads = int(state.range(0));
    const double mbps = timeMBps(state, [&](benchmark::State& s) {
        if (!b.Backup(d.source, d.archive, true))
            s.SkipWithError("backup failed");
    });
    // Above 1 the backup is faster than gzip: 400 MB/s against 100 gives 4.
    if (gzipMBps > 0)
        state.counters["x_gzip"] = mbps / gzipMBps;
}

void BM_Restore(benchmark::State& state)
{
    Data& d = data();
    TQZBackupFile b;
    // The archive is missing when this benchmark is run alone through a filter. It is then made
    // here, outside the timed loop.
    if (!QFile::exists(d.archive) && !b.Backup(d.source, d.archive, true)) {
        state.SkipWithError("backup failed");
        return;
    }
    b.WorkerThreads = int(state.range(0));
    const double mbps = timeMBps(state, [&](benchmark::State& s) {
        if (!b.Restore(d.archive, d.restored))
            s.SkipWithError("restore failed");
    });
    if (gunzipMBps > 0)
        state.counters["x_gunzip"] = mbps / gunzipMBps;
}

// hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1. The
// constant has to stand above the BENCHMARK lines, which read it during static initialisation in
// order of definition.
const int kAllCores = int(std::max(1u, std::thread::hardware_concurrency()));

} // namespace

// gzip first: the archive runs report their ratio to it.
BENCHMARK(BM_Gzip1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Backup)->Arg(1)->Arg(kAllCores)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Gunzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Restore)->Arg(1)->Arg(kAllCores)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
