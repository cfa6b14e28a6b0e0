// The gift statistics through their window: the two views under the region
// tree and the find, the five orders of each view and when they are asked,
// the gift records behind a row, and the two reports with their pages,
// totals, PDF and Excel export.
#include "../printing/PrintingFixture.h"
#include "FindScripts.h"
#include "GiftReports.h"
#include "MenuEntry.h"
#include "QZMoney.h"
#include "StatsBook.h"
#include "TCardGiftQueryForm.h"
#include "TFindFormDialog.h"
#include "TPrevForm.h"
#include "TQZListReport.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientGiftShowForm.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace statstest;

class GiftStat : public StatsBook {
protected:
    void SetUp() override
    {
        StatsBook::SetUp();
        gCompanyName = QStringLiteral("千舟贸易");
        region("001", "G001", "华南", 1);
        region("001001", "001", "深圳", 1);
        region("002", "G001", "华北", 2);
        client("R1", "C001", "华南贸易", "001");
        client("R2", "C002", "O'Neil 商行", "001001");
        client("R3", "C003", "北京百货", "002");
        client("R4", "C004", "无礼品商店", "002");
        // Per name: O'Neil 1 record, 2, 100, 20; 茶杯 3, 5, 30, 50; 雨伞 2, 9, 60, 10.
        gift("G1", "R2", "O'Neil", 2, 100, 20, "已赠送");
        gift("G2", "R1", "茶杯", 1, 10, 10, "已赠送");
        gift("G3", "R1", "茶杯", 2, 10, 20, "未赠送");
        gift("G4", "R3", "茶杯", 2, 10, 20, "已赠送");
        gift("G5", "R2", "雨伞", 4, 30, 5, "未赠送");
        gift("G6", "R3", "雨伞", 5, 30, 5, "已赠送");
        gift("G7", "R9", "茶杯", 9, 90, 9, "已赠送"); // no such client: in no row
        program(QStringLiteral("客户礼品赠送统计报表"), 1, QStringLiteral("0001100"));
        program(QStringLiteral("客户礼品赠送管理"), 2, QStringLiteral("0001000"));
    }
    void TearDown() override
    {
        delete w;
        StatsBook::TearDown();
    }
    void program(const QString& name, int id, const QString& flags)
    {
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), name, 3, id);
        formstest::rightsRow(db(), gCurrentUserId, 3, id, flags);
    }
    void gift(const char* id, const char* client, const char* name, double number, double money, double integral,
              const char* status, const char* date = "2025-02-01")
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_GIFT_TABLE (GIFT_ID, CLIENT_RECORD_ID, GIFT_DATE, GIFT_NAME, GIFT_NUMBER, "
                                 "GIFT_MONEY, GIFT_INTEGRAL, STATUS) VALUES (:I, :C, :D, :N, :Q, :M, :P, :S)"),
                  {{"I", QString::fromUtf8(id)}, {"C", QString::fromUtf8(client)}, {"D", QString::fromUtf8(date)},
                   {"N", QString::fromUtf8(name)}, {"Q", number}, {"M", money}, {"P", integral}, {"S", QString::fromUtf8(status)}});
    }

    // Opens the window: `find` answers its first find (none: closed), then the gift-name order.
    TCardGiftQueryForm* open(std::function<int(QDialog&)> find = {}, std::function<int(QDialog&)> order = {})
    {
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        if (order)
            seam.modalHandlers.push_back(std::move(order));
        w = TQZForm::Create<TCardGiftQueryForm>();
        w->show();
        return w;
    }
    void press(int key) { pressIn(w, key); }
    void select(const char* id) { selectNode(w->QZTreeView, id); }
    // The first column of each row of the view shown, in order, with its four figures.
    QStringList rows() const
    {
        TQZQuery& q = w->ClientView() ? *w->QueryClient : *w->Query;
        QStringList out;
        if (!q.active())
            return out;
        const QString key = w->ClientView() ? QStringLiteral("CLIENT_ID") : QStringLiteral("GIFT_NAME");
        for (int r = 0; r < q.recordCount(); ++r) {
            auto at = [&](const QString& f) { return q.valueAt(r, q.fieldByName(f)->index()).toString(); };
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(at(key), at(QStringLiteral("GIFT_COUNT")), QString::number(at(QStringLiteral("GIFT_NUMBER")).toDouble()),
                            QString::number(at(QStringLiteral("GIFT_MONEY")).toDouble()),
                            QString::number(at(QStringLiteral("GIFT_INTEGRAL")).toDouble()));
        }
        return out;
    }
    QStringList keys() const
    {
        QStringList out;
        for (const QString& r : rows())
            out << r.section(QLatin1Char(' '), 0, -5);
        return out;
    }

    TCardGiftQueryForm* w = nullptr;
};

