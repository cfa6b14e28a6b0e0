// The backup archive: exact bytes of the format, round trips through files,
// volumes and streams, the restore modes, and a reader that trusts nothing.
#include "QZBackupFormat.h"
#include "QZText.h"
#include "TQZBackupFile.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <random>

using namespace qz;
using qz::test::readFile;

namespace {

// The standard fixes the output of mt19937 for a given seed, so the same n and seed give the same
// bytes on every run. Such data does not shrink under zlib, which brings out raw blocks and
// predictable volume sizes.
QByteArray randomBytes(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(gen() & 0xFF);
    return b;
}

// Repetitive text that zlib shrinks well, the counterpart of randomBytes(). The loop overshoots by
// part of a line and left() cuts the result to exactly n bytes.
QByteArray textBytes(int n)
{
    QByteArray b;
    for (int i = 0; b.size() < n; ++i)
        b += "line " + QByteArray::number(i) + " of the sales ledger, client " + QByteArray::number(i % 97) + "\n";
    return b.left(n);
}

QDateTime when(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// The default date has an even second because the archive stores DOS times in steps of two:
// 09:30:20 comes back as it was, 09:30:21 would not.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = when(2014, 5, 1, 9, 30, 20))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // Bytes still in the buffer would be written on closing, after the date was set, and would
    // give the file the current time again.
    f.flush();
    f.setFileTime(modified, QFileDevice::FileModificationTime);
}


// Hidden files are listed too, so a staging file with a leading dot would show up. Folders are
// left out, which is why Src and dst never appear when the tests list their parent.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Little-endian builder for archives made by hand.
struct Bytes {
    QByteArray b;
    // Each call returns the builder itself, so an archive can be written as one chain in the order
    // of its fields.
    Bytes& i32(qint32 v)
    {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
        return *this;
    }
    Bytes& raw(const QByteArray& x)
    {
        b += x;
        return *this;
    }
    // A length followed by that many bytes. It serves for titles and names and also for a
    // compressed block, whose positive length has the same layout.
    Bytes& text(const QByteArray& x) { return i32(qint32(x.size())).raw(x); }
    // The size 4 is given because the mark ends in a NUL byte, at which the constructor without a
    // size would stop.
    Bytes& mark() { return raw(QByteArray("EC2\0", 4)); }
    // Title length 0, total bytes and file count: 12 bytes in all. The defaults fit an archive of
    // one file holding "abc".
    Bytes& header(qint32 total = 3, qint32 count = 1) { return i32(0).i32(total).i32(count); }
};

// zlib level 1 of "abc" (fixed Huffman block, Adler-32 0x024D0127).
const QByteArray kAbcStream = QByteArray::fromHex("78014b4c4a0600024d0127");

// What a reader sees of one archive: entry names and each run's block lengths.
struct Entry {
    QByteArray name;
    qint32 date = 0;
    // One inner list per run; a file cut by volume changes has one run in each volume it touches.
    // A negative length marks a raw block, a positive one a zlib stream.
    QList<QList<qint32>> runs;
};
struct Parsed {
    QByteArray title;
    qint32 total = 0, count = 0;
    QList<Entry> entries;
    // Set when the closing zero is read, which tells a finished archive from one whose bytes
    // merely ran out.
    bool ended = false;
};

// Walks the format without help from the component, so a mistake made alike in its writer and its
// reader still shows. It takes whole archives, with the volumes listed in order, and does not
// check lengths against the data left.
Parsed parseVolumes(const QStringList& files)
{
    Parsed p;
    int vol = 0;
    QByteArray data = readFile(files[vol]);
    qsizetype at = 0;
    // data and at are captured by reference, so after a volume change the same lambda reads on in
    // the next file.
    auto i32 = [&]() {
        const qint32 v = qFromLittleEndian<qint32>(data.constData() + at);
        at += 4;
        return v;
    };
    auto run = [&](Entry& e) {
        EXPECT_EQ(data.mid(at, 4), QByteArray("EC2\0", 4));
        at += 4;
        QList<qint32> lens;
        // A length of 0 closes the run, so an empty file is a mark followed directly by 0.
        for (qint32 len = i32(); len != 0; len = i32()) {
            lens.append(len);
            // The sign tells the kind of block and not its size: after -16384 there are 16384
            // bytes to skip.
            at += len < 0 ? -len : len;
        }
        e.runs.append(lens);
    };
    const qint32 tl = i32();
    p.title = data.mid(at, tl);
    at += tl;
    p.total = i32();
    p.count = i32();
    while (at < data.size()) {
        const qint32 nl = i32();
        // A name is never empty, so length 0 in its place means the end of the archive.
        if (nl == 0) {
            p.ended = true;
            break;
        }
        const QByteArray name = data.mid(at, nl);
        at += nl;
        // A volume change has a name but no date. The next volume opens at once with a run mark,
        // without a header, and that run continues the file last entered.
        if (name.startsWith("NEXT:DISK")) {
            EXPECT_EQ(at, data.size()) << "a volume entry ends its volume";
            data = readFile(files[++vol]);
            at = 0;
            run(p.entries.last());
            continue;
        }
        Entry e;
        e.name = name;
        e.date = i32();
        run(e);
        p.entries.append(e);
    }
    return p;
}

QByteArray storedName(const QString& path) { return toGb(backup::storedNameOf(path)); }

class BackupFileTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are initialised from it, in the order of
    // declaration.
    QTemporaryDir dir;
    // Takes the message boxes of the component, records them and gives the scripted answers, so no
    // test waits for a user.
    test::ScriptedSeam seam;
    // The capital letter is there to show that stored names are turned to lower case along the
    // whole path, folders included.
    QString src = dir.filePath(QStringLiteral("Src"));
    QString dst = dir.filePath(QStringLiteral("dst"));
    QString archive = dir.filePath(QStringLiteral("d.bak"));
    QList<QPair<int, QString>> errors;

