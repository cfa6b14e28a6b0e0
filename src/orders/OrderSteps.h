#pragma once
// What the windows about one order of their opener share: the heading that
// names the order, and the steps through the opener's orders.
#include "TQZForm.h"

#include <QString>

#include <functional>

namespace qz::orders {

// Number caption (of the order definitions) + ":" + number + two blanks +
// `clientCaption` + ":" + client name of the order `orders` stands on; only
// the client part when the number caption is empty.
QString orderHeading(const DataSet& orders, const QString& clientCaption);

// Moves `orders` one step and runs `reload` on the order it then stands on;
// a step past the first or last order says so after the reload. Nothing on an
// empty or closed set.
void stepThroughOrders(DataSet* orders, TQZForm::NavStep step, const std::function<void()>& reload);

} // namespace qz::orders
