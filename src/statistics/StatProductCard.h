#pragma once
// The product card of a statistics row: the product of the row's
// ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD and ENDPRODUCT_TYPE_ID.
class QAbstractButton;
class QWidget;
class TQZQuery;

namespace qz::stats {

// Needs the browse right of "产品资料录入编辑" (told otherwise); seeds the
// product definitions once per window (`productsAsked`), then shows the card
// modally, `button` disabled while it is open. Nothing on an empty list.
void ShowRowProductCard(QWidget* owner, QAbstractButton* button, TQZQuery& rows, bool& productsAsked);

} // namespace qz::stats