    void SetUp() override
    {
        QDir().mkpath(src);
        QDir().mkpath(dst);
    }
    // A component that records its errors instead of showing them.
    void recordErrors(TQZBackupFile& b)
    {
        // With this handler set the errors no longer reach seam; a test therefore checks either
        // errors or seam.messages for them.
        b.OnError = [this](TQZBackupFile&, int code, const QString& text) { errors.append({code, text}); };
    }
    // Restores `bytes` as an archive into dst; the error texts reported.
    QStringList restoreBytes(const QByteArray& bytes, int threads = 1)
    {
        // Overwrites d.bak on each call, so one test can try many archives in turn.
        QFile f(archive);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        TQZBackupFile b;
        b.WorkerThreads = threads;
        // Cleared so that the texts returned belong to this restore alone. The call below expects
        // a refusal, so the helper is not for valid archives.
        seam.clear();
        EXPECT_FALSE(b.Restore(archive, dst));
        return seam.texts();
    }
};

TEST_F(BackupFileTest, OneFileArchiveHasTheFormatsExactBytes)
{
    const QString file = src + QStringLiteral("/A.txt");
    writeFile(file, "abc", when(2014, 5, 1, 9, 30, 20));
    TQZBackupFile b;
    b.BackupTitle = QStringLiteral("某公司");
    ASSERT_TRUE(b.Backup(src + QLatin1Char('/'), archive, true));

    // The expected name is folded by hand, A to Z alone, instead of by storedName(), so the check
    // does not rest on the code under test.
    QByteArray name = QFileInfo(file).absoluteFilePath().toUtf8();
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    // The date word by word: 2014 - 1980 = 34, and 34 * 512 + 5 * 32 + 1 = 0x44A1; 9 * 2048 + 30 *
    // 32 + 20 / 2 = 0x4BCA. The stream takes 11 bytes for 3 of data and is still stored
    // compressed.
    const QByteArray expected = Bytes()
                                    .text(QByteArray::fromHex("c4b3b9abcbbe")) // 某公司 in GB2312
                                    .i32(3)                                    // total bytes
                                    .i32(1)                                    // files
                                    .text(name)
                                    .i32(qint32(0x44A14BCA)) // 2014-05-01 09:30:20 as DOS date-time
                                    .mark()
                                    .text(kAbcStream)
                                    .i32(0)  // end of run
                                    .i32(0)  // end of archive
                                    .b;
    // Compared as hex so that a failure prints bytes that can be read and set side by side.
    EXPECT_EQ(readFile(archive).toHex(), expected.toHex());
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("d.bak")}) << "no .part left behind";

    ASSERT_TRUE(b.Restore(archive, dst));
    EXPECT_EQ(readFile(dst + QStringLiteral("/a.txt")), QByteArray("abc"));
    EXPECT_EQ(QFileInfo(dst + QStringLiteral("/a.txt")).lastModified(), when(2014, 5, 1, 9, 30, 20));
}

// The sizes pick out the kinds of block: nothing, a few bytes, a short block that does not shrink,
// a full block that does not shrink, and text spread over several blocks.
TEST_F(BackupFileTest, FolderRoundTripKeepsBytesDatesAndBlockKinds)
{
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("empty.db"), QByteArray()},
        {QStringLiteral("abc.db"), QByteArray("abc")},
        {QStringLiteral("r1000.db"), randomBytes(1000, 1)},
        {QStringLiteral("r16384.db"), randomBytes(16384, 2)},
        {QStringLiteral("t40k.db"), textBytes(40 * 1024)},
        {QStringLiteral(".hidden"), QByteArray("h")},
    };
    // The seconds run 58, 56, 54 and so on: each file has its own date, and each is even so that
    // the two-second steps lose nothing.
    for (int i = 0; i < files.size(); ++i)
        writeFile(src + QLatin1Char('/') + files[i].first, files[i].second, when(2020, 2, 29, 23, 59, 58 - 2 * i));

    // The archive made with one thread, kept to be compared with the one made with eight. Blocks
    // finished out of order must still be written in order.
    QByteArray single;
    for (int threads : {1, 8}) {
        TQZBackupFile b;
        b.WorkerThreads = threads;
        ASSERT_TRUE(b.Backup(src, archive, true));
        if (threads == 1)
            single = readFile(archive);
        else
            EXPECT_TRUE(readFile(archive) == single) << "worker threads change no byte";
    }

    const Parsed p = parseVolumes({archive});
    ASSERT_TRUE(p.ended);
    EXPECT_EQ(p.count, files.size());
    // The total counts the bytes before compression: 3 + 1000 + 16384 + 40960 + 1 = 58348, with
    // nothing for the empty file.
    EXPECT_EQ(p.total, 3 + 1000 + 16384 + 40 * 1024 + 1);
    QHash<QString, QList<qint32>> blocks;
    for (const Entry& e : p.entries) {
        ASSERT_EQ(e.runs.size(), 1);
        blocks.insert(QFileInfo(QString::fromUtf8(e.name)).fileName(), e.runs[0]);
    }
    EXPECT_TRUE(blocks.value(QStringLiteral("empty.db")).isEmpty());
    ASSERT_EQ(blocks.value(QStringLiteral("r1000.db")).size(), 1);
    // A stream may outgrow its source as long as it keeps within 16384 bytes, so 1000 random bytes
    // stay compressed and the length is positive.
    EXPECT_GT(blocks.value(QStringLiteral("r1000.db"))[0], 1000) << "a stream longer than its source still fits";
    // A full block of random bytes would outgrow 16384 as a stream, so it is stored raw, with a
    // negative length.
    EXPECT_EQ(blocks.value(QStringLiteral("r16384.db")), QList<qint32>{-16384});
    const QList<qint32> text = blocks.value(QStringLiteral("t40k.db"));
    // 40960 bytes are cut into blocks of 16384, 16384 and 8192.
    ASSERT_EQ(text.size(), 3);
    for (qint32 len : text)
        EXPECT_GT(len, 0);

    for (int threads : {1, 8}) {
        // The whole target folder goes, so the restore has to make it again, and files of the
        // previous pass cannot stand in for missing ones.
        QDir(dst).removeRecursively();
        TQZBackupFile b;
        b.WorkerThreads = threads;
        ASSERT_TRUE(b.Restore(archive, dst));
        for (int i = 0; i < files.size(); ++i) {
            const QString out = dst + QLatin1Char('/') + files[i].first;
            EXPECT_EQ(readFile(out), files[i].second) << files[i].first.toStdString();
            EXPECT_EQ(QFileInfo(out).lastModified(), when(2020, 2, 29, 23, 59, 58 - 2 * i));
        }
        EXPECT_EQ(namesIn(dst).size(), files.size()) << "no staging file left";
    }
}

