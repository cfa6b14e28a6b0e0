// The contact and affair field designers: their dialogs' catalogue, slot
// rules and openings, their previews over stored rows, the proposals of an
// empty table and the title button, driven through the controls and the
// dialog seam. Both members run through the same cases. With
// QZ_WINDOW_SCREENSHOTS=folder the two previews are saved there as PNGs.
#include "ClientSubRecordFieldForms.h"
#include "DesignerScripts.h"
#include "QZErrorHandler.h"
#include "QZFieldCatalogues.h"
#include "QZShellState.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace qz::fielddefs;

namespace {

// A member: its prefix, its table and the table of the other one.
struct Kind {
    // The table name and the column names are both derived from this, so a member needs no other
    // data: TRUCK gives SYS_CLIENT_TRUCK_FIELD_TABLE and TRUCK_NAME.
    const char* prefix;
    QString table() const { return QStringLiteral("SYS_CLIENT_%1_FIELD_TABLE").arg(QString::fromLatin1(prefix)); }
    QString column(const char* suffix) const
    {
        // An empty suffix means a slot without a column and must give an empty name, not a bare
        // "TRUCK_".
        return *suffix ? QString::fromLatin1(prefix) + QLatin1Char('_') + QString::fromLatin1(suffix) : QString();
    }
};
// The two members are told apart by address, so these objects must be passed by reference or
// pointer. A copy of kContact would be taken for the affair by other() and for the contact by
// dialog().
const Kind kContact{"TRUCK"}, kAffair{"DEMAND"};
const Kind& other(const Kind& k) { return &k == &kContact ? kAffair : kContact; }

// Rows of a member name their column without its prefix.
using fielddefstest::Row;

class SubRecordFields : public fielddefstest::DesignerBook {
protected:
    // Replaces the rows of the member's table. The loops below rely on that: they define a table
    // again for each case and compare its whole contents afterwards.
    void define(const Kind& k, const std::vector<Row>& rows)
    {
        fielddefstest::defineRows(db(), k.table(), rows, QString::fromLatin1(k.prefix) + QLatin1Char('_'));
    }
    // The table, one "suffix display kind slot width/shown" line per row, sorted.
    QStringList stored(const Kind& k)
    {
        // A row reads "NAME 名 T 7 160/13"; one defined without widths ends in a lone "/". Sorting
        // makes the comparison independent of the slot order in which the rows are loaded.
        QStringList lines;
        const QString prefix = QString::fromLatin1(k.prefix) + QLatin1Char('_');
        for (const FieldDefinition& d : loadDefinitions(db(), k.table()))
            lines << QStringList{d.fieldName.mid(prefix.size()), d.displayName, d.findType, d.order, d.width + '/' + d.displayWidth}
                         .join(QLatin1Char(' '));
        lines.sort();
        return lines;
    }

    // Both classes are handled through their common base, which lets one test body serve both
    // members.
    std::unique_ptr<TQZSelectFieldForm> dialog(const Kind& k)
    {
        if (&k == &kAffair)
            return std::make_unique<TSelectClientDemandFieldForm>();
        return std::make_unique<TSelectClientTruckFieldForm>();
    }
    // A dialog opened on a slot as the designer opens it.
    std::unique_ptr<TQZSelectFieldForm> opened(const Kind& k, const char* suffix, const char* display, const char* find,
                                               const char* order)
    {
        // The controls are created first, then the slot's values are set, and the window is shown
        // last, so it never appears without them.
        auto d = dialog(k);
        d->EnsureCreated();
        d->FieldName = k.column(suffix);
        d->DisplayName = QString::fromUtf8(display);
        d->FindType = QString::fromLatin1(find);
        d->FieldOrder = QString::fromLatin1(order);
        d->show();
        return d;
    }

