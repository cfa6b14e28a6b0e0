#pragma once
// The backup archive component: writes a set of files into one archive of
// the system's own format (blocks of at most 16,384 bytes, each an independent
// zlib stream or stored raw, optionally cut into volumes) and reads it back.
//
// Blocks are packed and unpacked on worker threads; everything the caller
// sees (events, progress, message pumping, the bytes written) happens on the
// calling thread in the order of a one-block-at-a-time run.
#include "QZFileSystem.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };
using TPercentage = quint8;

class TQZBackupFile;

using TProgressEvent = std::function<void(TQZBackupFile& sender, const QString& filename, TPercentage percent, bool& cont)>;
using TNeedDiskEvent = std::function<void(TQZBackupFile& sender, quint16 diskId, bool& cont)>;
// fa: the file's stored DOS date-time; doRestore comes in with the restore mode's decision.
using TRestoreFileEvent = std::function<void(TQZBackupFile& sender, QString& filename, int fa, bool& doRestore)>;
// Called with the open target file, positioned after its last byte, before it is dated and closed.
using TFileRestoredEvent = std::function<void(TQZBackupFile& sender, QString& filename, QIODevice& stream)>;
using TBackupErrorEvent = std::function<void(TQZBackupFile& sender, int error, const QString& errString)>;

class TQZBackupFile : public QObject {
    Q_OBJECT
public:
    // Error codes passed to OnError.
    enum ErrorCode {
        errReadFile = 1,      // "不能读文件"
        errOverwrite = 2,     // "覆盖文件失败" (not used)
        errReadArchive = 3,   // "不能读备份的文件": the header cannot be read
        errWriteArchive = 4,  // "不能写备份的文件"
        errInvalidArchive = 5, // "无效的备份文件": anything after the header that is not the format
        errCompression = 6,   // "压缩错误"
        errFileList = 7,      // "不能建立临时文件去保存文件标示"
    };

    explicit TQZBackupFile(QObject* owner = nullptr);
    ~TQZBackupFile() override;

    // ---- published properties
    QString Version() const { return QStringLiteral("5.00"); }
    void SetVersion(const QString&) {} // read-only in effect
    QString BackupTitle;
    TBackupMode BackupMode() const { return backupMode_; }
    // bmIncremental also sets SetArchiveFlag.
    void SetBackupMode(TBackupMode mode);
    TCompressionLevel CompressionLevel = TCompressionLevel::clFastest;
    TRestoreMode RestoreMode = TRestoreMode::rmAll;
    // Volume size limit in bytes; 0 (or less) = one volume without limit.
    // Archive names carry no drive letters here, so Backup keeps what the caller set.
    int MaxSize = 0;
    // Clear the archive attribute of archived files. There is no such
    // attribute here: every file counts as changed, clearing does nothing.
    bool SetArchiveFlag = false;
    bool RestoreFullPath = false; // stored only
    bool SaveFileID = false;      // first entry "FILE:LIST"

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    TBackupErrorEvent OnError;

    // Worker threads that pack and unpack blocks; 0 = one per core, 1 = none.
    int WorkerThreads = 0;

    // The streams behind the archive name ":STREAM"; not owned, left open.
    QIODevice* OutputStream = nullptr;
    QIODevice* InputStream = nullptr;

    // ---- operations
    // Archives Source (a folder when isFolder, else a file mask optionally
    // followed by " /s" for every sub-folder) into archiveName. The archive is
    // written as archiveName + ".part" (each volume likewise) and renamed once
    // its end mark is written; a failed or stopped backup leaves no archive.
    bool Backup(const QString& source, const QString& archiveName, bool isFolder);
    // Restores archiveName into targetFolder (required): every stored file
    // goes to the folder under its base name. Files are unpacked beside their
    // targets and swapped in only when the whole archive, end mark included,
    // was read without error or stop; otherwise nothing is changed. A missing
    // archive gives false without a message; an unreadable header reports
    // code 3 and damage after it code 5 (both through ReportBackupError).
    // An empty targetFolder raises qz::Error.
    bool Restore(const QString& archiveName, const QString& targetFolder);

    // Passes code and text to OnError, or shows the text in an error box.
    // The text names the file the last error was about, if any.
    void ReportBackupError(int code);
    // Records code as the last error, about `file`, and reports it: for the
    // preparations of a caller that fail before the archive is written.
    void ReportFileError(int code, const QString& file);
    // The same for a file or folder that cannot be written (code 1, told as a
    // failed write rather than "不能读文件").
    void ReportWriteError(const QString& file);
    static QString ErrorText(int code);
    // What a failed write of a restored file is reported as.
    static QString WriteErrorText() { return QStringLiteral("不能写文件"); }

    // Code of the last operation's error (0 = none).
    int LastError() const { return error_; }
    // The file the last operation's error was about (empty when none).
    QString LastErrorFile() const { return errorFile_; }

    // The files a backup of source would take, in archive order (full paths).
    QStringList CollectFiles(const QString& source, const QString& archiveName, bool isFolder) const;

private:
    class BackupRun;
    class RestoreRun;

    void AddFolderFiles(const QString& folder, const QString& mask, bool recursive, const QString& excluded,
                        QStringList& files, QSet<QString>& seen) const;
    // Progress event; false when the handler stops the operation.
    bool progress(const QString& filename, int percent);
    // Asks for volume diskId; false when refused. `missing` names the volume
    // file that was not found after the previous answer.
    bool needDisk(int diskId, const QString& missing = {});
    void fail(int code);
    // fail() about one file, whose name goes with the message.
    void failFile(int code, const QString& file);
    // A target that cannot be written: code 1 with its own text.
    void failWrite(const QString& file);

    TBackupMode backupMode_ = TBackupMode::bmAll;
    int error_ = 0;
    bool writeError_ = false; // error_ is a failed write
    QString errorFile_;
    bool continue_ = true;
    bool busy_ = false;
};

namespace qz::backup {

struct FileSwap {
    QString staged; // a complete file on the target's file system
    QString target;
};
// Puts every staged file in place of its target, all or nothing: each target
// that exists is first kept under a second name (a hard link) and takes its
// mode over to its replacement; a new file gets the user's usual mode. When a
// rename fails, every file already swapped is put back. Returns the index of
// the file that failed, -1 when all are in place.
int swapInFiles(const std::vector<FileSwap>& files);

// The lock a backup holds on what it writes and a restore on the folder it
// unpacks into, while it runs (files::ExclusiveLock): a leftover nobody holds
// is known stale.
using WorkLock = files::ExclusiveLock;

} // namespace qz::backup