// Src then holds the old d.bak beside the new D.BAK. Neither may enter the archive: the name is
// compared without regard to case.
TEST_F(BackupFileTest, ArchiveInsideTheSourceFolderIsNotArchived)
{
    writeFile(src + QStringLiteral("/a.db"), "abc");
    writeFile(src + QStringLiteral("/d.bak"), "old archive");
    TQZBackupFile b;
    ASSERT_TRUE(b.Backup(src, src + QStringLiteral("/D.BAK"), true));
    const Parsed p = parseVolumes({src + QStringLiteral("/D.BAK")});
    ASSERT_EQ(p.entries.size(), 1) << "d.bak matches D.BAK in lower case";
    EXPECT_TRUE(p.entries[0].name.endsWith("/a.db"));
}

TEST_F(BackupFileTest, VolumesFollowEachOtherAndRestoreWhole)
{
    const QByteArray big = randomBytes(80000, 7);
    writeFile(src + QStringLiteral("/big.db"), big, when(2013, 12, 31, 8, 0, 0));
    writeFile(src + QStringLiteral("/small.db"), "abc");
    TQZBackupFile b;
    // big.db makes five blocks, four of 16384 bytes and one of 14464. At most two full ones fit
    // into 40000 bytes, so it needs three volumes: 2 + 2 + 1.
    b.MaxSize = 40000;
    QList<int> asked;
    b.OnNeedDisk = [&](TQZBackupFile&, quint16 id, bool& cont) {
        asked.append(id);
        cont = true;
    };
    ASSERT_TRUE(b.Backup(src, archive, true));
    // The first volume is written without asking; the handler hears of numbers 2 and 3 alone.
    EXPECT_EQ(asked, (QList<int>{2, 3}));
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"d.002", "d.003", "d.bak"}));
    for (const QString& v : {QStringLiteral("d.bak"), QStringLiteral("d.002")})
        EXPECT_LE(QFileInfo(dir.filePath(v)).size(), 40000);

    const Parsed p = parseVolumes({archive, dir.filePath("d.002"), dir.filePath("d.003")});
    ASSERT_TRUE(p.ended);
    ASSERT_EQ(p.entries.size(), 2);
    // One run per volume, all joined by parseVolumes() under the one entry of big.db, whose name
    // and date are stored once.
    EXPECT_EQ(p.entries[0].runs.size(), 3) << "big.db is cut by two volume changes";

    // Without a handler the reader asks with the message box.
    b.OnNeedDisk = nullptr;
    // The backup asked through its handler, so the two messages counted below come from this
    // restore.
    ASSERT_TRUE(b.Restore(archive, dst));
    EXPECT_EQ(readFile(dst + QStringLiteral("/big.db")), big);
    EXPECT_EQ(QFileInfo(dst + QStringLiteral("/big.db")).lastModified(), when(2013, 12, 31, 8, 0, 0));
    EXPECT_EQ(readFile(dst + QStringLiteral("/small.db")), QByteArray("abc"));
    ASSERT_EQ(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("请插入一个空白的磁盘2并且按《确定》按钮继续。"));
    EXPECT_EQ(seam.messages[1].text, QStringLiteral("请插入一个空白的磁盘3并且按《确定》按钮继续。"));
    EXPECT_EQ(seam.messages[0].buttons, ui::OkCancel);
}

TEST_F(BackupFileTest, RefusedDiskLeavesNoArchiveAndNoMessage)
{
    writeFile(src + QStringLiteral("/big.db"), randomBytes(80000, 7));
    TQZBackupFile b;
    b.MaxSize = 40000;
    // The first volume is already full when the question comes. Cancel must take that part away
    // again, and as the user's own choice it brings no error message.
    seam.answers = {ui::Cancel};
    EXPECT_FALSE(b.Backup(src, archive, true));
    EXPECT_EQ(seam.messages.size(), 1u) << "only the question";
    EXPECT_TRUE(namesIn(dir.path()).isEmpty());
}

