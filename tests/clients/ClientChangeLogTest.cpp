// The outstanding-money change log opened from the client editor: the row and
// the balance move together or not at all, before-amounts chain (also across
// a posting made meanwhile), the new amount is required, and the print of
// the log with its client.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "ClientMoney.h"
#include "QZErrorHandler.h"
#include "QZErrors.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TClientForm.h"
#include "TEditClientForm.h"
#include "TQZDBEdit.h"
#include "TQZFindForm.h"
#include "TQZTreeView.h"
#include "TSelectClientChangeForm.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Opens the client list on a client that owes 100 and gives the tests two helpers: inLog reaches
// the change log through the editor, as a user would, and change enters one new amount. A second
// client, owing 5, is there to show that other balances stay as they are.
class ClientChangeLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        // The handler is global to the program; TearDown takes it off again.
        InstallAppExceptionHandler(); // database errors reach the user as in the program
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        db().exec("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                  "VALUES ('001', 'G001', '华南', 1)");
        // An approved client: its money can still be changed here.
        db().exec("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS, "
                  "CLIENT_OWE_MONEY) VALUES ('R1', 'C001', '张三商行', '001', '已审核', 100), "
                  "('R2', 'C002', '李四', '001', '未审核', 5)");
        // The user, rights, region and clients must be in place before the window is created and
        // its tree and list are filled.
        w = TQZForm::Create<TClientForm>();
        w->show();
        w->QZTreeView->RootNode()->setExpanded(true);
        w->QZTreeView->setCurrentItem(w->QZTreeView->FindNode(QStringLiteral("001")));
        // OpenEditor works on the current row, so the list is put on its first client, which inLog
        // expects to be R1.
        w->Query->first();
        // Forgets whatever opening the window recorded, so that the tests see their own messages
        // only.
        seam.clear();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the window goes while its database
        // still exists.
        delete w;
        qz::setExceptionHandler({});
    }
    qz::Database& db() { return tmp.db(); }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }

    // Opens the editor on R1 and its change log; `steps` work the log.
    void inLog(std::function<void(TSelectClientChangeForm&)> steps, bool findAll = true)
    {
        // The handlers are queued in the order the windows open: editor, log, find dialog, sort
        // dialog. They nest, as the click on button_Change returns only when the log has been
        // closed. The amount read after it is therefore what the editor shows once the log is
        // done.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& editor = dynamic_cast<TEditClientForm&>(d);
            editor.show();
            EXPECT_TRUE(editor.button_Change->isEnabled());
            QTest::mouseClick(editor.button_Change, Qt::LeftButton);
            shownMoney = editor.EditDataSet->fieldByName("CLIENT_OWE_MONEY")->asString();
            editor.hide();
            // The editor is left without saving, so a changed balance in the table can only come
            // from the log.
            return int(QDialog::Rejected);
        });
        seam.modalHandlers.push_back([steps](QDialog& d) {
            auto& log = dynamic_cast<TSelectClientChangeForm&>(d);
            log.show();
            steps(log);
            log.hide();
            return int(QDialog::Rejected);
        });
        seam.modalHandlers.push_back([findAll](QDialog& d) { // the find dialog at opening: all rows, or closed
            auto& f = dynamic_cast<TQZFindForm&>(d);
            findAll ? f.Button_AllDataClick() : f.Button_CloseClick();
            return f.result();
        });
        seam.modalHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); }); // no sort chosen
        w->OpenEditor(false);
    }
    // Adds a row, enters the new amount and saves. An empty amount clears the edit with the Delete
    // key instead, leaving the field without a value.
    static void change(TSelectClientChangeForm& log, const QString& amount)
    {
        QTest::mouseClick(log.button_add, Qt::LeftButton);
        if (amount.isEmpty()) {
            log.QZDBEdit5->setFocus();
            log.QZDBEdit5->selectAll();
            QTest::keyClick(log.QZDBEdit5, Qt::Key_Delete);
        } else {
            basedatatest::type(log.QZDBEdit5, amount);
        }
        QTest::mouseClick(log.button_save, Qt::LeftButton);
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    TClientForm* w = nullptr;
    // Static so that the editor's handler, which captures nothing, can write to it.
    static inline QString shownMoney;
};

