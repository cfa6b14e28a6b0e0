// The product list: columns from the default definitions with and without the
// currency right, stock colours, a type's subtree, and the delete cascade.
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "../common/GridColumns.h"
#include "ProductsFixture.h"
#include "ProductColumns.h"
#include "ProductDialogs.h"
#include "ProductFieldDefaults.h"
#include "QZDataFiles.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TEditEndProductForm.h"
#include "TEndProductForm.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectEndproductTypeForm.h"
#include "TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

#include <QScopeGuard>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Reduces the built fields to their names in column order, so one comparison checks both which
// columns exist and how they are sequenced.
QStringList names(const TFieldsDataArray& fields)
{
    QStringList l;
    for (const TFieldsData& f : fields)
        l << f.FieldName;
    return l;
}

TEST(ProductColumns, DefaultRowsWithAndWithoutTheCurrencyRight)
{
    // The three builds below share these rows and differ only in the flags: the second argument is
    // the currency right, the third the ledger format.
    const auto& rows = qz::ProductDefaultDefinitions();
    const QStringList audit{"CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"};
    const auto with = qz::products::BuildProductColumns(rows, true, false);
    EXPECT_EQ(names(with.fields),
              QStringList({"ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD",
                           "ENDPRODUCT_COST_PRICE", "ENDPRODUCT_SELL_PRICE", "SELL_MONEY_STOREROOM", "COST_MONEY_STOREROOM",
                           "ENDPRODUCT_NUMBER", "ENDPRODUCT_UNIT", "ENDPRODUCT_TEXT_NOTE"})
                  + audit);
    // The number counts rows; quantities and amounts sum, prices do not.
    EXPECT_EQ(with.fields[1].Footer, QStringLiteral("@Count"));
    // The indexes are positions in the list compared above: 4 is the cost price, 5 the sell price,
    // 8 the stock number. A changed default order moves them, so the list and the indexes have to
    // be edited together.
    EXPECT_TRUE(with.fields[4].Footer.isEmpty());
    EXPECT_EQ(with.fields[4].Caption, QStringLiteral("成本价格"));
    EXPECT_TRUE(with.fields[5].Footer.isEmpty());
    EXPECT_EQ(with.fields[8].Footer, QStringLiteral("@Sum"));
    EXPECT_TRUE(with.fields[9].FindType.isEmpty()); // the unit is never a find field
    EXPECT_TRUE(with.fields[0].FindType.isEmpty());
    EXPECT_TRUE(with.sortCaptions.isEmpty());

    // Without the right both cost columns go, the price and the stock value, while the sell price
    // and its stock value stay. The later columns move up: the sell price from 5 to 4 and the
    // stock number from 8 to 6.
    const auto without = qz::products::BuildProductColumns(rows, false, false);
    EXPECT_EQ(names(without.fields),
              QStringList({"ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD",
                           "ENDPRODUCT_SELL_PRICE", "SELL_MONEY_STOREROOM", "ENDPRODUCT_NUMBER", "ENDPRODUCT_UNIT",
                           "ENDPRODUCT_TEXT_NOTE"})
                  + audit);
    EXPECT_TRUE(without.fields[4].Footer.isEmpty());
    EXPECT_EQ(without.fields[6].Footer, QStringLiteral("@Sum"));
    // The print fields are a separate result of the same build, so the two cost fields have to be
    // missing here as well; otherwise a user without the right could still print them. The alias D
    // is the name under which the print test at the end expects the list's query to be bound.
    for (const TPrintFields& p : without.prints) {
        EXPECT_NE(p.FieldName, QStringLiteral("ENDPRODUCT_COST_PRICE"));
        EXPECT_NE(p.FieldName, QStringLiteral("COST_MONEY_STOREROOM"));
        EXPECT_EQ(p.DataSetAlias, QStringLiteral("D"));
    }
    // Ledger format: the stock values as 11 money cells, 21 wide.
    const auto ledger = qz::products::BuildProductColumns(rows, false, true);
    // Index 5 is SELL_MONEY_STOREROOM here, because this build also runs without the currency
    // right.
    EXPECT_TRUE(ledger.fields[5].MoneyCells);
    EXPECT_EQ(ledger.fields[5].DisplayWidth, 21);
}

