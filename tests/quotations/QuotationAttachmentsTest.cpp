// The documents and pictures of a quotation through their windows: the
// stored copy under a "CEF" / "CEP" id with its row, the title lines, nothing
// stored for a cancelled choice, a replace whose copy fails, the delete, the
// picture formats and titles that never reach a path.
#include "../common/StoredFiles.h"
#include "AttachmentWindowsCheck.h"
#include "QuotationAttachmentForms.h"
#include "QuotationsFixture.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"

#include <QFileInfo>
#include <QLabel>

#include <csignal>
#include <sys/resource.h>

using namespace quotetest;
using qz::test::isStored;
using qz::test::readFile;
using qz::test::storedFile;
using qz::test::storedIds;
using qz::test::writeFile;

namespace {

// Writes past `bytes` fail in this process while it lives (a full disk as the copy sees it).
class WriteLimit {
public:
    // Lowers the soft limit only. The hard limit stays as it was, because a process without
    // privileges can't raise a hard limit again once it has been lowered.
    explicit WriteLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write that
        // crosses the limit returns an error instead, and that error is what the copy has to
        // handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~WriteLimit()
    {
        // The limit goes back up before the signal handler is restored, so no write can meet the
        // low limit while the default action is in force.
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // The limits and the handler found at construction. The destructor puts these back rather than
    // fixed defaults.
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

class QuotationAttachments : public QuoteBook {
protected:
    void SetUp() override
    {
        QuoteBook::SetUp();
        // This is a global that outlives a single test, and the title lines are compared with
        // fixed captions below, so it starts out empty.
        gProductCaptions.clear();
        // The hook records the path instead of starting a program. It captures this fixture, so
        // TearDown has to replace it before the fixture goes away.
        qz::OpenWithAssociatedProgram = [this](const QString& path) {
            opened << path;
            return true;
        };
        quote(QStringLiteral("240501000001"), "R1", QStringLiteral("冰箱A"));
        source = tmp.folder() + QStringLiteral("/in/报价单.DOC");
        // The explicit length 6 keeps the bytes after the embedded NUL, which a plain C string
        // would cut off. Repeated 60000 times, that makes 360000 bytes.
        bytes = QByteArray("DOC\0\x01\xff", 6).repeated(60000); // larger than the injected write limit
        writeFile(source, bytes);
    }
    void TearDown() override
    {
        // The replacement captures nothing, so a later call can't reach the destroyed fixture.
        qz::OpenWithAssociatedProgram = [](const QString&) { return false; };
        QuoteBook::TearDown();
    }
    // Returns a window that is already shown and owned by the caller. Its quote id is the one
    // SetUp adds, and idOf() looks for rows under the same id.
    template <class List> std::unique_ptr<List> list()
    {
        std::unique_ptr<List> l(TQZForm::Create<List>());
        l->QuoteId = QStringLiteral("240501000001");
        l->ClientName = QStringLiteral("张三商行");
        l->ProductName = QStringLiteral("冰箱A");
        l->show();
        return l;
    }
    // The editor the next add or edit opens: the title button with `file`
    // chosen (none: the file dialog cancelled), then save.
    void editorAttaches(const QString& file)
    {
        // Only queues the handler; it runs when a later click opens the editor, so call this
        // before the click. The capture by value copies the file name, which lets callers pass a
        // temporary.
        seam.modalHandlers.push_back([=, this](QDialog& d) {
            // The cast to a reference throws if some other dialog is opened, so a handler can't
            // silently answer the wrong window.
            auto& editor = dynamic_cast<TEditAttachmentForm&>(d);
            editor.show();
            editorTitle = editor.Label1->text();
            // The answer must be waiting before the title button asks for a file.
            seam.files.push_back(file);
            editor.QZDBComboEdit1->OnButtonClick();
            QTest::mouseClick(editor.button_save, Qt::LeftButton);
            // A refused or failed save leaves the dataset editing. Cancelling brings the list back
            // to browse state, so the next step in the test starts clean.
            if (editor.EditDataSet->editing())
                QTest::mouseClick(editor.button_cancel, Qt::LeftButton);
            editor.hide();
            // The result is the same whether the save worked or not; tests judge the outcome by
            // rows, stored files and messages.
            return int(QDialog::Accepted);
        });
    }
    // Derives the title column from the id column: FILE_RECORD_ID gives FILE_TITLE_NAME,
    // PICTURE_RECORD_ID gives PICTURE_TITLE_NAME. When no row has the title the result is an empty
    // string, which the picture test reads as "not stored".
    QString idOf(const char* table, const char* column, const char* title)
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE CLIENT_QUOTE_ID = '240501000001' AND %3 = :T")
                         .arg(QLatin1String(column), QLatin1String(table),
                              QString::fromLatin1(column).replace(QLatin1String("RECORD_ID"), QLatin1String("TITLE_NAME"))),
                     {{"T", QString::fromUtf8(title)}})
            .toString();
    }

