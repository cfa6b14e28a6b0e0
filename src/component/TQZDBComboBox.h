/*
 * Hands source and field name to binding_, the one place that holds them, and reports the same
 * pair through the overrides to code that knows just the base class.
 */
#pragma once
// The framework's data-aware combo box: a TQZComboBox that edits one field.
#include "TQZComboBox.h"

class TQZDBComboBox : public TQZComboBox {
    Q_OBJECT
public:
    explicit TQZDBComboBox(QWidget* parent = nullptr);

    qz::DataSource* DataSource() const { return binding_.dataSource(); }
    void SetDataSource(qz::DataSource* s) { binding_.setDataSource(s); }
    QString DataField() const { return binding_.fieldName(); }
    void SetDataField(const QString& name) { binding_.setFieldName(name); }
    qz::FieldBinding& binding() { return binding_; }

    TQZControlClass controlClass() const override { return TQZControlClass::DBComboBox; }
    qz::DataSource* BoundSource() const override { return binding_.dataSource(); }
    QString BoundField() const override { return binding_.fieldName(); }
    void showPopup() override;

protected:
    // Combines the control's own flag with the binding's state: either a read-only control or a
    // record not being edited locks the text.
    void updateReadOnly() override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    qz::FieldBinding binding_;
};
