#pragma once
// The salespeople credited on one order of the opener's list, with their
// commission: an editor panel over the grid, approval row by row, and steps
// through the opener's orders without closing.
#include "OrderCommission.h"
#include "TQZAppPopForm.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class TQZDBComboEdit;
class TQZDBEdit;
class TQZLDBComboEdit;
class TSelectEmployeeForm;

class TSelectOrderEmployeeEditForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectOrderEmployeeEditForm(QWidget* owner = nullptr);

    // Set by the opener before the window is shown.
    TSelectEmployeeForm* EmployeePicker = nullptr; // the opener's, reused
    QPointer<qz::DataSet> OrderData;              // the opener's orders, standing on the order shown
    int MoneyDecimals = 2;                        // of "产品销售单据"
    QString MoneyRoundMode;

    QLabel* Label24; // names the order
    TQZDBComboEdit* QZDBComboEdit29; // the salesperson
    TQZDBEdit* QZDBEdit10;           // the order money
    TQZLDBComboEdit* QZDBEdit_RATE;  // the rate
    TQZDBEdit* QZDBEdit2;            // the commission money
    TQZDBEdit* QZDBEdit1;            // the note
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

    // The focus guards of the rate and commission boxes.
    bool EditingCommissionRate = false;
    bool EditingCommissionMoney = false;

    void FormCreate() override;
    void FormShow() override;
    void LoadOrderSalespeople();
    // The salesperson pick; true when the Enter key has been dealt with.
    bool SelectTransactMan();
    void button_addClick() override;
    void button_OkClick() override; // approve or unapprove the row
    void MoveOrder(NavStep step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString order(const char* column) const;
    void runCommissionRule(qz::orders::CommissionBox changed);
};

namespace qz::orders {

inline const QString kCommissionProgram = QStringLiteral("销售导购提成管理");
inline const QString kSalesGroup = QStringLiteral("产品销售管理");

// The order list's "导购提成记录" (the orders of one client's "导购提成"): the
// salespeople of the current order of `orders`, shown modally. An empty list
// and a user without the browse right of "销售导购提成管理" are told so and
// nothing opens; `picker` is made when the opener has none yet; `button` (when
// given) is off while the window is open.
void ShowOrderCommission(DataSet* orders, std::unique_ptr<TSelectEmployeeForm>& picker, QAbstractButton* button,
                         QWidget* parent);
// The same with the picker that `picker` gives once the window opens.
void ShowOrderCommission(DataSet* orders, const std::function<TSelectEmployeeForm*()>& picker, QAbstractButton* button,
                         QWidget* parent);

} // namespace qz::orders
