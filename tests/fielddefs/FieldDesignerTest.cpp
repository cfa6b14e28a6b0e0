// The employee, product, order and delivery field designers: their preview
// over the default rows, the preview after saves against a freshly opened
// designer, and the designers opened from the staff and product lists and the
// order and delivery lists' entry points through the dialog seam. With
// QZ_WINDOW_SCREENSHOTS=folder the delivery designers are saved there as PNGs.
#include "../component/FormsFixture.h"
#include "../products/ProductsFixture.h"
#include "DeliveryFieldDefaults.h"
#include "DeliveryFieldForms.h"
#include "EmployeeFieldDefaults.h"
#include "EmployeeFieldForms.h"
#include "OrderFieldDefaults.h"
#include "OrderFieldForms.h"
#include "ProductFieldDefaults.h"
#include "ProductFieldForms.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptFieldForms.h"
#include "QZErrorHandler.h"
#include "QZFun.h"
#include "QZShellState.h"
#include "TEmployeeForm.h"
#include "TEndProductForm.h"
#include "TQZComboBox.h"
#include "TQZDBEdit.h"
#include "TQZEdit.h"
#include "TQZQuery.h"
#include "TSelectItemForm.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

using namespace qz::fielddefs;
using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// One preview editor where the Part puts it: name, left, top, width, height, tab order.
struct Placed {
    // The object name under which the editor is looked up in Panel3. The geometry is relative to
    // that panel, and the tab value is compared with the tabOrder of the computed preview, not
    // with Qt's focus chain.
    const char* editor;
    int left, top, width, height, tab;
};

// The captions of the buttons: the defined slots first, "未定义" up to the note "备注".
QStringList slotCaptions(QStringList defined, int count)
{
    // Stops one short of count to leave room for the note. Six product captions with a count of 25
    // get 18 fillers and then "备注", so the index of a caption is its button number minus one.
    while (defined.size() < count - 1)
        defined << QStringLiteral("未定义");
    return defined << QStringLiteral("备注");
}

// What a preview shows: each visible control of the upper panel in front
// order with its place and text, and the tab order of the placed editors.
QStringList shown(const TQZSetFieldForm& d)
{
    // Two previews are equal when these lists are equal, so whatever is to be compared between a
    // worked and a fresh designer has to go into a line here.
    QStringList lines;
    // Qt keeps child widgets in stacking order, and raise() moves one to the end. The order of the
    // lines therefore shows which control lies in front, and a difference in stacking alone makes
    // two previews unequal.
    for (QObject* o : d.Panel3->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isVisibleTo() asks whether the control would show if the panel did, so the result does
        // not depend on the window really being on screen.
        if (!w || !w->isVisibleTo(d.Panel3))
            continue;
        const QRect g = w->geometry();
        QString text;
        // Only push buttons contribute a text, with their disabled state appended to it. For other
        // controls the text stays empty and the line carries name, place and tab order.
        if (auto* b = qobject_cast<QPushButton*>(w))
            text = b->text() + (b->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        // Null for a control the preview does not know as an editor, such as a slot button; its
        // line then ends in "tab -1".
        const auto* e = d.Preview().editor(w->objectName());
        lines << QStringLiteral("%1 %2,%3 %4x%5 %6 tab %7")
                     .arg(w->objectName())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(text)
                     .arg(e ? e->tabOrder : -1);
    }
    return lines;
}

// Answers the next field dialog: types a name, chooses a column and a mode
// where the boxes are free, presses "确定"; a refused entry is then closed.
std::function<int(QDialog&)> enter(QString name, QString choice, int mode, bool* ok = nullptr)
{
    // Captured by value because the handler runs later, when a slot button opens the dialog and
    // the arguments of enter() are gone. The pointer ok is copied too, so the caller's bool must
    // still exist at that time.
    return [=](QDialog& dialog) {
        // A cast to a reference throws when the seam hands over another kind of dialog, so answers
        // queued in the wrong order show up here at once.
        auto& d = dynamic_cast<TQZSelectFieldForm&>(dialog);
        d.show();
        d.QZEdit1->setText(name);
        // A null QString means "leave the column as opened". A disabled box is left alone as well:
        // setEditText() would work on it from code, but a user could not do that.
        if (!choice.isNull() && d.QZComboBox1->isEnabled())
            d.QZComboBox1->setEditText(choice);
        // A negative mode keeps the mode as opened. Index 1 is the picked mode: with it the
        // receipt test below gets its text column stored as "DT".
        if (mode >= 0 && d.QZComboBox2->isEnabled())
            d.QZComboBox2->setCurrentIndex(mode);
        QTest::mouseClick(d.Button_ok, Qt::LeftButton);
        // Read between the two clicks. It has to tell what "确定" led to, and the closing click
        // further down may set a result of its own.
        if (ok)
            *ok = d.ModalResultValue() == TQZForm::mrOk;
        // An accepted entry has already closed the dialog; a refused one leaves it open, and this
        // click ends it so that control returns to the designer.
        if (d.isVisible())
            QTest::mouseClick(d.Button_Close, Qt::LeftButton);
        return d.result();
    };
}

// Declared ahead because the fixture names it in the signature of expectPlacements(). The struct
// and the body of that template follow with the order tests.
struct PlacementCase;

// Base of the designer tests. A test opens a query with definitions(), hands it to designer(),
// queues answers in the seam and clicks slot buttons; a click opens the slot dialog, which the
// next queued handler answers. The database and the seam are members, so GoogleTest gives each
// test new ones.
class FieldDesigner : public ::testing::Test {
protected:
    // Seeds the employee, product and order definitions. Delivery and receipt rows are added by
    // the derived fixtures, which call this first. The ASSERTs keep a test from running against
    // tables that were not filled.
    void SetUp() override
    {
        InstallAppExceptionHandler();
        // The designers' entry points refuse anybody else with "只有系统管理员才能设置", as the tests that
        // set this to false show.
        gIsAdministrator = true;
        ASSERT_TRUE(qz::SeedEmployeeDefinitions(db()));
        ASSERT_TRUE(qz::SeedProductDefinitions(db()));
        qz::SeedOrderDefinitions(db());
    }
    // Both settings are global and would otherwise carry over into the next test in the same
    // process.
    void TearDown() override
    {
        gIsAdministrator = false;
        qz::setExceptionHandler({});
    }
    qz::Database& db() { return tmp.db(); }

    // The opener's query on a definition table, as the lists open it.
    std::unique_ptr<TQZQuery> definitions(const QString& table)
    {
        // The caller owns the query. Designers hold only a pointer to it, so the tests declare the
        // query before the designer and thus destroy it after.
        auto q = std::make_unique<TQZQuery>();
        q->setDatabaseName(DbName());
        q->setSql(QStringLiteral("SELECT  *  FROM  %1 ORDER BY FIELD_ORDER").arg(table));
        q->OpenData();
        return q;
    }
    template <class D>
    std::unique_ptr<D> designer(TQZQuery& q)
    {
        // The order matters: the form's controls are created first, the query is attached next,
        // and show() comes last, so that the preview can be built from the rows when the window
        // appears. The designer keeps the address of q, which must outlive it.
        auto d = std::make_unique<D>();
        d->EnsureCreated();
        d->FieldDefQuery = &q;
        d->show();
        return d;
    }
    template <class D>
    QStringList freshly(const QString& table)
    {
        // The temporary designer dies at the end of the return statement, before the local query
        // it points to. What is returned is plain text, so nothing refers to either of them
        // afterwards.
        auto q = definitions(table);
        return shown(*designer<D>(*q));
    }

    // Checks in both directions: the listed editors must stand where they are expected, and no
    // other database editor may be in view. An empty editor list therefore states that nothing is
    // placed at all.
    void expectPreview(const TQZSetFieldForm& d, const QStringList& captions, const std::vector<Placed>& editors)
    {
        // Buttons count from 1 and the captions from 0, so button 21 is compared with
        // captions[20].
        for (int n = 1; n <= int(captions.size()); ++n)
            EXPECT_EQ(d.SpeedButton(n)->text(), captions[n - 1]) << "button " << n;
        std::set<QString> expected;
        for (const Placed& p : editors) {
            SCOPED_TRACE(p.editor);
            expected.insert(QString::fromLatin1(p.editor));
            auto* w = d.Panel3->findChild<QWidget*>(QString::fromLatin1(p.editor));
            // A fatal failure in a helper returns from the helper only. It protects the
            // dereferences below, while the calling test carries on with its own checks.
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisibleTo(d.Panel3));
            EXPECT_EQ(w->geometry(), QRect(p.left, p.top, p.width, p.height));
            EXPECT_EQ(d.Preview().editor(w->objectName())->tabOrder, p.tab);
            // The cast gives null for editors that are not line edits, so the read-only rule is
            // asked of the plain editors alone.
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                EXPECT_TRUE(edit->isReadOnly());
            }
        }
        // The reverse check. Only direct children are looked at, so the inner parts of a composite
        // editor do not count, and the "QZDB" prefix leaves out the slot buttons and labels.
        for (QWidget* w : d.Panel3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(QLatin1String("QZDB")) && w->isVisibleTo(d.Panel3)) {
                EXPECT_TRUE(expected.count(w->objectName())) << w->objectName().toStdString() << " is in view";
            }
    }

    // Random saves through the slot buttons, each followed by the comparison
    // with a freshly opened designer.
    template <class D>
    void randomSaves(const QString& table, const RecordKind& kind, unsigned seed)
    {
        // The walk changes the table through one long-lived designer, while freshly() opens a new
        // query and designer on the same table after each step. Anything the long-lived one fails
        // to update shows up as a difference.
        auto q = definitions(table);
        auto d = designer<D>(*q);
        // The standard fixes the number sequence of mt19937 for a seed, and plain remainders are
        // used instead of library distributions, whose results vary between implementations. A
        // failing step can therefore be repeated with the same seed.
        std::mt19937 random(seed);
        const QStringList choices = kind.choices();
        int saved = 0;
        for (int step = 0; step < 40; ++step) {
            // For 21 slots the remainder is 0 to 20, which gives slots 1 to 21.
            const int slot = int(random() % unsigned(kind.slotCount)) + 1;
            // About one step in five enters no name, which asks for the slot's row to be removed.
            // The others use the step number, for instance "名17" in step 17, so names within one
            // walk differ.
            const QString name = random() % 5 == 0 ? QString() : QStringLiteral("名%1").arg(step);
            // Drawn without regard to the slot, so a choice may not fit it and the dialog may
            // refuse the entry. Such a step must leave the preview equal to a fresh one too.
            const QString choice = choices[int(random() % unsigned(choices.size()))];
            bool ok = false;
            // The address of ok is good for this step only. That is enough, because the handler
            // runs inside the click below and the result is added up right after it.
            seam.modalHandlers.push_back(enter(name, choice, int(random() % 2), &ok));
            d->SpeedButton(slot)->click();
            saved += ok;
            SCOPED_TRACE(QStringLiteral("step %1, slot %2, %3 %4").arg(step).arg(slot).arg(name, choice).toStdString());
            // An ASSERT, since once the two previews differ the later steps would only repeat the
            // failure. The trace above names the step, the slot and the entry.
            ASSERT_EQ(shown(*d), freshly<D>(table));
        }
        EXPECT_GT(saved, 10); // the walk saved often enough to mean something
        // Refused entries leave their messages in the seam; they are dropped here so that a
        // following walk starts without them.
        seam.clear();
    }

    template <class HeaderDesigner, class LineDesigner>
    void expectPlacements(const std::vector<PlacementCase>& cases, const QString& headerTable, const QString& lineTable);

    TempDatabase tmp;
    ScriptedSeam seam;
};