TEST(ProductColumns, StockColours)
{
    // Captions of the two limit fields, keyed by field name. StockColour gets either both of them
    // or an empty hash, and with the empty hash a limit colours nothing, even when the stock is
    // beyond it.
    const QHash<QString, QString> both{{"ENDPRODUCT_MIN_NUMBER", "最小库存"}, {"ENDPRODUCT_MAX_NUMBER", "最大库存"}};
    // Stock and limits are passed as text, and an empty text means that there is no such limit.
    // Both comparisons are strict: 5 against a minimum of 5 and 3 against a maximum of 3 stay
    // uncoloured. In the last case the grouping commas must be read as part of the number, 1000
    // below 2000.
    const struct {
        const char *stock, *min, *max;
        bool captions;
        std::optional<QColor> colour;
    } cases[] = {
        {"5", "5", "", true, std::nullopt},                         // at the limit: not coloured
        {"4", "5", "", true, qz::products::kBelowMinimum},
        {"4", "", "3", true, qz::products::kAboveMaximum},
        {"4", "10", "3", true, qz::products::kAboveMaximum},        // both: the maximum wins
        {"3", "", "3", true, std::nullopt},
        {"4", "5", "3", false, std::nullopt},                       // limits without captions colour nothing
        {"1,000", "2,000", "", true, qz::products::kBelowMinimum}, // money text
    };
    // The cases carry no names, so the failure message prints stock, minimum and maximum to tell
    // which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(qz::products::StockColour(QString::fromLatin1(c.stock), QString::fromLatin1(c.min), QString::fromLatin1(c.max),
                                            c.captions ? both : QHash<QString, QString>{}),
                  c.colour)
            << c.stock << " " << c.min << " " << c.max;
}

