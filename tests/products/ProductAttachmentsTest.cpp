// Product documents and pictures through the product list's buttons: the
// heading, attach, replace, export, delete and the empty-list refusal.
#include "../component/FormsFixture.h"
#include "AttachmentWindowsCheck.h"
#include "ProductsFixture.h"
#include "ProductAttachmentForms.h"
#include "QZDataFiles.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "TEndProductForm.h"
#include "TQZDBComboEdit.h"
#include "TQZFindForm.h"
#include "TSelectItemForm.h"
#include "StoredFiles.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;
using qz::test::readFile;
using qz::test::isStored;
using qz::test::storedFile;
using qz::test::writeFile;

namespace {



// Modal windows are worked by handlers queued in the seam, which must be there before the click
// that opens the window, because that click returns only after the window is done. Handlers can
// queue more: the one for the list queues the editor's before it presses a button.
class ProductAttachments : public ::testing::Test {
protected:
    // The catalogue entry and the user's rights are written before any window is created, since a
    // test later expects the document button to be enabled. The product type '001' is the one that
    // product() refers to.
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111101"));
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                 "ORDER_ID) VALUES ('001', 'G001', '电器', 1)"));
        source = tmp.folder() + QStringLiteral("/in/说明书.pdf");
        // The length 5 is given because the data contains a zero byte. Without it the array would
        // end after "PDF". Repeated, the file has 500 bytes, and it also checks that binary
        // content is accepted.
        writeFile(source, QByteArray("PDF\0\x02", 5).repeated(100));
    }
    qz::Database& db() { return tmp.db(); }
    QVariant value(const QString& sql) { return db().scalar(sql); }
    // record is the key that attachment rows refer to, and id is the product number shown to the
    // user. Name and specification are fixed, and the expected heading is spelled out from them.
    void product(const char* record, const char* id)
    {
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                 "ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, ENDPRODUCT_NUMBER) "
                                 "VALUES (:R, '001', :I, '冰箱', 'B200', '台', 0)"),
                  {{"R", QString::fromLatin1(record)}, {"I", QString::fromLatin1(id)}});
    }
    // The answer to the find window has to be scripted before the form is created. The fixture
    // owns the form through window, so the returned pointer is good only until the next open() or
    // the end of the test.
    TEndProductForm* open()
    {
        productstest::answerFindWithAllData(seam);
        auto* w = TQZForm::Create<TEndProductForm>();
        w->show();
        window.reset(w);
        return w;
    }
    // The next modal window is the attachment list: `drive` works it.
    void onList(std::function<void(TSelectAttachmentForm&)> drive)
    {
        // drive is copied into the handler, which runs long after onList has returned. The cast to
        // a reference throws if some other window opens, so a wrong window cannot pass unnoticed.
        // The title is recorded after drive has finished, and an empty lists therefore means that
        // no list was worked.
        seam.modalHandlers.push_back([this, drive](QDialog& d) {
            auto& l = dynamic_cast<TSelectAttachmentForm&>(d);
            l.show();
            drive(l);
            lists << l.windowTitle();
            l.hide();
            return int(QDialog::Rejected);
        });
    }
    // The next modal window is the editor: attach `file`, then save.
    void editorAttaches(const QString& file)
    {
        seam.modalHandlers.push_back([=, this](QDialog& d) {
            auto& editor = dynamic_cast<TEditAttachmentForm&>(d);
            editor.show();
            // The path is queued before the button is pressed, because the button's handler asks
            // for a file at once and takes it from the seam.
            seam.files.push_back(file);
            editor.QZDBComboEdit1->OnButtonClick();
            QTest::mouseClick(editor.button_save, Qt::LeftButton);
            // A refused save leaves the data set in edit mode. Cancelling drops the pending
            // change, so the editor does not close with a half-entered row. After a good save this
            // step is skipped.
            if (editor.EditDataSet->editing())
                QTest::mouseClick(editor.button_cancel, Qt::LeftButton);
            editor.hide();
            return int(QDialog::Accepted);
        });
    }
    // index is the id of a radio button in the group and must exist there, since the pointer is
    // used unchecked. The result comes from the dialog itself, so a refused OK is not reported as
    // accepted.
    static std::function<int(QDialog&)> choose(int index)
    {
        return [=](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        };
    }

    // Members are destroyed in reverse order, so the window goes first, while the seam and the
    // database it works with still exist. Keep window below both of them.
    TempDatabase tmp;
    ScriptedSeam seam;
    std::unique_ptr<QWidget> window;
    QString source;
    QStringList lists;
};

