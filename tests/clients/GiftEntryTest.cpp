// Entering gifts: the money rules between the three money boxes, the gift
// number (typed, generated, refused when taken), the catalogue pick, the entry
// editor opened from the gift list, and the client list's gift button.
#include "ClientAttachmentForms.h"
#include "GiftEditPanel.h"
#include "GiftRecords.h"
#include "GiftsFixture.h"
#include "QZNamedParams.h"
#include "TClientForm.h"
#include "TClientGiftForm.h"
#include "TDateForm.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZFindForm.h"
#include "TSelectClientForm.h"
#include "TSelectClientGiftShowEditForm.h"
#include "TSelectGiftNameForm.h"
#include "TShowCardGiftForm.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using giftstest::GiftBook;

namespace {

// Windows are opened for one client and driven with real key presses and clicks, because the money
// rules depend on which box has the focus. Results are read from the query's current record or
// from the table, not from the boxes.
class GiftEntry : public GiftBook {
protected:
    // The gifts window of client R1, shown and active so that boxes take the focus.
    std::unique_ptr<TShowCardGiftForm> openClient(const char* recordId = "R1")
    {
        // The window gets only a raw pointer to this query, so the fixture owns it and it does not
        // end with this function.
        clients = std::make_unique<qz::Query>();
        clients->setDatabaseName(DbName());
        clients->setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :R"));
        clients->setParam(QStringLiteral("R"), QString::fromLatin1(recordId));
        clients->open();
        auto w = std::unique_ptr<TShowCardGiftForm>(TQZForm::Create<TShowCardGiftForm>());
        // Set before the window is shown, since the list it opens with is this client's gifts.
        w->ClientQuery = clients.get();
        show(*w);
        return w;
    }
    // The function returns void because ASSERT_TRUE needs that. A failure leaves only this helper,
    // and the calling test goes on.
    static void show(QWidget& w)
    {
        w.show();
        w.activateWindow();
        // Qt gives a box the focus only in the active window. Without this wait the rules tied to
        // the focus would not act, or only sometimes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Takes Latin text only; Chinese values go through basedatatest::type. Selecting everything
    // first makes the new text replace the old.
    static void type(QLineEdit* box, const char* text)
    {
        box->setFocus();
        box->selectAll();
        // Typing an empty string would send no key at all, so an empty text is a Backspace on the
        // selection, which clears the box.
        if (*text)
            QTest::keyClicks(box, QString::fromLatin1(text));
        else
            QTest::keyClick(box, Qt::Key_Backspace);
    }
    // Answers the catalogue with its first row.
    void pickFirstGift()
    {
        // Nothing is located first, so OK takes the row the catalogue opens on. The tests that use
        // this have a single gift in the table.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& picker = dynamic_cast<TSelectGiftNameForm&>(d);
            picker.show();
            QTest::mouseClick(picker.button_Ok, Qt::LeftButton);
            return picker.result();
        });
    }
    QString field(TShowCardGiftForm& w, const char* name) { return w.Query->fieldByName(QString::fromLatin1(name))->asString(); }

    std::unique_ptr<qz::Query> clients;
};

