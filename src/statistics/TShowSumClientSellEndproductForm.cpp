// The delivery lines behind a summary row.
#include "TShowSumClientSellEndproductForm.h"

#include "BillLists.h"
#include "BillRules.h"
#include "QZDataSet.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "StatSummary.h"
#include "TDefaultTemplates.h"
#include "TQZNDBGrid.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// Lists the delivery lines behind the summary row the opener stands on, under a title naming that
// row. The opener fills Drill.Source, ByType, the definitions and Rights first; FormShow then
// builds columns, sort and select from them and calls Drill.Rebuild(). The BeforeBuild hook
// narrows the condition by type, or leaves the narrowing to the keys, and writes the title from
// the same row. The AfterOpen hook adds figures with the decimals FormShow has read.
const QString kPrintIndex = QStringLiteral("ShowClientSellEndproductForm");

// The catalogue row and default body of the lines' print.
[[maybe_unused]] const bool kRegistered =
    RegisterPrintIndex({kPrintIndex, QStringLiteral("201600000001"), QStringLiteral("产品销售明细"), QStringLiteral("M")});

// A column the summary does not have gives empty text, so the title still shows its caption with
// nothing behind it.
QString textOf(const qz::DataSet& rows, const QString& field)
{
    const qz::Field* f = rows.findField(field);
    return f ? f->asString() : QString();
}

} // namespace

TShowSumClientSellEndproductForm::TShowSumClientSellEndproductForm(QWidget* owner)
    : TStatLinesForm(owner, QStringLiteral("ShowSumClientSellEndproductForm"), QStringLiteral("产品销售发货明细显示窗口"),
                     QStringLiteral("ShowClientSellEndproductForm"))
{
    qz::deliveries::colourBillRows(*DBGrid, *Query);
    // decimals_ is read when the query opens, not here, so the values FormShow stores later are
    // the ones used.
    Query->AfterOpen = [this](qz::DataSet& d) { qz::stats::attachLineFigures(d, decimals_); };
    Drill.BeforeBuild = [this] { beforeBuild(); };

    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(button1_first, [this] { Step(navFirst); });
    OnClick(button1_prior, [this] { Step(navPrior); });
    OnClick(button1_next, [this] { Step(navNext); });
    OnClick(button1_last, [this] { Step(navLast); });
}

void TShowSumClientSellEndproductForm::FormShow()
{
    // Taken before the base FormShow and put back after it, so whatever the base does to Rights
    // cannot change the print right.
    const bool print = Rights.Print;
    TQZAppPopForm::FormShow();
    Rights.Print = print; // the opener's
    Button_Print->setEnabled(print);
    const qz::deliveries::BillSettings settings = qz::deliveries::readBillSettings();
    decimals_ = {settings.moneyDecimals, settings.moneyMode, settings.priceDecimals, settings.priceMode};

    qz::stats::StatColumns built = qz::stats::deliveryLineColumns(
        HeaderDefinitions, LineDefinitions, ClientDefinitions, {.financial = gFinancialFormat, .findEntries = false});
    // Query and DBGrid are given the address of this member below, so the columns must live in the
    // form and not in the local result.
    FieldsData = std::move(built.fields);
    PrintFields = std::move(built.prints);
    Drill.Sort = std::move(built.sort);
    Drill.Select = qz::stats::deliveryLineSelect();
    Query->setFieldOrder(qz::stats::deliveryLineFieldOrder(HeaderDefinitions, LineDefinitions));
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);

    // By type the row's subtree stands in for its keys.
    summaryCondition_ = Drill.Source.condition;
    // With the keys gone, the type comparison added in beforeBuild is what ties the lines to the
    // row.
    if (ByType)
        Drill.Source.keys.clear();
    Drill.Rebuild();
    DBGrid->setFocus();
}

void TShowSumClientSellEndproductForm::beforeBuild()
{
    if (!Drill.Source.hasRow())
        return;
    const qz::DataSet& row = *Drill.Source.rows;
    QString title;
    if (ByType) {
        const QString type = textOf(row, QStringLiteral("ENDPRODUCT_TYPE_ID"));
        // Starting again from the stored copy keeps the previous row's type out: after a move from
        // type 01 to 02 the condition asks for 02 alone, not for both.
        Drill.Source.condition = summaryCondition_;
        // Exactly the row's type: a summary row per type holds the lines of that type alone.
        Drill.Source.condition.equals(QStringLiteral("A.ENDPRODUCT_TYPE_ID"), type);
        title = QStringLiteral("产品类别:") + textOf(row, QStringLiteral("ENDPRODUCT_TYPE_NAME"));
    } else {
        const std::pair<QString, QString> shown[] = {{QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号")},
                                                     {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称")},
                                                     {QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("产品规格")}};
        QStringList parts;
        for (const auto& [field, fixed] : shown) {
            // Only fields the summary grouped by are named: with keys for ENDPRODUCT_ID and
            // ENDPRODUCT_NAME the title has two parts and no standard.
            const bool keyed = std::any_of(Drill.Source.keys.begin(), Drill.Source.keys.end(),
                                           [&](const qz::stats::GroupKey& k) { return k.field == field; });
            if (!keyed)
                continue;
            const QString caption = gProductCaptions.value(field, fixed);
            parts << caption + QLatin1Char(':') + textOf(row, field);
        }
        title = parts.join(QStringLiteral("  "));
    }
    QZ3DLabel1->setText(title);
}

void TShowSumClientSellEndproductForm::Step(TQZForm::NavStep step) { Drill.Step(step); }

void TShowSumClientSellEndproductForm::Button_PrintClick()
{
    qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid,
                                {kPrintIndex, QStringLiteral("设置产品销售明细(报表模版)"), QStringLiteral("产品销售明细"), PrintFields});
}
