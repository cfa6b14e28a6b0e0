/*
 * Exchanges a key with the field and treats the shown row as a view of it. showKey finds the row
 * for a key, while a choice turns the row back into a key and writes it to the record at once.
 * After a reload the rows are refilled and the same key is shown again.
 */
#include "TQZDBLookupComboBox.h"

TQZDBLookupComboBox::TQZDBLookupComboBox(QWidget* parent) : TQZControlBase<QComboBox>(parent)
{
    setEditable(false);
    binding_.getText = [this] { return key_; };
    binding_.setText = [this](const QString& key) { showKey(key); };
    list_.OnReload = [this] {
        filling_ = true;
        clear();
        addItems(list_.texts);
        filling_ = false;
        showKey(key_);
    };
    connect(this, &QComboBox::activated, this, [this](int index) {
        // The box has already moved to the new row, so a refused choice must put back the row of
        // the current key.
        if (index < 0 || index >= list_.keys.size() || readOnly_ || !binding_.beginEdit())
            return showKey(key_);
        key_ = list_.keys.at(index);
        binding_.markModified();
        binding_.updateRecord();
    });
}

void TQZDBLookupComboBox::showKey(const QString& key)
{
    key_ = key;
    filling_ = true;
    setCurrentIndex(list_.indexOfKey(key));
    filling_ = false;
}

void TQZDBLookupComboBox::showPopup()
{
    if (readOnly_ || !binding_.field() || binding_.field()->readOnly())
        return;
    QComboBox::showPopup();
}

void TQZDBLookupComboBox::focusOutEvent(QFocusEvent* e)
{
    binding_.updateRecord();
    TQZControlBase<QComboBox>::focusOutEvent(e);
}
