// The old-data deletion through its window: the orders up to a year with
// everything that then hangs on no order, or all business data; one
// transaction, the deleted records' files after it, the kept ones' untouched.
#include "QZDataFiles.h"
#include "QZFinally.h"
#include "QZRightsCatalogue.h"
#include "QZSettings.h"
#include "ShellFixture.h"
#include "StoredFiles.h"
#include "TDeleteDataForm.h"
#include "TQZEdit.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using qz::test::isStored;
using qz::test::ScriptedSeam;
using qz::test::storedIds;
using qz::test::storeFile;
using qz::test::TempDatabase;

namespace {

// The stored file of `id` beside the book, read while no connection is open.
bool isStoredHere(const QString& id) { return QFile::exists(qz::test::storedPath(id)); }
// Fills the stored file with its own id, the same content attach() gives it. The result is true
// only if the file opened and at least one byte was written, so an empty id counts as a failure.
bool writeHere(const QString& id)
{
    QFile f(qz::test::storedPath(id));
    return f.open(QIODevice::WriteOnly) && f.write(id.toLatin1()) > 0;
}

// The ten tables of all business data.
const char* const kBusinessTables[] = {"QZ_CLIENT_GIFT_TABLE",    "QZ_CLIENT_TABLE",        "QZ_ORDER_MASTER_TABLE",
                                       "QZ_ORDER_DETAIL_TABLE",   "QZ_SELL_PAY_MONEY_TABLE", "QZ_SELL_MASTER_TABLE",
                                       "QZ_SELL_DETAIL_TABLE",    "QZ_CLIENT_DEMAND_TABLE", "QZ_CLIENT_TRUCK_TABLE",
                                       "BOM_ENDPRODUCT_TABLE"};

// Every test starts from the same small book, built anew in SetUp() and held by its own
// TempDatabase. The tests press real buttons of the window, while the seam answers the dialogs and
// records the messages. What happened is then read back from the tables and the file folder, never
// from the window's own state.
class OldDataDeletion : public ::testing::Test {
protected:
    TempDatabase tmp;
    shelltest::Session session;
    ScriptedSeam seam;

    qz::Database& db() { return tmp.db(); }

