// Default report templates: the enrolment's catalogue rows and the bodies built for them.
#include "TDefaultTemplates.h"

#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZPrinter.h"
#include "TReportControl.h"
#include "TReportMeasurer.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

namespace {

constexpr int kSumColumns = 41; // the run time sums this many columns

// What a column holds, by its field's name: how wide its content runs and
// whether it may wrap. Amounts, prices, quantities, dates and short states
// stay on one line; codes and texts wrap when the page has no room.
enum class ColumnKind { Money, Price, Number, Date, Serial, Short, Code, Text, Note };

ColumnKind kindOf(const TPrintFields& f)
{
    const QString n = f.FieldName.toUpper();
    if (n.contains(QLatin1String("_MONEY")))
        return ColumnKind::Money;
    if (n.contains(QLatin1String("_PRICE")))
        return ColumnKind::Price;
    if (n == QLatin1String("DETAIL_RECORD_ID") || f.DisplayName == QLatin1String("序号"))
        return ColumnKind::Serial;
    if (n.contains(QLatin1String("_NUMBER")) || n.contains(QLatin1String("_RATE")))
        return ColumnKind::Number;
    if (n.contains(QLatin1String("DATE")))
        return ColumnKind::Date;
    if (n == QLatin1String("STATUS") || n.endsWith(QLatin1String("_UNIT")) || n == QLatin1String("BILL_TYPE"))
        return ColumnKind::Short;
    if (n.endsWith(QLatin1String("_ID")) || n.contains(QLatin1String("PHONE")) || n.contains(QLatin1String("FAX")))
        return ColumnKind::Code;
    if (n.contains(QLatin1String("NOTE")) || n.contains(QLatin1String("_ADD")) || n.contains(QLatin1String("TEXT")))
        return ColumnKind::Note;
    return ColumnKind::Text;
}

bool isSummed(const TPrintFields& f) { return SumsColumn(f.FieldName); }
bool keepsOneLine(ColumnKind k) { return k != ColumnKind::Code && k != ColumnKind::Text && k != ColumnKind::Note; }

// The display picture of a number cell: amounts and prices with the decimals of their kind.
QString pictureOf(const TPrintFields& f, const NumberDecimals& decimals)
{
    const ColumnKind k = kindOf(f);
    if (k != ColumnKind::Money && k != ColumnKind::Price)
        return {};
    const int d = decimals.of(f.FieldName);
    return d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('0')) : QStringLiteral("0");
}

// The face of the default templates' cells: the grid's own at 9 points, the
// size of a dense table on paper.
TLogFont templateFont()
{
    TLogFont f = TReportCell().FLogFont;
    f.lfHeight = -RoundHalfUp(ReportMeasurer().DpiY() * 9.0 / 72.0);
    return f;
}

// The narrowest cell width that shows the text on one line in that font: the
// text, the cell's insets, and room for a printer whose glyphs run a little wider.
int oneLineWidth(const QString& text)
{
    const TReportCell probe;
    return ReportMeasurer().TextWidth(text, templateFont()) + 2 * probe.FTextInset + 6;
}

// The widest text a column of the kind shows, and the narrowest it may be.
struct ColumnNeed {
    int least = 0;   // below this it wraps or cuts what must stay whole
    int natural = 0; // all of a usual value on one line
};

