#pragma once
// Footer sums and ledger cells of the layout grid, as functions a test can
// call without a window.
#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

#include <optional>
#include <vector>

class QPainter;

namespace qz {

// Number of characters after the first "." of a text (0 without one).
int decimalsAfterPoint(const QString& text);

// One full recalculation of footer sums. The running precision is shared by
// every sum item and row of the recalculation, so a column of one-decimal
// values adds up to exact tenths and never shows a binary remainder.
class FooterSummer {
public:
    // A new sum item starting at 0; returns its number.
    int addItem();
    // Adds one cell's text to an item: read as money text, the sum rounded to
    // the largest number of decimals seen so far (at most 8).
    void add(int item, const QString& cellText);
    double value(int item) const;
    int precision() const { return precision_; }

    // Exact changes for sums that follow row changes: a plain decimal text
    // added or taken away in whole units. False, with nothing changed, when
    // the text is not plain, a sum has left whole units or would leave them;
    // the caller then recalculates.
    bool addExact(int item, const QString& cellText) { return changeExact(item, cellText, 1); }
    bool removeExact(int item, const QString& cellText) { return changeExact(item, cellText, -1); }

private:
    // Sums are kept as whole units of 10^-precision while every text read
    // fits; that is the same as rounding after each addition, without the
    // text conversions. Other texts take the general rule.
    struct Item {
        qint64 units = 0;
        bool exact = true;
        double value = 0;
    };
    void raisePrecision(int p);
    void addGeneral(Item& it, const QString& text);
    bool changeExact(int item, const QString& cellText, int sign);
    std::vector<Item> items_;
    int precision_ = 0;
};

// The shortest decimal text of a number ("1", "12.345").
QString shortestText(double v);

// A value laid out as ledger boxes, counted from the right (box 1 is the
// hundredths digit).
struct LedgerLayout {
    int boxes = 0;          // number of boxes drawn
    QString digits;         // the digits without sign and point ("123450")
    bool negative = false;  // drawn in red
    bool blank = false;     // no value: boxes without digits
    // The digit in box i (1-based from the right); empty beyond the digits.
    QString digitAt(int i) const;
};

LedgerLayout ledgerLayout(std::optional<double> value, int minCells, int cellWidth);
// Colour of the line on the right of box i: green closes the cell and the
// groups of three integer digits, red marks the decimal point.
QColor ledgerLineColor(int i);

// Paints one ledger cell: fills it with the painter's brush colour, then
// digits and lines. Without digits only the box lines are drawn.
void paintLedgerCell(QPainter& p, const QRect& cell, std::optional<double> value, int minCells,
                     const QColor& textColor, bool drawDigits = true);

} // namespace qz
