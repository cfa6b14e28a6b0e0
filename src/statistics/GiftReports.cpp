// The gift statistics' reports.
#include "GiftReports.h"

#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "TPrevForm.h"
#include "TQZListReport.h"

#include <QToolButton>

namespace qz::stats {

namespace {

const QString kSummaryLabel = QStringLiteral("合计：");

QString title(GiftReportKind kind)
{
    return kind == GiftReportKind::ByGiftName ? QStringLiteral("礼品赠送数据统计报表") : QStringLiteral("客户礼品赠送数据统计报表");
}

// The decimals the report's values and totals print with: the money
// decimals of the bills.
int moneyDecimals() { return ReadNumberDecimals().money; }

// The order must match the sums array in giftReportTotals, which pairs column and total by
// position.
const char* const kSummed[] = {"GIFT_COUNT", "GIFT_NUMBER", "GIFT_MONEY", "GIFT_INTEGRAL"};

} // namespace

// Adds up the four value columns over all rows. A closed data set gives the struct's initial
// values. Rows are read by number, so the current record of the data set does not move.
GiftReportTotals giftReportTotals(const DataSet& rows)
{
    GiftReportTotals t;
    if (!rows.active())
        return t;
    double* sums[] = {&t.count, &t.number, &t.money, &t.integral};
    int index[4];
    // The column positions are looked up once, before the loop over the rows, instead of by name
    // for every cell.
    for (int i = 0; i < 4; ++i)
        index[i] = rows.fieldByName(QString::fromLatin1(kSummed[i]))->index();
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int i = 0; i < 4; ++i)
            *sums[i] += MoneyToFloat(rows.textAt(r, index[i]));
    return t;
}

// Fills in the whole layout, then the data, and prepares the report last, since Prepare has to
// find everything set. Its result is returned to the caller.
int ConfigureGiftReport(TQZListReport& report, GiftReportKind kind, DataSet& rows, const QString& conditionLabel)
{
    report.Title = title(kind);
    report.CompanyLine = gCompanyName;
    // A label that holds nothing but its caption means no condition was set, and the line is then
    // left empty.
    report.ConditionLine = conditionLabel == QStringLiteral("查找条件：") ? QString() : conditionLabel;
    report.RowNumbers = true;
    report.RowNumberWidth = 48;
    // Columns are appended below, so leftovers from an earlier configuration of the same report
    // have to go first.
    report.Columns.clear();
    const Qt::Alignment right = Qt::AlignRight;
    // "合计：" ends at the name column's right edge, before the totals.
    if (kind == GiftReportKind::ByGiftName) {
        // The single name column is 296 wide, the same as the 96 + 200 of the two client columns,
        // so the value columns start at the same place in both reports.
        report.Columns.push_back({QStringLiteral("GIFT_NAME"), QStringLiteral("礼品名称"), 296, Qt::AlignLeft, 0, right});
    } else {
        report.Columns.push_back({QStringLiteral("CLIENT_ID"), QStringLiteral("会员编号"), 96, Qt::AlignLeft});
        // Long names print small on two lines rather than being cut.
        report.Columns.push_back({QStringLiteral("CLIENT_NAME"), QStringLiteral("会员名称"), 200, Qt::AlignLeft, 32, right});
    }
    // The values as their totals print: a sum never shows its binary remainder.
    const int decimals = moneyDecimals();
    const std::pair<const char*, const char*> values[] = {
        {"GIFT_COUNT", "赠送次数"}, {"GIFT_NUMBER", "赠送数量"}, {"GIFT_MONEY", "礼品价值"}, {"GIFT_INTEGRAL", "会员积分"}};
    // Paired with the entries of values by position; together they add 92 + 95 + 92 + 95 = 374 to
    // the 296 before them.
    const int widths[] = {92, 95, 92, 95};
    for (size_t i = 0; i < std::size(values); ++i)
        report.Columns.push_back({QString::fromLatin1(values[i].first), QString::fromUtf8(values[i].second), widths[i], right, 0, {}, decimals});

    const GiftReportTotals t = giftReportTotals(rows);
    report.SummaryTexts = {kSummaryLabel};
    // Summary texts go to columns by position. The client report has two leading columns, so an
    // empty text in front moves the label under the client name and the totals under their values.
    if (kind == GiftReportKind::ByClient)
        report.SummaryTexts.prepend(QString());
    for (double x : {t.count, t.number, t.money, t.integral})
        report.SummaryTexts << FormatMoney(decimals, false, x);

    report.RowsPerPage = kGiftRowsPerPage;
    report.RowHeight = 26;
    report.HeaderHeight = 104;
    report.SummaryHeight = 24;
    report.FooterHeight = 52;
    report.TotalLabel = QStringLiteral("共");
    report.PageLabel = QStringLiteral("第");
    report.DateLabel = QStringLiteral("打印日期:");
    report.PrintDate = gWorkDate;
    report.Margins = {};
    report.FontSize = 10;      // 13 pixels
    report.TitleFontSize = 14; // 19 pixels
    report.SetDataSet(&rows);
    return report.Prepare();
}