    void SetUp() override
    {
        // The catalogue comes before the grants: grant() selects its row from the program tables
        // and would insert nothing if they were empty.
        WriteRightsCatalogue(db());
        shelltest::addUser(db(), QStringLiteral("A01"), QStringLiteral("张三"), QStringLiteral("pw"), true);
        shelltest::addUser(db(), QStringLiteral("U01"), QStringLiteral("李四"), QStringLiteral("pw"), false);
        grant(QStringLiteral("A01"), QStringLiteral("是"));
        grant(QStringLiteral("U01"), QStringLiteral("否"));
        gCurrentUserId = QStringLiteral("A01");
        gIsAdministrator = true;

        // One client, product, contact and affair serve all the orders. They hang on no order
        // themselves, so a deletion up to a year must leave them while all data takes them.
        exec("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME) VALUES ('C1', '0001', '客户甲')");
        exec("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME) VALUES ('P1', 'P1', '冰箱')");
        exec("INSERT INTO QZ_CLIENT_TRUCK_TABLE (CLIENT_RECORD_ID, TRUCK_RECORD_ID, TRUCK_NAME) VALUES ('C1', 'T1', '王五')");
        exec("INSERT INTO QZ_CLIENT_DEMAND_TABLE (CLIENT_RECORD_ID, DEMAND_RECORD_ID, DEMAND_NAME) VALUES ('C1', 'D1', '回访')");
        // Orders of 2004 to 2006, each with a line, a receipt and a bill with a line.
        for (const char* year : {"2004", "2005", "2006"}) {
            const QString y = QString::fromLatin1(year);
            // A single arg() fills every %1, so 2005 gives order O2005 with the number D2005. The
            // date is the last day of the year, which shows that the typed year itself is included
            // to its end.
            exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, ORDER_DATE) "
                                "VALUES ('O%1', 'D%1', 'C1', '%1-12-31')").arg(y));
            exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) "
                                "VALUES ('O%1', 1, 'P1')").arg(y));
            // Receipts and bills are all dated 2007, later than any year the tests type. They can
            // therefore go only because their order goes, not because of their own date.
            exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, ORDER_RECORD_ID, "
                                "CLIENT_RECORD_ID, SELL_PAY_DATE) VALUES ('R%1', 'S%1', 'O%1', 'C1', '2007-01-05')").arg(y));
            exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, ORDER_RECORD_ID, CLIENT_RECORD_ID, "
                                "BILL_DATE) VALUES ('B%1', 'X%1', 'O%1', 'C1', '2007-01-05')").arg(y));
            exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) "
                                "VALUES ('B%1', 1, 'P1')").arg(y));
            // A gift belongs to the client and names no order, so here its own date decides: up to
            // 2005 takes G2004 and G2005 and leaves G2006.
            exec(QStringLiteral("INSERT INTO QZ_CLIENT_GIFT_TABLE (GIFT_ID, CLIENT_RECORD_ID, GIFT_DATE, GIFT_NAME) "
                                "VALUES ('G%1', 'C1', '%1-06-01', '台历')").arg(y));
            // This table is not among kBusinessTables, so everything() does not count it and the
            // tests look at it separately.
            exec(QStringLiteral("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) "
                                "VALUES ('O%1', 'E1', '赵六')").arg(y));
        }
        // Orphans from before: rows whose order or bill went long ago.
        exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES ('OGONE', 1, 'P1')");
        exec("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, ORDER_RECORD_ID) VALUES ('RGONE', 'S0', 'OGONE')");
        exec("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, ORDER_RECORD_ID) VALUES ('BGONE', 'X0', 'OGONE')");
        // A bill line one step further off: BLOST has no bill row at all, while BGONE above is a
        // bill that exists but whose order is missing.
        exec("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) VALUES ('BLOST', 1, 'P1')");
        exec("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) VALUES ('OGONE', 'E1', '赵六')");

        // Thirteen documents over every kind of owner. The digits after the letters follow the
        // owner's year, 05 for 2005, so a failing list shows at once which year was wrongly kept
        // or lost.
        attach("QZ_ORDER_MASTER_FILE_TABLE", "ORD050000000001", "O2005");
        attach("QZ_ORDER_MASTER_FILE_TABLE", "ORD060000000001", "O2006");
        attach("QZ_SELL_MASTER_FILE_TABLE", "SEF050000000001", "B2005");
        attach("QZ_SELL_MASTER_FILE_TABLE", "SEF060000000001", "B2006");
        attach("QZ_SELL_MONEY_MASTER_FILE_TABLE", "SMF040000000001", "R2004");
        // The document of an orphaned receipt. It has to go with its owner although no order year
        // leads to it.
        attach("QZ_SELL_MONEY_MASTER_FILE_TABLE", "SMF000000000001", "RGONE");
        attach("QZ_SELL_MONEY_MASTER_FILE_TABLE", "SMF060000000001", "R2006");
        // The employee is the only owner here that is not a row of the ten business tables, so
        // this document outlives even the deletion of all data.
        attach("QZ_EMPLOYEE_MASTER_FILE_TABLE", "F000000000001", "E1");
        attach("QZ_CLIENT_MASTER_FILE_TABLE", "A000000000001", "C1");
        attach("QZ_CLIENT_MASTER_PICTURE_TABLE", "B000000000001", "C1");
        attach("QZ_ENDPRODUCT_MASTER_FILE_TABLE", "I000000000001", "P1");
        attach("QZ_CTRUCK_MASTER_FILE_TABLE", "CTF000000000001", "T1");
        attach("QZ_CDEMAND_MASTER_PICTURE_TABLE", "CDP000000000001", "D1");
    }
    // The flag is global and would carry over into the next test in this process. The user id
    // needs no reset here, as SetUp() sets it again.
    void TearDown() override { gIsAdministrator = false; }

    void exec(const QString& sql) { db().exec(sql); }
    // The literals hold Chinese text, so they are decoded as UTF-8 explicitly.
    void exec(const char* sql) { db().exec(QString::fromUtf8(sql)); }
    // Finds the program by its group and name and gives `user` the right row for it. Browsing and
    // adding are always granted and only the delete right follows `del`, so a refused window can
    // be put down to that one right. If the names match no program, the SELECT is empty and no row
    // is added, without an error.
    void grant(const QString& user, const QString& del)
    {
        db().exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, BROWSE_RIGHT, ADD_RIGHT, DElETE_RIGHT) "
                                 "SELECT :U, p.COMPOSE_ID, p.PROGRAM_ID, '是', '是', :D FROM SYS_PROGRAM_TABLE p "
                                 "JOIN SYS_COMPOSE_TABLE g ON g.COMPOSE_ID = p.COMPOSE_ID "
                                 "WHERE g.COMPOSE_NAME = '系统管理' AND p.PROGRAM_NAME = '过时数据删除'"),
                  {{QStringLiteral("U"), user}, {QStringLiteral("D"), del}});
    }
    // An attachment row of `table` owned by `owner`, with its stored file.
    void attach(const char* table, const char* id, const char* owner)
    {
        // Table and column names cannot be bound as parameters, so they are spliced in from the
        // kind's description, while the id and the owner are bound.
        const qz::AttachmentKind kind = qz::attachmentMember(QString::fromLatin1(table));
        db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (:I, :O, '文件.doc', 1)")
                      .arg(kind.table, kind.idColumn(), kind.ownerColumn, kind.titleColumn(), kind.orderColumn()),
                  {{QStringLiteral("I"), QString::fromLatin1(id)}, {QStringLiteral("O"), QString::fromLatin1(owner)}});
        storeFile(QString::fromLatin1(id), QByteArray(id));
    }
    // The keys left in a table, in order.
    QStringList keys(const QString& table, const QString& column)
    {
        QStringList out;
        // Sorted by the key itself, so the result can be compared with a literal list. Duplicates
        // stay: an order with two lines would appear twice.
        for (QSqlQuery q = db().select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table)); q.next();)
            out << q.value(0).toString();
        return out;
    }
    QStringList attachmentRows()
    {
        QStringList out;
        for (const qz::AttachmentKind& k : qz::attachmentMembers())
            out << keys(k.table, k.idColumn());
        // Each table comes back sorted, but their concatenation is not, hence one more sort over
        // all kinds. That puts the list in the same order as the expected ids and storedIds().
        out.sort();
        return out;
    }
    // Every business row and every attachment row, for "nothing changed".
    QString everything()
    {
        // Three parts divided by bars: row counts, attachment ids, ids of the stored files. On the
        // fresh book it begins "QZ_CLIENT_GIFT_TABLE=3 QZ_CLIENT_TABLE=1 QZ_ORDER_MASTER_TABLE=3
        // QZ_ORDER_DETAIL_TABLE=4", the fourth line being the orphan. Business rows are counted,
        // not compared by content.
        QStringList all;
        for (const char* t : kBusinessTables)
            all << QString::fromLatin1(t) + QLatin1Char('=')
                       + db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toString();
        return all.join(QLatin1Char(' ')) + QLatin1Char('|') + attachmentRows().join(QLatin1Char(',')) + QLatin1Char('|')
               + storedIds().join(QLatin1Char(','));
    }

    std::unique_ptr<TDeleteDataForm> open()
    {
        // The caller owns the window. It is shown before it is handed over, because the tests send
        // it real mouse clicks.
        std::unique_ptr<TDeleteDataForm> w(TQZForm::Create<TDeleteDataForm>());
        w->show();
        return w;
    }
    // Option 0 with `year` typed into the year dialog and its OK pressed; the
    // dialog stays open (rejected) when it refuses the year.
    void deleteUpTo(TDeleteDataForm& w, const QString& year)
    {
        w.RadioButton0->setChecked(true);
        // Queued before the click, since the click does not return until the dialog has been dealt
        // with.
        seam.modalHandlers.push_back([year](QDialog& d) {
            // A cast to a reference throws if some other dialog comes up, so a wrong window cannot
            // pass unnoticed.
            auto& years = dynamic_cast<TYearForm&>(d);
            years.QZEdit1->setText(year);
            // QZ_WINDOW_SCREENSHOTS=folder: the dialog is saved there as a PNG.
            if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty()) {
                years.show();
                years.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("TYearForm.png")));
            }
            QTest::mouseClick(years.Button_ok, Qt::LeftButton);
            // Reports 1 only when OK really closed the dialog with mrOk. A refused year leaves
            // another result and gives 0, which ends the dialog as rejected.
            return years.ModalResultValue() == TQZForm::mrOk ? 1 : 0;
        });
        // Drops the messages of earlier steps so that texts() afterwards holds this click's alone.
        // The handler queued above has to outlast it.
        seam.clear();
        QTest::mouseClick(w.Button_ok, Qt::LeftButton);
    }
};