    // Without a title the window uses the member's own wording. As in opened(), the definitions
    // are handed over after the controls exist and before the window is shown.
    std::unique_ptr<TQZSetFieldForm> designer(const Kind& k, ModuleTitle title = {})
    {
        std::unique_ptr<TQZSetFieldForm> d;
        if (&k == &kAffair)
            d = std::make_unique<TSetClientDemandFieldForm>(title);
        else
            d = std::make_unique<TSetClientTruckFieldForm>(title);
        d->EnsureCreated();
        d->FieldDefQuery = openDefinitions(k.table());
        d->show();
        return d;
    }
    // Gives null when the panel has no such editor, so a caller that expects one must check before
    // using it.
    QWidget* editor(const TQZSetFieldForm& d, const QString& name) { return d.Panel3->findChild<QWidget*>(name); }
    // Editors the layout does not place are parked below the panel's lower edge instead of being
    // hidden, so visibility alone is not enough and the vertical position is tested too.
    QStringList visibleEditors(const TQZSetFieldForm& d)
    {
        QStringList names;
        // Only direct children count, because the editors contain widgets of their own.
        for (QWidget* w : d.Panel3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(QLatin1String("QZDB")) && w->isVisibleTo(d.Panel3) && w->y() < d.Panel3->height())
                names << w->objectName();
        names.sort();
        return names;
    }

    static void screenshot(TQZSetFieldForm& d)
    {
        // Does nothing unless the variable is set. The file is named after the window object, so
        // the two designers do not overwrite each other.
        if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
            d.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + d.objectName() + QStringLiteral(".png"));
    }

    // Answers the next field dialog: notes how it opened, then acts on it.
    void nextDialog(const fielddefstest::DialogStep& act, QString* handed = nullptr)
    {
        // The answer must be queued before the click that opens the dialog. The note joins column,
        // display name, slot, choice and free or locked with blanks, and an empty part leaves its
        // blank: an unused slot 7 reads "  7  free". The handed string must outlive the dialog,
        // since only its address is kept.
        fielddefstest::answerNextDialog(seam, act, [handed](TQZSelectFieldForm& f) {
            if (handed)
                *handed = QStringList{f.FieldName, f.DisplayName, f.FieldOrder, f.QZComboBox1->currentText(),
                                      f.QZComboBox1->isEnabled() ? "free" : "locked"}
                              .join(' ');
        });
    }
    static fielddefstest::DialogStep save(const char* name, const char* choice = nullptr) { return fielddefstest::saveAs(name, choice); }
};

// ---- the dialogs

TEST_F(SubRecordFields, DialogCatalogueAndOpenings)
{
    // Both members must offer the same list of choices; just the prefix of the resulting column
    // differs.
    for (const Kind* k : {&kContact, &kAffair}) {
        SCOPED_TRACE(k->prefix);
        auto empty = opened(*k, "", "", "", "5");
        // Fatal, because the items at 11, 16 and 22 are read next and 22 is the last of the 23.
        ASSERT_EQ(empty->QZComboBox1->count(), 23);
        EXPECT_EQ(empty->QZComboBox1->itemText(11), "12字符字段");
        EXPECT_EQ(empty->QZComboBox1->itemText(16), "1数据字段");
        EXPECT_EQ(empty->QZComboBox1->itemText(22), "备注字段");
        EXPECT_EQ(empty->ChoiceToFieldName("名称字段"), k->column("NAME"));
        // A label outside the catalogue gives an empty name, which the save below reports as a
        // wrong field kind.
        EXPECT_TRUE(empty->ChoiceToFieldName("电话字段").isEmpty());
        EXPECT_EQ(empty->windowTitle(), "字段选择窗口");

        // How the boxes stand on a slot's column: the selected item, whether
        // the column box is free, the input mode and whether it is free.
        const struct {
            // The input mode is free for text columns and for a slot without a column. Name,
            // number, date, figure and note each have a fixed mode, and the note fixes its column
            // as well.
            const char *suffix, *find, *choice;
            bool columnFree;
            const char* mode;
            bool modeFree;
        } openings[] = {
            {"NAME", "T", "名称字段", true, "直接输入", false},
            {"ID", "T", "编号字段", true, "直接输入", false},
            {"DATE_FIELD1", "D", "1日期字段", true, "选择输入", false},
            {"NUMBER_FIELD2", "T", "2数据字段", true, "直接输入", false},
            {"TEXT_FIELD3", "DT", "3字符字段", true, "选择输入", true},
            {"TEXT_FIELD12", "T", "12字符字段", true, "直接输入", true},
            {"TEXT_NOTE", "T", "备注字段", false, "直接输入", false},
            {"", "", "", true, "直接输入", true},
        };
        for (const auto& o : openings) {
            SCOPED_TRACE(o.suffix);
            // Slot 4 is used for all of them, even for the number and the note: opening a dialog
            // does not test the slot, saving does.
            auto d = opened(*k, o.suffix, "名", o.find, "4");
            EXPECT_EQ(d->QZComboBox1->currentText(), QString::fromUtf8(o.choice));
            EXPECT_EQ(d->QZComboBox1->isEnabled(), o.columnFree);
            EXPECT_EQ(d->QZComboBox2->currentText(), QString::fromUtf8(o.mode));
            EXPECT_EQ(d->QZComboBox2->isEnabled(), o.modeFree);
            EXPECT_EQ(d->QZEdit1->text(), "名");
        }
    }
}

