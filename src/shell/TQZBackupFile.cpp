#include "TQZBackupFile.h"

#include "QZBackupBlocks.h"
#include "QZBackupFormat.h"
#include "QZErrors.h"
#include "QZFileSystem.h"
#include "QZFun.h"
#include "QZText.h"
#include "QZUi.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace qz::backup;
using namespace qz::files;

namespace {

const QString kStreamName = QStringLiteral(":STREAM");
constexpr int kMaxNamePart = 255; // bytes of one path part (NAME_MAX)

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case TCompressionLevel::clNone: return 0;
    case TCompressionLevel::clDefault: return -1;
    case TCompressionLevel::clMax: return 9;
    case TCompressionLevel::clFastest: break;
    }
    return 1;
}

void pumpMessages() { QCoreApplication::processEvents(); }

qint32 fileDosDate(const QFileInfo& fi) { return toDosDateTime(fi.lastModified()); }

// Reads up to n bytes, fewer only at the end of the source; -1 on a read error.
qint64 readUpTo(QIODevice& src, unsigned char* p, qint64 n)
{
    qint64 got = 0;
    while (got < n) {
        const qint64 r = src.read(reinterpret_cast<char*>(p) + got, n - got);
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

// Buffered output that counts its own position in the current volume.
class ArchiveWriter {
public:
    void start(QIODevice* dev, int fd = -1)
    {
        dev_ = dev;
        fd_ = fd;
        unsynced_ = 0;
        base_ = dev->isSequential() ? 0 : dev->pos();
        written_ = 0;
        buf_.clear();
        buf_.reserve(kFlushAt + kBlockSize + 64);
        ok_ = true;
    }
    void put(const void* p, qsizetype n)
    {
        const char* c = static_cast<const char*>(p);
        buf_.insert(buf_.end(), c, c + n);
        written_ += n;
        if (buf_.size() >= kFlushAt)
            flush();
    }
    void putInt(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        put(b, 4);
    }
    void putBytes(const QByteArray& b) { put(b.constData(), b.size()); }
    bool flush()
    {
        if (ok_ && !buf_.empty() && dev_->write(buf_.data(), qint64(buf_.size())) != qint64(buf_.size()))
            ok_ = false;
        unsynced_ += qint64(buf_.size());
        buf_.clear();
        if (unsynced_ >= kWritebackAt) {
            startWriteback(fd_);
            unsynced_ = 0;
        }
        return ok_;
    }
    qint64 pos() const { return base_ + written_; }
    bool ok() const { return ok_; }

private:
    static constexpr size_t kFlushAt = 1 << 20;
    static constexpr qint64 kWritebackAt = 8 << 20;
    QIODevice* dev_ = nullptr;
    int fd_ = -1;
    qint64 unsynced_ = 0;
    std::vector<char> buf_;
    qint64 base_ = 0, written_ = 0;
    bool ok_ = true;
};

// Buffered input with exact reads: a short read is a damaged archive.
class ArchiveReader {
public:
    void start(QIODevice* dev)
    {
        dev_ = dev;
        buf_.resize(1 << 20);
        pos_ = len_ = 0;
    }
    bool read(void* p, qint64 n)
    {
        char* out = static_cast<char*>(p);
        while (n > 0) {
            if (pos_ == len_ && !fill())
                return false;
            const qint64 take = std::min(n, len_ - pos_);
            if (out) {
                std::memcpy(out, buf_.data() + pos_, size_t(take));
                out += take;
            }
            pos_ += take;
            n -= take;
        }
        return true;
    }
    bool skip(qint64 n) { return read(nullptr, n); }
    bool readInt(qint32& v)
    {
        char b[4];
        if (!read(b, 4))
            return false;
        v = qFromLittleEndian<qint32>(b);
        return true;
    }
    bool atEnd() { return pos_ == len_ && !fill(); }

private:
    bool fill()
    {
        const qint64 r = dev_->read(buf_.data(), qint64(buf_.size()));
        if (r <= 0)
            return false;
        pos_ = 0;
        len_ = r;
        return true;
    }
    QIODevice* dev_ = nullptr;
    std::vector<char> buf_;
    qint64 pos_ = 0, len_ = 0;
};

// Marks the component busy for one operation, also when a handler throws.
struct BusyScope {
    bool& busy;
    explicit BusyScope(bool& b) : busy(b) { busy = true; }
    ~BusyScope() { busy = false; }
};

// A damaged or foreign archive; carries the error code to report.
struct FormatError {
    int code;
};

} // namespace

// ---------------------------------------------------------------------------

namespace qz::backup {

int swapInFiles(const std::vector<FileSwap>& files)
{
    QSet<QString> folders;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!syncPath(files[i].staged))
            return int(i);
        folders.insert(QFileInfo(files[i].target).absolutePath());
    }
    std::vector<QString> kept(files.size()); // empty: the target did not exist
    auto dropKept = [&] {
        for (const QString& k : kept)
            if (!k.isEmpty())
                QFile::remove(k);
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const FileSwap& s = files[i];
        if (copyPermissions(s.target, s.staged)) {
            kept[i] = s.staged + QLatin1String(".old");
            if (!hardLink(s.target, kept[i])) {
                kept[i].clear();
                dropKept();
                return int(i);
            }
        } else {
            giveUsualPermissions(s.staged);
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (replaceFile(files[i].staged, files[i].target))
            continue;
        for (size_t j = 0; j < i; ++j) {
            if (kept[j].isEmpty())
                QFile::remove(files[j].target);
            else if (replaceFile(kept[j], files[j].target))
                kept[j].clear();
        }
        dropKept();
        return int(i);
    }
    dropKept();
    for (const QString& f : folders)
        syncPath(f);
    return -1;
}

} // namespace qz::backup