TEST_F(GiftEntry, MoneyRulesFollowTheBoxBeingTyped)
{
    struct Case {
        const char *price, *quantity, *value; // typed in this order, empty = not typed
        const char *wantPrice, *wantValue;
    };
    // 0.125 x 3 = 0.375 becomes 0.38. 10 / 3 gives 3.33, and the value stays 10 although 3.33 x 3
    // is 9.99: the price must not be multiplied back. 100 / 7 = 14.2857 becomes 14.29. In the last
    // row the quantity is 0, so there is nothing to divide by and the typed price 5 is emptied.
    const Case cases[] = {
        {"12.5", "3", "", "12.5", "37.5"},  // value := price x quantity
        {"0.125", "3", "", "0.125", "0.38"}, // rounded to 2 decimals
        {"", "3", "10", "3.33", "10"},       // price := value / quantity; the typed value stays
        {"", "7", "100", "14.29", "100"},
        {"5", "0", "10", "", "10"},          // no quantity: the price is emptied
    };
    auto w = openClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price + std::string("|") + c.quantity + "|" + c.value);
        QTest::mouseClick(w->button_add, Qt::LeftButton);
        ASSERT_TRUE(w->Query->editing());
        // A price that is not typed is skipped and not cleared, so the price rule is not set off
        // by an empty entry.
        if (*c.price)
            type(w->Panel->QZDBEdit2, c.price);
        type(w->Panel->QZDBEdit3, c.quantity);
        if (*c.value)
            type(w->Panel->QZDBEdit4, c.value);
        w->Panel->QZDBEdit18->setFocus(); // leaving the box writes it
        EXPECT_EQ(field(*w, "GIFT_PRICE"), QString::fromLatin1(c.wantPrice));
        EXPECT_EQ(field(*w, "GIFT_MONEY"), QString::fromLatin1(c.wantValue));
        // Cancelling drops the row, so each case starts from a new one and not from the amounts of
        // the case before.
        QTest::mouseClick(w->button_cancel, Qt::LeftButton);
    }

    // The quantity rule acts only while its box has the focus.
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    type(w->Panel->QZDBEdit2, "2");
    w->Panel->QZDBEdit18->setFocus();
    // The text is set while another box has the focus, so the value stays 0. Typing the same 4
    // into the focused box then gives 2 x 4 = 8.
    w->Panel->QZDBEdit3->setText(QStringLiteral("4"));
    EXPECT_EQ(field(*w, "GIFT_MONEY"), QStringLiteral("0"));
    type(w->Panel->QZDBEdit3, "4");
    EXPECT_EQ(field(*w, "GIFT_MONEY"), QStringLiteral("8"));

    // A catalogue gift brings name and price, and the value follows the quantity entered.
    db().exec(QStringLiteral("INSERT INTO QZ_GIFT_NAME_TABLE (GIFT_NAME, GIFT_PRICE) VALUES ('茶叶', 12.5)"));
    pickFirstGift();
    QTest::mouseClick(w->Panel->QZDBComboEdit13->button(), Qt::LeftButton);
    EXPECT_EQ(field(*w, "GIFT_NAME"), QStringLiteral("茶叶"));
    EXPECT_EQ(field(*w, "GIFT_PRICE"), QStringLiteral("12.5"));
    // The quantity 4 is still in the row, so the new price gives 12.5 x 4 = 50 in place of the
    // earlier 8.
    EXPECT_EQ(field(*w, "GIFT_MONEY"), QStringLiteral("50"));
    EXPECT_EQ(w->focusWidget(), w->Panel->QZDBEdit2);
    QTest::mouseClick(w->button_cancel, Qt::LeftButton);
}

