// Client documents and pictures on the shared attachment windows: the
// client heading, the client's own messages, record ids of the client kinds
// with their stored copies, and the layout keys.
#include "AttachmentWindowsCheck.h"
#include "ClientAttachmentForms.h"
#include "QZDataFiles.h"
#include "QZLogonState.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "StoredFiles.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;
using qz::test::readFile;
using qz::test::storedFile;
using qz::test::writeFile;

namespace {

// Runs one scenario over both windows: an empty list refuses to edit, then a file is added through
// the editor and must end up as a row of the client and a stored copy.
TEST(ClientAttachments, DocumentsAndPicturesOfOneClient)
{
    TempDatabase tmp;
    ScriptedSeam seam;
    gCurrentUserName = QStringLiteral("管理员");
    gClientCaptions = {{QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")}, {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")}};
    struct Case {
        // The windows are created through a function because they have different classes; the loop
        // then works with their common base.
        std::function<TClientAttachmentListForm*()> make;
        const char *table, *idColumn, *ownerTitle, *caption, *empty, *prefix, *layoutTable, *file;
    };
    const Case cases[] = {
        {[] { return TQZForm::Create<TSelectClientFileForm>(); }, "QZ_CLIENT_MASTER_FILE_TABLE", "FILE_RECORD_ID",
         "FILE_TITLE_NAME", "客户电子文档保存浏览窗口", "没有客户电子文档资料", "A", "SYS_SELECT_CLIENT_FILE_TABLE", "合同.pdf"},
        {[] { return TQZForm::Create<TSelectClientPictureForm>(); }, "QZ_CLIENT_MASTER_PICTURE_TABLE", "PICTURE_RECORD_ID",
         "PICTURE_TITLE_NAME", "客户图片保存浏览窗口", "没有图片资料", "B", "SYS_SELECT_CLIENT_PICTURE_TABLE", "门面.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The recorded messages are compared as a whole below, so those of the previous case have
        // to go first.
        seam.clear();
        const QString source = tmp.folder() + QStringLiteral("/in/") + QString::fromUtf8(c.file);
        // The file's content is just the prefix letter, "A" or "B", so the stored copy can be
        // recognised by its bytes later.
        writeFile(source, QByteArray(c.prefix));
        std::unique_ptr<TClientAttachmentListForm> list(c.make());
        // The owner is set before the window is shown, since the heading is checked right after
        // that.
        list->ClientId = QStringLiteral("C001");
        list->ClientName = QStringLiteral("张三商行");
        list->ClientRecordId = QStringLiteral("R1");
        list->show();
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(list->Label1->text(), QStringLiteral("客户编号:C001  客户名称:张三商行"));
        EXPECT_EQ(list->DBGrid->LayoutTable, QString::fromLatin1(c.layoutTable));
        // Both windows use the same layout form name, so it is the layout table that keeps their
        // grid layouts apart.
        EXPECT_EQ(list->DBGrid->LayoutFormName, QStringLiteral("SelectClientFileForm"));
        // Nothing has been added yet, so editing gives the message for an empty list and no window
        // opens.
        QTest::mouseClick(list->button_edit, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.empty)});

        // Queued before the add button is clicked, because that click does not return until the
        // editor has been dealt with.
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& editor = dynamic_cast<TEditAttachmentForm&>(d);
            editor.show();
            // The answer for the file dialog must be waiting before the button that asks for it is
            // pressed.
            seam.files.push_back(source);
            editor.QZDBComboEdit1->OnButtonClick();
            QTest::mouseClick(editor.button_save, Qt::LeftButton);
            editor.hide();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(list->button_add, Qt::LeftButton);
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the title is bound. No title was typed: finding the row by the file's name shows
        // that the editor took it from the chosen file.
        const QString id =
            tmp.db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE CLIENT_RECORD_ID = 'R1' AND %3 = :T")
                                .arg(QLatin1String(c.idColumn), QLatin1String(c.table), QLatin1String(c.ownerTitle)),
                            {{"T", QString::fromUtf8(c.file)}})
                .toString();
        EXPECT_TRUE(qz::files::isRecordId(id, QString::fromLatin1(c.prefix))) << id.toStdString();
        // The record id is also the key of the stored copy, so reading by id must return the bytes
        // written to the source.
        EXPECT_EQ(storedFile(id), QByteArray(c.prefix));
        EXPECT_EQ(list->Query->recordCount(), 1);
        list->hide();
    }
    // The captions are global and would otherwise carry over into later tests of the same program.
    gClientCaptions.clear();
}

// The product windows over the client tables.
TEST(ClientAttachments, TheWindowsAreTheProductWindows)
{
    TempDatabase tmp;
    ScriptedSeam seam;
    // One row per window goes straight into the tables, both for client R1, with ids made of the
    // kind's prefix and twelve digits.
    tmp.db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, FILE_TITLE_NAME, "
                                 "FILE_ORDER) VALUES ('A250101120000', 'R1', '合同.pdf', 1)"));
    tmp.db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, CLIENT_RECORD_ID, "
                                 "PICTURE_TITLE_NAME, PICTURE_ORDER) VALUES ('B250101120000', 'R1', '门面.jpg', 1)"));
    // Both windows are held to one set of sizes, title width and order length. The last argument
    // is what ties them to clients: it sets the record id whose rows the list shows.
    qz::test::ExpectEachAttachmentList<TSelectClientFileForm, TSelectClientPictureForm>(
        seam,
        {.list = {790, 450}, .doubleClickOpens = false, .editor = {807, 177}, .titleWidth = 740, .orderLength = 5,
         .browse = qz::test::AttachmentWindowsShape::Inert},
        [](TClientAttachmentListForm& l) { l.ClientRecordId = QStringLiteral("R1"); });
}

} // namespace
