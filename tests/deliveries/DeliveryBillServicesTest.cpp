// The services of the delivery entry window on a real database: the bill's
// totals after every line save and delete, the copy of an approved order's
// lines (refused once the order is no longer approved), and the deletion of a bill with its lines and documents; each
// failure leaves every row and file as it was.
#include "BillLineRules.h"
#include "DeliveryBook.h"
#include "DeliveryLineFigures.h"
#include "OrderAmounts.h"
#include "OrderLineAmounts.h"
#include "OrderLineCopy.h"
#include "QZAttachments.h"
#include "QZFinally.h"
#include "QZMoney.h"
#include "QZShellState.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

#include <optional>


namespace {

using namespace deliverytest;
using namespace qz::deliveries;

class BillServices : public DeliveryBook {
protected:
    void SetUp() override
    {
        DeliveryBook::SetUp();
        gStockWarning = false;
        order(QStringLiteral("O2"), QStringLiteral("20250000002"), QStringLiteral("已审核"));
        // ordered / delivered: 5/0, 4/4, 3/1, and one delivered beyond its order.
        priced("O2", 1, "P1", 5, 0);
        priced("O2", 2, "P2", 4, 4);
        priced("O2", 3, "P3", 3, 1);
        priced("O2", 4, "P4", 5, 7);
        bill({.record = "D9", .number = "N-9", .order = "", .client = ""});
        openBills(bills, billRules);
        ASSERT_TRUE(goTo(bills, QStringLiteral("D9")));
    }
    void TearDown() override
    {
        gStockWarning = false;
        DeliveryBook::TearDown();
    }
    void priced(const char* order, double number, const char* product, double ordered, double delivered)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                                 "ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_ORDER_PRICE, DETAIL_ORDER_COST_PRICE, DETAIL_ORDER_NUMBER, "
                                 "DETAIL_ORDER_NUMBER_NEW, DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW, DETAIL_ORDER_TAX_RATE) "
                                 "VALUES (:O, :D, :P, :P, '', '个', 10, 6, :Q, :Q, :OUT, 0, 13)"),
                  {{"O", QString::fromLatin1(order)}, {"D", number}, {"P", QString::fromLatin1(product)}, {"Q", ordered}, {"OUT", delivered}});
    }
    // An order line as the order window stores it: the values typed in turn
    // through the order's amount chain, then posted.
    void charged(const char* order, double number, const char* product, double delivered,
                 const std::vector<std::pair<qz::orders::Amount, const char*>>& typed)
    {
        using namespace qz::orders;
        const PlacedEditors all = PlacedEditors::all();
        const ChainRounding rounding = chainRounding(settings);
        LineAmounts amounts;
        for (const auto& [column, text] : typed)
            amounts = typeIntoLine(amounts, all, column, QString::fromLatin1(text), rounding);
        amounts = lineAmountsForPost(amounts, all, rounding);
        Params p{{"O", QString::fromLatin1(order)}, {"D", number}, {"P", QString::fromLatin1(product)}, {"OUT", delivered}};
        QStringList columns, places;
        for (int i = 0; i < kAmountCount; ++i) {
            columns << amountColumn(Amount(i));
            places << QStringLiteral(":A%1").arg(i);
            p.insert(QStringLiteral("A%1").arg(i), at(amounts, Amount(i)).isEmpty() ? QVariant() : QVariant(MoneyToFloat(at(amounts, Amount(i)))));
        }
        db().exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                                 "ENDPRODUCT_UNIT, DETAIL_ORDER_NUMBER_NEW, DETAIL_OUT_NUMBER, DETAIL_OUT_NUMBER_NEW, %1) "
                                 "VALUES (:O, :D, :P, :P, '个', 0, :OUT, 0, %2)")
                      .arg(columns.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))),
                  p);
    }
    CopyRequest request(const QString& type)
    {
        CopyRequest r;
        r.order = {QStringLiteral("20250000002"), QStringLiteral("O2"), QStringLiteral("C1"), QStringLiteral("K001"),
                   QStringLiteral("华南贸易"), {}, {}, {}, QStringLiteral("001002")};
        r.billType = type;
        r.stockWarning = gStockWarning;
        r.settings = settings;
        return r;
    }
    bool copy(const QString& type = QStringLiteral("销售发货"), const QString& order = QStringLiteral("O2"))
    {
        bills.EditRecord();
        CopyRequest r = request(type);
        r.order.orderRecordId = order;
        const bool done = CopyOrderLines(bills, r);
        if (bills.editing())
            bills.CancelRecord();
        return done;
    }
    // "line:quantity:money:should:tax:with tax" of the stored lines of D9.
    QStringList stored(const QString& bill = QStringLiteral("D9"))
    {
        QStringList out;
        for (QSqlQuery q = db().select(QStringLiteral("SELECT DETAIL_RECORD_ID, DETAIL_SELL_NUMBER, DETAIL_SELL_MONEY, DETAIL_SELL_SHOULD_MONEY, "
                                                      "DETAIL_SELL_TAX_MONEY, DETAIL_STAX_SHOULD_MONEY FROM QZ_SELL_DETAIL_TABLE "
                                                      "WHERE BILL_RECORD_ID = :B ORDER BY DETAIL_RECORD_ID"),
                                       {{"B", bill}});
             q.next();) {
            QStringList l;
            for (int i = 0; i < 6; ++i)
                l << floatText(q.value(i).toDouble());
            out << l.join(':');
        }
        return out;
    }
    // The five stored totals of a bill.
    QString totals(const QString& bill = QStringLiteral("D9"))
    {
        QSqlQuery q = db().select(QStringLiteral("SELECT BILL_SELL_MONEY, BILL_SELL_KICKBACK_MONEY, BILL_SELL_SHOULD_MONEY, BILL_SELL_TAX_MONEY, "
                                                 "BILL_SETAX_SHOULD_MONEY FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = :B"),
                                  {{"B", bill}});
        QStringList l;
        if (q.next())
            for (int i = 0; i < 5; ++i)
                l << floatText(q.value(i).toDouble());
        return l.join(' ');
    }

    TQZQuery bills{&window};
    BillRules billRules;
};

