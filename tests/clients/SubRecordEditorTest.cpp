// The contact and affair editor driven through its windows: opened by the
// list's add, edit and double click, the first slot required on save, the
// date editors by button and Enter, the status dialog on F3 with the status
// strip, and closing refused while a record is edited.
#include "SubRecordsFixture.h"

#include "ClientSubRecordEditor.h"
#include "QZErrors.h"
#include "TDateForm.h"
#include "TQZ3DLabel.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectEditForm.h"

#include <QLabel>
#include <QLineEdit>

using namespace subrecordtest;

namespace {

// Each test runs once per module: the parameter false selects contacts, true affairs. Handlers are
// queued through withEditor, then a click or double click on the list opens the editor and runs
// them.
class SubRecordEditor : public SubRecordBook, public ::testing::WithParamInterface<bool> {
protected:
    const SubRecordModule& m() const { return moduleOf(GetParam()); }
    // Adds one field definition. The find type is compared as a whole: "D" is stored with the type
    // Date, while "T" and "DT" are both stored as String. The order decides where the field's
    // control is placed.
    void define(const QString& field, const QString& caption, const char* findType, int order)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_ORDER) "
                                 "VALUES (:F, :D, :T, :K, :O)")
                      .arg(m().definitionTable()),
                  {{"F", field},
                   {"D", caption},
                   {"T", QString::fromLatin1(findType) == QLatin1String("D") ? QStringLiteral("Date") : QStringLiteral("String")},
                   {"K", QString::fromLatin1(findType)},
                   {"O", order}});
    }
    // Only these definitions: the list is opened on the seeded rows, which go again.
    void onlyDefinitions(TClientSubRecordListForm* w, const std::function<void()>& define)
    {
        db().exec(QStringLiteral("DELETE FROM %1").arg(m().definitionTable()));
        define();
        // The list read its definitions when it was opened, so the query is reopened; the next
        // editor would otherwise be built from the deleted rows.
        w->QyFieldName->CloseData();
        w->QyFieldName->OpenData();
    }
    // The next editor runs `body`, then closes.
    void withEditor(const std::function<void(TClientSubRecordEditForm&)>& body)
    {
        // The body is copied into the handler, because the function passed in may be a temporary
        // that is gone when the editor opens. What the body itself captures by reference must
        // still live at that moment.
        seam.modalHandlers.push_back([body](QDialog& d) {
            auto& e = dynamic_cast<TClientSubRecordEditForm&>(d);
            e.show();
            body(e);
            // A body may end with a refused save. Cancelling here drops the unsaved record, so row
            // counts taken afterwards include saved records only.
            if (e.EditDataSet->editing())
                e.EditDataSet->CancelRecord();
            e.hide();
            return int(QDialog::Rejected);
        });
    }
    // Searches direct children only, so a line edit nested inside another control is not found by
    // mistake. The result is null when no control has that name.
    static QLineEdit* edit(TClientSubRecordEditForm& e, const QString& name)
    {
        return e.SlotPanel->findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
    }
    // The count comes back as text, which is why the tests compare it with "1" and not with a
    // number.
    QString records() { return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m().recordTable())); }
    static QColor strip(TClientSubRecordEditForm& e) { return e.Panel3->palette().color(QPalette::Window); }
};

INSTANTIATE_TEST_SUITE_P(Modules, SubRecordEditor, ::testing::Bool(), moduleName);