// The hint keeps its place's centre, widened and heightened where the font
// needs more room.
void expectHintAt(const TQZSetFieldForm& d, const QRect& place)
{
    // QRect::center() rounds to whole pixels, hence the tolerance of one. For the place (188, 138,
    // 432, 14) the centre is (403, 144). A label grown to 18 high with its top at 136 still has
    // its centre at y 144 and passes.
    const QRect hint = d.Label10->geometry();
    EXPECT_LE(std::abs(hint.center().y() - place.center().y()), 1);
    EXPECT_LE(std::abs(hint.center().x() - place.center().x()), 1);
    // Only lower bounds, because the size the text needs depends on the font of the machine that
    // runs the test.
    EXPECT_GE(hint.width(), std::max(place.width(), d.Label10->sizeHint().width()));
    EXPECT_GE(hint.height(), std::max(place.height(), d.Label10->sizeHint().height()));
}

TEST_F(FieldDesigner, EmployeeDefaultRows)
{
    // Opened on the seeded rows, with no save in between. The figures that follow fix the layout
    // of the window itself, the editors' grid and the state of single editors.
    auto q = definitions(QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"));
    auto d = designer<TSetEmployeeFieldForm>(*q);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("员工资料字段设置窗口"));
    EXPECT_EQ(d->size(), QSize(809, 230));
    EXPECT_EQ(d->Panel3->geometry(), QRect(0, 0, 809, 160));
    EXPECT_EQ(d->Button_Close->geometry(), QRect(367, 22, 75, 25));
    expectHintAt(*d, QRect(188, 138, 432, 14));
    EXPECT_TRUE(d->HasDefinitions);
    // The slots form rows of four. Slot n stands in row (n - 1) / 4 and column (n - 1) % 4, with
    // editors at x 63, 264, 466 and 668 and rows 20 apart from y 10. Slot 9 is row 2, column 0, so
    // (63, 50). The note is apart from this: its editor is at y 109 and its tab order is 22,
    // although its slot is 21.
    expectPreview(*d,
                  slotCaptions({"员工编号", "员工姓名", "性别", "出生日期", "身份证号", "文化水平", "技术职称", "工作职务",
                                "任职日期", "联系电话", "养老保险", "医疗保险"},
                               21),
                  {{"QZDBEdit_EMPLOYEE_ID", 63, 10, 135, 20, 1},
                   {"QZDBEdit_EMPLOYEE_NAME", 264, 10, 135, 20, 2},
                   {"QZDBComboEdit_EMPLOYEE_TEXT_FIELD1", 466, 10, 135, 20, 3},
                   {"QZDBComboEdit_EMPLOYEE_DATE_FIELD1", 668, 10, 135, 20, 4},
                   {"QZDBEdit_EMPLOYEE_TEXT_FIELD2", 63, 30, 135, 20, 5},
                   {"QZDBComboEdit_EMPLOYEE_TEXT_FIELD3", 264, 30, 135, 20, 6},
                   {"QZDBComboEdit_EMPLOYEE_TEXT_FIELD4", 466, 30, 135, 20, 7},
                   {"QZDBComboEdit_EMPLOYEE_TEXT_FIELD5", 668, 30, 135, 20, 8},
                   {"QZDBComboEdit_EMPLOYEE_DATE_FIELD2", 63, 50, 135, 20, 9},
                   {"QZDBEdit_EMPLOYEE_TEXT_FIELD6", 264, 50, 135, 20, 10},
                   {"QZDBEdit_EMPLOYEE_NUMBER_FIELD1", 466, 50, 135, 20, 11},
                   {"QZDBEdit_EMPLOYEE_NUMBER_FIELD2", 668, 50, 135, 20, 12},
                   {"QZDBEdit_EMPLOYEE_TEXT_NOTE", 63, 109, 740, 20, 22}});
    // Buttons: four to a row, the note alone below; the unused twin parked.
    EXPECT_EQ(d->SpeedButton(1)->geometry(), QRect(0, 10, 65, 20));
    // Slot 7 is in row 1, the third column, so y is 10 + 20 = 30. Slot 20 is in row 4, the last
    // column, so y is 10 + 80 = 90.
    EXPECT_EQ(d->SpeedButton(7)->geometry(), QRect(398, 30, 70, 20));
    EXPECT_EQ(d->SpeedButton(20)->geometry(), QRect(600, 90, 70, 20));
    EXPECT_EQ(d->SpeedButton(21)->geometry(), QRect(0, 110, 65, 20));
    // Slot 3 shows the combo editor of this column. Its plain twin stays a child of the panel and
    // can still be found, but lies at y 1000, far below the panel's height of 160.
    EXPECT_EQ(d->Panel3->findChild<QWidget*>("QZDBEdit_EMPLOYEE_TEXT_FIELD1")->y(), 1000);
    // Being placed and being enabled are separate: this date editor is in view in slot 4 and still
    // takes no input.
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBComboEdit_EMPLOYEE_DATE_FIELD1")->isEnabled());
    // The preview editors are bound to their column and not merely positioned.
    EXPECT_EQ(d->Panel3->findChild<TQZDBEdit*>("QZDBEdit_EMPLOYEE_TEXT_FIELD2")->DataField(), "EMPLOYEE_TEXT_FIELD2");
}

TEST_F(FieldDesigner, ProductDefaultRows)
{
    // The product designer differs from the employee one in its slot count of 25, in its taller
    // panel and in the rule that only its first and last slots are reserved.
    auto q = definitions(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
    auto d = designer<TSetEndProductFieldForm>(*q);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("产品字段设置窗口"));
    EXPECT_EQ(d->size(), QSize(809, 257));
    EXPECT_EQ(d->Panel3->geometry(), QRect(0, 0, 809, 187));
    expectHintAt(*d, QRect(155, 164, 498, 14));
    // Here the note's tab order equals its slot, 25. The unit editor is 21 high where its
    // neighbours are 20. Slots 7 to 24 have no default row, so their buttons read "未定义" and no
    // editor stands beside them.
    expectPreview(*d, slotCaptions({"产品编号", "产品名称", "产品规格", "销售价格", "库存数量", "单位"}, 25),
                  {{"QZDBEdit_ENDPRODUCT_ID", 63, 10, 135, 20, 1},
                   {"QZDBEdit_ENDPRODUCT_NAME", 264, 10, 135, 20, 2},
                   {"QZDBEdit_ENDPRODUCT_STANDARD", 466, 10, 135, 20, 3},
                   {"QZDBEdit_ENDPRODUCT_SELL_PRICE", 668, 10, 135, 20, 4},
                   {"QZDBEdit_ENDPRODUCT_NUMBER", 63, 30, 135, 20, 5},
                   {"QZDBComboEdit_ENDPRODUCT_UNIT", 264, 30, 135, 21, 6},
                   {"QZDBEdit_TEXT_NOTE", 63, 130, 740, 20, 25}});
    // The note is slot 25 and falls into row 6 of the same grid: 10 + 6 * 20 = 130. Slot 24 closes
    // the row above, at y 110.
    EXPECT_EQ(d->SpeedButton(25)->geometry(), QRect(0, 130, 65, 20));
    EXPECT_EQ(d->SpeedButton(24)->geometry(), QRect(600, 110, 70, 20));
}