TQZBackupFile::TQZBackupFile(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("QZBackupFile")); }

TQZBackupFile::~TQZBackupFile() = default;

void TQZBackupFile::SetBackupMode(TBackupMode mode)
{
    backupMode_ = mode;
    if (mode == TBackupMode::bmIncremental)
        SetArchiveFlag = true;
}

QString TQZBackupFile::ErrorText(int code)
{
    switch (code) {
    case errReadFile: return QStringLiteral("不能读文件");
    case errOverwrite: return QStringLiteral("覆盖文件失败");
    case errReadArchive: return QStringLiteral("不能读备份的文件");
    case errWriteArchive: return QStringLiteral("不能写备份的文件");
    case errInvalidArchive: return QStringLiteral("无效的备份文件");
    case errCompression: return QStringLiteral("压缩错误");
    case errFileList: return QStringLiteral("不能建立临时文件去保存文件标示");
    default: return {};
    }
}

void TQZBackupFile::ReportBackupError(int code)
{
    QString text = code == error_ && writeError_ ? WriteErrorText() : ErrorText(code);
    if (code == error_ && !errorFile_.isEmpty())
        text += QStringLiteral("：") + errorFile_;
    if (OnError)
        OnError(*this, code, text);
    else
        ShowError(text);
}

void TQZBackupFile::ReportFileError(int code, const QString& file)
{
    error_ = code;
    writeError_ = false;
    errorFile_ = file;
    ReportBackupError(code);
}

void TQZBackupFile::ReportWriteError(const QString& file)
{
    error_ = errReadFile;
    writeError_ = true;
    errorFile_ = file;
    ReportBackupError(error_);
}

void TQZBackupFile::fail(int code)
{
    if (error_ == 0)
        error_ = code;
    continue_ = false;
}

void TQZBackupFile::failFile(int code, const QString& file)
{
    if (error_ == 0)
        errorFile_ = file;
    fail(code);
}

void TQZBackupFile::failWrite(const QString& file)
{
    if (error_ == 0)
        writeError_ = true;
    failFile(errReadFile, file);
}

