// Default report templates: the enrolment's catalogue rows and the bodies built for them.
#include "TDefaultTemplates.h"

#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZPrinter.h"
#include "TReportControl.h"

#include <algorithm>

namespace {

constexpr int kMinColumnWidth = 48; // narrowest column of the line table
constexpr int kSumColumns = 41;     // the run time sums this many columns

// Lines of cells across the printable width, built from the left margin.
class Lines {
public:
    explicit Lines(TReportControl& g) : g_(g), width_(g.FPageWidth - g.FLeftMarginPx - g.FRightMarginPx) {}

    // A line of cells of the given shares of the width (the last takes what is left).
    TReportLine* add(const std::vector<double>& shares, bool borders)
    {
        auto line = std::make_unique<TReportLine>();
        line->FControl = &g_;
        int used = 0;
        for (size_t i = 0; i < shares.size(); ++i) {
            const int w = i + 1 == shares.size() ? width_ - used : RoundHalfUp(width_ * shares[i]);
            used += w;
            TReportCell* cell = line->AppendCell(std::make_unique<TReportCell>());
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
    TReportLine* equal(int cells, bool borders) { return add(std::vector<double>(size_t(cells), 1.0 / cells), borders); }

private:
    TReportControl& g_;
    int width_;
};

void put(TReportCell* cell, const QString& text, int horz = 0, const QString& format = {})
{
    cell->SetText(text);
    cell->FHorzAlign = horz;
    cell->SetDispFormt(format);
}

bool isMoney(const TPrintFields& f) { return f.FieldName.contains(QLatin1String("_MONEY"), Qt::CaseInsensitive); }
bool isSummed(const TPrintFields& f)
{
    return isMoney(f) || f.FieldName.contains(QLatin1String("_NUMBER"), Qt::CaseInsensitive);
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
// `table`, the page number.
std::unique_ptr<TReportControl> buildTemplate(const QString& title, const std::vector<const TPrintFields*>& single,
                                              std::vector<const TPrintFields*> table)
{
    auto g = std::make_unique<TReportControl>();
    g->SetPageSize(kA4WidthUnits, kA4HeightUnits);
    // A table wider than the page upright goes across it.
    auto room = [&g] {
        const int width = g->FPageWidth - g->FLeftMarginPx - g->FRightMarginPx;
        return size_t(std::clamp(width / kMinColumnWidth, 1, kSumColumns)) - 1; // besides the serial column
    };
    if (table.size() > room()) {
        g->SetPageSize(kA4HeightUnits, kA4WidthUnits);
        g->FPaperSize = qz::printer::DMPAPER_A4;
        g->FOrientation = qz::printer::DMORIENT_LANDSCAPE;
    }
    // Still too many: the last columns go, those with sums last of all.
    while (table.size() > room()) {
        auto plain = std::find_if(table.rbegin(), table.rend(), [](const TPrintFields* f) { return !isSummed(*f); });
        table.erase(plain == table.rend() ? table.end() - 1 : std::next(plain).base());
    }
    Lines lines(*g);

    TReportCell* heading = lines.equal(1, false)->Cell(0);
    put(heading, title, 1);
    TLogFont font = heading->FLogFont;
    font.lfHeight = font.lfHeight * 3 / 2;
    font.lfWeight = 700;
    heading->SetLogFont(font);

    // Two captions with their values to a line.
    for (size_t i = 0; i < single.size(); i += 2) {
        TReportLine* line = lines.add({0.15, 0.35, 0.15, 0.35}, false);
        for (size_t k = 0; k < 2 && i + k < single.size(); ++k) {
            put(line->Cell(int(2 * k)), single[i + k]->DisplayName + QStringLiteral("："), 2);
            put(line->Cell(int(2 * k + 1)), QStringLiteral("{%1}").arg(single[i + k]->DisplayName));
        }
    }

    if (!table.empty()) {
        const int columns = int(table.size()) + 1;
        TReportLine* captions = lines.equal(columns, true);
        TReportLine* detail = lines.equal(columns, true);
        put(captions->Cell(0), QStringLiteral("序号"), 1);
        put(detail->Cell(0), QStringLiteral("<序号>"), 1);
        bool sums = false;
        for (int c = 1; c < columns; ++c) {
            const TPrintFields& f = *table[size_t(c - 1)];
            put(captions->Cell(c), f.DisplayName, 1);
            put(detail->Cell(c), QStringLiteral("[%1]").arg(f.DisplayName), isSummed(f) ? 2 : 0);
            sums = sums || isSummed(f);
        }
        // Page sums on every page, running sums on the last (column numbers count from 1).
        if (sums) {
            const std::pair<QString, QString> footers[] = {{QStringLiteral("本页小计"), QStringLiteral("<SumPage(%1)>")},
                                                           {QStringLiteral("合计"), QStringLiteral("<Sum(%1)>")}};
            for (const auto& [label, sum] : footers) {
                TReportLine* line = lines.equal(columns, true);
                put(line->Cell(0), label, 1);
                for (int c = 1; c < columns; ++c) {
                    const TPrintFields& f = *table[size_t(c - 1)];
                    if (isSummed(f))
                        put(line->Cell(c), sum.arg(c + 1), 2, isMoney(f) ? QStringLiteral("0.00") : QString());
                }
            }
        }
    }

    put(lines.equal(1, false)->Cell(0), QStringLiteral("<PageNum/>"), 2);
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

std::unique_ptr<TReportControl> BuildListTemplate(const QString& title, const TPrintFieldsArray& fields)
{
    std::vector<const TPrintFields*> single, table;
    for (const TPrintFields& f : fields)
        if (named(f) && f.Detail)
            addOnce(table, f);
    if (table.empty())
        for (const TPrintFields& f : fields)
            if (named(f) && f.Master)
                addOnce(single, f);
    return buildTemplate(title, single, std::move(table));
}

std::unique_ptr<TReportControl> BuildMasterDetailTemplate(const QString& title, const TPrintFieldsArray& fields)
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
    return buildTemplate(title, single, std::move(table));
}

std::unique_ptr<TReportControl> BuildDefaultTemplate(const TPrintTemplateRow& row, const TPrintFieldsArray& fields)
{
    return row.PrintType == QLatin1String("MD") ? BuildMasterDetailTemplate(row.PrintName, fields)
                                                 : BuildListTemplate(row.PrintName, fields);
}

void WriteDefaultTemplates(TReportTemplateStore& store, qz::Database& db, const TDefaultFieldsOf& fieldsOf)
{
    qz::Transaction tx(db);
    for (const TPrintTemplateRow& row : DefaultPrintTemplates()) {
        if (fieldsOf)
            store.Add(row, BuildDefaultTemplate(row, fieldsOf(row))->SaveToBytes());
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
    for (const TPrintTemplateRow& row : defaults) {
        const bool isListed = listed(row.PrintId);
        // An index with rows keeps them as its users left them: a default row
        // deleted there stays deleted; one without rows gets its defaults again.
        if (!present.empty() && !isListed)
            continue;
        if (isListed && store.HasBody(row.PrintId))
            continue;
        const QByteArray body = BuildDefaultTemplate(row, fieldsOf ? fieldsOf(row) : TPrintFieldsArray())->SaveToBytes();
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