// ---------------------------------------------------------------- the copy

TEST_F(BillServices, ADeliveryCopiesWhatIsLeftAndAReturnWhatWasDelivered)
{
    priced("O2", 5, "P5", 5, -2); // taken back beyond what was delivered
    ASSERT_TRUE(copy());
    // Every line with something other than 0 left: 5, 2, the over-delivered
    // line's −2 and 7; each priced as the model prices its quantity (tax 13%).
    const QStringList delivered{"1:5:50:50:6.5:56.5", "3:2:20:20:2.6:22.6", "4:-2:-20:-20:-2.6:-22.6", "5:7:70:70:9.1:79.1"};
    EXPECT_EQ(stored(), delivered);
    EXPECT_EQ(totals(), "120 0 120 15.6 135.6");
    EXPECT_EQ(value("SELECT ORDER_ID || '/' || ORDER_RECORD_ID || '/' || CLIENT_RECORD_ID || '/' || BILL_TYPE FROM QZ_SELL_MASTER_TABLE "
                    "WHERE BILL_RECORD_ID = 'D9'"),
              QStringLiteral("20250000002/O2/C1/销售发货"));
    EXPECT_FALSE(bills.editing());
    EXPECT_EQ(bills.fieldByName("ORDER_ID")->asString(), QStringLiteral("20250000002"));

    // A second copy finds the first line there: nothing changes.
    seam.clear();
    EXPECT_FALSE(copy());
    EXPECT_EQ(seam.texts(), (QStringList{"已有该订单产品的发货记录,记录重复", kCopyLineFailed}));
    EXPECT_EQ(stored(), delivered);
    EXPECT_EQ(totals(), "120 0 120 15.6 135.6");

    // A return takes back what was delivered, stored negated; a line
    // delivered in negative gives it back.
    bill({.record = "R9", .number = "N-9", .type = "销售退货", .order = "", .client = ""});
    bills.CloseData();
    bills.OpenData();
    ASSERT_TRUE(goTo(bills, QStringLiteral("R9")));
    ASSERT_TRUE(copy(QStringLiteral("销售退货")));
    EXPECT_EQ(stored("R9"),
              (QStringList{"2:-4:-40:-40:-5.2:-45.2", "3:-1:-10:-10:-1.3:-11.3", "4:-7:-70:-70:-9.1:-79.1", "5:2:20:20:2.6:22.6"}));
    EXPECT_EQ(totals("R9"), "-100 0 -100 -13 -113");
}

