// The find pickers and drill-down rights of the delivery statistics.
#include "StatDeliveryFind.h"

#include "DeliveryFieldDefaults.h"
#include "DeliveryLineColumns.h"
#include "OrderDocumentForms.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZPickers.h"
#include "StatSeeding.h"
#include "TQZChild.h"
#include "TQZQuery.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductTypeForm.h"

namespace qz::stats {

// Constructor and destructor are defaulted here, not in the header, because the header only
// forward-declares the picker forms and a unique_ptr needs the complete type to delete one.
DeliveryFindPickers::DeliveryFindPickers() = default;
DeliveryFindPickers::~DeliveryFindPickers() = default;

// Dispatches on the field name. A field without a branch leaves `value` and `id` as they came in.
// The three form pickers are created by the first request for their field and reused by later
// ones.
void DeliveryFindPickers::Pick(QString& value, QString& id, const QString& fieldName)
{
    if (fieldName == QLatin1String("CLIENT_KIND_NAME")) {
        PickClientKind(value, id);
    } else if (fieldName == QLatin1String("CLIENT_REGION_NAME")) {
        if (!regionPicker_)
            regionPicker_ = std::make_unique<TSelectClientRegionForm>();
        PickRegionCondition(*regionPicker_, value, id, QStringLiteral("B"));
    } else if (fieldName == QLatin1String("ENDPRODUCT_TYPE_NAME")) {
        if (!typePicker_)
            typePicker_ = std::make_unique<TSelectEndproductTypeForm>();
        PickTypeCondition(*typePicker_, value, id, QStringLiteral("A"));
    } else if (fieldName == QLatin1String("SELL_TEXT_FIELD1")) {
        // The caption comes from the map that captureLineCaption fills while the line columns are
        // built; a field not yet in it gives an empty caption.
        PickSellText1(value, id, gBillLineCaptions.value(fieldName));
    } else if (fieldName == QLatin1String("SELL_TEXT_FIELD2")) {
        PickSellText2(value, id, gBillLineCaptions.value(fieldName));
    } else if (fieldName == QLatin1String("BILL_EMPLOYEE_NAME")) {
        if (!employeePicker_)
            employeePicker_ = std::make_unique<TSelectEmployeeForm>();
        PickEmployeeFindValue(*employeePicker_, value, id);
    }
}

TRightFlags ProgramRights(const QString& db, const QString& group, const QString& program)
{
    // Read anew at each call; nothing is cached here.
    return TQZChild::ReadRightsOn(db, group, program, gCurrentUserId);
}

bool MayBrowse(const QString& db, const QString& group, const QString& program, TRightFlags* rights)
{
    const TRightFlags read = ProgramRights(db, group, program);
    // Filled before the check, so the caller receives the rights even when browsing is refused.
    if (rights)
        *rights = read;
    if (read.Browse)
        return true;
    ShowPromptFor(TQZChild::MainWindow(), QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
    return false;
}

void ShowOrderDocumentsToBrowse(TQZQuery* rows, const TRightFlags& rights, QAbstractButton* button, QWidget* parent)
{
    // The tests run left to right: a missing, closed or empty list skips the rights check and its
    // prompt and goes straight on to the documents call.
    if (rows && rows->active() && !rows->isEmpty()
        && !MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理")))
        return;
    orders::ShowOrderDocuments(rows, rights, true, button, parent);
}

bool OpenProductDefinitions(TQZQuery& definitions, const QString& db, bool& asked)
{
    // A refusal returns before anything is seeded or opened, so `asked` and `definitions` stay
    // untouched.
    if (!MayBrowse(db, QStringLiteral("基本数据录入编辑"), QStringLiteral("产品资料录入编辑")))
        return false;
    SeedProductsOnDemand(Database::get(db), asked);
    definitions.setDatabaseName(db);
    definitions.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY FIELD_ORDER").arg(fielddefs::ProductKind().table));
    definitions.OpenData();
    return true;
}

// Each query is created with `owner` as its parent; the class has no destructor and deletes none
// itself.
DeliveryViewQueries::DeliveryViewQueries(QObject* owner)
    : HeaderFields(new TQZQuery(owner)), LineFields(new TQZQuery(owner)), ClientFields(new TQZQuery(owner)),
      ProductFields(new TQZQuery(owner)), Regions(new TQZQuery(owner))
{
}

void DeliveryViewQueries::Open(const QString& db)
{
    // Seeding comes before the loop so that the product definitions read below already include
    // what it added.
    SeedProductsOnDemand(Database::get(db), productsAsked_);
    const std::pair<TQZQuery*, QString> tables[] = {{HeaderFields, kBillHeaderFieldTable},
                                                    {LineFields, kBillLineFieldTable},
                                                    {ClientFields, fielddefs::ClientKind().table},
                                                    {ProductFields, fielddefs::ProductKind().table}};
    for (const auto& [q, table] : tables) {
        // An open query is kept as it is: a later call neither rereads its table nor moves it to
        // another `db`. Close it first to get fresh rows.
        if (q->active())
            continue;
        q->setDatabaseName(db);
        q->setSql(QStringLiteral("SELECT * FROM %1 ORDER BY FIELD_ORDER").arg(table));
        q->OpenData();
    }
    if (!Regions->active()) {
        Regions->setDatabaseName(db);
        Regions->setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_REGION_TABLE"));
        Regions->OpenData();
    }
}

} // namespace qz::stats
