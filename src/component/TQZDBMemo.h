#pragma once
// The framework's data-aware memo: focus colour, the user's input method,
// one memo field edited in place.
#include "QZEditSupport.h"

#include <QPlainTextEdit>

class TQZDBMemo : public qz::TQZControlBase<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TQZDBMemo(QWidget* parent = nullptr);

    qz::DataSource* DataSource() const { return binding_.dataSource(); }
    void SetDataSource(qz::DataSource* s) { binding_.setDataSource(s); }
    QString DataField() const { return binding_.fieldName(); }
    void SetDataField(const QString& name) { binding_.setFieldName(name); }
    qz::FieldBinding& binding() { return binding_; }
    // Writes pending text into the record (the memo pop-up does this before
    // it moves to another field).
    bool UpdateRecord() { return binding_.updateRecord(); }

    TQZControlClass controlClass() const override { return TQZControlClass::DBMemo; }
    void SetReadOnly(bool r) override;
    bool ReadOnly() const override { return ownReadOnly_; }
    QString Text() const override { return toPlainText(); }
    qz::DataSource* BoundSource() const override { return binding_.dataSource(); }
    QString BoundField() const override { return binding_.fieldName(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void updateReadOnly() { setReadOnly(ownReadOnly_ || !binding_.editing()); }
    qz::FieldBinding binding_;
    bool ownReadOnly_ = false;
    bool showing_ = false;
};
