#pragma once
// The two fixed reports of the gift statistics, "礼品赠送数据统计报表" (a row per
// gift name) and "客户礼品赠送数据统计报表" (a row per client): configuration
// of the banded list report, its totals and the preview with its Excel export.
#include "QZDataSet.h"
#include "TQZExcel.h"

#include <QString>

class QWidget;
class TPrevForm;
class TQZListReport;

namespace qz::stats {

enum class GiftReportKind { ByGiftName, ByClient };

// The captions of the client number and name in the client report's Excel columns.
struct GiftClientCaptions {
    QString id = QStringLiteral("客户编号");
    QString name = QStringLiteral("客户名称");
};

// The four totals of a report's own rows: records, quantity, value, points.
struct GiftReportTotals {
    double count = 0, number = 0, money = 0, integral = 0;
};
GiftReportTotals giftReportTotals(const DataSet& rows);

inline constexpr int kGiftRowsPerPage = 34;

// Sets up `report` over `rows`: title, company line, condition line (none
// for a bare "查找条件："), columns, 34 ruled rows a page, the totals row,
// the footer with the page count and the work date. Prepares it; the page count.
int ConfigureGiftReport(TQZListReport& report, GiftReportKind kind, DataSet& rows, const QString& conditionLabel);

// The Excel columns of the preview and the totals row under them ("合计："
// under the first column, or under the client name).
TExcelFieldArray giftExcelColumns(GiftReportKind kind, const GiftClientCaptions& captions = {});
TExcelFieldArray giftExcelFooter(GiftReportKind kind, const GiftReportTotals& totals);

// The report of `rows` in a preview window of its own (not modal), which
// exports `rows` through "导到Excel".
TPrevForm* PreviewGiftReport(QWidget* owner, GiftReportKind kind, DataSet& rows, const QString& conditionLabel,
                             const GiftClientCaptions& captions = {});

} // namespace qz::stats