TEST_F(SubRecordFields, DialogSaves)
{
    struct Case {
        // A reference and not a copy, since the helpers recognise a member by its address.
        const Kind& kind;
        const char* what;
        std::vector<Row> rows;   // the member's table before
        std::vector<Row> others; // the other member's table
        // The display name, find type and slot here must match the row in the table when an
        // existing definition is opened; the dialog is told them and is not made to look them up.
        Row open;                // the slot the dialog opens on (type unused)
        const char* name;
        const char* choice;      // null: as opened
        const char* message;     // null: saved
        QStringList after;       // the member's table afterwards
        // The default lets a case leave the value out.
        int modeFree = -1;       // the input-mode box after the choice (-1: not looked at)
    } cases[] = {
        {kContact, "the name in slot 7", {}, {}, {"", "", "", "", "7"}, "名", "名称字段", nullptr, {"NAME 名 T 7 160/13"}},
        {kAffair, "the name in slot 7", {}, {}, {"", "", "", "", "7"}, "名", "名称字段", nullptr, {"NAME 名 T 7 160/13"}},
        {kContact, "the name's slot given a text",
         {{"NAME", "姓名", "String", "T", "1"}}, {}, {"NAME", "姓名", "", "T", "1"}, "姓名", "1字符字段", nullptr,
         {"TEXT_FIELD1 姓名 T 1 50/20"}, 1},
        {kAffair, "the name moved while it stands in slot 1",
         {{"NAME", "名称", "String", "T", "1"}}, {}, {"", "", "", "", "12"}, "名", "名称字段",
         "该字段已被定义为：名称\r\n不能重复定义", {"NAME 名称 T 1 /"}},
        {kContact, "the number in slot 2", {}, {}, {"", "", "", "", "2"}, "号", "编号字段", "第一个字段才能是\"编号字段\"", {}},
        {kAffair, "the number in slot 2", {}, {}, {"", "", "", "", "2"}, "号", "编号字段", "第一个字段才能是\"编号字段\"", {}},
        {kAffair, "the number in slot 1", {}, {}, {"", "", "", "", "1"}, "号", "编号字段", nullptr, {"ID 号 T 1 60/13"}},
        {kContact, "the note in slot 20", {}, {}, {"", "", "", "", "20"}, "说明", "备注字段", "最后一个字段才能是\"备注字段\"", {}},
        {kAffair, "the note in slot 20", {}, {}, {"", "", "", "", "20"}, "说明", "备注字段", "最后一个字段才能是\"备注字段\"", {}},
        {kContact, "the note in slot 3", {}, {}, {"", "", "", "", "3"}, "说明", "备注字段", "最后一个字段才能是\"备注字段\"", {}},
        {kContact, "a date slot given a text keeps the picked input",
         {{"DATE_FIELD1", "日期", "Date", "D", "4"}}, {}, {"DATE_FIELD1", "日期", "", "D", "4"}, "日期", "2字符字段", nullptr,
         {"TEXT_FIELD2 日期 DT 4 50/20"}, 1},
        {kAffair, "a date slot given a text keeps the picked input",
         {{"DATE_FIELD1", "日期", "Date", "D", "4"}}, {}, {"DATE_FIELD1", "日期", "", "D", "4"}, "日期", "2字符字段", nullptr,
         {"TEXT_FIELD2 日期 DT 4 50/20"}, 1},
        {kContact, "the note slot emptied",
         {{"TEXT_NOTE", "备注", "String", "T", "21"}}, {}, {"TEXT_NOTE", "备注", "", "T", "21"}, "", nullptr,
         "该字段是关键字段,必须输入字段名称", {"TEXT_NOTE 备注 T 21 /"}},
        {kAffair, "the note slot emptied",
         {{"TEXT_NOTE", "备注", "String", "T", "21"}}, {}, {"TEXT_NOTE", "备注", "", "T", "21"}, "", nullptr,
         "该字段是关键字段,必须输入字段名称", {"TEXT_NOTE 备注 T 21 /"}},
        {kAffair, "the number's slot emptied", {{"ID", "编号", "String", "T", "1"}}, {}, {"ID", "编号", "", "T", "1"}, "", nullptr,
         nullptr, {}},
        {kAffair, "a default row confirmed unchanged keeps its own widths",
         {{"TEXT_FIELD11", "处理结果", "String", "T", "5"}}, {}, {"TEXT_FIELD11", "处理结果", "", "T", "5"}, "处理结果", nullptr,
         nullptr, {"TEXT_FIELD11 处理结果 T 5 /"}},
        {kAffair, "a default row renamed takes the catalogue's widths",
         {{"TEXT_FIELD11", "处理结果", "String", "T", "5"}}, {}, {"TEXT_FIELD11", "处理结果", "", "T", "5"}, "结果", nullptr,
         nullptr, {"TEXT_FIELD11 结果 T 5 50/20"}},
        {kContact, "names and columns of the other member do not count", {},
         {{"TEXT_FIELD3", "重名", "String", "T", "3"}}, {"", "", "", "", "5"}, "重名", "3字符字段", nullptr,
         {"TEXT_FIELD3 重名 T 5 50/20"}},
        {kAffair, "names and columns of the other member do not count", {},
         {{"TEXT_FIELD3", "重名", "String", "T", "3"}}, {"", "", "", "", "5"}, "重名", "3字符字段", nullptr,
         {"TEXT_FIELD3 重名 T 5 50/20"}},
        {kContact, "a name of its own table does",
         {{"TEXT_FIELD4", "重名", "String", "T", "4"}}, {}, {"", "", "", "", "5"}, "重名", "3字符字段", "字段名称重复",
         {"TEXT_FIELD4 重名 T 4 /"}},
        {kAffair, "a typed text that is no item", {}, {}, {"", "", "", "", "5"}, "起始", "5日期字段", "字段类别错误", {}, 0},
    };
    // The width rules show in the affair's 处理结果 row: confirmed unchanged, it keeps its empty
    // widths "/"; renamed to 结果, it takes 50/20 from the catalogue. The uniqueness rules show in
    // 重名, which is refused if the member's own table has it and accepted if another table does.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.prefix) + ": " + c.what);
        // Both tables are set in each round, also when the case gives no rows, so that nothing
        // saved in the round before remains.
        define(c.kind, c.rows);
        define(other(c.kind), c.others);
        // The client's own table gets the same foreign rows under its own prefix, so a duplicate
        // check that looked there would fail the case as well.
        fielddefstest::defineRows(db(), QStringLiteral("SYS_CLIENT_FIELD_TABLE"), c.others, QStringLiteral("CLIENT_"));
        // The messages pile up in the seam; without this a case would also see those of the
        // earlier ones.
        seam.clear();
        auto d = opened(c.kind, c.open.field, c.open.display, c.open.find, c.open.order);
        d->QZEdit1->setText(QString::fromUtf8(c.name));
        // The text is typed and not picked by index, which makes it possible to enter something
        // that is no item, such as 5日期字段.
        if (c.choice)
            d->QZComboBox1->setEditText(QString::fromUtf8(c.choice));
        // Read before the save, as it shows how the input-mode box reacts to the choice alone.
        if (c.modeFree >= 0) {
            EXPECT_EQ(d->QZComboBox2->isEnabled(), c.modeFree == 1);
        }
        QTest::mouseClick(d->Button_ok, Qt::LeftButton);
        // Exactly one message on a refusal and none on a save; a second message would fail the
        // comparison.
        EXPECT_EQ(seam.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        // A refused dialog stays open for correction, and only a successful save closes it.
        EXPECT_EQ(d->isVisible(), c.message != nullptr);
        EXPECT_EQ(stored(c.kind), c.after);
        // Saving an empty name removes the definition. The dialog then hands 未定义 back as the
        // display name, the same text the designer's slot buttons show for a free slot.
        if (!c.message && !c.name[0]) {
            EXPECT_EQ(d->DisplayName, "未定义");
        }
    }
}

