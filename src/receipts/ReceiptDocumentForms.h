#pragma once
// The documents of a receipt: the attachment windows with the receipt kind,
// the list heading naming the receipt and its client, stepping through the
// opener's receipts. The grid keeps its layout under the bill documents' key,
// so both document grids share one stored layout per user.
#include "TSelectAttachmentForm.h"

class QAbstractButton;

namespace qz::receipts {
const AttachmentKind& ReceiptFileKind();
// Receipt-number caption + ":" + SELL_PAY_ID + two blanks + client-name
// caption + ":" + CLIENT_NAME of the receipt `receipts` stands on.
QString receiptHeading(const DataSet& receipts);
} // namespace qz::receipts

class TEditSellMoneyFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditSellMoneyFileForm(QWidget* owner = nullptr);
};

class TSelectSellMoneyFileForm : public TSelectRecordAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectSellMoneyFileForm(QWidget* owner = nullptr);

    // The opener's receipts (SELL_PAY_RECORD_ID, SELL_PAY_ID, CLIENT_NAME),
    // standing on the receipt whose documents are shown.
    QPointer<qz::DataSet>& ReceiptDataSet = Records;

    void LoadDocuments() { OpenRecordDocuments(); }

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditSellMoneyFileForm>(); }
};

namespace qz::receipts {

// "相关电子文档资料" / "电子文档": the documents of the current receipt of
// `receipts`, shown modally with the opener's `rights` over them. An empty
// list says "没有产品销售收款记录,不能有产品销售收款相关电子文档" and nothing
// opens; `button` (when given) is off while the list is open.
void ShowReceiptDocuments(DataSet* receipts, const TRightFlags& rights, QAbstractButton* button, QWidget* parent);

} // namespace qz::receipts