// Gives each test its own database with a user's rights, three product types and one unit, and a
// scripted seam that answers the modal dialogs. Tests add products first and open the list
// afterwards, since the first find reads what is stored by then.
class ProductList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user's name and id are process-wide globals. The rights row is written for that id
        // and for the same pair 1, 1 under which the catalogue entry is made, so the two calls
        // have to agree.
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111101"));
        // A child's id is its parent's id plus three digits: 001001 lies under 001, while 001 and
        // 002 hang on the root G001. The helper select() depends on this scheme to find the
        // ancestors of a node.
        for (const auto& [id, prior, name, order] : {std::tuple{"001", "G001", "电器", 1}, std::tuple{"001001", "001", "冰箱", 1},
                                                     std::tuple{"002", "G001", "食品", 2}})
            db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                     "ORDER_ID) VALUES (:I, :P, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"P", QString::fromLatin1(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
        db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT) VALUES ('台')"));
    }
    qz::Database& db() { return tmp.db(); }
    // Adds a product with a stock of 2 and a sell price of 10, so its stock value is 20; the
    // expected amounts in several tests follow from these two numbers. The cost price, the
    // standard and the edit stamp are not set. Names go through UTF-8 because they are Chinese,
    // the ids are plain ASCII.
    void product(const char* record, const char* type, const char* id, const char* name)
    {
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                 "ENDPRODUCT_NAME, ENDPRODUCT_UNIT, ENDPRODUCT_NUMBER, ENDPRODUCT_SELL_PRICE) "
                                 "VALUES (:R, :T, :I, :N, '台', 2, 10)"),
                  {{"R", QString::fromLatin1(record)}, {"T", QString::fromLatin1(type)}, {"I", QString::fromLatin1(id)},
                   {"N", QString::fromUtf8(name)}});
    }
    // Opens the list; its first find is answered with all data.
    TEndProductForm* open()
    {
        // The answer has to be queued before the window is shown, because showing it runs the
        // first find. With nothing queued the find counts as cancelled and the list stays empty.
        allData();
        auto* w = TQZForm::Create<TEndProductForm>();
        w->show();
        // The fixture owns the window from here on. Callers get a plain pointer that stays valid
        // until the test's fixture is destroyed, and they must not delete it.
        windows.emplace_back(w);
        return w;
    }
    // Queues one answer for the next find dialog. It must be called before whatever opens that
    // dialog, be it a show or a click on the find button.
    void allData()
    {
        productstest::answerFindWithAllData(seam);
    }
    // Lists the product numbers row by row. The column is looked up by field name, since its
    // position depends on the definitions and rights, and the rows are read by index, so the
    // helper itself does not step through the records.
    static QStringList shown(TEndProductForm* w)
    {
        QStringList l;
        const int c = w->Query->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->index();
        for (int r = 0; r < w->Query->recordCount(); ++r)
            l << w->Query->textAt(r, c);
        return l;
    }
    // Chooses a type in the tree, opening its ancestors from the top down: for 001001 the loop
    // expands 001, for 001 it does not run. An ancestor that is missing would be dereferenced as
    // null, so the id must follow the tree. The ASSERT leaves only this helper, not the calling
    // test.
    static void select(TEndProductForm* w, const QString& id)
    {
        for (int n = 3; n < id.size(); n += 3)
            w->QZTreeView->FindNode(id.left(n))->setExpanded(true);
        QTreeWidgetItem* node = w->QZTreeView->FindNode(id);
        ASSERT_NE(node, nullptr);
        // Making the node current is what refreshes the list; the tests read shown() straight
        // afterwards without any other call.
        w->QZTreeView->setCurrentItem(node);
    }
    // Runs a counting query on the test database. A NULL result would also read as 0.
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // Members are destroyed in reverse order, so the windows go first, while the seam and the
    // database they use still exist. Keep the windows declared last.
    TempDatabase tmp;
    ScriptedSeam seam;
    std::vector<std::unique_ptr<QWidget>> windows;
};

TEST_F(ProductList, ATypeListsTheProductsOfItsSubtree)
{
    // One product in the parent type, one in its child and one in an unrelated type. That tells a
    // subtree listing (P1, P2) from one that matches the exact node only (P1) and from an
    // unfiltered one (all three).
    product("100000000001", "001", "P1", "电冰箱");
    product("100000000002", "001001", "P2", "小冰箱");
    product("100000000003", "002", "P3", "饼干");
    auto* w = open();
    ASSERT_TRUE(w->Query->active()) << seam.texts().join('|').toStdString();
    // The empty definitions table got its default rows; the caption is published.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM SYS_ENDPRODUCT_FIELD_TABLE")), 7);
    // The captions are a global that opening the list fills from the definitions.
    EXPECT_EQ(gProductCaptions.value(QStringLiteral("ENDPRODUCT_ID")), QStringLiteral("产品编号"));
    EXPECT_EQ(shown(w), QStringList({"P1", "P2", "P3"}));
    // These two read the current record, which is P1 after opening: its type 001 is named 电器, and
    // its value is 2 in stock times 10.
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->asString(), QStringLiteral("电器"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("SELL_MONEY_STOREROOM"))->asFloat(), 20.0);
    select(w, QStringLiteral("001"));
    EXPECT_EQ(shown(w), QStringList({"P1", "P2"}));
    select(w, QStringLiteral("001001"));
    EXPECT_EQ(shown(w), QStringList({"P2"}));
    select(w, QStringLiteral("002"));
    EXPECT_EQ(shown(w), QStringList({"P3"}));
}

