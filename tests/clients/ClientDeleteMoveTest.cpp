// The client delete driven through both windows that offer it (the client
// list and the client picker): the refusal table, the cascade of exactly the
// client's rows and files in one transaction; and the list's move to another
// region.
#include "../component/FormsFixture.h"
#include "ClientSettings.h"
#include "QZDataFiles.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TClientForm.h"
#include "TQZFindForm.h"
#include "TSelectClientForm.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Shared book for the delete and move tests: two regions under the root and two unapproved
// clients, R1 and R2, both in region 001. A test adds its own rows, opens the list or the picker,
// and then reads the database and the window. The dialogs that open on the way are answered by
// handlers queued in seam.modalHandlers, so an answer has to be queued before the click that needs
// it.
class ClientBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        gWorkDate = QStringLiteral("2024-05-20");
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        // Only the first element names std::tuple. It fixes the element type of the list, and the
        // second braces are converted to it.
        for (const auto& [id, name, order] : {std::tuple{"001", "华南", 1}, {"002", "华北", 2}})
            db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                                     "VALUES (:I, 'G001', :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)}, {"O", order}});
        client("R1", "C001", "未审核");
        client("R2", "C002", "未审核");
    }
    // Runs before the members are destroyed, so the windows go while the database and the seam
    // still exist. A test opens one window or the other, and deleting the null pointer of the
    // unopened one does nothing.
    void TearDown() override
    {
        delete w;
        delete picker;
    }
    qz::Database& db() { return tmp.db(); }
    QString value(const QString& sql) { return db().scalar(sql).toString(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // The id is bound twice and serves as the name too. EDIT_NAME and EDIT_DATE get an old editor
    // and an old date, so a later write that stamps them anew shows up.
    void client(const char* record, const char* id, const char* status)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS, "
                                 "EDIT_NAME, EDIT_DATE) VALUES (:R, :I, :I, '001', :S, '原修改人', '2020-01-01')"),
                  {{"R", QString::fromLatin1(record)}, {"I", QString::fromLatin1(id)}, {"S", QString::fromUtf8(status)}});
    }
    // An attachment row of `owner` and its stored copy.
    void attachment(const char* table, const char* idColumn, const char* titleColumn, const QString& id, const char* owner)
    {
        // Table and column names cannot be bound as parameters, so they are put in by arg(); the
        // id and the owner are bound.
        db().exec(QStringLiteral("INSERT INTO %1 (%2, CLIENT_RECORD_ID, %3) VALUES (:I, :O, 'x.doc')")
                      .arg(QLatin1String(table), QLatin1String(idColumn), QLatin1String(titleColumn)),
                  {{"I", id}, {"O", QString::fromLatin1(owner)}});
        // The folder has to exist first, because opening a file for writing does not create it.
        QDir().mkpath(qz::files::dataFileFolder());
        QFile f(stored(id));
        // A failed ASSERT returns from this helper alone; the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data");
    }
    // The stored copy is named by the record id, not by the title. Two rows can therefore both be
    // titled x.doc and still have separate files.
    static QString stored(const QString& id) { return qz::files::dataFileFolder() + QLatin1Char('/') + id; }
    void change(const char* owner, const char* id)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_CHANGE_TABLE (CLIENT_RECORD_ID, CLIENT_CHANGE_ID) VALUES (:O, :I)"),
                  {{"O", QString::fromLatin1(owner)}, {"I", QString::fromLatin1(id)}});
    }
    // A sample book of R1 and R2: change rows, a document and a picture each.
    void dependents()
    {
        // R2 gets rows of the same kinds as R1, so a delete that forgets its WHERE clause is
        // noticed.
        change("R1", "CH1");
        change("R2", "CH2");
        attachment("QZ_CLIENT_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", QStringLiteral("A240520000001"), "R1");
        attachment("QZ_CLIENT_MASTER_FILE_TABLE", "FILE_RECORD_ID", "FILE_TITLE_NAME", QStringLiteral("A240520000002"), "R2");
        // The one picture row belongs to R1, so the picture table has to be empty once R1 is
        // deleted.
        attachment("QZ_CLIENT_MASTER_PICTURE_TABLE", "PICTURE_RECORD_ID", "PICTURE_TITLE_NAME", QStringLiteral("B240520000001"), "R1");
    }

    // Opens the list on region 001, where both clients stand. The root is expanded before the
    // region's node is made current.
    TClientForm* open()
    {
        w = TQZForm::Create<TClientForm>();
        w->show();
        w->QZTreeView->RootNode()->setExpanded(true);
        w->QZTreeView->setCurrentItem(w->QZTreeView->FindNode(QStringLiteral("001")));
        return w;
    }
    // The picker opened on every client (the sort question left unanswered).
    TSelectClientForm* openPicker()
    {
        // The handler is queued before the picker is created, because the picker puts up its find
        // dialog while it opens. Taking all data there loads the picker without a condition.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
        picker = TQZForm::Create<TSelectClientForm>();
        picker->show();
        return picker;
    }
    // The messages after the delete question.
    QString shown()
    {
        // Drops the delete question and joins the rest with a bar. An empty result means no
        // message followed the question, and a second, unexpected message makes the comparison
        // fail.
        QStringList t = seam.texts();
        t.removeIf([](const QString& m) { return m.startsWith(QStringLiteral("请确认是否删除")); });
        return t.join('|');
    }
    void deleteFirst()
    {
        w->Query->first();
        QTest::mouseClick(w->button_delete, Qt::LeftButton);
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    TClientForm* w = nullptr;
    TSelectClientForm* picker = nullptr;
};