bool TQZBackupFile::progress(const QString& filename, int percent)
{
    if (OnProgress) {
        bool cont = true;
        OnProgress(*this, filename, TPercentage(std::clamp(percent, 0, 100)), cont);
        if (!cont)
            continue_ = false;
    }
    return continue_;
}

bool TQZBackupFile::needDisk(int diskId, const QString& missing)
{
    bool cont = true;
    if (OnNeedDisk) {
        OnNeedDisk(*this, quint16(diskId), cont);
    } else {
        QString text = QStringLiteral("请插入一个空白的磁盘%1并且按《确定》按钮继续。").arg(diskId);
        if (!missing.isEmpty())
            text = QStringLiteral("找不到备份文件的第%1卷：%2").arg(diskId).arg(missing) + QStringLiteral("\r\n") + text;
        cont = qz::ui::message({QStringLiteral("提示信息"), text, qz::ui::Icon::Information, qz::ui::OkCancel,
                                QApplication::activeWindow()})
            == qz::ui::Ok;
    }
    if (!cont)
        continue_ = false;
    return cont;
}

// ---------------------------------------------------------------------------
// File list

QStringList TQZBackupFile::CollectFiles(const QString& source, const QString& archiveName, bool isFolder) const
{
    QStringList files;
    QSet<QString> seen;
    const QString excluded = archiveName == kStreamName
        ? QString()
        : storedNameOf(QDir::cleanPath(QFileInfo(archiveName).absoluteFilePath()));
    if (isFolder) {
        AddFolderFiles(source, QStringLiteral("*"), false, excluded, files, seen);
        return files;
    }
    // "mask /s": the same mask in every sub-folder. Only a trailing " /s"
    // counts, since "/s" also begins path components here.
    QString mask = source.trimmed();
    bool recursive = false;
    if (mask.endsWith(QLatin1String(" /s"), Qt::CaseInsensitive)) {
        recursive = true;
        mask = mask.left(mask.size() - 3).trimmed();
    }
    const int slash = mask.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : mask.left(slash));
    const QString pattern = mask.mid(slash + 1);
    if (!pattern.isEmpty())
        AddFolderFiles(folder, pattern, recursive, excluded, files, seen);
    return files;
}

void TQZBackupFile::AddFolderFiles(const QString& folder, const QString& mask, bool recursive, const QString& excluded,
                                   QStringList& files, QSet<QString>& seen) const
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    if (recursive) {
        // Depth first; linked folders are not followed (they may loop).
        const QStringList subs =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QString& sub : subs)
            AddFolderFiles(dir.filePath(sub), mask, true, excluded, files, seen);
    }
    // Without QDir::CaseSensitive the mask matches in any case, as file masks always did.
    const QStringList names = dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString full = QDir::cleanPath(dir.absoluteFilePath(name));
        const QString key = storedNameOf(full);
        if (seen.contains(key) || (!excluded.isEmpty() && (key == excluded || key == excluded + QLatin1String(".part"))))
            continue;
        // bmIncremental takes files whose archive attribute is set: all of them here.
        seen.insert(key);
        files.append(full);
    }
    // Names that do not decode are not listed at all; they go in under their
    // lossy form, which leads nowhere, so that the backup fails on them.
    for (const QString& name : undecodableNames(dir.absolutePath()))
        if (QDir::match(mask, name))
            files.append(QDir::cleanPath(dir.absoluteFilePath(name)));
}

// ---------------------------------------------------------------------------
// Backup

class TQZBackupFile::BackupRun {
public:
    BackupRun(TQZBackupFile& c, const QString& archiveName)
        : c_(c), toStream_(archiveName == kStreamName),
          archive_(toStream_ ? archiveName : QDir::cleanPath(QFileInfo(archiveName).absoluteFilePath())),
          workers_(BlockCodec::Mode::Pack, zlibLevel(c.CompressionLevel), workerThreadsFor(c.WorkerThreads))
    {
    }

    ~BackupRun()
    {
        workers_.drain();
        discard();
    }