// ---- the previews

TEST_F(SubRecordFields, AffairPreviewOfTheListsDefaultRows)
{
    // Four rows that leave slots between them free, so both the filled and the undefined buttons
    // are covered.
    define(kAffair, {{"DATE_FIELD1", "事务日期", "Date", "D", "1"},
                     {"NAME", "事务名称", "String", "T", "2"},
                     {"TEXT_FIELD11", "处理结果", "String", "T", "5"},
                     {"TEXT_NOTE", "备注", "String", "T", "21"}});
    auto d = designer(kAffair);
    EXPECT_EQ(d->windowTitle(), "客户相关事物资料字段设置窗口");
    // The panel's coordinates below are absolute, so they hold for this window size.
    EXPECT_EQ(d->size(), QSize(809, 227));
    EXPECT_EQ(d->Label10->text(), "字符字段11 和字符字段12 可以输入160英文字符,其他字符字段可以输入50个英文字符");
    EXPECT_TRUE(d->Label10->isVisible());
    for (int n = 1; n <= 21; ++n) {
        // Every slot without a row must still have an enabled button with the text 未定义, as that is
        // how a definition is added to it.
        const char* caption = n == 1 ? "事务日期" : n == 2 ? "事务名称" : n == 5 ? "处理结果" : n == 21 ? "备注" : "未定义";
        EXPECT_EQ(d->SpeedButton(n)->text(), QString::fromUtf8(caption)) << n;
        EXPECT_TRUE(d->SpeedButton(n)->isEnabled()) << n;
    }
    const struct {
        const char* editor;
        QRect geometry;
        int tab;
    } places[] = {
        {"QZDBComboEdit_DATE_FIELD1", {63, 10, 135, 20}, 1},
        {"QZDBEdit_DEMAND_NAME", {264, 10, 135, 20}, 2},
        {"QZDBEdit_TEXT_FIELD11", {63, 30, 135, 20}, 5},
        {"QZDBEdit_TEXT_NOTE", {63, 109, 740, 20}, 21},
    };
    // The geometry is read from the real widget and the tab order from the layout result; the tab
    // order equals the slot. Four slots make a row: slot 5 starts the second one, at x 63 again
    // and at y 10 + 20 = 30.
    for (const auto& p : places) {
        SCOPED_TRACE(p.editor);
        QWidget* w = editor(*d, QString::fromLatin1(p.editor));
        // Fatal, because the widget is dereferenced next.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), p.geometry);
        EXPECT_EQ(d->Preview().editor(w->objectName())->tabOrder, p.tab);
    }
    // Unused editors must be out of sight, so four rows show four editors and no more.
    EXPECT_EQ(visibleEditors(*d).size(), 4);
    // The note has a line of its own under the grid, unlike slot 8, which is the fourth button of
    // the second row.
    EXPECT_EQ(d->SpeedButton(21)->geometry(), QRect(0, 110, 65, 20));
    EXPECT_EQ(d->SpeedButton(8)->geometry(), QRect(600, 30, 70, 20));
    EXPECT_FALSE(editor(*d, "QZDBComboEdit_DATE_FIELD1")->isEnabled()); // a button edit shows no button
    screenshot(*d);
}