// The client list and the client picker delete through one service.
enum class Window { List, Picker };

// Runs each TEST_P once per window. open() and deleteFirst() hide the base methods of the same
// name and choose the window by GetParam(), so the test bodies stay the same for both.
class ClientDelete : public ClientBook, public ::testing::WithParamInterface<Window> {
protected:
    void open()
    {
        if (GetParam() == Window::List)
            ClientBook::open();
        else
            openPicker();
        // Forgets what was said while the window opened, so the tests see the messages of the
        // delete alone.
        seam.clear();
    }
    TQZQuery* query() const { return GetParam() == Window::List ? w->Query : picker->Query; }
    void deleteFirst()
    {
        query()->first();
        // The expectations are written for R1, so the first row has to be R1 before the button is
        // pressed. On a mismatch this returns without a click.
        ASSERT_EQ(query()->fieldByName("CLIENT_RECORD_ID")->asString(), QStringLiteral("R1"));
        // The two windows may declare their buttons with different types. The cast gives both arms
        // of the conditional the common base QAbstractButton.
        QAbstractButton* button = GetParam() == Window::List ? static_cast<QAbstractButton*>(w->button_delete) : picker->button_delete;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// The generator makes the window part of the test's name, so a failure reads as .../List or
// .../Picker instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Windows, ClientDelete, ::testing::Values(Window::List, Window::Picker),
                         [](const ::testing::TestParamInfo<Window>& i) { return i.param == Window::List ? "List" : "Picker"; });

using ClientMove = ClientBook;

TEST_P(ClientDelete, RecordsNamingTheClientRefuseTheDelete)
{
    // The order matters: it is the order in which the refusals are expected. All seven tables name
    // R1 at the start, so a changed order of the checks in the service fails the first round that
    // differs.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"QZ_SELL_PAY_MONEY_TABLE", "有给该客户的收款资料,不能删除该客户资料"},
        {"QZ_CLIENT_GIFT_TABLE", "有该客户的礼品赠送资料,不能删除该客户资料"},
        {"QZ_SELL_MASTER_TABLE", "有该客户产品销售单据,不能删除该客户资料"},
        {"QZ_CLIENT_DEMAND_TABLE", "有该客户的客户事务资料,不能删除该客户资料"},
        {"QZ_CLIENT_TRUCK_TABLE", "有该客户的联系人资料,不能删除该客户资料"},
        {"QZ_ORDER_MASTER_TABLE", "有该客户的产品订单资料,不能删除该客户资料"},
        {"QZ_CLIENT_ENDPRODUCT_TABLE", "有该客户的产品报价资料,不能删除该客户资料"},
    };
    dependents();
    // Done before the window opens, and just for tables the database does not have yet.
    for (const auto& [table, message] : cases)
        if (!db().tableExists(QString::fromLatin1(table)))
            db().exec(QStringLiteral("CREATE TABLE %1 (CLIENT_RECORD_ID VARCHAR(16))").arg(QLatin1String(table)));
    open();
    // The modules' current titles, as the list read or a rename set them.
    gAffairsTitle = QStringLiteral("客户事务");
    // The expected messages for QZ_CLIENT_DEMAND_TABLE and QZ_CLIENT_TRUCK_TABLE contain these two
    // titles, so the refusal text has to be built from the current values.
    gContactsTitle = QStringLiteral("联系人");
    // Every kind names R1; the first one left is the one reported.
    // Rows of the declared tables need their key as well.
    const std::map<QString, QString> keys = {{"QZ_SELL_PAY_MONEY_TABLE", "SELL_PAY_RECORD_ID"},
                                             {"QZ_CLIENT_GIFT_TABLE", "GIFT_ID"},
                                             {"QZ_SELL_MASTER_TABLE", "BILL_RECORD_ID"},
                                             {"QZ_ORDER_MASTER_TABLE", "ORDER_RECORD_ID"},
                                             {"QZ_CLIENT_ENDPRODUCT_TABLE", "CLIENT_QUOTE_ID"},
                                             {"QZ_CLIENT_TRUCK_TABLE", "TRUCK_RECORD_ID"},
                                             {"QZ_CLIENT_DEMAND_TABLE", "DEMAND_RECORD_ID"}};
    for (const auto& [table, message] : cases) {
        const auto key = keys.find(QLatin1String(table));
        // Each table also gets a row of R2. It stays when R1's row is removed, so a check that
        // counts every client's rows would go on refusing with the same message.
        db().exec(key != keys.end()
                      ? QStringLiteral("INSERT INTO %1 (%2, CLIENT_RECORD_ID) VALUES ('1', 'R1'), ('2', 'R2')").arg(QLatin1String(table), key->second)
                      : QStringLiteral("INSERT INTO %1 (CLIENT_RECORD_ID) VALUES ('R1'), ('R2')").arg(QLatin1String(table)));
    }
    // Round one finds R1 in seven tables and expects the receipts message. Its row is then
    // deleted, so round two finds six and expects the gifts message, and so on. The last row goes
    // after the last click, so no delete ever succeeds here.
    for (const auto& [table, message] : cases) {
        SCOPED_TRACE(table);
        seam.clear();
        deleteFirst();
        EXPECT_EQ(shown(), QString::fromUtf8(message)) << shown().toStdString();
        db().exec(QStringLiteral("DELETE FROM %1 WHERE CLIENT_RECORD_ID = 'R1'").arg(QLatin1String(table)));
    }
    // Nothing of R1 went.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_TABLE"), 2);
    // A refusal has to come before the first cascading delete; otherwise rows of R1 would be
    // missing here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_CHANGE_TABLE"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_MASTER_FILE_TABLE"), 2);
    EXPECT_TRUE(QFile::exists(stored("A240520000001")));
    EXPECT_EQ(query()->recordCount(), 2);
}

