// Employee documents and pictures end to end through their windows: attach,
// replace, delete, browse, export, the owner cascade and hostile titles.
#include "AttachmentWindowsCheck.h"
#include "EmployeeAttachmentForms.h"
#include "QZDataFiles.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TSelectItemForm.h"
#include "StoredFiles.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;
using qz::test::readFile;
using qz::test::dropStoredFiles;
using qz::test::storeFile;
using qz::test::isStored;
using qz::test::storedIds;
using qz::test::storedFile;
using qz::test::writeFile;

namespace {



// Answers the choice dialog with choice `index` (0-based).
std::function<int(QDialog&)> choose(int index)
{
    return [=](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        form.show();
        form.RadioGroup->buttons()->button(index)->click();
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    };
}

class AttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        qz::OpenWithAssociatedProgram = [this](const QString& path) {
            opened << path;
            return true;
        };
        source = tmp.folder() + QStringLiteral("/in/报告.doc");
        bytes = QByteArray("DOC\0\x01\xff", 6).repeated(5000);
        writeFile(source, bytes);
    }
    void TearDown() override { qz::OpenWithAssociatedProgram = [](const QString&) { return false; }; }

    qz::Database& db() { return tmp.db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }

    template <class List> List* list(const QString& owner = QStringLiteral("E1"))
    {
        auto* l = TQZForm::Create<List>();
        l->OwnerRecordId = owner;
        l->OwnerCaption1 = QStringLiteral("员工");
        l->OwnerCaption2 = QStringLiteral("张三");
        l->show();
        return l;
    }

    // The editor opened by add or edit: press the title button with `file`
    // chosen, then save when asked.
    void editorAttaches(const QString& file, bool save = true)
    {
        seam.modalHandlers.push_back([=, this](QDialog& d) {
            auto& editor = dynamic_cast<TEditAttachmentForm&>(d);
            editor.show();
            if (!file.isNull())
                seam.files.push_back(file);
            editor.QZDBComboEdit1->OnButtonClick();
            if (save)
                QTest::mouseClick(editor.button_save, Qt::LeftButton);
            cancelEnabled = editor.button_cancel->isEnabled();
            if (editor.EditDataSet->editing())
                QTest::mouseClick(editor.button_cancel, Qt::LeftButton);
            editor.hide();
            return int(QDialog::Accepted);
        });
    }

    // Adds the test document through the editor; the new row's id.
    QString addDocument(TSelectAttachmentForm* l)
    {
        editorAttaches(source);
        QTest::mouseClick(l->button_add, Qt::LeftButton);
        return value(QStringLiteral("SELECT max(FILE_RECORD_ID) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString();
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    QString source;
    QByteArray bytes;
    QStringList opened;
    bool cancelEnabled = true;
};

TEST_F(AttachmentsTest, AttachCopiesTheFileByteForByteUnderTheRecordId)
{
    auto* l = list<TSelectEmployeeFileForm>();
    const QString id = addDocument(l);
    EXPECT_FALSE(cancelEnabled); // once the file is stored the row can only be saved
    EXPECT_TRUE(qz::files::isRecordId(id, QStringLiteral("F"))) << id.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString(),
              QStringLiteral("报告.doc"));
    EXPECT_EQ(value(QStringLiteral("SELECT EMPLOYEE_RECORD_ID FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString(), "E1");
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_ORDER FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 1);
    EXPECT_EQ(storedFile(id), bytes);
    EXPECT_EQ(storedIds(), QStringList{id});
    // The employees' documents are listed without their order.
    for (const TFieldsData& f : l->FieldsData)
        EXPECT_NE(f.FieldName, QStringLiteral("FILE_ORDER"));

    // A second one counts on within the owner.
    addDocument(l);
    EXPECT_EQ(value(QStringLiteral("SELECT max(FILE_ORDER) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 2);
    EXPECT_EQ(storedIds().size(), 2);
    delete l;
}

TEST_F(AttachmentsTest, EditorPlacesItsFieldsInItsPanelsLayout)
{
    auto* e = TQZForm::Create<TEditEmployeeFileForm>();
    QLayoutItem* item = e->Panel1->layout()->count() > 0 ? e->Panel1->layout()->itemAt(0) : nullptr;
    auto* grid = item ? qobject_cast<QGridLayout*>(item->layout()) : nullptr;
    ASSERT_NE(grid, nullptr);
    EXPECT_GE(grid->indexOf(e->QZDBEdit_NOTE), 0);
    delete e;
}

TEST_F(AttachmentsTest, NothingIsStoredBeforeTheRowIsSavedWithItsFile)
{
    auto* l = list<TSelectEmployeeFileForm>();
    editorAttaches(QString()); // no file chosen, then save pressed
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择要保存的电子文档")});
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 0);

    // A file that cannot be copied at the save: neither row nor file.
    seam.clear();
    editorAttaches(tmp.folder() + QStringLiteral("/in/gone.doc"));
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("电子文档保存过程发生错误")});
    EXPECT_EQ(seam.messages.back().caption, QStringLiteral("错误信息"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 0);
    EXPECT_TRUE(storedIds().isEmpty());
    EXPECT_EQ(l->Query->recordCount(), 0);
    delete l;
}

TEST_F(AttachmentsTest, ReplaceKeepsTheIdAndAFailedCopyKeepsTheOldFileAndRow)
{
    auto* l = list<TSelectEmployeeFileForm>();
    const QString id = addDocument(l);

    // A copy that fails: the source cannot be read.
    seam.clear();
    editorAttaches(tmp.folder() + QStringLiteral("/in/gone.doc"));
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("电子文档保存过程发生错误")));
    EXPECT_EQ(storedFile(id), bytes);
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString(),
              QStringLiteral("报告.doc"));
    EXPECT_FALSE(l->Query->editing());

    // A good replacement: asked first, same id, new bytes, new title.
    seam.clear();
    const QString other = tmp.folder() + QStringLiteral("/in/新.txt");
    writeFile(other, "new content");
    editorAttaches(other);
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts().value(0),
              QStringLiteral("以前保存的电子文档\"报告.doc\"将被新选的电子文档替换，是否继续 ?"));
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_RECORD_ID FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString(), id);
    EXPECT_EQ(storedFile(id), QByteArray("new content"));
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString(),
              QStringLiteral("新.txt"));

    // Answered No: the attach ends there; the row, its title and its file stay as they were.
    seam.clear();
    seam.answers = {qz::ui::No};
    const QString third = tmp.folder() + QStringLiteral("/in/第三.txt");
    writeFile(third, "third");
    editorAttaches(third, false);
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("以前保存的电子文档\"新.txt\"将被新选的电子文档替换，是否继续 ?")});
    EXPECT_EQ(seam.files.size(), 1u); // no file was asked for
    seam.files.clear();
    EXPECT_TRUE(cancelEnabled);
    EXPECT_EQ(storedFile(id), QByteArray("new content"));
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString(),
              QStringLiteral("新.txt"));
    EXPECT_FALSE(l->Query->editing());
    delete l;
}