TEST_F(SubRecordFields, ContactPreviewPlacesEveryColumnWhereItsRowSays)
{
    // The rows stand in slots that differ from their place in the catalogue, so an editor put at a
    // default position would be noticed. Two rows carry a find type that their column does not
    // allow, and two have slot 0.
    define(kContact, {{"ID", "编号", "String", "T", "1"},
                      {"NAME", "姓名", "String", "T", "7"},
                      {"TEXT_FIELD3", "职务", "String", "DT", "20"},
                      {"TEXT_FIELD9", "电话", "String", "T", "6"},
                      {"NUMBER_FIELD1", "年龄", "Float", "T", "18"},
                      {"DATE_FIELD2", "生日", "Date", "T", "9"},        // a date typed: read as a date
                      {"TEXT_FIELD5", "爱好", "String", "T", "0"},      // no slot
                      {"TEXT_NOTE", "说明", "String", "DT", "0"}});     // only typed: read so, in its row
    auto d = designer(kContact);
    EXPECT_EQ(d->windowTitle(), "客户联系人员资料字段设置窗口");
    // Slots 3 and 4 are in the list to show that the row without a slot does not spill into a free
    // one. The note has slot 0 as well, yet it captions button 21.
    const std::pair<int, const char*> captions[] = {{1, "编号"}, {6, "电话"}, {7, "姓名"}, {9, "生日"}, {18, "年龄"},
                                                    {20, "职务"}, {21, "说明"}, {3, "未定义"}, {4, "未定义"}};
    for (auto [n, caption] : captions)
        EXPECT_EQ(d->SpeedButton(n)->text(), QString::fromUtf8(caption)) << n;
    // Eight rows give seven editors: TEXT_FIELD5 has no slot and stays out of sight.
    EXPECT_EQ(visibleEditors(*d),
              (QStringList{"QZDBComboEdit_DATE_FIELD2", "QZDBComboEdit_TEXT_FIELD3", "QZDBEdit_NUMBER_FIELD1", "QZDBEdit_TEXT_FIELD9",
                           "QZDBEdit_TEXT_NOTE", "QZDBEdit_TRUCK_ID", "QZDBEdit_TRUCK_NAME"}));
    EXPECT_EQ(editor(*d, "QZDBEdit_TRUCK_ID")->geometry(), QRect(63, 10, 135, 20));
    // Slot 7 is the third of the second row: (7 - 1) / 4 = 1 gives y 10 + 20 = 30, and the
    // remainder 2 gives the third column at x 466.
    EXPECT_EQ(editor(*d, "QZDBEdit_TRUCK_NAME")->geometry(), QRect(466, 30, 135, 20));
    // Slot 20 gives 19 / 4 = 4, so y is 10 + 80 = 90, and the remainder 3 is the last column at x
    // 668.
    EXPECT_EQ(editor(*d, "QZDBComboEdit_TEXT_FIELD3")->geometry(), QRect(668, 90, 135, 20));
    EXPECT_EQ(d->Preview().editor("QZDBComboEdit_TEXT_FIELD3")->column, "TRUCK_TEXT_FIELD3");
    // A text column has both a plain and a combo editor. The row asks for the picked one, so the
    // plain one is parked at 1000, below the panel.
    EXPECT_EQ(editor(*d, "QZDBEdit_TEXT_FIELD3")->y(), 1000);
    EXPECT_EQ(editor(*d, "QZDBEdit_TEXT_FIELD9")->geometry(), QRect(264, 30, 135, 20));
    // The figure is left out of tabbing but still keeps its slot as the tab order.
    EXPECT_FALSE(d->Preview().editor("QZDBEdit_NUMBER_FIELD1")->tabStop);
    EXPECT_EQ(d->Preview().editor("QZDBEdit_NUMBER_FIELD1")->tabOrder, 18);
    screenshot(*d);
}

