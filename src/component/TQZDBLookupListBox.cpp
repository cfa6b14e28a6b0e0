/*
 * Keeps key_ in step with both the field and the selected row. A row change by the user becomes a
 * key and is written at once; a change made by the code itself is told apart by filling_.
 */
#include "TQZDBLookupListBox.h"

#include "QZFun.h"

TQZDBLookupListBox::TQZDBLookupListBox(QWidget* parent) : TQZControlBase<QListWidget>(parent)
{
    binding_.getText = [this] { return key_; };
    binding_.setText = [this](const QString& key) { showKey(key); };
    list_.OnReload = [this] {
        filling_ = true;
        clear();
        addItems(list_.texts);
        filling_ = false;
        showKey(key_);
    };
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing, filling and setCurrentRow all can raise this signal; without the flag, merely
        // showing a record would write to it.
        if (filling_ || row < 0 || row >= list_.keys.size())
            return;
        if (readOnly_ || !binding_.beginEdit())
            return showKey(key_);
        key_ = list_.keys.at(row);
        binding_.markModified();
        binding_.updateRecord();
    });
}

void TQZDBLookupListBox::showKey(const QString& key)
{
    key_ = key;
    filling_ = true;
    setCurrentRow(list_.indexOfKey(key));
    filling_ = false;
}

void TQZDBLookupListBox::focusInEvent(QFocusEvent* e)
{
    // No input method is chosen on entry; the one in use is recorded on exit.
    state_.imeName = gImeName;
    // Qt's own handler is called, past TQZControlBase, so the focus colour is set below.
    QListWidget::focusInEvent(e);
    if (state_.FocusColorChange) {
        state_.ownColor = qz::widgetColor(this);
        qz::setWidgetColor(this, state_.ColorOnFocus);
    }
}