TEST_F(BackupFileTest, AMissingVolumeIsNamedUntilItIsThereOrTheUserGivesUp)
{
    const QByteArray big = randomBytes(80000, 7);
    writeFile(src + QStringLiteral("/big.db"), big);
    TQZBackupFile b;
    b.MaxSize = 40000;
    b.OnNeedDisk = [](TQZBackupFile&, quint16, bool& cont) { cont = true; };
    // The handler agrees to every disk here and is then taken off, so that the restore asks
    // through seam.
    ASSERT_TRUE(b.Backup(src, archive, true));
    b.OnNeedDisk = nullptr;
    const QString second = dir.filePath(QStringLiteral("d.002"));
    const QString away = dir.filePath(QStringLiteral("away"));
    ASSERT_TRUE(QFile::rename(second, away));

    const QString ask = QStringLiteral("请插入一个空白的磁盘2并且按《确定》按钮继续。");
    const QString missing = QStringLiteral("找不到备份文件的第2卷：") + second + QStringLiteral("\r\n") + ask;
    // Asked, then told what is missing until the user gives up: a failure that names the volume.
    seam.answers = {ui::Ok, ui::Ok, ui::Ok, ui::Cancel};
    // Four answers for four questions: OK to the first request, OK twice although the volume is
    // still missing, then Cancel. Unlike a cancelled backup this ends in an error message, since
    // the archive could not be read to its end.
    EXPECT_FALSE(b.Restore(archive, dst));
    EXPECT_EQ(seam.texts(), (QStringList{ask, missing, missing, missing, QStringLiteral("不能读备份的文件：") + second}));
    EXPECT_EQ(b.LastError(), TQZBackupFile::errReadArchive);
    // Part of big.db was already read from the first volume, yet nothing of it may stay in the
    // target folder.
    EXPECT_TRUE(namesIn(dst).isEmpty());

    // Put in place while the question is open, the volume is read on.
    struct PutBack : test::ScriptedSeam {
        QString from, to;
        // Moves the volume back at the moment the missing-volume message is up, as a user would.
        // The base class still records the message and answers it; with no answers scripted the
        // restore goes on.
        int message(const ui::Message& m) override
        {
            if (m.text.startsWith(QStringLiteral("找不到")))
                QFile::rename(from, to);
            return ScriptedSeam::message(m);
        }
    } putBack;
    putBack.from = away;
    putBack.to = second;
    EXPECT_TRUE(b.Restore(archive, dst));
    // The request for disk 3 follows directly, so volume 2 was taken up after a single complaint.
    EXPECT_EQ(putBack.texts(), (QStringList{ask, missing, QStringLiteral("请插入一个空白的磁盘3并且按《确定》按钮继续。")}));
    EXPECT_EQ(readFile(dst + QStringLiteral("/big.db")), big);
}

TEST_F(BackupFileTest, AFullDiskWhileRestoringSaysWritingFailedAndNamesTheFile)
{
    writeFile(src + QStringLiteral("/big.db"), randomBytes(300000, 3));
    writeFile(src + QStringLiteral("/small.db"), "abc");
    TQZBackupFile b;
    ASSERT_TRUE(b.Backup(src, archive, true));
    seam.clear();
    {
        // The limit lies below the 300000 bytes of big.db, so writing breaks off part way. It
        // covers the restore alone, because the archive itself is larger than the limit.
        test::FileSizeLimit full(100000);
        EXPECT_FALSE(b.Restore(archive, dst));
    }
    // The message gives the final name of the file, not that of a staged copy.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("不能写文件：") + QDir(dst).filePath(QStringLiteral("big.db"))});
    // A failed write carries the same code as a failed read of a file; the text tells the two
    // apart.
    EXPECT_EQ(b.LastError(), TQZBackupFile::errReadFile);
    // The failure of big.db also keeps small.db out: a restore puts all files in place or none.
    EXPECT_TRUE(namesIn(dst).isEmpty());
}

TEST_F(BackupFileTest, RestoreModesDecideByPresenceAndDate)
{
    const QDateTime stored = when(2014, 5, 1, 9, 30, 20);
    writeFile(src + QStringLiteral("/f.db"), "new", stored);
    TQZBackupFile b;
    ASSERT_TRUE(b.Backup(src, archive, true));

    // The state of the file in the target folder, its date seen against the one in the archive.
    enum Target { Missing, Earlier, Equal, Later };
    struct Case {
        TRestoreMode mode;
        Target target;
        bool restored;
    };
    // The two rmNewer modes need an archive date later than the target's; an equal date leaves the
    // target alone. They differ on a missing file: rmNewer restores it, rmExistingNewer does not.
    const Case cases[] = {
        {TRestoreMode::rmAll, Missing, true},           {TRestoreMode::rmAll, Later, true},
        {TRestoreMode::rmNoOverwrite, Missing, true},   {TRestoreMode::rmNoOverwrite, Earlier, false},
        {TRestoreMode::rmNewer, Missing, true},         {TRestoreMode::rmNewer, Earlier, true},
        {TRestoreMode::rmNewer, Equal, false},          {TRestoreMode::rmNewer, Later, false},
        {TRestoreMode::rmExisting, Missing, false},     {TRestoreMode::rmExisting, Later, true},
        {TRestoreMode::rmExistingNewer, Missing, false}, {TRestoreMode::rmExistingNewer, Earlier, true},
        {TRestoreMode::rmExistingNewer, Equal, false},  {TRestoreMode::rmExistingNewer, Later, false},
    };
    const QString target = dst + QStringLiteral("/f.db");
    for (const Case& c : cases) {
        QFile::remove(target);
        // An hour either way is far beyond the two-second steps of the stored date, so rounding
        // cannot turn one case into another.
        if (c.target != Missing)
            writeFile(target, "old", stored.addSecs(c.target == Earlier ? -3600 : c.target == Later ? 3600 : 0));
        b.RestoreMode = c.mode;
        // Skipping the file is a success too; the contents below show what the mode decided.
        EXPECT_TRUE(b.Restore(archive, dst));
        const QByteArray expected = c.restored ? "new" : c.target == Missing ? "" : "old";
        EXPECT_EQ(readFile(target), expected) << int(c.mode) << " " << int(c.target);
    }
}

