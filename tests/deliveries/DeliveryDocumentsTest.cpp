// The documents of a bill through its list and editor, opened as every bill
// list opens them (the delivery list's query as a stand-in): numbering within
// each bill while stepping through the bills, the stored bytes, the ends of
// the steps, and the view-only list of the statistics.
#include "../basedata/WindowDriving.h"
#include "../printing/DialogScripts.h"
#include "AttachmentWindowsCheck.h"
#include "DeliveryBook.h"
#include "DeliveryDocumentForms.h"
#include "QZDataFiles.h"
#include "QZLogonState.h"
#include "QZRights.h"
#include "StoredFiles.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using namespace deliverytest;
using dialogscripts::choose; // "导出电子文档" (0) or "浏览电子文档" (1)
using qz::test::storedFile;
using qz::test::writeFile;

// Drives the real list and editor windows without a user. Handlers queued in seam.modalHandlers
// play the user in each window that opens, seam.files answers the file dialogs, and seam.texts()
// collects the messages shown. An answer has to be queued before the click that needs it, since
// the click does not return until the window is done.
class BillDocuments : public DeliveryBook {
protected:
    void SetUp() override
    {
        DeliveryBook::SetUp();
        bill({.record = "B1", .number = "1", .date = "2025-02-03"});
        bill({.record = "B2", .number = "2", .type = "销售退货", .client = "C2"});
        // Opened after both inserts, so that the query holds B1 and then B2.
        openBills(bills, rules);
        // A global hook, replaced so that browsing notes the path instead of starting a program.
        // It captures this fixture, so TearDown has to replace it before the fixture is gone.
        qz::OpenWithAssociatedProgram = [this](const QString& path) {
            opened << path;
            return true;
        };
        source = tmp.folder() + QStringLiteral("/mail/report.doc");
        // The explicit length of 13 takes in the zero bytes at the end, where a plain C string
        // would stop. Repeated 2000 times it makes 26000 bytes, so storing that cuts at a zero or
        // treats the content as text fails the comparison.
        bytes = QByteArray("\xd0\xcf\x11\xe0 report\0", 13).repeated(2000);
        writeFile(source, bytes);
        // Every right is granted, so a refusal in the view-only list comes from its view flag and
        // not from a missing right.
        rights.Add = rights.Edit = rights.Delete = rights.Browse = rights.Print = true;
        // The captions are global and show up in the heading of the list; TearDown clears them for
        // the tests that follow.
        gBillCaptions.insert(QStringLiteral("BILL_DATE"), QStringLiteral("发货日期"));
        gBillCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户全称"));
    }
    void TearDown() override
    {
        gBillCaptions.clear();
        qz::OpenWithAssociatedProgram = [](const QString&) { return false; };
        DeliveryBook::TearDown();
    }
    // The list shown next is driven by `drive`.
    void inDocuments(bool view, const std::function<void(TSelectSellEndproductFileForm&)>& drive)
    {
        // Queued before the list is opened, because ShowBillDocuments returns after the window has
        // closed. The cast is to a reference, so a different window throws instead of being driven
        // as the list.
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& l = dynamic_cast<TSelectSellEndproductFileForm&>(d);
            l.show();
            drive(l);
            l.hide();
            return 0;
        });
        qz::guarded([&] { qz::deliveries::ShowBillDocuments(&bills, rights, view, nullptr, nullptr); });
    }
    // The editor opened next attaches `file` and saves.
    void editorAttaches(const QString& file)
    {
        // This just queues the handler; the editor opens at the caller's next click. The file name
        // is captured by copy, since the handler runs after this function has returned.
        seam.modalHandlers.push_back([=, this](QDialog& d) {
            auto& editor = dynamic_cast<TEditSellEndproductFileForm&>(d);
            editor.show();
            editorTitle = editor.windowTitle();
            // The name has to be waiting before the click below asks for a file.
            seam.files.push_back(file);
            QTest::mouseClick(editor.QZDBComboEdit1->button(), Qt::LeftButton);
            // Save is pressed only while the record is still being edited.
            if (editor.EditDataSet->editing())
                QTest::mouseClick(editor.button_save, Qt::LeftButton);
            editor.hide();
            return 0;
        });
    }
    static QString current(TSelectSellEndproductFileForm& l, const char* column)
    {
        return l.Query->fieldByName(QString::fromLatin1(column))->asString();
    }

    TQZQuery bills;
    BillRules rules;
    TRightFlags rights;
    QString source, editorTitle;
    QByteArray bytes;
    QStringList opened;
};

