#pragma once
// The data-aware look-up combo box: shows the list text of the row whose key
// equals the field's value; choosing a row writes its key. Focus colour and
// the user's input method.
#include "QZEditSupport.h"
#include "QZLookupList.h"

#include <QComboBox>

class TQZDBLookupComboBox : public qz::TQZControlBase<QComboBox> {
    Q_OBJECT
public:
    explicit TQZDBLookupComboBox(QWidget* parent = nullptr);

    qz::DataSource* DataSource() const { return binding_.dataSource(); }
    void SetDataSource(qz::DataSource* s) { binding_.setDataSource(s); }
    QString DataField() const { return binding_.fieldName(); }
    void SetDataField(const QString& name) { binding_.setFieldName(name); }
    void SetListSource(qz::DataSource* s) { list_.setDataSource(s); }
    void SetKeyField(const QString& f) { list_.keyField = f; list_.reload(); }
    void SetListField(const QString& f) { list_.listField = f; list_.reload(); }
    // The key of the shown row.
    QString KeyValue() const { return key_; }

    TQZControlClass controlClass() const override { return TQZControlClass::LookupComboBox; }
    void SetReadOnly(bool r) override { readOnly_ = r; }
    bool ReadOnly() const override { return readOnly_; }
    QString Text() const override { return currentText(); }
    qz::DataSource* BoundSource() const override { return binding_.dataSource(); }
    QString BoundField() const override { return binding_.fieldName(); }
    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showKey(const QString& key);
    qz::FieldBinding binding_;
    qz::LookupList list_;
    QString key_;
    bool readOnly_ = false;
    bool filling_ = false;
};