TEST_F(BackupFileTest, RestoreEventsRenameVetoAndSeeTheOpenFile)
{
    writeFile(src + QStringLiteral("/a.db"), "abc");
    writeFile(src + QStringLiteral("/b.db"), "bbb");
    TQZBackupFile b;
    ASSERT_TRUE(b.Backup(src, archive, true));
    QList<qint64> sizes;
    // The handler gets the full target path and may change it, and may refuse the file through
    // doRestore. fa is the date as stored, in DOS form.
    b.OnRestoreFile = [&](TQZBackupFile&, QString& name, int fa, bool& doRestore) {
        EXPECT_EQ(fa, qint32(0x44A14BCA));
        if (name.endsWith(QStringLiteral("/a.db")))
            name = dst + QStringLiteral("/renamed.db");
        else
            doRestore = false;
    };
    // Not called for the refused b.db, whose name would fail the check here. The stream is still
    // open and stands behind the last byte written, at 3 for "abc".
    b.OnFileRestored = [&](TQZBackupFile&, QString& name, QIODevice& stream) {
        EXPECT_EQ(name, dst + QStringLiteral("/renamed.db"));
        sizes.append(stream.pos());
    };
    ASSERT_TRUE(b.Restore(archive, dst));
    EXPECT_EQ(namesIn(dst), QStringList{QStringLiteral("renamed.db")});
    EXPECT_EQ(sizes, QList<qint64>{3});
}

TEST_F(BackupFileTest, FileListComesFirstAndIsNeverRestored)
{
    writeFile(src + QStringLiteral("/a.db"), "abc", when(2014, 5, 1, 9, 30, 20));
    TQZBackupFile b;
    b.SaveFileID = true;
    ASSERT_TRUE(b.Backup(src, archive, true));
    // One line per file: stored name, tab, the DOS date as a decimal number, "=", size and CR LF.
    // Here the end of the line reads 1151421386=3.
    const QByteArray line = storedName(QFileInfo(src + QStringLiteral("/a.db")).absoluteFilePath()) + "\t"
        + QByteArray::number(0x44A14BCA) + "=3\r\n";
    const Parsed p = parseVolumes({archive});
    ASSERT_EQ(p.entries.size(), 2);
    EXPECT_EQ(p.entries[0].name, QByteArray("FILE:LIST"));
    // The list does not count as a file, but its bytes count in the total, so the two header
    // fields follow different rules.
    EXPECT_EQ(p.count, 1);
    EXPECT_EQ(p.total, 3 + line.size());
    ASSERT_TRUE(b.Restore(archive, dst));
    // The list is left out on restoring, although it stands in the archive like any other entry.
    EXPECT_EQ(namesIn(dst), QStringList{QStringLiteral("a.db")});
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("d.bak")}) << "no list file left";

    // The list's text is the entry's data: one zlib stream.
    const QByteArray bytes = readFile(archive);
    const qsizetype at = bytes.indexOf("FILE:LIST") + 9 + 4 + 4; // name, date, run mark
    const qint32 len = qFromLittleEndian<qint32>(bytes.constData() + at);
    ASSERT_GT(len, 0);
    char size[4];
    // qUncompress() expects the unpacked size as four big-endian bytes before the zlib stream. The
    // archive does not store them, so they are put in front here.
    qToBigEndian(qint32(line.size()), size);
    EXPECT_EQ(qUncompress(QByteArray(size, 4) + bytes.mid(at + 4, len)), line);
}

TEST_F(BackupFileTest, MaskWithSubFoldersGoesDepthFirstInAnyCase)
{
    writeFile(src + QStringLiteral("/top.DB"), "1");
    writeFile(src + QStringLiteral("/top.txt"), "2");
    writeFile(src + QStringLiteral("/sub/inner.db"), "3");
    writeFile(src + QStringLiteral("/sub/deeper/deep.db"), "4");
    TQZBackupFile b;
    // The "/s" after the mask asks for the sub-folders as well; the same mask without it finds
    // top.DB alone.
    const QStringList files = b.CollectFiles(src + QStringLiteral("/*.db /s"), archive, false);
    QStringList rel;
    for (const QString& f : files)
        rel.append(QDir(src).relativeFilePath(f));
    // The files of a deeper folder come before those of the folder that holds it, and "*.db" also
    // takes top.DB.
    EXPECT_EQ(rel, (QStringList{"sub/deeper/deep.db", "sub/inner.db", "top.DB"}));
    EXPECT_EQ(b.CollectFiles(src + QStringLiteral("/*.db"), archive, false).size(), 1);

    ASSERT_TRUE(b.Backup(src + QStringLiteral("/*.db /s"), archive, false));
    ASSERT_TRUE(b.Restore(archive, dst));
    // Folders are not rebuilt: files from three levels land side by side in dst under their base
    // names.
    EXPECT_EQ(namesIn(dst), (QStringList{"deep.db", "inner.db", "top.db"})) << "stored names are lower case";
}

TEST_F(BackupFileTest, StreamsCarryTheSameArchive)
{
    writeFile(src + QStringLiteral("/a.db"), textBytes(50000));
    TQZBackupFile b;
    ASSERT_TRUE(b.Backup(src, archive, true));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    b.OutputStream = &out;
    // Set after the file archive was made. The stream must still get the same bytes, with no
    // volume change in them.
    b.MaxSize = 20000; // a stream has one volume
    // The name ":STREAM" sends the archive to OutputStream instead of a file; Restore() takes
    // InputStream in the same way.
    ASSERT_TRUE(b.Backup(src, QStringLiteral(":STREAM"), true));
    // The stream belongs to the caller, so the component leaves it open.
    EXPECT_TRUE(out.isOpen());
    EXPECT_EQ(bytes, readFile(archive));

    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    b.InputStream = &in;
    ASSERT_TRUE(b.Restore(QStringLiteral(":STREAM"), dst));
    EXPECT_EQ(readFile(dst + QStringLiteral("/a.db")), textBytes(50000));
}

