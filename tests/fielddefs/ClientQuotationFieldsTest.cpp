// The client and quotation field designers: their dialogs' catalogues, slot
// rules and key columns, their previews over stored rows, and their slot
// buttons, driven through the controls and the dialog seam.
#include "ClientFieldDefaults.h"
#include "ClientFieldForms.h"
#include "ClientFieldLayout.h"
#include "DesignerScripts.h"
#include "QZErrorHandler.h"
#include "QZFieldCatalogues.h"
#include "QZShellState.h"
#include "QuotationFieldForms.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace qz::fielddefs;

namespace {

// The raw SQL in two tests spells these table names out again, so a renamed table has to be
// changed there as well.
const QString kClients = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
const QString kQuotes = QStringLiteral("SYS_CENDPRODUCT_FIELD_TABLE");

using fielddefstest::Row;

// One editor of a preview where it must stand.
struct Place {
    // The widget's object name, by which it is looked up under Panel3 and in the preview's own
    // records.
    const char* editor;
    QRect geometry;
    // The position the preview gives the editor, which need not be the stored slot number: the
    // client note is stored under 26 and stands at 22.
    int tab;
};

// The base supplies the database and the seam that collects messages and answers modal dialogs. A
// test first fills a definition table, then opens a dialog or designer on it, and afterwards
// compares the table, the messages and the widgets.
class ClientQuotationFields : public fielddefstest::DesignerBook {
protected:
    // Replaces what the table held, so a loop can call it with an empty list to keep the rows
    // saved by one case out of the next.
    void define(const QString& table, const std::vector<Row>& rows) { fielddefstest::defineRows(db(), table, rows); }
    // The table, one "column display kind slot" line per row, by column.
    QStringList stored(const QString& table)
    {
        QStringList lines;
        for (const FieldDefinition& d : loadDefinitions(db(), table))
            lines << QStringList{d.fieldName, d.displayName, d.findType, d.order}.join(QLatin1Char(' '));
        // Sorting makes the result independent of the order in which rows were written. The lines
        // begin with the column name, so lists compared with this must be written in that order
        // too.
        lines.sort();
        return lines;
    }

    // A dialog opened on a slot as a designer opens it.
    template <class Dialog>
    std::unique_ptr<Dialog> opened(const char* field, const char* display, const char* find, const char* order)
    {
        // The slot's values are assigned after creation and before show. The caption goes through
        // UTF-8 because it may be Chinese, while column names, kinds and slot numbers are plain
        // ASCII.
        auto d = std::make_unique<Dialog>();
        d->EnsureCreated();
        d->FieldName = QString::fromLatin1(field);
        d->DisplayName = QString::fromUtf8(display);
        d->FindType = QString::fromLatin1(find);
        d->FieldOrder = QString::fromLatin1(order);
        d->show();
        return d;
    }

    // Opens a designer over whatever the table holds at that moment. Define the rows before
    // calling this: the tests read captions and editors as soon as it returns, with no refresh in
    // between.
    template <class Designer>
    std::unique_ptr<Designer> designer(const QString& table)
    {
        auto d = std::make_unique<Designer>();
        d->EnsureCreated();
        d->FieldDefQuery = openDefinitions(table);
        d->show();
        return d;
    }

    // A missing editor ends this helper through ASSERT but not the calling test, which goes on to
    // its next line. The trace names the editor in a failure.
    void expectPlaced(const TQZSetFieldForm& d, const std::vector<Place>& places)
    {
        for (const Place& p : places) {
            SCOPED_TRACE(p.editor);
            auto* w = d.Panel3->findChild<QWidget*>(QString::fromLatin1(p.editor));
            ASSERT_TRUE(w);
            EXPECT_EQ(w->geometry(), p.geometry);
            // Visibility is asked relative to the panel, so the answer depends on the editor's own
            // state and not on whether the window is on screen.
            EXPECT_TRUE(w->isVisibleTo(d.Panel3));
            EXPECT_EQ(d.Preview().editor(w->objectName())->tabOrder, p.tab);
        }
    }
    // Only direct children whose names begin with QZDB count, which leaves out buttons and labels.
    // Both the expected lists and the counts rest on this naming.
    QStringList visibleEditors(const TQZSetFieldForm& d)
    {
        QStringList names;
        for (QWidget* w : d.Panel3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName().startsWith(QLatin1String("QZDB")) && w->isVisibleTo(d.Panel3))
                names << w->objectName();
        names.sort();
        return names;
    }