// Edge rows: a note stored with any slot, a free column out of range, a column
// with an input kind no placer knows, two rows in one slot.
TEST_F(FieldDesigner, RowsTheStoredSlotsDoNotPlace)
{
    // The rows are changed before the query is opened, so the designer meets them as stored data
    // and not as the result of its own saves.
    db().exec(QStringLiteral("UPDATE SYS_ENDPRODUCT_FIELD_TABLE SET FIELD_ORDER = 3 WHERE FIELD_NAME = 'ENDPRODUCT_TEXT_NOTE'"));
    // Slots count from 1, so 0 names no place. The column keeps its row but must not appear in the
    // preview.
    db().exec(QStringLiteral("UPDATE SYS_ENDPRODUCT_FIELD_TABLE SET FIELD_ORDER = 0 WHERE FIELD_NAME = 'ENDPRODUCT_STANDARD'"));
    db().exec(QStringLiteral("UPDATE SYS_ENDPRODUCT_FIELD_TABLE SET FIELD_FIND_TYPE = 'DT' WHERE FIELD_NAME = 'ENDPRODUCT_NAME'"));
    // ENDPRODUCT_NUMBER already holds slot 5 by default, so this row makes a second claim on it.
    db().exec(QStringLiteral("INSERT INTO SYS_ENDPRODUCT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                             "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('ENDPRODUCT_DATE_FIELD1', '出厂日期', "
                             "'Date', 'D', 0, 10, 5)"));
    auto q = definitions(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
    auto d = designer<TSetEndProductFieldForm>(*q);
    EXPECT_EQ(d->SpeedButton(2)->text(), "产品名称"); // the name as "DT": only typed, read so
    EXPECT_EQ(d->SpeedButton(3)->text(), "未定义"); // the note row only captions 25
    EXPECT_EQ(d->SpeedButton(25)->text(), "备注");
    EXPECT_EQ(d->Panel3->findChild<QWidget*>("QZDBEdit_TEXT_NOTE")->geometry(), QRect(63, 130, 740, 20));
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBEdit_ENDPRODUCT_STANDARD")->isVisibleTo(d->Panel3));
    // Slot 5 twice: the lowest column name owns it, the other row stands nowhere.
    EXPECT_EQ(d->SpeedButton(5)->text(), "出厂日期");
    // ENDPRODUCT_DATE_FIELD1 sorts before ENDPRODUCT_NUMBER, so the date takes the slot. Slot 5 is
    // row 1, column 0, which is (63, 30).
    EXPECT_EQ(d->Panel3->findChild<QWidget*>("QZDBComboEdit_DATE_FIELD1")->geometry(), QRect(63, 30, 135, 20));
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBEdit_ENDPRODUCT_NUMBER")->isVisibleTo(d->Panel3));
}

// After every save the preview is what a freshly opened designer shows.
TEST_F(FieldDesigner, AfterSavesThePreviewIsAFreshDesignersOne)
{
    // Both seeds run in one test on one database. The second walk starts from the rows the first
    // one left, not from the defaults, and so covers other starting states.
    for (unsigned seed : {7u, 2024u}) {
        SCOPED_TRACE(seed);
        randomSaves<TSetEmployeeFieldForm>(QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"), EmployeeKind(), seed);
        randomSaves<TSetEndProductFieldForm>(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"), ProductKind(), seed);
    }
}

// A slot button hands the dialog the slot's stored row, read at the click,
// or the fixed slot's own values when its row is gone.
TEST_F(FieldDesigner, SlotButtonsHandOverTheStoredRow)
{
    auto q = definitions(QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"));
    auto d = designer<TSetEmployeeFieldForm>(*q);
    // Copies of the values the dialog was given. They are compared after the clicks, when the
    // dialogs no longer exist.
    struct Seen {
        QString fieldName, displayName, findType, order;
        bool sortKey;
    };
    std::vector<Seen> seen;
    // Returns mrCancel without showing the dialog or pressing a button, so looking at a slot must
    // not write anything to the table.
    auto look = [&seen](QDialog& dialog) {
        auto& f = dynamic_cast<TSelectEmployeeFieldForm&>(dialog);
        seen.push_back({f.FieldName, f.DisplayName, f.FindType, f.SlotNo, f.CheckBox1->isChecked()});
        return int(TQZForm::mrCancel);
    };
    // Another desk changes slot 4 and removes the note's row after the show.
    db().exec(QStringLiteral("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_DISPLAY_NAME = '生日' WHERE FIELD_NAME = 'EMPLOYEE_DATE_FIELD1'"));
    db().exec(QStringLiteral("DELETE FROM SYS_EMPLOYEE_FIELD_TABLE WHERE FIELD_NAME = 'EMPLOYEE_TEXT_NOTE'"));
    // Three situations: slot 4 has a row that was changed after the show, slot 21 is fixed but its
    // row is gone, and slot 15 is free and has no row.
    for (int n : {4, 21, 15}) {
        seam.modalHandlers.push_back(look);
        d->SpeedButton(n)->click();
    }
    ASSERT_EQ(seen.size(), 3u);
    // The new name "生日" proves that the click read the table again, since the preview was built
    // while the old name was still stored.
    EXPECT_EQ(seen[0].fieldName, "EMPLOYEE_DATE_FIELD1");
    EXPECT_EQ(seen[0].displayName, "生日");
    EXPECT_EQ(seen[0].findType, "D");
    EXPECT_EQ(seen[0].order, "4");
    EXPECT_TRUE(seen[0].sortKey);
    // Without a stored row the values come from the fixed slot itself: column, display name, kind
    // and slot, with the sort mark off.
    EXPECT_EQ(seen[1].fieldName, "EMPLOYEE_TEXT_NOTE");
    EXPECT_EQ(seen[1].displayName, "备注");
    EXPECT_EQ(seen[1].findType, "T");
    EXPECT_EQ(seen[1].order, "21");
    EXPECT_FALSE(seen[1].sortKey);
    // A free slot has no values of its own. The dialog opens blank and is told only the slot
    // number.
    EXPECT_TRUE(seen[2].fieldName.isEmpty());
    EXPECT_TRUE(seen[2].displayName.isEmpty());
    EXPECT_EQ(seen[2].order, "15");
    EXPECT_FALSE(d->Changed); // cancelled dialogs change nothing

    // On a table emptied meanwhile the fixed slots propose their values.
    db().exec(QStringLiteral("DELETE FROM SYS_EMPLOYEE_FIELD_TABLE"));
    seam.modalHandlers.push_back(look);
    d->SpeedButton(2)->click();
    // The flag was true after the show and turns false through the click alone, so it follows the
    // table's present content.
    EXPECT_FALSE(d->HasDefinitions);
    EXPECT_EQ(seen.back().fieldName, "EMPLOYEE_NAME");
    EXPECT_EQ(seen.back().displayName, "员工姓名");
}

// The staff list's "设 置" through the dialog seam.
class StaffListDesigner : public FieldDesigner {
protected:
    // Adds what the staff list needs around the definitions: a user name, a catalogue entry and a
    // rights row, set up before the list is created. Two users get one stored layout row apiece,
    // so layouts() starts at 2.
    void SetUp() override
    {
        FieldDesigner::SetUp();
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("公司员工资料录入编辑"));
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111100"));
        list.reset(TQZForm::Create<TEmployeeForm>());
        list->show();
        for (const char* user : {"G001", "U2"})
            db().exec(QStringLiteral("INSERT INTO SYS_EMPLOYEE_DBGRID_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, "
                                     "FIELD_WIDTH, FIELD_ORDER) VALUES (:U, 'EmployeeForm', 'DBGrid1', 'EMPLOYEE_ID', 80, 0)"),
                      {{"U", QString::fromLatin1(user)}});
    }
    // The list is released first, while the database and the global settings are still in place.
    // gEmployeeCaptions is global, so captions renamed here would otherwise reach the next test.
    void TearDown() override
    {
        list.reset();
        gEmployeeCaptions.clear();
        FieldDesigner::TearDown();
    }
    int layouts() { return db().scalar("SELECT count(*) FROM SYS_EMPLOYEE_DBGRID_TABLE WHERE FORM_NAME = 'EmployeeForm'").toInt(); }
    // Reads the list's own column data, not the table, to show whether the list took over a
    // rename. A column that is not there gives a null string.
    QString caption(const char* column)
    {
        for (const TFieldsData& f : list->FieldsData)
            if (f.FieldName == QLatin1String(column))
                return f.Caption;
        return {};
    }
    // Answers the designer: clicks the slot buttons in turn, notes `Changed`.
    std::function<int(QDialog&)> clickSlots(std::vector<int> buttons, bool* changed)
    {
        // The handler for the designer window. Each click inside it opens a slot dialog, so the
        // answers for those dialogs must be queued after this one and in the order of the clicks.
        return [buttons, changed](QDialog& dialog) {
            auto& d = dynamic_cast<TSetEmployeeFieldForm&>(dialog);
            d.show();
            for (int n : buttons)
                d.SpeedButton(n)->click();
            *changed = d.Changed;
            QTest::mouseClick(d.Button_Close, Qt::LeftButton);
            return d.result();
        };
    }

    std::unique_ptr<TEmployeeForm> list;
};

TEST_F(StaffListDesigner, CancelKeepsTheLayoutsAndOkDropsThem)
{
    // Starts as true so that the false expected below can only come from the designer's flag.
    bool changed = true;
    // The seam uses up its handlers in order. The first answers the designer and is still running
    // when its click opens the slot dialog, which takes the second.
    seam.modalHandlers.push_back(clickSlots({5}, &changed));
    seam.modalHandlers.push_back([](QDialog& dialog) {
        auto& d = dynamic_cast<TQZSelectFieldForm&>(dialog);
        d.show();
        // A new name is typed but the dialog is left through "关闭", so the entry must be lost and
        // the layouts must stay.
        d.QZEdit1->setText(QStringLiteral("证件号"));
        QTest::mouseClick(d.Button_Close, Qt::LeftButton);
        return d.result();
    });
    list->Button_OtherClick();
    EXPECT_FALSE(changed);
    EXPECT_EQ(layouts(), 2);
    EXPECT_EQ(caption("EMPLOYEE_TEXT_FIELD2"), "身份证号");

    // A save, then a second click that shows it and leaves with Esc.
    QString second;
    // The same slot twice means two slot dialogs, and so two more handlers: the first saves, the
    // second looks at the result and cancels.
    seam.modalHandlers.push_back(clickSlots({5, 5}, &changed));
    seam.modalHandlers.push_back(enter(QStringLiteral("证件号"), QString(), -1));
    seam.modalHandlers.push_back([&second](QDialog& dialog) {
        auto& d = dynamic_cast<TQZSelectFieldForm&>(dialog);
        d.show();
        second = d.QZEdit1->text();
        // Pressing "确定" with an empty name would remove the row. Leaving with Esc instead must
        // not, which the check of the stored name at the end confirms.
        d.QZEdit1->clear();
        QTest::keyClick(d.QZEdit1, Qt::Key_Escape);
        return d.result();
    });
    list->Button_OtherClick();
    EXPECT_TRUE(changed);
    EXPECT_EQ(second, "证件号");
    // The rows of both users are gone: a stored layout belongs to the old set of columns, so a
    // change of the definitions drops it for everybody.
    EXPECT_EQ(layouts(), 0);
    EXPECT_EQ(caption("EMPLOYEE_TEXT_FIELD2"), "证件号"); // the list rebuilt its columns
    // Besides its captions, the list's open query must carry the new name as the field's label.
    EXPECT_EQ(list->Query->fieldByName("EMPLOYEE_TEXT_FIELD2")->displayLabel(), "证件号");
    EXPECT_EQ(db().scalar("SELECT FIELD_DISPLAY_NAME FROM SYS_EMPLOYEE_FIELD_TABLE WHERE FIELD_NAME = 'EMPLOYEE_TEXT_FIELD2'")
                  .toString(),
              "证件号"); // Esc removed nothing

    gIsAdministrator = false;
    // clear() empties the recorded messages; the window titles are a separate record and are
    // emptied on their own. Both are needed to show that the refusal is the only thing that
    // happens.
    seam.clear();
    seam.modalTitles.clear();
    list->Button_OtherClick();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
    EXPECT_TRUE(seam.modalTitles.empty());
}

// The product list's "设置产品资料字段": a rename reaches the columns, and
// every user's layouts of the list and of the picker are dropped.
TEST_F(FieldDesigner, ProductListFollowsItsDesigner)
{
    // The user name, the catalogue entry and the rights row must be there for the list to open.
    // Its stored layouts are inserted after the show, for another user and in two tables, so that
    // their removal is not tied to who is logged on.
    gCurrentUserName = QStringLiteral("管理员");
    formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
    formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111101"));
    productstest::answerFindWithAllData(seam);
    std::unique_ptr<TEndProductForm> list(TQZForm::Create<TEndProductForm>());
    list->show();
    for (const char* table : {"SYS_ENDPRODUCT_NAME_TABLE", "SYS_SELECT_ENDPRODUCT_NAME_TABLE"})
        db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                                 "VALUES ('U2', 'SomeForm', 'DBGrid1', 'ENDPRODUCT_ID', 80, 0)")
                      .arg(QString::fromLatin1(table)));
    // Builds an answer for the "操作选择" window. Index 0 leads to the field designer and 1 to the
    // stock-reminder switches.
    auto choose = [](int index) {
        return [index](QDialog& dialog) {
            auto& form = dynamic_cast<TSelectItemForm&>(dialog);
            form.show();
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return form.result();
        };
    };
    auto designerClicks = [](int slot) {
        return [slot](QDialog& dialog) {
            auto& d = dynamic_cast<TSetEndProductFieldForm&>(dialog);
            d.show();
            d.SpeedButton(slot)->click();
            QTest::mouseClick(d.Button_Close, Qt::LeftButton);
            return d.result();
        };
    };
    // Three windows open inside one another, so three handlers are queued from the outside in: the
    // choice, the designer and the slot dialog. Slot 5 is the stock number's, and the empty name
    // removes its row.
    seam.modalHandlers.push_back(choose(0));
    seam.modalHandlers.push_back(designerClicks(5));
    seam.modalHandlers.push_back(enter(QString(), QString(), -1)); // the stock number removed
    list->Button_OtherClick();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SYS_ENDPRODUCT_NAME_TABLE").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM SYS_SELECT_ENDPRODUCT_NAME_TABLE").toInt(), 0);
    // The removal itself goes through; the message comes in addition, because the stock number
    // column is now missing from the definitions.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("库存数量字段必须选择: 1库存数量字段")});
    EXPECT_FALSE(list->Columns.captions.contains(QStringLiteral("ENDPRODUCT_NUMBER")));

    // The second choice, and a clerk, get the stock-reminder switches.
    seam.clear();
    seam.modalTitles.clear();
    seam.modalHandlers.push_back(choose(1));
    list->Button_OtherClick();
    gIsAdministrator = false;
    list->Button_OtherClick();
    // The administrator sees the choice first and then the reminder window. The clerk gets the
    // reminder window without a choice, which makes three titles for two clicks.
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{"操作选择", "产品库存提醒设置窗口", "产品库存提醒设置窗口"}));
}

} // namespace