// On a new book's columns at 1024 x 768: the product's number, its name and
// its price on the screen without scrolling, as the bill lists show theirs.
TEST_F(ProductList, TheNumberTheNameAndThePriceShowAt1024)
{
    // The three globals are copied when the guard is made and put back when the test is left, also
    // when an ASSERT returns early. Without that the later tests would run with the ledger format
    // and this screen size.
    const auto restore = qScopeGuard([was = std::tuple{gFinancialFormat, gMainClientWidth, gMainClientHeight}] {
        std::tie(gFinancialFormat, gMainClientWidth, gMainClientHeight) = was;
    });
    // Set before open(), so that the window is built under these values.
    gFinancialFormat = true;
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
    product("100000000001", "001", "P2026000001", "双门变频电冰箱");
    auto* w = open();
    ASSERT_TRUE(w->Query->active());
    // The window itself must fit the screen first; in a wider one the columns could show whole and
    // still lie beyond the edge.
    EXPECT_LE(w->width(), 1024);
    qz::test::expectColumnsShowWhole(*w->DBGrid1, {"ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_SELL_PRICE"});
}

// Prices and amounts show the decimals of the stock's kinds, in the list's
// grid and in the editor it opens, whatever those of the sales kinds are.
TEST_F(ProductList, PricesAndAmountsShowTheStockKindsDecimals)
{
    // The sales kinds get four places and the stock kinds two, so a price formatted by the wrong
    // kind would show as 12.5000 instead of 12.50.
    db().exec(QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 4 WHERE FORM_NAME IN ('产品销售单价', '产品销售单据')"));
    db().exec(QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 2 WHERE FORM_NAME IN ('库存产品单价', '库存产品金额')"));
    // Inserted directly because product() sets no cost price, which is needed here.
    db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                             "ENDPRODUCT_NAME, ENDPRODUCT_UNIT, ENDPRODUCT_NUMBER, ENDPRODUCT_SELL_PRICE, ENDPRODUCT_COST_PRICE) "
                             "VALUES ('100000000001', '001', 'P1', '冰箱', '台', 2, 12.5, 35.8)"));
    auto* w = open();
    ASSERT_EQ(w->Query->recordCount(), 1);
    // The sell price is read from the grid view's model, the text the grid displays; the other
    // columns are checked through their fields. The field's index in the query serves as the
    // model's column.
    QAbstractItemModel* m = w->DBGrid1->view()->model();
    const int price = w->Query->fieldByName(QStringLiteral("ENDPRODUCT_SELL_PRICE"))->index();
    EXPECT_EQ(m->data(m->index(0, price)).toString(), QStringLiteral("12.50"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("ENDPRODUCT_COST_PRICE"))->displayText(), QStringLiteral("35.80"));
    // The value is 2 times 12.5, shown with two places. The stock number below has no places
    // forced on it and stays 2.
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("SELL_MONEY_STOREROOM"))->displayText(), QStringLiteral("25.00"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("ENDPRODUCT_NUMBER"))->displayText(), QStringLiteral("2"));
    QString shownInEditor;
    // The handler plays the user in the editor and has to be queued before the edit button is
    // clicked. The reference cast throws if some other dialog comes up. If the price's editor is
    // not found, the text stays empty and the comparison at the end fails.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& e = dynamic_cast<TEditEndProductForm&>(d);
        e.show();
        if (auto* edit = qobject_cast<QLineEdit*>(e.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_SELL_PRICE"))))
            shownInEditor = edit->text();
        e.hide();
        return 0;
    });
    qz::guarded([&] { w->button_editClick(); });
    EXPECT_EQ(shownInEditor, QStringLiteral("12.50"));
}

