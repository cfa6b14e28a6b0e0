#pragma once
// The documents of a delivery or return bill: the attachment windows with
// the bill kind, the heading naming the bill and the steps through the
// opener's bills.
#include "TSelectAttachmentForm.h"

class QAbstractButton;

namespace qz::deliveries {
const AttachmentKind& BillFileKind();
} // namespace qz::deliveries

class TEditSellEndproductFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditSellEndproductFileForm(QWidget* owner = nullptr)
        : TEditAttachmentForm(qz::deliveries::BillFileKind(), owner)
    {
    }
};

class TSelectSellEndproductFileForm : public TSelectRecordAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectSellEndproductFileForm(QWidget* owner = nullptr);

    // The opener's bills, standing on the bill whose documents are shown:
    // any rows that carry BILL_RECORD_ID, BILL_ID, BILL_DATE and CLIENT_NAME
    // (the statistics hand bill lines).
    QPointer<qz::DataSet>& BillDataSet = Records;

    // The documents of the bill BillDataSet stands on, with its heading.
    void LoadDocuments() { OpenRecordDocuments(); }

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditSellEndproductFileForm>(); }
};

namespace qz::deliveries {

// "单据编号:" + number + two blanks + the bill-date caption + ":" + date + two
// blanks + the client-name caption + ":" + client name of the current row.
QString billHeading(const DataSet& bills);

// "相关电子文档资料" / "电子文档": the documents of the current bill of `bills`,
// shown modally with the opener's `rights`; `view` (the statistics) leaves
// only browsing and export. An empty list is told so and nothing opens;
// `button` (when given) is off while the list is open.
void ShowBillDocuments(DataSet* bills, const TRightFlags& rights, bool view, QAbstractButton* button, QWidget* parent);

} // namespace qz::deliveries
