// Sale prices per client kind, opened from the product list: one price per
// kind and product, the record moves walk the products and reload, and the
// product window's edit right governs the changes.
#include "../component/FormsFixture.h"
#include "ProductsFixture.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TEndProductForm.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TSelectClientEndproductPriceForm.h"
#include "TSelectForm.h"
#include "TestSupport.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Drives the price window of the product list through scripted dialogs. A test calls start first,
// since list is null until then; it seeds rights, two products and two client kinds and opens the
// list. inPrices then queues a handler and clicks the list's button, so the test body runs inside
// the modal call, on the open window. The seam is shared by all steps: it answers dialogs in the
// order handlers were queued and collects message texts. Row counts are read from the database
// after the window has closed.
class ProductPrices : public ::testing::Test {
protected:
    // The rights are a string of flags. The two tests differ in the second one: with "1111100"
    // prices can be added and changed, with "1011100" add, edit and delete are disabled.
    void start(const char* rights)
    {
        gCurrentUserName = QStringLiteral("管理员");
        formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QString::fromLatin1(rights));
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                 "ORDER_ID) VALUES ('001', 'G001', '电器', 1)"));
        for (const auto& [record, id, name] : {std::tuple{"100000000001", "P1", "电冰箱"}, std::tuple{"100000000002", "P2", "洗衣机"}})
            db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                                     "ENDPRODUCT_NAME, ENDPRODUCT_STANDARD) VALUES (:R, '001', :I, :N, 'S1')"),
                      {{"R", QString::fromLatin1(record)}, {"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)}});
        // The order column fixes what addPrice's row means: row 0 is K1 批发, row 1 is K2 零售.
        for (const auto& [id, name, order] : {std::tuple{"K1", "批发", 1}, std::tuple{"K2", "零售", 2}})
            db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KIND_ORDER) "
                                     "VALUES (:I, :N, :O)"),
                      {{"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)}, {"O", order}});
        // Queued before the list is shown, because its first find takes this handler.
        productstest::answerFindWithAllData(seam);
        list = TQZForm::Create<TEndProductForm>();
        list->show();
        window.reset(list);
    }
    qz::Database& db() { return tmp.db(); }
    void inPrices(std::function<void(TSelectClientEndproductPriceForm&)> drive)
    {
        // The handler holds its own copy of drive. The reference cast throws if some other dialog
        // takes the handler, so a wrong order of dialogs does not pass unnoticed.
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& w = dynamic_cast<TSelectClientEndproductPriceForm&>(d);
            w.show();
            drive(w);
            w.hide();
            return 0;
        });
        qz::guarded([&] { list->SpeedButton6Click(); });
    }
    // A new price row of the kind chosen in the kind list (its `row`th entry).
    void addPrice(TSelectClientEndproductPriceForm& w, int row, double price)
    {
        qz::guarded([&] { w.button_addClick(); });
        // Queued just before the pick, so that the kind list is the next dialog to take it.
        seam.modalHandlers.push_back([row](QDialog& d) {
            auto& pick = dynamic_cast<TSelectForm&>(d);
            pick.Query_Select->first();
            for (int i = 0; i < row; ++i)
                pick.Query_Select->next();
            return int(TSelectForm::mrOk);
        });
        qz::guarded([&] { w.PickPriceClientKind(); });
        w.Query->fieldByName(QStringLiteral("CLIENT_ENDPRODUCT_PRICE"))->setValue(price);
        // Cleared right before the save, so that the texts a test reads afterwards are those of
        // the save alone.
        seam.clear();
        qz::guarded([&] { w.button_saveClick(); });
    }
    int prices(const char* record)
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_ENDPRODUCT_PRICE_TABLE WHERE ENDPRODUCT_RECORD_ID = :R"),
                           {{"R", QString::fromLatin1(record)}})
            .toInt();
    }

    TempDatabase tmp;
    ScriptedSeam seam;
    TEndProductForm* list = nullptr;
    // Owns the window that list points to. Declared last, it is destroyed first, while the seam
    // and the database still exist.
    std::unique_ptr<QWidget> window;
};

