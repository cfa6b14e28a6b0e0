#pragma once
// The product card of a window's current row (a bill line, a statistics
// row): the browse right of "产品资料录入编辑" checked where the card opens,
// the product definitions seeded when still empty.
class QAbstractButton;
class QWidget;
class TQZQuery;

namespace qz::products {

// Nothing on an empty `rows`. Without the right the user is told and no card
// opens. `definitions` is the caller's query over the product definitions
// (opened, and seeded when empty); without one the card reads its own.
// `button` stays disabled while the card is open. With `OnlyWhenClosed` a
// query the caller already holds open is used as it is, even when empty.
enum class SeedDefinitions { WhenEmpty, OnlyWhenClosed };
void ShowProductCardOfRow(QWidget* owner, QAbstractButton* button, TQZQuery& rows, TQZQuery* definitions,
                          SeedDefinitions seed = SeedDefinitions::WhenEmpty);

} // namespace qz::products