TEST_F(ProductList, StockValuesRoundByTheModeOfTheirAmountKindAsMoneyText)
{
    db().exec(QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 2, SET_ABANDON = '五舍六入' WHERE FORM_NAME = '库存产品金额'"));
    // An UPDATE that matches no row succeeds silently. This makes sure the amount kind exists, so
    // the rounding mode set above is really in force for what follows.
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM QZ_DECIMAL_TABLE WHERE FORM_NAME = '库存产品金额'")).toInt(), 1);
    // Each row's value is price times stock, rounded to two places. For the first row 1 times
    // 1.125 gives 1.12, because a five is dropped, and 1 times 1.126 gives 1.13. An empty QVariant
    // is stored as NULL, and a NULL factor leaves the value empty instead of making it 0.00.
    const struct {
        const char* record;
        QVariant price, cost, stock;
        const char *sell, *costValue;
    } rows[] = {
        {"100000000001", 1.125, 1.126, 1, "1.12", "1.13"}, // five goes down, six up
        {"100000000002", 0.75, 0.5, 2, "1.50", "1.00"},    // always two places
        {"100000000003", QVariant(), 2, 3, "", "6.00"},     // no price: no value
        {"100000000004", 3, 3, QVariant(), "", ""},         // no stock: none either
    };
    for (const auto& r : rows)
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                 "ENDPRODUCT_NAME, ENDPRODUCT_UNIT, ENDPRODUCT_NUMBER, ENDPRODUCT_SELL_PRICE, ENDPRODUCT_COST_PRICE) "
                                 "VALUES (:R, '001', :R, '货', '台', :N, :P, :C)"),
                  {{"R", QString::fromLatin1(r.record)}, {"N", r.stock}, {"P", r.price}, {"C", r.cost}});
    // The window is opened only after the rounding mode and the rows are stored.
    auto* w = open();
    const int sell = w->Query->fieldByName(QStringLiteral("SELL_MONEY_STOREROOM"))->index();
    const int cost = w->Query->fieldByName(QStringLiteral("COST_MONEY_STOREROOM"))->index();
    ASSERT_EQ(w->Query->recordCount(), 4);
    // Listed row i is compared with rows[i], so this relies on the list coming in the order of the
    // record ids, which are ascending in the table above.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->Query->textAt(i, sell), QString::fromLatin1(rows[i].sell)) << rows[i].record;
        EXPECT_EQ(w->Query->textAt(i, cost), QString::fromLatin1(rows[i].costValue)) << rows[i].record;
    }
    // The footer adds the rounded values of the column: 1.12 + 1.50 = 2.62. The two rows without a
    // value add nothing.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("SELL_MONEY_STOREROOM")), QStringLiteral("2.62"));
    // A changed price is valued again.
    w->Query->first();
    w->Query->VerifyMode = true;
    w->Query->EditRecord();
    // The first row has a stock of 1, so the new value is 2.005, and dropping the five gives 2.00.
    // It is checked twice: at once on the field while the record is still being edited, and again
    // in the listed row after the save.
    w->Query->fieldByName(QStringLiteral("ENDPRODUCT_SELL_PRICE"))->setAsFloat(2.005);
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("SELL_MONEY_STOREROOM"))->asString(), QStringLiteral("2.00"));
    w->Query->SaveRecord();
    EXPECT_EQ(w->Query->textAt(0, sell), QStringLiteral("2.00"));
}