// ---- the designers' slot buttons

TEST_F(SubRecordFields, AnEmptyTableProposesSlotsSixSevenNineAndTheNote)
{
    for (const Kind* k : {&kContact, &kAffair}) {
        SCOPED_TRACE(k->prefix);
        // The proposals appear only while the table is empty, so the rows of earlier tests or
        // rounds must be gone.
        define(*k, {});
        auto d = designer(*k);
        EXPECT_FALSE(d->HasDefinitions);
        EXPECT_TRUE(visibleEditors(*d).isEmpty());
        for (int n = 1; n <= 21; ++n) {
            EXPECT_EQ(d->SpeedButton(n)->text(), "未定义") << n;
            // Declared inside the loop, so a dialog that never opened leaves it empty and fails
            // the comparison instead of repeating the last slot's text.
            QString handed;
            nextDialog([](TQZSelectFieldForm&) {}, &handed);
            d->SpeedButton(n)->click();
            // The pattern for a slot without a proposal: no column, no display name, the slot, no
            // choice.
            QString expected = QStringLiteral("  %1  free").arg(n);
            // Slot 6 proposes only a display name, without a column, so the choice stays empty; 7,
            // 9 and 21 propose both.
            if (n == 6)
                expected = " 结束时间 6  free";
            else if (n == 7)
                expected = k->column("TEXT_FIELD1") + " 客户反馈 7 1字符字段 free";
            else if (n == 9)
                expected = k->column("TEXT_FIELD2") + " 处理结果 9 2字符字段 free";
            else if (n == 21)
                expected = k->column("TEXT_NOTE") + " 备注 21 备注字段 locked";
            EXPECT_EQ(handed, expected) << n;
        }
        // Opening and closing 21 dialogs must not count as a change, even where a proposal was
        // filled in.
        EXPECT_FALSE(d->Changed); // closed each time: nothing changed

        // A second save in slot 3 replaces the first.
        QString handed;
        // Two saves in one slot show that the designer takes up the first result: the second
        // dialog has to open on 甲 and its column, and its save must remove that row.
        nextDialog(save("甲", "1字符字段"));
        d->SpeedButton(3)->click();
        nextDialog(save("乙", "2字符字段"), &handed);
        d->SpeedButton(3)->click();
        EXPECT_EQ(handed, k->column("TEXT_FIELD1") + " 甲 3 1字符字段 free");
        EXPECT_EQ(stored(*k), QStringList{"TEXT_FIELD2 乙 T 3 50/20"});
        EXPECT_EQ(d->SpeedButton(3)->text(), "乙");
        // The preview follows the save at once, and the editor of the replaced column has left the
        // panel.
        EXPECT_EQ(visibleEditors(*d), QStringList{"QZDBEdit_TEXT_FIELD2"});
        EXPECT_TRUE(d->Changed);

        // With rows but no note row, the note still opens on its proposal
        // and its save only captions the note button.
        nextDialog(save("附注"), &handed);
        // The note's proposal depends on the note row being absent, not on an empty table as those
        // of slots 6, 7 and 9 do.
        d->SpeedButton(21)->click();
        EXPECT_EQ(handed, k->column("TEXT_NOTE") + " 备注 21 备注字段 locked");
        EXPECT_EQ(stored(*k), (QStringList{"TEXT_FIELD2 乙 T 3 50/20", "TEXT_NOTE 附注 T 21 160/80"}));
        EXPECT_EQ(d->SpeedButton(21)->text(), "附注");
        // ... and slots 6, 7 and 9 propose nothing any more.
        nextDialog([](TQZSelectFieldForm&) {}, &handed);
        // The slot that proposed 客户反馈 now opens blank, since the table has rows.
        d->SpeedButton(7)->click();
        EXPECT_EQ(handed, "  7  free");
    }
}

