#pragma once
// The clients' document and picture windows: the attachment windows with the
// client kinds, the client named in their heading.
#include "TSelectAttachmentForm.h"

namespace qz {
const AttachmentKind& ClientFileKind();
const AttachmentKind& ClientPictureKind();
} // namespace qz

class TEditClientFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientFileForm(QWidget* owner = nullptr) : TEditAttachmentForm(qz::ClientFileKind(), owner) {}
};

class TEditClientPictureForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientPictureForm(QWidget* owner = nullptr) : TEditAttachmentForm(qz::ClientPictureKind(), owner) {}
};

// A list of one client's attachments: the opener names the client.
class TClientAttachmentListForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    using TSelectAttachmentForm::TSelectAttachmentForm;
    QString ClientId, ClientName, ClientRecordId;
    void FormShow() override;
};

class TSelectClientFileForm : public TClientAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientFileForm(QWidget* owner = nullptr) : TClientAttachmentListForm(qz::ClientFileKind(), owner) {}

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditClientFileForm>(); }
};

class TSelectClientPictureForm : public TClientAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientPictureForm(QWidget* owner = nullptr) : TClientAttachmentListForm(qz::ClientPictureKind(), owner) {}

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditClientPictureForm>(); }
};
