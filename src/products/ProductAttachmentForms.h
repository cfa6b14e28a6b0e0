#pragma once
// The products' document and picture windows: the attachment windows with
// the product kinds.
#include "TSelectAttachmentForm.h"

namespace qz {
const AttachmentKind& ProductFileKind();
const AttachmentKind& ProductPictureKind();
} // namespace qz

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
