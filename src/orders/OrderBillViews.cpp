// The openers of the read-only order views.
#include "OrderBillViews.h"

#include "OrderFieldDefaults.h"
#include "ProductFieldDefaults.h"
#include "QZLogonState.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZUi.h"
#include "TQZChild.h"
#include "TQZQuery.h"
#include "TSelectClientOrderShowForm.h"
#include "TSelectOrderEndproductDetailShowForm.h"
#include "TShowOrderEndproductDetailForm.h"

#include <QAbstractButton>

#include <memory>
#include <tuple>

namespace qz::orders {

namespace {

// Opens the two read-only order views over the rows a caller already has. Both openers go through
// showView, which checks for a row, keeps the button off, hands over rows, options and settings,
// lets `set` add what only one view needs, and runs the window modally. The button guard is
// declared before the view and so ends after it: the button comes back once the window is
// destroyed, also when an exception leaves the function. The guard holds a QPointer because the
// button may be deleted while the modal window is open.
template <class View, class Set>
void showView(QWidget* owner, QAbstractButton* button, TQZQuery& rows, const OrderViewOptions& o, Set set)
{
    if (!rows.active() || rows.isEmpty())
        return;
    if (button)
        button->setEnabled(false);
    Finally enable([button = QPointer<QAbstractButton>(button)] {
        if (button)
            button->setEnabled(true);
    });
    std::unique_ptr<View> view(TQZForm::Create<View>(owner));
    view->MasterQuery = &rows;
    view->Rights = o.rights;
    view->Rights.Add = view->Rights.Edit = view->Rights.Delete = view->Rights.Verify = false;
    view->RegionQuery = o.regionQuery;
    view->ProductFieldQuery = o.productFieldQuery;
    view->PriceDecimals = o.priceDecimals;
    view->PriceRoundMode = o.priceMode;
    view->HideClientButton = o.hideClientButton;
    set(*view);
    ForceFocus(view.get());
    ui::execModal(*view);
}

} // namespace

void OpenOrderOfRow(QAbstractButton* button, const TQZChild& child, const TQZQuery* rows, TQZQuery* productFields,
                    const std::function<void(const TRightFlags& orderRights)>& show)
{
    if (!rows || !rows->active() || rows->isEmpty())
        return;
    const QString program = QStringLiteral("产品销售订单管理");
    // The rights are read anew for the current user at each click, under the order program's name
    // and not that of the calling list.
    const TRightFlags rights = child.ReadRights(QStringLiteral("产品销售管理"), program, gCurrentUserId);
    if (!rights.Browse) {
        ShowPrompt(QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
        return;
    }
    if (button)
        button->setEnabled(false);
    Finally enable([b = QPointer<QAbstractButton>(button)] {
        if (b)
            b->setEnabled(true);
    });
    // Only a closed query is seeded and opened; an open one keeps its rows and position. This
    // comes after the rights check, so a refused user causes no seeding.
    if (productFields && !productFields->active()) {
        SeedProductDefinitions(productFields->database());
        productFields->OpenData();
    }
    show(rights);
}

void ShowOrderOfRow(QWidget* owner, QAbstractButton* button, TQZQuery& rows, const OrderViewOptions& options)
{
    // This view needs nothing beyond the shared options, hence the empty setter.
    showView<TShowOrderEndproductDetailForm>(owner, button, rows, options, [](TShowOrderEndproductDetailForm&) {});
}

void ShowOrderRow(QWidget* owner, QAbstractButton* button, TQZQuery& orders, TQZQuery* headerDefinitions,
                  TQZQuery* lineDefinitions, const OrderViewOptions& options)
{
    TQZQuery ownHeader, ownLines;
    // The tuples hold the addresses of the parameters, so assigning through `given` replaces the
    // parameter itself. The setter below captures by reference and therefore hands over the
    // replacement. If only `lineDefinitions` is null, the caller's header query is used as it is.
    // The replacements get their database and statement here but are not opened.
    for (auto [given, own, table] : {std::tuple{&headerDefinitions, &ownHeader, &kOrderHeaderFieldTable},
                                     std::tuple{&lineDefinitions, &ownLines, &kOrderLineFieldTable}})
        if (!*given) {
            own->setDatabaseName(orders.databaseName());
            own->setSql(QStringLiteral("SELECT  *  FROM  %1  ORDER BY FIELD_ORDER").arg(*table));
            *given = own;
        }
    showView<TSelectOrderEndproductDetailShowForm>(owner, button, orders, options,
                                                   [&](TSelectOrderEndproductDetailShowForm& view) {
                                                       view.MasterFieldQuery = headerDefinitions;
                                                       view.DetailFieldQuery = lineDefinitions;
                                                   });
}

void ConnectOrderViews()
{
    // The hook translates a picker's request into view options. It passes no button, so nothing is
    // disabled meanwhile, and a request without orders is ignored.
    ShowOrderView = [](QWidget* owner, const OrderViewRequest& r) {
        if (!r.orders)
            return;
        OrderViewOptions o;
        o.rights = r.rights;
        o.regionQuery = r.clientRegionQuery;
        o.productFieldQuery = r.productFieldQuery;
        o.priceDecimals = r.priceDecimals;
        o.priceMode = r.priceMode;
        // A view opened from a picker hides the client name's pick button.
        o.hideClientButton = r.fromPicker;
        ShowOrderRow(owner, nullptr, *r.orders, r.headerFieldQuery, r.lineFieldQuery, o);
    };
}

} // namespace qz::orders
