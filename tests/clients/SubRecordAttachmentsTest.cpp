// Documents and pictures of contacts and affairs, the four families through
// their windows as the record list opens them: record ids, stored copies,
// headings, captions, layout keys, choice orders, opening and export,
// picture kinds, the order within an owner, a failed copy and deletes.
#include "SubRecordsFixture.h"

#include "AttachmentWindowsCheck.h"

#include "ClientSubRecordAttachments.h"
#include "QZErrors.h"
#include "QZRights.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "TShowPictureForm.h"

#include <QDir>
#include <QImage>
#include <QLabel>

using namespace subrecordtest;
using qz::test::isStored;
using qz::test::storedFile;
using qz::test::writeFile;

namespace {

// One row of the table that the first two tests loop over. The two flags do the choosing: affairs
// picks the module through moduleOf, and pictures picks between its picture kind and its document
// kind. The remaining members are expected values, compared with what the windows show.
struct Family {
    const char* what;
    bool affairs, pictures;
    const char* prefix;
    const char* listCaption; // after the title
    const char* layoutTable;
    const char* layoutForm;
    const char* listHeading;
    const char* editorHeading;
    QStringList choices;
};

// This text replaces %1 in the expected headings and is compared character by character, the
// double space included. For contact documents the list heading becomes "客户编号:C001  客户名称:张三商行
// 姓名:王五", where the name comes from the seeded record.
const QString kClient = QStringLiteral("客户编号:C001  客户名称:张三商行");

// Headings: %1 stands for the client part.
const Family kFamilies[] = {
    {"contact documents", false, false, "CTF", "电子文档保存浏览窗口", "SYS_SELECT_CLIENT_FILE_TABLE", "SelectClientTruckFileForm",
     "%1  姓名:王五", "%1", {"导出电子文档", "浏览电子文档"}},
    {"contact pictures", false, true, "CTP", "图片浏览保存窗口", "SYS_SELECT_CLIENT_PICTURE_TABLE", "SelectClientTruckPictureForm",
     "%1  姓名:王五", "%1  姓名:王五", {"浏览图片", "导出图片"}},
    {"affair documents", true, false, "C", "电子文档保存浏览窗口", "SYS_SELECT_CLIENT_FILE_TABLE", "SelectClientFileForm",
     "编号:N1  %1", "编号:N1  %1", {"导出电子文档", "浏览电子文档"}},
    {"affair pictures", true, true, "CDP", "图片保存浏览窗口", "SYS_SELECT_CLIENT_PICTURE_TABLE", "SelectClientDemandPictureForm",
     "%1  编号:N1", "%1  编号:N1", {"浏览图片", "导出图片"}},
};

// Catches documents that would be handed to an associated program, and queues the dialog handlers
// that play the user. Windows open modally, so a test queues its handler first and clicks
// afterwards.
class SubRecordAttachments : public SubRecordBook {
protected:
    void SetUp() override
    {
        SubRecordBook::SetUp();
        // The hook is global and the lambda captures this fixture, so it must not stay installed
        // after the test. Returning true stands for a program that started.
        qz::OpenWithAssociatedProgram = [this](const QString& path) {
            opened << path;
            return true;
        };
    }
    void TearDown() override
    {
        // Replaces the hook that captured this fixture before the fixture goes away; a later call
        // would otherwise write to a destroyed list.
        qz::OpenWithAssociatedProgram = [](const QString&) { return false; };
        SubRecordBook::TearDown();
    }
    // The editor: the title button with `file` chosen, then saved.
    void attach(const QString& file, QString* heading = nullptr)
    {
        // Calling attach opens nothing; it queues a handler for the next modal dialog, so the
        // click on add or edit has to follow. The handler goes to the front because attach is also
        // called from inside a running list handler. The arguments are captured by value, but
        // heading is a pointer, so its target must live until the click returns.
        seam.modalHandlers.push_front([=, this](QDialog& d) {
            auto& editor = dynamic_cast<TClientSubRecordAttachmentEditForm&>(d);
            editor.show();
            if (heading)
                *heading = editor.Label1->text() + QLatin1Char('|') + editor.windowTitle();
            // The path is queued before the title button is pressed, because the press asks for a
            // file and takes its answer from here.
            seam.files.push_back(file);
            editor.QZDBComboEdit1->OnButtonClick();
            QTest::mouseClick(editor.button_save, Qt::LeftButton);
            // A refused or failed save can leave the record in edit state. Cancelling takes the
            // row back, so the next attach on the same list starts from browse state.
            if (editor.EditDataSet->editing())
                QTest::mouseClick(editor.button_cancel, Qt::LeftButton);
            editor.hide();
            return int(QDialog::Accepted);
        });
    }
    // Opens an attachment list directly, without the record list, for tests that don't look at
    // headings or rights passed on by it. The owner and client are set before show(), so the
    // window knows whose rows it holds when it appears. The caller owns the window, which closes
    // with the pointer's scope.
    template <class List> std::unique_ptr<List> list(const QString& owner)
    {
        std::unique_ptr<List> l(TQZForm::Create<List>());
        l->OwnerRecordId = owner;
        l->ClientId = QStringLiteral("C001");
        l->ClientName = QStringLiteral("张三商行");
        l->show();
        return l;
    }
    // Paths passed to the associated program, in the order of the calls.
    QStringList opened;
};

// The whole user session runs inside one click on the record list's button: the list window's
// handler adds a file, opens it and exports it, each time queuing handlers for the dialogs nested
// below. Database, stored copy and collected texts are compared after that click has returned.
TEST_F(SubRecordAttachments, EachFamilyStoresAByteIdenticalCopyUnderItsOwnIdForm)
{
    // The length 6 is given because the text contains a zero byte; without it the array would end
    // after "DOC". Repeated 3000 times this makes 18000 bytes, with zero and 0xFF bytes that a
    // copy made as text could damage.
    const QByteArray bytes = QByteArray("DOC\0\x01\xff", 6).repeated(3000);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.what);
        seam.clear();
        const SubRecordModule& m = moduleOf(f.affairs);
        // Two families share each module and reuse the key A240101000001, so the record left by
        // the previous round has to go first.
        db().exec(QStringLiteral("DELETE FROM %1").arg(m.recordTable()));
        record(m, "A240101000001", "R1", "N1", "王五");
        if (f.affairs)
            (*m.captions)[m.numberColumn()] = QStringLiteral("编号"); // the affairs' documents name the number
        TClientSubRecordListForm* w = open(m, "R1", "1111111"); // the number's caption stays: no row names it