TEST_P(ClientDelete, DeleteTakesExactlyTheClientsRowsAndFiles)
{
    dependents();
    open();
    deleteFirst();
    EXPECT_EQ(shown(), QString());
    // One comparison covers both sides: R1 is gone and R2 is left. With nothing deleted the value
    // would name both records, and with too much deleted it would be empty.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CLIENT_RECORD_ID) FROM QZ_CLIENT_TABLE"), QStringLiteral("R2"));
    for (const char* table : {"QZ_CLIENT_CHANGE_TABLE", "QZ_CLIENT_MASTER_FILE_TABLE"})
        EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(CLIENT_RECORD_ID) FROM %1").arg(QLatin1String(table))),
                  QStringLiteral("R2"))
            << table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_MASTER_PICTURE_TABLE"), 0);
    EXPECT_FALSE(QFile::exists(stored("A240520000001")));
    EXPECT_FALSE(QFile::exists(stored("B240520000001")));
    EXPECT_TRUE(QFile::exists(stored("A240520000002")));
    // The open window has dropped the row as well, without being reopened.
    EXPECT_EQ(query()->recordCount(), 1);
}

TEST_P(ClientDelete, AFailedStepTakesTheWholeDeleteBack)
{
    dependents();
    // Makes the database refuse deletes on the picture table, so the cascade breaks at that step
    // while the other tables would still accept theirs.
    qz::test::refuseWrites(db(), "NO_PICTURE_DELETE", "DELETE", "QZ_CLIENT_MASTER_PICTURE_TABLE");
    open();
    deleteFirst();
    EXPECT_EQ(shown(), QStringLiteral("该客户图片文件记录删除过程发生错误"));
    // The client, change and document rows all have to be there again, whichever of them had been
    // deleted before the failing step.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_TABLE"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_CHANGE_TABLE"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_MASTER_FILE_TABLE"), 2);
    // A rollback cannot bring a file back, so the stored copies may go only after the row deletes
    // have succeeded.
    EXPECT_TRUE(QFile::exists(stored("A240520000001")));
    EXPECT_TRUE(QFile::exists(stored("B240520000001")));
    EXPECT_EQ(query()->recordCount(), 2);
}