// The value columns stand in the same order as in the printed report and in giftExcelFooter. The
// client captions come from the caller, while the other captions are fixed here.
TExcelFieldArray giftExcelColumns(GiftReportKind kind, const GiftClientCaptions& captions)
{
    TExcelFieldArray c;
    if (kind == GiftReportKind::ByGiftName) {
        c.push_back({QStringLiteral("GIFT_NAME"), QStringLiteral("礼品名称")});
    } else {
        c.push_back({QStringLiteral("CLIENT_ID"), captions.id});
        c.push_back({QStringLiteral("CLIENT_NAME"), captions.name});
    }
    c.push_back({QStringLiteral("GIFT_COUNT"), QStringLiteral("赠送次数")});
    c.push_back({QStringLiteral("GIFT_NUMBER"), QStringLiteral("赠送数量")});
    c.push_back({QStringLiteral("GIFT_MONEY"), QStringLiteral("礼品价值")});
    c.push_back({QStringLiteral("GIFT_INTEGRAL"), QStringLiteral("消费积分")});
    return c;
}

TExcelFieldArray giftExcelFooter(GiftReportKind kind, const GiftReportTotals& t)
{
    TExcelFieldArray f;
    // The footer needs one cell per column: five for the gift report, six for the client report,
    // where the empty first cell stands under the client number.
    if (kind == GiftReportKind::ByClient)
        f.push_back({});
    f.push_back({kSummaryLabel, {}});
    for (double x : {t.count, t.number, t.money, t.integral})
        f.push_back({FormatMoney(moneyDecimals(), false, x), {}});
    return f;
}

// Builds the preview window, its report and the Excel export from the same rows. The window and
// the export work on rows by address, so the data set has to outlive the preview.
TPrevForm* PreviewGiftReport(QWidget* owner, GiftReportKind kind, DataSet& rows, const QString& conditionLabel,
                             const GiftClientCaptions& captions)
{
    auto* prev = new TPrevForm(owner);
    gPrevForm = prev;
    // Each print has its own report, which lives as long as its preview.
    auto* report = new TQZListReport(prev);
    report->setObjectName(QStringLiteral("GiftReport"));
    // Configured before it is handed to the preview, so the preview receives a prepared report.
    // The title set here is also the name used for the Excel export.
    ConfigureGiftReport(*report, kind, rows, conditionLabel);
    prev->SetReport(report, 20, 20);
    prev->Button_Excel->setVisible(true);
    prev->ExcelColumns = giftExcelColumns(kind, captions);
    prev->ExcelFooter = giftExcelFooter(kind, giftReportTotals(rows));
    // The numbering column keeps the totals under their own columns.
    prev->ExcelRowNumbers = true;
    prev->QZExcel->DataSet = &rows;
    prev->QZExcel->ReportName = report->Title;
    prev->SetPreview(report);
    prev->show();
    return prev;
}

} // namespace qz::stats