        // The upper-case extension, the space and the parentheses check that the title is stored
        // exactly as the file was named.
        const QString name = f.pictures ? QStringLiteral("名片.JPG") : QStringLiteral("合同 (最终).pdf");
        const QString source = tmp.folder() + QStringLiteral("/in/") + name;
        writeFile(source, bytes);
        // A picture has to be loadable when it is opened, so the bytes just written are replaced
        // by a real 8 by 8 JPEG.
        if (f.pictures) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::red);
            ASSERT_TRUE(picture.save(source, "JPG"));
        }
        // Read back after the picture was saved, since for pictures the source no longer equals
        // bytes. This is the reference for both the stored and the exported copy.
        const QByteArray content = qz::test::readFile(source);
        // The prefix keeps the families' exports apart in the shared folder; affair documents go
        // to "C-合同 (最终).pdf".
        const QString exported = tmp.folder() + QStringLiteral("/out/") + QString::fromUtf8(f.prefix) + QLatin1Char('-') + name;
        QDir().mkpath(tmp.folder() + QStringLiteral("/out"));
        QString listHeading, editorHeading, title;
        QStringList choices;
        // Capturing by reference is fine here: the handler runs during the click further down,
        // while this round's variables still exist.
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& l = dynamic_cast<TClientSubRecordAttachmentListForm&>(d);
            l.show();
            listHeading = l.Label1->text();
            title = l.windowTitle();
            EXPECT_EQ(l.height(), 360);
            EXPECT_EQ(l.width(), 790);
            EXPECT_EQ(l.DBGrid->LayoutTable, QString::fromLatin1(f.layoutTable));
            EXPECT_EQ(l.DBGrid->LayoutFormName, QString::fromLatin1(f.layoutForm));
            EXPECT_TRUE(l.button_add->isEnabled());
            EXPECT_FALSE((f.pictures ? w->button_picture : w->button_file)->isEnabled()); // while the list is open
            attach(source, &editorHeading);
            QTest::mouseClick(l.button_add, Qt::LeftButton);
            // Open it: the choice in the family's order, then the copy under its own name.
            seam.modalHandlers.push_front([&](QDialog& c) {
                auto& form = dynamic_cast<TSelectItemForm&>(c);
                // Buttons without text are skipped, so choices holds just the offered items, in
                // the group's order.
                for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
                    if (!b->text().isEmpty())
                        choices << b->text();
                form.show();
                // The position in choices is used as the button id, which holds as long as ids
                // count from 0 in the order shown. Browsing is id 0 for pictures and id 1 for
                // documents.
                form.RadioGroup->buttons()->button(choices.indexOf(f.pictures ? "浏览图片" : "浏览电子文档"))->click();
                QTest::mouseClick(form.Button_ok, Qt::LeftButton);
                return c.result();
            });
            // Opening a picture shows a second modal dialog after the choice, so its handler is
            // inserted right behind the one just put in front. Documents go to the associated
            // program instead and need no handler.
            if (f.pictures)
                seam.modalHandlers.insert(seam.modalHandlers.begin() + 1, [](QDialog& p) {
                    EXPECT_NE(dynamic_cast<TShowPictureForm*>(&p), nullptr);
                    return int(QDialog::Rejected);
                });
            QTest::mouseClick(l.button_find, Qt::LeftButton);
            // Export it: the family's export item, a byte-identical copy where the user chose.
            seam.modalHandlers.push_front([&](QDialog& c) {
                auto& form = dynamic_cast<TSelectItemForm&>(c);
                form.show();
                // The reverse of the browse ids: export is id 0 for documents and id 1 for
                // pictures.
                form.RadioGroup->buttons()->button(f.choices.indexOf(f.pictures ? "导出图片" : "导出电子文档"))->click();
                QTest::mouseClick(form.Button_ok, Qt::LeftButton);
                return c.result();
            });
            // The answer to the export's file dialog, queued before the click that asks for it.
            seam.files.push_back(exported);
            QTest::mouseClick(l.button_find, Qt::LeftButton);
            l.hide();
            return int(QDialog::Rejected);
        });
        // Starts the modal list, and so runs everything queued above before it returns.
        QTest::mouseClick(f.pictures ? w->button_picture : w->button_file, Qt::LeftButton);
        // The same button was disabled while the list was open; closing the list has to give it
        // back.
        EXPECT_TRUE((f.pictures ? w->button_picture : w->button_file)->isEnabled());

        const qz::AttachmentKind kind = f.pictures ? m.pictureKind() : m.documentKind();
        // Looking the id up through the owner column also proves that the new row hangs on the
        // right record.
        const QString id = value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'A240101000001'").arg(kind.idColumn(), kind.table, kind.ownerColumn));
        EXPECT_TRUE(qz::files::isRecordId(id, QString::fromLatin1(f.prefix))) << id.toStdString();
        // There is no owner filter here, so this relies on the family's table holding a single
        // row.
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2").arg(kind.titleColumn(), kind.table)), name);
        EXPECT_EQ(storedFile(id), content);
        EXPECT_EQ(title, m.titleKey + QString::fromUtf8(f.listCaption));
        EXPECT_EQ(listHeading, QString::fromUtf8(f.listHeading).arg(kClient));
        EXPECT_EQ(editorHeading, QString::fromUtf8(f.editorHeading).arg(kClient) + QLatin1Char('|') + m.titleKey
                                     + (f.pictures ? QStringLiteral("图片保存窗口") : QStringLiteral("电子文档保存窗口")));
        EXPECT_EQ(choices, f.choices);
        EXPECT_EQ(qz::test::readFile(exported), content);
        EXPECT_TRUE(seam.texts().contains((f.pictures ? QStringLiteral("图片文件成功导出到：") : QStringLiteral("电子文档成功导出到："))
                                          + exported))
            << seam.texts().join('|').toStdString();
        if (!f.pictures) {
            // Asserted before takeFirst, which needs a non-empty list. Taking the path out also
            // leaves the list empty for the next document family, so the count of 1 holds again.
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(qz::test::readFile(opened.takeFirst()), bytes);
        }
        // Captions belong to the module and outlive the round. Left in place, the number's caption
        // and the definition rows would carry over into the next family.
        m.captions->clear();
        db().exec(QStringLiteral("DELETE FROM %1").arg(m.definitionTable()));
    }
}

