// The order view over an order read by its record id.
#include "TShowOrderEndproductDetailForm.h"

#include "BillEntryFrame.h"
#include "OrderFieldDefaults.h"
#include "QZDatabase.h"
#include "QZErrors.h"

namespace {

// An order whose client row is gone gives no row: the header stays empty.
const QString& headerSelect()
{
    static const QString sql = QStringLiteral(
        "SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME, B.CLIENT_RELATION_NAME, B.CLIENT_PHONE, B.CLIENT_ADD, R.CLIENT_REGION_NAME "
        "FROM QZ_ORDER_MASTER_TABLE A INNER JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
        "LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = A.CLIENT_REGION_ID WHERE A.ORDER_RECORD_ID = :ORDER");
    return sql;
}

} // namespace

TShowOrderEndproductDetailForm::TShowOrderEndproductDetailForm(QWidget* owner) : TOrderBillViewForm(owner)
{
    setObjectName(QStringLiteral("ShowOrderEndproductDetailForm"));
    QyNMaster = new TQZQuery(this);
    QyNMaster->setObjectName(QStringLiteral("QyNMaster"));
    QyNMaster->setSql(headerSelect());
    QyFieldNameMaster = qz::orders::definitionQuery(this, "QyFieldNameMaster", qz::kOrderHeaderFieldTable);
    QyFieldNameDetail = qz::orders::definitionQuery(this, "QyFieldNameDetail", qz::kOrderLineFieldTable);
}

TShowOrderEndproductDetailForm::~TShowOrderEndproductDetailForm()
{
    SilenceSources();
    QyNMaster->CloseData();
}

void TShowOrderEndproductDetailForm::FormCreate()
{
    TOrderBillViewForm::FormCreate();
    // Each table from its owner, on its own: a failed one is reported and
    // stays empty, the next is still seeded.
    qz::Database& db = qz::Database::get(DbName());
    for (bool (*seed)(qz::Database&) : {&qz::SeedOrderHeaderDefinitions, &qz::SeedOrderLineDefinitions})
        qz::guarded([&] { seed(db); });
    QyFieldNameMaster->OpenData();
    QyFieldNameDetail->OpenData();
}

void TShowOrderEndproductDetailForm::FormShow()
{
    DetailQuery = Query;
    TQZAppPopBillForm::FormShow();
    DSMaster->setDataSet(QyNMaster); // the header shows the view's own copy of the order
    PrepareDataSource(*DSMaster);
    PrepareQuery(*QyNMaster);
    showBill(QyFieldNameMaster, QyFieldNameDetail);
}

void TShowOrderEndproductDetailForm::LoadBill()
{
    QyNMaster->CloseData();
    QyNMaster->setParam(QStringLiteral("ORDER"), orderOfRow());
    QyNMaster->OpenData();
    openLines();
}
