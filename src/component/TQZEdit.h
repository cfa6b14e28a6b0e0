#pragma once
// The framework's text edit: focus colour, input kind with key filter,
// input-method hint, and the Enter hook of the window controller.
#include "QZEditSupport.h"

#include <QLineEdit>

class TQZEdit : public qz::TQZControlBase<QLineEdit> {
    Q_OBJECT
public:
    using TSelectEvent = std::function<void(bool& value)>;

    explicit TQZEdit(QWidget* parent = nullptr);

    TEditTypes EditType() const { return editType_; }
    void SetEditType(TEditTypes t);
    // Bytes of GB text (a Chinese character counts two); 0 = unlimited.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);

    // Raised by the window controller when Enter is pressed; a handler that
    // sets the value to true keeps the focus here.
    TSelectEvent OnSelect;
    bool RaiseSelect();

    // IQZControl
    TQZControlClass controlClass() const override { return TQZControlClass::Edit; }
    void SetReadOnly(bool r) override;
    bool ReadOnly() const override { return ownReadOnly_; }
    QString Text() const override { return text(); }
    bool HasEditType() const override { return editType_ != TEditTypes::etString; }

protected:
    TEditTypes currentEditType() const override { return editType_; }
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Effective read-only state (data-aware edits add the data set's state).
    virtual void updateReadOnly() { setReadOnly(ownReadOnly_); }
    // Before a key reaches the edit; false drops it.
    virtual bool acceptKey(QKeyEvent* e);
    void applyLengthOnEntry();

    bool ownReadOnly_ = false;

private:
    // Cuts what was typed beyond the length, as the columns count it.
    void keepWithinBytes();
    TEditTypes editType_ = TEditTypes::etString;
    int maxLength_ = 0;
};