TEST_F(BillServices, CopiedLinesCostWhatTheOrderChargedAndAPartialReturnWhatTheClientPaid)
{
    using qz::orders::Amount;
    order(QStringLiteral("O5"), QStringLiteral("20250000005"), QStringLiteral("已审核"));
    // Lamps, 5 × 79.92 at rate 90: a real price of 71.93 and 359.65 for the
    // five; a set of 3 at 40 sold for 100 in all (a real price of 33.33, which
    // times 3 is not 100); both taxed 13 %. Two lamps were delivered.
    charged("O5", 1, "P1", 2,
            {{Amount::Quantity, "5"}, {Amount::Price, "79.92"}, {Amount::DiscountRate, "90"}, {Amount::TaxRate, "13"}});
    charged("O5", 2, "P2", 0, {{Amount::Quantity, "3"}, {Amount::Price, "40"}, {Amount::ShouldMoney, "100"}, {Amount::TaxRate, "13"}});
    // The figures of each row, joined by ":".
    const auto amounts = [this](const QString& sql) {
        QStringList out;
        for (QSqlQuery q = db().select(sql); q.next();) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << floatText(q.value(i).toDouble());
            out << l.join(':');
        }
        return out.join(' ').toStdString();
    };
    ASSERT_EQ(amounts(QStringLiteral("SELECT DETAIL_ORDER_SHOULD_MONEY, DETAIL_REAL_ORDER_PRICE, DETAIL_OKICKBACK_RATE "
                                     "FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = 'O5' ORDER BY DETAIL_RECORD_ID")),
              "359.65:71.93:90 100:33.33:83.32");
    const QString billLines = QStringLiteral(
        "SELECT DETAIL_SELL_NUMBER, DETAIL_SELL_MONEY, DETAIL_SEKICKBACK_MONEY, DETAIL_SELL_SHOULD_MONEY, DETAIL_SELL_TAX_MONEY, "
        "DETAIL_STAX_SHOULD_MONEY FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = '%1' ORDER BY DETAIL_RECORD_ID");

    // A delivery of what is left: 3 lamps at what the client pays for them,
    // and the whole set at the order line's own amounts.
    ASSERT_TRUE(copy(QStringLiteral("销售发货"), QStringLiteral("O5")));
    EXPECT_EQ(amounts(billLines.arg("D9")), "3:239.76:23.97:215.79:28.05:243.84 3:120:20:100:13:113");
    EXPECT_EQ(amounts(billLines.arg("D9") + QStringLiteral(" LIMIT 1 OFFSET 1")),
              amounts(QStringLiteral("SELECT DETAIL_ORDER_NUMBER, DETAIL_ORDER_MONEY, DETAIL_OKICKBACK_MONEY, DETAIL_ORDER_SHOULD_MONEY, "
                                     "DETAIL_ORDER_TAX_MONEY, DETAIL_OTAX_SHOULD_MONEY FROM QZ_ORDER_DETAIL_TABLE "
                                     "WHERE ORDER_RECORD_ID = 'O5' AND DETAIL_RECORD_ID = 2")));
    EXPECT_EQ(totals().toStdString(), "359.76 43.97 315.79 41.05 356.84");
    // The price stays the order's list price: the line shows the order's real
    // price and rate, and a save of the line (its posting rule) keeps its amounts.
    const LineRounding rounding = qz::orders::chainRounding(settings);
    for (QSqlQuery q = db().select(QStringLiteral("SELECT DETAIL_SELL_NUMBER, DETAIL_SELL_PRICE, DETAIL_SELL_MONEY, DETAIL_SEKICKBACK_MONEY, "
                                                  "DETAIL_SELL_SHOULD_MONEY, DETAIL_SELL_TAX_RATE, DETAIL_SELL_TAX_MONEY, "
                                                  "DETAIL_STAX_SHOULD_MONEY FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'D9' "
                                                  "ORDER BY DETAIL_RECORD_ID"));
         q.next();) {
        const double price = q.value(1).toDouble();
        const QVariant real = realUnitPrice(q.value(0).toDouble(), q.value(4).toDouble(), price, 2, QString());
        const PostedAmounts posted = postedAmounts(q.value(2).toDouble(), q.value(3).toDouble(), q.value(5).toDouble(), rounding);
        EXPECT_EQ((floatText(real.toDouble()) + '/' + floatText(discountRate(real, price).toDouble())).toStdString(),
                  price == 40 ? "33.33/83.32" : "71.93/90");
        EXPECT_EQ(q.value(5).toDouble(), 13);
        EXPECT_EQ(posted.should, q.value(4).toDouble());
        EXPECT_EQ(posted.tax, q.value(6).toDouble());
        EXPECT_EQ(posted.taxTotal, q.value(7).toDouble());
    }

    // A return of the two lamps delivered costs what the client paid for them: 2 × 71.93.
    bill({.record = "R9", .number = "N-9", .type = "销售退货", .order = "", .client = ""});
    bills.CloseData();
    bills.OpenData();
    ASSERT_TRUE(goTo(bills, QStringLiteral("R9")));
    ASSERT_TRUE(copy(QStringLiteral("销售退货"), QStringLiteral("O5")));
    EXPECT_EQ(amounts(billLines.arg("R9")), "-2:-159.84:-15.98:-143.86:-18.7:-162.56");
    EXPECT_EQ(totals("R9").toStdString(), "-159.84 -15.98 -143.86 -18.7 -162.56");
}