TEST_F(ClientChangeLog, ChangesChainTheirBeforeAmounts)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    // The amounts chain 100 to 80.5, then a posting of 10 gives 90.5, then 90.5 to 120. Had the
    // second change started from the log's own last amount, its before-amount would be 80.5.
    inLog([&](TSelectClientChangeForm& log) {
        EXPECT_EQ(log.QZ3DLabel1->text(), QStringLiteral("客户编号:C001 客户名称:张三商行"));
        change(log, QStringLiteral("80.5"));
        EXPECT_FALSE(log.Query->editing());
        // A bill posts meanwhile: the next change starts from what the book holds.
        qz::clients::PostClientOweMoney(db(), QStringLiteral("R1"), 10);
        change(log, QStringLiteral("120"));
        EXPECT_EQ(log.Query->recordCount(), 2);
        // Printed through the chooser from a body kept in a table, and exported, with the client's number and name.
        seam.clear();
        // Printed while the log is still open and on its current record. The exported sheet is
        // read after the log has closed.
        print.check(seam, log.Button_Print,
                    {QStringLiteral("SelectClientChangeForm"), QStringLiteral("设置客户数据更改报表(报表模版)"), QString(),
                     QString(), QStringLiteral("客户数据更改报表.xlsx"), true, {"客户数据更改资料", "张三商", "90.5", "120"},
                     log.Query->recNo(), QStringLiteral("SYS_PRINT_EMPLOYEE_TABLE")});
    });
    ASSERT_EQ(print.opened.files.size(), 1);
    const auto cells = printingtest::readSheet(print.opened.files[0]);
    EXPECT_EQ(printingtest::rowText(cells, 1, 11),
              QStringLiteral("序号|客户编号|客户名称|更改编号|更改时间|更改日期|更改前未付金额|更改后未付金额|备注|建档人员|建档日期"));
    // Row 3 of the sheet is the second change. The first three cells are joined directly to cells
    // 7 and 8, the amounts before and after, since section counts from 0; hence "张三商行90.5" without
    // a bar. The cells between hold the change's number, time and date and are left out.
    EXPECT_EQ(printingtest::rowText(cells, 3, 3) + printingtest::rowText(cells, 3, 8).section('|', 6, 7),
              QStringLiteral("2|C001|张三商行90.5|120"));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // The inner query sorts by change id so that the pairs are joined in the order the changes
    // were made.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CLIENT_INTEGRAL_BEFORE || '>' || CLIENT_INTEGRAL_AFTER, ' ') FROM "
                    "(SELECT * FROM QZ_CLIENT_CHANGE_TABLE ORDER BY CLIENT_CHANGE_ID) AS C"),
              QStringLiteral("100>80.5 90.5>120"));
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("120"));
    // Changing the money must not touch the approval, nor the other client's balance.
    EXPECT_EQ(value("SELECT STATUS FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("已审核"));
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R2'"), QStringLiteral("5"));
    // The editor shows the new amount; the list's writer is untouched.
    EXPECT_EQ(shownMoney, QStringLiteral("120"));
    EXPECT_EQ(w->Query->updateObject(), &w->UpdateSQL1);
    EXPECT_FALSE(w->Query->VerifyMode);
    // The time of each change is recorded, with its user.
    const QString stamp = value("SELECT MIN(CLIENT_CHANGE_TIME) || '|' || MIN(CREATE_NAME) || '|' || MIN(CLIENT_RECORD_ID) "
                                "FROM QZ_CLIENT_CHANGE_TABLE");
    // Each MIN is taken on its own over both rows. An empty text sorts before any other, so a row
    // saved with an empty time or user would break the match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\|管理员\\|R1$")).match(stamp).hasMatch())
        << stamp.toStdString();
}

TEST_F(ClientChangeLog, AFailedPostingKeepsNeitherRowNorBalance)
{
    // Makes the database refuse any update that really alters a balance. The log row itself can
    // still be written, so the test shows that it is undone together with the refused balance.
    qz::test::refuseWrites(db(), "NO_MONEY", "UPDATE OF CLIENT_OWE_MONEY", "QZ_CLIENT_TABLE", "NEW.CLIENT_OWE_MONEY <> OLD.CLIENT_OWE_MONEY");
    bool stillAdding = false;
    QString typed;
    inLog([&](TSelectClientChangeForm& log) {
        change(log, QStringLiteral("80.5"));
        // State and typed amount are read inside the log, before cancel discards the new row. The
        // user must still be adding, with 80.5 in place, to be able to try again.
        stillAdding = log.Query->state() == qz::DataSetState::Insert;
        typed = log.Query->fieldByName("CLIENT_INTEGRAL_AFTER")->asString();
        QTest::mouseClick(log.button_cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(seam.texts().isEmpty()); // the database error was told
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_CHANGE_TABLE"), QStringLiteral("0"));
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("100"));
    EXPECT_TRUE(stillAdding);
    EXPECT_EQ(typed, QStringLiteral("80.5"));
    // The editor too must show the old balance after the failed change.
    EXPECT_EQ(shownMoney, QStringLiteral("100"));
}

TEST_F(ClientChangeLog, TheNewAmountIsRequired)
{
    // An earlier change is stored so that an empty log at opening means the find dialog was
    // closed, not that there was nothing to find.
    db().exec("INSERT INTO QZ_CLIENT_CHANGE_TABLE (CLIENT_RECORD_ID, CLIENT_CHANGE_ID) VALUES ('R1', '000000000001')");
    int shownAtOpening = -1;
    inLog(
        [&](TSelectClientChangeForm& log) {
            shownAtOpening = log.Query->recordCount(); // the find dialog was closed
            change(log, QString());
            EXPECT_TRUE(log.Query->editing());
            // Joined with the single row of R1, the count is the number of change rows. "1:100"
            // means that the refused save added no row and left the balance alone.
            EXPECT_EQ(value("SELECT COUNT(*) || ':' || MAX(CLIENT_OWE_MONEY) FROM QZ_CLIENT_CHANGE_TABLE, QZ_CLIENT_TABLE "
                            "WHERE QZ_CLIENT_TABLE.CLIENT_RECORD_ID = 'R1'"),
                      QStringLiteral("1:100"));
            // Given an amount, the same row saves.
            basedatatest::type(log.QZDBEdit5, QStringLiteral("-20"));
            QTest::mouseClick(log.button_save, Qt::LeftButton);
            EXPECT_FALSE(log.Query->editing());
        },
        false);
    EXPECT_EQ(shownAtOpening, 0);
    // Exactly one message: the refused save reports the missing amount, and the second save
    // reports nothing.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("更改后未付金额必须有一个值")});
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_CHANGE_TABLE"), QStringLiteral("2"));
    EXPECT_EQ(value("SELECT CLIENT_OWE_MONEY FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"), QStringLiteral("-20"));
}

} // namespace