    // Answers the next field dialog: notes what it was handed, then acts on it.
    void nextDialog(const fielddefstest::DialogStep& act, QString* handed = nullptr)
    {
        // The answer has to be queued before the button is clicked, because the click runs the
        // modal dialog. The handed string is filled during that click, so it must still exist
        // then. Empty names stay as empty parts: an unused slot 3 gives two spaces followed by "3
        // free".
        fielddefstest::answerNextDialog(seam, act, [handed](TQZSelectFieldForm& f) {
            if (handed)
                *handed = QStringList{f.FieldName, f.DisplayName, f.FieldOrder, f.QZComboBox1->isEnabled() ? "free" : "locked"}.join(' ');
        });
    }
    // Without a choice the column the dialog opened on is kept. An empty name asks for the slot to
    // be cleared.
    static fielddefstest::DialogStep save(const char* name, const char* choice = nullptr) { return fielddefstest::saveAs(name, choice); }
};

// ---- the client dialog

TEST_F(ClientQuotationFields, ClientDialogListAndOpenings)
{
    auto empty = opened<TSelectClientFieldForm>("", "", "", "5");
    // The 21 items include the empty one at index 20, which is the last.
    ASSERT_EQ(empty->QZComboBox1->count(), 21);
    EXPECT_EQ(empty->QZComboBox1->itemText(12), "编号字段");
    EXPECT_EQ(empty->QZComboBox1->itemText(19), "客户类别字段");
    EXPECT_TRUE(empty->QZComboBox1->itemText(20).isEmpty());
    EXPECT_EQ(empty->QZComboBox1->findText("7字符字段"), -1); // taken only when typed
    EXPECT_EQ(empty->ChoiceToFieldName("12字符字段"), "CLIENT_TEXT_FIELD12");
    EXPECT_TRUE(empty->ChoiceToFieldName("").isEmpty());
    QString type, width, shown, kind;
    EXPECT_FALSE(empty->GetFieldSpec("CLIENT_REGION_NAME", type, width, shown, kind)); // looked up, never defined here
    ASSERT_TRUE(empty->GetFieldSpec("CLIENT_NAME", type, width, shown, kind));
    EXPECT_EQ(QStringList({type, width, shown, kind}), QStringList({"String", "50", "50", "T"}));

    // The client kind shows its own display name, opening and when chosen.
    auto kindSlot = opened<TSelectClientFieldForm>("CLIENT_KIND_NAME", "类别", "DT", "8");
    // The dialog was opened with the caption 类别, yet it shows the column's fixed caption instead
    // of the one handed in.
    EXPECT_EQ(kindSlot->QZEdit1->text(), "客户类别");
    EXPECT_EQ(kindSlot->QZComboBox2->currentText(), kSelectedInput);
    EXPECT_FALSE(kindSlot->QZComboBox2->isEnabled());
    // The same rule applied after opening: a name is typed first, so that choosing the column can
    // be seen to overwrite it and to lock the input mode.
    empty->QZEdit1->setText("别名");
    empty->QZComboBox1->setEditText("客户类别字段");
    EXPECT_EQ(empty->QZEdit1->text(), "客户类别");
    EXPECT_FALSE(empty->QZComboBox2->isEnabled());

    // Address and note keep their column: clearing them is refused.
    define(kClients, {{"CLIENT_ADD", "地址", "String", "T", "21"}, {"CLIENT_TEXT_NOTE", "备注", "String", "T", "26"}});
    // Both rows are stored before the attempt, so that the count after the loop can show that a
    // refused clearing deleted neither.
    for (auto [field, order] : {std::pair{"CLIENT_ADD", "21"}, std::pair{"CLIENT_TEXT_NOTE", "26"}}) {
        auto key = opened<TSelectClientFieldForm>(field, "x", "T", order);
        EXPECT_FALSE(key->QZComboBox1->isEnabled()) << field;
        key->QZEdit1->clear();
        // Messages pile up in the seam, so it is emptied just before the click and then holds only
        // what this OK reported.
        seam.clear();
        QTest::mouseClick(key->Button_ok, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"该字段是关键字段,必须输入字段名称"});
        // A refused OK leaves the dialog open for correction.
        EXPECT_TRUE(key->isVisible());
    }
    EXPECT_EQ(stored(kClients).size(), 2);
}

