#pragma once
// The data-aware look-up list box: the rows of the list data set, the one
// whose key equals the field's value selected; clicking a row writes its key.
// It records the active input method on exit only.
#include "QZEditSupport.h"
#include "QZLookupList.h"

#include <QListWidget>

class TQZDBLookupListBox : public qz::TQZControlBase<QListWidget> {
    Q_OBJECT
public:
    explicit TQZDBLookupListBox(QWidget* parent = nullptr);

    void SetDataSource(qz::DataSource* s) { binding_.setDataSource(s); }
    void SetDataField(const QString& name) { binding_.setFieldName(name); }
    void SetListSource(qz::DataSource* s) { list_.setDataSource(s); }
    void SetKeyField(const QString& f) { list_.keyField = f; list_.reload(); }
    void SetListField(const QString& f) { list_.listField = f; list_.reload(); }
    QString KeyValue() const { return key_; }

    TQZControlClass controlClass() const override { return TQZControlClass::LookupListBox; }
    void SetReadOnly(bool r) override { readOnly_ = r; }
    bool ReadOnly() const override { return readOnly_; }
    QString Text() const override { return currentItem() ? currentItem()->text() : QString(); }
    qz::DataSource* BoundSource() const override { return binding_.dataSource(); }
    QString BoundField() const override { return binding_.fieldName(); }

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    void showKey(const QString& key);
    qz::FieldBinding binding_;
    qz::LookupList list_;
    QString key_;
    bool readOnly_ = false;
    bool filling_ = false;
};
