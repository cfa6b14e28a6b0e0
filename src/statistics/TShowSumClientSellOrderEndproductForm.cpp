// The order lines behind a row of the order summaries per type and per product.
#include "TShowSumClientSellOrderEndproductForm.h"

#include "QZDataSet.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "StatSummary.h"
#include "StatTint.h"
#include "StatTypeSummary.h"
#include "TQZNDBGrid.h"
#include "TSellOrderLineQueryForm.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// Lists the order lines behind a summary row, with cost and profit worked out after the query
// opens. The constructor fixes the select and the hooks; FormShow restores the opener's rights,
// reads the decimals and builds the columns, and only then calls RefreshList(), because the
// columns depend on the currency right and the gains on the decimals. The title comes from the
// summary's current row through the BeforeBuild hook.
QString textOf(const qz::DataSet& rows, const char* field)
{
    const qz::Field* f = rows.findField(QString::fromLatin1(field));
    return f ? f->asString() : QString();
}

} // namespace

TShowSumClientSellOrderEndproductForm::TShowSumClientSellOrderEndproductForm(QWidget* owner)
    : TStatLinesForm(owner, QStringLiteral("ShowSumClientSellOrderEndproductForm"), QStringLiteral("产品销售订单明细显示窗口"),
                     QStringLiteral("ShowSumClientSellOrderEndproduct"))
{
    DBGrid->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        qz::stats::applyStatusTint(*Query, cell, state);
    };
    // The handler reads decimals_ and mode_ at each opening, so DecimalSetting in FormShow has to
    // run before RefreshList().
    Query->AfterOpen = [this](qz::DataSet& lines) { qz::stats::attachOrderLineGains(lines, decimals_, mode_); };
    // The summaries read lines and orders only: a line of a removed client is counted, so it is listed.
    Drill.Select = qz::stats::orderLineSelect(true, true);
    Drill.BeforeBuild = [this] { showTitle(); };

    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(button1_first, [this] { Drill.Step(navFirst); });
    OnClick(button1_prior, [this] { Drill.Step(navPrior); });
    OnClick(button1_next, [this] { Drill.Step(navNext); });
    OnClick(button1_last, [this] { Drill.Step(navLast); });
}

void TShowSumClientSellOrderEndproductForm::FormShow()
{
    // The whole set is saved, but only Print and Currency are put back; the other rights stay as
    // the base FormShow leaves them.
    const TRightFlags opener = Rights;
    TQZAppPopForm::FormShow();
    Rights.Print = opener.Print; // the summary's
    Rights.Currency = opener.Currency;
    Button_Print->setEnabled(Rights.Print);
    DBGrid->LayoutUserId = gCurrentUserId;
    DecimalSetting(QStringLiteral("产品销售单据"), decimals_, mode_);

    // The columns of the order-line queries; the list has no find of its own.
    qz::stats::StatColumns built = qz::stats::orderLineColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions, false,
                                                              gFinancialFormat, Rights.Currency);
    FieldsData = std::move(built.fields);
    for (TFieldsData& f : FieldsData) {
        f.FindType.clear();
        // Cost and profit total like the money they come from.
        if (f.FieldName == QLatin1String("ORDER_COST_MONEY") || f.FieldName == QLatin1String("ORDER_GAIN_MONEY"))
            f.Footer = QStringLiteral("@Sum");
    }
    PrintFields = std::move(built.prints);
    Drill.Sort = std::move(built.sort);
    // Set after the move, which replaces the whole Sort and would wipe out a fallback given
    // earlier.
    Drill.Sort.fallback = QStringLiteral(" ORDER BY B.ORDER_DATE,B.ORDER_ID,A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME");
    Query->setFieldOrder(qz::stats::orderLineFieldOrder(HeaderDefinitions, LineDefinitions));
    // Both keep a pointer to the member, so FieldsData is completed, footers included, before it
    // is handed over.
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    RefreshList();
    DBGrid->setFocus();
}

// Without a current row the previous title stays. ByType changes the wording only: unlike the
// delivery lines, no condition is touched here, so the keys in Drill.Source must already fit the
// row.
void TShowSumClientSellOrderEndproductForm::showTitle()
{
    if (!Drill.Source.hasRow())
        return;
    const qz::DataSet& row = *Drill.Source.rows;
    if (ByType) {
        QZ3DLabel1->setText(QStringLiteral("产品类别:") + textOf(row, "ENDPRODUCT_TYPE_NAME"));
        return;
    }
    // The program-wide caption wins over the fixed one. The field names are plain ASCII, while the
    // fixed captions are Chinese and must be read as UTF-8.
    auto part = [&](const char* field, const char* fixed) {
        return gProductCaptions.value(QString::fromLatin1(field), QString::fromUtf8(fixed)) + QLatin1Char(':') + textOf(row, field);
    };
    QString title = part("ENDPRODUCT_ID", "产品编号") + QStringLiteral("  ") + part("ENDPRODUCT_NAME", "产品名称");
    // For id P1 and name Box the title reads "产品编号:P1  产品名称:Box" with the fixed captions; the
    // standard follows only when the summaries show it.
    if (gStandardInSummaries)
        title += QStringLiteral("  ") + part("ENDPRODUCT_STANDARD", "产品规格");
    QZ3DLabel1->setText(title);
}

void TShowSumClientSellOrderEndproductForm::Button_PrintClick()
{
    // Shared with the delivery-line lists, whose templates it uses.
    qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid,
                                {QStringLiteral("ShowClientSellEndproductForm"), QStringLiteral("设置产品销售明细(报表模版)"),
                                 QStringLiteral("产品销售明细"), PrintFields,
                                 true});
}