// A replaced file waits for the row's save and goes in place with it: while
// another desk holds the row, or the disk is full, the save fails, the old
// file and title stay, "取消" is offered and puts the old title back in view;
// once the way is clear the same choice saves with its file.
TEST_F(AttachmentsTest, AReplacedFileGoesInPlaceOnlyWithTheRowsSave)
{
    auto* l = list<TSelectEmployeeFileForm>();
    const QString id = addDocument(l);
    ASSERT_EQ(storedFile(id), bytes);
    const QString replacement = tmp.folder() + QStringLiteral("/in/新报告.doc");
    const QByteArray newBytes = QByteArray("NEW\0\x02", 5).repeated(1000000); // 5 MB
    writeFile(replacement, newBytes);
    auto stored = [this] {
        return value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toString();
    };
    // Everything in DataFile, the hidden names of staged copies too.
    auto dataFiles = [] {
        return QDir(qz::files::dataFileFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };
    const QStringList filesBefore = dataFiles();

    // The editor: the file chosen (not yet stored), then "保存", then what the
    // window offers and shows; "取消" when the save failed.
    struct Seen {
        QByteArray storedWhileChosen;
        bool cancelOffered = false, editingAfterSave = false;
        QString titleAfterCancel;
    };
    auto replace = [&](Seen& seen) {
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& editor = dynamic_cast<TEditAttachmentForm&>(d);
            editor.show();
            seam.files.push_back(replacement);
            editor.QZDBComboEdit1->OnButtonClick();
            seen.storedWhileChosen = storedFile(id);
            EXPECT_EQ(editor.QZDBComboEdit1->text(), QStringLiteral("新报告.doc"));
            EXPECT_TRUE(editor.button_cancel->isEnabled());
            QTest::mouseClick(editor.button_save, Qt::LeftButton);
            seen.editingAfterSave = editor.EditDataSet->editing();
            seen.cancelOffered = editor.button_cancel->isEnabled();
            if (seen.editingAfterSave) {
                QTest::mouseClick(editor.button_cancel, Qt::LeftButton);
                seen.titleAfterCancel = editor.QZDBComboEdit1->text();
            }
            editor.hide();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(l->button_edit, Qt::LeftButton);
    };
    auto expectKept = [&](const Seen& seen) {
        EXPECT_EQ(seen.storedWhileChosen, bytes) << "the file went in before the save";
        EXPECT_TRUE(seen.editingAfterSave);
        EXPECT_TRUE(seen.cancelOffered);
        EXPECT_EQ(seen.titleAfterCancel, QStringLiteral("报告.doc"));
        EXPECT_EQ(storedFile(id), bytes);
        EXPECT_EQ(stored(), QStringLiteral("报告.doc"));
        EXPECT_EQ(l->Query->fieldByName(QStringLiteral("FILE_TITLE_NAME"))->asString(), QStringLiteral("报告.doc"));
        EXPECT_FALSE(l->Query->editing());
        if (!db().isServer())
            EXPECT_EQ(dataFiles(), filesBefore) << "a staged copy was left behind";
    };

    {
        // Another desk holds the row inside its transaction.
        qz::Database& other = tmp.second();
        db().setLockTimeout(200);
        other.begin();
        other.exec(QStringLiteral("UPDATE QZ_EMPLOYEE_MASTER_FILE_TABLE SET NOTE = '乙' WHERE FILE_RECORD_ID = :I"), {{"I", id}});
        seam.clear();
        Seen seen;
        replace(seen);
        other.rollback();
        SCOPED_TRACE("another desk's lock");
        expectKept(seen);
        // After the replace question, the save's own refusal of a busy book.
        EXPECT_EQ(seam.texts().value(1), QStringLiteral("有未关闭的数据表")) << seam.texts().join('|').toStdString();
    }
    if (!db().isServer()) {
        // A full disk: the new bytes find no room (on a server they go into the book).
        qint64 largest = 0;
        for (const QFileInfo& f : QDir(QFileInfo(tmp.file()).absolutePath()).entryInfoList(QDir::Files))
            largest = std::max(largest, f.size());
        qz::test::FileSizeLimit full(largest + 512 * 1024);
        ASSERT_GT(newBytes.size(), largest + 512 * 1024);
        seam.clear();
        Seen seen;
        replace(seen);
        SCOPED_TRACE("a full disk");
        expectKept(seen);
        EXPECT_EQ(seam.texts().value(1), QStringLiteral("电子文档保存过程发生错误")); // after the replace question
    }

    // With the way clear the new file and title go in together.
    seam.clear();
    Seen seen;
    replace(seen);
    EXPECT_EQ(seen.storedWhileChosen, bytes);
    EXPECT_FALSE(seen.editingAfterSave);
    EXPECT_TRUE(seam.texts().size() == 1) << seam.texts().join('|').toStdString(); // the replace question only
    EXPECT_EQ(storedFile(id), newBytes);
    EXPECT_EQ(stored(), QStringLiteral("新报告.doc"));
    EXPECT_EQ(storedIds(), QStringList{id});
    if (!db().isServer())
        EXPECT_EQ(dataFiles(), filesBefore);
    delete l;
}

TEST_F(AttachmentsTest, DeletingARowDeletesItsFileOnlyWhenConfirmed)
{
    auto* l = list<TSelectEmployeeFileForm>();
    const QString id = addDocument(l);

    seam.answers = {qz::ui::No};
    QTest::mouseClick(l->button_delete, Qt::LeftButton);
    EXPECT_TRUE(isStored(id));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 1);

    seam.answers = {qz::ui::Yes};
    QTest::mouseClick(l->button_delete, Qt::LeftButton);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("请确认是否删除 ?"));
    EXPECT_FALSE(isStored(id));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 0);
    delete l;
}