    QString source;
    QByteArray bytes;
    QStringList opened;
    QString editorTitle;
};

TEST_F(QuotationAttachments, DocumentsAreStoredWithTheirRowUnderCefIds)
{
    auto l = list<TSelectClientEndproductFileForm>();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("报价产品电子文档保存浏览窗口"));
    EXPECT_EQ(l->Label1->text(), QStringLiteral("客户名称:张三商行  产品名称:冰箱A"));
    EXPECT_EQ((std::pair{l->DBGrid->LayoutTable, l->DBGrid->LayoutFormName}),
              (std::pair{QStringLiteral("SYS_SELECT_CLIENT_FILE_TABLE"), QStringLiteral("SelectClientEndproductFileForm")}));
    // The list is still empty, so the edit button answers with a message. No editor handler is
    // queued for this click.
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有产品电子文档资料")});

    // The file dialog cancelled: nothing is stored, not even a row without a title.
    seam.clear();
    editorAttaches(QString());
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择要保存的电子文档")});
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CPQUOTE_MASTER_FILE_TABLE").toInt(), 0);

    editorAttaches(source);
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    EXPECT_EQ(editorTitle, QStringLiteral("客户名称:张三商行   产品名称:冰箱A")); // three blanks in the editor
    const QString id = idOf("QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE_RECORD_ID", "报价单.DOC");
    EXPECT_TRUE(qz::files::isRecordId(id, QStringLiteral("CEF"))) << id.toStdString();
    EXPECT_EQ(storedFile(id), bytes);
    // The complete list of stored ids is compared, so a stray second copy would fail here as well.
    EXPECT_EQ(storedIds(), QStringList{id});
    EXPECT_EQ(value("SELECT FILE_ORDER FROM QZ_CPQUOTE_MASTER_FILE_TABLE").toInt(), 1);
    // The next one counts on from the largest, gaps and all.
    db().exec("UPDATE QZ_CPQUOTE_MASTER_FILE_TABLE SET FILE_ORDER = 7");
    const QString other = tmp.folder() + QStringLiteral("/in/说明.txt");
    writeFile(other, "second");
    editorAttaches(other);
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    // The largest order is 7, so the new row gets 8. Counting the rows would have given 2.
    EXPECT_EQ(value("SELECT MAX(FILE_ORDER) FROM QZ_CPQUOTE_MASTER_FILE_TABLE").toInt(), 8);
    EXPECT_EQ(l->Query->recordCount(), 2);

    // Deleting a row takes its file, and only its file.
    ASSERT_TRUE(l->Query->locate(QStringLiteral("FILE_RECORD_ID"), {id}));
    seam.answers = {qz::ui::Yes};
    QTest::mouseClick(l->button_delete, Qt::LeftButton);
    EXPECT_FALSE(isStored(id));
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CPQUOTE_MASTER_FILE_TABLE").toInt(), 1);
    EXPECT_EQ(storedIds().size(), 1);
}

TEST_F(QuotationAttachments, AReplaceWhoseCopyFailsKeepsTheOldFileAndRow)
{
    auto l = list<TSelectClientEndproductFileForm>();
    const QString small = tmp.folder() + QStringLiteral("/in/旧.txt");
    writeFile(small, "old bytes");
    editorAttaches(small);
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    const QString id = idOf("QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE_RECORD_ID", "旧.txt");
    // An empty id would make the later comparisons of the stored file meaningless.
    ASSERT_FALSE(id.isEmpty());

    seam.clear();
    seam.answers = {qz::ui::Yes}; // the replace question
    editorAttaches(source);
    {
        // The copy of the larger file cannot be written.
        std::unique_ptr<WriteLimit> limit;
        if (qz::test::onServer())
            qz::test::refuseWrites(db(), "NO_FILE_WRITE", "UPDATE", "QZ_DATA_FILE_TABLE");
        else
            limit = std::make_unique<WriteLimit>(64 * 1024);
        QTest::mouseClick(l->button_edit, Qt::LeftButton);
    }
    if (qz::test::onServer())
        qz::test::allowWrites(db(), "NO_FILE_WRITE", "QZ_DATA_FILE_TABLE");
    // The replace question is among the texts too, hence a search for the message rather than a
    // comparison of the whole list.
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("电子文档保存过程发生错误"))) << seam.texts().join('|').toStdString();
    EXPECT_EQ(storedFile(id), QByteArray("old bytes"));
    EXPECT_EQ(value("SELECT FILE_TITLE_NAME FROM QZ_CPQUOTE_MASTER_FILE_TABLE").toString(), QStringLiteral("旧.txt"));
    EXPECT_FALSE(l->Query->editing());
    EXPECT_EQ(storedIds(), QStringList{id}); // no half-written copy beside it
}