// A gift is given at least once: a smaller or negative quantity is refused
// before anything is written, with the focus on the quantity.
TEST_F(GiftEntry, QuantitiesBelowOneAreRefused)
{
    auto w = openClient();
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    // Number, name and price are filled in first, so the quantity is the only thing left to
    // refuse.
    type(w->Panel->QZDBEdit1, "200");
    type(w->Panel->QZDBComboEdit13, "Tea");
    type(w->Panel->QZDBEdit2, "88.8");
    // 0.5 is above zero and still refused, which puts the limit at 1 and not at zero.
    for (const char* quantity : {"-2", "0", "0.5"}) {
        type(w->Panel->QZDBEdit3, quantity);
        seam.clear();
        QTest::mouseClick(w->button_save, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"赠送数量不能小于1"}) << quantity;
        EXPECT_TRUE(w->Query->editing());
        EXPECT_EQ(w->focusWidget(), w->Panel->QZDBEdit3);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_GIFT_TABLE"), QStringLiteral("0"));
    // Exactly 1 is accepted. The row was still in edit, so only the quantity is typed again, and
    // the value is 1 x 88.8.
    type(w->Panel->QZDBEdit3, "1");
    seam.clear();
    QTest::mouseClick(w->button_save, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT GIFT_NUMBER || '|' || GIFT_MONEY FROM QZ_CLIENT_GIFT_TABLE"), QStringLiteral("1|88.8"));
}

TEST_F(GiftEntry, EnterInTheDateAndGiftBoxesPicksOnlyWhenItShould)
{
    db().exec(QStringLiteral("INSERT INTO QZ_GIFT_NAME_TABLE (GIFT_NAME, GIFT_PRICE) VALUES ('茶叶', 12.5)"));
    auto w = openClient();
    GiftEditPanel& p = *w->Panel;
    // The handlers answer through this flag: true keeps the focus in the box, false lets it move
    // on.
    bool keep = false;
    p.QZDBComboEdit1Select(keep); // browsing: nothing is asked
    EXPECT_TRUE(seam.modalTitles.empty());
    QTest::mouseClick(w->button_add, Qt::LeftButton);

    // A chosen date is stored and lets the focus move on; a cancelled pick keeps it.
    seam.modalHandlers.push_back([](QDialog& d) {
        dynamic_cast<TDateForm&>(d).SetCalendarDate(QDate(2024, 3, 8));
        return int(qz::ui::Ok);
    });
    p.QZDBComboEdit1Select(keep);
    EXPECT_FALSE(keep);
    EXPECT_EQ(field(*w, "GIFT_DATE"), QStringLiteral("2024-03-08"));
    // No handler is queued for this pick. The flag was false before, so true can only come from
    // the cancelled dialog, and the date chosen earlier has to stay.
    p.QZDBComboEdit1Select(keep); // the default answer cancels
    EXPECT_TRUE(keep);
    EXPECT_EQ(field(*w, "GIFT_DATE"), QStringLiteral("2024-03-08"));

    // Enter asks the catalogue only for an empty name box.
    const size_t asked = seam.modalTitles.size();
    basedatatest::type(p.QZDBComboEdit13, QStringLiteral("自带礼品"));
    keep = true;
    p.QZDBComboEdit13Select(keep);
    EXPECT_EQ(seam.modalTitles.size(), asked);
    // A single blank counts as an empty name, so the catalogue is asked.
    basedatatest::type(p.QZDBComboEdit13, QStringLiteral(" "));
    pickFirstGift();
    // Reset so that the true below comes from this call. A chosen gift keeps the focus from moving
    // on, while a chosen date lets it go.
    keep = false;
    p.QZDBComboEdit13Select(keep);
    EXPECT_TRUE(keep);
    EXPECT_EQ(field(*w, "GIFT_NAME"), QStringLiteral("茶叶"));
    QTest::mouseClick(w->button_cancel, Qt::LeftButton);
}

TEST_F(GiftEntry, NumbersAreTypedOrCountedAndNeverTakenTwice)
{
    // The number 100 belongs to R2, but the window shows R1 and lists nothing. The duplicate can
    // therefore be found only by looking in the whole table.
    gift({"100", "R2", "2024-01-01", "月饼", 1, 1, 1, 0, "未赠送"});
    auto w = openClient();
    EXPECT_EQ(w->Query->recordCount(), 0);
    QTest::mouseClick(w->button_add, Qt::LeftButton);
    EXPECT_EQ(field(*w, "CLIENT_RECORD_ID"), QStringLiteral("R1"));
    EXPECT_EQ(field(*w, "STATUS"), QStringLiteral("未赠送"));
    EXPECT_TRUE(field(*w, "GIFT_ID").isEmpty()); // the switch is off
    // Only the first pair spells out its type; the list's element type is deduced from it and the
    // other two are converted.
    for (auto [box, text] : {std::pair<QLineEdit*, const char*>{w->Panel->QZDBComboEdit13, "Tea"}, {w->Panel->QZDBEdit2, "2"},
                             {w->Panel->QZDBEdit3, "3"}})
        type(box, text);
    // Everything but the number is filled in, so the missing number is what the save reports.
    seam.clear();
    QTest::mouseClick(w->button_save, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"赠送编号必须有一个值"});
    // Another client's gift holds this number: refused, the row stays in edit.
    type(w->Panel->QZDBEdit1, "100");
    seam.clear();
    QTest::mouseClick(w->button_save, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"赠送编号重复"});
    EXPECT_TRUE(w->Query->editing());
    // The number is what is typed without the blanks around it.
    type(w->Panel->QZDBEdit1, " 100 ");
    seam.clear();
    QTest::mouseClick(w->button_save, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"赠送编号重复"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_GIFT_TABLE"), QStringLiteral("1"));
    // The row is looked up as '101' without blanks, so it is found only if the number was stored
    // trimmed. The value is 2 x 3 = 6.
    type(w->Panel->QZDBEdit1, " 101  ");
    QTest::mouseClick(w->button_save, Qt::LeftButton);
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID || '|' || GIFT_MONEY || '|' || STATUS || '|' || CREATE_NAME FROM "
                    "QZ_CLIENT_GIFT_TABLE WHERE GIFT_ID = '101'"),
              QStringLiteral("R1|6|未赠送|管理员"));

    // With the switch on the number is counted within the year, read-only and blue.
    ASSERT_TRUE(SaveAutoId(qz::clients::kGiftProgram, QStringLiteral("是")));
    const QString year = QString::number(QDate::currentDate().year());
    // The gift belongs to R3 while the window is R1's, so the count runs over all clients. In
    // 2024, for example, 202400000007 is followed by 202400000008; the typed 100 and 101 do not
    // begin with the year and play no part.
    gift({qPrintable(year + QStringLiteral("00000007")), "R3", "2024-01-01", "月饼", 1, 1, 1, 0, "未赠送"});
    auto counted = openClient();
    EXPECT_TRUE(counted->Panel->QZDBEdit1->styleSheet().contains(QStringLiteral("blue")));
    QTest::mouseClick(counted->button_add, Qt::LeftButton);
    EXPECT_EQ(field(*counted, "GIFT_ID"), year + QStringLiteral("00000008"));
    EXPECT_TRUE(counted->Panel->QZDBEdit1->isReadOnly());
    // The number box cannot be typed in, so entry starts at the date.
    EXPECT_EQ(counted->focusWidget(), counted->Panel->QZDBComboEdit1);
    QTest::mouseClick(counted->button_cancel, Qt::LeftButton);
}