// The picker listed O2 as approved; meanwhile another desk changed it.
TEST_F(BillServices, AnOrderSetBackOrDeletedSinceItWasPickedIsNotCopied)
{
    const struct {
        const char* what;
        const char* change;
        QStringList told;
    } cases[] = {
        {"set back", "UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '未审核' WHERE ORDER_RECORD_ID = 'O2'",
         {QStringLiteral("该订单的状态已经被其他用户审核成 未审核，请重新选择订单"), kCopyHeaderFailed}},
        {"deleted", "DELETE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O2'",
         {QStringLiteral("该记录已被其它用户删除或在其它窗口被删除"), kCopyHeaderFailed}},
        {"shipped", "UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已发货' WHERE ORDER_RECORD_ID = 'O2'", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QString::fromUtf8(c.change));
        seam.clear();
        EXPECT_EQ(copy(), c.told.isEmpty());
        EXPECT_EQ(seam.texts(), c.told);
        EXPECT_EQ(stored().size(), c.told.isEmpty() ? 3 : 0); // 5, 2 and the over-delivered line's −2
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'D9' AND ORDER_RECORD_ID = 'O2'"),
                  c.told.isEmpty() ? 1 : 0);
        if (c.told.isEmpty())
            continue;
        db().exec("DELETE FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'O2'");
        order(QStringLiteral("O2"), QStringLiteral("20250000002"), QStringLiteral("已审核"));
    }
}

TEST_F(BillServices, AFailedThirdLineLeavesTheBillAsBeforeThePick)
{
    priced("O2", 5, "P5", 6, 0); // a third line to copy
    test::refuseWrites(db(), "NO_FIFTH", "INSERT", "QZ_SELL_DETAIL_TABLE", "NEW.DETAIL_RECORD_ID = 5");
    bills.EditRecord();
    bills.fieldByName("BILL_TEXT_NOTE")->setAsString(QStringLiteral("加急"));
    EXPECT_FALSE(CopyOrderLines(bills, request(QStringLiteral("销售发货"))));
    EXPECT_EQ(seam.texts(), QStringList{kCopyLineFailed});
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'D9' AND COALESCE(ORDER_RECORD_ID, '') = ''"), 1);
    EXPECT_EQ(totals(), "0 0 0 0 0");
    // The header is still being edited as the clerk left it, without the order.
    EXPECT_TRUE(bills.editing());
    EXPECT_TRUE(bills.fieldByName("ORDER_ID")->asString().isEmpty());
    EXPECT_EQ(bills.fieldByName("BILL_TEXT_NOTE")->asString(), QStringLiteral("加急"));
    bills.CancelRecord();
}