TEST_P(ClientDelete, ApprovedClientIsRefusedBeforeAnyCount)
{
    // Set before the window opens, so the list or picker itself reads the client as approved.
    db().exec("UPDATE QZ_CLIENT_TABLE SET STATUS = '已审核' WHERE CLIENT_RECORD_ID = 'R1'");
    change("R1", "CH1");
    open();
    deleteFirst();
    // Counts texts() and not shown(), so the delete question would count too: one message means
    // the refusal came without asking first.
    ASSERT_EQ(seam.texts().size(), 1);
    EXPECT_TRUE(seam.texts()[0].contains(QStringLiteral("已审核")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_CHANGE_TABLE"), 1);
}

TEST_F(ClientMove, MoveGivesAnotherRegionAndKeepsTheAuditColumns)
{
    client("R3", "C003", "已审核");
    open();
    // Queues one answer for the region picker: the node is made current and the OK handler is
    // called directly. Each call serves one click on the move button.
    auto pick = [this](const char* region) {
        seam.modalHandlers.push_back([region](QDialog& d) {
            auto& p = dynamic_cast<TSelectClientRegionForm&>(d);
            p.show();
            p.QZTreeView->RootNode()->setExpanded(true);
            p.QZTreeView->setCurrentItem(p.QZTreeView->FindNode(QString::fromLatin1(region)));
            p.Button_okClick();
            return p.result();
        });
    };
    // The list's move button is the control named button_cancel, so its caption is checked before
    // it is clicked.
    EXPECT_EQ(w->button_cancel->text(), QStringLiteral("移动"));
    EXPECT_TRUE(w->button_cancel->isVisible());
    EXPECT_TRUE(w->button_cancel->isEnabled());
    w->Query->first();
    pick("001"); // its own region: nothing written
    QTest::mouseClick(w->button_cancel, Qt::LeftButton);
    pick("002");
    QTest::mouseClick(w->button_cancel, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // The region has changed, while the editor, the edit date and the status are those client()
    // wrote. A move that went through the normal save would put 管理员 and the work date here.
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID || ':' || EDIT_NAME || ':' || EDIT_DATE || ':' || STATUS FROM QZ_CLIENT_TABLE "
                    "WHERE CLIENT_RECORD_ID = 'R1'"),
              QStringLiteral("002:原修改人:2020-01-01:未审核"));
    // The name shown in the list row follows the new region id, without a reload by the test.
    EXPECT_EQ(w->Query->fieldByName("CLIENT_REGION_NAME")->asString(), QStringLiteral("华北"));
    // The move has to leave the query as it found it: browsing, with VerifyMode off.
    EXPECT_FALSE(w->Query->VerifyMode);
    EXPECT_FALSE(w->Query->editing());

    w->Query->last(); // R3, approved
    // No region is queued for this click, since the refusal is expected to make a choice needless.
    QTest::mouseClick(w->button_cancel, Qt::LeftButton);
    EXPECT_EQ(seam.texts().join('|'), QStringLiteral("只有客户状态是“未审核”客户记录才能被移动"));
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R3'"), QStringLiteral("001"));
}

TEST_F(ClientMove, AnotherDesksApprovalSinceTheListReadItRefusesTheMove)
{
    open();
    w->Query->first(); // R1, shown "未审核"
    // Written through a second connection, so the open list still shows R1 as unapproved. A check
    // of the list's own row would let the move pass; the refusal has to come from the database's
    // current status.
    tmp.second().exec("UPDATE QZ_CLIENT_TABLE SET STATUS = '已审核' WHERE CLIENT_RECORD_ID = 'R1'");
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& p = dynamic_cast<TSelectClientRegionForm&>(d);
        p.RegionId = QStringLiteral("002");
        p.RegionName = QStringLiteral("华北");
        return int(qz::ui::Ok);
    });
    seam.clear();
    QTest::mouseClick(w->button_cancel, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"只有客户状态是“未审核”客户记录才能被移动"});
    // Neither side is lost: the region is the old one and the other desk's approval still stands.
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID || ':' || STATUS FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'R1'"),
              QStringLiteral("001:已审核"));
    // The row in the list must not keep the region picked for the refused move.
    EXPECT_EQ(w->Query->fieldByName("CLIENT_REGION_ID")->asString(), QStringLiteral("001"));
    EXPECT_FALSE(w->Query->editing());

    // Another desk deleted the client since the list read it: told so, before any picker, nothing written.
    w->Query->last();
    const QString record = w->Query->fieldByName("CLIENT_RECORD_ID")->asString();
    tmp.second().exec("DELETE FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :R", {{"R", record}});
    // The expected list holds the one message, so a further one would fail the test too.
    EXPECT_EQ(seam.toldWithoutWindow([&] { QTest::mouseClick(w->button_cancel, Qt::LeftButton); }), QStringList{kRecordGone});
    // Still none: the refused move has not written the deleted client back.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = '" + record + "'"), 0);
}

} // namespace