TEST_P(SubRecordEditor, TheSaveRequiresTheFirstSlotOrTheFirstPlacedControl)
{
    TClientSubRecordListForm* w = open(m());
    // The name prefix depends on the kind of control: date editors use "QZDBComboEdit" without an
    // underscore, plain editors "QZDBEdit_", and pick lists "QZDBComboEdit_".
    const QString first = GetParam() ? QStringLiteral("QZDBComboEdit") + m().dateColumn(1) : QStringLiteral("QZDBEdit_") + m().nameColumn();
    const QString caption = GetParam() ? QStringLiteral("事务日期") : QStringLiteral("姓名");
    withEditor([&](TClientSubRecordEditForm& e) {
        EXPECT_EQ(e.windowTitle(), m().titleKey + QStringLiteral("资料录入编辑窗口"));
        EXPECT_EQ(e.Label24->Caption(), QStringLiteral("客户编号:C001  客户名称:张三商行"));
        ASSERT_TRUE(e.EditDataSet->editing());
        ASSERT_NE(e.FirstSlotControl, nullptr);
        EXPECT_EQ(e.FirstSlotControl->objectName(), first);
        EXPECT_EQ(e.focusWidget(), e.FirstSlotControl);
        // Three spaces must count as missing just like an empty editor. The comparison with a
        // one-element list also demands that exactly one message appears.
        for (const char* text : {"", "   "}) {
            seam.clear();
            edit(e, first)->setText(QString::fromLatin1(text));
            QTest::mouseClick(e.button_save, Qt::LeftButton);
            EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入") + caption});
            EXPECT_TRUE(e.EditDataSet->editing());
        }
        // The spaces from the last round are removed first, because typed keys are added to what
        // the editor holds.
        edit(e, first)->clear();
        edit(e, first)->setFocus();
        QTest::keyClicks(edit(e, first), GetParam() ? QStringLiteral("2024-05-01") : QStringLiteral("Wang"));
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_FALSE(e.EditDataSet->editing());
    });
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    EXPECT_EQ(records(), QStringLiteral("1"));
    // The new row has to carry the id of the owning client record, which the user does not type.
    EXPECT_EQ(value(QStringLiteral("SELECT CLIENT_RECORD_ID FROM %1").arg(m().recordTable())), QStringLiteral("R1"));

    // Slot 1 unclaimed: the check and the focus take the first control placed.
    onlyDefinitions(w, [&] {
        // Placement follows the order number, not the order of definition: 电话 with 5 comes before
        // 部门 with 6, so the focus and the required check go to 电话.
        define(m().textColumn(1), QStringLiteral("部门"), "T", 6);
        define(m().textColumn(2), QStringLiteral("电话"), "T", 5);
    });
    withEditor([&](TClientSubRecordEditForm& e) {
        EXPECT_EQ(e.FirstSlotControl, nullptr);
        EXPECT_EQ(e.focusWidget(), edit(e, QStringLiteral("QZDBEdit_") + m().textColumn(2)));
        seam.clear();
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入电话")});
    });
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    // Still one record: the refused save wrote nothing.
    EXPECT_EQ(records(), QStringLiteral("1"));

    // Nothing placed: nothing required.
    onlyDefinitions(w, [] {});
    withEditor([&](TClientSubRecordEditForm& e) {
        // The control exists even without a definition, but stays hidden.
        EXPECT_EQ(edit(e, QStringLiteral("QZDBEdit_") + m().numberColumn())->isVisible(), false);
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_FALSE(e.EditDataSet->editing());
    });
    // Cleared before the editor opens, so the empty list of texts covers the whole session,
    // opening and saving included.
    seam.clear();
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    // The second record is the blank one, saved without a message.
    EXPECT_EQ(records(), QStringLiteral("2"));
}

TEST_P(SubRecordEditor, EachDateEditorFillsOnlyItsOwnColumn)
{
    record(m(), "A240101000001", "R1", "N1", "王五");
    TClientSubRecordListForm* w = open(m());
    onlyDefinitions(w, [&] {
        for (int n = 1; n <= 4; ++n)
            define(m().dateColumn(n), QStringLiteral("日期%1").arg(n), "D", n);
        // A fifth control after the dates, so that Enter in the fourth date editor also has
        // somewhere to move the focus.
        define(m().nameColumn(), QStringLiteral("名称"), "T", 5);
    });
    withEditor([&](TClientSubRecordEditForm& e) {
        const auto date = [&](int n) { return edit(e, QStringLiteral("QZDBComboEdit") + m().dateColumn(n)); };
        // Reads the record's column rather than the editor's text, which shows where a chosen date
        // was really written.
        const auto column = [&](int n) { return e.EditDataSet->fieldByName(m().dateColumn(n))->asString(); };
        // In browse the button does nothing.
        dynamic_cast<TQZDBComboEdit*>(date(1))->OnButtonClick();
        EXPECT_EQ(seam.modalTitles.size(), 1u); // the editor's own
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        ASSERT_TRUE(e.EditDataSet->editing());
        EXPECT_EQ(gWorkDate, QDate::currentDate().toString(Qt::ISODate)); // an edit starts from today
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            // Starts as an invalid date, so the comparison with today fails if no date dialog was
            // opened.
            QDate shown;
            seam.modalHandlers.push_back([&, n](QDialog& d) {
                auto& picker = dynamic_cast<TDateForm&>(d);
                shown = picker.CalendarDate();
                // A different date for each editor, so a value in the wrong column is noticed:
                // editor 1 gets 2024-01-11, editor 4 gets 2024-04-14.
                picker.SetCalendarDate(QDate(2024, n, 10 + n));
                return int(qz::ui::Ok);
            });
            date(n)->setFocus();
            QTest::keyClick(date(n), Qt::Key_Return);
            EXPECT_EQ(shown, QDate::currentDate()); // an empty editor opens on the work date
            // All four columns are checked after each step. After the second, columns 1 and 2 hold
            // 2024-01-11 and 2024-02-12 while 3 and 4 are still empty.
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(column(k), k <= n ? QDate(2024, k, 10 + k).toString(Qt::ISODate) : QString()) << k;
            EXPECT_NE(e.focusWidget(), date(n)); // on to the next control
        }
        // A filled editor moves on without a dialog; a cancelled dialog keeps the focus.
        const size_t asked = seam.modalTitles.size();
        date(2)->setFocus();
        QTest::keyClick(date(2), Qt::Key_Return);
        EXPECT_EQ(seam.modalTitles.size(), asked);
        EXPECT_NE(e.focusWidget(), date(2));
        // Emptied again, because Enter asks for a date only in an empty editor.
        date(3)->clear();
        date(3)->setFocus();
        QTest::keyClick(date(3), Qt::Key_Return); // the dialog is rejected by default
        EXPECT_EQ(seam.modalTitles.size(), asked + 1);
        EXPECT_EQ(e.focusWidget(), date(3));
        // The button opens on the editor's own date.
        QDate shown;
        seam.modalHandlers.push_back([&](QDialog& d) {
            shown = dynamic_cast<TDateForm&>(d).CalendarDate();
            return int(QDialog::Rejected);
        });
        // Unlike Enter, the button opens the dialog on a filled editor too.
        dynamic_cast<TQZDBComboEdit*>(date(4))->OnButtonClick();
        EXPECT_EQ(shown, QDate(2024, 4, 14));
    });
    // Opens the editor on the seeded record, in browse state, and so runs the whole body above.
    w->DBGridDblClick();
}

