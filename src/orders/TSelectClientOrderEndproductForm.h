#pragma once
// The order-line picker ("产品销售订单明细显示窗口"): every line of one order
// with the order line columns; OK takes the current line with what remains
// to deliver of it, and refuses a line with nothing left. It changes no data.
#include "OrderPickers.h"
#include "QZFieldDefinitions.h"
#include "TQZAppPopForm.h"

class QLabel;

namespace qz::orders {
// What remains of an ordered quantity: ordered − delivered, an empty or
// unreadable quantity counting as 0, cleared of the float noise of the
// subtraction (to the six decimals quantities carry at most).
double remainingQuantity(const QString& ordered, const QString& delivered);
} // namespace qz::orders

class TSelectClientOrderEndproductForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientOrderEndproductForm(QWidget* owner = nullptr);
    ~TSelectClientOrderEndproductForm() override;

    // ---- set by the opener before the window is shown
    QString OrderRecordId;                  // the bill's order: all its lines are listed
    QPointer<TQZQuery> OrderLineFieldQuery; // the line definitions; read from the table when missing

    // ---- results and state
    double RemainingNumber = 0;
    double RemainingNumberNew = 0;
    QFrame* Panel3;     // the title band
    QLabel* QZ3DLabel1; // the opener writes the client caption and name into it
    QString& SortClause = OrderSql; // chosen once, on the first open
    qz::fielddefs::FieldDefinitions LineDefinitions;
    QStringList SortCaptions, SortFields;

    void FormCreate() override;
    void FormShow() override;
    void BuildLineFieldList();
    void OpenLines();
    void button_OkClick() override;

    // The chosen line as the opener reads it.
    qz::orders::PickedOrderLine Picked() const;
};
