// Footer sums with the running precision, the ledger decomposition, and one
// rendered ledger cell compared with the image this code made.
#include "QZLedger.h"
#include "QZMoney.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// The rule as the text gives it: round after every addition to the running
// precision. The summer must give the same values by its faster way.
double referenceSum(const QStringList& cells, int& precision)
{
    double v = 0;
    for (const QString& c : cells) {
        precision = std::min(8, std::max({precision, decimalsAfterPoint(c), decimalsAfterPoint(shortestText(v))}));
        v = RoundByMode(precision, QStringLiteral("四舍五入"), v + MoneyToFloat(c)).toDouble();
    }
    return v;
}

TEST(FooterSumTest, RunningPrecisionKeepsSumsExact)
{
    FooterSummer s;
    const int tenths = s.addItem();
    for (int i = 0; i < 10; ++i)
        s.add(tenths, QStringLiteral("0.1"));
    EXPECT_EQ(s.value(tenths), 1.0);
    EXPECT_EQ(shortestText(s.value(tenths)), QStringLiteral("1"));

    // One precision for every column: once three decimals were read, both
    // running sums are rounded to three.
    FooterSummer shared;
    const int integers = shared.addItem(), thirds = shared.addItem();
    shared.add(integers, QStringLiteral("5"));
    shared.add(thirds, QStringLiteral("12.345"));
    shared.add(integers, QStringLiteral("7"));
    shared.add(thirds, QStringLiteral("0.0004"));
    EXPECT_EQ(shared.precision(), 4);
    EXPECT_EQ(shared.value(integers), 12.0);
    EXPECT_EQ(shortestText(shared.value(thirds)), QStringLiteral("12.3454"));

    // More than 8 decimals: the running rounding uses 8.
    FooterSummer capped;
    const int fine = capped.addItem();
    capped.add(fine, QStringLiteral("0.1234567891"));
    EXPECT_EQ(capped.precision(), 8);
    EXPECT_EQ(shortestText(capped.value(fine)), QStringLiteral("0.12345679"));

    // Money text: "￥", thousands separators; text that is not a number is 0.
    FooterSummer money;
    const int total = money.addItem();
    money.add(total, QStringLiteral("￥1,234.50"));
    money.add(total, QStringLiteral("abc"));
    EXPECT_EQ(shortestText(money.value(total)), QStringLiteral("1234.5"));
}

TEST(FooterSumTest, SameResultAsRoundingAfterEveryAddition)
{
    const QStringList columns[] = {
        {"0.1", "0.2", "0.3", "1e-3", "7", "-2.05", "0.125"},
        {"1,000.01", "￥3.333", "x", "0.3333333333", "12", "-0.00000001"},
        {"999999999999.99", "0.01", "123456789.123", "-5"},
        // Whole units of eight decimals cannot hold this: it must not wrap round.
        {"0.00000001", "184467440737"},
    };
    for (const QStringList& cells : columns) {
        FooterSummer s;
        const int item = s.addItem();
        for (const QString& c : cells)
            s.add(item, c);
        int p = 0;
        EXPECT_EQ(s.value(item), referenceSum(cells, p)) << cells.join(' ').toStdString();
        EXPECT_EQ(s.precision(), p);
    }
}

struct LedgerCase {
    std::optional<double> value;
    int minCells;
    int width;
    int boxes;
    const char* digits;
    bool negative;
};

TEST(LedgerLayoutTest, DigitsBoxesAndSign)
{
    const LedgerCase cases[] = {
        {-1234.5, 11, 240, 11, "123450", true},
        {0.5, 11, 121, 11, "050", false},
        {123456789012.0, 11, 100, 9, "12345678901200", false}, // 100 / 11 rounded: leading digits cut
        {std::nullopt, 11, 240, 11, "", false},
        {-0.001, 11, 240, 11, "000", false}, // rounds to zero: not a red zero
        {1.0, 13, 300, 13, "100", false},
    };
    for (const LedgerCase& c : cases) {
        const LedgerLayout l = ledgerLayout(c.value, c.minCells, c.width);
        EXPECT_EQ(l.boxes, c.boxes);
        EXPECT_EQ(l.digits, QString::fromLatin1(c.digits));
        EXPECT_EQ(l.negative, c.negative);
    }
    const LedgerLayout l = ledgerLayout(-1234.5, 11, 240);
    EXPECT_EQ(l.digitAt(1), QStringLiteral("0"));
    EXPECT_EQ(l.digitAt(3), QStringLiteral("4"));
    EXPECT_EQ(l.digitAt(6), QStringLiteral("1"));
    EXPECT_EQ(l.digitAt(7), QString());
    EXPECT_EQ(ledgerLineColor(1), QColor(0, 128, 0));
    EXPECT_EQ(ledgerLineColor(3), QColor(255, 0, 0));
    EXPECT_EQ(ledgerLineColor(6), QColor(0, 128, 0));
    EXPECT_EQ(ledgerLineColor(2), ledgerLineColor(4));
}

QImage renderLedgerSample()
{
    QImage img(150, 22, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(12);
    f.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(f);
    p.setBrush(Qt::white);
    paintLedgerCell(p, QRect(0, 0, 150, 22), -1234.5, 11, Qt::black);
    return img;
}

TEST(LedgerPaintTest, RenderedCellMatchesStoredImage)
{
    const QImage img = renderLedgerSample();
    // The image lives beside this source file; regenerate with QZ_REGENERATE_TEST_IMAGES=1.
    // By the source folder's full path: __FILE__ may be relative to the build folder.
    const QString stored = QStringLiteral(QT_TESTCASE_SOURCEDIR "/data/ledger-1234.5.png");
    if (qEnvironmentVariableIsSet("QZ_REGENERATE_TEST_IMAGES")) {
        ASSERT_TRUE(img.save(stored));
    }
    QImage expected(stored);
    ASSERT_FALSE(expected.isNull()) << stored.toStdString();
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), img.size());
    int differing = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            differing += img.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The lines themselves: green at the right edge, red left of box 2.
    EXPECT_EQ(QColor(img.pixel(149, 10)), QColor(0, 128, 0));
}

} // namespace