TEST_F(AttachmentsTest, BrowseAndExport)
{
    auto* l = list<TSelectEmployeeFileForm>();
    addDocument(l);

    // Browse twice: a private copy under the title, overwritten the second time.
    for (int i = 0; i < 2; ++i) {
        seam.modalHandlers.push_back(choose(1));
        QTest::mouseClick(l->button_find, Qt::LeftButton);
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], qz::files::privateTempFolder() + QStringLiteral("/报告.doc"));
    EXPECT_EQ(readFile(opened[0]), bytes);
    EXPECT_EQ(QFileInfo(qz::files::privateTempFolder()).permissions() & 0x0077, 0); // nobody else's

    // Export to a chosen path.
    const QString target = tmp.folder() + QStringLiteral("/out/副本.doc");
    QDir().mkpath(tmp.folder() + QStringLiteral("/out"));
    seam.modalHandlers.push_back(choose(0));
    seam.files.push_back(target);
    QTest::mouseClick(l->button_find, Qt::LeftButton);
    EXPECT_EQ(readFile(target), bytes);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("电子文档成功导出到：") + target);

    // The stored file is gone: the missing message.
    dropStoredFiles();
    seam.modalHandlers.push_back(choose(1));
    QTest::mouseClick(l->button_find, Qt::LeftButton);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("\"报告.doc\"电子文档不存在"));
    delete l;
}

