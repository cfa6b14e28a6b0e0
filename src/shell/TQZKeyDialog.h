#pragma once
// What the logon and enrolment windows share: F3 presses OK, F4 cancel, Enter
// moves from input to input and presses a focused button, and the inputs take
// the edit and focus colours.
#include "TQZForm.h"

#include <initializer_list>

class IQZControl;
class QBoxLayout;
class QPushButton;

class TQZKeyDialog : public TQZForm {
    Q_OBJECT
public:
    explicit TQZKeyDialog(QWidget* owner = nullptr) : TQZForm(owner) {}

    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;

protected:
    // The right-aligned row of the OK and cancel buttons under the inputs;
    // F3 presses the first, F4 the second. Names are the components' names.
    void AddKeyButtons(QBoxLayout* layout, QPushButton*& ok, const QString& okName, const QString& okCaption,
                       QPushButton*& cancel, const QString& cancelName, const QString& cancelCaption);
    // Colours the inputs: gEditColor, gFocusColor while focused.
    static void ColourInputs(std::initializer_list<IQZControl*> inputs);

private:
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
