// The summary per client.
#include "StatClientSumForm.h"

#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZShellState.h"
#include "StatDeliveryFind.h"
#include "StatSeeding.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"

#include <QPushButton>

namespace {

// Runs the window that sums records per client, from a shape description and the definitions and
// columns its subclass supplies. Creation seeds and reads the definitions, turns them into columns
// and then builds the region tree; showing the window runs the first find and opens the summary.
// Find and print work on that same summary and its print fields, while the two strip buttons act
// on the current row. The constant is the module under which the right to the drill-down program
// is checked.
const QString kBills = QStringLiteral("产品销售管理");

} // namespace

namespace qz::stats {

TStatSummary::Statement clientSumStatement(const QString& table, const QString& extraKey, const QString& count,
                                           const QStringList& summed)
{
    QString keys = QStringLiteral("B.CLIENT_ID,B.CLIENT_NAME");
    // The compared pairs must stay in step with the keys text, in the same order: each pairs a
    // result column with its qualified name in the statement.
    GroupKeys compared{{QStringLiteral("CLIENT_ID"), QStringLiteral("B.CLIENT_ID")},
                       {QStringLiteral("CLIENT_NAME"), QStringLiteral("B.CLIENT_NAME")}};
    if (!extraKey.isEmpty()) {
        keys += QStringLiteral(",A.") + extraKey;
        compared.push_back({extraKey, QStringLiteral("A.") + extraKey});
    }
    keys += QStringLiteral(",B.CLIENT_RECORD_ID");
    compared.push_back({QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("B.CLIENT_RECORD_ID")});
    // The same keys text serves SELECT and GROUP BY, so every column that is not aggregated is
    // also grouped. With extraKey "K" and count "N" the select starts "SELECT
    // B.CLIENT_ID,B.CLIENT_NAME,A.K,B.CLIENT_RECORD_ID,COUNT(B.CLIENT_RECORD_ID) AS N".
    QString select = QStringLiteral("SELECT ") + keys;
    if (!count.isEmpty())
        select += QStringLiteral(",COUNT(B.CLIENT_RECORD_ID) AS ") + count;
    // The inner join leaves out records whose client is not in QZ_CLIENT_TABLE. The grouping is
    // returned apart from this text, as further conditions have to stand between WHERE and GROUP
    // BY.
    select += sumsOf(summed) + QStringLiteral(" FROM ") + table
              + QStringLiteral(" A,QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
    return {select, QStringLiteral(" GROUP BY ") + keys, std::move(compared)};
}

} // namespace qz::stats

TStatClientSumForm::TStatClientSumForm(QWidget* owner, qz::stats::ClientSumShape shape)
    : TQZDForm(owner),
      Summary(*this, Panel1, Query, DS,
              TQZTreeList::ByClientRegion(shape.form, shape.layoutTable, shape.findCaption, shape.findTable), shape.statement),
      shape_(std::move(shape))
{
    // From here on only shape_ may be read, as the parameter has been moved from. Summary could
    // still use the parameter above because it is declared before shape_ and so is initialised
    // first.
    qz::stats::SetUpStatisticsWindow(*this, shape_.form, shape_.title, shape_.program);

    SpeedButton2 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton2"), shape_.drillCaption, 137);
    SpeedButton1 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton1"), QStringLiteral("相关客户资料"), 137);

    qz::stats::ConnectFindAndPrint(*this);
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
}

TStatClientSumForm::~TStatClientSumForm() = default;

void TStatClientSumForm::FormCreate()
{
    qz::stats::CreateStatisticsWindow(*this, TreeList);
    qz::Database& db = qz::Database::get(DbName());
    // Seeding comes before both reads of definitions, so that rows it adds are already found by
    // them. ApplyFieldSettings follows because BuildColumns works from what was read.
    qz::stats::SeedAtCreation(db, QStringLiteral("T") + shape_.form);
    ReadDefinitions(db);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, qz::fielddefs::ClientKind().table);
    ApplyFieldSettings();
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TStatClientSumForm::FormShow()
{
    TQZDForm::FormShow();
    Summary.FirstFind();
    Summary.Open();
}

void TStatClientSumForm::ApplyFieldSettings()
{
    // Fills Columns and PrintFields, which printing uses later; call it again after the
    // definitions change.
    Summary.UseColumns(BuildColumns(), Columns, PrintFields, FieldOrder());
}

void TStatClientSumForm::button_findClick()
{
    Summary.Find();
}

void TStatClientSumForm::button_printClick()
{
    qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid1,
                                {.printIndex = shape_.form, .layoutCaption = shape_.printCaption, .reportName = shape_.program,
                                 .fields = PrintFields, .footed = shape_.footed});
}

void TStatClientSumForm::SpeedButton1Click()
{
    qz::stats::ShowRowClientCard(this, SpeedButton1, *Query, ClientDefinitions, shape_.noClient);
}

void TStatClientSumForm::SpeedButton2Click()
{
    // The drill-down needs a current row, so a closed or empty query ends the click before any
    // right is checked.
    if (!Query->active() || Query->isEmpty())
        return;
    if (!shape_.drillProgram.isEmpty() && !qz::stats::MayBrowse(DbName(), kBills, shape_.drillProgram))
        return;
    SpeedButton2->setEnabled(false);
    // Switches the button back on at every exit from here, also when seeding or the drill-down
    // throws.
    qz::Finally enable([this] { SpeedButton2->setEnabled(true); });
    if (shape_.seedProducts)
        qz::stats::SeedProductsOnDemand(qz::Database::get(DbName()), ProductDefinitionsAsked);
    ShowDrillDown();
}