ColumnNeed needOf(const TPrintFields& f, const NumberDecimals& decimals, const QString& label)
{
    const auto digits = [](int whole, int fraction) {
        return QString(whole, QLatin1Char('9')) + (fraction > 0 ? QStringLiteral(".") + QString(fraction, QLatin1Char('9')) : QString());
    };
    const int caption = std::max(oneLineWidth(f.DisplayName), label.isEmpty() ? 0 : oneLineWidth(label));
    const ColumnKind k = kindOf(f);
    auto rigid = [&](const QString& widest) {
        const int w = std::max(caption, oneLineWidth(widest));
        return ColumnNeed{w, w};
    };
    // The widest usual values: amounts up to millions, prices and quantities
    // up to tens of thousands, rates up to a hundred.
    switch (k) {
    case ColumnKind::Money: return rigid(digits(7, decimals.of(f.FieldName)));
    case ColumnKind::Price: return rigid(digits(5, decimals.of(f.FieldName)));
    case ColumnKind::Number:
        return rigid(f.FieldName.contains(QLatin1String("_RATE"), Qt::CaseInsensitive) ? QStringLiteral("100.00") : digits(5, 2));
    case ColumnKind::Date: return rigid(QStringLiteral("2026-12-31"));
    case ColumnKind::Serial: return rigid(QStringLiteral("999"));
    case ColumnKind::Short: return rigid(f.FieldName.endsWith(QLatin1String("_UNIT"), Qt::CaseInsensitive) ? QStringLiteral("公斤")
                                                                                                             : QStringLiteral("未审核"));
    case ColumnKind::Code:
        return {std::max(caption, oneLineWidth(digits(10, 0))), std::max(caption, oneLineWidth(digits(13, 0)))};
    case ColumnKind::Text:
        return {std::max(caption, oneLineWidth(QString(6, QChar(0x6C49)))), std::max(caption, oneLineWidth(QString(10, QChar(0x6C49))))};
    case ColumnKind::Note:
        return {std::max(caption, oneLineWidth(QString(4, QChar(0x6C49)))), std::max(caption, oneLineWidth(QString(16, QChar(0x6C49))))};
    }
    return {caption, caption};
}

// Which columns a page too narrow for all leaves out first (the lowest):
// audit columns and notes, rates and computed prices, dates, further codes
// and names, then units and states; the numbers, clients and products (and
// the first code and name), the prices and the summed columns stay longest.
int dropRank(const TPrintFields& f, const std::vector<const TPrintFields*>& table)
{
    const QString n = f.FieldName.toUpper();
    const ColumnKind k = kindOf(f);
    if (isSummed(f))
        return 6;
    if (n.startsWith(QLatin1String("CREATE_")) || n.startsWith(QLatin1String("EDIT_")) || n.startsWith(QLatin1String("VERIFY_"))
        || k == ColumnKind::Note)
        return 0;
    if (n.contains(QLatin1String("_RATE")) || n.contains(QLatin1String("_REAL_")))
        return 1;
    if (k == ColumnKind::Price)
        return 5;
    if (k == ColumnKind::Short)
        return 3;
    if (k == ColumnKind::Code || k == ColumnKind::Text) {
        // The record's number, its client and what it is about (a product's, a
        // gift's name), and the first code and name in any case.
        static const QStringList keys{QStringLiteral("ORDER_ID"), QStringLiteral("BILL_ID"), QStringLiteral("SELL_PAY_ID"),
                                      QStringLiteral("CLIENT_ID"), QStringLiteral("ENDPRODUCT_ID")};
        static const QStringList byNames{QStringLiteral("REGION"), QStringLiteral("RELATION"), QStringLiteral("EMPLOYEE"),
                                         QStringLiteral("TYPE")};
        const bool thingsName = n.endsWith(QLatin1String("_NAME"))
                                && std::none_of(byNames.begin(), byNames.end(), [&n](const QString& b) { return n.contains(b); });
        const auto first = std::find_if(table.begin(), table.end(), [k](const TPrintFields* t) { return kindOf(*t) == k; });
        if (keys.contains(n) || thingsName || (first != table.end() && *first == &f))
            return 4;
    }
    return 2;
}

// Widths for columns of the given needs across `width`: each its least, then
// the room left to the wrapping columns up to their natural width, then what
// still remains to the texts (to every column when none wraps).
std::vector<int> shareWidth(const std::vector<ColumnNeed>& needs, const std::vector<bool>& wraps, int width)
{
    std::vector<int> w;
    int used = 0;
    for (const ColumnNeed& n : needs) {
        w.push_back(n.least);
        used += n.least;
    }
    auto spread = [&](const std::function<int(size_t)>& weight) {
        int total = 0;
        for (size_t i = 0; i < w.size(); ++i)
            total += weight(i);
        const int room = width - used;
        if (total <= 0 || room <= 0)
            return;
        int given = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            const int add = int(qint64(room) * weight(i) / total);
            w[i] += add;
            given += add;
        }
        used += given;
    };
    spread([&](size_t i) { return wraps[i] ? std::min(needs[i].natural - needs[i].least, width) : 0; });
    // None past its natural width: what the first round gave beyond it is room again.
    for (size_t i = 0; i < w.size(); ++i)
        if (wraps[i] && w[i] > needs[i].natural) {
            used -= w[i] - needs[i].natural;
            w[i] = needs[i].natural;
        }
    const bool anyWraps = std::find(wraps.begin(), wraps.end(), true) != wraps.end();
    spread([&](size_t i) { return (!anyWraps || wraps[i]) ? needs[i].natural : 0; });
    if (!w.empty())
        w.back() += width - used; // edge to edge
    return w;
}

