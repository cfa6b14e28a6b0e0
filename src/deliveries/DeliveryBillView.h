#pragma once
// What the two read-only delivery bill views share: the bill frame with the
// header and line panels laid out once from the delivery definitions, the
// line grid with its columns, colours and footers, the signed line figures,
// the four steps through the opener's rows, the product card of a line and
// "关闭[F12]" as the only command. A view says where its header comes from.
#include "DeliveryEntryLayout.h"
#include "DeliveryLineColumns.h"
#include "TBillFrameForm.h"

class QLabel;
class QLineEdit;
class TQZPanel;

class TDeliveryBillViewForm : public TBillFrameForm {
    Q_OBJECT
public:
    // `deliveryTitle`: the title of a delivery bill; `layoutKey`: the
    // grid's layout form name.
    TDeliveryBillViewForm(qz::deliveries::DeliveryPanels who, const QString& deliveryTitle, const QString& layoutKey,
                          QWidget* owner);
    ~TDeliveryBillViewForm() override;

    // ---- set by the opener before the window is shown (with MasterQuery and Rights)
    QPointer<TQZQuery> ProductFieldQuery;
    int PriceDecimals = 2;
    QString PriceRoundMode;

    // ---- components (the frame's, and)
    QPushButton* SpeedButton5;

    void FormCreate() override;

    // Title and nouns by the bill type of the opener's current row.
    void SetBillTitles();
    // Loads the bill of the opener's current row.
    virtual void OpenBillQueries() = 0;
    void SwitchLineEditors();
    void DSDetailStateChange();
    void SpeedButton5Click();

    const TFieldsDataArray& LineFields() const { return LineFieldsData; }

protected:
    void OpenCurrentLines() override { OpenBillQueries(); }
    // Lays out both panels (the header over `DSMaster`), orders and builds the
    // grid's columns and stores the line captions: the first show's work.
    void layoutOnce(TQZQuery* headerDefinitions, TQZQuery* lineDefinitions);
    // The bill's lines, by the BILL_RECORD_ID of the opener's current row.
    void openLines();
    // A column of the opener's current row ("" when it has none).
    QString rowText(const char* column) const;
    bool rowIsReturn() const;

    qz::deliveries::DeliveryPanels who_;
    qz::deliveries::DeliveryLineColumns columns_;

private:
    QString deliveryTitle_, layoutKey_;
};