    bool run(const QString& source, bool isFolder)
    {
        const QStringList files = c_.CollectFiles(source, archive_, isFolder);
        c_.continue_ = true;
        c_.progress({}, 0);

        quint32 total32 = 0;
        QByteArray listText;
        for (const QString& f : files) {
            const QFileInfo fi(f);
            if (!fi.exists()) {
                // Listed a moment ago: a name that does not lead back to its
                // file could not be decoded, and a backup without it is no backup.
                if (f.contains(QChar::ReplacementCharacter)) {
                    c_.failFile(errReadFile, f);
                    return false;
                }
                continue;
            }
            total32 += quint32(quint64(fi.size()));
            total_ += fi.size();
            if (c_.SaveFileID)
                listText += toGb(storedNameOf(f)) + '\t' + QByteArray::number(fileDosDate(fi)) + '='
                    + QByteArray::number(fi.size()) + "\r\n";
        }
        if (c_.SaveFileID) {
            total32 += quint32(listText.size());
            total_ += listText.size();
        }

        if (c_.continue_ && !openFirstVolume())
            c_.fail(errWriteArchive);
        if (c_.continue_) {
            const QByteArray title = qz::toGb(c_.BackupTitle);
            out_.putInt(qint32(title.size()));
            out_.putBytes(title);
            out_.putInt(qint32(total32));
            out_.putInt(qint32(files.size()));
            if (!out_.ok())
                c_.fail(errWriteArchive);
        }
        if (c_.continue_ && c_.SaveFileID) {
            QBuffer list(&listText);
            list.open(QIODevice::ReadOnly);
            writeEntry(QString::fromLatin1(kFileList), QByteArray(kFileList), toDosDateTime(QDateTime::currentDateTime()),
                       list);
        }
        for (const QString& f : files) {
            if (!c_.continue_)
                break;
            if (!QFileInfo::exists(f))
                continue;
            QFile src(f);
            if (!src.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                c_.failFile(errReadFile, f);
                break;
            }
            writeEntry(f, toGb(storedNameOf(f)), fileDosDate(QFileInfo(src)), src);
        }
        bool ok = false;
        if (c_.continue_) {
            out_.putInt(0);
            ok = finish();
            if (!ok)
                c_.fail(errWriteArchive);
        }
        if (!ok)
            discard();
        return ok;
    }

private:
    static QByteArray toGb(const QString& s) { return qz::toGb(s); }

    bool limited() const { return !toStream_ && c_.MaxSize > 0; }

    bool openFirstVolume()
    {
        if (toStream_) {
            if (!c_.OutputStream || !c_.OutputStream->isWritable())
                return false;
            out_.start(c_.OutputStream);
            return true;
        }
        return openVolume(archive_);
    }

    bool openVolume(const QString& name)
    {
        volumes_.append(name);
        file_.setFileName(name + QLatin1String(".part"));
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return false;
        // Held until the run ends: a ".part" nobody holds is a killed backup's.
        if (!lock_)
            lock_ = std::make_unique<WorkLock>(file_.fileName());
        out_.start(&file_, file_.handle());
        volumeFresh_ = true;
        return true;
    }

    bool closeVolume()
    {
        const bool ok = out_.flush();
        return syncAndClose(file_) && ok;
    }

    // Writes the end of the last volume and puts every volume under its name,
    // the first one last, so that a reader never finds half an archive.
    bool finish()
    {
        if (toStream_)
            return out_.flush();
        if (!closeVolume())
            return false;
        for (qsizetype i = volumes_.size() - 1; i >= 0; --i)
            if (!replaceFile(volumes_[i] + QLatin1String(".part"), volumes_[i]))
                return false;
        syncPath(QFileInfo(archive_).absolutePath()); // the renames themselves
        volumes_.clear();
        return true;
    }

    void discard()
    {
        if (toStream_)
            return;
        if (file_.isOpen())
            file_.close();
        for (const QString& v : volumes_)
            QFile::remove(v + QLatin1String(".part"));
        volumes_.clear();
    }