TEST_P(SubRecordEditor, APickListOffersItsValuesAndATypedValueStays)
{
    // The pick list's value column has the same name as the record's column that it fills.
    db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('男'), ('女')").arg(m().pickListTable(1), m().textColumn(1)));
    TClientSubRecordListForm* w = open(m());
    onlyDefinitions(w, [&] {
        // The find type "DT" gives this field a pick list control, while "T" below gives a plain
        // editor.
        define(m().textColumn(1), QStringLiteral("性别"), "DT", 1);
        define(m().textColumn(2), QStringLiteral("职务"), "T", 2);
    });
    (*m().captions)[m().textColumn(1)] = QStringLiteral("性别");
    withEditor([&](TClientSubRecordEditForm& e) {
        QLineEdit* pick = edit(e, QStringLiteral("QZDBComboEdit_") + m().textColumn(1));
        EXPECT_FALSE(edit(e, QStringLiteral("QZDBEdit_") + m().textColumn(1))->isVisible()); // the typed twin waits
        // Enter with the list cancelled: the focus stays.
        pick->setFocus();
        QTest::keyClick(pick, Qt::Key_Return);
        // The editor itself and the pick list make two. Asserted, because the next line reads the
        // last title.
        ASSERT_EQ(seam.modalTitles.size(), 2u);
        EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("性别数据选择编辑窗口"));
        EXPECT_EQ(e.focusWidget(), pick);
        // The list's value goes into the record's own column.
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& list = dynamic_cast<TSelectEditForm&>(d);
            // Moves the list to the wanted row; accepting the dialog then takes the current row's
            // value.
            EXPECT_TRUE(list.Query->locate(m().textColumn(1), {QStringLiteral("女")}));
            return int(TQZForm::mrOk);
        });
        dynamic_cast<TQZDBComboEdit*>(pick)->OnButtonClick();
        EXPECT_EQ(e.EditDataSet->fieldByName(m().textColumn(1))->asString(), QStringLiteral("女"));
        // A value of no list may be typed.
        basedatatest::type(pick, QStringLiteral("未知"));
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_FALSE(e.EditDataSet->editing());
    });
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    // The typed value was saved although the pick list holds only 男 and 女.
    EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2").arg(m().textColumn(1), m().recordTable())), QStringLiteral("未知"));
}

