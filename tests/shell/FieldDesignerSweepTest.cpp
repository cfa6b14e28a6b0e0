// Every field designer through the windows that open it, on an enrolled book
// with the windows as the program registers them: the window's "设置" (and
// the choice of "操作选择"), the designer, one slot's field dialog answered
// through the dialog seam. As administrator a dialog closed or left with Esc,
// or an OK on any slot that changes nothing, writes nothing and keeps every
// stored layout; an OK writes one definition and drops the layouts the window
// names. Anyone else is refused where the work is done, and no designer opens.
#include "ChildWindows.h"
#include "QZFieldCatalogues.h"
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"
#include "ShellFixture.h"
#include "TMainForm.h"
#include "TQZEdit.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TSelectItemForm.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <vector>

using namespace qz::fielddefs;

namespace {

// The answer given to the slot's field dialog.
enum class Answer { Close, Esc, Ok, Unchanged };

// A way to a designer: a registered window, optionally one of its buttons that
// opens the designer's window modally, and that window's "设置".
struct Way {
    const char* name;
    const char* window;   // the registered window class the way starts from
    const char* via;      // its button opening the modal window that holds "设置" (null: none)
    const char* setup;    // the "设置" button
    int choice;           // the item of "操作选择" (-1: no choice)
    const RecordKind& (*kind)();
    std::vector<QString> drops; // layout tables emptied for every user by an OK
    std::vector<QString> keeps; // layout tables an OK leaves alone
    bool ownGrid;               // an OK drops the window's own grid layouts
    const char* clerkGets = nullptr; // what anyone else gets instead of the refusal
};

const QString kOrderList = QStringLiteral("SYS_ORDER_ENDPRODUCT_TABLE");
const QString kClientOrders = QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE");
const QString kOrderLines = QStringLiteral("SYS_ORDER_ENDPRODUCT_DETAIL_TABLE");
const QString kBillList = QStringLiteral("SYS_SELL_ENDPRODUCT_TABLE");
const QString kClientBills = QStringLiteral("SYS_SHOW_SELL_CLIENT_TABLE");
const QString kBillLines = QStringLiteral("SYS_SELL_ENDPRODUCT_DETAIL_TABLE");
const QString kReceiptList = QStringLiteral("SYS_SELL_PAY_MONEY_TABLE");
const QString kOwnerReceipts = QStringLiteral("SYS_SELECT_SELL_MONEY_TABLE");
const QString kQuoteList = QStringLiteral("SYS_CLIENT_ENDPRODUCT_TABLE");
const QString kClientQuotes = QStringLiteral("SYS_SHOW_CLIENT_ENDPRODUCT_TABLE");

const std::vector<Way>& ways()
{
    static const std::vector<Way> all = {
        {"StaffList", "TEmployeeForm", nullptr, "Button_Other", -1, EmployeeKind, {}, {}, true},
        {"ProductList", "TEndProductForm", nullptr, "Button_Other", 0, ProductKind,
         {QStringLiteral("SYS_ENDPRODUCT_NAME_TABLE"), QStringLiteral("SYS_SELECT_ENDPRODUCT_NAME_TABLE")}, {}, true,
         "产品库存提醒设置窗口"},
        {"ClientList", "TClientForm", nullptr, "button_save", 0, ClientKind, {}, {}, true},
        {"Contacts", "TClientForm", "SpeedButton5", "button_Ok", -1, ContactKind, {}, {}, true},
        {"Affairs", "TClientForm", "SpeedButton7", "button_Ok", -1, AffairKind, {}, {}, true},
        {"QuotationList", "TClientEndproductForm", nullptr, "Button_Other", -1, QuotationKind, {kQuoteList, kClientQuotes}, {}, true},
        {"ClientQuotations", "TClientForm", "SpeedButton9", "button_Ok", -1, QuotationKind, {kClientQuotes}, {kQuoteList}, true},
        {"OrderListHeaders", "TSellOrderEndproductForm", nullptr, "button_setup", 0, OrderHeaderKind, {kOrderList, kClientOrders},
         {kOrderLines}, true},
        {"OrderListLines", "TSellOrderEndproductForm", nullptr, "button_setup", 1, OrderLineKind, {kOrderLines},
         {kOrderList, kClientOrders}, false},
        {"ClientOrderHeaders", "TClientForm", "SpeedButton8", "Button_Set", 0, OrderHeaderKind, {kOrderList, kClientOrders},
         {kOrderLines}, true},
        {"ClientOrderLines", "TClientForm", "SpeedButton8", "Button_Set", 1, OrderLineKind, {kOrderLines},
         {kOrderList, kClientOrders}, false},
        {"BillListHeaders", "TSellEndproductForm", nullptr, "button_setup", 0, DeliveryHeaderKind, {kBillList, kClientBills},
         {kBillLines}, true},
        {"BillListLines", "TSellEndproductForm", nullptr, "button_setup", 1, DeliveryLineKind, {kBillLines},
         {kBillList, kClientBills}, false},
        {"ClientBillHeaders", "TClientForm", "SpeedButton2", "Button_Set", 0, DeliveryHeaderKind, {kBillList, kClientBills},
         {kBillLines}, true},
        {"ClientBillLines", "TClientForm", "SpeedButton2", "Button_Set", 1, DeliveryLineKind, {kBillLines},
         {kBillList, kClientBills}, false},
        {"ReceiptList", "TSellPayMoneyForm", nullptr, "button_setup", -1, ReceiptKind, {kReceiptList, kOwnerReceipts}, {}, true},
        {"ClientReceipts", "TClientForm", "SpeedButton1", "Button_Set", -1, ReceiptKind, {kReceiptList, kOwnerReceipts}, {}, true},
        {"OrderReceipts", "TSellOrderEndproductForm", "SpeedButton6", "Button_Set", -1, ReceiptKind, {kReceiptList, kOwnerReceipts},
         {}, true},
    };
    return all;
}

// Answers every find with all data, "操作选择" with the way's item, the
// designer by clicking its first defined slot, and that slot's dialog with the
// answer; the first other modal window is the window holding "设置".
class SweepSeam : public qz::test::ScriptedSeam {
public:
    int choice = -1;
    Answer answer = Answer::Close;
    QString newName;
    std::function<void(QDialog&)> onWindow;
    std::vector<const RecordKind*> designers; // the kinds of the designers opened
    std::vector<QString> choiceTitles;
    bool dialogShown = false;
    bool dialogRefused = false;
    // With Answer::Unchanged: every enabled slot is opened and confirmed as
    // it opened; `dump` gives the stored rows, and the slots whose OK changed
    // them, or was refused, are noted with the designer's Changed at its close.
    std::function<QString()> dump;
    QStringList unchangedWrote;
    bool designerChanged = false;