    // Reads ahead and hands blocks to the workers, up to their depth.
    void refill(QIODevice& src)
    {
        while (!eof_ && !readError_ && workers_.pending() < workers_.depth()) {
            Block* b = workers_.acquire();
            const qint64 n = readUpTo(src, b->in, kBlockSize);
            if (n <= 0) {
                workers_.release(b);
                (n < 0 ? readError_ : eof_) = true;
                break;
            }
            b->inLen = int(n);
            workers_.submit(b);
            if (n < kBlockSize)
                eof_ = true;
        }
    }

    bool sourceRemains(QIODevice& src)
    {
        refill(src);
        return workers_.pending() > 0;
    }

    void writeEntry(const QString& shownName, const QByteArray& name, qint32 date, QIODevice& src)
    {
        eof_ = readError_ = false;
        out_.putInt(qint32(name.size()));
        out_.putBytes(name);
        out_.putInt(date);
        do {
            writeChunkRun(shownName, src);
        } while (c_.continue_ && sourceRemains(src));
        if (c_.continue_ && readError_)
            c_.failFile(errReadFile, shownName);
        workers_.drain();
    }

    void writeChunkRun(const QString& shownName, QIODevice& src)
    {
        out_.put(kRunMark, 4);
        const qint64 limit = qint64(c_.MaxSize) - kVolumeMargin;
        while (c_.continue_ && sourceRemains(src)) {
            // A volume always takes at least one block, so a limit below one
            // block still makes progress.
            if (limited() && out_.pos() >= limit && !volumeFresh_)
                break;
            Block* b = workers_.next();
            if (b->status == BlockStatus::ZlibError) {
                workers_.release(b);
                c_.fail(errCompression);
                break;
            }
            if (b->status == BlockStatus::Packed) {
                out_.putInt(b->outLen);
                out_.put(b->out, b->outLen);
            } else {
                out_.putInt(-b->inLen);
                out_.put(b->in, b->inLen);
            }
            done_ += b->inLen;
            workers_.release(b);
            volumeFresh_ = false;
            if (!out_.ok()) {
                c_.fail(errWriteArchive);
                break;
            }
            pumpMessages();
            c_.progress(shownName, percentOf(done_, total_));
        }
        if (readError_ && workers_.pending() == 0)
            c_.failFile(errReadFile, shownName);
        out_.putInt(0);
        if (!out_.ok())
            c_.fail(errWriteArchive);
        if (c_.continue_ && sourceRemains(src))
            changeVolume();
    }

    void changeVolume()
    {
        ++volume_;
        if (toStream_ || volume_ > 999) {
            c_.fail(errWriteArchive);
            return;
        }
        const QByteArray entry = QByteArray(kNextDisk) + QByteArray::number(volume_).rightJustified(3, '0');
        out_.putInt(qint32(entry.size()));
        out_.putBytes(entry);
        if (!closeVolume()) {
            c_.fail(errWriteArchive);
            return;
        }
        if (!c_.needDisk(volume_))
            return;
        if (!openVolume(volumeName(volumes_.last(), volume_)))
            c_.fail(errWriteArchive);
    }

    TQZBackupFile& c_;
    bool toStream_;
    QString archive_;
    BlockWorkers workers_;
    ArchiveWriter out_;
    QFile file_;
    std::unique_ptr<WorkLock> lock_; // on the first volume
    QStringList volumes_; // final names of the volumes written so far
    qint64 total_ = 0, done_ = 0;
    int volume_ = 1;
    bool volumeFresh_ = false;
    bool eof_ = false, readError_ = false;
};

bool TQZBackupFile::Backup(const QString& source, const QString& archiveName, bool isFolder)
{
    if (busy_)
        return false;
    error_ = 0;
    writeError_ = false;
    errorFile_.clear();
    continue_ = true;
    bool ok = false;
    {
        BusyScope busy(busy_);
        BackupRun run(*this, archiveName);
        ok = run.run(source, isFolder);
    }
    progress({}, 100);
    if (error_ != 0)
        ReportBackupError(error_);
    return ok && error_ == 0;
}

