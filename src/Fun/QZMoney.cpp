#include "QZMoney.h"

double MoneyToFloat(const QString& text)
{
    QString t = text.trimmed();
    const int yuan = t.indexOf(QStringLiteral("￥"));
    if (yuan >= 0)
        t = t.mid(yuan + 1).trimmed();
    while (t.contains(QLatin1Char(','))) {
        t.remove(t.indexOf(QLatin1Char(',')), 1);
        t = t.trimmed();
    }
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

double ParseMoney(const QString& text) { return MoneyToFloat(text); }