TEST_F(BackupFileTest, ProgressRunsFromZeroToHundredAndCanStop)
{
    writeFile(src + QStringLiteral("/a.db"), textBytes(3 * 16384));
    TQZBackupFile b;
    QList<QPair<QString, int>> calls;
    b.OnProgress = [&](TQZBackupFile&, const QString& name, TPercentage pct, bool&) {
        calls.append({QFileInfo(name).fileName(), pct});
    };
    ASSERT_TRUE(b.Backup(src, archive, true));
    // Three equal blocks give 33, 66 and 100, rounded down. The calls with an empty name frame the
    // whole job and belong to no file.
    EXPECT_EQ(calls, (QList<QPair<QString, int>>{{"", 0}, {"a.db", 33}, {"a.db", 66}, {"a.db", 100}, {"", 100}}));

    calls.clear();
    ASSERT_TRUE(b.Restore(archive, dst));
    // One call per block and one for the end of the run.
    EXPECT_EQ(calls, (QList<QPair<QString, int>>{{"a.db", 33}, {"a.db", 66}, {"a.db", 100}, {"a.db", 100}, {"", 100}}));

    // Stopping reports nothing, writes no archive and restores nothing.
    QFile::remove(dst + QStringLiteral("/a.db"));
    // Calls without a file name may pass, so the backup gets beyond its opening call and is
    // stopped at the first block, with work already begun.
    b.OnProgress = [&](TQZBackupFile&, const QString& name, TPercentage, bool& cont) { cont = name.isEmpty(); };
    EXPECT_FALSE(b.Restore(archive, dst));
    EXPECT_TRUE(namesIn(dst).isEmpty());
    // The archive of the first half has to go, or the empty listing below would say nothing about
    // the stopped backup.
    QFile::remove(archive);
    EXPECT_FALSE(b.Backup(src, archive, true));
    EXPECT_TRUE(namesIn(dir.path()).isEmpty());
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(BackupFileTest, ErrorsGoToTheHandlerOrTheErrorBox)
{
    writeFile(src + QStringLiteral("/a.db"), "abc");
    TQZBackupFile b;
    // The folder "missing" does not exist, and the backup does not make it: it fails to write its
    // archive.
    const QString nowhere = dir.filePath(QStringLiteral("missing/d.bak"));
    EXPECT_FALSE(b.Backup(src, nowhere, true));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("不能写备份的文件"));
    EXPECT_EQ(seam.messages[0].caption, QStringLiteral("错误信息"));
    EXPECT_EQ(b.LastError(), 4);

    recordErrors(b);
    QFile unreadable(src + QStringLiteral("/a.db"));
    unreadable.setPermissions(QFileDevice::Permissions());
    // Opening the file here tells whether the missing permissions have any effect; where they have
    // none, the checks below are passed over.
    if (!unreadable.open(QIODevice::ReadOnly)) { // root reads anything
        EXPECT_FALSE(b.Backup(src, archive, true));
        EXPECT_EQ(errors, (QList<QPair<int, QString>>{{1, QStringLiteral("不能读文件：") + unreadable.fileName()}}));
        EXPECT_EQ(b.LastErrorFile(), unreadable.fileName());
        EXPECT_FALSE(QFileInfo::exists(archive));
    }
    // Gives the owner access to the file again.
    unreadable.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A missing archive is no error; an empty target folder is refused.
    seam.clear();
    EXPECT_FALSE(b.Restore(dir.filePath(QStringLiteral("none.bak")), dst));
    EXPECT_TRUE(seam.messages.empty());
    // No archive was made in this test, so the exception also shows that the empty folder is
    // looked at before the missing archive, which would just give false.
    EXPECT_THROW(b.Restore(archive, QString()), Error);
}