TEST_F(GiftStat, AClosedFirstFindShowsNothingInEitherView)
{
    StatementCounter summaries(QStringLiteral("FROM QZ_CLIENT_GIFT_TABLE"));
    open();
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    EXPECT_TRUE(w->DBGrid1->isVisible());
    EXPECT_FALSE(w->DBGrid2->isVisible());
    select("001");
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    EXPECT_TRUE(w->DBGrid2->isVisible());
    EXPECT_FALSE(w->DBGrid1->isVisible());
    select("002");
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    EXPECT_EQ(summaries.count, 0);
    EXPECT_TRUE(rows().isEmpty());
    // The records and the report on nothing do nothing; no order was asked.
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    w->button_printClick();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_TRUE(seam.modalTitles.size() == 1u); // the find dialog only
    EXPECT_TRUE(gPrevForm.isNull());
}

TEST_F(GiftStat, EachViewSortsByTheChosenOfItsFiveOrders)
{
    Offered offered;
    open(allData(), choose(0, &offered));
    EXPECT_EQ(offered.title, QStringLiteral("排序选择窗口"));
    EXPECT_EQ(offered.items, qz::stats::giftNameOrders().captions);
    EXPECT_EQ(offered.preselected, 0);
    EXPECT_EQ(rows(), (QStringList{"O'Neil 1 2 100 20", "茶杯 3 5 30 50", "雨伞 2 9 60 10"}));

    const std::vector<std::pair<int, QStringList>> byName{
        {1, {"茶杯", "雨伞", "O'Neil"}},  // records
        {2, {"雨伞", "茶杯", "O'Neil"}},  // quantity
        {3, {"O'Neil", "雨伞", "茶杯"}},  // value
        {4, {"茶杯", "O'Neil", "雨伞"}},  // points
        {0, {"O'Neil", "茶杯", "雨伞"}}}; // name
    for (const auto& [choice, expected] : byName) {
        seam.modalHandlers.push_back(allData());
        seam.modalHandlers.push_back(choose(choice));
        press(Qt::Key_F10);
        EXPECT_EQ(keys(), expected) << choice;
        EXPECT_EQ(w->GiftOrder, qz::stats::giftNameOrders().clauses.at(choice));
    }
    // Cancelling the question keeps the order in force.
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(choose(2));
    press(Qt::Key_F10);
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(choose(-1));
    press(Qt::Key_F10);
    EXPECT_EQ(keys(), (QStringList{"雨伞", "茶杯", "O'Neil"}));

    // The client order is asked at the first switch only, and kept by a find in that view.
    seam.modalHandlers.push_back(choose(2, &offered));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    EXPECT_EQ(offered.items.first(), QStringLiteral("按客户编号排序"));
    EXPECT_EQ(rows(), (QStringList{"C003 2 7 40 25", "C002 2 6 130 25", "C001 2 3 20 30"}));
    const size_t asked = seam.modalTitles.size();
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    seam.modalHandlers.push_back(findBy("状态", "等于", "已赠送"));
    press(Qt::Key_F10);
    EXPECT_EQ(seam.modalTitles.size(), asked + 1); // the find, no order
    EXPECT_EQ(rows(), (QStringList{"C003 2 7 40 25", "C002 1 2 100 20", "C001 1 1 10 10"}));
    // The other view shows the new condition when it is shown again.
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    EXPECT_EQ(keys(), (QStringList{"雨伞", "茶杯", "O'Neil"}));
    EXPECT_EQ(rows(), (QStringList{"雨伞 1 5 30 5", "茶杯 2 3 20 30", "O'Neil 1 2 100 20"}));
}

TEST_F(GiftStat, ANodeCountsTheGiftsOfClientsPresentlyInItsSubtree)
{
    open(allData(), choose(0));
    select("001");
    EXPECT_EQ(rows(), (QStringList{"O'Neil 1 2 100 20", "茶杯 2 3 20 30", "雨伞 1 4 30 5"}));
    select("001001");
    EXPECT_EQ(rows(), (QStringList{"O'Neil 1 2 100 20", "雨伞 1 4 30 5"}));
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    EXPECT_EQ(keys(), QStringList{"C002"});

    // A client moved into the node counts there from the next reading on.
    db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_REGION_ID = '001001' WHERE CLIENT_RECORD_ID = 'R3'"));
    select("002");
    EXPECT_TRUE(rows().isEmpty());
    select("001001");
    EXPECT_EQ(keys(), (QStringList{"C002", "C003"}));
    // The other view, read at this node already, shows its rows again as they were read.
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    EXPECT_EQ(rows(), (QStringList{"O'Neil 1 2 100 20", "雨伞 1 4 30 5"}));
    select("001");
    select("001001");
    EXPECT_EQ(rows(), (QStringList{"O'Neil 1 2 100 20", "茶杯 1 2 10 20", "雨伞 2 9 60 10"}));
    select("G001");
    EXPECT_EQ(rows(), (QStringList{"O'Neil 1 2 100 20", "茶杯 3 5 30 50", "雨伞 2 9 60 10"}));
}