// ---------------------------------------------------------------------------
// Restore

class TQZBackupFile::RestoreRun {
public:
    RestoreRun(TQZBackupFile& c, const QString& archiveName, const QString& targetFolder)
        : c_(c), fromStream_(archiveName == kStreamName), archive_(archiveName), target_(targetFolder),
          workers_(BlockCodec::Mode::Unpack, 0, workerThreadsFor(c.WorkerThreads))
    {
        if (!target_.endsWith(QLatin1Char('/')))
            target_ += QLatin1Char('/');
    }

    ~RestoreRun()
    {
        workers_.drain();
        closeTarget();
        discard();
    }

    // False with nothing reported when the archive does not exist.
    bool open()
    {
        if (fromStream_) {
            if (!c_.InputStream || !c_.InputStream->isReadable()) {
                c_.fail(errReadArchive);
                return true;
            }
            in_.start(c_.InputStream);
            return true;
        }
        if (!QFileInfo(archive_).isFile())
            return false;
        file_.setFileName(archive_);
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            c_.fail(errReadArchive);
        else
            in_.start(&file_);
        return true;
    }

    void run()
    {
        try {
            readHeader();
            while (c_.continue_) {
                qint32 len = 0;
                if (!in_.readInt(len) || len < 0 || len > kMaxNameLength)
                    throw FormatError{errInvalidArchive};
                if (len == 0) {
                    ended_ = true;
                    break;
                }
                QByteArray name(len, Qt::Uninitialized);
                if (!in_.read(name.data(), len))
                    throw FormatError{errInvalidArchive};
                if (name.startsWith(kNextDisk))
                    nextVolume(name);
                else
                    entry(name);
            }
        } catch (const FormatError& e) {
            c_.fail(e.code);
        }
        workers_.drain();
        closeTarget();
        if (c_.error_ == 0 && c_.continue_ && ended_)
            commit();
        discard();
        if (file_.isOpen())
            file_.close();
    }

private:
    struct Staged {
        QString target;
        QString temp;
        qint32 date;
    };

    void readHeader()
    {
        qint32 titleLength = 0, total = 0, count = 0;
        if (!in_.readInt(titleLength) || titleLength < 0 || !in_.skip(titleLength) || !in_.readInt(total)
            || !in_.readInt(count))
            throw FormatError{errReadArchive};
        total_ = qint64(quint32(total));
    }

    void entry(const QByteArray& name)
    {
        qint32 date = 0;
        if (!in_.readInt(date))
            throw FormatError{errInvalidArchive};
        current_ = -1;
        if (name == kFileList) {
            readChunkRun(nullptr, {});
            return;
        }
        const QString base = storedBaseName(qz::fromGb(name));
        // No file system here takes a name part over 255 bytes; found only at
        // the swap, such a name would fail it half-way.
        if (base.isEmpty() || QFile::encodeName(base).size() > kMaxNamePart)
            throw FormatError{errInvalidArchive};
        QString target = target_ + base;

        bool exists = false;
        qint32 existingDate = 0;
        if (const auto it = byTarget_.constFind(target); it != byTarget_.cend()) {
            exists = true;
            existingDate = staged_[*it].date;
        } else if (const QFileInfo fi(target); fi.exists()) {
            exists = true;
            existingDate = fileDosDate(fi);
        }
        bool doRestore = true;
        switch (c_.RestoreMode) {
        case TRestoreMode::rmAll: break;
        case TRestoreMode::rmNoOverwrite: doRestore = !exists; break;
        case TRestoreMode::rmNewer: doRestore = !exists || existingDate < date; break;
        case TRestoreMode::rmExisting: doRestore = exists; break;
        case TRestoreMode::rmExistingNewer: doRestore = exists && existingDate < date; break;
        }
        if (c_.OnRestoreFile)
            c_.OnRestoreFile(c_, target, date, doRestore);
        if (!c_.continue_)
            return;
        if (doRestore && QFileInfo(target).isDir()) {
            c_.failWrite(target); // a folder stands where the file goes
            return;
        }
        if (doRestore) {
            const QString folder = QFileInfo(target).absolutePath();
            QDir().mkpath(folder);
            doRestore = QFileInfo(folder).isDir();
        }
        if (!doRestore) {
            readChunkRun(nullptr, {});
            return;
        }
        target = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
        if (!stage(target, date))
            return;
        readIntoCurrent();
    }