TEST_F(ProductList, MoveAndSettingsAreOfferedByTheirRights)
{
    product("100000000001", "001", "P1", "电冰箱");
    auto* w = open();
    EXPECT_TRUE(w->button_check->isVisible());
    EXPECT_EQ(w->button_check->text(), QStringLiteral("移动"));
    EXPECT_TRUE(w->button_check->isEnabled());
    EXPECT_TRUE(w->Button_Other->isVisible());
    EXPECT_TRUE(w->Button_Other->isEnabled());
    // The settings are the stock switches until the field designer is there.
    bool switches = false;
    // The pointer cast yields null for any other dialog, so the flag tells which one was opened.
    // It also stays false if the click opens nothing. Rejected closes the dialog as a cancel
    // would.
    seam.modalHandlers.push_back([&switches](QDialog& d) {
        switches = dynamic_cast<TSetEndproductMaxMinNumberForm*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_TRUE(switches);
    // While a product is edited neither is offered.
    w->Query->EditRecord();
    // Both buttons were enabled before the edit began, so this change comes from the editing state
    // and not from the rights.
    EXPECT_FALSE(w->button_check->isEnabled());
    EXPECT_FALSE(w->Button_Other->isEnabled());
    // Ends the edit, so the window is not torn down in the middle of one.
    w->Query->CancelRecord();
}

TEST_F(ProductList, CancellingTheFirstFindShowsNothing)
{
    // A product exists, so an empty list below can only come from the cancelled find.
    product("100000000001", "001", "P1", "电冰箱");
    // Done by hand instead of through open(), which would queue an answer for the first find.
    auto* w = TQZForm::Create<TEndProductForm>();
    w->show();
    windows.emplace_back(w);
    EXPECT_TRUE(shown(w).isEmpty());
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    // The same window must recover from the cancelled find: the next one, answered with all data,
    // lists the product.
    allData();
    w->button_findClick();
    EXPECT_EQ(shown(w), QStringList({"P1"}));
}

TEST_F(ProductList, DeleteCascadeIsOneTransactionAndFilesFollowTheCommit)
{
    product("100000000001", "001", "P1", "电冰箱");
    // The folder must exist before the files can be created in it.
    ASSERT_TRUE(qz::files::ensureFolder(qz::files::dataFileFolder()));
    // The file names are the record ids of the document and picture rows inserted below; that is
    // how the delete finds the files belonging to the product.
    const QString doc = qz::files::dataFileFolder() + QStringLiteral("/I100000000001");
    const QString pic = qz::files::dataFileFolder() + QStringLiteral("/H100000000001");
    // Each QFile is closed when it goes out of scope at the end of its turn, so no handle of this
    // test is open when the files are to be deleted.
    for (const QString& path : {doc, pic}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // This insert names no columns, so it depends on the note table having exactly the record id
    // and the note, in this order.
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_NOTE_TABLE VALUES ('100000000001', '说明')"));
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_MASTER_FILE_TABLE (FILE_RECORD_ID, ENDPRODUCT_RECORD_ID, FILE_TITLE_NAME) "
                             "VALUES ('I100000000001', '100000000001', 'a.doc')"));
    db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, ENDPRODUCT_RECORD_ID, "
                             "PICTURE_TITLE_NAME) VALUES ('H100000000001', '100000000001', 'a.jpg')"));
    auto* w = open();
    ASSERT_EQ(shown(w), QStringList({"P1"}));

    // The picture rows refuse their delete: nothing is deleted, no file touched.
    qz::test::refuseWrites(db(), QStringLiteral("NO_PICTURE_DELETE"), QStringLiteral("DELETE"), QStringLiteral("QZ_ENDPRODUCT_MASTER_PICTURE_TABLE"));
    // Forgets what was told while opening, so that only the messages of the delete are looked at.
    seam.clear();
    qz::guarded([w] { w->button_deleteClick(); });
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("该产品图片文件记录删除过程发生错误"))) << seam.texts().join('|').toStdString();
    // Whichever rows the cascade had already removed when the pictures refused, they must be back:
    // product, note and document row are rolled back together.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_NOTE_TABLE")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_MASTER_FILE_TABLE")), 1);
    // A deleted file cannot be rolled back. That is why the files may go only after the commit,
    // and why both must still be here.
    EXPECT_TRUE(QFile::exists(doc));
    EXPECT_TRUE(QFile::exists(pic));
    EXPECT_EQ(shown(w), QStringList({"P1"}));

    // Lifts the refusal under the name and table it was set with. The second delete runs in the
    // same window, so it also shows that the failed attempt left the list usable.
    qz::test::allowWrites(db(), QStringLiteral("NO_PICTURE_DELETE"), QStringLiteral("QZ_ENDPRODUCT_MASTER_PICTURE_TABLE"));
    qz::guarded([w] { w->button_deleteClick(); });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_NOTE_TABLE")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QZ_ENDPRODUCT_MASTER_PICTURE_TABLE")), 0);
    // The transaction has been committed this time, so the files have followed the rows.
    EXPECT_FALSE(QFile::exists(doc));
    EXPECT_FALSE(QFile::exists(pic));
}

} // namespace

