#pragma once
// What the logon and enrolment windows share: F3 presses OK, F4 cancel, Enter
// moves from input to input and presses a focused button, and the inputs take
// the edit and focus colours.
#include "TQZForm.h"

#include <initializer_list>

class IQZControl;
class QPushButton;

class TQZKeyDialog : public TQZForm {
    Q_OBJECT
public:
    explicit TQZKeyDialog(QWidget* owner = nullptr) : TQZForm(owner) {}

    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;

protected:
    // The buttons F3 and F4 press.
    void SetKeyButtons(QPushButton* ok, QPushButton* cancel);
    // Colours the inputs: gEditColor, gFocusColor while focused.
    static void ColourInputs(std::initializer_list<IQZControl*> inputs);

private:
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