// Lines of cells across the printable width, built from the left margin.
class Lines {
public:
    explicit Lines(TReportControl& g) : g_(g), width_(g.FPageWidth - g.FLeftMarginPx - g.FRightMarginPx) {}
    int width() const { return width_; }

    // A line of cells of the given widths (the last takes what is left).
    TReportLine* add(const std::vector<int>& widths, bool borders)
    {
        auto line = std::make_unique<TReportLine>();
        line->FControl = &g_;
        int used = 0;
        for (size_t i = 0; i < widths.size(); ++i) {
            const int w = i + 1 == widths.size() ? width_ - used : widths[i];
            used += w;
            TReportCell* cell = line->AppendCell(std::make_unique<TReportCell>());
            cell->SetLogFont(font_);
            cell->SetWidth(w);
            if (!borders) {
                cell->SetLeftLine(false);
                cell->SetTopLine(false);
                cell->SetRightLine(false);
                cell->SetBottomLine(false);
            }
        }
        TReportLine* raw = line.get();
        g_.FLines.push_back(std::move(line));
        return raw;
    }
    TReportLine* whole(bool borders) { return add({width_}, borders); }

private:
    TReportControl& g_;
    int width_;
    TLogFont font_ = templateFont();
};

void put(TReportCell* cell, const QString& text, int horz = 0, const QString& format = {})
{
    cell->SetText(text);
    cell->FHorzAlign = horz;
    cell->SetDispFormt(format);
}

} // namespace

namespace {

std::vector<TPrintTemplateRow>& defaultRows()
{
    static std::vector<TPrintTemplateRow> rows = [] {
        const char* table[][4] = {
            {"200700000001", "ClientFormMaster", "客户资料", "M"},
            {"200700000003", "SelectClientOrderForm", "客户产品销售订单资料", "M"},
            {"200700000004", "SelectClientSellForm", "客户产品销售发货单资料", "M"},
            {"200700000005", "SelectClientSellMneyEdit", "客户产品销售收款报表", "M"},
            {"200700000006", "SelectClientSellMneyEdit", "产品销售收款单据打印", "M"},
            {"200700000007", "EmployeeFormMaster", "员工资料", "M"},
            {"200700000008", "EndProductForm", "产品资料", "M"},
            {"200700000009", "SellOrderEndproductForm", "产品销售订单资料", "M"},
            {"200900000003", "SelectOrderEndproductDetail", "产品销售订单打印", "MD"},
            {"200900000004", "SellEndproductForm", "产品销售发货单资料", "M"},
            {"200900000011", "SelectSellEndproductDetail", "产品销售发货单打印", "MD"},
            {"200900000012", "SellPayMoneyForm", "产品销售收款单资料", "M"},
            {"200900000013", "SellPayMoneyForm", "产品销售收款单据打印", "M"},
            {"200900000014", "SellOrderEndproductTypeQuery", "产品销售订单明细", "M"},
            {"200900000015", "SellOrderClientRegionQueryForm", "产品销售订单明细表", "M"},
            {"200900000016", "1SellOrderClientRegionSum", "产品销售订单分类统计报表", "M"},
            {"200900000017", "1SellOrderEndproductTypeSum", "产品销售订单分类统计报表", "M"},
            {"200900000018", "2SellOrderClientRegionSum", "产品销售订单明细统计报表", "M"},
            {"200700000020", "2SellOrderEndproductTypeSum", "产品销售订单明细统计报表", "M"},
            {"200700000021", "SellOrderClientSumForm", "产品销售订单统计报表", "M"},
            {"200700000023", "SellClientRegionQuery", "产品销售发货明细", "M"},
            {"200700000024", "SellEndproductTypeQuery", "产品销售发货明细", "M"},
            {"200700000025", "1SellClientRegionSum", "产品销售发货分类统计报表", "M"},
            {"200700000026", "1SellEndproductTypeSum", "产品销售发货分类统计报表", "M"},
            {"200700000027", "2SellEndproductTypeSum", "产品销售发货明细统计报表", "M"},
            {"200700000028", "2SellClientRegionSum", "产品销售发货明细统计报表", "M"},
            {"200700000029", "SellClientSumForm", "产品销售发货单据统计报表", "M"},
            {"200700000030", "SellPayMoneySumForm", "产品销售收款统计报表", "M"},
            {"A202900000120", "SumClientServerEmployee", "销售导购提成金额统计报表", "M"},
            {"A202900000121", "ShowEmployeeSellOrderForm", "销售导购提成资料", "M"},
            {"200770000003", "SelectClientEndProduct", "产品销售报价资料", "MD"},
            {"200770000017", "ProviderEndproduct", "厂商产品报价资料", "M"},
        };
        std::vector<TPrintTemplateRow> r;
        for (const auto& t : table)
            r.push_back({QString::fromUtf8(t[1]), QString::fromUtf8(t[0]), QString::fromUtf8(t[2]), QString::fromUtf8(t[3])});
        return r;
    }();
    return rows;
}

} // namespace