TEST_F(OldDataDeletion, UpToAYearTakesItsOrdersAndEverythingLeftWithoutAnOrder)
{
    auto w = open();
    // Takes the orders of 2004 and 2005 and, with them, the OGONE and BLOST orphans, which no year
    // covers.
    deleteUpTo(*w, QStringLiteral("2005"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据成功删除")});

    EXPECT_EQ(keys(QStringLiteral("QZ_ORDER_MASTER_TABLE"), QStringLiteral("ORDER_RECORD_ID")), QStringList{"O2006"});
    EXPECT_EQ(keys(QStringLiteral("QZ_ORDER_DETAIL_TABLE"), QStringLiteral("ORDER_RECORD_ID")), QStringList{"O2006"});
    EXPECT_EQ(keys(QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"), QStringLiteral("SELL_PAY_RECORD_ID")), QStringList{"R2006"});
    EXPECT_EQ(keys(QStringLiteral("QZ_SELL_MASTER_TABLE"), QStringLiteral("BILL_RECORD_ID")), QStringList{"B2006"});
    // Three bill lines go for two reasons: those of B2004 and B2005 because their bills go, and
    // BLOST because it never had one.
    EXPECT_EQ(keys(QStringLiteral("QZ_SELL_DETAIL_TABLE"), QStringLiteral("BILL_RECORD_ID")), QStringList{"B2006"});
    EXPECT_EQ(keys(QStringLiteral("QZ_CLIENT_GIFT_TABLE"), QStringLiteral("GIFT_ID")), QStringList{"G2006"});
    EXPECT_EQ(keys(QStringLiteral("QZ_ORDER_EMPLOYEE_TABLE"), QStringLiteral("ORDER_RECORD_ID")), QStringList{"O2006"})
        << "an order's salespeople go with it";
    // The clients, products, contacts and affairs stay.
    EXPECT_EQ(keys(QStringLiteral("QZ_CLIENT_TABLE"), QStringLiteral("CLIENT_RECORD_ID")), QStringList{"C1"});
    EXPECT_EQ(keys(QStringLiteral("BOM_ENDPRODUCT_TABLE"), QStringLiteral("ENDPRODUCT_RECORD_ID")), QStringList{"P1"});
    EXPECT_EQ(keys(QStringLiteral("QZ_CLIENT_TRUCK_TABLE"), QStringLiteral("TRUCK_RECORD_ID")), QStringList{"T1"});

    // The documents of the deleted orders, bills and receipts went with their files.
    const QStringList kept{"A000000000001",   "B000000000001",   "CDP000000000001", "CTF000000000001", "F000000000001",
                           "I000000000001",   "ORD060000000001", "SEF060000000001", "SMF060000000001"};
    // Nine of the thirteen are left. Gone are the documents of O2005, B2005, R2004 and the orphan
    // RGONE. Rows and files are checked against the same list, so neither a row without its file
    // nor a file without its row gets through.
    EXPECT_EQ(attachmentRows(), kept);
    EXPECT_EQ(storedIds(), kept);
}

TEST_F(OldDataDeletion, TheYearDialogTakesFourCharactersOnly)
{
    auto w = open();
    const QString before = everything();
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "必须输入删除数据的年份"},
        {"  ", "必须输入删除数据的年份"},
        {"05", "错误的年份,正确的年份如2000年是:\"2000\""},
        {"200", "错误的年份,正确的年份如2000年是:\"2000\""},
    };
    for (const auto& c : cases) {
        // Each round presses OK on a refused year. The message must be the only one, and the
        // unchanged snapshot shows that no deletion was started.
        deleteUpTo(*w, QString::fromLatin1(c.typed));
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.message)}) << c.typed;
        EXPECT_EQ(everything(), before) << c.typed;
    }
    // At most four characters go in, typed or pasted; the dialog keeps its last entry.
    w->YearForm().QZEdit1->clear();
    // Typed key by key, the fifth character is simply not taken, which leaves 2005.
    QTest::keyClicks(w->YearForm().QZEdit1, QStringLiteral("20055"));
    EXPECT_EQ(w->YearForm().QZEdit1->text(), QStringLiteral("2005"));
    w->YearForm().QZEdit1->clear();
    QApplication::clipboard()->setText(QStringLiteral("20055"));
    w->YearForm().QZEdit1->paste();
    // Pasting differs from typing: cutting 20055 to 2005 would give a valid year the clerk never
    // meant, so nothing at all goes in.
    EXPECT_EQ(w->YearForm().QZEdit1->text(), QString()) << "refused whole, never cut to another year";
    // No order is as old as 2003, so all three stay, yet the run still counts as a success.
    deleteUpTo(*w, QStringLiteral("2003"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据成功删除")});
    EXPECT_EQ(w->YearForm().QZEdit1->text(), QStringLiteral("2003"));
    EXPECT_EQ(keys(QStringLiteral("QZ_ORDER_MASTER_TABLE"), QStringLiteral("ORDER_RECORD_ID")),
              (QStringList{"O2004", "O2005", "O2006"}));
    // Cancelled: nothing.
    w->RadioButton0->setChecked(true);
    // A new snapshot is needed, because the 2003 run went through and `before` may no longer match
    // the book.
    const QString after = everything();
    seam.clear();
    QTest::mouseClick(w->Button_ok, Qt::LeftButton); // the seam rejects the dialog
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(everything(), after);
}

TEST_F(OldDataDeletion, AllDataEmptiesTheTenTablesAndKeepsOtherFiles)
{
    auto w = open();
    const QString before = everything();
    w->RadioButton1->setChecked(true);
    // The No serves the first question only. The second click below has no answer queued, and the
    // deletion then goes ahead.
    seam.answers.push_back(qz::ui::No);
    seam.clear();
    QTest::mouseClick(w->Button_ok, Qt::LeftButton);
    // Stops the test here if no message came, since front() on an empty list is undefined.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages.front().text, QStringLiteral("是否删除全部数据库资料 ?"));
    EXPECT_EQ(everything(), before) << "No deletes nothing";

    seam.clear();
    QTest::mouseClick(w->Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("是否删除全部数据库资料 ?"), QStringLiteral("数据成功删除")}));
    for (const char* t : kBusinessTables)
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0) << t;
    // An eleventh table, outside the ten of the loop, that has to be emptied along with the
    // orders.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM QZ_ORDER_EMPLOYEE_TABLE")).toInt(), 0) << "the orders' salespeople";
    // Only the employee's document stays, and the folder with it.
    EXPECT_EQ(attachmentRows(), QStringList{"F000000000001"});
    EXPECT_EQ(storedIds(), QStringList{"F000000000001"});
    EXPECT_TRUE(QDir(qz::files::dataFileFolder()).exists());
}

