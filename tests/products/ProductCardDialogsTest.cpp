// The product card found by bound values, its cost-price button by the
// currency right, the note window and the stock reminder switches.
#include "../component/FormsFixture.h"
#include "ProductAttachmentForms.h"
#include "ProductDialogs.h"
#include "ProductFieldDefaults.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "TEndProductForm.h"
#include "TQZDBComboEdit.h"
#include "TQZDBMemo.h"
#include "TQZFindForm.h"
#include "TShowEndProductForm.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Drives the product card, the note window and the stock reminder switches against a temporary
// database, with a scripted seam answering the dialogs they open. SetUp stores two products and
// opens two queries that the card borrows: the field definitions and the caller's rows. Card tests
// choose a rights string, get a shown card from card(), press its buttons and read the messages
// and dialogs the seam recorded. The note and switch tests build their windows directly and check
// what was stored. A handler has to be queued before the action that opens its dialog.
class ProductWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                 "ORDER_ID) VALUES ('001', 'G001', '电器', 1)"));
        // Both the number and the name of the first product hold an apostrophe, so a lookup that
        // pasted values into its SQL text would break on this row. The second product is plain and
        // serves as the next and last row.
        const struct {
            const char *record, *id, *name;
        } rows[] = {{"100000000001", "P'1", "O'Brien 冰箱"}, {"100000000002", "P2", "洗衣机"}};
        for (const auto& r : rows)
            db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                     "ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_COST_PRICE) VALUES (:R, '001', :I, :N, 'S', 7.5)"),
                      {{"R", QString::fromLatin1(r.record)}, {"I", QString::fromUtf8(r.id)}, {"N", QString::fromUtf8(r.name)}});
        // The definitions have to be in their table before the query below opens, because the card
        // is handed that already opened query.
        qz::SeedProductDefinitions(db());
        gProductCaptions.insert(QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("产品规格"));
        definitions.setDatabaseName(DbName());
        definitions.setSql(QStringLiteral("SELECT  *  FROM  SYS_ENDPRODUCT_FIELD_TABLE  ORDER BY FIELD_ORDER"));
        definitions.OpenData();
        // The caller's rows: a bill's lines naming the products.
        source.setDatabaseName(DbName());
        // Ordering by the record id makes the row order certain: first() lands on P'1 and one step
        // further is P2, the end.
        source.setSql(QStringLiteral("SELECT ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_TYPE_ID FROM "
                                     "BOM_ENDPRODUCT_TABLE ORDER BY ENDPRODUCT_RECORD_ID"));
        source.OpenData();
    }
    qz::Database& db() { return tmp.db(); }
    // Replaces the user's rights with one row before the form is created, so each card sees just
    // the string passed in. The seventh character is the currency right: "1111101" gives the
    // cost-price button, "1111100" does not. The card keeps pointers to the fixture's two queries,
    // so they must be set before show() and must outlive the card.
    std::unique_ptr<TShowEndProductForm> card(const char* rights)
    {
        db().exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE"));
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QString::fromLatin1(rights));
        auto c = std::make_unique<TShowEndProductForm>();
        c->FieldDefinitions = &definitions;
        c->SourceQuery = &source;
        c->show();
        return c;
    }
    // The cost-price button is drawn and can be pressed.
    static bool priceButton(TShowEndProductForm& c)
    {
        // A missing editor, a width of 1 or less, or a disabled button all count as no cost-price
        // button.
        auto* sell = qobject_cast<TQZDBComboEdit*>(c.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_SELL_PRICE")));
        return sell && sell->ButtonWidth() > 1 && sell->button()->isEnabled();
    }

    // Declared first and so destroyed last: the queries below go away while the database still
    // exists.
    TempDatabase tmp;
    ScriptedSeam seam;
    TQZQuery definitions, source;
};