const std::vector<TPrintTemplateRow>& DefaultPrintTemplates() { return defaultRows(); }

bool RegisterPrintIndex(const TPrintTemplateRow& row)
{
    std::vector<TPrintTemplateRow>& rows = defaultRows();
    if (std::none_of(rows.begin(), rows.end(), [&](const TPrintTemplateRow& r) { return r.PrintId == row.PrintId; }))
        rows.push_back(row);
    return true;
}

namespace {

// The grid: the title, the caption-value lines of `single`, the line table of
// `table`, the page number. The table's first column numbers the rows, or is
// the fields' own "序号" when they have one.
std::unique_ptr<TReportControl> buildTemplate(const QString& title, const std::vector<const TPrintFields*>& single,
                                              std::vector<const TPrintFields*> table, const NumberDecimals& decimals)
{
    auto g = std::make_unique<TReportControl>();
    g->SetPageSize(kA4WidthUnits, kA4HeightUnits);

    const TPrintFields* ownSerial = nullptr;
    if (auto s = std::find_if(table.begin(), table.end(), [](const TPrintFields* f) { return kindOf(*f) == ColumnKind::Serial; });
        s != table.end()) {
        ownSerial = *s;
        table.erase(s);
    }
    static const TPrintFields serialField{QString(), QStringLiteral("序号"), QString(), false, false};
    const TPrintFields& serial = ownSerial ? *ownSerial : serialField;
    const QString sumLabel = QStringLiteral("本页小计");
    // The labels of the sum lines stand in the first text column before the
    // first sum (the serial column when there is none); it is made wide enough.
    auto labelColumn = [&]() -> size_t {
        for (size_t i = 0; i < table.size() && !isSummed(*table[i]); ++i)
            if (!keepsOneLine(kindOf(*table[i])))
                return i + 1;
        return 0;
    };
    auto sums = [&] { return std::any_of(table.begin(), table.end(), [](const TPrintFields* f) { return isSummed(*f); }); };
    auto needs = [&] {
        const size_t label = sums() ? labelColumn() : size_t(-1);
        std::vector<ColumnNeed> n{needOf(serial, decimals, label == 0 ? sumLabel : QString())};
        for (size_t i = 0; i < table.size(); ++i)
            n.push_back(needOf(*table[i], decimals, label == i + 1 ? sumLabel : QString()));
        return n;
    };
    auto least = [&] {
        int sum = 0;
        for (const ColumnNeed& n : needs())
            sum += n.least;
        return sum;
    };
    auto printable = [&g] { return g->FPageWidth - g->FLeftMarginPx - g->FRightMarginPx; };
    auto fits = [&] { return least() <= printable() && table.size() + 1 <= size_t(kSumColumns); };
    // A table wider than the page upright goes across it.
    if (!fits()) {
        g->SetPageSize(kA4HeightUnits, kA4WidthUnits);
        g->FPaperSize = qz::printer::DMPAPER_A4;
        g->FOrientation = qz::printer::DMORIENT_LANDSCAPE;
    }
    // Still too wide: columns go, the least telling first, the last of a rank first.
    while (!table.empty() && !fits()) {
        auto gone = table.begin();
        int lowest = INT_MAX;
        for (auto it = table.begin(); it != table.end(); ++it)
            if (const int r = dropRank(**it, table); r <= lowest) {
                lowest = r;
                gone = it;
            }
        table.erase(gone);
    }
    Lines lines(*g);

    TReportCell* heading = lines.whole(false)->Cell(0);
    put(heading, title, 1);
    TLogFont font = TReportCell().FLogFont; // half as large again as the grid's own
    font.lfHeight = font.lfHeight * 3 / 2;
    font.lfWeight = 700;
    heading->SetLogFont(font);

    // Two captions with their values to a line, the captions as wide as the widest.
    int captionWidth = 0;
    for (const TPrintFields* f : single)
        captionWidth = std::max(captionWidth, oneLineWidth(f->DisplayName + QStringLiteral("：")));
    captionWidth = std::min(captionWidth, lines.width() / 4);
    const int valueWidth = lines.width() / 2 - captionWidth;
    for (size_t i = 0; i < single.size(); i += 2) {
        TReportLine* line = lines.add({captionWidth, valueWidth, captionWidth, valueWidth}, false);
        for (size_t k = 0; k < 2 && i + k < single.size(); ++k) {
            const TPrintFields& f = *single[i + k];
            put(line->Cell(int(2 * k)), f.DisplayName + QStringLiteral("："), 2);
            put(line->Cell(int(2 * k + 1)), QStringLiteral("{%1}").arg(f.DisplayName), 0, pictureOf(f, decimals));
        }
    }

    if (!table.empty()) {
        std::vector<bool> wraps{false};
        for (const TPrintFields* f : table)
            wraps.push_back(!keepsOneLine(kindOf(*f)));
        const std::vector<int> widths = shareWidth(needs(), wraps, lines.width());
        const int columns = int(widths.size());
        TReportLine* captions = lines.add(widths, true);
        TReportLine* detail = lines.add(widths, true);
        put(captions->Cell(0), serial.DisplayName, 1);
        put(detail->Cell(0), ownSerial ? QStringLiteral("[%1]").arg(ownSerial->DisplayName) : QStringLiteral("<序号>"), 1);
        for (int c = 1; c < columns; ++c) {
            const TPrintFields& f = *table[size_t(c - 1)];
            const ColumnKind k = kindOf(f);
            const bool number = k == ColumnKind::Money || k == ColumnKind::Price || k == ColumnKind::Number;
            put(captions->Cell(c), f.DisplayName, 1);
            put(detail->Cell(c), QStringLiteral("[%1]").arg(f.DisplayName), number ? 2 : 0, pictureOf(f, decimals));
        }
        // Page sums on every page, running sums on the last (column numbers count from 1).
        if (sums()) {
            const std::pair<QString, QString> footers[] = {{sumLabel, QStringLiteral("<SumPage(%1)>")},
                                                           {QStringLiteral("合计"), QStringLiteral("<Sum(%1)>")}};
            for (const auto& [label, sum] : footers) {
                TReportLine* line = lines.add(widths, true);
                put(line->Cell(int(labelColumn())), label, 1);
                for (int c = 1; c < columns; ++c) {
                    const TPrintFields& f = *table[size_t(c - 1)];
                    if (isSummed(f))
                        put(line->Cell(c), sum.arg(c + 1), 2, pictureOf(f, decimals));
                }
            }
        }
    }

    put(lines.whole(false)->Cell(0), QStringLiteral("<PageNum/>"), 2);
    g->UpdateLayout();
    return g;
}

bool named(const TPrintFields& f) { return !f.FieldName.isEmpty() && !f.DisplayName.isEmpty(); }

// Appends a field whose data-set column is not there yet: a list that names
// one column twice prints it once.
void addOnce(std::vector<const TPrintFields*>& into, const TPrintFields& f)
{
    if (std::none_of(into.begin(), into.end(), [&](const TPrintFields* p) {
            return p->FieldName == f.FieldName && p->DataSetAlias == f.DataSetAlias;
        }))
        into.push_back(&f);
}

} // namespace