TEST_F(GiftEntry, CatalogueFiltersAndKeepsNamesUnique)
{
    // The doubled quotes are SQL escapes; the stored name is O'Brien's 茶.
    db().exec(QStringLiteral("INSERT INTO QZ_GIFT_NAME_TABLE (GIFT_NAME, GIFT_PRICE) VALUES ('茶叶', 12), ('O''Brien''s 茶', 8), "
                             "('月饼', 20)"));
    TSelectGiftNameForm picker;
    // The catalogue is created without being shown, so the filter can be tried by calling
    // LoadGiftNames directly.
    picker.EnsureCreated();
    picker.LoadGiftNames();
    EXPECT_EQ(column(*picker.Query, "GIFT_NAME").size(), 3);
    // The filter matches inside the name, and its quote has to reach the query as plain text. If
    // it ended the string, the statement would break.
    picker.NameFilter = QStringLiteral("'s");
    picker.LoadGiftNames();
    EXPECT_EQ(column(*picker.Query, "GIFT_NAME"), QStringList{"O'Brien's 茶"});
    // A filter no find takes is told and filters nothing.
    for (const QString& hostile : {QStringLiteral("茶\n"), QStringLiteral("茶") + QChar(0xDC00), QString(51, QLatin1Char('x'))}) {
        seam.clear();
        picker.NameFilter = hostile;
        picker.LoadGiftNames();
        EXPECT_EQ(column(*picker.Query, "GIFT_NAME").size(), 3);
        // An ASSERT, because the next line reads the first message and must not run on an empty
        // list.
        ASSERT_EQ(seam.texts().size(), 1);
        EXPECT_TRUE(seam.texts()[0].startsWith(QStringLiteral("查找的值")));
    }
    picker.NameFilter.clear();
    picker.LoadGiftNames();
    show(picker);

    // A taken name is refused; a new one is saved and then chosen.
    QTest::mouseClick(picker.button_add, Qt::LeftButton);
    // While a row is in edit OK is disabled, so an unsaved gift cannot be chosen.
    EXPECT_FALSE(picker.button_Ok->isEnabled());
    type(picker.QZDBEdit2, "");
    basedatatest::type(picker.QZDBEdit2, QStringLiteral("月饼"));
    type(picker.QZDBEdit4, "9");
    seam.clear();
    QTest::mouseClick(picker.button_save, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"已有该名称的礼品,礼品名称重复"});
    // The refused row stays in edit, so correcting the name is enough: the price 9 typed before
    // the refusal is saved with 白酒.
    EXPECT_TRUE(picker.Query->editing());
    basedatatest::type(picker.QZDBEdit2, QStringLiteral("白酒"));
    QTest::mouseClick(picker.button_save, Qt::LeftButton);
    EXPECT_EQ(value("SELECT GIFT_PRICE || CREATE_NAME FROM QZ_GIFT_NAME_TABLE WHERE GIFT_NAME = '白酒'"),
              QStringLiteral("9管理员"));
    QTest::mouseClick(picker.button_Ok, Qt::LeftButton);
    EXPECT_EQ(picker.result(), TSelectGiftNameForm::mrOk);
    // The picker hands its choice over as the query's current row, so the save must leave the new
    // gift current.
    EXPECT_EQ(picker.Query->fieldByName(QStringLiteral("GIFT_NAME"))->asString(), QStringLiteral("白酒"));
}