TEST_F(ProductWindows, CardFindsAQuotedNameAndWalksTheCallersRows)
{
    source.first();
    auto c = card("1111101");
    // Stops the test here if the product was not found, since the following lines read fields of
    // that row; the recorded messages are printed to show why.
    ASSERT_EQ(c->QyMaster->recordCount(), 1) << seam.texts().join('|').toStdString();
    EXPECT_EQ(c->QyMaster->fieldByName(QStringLiteral("ENDPRODUCT_NAME"))->asString(), QStringLiteral("O'Brien 冰箱"));
    EXPECT_EQ(c->Label240->text(), QStringLiteral("电器"));
    EXPECT_TRUE(priceButton(*c));
    EXPECT_FALSE(c->button_edit->isVisible());

    qz::guarded([&] { c->button1_nextClick(); });
    EXPECT_EQ(c->QyMaster->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString(), QStringLiteral("P2"));
    EXPECT_TRUE(priceButton(*c)); // after every load, not only the first
    // Drops earlier messages, so the list compared below holds only what the step past the last
    // row says. That step must also leave P2 on the card.
    seam.clear();
    qz::guarded([&] { c->button1_nextClick(); });
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
    EXPECT_EQ(c->QyMaster->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString(), QStringLiteral("P2"));

    // The cost price is shown read-only.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& price = dynamic_cast<TCostPriceForm&>(d);
        price.show();
        EXPECT_EQ(price.QZEdit1->text(), QStringLiteral("7.5"));
        EXPECT_TRUE(price.QZEdit1->isReadOnly());
        return 0;
    });
    c->ShowCostPrice();
    // An empty queue proves that the dialog did open and used up its handler.
    EXPECT_TRUE(seam.modalHandlers.empty());
}

TEST_F(ProductWindows, NoCostPriceWithoutTheCurrencyRight)
{
    auto c = card("1111100");
    EXPECT_FALSE(priceButton(*c));
    c->ShowCostPrice();
    // No handler is queued here; the absence of a recorded title shows that calling the method
    // directly opens nothing either.
    EXPECT_TRUE(seam.modalTitles.empty());
}

