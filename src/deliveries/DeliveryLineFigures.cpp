// The worked-out figures of a delivery line.
#include "DeliveryLineFigures.h"

#include "BillLineRules.h"
#include "QZMoney.h"

namespace qz::deliveries {

// Works out display figures from stored values and hangs them on the data set's fields as
// Calculate functions. The three upper functions know nothing of data sets; attachBillLineFigures
// finds the fields, reads each row's stored values and passes them on. The fields must outlive
// these functions, which keep plain pointers to them.
QVariant signedValue(const QVariant& stored, FieldKind kind, bool isReturnBill)
{
    if (!isReturnBill)
        return stored;
    const double negated = -MoneyToFloat(Field::textOf(kind, stored));
    // Negating 0 gives -0.0, which compares equal to 0 and is replaced by plain 0.0.
    return negated == 0 ? 0.0 : negated;
}

QVariant realUnitPrice(double quantity, double shouldMoney, const QVariant& listPrice, int decimals, const QString& mode)
{
    if (quantity == 0)
        return {};
    if (shouldMoney == 0)
        return listPrice;
    // A return stored as quantity -4 and amount -80 gives 20, because the signs cancel.
    return RoundByMode(decimals, mode, shouldMoney / quantity).toDouble();
}

QVariant discountRate(const QVariant& realPrice, double listPrice)
{
    const double real = MoneyToFloat(realPrice.toString());
    if (real == listPrice || listPrice == 0)
        return {};
    // A real price of 90 against a list price of 120 gives 75.
    return RoundByMode(2, QStringLiteral("四舍五入"), real / listPrice * 100).toDouble();
}

void attachBillLineFigures(DataSet& lines, const LineFigureSettings& settings)
{
    auto isReturnBill = settings.isReturnBill;
    for (const auto& [shown, stored] : signedLineFields()) {
        Field* f = lines.findField(shown);
        Field* s = lines.findField(stored);
        // A shown field is worked out only if its stored partner is in the statement too.
        if (f && s)
            f->Calculate = [s, isReturnBill](const Field::FieldReader& valueOf) {
                // Without an isReturnBill function the bill counts as a delivery.
                return signedValue(valueOf(*s), s->kind(), isReturnBill && isReturnBill());
            };
    }
    auto field = [&lines](const char* name) { return lines.findField(QString::fromLatin1(name)); };
    Field* number = field("DETAIL_SELL_NUMBER");
    Field* price = field("DETAIL_SELL_PRICE");
    Field* should = field("DETAIL_SELL_SHOULD_MONEY");
    auto read = [](const Field::FieldReader& valueOf, const Field* f) {
        // A missing column reads as 0, so without a quantity column the real price stays empty.
        return f ? MoneyToFloat(Field::textOf(f->kind(), valueOf(*f))) : 0.0;
    };
    auto real = [=](const Field::FieldReader& valueOf) {
        return realUnitPrice(read(valueOf, number), read(valueOf, should), price ? valueOf(*price) : QVariant(),
                             settings.priceDecimals, settings.priceMode);
    };
    if (Field* f = field("DETAIL_REAL_SELL_PRICE"))
        f->Calculate = real;
    // Works the real price out itself, so the rate needs neither that field nor an order of
    // calculation.
    if (Field* f = field("DETAIL_SELL_KICKBACK_RATE"))
        f->Calculate = [=](const Field::FieldReader& valueOf) { return discountRate(real(valueOf), read(valueOf, price)); };
}

} // namespace qz::deliveries