TEST_F(GiftStat, AViewReadUnderAnOlderFindIsReadAgainWhenShown)
{
    const QStringList all{"O'Neil 1 2 100 20", "茶杯 3 5 30 50", "雨伞 2 9 60 10"};
    open(findBy("状态", "等于", "已赠送"), choose(0));
    EXPECT_EQ(rows(), (QStringList{"O'Neil 1 2 100 20", "茶杯 2 3 20 30", "雨伞 1 5 30 5"}));
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    // "全部数据" at the root, and a node and back, all beside the per-client grid.
    seam.modalHandlers.push_back(allData());
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(keys(), (QStringList{"C001", "C002", "C003"}));
    select("001");
    select("G001");
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    EXPECT_EQ(rows(), all);
    // And the other way round.
    seam.modalHandlers.push_back(findBy("状态", "等于", "未赠送"));
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    EXPECT_EQ(rows(), (QStringList{"C001 2 3 20 30", "C002 2 6 130 25", "C003 2 7 40 25"}));
    EXPECT_TRUE(seam.modalHandlers.empty());
}

TEST_F(GiftStat, TheRecordsBehindARowAreExactlyItsOwn)
{
    open(findBy("状态", "等于", "已赠送"), choose(0));
    auto records = [this](const char* key) {
        TQZQuery& q = w->ClientView() ? *w->QueryClient : *w->Query;
        EXPECT_TRUE(q.locate(w->ClientView() ? QStringLiteral("CLIENT_ID") : QStringLiteral("GIFT_NAME"), {QString::fromUtf8(key)}));
        QStringList ids;
        QString header;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& list = dynamic_cast<TSelectClientGiftShowForm&>(d);
            header = list.QZ3DLabel1->text();
            EXPECT_FALSE(w->SpeedButton4->isEnabled());
            for (int r = 0; r < list.Query->recordCount(); ++r)
                ids << list.Query->valueAt(r, list.Query->fieldByName(QStringLiteral("GIFT_ID"))->index()).toString();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
        EXPECT_TRUE(w->SpeedButton4->isEnabled());
        return header + QLatin1Char('|') + ids.join(QLatin1Char(','));
    };
    // A name with an apostrophe is a value, and the find narrows the records too.
    EXPECT_EQ(records("O'Neil"), QStringLiteral("礼品名称:O'Neil|G1"));
    EXPECT_EQ(records("茶杯"), QStringLiteral("礼品名称:茶杯|G2,G4"));
    select("001");
    EXPECT_EQ(records("茶杯"), QStringLiteral("礼品名称:茶杯|G2"));
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    EXPECT_EQ(records("C002"), QStringLiteral("客户编号:C002  客户名称:O'Neil 商行|G1"));
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();

    // Without the browse right of the gift records nothing opens.
    db().exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE PROGRAM_ID = 2"));
    const size_t asked = seam.modalTitles.size();
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(seam.modalTitles.size(), asked);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"客户礼品赠送管理\"中的权限")});
}