// The entry editor from the gift list: a handler that shows it and runs `steps`.
std::function<int(QDialog&)> inEditor(std::function<void(TSelectClientGiftShowEditForm&)> steps)
{
    // `steps` is copied, because the handler runs after this function has returned. The steps
    // themselves may refer to a test's locals, since the dialog opens and closes within that test.
    return [steps](QDialog& d) {
        auto& editor = dynamic_cast<TSelectClientGiftShowEditForm&>(d);
        editor.show();
        steps(editor);
        editor.hide();
        // Saving happens inside the steps, so the editor can be rejected without losing the gift.
        return int(QDialog::Rejected);
    };
}

TEST_F(GiftEntry, TheEditorAddsForTheClientOfTheCurrentRow)
{
    gift({"7", "R2", "2024-01-01", "月饼", 20, 1, 20, 0, "未赠送"});
    // The answers for opening the list are set before the form is created and shown; -1 cancels
    // the choice.
    allData();
    choose(-1);
    auto list = std::unique_ptr<TClientGiftForm>(TQZForm::Create<TClientGiftForm>());
    list->show();
    ASSERT_EQ(list->Query->recordCount(), 1);
    QString header, strip, button;
    seam.modalHandlers.push_back(inEditor([&](TSelectClientGiftShowEditForm& e) {
        header = e.Panel->LabelClientName->text();
        button = e.Button_Client->text();
        strip = e.Panel3->styleSheet();
        EXPECT_EQ(e.Panel->QZDBComboEdit1->text(), gWorkDate);
        seam.clear();
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        // The editor words the missing number differently from the client's gift window, so the
        // two texts are not interchangeable.
        EXPECT_EQ(seam.texts(), QStringList{"必须输入赠送编号"});
        QTest::keyClicks(e.Panel->QZDBEdit1, QStringLiteral("8"));
        basedatatest::type(e.Panel->QZDBComboEdit13, QStringLiteral("茶叶"));
        type(e.Panel->QZDBEdit3, "-2");
        seam.clear();
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"赠送数量不能小于1"});
        EXPECT_EQ(e.focusWidget(), e.Panel->QZDBEdit3);
        type(e.Panel->QZDBEdit3, "2");
        QTest::mouseClick(e.button_save, Qt::LeftButton);
    }));
    // The key press returns only after the editor has closed, so the strings captured by reference
    // are filled by the time they are checked.
    basedatatest::key(list.get(), Qt::Key_F5);
    EXPECT_EQ(header, QStringLiteral("阿里贸易"));
    EXPECT_EQ(button, QStringLiteral("客户选择"));
    EXPECT_TRUE(strip.contains(QStringLiteral("red")));
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID || GIFT_NAME || STATUS FROM QZ_CLIENT_GIFT_TABLE WHERE GIFT_ID = '8'"),
              QStringLiteral("R2茶叶未赠送"));
    // The client name is not typed anywhere: the new row in the list has to carry it from R2.
    EXPECT_EQ(list->Query->fieldByName(QStringLiteral("CLIENT_NAME"))->asString(), QStringLiteral("阿里贸易"));

    // From an empty list the new gift has no client, and saving says so.
    db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_GIFT_TABLE"));
    allData();
    choose(-1);
    // The rows were deleted behind the list's back, so it has to be queried again before it is
    // empty.
    QTest::mouseClick(list->button_find, Qt::LeftButton);
    ASSERT_EQ(list->Query->recordCount(), 0);
    seam.modalHandlers.push_back(inEditor([&](TSelectClientGiftShowEditForm& e) {
        EXPECT_TRUE(e.Panel->LabelClientId->text().isEmpty());
        QTest::keyClicks(e.Panel->QZDBEdit1, QStringLiteral("9"));
        seam.clear();
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"必须选择一个客户"});
        // "客户选择" picks the client through the client picker; its row fills the gift's client columns.
        ASSERT_EQ(e.Button_Client->text(), QStringLiteral("客户选择"));
        bool disabledMeanwhile = false;
        // Queued from inside the editor's running handler, and in the order of opening: first the
        // client picker, then the find dialog that its show() asks for.
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& picker = dynamic_cast<TSelectClientForm&>(d);
            picker.show(); // asks the find dialog below
            // Read while the picker is open: the button must be off during the pick, so it cannot
            // start a second one, and on again afterwards.
            disabledMeanwhile = !e.Button_Client->isEnabled();
            // The client is looked up by its code, so the test does not depend on how the picker
            // sorts.
            EXPECT_TRUE(picker.Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C002")}));
            picker.button_OkClick();
            return picker.result();
        });
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
        QTest::mouseClick(e.Button_Client, Qt::LeftButton);
        EXPECT_TRUE(disabledMeanwhile);
        EXPECT_TRUE(e.Button_Client->isEnabled());
        EXPECT_EQ(e.Panel->LabelClientId->text(), QStringLiteral("C002"));
        QTest::keyClicks(e.Panel->QZDBComboEdit13, QStringLiteral("Tea"));
        seam.clear();
        QTest::mouseClick(e.button_save, Qt::LeftButton);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        // Until the gift is saved the button picks a client; after the save its text changes to
        // the client's data.
        EXPECT_EQ(e.Button_Client->text(), QStringLiteral("客户资料"));
    }));
    basedatatest::key(list.get(), Qt::Key_F5);
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID || GIFT_NAME FROM QZ_CLIENT_GIFT_TABLE"), QStringLiteral("R2Tea"));
}

