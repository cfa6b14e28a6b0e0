// The documents of an order through its list and editor, opened from a
// stand-in of the order list: numbering within each order while stepping
// through the orders, replace, view, export and delete, the view-only list of
// the pickers and statistics, another desk's document meanwhile; and one
// order taken through both side windows as a clerk would.
#include "AttachmentWindowsCheck.h"
#include "OrderOpener.h"
#include "QZDataFiles.h"
#include "QZRights.h"
#include "StoredFiles.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZLDBComboEdit.h"
#include "TQZNDBGrid.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>

namespace {

using namespace orderstest;
using dialogscripts::choose; // "导出电子文档" (0) or "浏览电子文档" (1)
using qz::test::dropStoredFiles;
using qz::test::isStored;
using qz::test::readFile;
using qz::test::storedFile;
using qz::test::writeFile;

// Fixture for the order's document windows. A modal dialog blocks the click that opens it, so each
// test queues a handler first and then clicks; by the time the click returns, the handler has
// driven the dialog and hidden it. Whatever a test wants to know about the editor must therefore
// be copied into a member while the handler runs.
class Documents : public OrderOpener {
protected:
    void SetUp() override
    {
        OrderOpener::SetUp();
        // The first string holds the rights on orders, the second those on the commission program.
        // The round through both side windows needs the second one as well.
        grant("1111111", "1111110");
        // Replaces a global hook, so browsing records the path here instead of starting a program.
        // The lambda holds this fixture's pointer and must not outlive it; TearDown puts another
        // one in its place.
        qz::OpenWithAssociatedProgram = [this](const QString& path) {
            opened << path;
            return true;
        };
        source = tmp.folder() + QStringLiteral("/mail/offer.doc");
        // The length is given because the data contains a zero byte, where a plain C string would
        // end. The 12 bytes are four non-text bytes, the six of " offer", the written zero and the
        // literal's own terminator; repeated 3000 times they make 36000 bytes. A copy that treats
        // the content as text would not compare equal.
        bytes = QByteArray("\xd0\xcf\x11\xe0 offer\0", 12).repeated(3000);
        writeFile(source, bytes);
    }
    // The hook is swapped before the base class takes its parts down, so no later call can reach
    // the destroyed `opened` list.
    void TearDown() override
    {
        qz::OpenWithAssociatedProgram = [](const QString&) { return false; };
        OrderOpener::TearDown();
    }
    // The editor opened next: `before` runs first, then the file button with
    // `file` chosen, then save.
    void editorAttaches(const QString& file, std::function<void(TEditAttachmentForm&)> before = {})
    {
        // Captures by value because the handler runs after this function has returned; references
        // to `file` and `before` would dangle by then.
        seam.modalHandlers.push_back([=, this](QDialog& d) {
            // The cast to a reference throws if some other dialog opens, so a handler met by the
            // wrong window does not pass unnoticed.
            auto& editor = dynamic_cast<TEditOrderEndproductFileForm&>(d);
            editor.show();
            editorTitle = editor.windowTitle();
            editorHeading = editor.Label1->text();
            // Runs while the new row already has its number and id on screen but nothing has been
            // saved, which is the moment another desk can interfere.
            if (before)
                before(editor);
            // The path has to wait in the queue before the click, since the file button asks for
            // it at once. If the user refuses the replacement first, the path is not taken and
            // stays queued.
            seam.files.push_back(file);
            QTest::mouseClick(editor.QZDBComboEdit1->button(), Qt::LeftButton);
            fitsTheScreen(editor);
            shoot(editor, "TEditOrderEndproductFileForm");
            // Saves if the file button left the dataset in edit mode. If it is still editing after
            // that, the cancel below drops the change, so the dialog is never hidden with an edit
            // pending.
            if (editor.EditDataSet->editing())
                QTest::mouseClick(editor.button_save, Qt::LeftButton);
            if (editor.EditDataSet->editing())
                QTest::mouseClick(editor.button_cancel, Qt::LeftButton);
            editor.hide();
            return 0;
        });
    }
    // Reads one document row as text. `columns` is spliced into the SQL and just the id is bound,
    // so pass literals from the test. Columns joined with || let one comparison cover several
    // fields, but a single NULL among them makes the whole result NULL.
    QString document(const QString& id, const char* columns)
    {
        return value(QStringLiteral("SELECT %1 FROM QZ_ORDER_MASTER_FILE_TABLE WHERE FILE_RECORD_ID = :I").arg(QString::fromLatin1(columns)),
                     {{"I", id}});
    }