TEST_F(ProductAttachments, EmptyListRefusesBothButtons)
{
    auto* w = open();
    // Messages from opening the window are dropped, so that the list compared below holds just the
    // two refusals.
    seam.clear();
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList({QStringLiteral("没有产品记录,不能有产品图片资料"),
                                         QStringLiteral("没有产品记录,不能有产品电子文档资料")}));
    EXPECT_TRUE(lists.isEmpty());
}

TEST_F(ProductAttachments, DocumentAttachReplaceExportDelete)
{
    // Two products are present, so the owner check below shows that the document went to the
    // selected product, P1, and not just to the only one there is.
    product("100000000001", "P1");
    product("100000000002", "P2");
    auto* w = open();
    ASSERT_TRUE(w->SpeedButton4->isEnabled());
    // These are filled inside the handler and checked after the click has returned, so they have
    // to live outside the lambda.
    QString id, heading;
    const QString other = tmp.folder() + QStringLiteral("/in/新版.txt");
    writeFile(other, "second");
    const QString target = tmp.folder() + QStringLiteral("/out/副本.pdf");
    QDir().mkpath(tmp.folder() + QStringLiteral("/out"));

    QString firstColumn;
    onList([&](TSelectAttachmentForm& l) {
        heading = l.Label1->text();
        firstColumn = l.FieldsData.front().FieldName + QLatin1Char(' ') + l.FieldsData.front().Caption;
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        // The table holds a single row at this point, so the query needs no condition. The id is
        // kept to show later that replacing the file does not change it.
        id = value(QStringLiteral("SELECT FILE_RECORD_ID FROM QZ_ENDPRODUCT_MASTER_FILE_TABLE")).toString();
        // Replace: asked first, then the same id holds the new bytes.
        seam.answers = {qz::ui::Yes};
        editorAttaches(other);
        QTest::mouseClick(l.button_edit, Qt::LeftButton);
        // Export to a chosen path.
        seam.modalHandlers.push_back(choose(0));
        // The export first asks what to do, which choose(0) answers, and then for a path. Both
        // answers are queued before the click.
        seam.files.push_back(target);
        QTest::mouseClick(l.button_find, Qt::LeftButton);
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    ASSERT_EQ(lists, QStringList{QStringLiteral("产品电子文档保存浏览窗口")});
    EXPECT_EQ(heading, QStringLiteral("产品编号:P1  产品名称:冰箱  产品规格:B200"));
    EXPECT_EQ(firstColumn, QStringLiteral("FILE_ORDER 序号"));
    EXPECT_TRUE(qz::files::isRecordId(id, QStringLiteral("I"))) << id.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT ENDPRODUCT_RECORD_ID FROM QZ_ENDPRODUCT_MASTER_FILE_TABLE")).toString(),
              QStringLiteral("100000000001"));
    // The title follows the replacement and is the bare file name without its folder. The question
    // asked before still named the old file.
    EXPECT_EQ(value(QStringLiteral("SELECT FILE_TITLE_NAME FROM QZ_ENDPRODUCT_MASTER_FILE_TABLE")).toString(),
              QStringLiteral("新版.txt"));
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("以前保存的电子文档\"说明书.pdf\"将被新选的电子文档替换，是否继续 ?")))
        << seam.texts().join('|').toStdString();
    // The store and the exported copy are both compared with the second file, so an export of the
    // old bytes would be caught.
    EXPECT_EQ(storedFile(id), QByteArray("second"));
    EXPECT_EQ(readFile(target), QByteArray("second"));
    EXPECT_EQ(seam.texts().last(), QStringLiteral("电子文档成功导出到：") + target);

    // Delete inside the list takes the row and its file.
    onList([&](TSelectAttachmentForm& l) {
        // The list is opened anew for this step, so the count of one also shows that replacing did
        // not add a second row.
        EXPECT_EQ(l.Query->recordCount(), 1);
        seam.answers = {qz::ui::Yes};
        QTest::mouseClick(l.button_delete, Qt::LeftButton);
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_MASTER_FILE_TABLE")).toInt(), 0);
    // The row is already gone, so the file is looked up by the id kept from the first step.
    EXPECT_FALSE(isStored(id));
}

TEST_F(ProductAttachments, PicturesOfAProductAndTheProductsDeleteTakesTheirFiles)
{
    product("100000000001", "P1");
    auto* w = open();
    // The ending is written in mixed case on purpose of the check: the format test must accept
    // .Jpeg as well as .jpeg.
    const QString jpg = tmp.folder() + QStringLiteral("/in/正面.Jpeg");
    writeFile(jpg, "JPEGDATA");
    const QString gif = tmp.folder() + QStringLiteral("/in/动画.gif");
    writeFile(gif, "GIF");
    QString id;
    onList([&](TSelectAttachmentForm& l) {
        // Nothing to show yet: the list says so.
        seam.clear();
        QTest::mouseClick(l.button_find, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有保存的图片")});
        editorAttaches(jpg);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        // The id is read before the second add, while the table holds one row. Afterwards a query
        // without a condition could return either row.
        id = value(QStringLiteral("SELECT PICTURE_RECORD_ID FROM QZ_ENDPRODUCT_MASTER_PICTURE_TABLE")).toString();
        editorAttaches(gif); // refused by its format: the stored row keeps no title and no file
        QTest::mouseClick(l.button_add, Qt::LeftButton);
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(lists, QStringList{QStringLiteral("产品图片保存浏览窗口")});
    EXPECT_TRUE(qz::files::isRecordId(id, QStringLiteral("H"))) << id.toStdString();
    EXPECT_EQ(storedFile(id), QByteArray("JPEGDATA"));
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("图片格式必须是: BMP 、JPG 或 JPEG 格式")))
        << seam.texts().join('|').toStdString();

    // The answer must be ready before the delete asks its question. The picture rows and the
    // stored file must go with the product, or they would be left without an owner.
    seam.answers = {qz::ui::Yes};
    qz::guarded([w] { w->button_deleteClick(); });
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_MASTER_PICTURE_TABLE")).toInt(), 0);
    EXPECT_FALSE(isStored(id));
}

// Fixed lists that a double click leaves alone, with save and cancel among
// their buttons; wide editors whose title shows a long file name whole and
// whose button rests while the row is only shown.
TEST_F(ProductAttachments, TheWindowsAreTheProductsOwn)
{
    // Here "P1" is the record key and "A-1" the product number. The attachment rows below refer to
    // the key.
    product("P1", "A-1");
    // The rows are inserted directly and no file is stored for them, as only the windows and the
    // titles they show are checked here.
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_MASTER_FILE_TABLE (FILE_RECORD_ID, ENDPRODUCT_RECORD_ID, FILE_TITLE_NAME, "
                             "FILE_ORDER) VALUES ('I250101120000', 'P1', '说明书.pdf', 1)"));
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, ENDPRODUCT_RECORD_ID, "
                             "PICTURE_TITLE_NAME, PICTURE_ORDER) VALUES ('H250101120000', 'P1', '外观.jpg', 1)"));
    // The same check runs for the document and the picture window, so both have to keep the same
    // sizes and behaviour. The windows are opened without the product list, so the last argument
    // sets the owner by hand. It must equal the ENDPRODUCT_RECORD_ID of the rows above, or the
    // lists would be empty.
    qz::test::ExpectEachAttachmentList<TSelectEndproductFileForm, TSelectEndproductPictureForm>(
        seam,
        {.list = {790, 450}, .doubleClickOpens = false, .editor = {807, 177}, .titleWidth = 740, .orderLength = 5,
         .browse = qz::test::AttachmentWindowsShape::Inert},
        [](TSelectAttachmentForm& l) { l.OwnerRecordId = QStringLiteral("P1"); });
}

} // namespace