TEST_F(OldDataDeletion, AFailingStatementKeepsEveryRowAndFile)
{
    auto w = open();
    const QString before = everything();
    // The bills are the fourth statement up to a year and the sixth of all data.
    qz::test::refuseWrites(db(), "NO_BILL_DELETE", "DELETE", "QZ_SELL_MASTER_TABLE");
    // 2006 covers every order, so the statements ahead of the bills do have rows to delete. Only a
    // rollback can bring the book back to `before`.
    deleteUpTo(*w, QStringLiteral("2006"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据删除过程发生错误")});
    // The snapshot also lists the stored files, so it would differ if any file were removed before
    // the transaction had succeeded.
    EXPECT_EQ(everything(), before);

    w->RadioButton1->setChecked(true);
    seam.clear();
    QTest::mouseClick(w->Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("是否删除全部数据库资料 ?"), QStringLiteral("数据删除过程发生错误")}));
    EXPECT_EQ(everything(), before);
    // Lifts the refusal by the name it was set up with.
    qz::test::allowWrites(db(), "NO_BILL_DELETE", "QZ_SELL_MASTER_TABLE");
}

// The deletion committed and only the packing after it found no room: the
// clerk is told the data is deleted and the compaction failed.
TEST_F(OldDataDeletion, APackingThatFailsAfterTheDeletionSaysTheDataIsDeleted)
{
    QZ_SKIP_ON_SERVER("a server packs its own tables");
    // The hook sees each statement's text and throws only on an exact VACUUM, so the deletion
    // itself runs normally. SQLite does not allow VACUUM inside a transaction, so it has to follow
    // the commit.
    qz::Database::setStatementHook([](const QString& sql) {
        if (sql == QLatin1String("VACUUM"))
            throw qz::EDBEngineError(qz::DbErrorKind::DiskFull, QStringLiteral("database or disk is full"));
    });
    // The hook belongs to the class, not to this test's connection, and would reach into later
    // tests. The guard removes it however the test ends.
    qz::Finally unhook([] { qz::Database::setStatementHook({}); });
    auto w = open();
    deleteUpTo(*w, QStringLiteral("2005"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据成功删除,但数据库文件压缩过程发生错误")});
    EXPECT_EQ(seam.messages.back().caption, QStringLiteral("错误信息"));
    // The failed packing undoes nothing: the orders of 2004 and 2005 stay deleted.
    EXPECT_EQ(keys(QStringLiteral("QZ_ORDER_MASTER_TABLE"), QStringLiteral("ORDER_RECORD_ID")), QStringList{"O2006"});
}

TEST_F(OldDataDeletion, WithoutTheDeleteRightNoOptionCanBeChosen)
{
    // The user and the flag are set before the window is opened, so that it opens for a clerk
    // whose delete right is 否.
    gCurrentUserId = QStringLiteral("U01");
    gIsAdministrator = false;
    auto w = open();
    EXPECT_FALSE(w->RadioButton0->isEnabled());
    EXPECT_FALSE(w->RadioButton1->isEnabled());
    const QString before = everything();
    // Even with an option set behind the disabled group, the handler refuses.
    w->RadioButton1->setChecked(true);
    seam.clear();
    QTest::mouseClick(w->Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个删除选项")});
    EXPECT_EQ(everything(), before);

    // The administrator flag stays false, so this window is enabled by the right granted to A01
    // and not by the flag.
    gCurrentUserId = QStringLiteral("A01");
    auto admin = open();
    EXPECT_TRUE(admin->RadioButton0->isEnabled());
    seam.clear();
    // The rights are there but no option is checked, and the answer is the same message as for the
    // clerk without the right.
    QTest::mouseClick(admin->Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个删除选项")});
}

// Option 1 killed at random moments on a book of 100,000 orders: each time
// the book is untouched or wholly emptied, and every kept row has its file.
TEST_F(OldDataDeletion, KilledAnywhereTheBookIsWholeOrEmpty)
{
    QZ_SKIP_ON_SERVER("kills a process that writes the database file");
    // Row 1 becomes order N00000000001, number E000000001, dated 2001-01-02. The remainder by 1800
    // spreads the dates from 2001-01-01 to 2005-12-05. The leading N keeps these ids apart from
    // the seeded O2004 to O2006.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, ORDER_DATE) "
         "SELECT printf('N%011d', i), printf('E%09d', i), 'C1', date('2001-01-01', '+' || (i % 1800) || ' days') FROM n");
    // The N filter leaves out the seeded orders, which already have their lines, bills and
    // receipts.
    exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) "
         "SELECT ORDER_RECORD_ID, 1, 'P1' FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID LIKE 'N%'");
    exec("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID, ORDER_RECORD_ID) "
         "SELECT 'B' || ORDER_RECORD_ID, ORDER_ID, ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID LIKE 'N%'");
    exec("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, ORDER_RECORD_ID) "
         "SELECT 'R' || ORDER_RECORD_ID, ORDER_ID, ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID LIKE 'N%'");
    QStringList counts;
    for (const char* t : kBusinessTables)
        counts << db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toString();
    // With the seeded rows this reads "3,1,100003,100004,100004,100004,4,1,1,1", in the order of
    // kBusinessTables. It is the only state besides all zeros that a killed run may leave.
    const QString whole = counts.join(QLatin1Char(','));
    const QStringList files = storedIds();
    const QString book = tmp.file();
    const QString copy = tmp.folder() + QStringLiteral("/whole.db");
    // Closed so that the copy holds the complete book and the other process has the file to
    // itself. Until it is opened again in the loop, the files are checked with the two helpers
    // that need no connection.
    qz::Database::close(DbName());
    ASSERT_TRUE(QFile::copy(book, copy));
    const auto restore = [&] {
        // QFile::copy() does not overwrite, so the old book has to go first.
        QFile::remove(book);
        // A killed run can leave its journal behind. SQLite would apply it to the fresh copy and
        // damage it, so the journal and the log go together with the book.
        QFile::remove(book + QStringLiteral("-journal"));
        QFile::remove(book + QStringLiteral("-wal"));
        ASSERT_TRUE(QFile::copy(copy, book));
        for (const QString& id : files) {
            if (!isStoredHere(id)) {
                ASSERT_TRUE(writeHere(id));
            }
        }
    };
    // Runs the deletion in a process of its own, since a kill must end it without any cleanup. A
    // negative time lets it finish and returns the milliseconds it took; otherwise it is killed
    // after that time and the result is 0.
    const auto runOnce = [&](int killAfterMs) {
        QProcess run;
        run.start(QStringLiteral(QZ_OLD_DATA_DELETION_RUN), {book});
        EXPECT_TRUE(run.waitForStarted(10000));
        // The clock starts at the program's first output, so its start-up counts neither in the
        // measured time nor in the delay before a kill.
        EXPECT_TRUE(run.waitForReadyRead(20000)) << run.readAllStandardError().toStdString();
        QElapsedTimer clock;
        clock.start();
        if (killAfterMs < 0) {
            EXPECT_TRUE(run.waitForFinished(60000));
            EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
            return int(clock.elapsed());
        }
        QThread::msleep(killAfterMs);
        run.kill();
        // Waits until the process is really gone, so that it no longer holds the book when the
        // test opens it.
        run.waitForFinished(10000);
        return 0;
    };
    // How long one whole run takes; the kills land anywhere in it.
    const int span = std::max(2, runOnce(-1));
    int emptied = 0, untouched = 0;
    for (int n = 0; n < 20; ++n) {
        // Needed in the first round too, because the measuring run has already emptied the book.
        restore();
        // The upper bound is exclusive, hence the + 1: with a span of 300 the kill comes after 0
        // to 300 ms, so it may also fall at the very end of the run.
        runOnce(QRandomGenerator::global()->bounded(0, span + 1));
        // SQLite rolls back an interrupted transaction from its journal when the book is next
        // read, so the counts below show the state after that recovery.
        qz::Database& after = qz::Database::open(DbName(), book, qz::Database::OpenMode::Existing);
        ASSERT_EQ(after.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << n;
        QStringList now;
        for (const char* t : kBusinessTables)
            now << after.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toString();
        const QString state = now.join(QLatin1Char(','));
        const bool empty = state == QStringLiteral("0,0,0,0,0,0,0,0,0,0");
        // Anything between the two states means that part of a transaction was kept. Files left
        // over without a row are not looked for: a kill may fall after the commit but before the
        // files are removed.
        EXPECT_TRUE(empty || state == whole) << n << " " << state.toStdString();
        (empty ? emptied : untouched) += 1;
        // Every attachment row left keeps its file.
        for (const qz::AttachmentKind& k : qz::attachmentMembers())
            for (QSqlQuery q = after.select(QStringLiteral("SELECT ") + k.idColumn() + QStringLiteral(" FROM ") + k.table); q.next();)
                EXPECT_TRUE(isStoredHere(q.value(0).toString())) << n << " " << q.value(0).toString().toStdString();
        // The next restore() replaces the file, so no connection may be open on it.
        qz::Database::close(DbName());
    }
    // Both outcomes are fine in any proportion, as it depends on chance where the kills land.
    EXPECT_EQ(emptied + untouched, 20);
    // Leaves the book open under the same name, as the fixture had it before this test closed it.
    qz::Database::open(DbName(), book, qz::Database::OpenMode::Existing);
}

} // namespace
