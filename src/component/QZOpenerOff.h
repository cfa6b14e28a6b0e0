#pragma once
// The button that opened an entry window, off while the window is open.
#include <QAbstractButton>
#include <QPointer>

namespace qz {

// From construction to the end of the scope (however it ends): `opener` (may
// be null) disabled and `open` set; then `open` cleared and the opener
// enabled as `enabledAfter` says (the right that button needs).
class OpenerOff {
public:
    OpenerOff(QAbstractButton* opener, bool& open, bool enabledAfter)
        : opener_(opener), open_(open), enabledAfter_(enabledAfter)
    {
        if (opener_)
            opener_->setEnabled(false);
        open_ = true;
    }
    ~OpenerOff()
    {
        if (opener_)
            opener_->setEnabled(enabledAfter_);
        open_ = false;
    }
    OpenerOff(const OpenerOff&) = delete;
    OpenerOff& operator=(const OpenerOff&) = delete;

private:
    QPointer<QAbstractButton> opener_;
    bool& open_;
    bool enabledAfter_;
};

} // namespace qz