    // A fresh file beside the target that takes its place on commit.
    bool stage(const QString& target, qint32 date)
    {
        QTemporaryFile tmp(QFileInfo(target).absolutePath() + QLatin1String("/.qzrestore-XXXXXX"));
        tmp.setAutoRemove(false);
        if (!tmp.open()) {
            c_.failWrite(target);
            return false;
        }
        const QString temp = tmp.fileName();
        tmp.close();
        if (const auto it = byTarget_.constFind(target); it != byTarget_.cend()) {
            // A later entry of the same name wins, as it would on disk.
            QFile::remove(staged_[*it].temp);
            staged_[*it] = {target, temp, date};
            current_ = *it;
        } else {
            current_ = int(staged_.size());
            staged_.push_back({target, temp, date});
            byTarget_.insert(target, current_);
        }
        out_.setFileName(temp);
        if (!out_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            c_.failWrite(target);
            return false;
        }
        return true;
    }

    // Reads one run into the current staged file, then dates and closes it.
    void readIntoCurrent()
    {
        Staged& s = staged_[current_];
        readChunkRun(&out_, s.target);
        closeTarget();
    }

    void closeTarget()
    {
        if (!out_.isOpen() || current_ < 0)
            return;
        Staged& s = staged_[current_];
        if (c_.OnFileRestored) {
            QString name = s.target;
            c_.OnFileRestored(c_, name, out_);
        }
        if (!out_.flush())
            c_.failWrite(s.target);
        const QDateTime when = fromDosDateTime(s.date);
        if (when.isValid())
            out_.setFileTime(when, QFileDevice::FileModificationTime);
        startWriteback(out_.handle()); // synced before the commit
        out_.close();
        if (out_.error() != QFileDevice::NoError)
            c_.failWrite(s.target);
    }

