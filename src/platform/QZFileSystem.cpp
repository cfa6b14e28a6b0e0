/*
 * Wraps POSIX calls for durable writes, file modes, folder scans and advisory locks. Paths are
 * first turned into the bytes of the local file name encoding. Nothing is shared between the
 * calls, and a descriptor opened here is closed before return, except the one an ExclusiveLock
 * keeps. A durable replacement needs syncAndClose on the new file, then replaceFile, then syncPath
 * on the folder.
 */
#include "QZFileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz::files {

namespace {

QByteArray local(const QString& path) { return QFile::encodeName(path); }

// Read-only is enough for flock and lets folders be opened too; O_NONBLOCK keeps a FIFO from
// hanging the open, and a symbolic link as last component fails.
int openForLock(const QString& path) { return ::open(local(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); }

} // namespace

bool syncPath(const QString& path)
{
    const int fd = ::open(local(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncAndClose(QFileDevice& file)
{
    bool ok = file.flush();
    if (ok && ::fsync(file.handle()) != 0)
        ok = false;
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

void startWriteback(int handle)
{
    if (handle >= 0)
        ::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool replaceFile(const QString& from, const QString& to) { return std::rename(local(from).constData(), local(to).constData()) == 0; }

bool hardLink(const QString& existing, const QString& name) { return ::link(local(existing).constData(), local(name).constData()) == 0; }

bool copyPermissions(const QString& model, const QString& file)
{
    struct stat st {};
    if (::stat(local(model).constData(), &st) != 0)
        return false;
    ::chmod(local(file).constData(), st.st_mode & 07777);
    return true;
}

void giveUsualPermissions(const QString& file)
{
    // The umask can only be read by setting it, so it is put back at once. A umask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(local(file).constData(), 0666 & ~mask);
}

QStringList undecodableNames(const QString& folder)
{
    QStringList names;
    DIR* d = ::opendir(local(folder).constData());
    if (!d)
        return names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray raw(e->d_name);
        // Bytes that are not valid text do not survive the round trip: in UTF-8, a lone FF comes
        // back as EF BF BD.
        if (QFile::encodeName(QFile::decodeName(raw)) == raw)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode))
            names.append(QFile::decodeName(raw));
    }
    ::closedir(d);
    return names;
}

ExclusiveLock::ExclusiveLock(const QString& path) : fd_(openForLock(path))
{
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

ExclusiveLock::~ExclusiveLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ExclusiveLock::inUse(const QString& path)
{
    const int fd = openForLock(path);
    if (fd < 0)
        return false;
    // flock belongs to the open file, not the process, so a lock held elsewhere in this program
    // counts as taken too.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return taken;
}

} // namespace qz::files
