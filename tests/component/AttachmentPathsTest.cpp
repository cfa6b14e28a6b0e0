// Stored attachment files and links planted in DataFile: nothing outside the
// folder is read, written, created or removed through them, and what cannot
// be used is refused with its message.
#include "QZAttachments.h"
#include "QZDataFiles.h"
#include "QZDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using qz::test::readFile;
using qz::test::writeFile;

namespace {

const QString kNotPlain = QStringLiteral("不是一个普通文件（可能是一个链接），不能打开");
const QString kNotFolder = QStringLiteral("不是一个真正的文件夹（可能是一个链接），不能在其中保存、打开或删除附件");
const QString kId = QStringLiteral("F261227120000");

class AttachmentPaths : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
    QTemporaryDir outside; // what a planted link points at
    qz::AttachmentKind kind = qz::attachmentMember(QStringLiteral("QZ_EMPLOYEE_MASTER_FILE_TABLE"));

    void SetUp() override
    {
        writeFile(secret(), "secret");
        writeFile(source(), "new document");
    }
    void TearDown() override
    {
        // A DataFile that is a link goes as a link, never through it.
        if (QFileInfo(folder()).isSymLink())
            QFile::remove(folder());
    }
    QString folder() const { return qz::files::dataFileFolder(); }
    QString path() const { return qz::attachmentPath(kind, kId); }
    QString secret() const { return outside.filePath(QStringLiteral("secret.txt")); }
    QString source() const { return tdb.folder() + QStringLiteral("/in/doc.txt"); }
    QStringList outsideFiles() const { return QDir(outside.path()).entryList(QDir::Files | QDir::Hidden); }
    bool told(const QString& what) const
    {
        for (const QString& t : seam.texts())
            if (t.contains(what))
                return true;
        return false;
    }
};

} // namespace

TEST_F(AttachmentPaths, AnEntryThatIsNoPlainFileIsNeverReadOrWrittenThrough)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> plant;
        bool replaceable; // a new file can be put in its place
    } cases[] = {
        {"link to a file outside", [this](const QString& p) { QFile::link(secret(), p); }, true},
        {"dangling link to outside", [this](const QString& p) { QFile::link(outside.filePath(QStringLiteral("made.txt")), p); }, true},
        {"named pipe", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }, true},
        {"folder", [](const QString& p) { QDir().mkpath(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(qz::files::ensureFolder(folder()));
        c.plant(path());
        seam.clear();
        if (!tdb.db().isServer()) {
            // Read as it stands: refused with its message, never followed (nor
            // left waiting on a pipe).
            EXPECT_TRUE(qz::attachmentFileToRead(path()).isEmpty());
            EXPECT_TRUE(told(kNotPlain)) << seam.texts().join(QLatin1Char('|')).toStdString();
        }
        // A new file takes the entry's place; what it pointed at stays as it was.
        EXPECT_EQ(qz::putAttachmentFile(source(), path()), c.replaceable || tdb.db().isServer());
        if (c.replaceable) {
            const QString read = qz::attachmentFileToRead(path());
            ASSERT_FALSE(read.isEmpty());
            EXPECT_TRUE(qz::files::isPlainFile(read));
            EXPECT_EQ(readFile(read), QByteArray("new document"));
        }
        EXPECT_EQ(readFile(secret()), QByteArray("secret"));
        EXPECT_EQ(outsideFiles(), QStringList{QStringLiteral("secret.txt")});
        qz::removeAttachmentFile(path());
        EXPECT_EQ(readFile(secret()), QByteArray("secret"));
    }
}

TEST_F(AttachmentPaths, ADataFileThatIsALinkSendsNothingWhereItPoints)
{
    // A row and its file, stored while DataFile was a folder.
    tdb.db().exec(QStringLiteral("INSERT INTO QZ_EMPLOYEE_MASTER_FILE_TABLE (FILE_RECORD_ID, EMPLOYEE_RECORD_ID, FILE_TITLE_NAME) "
                                 "VALUES (:ID, 'E1', 'doc.txt')"),
                  {{QStringLiteral("ID"), kId}});
    ASSERT_TRUE(qz::files::ensureFolder(folder()));
    ASSERT_TRUE(qz::putAttachmentFile(source(), path()));
    // Then DataFile is replaced by a link to a folder holding a file of that name.
    QDir(folder()).removeRecursively();
    writeFile(outside.filePath(kId), "theirs");
    ASSERT_TRUE(QFile::link(outside.path(), folder()));
    const QStringList before = outsideFiles();

    seam.clear();
    EXPECT_TRUE(qz::attachmentFileToRead(path()).isEmpty());
    EXPECT_TRUE(told(kNotFolder));
    seam.clear();
    writeFile(source(), "replacement");
    EXPECT_EQ(qz::putAttachmentFile(source(), path()), tdb.db().isServer()); // a server keeps it as a row
    EXPECT_EQ(told(kNotFolder), !tdb.db().isServer());
    qz::removeAttachmentFile(path());
    EXPECT_TRUE(qz::DeleteOwnerAttachments({kind}, QStringLiteral("E1")));
    EXPECT_EQ(tdb.db().scalar(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 0);

    EXPECT_EQ(outsideFiles(), before);
    EXPECT_EQ(readFile(outside.filePath(kId)), QByteArray("theirs"));
    EXPECT_EQ(readFile(secret()), QByteArray("secret"));
}
