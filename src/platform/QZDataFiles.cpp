// Attachment files on Linux: folders, checked names, atomic copies.
#include "QZDataFiles.h"

#include "QZSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace qz::files {

QString programFolder()
{
    QDir data(Alias::path());
    data.cdUp();
    return data.absolutePath();
}

QString dataFileFolder() { return programFolder() + QStringLiteral("/DataFile"); }

bool ensureFolder(const QString& folder) { return QDir().mkpath(folder) && QFileInfo(folder).isDir(); }

namespace {

// lstat looks at the name itself, so a link reports as a link and not as what it points to. On
// failure mode is left as the caller set it.
bool lstatMode(const QString& path, mode_t& mode)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    mode = st.st_mode;
    return true;
}

// Writes through `fill` into a new file beside target, synced, and keeps it
// there under a temporary name; empty (nothing left behind) when that failed.
template <typename Fill> QString stageWith(const QString& target, Fill fill)
{
    // The temporary file has to be in target's own folder: rename works only within one file
    // system, and only there does it swap the file in one step.
    const QFileInfo info(target);
    QTemporaryFile out(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return {};
    // flush hands Qt's buffer to the system and fsync then waits for the disk; the other way
    // round, bytes still in the buffer would miss the sync.
    if (!fill(out) || !out.flush() || ::fsync(out.handle()) != 0)
        return {}; // the temporary file goes with `out`
    // A file replaced keeps its permissions; a new one gets the usual ones.
    mode_t mode = 0;
    if (!lstatMode(target, mode) || !S_ISREG(mode)) {
        // The umask can be read only by setting it, so it is put back at once. With a mask of 022
        // a new file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(out.handle(), mode & 07777);
    // Up to here each return deletes the temporary file through its destructor; from here on it
    // belongs to the caller, who passes it to placeStaged or removes it.
    out.setAutoRemove(false);
    return out.fileName();
}

// An empty staged name means the copy failed, and then the rename is not tried.
bool stagedInPlace(const QString& staged, const QString& target)
{
    return !staged.isEmpty() && placeStaged(staged, target);
}

} // namespace

bool isRealFolder(const QString& path)
{
    mode_t mode = 0;
    return lstatMode(path, mode) && S_ISDIR(mode);
}

bool isPlainFile(const QString& path)
{
    mode_t mode = 0;
    return lstatMode(path, mode) && S_ISREG(mode);
}

bool isRecordId(const QString& id, const QString& prefix)
{
    // With prefix "AB", "AB202401020304" passes and "AB2024" does not; an empty prefix is refused
    // below, whatever the id.
    static const QRegularExpression stamp(QStringLiteral("^[0-9]{12}$"));
    return !prefix.isEmpty() && id.startsWith(prefix) && stamp.match(id.mid(prefix.size())).hasMatch();
}

QString stageCopy(const QString& source, const QString& target)
{
    QFile in(source);
    // isFile follows links, so a link to a file is copied by its content, while a folder or a
    // missing source ends here before a temporary file is made.
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return {};
    return stageWith(target, [&in](QFile& out) {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buffer, sizeof buffer);
            if (n < 0)
                return false; // the target stays untouched
            if (n == 0)
                return true;
            if (out.write(buffer, n) != n)
                return false;
        }
    });
}

bool placeStaged(const QString& staged, const QString& target)
{
    // The rename replaces whatever name stands at target, a link included.
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // The staged copy is used up either way: after a failed rename it is gone, and another try
    // needs a new stageCopy.
    QFile::remove(staged);
    return false;
}

bool copyReplacing(const QString& source, const QString& target) { return stagedInPlace(stageCopy(source, target), target); }

bool writeReplacing(const QByteArray& bytes, const QString& target)
{
    return stagedInPlace(stageWith(target, [&bytes](QFile& out) { return out.write(bytes) == bytes.size(); }), target);
}

QString baseName(const QString& path)
{
    // With neither separator both searches give -1, and mid(0) returns the whole text.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString cleanFileName(const QString& title)
{
    QString name;
    for (QChar c : baseName(title))
        if (c.category() != QChar::Other_Control && c != QChar::Null)
            name += c;
    // Trimming comes after the control characters are dropped, so a title made of nothing but
    // those and spaces ends up empty and gets the substitute name.
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("attachment");
    return name;
}

QString privateTempFolder()
{
    // Being static, the folder is made once and lasts until the program ends, when QTemporaryDir
    // removes it with its content. If it could not be made, callers get an empty path.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qzsell-XXXXXX")); // created 0700
    return dir.isValid() ? dir.path() : QString();
}

bool isLauncherType(const QString& fileName)
{
    static const QStringList kinds{"sh",  "bash", "csh", "zsh",  "fish", "desktop", "exe", "com", "bat", "cmd",
                                   "msi", "ps1",  "vbs", "js",   "jar",  "py",      "pl",  "rb",  "php", "run",
                                   "bin", "appimage", "elf", "out", "scr", "pif", "lnk", "deb", "rpm"};
    const QFileInfo info(fileName);
    if (kinds.contains(info.suffix().toLower()))
        return true;
    // A file that exists also counts when an execute bit is set, whatever its suffix; a bare name
    // is judged by its suffix alone.
    return info.exists() && (info.permissions() & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther));
}

} // namespace qz::files
