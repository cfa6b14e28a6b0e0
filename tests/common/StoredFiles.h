#pragma once
// The stored attachment files as tests see them: the DataFile folder beside
// an SQLite file, the rows of QZ_DATA_FILE_TABLE on a server.
#include "QZAttachments.h"
#include "QZDataFiles.h"
#include "QZDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace qz::test {

inline QString storedPath(const QString& id) { return files::dataFileFolder() + QLatin1Char('/') + id; }

// Stores `bytes` as the file of record `id`, as a window would.
inline void storeFile(const QString& id, const QByteArray& bytes)
{
    const QString source = files::privateTempFolder() + QStringLiteral("/stored-") + id;
    writeFile(source, bytes);
    files::ensureFolder(files::dataFileFolder());
    EXPECT_TRUE(putAttachmentFile(source, storedPath(id))) << id.toStdString();
}

// The stored bytes of record `id`; empty when none are stored.
inline QByteArray storedFile(const QString& id)
{
    const QString path = attachmentFileToRead(storedPath(id));
    return path.isEmpty() ? QByteArray() : readFile(path);
}

// The ids whose files are stored, in order.
inline QStringList storedIds()
{
    Database& db = Database::get();
    if (!db.isServer())
        return QDir(files::dataFileFolder()).entryList(QDir::Files, QDir::Name);
    QStringList ids;
    for (QSqlQuery q = db.select(QStringLiteral("SELECT FILE_ID FROM QZ_DATA_FILE_TABLE ORDER BY FILE_ID")); q.next();)
        ids << q.value(0).toString();
    return ids;
}

inline bool isStored(const QString& id) { return storedIds().contains(id); }

// Every stored file gone, behind the windows' back.
inline void dropStoredFiles()
{
    if (Database& db = Database::get(); db.isServer())
        db.exec(QStringLiteral("DELETE FROM QZ_DATA_FILE_TABLE"));
    QDir(files::dataFileFolder()).removeRecursively();
}

} // namespace qz::test