namespace {

// The designer options later kinds use, on a small member over the client
// table: a disabled button, a button handing another slot number, a proposal
// kept to an empty table, captions of the empty table, placements before the rows.
class SmallDialog : public TQZSelectFieldForm {
public:
    SmallDialog() : TQZSelectFieldForm(member()) {}
    static const FieldDialogMember& member()
    {
        // Built once, on first use, and kept until the program ends. The base class can therefore
        // be given a reference to it before the dialog itself is constructed.
        static const FieldDialogMember m = [] {
            FieldDialogMember d;
            d.kind = &ClientKind();
            return d;
        }();
        return m;
    }
};

class SmallDesigner : public TQZSetFieldForm {
public:
    SmallDesigner() : TQZSetFieldForm(member()) {}
    // An alias for the base's flag and not a copy, so a change recorded later by the designer is
    // seen through it.
    bool& FieldsChanged = Changed;
    static const DesignerMember& member()
    {
        // Only the options under test are set. The five buttons are indexed from 0, so buttons[2]
        // is slot 3 and buttons[4] is slot 5.
        static const DesignerMember m = [] {
            DesignerMember d;
            d.caption = QStringLiteral("小字段设置窗口");
            d.clientSize = {809, 120};
            d.upperHeight = 70;
            d.kind = &ClientKind();
            d.buttons.resize(5);
            d.buttons[0].enabled = false;
            d.buttons[2].proposal.displayName = QStringLiteral("往来日期");
            // Ties the proposal of slot 3 to a table without rows. Once a row is stored anywhere
            // in the table, the dialog of this slot opens blank.
            d.buttons[2].proposeOnlyWhenEmpty = true;
            d.keySlot(5, QStringLiteral("CLIENT_TEXT_NOTE"), QStringLiteral("备注"));
            // The number handed to the dialog, and later stored, is 26 although the button is the
            // fifth. The stored slot and the position of the button are thus independent.
            d.buttons[4].order = QStringLiteral("26");
            d.makeDialog = []() -> TQZSelectFieldForm* { return new SmallDialog; };
            d.preview = DesignerPreview(4, 5, 738);
            // Captions for slots 1 and 3 while the table has no rows. They come with no placed
            // editor, and they give way as soon as one row exists.
            d.preview.emptyCaptions = {{1, QStringLiteral("厂商编号")}, {3, QStringLiteral("往来日期")}};
            // A row the preview puts before the stored ones. It places CLIENT_ID in slot 1 without
            // being in the table, but takes effect only when the table has rows.
            d.preview.leadingRows = {{QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"), QStringLiteral("T"), QStringLiteral("1")}};
            d.preview.members.push_back(PreviewMember(qz::slotlayout::Placer::Text, QStringLiteral("CLIENT_ID"), QStringLiteral("T"),
                                                      QStringLiteral("QZDBEdit_CLIENT_ID"), qz::slotlayout::EditorClass::Plain, 1, 4));
            return d;
        }();
        return m;
    }
};

TEST_F(FieldDesigner, MemberOptionsOfLaterKinds)
{
    // The fixture seeds no client definitions, so this table starts without rows, which is the
    // state the first half of the test needs.
    auto q = definitions(QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    auto d = designer<SmallDesigner>(*q);
    EXPECT_FALSE(d->HasDefinitions);
    EXPECT_EQ(d->SpeedButton(1)->text(), "厂商编号");
    EXPECT_EQ(d->SpeedButton(3)->text(), "往来日期");
    EXPECT_FALSE(d->SpeedButton(1)->isEnabled());
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBEdit_CLIENT_ID")->isVisibleTo(d->Panel3));

    QStringList handed;
    auto look = [&handed](QDialog& dialog) {
        auto& f = dynamic_cast<TQZSelectFieldForm&>(dialog);
        // Joins the proposed name and the slot number: "往来日期@3" is a proposal, while "@3" is a
        // blank dialog for the same slot.
        handed << f.DisplayName + QLatin1Char('@') + f.FieldOrder;
        return int(TQZForm::mrCancel);
    };
    for (int n : {3, 5}) {
        seam.modalHandlers.push_back(look);
        d->SpeedButton(n)->click();
    }
    seam.modalHandlers.push_back(enter(QStringLiteral("说明"), QString(), -1)); // the note, in slot 26
    d->SpeedButton(5)->click();
    EXPECT_TRUE(d->FieldsChanged);
    // With a row the empty-table captions go and the leading row places its column.
    EXPECT_EQ(d->SpeedButton(1)->text(), "客户编号");
    // Slot 3 loses its caption although nobody touched it, because it was only the caption of the
    // empty table.
    EXPECT_EQ(d->SpeedButton(3)->text(), "未定义");
    EXPECT_EQ(d->Panel3->findChild<QWidget*>("QZDBEdit_CLIENT_ID")->geometry(), QRect(63, 10, 135, 20));
    // The note was entered through the fifth button and is stored with the number that button
    // hands over.
    EXPECT_EQ(db().scalar("SELECT FIELD_ORDER FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = 'CLIENT_TEXT_NOTE'").toInt(), 26);
    seam.modalHandlers.push_back(look);
    d->SpeedButton(3)->click(); // the table has a row now: no proposal
    // The two looks at slot 3 differ: the first was on the empty table, the last after the note
    // had been stored.
    EXPECT_EQ(handed, (QStringList{"往来日期@3", "备注@26", "@3"}));
}

} // namespace

namespace {

const QString kOrderHeaders = QStringLiteral("SYS_ORDER_MASTER_FIELD_TABLE");
const QString kOrderLines = QStringLiteral("SYS_ORDER_DETAIL_FIELD_TABLE");

// The 21 button captions: the given ones, "未定义" elsewhere.
QStringList captionsOf(std::map<int, const char*> defined)
{
    // The map is taken by value because its operator[] is not const. count() is asked first, so
    // that looking up a gap does not insert a null text.
    QStringList captions;
    for (int n = 1; n <= 21; ++n)
        captions << (defined.count(n) ? QString::fromUtf8(defined[n]) : QStringLiteral("未定义"));
    return captions;
}

TEST_F(FieldDesigner, OrderHeaderDefaultRows)
{
    // The order header's window, checked from the seeded rows. Its first two slots and its last
    // one belong to fixed columns.
    auto q = definitions(kOrderHeaders);
    auto d = designer<TSetOrderMasterFieldForm>(*q);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("产品销售订单表头字段设置窗口"));
    EXPECT_EQ(d->size(), QSize(809, 245));
    EXPECT_EQ(d->Panel3->geometry(), QRect(0, 0, 809, 175));
    EXPECT_EQ(d->Label10->text(), QStringLiteral("字符字段4、备注字段 可以输入160英文字符,其他字符字段可以输入50个英文字符"));
    // The label may be higher than its row of 14, so its middle is compared instead of its top:
    // 136 + 7 = 143.
    EXPECT_EQ(d->Label10->y() + d->Label10->height() / 2, 136 + 14 / 2); // about the centre of its row
    // Slots 6 to 8 are free, and the editors after them do not move up. The delivery date keeps
    // slot 9, which is row 2, column 0, so (63, 50). The tab order equals the slot here, the
    // note's 21 included.
    expectPreview(*d,
                  captionsOf({{1, "订单编号"}, {2, "订单日期"}, {3, "客户名称"}, {4, "联系电话"}, {5, "客户地址"}, {9, "交货日期"},
                              {10, "订单金额"}, {11, "优惠金额"}, {12, "实售金额"}, {13, "预付金额"}, {14, "已付金额"},
                              {15, "未付金额"}, {16, "经办人员"}, {21, "备注"}}),
                  {{"QZDBEdit_ORDER_ID", 63, 10, 135, 20, 1},
                   {"QZDBComboEdit_ORDER_DATE", 264, 10, 135, 20, 2},
                   {"QZDBComboEdit_CLIENT_NAME", 466, 10, 135, 20, 3},
                   {"QZDBEdit_CLIENT_PHONE", 668, 10, 135, 20, 4},
                   {"QZDBEdit_CLIENT_ADD", 63, 30, 135, 20, 5},
                   {"QZDBComboEdit_ORDER_OUT_DATE", 63, 50, 135, 20, 9},
                   {"QZDBEdit_BILL_ORDER_MONEY", 264, 50, 135, 20, 10},
                   {"QZDBEdit_BILL_ORDER_KICKBACK_MONEY", 466, 50, 135, 20, 11},
                   {"QZDBEdit_BILL_OTAX_SHOULD_MONEY", 668, 50, 135, 20, 12},
                   {"QZDBEdit_BILL_ORDER_ADVANCE_MONEY", 63, 70, 135, 20, 13},
                   {"QZDBEdit_BILL_ORDER_PAY_MONEY", 264, 70, 135, 20, 14},
                   {"QZDBEdit_BILL_ORDER_OWE_MONEY", 466, 70, 135, 20, 15},
                   {"QZDBComboEdit_BILL_ORDER_EMPLOYEE_NAME", 668, 70, 135, 20, 16},
                   {"QZDBEdit_BILL_ORDER_TEXT_NOTE", 63, 110, 738, 20, 21}});
    EXPECT_EQ(d->SpeedButton(1)->geometry(), QRect(0, 10, 65, 20));
    EXPECT_EQ(d->SpeedButton(16)->geometry(), QRect(600, 70, 70, 20));
    EXPECT_EQ(d->SpeedButton(21)->geometry(), QRect(0, 110, 65, 20));
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBComboEdit_ORDER_DATE")->isEnabled());
}

TEST_F(FieldDesigner, OrderLineDefaultRows)
{
    auto q = definitions(kOrderLines);
    auto d = designer<TSetOrderDetailFieldForm>(*q);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("产品销售订单明细资料字段设置窗口"));
    EXPECT_EQ(d->size(), QSize(809, 214));
    EXPECT_EQ(d->Panel3->geometry(), QRect(0, 0, 809, 144));
    EXPECT_TRUE(d->Label10->text().isEmpty());
    // Same grid as the header, but with no hint text and a lower panel. The note is 740 wide,
    // where the header's is 738.
    expectPreview(*d,
                  captionsOf({{1, "序号"}, {2, "产品编号"}, {3, "产品名称"}, {4, "产品规格"}, {5, "单位"}, {6, "订购数量"},
                              {7, "产品单价"}, {8, "产品金额"}, {9, "优惠折扣"}, {10, "优惠金额"}, {11, "实售金额"},
                              {12, "交货数量"}, {21, "备注"}}),
                  {{"QZDBEdit_DETAIL_RECORD_ID", 63, 10, 135, 20, 1},
                   {"QZDBComboEdit_ENDPRODUCT_ID", 264, 10, 135, 20, 2},
                   {"QZDBComboEdit_ENDPRODUCT_NAME", 466, 10, 135, 20, 3},
                   {"QZDBComboEdit_ENDPRODUCT_STANDARD", 668, 10, 135, 20, 4},
                   {"QZDBEdit_ENDPRODUCT_UNIT", 63, 30, 135, 20, 5},
                   {"QZDBEdit_DETAIL_ORDER_NUMBER", 264, 30, 135, 20, 6},
                   {"QZDBComboEdit_DETAIL_ORDER_PRICE", 466, 30, 135, 20, 7},
                   {"QZDBEdit_DETAIL_ORDER_MONEY", 668, 30, 135, 20, 8},
                   {"QZDBEdit_DETAIL_OKICKBACK_RATE", 63, 50, 135, 20, 9},
                   {"QZDBEdit_DETAIL_OKICKBACK_MONEY", 264, 50, 135, 20, 10},
                   {"QZDBEdit_DETAIL_OTAX_SHOULD_MONEY", 466, 50, 135, 20, 11},
                   {"QZDBEdit_DETAIL_OUT_NUMBER", 668, 50, 135, 20, 12},
                   {"QZDBEdit_ORDER_NOTE", 63, 110, 740, 20, 21}});
    EXPECT_EQ(d->SpeedButton(21)->geometry(), QRect(0, 110, 65, 20));
}

// Rows that test where the placers put (or do not put) an editor.
struct PlacementRow {
    // The row as it will be stored. The insert gives these rows the type 'String', width 0 and
    // display width 10, dates included, so a case differs from another only by column, name, kind
    // and slot.
    const char* column;
    const char* name;
    const char* kind;
    const char* slot;
};
// One editor's expected state. Being out of view and being bound to a column are checked
// separately, since an editor can have its column and still have no place.
struct PlacementExpect {
    const char* editor;
    QRect place; // empty: not in view
    // Null skips the check. "BILL_ORDER_MONEY" with an empty place, for example, asks that the
    // editor has its column but is not shown.
    const char* boundTo = nullptr;
};
// One self-contained situation. The captions name just the slots that must read otherwise than
// "未定义".
struct PlacementCase {
    const char* what;
    bool lines;
    std::vector<PlacementRow> rows;
    std::map<int, const char*> captions;
    std::vector<PlacementExpect> editors;
};

// Each case's rows alone in the header or the line table, loaded into a
// freshly opened designer of that table.
template <class HeaderDesigner, class LineDesigner>
void FieldDesigner::expectPlacements(const std::vector<PlacementCase>& cases, const QString& headerTable, const QString& lineTable)
{
    // The text of the case goes into the trace, so a failing check names the situation it belongs
    // to.
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = c.lines ? lineTable : headerTable;
        // Removes the seeded rows as well as those of the case before, so a case sees its own rows
        // and nothing else.
        db().exec(QStringLiteral("DELETE FROM ") + table);
        for (const PlacementRow& r : c.rows)
            db().exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
                                     "FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES (:F, :N, 'String', :K, 0, 10, :S)")
                          .arg(table),
                      {{"F", QString::fromLatin1(r.column)}, {"N", QString::fromUtf8(r.name)}, {"K", QString::fromLatin1(r.kind)},
                       {"S", QString::fromLatin1(r.slot)}});
        auto q = definitions(table);
        // Holds either designer through the common base. It is declared after the query and is
        // therefore destroyed before it at the end of each round.
        std::unique_ptr<TQZSetFieldForm> d;
        if (c.lines)
            d = designer<LineDesigner>(*q);
        else
            d = designer<HeaderDesigner>(*q);
        const QStringList captions = captionsOf(c.captions);
        for (int n = 1; n <= 21; ++n)
            EXPECT_EQ(d->SpeedButton(n)->text(), captions[n - 1]) << "button " << n;
        for (const PlacementExpect& e : c.editors) {
            SCOPED_TRACE(e.editor);
            auto* w = d->Panel3->findChild<QWidget*>(QString::fromLatin1(e.editor));
            ASSERT_TRUE(w);
            // One comparison for both directions: an editor with a place must be in view, one
            // without must not.
            EXPECT_EQ(w->isVisibleTo(d->Panel3), !e.place.isEmpty());
            if (!e.place.isEmpty()) {
                EXPECT_EQ(w->geometry(), e.place);
            } else {
                EXPECT_GE(w->y(), d->Panel3->height()); // parked below the panel
            }
            if (e.boundTo) {
                // Checked for parked editors too, since the binding does not depend on a place.
                EXPECT_EQ(d->Preview().editor(w->objectName())->column, e.boundTo);
            }
        }
    }
}

