#pragma once
// The read-only receipts of one client ("产品销售收款明细显示窗口"), opened for
// the client row an opener stands on: steps through the opener's clients,
// prints and exports the list, and shows the order of the current receipt.
// Nothing is added, edited, deleted, approved or searched here.
//
// An opener with a filter of its own hands it as a condition over the
// receipts (alias A) and their client (alias B) in Filter, with its values
// bound through FilterParams (names of its own, none beginning with "QZ_")
// or written by the dialect's quoting helpers; the window puts it in
// parentheses before its client condition. SelectSql is the window's own.
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "TPrintFields.h"
#include "TQZAppPopForm.h"

#include <QPointer>

class QLabel;

class TShowClientSellMoneyForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TShowClientSellMoneyForm(QWidget* owner = nullptr);

    // ---- set by the opener before the window is shown (all the opener's)
    QPointer<qz::DataSet> OwnerDataSet;   // one row per client: CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME
    QPointer<TQZQuery> ReceiptFieldQuery; // the receipt definitions, open
    QPointer<qz::DataSet> ClientRegionQuery;
    QPointer<TQZQuery> ClientFieldQuery, ProductFieldQuery;
    QString ClientId, ClientName;         // the Excel report name
    QString Filter;                       // the opener's condition, or empty
    qz::Params FilterParams;
    // Rights: only the print flag counts.

    // ---- components
    QLabel* QZ3DLabel1;
    QPushButton* SpeedButton2; // "相关产品销售订单"
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

    QStringList SortCaptions, SortFields;
    QString OrderBySql; // chosen at the first load, kept for the showing
    TPrintFieldsArray ListPrintFields;

    void FormCreate() override;
    void FormShow() override;
    void ApplyFieldSettings();
    void LoadClientReceipts();
    void Button_PrintClick();
    void SpeedButton2Click();
    void MoveClient(NavStep step);
    // The statement the receipts are read with (values bound).
    QString Statement() const;
};