    int execModal(QDialog& dialog) override
    {
        modalTitles.push_back(dialog.windowTitle());
        if (auto* find = qobject_cast<TQZFindForm*>(&dialog)) {
            find->Button_AllDataClick();
            return find->result();
        }
        if (auto* items = qobject_cast<TSelectItemForm*>(&dialog)) {
            choiceTitles.push_back(dialog.windowTitle());
            if (dialog.windowTitle() != QStringLiteral("操作选择") || choice < 0)
                return QDialog::Rejected;
            items->show();
            items->RadioGroup->buttons()->button(choice)->click();
            QTest::mouseClick(items->Button_ok, Qt::LeftButton);
            return items->result();
        }
        if (auto* designer = qobject_cast<TQZSetFieldForm*>(&dialog))
            return design(*designer);
        if (auto* fields = qobject_cast<TQZSelectFieldForm*>(&dialog))
            return answerDialog(*fields);
        if (onWindow) {
            auto run = std::move(onWindow);
            onWindow = {};
            dialog.show();
            QApplication::processEvents();
            run(dialog);
            dialog.hide();
        }
        return QDialog::Rejected;
    }

private:
    int design(TQZSetFieldForm& d)
    {
        designers.push_back(d.Member.kind);
        d.show();
        QApplication::processEvents();
        if (answer == Answer::Unchanged) {
            for (int n = 1; n <= int(d.Member.buttons.size()); ++n) {
                QPushButton* b = d.SpeedButton(n);
                if (!b || !b->isEnabled())
                    continue;
                const QString was = dump();
                dialogRefused = false;
                clear();
                QTest::mouseClick(b, Qt::LeftButton);
                if (dump() != was || dialogRefused || !texts().isEmpty())
                    unchangedWrote << QStringLiteral("%1 %2 %3").arg(n).arg(b->text(), texts().join(QLatin1Char('/')));
            }
            designerChanged = d.Changed;
            QTest::mouseClick(d.Button_Close, Qt::LeftButton);
            return d.result();
        }
        for (int n = 1; n <= int(d.Member.buttons.size()); ++n) {
            QPushButton* b = d.SpeedButton(n);
            if (b && b->isEnabled() && b->text() != QStringLiteral("未定义")) {
                QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
        }
        if (answer == Answer::Esc)
            QTest::keyClick(&d, Qt::Key_Escape);
        if (d.isVisible())
            QTest::mouseClick(d.Button_Close, Qt::LeftButton);
        return d.result();
    }
    int answerDialog(TQZSelectFieldForm& f)
    {
        dialogShown = true;
        f.show();
        switch (answer) {
        case Answer::Close:
            f.QZEdit1->setText(QStringLiteral("不要的名称"));
            QTest::mouseClick(f.Button_Close, Qt::LeftButton);
            break;
        case Answer::Esc:
            f.QZEdit1->clear(); // what an OK would store as a removal
            QTest::keyClick(f.QZEdit1, Qt::Key_Escape);
            break;
        case Answer::Ok:
            f.QZEdit1->setText(newName);
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
            dialogRefused = f.isVisible();
            break;
        case Answer::Unchanged:
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
            dialogRefused = f.isVisible();
            break;
        }
        if (f.isVisible())
            QTest::mouseClick(f.Button_Close, Qt::LeftButton);
        return f.result();
    }
};

// A table's rows exactly as stored: each value with its kind, null apart
// from empty text, whole numbers apart from fractions.
QString storedRows(qz::Database& db, const QString& table)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT * FROM %1 ORDER BY FIELD_NAME").arg(table));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            values << (v.isNull() ? QStringLiteral("<null>") : QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString()));
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

// The rows of a table's text, as a set.
std::set<QString> rowsOf(qz::Database& db, const QString& table)
{
    const QString text = qz::test::tableText(db, table).section(QLatin1Char(':'), 1);
    const QStringList rows = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return {rows.begin(), rows.end()};
}

class DesignerSweep : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override
    {
        qz::ui::setSeam(&seam);
        ASSERT_NO_FATAL_FAILURE(shelltest::enrolOnSmallBook(db()));
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, ORDER_DATE, STATUS, CLIENT_RECORD_ID) "
                                 "VALUES ('240520000001', 'SO-1', '2024-05-20', '未审核', '240101000001')"));
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, SELL_PAY_DATE, SELL_PAY_MONEY, "
                                 "CLIENT_RECORD_ID, ORDER_RECORD_ID) VALUES ('240520000001', 'SK-1', '2024-05-20', 50, "
                                 "'240101000001', '240520000001')"));
        RegisterChildWindows();
        main = std::make_unique<TMainForm>();
        ASSERT_TRUE(main->CreatedOk());
        main->show();
    }
    void TearDown() override
    {
        // The windows go before the main window, whose menus they update as they close.
        for (const QPointer<QWidget>& w : opened)
            if (w) {
                w->close();
                QCoreApplication::sendPostedEvents();
                delete w.data();
            }
        main.reset();
        qz::ui::setSeam(nullptr);
    }
    qz::Database& db() { return tmp.db(); }
    // The book's records, which no layout of their fields touches.
    QString records()
    {
        QString all;
        for (const char* t : {"QZ_EMPLOYEE_TABLE", "BOM_ENDPRODUCT_TABLE", "QZ_CLIENT_TABLE", "QZ_ORDER_MASTER_TABLE",
                              "QZ_SELL_PAY_MONEY_TABLE"})
            all += qz::test::tableText(db(), QString::fromLatin1(t));
        return all;
    }

    // The registered window, opened from its menu entry the first time.
    QWidget* registered(const QString& cls)
    {
        if (QWidget* w = main->KeptWindow(cls))
            return w;
        for (const TMainMenuEntry& e : TMainForm::MenuEntries())
            if (e.className == cls && main->Built(e)) {
                main->RunEntry(e, main->Item(e.item));
                break;
            }
        QApplication::processEvents();
        opened.push_back(main->KeptWindow(cls));
        return opened.back();
    }

    int layoutRows(const QString& table, const QString& form = {}, const QString& grid = {})
    {
        QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE USE_ID = 'U2'").arg(table);
        qz::Params p;
        if (!form.isEmpty()) {
            sql += QStringLiteral(" AND FORM_NAME = :F AND DBGRID_NAME = :G");
            p = {{QStringLiteral("F"), form}, {QStringLiteral("G"), grid}};
        }
        return db().scalar(sql, p).toInt();
    }
    void storeLayout(const QString& table, const QString& form, const QString& grid)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                                 "VALUES ('U2', :F, :G, 'SOME_FIELD', 80, 0)")
                      .arg(table),
                  {{QStringLiteral("F"), form}, {QStringLiteral("G"), grid}});
    }

    // Another user's layouts in the way's tables and in the window's own grids.
    void storeLayouts(const Way& way, QWidget& window)
    {
        grids.clear();
        std::vector<QString> tables = way.drops;
        tables.insert(tables.end(), way.keeps.begin(), way.keeps.end());
        for (TQZNDBGrid* g : window.findChildren<TQZNDBGrid*>())
            if (!g->LayoutFormName.isEmpty() && !g->LayoutTable.isEmpty()) {
                grids.push_back({g->LayoutTable, g->LayoutFormName, g->objectName()});
                tables.push_back(g->LayoutTable);
            }
        for (const QString& t : tables)
            db().exec(QStringLiteral("DELETE FROM %1 WHERE USE_ID = 'U2'").arg(t));
        for (const QString& t : way.drops)
            storeLayout(t, QStringLiteral("SweepForm"), QStringLiteral("DBGrid1"));
        for (const QString& t : way.keeps)
            storeLayout(t, QStringLiteral("SweepForm"), QStringLiteral("DBGrid1"));
        for (const Grid& g : grids)
            storeLayout(g.table, g.form, g.name);
    }

    // Clicks the way's "设置" in `window`; the definitions before it are kept.
    void pressSetup(const Way& way, QWidget& window)
    {
        storeLayouts(way, window);
        before = rowsOf(db(), way.kind().table);
        auto* setup = window.findChild<QAbstractButton*>(QString::fromLatin1(way.setup));
        ASSERT_TRUE(setup) << way.setup;
        ASSERT_TRUE(setup->isEnabled()) << way.setup;
        if (setup->isVisible())
            QTest::mouseClick(setup, Qt::LeftButton);
        else
            setup->click(); // hidden from a clerk, and refused all the same
        pressed = true;
    }

    // Walks the way with the answer.
    void walk(const Way& way, Answer answer)
    {
        seam.choice = way.choice;
        seam.answer = answer;
        seam.designers.clear();
        seam.choiceTitles.clear();
        seam.dialogShown = seam.dialogRefused = false;
        seam.clear();
        pressed = false;
        QWidget* start = registered(QString::fromLatin1(way.window));
        ASSERT_TRUE(start) << way.window;
        if (!way.via) {
            pressSetup(way, *start);
            return;
        }
        auto* via = start->findChild<QAbstractButton*>(QString::fromLatin1(way.via));
        ASSERT_TRUE(via) << way.via;
        seam.onWindow = [this, &way](QDialog& window) { pressSetup(way, window); };
        QTest::mouseClick(via, Qt::LeftButton);
        ASSERT_TRUE(pressed) << "no window from " << way.via << ": " << seam.texts().join('|').toStdString();
    }

    // Every layout stored by storeLayouts is still there.
    void expectLayoutsKept(const Way& way)
    {
        for (const QString& t : way.drops)
            EXPECT_EQ(layoutRows(t, QStringLiteral("SweepForm"), QStringLiteral("DBGrid1")), 1) << t.toStdString();
        for (const QString& t : way.keeps)
            EXPECT_EQ(layoutRows(t, QStringLiteral("SweepForm"), QStringLiteral("DBGrid1")), 1) << t.toStdString();
        for (const Grid& g : grids)
            EXPECT_EQ(layoutRows(g.table, g.form, g.name), 1) << g.table.toStdString() << ' ' << g.form.toStdString();
    }

    struct Grid {
        QString table, form, name;
    };
    qz::test::TempDatabase tmp;
    shelltest::Session session;
    SweepSeam seam;
    std::unique_ptr<TMainForm> main;
    std::vector<QPointer<QWidget>> opened;
    std::vector<Grid> grids;
    std::set<QString> before;
    bool pressed = false;
};