    void nextVolume(const QByteArray& name)
    {
        bool digits = name.size() == 12;
        for (int i = 9; digits && i < 12; ++i)
            digits = name[i] >= '0' && name[i] <= '9';
        const int n = digits ? name.mid(9).toInt() : 0;
        // Volumes follow each other one by one; anything else would loop.
        if (!digits || fromStream_ || n != volume_ + 1)
            throw FormatError{errInvalidArchive};
        file_.close();
        volume_ = n;
        const QString next = volumeName(archive_, n);
        // Asked again while the volume is missing, naming it, until it is
        // there or the user gives up; a restore given up on it has failed.
        bool asked = c_.needDisk(n);
        while (asked && !QFileInfo(next).isFile())
            asked = c_.needDisk(n, next);
        if (!asked) {
            if (!QFileInfo(next).isFile())
                c_.failFile(errReadArchive, next);
            return;
        }
        archive_ = next;
        file_.setFileName(next);
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            c_.fail(errReadArchive);
            return;
        }
        in_.start(&file_);
        if (current_ < 0) {
            readChunkRun(nullptr, {});
            return;
        }
        out_.setFileName(staged_[current_].temp);
        if (!out_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            c_.failWrite(staged_[current_].target);
            return;
        }
        readIntoCurrent();
    }

    static bool validLength(qint32 len) { return len != INT_MIN && len >= -kBlockSize && len <= kBlockSize; }

    // One run: into `dst` when restoring, past it otherwise.
    void readChunkRun(QFile* dst, const QString& shownName)
    {
        char mark[4];
        if (!in_.read(mark, 4) || std::memcmp(mark, kRunMark, 4) != 0)
            throw FormatError{errInvalidArchive};
        if (!dst) {
            for (;;) {
                qint32 len = 0;
                if (!in_.readInt(len) || !validLength(len))
                    throw FormatError{errInvalidArchive};
                if (len == 0)
                    return;
                if (!in_.skip(len < 0 ? -qint64(len) : len))
                    throw FormatError{errInvalidArchive};
                pumpMessages();
                if (!c_.continue_)
                    return;
            }
        }
        bool runEnded = false;
        std::optional<int> damaged; // found while reading ahead; raised in turn
        auto refill = [&] {
            while (!runEnded && !damaged && workers_.pending() < workers_.depth()) {
                qint32 len = 0;
                if (!in_.readInt(len) || !validLength(len)) {
                    damaged = errInvalidArchive;
                    break;
                }
                if (len == 0) {
                    runEnded = true;
                    break;
                }
                Block* b = workers_.acquire();
                b->raw = len < 0;
                b->inLen = len < 0 ? -len : len;
                if (!in_.read(b->in, b->inLen)) {
                    workers_.release(b);
                    damaged = errInvalidArchive;
                    break;
                }
                workers_.submit(b);
            }
        };
        for (;;) {
            refill();
            Block* b = workers_.next();
            if (!b) {
                if (damaged)
                    throw FormatError{*damaged};
                pumpMessages();
                c_.progress(shownName, percentOf(done_, total_));
                return;
            }
            const BlockStatus status = b->status;
            const int n = b->outLen;
            const bool written = status == BlockStatus::Unpacked && dst->write(reinterpret_cast<const char*>(b->result()), n) == n;
            workers_.release(b);
            if (status == BlockStatus::Invalid)
                throw FormatError{errInvalidArchive};
            if (status == BlockStatus::ZlibError) {
                c_.fail(errCompression);
                return;
            }
            if (!written) {
                c_.failWrite(shownName);
                return;
            }
            done_ += n;
            pumpMessages();
            if (!c_.progress(shownName, percentOf(done_, total_)))
                return;
        }
    }

    // Puts every staged file in place of its target, once all are on disk.
    void commit()
    {
        std::vector<qz::backup::FileSwap> swaps;
        swaps.reserve(staged_.size());
        for (const Staged& s : staged_)
            swaps.push_back({s.temp, s.target});
        const int failed = qz::backup::swapInFiles(swaps);
        if (failed >= 0) {
            c_.failWrite(staged_[size_t(failed)].target);
            return;
        }
        committed_ = true;
    }

    void discard()
    {
        if (!committed_)
            for (const Staged& s : staged_)
                QFile::remove(s.temp);
        staged_.clear();
        byTarget_.clear();
    }

    TQZBackupFile& c_;
    bool fromStream_;
    QString archive_;
    QString target_;
    BlockWorkers workers_;
    ArchiveReader in_;
    QFile file_; // current volume
    QFile out_;  // current target (staged)
    std::vector<Staged> staged_;
    QHash<QString, int> byTarget_;
    int current_ = -1; // staged file of the entry whose run may continue
    qint64 total_ = 0, done_ = 0;
    int volume_ = 1;
    bool ended_ = false;
    bool committed_ = false;
};

bool TQZBackupFile::Restore(const QString& archiveName, const QString& targetFolder)
{
    if (busy_)
        return false;
    // Stored names are reduced to their base names, so they need a folder.
    if (targetFolder.trimmed().isEmpty())
        throw qz::Error(QStringLiteral("没有指定恢复数据的文件夹"));
    error_ = 0;
    writeError_ = false;
    errorFile_.clear();
    continue_ = true;
    {
        BusyScope busy(busy_);
        RestoreRun run(*this, archiveName, targetFolder);
        if (!run.open())
            return false;
        if (continue_)
            run.run();
    }
    const bool ok = error_ == 0 && continue_;
    progress({}, 100);
    if (error_ != 0)
        ReportBackupError(error_);
    return ok;
}