TEST_F(ProductPrices, OnePricePerKindAndProductAndTheMovesReload)
{
    start("1111100");
    inPrices([&](TSelectClientEndproductPriceForm& w) {
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("产品编号:P1 产品名称:电冰箱 产品规格:S1"));
        EXPECT_EQ(w.Query->recordCount(), 0);
        // The columns in the order of the descriptions: the kind first, not last as the join has it.
        EXPECT_EQ(w.DBGrid->ColumnFields().mid(0, 3),
                  QStringList({"CLIENT_KIND_NAME", "CLIENT_ENDPRODUCT_PRICE", "NOTE"}));
        // A new row belongs to the product and needs its kind.
        qz::guarded([&] { w.button_addClick(); });
        EXPECT_EQ(w.Query->fieldByName(QStringLiteral("ENDPRODUCT_RECORD_ID"))->asString(), QStringLiteral("100000000001"));
        seam.clear();
        qz::guarded([&] { w.button_saveClick(); });
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("客户类别必须有一个值")});
        qz::guarded([&] { w.button_cancelClick(); });
        addPrice(w, 0, 12.5);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(w.Query->fieldByName(QStringLiteral("CLIENT_KIND_NAME"))->asString(), QStringLiteral("批发"));
        // The same kind again is refused and stays in edit; another kind is taken.
        addPrice(w, 0, 11);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已有该客户类别的销售价格,销售价格重复")});
        EXPECT_TRUE(w.Query->editing());
        // While the refused row is still in edit, the window cannot move on to another product;
        // the cancel that follows frees it.
        EXPECT_FALSE(w.button1_next->isEnabled());
        qz::guarded([&] { w.button_cancelClick(); });
        addPrice(w, 1, 10);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        // Changing a row's kind to one the product has is refused as well.
        qz::guarded([&] { w.button_editClick(); });
        // The row in edit is the K2 one at 10, and K1 is already taken at 12.5. Writing the id
        // directly, without the kind list, still meets the check at the save.
        w.Query->fieldByName(QStringLiteral("CLIENT_KIND_ID"))->setAsString(QStringLiteral("K1"));
        seam.clear();
        qz::guarded([&] { w.button_saveClick(); });
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已有该客户类别的销售价格,销售价格重复")});
        qz::guarded([&] { w.button_cancelClick(); });

        // The next product: its own (no) prices; the same kind is free there.
        seam.clear();
        qz::guarded([&] { w.button1_next->click(); });
        EXPECT_TRUE(w.QZ3DLabel1->text().startsWith(QStringLiteral("产品编号:P2 ")));
        EXPECT_EQ(w.Query->recordCount(), 0);
        addPrice(w, 0, 9);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        seam.clear();
        // There are two products, so a second move forward from P2 meets the end and reports it.
        qz::guarded([&] { w.button1_next->click(); });
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
        qz::guarded([&] { w.button1_first->click(); });
        EXPECT_EQ(w.Query->recordCount(), 2);
        // Sorted by price.
        EXPECT_EQ(w.Query->fieldByName(QStringLiteral("CLIENT_ENDPRODUCT_PRICE"))->asFloat(), 10.0);
    });
    // Counted outside the callback: 12.5 and 10 were stored for the first product, the refused 11
    // was not, and the second product has its 9. These counts also fail if the callback did not
    // run.
    EXPECT_EQ(prices("100000000001"), 2);
    EXPECT_EQ(prices("100000000002"), 1);
}

TEST_F(ProductPrices, WithoutTheProductEditRightPricesAreOnlyShown)
{
    start("1011100");
    inPrices([&](TSelectClientEndproductPriceForm& w) {
        EXPECT_FALSE(w.button_add->isEnabled());
        EXPECT_FALSE(w.button_edit->isEnabled());
        EXPECT_FALSE(w.button_delete->isEnabled());
        EXPECT_TRUE(w.button1_next->isEnabled());
    });
    // The expectations above count only if the handler ran; the last recorded title shows that
    // this window was opened.
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("客户产品优惠销售价格录入编辑窗口"));
}

} // namespace