std::unique_ptr<TReportControl> BuildListTemplate(const QString& title, const TPrintFieldsArray& fields,
                                                  const NumberDecimals& decimals)
{
    std::vector<const TPrintFields*> single, table;
    for (const TPrintFields& f : fields)
        if (named(f) && f.Detail)
            addOnce(table, f);
    if (table.empty())
        for (const TPrintFields& f : fields)
            if (named(f) && f.Master)
                addOnce(single, f);
    return buildTemplate(title, single, std::move(table), decimals);
}

std::unique_ptr<TReportControl> BuildMasterDetailTemplate(const QString& title, const TPrintFieldsArray& fields,
                                                          const NumberDecimals& decimals)
{
    std::vector<const TPrintFields*> single, table;
    for (const TPrintFields& f : fields) {
        if (!named(f))
            continue;
        if (f.Detail)
            addOnce(table, f);
        else if (f.Master)
            addOnce(single, f);
    }
    return buildTemplate(title, single, std::move(table), decimals);
}

std::unique_ptr<TReportControl> BuildRecordTemplate(const QString& title, const TPrintFieldsArray& fields,
                                                    const NumberDecimals& decimals)
{
    std::vector<const TPrintFields*> single;
    for (const TPrintFields& f : fields)
        if (named(f))
            addOnce(single, f);
    return buildTemplate(title, single, {}, decimals);
}

