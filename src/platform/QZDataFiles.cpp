// Attachment files on Linux: folders, checked names, atomic copies.
#include "QZDataFiles.h"

#include "QZSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

namespace qz::files {

QString programFolder()
{
    QDir data(Alias::path());
    data.cdUp();
    return data.absolutePath();
}

QString dataFileFolder() { return programFolder() + QStringLiteral("/DataFile"); }

bool ensureFolder(const QString& folder) { return QDir().mkpath(folder) && QFileInfo(folder).isDir(); }

bool isRecordId(const QString& id, const QString& prefix)
{
    static const QRegularExpression stamp(QStringLiteral("^[0-9]{12}$"));
    return !prefix.isEmpty() && id.startsWith(prefix) && stamp.match(id.mid(prefix.size())).hasMatch();
}

bool copyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false; // out is discarded, the target untouched
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    return out.commit();
}

QString baseName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString cleanFileName(const QString& title)
{
    QString name;
    for (QChar c : baseName(title))
        if (c.category() != QChar::Other_Control && c != QChar::Null)
            name += c;
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("attachment");
    return name;
}

QString privateTempFolder()
{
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
    return info.exists() && (info.permissions() & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther));
}

} // namespace qz::files