// Each damage of a valid archive is refused with its message, and the target
// folder stays exactly as it was.
TEST_F(BackupFileTest, DamagedArchivesAreRefusedAndChangeNothing)
{
    writeFile(dst + QStringLiteral("/a.db"), "old");
    const QByteArray name = "/x/a.db";
    // Puts one run into an otherwise correct archive: header, name, date 1, the run and the
    // closing zero. A refusal is then due to the run itself.
    auto archiveWith = [&](const Bytes& run) { return Bytes().header().text(name).i32(1).raw(run.b).i32(0).b; };
    const QByteArray valid = archiveWith(Bytes().mark().text(kAbcStream).i32(0));
    QByteArray tooLong;
    // 20,000 zeros pack into a few bytes but unpack past one block
    // (qCompress puts the length before the zlib stream).
    tooLong = qCompress(QByteArray(20000, '\0'), 9).mid(4);
    QByteArray corrupt = kAbcStream;
    // The first two bytes are the zlib header, so this strikes the start of the packed data. The
    // length stays right, and the message is the one for bad compression, not for a bad archive.
    corrupt[2] = char(0xFF); // block type 3 is reserved

    // INT_MIN has its own case because its negative does not fit into 32 bits, so a plain change
    // of sign gives no usable length. The last case puts a sound file before the damage: that file
    // must not be restored either.
    const struct {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"block longer than 16384", archiveWith(Bytes().mark().i32(16385).raw(QByteArray(16385, 'x')).i32(0)),
         QStringLiteral("无效的备份文件")},
        {"raw block longer than 16384", archiveWith(Bytes().mark().i32(-16385).raw(QByteArray(16385, 'x')).i32(0)),
         QStringLiteral("无效的备份文件")},
        {"minimum integer", archiveWith(Bytes().mark().i32(INT_MIN).i32(0)), QStringLiteral("无效的备份文件")},
        {"stream past one block", archiveWith(Bytes().mark().text(tooLong).i32(0)), QStringLiteral("无效的备份文件")},
        {"stream leaves input", archiveWith(Bytes().mark().text(kAbcStream + "z").i32(0)), QStringLiteral("无效的备份文件")},
        {"damaged stream", archiveWith(Bytes().mark().text(corrupt).i32(0)), QStringLiteral("压缩错误")},
        {"wrong run mark", archiveWith(Bytes().raw("EC3").raw(QByteArray(1, '\0')).i32(0)), QStringLiteral("无效的备份文件")},
        {"name too long", Bytes().header().i32(4097).raw(QByteArray(4097, 'a')).b, QStringLiteral("无效的备份文件")},
        {"name part over 255 bytes", Bytes().header().text("/x/" + QByteArray(256, 'a')).i32(1).mark().i32(0).i32(0).b,
         QStringLiteral("无效的备份文件")},
        {"negative name length", Bytes().header().i32(-5).i32(0).b, QStringLiteral("无效的备份文件")},
        {"name \"..\"", Bytes().header().text("/x/..").i32(1).mark().i32(0).i32(0).b, QStringLiteral("无效的备份文件")},
        {"name \".\"", Bytes().header().text(".").i32(1).mark().i32(0).i32(0).b, QStringLiteral("无效的备份文件")},
        {"name ending in a slash", Bytes().header().text("c:\\data\\").i32(1).mark().i32(0).i32(0).b,
         QStringLiteral("无效的备份文件")},
        {"volume out of turn", Bytes().header().text("NEXT:DISK003").b, QStringLiteral("无效的备份文件")},
        {"negative title length", Bytes().i32(-1).i32(0).i32(0).i32(0).b, QStringLiteral("不能读备份的文件")},
        {"valid entry then garbage", valid.left(valid.size() - 4) + Bytes().i32(3).raw("abc").i32(1).raw("EC2").b,
         QStringLiteral("无效的备份文件")},
    };
    for (const auto& c : cases) {
        // With several threads a fault may be found out of order; the message must be the same
        // one, and come once.
        for (int threads : {1, 4}) {
            EXPECT_EQ(restoreBytes(c.bytes, threads), QStringList{c.message}) << c.what;
            EXPECT_EQ(namesIn(dst), QStringList{QStringLiteral("a.db")}) << c.what;
            EXPECT_EQ(readFile(dst + QStringLiteral("/a.db")), QByteArray("old")) << c.what;
        }
    }

    // Cut anywhere, the archive is refused: in the header with the header's message.
    for (qsizetype n = 0; n < valid.size(); ++n) {
        // The header is 12 bytes long: title length, total and count. The whole archive has 54, so
        // n = 50 cuts nothing but the closing zero, and even that is refused.
        EXPECT_EQ(restoreBytes(valid.left(n)), QStringList{n < 12 ? QStringLiteral("不能读备份的文件") : QStringLiteral("无效的备份文件")})
            << n;
        EXPECT_EQ(readFile(dst + QStringLiteral("/a.db")), QByteArray("old")) << n;
    }
    TQZBackupFile b;
    QFile(archive).remove();
    QFile f(archive);
    f.open(QIODevice::WriteOnly);
    f.write(valid);
    f.close();
    // The counter-check: the uncut archive does restore, so the refusals above came from the cuts
    // and not from a mistake in how it was built.
    EXPECT_TRUE(b.Restore(archive, dst));
    EXPECT_EQ(readFile(dst + QStringLiteral("/a.db")), QByteArray("abc"));
}

TEST_F(BackupFileTest, StoredNamesAreReducedToTheirBaseName)
{
    const QByteArray run = Bytes().mark().text(kAbcStream).i32(0).b;
    // Three names with different separators: slashes with "..", backslashes after a drive, and a
    // drive colon alone. What follows the last separator is kept.
    const QByteArray bytes = Bytes()
                                 .header(9, 3)
                                 .text("../../escape.db").i32(1).raw(run)
                                 .text("c:\\qzsell\\data\\win.db").i32(1).raw(run)
                                 .text("d:drive.db").i32(1).raw(run)
                                 .i32(0)
                                 .b;
    QFile f(archive);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    // This folder does not exist yet and the restore makes it. Lying below dst, it lets the last
    // check see whether a file landed one level too high.
    const QString inner = dst + QStringLiteral("/in");
    TQZBackupFile b;
    ASSERT_TRUE(b.Restore(archive, inner));
    EXPECT_EQ(namesIn(inner), (QStringList{"drive.db", "escape.db", "win.db"}));
    EXPECT_TRUE(namesIn(dst).isEmpty());
}

