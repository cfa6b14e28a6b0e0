#pragma once
// The orders of the client on a row of the order summary per client, under
// every condition of that summary (the find and the region node): steps over
// the summary's clients, prints, and opens the order's documents.
#include "QZFieldDefinitions.h"
#include "StatColumns.h"
#include "StatDrillDown.h"
#include "TQZAppPopForm.h"

class QLabel;

namespace qz::stats {

// The column set, print list and sort choices: the status, the order-header
// rows with the client columns the definitions lack after the order number
// (shown by none, printed), and the audit columns.
StatColumns clientOrderColumns(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& clientRows,
                               bool financial);

// The orders joined to their client, up to the join.
QString clientOrderSelect();

} // namespace qz::stats

class TShowClientSellOrderForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TShowClientSellOrderForm(QWidget* owner = nullptr);

    // Set by the opener: Drill.Source (the summary's rows and conditions),
    // the client definitions and the opener's rights (its print right prints).
    qz::stats::TStatDrillDown Drill;
    qz::fielddefs::FieldDefinitions ClientDefinitions;

    QLabel* QZ3DLabel1;
    QPushButton* BitBtn1;     // "订单产品明细"
    QPushButton* button_File; // "相关电子文档"
    QPushButton* Button_Pay;  // "相关收款记录"
    QPushButton* Button_Out;  // "相关发货记录"
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

    qz::fielddefs::FieldDefinitions HeaderDefinitions;
    TFieldsDataArray Columns;
    TPrintFieldsArray PrintFields;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void RefreshList() { Drill.Rebuild(); }
    void Button_PrintClick();
    void button_FileClick();
    void Button_PayClick();
    // The current order with its lines, read-only, stepping through these orders.
    void BitBtn1Click();

private:
    void showTitle();
};
