// Numbers a clerk types into the order entry window's line editors, saved
// with its save button: each is stored as the number its editor showed,
// rounded to its kind, or the save is refused by the editor's caption and
// writes nothing; a money computed from typed values is refused the same way.
#include "OrderEntryOpener.h"
#include "QZErrorHandler.h"
#include "TypedNumbers.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using namespace orderstest;
namespace tn = typednumbers;

class OrderNumbers : public OrderEntryBook {
protected:
    // Whatever goes wrong reaches the clerk as in the program.
    void SetUp() override
    {
        OrderEntryBook::SetUp();
        InstallAppExceptionHandler();
    }
    void TearDown() override
    {
        qz::setExceptionHandler({});
        OrderEntryBook::TearDown();
    }
    // An order of one line: 3 of A1 at the client's 88.
    TSelectOrderEndproductDetailForm& orderOfOneLine()
    {
        TSelectOrderEndproductDetailForm& w = open(true);
        w.Button_New->click();
        chooseClient("C1");
        combo("QZDBComboEdit_CLIENT_NAME")->button()->click();
        type("QZDBComboEdit_ENDPRODUCT_ID", "A1");
        chooseProduct({"A1"});
        key(Qt::Key_Return);
        type("QZDBEdit_DETAIL_ORDER_NUMBER", "3");
        w.button_save->click();
        EXPECT_FALSE(lines().editing());
        return w;
    }
    QVariant storedLine(const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM QZ_ORDER_DETAIL_TABLE").arg(column));
    }
};

TEST_F(OrderNumbers, EachLineEditorStoresTheNumberItShowsOrTheSaveNamesIt)
{
    TSelectOrderEndproductDetailForm& w = orderOfOneLine();
    const struct Editor {
        const char* name;
        const char* column;
        tn::LineEditor kind;
    } editors[] = {
        {"QZDBEdit_DETAIL_ORDER_NUMBER", "DETAIL_ORDER_NUMBER", {QStringLiteral("订购数量"), true}},
        {"QZDBComboEdit_DETAIL_ORDER_PRICE", "DETAIL_ORDER_PRICE", {QStringLiteral("产品单价")}},
        {"QZDBEdit_DETAIL_ORDER_MONEY", "DETAIL_ORDER_MONEY", {QStringLiteral("产品金额")}},
        {"QZDBEdit_DETAIL_OKICKBACK_RATE", "DETAIL_OKICKBACK_RATE", {QStringLiteral("优惠折扣"), false, true}},
        {"QZDBEdit_DETAIL_OKICKBACK_MONEY", "DETAIL_OKICKBACK_MONEY", {QStringLiteral("优惠金额"), false, false, 264}},
    };
    for (const Editor& ed : editors)
        for (const tn::Case& c : tn::cases()) {
            SCOPED_TRACE(std::string(ed.name) + ": " + c.what);
            // Every case starts from the stored line of 3 at 88.
            db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_ORDER_NUMBER = 3, DETAIL_ORDER_PRICE = 88, DETAIL_ORDER_MONEY = 264, "
                      "DETAIL_OKICKBACK_RATE = NULL, DETAIL_OKICKBACK_MONEY = 0, DETAIL_ORDER_SHOULD_MONEY = 264, "
                      "DETAIL_OTAX_SHOULD_MONEY = 264");
            w.OpenBillQueries();
            w.button_edit->click();
            ASSERT_TRUE(lines().editing());
            QLineEdit* e = editor(ed.name);
            seam.clear();
            tn::enter(e, c);
            const int length = static_cast<TQZEdit*>(e)->MaxLength();
            EXPECT_EQ(seam.texts(), tn::saidWhileEntered(c, length, ed.kind.caption));
            EXPECT_EQ(e->text(), tn::cut(c, length));
            const QString before = storedLine(QString::fromLatin1(ed.column)).toString();
            const auto [refusal, want] = tn::onLine(c, length, ed.kind);
            seam.clear();
            w.button_save->click();
            if (!refusal.isEmpty()) {
                EXPECT_EQ(seam.texts(), QStringList{refusal});
                EXPECT_TRUE(lines().editing());
                EXPECT_EQ(storedLine(QString::fromLatin1(ed.column)).toString(), before) << "nothing written";
                w.button_cancel->click();
                continue;
            }
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
            EXPECT_FALSE(lines().editing());
            const QVariant stored = storedLine(QString::fromLatin1(ed.column));
            if (want)
                EXPECT_DOUBLE_EQ(stored.toDouble(), *want);
            else
                EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
            // The header carries exactly the stored line (an empty money counts 0).
            EXPECT_EQ(db().scalar("SELECT BILL_ORDER_MONEY FROM QZ_ORDER_MASTER_TABLE").toDouble(),
                      storedLine("DETAIL_ORDER_MONEY").toDouble());
            EXPECT_EQ(db().scalar("SELECT BILL_OTAX_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE").toDouble(),
                      storedLine("DETAIL_OTAX_SHOULD_MONEY").toDouble());
            if (ed.kind.discountOf) // what is left of the line's money after the discount
                EXPECT_DOUBLE_EQ(storedLine("DETAIL_OTAX_SHOULD_MONEY").toDouble(), 264 - want.value_or(0));
        }
}