TEST_F(AttachmentsTest, HostileTitlesAndIdsNeverReachAPath)
{
    // Rows written by someone else: titles with folders, an id that is a path.
    const QString good = QStringLiteral("F250101120000"), good2 = QStringLiteral("F250101120001");
    for (const auto& [id, title] : {std::pair{good, QStringLiteral("../x")}, std::pair{good2, QStringLiteral("/etc/passwd")},
                                    std::pair{QStringLiteral("../../victim"), QStringLiteral("v.txt")}}) {
        db().exec(QStringLiteral("INSERT INTO QZ_EMPLOYEE_MASTER_FILE_TABLE (FILE_RECORD_ID, EMPLOYEE_RECORD_ID, "
                                 "FILE_TITLE_NAME, FILE_ORDER) VALUES (:I, 'E1', :T, 1)"),
                  {{"I", id}, {"T", title}});
        if (qz::files::isRecordId(id, "F"))
            storeFile(id, "stored");
    }
    writeFile(tmp.folder() + QStringLiteral("/victim"), "victim");
    auto* l = list<TSelectEmployeeFileForm>();
    const QString temp = qz::files::privateTempFolder();
    for (int row = 0; row < 3; ++row) {
        l->Query->first();
        for (int i = 0; i < row; ++i)
            l->Query->next();
        seam.modalHandlers.push_back(choose(1));
        QTest::mouseClick(l->button_find, Qt::LeftButton);
    }
    EXPECT_EQ(opened, (QStringList{temp + QStringLiteral("/x"), temp + QStringLiteral("/passwd")}));
    for (const QString& path : opened)
        EXPECT_EQ(QFileInfo(path).canonicalPath(), QFileInfo(temp).canonicalFilePath());
    EXPECT_EQ(readFile(QStringLiteral("/etc/passwd")).contains("stored"), false);
    EXPECT_EQ(seam.texts().last(), QStringLiteral("\"v.txt\"电子文档不存在")); // the path-like id is refused
    EXPECT_EQ(readFile(tmp.folder() + QStringLiteral("/victim")), QByteArray("victim"));

    // Deleting the path-like row touches no file outside DataFile.
    l->Query->last();
    seam.answers = {qz::ui::Yes};
    QTest::mouseClick(l->button_delete, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(tmp.folder() + QStringLiteral("/victim")));
    delete l;
}