namespace {

// The default rows that print one record of a list (a receipt slip beside the
// list of receipts): captions and values of the record the list stands on.
bool printsOneRecord(const TPrintTemplateRow& row)
{
    return row.PrintId == QLatin1String("200700000006") || row.PrintId == QLatin1String("200900000013");
}

} // namespace

std::unique_ptr<TReportControl> BuildDefaultTemplate(const TPrintTemplateRow& row, const TPrintFieldsArray& fields,
                                                     const NumberDecimals& decimals)
{
    if (row.PrintType == QLatin1String("MD"))
        return BuildMasterDetailTemplate(row.PrintName, fields, decimals);
    if (printsOneRecord(row))
        return BuildRecordTemplate(row.PrintName, fields, decimals);
    return BuildListTemplate(row.PrintName, fields, decimals);
}

void WriteDefaultTemplates(TReportTemplateStore& store, qz::Database& db, const TDefaultFieldsOf& fieldsOf)
{
    const NumberDecimals decimals = fieldsOf ? ReadNumberDecimals() : NumberDecimals{};
    qz::Transaction tx(db);
    for (const TPrintTemplateRow& row : DefaultPrintTemplates()) {
        if (fieldsOf)
            store.Add(row, BuildDefaultTemplate(row, fieldsOf(row), decimals)->SaveToBytes());
        else
            store.AddRow(row);
    }
    tx.commit();
}

int EnsureDefaultTemplates(TReportTemplateStore& store, const QString& printIndex, const TDefaultFieldsOf& fieldsOf)
{
    std::vector<TPrintTemplateRow> defaults;
    for (const TPrintTemplateRow& row : DefaultPrintTemplates())
        if (row.PrintIndex == printIndex)
            defaults.push_back(row);
    if (defaults.empty())
        return 0;
    const std::vector<TPrintTemplateRow> present = store.Templates(printIndex);
    auto listed = [&](const QString& id) {
        return std::any_of(present.begin(), present.end(), [&](const TPrintTemplateRow& r) { return r.PrintId == id; });
    };
    int written = 0;
    std::optional<NumberDecimals> decimals;
    for (const TPrintTemplateRow& row : defaults) {
        const bool isListed = listed(row.PrintId);
        // An index with rows keeps them as its users left them: a default row
        // deleted there stays deleted; one without rows gets its defaults again.
        if (!present.empty() && !isListed)
            continue;
        if (isListed && store.HasBody(row.PrintId))
            continue;
        if (!decimals)
            decimals = ReadNumberDecimals();
        const QByteArray body = BuildDefaultTemplate(row, fieldsOf ? fieldsOf(row) : TPrintFieldsArray(), *decimals)->SaveToBytes();
        try {
            if (isListed)
                store.SaveBody(row.PrintId, body);
            else
                store.Add(row, body);
            ++written;
        } catch (const qz::Error&) {
            // Another desk may have put it in place meanwhile: that one stays.
            if (!store.HasRow(row.PrintId) || !store.HasBody(row.PrintId))
                throw;
        }
    }
    return written;
}