// The disk has no room for the copy, found as it commits or as it holds the
// order's row: the clerk is told so first, then the copy's own message, and
// nothing of the copy stays.
TEST_F(BillServices, ACopyOnAFullDiskSaysSoFirst)
{
    const QString full = QStringLiteral("磁盘已满,本次操作的数据没有保存");
    const struct {
        const char* what;
        bool fileLimit;  // this desk's files cannot grow; else the server's disk_full at the order's row
        QString failure; // the copy's own message after it
    } cases[] = {
        {"at the commit", true, kCopyLineFailed},
        {"at the order's row", false, kCopyHeaderFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fileLimit && test::onServer())
            continue; // the server's disk is not this desk's
        seam.clear();
        {
            std::optional<test::FileSizeLimit> noRoom;
            if (c.fileLimit)
                noRoom.emplace(1);
            else
                qz::Database::setStatementHook([](const QString& sql) {
                    if (sql.contains(QLatin1String("FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID")))
                        throw qz::EDBEngineError(qz::DbErrorKind::DiskFull, QStringLiteral("could not extend file: No space left on device"));
                });
            qz::Finally unhook([] { qz::Database::setStatementHook({}); });
            EXPECT_FALSE(copy());
        }
        EXPECT_EQ(seam.texts(), (QStringList{full, c.failure}));
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'D9' AND COALESCE(ORDER_RECORD_ID, '') = ''"), 1);
    }
    // With room again the same copy goes through.
    seam.clear();
    EXPECT_TRUE(copy());
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(BillServices, AStockQuestionAnsweredNoCopiesNothing)
{
    gStockWarning = true;
    db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, "
                             "ENDPRODUCT_NUMBER) VALUES ('E1', 'P1', 'P1', '', 4), ('E3', 'P3', 'P3', '', 100)"));
    seam.answers.push_back(qz::ui::No);
    EXPECT_FALSE(copy());
    ASSERT_GE(seam.messages.size(), 2u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("该产品库存数量:4\r\n本次出库数量:5\r\n出库数量大于库存数量,是否保存数据 ?"));
    EXPECT_EQ(seam.messages[1].text, kCopyLineFailed);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'D9' AND COALESCE(ORDER_RECORD_ID, '') = ''"), 1);
    // Yes: the copy goes on; a return asks nothing.
    seam.clear();
    EXPECT_TRUE(copy());
    EXPECT_EQ(seam.messages.size(), 1u); // the over-delivered line's −2 asks nothing
    EXPECT_EQ(stored().size(), 3);
}

// ---------------------------------------------------------------- totals