TEST_F(SubRecordFields, TheTitleButtonRenamesThroughTheModuleAndCloses)
{
    // Static, so the callbacks can use it with an empty capture list. It outlives the test body,
    // hence the clear before use when the test is repeated in one process.
    static QStringList renamed;
    renamed.clear();
    define(kContact, {{"NAME", "姓名", "String", "T", "1"}});
    auto d = designer(kContact, {QStringLiteral("联系人"), [](const QString& current) { renamed << current; }});
    // The given title replaces the member's own wording at the start of the caption; the rest
    // stays.
    EXPECT_EQ(d->windowTitle(), "联系人资料字段设置窗口");
    ASSERT_TRUE(d->BitBtn1);
    EXPECT_EQ(d->BitBtn1->text(), "修改标题");
    EXPECT_EQ(d->BitBtn1->geometry(), QRect(329, 22, 75, 25));
    // The close button begins where the title button ends: 329 + 75 = 404.
    EXPECT_EQ(d->Button_Close->geometry(), QRect(404, 22, 75, 25));

    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    // The callback receives the title the window was opened with, once for the one click.
    EXPECT_EQ(renamed, QStringList{"联系人"});
    EXPECT_FALSE(d->isVisible());
    // The window ends as cancelled although the rename ran: the title is no field definition, so
    // Changed stays false as well.
    EXPECT_EQ(d->ModalResultValue(), TQZForm::mrCancel);
    EXPECT_TRUE(d->BitBtn1->isEnabled());
    EXPECT_FALSE(d->Changed);

    // Nobody but the administrator renames a module.
    gIsAdministrator = false;
    // The right is withdrawn only now, after the part that needs it. The empty title also shows
    // the default wording for a window that has a callback.
    auto clerk = designer(kAffair, {{}, [](const QString& current) { renamed << current; }});
    EXPECT_EQ(clerk->windowTitle(), "客户相关事物资料字段设置窗口");
    QTest::mouseClick(clerk->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"只有系统管理员才能设置"});
    // Still the one entry from the administrator's click: the refusal comes before the callback,
    // and the window stays open.
    EXPECT_EQ(renamed.size(), 1);
    EXPECT_TRUE(clerk->isVisible());
}

} // namespace