TEST_P(SubRecordEditor, F3ChangesTheStatusBothWaysAndTheStripFollowsTheRecord)
{
    record(m(), "A240101000001", "R1", "N1", "王五", "已审核");
    record(m(), "A240101000002", "R1", "N2", "赵六");
    // Gives both records a verifier and an old date, so a rewrite by the current user today can be
    // told from an untouched row.
    db().exec(QStringLiteral("UPDATE %1 SET VERIFY_NAME = '张三', VERIFY_DATE = '2024-01-01'").arg(m().recordTable()));
    TClientSubRecordListForm* w = open(m());
    // The steps to the next and the prior record below depend on this order.
    ASSERT_EQ(column(*w->Query, m().numberColumn()), (QStringList{"N1", "N2"}));
    const QColor red = qz::toQColor(qz::clRed), face = qz::toQColor(qz::clBtnFace);
    // Joins status, verifier and date into one text, such as "已审核/张三/2024-01-01", so that a change
    // in any of the three shows.
    const auto verifier = [&](const char* key) {
        return value(QStringLiteral("SELECT STATUS || '/' || VERIFY_NAME || '/' || VERIFY_DATE FROM %1 WHERE %2 = :K")
                         .arg(m().recordTable(), m().keyColumn()),
                     {{"K", QString::fromLatin1(key)}});
    };
    withEditor([&](TClientSubRecordEditForm& e) {
        EXPECT_EQ(e.Panel3->text(), kVerified);
        EXPECT_EQ(strip(e), face);
        // Approved and approved again: nothing written.
        status(kVerified);
        basedatatest::key(&e, Qt::Key_F3);
        EXPECT_EQ(verifier("A240101000001"), QStringLiteral("已审核/张三/2024-01-01"));
        // Withdrawn: the user and the date of now, and the strip turns red.
        gCurrentUserName = QStringLiteral("李四");
        status(kUnverified);
        basedatatest::key(&e, Qt::Key_F3);
        EXPECT_EQ(verifier("A240101000001"), QStringLiteral("未审核/李四/") + QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(strip(e), red);
        // Approved again, then the next record, unapproved; an edit cancelled keeps it red.
        status(kVerified);
        // The button leads to the same status dialog as F3 and takes the answer queued before it.
        QTest::mouseClick(e.button_Ok, Qt::LeftButton);
        EXPECT_EQ(strip(e), face);
        QTest::mouseClick(e.button1_next, Qt::LeftButton);
        EXPECT_EQ(e.Panel3->text(), kUnverified);
        EXPECT_EQ(strip(e), red);
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        EXPECT_FALSE(e.button_Ok->isEnabled()); // only while browsing
        QTest::mouseClick(e.button_cancel, Qt::LeftButton);
        EXPECT_EQ(strip(e), red);
        // Back on the first record, approved again in the meantime, the strip must lose the red of
        // its neighbour.
        QTest::mouseClick(e.button1_prior, Qt::LeftButton);
        EXPECT_EQ(strip(e), face);
        // An approved record cannot be edited.
        seam.clear();
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        EXPECT_FALSE(e.EditDataSet->editing());
        EXPECT_EQ(seam.texts().size(), 1);
    });
    w->DBGridDblClick();
    // The editor, two dialogs from F3 and one from the button make four; the refused edit opened
    // none.
    EXPECT_EQ(seam.modalTitles.size(), 4u);
}

TEST_P(SubRecordEditor, ClosingIsRefusedWhileARecordIsEditedAndTheGridShowsWhatWasSaved)
{
    TClientSubRecordListForm* w = open(m());
    withEditor([&](TClientSubRecordEditForm& e) {
        seam.clear();
        // The add button opened the editor with a new record in edit state, so this close must be
        // refused.
        e.close();
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须先按“保存”或“取消”按钮后才能关闭窗口")});
        EXPECT_TRUE(e.isVisible());
        basedatatest::type(edit(e, QStringLiteral("QZDBEdit_") + m().nameColumn()), QStringLiteral("欧阳"));
        // An affair's required first slot is its date, so the name alone would not be enough to
        // save it. For a contact the name is the required slot.
        if (GetParam())
            basedatatest::type(edit(e, QStringLiteral("QZDBComboEdit") + m().dateColumn(1)), QStringLiteral("2024-05-01"));
        // F8 saves, just as the save button does.
        basedatatest::key(&e, Qt::Key_F8);
        EXPECT_FALSE(e.EditDataSet->editing()) << seam.texts().join('|').toStdString();
    });
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    // Read from the list's own query, without reopening it here: the list has to show the new
    // record once the editor is closed.
    EXPECT_EQ(column(*w->Query, m().nameColumn()), QStringList{"欧阳"});
    // A double click opens the editor in browse state on the current record.
    withEditor([&](TClientSubRecordEditForm& e) {
        EXPECT_FALSE(e.EditDataSet->editing());
        EXPECT_EQ(edit(e, QStringLiteral("QZDBEdit_") + m().nameColumn())->text(), QStringLiteral("欧阳"));
    });
    w->DBGridDblClick();
    // One editor for the add and one for the double click; the refused close must not have opened
    // another dialog.
    EXPECT_EQ(seam.modalTitles.size(), 2u);
}

} // namespace