TEST_F(AttachmentsTest, LaunchersAreOpenedOnlyWhenTheUserSaysSo)
{
    const QString script = tmp.folder() + QStringLiteral("/in/run.sh");
    writeFile(script, "#!/bin/sh\necho hi\n");
    auto* l = list<TSelectEmployeeFileForm>();
    editorAttaches(script);
    QTest::mouseClick(l->button_add, Qt::LeftButton);

    seam.modalHandlers.push_back(choose(1));
    seam.answers = {qz::ui::No};
    QTest::mouseClick(l->button_find, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(seam.texts().last().contains(QStringLiteral("可以执行")));

    seam.modalHandlers.push_back(choose(1));
    seam.answers = {qz::ui::Yes};
    QTest::mouseClick(l->button_find, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(QFileInfo(opened[0]).isExecutable());
    delete l;
}

TEST_F(AttachmentsTest, PicturesAcceptOnlyBmpAndJpeg)
{
    const QString jpeg = tmp.folder() + QStringLiteral("/in/photo.jpeg");
    const QString png = tmp.folder() + QStringLiteral("/in/photo.png");
    writeFile(jpeg, "jpeg bytes");
    writeFile(png, "png bytes");
    auto* l = list<TSelectEmployeePictureForm>();
    editorAttaches(jpeg);
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT PICTURE_TITLE_NAME FROM QZ_EMPLOYEE_MASTER_PICTURE_TABLE")).toString(),
              QStringLiteral("photo.jpeg"));
    const QString id = value(QStringLiteral("SELECT PICTURE_RECORD_ID FROM QZ_EMPLOYEE_MASTER_PICTURE_TABLE")).toString();
    EXPECT_TRUE(qz::files::isRecordId(id, QStringLiteral("G")));

    seam.clear();
    editorAttaches(png);
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("图片格式必须是: BMP 、JPG 或 JPEG 格式")));
    EXPECT_EQ(value(QStringLiteral("SELECT PICTURE_TITLE_NAME FROM QZ_EMPLOYEE_MASTER_PICTURE_TABLE")).toString(),
              QStringLiteral("photo.jpeg"));
    EXPECT_EQ(storedFile(id), QByteArray("jpeg bytes"));

    // Browsing shows the picture window on a private copy; a row without a
    // file says so.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString bmp = tmp.folder() + QStringLiteral("/in/红.bmp");
    ASSERT_TRUE(image.save(bmp, "BMP"));
    editorAttaches(bmp);
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    seam.clear();
    seam.modalTitles.clear();
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(l->button_find, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{QStringLiteral("操作选择窗口"), QStringLiteral("图片显示窗口")}));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString(); // the picture was read
    db().exec(QStringLiteral("UPDATE QZ_EMPLOYEE_MASTER_PICTURE_TABLE SET PICTURE_TITLE_NAME = ''"));
    l->LoadRows();
    QTest::mouseClick(l->button_find, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有保存的图片")});

    // An empty list refuses editing with its own message.
    auto* empty = list<TSelectEmployeePictureForm>(QStringLiteral("E2"));
    seam.clear();
    QTest::mouseClick(empty->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有员工图片资料")});
    delete empty;
    delete l;
}

TEST_F(AttachmentsTest, WithoutRightsTheListOnlyBrowses)
{
    auto* l = TQZForm::Create<TSelectEmployeeFileForm>();
    l->OwnerRecordId = QStringLiteral("E1");
    l->Rights = TRightFlags{}; // the opener's rights: none
    l->show();
    for (QPushButton* b : {l->button_add, l->button_edit, l->button_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(l->button_find->isVisible());
    EXPECT_EQ(l->button_find->text(), QStringLiteral("浏览电子文档"));
    delete l;
}

// The design's own windows: a list the clerk sizes and a double click that
// browses; in the editor of a row only shown the title's button is off, while
// its click key browses or exports.
TEST_F(AttachmentsTest, TheWindowsAreTheDesignsOwn)
{
    db().exec(QStringLiteral("INSERT INTO QZ_EMPLOYEE_MASTER_FILE_TABLE (FILE_RECORD_ID, EMPLOYEE_RECORD_ID, FILE_TITLE_NAME, "
                             "FILE_ORDER) VALUES ('F250101120000', 'E1', '报告.doc', 1)"));
    db().exec(QStringLiteral("INSERT INTO QZ_EMPLOYEE_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, EMPLOYEE_RECORD_ID, PICTURE_TITLE_NAME, "
                             "PICTURE_ORDER) VALUES ('G250101120000', 'E1', 'photo.jpg', 1)"));
    qz::test::ExpectEachAttachmentList<TSelectEmployeeFileForm, TSelectEmployeePictureForm>(
        seam,
        {.list = {640, 420}, .fixedList = false, .doubleClickOpens = true, .orderLength = 4,
         .browse = qz::test::AttachmentWindowsShape::ClickKey},
        [](TSelectAttachmentForm& l) { l.OwnerRecordId = QStringLiteral("E1"); });
}

TEST_F(AttachmentsTest, OwnerCascadeRemovesOnlyThatOwnersRowsAndFiles)
{
    const struct {
        const char *table, *idColumn, *titleColumn, *id, *owner;
    } rows[] = {
        {"QZ_EMPLOYEE_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", "F250101120000", "E1"},
        {"QZ_EMPLOYEE_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", "F250101120001", "E2"},
        {"QZ_EMPLOYEE_MASTER_PICTURE_TABLE", "PICTURE_RECORD_ID", "PICTURE_TITLE_NAME", "G250101120000", "E1"},
        {"QZ_EMPLOYEE_MASTER_PICTURE_TABLE", "PICTURE_RECORD_ID", "PICTURE_TITLE_NAME", "G250101120001", "E2"},
    };
    for (const auto& r : rows) {
        db().exec(QStringLiteral("INSERT INTO %1 (%2, EMPLOYEE_RECORD_ID, %3) VALUES (:I, :O, 'a.jpg')")
                      .arg(QString::fromLatin1(r.table), QString::fromLatin1(r.idColumn), QString::fromLatin1(r.titleColumn)),
                  {{"I", QString::fromLatin1(r.id)}, {"O", QString::fromLatin1(r.owner)}});
        storeFile(QString::fromLatin1(r.id), r.owner);
    }
    storeFile(QStringLiteral("F250101120009"), "nobody's"); // no row names it

    ASSERT_TRUE(qz::DeleteOwnerAttachments({qz::EmployeeFileKind(), qz::EmployeePictureKind()}, QStringLiteral("E1")));
    EXPECT_EQ(storedIds(),
              (QStringList{"F250101120001", "F250101120009", "G250101120001"}));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE WHERE EMPLOYEE_RECORD_ID = 'E1'")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_PICTURE_TABLE")).toInt(), 1);

    // A failing statement rolls everything back and deletes no file.
    qz::test::refuseWrites(db(), QStringLiteral("NO_PICTURE_DELETE"), QStringLiteral("DELETE"), QStringLiteral("QZ_EMPLOYEE_MASTER_PICTURE_TABLE"));
    EXPECT_FALSE(qz::DeleteOwnerAttachments({qz::EmployeeFileKind(), qz::EmployeePictureKind()}, QStringLiteral("E2")));
    EXPECT_EQ(seam.texts().last(), QStringLiteral("该员工的图片记录删除过程发生错误"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_EMPLOYEE_MASTER_FILE_TABLE")).toInt(), 1);
    EXPECT_TRUE(isStored(QStringLiteral("F250101120001")));
}

} // namespace