TEST_F(FieldDesigner, OrderPlacements)
{
    // Any row in the header table brings up the captions of its fixed slots 1, 2 and 21, stored or
    // not, while the line table captions stored rows only. Slot 7 is row 1, column 2, so (466,
    // 30). With date and time sharing an editor, it ends in slot 10 at (264, 50), bound to
    // ORDER_OUT_TIME.
    const std::vector<PlacementCase> cases = {
        {"an amount in slot 2 is bound, not moved", false, {{"BILL_ORDER_MONEY", "金额", "T", "2"}},
         {{1, "订单编号"}, {2, "订单日期"}, {21, "单据备注"}},
         {{"QZDBEdit_BILL_ORDER_MONEY", {}, "BILL_ORDER_MONEY"}, {"QZDBComboEdit_ORDER_DATE", {264, 10, 135, 20}}}},
        {"the client name typed is read as picked, as it is stored", false, {{"CLIENT_NAME", "客户", "T", "5"}},
         {{1, "订单编号"}, {2, "订单日期"}, {5, "客户"}, {21, "单据备注"}}, {{"QZDBComboEdit_CLIENT_NAME", {63, 30, 135, 20}}}},
        {"a picked text parks its plain twin", false, {{"BILL_ORDER_TEXT_FIELD2", "产地", "DT", "7"}},
         {{1, "订单编号"}, {2, "订单日期"}, {7, "产地"}, {21, "单据备注"}},
         {{"QZDBComboEdit_BILL_ORDER_TEXT_FIELD2", {466, 30, 135, 20}}, {"QZDBEdit_BILL_ORDER_TEXT_FIELD2", {}}}},
        {"a typed text parks its picked twin", false, {{"BILL_ORDER_TEXT_FIELD2", "产地", "T", "7"}},
         {{1, "订单编号"}, {2, "订单日期"}, {7, "产地"}, {21, "单据备注"}},
         {{"QZDBEdit_BILL_ORDER_TEXT_FIELD2", {466, 30, 135, 20}}, {"QZDBComboEdit_BILL_ORDER_TEXT_FIELD2", {}}}},
        {"out date and out time share one editor", false,
         {{"ORDER_OUT_DATE", "交货日期", "D", "9"}, {"ORDER_OUT_TIME", "交货时间", "D", "10"}},
         {{1, "订单编号"}, {2, "订单日期"}, {9, "交货日期"}, {10, "交货时间"}, {21, "单据备注"}},
         {{"QZDBComboEdit_ORDER_OUT_DATE", {264, 50, 135, 20}, "ORDER_OUT_TIME"}}},
        {"the header note only in its row, whatever slot its row names", false, {{"BILL_ORDER_TEXT_NOTE", "说明", "T", "20"}},
         {{1, "订单编号"}, {2, "订单日期"}, {21, "说明"}}, {{"QZDBEdit_BILL_ORDER_TEXT_NOTE", {63, 110, 738, 20}}}},
        {"the typed line note in 21 from any slot", true, {{"ORDER_NOTE", "说明", "T", "7"}}, {{21, "说明"}},
         {{"QZDBEdit_ORDER_NOTE", {63, 110, 740, 20}}, {"QZDBComboEdit_ORDER_NOTE", {}}}},
        {"the picked line note in 21 from any slot", true, {{"ORDER_NOTE", "说明", "DT", "3"}}, {{21, "说明"}},
         {{"QZDBComboEdit_ORDER_NOTE", {63, 110, 135, 20}}, {"QZDBEdit_ORDER_NOTE", {}}}},
        {"numbers in slots 1 and 2, another column not in 21", true,
         {{"DETAIL_ORDER_NUMBER", "数量", "T", "1"}, {"ORDER_NUMBER_FIELD1", "重量", "T", "2"}, {"DETAIL_OUT_NUMBER", "交货", "T", "21"}},
         {{1, "数量"}, {2, "重量"}},
         {{"QZDBEdit_DETAIL_ORDER_NUMBER", {63, 10, 135, 20}},
          {"QZDBEdit_ORDER_NUMBER_FIELD1", {264, 10, 135, 20}},
          {"QZDBEdit_DETAIL_OUT_NUMBER", {}, "DETAIL_OUT_NUMBER"}}},
        {"a product column typed vanishes", true, {{"ENDPRODUCT_NAME", "品名", "T", "3"}}, {},
         {{"QZDBComboEdit_ENDPRODUCT_NAME", {}}}},
    };
    // The first designer belongs to the header table and the second to the line table; the lines
    // flag of a case selects the table and the designer together.
    expectPlacements<TSetOrderMasterFieldForm, TSetOrderDetailFieldForm>(cases, kOrderHeaders, kOrderLines);
}

TEST_F(FieldDesigner, OrderDesignersAfterSaves)
{
    // As with the products, the second seed goes on from what the first left. The header and the
    // line walk use different tables and do not disturb each other.
    for (unsigned seed : {11u, 76u}) {
        SCOPED_TRACE(seed);
        randomSaves<TSetOrderMasterFieldForm>(kOrderHeaders, OrderHeaderKind(), seed);
        randomSaves<TSetOrderDetailFieldForm>(kOrderLines, OrderLineKind(), seed);
    }
}

// The fixed slots find their rows by column and propose their own values
// without one; the other slots find theirs by number.
TEST_F(FieldDesigner, OrderSlotButtonsHandOver)
{
    // Rows of fixed slots are removed before the query is opened, so the buttons have to fall back
    // on their own values.
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_MASTER_FIELD_TABLE WHERE FIELD_NAME IN ('ORDER_ID', 'ORDER_DATE', "
                             "'BILL_ORDER_TEXT_NOTE')"));
    db().exec(QStringLiteral("DELETE FROM SYS_ORDER_DETAIL_FIELD_TABLE WHERE FIELD_NAME = 'ORDER_NOTE'"));
    QStringList seen;
    auto look = [&seen](QDialog& dialog) {
        auto& f = dynamic_cast<TQZSelectFieldForm&>(dialog);
        // Six values and the slot joined by bars. A dialog without a row or a proposal gives six
        // empty parts and the number, as in "||||||7".
        seen << QStringList{f.FieldName, f.DisplayName, f.FieldType, f.FindType, f.FieldWidth, f.DisplayWidth, f.FieldOrder}.join('|');
        return int(TQZForm::mrCancel);
    };
    auto header = definitions(kOrderHeaders);
    auto d = designer<TSetOrderMasterFieldForm>(*header);
    // The caption and the proposal of a fixed slot are separate texts. Button 1 reads "订单编号"
    // without a row, while its dialog proposes "单据编号".
    EXPECT_EQ(d->SpeedButton(1)->text(), "订单编号");
    EXPECT_EQ(d->SpeedButton(2)->text(), "订单日期");
    EXPECT_EQ(d->SpeedButton(21)->text(), "单据备注");
    // Slots 1, 2 and 21 are fixed and have lost their rows, slot 4 has a stored row and slot 7 is
    // free.
    for (int n : {1, 2, 21, 4, 7}) {
        seam.modalHandlers.push_back(look);
        d->SpeedButton(n)->click();
    }
    auto lines = definitions(kOrderLines);
    auto l = designer<TSetOrderDetailFieldForm>(*lines);
    // Unlike the header's, the button of the line note has no caption without its row, although
    // its dialog still proposes the note.
    EXPECT_EQ(l->SpeedButton(21)->text(), "未定义");
    for (int n : {21, 2}) {
        seam.modalHandlers.push_back(look);
        l->SpeedButton(n)->click();
    }
    EXPECT_EQ(seen, (QStringList{"ORDER_ID|单据编号|String|T|20|13|1", "ORDER_DATE|订购日期|Date|D|0|10|2",
                                 "BILL_ORDER_TEXT_NOTE|备注|String|T|160|80|21", "CLIENT_PHONE|联系电话|String|T|60|20|4",
                                 "||||||7", "ORDER_NOTE|备注|String|T|160|80|21", "ENDPRODUCT_ID|产品编号|String|DT|50|20|2"}));
    EXPECT_FALSE(d->Changed);
    EXPECT_FALSE(l->Changed);
}