TEST_F(BillServices, TotalsFollowTheStoredLinesAfterASaveAndADelete)
{
    // Money decimals 1, "四舍五入": the after-discount total is rounded, the line amounts are not.
    settings.moneyDecimals = 1;
    lines("D9", {{1, "P1", 1, 0}});
    db().exec(QStringLiteral("UPDATE QZ_SELL_DETAIL_TABLE SET DETAIL_SELL_MONEY = 60.40, DETAIL_SEKICKBACK_MONEY = 0.10"));
    TQZQuery detail(&window);
    BillLineRules lineRules;
    lineRules.install(detail, bills, settings);
    detail.setParam(QStringLiteral("BILL"), QStringLiteral("D9"));
    detail.OpenData();
    const auto add = [&](double number, const char* money, const char* discount) {
        detail.AddRecord();
        detail.fieldByName("DETAIL_RECORD_ID")->setValue(number);
        detail.fieldByName("ENDPRODUCT_ID")->setAsString(QStringLiteral("P2"));
        detail.fieldByName("DETAIL_SELL_MONEY")->setAsString(QString::fromLatin1(money));
        detail.fieldByName("DETAIL_SEKICKBACK_MONEY")->setAsString(QString::fromLatin1(discount));
        detail.fieldByName("DETAIL_SELL_TAX_MONEY")->setAsString(QStringLiteral("99")); // typed: the posting rule derives it
        detail.SaveRecord();
    };
    add(2, "40.00", "0.10");
    EXPECT_EQ(totals(), "100.4 0.2 100.2 0 100.2");
    EXPECT_EQ(value("SELECT DETAIL_SELL_SHOULD_MONEY || '/' || DETAIL_SELL_TAX_MONEY FROM QZ_SELL_DETAIL_TABLE WHERE DETAIL_RECORD_ID = 2"),
              QStringLiteral("39.9/0"));
    add(3, "5.00", "0");
    EXPECT_EQ(totals(), "105.4 0.2 105.2 0 105.2");
    ASSERT_TRUE(detail.locate(QStringLiteral("DETAIL_RECORD_ID"), {3}));
    detail.NoDeleteConfirm = true;
    detail.DeleteRecord();
    EXPECT_EQ(totals(), "100.4 0.2 100.2 0 100.2");
    EXPECT_EQ(MoneyToFloat(bills.fieldByName("BILL_SELL_SHOULD_MONEY")->asString()), 100.2);

    // A line delete that fails takes nothing with it, the totals neither.
    test::refuseWrites(db(), "NO_DELETE", "DELETE", "QZ_SELL_DETAIL_TABLE");
    ASSERT_TRUE(detail.locate(QStringLiteral("DETAIL_RECORD_ID"), {2}));
    EXPECT_THROW(detail.DeleteRecord(), std::exception);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(totals(), "100.4 0.2 100.2 0 100.2");
}

// ---------------------------------------------------------------- the bill delete

TEST_F(BillServices, ABillGoesWithItsLinesAndDocumentsOnlyWhileUnapproved)
{
    lines("D9", {{1, "P1", 5, 0}, {3, "P3", 2, 0}});
    const AttachmentKind kind = attachmentMember(QStringLiteral("QZ_SELL_MASTER_FILE_TABLE"));
    const QString fileId = kind.prefix + QStringLiteral("250301093000");
    db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_FILE_TABLE (FILE_RECORD_ID, BILL_RECORD_ID, FILE_TITLE_NAME) VALUES (:F, 'D9', 'a.txt')"),
              {{"F", fileId}});
    const QString path = attachmentPath(kind, fileId);
    ASSERT_FALSE(path.isEmpty());
    const QString source = tmp.folder() + QStringLiteral("/in/doc.txt");
    test::writeFile(source, "a document");
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(putAttachmentFile(source, path));

    // A failure inside the delete keeps every row and the file.
    test::refuseWrites(db(), "NO_DELETE", "DELETE", "QZ_SELL_DETAIL_TABLE");
    bills.NoDeleteConfirm = true;
    EXPECT_THROW(bills.DeleteRecord(), std::exception);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'D9'"), 1);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_FILE_TABLE"), 1);
    EXPECT_FALSE(attachmentFileToRead(path).isEmpty());
    test::allowWrites(db(), "NO_DELETE", "QZ_SELL_DETAIL_TABLE");

    // Another desk approved it meanwhile: refused.
    tmp.second().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET STATUS = '已审核' WHERE BILL_RECORD_ID = 'D9'"));
    seam.clear();
    bills.NoDeleteConfirm = true;
    EXPECT_THROW(bills.DeleteRecord(), std::exception);
    EXPECT_TRUE(seam.texts().join('|').contains(QStringLiteral("已审核"))) << seam.texts().join('|').toStdString();
    EXPECT_EQ(stored().size(), 2);
    tmp.second().exec(QStringLiteral("UPDATE QZ_SELL_MASTER_TABLE SET STATUS = '未审核' WHERE BILL_RECORD_ID = 'D9'"));

    bills.NoDeleteConfirm = true;
    bills.DeleteRecord();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'D9'"), 0);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_FILE_TABLE"), 0);
    EXPECT_TRUE(attachmentFileToRead(path).isEmpty());
}

} // namespace