// A rename that fails at the swap puts back every file replaced before it
// and removes every file it added.
TEST_F(BackupFileTest, SwapIsAllOrNothing)
{
    // Each file holds its own name, so the contents show which copy ended up where.
    for (const char* n : {"a.db", "b.db", "c.db"})
        writeFile(src + QLatin1Char('/') + QLatin1String(n), n);
    TQZBackupFile b;
    ASSERT_TRUE(b.Backup(src, archive, true));
    // a.db and c.db are there to be replaced, b.db is new. The failure at c.db therefore finds one
    // file to put back and one to take away.
    writeFile(dst + QStringLiteral("/a.db"), "old a");
    writeFile(dst + QStringLiteral("/c.db"), "old c");
    QFile(dst + QStringLiteral("/a.db")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // c.db's staged copy becomes a folder, which cannot replace a file.
    b.OnFileRestored = [&](TQZBackupFile&, QString& name, QIODevice& stream) {
        if (!name.endsWith(QStringLiteral("/c.db")))
            return;
        // The stream handed over is the staged copy, opened as a QFile; the cast is needed to
        // learn its name, since the name argument is the final target.
        const QString temp = static_cast<QFile&>(stream).fileName();
        QFile::remove(temp);
        // The folder inside keeps the staged one from being empty. A rename cannot put a folder
        // over the file c.db, so the swap fails there.
        QDir().mkpath(temp + QStringLiteral("/inside"));
    };
    recordErrors(b);
    EXPECT_FALSE(b.Restore(archive, dst));
    EXPECT_EQ(errors, (QList<QPair<int, QString>>{{1, QStringLiteral("不能写文件：") + dst + QStringLiteral("/c.db")}}));
    // b.db is gone again, and the checks below find the old contents of the other two.
    EXPECT_EQ(namesIn(dst), (QStringList{"a.db", "c.db"}));
    EXPECT_EQ(readFile(dst + QStringLiteral("/a.db")), QByteArray("old a"));
    EXPECT_EQ(readFile(dst + QStringLiteral("/c.db")), QByteArray("old c"));

    // Without the fault: a replaced file keeps its mode, a new one gets the usual mode.
    b.OnFileRestored = nullptr;
    ASSERT_TRUE(b.Restore(archive, dst));
    EXPECT_EQ(readFile(dst + QStringLiteral("/b.db")), QByteArray("b.db"));
    // Qt reports the owner's rights twice, as Owner and as User, when the file belongs to the
    // current user; hence both flags in the expected value.
    EXPECT_EQ(QFile::permissions(dst + QStringLiteral("/a.db")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
    // A file made the ordinary way under the same umask. Comparing with it avoids a fixed mode
    // that would depend on the settings of the machine.
    const QString probe = dir.filePath(QStringLiteral("probe"));
    writeFile(probe, "x");
    EXPECT_EQ(QFile::permissions(dst + QStringLiteral("/b.db")), QFile::permissions(probe));
}

// A file whose name does not decode cannot be stored: the backup fails and names it.
TEST_F(BackupFileTest, FileWithAnUndecodableNameFailsTheBackup)
{
    writeFile(src + QStringLiteral("/a.db"), "abc");
    // The byte 0xFF never occurs in UTF-8, so no QString stands for this name. The file is made
    // and removed by the system calls, which take the raw bytes.
    const QByteArray bad = QFile::encodeName(src) + "/b\xff.db";
    const int fd = ::open(bad.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    TQZBackupFile b;
    recordErrors(b);
    EXPECT_FALSE(b.Backup(src, archive, true));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].first, 1);
    // The text is compared up to "/b" and no further, because what stands for the undecodable byte
    // is not laid down here.
    EXPECT_TRUE(errors[0].second.startsWith(QStringLiteral("不能读文件：") + src + QStringLiteral("/b"))) << errors[0].second.toStdString();
    EXPECT_FALSE(QFileInfo::exists(archive));
    // The backup writes to a .part file first; after the failure neither that nor a finished
    // archive may remain.
    EXPECT_FALSE(QFileInfo::exists(archive + QStringLiteral(".part")));
    ::unlink(bad.constData()); // the temporary folder does not see it either
}

TEST(BackupFormatTest, HelpersFollowTheFormat)
{
    using namespace qz::backup;
    // The number takes the place of the extension, so volume 3 can be named from volume 2 as well
    // as from the first.
    EXPECT_EQ(volumeName(QStringLiteral("/b/d.bak"), 2), QStringLiteral("/b/d.002"));
    EXPECT_EQ(volumeName(QStringLiteral("/b/d.002"), 3), QStringLiteral("/b/d.003"));
    // The dot in the folder b.x is no extension; the name has none, so the number is added.
    EXPECT_EQ(volumeName(QStringLiteral("/b.x/name"), 12), QStringLiteral("/b.x/name.012"));
    // The last dot of the name counts even inside a time: ".30" and all that follows give way to
    // ".002".
    EXPECT_EQ(volumeName(QStringLiteral("/b/某公司vaderavav2014-05-01 09.30备份文件"), 2),
              QStringLiteral("/b/某公司vaderavav2014-05-01 09.002"));
    // The extension keeps three digits, so of 1234 the last three remain.
    EXPECT_EQ(volumeName(QStringLiteral("/b/d.bak"), 1234), QStringLiteral("/b/d.234"));

    // Year 0, month 1 and day 1 give 1 * 32 + 1 = 0x21 in the upper half; midnight leaves the
    // lower half 0.
    EXPECT_EQ(toDosDateTime(when(1980, 1, 1, 0, 0, 0)), 0x00210000);
    EXPECT_EQ(toDosDateTime(when(1970, 6, 1, 12, 0, 0)), 0x00210000) << "clamped to the first DOS date";
    EXPECT_EQ(toDosDateTime(when(2014, 5, 1, 9, 30, 21)), qint32(0x44A14BCA)) << "seconds in steps of two";
    // 2050 - 1980 = 70, and 70 * 512 = 0x8C00 in the upper half, which sets the sign bit. Dates
    // from 2044 on are therefore negative as qint32, and comparing the raw numbers would put them
    // before older ones.
    EXPECT_LT(toDosDateTime(when(2050, 1, 1, 0, 0, 0)), 0) << "bit 31 set: signed";
    EXPECT_EQ(fromDosDateTime(qint32(0x44A14BCA)), when(2014, 5, 1, 9, 30, 20));
    // In 0 both month and day are 0, which is no date.
    EXPECT_FALSE(fromDosDateTime(0).isValid());

    EXPECT_EQ(percentOf(1, 3), 33);
    // Nothing to do counts as finished, which also avoids a division by zero.
    EXPECT_EQ(percentOf(5, 0), 100);
    // Multiplying by 100 first would overflow 64 bits here; the result must still be 50.
    EXPECT_EQ(percentOf(LLONG_MAX / 2, LLONG_MAX), 50);
    // More done than announced is held at 100.
    EXPECT_EQ(percentOf(10, 5), 100);
}

} // namespace