// Lists 790 wide whose height the record list fixes, browsing on a double
// click; editors 807 wide with wide title and note editors, a five-digit
// order for documents and four for pictures, and a title button that
// browses or exports the row shown.
TEST_F(SubRecordAttachments, TheWindowsAreTheFamiliesOwn)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.what);
        const SubRecordModule& m = moduleOf(f.affairs);
        db().exec(QStringLiteral("DELETE FROM %1").arg(m.recordTable()));
        record(m, "A240101000001", "R1", "N1", "王五");
        const QString id = QString::fromLatin1(f.prefix) + QStringLiteral("240101000001");
        // The temporary behind constData() lives until the call ends, so the pointer may be passed
        // but not kept. For contact documents the id is "CTF240101000001".
        attachment(f.pictures ? m.pictureKind() : m.documentKind(), id.toLatin1().constData(), "A240101000001",
                   f.pictures ? "名片.jpg" : "合同.pdf");
        TClientSubRecordListForm* w = open(m, "R1", "1111111");
        // If the list did not open, none of the checks in the handler would run and the test would
        // pass; this flag turns that into a failure.
        bool shown = false;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& l = dynamic_cast<TClientSubRecordAttachmentListForm&>(d);
            l.show();
            shown = true;
            EXPECT_EQ(l.height(), 360);
            // The height is checked as 360 just above, so the shape passes 0 for it. The order
            // editor takes 5 characters for documents and 4 for pictures.
            qz::test::ExpectAttachmentWindows(l, seam, {.list = {790, 0}, .editor = {807, 0}, .titleWidth = 740,
                                                        .orderLength = f.pictures ? 4 : 5,
                                                        .browse = qz::test::AttachmentWindowsShape::Opens});
            l.hide();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(f.pictures ? w->button_picture : w->button_file, Qt::LeftButton);
        EXPECT_TRUE(shown);
    }
}

