// The delivery bill view over one bill read by its record id.
#include "TShowSellEndproductDetailForm.h"

#include "BillEntryFrame.h"
#include "BillRules.h"
#include "DeliveryFieldDefaults.h"
#include "GiftRecords.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZLogonState.h"
#include "ReceiptFieldDefaults.h"
#include "TQZNDBGrid.h"

using namespace qz::deliveries;

namespace {

// The client table is joined by a plain WHERE condition, so a bill whose client record is missing
// yields no header row at all. The region is a LEFT JOIN, so a bill without a region still shows,
// with a null region name. The one parameter, BILL, is bound in OpenBillQueries.
const QString& headerSelect()
{
    static const QString sql =
        QStringLiteral("SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME, B.CLIENT_RELATION_NAME, B.CLIENT_PHONE, B.CLIENT_ADD, R.CLIENT_REGION_NAME")
        + qz::Dialect::calculatedReals({QStringLiteral("NBILL_SELL_MONEY"), QStringLiteral("NBILL_SELL_KICKBACK_MONEY"),
                                    QStringLiteral("NBILL_SELL_SHOULD_MONEY"), QStringLiteral("NBILL_SELL_TAX_MONEY"),
                                    QStringLiteral("NBILL_SELL_TAX_SHOULD_MONEY")})
        + QStringLiteral(" FROM QZ_SELL_MASTER_TABLE A LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = A.CLIENT_REGION_ID, "
                         "QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID AND A.BILL_RECORD_ID = :BILL");
    return sql;
}

} // namespace

TShowSellEndproductDetailForm::TShowSellEndproductDetailForm(QWidget* owner)
    : TDeliveryBillViewForm(DeliveryPanels::BillView, QStringLiteral("销售出库单"), QStringLiteral("SelectsellEndproductDetailForm"), owner)
{
    setObjectName(QStringLiteral("ShowSellEndproductDetailForm"));
    setWindowTitle(QStringLiteral("产品销售发货单据显示窗口"));
    QyNMaster = new TQZQuery(this);
    QyNMaster->setObjectName(QStringLiteral("QyNMaster"));
    QyNMaster->setSql(headerSelect());
    // Set as a hook because the query is closed and opened again for each bill; totals attached
    // once in the constructor would precede any data.
    QyNMaster->AfterOpen = [](qz::DataSet& header) { attachSignedTotals(header); };
    QyFieldNameDetail = qz::orders::definitionQuery(this, "QyFieldNameDetail", qz::kBillLineFieldTable);
    QyFieldNameMaster = qz::orders::definitionQuery(this, "QyFieldNameMaster", qz::kBillHeaderFieldTable);
}

TShowSellEndproductDetailForm::~TShowSellEndproductDetailForm()
{
    // The sources are silenced before the header closes. QyNMaster is a child of the window and is
    // deleted only later, by QObject's destructor, so it is still valid here.
    SilenceSources();
    QyNMaster->CloseData();
}

void TShowSellEndproductDetailForm::FormCreate()
{
    TDeliveryBillViewForm::FormCreate();
    // Each table from its owner, on its own: a failed one is reported and
    // stays empty, the next is still seeded.
    qz::Database& db = qz::Database::get(DbName());
    qz::guarded([&] { qz::SeedReceiptDefinitions(db); });
    qz::guarded([&] { qz::SeedBillHeaderDefinitions(db); });
    qz::guarded([&] { qz::SeedBillLineDefinitions(db); });
    // Opened only after the seeding, so that default rows just written are among the rows read.
    QyFieldNameMaster->OpenData();
    QyFieldNameDetail->OpenData();
}

void TShowSellEndproductDetailForm::FormShow()
{
    DetailQuery = Query;
    // Names TQZAppPopBillForm outright, so an override in the class between would not run; the
    // steps below do this window's own set-up. The queries open last, once source, layout and
    // captions are in place.
    TQZAppPopBillForm::FormShow();
    DSMaster->setDataSet(QyNMaster);
    PrepareDataSource(*DSMaster);
    PrepareQuery(*QyNMaster);
    PrepareQuery(*Query);
    SetBillTitles();
    layoutOnce(QyFieldNameMaster, QyFieldNameDetail);
    refreshClientCaptions();
    OpenBillQueries();
}

void TShowSellEndproductDetailForm::OpenBillQueries()
{
    SetBillTitles();
    QyNMaster->CloseData();
    // The id is read from the opener's row at each call, so calling this again after that row has
    // moved loads the other bill.
    QyNMaster->setParam(QStringLiteral("BILL"), rowText("BILL_RECORD_ID"));
    QyNMaster->OpenData();
    openLines();
}

void TShowSellEndproductDetailForm::refreshClientCaptions()
{
    const qz::fielddefs::FieldDefinitions rows = qz::fielddefs::definitionsOf(*QyFieldNameMaster);
    // Without a BILL_DATE row, as with an empty definition table, the captions stay untouched.
    if (!qz::fielddefs::findDefinition(rows, QStringLiteral("BILL_DATE")))
        return;
    for (const QString& column : {QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME")}) {
        const qz::fielddefs::FieldDefinition* row = qz::fielddefs::findDefinition(rows, column);
        // A display name in the header definitions wins. If CLIENT_ID has one and CLIENT_NAME has
        // no row, only CLIENT_NAME gets a caption from the client definitions.
        if (!row || row->displayName.isEmpty())
            gClientCaptions.insert(column, ClientFieldCaption(column));
    }
}

QString TShowSellEndproductDetailForm::ClientFieldCaption(const QString& column)
{
    if (!ClientFieldQuery)
        return qz::clients::BuiltInClientCaption(column);
    // Opened on demand and left open, so the second column asked for does not read the table
    // again.
    if (!ClientFieldQuery->active())
        ClientFieldQuery->OpenData();
    if (ClientFieldQuery->isEmpty())
        return qz::clients::BuiltInClientCaption(column);
    // The rows outlive the look-up: the caption is read from them.
    const qz::fielddefs::FieldDefinitions rows = qz::fielddefs::definitionsOf(*ClientFieldQuery);
    const qz::fielddefs::FieldDefinition* row = qz::fielddefs::findDefinition(rows, column);
    // Once the table has rows, a column missing from them gets an empty caption, not the built-in
    // one.
    return row ? row->displayName : QString();
}
