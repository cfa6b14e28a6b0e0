/*
 * Ties the general attachment windows to the employee document and picture kinds. Each constructor
 * hands its kind to the base class, and each browsing window overrides CreateEditor to supply the
 * editor of the same kind.
 */
#pragma once
// The employees' document and picture windows: the attachment windows with
// the employee kinds.
#include "TSelectAttachmentForm.h"

namespace qz {
// Refers to a static object built on the first call, so callers may keep the reference.
const AttachmentKind& EmployeeFileKind();
const AttachmentKind& EmployeePictureKind();
} // namespace qz

class TEditEmployeeFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditEmployeeFileForm(QWidget* owner = nullptr) : TEditAttachmentForm(qz::EmployeeFileKind(), owner) {}
};

class TEditEmployeePictureForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditEmployeePictureForm(QWidget* owner = nullptr) : TEditAttachmentForm(qz::EmployeePictureKind(), owner) {}
};

class TSelectEmployeeFileForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectEmployeeFileForm(QWidget* owner = nullptr) : TSelectAttachmentForm(qz::EmployeeFileKind(), owner)
    {
        // Set after the base constructor has run, so this value is the one that stays.
        OrderColumn = false; // the employees' documents are listed without it
    }

protected:
    // Has to match the kind given to the constructor; otherwise the window would list documents
    // and edit pictures.
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditEmployeeFileForm>(); }
};

class TSelectEmployeePictureForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectEmployeePictureForm(QWidget* owner = nullptr)
        : TSelectAttachmentForm(qz::EmployeePictureKind(), owner)
    {
    }

protected:
    TEditAttachmentForm* CreateEditor() override { return TQZForm::Create<TEditEmployeePictureForm>(); }
};
