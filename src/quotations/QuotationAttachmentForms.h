#pragma once
// The documents and pictures of one quotation: the attachment windows with
// the quotation kinds, the client and the product named in their title lines.
#include "QuotationRecord.h"
#include "TSelectAttachmentForm.h"

class TEditClientEndproductFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientEndproductFileForm(QWidget* owner = nullptr);
    QString QuoteId, ClientName, ProductName;
    void FormShow() override;
};

class TEditClientEndproductPictureForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientEndproductPictureForm(QWidget* owner = nullptr);
    QString QuoteId, TitleText; // the list's title line as shown
    void FormShow() override;
};

// A list of one quotation's attachments: the opener names the quotation, its
// client and its product.
class TQuotationAttachmentListForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    TQuotationAttachmentListForm(const qz::AttachmentKind& kind, QWidget* owner);
    QString QuoteId, ClientName, ProductName;
    void FormShow() override;
};

class TSelectClientEndproductFileForm : public TQuotationAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientEndproductFileForm(QWidget* owner = nullptr)
        : TQuotationAttachmentListForm(qz::quotations::QuotationFileKind(), owner)
    {
    }

protected:
    TEditAttachmentForm* CreateEditor() override;
};

class TSelectClientEndproductPictureForm : public TQuotationAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientEndproductPictureForm(QWidget* owner = nullptr)
        : TQuotationAttachmentListForm(qz::quotations::QuotationPictureKind(), owner)
    {
    }

protected:
    TEditAttachmentForm* CreateEditor() override;
};

namespace qz::quotations {

// The documents (or with `pictures` the pictures) of the current quotation of
// `quotes`, `button` disabled meanwhile; on an empty set `emptyMessage`.
void OpenQuotationAttachments(bool pictures, QAbstractButton* button, DataSet& quotes, const QString& clientName,
                              const TRightFlags& rights, const QString& emptyMessage);

} // namespace qz::quotations