TEST_F(ClientQuotationFields, ClientDialogSaves)
{
    struct Case {
        const char* what;
        const char* order;
        const char* name;
        const char* choice;
        // Index 0 is typed input and 1 is picked input, stored as T and DT for a text column.
        int mode;                 // input mode chosen where free (-1: kept)
        const char* message;      // null: saved
        // Left empty for the refused cases, which start from an empty table and must leave it
        // empty.
        QStringList after = {};   // the table afterwards
    } cases[] = {
        {"the client kind replaces the typed name", "8", "别名", "客户类别字段", -1, nullptr, {"CLIENT_KIND_NAME 客户类别 DT 8"}},
        {"a typed-only column", "9", "传真", "7字符字段", 1, nullptr, {"CLIENT_TEXT_FIELD7 传真 DT 9"}},
        {"the employee is always picked", "10", "业务员", "主管员工字段", 0, nullptr, {"CLIENT_EMPLOYEE_NAME 业务员 DT 10"}},
        {"the note in the address row", "21", "说明", "备注字段", -1, "最后一个字段才能是\"备注字段\""},
        {"the note in its row", "26", "说明", "备注字段", -1, nullptr, {"CLIENT_TEXT_NOTE 说明 T 26"}},
        {"the number elsewhere", "3", "号", "编号字段", -1, "第一个字段才能是\"编号字段\""},
        {"the name elsewhere", "4", "名", "名称字段", -1, "第二个字段才能是\"名称字段\""},
        {"the address in the grid", "5", "住址", "地址字段", -1, "倒数第二个字段才能是\"地址字段\""},
        {"the empty item", "5", "空", "", -1, "必须选择一个字段"},
        {"a text that is no item", "5", "电话", "电话", -1, "字段类别错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no rows; a column saved by an earlier case could otherwise be
        // refused as already defined or turn up in the comparison.
        define(kClients, {});
        seam.clear();
        auto d = opened<TSelectClientFieldForm>("", "", "", c.order);
        // The name goes in before the column is chosen. The first case depends on this: 别名 is
        // typed, choosing the client kind replaces it, and 客户类别 is what gets stored.
        d->QZEdit1->setText(QString::fromUtf8(c.name));
        d->QZComboBox1->setEditText(QString::fromUtf8(c.choice));
        // The mode comes after the column because the column decides whether the mode box is free.
        // Qt lets code change a disabled combo box, so without the isEnabled check the test could
        // set a mode that a user cannot reach.
        if (c.mode >= 0 && d->QZComboBox2->isEnabled())
            d->QZComboBox2->setCurrentIndex(c.mode);
        QTest::mouseClick(d->Button_ok, Qt::LeftButton);
        // An empty list is expected on success, so a message shown along with a save fails the
        // case too.
        EXPECT_EQ(seam.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(stored(kClients), c.after);
    }

    // A typed-only column reopens with an empty column box and is saved
    // again only once a column is chosen.
    define(kClients, {{"CLIENT_TEXT_FIELD7", "传真", "String", "T", "9"}});
    auto again = opened<TSelectClientFieldForm>("CLIENT_TEXT_FIELD7", "传真", "T", "9");
    EXPECT_TRUE(again->QZComboBox1->currentText().isEmpty());
    EXPECT_TRUE(again->QZComboBox1->isEnabled());
    seam.clear();
    QTest::mouseClick(again->Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"必须选择一个字段"});
    // The refused dialog is still open and is corrected in place, so the second OK also shows that
    // an earlier refusal does not block a later save.
    again->QZComboBox1->setEditText("7字符字段");
    again->QZEdit1->setText("传真号");
    QTest::mouseClick(again->Button_ok, Qt::LeftButton);
    EXPECT_EQ(again->ModalResultValue(), TQZForm::mrOk);
    // The table holds a single row here, so the query needs no condition. A save leaves the
    // column's widths beside the new name.
    EXPECT_EQ(db().scalar("SELECT FIELD_DISPLAY_NAME || '/' || FIELD_WIDTH || '/' || FIELD_DISPLAY_WIDTH FROM SYS_CLIENT_FIELD_TABLE")
                  .toString(),
              "传真号/50/20");
}

// ---- the client designer

TEST_F(ClientQuotationFields, ClientPreviewOfStoredRows)
{
    // The rows cover typed, picked, date and number columns, with gaps between the slots. The note
    // is stored under 26, although its button and editor are number 22.
    define(kClients, {{"CLIENT_ID", "客户编号", "String", "T", "1"},
                      {"CLIENT_NAME", "客户名称", "String", "T", "2"},
                      {"CLIENT_PHONE", "电话", "String", "DT", "5"}, // a phone is only typed: read so
                      {"CLIENT_DATE_FIELD2", "生日", "Date", "D", "7"},
                      {"CLIENT_KIND_NAME", "客户类别", "String", "DT", "8"},
                      {"CLIENT_TEXT_FIELD3", "行业", "String", "DT", "12"},
                      {"CLIENT_NUMBER_FIELD2", "额度", "Float", "T", "20"},
                      {"CLIENT_ADD", "地址", "String", "T", "21"},
                      {"CLIENT_TEXT_NOTE", "说明", "String", "T", "26"}});
    auto d = designer<TSetClientFieldForm>(kClients);
    EXPECT_EQ(d->windowTitle(), "客户资料字段设置窗口");
    EXPECT_EQ(d->size(), QSize(809, 252));
    EXPECT_TRUE(d->HasDefinitions);
    // Slot 3 has no row and shows the caption for an undefined field. Button 22 shows the row
    // stored under 26.
    const std::pair<int, const char*> captions[] = {{1, "客户编号"}, {2, "客户名称"}, {3, "未定义"}, {5, "电话"}, {7, "生日"},
                                                    {8, "客户类别"}, {12, "行业"}, {20, "额度"}, {21, "地址"}, {22, "说明"}};
    for (auto [n, caption] : captions)
        EXPECT_EQ(d->SpeedButton(n)->text(), QString::fromUtf8(caption)) << n;
    EXPECT_FALSE(d->SpeedButton(1)->isEnabled());
    EXPECT_FALSE(d->SpeedButton(2)->isEnabled());
    EXPECT_EQ(d->SpeedButton(22)->geometry(), QRect(0, 130, 65, 20));
    // The grid has four columns, at 63, 264, 465 and 666, and rows 20 apart starting at 10. Slot 7
    // has 6 slots before it: 6 % 4 = 2 gives left 465, and 6 / 4 = 1 gives top 10 + 20 = 30.
    // Address and note take a full row each below the grid.
    expectPlaced(*d, {{"QZDBEdit_CLIENT_ID", {63, 10, 135, 20}, 1},
                      {"QZDBEdit_CLIENT_NAME", {264, 10, 135, 20}, 2},
                      {"QZDBEdit_CLIENT_PHONE", {63, 30, 135, 20}, 5},
                      {"QZDBComboEdit_DATE_FIELD2", {465, 30, 135, 20}, 7},
                      {"QZDBComboEdit_CLIENT_KIND_NAME", {666, 30, 135, 20}, 8},
                      {"QZDBComboEdit_TEXT_FIELD3", {666, 50, 135, 20}, 12},
                      {"QZDBEdit_NUMBER_FIELD2", {666, 90, 135, 20}, 20},
                      {"QZDBEdit_CLIENT_ADD", {63, 110, 738, 20}, 21},
                      {"QZDBEdit_TEXT_NOTE", {63, 130, 738, 20}, 22}});
    // One editor for each of the nine stored rows.
    EXPECT_EQ(visibleEditors(*d).size(), 9);
    // A text column has a typed and a picked editor. This row is picked, so the typed one is
    // parked at 1000, outside the panel, and is not among the nine visible.
    EXPECT_EQ(d->Panel3->findChild<QWidget*>("QZDBEdit_TEXT_FIELD3")->y(), 1000);
    const auto* kind = d->Preview().editor("QZDBComboEdit_CLIENT_KIND_NAME");
    EXPECT_TRUE(kind->tabStop);
    // The client kind can be reached by tab and is enabled, but unlike the date editor it is not
    // among the raised ones.
    EXPECT_FALSE(d->Preview().raised.contains("QZDBComboEdit_CLIENT_KIND_NAME"));
    EXPECT_TRUE(d->Preview().raised.contains("QZDBComboEdit_DATE_FIELD2"));
    EXPECT_TRUE(d->Panel3->findChild<QWidget*>("QZDBComboEdit_CLIENT_KIND_NAME")->isEnabled());
}

// Every editor of the grid stands in the preview where the client editor puts
// it (the lefts 63, 264, 465 and 666), over the seeded rows and over rows that
// put the client kind in each column.
TEST_F(ClientQuotationFields, ClientPreviewStandsWhereTheClientEditorDoes)
{
    // Positions are keyed by the bound column and not by the widget's name, so that the two panels
    // can be compared. Children that are no IQZControl give a null cast and drop out.
    auto placed = [](const QWidget* panel) {
        std::map<QString, QPoint> at;
        for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            // The catalogue's columns of the grid: the address and note rows move up in the editor.
            if (auto* c = dynamic_cast<IQZControl*>(w); c && w->isVisibleTo(panel) && ClientKind().column(c->BoundField())
                && c->BoundField() != QLatin1String("CLIENT_ADD") && c->BoundField() != QLatin1String("CLIENT_TEXT_NOTE"))
                at[c->BoundField()] = w->pos();
        return at;
    };
    // The empty entry stands for the seeded rows. Slot 7 falls in the third column (6 % 4 = 2,
    // left 465), slot 8 in the fourth and slot 6 in the second.
    for (const char* kindSlot : {"", "7", "8", "6"}) {
        SCOPED_TRACE(kindSlot);
        if (*kindSlot)
            define(kClients, {{"CLIENT_ID", "客户编号", "String", "T", "1"},
                              {"CLIENT_NAME", "客户名称", "String", "T", "2"},
                              {"CLIENT_DATE_FIELD2", "生日", "Date", "D", "3"},
                              {"CLIENT_NUMBER_FIELD2", "额度", "Float", "T", "4"},
                              {"CLIENT_TEXT_FIELD1", "甲", "String", "DT", "11"},
                              {"CLIENT_TEXT_FIELD2", "乙", "String", "T", "12"},
                              {"CLIENT_KIND_NAME", "客户类别", "String", "DT", kindSlot}});
        else
            ASSERT_TRUE(qz::SeedClientDefinitions(db()));
        auto d = designer<TSetClientFieldForm>(kClients);
        QFrame frame;
        const qz::ClientPanel editor = qz::buildClientPanel(&frame, qz::ClientEditorLayout(), nullptr);
        // The editor is laid out from the same table the designer has just read, so a difference
        // in position can only come from the two layouts.
        qz::layoutClientPanel(editor, qz::ClientEditorLayout(), loadDefinitions(db(), kClients), nullptr);
        const auto preview = placed(d->Panel3), edited = placed(editor.FieldPanel);
        // Without this count, two empty maps would compare equal and the test would pass having
        // compared nothing.
        EXPECT_EQ(preview.size(), 7u);
        EXPECT_EQ(preview, edited);
    }
}

// The address shows the input mode of its stored kind, locked: the seeded
// pick list stays one through an OK, which writes nothing unless the name
// changed; a typed address stays typed.
TEST_F(ClientQuotationFields, TheAddressKeepsItsStoredKind)
{
    ASSERT_TRUE(qz::SeedClientDefinitions(db()));
    auto d = designer<TSetClientFieldForm>(kClients);
    // The snapshot is taken with the designer already open, so the later comparison covers just
    // what the dialog does.
    const QStringList seeded = stored(kClients);
    QString mode;
    // Reads the mode box before the dialog is answered, so it shows the state at opening and not
    // the effect of the OK.
    auto noteMode = [&mode](TQZSelectFieldForm& f) {
        mode = f.QZComboBox2->currentText() + (f.QZComboBox2->isEnabled() ? " free" : " locked");
    };
    seam.clear();
    // OK is pressed with the name untouched. The checks below expect no message, the same rows and
    // FieldsChanged still false.
    fielddefstest::answerNextDialog(seam, [](TQZSelectFieldForm& f) { QTest::mouseClick(f.Button_ok, Qt::LeftButton); }, noteMode);
    d->SpeedButton(21)->click();
    EXPECT_EQ(mode, kSelectedInput + " locked");
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
    EXPECT_EQ(stored(kClients), seeded);
    EXPECT_FALSE(d->FieldsChanged);

    // Only the name changes here. The row must keep kind DT, which shows that the save takes over
    // the stored kind and does not fall back to typed input.
    fielddefstest::answerNextDialog(seam, save("地址"));
    d->SpeedButton(21)->click();
    EXPECT_TRUE(stored(kClients).contains("CLIENT_ADD 地址 DT 21"));
    EXPECT_TRUE(d->FieldsChanged);

    // The kind is changed in the table while the designer stays open. The next click must already
    // show typed input, so the dialog cannot rely on the kind seen at the earlier clicks.
    db().exec("UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_FIND_TYPE = 'T' WHERE FIELD_NAME = 'CLIENT_ADD'");
    fielddefstest::answerNextDialog(seam, save("住址"), noteMode);
    d->SpeedButton(21)->click();
    // The variable still held the picked mode from the first dialog, so this also fails if the
    // dialog never opened.
    EXPECT_EQ(mode, kTypedInput + " locked");
    EXPECT_TRUE(stored(kClients).contains("CLIENT_ADD 住址 T 21"));
}

// With no rows the client designer shows sample captions and four sample editors but writes
// nothing; a row appears only when a dialog is saved.
TEST_F(ClientQuotationFields, ClientPreviewOfAnEmptyTableIsASampleOnly)
{
    define(kClients, {});
    auto d = designer<TSetClientFieldForm>(kClients);
    EXPECT_FALSE(d->HasDefinitions);
    QStringList captions;
    for (int n = 1; n <= 22; ++n)
        captions << d->SpeedButton(n)->text();
    QStringList expected{"厂商编号", "厂商名称", "未定义", "未定义", "往来日期", "联系人员", "联系电话", "邮编"};
    // Eight captions are listed and the rest of the 20 grid slots are undefined. Address and note
    // follow as 21 and 22, matching the 22 buttons read above.
    while (expected.size() < 20)
        expected << "未定义";
    EXPECT_EQ(captions, expected << "厂商地址" << "备注");
    // The sample captions in slots 5 to 8 have no editor behind them; only number, name, address
    // and note do.
    EXPECT_EQ(visibleEditors(*d),
              (QStringList{"QZDBEdit_CLIENT_ADD", "QZDBEdit_CLIENT_ID", "QZDBEdit_CLIENT_NAME", "QZDBEdit_TEXT_NOTE"}));
    EXPECT_EQ(d->Preview().editor("QZDBEdit_CLIENT_ADD")->column, "CLIENT_ADD");
    EXPECT_TRUE(stored(kClients).isEmpty());

    // Two saves into slot 3 leave one row; the address and note buttons hand
    // their proposals with their own slot numbers.
    QStringList handed;
    QString h;
    nextDialog(save("甲", "1字符字段"), &h);
    d->SpeedButton(3)->click();
    handed << h;
    // The slot now holds 1字符字段, and the dialog moves it to 2字符字段. The earlier column's row has to
    // go, or slot 3 would be defined twice.
    nextDialog(save("乙", "2字符字段"), &h);
    d->SpeedButton(3)->click();
    handed << h;
    nextDialog(save("地址"), &h);
    d->SpeedButton(21)->click();
    handed << h;
    // This step does nothing, so the dialog closes without a save. The proposal is still recorded,
    // but no note row may appear in the table below.
    nextDialog([](TQZSelectFieldForm&) {}, &h);
    d->SpeedButton(22)->click();
    handed << h;
    // Button 22 hands over slot number 26, the number under which the note is stored, while button
    // 21 hands over its own number.
    EXPECT_EQ(handed, (QStringList{"  3 free", "CLIENT_TEXT_FIELD1 甲 3 free", "CLIENT_ADD 厂商地址 21 locked",
                                   "CLIENT_TEXT_NOTE 备注 26 locked"}));
    EXPECT_EQ(stored(kClients), (QStringList{"CLIENT_ADD 地址 T 21", "CLIENT_TEXT_FIELD2 乙 T 3"}));
    EXPECT_TRUE(d->FieldsChanged);
    EXPECT_EQ(d->SpeedButton(3)->text(), "乙");
    EXPECT_EQ(d->SpeedButton(21)->text(), "地址");

    // Number and name open nothing.
    const std::size_t modals = seam.modalTitles.size();
    // Dialogs were opened earlier in this test, so the count is compared with the one taken just
    // before and not with zero.
    d->SpeedButton(1)->click();
    d->SpeedButton(2)->click();
    EXPECT_EQ(seam.modalTitles.size(), modals);
}

// ---- the quotation dialog and designer

const std::vector<Row> kQuoteRows = {
    {"ENDPRODUCT_QUOTE_DATE", "报价日期", "Date", "D", "1"},   {"ENDPRODUCT_TYPE_NAME", "产品类别", "String", "BS", "2"},
    {"ENDPRODUCT_NAME", "产品名称", "String", "T", "3"},       {"ENDPRODUCT_STANDARD", "产品规格", "String", "T", "4"},
    {"ENDPRODUCT_UNIT", "单位", "String", "DT", "5"},          {"ENDPRODUCT_QUOTE_PRICE", "销售价格", "Float", "T", "6"},
    {"ENDPRODUCT_QUOTE_NUMBER", "销售数量", "Float", "T", "7"}, {"ENDPRODUCT_TEXT_NOTE", "备注", "String", "T", "21"},
};

TEST_F(ClientQuotationFields, QuotationDialogSaves)
{
    struct Case {
        const char* what;
        const char* order;
        const char* choice;
        int mode;
        const char* message;
        // This row is added to those present before the save; with null the table has to be
        // unchanged.
        const char* after; // the chosen column's row afterwards (null: none)
    } cases[] = {
        {"the quote date elsewhere", "5", "报价日期字段", -1, "第一个字段才能是\"报价日期字段\"", nullptr},
        {"the note elsewhere", "3", "报价备注字段", -1, "最后一个字段才能是\"报价备注字段\"", nullptr},
        {"the note at the end of the grid", "20", "报价备注字段", -1, "最后一个字段才能是\"报价备注字段\"", nullptr},
        {"the unit is always picked", "8", "产品单位字段", 0, nullptr, "ENDPRODUCT_UNIT 新 DT 8"},
        {"a date field", "8", "1日期字段", -1, nullptr, "ENDPRODUCT_DATE_FIELD1 新 D 8"},
        {"a text field typed", "8", "2字符字段", 0, nullptr, "ENDPRODUCT_TEXT_FIELD2 新 T 8"},
        {"a text field picked", "8", "2字符字段", 1, nullptr, "ENDPRODUCT_TEXT_FIELD2 新 DT 8"},
        {"a number never picked", "8", "1数据字段", 1, nullptr, "ENDPRODUCT_NUMBER_FIELD1 新 T 8"},
        {"the name stands elsewhere", "8", "产品名称字段", -1, "该字段已被定义为：产品名称\r\n不能重复定义", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Row> rows = kQuoteRows;
        // The unit is the fifth entry of kQuoteRows, at index 4. Reordering that list would remove
        // another row here and make the unit case fail as a duplicate.
        rows.erase(rows.begin() + 4); // the unit free to be placed anew
        define(kQuotes, rows);
        seam.clear();
        const QStringList before = stored(kQuotes);
        auto d = opened<TSelectClientEndproductFieldForm>("", "", "", c.order);
        d->QZEdit1->setText("新");
        d->QZComboBox1->setEditText(QString::fromUtf8(c.choice));
        // The mode box is changed only where the chosen column leaves it free. The number case
        // asks for picked input and still expects kind T, and the unit case asks for typed input
        // and expects DT.
        if (c.mode >= 0 && d->QZComboBox2->isEnabled())
            d->QZComboBox2->setCurrentIndex(c.mode);
        QTest::mouseClick(d->Button_ok, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        QStringList expected = before;
        if (c.after) {
            expected << QString::fromUtf8(c.after);
            // The new row is appended at the end, while stored() returns sorted lines, so the
            // expectation has to be sorted again.
            expected.sort();
        }
        EXPECT_EQ(stored(kQuotes), expected);
    }

    // The product name keeps its column and its typed input.
    define(kQuotes, kQuoteRows);
    // All eight rows are back at this point, and the dialog opens on a row that exists, so OK
    // renames it in place and does not count its own column as a duplicate.
    auto name = opened<TSelectClientEndproductFieldForm>("ENDPRODUCT_NAME", "产品名称", "T", "3");
    EXPECT_FALSE(name->QZComboBox1->isEnabled());
    EXPECT_FALSE(name->QZComboBox2->isEnabled());
    EXPECT_EQ(name->QZComboBox2->currentText(), kTypedInput);
    name->QZEdit1->setText("品名");
    QTest::mouseClick(name->Button_ok, Qt::LeftButton);
    EXPECT_TRUE(stored(kQuotes).contains("ENDPRODUCT_NAME 品名 T 3"));
}

TEST_F(ClientQuotationFields, QuotationDesignerSlotOneTwoAndTheNote)
{
    define(kQuotes, kQuoteRows);
    auto d = designer<TSetClientEndproductFieldForm>(kQuotes);
    EXPECT_EQ(d->windowTitle(), "销售产品报价字段设置窗口");
    EXPECT_EQ(d->size(), QSize(809, 244));
    // The product type is shown, greyed, and never opened.
    EXPECT_EQ(d->SpeedButton(2)->text(), "产品类别");
    EXPECT_FALSE(d->SpeedButton(2)->isEnabled());
    // In Qt, click() on a disabled button does nothing. No dialog has been opened in this test
    // yet, so the list of titles must be empty.
    d->SpeedButton(2)->click();
    EXPECT_TRUE(seam.modalTitles.empty());

    // Slot 1 holds the quote date; its column box is free and its name may be cleared.
    QString h;
    // The steps from here to the colour column build on each other: each click opens on what the
    // previous one left in slot 1.
    nextDialog(save(""), &h);
    d->SpeedButton(1)->click();
    EXPECT_EQ(h, "ENDPRODUCT_QUOTE_DATE 报价日期 1 free");
    // Eight rows less the quote date leave seven.
    EXPECT_EQ(stored(kQuotes).size(), 7);
    EXPECT_FALSE(stored(kQuotes).join(' ').contains("ENDPRODUCT_QUOTE_DATE"));
    EXPECT_EQ(d->SpeedButton(1)->text(), "未定义");
    EXPECT_TRUE(d->FieldsChanged);

    // Without a row slot 1 proposes the quote date.
    nextDialog(save("报价日"), &h);
    d->SpeedButton(1)->click();
    // The row is gone, so the column and the caption 报价日期 come from the proposal, not from the
    // table. The result looks the same as at the first opening.
    EXPECT_EQ(h, "ENDPRODUCT_QUOTE_DATE 报价日期 1 free");
    EXPECT_TRUE(stored(kQuotes).contains("ENDPRODUCT_QUOTE_DATE 报价日 D 1"));
    EXPECT_EQ(db().scalar("SELECT FIELD_TYPE || '/' || FIELD_WIDTH FROM SYS_CENDPRODUCT_FIELD_TABLE "
                          "WHERE FIELD_NAME = 'ENDPRODUCT_QUOTE_DATE'")
                  .toString(),
              "Date/10");
    EXPECT_EQ(d->SpeedButton(1)->text(), "报价日");

    // Slot 1 takes another column in its place, and then opens on the column it shows.
    nextDialog(save("颜色", "1字符字段"), &h);
    d->SpeedButton(1)->click();
    EXPECT_EQ(h, "ENDPRODUCT_QUOTE_DATE 报价日 1 free");
    EXPECT_TRUE(stored(kQuotes).contains("ENDPRODUCT_TEXT_FIELD1 颜色 DT 1")); // the date's mode kept
    EXPECT_FALSE(stored(kQuotes).join(' ').contains("ENDPRODUCT_QUOTE_DATE"));
    EXPECT_EQ(d->SpeedButton(1)->text(), "颜色");
    // With a text column stored in slot 1, the dialog must open on that column. The quote date is
    // proposed only while the slot has no row.
    nextDialog([](TQZSelectFieldForm&) {}, &h);
    d->SpeedButton(1)->click();
    EXPECT_EQ(h, "ENDPRODUCT_TEXT_FIELD1 颜色 1 free");

    // The note opens on its row, locked, with slot number 21.
    nextDialog([](TQZSelectFieldForm&) {}, &h);
    d->SpeedButton(21)->click();
    EXPECT_EQ(h, "ENDPRODUCT_TEXT_NOTE 备注 21 locked");
    // The product type in slot 2 has kept its kind BS through all the saves made around it.
    EXPECT_TRUE(stored(kQuotes).contains("ENDPRODUCT_TYPE_NAME 产品类别 BS 2"));
}

TEST_F(ClientQuotationFields, QuotationPreview)
{
    define(kQuotes, {});
    auto empty = designer<TSetClientEndproductFieldForm>(kQuotes);
    EXPECT_FALSE(empty->HasDefinitions);
    // Unlike the client designer, this one shows no sample: over an empty table the 21 buttons are
    // undefined and no editor is visible.
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(empty->SpeedButton(n)->text(), "未定义") << n;
    EXPECT_TRUE(visibleEditors(*empty).isEmpty());
    EXPECT_TRUE(empty->Label10->isVisible());

    // The quote date stored in slot 9 stands in its own slot 1, as the quotation windows show it.
    define(kQuotes, {{"ENDPRODUCT_TYPE_NAME", "产品类别", "String", "BS", "2"},
                     {"ENDPRODUCT_NAME", "名称", "String", "DT", "3"}, // only typed: read so
                     {"ENDPRODUCT_UNIT", "单位", "String", "DT", "5"},
                     {"ENDPRODUCT_QUOTE_DATE", "报价日期", "Date", "D", "9"},
                     {"ENDPRODUCT_TEXT_FIELD2", "颜色", "String", "DT", "20"},
                     {"ENDPRODUCT_TEXT_NOTE", "说明", "String", "T", "21"}});
    auto d = designer<TSetClientEndproductFieldForm>(kQuotes);
    // Slot 9 reads as undefined although a row is stored there, because the quote date is shown in
    // slot 1.
    const std::pair<int, const char*> captions[] = {{1, "报价日期"}, {2, "产品类别"}, {3, "名称"}, {5, "单位"},
                                                    {9, "未定义"},   {20, "颜色"},    {21, "说明"}};
    for (auto [n, caption] : captions)
        EXPECT_EQ(d->SpeedButton(n)->text(), QString::fromUtf8(caption)) << n;
    // The quote date is stored under 9, which would put it at left 63, top 50 (8 % 4 = 0, 8 / 4 =
    // 2). It is expected at top 10 with tab position 1. The fourth column starts at 668 here, not
    // at the client grid's 666, and the unit is 21 high.
    expectPlaced(*d, {{"QZDBComboEdit_ENDPRODUCT_TYPE_NAME", {264, 10, 135, 20}, 2},
                      {"QZDBComboEdit_ENDPRODUCT_UNIT", {63, 30, 135, 21}, 5},
                      {"QZDBComboEdit_ENDPRODUCT_QUOTE_DATE", {63, 10, 135, 20}, 1},
                      {"QZDBComboEdit_TEXT_FIELD2", {668, 90, 135, 20}, 20},
                      {"QZDBEdit_TEXT_NOTE", {63, 109, 740, 20}, 21}});
    // Six rows give six editors. The product name is stored as DT but read as typed, and it still
    // counts.
    EXPECT_EQ(visibleEditors(*d).size(), 6);
    // The product type is visible but cannot be used, matching its greyed button; the unit next to
    // it stays enabled.
    EXPECT_FALSE(d->Panel3->findChild<QWidget*>("QZDBComboEdit_ENDPRODUCT_TYPE_NAME")->isEnabled());
    EXPECT_TRUE(d->Panel3->findChild<QWidget*>("QZDBComboEdit_ENDPRODUCT_UNIT")->isEnabled());
    EXPECT_EQ(d->Panel3->findChild<QWidget*>("QZDBEdit_TEXT_FIELD2")->y(), 1000);
}

} // namespace