namespace {

TEST_F(ProductList, MoveToAnotherTypeKeepsTheEditStamp)
{
    product("100000000001", "001", "P1", "电冰箱");
    auto* w = open();
    // Picks type 002 in the dialog and confirms it. The returned result is what the window's modal
    // call sees.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& picker = dynamic_cast<TSelectEndproductTypeForm&>(d);
        picker.QZTreeView->setCurrentItem(picker.QZTreeView->FindNode(QStringLiteral("002")));
        picker.Button_okClick();
        return picker.result();
    });
    qz::guarded([w] { w->button_checkClick(); }); // with the root selected
    // There is a single product, so the query needs no condition to read its type.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ENDPRODUCT_TYPE_ID FROM BOM_ENDPRODUCT_TABLE")).toString(), QStringLiteral("002"));
    // product() leaves the edit name NULL and it must still be NULL: moving a product does not
    // count as editing it.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT EDIT_NAME FROM BOM_ENDPRODUCT_TABLE")).isNull());
    EXPECT_FALSE(w->Query->editing());

    // With no product type chosen in the tree there is nowhere to move to (the
    // rows stay listed: the tree is not told, as when its node went away).
    seam.clear();
    {
        // With its signals on, the tree would report the change and the list would be refreshed.
        // The block ends before the click, so only this one change goes unnoticed.
        const QSignalBlocker quiet(w->QZTreeView);
        w->QZTreeView->setCurrentItem(nullptr);
    }
    qz::guarded([w] { w->button_checkClick(); });
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个产品类别(节点)")});
    // The type is still the one from the first move; the refused click has written nothing.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ENDPRODUCT_TYPE_ID FROM BOM_ENDPRODUCT_TABLE")).toString(), QStringLiteral("002"));

    // Another desk deleted the product since the list read it: told before any picker, nothing written.
    tmp.second().exec("DELETE FROM BOM_ENDPRODUCT_TABLE");
    // The test has not chosen a type again since clearing the tree, yet only the missing record is
    // reported: that check comes before the one for the type.
    EXPECT_EQ(seam.toldWithoutWindow([w] { qz::guarded([w] { w->button_checkClick(); }); }), QStringList{kRecordGone});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE")).toInt(), 0);

    // Choosing a type lists anew, and with the table empty there is no current product. That gives
    // its own message, different from the one for a product that vanished while listed.
    select(w, QStringLiteral("001"));
    seam.clear();
    qz::guarded([w] { w->button_checkClick(); });
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有产品记录")});
}

TEST_F(ProductList, PrintGoesThroughTheChooserToPdfAndExcel)
{
    // Two products worth 20 each, 2 in stock at 10; the total expected in the printed output is
    // therefore 40.00.
    product("100000000001", "001", "P1", "电冰箱");
    product("100000000002", "002", "P2", "饼干");
    // The note is a print field of its own table.
    for (const char* record : {"100000000001", "100000000002"})
        db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_NOTE_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_NOTE) "
                                 "VALUES (:R, '节能一级')"),
                  {{"R", QString::fromLatin1(record)}});
    choosertest::WindowPrint print(db());
    print.enrol();
    auto* w = open();
    // The list binds as "D" alone, as its print fields name it; the note, a single value, is no
    // column of the list's default template and goes to no workbook.
    print.check(seam, w->button_print,
                {QStringLiteral("EndProductForm"), QStringLiteral("设置产品资料报表(报表模版)"), QString(),
                 QStringLiteral("D,EndProductForm.Query"), QStringLiteral("产品资料报表.xlsx"), true,
                 {"产品资料", "电冰箱", "饼干", "合计", "40.00"}, 0});
    // The recorded print is dereferenced next, so the test has to stop here if none was seen.
    ASSERT_TRUE(print.seen);
    for (const TExcelFieldName& column : print.seen->excelColumns)
        EXPECT_NE(column.FieldName, QStringLiteral("ENDPRODUCT_NOTE"));
}

} // namespace