// A bill kind's entry point: the choice, the designer on the list's query,
// the layouts that go with a change and the quantity warning.
class BillListsDesigners : public FieldDesigner {
protected:
    // One stored layout row in each layout table; the lists' two queries.
    void prepare(std::initializer_list<QString> layouts, const QString& headerTable, const QString& lineTable)
    {
        // The layout rows name a user and a form that play no other part here. What counts is
        // whether a table still holds its row after the designer is closed.
        for (const QString& table : layouts)
            db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                                     "VALUES ('U2', 'SomeForm', 'DBGrid1', 'ORDER_ID', 80, 0)")
                          .arg(table));
        // Assigning releases a query from an earlier call, so a pointer taken from header or lines
        // is good only until prepare() runs again.
        header = definitions(headerTable);
        lines = definitions(lineTable);
    }
    int rows(const QString& table) { return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
    // Answers "操作选择" (its items kept in `choices`) and the designer, which
    // clicks one slot; the slot dialog's answer follows.
    void script(int choice, int slot, std::function<int(QDialog&)> dialog)
    {
        // Queued in the order the windows open. It captures this because the items of the choice
        // window are kept in a member for the test to compare after that window is gone.
        seam.modalHandlers.push_back([this, choice](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            choices = form.RadioGroup->Items();
            form.RadioGroup->buttons()->button(choice)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return form.result();
        });
        seam.modalHandlers.push_back([slot](QDialog& dialog) {
            auto& d = dynamic_cast<TQZSetFieldForm&>(dialog);
            d.show();
            d.SpeedButton(slot)->click();
            QTest::mouseClick(d.Button_Close, Qt::LeftButton);
            return d.result();
        });
        seam.modalHandlers.push_back(std::move(dialog));
    }
    // Looks the column up in the rows of the given query, so a test can see whether the query the
    // list uses follows a save. Without a row for the column the result is null, which the removal
    // tests rely on.
    QString displayName(TQZQuery& q, const char* column)
    {
        for (const FieldDefinition& r : definitionsOf(q))
            if (r.fieldName == QLatin1String(column))
                return r.displayName;
        return {};
    }

    // Owned here and passed on as raw pointers, so they have to stay in place while an entry point
    // runs.
    std::unique_ptr<TQZQuery> header, lines;
    QStringList choices;
};

class OrderListsDesigners : public BillListsDesigners {
protected:
    // Calls the base fixture's set-up before anything is inserted. The single order is there to
    // show that a change of fields drops layouts but leaves the orders alone.
    void SetUp() override
    {
        FieldDesigner::SetUp();
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID) VALUES ('D1', 'SO-1')"));
        prepare({kOrderListLayouts, kClientOrdersLayouts, kOrderLineLayouts}, kOrderHeaders, kOrderLines);
    }
    OrderFieldsChanged open() { return OpenOrderFieldDesigners(header.get(), lines.get()); }
};

TEST_F(OrderListsDesigners, HeaderChangeDropsTheHeaderLayoutsOnly)
{
    // Choice 0 is the header designer. Slot 4 holds the phone, which gets a new name, with its
    // column and mode left as opened.
    script(0, 4, enter(QStringLiteral("电话号码"), QString(), -1));
    EXPECT_EQ(open(), OrderFieldsChanged::Header);
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{"操作选择", "产品销售订单表头字段设置窗口", "字段选择窗口"}));
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(rows(kOrderListLayouts), 0);
    EXPECT_EQ(rows(kClientOrdersLayouts), 0);
    // The line layouts have other columns and are not touched by a change of the header.
    EXPECT_EQ(rows(kOrderLineLayouts), 1);
    EXPECT_EQ(rows(QStringLiteral("QZ_ORDER_MASTER_TABLE")), 1);
    EXPECT_EQ(displayName(*header, "CLIENT_PHONE"), "电话号码"); // the list's query shows the change

    // A dialog closed without a change keeps every layout.
    db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                             "VALUES ('U2', 'SomeForm', 'DBGrid1', 'ORDER_ID', 80, 0)")
                  .arg(kOrderListLayouts));
    // The same name is entered once more. Pressing "确定" on unchanged values does not count as a
    // change, so the result is None and the layout inserted again above stays.
    script(0, 4, enter(QStringLiteral("电话号码"), QString(), -1));
    EXPECT_EQ(open(), OrderFieldsChanged::None);
    EXPECT_EQ(rows(kOrderListLayouts), 1);
}

TEST_F(OrderListsDesigners, TheQuantityWarningComesExactlyWhenItsRowIsMissing)
{
    // The quantity removed: the line layouts go and the warning comes.
    script(1, 6, enter(QString(), QString(), -1));
    // Choice 1 is the line designer, and slot 6 with an empty name removes the ordered quantity.
    EXPECT_EQ(open(), OrderFieldsChanged::Lines);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品数量字段必须选择: 1产品数量字段")});
    EXPECT_EQ(rows(kOrderLineLayouts), 0);
    EXPECT_EQ(rows(kOrderListLayouts), 1);
    EXPECT_TRUE(displayName(*lines, "DETAIL_ORDER_NUMBER").isEmpty());

    // Another change while it is still missing warns again.
    seam.clear();
    // Only the unit price is renamed, yet the warning returns. It depends on what the definitions
    // lack after a change, not on what was changed.
    script(1, 7, enter(QStringLiteral("单价"), QString(), -1));
    EXPECT_EQ(open(), OrderFieldsChanged::Lines);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品数量字段必须选择: 1产品数量字段")});

    // The quantity back: no warning.
    seam.clear();
    // The slot has no row any more, so a name alone is not enough and the column has to be chosen
    // as well.
    script(1, 6, enter(QStringLiteral("数量"), QStringLiteral("1产品数量字段"), -1));
    EXPECT_EQ(open(), OrderFieldsChanged::Lines);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();

    // A clerk gets the refusal and no window.
    gIsAdministrator = false;
    // Messages and titles are emptied before the call, so what is found afterwards comes from the
    // refusal alone.
    seam.clear();
    seam.modalTitles.clear();
    EXPECT_EQ(open(), OrderFieldsChanged::None);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
    EXPECT_TRUE(seam.modalTitles.empty());
}

} // namespace

namespace {

const QString kBillHeaders = QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE");
const QString kBillLines = QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE");

// Does nothing while the environment variable is unset or empty, which keeps ordinary runs from
// writing files. The result of save() is not looked at, so a folder that cannot be written does
// not fail a test.
void shoot(QWidget& w, const char* name)
{
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Adds the delivery definitions to the seeds of the base. The tests of the two delivery windows
// share it; those that go through the entry point use a fixture of their own.
class DeliveryDesigners : public FieldDesigner {
protected:
    void SetUp() override
    {
        FieldDesigner::SetUp();
        qz::SeedBillDefinitions(db());
    }
};

// The five default header rows, with the fixed placements first.
TEST_F(DeliveryDesigners, HeaderDefaultRows)
{
    auto q = definitions(kBillHeaders);
    auto d = designer<TSetSellMasterFieldForm>(*q);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("产品销售发货单据表头字段设置窗口"));
    EXPECT_EQ(d->size(), QSize(809, 231));
    EXPECT_EQ(d->Panel3->geometry(), QRect(0, 0, 809, 161));
    EXPECT_EQ(d->Button_Close->geometry(), QRect(367, 22, 75, 25));
    EXPECT_EQ(d->Label10->text(), QStringLiteral("字符字段4、备注字段 可以输入160英文字符,其他字符字段可以输入50个英文字符"));
    EXPECT_EQ(d->Label10->y() + d->Label10->height() / 2, 136 + 14 / 2); // about the centre of its row
    // Slot 4 has no row, so its cell stays free and the employee in slot 5 starts the second row
    // at (63, 30).
    expectPreview(*d, captionsOf({{1, "单据编号"}, {2, "单据日期"}, {3, "客户名称"}, {5, "经办人员"}, {21, "备注"}}),
                  {{"QZDBEdit_BILL_ID", 63, 10, 135, 20, 1},
                   {"QZDBComboEdit_BILL_DATE", 264, 10, 135, 20, 2},
                   {"QZDBComboEdit_CLIENT_NAME", 466, 10, 135, 20, 3},
                   {"QZDBComboEdit_BILL_EMPLOYEE_NAME", 63, 30, 135, 20, 5},
                   {"QZDBEdit_BILL_TEXT_NOTE", 63, 110, 738, 20, 21}});
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBComboEdit_BILL_DATE")->isEnabled());
    // Whether an editor is enabled is fixed for the single editor and not by its being placed:
    // neither of these two text fields is in view, yet one is disabled and the other is not.
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBEdit_BILL_TEXT_FIELD1")->isEnabled());
    EXPECT_TRUE(d->Panel3->findChild<QWidget*>("QZDBEdit_BILL_TEXT_FIELD2")->isEnabled());
    shoot(*d, "TSetSellMasterFieldForm");

    // Without rows nothing is placed, the fixed slots included.
    db().exec(QStringLiteral("DELETE FROM ") + kBillHeaders);
    // A second query, because the first was opened before the rows were deleted. It is a named
    // variable so that it outlives the temporary designer below.
    auto empty = definitions(kBillHeaders);
    expectPreview(*designer<TSetSellMasterFieldForm>(*empty), captionsOf({}), {});
}

// The seven default line rows: name, standard and unit typed, as stored.
TEST_F(DeliveryDesigners, LineDefaultRows)
{
    auto q = definitions(kBillLines);
    auto d = designer<TSetSellDetailFieldForm>(*q);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("产品销售明细资料字段设置窗口"));
    EXPECT_EQ(d->size(), QSize(809, 214));
    EXPECT_EQ(d->Panel3->geometry(), QRect(0, 0, 809, 144));
    EXPECT_TRUE(d->Label10->text().isEmpty());
    // The product name and standard are stored as typed and still appear in combo editors, while
    // the unit has a plain one. The editor's class therefore cannot be told from the stored kind
    // alone.
    expectPreview(*d,
                  captionsOf({{1, "序号"}, {2, "产品编号"}, {3, "产品名称"}, {4, "产品规格"}, {5, "单位"}, {6, "产品数量"},
                              {21, "备注"}}),
                  {{"QZDBEdit_DETAIL_RECORD_ID", 63, 10, 135, 20, 1},
                   {"QZDBComboEdit_ENDPRODUCT_ID", 264, 10, 135, 20, 2},
                   {"QZDBComboEdit_ENDPRODUCT_NAME", 466, 10, 135, 20, 3},
                   {"QZDBComboEdit_ENDPRODUCT_STANDARD", 668, 10, 135, 20, 4},
                   {"QZDBEdit_ENDPRODUCT_UNIT", 63, 30, 135, 20, 5},
                   {"QZDBEdit_DETAIL_SELL_NUMBER", 264, 30, 135, 20, 6},
                   {"QZDBEdit_SELL_ENDPRODUCT_NOTE", 63, 110, 740, 20, 21}});
    EXPECT_EQ(d->SpeedButton(21)->geometry(), QRect(0, 110, 65, 20));
    shoot(*d, "TSetSellDetailFieldForm");
}

