#pragma once
// The documents of an order: the attachment windows with the order kind, the
// list heading naming the order and stepping through the opener's orders.
#include "TSelectAttachmentForm.h"

#include <QPointer>

class QAbstractButton;

namespace qz::orders {
const AttachmentKind& OrderFileKind();
} // namespace qz::orders

class TEditOrderEndproductFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditOrderEndproductFileForm(QWidget* owner = nullptr)
        : TEditAttachmentForm(qz::orders::OrderFileKind(), owner)
    {
    }
};

class TSelectOrderEndproductFileForm : public TSelectRecordAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectOrderEndproductFileForm(QWidget* owner = nullptr);

    // The opener's orders, standing on the order whose documents are shown.
    QPointer<qz::DataSet>& OrderRow = Records;

    void OpenOrderDocuments() { OpenRecordDocuments(); }
    void MoveOrder(NavStep step) { StepRecord(step); }

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditOrderEndproductFileForm>(); }
};

namespace qz::orders {

// "相关电子文档资料": the documents of the current order of `orders`, shown
// modally, with the opener's `rights` over them; `view` (the order picker and
// the statistics) leaves only browsing and export. An empty list is told so
// and nothing opens; `button` (when given) is off while the list is open.
void ShowOrderDocuments(DataSet* orders, const TRightFlags& rights, bool view, QAbstractButton* button, QWidget* parent);

} // namespace qz::orders