TEST_F(GiftEntry, TheClientListOpensTheGiftsOfItsCurrentClient)
{
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 2);
    formstest::rightsRow(db(), gCurrentUserId, 1, 2, QStringLiteral("1111110"));
    gift({"1", "R1", "2024-01-01", "月饼", 20, 1, 20, 0, "未赠送"});
    gift({"2", "R2", "2024-01-02", "茶叶", 20, 1, 20, 0, "已赠送"});
    auto list = std::unique_ptr<TClientForm>(TQZForm::Create<TClientForm>());
    list->show();
    // C002 is record R2, whose only gift, number 2, is already given. The gift window must
    // therefore list 2 and leave out R1's gift.
    ASSERT_TRUE(list->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C002")}));
    auto* gifts = list->findChild<QToolButton*>(QStringLiteral("SpeedButton6"));
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(gifts->text(), QStringLiteral("礼品赠送资料"));
    // The modules not yet in the program wait.
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton8", "SpeedButton9"})
        EXPECT_FALSE(list->findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled()) << name;

    QStringList shown;
    bool disabledMeanwhile = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& w = dynamic_cast<TShowCardGiftForm&>(d);
        w.show();
        disabledMeanwhile = !gifts->isEnabled();
        shown = column(*w.Query, "GIFT_ID");
        // The client's code is appended to the gift numbers, so one comparison checks both the
        // list and the heading.
        shown << w.Panel->LabelClientId->text();
        // A given gift cannot be edited here either.
        seam.clear();
        QTest::mouseClick(w.button_edit, Qt::LeftButton);
        EXPECT_FALSE(w.Query->editing());
        // The given gift is refused with one message, and the query never enters edit.
        EXPECT_EQ(seam.texts().size(), 1);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(gifts, Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{"2", "C002"}));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(gifts->isEnabled());
    EXPECT_NE(list->EmployeePicker, nullptr);

    // The documents button asks documents or pictures, then lists those of the current client only.
    auto* files = list->findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
    ASSERT_TRUE(files->isEnabled());
    choose(1); // pictures
    QString heading, owner;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& w = dynamic_cast<TSelectClientPictureForm&>(d);
        w.show();
        disabledMeanwhile = !files->isEnabled();
        owner = w.OwnerRecordId;
        heading = w.OwnerCaption1;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(files, Qt::LeftButton);
    // The owner is passed as the record number R2, while the heading shows the client's code C002.
    EXPECT_EQ(owner, QStringLiteral("R2"));
    EXPECT_TRUE(heading.endsWith(QStringLiteral("C002"))) << heading.toStdString();
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(files->isEnabled());
    choose(-1); // the choice cancelled: nothing opens
    // The titles are cleared first, so the single one counted is the choice itself and no list
    // followed it.
    seam.modalTitles.clear();
    QTest::mouseClick(files, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles.size(), 1u);
    // An empty list explains why nothing opens.
    list->Query->close();
    seam.clear();
    QTest::mouseClick(files, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有客户记录,不能有客户电子文档")});
}

} // namespace