TEST_F(DeliveryDesigners, Placements)
{
    // Editor names differ from column names here: SELL_NUMBER_FIELD1 shows in
    // QZDBEdit_SELL_ENDPRODUCT_NUMBER_FIELD1, and NBILL_SELL_MONEY binds QZDBEdit_BILL_SELL_MONEY.
    // Slot 16 is row 3, column 3, so (668, 70); slot 11 is row 2, column 2, so (466, 50). A picked
    // note has the normal width of 135, the typed header note 738.
    const std::vector<PlacementCase> cases = {
        {"an extra number in slot 1", true, {{"SELL_NUMBER_FIELD1", "重量", "T", "1"}}, {{1, "重量"}},
         {{"QZDBEdit_SELL_ENDPRODUCT_NUMBER_FIELD1", {63, 10, 135, 20}}}},
        {"the region picked stands nowhere", false, {{"CLIENT_REGION_NAME", "区域", "DT", "6"}},
         {{1, "单据编号"}, {2, "单据日期"}, {21, "单据备注"}}, {{"QZDBEdit_CLIENT_REGION_NAME", {}}}},
        {"the header note picked parks its typed twin", false, {{"BILL_TEXT_NOTE", "说明", "DT", "21"}},
         {{1, "单据编号"}, {2, "单据日期"}, {21, "说明"}},
         {{"QZDBComboEdit_BILL_TEXT_NOTE", {63, 110, 135, 20}}, {"QZDBEdit_BILL_TEXT_NOTE", {}}}},
        {"the header note only in its row, whatever slot its row names", false, {{"BILL_TEXT_NOTE", "说明", "T", "20"}},
         {{1, "单据编号"}, {2, "单据日期"}, {21, "说明"}}, {{"QZDBEdit_BILL_TEXT_NOTE", {63, 110, 738, 20}}}},
        {"an amount in slot 2 is bound, not moved", false, {{"NBILL_SELL_MONEY", "金额", "T", "2"}},
         {{1, "单据编号"}, {2, "单据日期"}, {21, "单据备注"}},
         {{"QZDBEdit_BILL_SELL_MONEY", {}, "NBILL_SELL_MONEY"}, {"QZDBComboEdit_BILL_DATE", {264, 10, 135, 20}}}},
        {"an amount in slot 16", false, {{"NBILL_SELL_TAX_MONEY", "税额", "T", "16"}},
         {{1, "单据编号"}, {2, "单据日期"}, {16, "税额"}, {21, "单据备注"}}, {{"QZDBEdit_BILL_SELL_TAX_MONEY", {668, 70, 135, 20}}}},
        {"the line note picked in 21 from any slot", true, {{"SELL_NOTE", "说明", "DT", "7"}}, {{21, "说明"}},
         {{"QZDBComboEdit_SELL_ENDPRODUCT_NOTE", {63, 110, 135, 20}}, {"QZDBEdit_SELL_ENDPRODUCT_NOTE", {}}}},
        {"a typed text parks its picked twin", true, {{"SELL_TEXT_FIELD2", "产地", "T", "11"}}, {{11, "产地"}},
         {{"QZDBEdit_SELL_ENDPRODUCT_TEXT_FIELD2", {466, 50, 135, 20}}, {"QZDBComboEdit_SELL_ENDPRODUCT_TEXT_FIELD2", {}}}},
        {"the extra date in slot 20", true, {{"SELL_DATE_FIELD1", "到货", "D", "20"}}, {{20, "到货"}},
         {{"QZDBComboEdit_SELL_ENDPRODUCT_DATE_FIELD1", {668, 90, 135, 20}}}},
        {"the product typed and its name picked vanish", true,
         {{"ENDPRODUCT_ID", "产品编号", "T", "2"}, {"ENDPRODUCT_NAME", "品名", "DT", "3"}}, {},
         {{"QZDBComboEdit_ENDPRODUCT_ID", {}}, {"QZDBComboEdit_ENDPRODUCT_NAME", {}}}},
        {"a number outside the grid", true, {{"DETAIL_SELL_TAX_RATE", "税率", "T", "21"}}, {},
         {{"QZDBEdit_DETAIL_SELL_TAX_RATE", {}, "DETAIL_SELL_TAX_RATE"}}},
    };
    expectPlacements<TSetSellMasterFieldForm, TSetSellDetailFieldForm>(cases, kBillHeaders, kBillLines);
}

// The header note's two editors are twins, the line note's are not: with
// both kinds placed the header keeps one, the lines show both.
TEST_F(DeliveryDesigners, NotePairs)
{
    using qz::slotlayout::layoutSlots;
    // Works on the layout computation directly, without a window or a table. That allows two rows
    // for one column, so that the effect of the second on the editor of the first can be seen.
    const auto header = layoutSlots(TSetSellMasterFieldForm::MemberData().preview,
                                    {{"BILL_TEXT_NOTE", "说明", "T", "21"}, {"BILL_TEXT_NOTE", "说明", "DT", "21"}});
    // The typed row comes first and places the plain editor; the picked row after it places the
    // combo and parks its twin.
    EXPECT_TRUE(header.editor("QZDBEdit_BILL_TEXT_NOTE")->parked);
    EXPECT_TRUE(header.editor("QZDBComboEdit_BILL_TEXT_NOTE")->placed);
    const auto lines = layoutSlots(TSetSellDetailFieldForm::MemberData().preview,
                                   {{"SELL_NOTE", "说明", "T", "21"}, {"SELL_NOTE", "说明", "DT", "7"}});
    for (const char* editor : {"QZDBEdit_SELL_ENDPRODUCT_NOTE", "QZDBComboEdit_SELL_ENDPRODUCT_NOTE"}) {
        SCOPED_TRACE(editor);
        // Points into the layout held by lines, which lives to the end of the test.
        const auto* e = lines.editor(QString::fromLatin1(editor));
        EXPECT_TRUE(e->placed);
        EXPECT_FALSE(e->parked);
        // Both stand on the same spot, one over the other, even though the second row names slot
        // 7. What is visible is then decided by the stacking order.
        EXPECT_EQ(QPoint(e->left, e->top), QPoint(63, 110));
    }
    EXPECT_EQ(lines.raised.last(), "QZDBComboEdit_SELL_ENDPRODUCT_NOTE"); // the one placed last in front
}

TEST_F(DeliveryDesigners, AfterSaves)
{
    for (unsigned seed : {11u, 77u}) {
        SCOPED_TRACE(seed);
        randomSaves<TSetSellMasterFieldForm>(kBillHeaders, DeliveryHeaderKind(), seed);
        randomSaves<TSetSellDetailFieldForm>(kBillLines, DeliveryLineKind(), seed);
    }
}

// The fixed slots propose their own values without a row; the others hand
// over nothing on an empty table.
TEST_F(DeliveryDesigners, SlotButtonsHandOver)
{
    // Both tables are emptied before the queries are opened, so whatever a dialog receives comes
    // from the designer's own data.
    for (const QString& table : {kBillHeaders, kBillLines})
        db().exec(QStringLiteral("DELETE FROM ") + table);
    QStringList seen;
    auto look = [&seen](QDialog& dialog) {
        auto& f = dynamic_cast<TQZSelectFieldForm&>(dialog);
        seen << QStringList{f.FieldName, f.DisplayName, f.FieldType, f.FindType, f.FieldWidth, f.DisplayWidth, f.FieldOrder}.join('|');
        return int(TQZForm::mrCancel);
    };
    auto header = definitions(kBillHeaders);
    auto d = designer<TSetSellMasterFieldForm>(*header);
    // Slots 1, 2 and 21 are the fixed ones of the header; 7 is an ordinary slot for comparison.
    for (int n : {1, 2, 21, 7}) {
        seam.modalHandlers.push_back(look);
        d->SpeedButton(n)->click();
    }
    auto lines = definitions(kBillLines);
    auto l = designer<TSetSellDetailFieldForm>(*lines);
    for (int n : {21, 1}) {
        seam.modalHandlers.push_back(look);
        l->SpeedButton(n)->click();
    }
    // Slot 1 behaves differently in the two windows: in the header it proposes the bill number,
    // while in the lines it is an ordinary slot and hands over nothing but its number.
    EXPECT_EQ(seen, (QStringList{"BILL_ID|单据编号|String|T|20|13|1", "BILL_DATE|单据日期|Date|D|0|10|2",
                                 "BILL_TEXT_NOTE|备注|String|T|160|80|21", "||||||7", "SELL_NOTE|备注|String|T|160|80|21",
                                 "||||||1"}));
    // The dialogs were cancelled, so proposing values must not count as a change.
    EXPECT_FALSE(d->Changed);
    EXPECT_FALSE(l->Changed);
}

// Drives OpenDeliveryFieldDesigners() with one stored bill and its line, and compares the bills
// with a copy taken before.
class DeliveryListsDesigners : public BillListsDesigners {
protected:
    void SetUp() override
    {
        FieldDesigner::SetUp();
        qz::SeedBillDefinitions(db());
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_TABLE (BILL_RECORD_ID, BILL_ID) VALUES ('B1', 'XS-1')"));
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_DETAIL_TABLE (BILL_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID) "
                                 "VALUES ('B1', 1, 'P1')"));
        // Taken after the bill is inserted and before a designer opens. Later calls of billRows()
        // must give the same text.
        bills = billRows();
        prepare({kDeliveryListLayouts, kClientDeliveriesLayouts, kDeliveryLineLayouts}, kBillHeaders, kBillLines);
    }
    DeliveryFieldsChanged open() { return OpenDeliveryFieldDesigners(header.get(), lines.get()); }
    // Turns whole rows into text, whatever columns the tables have, so a changed value in a column
    // the test does not name is noticed as well. Ordering by the record id keeps two calls
    // comparable.
    QStringList billRows()
    {
        QStringList all;
        for (const char* table : {"QZ_SELL_MASTER_TABLE", "QZ_SELL_DETAIL_TABLE"}) {
            QSqlQuery q = db().select(QStringLiteral("SELECT * FROM %1 ORDER BY BILL_RECORD_ID").arg(QLatin1String(table)));
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                all << values.join('|');
            }
        }
        return all;
    }

    QStringList bills;
};

TEST_F(DeliveryListsDesigners, HeaderChangeDropsTheBillListLayoutsOnly)
{
    script(0, 3, enter(QStringLiteral("购货单位"), QString(), -1));
    EXPECT_EQ(open(), DeliveryFieldsChanged::Header);
    // The items were noted while the choice window was open. Their order matters, because script()
    // picks by index.
    EXPECT_EQ(choices, (QStringList{"设置销售单表头字段", "设置销售单产品字段"}));
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{"操作选择", "产品销售发货单据表头字段设置窗口", "字段选择窗口"}));
    EXPECT_TRUE(seam.texts().isEmpty());
    // The header columns also appear in the grid of a client's deliveries, so its layouts go
    // together with those of the delivery list; the line layouts stay.
    EXPECT_EQ(rows(kDeliveryListLayouts), 0);
    EXPECT_EQ(rows(kClientDeliveriesLayouts), 0);
    EXPECT_EQ(rows(kDeliveryLineLayouts), 1);
    EXPECT_EQ(billRows(), bills);
    EXPECT_EQ(displayName(*header, "CLIENT_NAME"), "购货单位"); // the list's query shows the change

    // A dialog closed without a change keeps every layout.
    prepare({kDeliveryListLayouts}, kBillHeaders, kBillLines);
    // The definitions still hold the name from the first run, so entering it again changes
    // nothing.
    script(0, 3, enter(QStringLiteral("购货单位"), QString(), -1));
    EXPECT_EQ(open(), DeliveryFieldsChanged::None);
    EXPECT_EQ(rows(kDeliveryListLayouts), 1);
}

TEST_F(DeliveryListsDesigners, TheQuantityWarningComesExactlyWhenItsRowIsMissing)
{
    // An empty name in slot 6 removes the quantity. The change is kept and reported as Lines, and
    // the warning comes on top of it.
    script(1, 6, enter(QString(), QString(), -1));
    EXPECT_EQ(open(), DeliveryFieldsChanged::Lines);
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{"操作选择", "产品销售明细资料字段设置窗口", "字段选择窗口"}));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品数量字段必须选择: 1产品数量字段")});
    EXPECT_EQ(rows(kDeliveryLineLayouts), 0);
    EXPECT_EQ(rows(kDeliveryListLayouts), 1);
    EXPECT_EQ(rows(kClientDeliveriesLayouts), 1);
    EXPECT_EQ(billRows(), bills);
    // Null because the list's query has no row for the quantity any more.
    EXPECT_TRUE(displayName(*lines, "NDETAIL_SELL_NUMBER").isEmpty());

    seam.clear();
    // With the row gone the slot is empty, so both the name and the column have to be given. The
    // definitions are complete again and no message may follow.
    script(1, 6, enter(QStringLiteral("数量"), QStringLiteral("1产品数量字段"), -1));
    EXPECT_EQ(open(), DeliveryFieldsChanged::Lines);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();

    gIsAdministrator = false;
    seam.clear();
    seam.modalTitles.clear();
    EXPECT_EQ(open(), DeliveryFieldsChanged::None);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
    EXPECT_TRUE(seam.modalTitles.empty());
}

// ---- receipts

