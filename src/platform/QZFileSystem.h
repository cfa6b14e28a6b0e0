#pragma once
// The file calls of this system that Qt does not make: data on the disk
// before a rename counts on it, hard links, a new file's usual permissions,
// advisory locks, and the names of a folder the local encoding cannot read.
#include <QString>
#include <QStringList>

class QFileDevice;

namespace qz::files {

// fsync of a file or folder by name (of a folder: the renames in it).
bool syncPath(const QString& path);
// Flushes the open file, syncs it to the disk and closes it; false when any of that failed.
bool syncAndClose(QFileDevice& file);
// Starts writing the dirty pages of an open file (its handle) to the disk
// without waiting, so that its final sync finds little left to do.
void startWriteback(int handle);
// Renames `from` over `to` in one step.
bool replaceFile(const QString& from, const QString& to);
// A second name of an existing file (a hard link).
bool hardLink(const QString& existing, const QString& name);
// `file` takes the permissions of `model`; false, and nothing changed, when
// there is no `model`.
bool copyPermissions(const QString& model, const QString& file);
// `file` gets the permissions of a new file: 0666 less the umask.
void giveUsualPermissions(const QString& file);
// The plain files of a folder whose names are not text (not valid in the
// local encoding), decoded with replacement characters.
QStringList undecodableNames(const QString& folder);

// An exclusive advisory lock (flock) on a file or folder for as long as the
// object lives. The system lets go of it when the process ends however it
// ends, so a leftover nobody holds is known stale.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    bool held() const { return fd_ >= 0; }
    // Whether a lock (of any process) holds the path.
    static bool inUse(const QString& path);

private:
    int fd_ = -1;
};

} // namespace qz::files