TEST_P(DesignerSweep, AdministratorAndClerk)
{
    const Way& way = GetParam();
    const QString table = way.kind().table;

    // An OK on every slot of the book's own seeded definitions, as each
    // opened: not a byte written, no Changed, every layout kept.
    {
        SCOPED_TRACE("unchanged OK");
        seam.dump = [this, &table] { return storedRows(db(), table); };
        seam.unchangedWrote.clear();
        ASSERT_NO_FATAL_FAILURE(walk(way, Answer::Unchanged));
        ASSERT_EQ(seam.designers.size(), 1u) << seam.texts().join('|').toStdString();
        EXPECT_TRUE(seam.dialogShown);
        EXPECT_TRUE(seam.unchangedWrote.isEmpty()) << seam.unchangedWrote.join(QStringLiteral("; ")).toStdString();
        EXPECT_FALSE(seam.designerChanged);
        expectLayoutsKept(way);
    }

    // Closed, and left with Esc: nothing written, every layout kept.
    for (Answer answer : {Answer::Close, Answer::Esc}) {
        SCOPED_TRACE(answer == Answer::Close ? "closed" : "Esc");
        ASSERT_NO_FATAL_FAILURE(walk(way, answer));
        ASSERT_EQ(seam.designers.size(), 1u) << seam.texts().join('|').toStdString();
        EXPECT_EQ(seam.designers.front(), &way.kind());
        EXPECT_TRUE(seam.dialogShown);
        EXPECT_EQ(rowsOf(db(), table), before);
        expectLayoutsKept(way);
    }

    // An OK: one definition written, the way's layouts dropped for every user,
    // every record kept.
    seam.newName = QStringLiteral("新名称") + QString::fromLatin1(way.name).left(4);
    const QString book = records();
    ASSERT_NO_FATAL_FAILURE(walk(way, Answer::Ok));
    EXPECT_EQ(records(), book);
    ASSERT_EQ(seam.designers.size(), 1u);
    EXPECT_FALSE(seam.dialogRefused) << seam.texts().join('|').toStdString();
    const std::set<QString> after = rowsOf(db(), table);
    std::vector<QString> added, removed;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(removed));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_LE(removed.size(), 1u);
    EXPECT_TRUE(added.front().contains(seam.newName)) << added.front().toStdString();
    for (const QString& t : way.drops)
        EXPECT_EQ(layoutRows(t), 0) << t.toStdString() << " kept";
    for (const QString& t : way.keeps)
        EXPECT_EQ(layoutRows(t, QStringLiteral("SweepForm"), QStringLiteral("DBGrid1")), 1) << t.toStdString() << " dropped";
    for (const Grid& g : grids) {
        if (std::find(way.drops.begin(), way.drops.end(), g.table) == way.drops.end()) {
            EXPECT_EQ(layoutRows(g.table, g.form, g.name), way.ownGrid ? 0 : 1) << g.table.toStdString();
        }
    }

    // Anyone else: refused, no choice and no designer.
    gIsAdministrator = false;
    seam.modalTitles.clear();
    const std::set<QString> defined = rowsOf(db(), table);
    ASSERT_NO_FATAL_FAILURE(walk(way, Answer::Ok));
    EXPECT_TRUE(seam.designers.empty());
    EXPECT_FALSE(seam.dialogShown);
    if (way.clerkGets) {
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_NE(std::find(seam.modalTitles.begin(), seam.modalTitles.end(), QString::fromUtf8(way.clerkGets)), seam.modalTitles.end());
    } else {
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
        EXPECT_EQ(std::count(seam.choiceTitles.begin(), seam.choiceTitles.end(), QStringLiteral("操作选择")), 0);
    }
    EXPECT_EQ(rowsOf(db(), table), defined);
    expectLayoutsKept(way);
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, DesignerSweep, ::testing::ValuesIn(ways()),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

// The ways reach every designer of the program.
TEST(DesignerSweepWays, CoverEveryDesigner)
{
    std::set<const RecordKind*> reached;
    for (const Way& w : ways())
        reached.insert(&w.kind());
    const std::set<const RecordKind*> all = {&EmployeeKind(),    &ProductKind(),        &QuotationKind(),    &ClientKind(),
                                             &ContactKind(),     &AffairKind(),         &OrderHeaderKind(),  &OrderLineKind(),
                                             &DeliveryHeaderKind(), &DeliveryLineKind(), &ReceiptKind()};
    EXPECT_EQ(reached, all);
}

} // namespace