// Text the editor will refuse ("12,5", a lone sign) drives nothing while it
// stands in an amount editor: typed key by key the line's money stays where
// the last number left it, and committed at once, as an input method sends
// it, nothing beside the editor moves (the line, the outstanding amount).
// Left with Tab it is refused once in the save's words and the editor keeps
// the focus; the save says the same once and writes nothing.
TEST_F(OrderNumbers, TextThatIsNoNumberDrivesNothingAndIsRefusedWhenLeft)
{
    TSelectOrderEndproductDetailForm& w = orderOfOneLine();
    w.activateWindow(); // the clerk works in it (the pickers had the focus)
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.button_edit->click();
    type("QZDBComboEdit_DETAIL_ORDER_PRICE", "11.25");
    type("QZDBEdit_DETAIL_ORDER_NUMBER", "12,5");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_ORDER_MONEY")->text(), QStringLiteral("135.00")) << "12 × 11.25";
    EXPECT_EQ(editor("QZDBEdit_DETAIL_OTAX_SHOULD_MONEY")->text(), QStringLiteral("135.00"));
    seam.clear();
    key(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("订购数量必须输入一个数字")});
    EXPECT_EQ(QApplication::focusWidget(), editor("QZDBEdit_DETAIL_ORDER_NUMBER"));
    type("QZDBEdit_DETAIL_ORDER_NUMBER", "12.5");
    EXPECT_EQ(editor("QZDBEdit_DETAIL_ORDER_MONEY")->text(), QStringLiteral("140.63"));
    w.button_cancel->click();

    const std::pair<const char*, const char*> editors[] = {
        {"QZDBEdit_DETAIL_ORDER_NUMBER", "订购数量"},    {"QZDBComboEdit_DETAIL_ORDER_PRICE", "产品单价"},
        {"QZDBEdit_DETAIL_ORDER_MONEY", "产品金额"},     {"QZDBEdit_DETAIL_OKICKBACK_RATE", "优惠折扣"},
        {"QZDBEdit_DETAIL_OKICKBACK_MONEY", "优惠金额"}, {"QZDBEdit_BILL_ORDER_PAY_MONEY", "已付金额"}};
    for (const auto& [name, caption] : editors)
        for (const QString& text : tn::refusedTexts()) {
            SCOPED_TRACE(std::string(name) + " " + text.toStdString());
            w.button_edit->click();
            ASSERT_TRUE(lines().editing());
            QLineEdit* e = editor(name);
            e->setFocus();
            const auto before = tn::shownBeside(&w, e);
            tn::commit(e, text);
            EXPECT_EQ(e->text(), text);
            EXPECT_EQ(tn::shownBeside(&w, e), before);
            const QStringList refusal{QString::fromUtf8(caption) + QStringLiteral("必须输入一个数字")};
            seam.clear();
            key(Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(seam.texts(), refusal);
            EXPECT_EQ(QApplication::focusWidget(), e);
            seam.clear();
            w.button_save->click();
            EXPECT_EQ(seam.texts(), refusal);
            EXPECT_TRUE(lines().editing());
            EXPECT_EQ(value("SELECT DETAIL_ORDER_NUMBER FROM QZ_ORDER_DETAIL_TABLE"), "3");
            EXPECT_EQ(value("SELECT BILL_OTAX_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE"), "264");
            w.button_cancel->click();
        }
}

