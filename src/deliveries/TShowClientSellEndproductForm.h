#pragma once
// The delivery lines of an order line ("产品销售发货明细显示窗口"): read-only,
// every delivery and return line booked against the row its opener's data
// set stands on, with its bill and client, values signed as stored so the
// footers are net; steps through the opener's rows, prints. Which lines
// belong to a row is a parameter (the order line by default), so other
// windows list their rows' lines with it too.
#include "QZFieldDefinitions.h"
#include "TPrintFields.h"
#include "TQZAppPopForm.h"

#include <functional>

class QLabel;

namespace qz::deliveries {

// What the window builds from the delivery definitions: the bill and client
// columns, the line columns (the hidden product type behind the line
// number), the audit columns, their print fields ("D", detail) and the sort
// choices (bill number, bill date, then the line rows marked "是").
struct DeliveryLinesOfRowColumns {
    TFieldsDataArray columns;
    TPrintFieldsArray prints;
    QStringList sortCaptions, sortFields;
};
DeliveryLinesOfRowColumns buildDeliveryLinesOfRowColumns(const fielddefs::FieldDefinitions& header,
                                                         const fielddefs::FieldDefinitions& lines,
                                                         const fielddefs::FieldDefinitions& clients, bool financial);

// The lines of a row: a condition over the line (A), its bill (B) and client
// (C), with its values bound.
using RowCondition = std::function<TQZQuery::BoundSql(const DataSet& row)>;
// The lines made from the order line `row` stands on: the bill's order and
// the line's number.
TQZQuery::BoundSql orderLineCondition(const DataSet& row);

// Connects the order entry window's "产品发货资料" to this window.
void ConnectOrderEntryDeliveries();

} // namespace qz::deliveries

class TShowClientSellEndproductForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TShowClientSellEndproductForm(QWidget* owner = nullptr);
    ~TShowClientSellEndproductForm() override;

    // ---- set by the opener before the window is shown (and Rights.Print)
    QPointer<qz::DataSet> OrderLineRow; // the rows stepped through; its current row's lines are listed
    qz::deliveries::RowCondition Condition = qz::deliveries::orderLineCondition;
    QPointer<TQZQuery> ClientFieldQuery, HeaderFieldQuery, LineFieldQuery; // read from their tables when missing
    QLabel* QZ3DLabel1; // the opener's title

    // ---- window state
    QString BaseSelect; // lines, bills and clients joined, up to " AND "
    QString& SortClause = OrderSql; // chosen at the first load, kept
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    TPrintFieldsArray PrintFields;
    QStringList SortCaptions, SortFields;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

    void FormShow() override;
    void BuildGridColumns();
    void OpenDeliveryLines();
    void Button_PrintClick();
    void Step(NavStep step);
};