TEST_F(ProductWindows, CardShowsTheNoteAndThePicturesOnly)
{
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, ENDPRODUCT_RECORD_ID, "
                             "PICTURE_TITLE_NAME, PICTURE_ORDER) VALUES ('H240101000001', '100000000001', 'a.jpg', 1)"));
    source.first();
    auto c = card("1111111");
    ASSERT_TRUE(c->SpeedButton1->isEnabled());
    // Starts at -1 so that a handler that never ran cannot be mistaken for an empty picture list.
    int rows = -1;
    seam.modalHandlers.push_back([&rows](QDialog& d) {
        auto& pictures = dynamic_cast<TSelectEndproductPictureForm&>(d);
        pictures.show();
        rows = pictures.Query->recordCount();
        // These stay disabled although the rights string is all ones: opened from the card, the
        // pictures can only be looked at.
        for (QPushButton* b : {pictures.button_add, pictures.button_edit, pictures.button_delete})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(c->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(rows, 1);
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& note = dynamic_cast<TSetEndProductNoteForm&>(d);
        note.show();
        EXPECT_FALSE(note.button_edit->isEnabled());
        EXPECT_FALSE(note.button_delete->isEnabled());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(c->SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(seam.modalHandlers.empty());
    EXPECT_TRUE(c->SpeedButton1->isEnabled() && c->SpeedButton2->isEnabled());
}

TEST_F(ProductWindows, NoteRowMadeOnFirstEditAndReadOnlyWithoutTheEditRight)
{
    // Each call builds a new window, so the returned memo text also shows what an earlier call
    // stored. The edit handler is called directly because a disabled button takes no click;
    // without the right the query does not enter editing and the text is never written.
    auto drive = [this](bool edit, const QString& text) {
        TSetEndProductNoteForm note;
        note.ProductRecordId = QStringLiteral("100000000001");
        note.Rights.Add = note.Rights.Edit = edit; // as the product list hands them over
        note.show();
        EXPECT_EQ(note.button_edit->isEnabled(), edit);
        qz::guarded([&] { note.button_editClick(); });
        if (note.Query->editing()) {
            note.Query->fieldByName(QStringLiteral("ENDPRODUCT_NOTE"))->setAsString(text);
            qz::guarded([&] { note.button_saveClick(); });
        }
        return note.QZDBMemo1->toPlainText();
    };
    drive(true, QStringLiteral("第一版"));
    EXPECT_EQ(drive(true, QStringLiteral("第二版")), QStringLiteral("第二版"));
    // Two saves leave one row: the first inserted the note, the second changed it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_NOTE_TABLE")).toInt(), 1);
    EXPECT_EQ(drive(false, QStringLiteral("改不了")), QStringLiteral("第二版"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ENDPRODUCT_NOTE FROM QZ_ENDPRODUCT_NOTE_TABLE")).toString(), QStringLiteral("第二版"));
}

// "编辑" writes the first note under the add right and changes a note under
// the edit right: the button follows the right its click needs, and a call
// of the handler without it is refused by that right alone.
TEST_F(ProductWindows, TheNotesEditFollowsTheAddRightForAFirstNoteAndTheEditRightAfter)
{
    const struct {
        bool noted, add, edit;
        bool offered;
        const char* told; // empty: the note is written
    } cases[] = {
        {false, true, false, true, ""},
        {false, false, true, false, "您没有增加权限，不能增加记录"},
        {true, false, true, true, ""},
        {true, true, false, false, "您没有修改权限，不能修改记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "noted " << c.noted << " add " << c.add << " edit " << c.edit);
        // The cases share one database, so the note left by the previous case has to go first.
        db().exec(QStringLiteral("DELETE FROM QZ_ENDPRODUCT_NOTE_TABLE"));
        if (c.noted)
            db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_NOTE_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_NOTE) "
                                     "VALUES ('100000000001', '旧说明')"));
        TSetEndProductNoteForm note;
        note.ProductRecordId = QStringLiteral("100000000001");
        note.Rights.Add = c.add;
        note.Rights.Edit = c.edit;
        // Held constant, so the outcome of a case depends only on the add and edit rights and on
        // whether a note exists.
        note.Rights.Delete = true;
        note.show();
        EXPECT_EQ(note.button_edit->isEnabled(), c.offered);
        seam.clear();
        if (c.offered)
            QTest::mouseClick(note.button_edit, Qt::LeftButton);
        else
            qz::guarded([&] { note.button_editClick(); });
        // With no message the join gives an empty string, which matches the empty text of the
        // allowed cases.
        EXPECT_EQ(seam.texts().join('|'), QString::fromUtf8(c.told));
        if (note.Query->editing()) {
            note.Query->fieldByName(QStringLiteral("ENDPRODUCT_NOTE"))->setAsString(QStringLiteral("新说明"));
            QTest::mouseClick(note.button_save, Qt::LeftButton);
        }
        const QString stored = db().scalar(QStringLiteral("SELECT ENDPRODUCT_NOTE FROM QZ_ENDPRODUCT_NOTE_TABLE")).toString();
        // A refused case keeps what was there: the old note, or, with no row at all, an empty
        // string. For example, noted with only the add right still reads "旧说明".
        EXPECT_EQ(stored, *c.told ? (c.noted ? QStringLiteral("旧说明") : QString()) : QStringLiteral("新说明"));
        // The seam was not cleared since the click, so this also shows that saving added no
        // message.
        EXPECT_TRUE(seam.texts().join('|') == QString::fromUtf8(c.told)) << seam.texts().join('|').toStdString();
    }
}

TEST_F(ProductWindows, StockSwitchesAreStoredAndTheWarningFollowsTheThird)
{
    // The flag is global: it is set to false here so that the change can be seen, and again at the
    // end so that later tests do not inherit it.
    gStockWarning = false;
    TSetEndproductMaxMinNumberForm switches;
    switches.show();
    EXPECT_FALSE(switches.CheckBox2->isChecked());
    switches.CheckBox5->setChecked(true);
    switches.CheckBox2->setChecked(true);
    switches.reject(); // Esc stores them too
    EXPECT_TRUE(gStockWarning);
    EXPECT_TRUE(AutoIdEnabled(QStringLiteral("启动最小库存提醒")));
    // The reminder that was not ticked must stay off, which shows that the switches are stored one
    // by one.
    EXPECT_FALSE(AutoIdEnabled(QStringLiteral("启动最大库存提醒")));
    EXPECT_TRUE(AutoIdEnabled(QStringLiteral("启动出库大于库存提醒")));
    gStockWarning = false;
}

} // namespace