// Values computed beyond what a double holds: nothing is said while the clerk
// types, the editors show plain digits that agree with each other, and the
// save refuses once, naming the field by its caption and the number shown.
TEST_F(OrderNumbers, AMoneyComputedWithTooManyDigitsIsShownAndRefusedByItsCaption)
{
    TSelectOrderEndproductDetailForm& w = orderOfOneLine();
    const struct {
        const char* editor;
        const char* typed;
        std::vector<std::pair<const char*, const char*>> shown; // editor, text
        const char* refusal;
    } cases[] = {
        // 14 digits fit a quantity; times 88 they are a money of 16 digits.
        {"QZDBEdit_DETAIL_ORDER_NUMBER", "12345678901234",
         {{"QZDBEdit_DETAIL_ORDER_MONEY", "1086419743308592"}, {"QZDBEdit_DETAIL_OTAX_SHOULD_MONEY", "1086419743308592"}},
         "产品金额 1086419743308592 的有效位数太多,不能准确保存"},
        {"QZDBEdit_DETAIL_ORDER_NUMBER", "99999999999999",
         {{"QZDBEdit_DETAIL_ORDER_MONEY", "8799999999999912"}, {"QZDBEdit_DETAIL_OKICKBACK_MONEY", "0.00"}},
         "产品金额 8799999999999912 的有效位数太多,不能准确保存"},
        // A rate far above 100: a price above the unit price, beyond exact.
        {"QZDBEdit_DETAIL_OKICKBACK_RATE", "99999999999999",
         {{"QZDBEdit_DETAIL_ORDER_MONEY", "264.00"},
          {"QZDBEdit_DETAIL_OKICKBACK_MONEY", "-263999999999733.38"},
          {"QZDBEdit_DETAIL_OTAX_SHOULD_MONEY", "263999999999997.38"}},
         "优惠金额 -263999999999733.38 的有效位数太多,不能准确保存"},
        {"QZDBEdit_DETAIL_OKICKBACK_RATE", "9999999999999999", {{"QZDBEdit_DETAIL_ORDER_MONEY", "264.00"}},
         "优惠折扣 9999999999999999 的有效位数太多,不能准确保存"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.typed);
        w.button_edit->click();
        seam.clear();
        type(c.editor, QString::fromLatin1(c.typed));
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        for (const auto& [name, text] : c.shown)
            EXPECT_EQ(editor(name)->text(), QString::fromLatin1(text)) << name;
        seam.clear();
        w.button_save->click();
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(lines().editing());
        EXPECT_EQ(value("SELECT DETAIL_ORDER_NUMBER FROM QZ_ORDER_DETAIL_TABLE"), "3");
        EXPECT_EQ(value("SELECT BILL_OTAX_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE"), "264");
        w.button_cancel->click();
    }
    // The paid amount of the header: its outstanding amount follows silently
    // too, in the digits it holds; the save names the paid amount.
    w.button_edit->click();
    seam.clear();
    type("QZDBEdit_BILL_ORDER_PAY_MONEY", "9999999999999999");
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(editor("QZDBEdit_BILL_ORDER_OWE_MONEY")->text(), QStringLiteral("-9999999999999736"));
    w.button_save->click();
    EXPECT_EQ(seam.texts(), QStringList{"已付金额 9999999999999999 的有效位数太多,不能准确保存"});
    w.button_cancel->click();
}

// A discount amount above the line's money is refused at the save by the
// discount's caption, and nothing is written; a negative discount (a price
// above the unit price) is stored with its rate; the whole money off is a
// rate of 0, shown and stored as 0.
TEST_F(OrderNumbers, ADiscountAboveTheLineMoneyIsRefusedAndTheWholeMoneyOffIsARateOfZero)
{
    TSelectOrderEndproductDetailForm& w = orderOfOneLine();
    const struct {
        const char* discount;
        const char* refusal; // empty: stored
        const char *rate, *total;
    } cases[] = {
        {"316.8", "优惠金额不能大于产品金额", nullptr, nullptr},
        {"264.01", "优惠金额不能大于产品金额", nullptr, nullptr},
        {"-52.8", "", "120", "316.8"},
        {"264", "", "0", "0"},
        {"26.4", "", "90", "237.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discount);
        w.button_edit->click();
        type("QZDBEdit_DETAIL_OKICKBACK_MONEY", QString::fromLatin1(c.discount));
        seam.clear();
        w.button_save->click();
        if (*c.refusal) {
            EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(lines().editing());
            EXPECT_EQ(value("SELECT DETAIL_OKICKBACK_MONEY FROM QZ_ORDER_DETAIL_TABLE"), "0");
            EXPECT_EQ(value("SELECT BILL_OTAX_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE"), "264");
            w.button_cancel->click();
            continue;
        }
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_FALSE(lines().editing());
        EXPECT_EQ(editor("QZDBEdit_DETAIL_OKICKBACK_RATE")->text(), QString::fromLatin1(c.rate));
        EXPECT_EQ(value("SELECT DETAIL_OKICKBACK_RATE FROM QZ_ORDER_DETAIL_TABLE"), QString::fromLatin1(c.rate));
        EXPECT_EQ(value("SELECT DETAIL_OTAX_SHOULD_MONEY FROM QZ_ORDER_DETAIL_TABLE"), QString::fromLatin1(c.total));
        EXPECT_EQ(value("SELECT BILL_OTAX_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE"), QString::fromLatin1(c.total));
        // Back to the line as it was for the next case.
        db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_OKICKBACK_RATE = NULL, DETAIL_OKICKBACK_MONEY = 0, "
                  "DETAIL_ORDER_SHOULD_MONEY = 264, DETAIL_OTAX_SHOULD_MONEY = 264, DETAIL_REAL_ORDER_PRICE = 88");
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_KICKBACK_MONEY = 0, BILL_ORDER_SHOULD_MONEY = 264, "
                  "BILL_OTAX_SHOULD_MONEY = 264");
        w.OpenBillQueries();
    }
}

} // namespace
