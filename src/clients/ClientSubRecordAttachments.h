#pragma once
// Documents and pictures of a client's contacts and affairs: the attachment
// windows with the module's kinds, the record and its client named in their
// headings.
#include "TSelectAttachmentForm.h"

namespace qz::clients {
struct SubRecordModule;
}

class TClientSubRecordAttachmentEditForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    TClientSubRecordAttachmentEditForm(const qz::AttachmentKind& kind, QWidget* owner = nullptr);
    QString Heading; // in place of the list's heading when set
    void FormShow() override;
};

// A list of one record's documents or pictures; the opener names the record and its client.
class TClientSubRecordAttachmentListForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    TClientSubRecordAttachmentListForm(const qz::clients::SubRecordModule& module, bool pictures, QWidget* owner = nullptr);

    const qz::clients::SubRecordModule& Module;
    QString OwnerNumber, OwnerName; // of the record
    QString ClientId, ClientName;

    void FormShow() override;
    // The heading of the list, and of an editor that has none of its own.
    QString HeadingText() const;

protected:
    TEditAttachmentForm* CreateEditor() override;
    virtual TClientSubRecordAttachmentEditForm* NewEditor() = 0;

private:
    QString clientPart() const;
    bool pictures_;
};

// The four families: contact documents and pictures, affair documents and pictures.
class TEditClientTruckFileForm : public TClientSubRecordAttachmentEditForm {
    Q_OBJECT
public:
    using TClientSubRecordAttachmentEditForm::TClientSubRecordAttachmentEditForm;
};
class TEditClientTruckPictureForm : public TClientSubRecordAttachmentEditForm {
    Q_OBJECT
public:
    using TClientSubRecordAttachmentEditForm::TClientSubRecordAttachmentEditForm;
};
class TEditClientDemandFileForm : public TClientSubRecordAttachmentEditForm {
    Q_OBJECT
public:
    using TClientSubRecordAttachmentEditForm::TClientSubRecordAttachmentEditForm;
};
class TEditClientDemandPictureForm : public TClientSubRecordAttachmentEditForm {
    Q_OBJECT
public:
    using TClientSubRecordAttachmentEditForm::TClientSubRecordAttachmentEditForm;
};

class TSelectClientTruckFileForm : public TClientSubRecordAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientTruckFileForm(QWidget* owner = nullptr);

protected:
    TClientSubRecordAttachmentEditForm* NewEditor() override;
};
class TSelectClientTruckPictureForm : public TClientSubRecordAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientTruckPictureForm(QWidget* owner = nullptr);

protected:
    TClientSubRecordAttachmentEditForm* NewEditor() override;
};
class TSelectClientDemandFileForm : public TClientSubRecordAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientDemandFileForm(QWidget* owner = nullptr);

protected:
    TClientSubRecordAttachmentEditForm* NewEditor() override;
};
class TSelectClientDemandPictureForm : public TClientSubRecordAttachmentListForm {
    Q_OBJECT
public:
    explicit TSelectClientDemandPictureForm(QWidget* owner = nullptr);

protected:
    TClientSubRecordAttachmentEditForm* NewEditor() override;
};