class ReceiptDesigner : public BillListsDesigners {
protected:
    // Receipts have a single definition table, so both queries of prepare() are opened on it and
    // the tests use header. The stored receipt serves to show that changes of the fields leave
    // receipts alone.
    void SetUp() override
    {
        FieldDesigner::SetUp();
        ASSERT_TRUE(qz::SeedReceiptDefinitions(db()));
        db().exec(QStringLiteral("INSERT INTO QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_RECORD_ID, SELL_PAY_ID, SELL_PAY_MONEY) "
                                 "VALUES ('R1', 'SK-1', 50)"));
        prepare({kReceiptListLayouts, kOwnerReceiptsLayouts}, qz::kReceiptFieldTable, qz::kReceiptFieldTable);
    }
    // Every stored definition, "FIELD_NAME|display|type|width|display width|sort|find|order" by order and name.
    QStringList stored()
    {
        // The lines begin with the column name and come sorted by it, so an expected list can be
        // brought into the same order with sort().
        QStringList all;
        QSqlQuery q = db().select(QStringLiteral("SELECT FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, FIELD_DISPLAY_WIDTH, "
                                                 "FIELD_ORDER_TYPE, FIELD_FIND_TYPE, FIELD_ORDER FROM %1 ORDER BY FIELD_NAME")
                                      .arg(qz::kReceiptFieldTable));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 8; ++i)
                values << q.value(i).toString();
            all << values.join('|');
        }
        return all;
    }
    // What the dialog of a slot opens with: display name, column text, mode; then closed.
    QString opening(TQZSetFieldForm& d, int slot)
    {
        // Captured by reference, which works because the click below runs the handler before this
        // function returns. The dialog is closed without saving, so the table stays as it was and
        // the function can be called for slot after slot.
        QString seen;
        seam.modalHandlers.push_back([&seen](QDialog& dialog) {
            auto& f = dynamic_cast<TQZSelectFieldForm&>(dialog);
            f.show();
            seen = f.QZEdit1->text() + '|' + f.QZComboBox1->currentText() + '|' + f.QZComboBox2->currentText();
            QTest::mouseClick(f.Button_Close, Qt::LeftButton);
            return f.result();
        });
        d.SpeedButton(slot)->click();
        return seen;
    }
};

TEST_F(ReceiptDesigner, TheSixDefaultRowsInTheirSlots)
{
    auto d = designer<TSetSellPayMoneyFieldForm>(*header);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("产品销售收款资料字段设置窗口"));
    // Slot 4 has no default row and must be written out, as slotCaptions() fills gaps only at the
    // end.
    QStringList captions{"收款编号", "收款日期", "摘要", "未定义", "收款金额", "经办人员"};
    expectPreview(*d, slotCaptions(captions, 21),
                  {{"QZDBEdit_SELL_PAY_ID", 63, 10, 135, 20, 1},
                   {"QZDBComboEdit_SELL_PAY_DATE", 264, 10, 135, 20, 2},
                   {"QZDBComboEdit_SELL_PAY_TEXT_FIELD1", 466, 10, 135, 20, 3},
                   {"QZDBEdit_SELL_PAY_MONEY", 63, 30, 135, 20, 5},
                   {"QZDBComboEdit_SELL_PAY_EMPLOYEE_NAME", 264, 30, 135, 20, 6},
                   {"QZDBEdit_SELL_PAY_TEXT_NOTE", 63, 110, 740, 20, 21}});
    // The summary in slot 3 uses its combo editor, so the plain twin is parked.
    EXPECT_EQ(d->Panel3->findChild<QWidget*>(QStringLiteral("QZDBEdit_SELL_PAY_TEXT_FIELD1"))->y(), 1000);
    EXPECT_EQ(d->SpeedButton(21)->text(), QStringLiteral("备注"));
    // QZ_WINDOW_SCREENSHOTS=folder: the designer is saved there as a PNG.
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        d->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TSetSellPayMoneyFieldForm.png"));
}

TEST_F(ReceiptDesigner, SlotDialogCases)
{
    auto d = designer<TSetSellPayMoneyFieldForm>(*header);
    // Read from the table itself, so the comparisons below do not depend on knowing the default
    // rows.
    const QStringList defaults = stored();

    // The note belongs to slot 21 only: refused before anything is removed.
    bool ok = true;
    // ok is true beforehand, so the false expected after the click must have been written by the
    // handler.
    seam.modalHandlers.push_back(enter(QStringLiteral("说明"), QStringLiteral("备注字段"), -1, &ok));
    d->SpeedButton(4)->click();
    EXPECT_FALSE(ok);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("最后一个字段才能是\"备注字段\"")});
    EXPECT_EQ(stored(), defaults);

    // A text field picked from its list in an empty slot: stored "DT", nothing removed.
    seam.clear();
    // Mode 1 turns the kind into "DT". The widths 50 and 20 in the expected row are not entered
    // here; they come with the chosen column.
    seam.modalHandlers.push_back(enter(QStringLiteral("批次"), QStringLiteral("3字符字段"), 1, &ok));
    d->SpeedButton(4)->click();
    EXPECT_TRUE(ok);
    QStringList expected = defaults;
    expected << QStringLiteral("SELL_PAY_TEXT_FIELD3|批次|String|50|20|否|DT|4");
    // The new row was appended at the end, while stored() returns rows by column name.
    expected.sort();
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(d->SpeedButton(4)->text(), QStringLiteral("批次"));

    // The note's name may not be emptied.
    seam.clear();
    // Slot 21 is a key slot: an empty name, which elsewhere removes a row, is refused here and the
    // table stays unchanged.
    seam.modalHandlers.push_back(enter(QString(), QString(), -1, &ok));
    d->SpeedButton(21)->click();
    EXPECT_FALSE(ok);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("该字段是关键字段,必须输入字段名称")});
    EXPECT_EQ(stored(), expected);

    // The receipt number is no key column: cleared from slot 1, stored in
    // slot 8 and placed there, then cleared again.
    seam.clear();
    // The number sits in slot 1 by default but is not bound to it, so its row can be removed and
    // then entered in another slot.
    seam.modalHandlers.push_back(enter(QString(), QString(), -1, &ok));
    d->SpeedButton(1)->click();
    EXPECT_TRUE(ok);
    seam.modalHandlers.push_back(enter(QStringLiteral("单号"), QStringLiteral("付款编号字段"), -1, &ok));
    d->SpeedButton(8)->click();
    EXPECT_TRUE(ok) << seam.texts().join(' ').toStdString();
    // Slot 8 is row 1, column 3, so (668, 30).
    EXPECT_EQ(d->Panel3->findChild<QWidget*>(QStringLiteral("QZDBEdit_SELL_PAY_ID"))->geometry(), QRect(668, 30, 135, 20));
    EXPECT_TRUE(stored().contains(QStringLiteral("SELL_PAY_ID|单号|String|20|16|否|T|8")));
    seam.modalHandlers.push_back(enter(QString(), QString(), -1, &ok));
    d->SpeedButton(8)->click();
    EXPECT_TRUE(ok);
    // The bar after the name makes the test match the whole column name and not a longer one that
    // begins with it.
    for (const QString& row : stored())
        EXPECT_FALSE(row.startsWith(QLatin1String("SELL_PAY_ID|"))) << row.toStdString();
    EXPECT_EQ(d->SpeedButton(8)->text(), QStringLiteral("未定义"));
}

TEST_F(ReceiptDesigner, ProposalsOfSlotsWithoutARow)
{
    auto d = designer<TSetSellPayMoneyFieldForm>(*header);
    bool ok = false;
    seam.modalHandlers.push_back(enter(QString(), QString(), -1, &ok));
    d->SpeedButton(2)->click(); // the date's slot emptied while other rows stay
    ASSERT_TRUE(ok);
    // Slot 2 has lost its row while the table still has others. It proposes a name but no column,
    // and opens in the typed mode.
    EXPECT_EQ(opening(*d, 2), QStringLiteral("帐款日期||直接输入"));
    // Slot 6 still has its row, and the stored values win over the slot's proposal. section() cuts
    // off the mode, which is not part of this check.
    EXPECT_EQ(opening(*d, 6).section('|', 0, 1), QStringLiteral("经办人员|人员字段"));

    db().exec(QStringLiteral("DELETE FROM ") + qz::kReceiptFieldTable);
    auto empty = definitions(qz::kReceiptFieldTable);
    auto fresh = designer<TSetSellPayMoneyFieldForm>(*empty);
    // On the empty table only 6 and 9 of these slots propose a name, and neither proposes a
    // column. The same slot 6 showed its stored employee row above. The dialogs are closed
    // unsaved, so the table stays empty throughout the loop.
    for (int slot = 1; slot <= 20; ++slot) {
        const QString expected = slot == 6 ? QStringLiteral("结束时间||直接输入")
                                 : slot == 9 ? QStringLiteral("处理结果||直接输入")
                                             : QStringLiteral("||直接输入");
        EXPECT_EQ(opening(*fresh, slot), expected) << "slot " << slot;
    }
    // The note's slot proposes a complete entry with its column, so pressing "确定" would be enough
    // to store it.
    EXPECT_EQ(opening(*fresh, 21), QStringLiteral("备注|备注字段|直接输入"));
}

TEST_F(ReceiptDesigner, TheReceiptWindowsEntryPoint)
{
    // With one definition table there is no choice window: the entry point opens the designer at
    // once, so two handlers are enough, the designer's and then the slot dialog's.
    const auto openAndClick = [this](int slot, std::function<int(QDialog&)> dialog) {
        seam.modalHandlers.push_back([slot](QDialog& d) {
            auto& form = dynamic_cast<TQZSetFieldForm&>(d);
            form.show();
            form.SpeedButton(slot)->click();
            QTest::mouseClick(form.Button_Close, Qt::LeftButton);
            return form.result();
        });
        seam.modalHandlers.push_back(std::move(dialog));
        return OpenReceiptFieldDesigner(header.get());
    };
    // Closed without a change: every layout stays.
    EXPECT_FALSE(openAndClick(3, [](QDialog& d) {
        // Closed as it opened, without an entry, so the entry point must report that nothing
        // changed.
        auto& f = dynamic_cast<TQZSelectFieldForm&>(d);
        QTest::mouseClick(f.Button_Close, Qt::LeftButton);
        return f.result();
    }));
    EXPECT_EQ(rows(kReceiptListLayouts), 1);
    EXPECT_EQ(rows(kOwnerReceiptsLayouts), 1);
    // A change drops both receipt grids' layouts for every user; the receipts stay.
    EXPECT_TRUE(openAndClick(3, enter(QStringLiteral("用途"), QString(), -1)));
    // The titles were not emptied between the two calls, so the list holds the two windows of
    // both.
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{"产品销售收款资料字段设置窗口", "字段选择窗口", "产品销售收款资料字段设置窗口",
                                                      "字段选择窗口"}));
    EXPECT_EQ(rows(kReceiptListLayouts), 0);
    EXPECT_EQ(rows(kOwnerReceiptsLayouts), 0);
    EXPECT_EQ(rows(QStringLiteral("QZ_SELL_PAY_MONEY_TABLE")), 1);
    // Read from the same query that was passed in, so the window that owns it sees the new name
    // without opening another.
    EXPECT_EQ(displayName(*header, "SELL_PAY_TEXT_FIELD1"), QStringLiteral("用途"));

    gIsAdministrator = false;
    seam.clear();
    seam.modalTitles.clear();
    // A clerk gets false, the same answer as after an unchanged visit, but with the message and
    // with no window opened.
    EXPECT_FALSE(OpenReceiptFieldDesigner(header.get()));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
    EXPECT_TRUE(seam.modalTitles.empty());
}

} // namespace
