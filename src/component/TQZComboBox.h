/*
 * Stores the edit kind and the read-only request, and maps the control interface onto the combo
 * box's edit text.
 */
#pragma once
// The framework's combo box: focus colour, input kind with key filter on its
// text, input-method hint.
#include "QZEditSupport.h"

#include <QComboBox>

class TQZComboBox : public qz::TQZControlBase<QComboBox> {
    Q_OBJECT
public:
    explicit TQZComboBox(QWidget* parent = nullptr);

    TEditTypes EditType() const { return editType_; }
    void SetEditType(TEditTypes t);
    QString text() const { return currentText(); }
    // Changes the edit text without selecting a matching list item.
    void setText(const QString& t) { setEditText(t); }

    // IQZControl
    TQZControlClass controlClass() const override { return TQZControlClass::ComboBox; }
    void SetReadOnly(bool r) override;
    // Reports the stored request, not the line edit's actual state, which an override of
    // updateReadOnly may set differently.
    bool ReadOnly() const override { return ownReadOnly_; }
    QString Text() const override { return currentText(); }
    bool HasEditType() const override { return editType_ != TEditTypes::etString; }
    void showPopup() override;

protected:
    TEditTypes currentEditType() const override { return editType_; }
    void focusInEvent(QFocusEvent* e) override;
    // SetReadOnly calls this after storing ownReadOnly_, so an override must read the flag itself.
    virtual void updateReadOnly();
    bool ownReadOnly_ = false;

private:
    TEditTypes editType_ = TEditTypes::etString;
};
