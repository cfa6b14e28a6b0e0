#pragma once
// Files of attachments on this system: the DataFile folder beside the data,
// record ids as file names, atomic copies and the private temporary folder.
#include <QString>

namespace qz::files {

// The program folder: the parent of the database file's folder.
QString programFolder();
// <program folder>/DataFile (not created here).
QString dataFileFolder();
// Creates the folder when missing; false when that fails.
bool ensureFolder(const QString& folder);
// Whether the path is itself a folder, not a link to one (lstat).
bool isRealFolder(const QString& path);
// Whether the path is itself a plain file: not a link, folder, pipe or device.
bool isPlainFile(const QString& path);

// True when id is prefix + twelve digits (the form of a generated record id).
bool isRecordId(const QString& id, const QString& prefix);

// Copies source over target through a temporary file in target's folder that
// is renamed into place only when the whole copy was written: a failed copy
// leaves an existing target as it was. A link at target is replaced by the
// file, never written through (nor a file made where a dangling one points).
bool copyReplacing(const QString& source, const QString& target);
// The same with bytes for content.
bool writeReplacing(const QByteArray& bytes, const QString& target);
// The two steps of copyReplacing, for a file that goes in place later: the
// whole copy written and synced under a temporary name beside target (the
// name, or empty with nothing left behind when that failed), and the rename
// of that copy over target (false: target stays as it was, the copy goes).
QString stageCopy(const QString& source, const QString& target);
bool placeStaged(const QString& staged, const QString& target);

// The last part of a path typed or stored as a title, by either separator.
QString baseName(const QString& path);
// A file name safe to create in a folder: the base name without control
// characters; empty, "." and ".." become "attachment".
QString cleanFileName(const QString& title);

// A folder of this process only (mode 0700), created on first use.
QString privateTempFolder();

// Files a desktop would run rather than show: scripts, launchers, programs.
bool isLauncherType(const QString& fileName);

} // namespace qz::files