// The record list's edit right is the attachments' add, edit and delete
// right: without it they are opened and exported, never changed.
TEST_F(SubRecordAttachments, WithoutTheListsEditRightAttachmentsAreOnlyOpened)
{
    const SubRecordModule& m = ContactModule();
    record(m, "A240101000001", "R1", "N1", "王五");
    attachment(m.documentKind(), "CTF240101000001", "A240101000001", "合同.pdf");
    // The zero stands in second place; the other tests in this file pass "1111111".
    TClientSubRecordListForm* w = open(m, "R1", "1011111"); // all but the edit right
    bool seen = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& l = dynamic_cast<TClientSubRecordAttachmentListForm&>(d);
        l.show();
        seen = true;
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(l.button_add), static_cast<QAbstractButton*>(l.button_edit),
                                   static_cast<QAbstractButton*>(l.button_delete)})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(l.button_find->isEnabled());
        // Both calls go round the disabled buttons, so the refusal must come from the handlers
        // themselves. guarded gives false for each, and the refusal texts land in the seam in this
        // order.
        EXPECT_FALSE(qz::guarded([&] { l.button_addClick(); }));
        EXPECT_FALSE(qz::guarded([&] { l.Query->DeleteRecord(); }));
        // Opening still works: the choice, then the copy with its associated program.
        seam.modalHandlers.push_front([](QDialog& c) {
            auto& form = dynamic_cast<TSelectItemForm&>(c);
            form.show();
            form.RadioGroup->buttons()->button(1)->click(); // "浏览电子文档"
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return c.result();
        });
        QTest::mouseClick(l.button_find, Qt::LeftButton);
        l.hide();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->button_file, Qt::LeftButton);
    ASSERT_TRUE(seen);
    // Only the first two texts are compared, add before delete, so a later text from opening the
    // document does not matter here.
    EXPECT_EQ(seam.texts().mid(0, 2), (QStringList{RightRefusal(rkAdd), RightRefusal(rkDelete)}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QZ_CTRUCK_MASTER_FILE_TABLE")), 1);
    ASSERT_EQ(opened.size(), 1);
    // The seeded copy holds its own record id as content, which shows that the opened file is this
    // row's copy.
    EXPECT_EQ(qz::test::readFile(opened.front()), QByteArray("CTF240101000001"));
}

TEST_F(SubRecordAttachments, PicturesAreBmpJpgOrJpegInAnyCase)
{
    record(ContactModule(), "A240101000001", "R1", "N1", "王五");
    auto l = list<TSelectClientTruckPictureForm>(QStringLiteral("A240101000001"));
    // The last three names test the edges: "d.png" and "e.gif" are images of another kind, "jpg"
    // has no dot and so no extension, and in "f.jpg.exe" the last extension decides.
    const std::pair<const char*, bool> names[] = {{"a.bmp", true},  {"b.JPG", true},  {"c.Jpeg", true}, {"d.png", false},
                                                  {"e.gif", false}, {"jpg", false},   {"f.jpg.exe", false}};
    for (const auto& [name, accepted] : names) {
        SCOPED_TRACE(name);
        seam.clear();
        const QString source = tmp.folder() + QStringLiteral("/in/") + QString::fromLatin1(name);
        // The content is just the file's name, not image data, so an accepted name shows that the
        // extension alone is judged.
        writeFile(source, QByteArray(name));
        attach(source);
        QTest::mouseClick(l->button_add, Qt::LeftButton);
        // Rows of names accepted earlier stay in the table, so the count is taken for this title
        // alone.
        const bool stored = count(QStringLiteral("SELECT COUNT(*) FROM QZ_CTRUCK_MASTER_PICTURE_TABLE WHERE PICTURE_TITLE_NAME = :T"),
                                  {{"T", QString::fromLatin1(name)}})
                            == 1;
        EXPECT_EQ(stored, accepted);
        EXPECT_EQ(seam.texts().contains(QStringLiteral("图片格式必须是: BMP 、JPG 或 JPEG 格式")), !accepted);
    }
}

TEST_F(SubRecordAttachments, TheOrderCountsWithinTheOwnerAndADeleteTakesTheFile)
{
    record(AffairModule(), "A240101000001", "R1", "N1", "王五");
    record(AffairModule(), "A240101000002", "R1", "N2", "赵六");
    const QString source = tmp.folder() + QStringLiteral("/in/记录.txt");
    writeFile(source, "text");
    // Gives an owner's order numbers, sorted and joined, so that gaps and repeats show in one
    // comparison: two rows counted from 1 give "1,2".
    const auto orders = [&](const char* owner) {
        QStringList o;
        for (QSqlQuery q = db().select(QStringLiteral("SELECT FILE_ORDER FROM QZ_CDEMAND_MASTER_FILE_TABLE WHERE DEMAND_RECORD_ID = :O "
                                                      "ORDER BY FILE_ORDER"),
                                       {{"O", QString::fromLatin1(owner)}});
             q.next();)
            o << q.value(0).toString();
        return o.join(QLatin1Char(','));
    };
    {
        auto first = list<TSelectClientDemandFileForm>(QStringLiteral("A240101000001"));
        // The same source is attached twice, so equal titles within an owner are allowed. Each
        // attach serves one dialog and has to be repeated for each click.
        for (int n = 0; n < 2; ++n) {
            attach(source);
            QTest::mouseClick(first->button_add, Qt::LeftButton);
        }
    }
    auto second = list<TSelectClientDemandFileForm>(QStringLiteral("A240101000002"));
    attach(source);
    QTest::mouseClick(second->button_add, Qt::LeftButton);
    EXPECT_EQ(orders("A240101000001"), QStringLiteral("1,2"));
    // The count starts again at 1 for the second owner, though the table already holds two rows.
    EXPECT_EQ(orders("A240101000002"), QStringLiteral("1"));

    const QString id = value(QStringLiteral("SELECT FILE_RECORD_ID FROM QZ_CDEMAND_MASTER_FILE_TABLE WHERE DEMAND_RECORD_ID = 'A240101000002'"));
    // Checked before the delete; without it the later check that the file is gone could pass for a
    // file that was never stored. The id is also read first, because its row disappears.
    ASSERT_TRUE(isStored(id));
    seam.clear();
    QTest::mouseClick(second->button_delete, Qt::LeftButton);
    EXPECT_EQ(second->Query->recordCount(), 0);
    EXPECT_FALSE(isStored(id));
    // The two rows of the other owner must survive the delete.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QZ_CDEMAND_MASTER_FILE_TABLE")), 2);
}

TEST_F(SubRecordAttachments, AFailedCopyKeepsTheOldFileAndRow)
{
    record(ContactModule(), "A240101000001", "R1", "N1", "王五");
    auto l = list<TSelectClientTruckFileForm>(QStringLiteral("A240101000001"));
    const QString source = tmp.folder() + QStringLiteral("/in/旧.doc");
    writeFile(source, "old bytes");
    attach(source);
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    const QString id = value(QStringLiteral("SELECT FILE_RECORD_ID FROM QZ_CTRUCK_MASTER_FILE_TABLE"));
    ASSERT_EQ(storedFile(id), QByteArray("old bytes"));

    seam.clear();
    // Written out instead of using attach, because the state between the failed save and the
    // cancel has to be examined.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& editor = dynamic_cast<TClientSubRecordAttachmentEditForm&>(d);
        editor.show();
        seam.files.push_back(tmp.folder() + QStringLiteral("/in/不存在.doc")); // gone before it is copied
        editor.QZDBComboEdit1->OnButtonClick();
        // The file waits for the save, which fails; "取消" takes the row back.
        QTest::mouseClick(editor.button_save, Qt::LeftButton);
        // A failed copy must not end the edit: the user still needs the cancel button to get the
        // old row back.
        EXPECT_TRUE(editor.EditDataSet->editing());
        EXPECT_TRUE(editor.button_cancel->isEnabled());
        QTest::mouseClick(editor.button_cancel, Qt::LeftButton);
        EXPECT_FALSE(editor.EditDataSet->editing());
        EXPECT_EQ(editor.QZDBComboEdit1->text(), QStringLiteral("旧.doc"));
        editor.hide();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("电子文档保存过程发生错误"))) << seam.texts().join('|').toStdString();
    // Row and file have to agree afterwards: the old title together with the old bytes.
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_CTRUCK_MASTER_FILE_TABLE")), QStringLiteral("旧.doc"));
    EXPECT_EQ(storedFile(id), QByteArray("old bytes"));
}

TEST_F(SubRecordAttachments, AReplaceAnsweredNoChangesNothing)
{
    record(ContactModule(), "A240101000001", "R1", "N1", "王五");
    auto l = list<TSelectClientTruckFileForm>(QStringLiteral("A240101000001"));
    const QString first = tmp.folder() + QStringLiteral("/in/一.doc"), second = tmp.folder() + QStringLiteral("/in/二.doc");
    writeFile(first, "one");
    writeFile(second, "two");
    attach(first);
    QTest::mouseClick(l->button_add, Qt::LeftButton);
    const QString id = value(QStringLiteral("SELECT FILE_RECORD_ID FROM QZ_CTRUCK_MASTER_FILE_TABLE"));
    // Queued after the add, so it answers the question asked when a stored file is about to be
    // replaced.
    seam.answers.push_back(qz::ui::No);
    attach(second);
    QTest::mouseClick(l->button_edit, Qt::LeftButton);
    // The title and the bytes are checked together, since a half-done replace could change one and
    // not the other.
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_CTRUCK_MASTER_FILE_TABLE")), QStringLiteral("一.doc"));
    EXPECT_EQ(storedFile(id), QByteArray("one"));
}

} // namespace