TEST_F(QuotationAttachments, PicturesTakeBmpAndJpegInAnyCase)
{
    auto l = list<TSelectClientEndproductPictureForm>();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("报价产品图片保存浏览窗口"));
    EXPECT_EQ(l->DBGrid->LayoutFormName, QStringLiteral("SelectClientEndproductPictureForm"));
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"a.bmp", true},  {"b.BMP", true}, {"c.jpg", true}, {"d.JPG", true},
                 {"e.jpeg", true}, {"f.JPEG", true}, {"g.gif", false}, {"noextension", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = tmp.folder() + QStringLiteral("/in/") + QString::fromLatin1(c.name);
        // Each file holds its own name, so a picture stored under the wrong id would show in the
        // contents.
        writeFile(file, QByteArray(c.name));
        // Drops the messages of the previous case; otherwise one refusal would count against the
        // cases after it.
        seam.clear();
        editorAttaches(file);
        QTest::mouseClick(l->button_add, Qt::LeftButton);
        const QString id = idOf("QZ_CPQUOTE_MASTER_PICTURE_TABLE", "PICTURE_RECORD_ID", c.name);
        EXPECT_EQ(!id.isEmpty(), c.accepted);
        EXPECT_EQ(seam.texts().contains(QStringLiteral("图片格式必须是: BMP 、JPG 或 JPEG 格式")), !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(qz::files::isRecordId(id, QStringLiteral("CEP"))) << id.toStdString();
            EXPECT_EQ(storedFile(id), QByteArray(c.name));
        }
    }
    // The title is left from the last case, whose picture was refused; the editor sets it before
    // any file is chosen.
    EXPECT_EQ(editorTitle, l->Label1->text()); // the picture editor shows the list's title line
    // Six of the eight cases are accepted, and the two refused ones leave no row behind.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CPQUOTE_MASTER_PICTURE_TABLE").toInt(), 6);
}

TEST_F(QuotationAttachments, StoredTitlesWithFoldersNeverReachAPath)
{
    for (const auto& [id, title] : {std::pair{"CEF250101120000", "../../evil.doc"}, std::pair{"CEF250101120001", "a/b/c.doc"}}) {
        // The rows are written directly because a title with folders in it has to be in the table
        // before the window reads it.
        db().exec("INSERT INTO QZ_CPQUOTE_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_QUOTE_ID, FILE_TITLE_NAME, FILE_ORDER) "
                  "VALUES (:I, '240501000001', :T, 1)",
                  {{"I", QString::fromLatin1(id)}, {"T", QString::fromLatin1(title)}});
        qz::test::storeFile(QString::fromLatin1(id), "stored");
    }
    auto l = list<TSelectClientEndproductFileForm>();
    const QString temp = qz::files::privateTempFolder();
    for (int row = 0; row < 2; ++row) {
        // Record numbers count from 0, so the loop visits both rows.
        l->Query->setRecNo(row);
        seam.modalHandlers.push_back(choose(1)); // "浏览电子文档"
        QTest::mouseClick(l->button_find, Qt::LeftButton);
    }
    // Stops here when a path is absent, since opened[0] is read below.
    ASSERT_EQ(opened.size(), 2);
    for (const QString& path : opened) {
        // Canonical paths resolve links and ".." parts before comparing. The parent must be the
        // temporary folder itself, so "a/b/c.doc" may not end up in a subfolder either.
        EXPECT_EQ(QFileInfo(path).canonicalPath(), QFileInfo(temp).canonicalFilePath()) << path.toStdString();
        EXPECT_EQ(readFile(path), QByteArray("stored"));
    }
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("evil.doc"));
    EXPECT_FALSE(QFileInfo::exists(tmp.folder() + QStringLiteral("/evil.doc")));
}

// Fixed lists; editors whose title button browses or exports the row shown
// (the document's order takes five digits, the picture's four).
TEST_F(QuotationAttachments, TheWindowsAreTheQuotationsOwn)
{
    db().exec("INSERT INTO QZ_CPQUOTE_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_QUOTE_ID, FILE_TITLE_NAME, FILE_ORDER) "
              "VALUES ('CEF250101120000', '240501000001', '报价单.DOC', 1)");
    db().exec("INSERT INTO QZ_CPQUOTE_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, CLIENT_QUOTE_ID, PICTURE_TITLE_NAME, PICTURE_ORDER) "
              "VALUES ('CEP250101120000', '240501000001', '冰箱.jpg', 1)");
    using Shape = qz::test::AttachmentWindowsShape;
    {
        SCOPED_TRACE("documents");
        auto l = list<TSelectClientEndproductFileForm>();
        qz::test::ExpectAttachmentWindows(*l, seam, {.list = {790, 450}, .doubleClickOpens = false, .editor = {807, 183},
                                                     .titleWidth = 740, .orderWidth = 158, .orderLength = 5,
                                                     .browse = Shape::Opens});
    }
    {
        SCOPED_TRACE("pictures");
        auto l = list<TSelectClientEndproductPictureForm>();
        // Differs from the documents in the editor height (185, not 183), the order width (102,
        // not 158) and the order length; the other values are the same.
        qz::test::ExpectAttachmentWindows(*l, seam, {.list = {790, 450}, .doubleClickOpens = false, .editor = {807, 185},
                                                     .titleWidth = 740, .orderWidth = 102, .orderLength = 4,
                                                     .browse = Shape::Opens});
    }
}

} // namespace
