#pragma once
// The products' document and picture windows: the attachment windows with
// the product kinds.
#include "TSelectAttachmentForm.h"

#include <functional>

namespace qz {
const AttachmentKind& ProductFileKind();
const AttachmentKind& ProductPictureKind();
} // namespace qz

namespace qz::products {
// The list made by `create` for the current product of `products` (shown
// modally, then freed), with `rights` over the product's attachments:
// cleared, a view. An empty set gets `emptyMessage` and no list.
void ShowProductAttachments(const std::function<TSelectAttachmentForm*()>& create, DataSet* products,
                            const TRightFlags& rights, const QString& emptyMessage);
} // namespace qz::products

class TEditEndproductFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditEndproductFileForm(QWidget* owner = nullptr) : TEditAttachmentForm(qz::ProductFileKind(), owner) {}
};

class TEditEndproductPictureForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditEndproductPictureForm(QWidget* owner = nullptr) : TEditAttachmentForm(qz::ProductPictureKind(), owner) {}
};

class TSelectEndproductFileForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectEndproductFileForm(QWidget* owner = nullptr) : TSelectAttachmentForm(qz::ProductFileKind(), owner) {}

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditEndproductFileForm>(); }
};

class TSelectEndproductPictureForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectEndproductPictureForm(QWidget* owner = nullptr)
        : TSelectAttachmentForm(qz::ProductPictureKind(), owner)
    {
    }

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditEndproductPictureForm>(); }
};