// A book of `n` gift names, one record each, and the window's per-name rows over it.
class GiftReport : public GiftStat {
protected:
    void book(int n, const QString& longName = {})
    {
        db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_GIFT_TABLE"));
        db().begin();
        for (int i = 1; i <= n; ++i)
            gift(QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')).toUtf8().constData(), i % 2 ? "R1" : "R2",
                 QStringLiteral("礼品%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData(), i, i * 1.5, 1, "已赠送");
        db().commit();
        if (!longName.isEmpty())
            db().exec(QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_NAME = :N WHERE CLIENT_RECORD_ID = 'R1'"), {{"N", longName}});
    }
    TPrevForm* print()
    {
        w->button_printClick();
        EXPECT_FALSE(gPrevForm.isNull());
        return gPrevForm.data();
    }
    void TearDown() override
    {
        if (gPrevForm)
            delete gPrevForm.data();
        GiftStat::TearDown();
    }
};

TEST_F(GiftReport, PagesHold34RowsAndTheLastOneMakesRoomForTheTotals)
{
    struct Case {
        int rows;
        std::vector<int> dataRows;  // per page
        std::vector<int> ruledRows; // data and empty rows per page
    };
    const std::vector<Case> cases{{1, {1}, {33}},
                                  {33, {33}, {33}},
                                  {34, {34, 0}, {34, 33}},
                                  {35, {34, 1}, {34, 33}},
                                  {68, {34, 34, 0}, {34, 34, 33}}};
    for (const Case& c : cases) {
        book(c.rows);
        open(allData(), choose(0));
        TPrevForm* prev = print();
        ASSERT_TRUE(prev && prev->Report) << c.rows;
        TQZListReport& r = *prev->Report;
        EXPECT_EQ(r.PageCount(), int(c.dataRows.size())) << c.rows;
        for (int p = 0; p < r.PageCount(); ++p) {
            EXPECT_EQ(r.RowsOnPage(p), c.dataRows[size_t(p)]) << c.rows << " page " << p;
            EXPECT_EQ(r.RuledRowsOnPage(p), c.ruledRows[size_t(p)]) << c.rows << " page " << p;
        }
        // The totals are the report's own rows: n records, 1 + ... + n, and 1.5 times that.
        const double sum = c.rows * (c.rows + 1) / 2.0;
        EXPECT_EQ(r.SummaryTexts, (QStringList{QStringLiteral("合计："), FormatMoney(2, false, c.rows), FormatMoney(2, false, sum),
                                               FormatMoney(2, false, sum * 1.5), FormatMoney(2, false, c.rows)}))
            << c.rows;
        // Every page's footer counts every page.
        const QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("gifts.pdf"));
        ASSERT_TRUE(r.ExportPdf(pdf));
        EXPECT_EQ(printingtest::pdfPages(pdf), r.PageCount());
        const QString text = printingtest::pdfText(pdf);
        for (int p = 1; p <= r.PageCount(); ++p)
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("共%1页\\s+第%2页").arg(r.PageCount()).arg(p))))
                << c.rows << " " << p;
        delete prev;
        delete w;
        w = nullptr;
    }
}

TEST_F(GiftReport, ThePdfHoldsTitleConditionAndTotalsAndLongNamesWrap)
{
    // 17 hanzi: 34 bytes, broken after the 16th.
    const QString longName = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚");
    book(3, longName);
    open(findBy("状态", "等于", "已赠送"), choose(0));
    TPrevForm* prev = print();
    ASSERT_TRUE(prev && prev->Report);
    EXPECT_EQ(prev->Report->ConditionLine, w->QZ3DLabel1->text());
    const QTemporaryDir out;
    QString pdf = out.filePath(QStringLiteral("names.pdf"));
    ASSERT_TRUE(prev->Report->ExportPdf(pdf));
    QString text = printingtest::pdfText(pdf);
    for (const QString& expected : {QStringLiteral("千舟贸易"), QStringLiteral("礼品赠送数据统计报表"), w->QZ3DLabel1->text(),
                                    QStringLiteral("会员积分"), QStringLiteral("合计："), QStringLiteral("6.00"), QStringLiteral("9.00"),
                                    QStringLiteral("打印日期:") + gWorkDate, QStringLiteral("共1页 第1页")})
        EXPECT_TRUE(text.simplified().contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    delete prev;

    // The client report after "全部数据": no condition line, the long name on two lines.
    seam.modalHandlers.push_back(allData());
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    EXPECT_TRUE(seam.modalHandlers.empty());
    prev = print();
    ASSERT_TRUE(prev && prev->Report);
    EXPECT_EQ(prev->Report->Title, QStringLiteral("客户礼品赠送数据统计报表"));
    EXPECT_TRUE(prev->Report->ConditionLine.isEmpty());
    pdf = out.filePath(QStringLiteral("clients.pdf"));
    ASSERT_TRUE(prev->Report->ExportPdf(pdf));
    text = printingtest::pdfText(pdf);
    EXPECT_TRUE(text.contains(longName.left(16) + QLatin1Char('\n') + longName.right(1))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("会员名称")));
    EXPECT_FALSE(text.contains(QStringLiteral("查找条件")));
}