TEST_F(BillDocuments, EachBillsDocumentsCountFromOneAsTheListStepsThroughTheBills)
{
    // The list shows the documents of the bill on which the query stands, so B1 is made current
    // first.
    ASSERT_TRUE(goTo(bills, "B1"));
    inDocuments(false, [&](TSelectSellEndproductFileForm& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("产品销售发货单电子文档保存浏览窗口"));
        EXPECT_EQ(l.size(), QSize(790, 450));
        EXPECT_EQ(l.Label1->text(), QStringLiteral("单据编号:1  发货日期:2025-02-03  客户全称:华南贸易"));
        EXPECT_EQ(l.DBGrid->LayoutFormName, QStringLiteral("SelectSellEndproductFileForm"));
        EXPECT_EQ(l.DBGrid->LayoutTable, QStringLiteral("SYS_SELECT_SELL_FILE_TABLE"));
        EXPECT_EQ(l.DBGrid->ColumnFields().mid(0, 3), (QStringList{"FILE_ORDER", "FILE_TITLE_NAME", "NOTE"}));

        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        EXPECT_EQ(editorTitle, QStringLiteral("产品销售发货单电子文档保存窗口"));
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        const QString first = current(l, "FILE_RECORD_ID");
        EXPECT_TRUE(qz::files::isRecordId(first, QStringLiteral("SEF"))) << first.toStdString();
        EXPECT_EQ(current(l, "BILL_RECORD_ID") + '|' + current(l, "FILE_ORDER") + '|' + current(l, "FILE_TITLE_NAME"),
                  QStringLiteral("B1|1|report.doc"));
        EXPECT_EQ(storedFile(first), bytes) << "byte for byte";
        // On disk the file bears the record id and not its title, so attaching the same report.doc
        // again cannot overwrite the first copy.
        EXPECT_EQ(QFileInfo(qz::test::storedPath(first)).fileName(), first);
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        EXPECT_EQ(current(l, "FILE_ORDER"), QStringLiteral("2"));

        // The next bill: its own documents, counted from 1.
        QTest::mouseClick(l.button1_next, Qt::LeftButton);
        // The buttons move the caller's own query, not a copy of it, so the bill list stands on B2
        // too.
        EXPECT_EQ(bills.fieldByName("BILL_RECORD_ID")->asString(), QStringLiteral("B2"));
        EXPECT_EQ(l.Label1->text(), QStringLiteral("单据编号:2  发货日期:2025-02-01  客户全称:O'Neil 商行"));
        EXPECT_EQ(l.Query->recordCount(), 0);
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        EXPECT_EQ(current(l, "BILL_RECORD_ID") + '|' + current(l, "FILE_ORDER"), QStringLiteral("B2|1"));

        // Past the last bill: told, and the last bill's documents are shown again.
        db().exec("INSERT INTO QZ_SELL_MASTER_FILE_TABLE (FILE_RECORD_ID, BILL_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
                  "VALUES ('SEF250301000001', 'B2', 'other desk.doc', 7)");
        // Empties the collected messages, so that the next check sees just the one from this step.
        seam.clear();
        QTest::mouseClick(l.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
        // One document was attached here and one was written straight to the table. Without the
        // reload the list would still count 1.
        EXPECT_EQ(l.Query->recordCount(), 2) << "reloaded";
        QTest::mouseClick(l.button1_first, Qt::LeftButton);
        EXPECT_EQ(l.Query->recordCount(), 2);
        EXPECT_EQ(current(l, "BILL_RECORD_ID"), QStringLiteral("B1"));
        seam.clear();
        QTest::mouseClick(l.button1_prior, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到第一个纪录")});
    });
    // Counted in the table after the stepping: the document added under B2 did not end up with B1.
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_FILE_TABLE WHERE BILL_RECORD_ID = 'B1'"), 2);
}

TEST_F(BillDocuments, TheStatisticsListBrowsesAndExportsButChangesNothing)
{
    ASSERT_TRUE(goTo(bills, "B1"));
    // Attaches one document with full rights first, so that the view-only list has something to
    // browse and export.
    inDocuments(false, [&](TSelectSellEndproductFileForm& l) {
        editorAttaches(source);
        QTest::mouseClick(l.button_add, Qt::LeftButton);
    });
    const QString target = tmp.folder() + QStringLiteral("/mail/copy.doc");
    inDocuments(true, [&](TSelectSellEndproductFileForm& l) {
        for (QPushButton* b : {l.button_add, l.button_edit, l.button_delete})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        basedatatest::key(&l, Qt::Key_F7);
        // The handlers are called directly, since a click on a disabled button would not reach
        // them. Each has to refuse by itself, so that a way past the button still changes nothing.
        EXPECT_EQ(seam.refused([&] { l.button_addClick(); }), QStringList{RightRefusal(rkAdd)});
        EXPECT_EQ(seam.refused([&] { l.button_editClick(); }), QStringList{RightRefusal(rkEdit)});
        EXPECT_EQ(seam.refused([&] { l.button_deleteClick(); }), QStringList{RightRefusal(rkDelete)});
        seam.modalHandlers.push_back(choose(1)); // browse
        QTest::mouseClick(l.button_find, Qt::LeftButton);
        seam.modalHandlers.push_back(choose(0)); // export
        // An export asks twice, first for the choice and then for the target file, so both answers
        // are queued before the double click.
        seam.files.push_back(target);
        l.DBGridDblClick();
    });
    // Browse and export both ran, yet one path was opened: the export writes its file without
    // opening it.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(qz::test::readFile(target), bytes);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_FILE_TABLE"), 1);

    // No bill, no documents.
    bills.CloseData();
    seam.clear();
    // Remembered so that the check below can show that the message came without any window being
    // opened.
    const size_t modals = seam.modalTitles.size();
    qz::deliveries::ShowBillDocuments(&bills, rights, false, nullptr, nullptr);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有产品销售单据记录,不能有产品销售单据电子文档")});
    EXPECT_EQ(seam.modalTitles.size(), modals);
}

// A fixed list that browses on a double click; an editor as wide as its
// heading, a five-digit order, a title button that browses the document shown.
TEST_F(BillDocuments, TheWindowsAreTheBillsOwn)
{
    ASSERT_TRUE(goTo(bills, "B1"));
    db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_FILE_TABLE (FILE_RECORD_ID, BILL_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
                             "VALUES ('SEF250301090000', 'B1', 'report.doc', 1)"));
    inDocuments(false, [&](TSelectSellEndproductFileForm& l) {
        qz::test::ExpectAttachmentWindows(l, seam, {.list = {790, 450}, .editor = {807, 0}, .orderLength = 5,
                                                    .browse = qz::test::AttachmentWindowsShape::Opens});
    });
}

} // namespace