    QString source;
    QByteArray bytes;
    // Each path handed to the associated program, in order; its size also proves that a step
    // opened nothing.
    QStringList opened;
    QString editorTitle, editorHeading;
};

// FILE_ORDER is counted per order: B1 receives 1 and 2, then B2 starts at 1 again. The same list
// window stays open throughout, so every step must reload the rows and the heading.
TEST_F(Documents, EachOrdersDocumentsCountFromOneAsTheListStepsThroughTheOrders)
{
    inDocuments([&](TSelectOrderEndproductFileForm& l) {
        EXPECT_FALSE(documentsButton->isEnabled());
        EXPECT_EQ(l.windowTitle(), QStringLiteral("产品销售订单电子文档保存浏览窗口"));
        EXPECT_EQ(l.size(), QSize(790, 450));
        EXPECT_EQ(l.Label1->text(), QStringLiteral("订单编号:D-1  客户全称:华南贸易"));
        EXPECT_EQ(l.DBGrid->ColumnFields().mid(0, 3), (QStringList{"FILE_ORDER", "FILE_TITLE_NAME", "NOTE"}));
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        EXPECT_EQ(editorTitle, QStringLiteral("产品销售订单电子文档保存窗口"));
        EXPECT_EQ(editorHeading, l.Label1->text());
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        const QString first = l.Query->fieldByName(QStringLiteral("FILE_RECORD_ID"))->asString();
        // The id is the prefix ORD followed by the time, two digits each from year to second: 1
        // March 2025 in the ninth hour gives ORD25030109. The check stops at the hour and leaves
        // minutes and seconds open.
        EXPECT_TRUE(qz::files::isRecordId(first, QStringLiteral("ORD")) && first.startsWith(QStringLiteral("ORD25030109"))) << first.toStdString();
        EXPECT_EQ(document(first, "ORDER_RECORD_ID || '|' || FILE_ORDER || '|' || FILE_TITLE_NAME || '|' || CREATE_NAME"),
                  QStringLiteral("B1|1|offer.doc|张三"));
        EXPECT_EQ(storedFile(first), bytes);
        // The file is stored under the record id, not under its title, which is why a replacement
        // can change the title and keep the same stored name.
        EXPECT_EQ(QFileInfo(qz::test::storedPath(first)).fileName(), first);
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        EXPECT_EQ(l.Query->fieldByName(QStringLiteral("FILE_ORDER"))->asString(), QStringLiteral("2"));
        // Comparing the ids as text is enough: they share a prefix and their digits have a fixed
        // width, so a later time sorts higher.
        EXPECT_GT(l.Query->fieldByName(QStringLiteral("FILE_RECORD_ID"))->asString(), first); // the next free second

        // The next order: its own list, counted from 1 again.
        QTest::mouseClick(l.button1_next, Qt::LeftButton);
        EXPECT_EQ(orderShown(), QStringLiteral("B2"));
        EXPECT_EQ(l.Label1->text(), QStringLiteral("订单编号:D-2  客户全称:O'Neil 商行"));
        EXPECT_EQ(l.Query->recordCount(), 0);
        seam.clear();
        // With no row to edit, the button answers with a message and opens no editor, so no
        // handler is queued for this click.
        QTest::mouseClick(l.button_edit, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有单据电子文档资料")});
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        EXPECT_EQ(document(l.Query->fieldByName(QStringLiteral("FILE_RECORD_ID"))->asString(), "ORDER_RECORD_ID || '|' || FILE_ORDER"),
                  QStringLiteral("B2|1"));

        seam.clear();
        QTest::mouseClick(l.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
        QTest::mouseClick(l.button1_first, Qt::LeftButton);
        // Returning to B1 loads its two documents again, with the cursor on number 1.
        EXPECT_EQ(l.Query->recordCount(), 2);
        EXPECT_EQ(l.Query->fieldByName(QStringLiteral("FILE_ORDER"))->asString(), QStringLiteral("1"));
    });
    EXPECT_TRUE(documentsButton->isEnabled());
}

// Three attempts on the same row: refused, unreadable, accepted. The first two must leave title
// and bytes alone, because the last one starts from the same document.
TEST_F(Documents, AReplaceAnsweredNoOrFailingKeepsTheDocument)
{
    inDocuments([&](TSelectOrderEndproductFileForm& l) {
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        const QString id = l.Query->fieldByName(QStringLiteral("FILE_RECORD_ID"))->asString();

        // Answered No: nothing is asked further, nothing changes.
        const QString other = tmp.folder() + QStringLiteral("/mail/price.xls");
        writeFile(other, "prices");
        seam.clear();
        seam.answers = {qz::ui::No};
        editorAttaches(other);
        QTest::mouseClick(l.button_edit, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("以前保存的电子文档\"offer.doc\"将被新选的电子文档替换，是否继续 ?")});
        // The refused attempt never reached the file choice, so price.xls is still queued. Left
        // there, it could be handed to the next attempt, which needs the path of a file that does
        // not exist.
        seam.files.clear();

        // A replacement that cannot be read: the row and its file stay.
        seam.clear();
        editorAttaches(tmp.folder() + QStringLiteral("/mail/gone.xls"));
        QTest::mouseClick(l.button_edit, Qt::LeftButton);
        // Looks for the message among the others, since the question about replacing the old
        // document is recorded in the same list.
        EXPECT_TRUE(seam.texts().contains(QStringLiteral("电子文档保存过程发生错误"))) << seam.texts().join('|').toStdString();
        EXPECT_EQ(document(id, "FILE_TITLE_NAME"), QStringLiteral("offer.doc"));
        EXPECT_EQ(storedFile(id), bytes);

        // Answered Yes: the same row and id, the new title and bytes.
        seam.clear();
        // No answer is queued this time, and the prompt then counts as accepted, as the new title
        // below shows.
        editorAttaches(other);
        QTest::mouseClick(l.button_edit, Qt::LeftButton);
        EXPECT_EQ(document(id, "FILE_TITLE_NAME || '|' || EDIT_NAME"), QStringLiteral("price.xls|张三"));
        EXPECT_EQ(storedFile(id), QByteArray("prices"));
    });
    // A replacement updates the row in place; a second row would mean it had been added as a new
    // document.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_FILE_TABLE"), 1);
}

TEST_F(Documents, ViewExportTheMissingFileAndDelete)
{
    inDocuments([&](TSelectOrderEndproductFileForm& l) {
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        const QString id = l.Query->fieldByName(QStringLiteral("FILE_RECORD_ID"))->asString();

        seam.modalHandlers.push_back(choose(1));
        QTest::mouseClick(l.button_find, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        // Browsing writes a copy to the private temp folder under the document's title, so the
        // program receives a name with its proper extension instead of the bare record id.
        EXPECT_EQ(opened[0], qz::files::privateTempFolder() + QStringLiteral("/offer.doc"));
        EXPECT_EQ(readFile(opened[0]), bytes);

        const QString target = tmp.folder() + QStringLiteral("/out/copy.doc");
        QDir().mkpath(tmp.folder() + QStringLiteral("/out"));
        seam.modalHandlers.push_back(choose(0));
        seam.files.push_back(target);
        QTest::mouseClick(l.button_find, Qt::LeftButton);
        EXPECT_EQ(seam.offeredSaves.back(), QStringLiteral("offer.doc"));
        EXPECT_EQ(seam.texts().last(), QStringLiteral("电子文档成功导出到：") + target);
        EXPECT_EQ(readFile(target), bytes);

        // Removes the stored contents but keeps the row. Browsing and exporting must then both
        // report the missing file, with one message each.
        dropStoredFiles();
        for (int choice : {1, 0}) {
            seam.clear();
            seam.modalHandlers.push_back(choose(choice));
            if (choice == 0)
                seam.files.push_back(target);
            QTest::mouseClick(l.button_find, Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("\"offer.doc\"电子文档不存在")});
        }
        EXPECT_EQ(opened.size(), 1);

        // Puts the file back before deleting. Without it the check that nothing is stored under
        // the id would hold even if the delete ignored the file.
        qz::test::storeFile(id, bytes);
        seam.answers = {qz::ui::Yes};
        QTest::mouseClick(l.button_delete, Qt::LeftButton);
        EXPECT_FALSE(isStored(id));
    });
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_FILE_TABLE"), 0);
}

// The document is attached with full rights first, so the view-only list has something to show and
// to leave unchanged.
TEST_F(Documents, AViewOnlyListBrowsesAndExportsButChangesNothing)
{
    inDocuments([&](TSelectOrderEndproductFileForm& l) {
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
    });
    // As the order picker and the statistics open it, whatever the user's rights.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& l = dynamic_cast<TSelectOrderEndproductFileForm&>(d);
        l.show();
        for (QPushButton* b : {l.button_add, l.button_edit, l.button_delete})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        basedatatest::key(&l, Qt::Key_F5);
        // Calling the methods directly goes past the disabled buttons, which shows that each
        // method refuses by itself.
        EXPECT_EQ(seam.refused([&] { l.button_addClick(); }), QStringList{RightRefusal(rkAdd)});
        EXPECT_EQ(seam.refused([&] { l.button_editClick(); }), QStringList{RightRefusal(rkEdit)});
        EXPECT_EQ(seam.refused([&] { l.button_deleteClick(); }), QStringList{RightRefusal(rkDelete)});
        // Queued from inside a running handler, because the choice dialog opens on top of the list
        // this handler is driving.
        seam.modalHandlers.push_back(choose(1));
        QTest::mouseClick(l.button_find, Qt::LeftButton);
        l.hide();
        return 0;
    });
    // `true` asks for the view-only list. The user's own rights are passed along unchanged, so the
    // refusals above come from this flag.
    qz::guarded([&] { qz::orders::ShowOrderDocuments(orders.get(), listRights, true, nullptr, &window); });
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_FILE_TABLE"), 1);