TEST_F(GiftReport, ValuesPrintAtTheMoneyDecimalsLikeTheirTotals)
{
    // Sums a double cannot hold at two decimals: 0.1 + 0.2, and three gifts of 1.1 points.
    db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_GIFT_TABLE"));
    gift("N1", "R1", "茶杯", 1, 0.1, 1.1, "已赠送");
    gift("N2", "R1", "茶杯", 1, 0.2, 1.1, "已赠送");
    gift("N3", "R1", "茶杯", 1, 0, 1.1, "已赠送");
    db().exec(QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 3 WHERE FORM_NAME = '产品销售单据'"));
    open(allData(), choose(0));
    for (const bool byClient : {false, true}) {
        if (byClient) {
            seam.modalHandlers.push_back(choose(0));
            QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
        }
        TPrevForm* prev = print();
        ASSERT_TRUE(prev && prev->Report);
        const QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("values.pdf"));
        ASSERT_TRUE(prev->Report->ExportPdf(pdf));
        // The row and the totals line alike, each value on one line in the row's size.
        const QString text = printingtest::pdfText(pdf).simplified();
        const QString row = QStringLiteral("3.000 3.000 0.300 3.300");
        EXPECT_EQ(text.count(row), 2) << byClient << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("0.30000000000000004"))) << byClient;
        EXPECT_EQ(prev->Report->SummaryTexts.mid(byClient ? 2 : 1).join(' '), row);
        delete prev;
    }
}

TEST_F(GiftReport, TheExcelExportOfThePreviewPutsTheTotalsUnderTheirColumns)
{
    printingtest::OpenedFiles opened;
    const QTemporaryDir out;
    book(2);
    open(allData(), choose(0));
    struct Case {
        bool byClient;
        const char* titles;
        const char* totals;
    };
    const Case cases[] = {{false, "序号|礼品名称|赠送次数|赠送数量|礼品价值|消费积分", "|合计：|2|3|4.5|2"},
                          {true, "序号|客户编号|客户名称|赠送次数|赠送数量|礼品价值|消费积分", "||合计：|2|3|4.5|2"}};
    for (const Case& c : cases) {
        if (c.byClient) {
            seam.modalHandlers.push_back(choose(0));
            QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
        }
        TPrevForm* prev = print();
        ASSERT_TRUE(prev);
        seam.files.push_back(out.filePath(c.byClient ? QStringLiteral("clients.xlsx") : QStringLiteral("gifts.xlsx")));
        QTest::mouseClick(prev->Button_Excel, Qt::LeftButton);
        ASSERT_EQ(opened.files.size(), c.byClient ? 2 : 1);
        const auto cells = printingtest::readSheet(opened.files.last());
        const int columns = c.byClient ? 7 : 6;
        EXPECT_EQ(printingtest::rowText(cells, 1, columns), QString::fromUtf8(c.titles));
        EXPECT_EQ(printingtest::rowText(cells, 4, columns), QString::fromUtf8(c.totals));
        delete prev;
    }
}

TEST_F(GiftReport, FitsTheScreenAndTheReportPageIsDrawn)
{
    gMainClientWidth = 1024;
    gMainClientHeight = 768 - 90;
    book(40, QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚"));
    open(allData(), choose(0));
    EXPECT_LE(w->width(), 1024);
    EXPECT_LE(w->height(), 768);
    for (QWidget* b : std::initializer_list<QWidget*>{w->SpeedButton4, w->RadioButton3, w->RadioButton4})
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())));
    const QString shots = qEnvironmentVariable("QZ_WINDOW_SCREENSHOTS");
    if (!shots.isEmpty())
        w->grab().save(shots + QStringLiteral("/CardGiftQueryForm-names.png"));
    seam.modalHandlers.push_back(choose(0));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    TPrevForm* prev = print();
    ASSERT_TRUE(prev && prev->Report);
    if (!shots.isEmpty()) {
        w->grab().save(shots + QStringLiteral("/CardGiftQueryForm-clients.png"));
        prev->grab().save(shots + QStringLiteral("/CardGiftQueryForm-preview.png"));
        for (int page = 0; page < prev->Report->PageCount(); ++page) {
            QImage image(prev->Report->PageSizeUnits().toSize(), QImage::Format_RGB32);
            QPainter painter(&image);
            prev->Report->PaintPage(painter, page);
            painter.end();
            image.save(shots + QStringLiteral("/CardGiftQueryForm-report-%1.png").arg(page + 1));
        }
    }
    gMainClientWidth = gMainClientHeight = 0;
}

TEST(GiftStatMenu, TheMenuEntryOpensItAfterTheBrowseRight)
{
    MenuEntry menu;
    auto* w = menu.open<TCardGiftQueryForm>("N83", QStringLiteral("客户礼品赠送统计报表"), "TCardGiftQueryForm",
                                            QStringLiteral("产品销售管理"));
    ASSERT_TRUE(w); // the first find is closed
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户礼品赠送统计报表窗口"));
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
    w->close();
}

} // namespace