    // No order, no documents.
    emptyOrders();
    seam.clear();
    QTest::mouseClick(documentsButton, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有产品销售订单记录,不能有产品销售订单电子文档")});
}

// Number and id are proposed when the editor opens but settled on saving. Here both are taken in
// between: the other desk holds number 1 and the shown id, so this document must be saved as
// number 2 with a later id.
TEST_F(Documents, AnotherDesksDocumentMeanwhileGetsItsOwnNumberAndId)
{
    QString shown;
    inDocuments([&](TSelectOrderEndproductFileForm& l) {
        editorAttaches(source, [&](TEditAttachmentForm& editor) {
            // Shown with number 1 and an id, both then taken by another desk.
            EXPECT_EQ(editor.QZDBEdit_ORDER->text(), QStringLiteral("1"));
            shown = editor.EditDataSet->fieldByName(QStringLiteral("FILE_RECORD_ID"))->asString();
            tmp.second().exec("INSERT INTO QZ_ORDER_MASTER_FILE_TABLE (FILE_RECORD_ID, ORDER_RECORD_ID, FILE_TITLE_NAME, "
                              "FILE_ORDER) VALUES (:I, 'B1', 'other.pdf', 1)",
                              {{"I", shown}});
        });
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(l.Query->recordCount(), 1); // the other desk's row shows at the next load
        l.OpenOrderDocuments();
        EXPECT_EQ(l.Query->recordCount(), 2);
    });
    // Found by title, because the id shown in the editor now belongs to the other desk's row.
    const QString mine = value("SELECT FILE_RECORD_ID FROM QZ_ORDER_MASTER_FILE_TABLE WHERE FILE_TITLE_NAME = 'offer.doc'");
    EXPECT_TRUE(qz::files::isRecordId(mine, QStringLiteral("ORD")) && mine > shown) << mine.toStdString();
    EXPECT_EQ(document(mine, "FILE_ORDER"), QStringLiteral("2"));
    EXPECT_EQ(document(shown, "FILE_TITLE_NAME"), QStringLiteral("other.pdf"));
    EXPECT_EQ(storedFile(mine), bytes);
    // The other desk inserted a row without a file, so anything stored under that id would be this
    // desk's bytes written to the wrong document.
    EXPECT_FALSE(isStored(shown));
}

// The clerk's round from the order list: two salespeople credited on an
// order, one approved; a document attached, viewed, exported and deleted.
TEST_F(Documents, OneOrderTakenThroughBothSideWindows)
{
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        for (const char* id : {"Y001", "Y002"}) {
            QTest::mouseClick(w.button_add, Qt::LeftButton);
            // Queued after the add, which opens no dialog; Enter in the salesperson box is what
            // brings up the picker.
            seam.modalHandlers.push_back(pick("G001", id));
            QTest::keyClick(w.QZDBComboEdit29, Qt::Key_Return);
            // The order's money is 1000, so a rate of 2 gives a commission of 1000 * 2 / 100 = 20
            // for each salesperson.
            type(w.QZDBEdit_RATE, "2");
            basedatatest::key(&w, Qt::Key_F8);
        }
        // Approval acts on the current row, and after the loop that need not be Y001.
        ASSERT_TRUE(w.Query->locate(QStringLiteral("EMPLOYEE_ID"), {QStringLiteral("Y001")}));
        seam.modalHandlers.push_back(status("已审核"));
        basedatatest::key(&w, Qt::Key_F3);
        shoot(w, "TSelectOrderEmployeeEditForm");
    });
    // The rows are sorted in the inner query so that the joined text comes out in employee order.
    EXPECT_EQ(value("SELECT group_concat(EMPLOYEE_ID || ':' || STATUS || ':' || ORDER_COMMISSION_MONEY, ',') FROM "
                    "(SELECT * FROM QZ_ORDER_EMPLOYEE_TABLE WHERE ORDER_RECORD_ID = 'B1' ORDER BY EMPLOYEE_ID) t"),
              QStringLiteral("Y001:已审核:20,Y002:未审核:20"));

    const QString target = tmp.folder() + QStringLiteral("/offer-copy.doc");
    inDocuments([&](TSelectOrderEndproductFileForm& l) {
        editorAttaches(source);
        // The round uses the keyboard: F5 adds, F10 browses or exports depending on the queued
        // choice, and F7 deletes after the Yes.
        basedatatest::key(&l, Qt::Key_F5);
        shoot(l, "TSelectOrderEndproductFileForm");
        seam.modalHandlers.push_back(choose(1));
        basedatatest::key(&l, Qt::Key_F10);
        seam.modalHandlers.push_back(choose(0));
        seam.files.push_back(target);
        basedatatest::key(&l, Qt::Key_F10);
        seam.answers = {qz::ui::Yes};
        basedatatest::key(&l, Qt::Key_F7);
    });
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(readFile(target), bytes);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_MASTER_FILE_TABLE"), 0);
    // The delete has to remove the stored file along with the row; the count above covers just the
    // row.
    EXPECT_TRUE(qz::test::storedIds().isEmpty());
}

// A fixed list that browses on a double click; an editor as wide as its
// heading, whose title button browses or exports the document shown.
TEST_F(Documents, TheWindowsAreTheOrdersOwn)
{
    // Inserted before the list opens, since a row written from outside shows only at the next
    // load. Its id has the usual form, ORD and twelve digits of time.
    db().exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_FILE_TABLE (FILE_RECORD_ID, ORDER_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
                             "VALUES ('ORD250301090000', :O, 'offer.doc', 1)"),
              {{"O", orderShown()}});
    inDocuments([&](TSelectOrderEndproductFileForm& l) {
        qz::test::ExpectAttachmentWindows(l, seam, {.list = {790, 450}, .editor = {807, 0}, .orderLength = 4,
                                                    .browse = qz::test::AttachmentWindowsShape::Opens});
    });
}

} // namespace
