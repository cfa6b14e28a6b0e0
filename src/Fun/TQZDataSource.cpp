/*
 * Keeps a window's buttons and input controls in step with the state of its data set. A state
 * change reaches StateChanged once the source is hooked; with ActiveColor on, it locks and colours
 * the owner's components, switches the buttons between browsing and editing, and then takes away
 * what the user's rights forbid. Which controls are touched, and how, depends on their class and
 * tag; the header and detail flags narrow this to one half of a bill window. The base class's
 * handling of the event runs in either case.
 */
#include "TQZDataSource.h"

#include <QWidget>

TQZDataSource::TQZDataSource(QObject* owner) : qz::DataSource(owner), owner_(owner)
{
    setAutoEdit(false);
}

// The first call also applies the present state at once, so a window hooked after its data set was
// opened does not wait for the next change. Later calls do nothing.
void TQZDataSource::HookStateChange()
{
    if (hooked_)
        return;
    hooked_ = true;
    StateChanged();
}

void TQZDataSource::stateChangeEvent()
{
    if (hooked_)
        StateChanged();
    else
        qz::DataSource::stateChangeEvent();
}

bool TQZDataSource::browsing() const
{
    const qz::DataSetState s = state();
    return s != qz::DataSetState::Edit && s != qz::DataSetState::Insert;
}

// Pairs each button with the right that governs it; a button the window does not have is a null
// pointer and is passed over. Find, close and the navigation buttons are absent because no right
// governs them.
template <class Fn> void TQZDataSource::forEachRightsButton(Fn fn)
{
    const std::pair<QPointer<QAbstractButton>*, bool> buttons[] = {
        {&ButtonNew, RightAdd},       {&ButtonAdd, RightAdd},     {&Button_Add, RightAdd},
        {&Button_New, RightAdd},      {&ButtonEdit, RightEdit},   {&Button_Edit, RightEdit},
        {&ButtonMove, RightEdit},
        {&ButtonPrint, RightPrint},   {&Button_Print, RightPrint}, {&ButtonCheck, RightCheck},
        {&Button_Check, RightCheck},  {&ButtonDelete, RightDelete}, {&Button_Delete, RightDelete},
    };
    for (const auto& [button, right] : buttons)
        if (*button)
            fn(**button, right);
}

void TQZDataSource::StateChanged()
{
    if (ActiveColor) {
        ApplyColours();
        const bool browse = browsing();
        // Entries for buttons the window lacks are null, hence the test inside the loop.
        for (QAbstractButton* b : {Button_Add.data(), Button_New.data(), Button_Edit.data(), Button_Delete.data(),
                                   Button_Prior.data(), Button_Next.data(), Button_First.data(), Button_Last.data(),
                                   Button_Print.data(), Button_Find.data(), Button_Check.data(), Button_Close.data(),
                                   ButtonNew.data(), ButtonAdd.data(), ButtonEdit.data(), ButtonPrint.data(),
                                   ButtonCheck.data(), ButtonFind.data(), ButtonOther.data(), ButtonDelete.data(),
                                   ButtonMove.data(),
                                   ButtonPrior.data(), ButtonNext.data(), ButtonFirst.data(), ButtonLast.data(),
                                   SpeedButton1.data(), SpeedButton2.data(), SpeedButton3.data(), SpeedButton4.data(),
                                   SpeedButton5.data()})
            if (b)
                b->setEnabled(browse);
        for (QAbstractButton* b : {Button_Save.data(), Button_Cancel.data(), ButtonCancel.data(), ButtonSave.data()})
            if (b)
                b->setEnabled(!browse);
        // Has to follow the loops above, because it can take a button away but never give one
        // back. While browsing without RightDelete, the loop enables Button_Delete and this call
        // disables it again.
        ApplyRights();
    }
    // Calls the base version by name: the override would lead straight back here and never end.
    qz::DataSource::stateChangeEvent();
}

void TQZDataSource::ApplyRights()
{
    forEachRightsButton([](QAbstractButton& b, bool right) { b.setEnabled(b.isEnabled() && right); });
}

void TQZDataSource::EnableByRights()
{
    // Ignores the state, unlike ApplyRights: a button that was off is switched on when its right
    // is held.
    forEachRightsButton([](QAbstractButton& b, bool right) { b.setEnabled(right); });
}

void TQZDataSource::ApplyColours()
{
    const bool browse = browsing();
    for (QObject* c : qz::componentsOf(owner_))
        applyToControl(c, browse);
}

namespace {

bool isComboEdit(TQZControlClass k) { return k == TQZControlClass::ComboEdit || k == TQZControlClass::DBComboEdit; }

} // namespace

// The tag decides first whether the control is this source's business, then the class decides what
// locking means for it. With IS_DETAIL_CHANGE a control tagged 502 is treated as one tagged 2 is
// in the header; with IS_MASTER_CHANGE it is left alone.
void TQZDataSource::applyToControl(QObject* component, bool browse)
{
    const int tag = qz::tagOf(component);
    if (auto* grid = dynamic_cast<IQZGrid*>(component)) {
        // Grids are usable while browsing and blocked during an edit, so the user cannot leave the
        // row; tag 1 exempts a grid. This happens before the header and detail flags are looked
        // at.
        if (tag != 1 && grid->gridWidget())
            grid->gridWidget()->setEnabled(browse);
    }
    auto* widget = qobject_cast<QWidget*>(component);
    auto* control = dynamic_cast<IQZControl*>(component);
    if (!widget && !control)
        return;
    // A plain widget gets the ListBox kind as a filler; it leaves the method before the switch,
    // since it has no control interface.
    const TQZControlClass kind = control ? control->controlClass() : TQZControlClass::ListBox;

    // Display-only data edits: read-only and out of the tab order.
    auto displayOnly = [&] {
        if (control && kind == TQZControlClass::DBEdit) {
            control->SetReadOnly(true);
            if (QWidget* w = control->controlWidget())
                w->setFocusPolicy(Qt::ClickFocus);
        }
    };
    int base = 0; // the lines part's tags are the header's + 500
    if (IS_DETAIL_CHANGE) {
        if (tag < 500)
            return;
        base = 500;
        if (tag == 503 || tag == 504)
            return displayOnly();
    } else if (IS_MASTER_CHANGE) {
        if (tag >= 500)
            return;
        if (tag == 3 || tag == 4)
            return displayOnly();
        if (control && isComboEdit(kind) && tag == 5)
            return;
    } else {
        // Without either flag, tags 30 and 5 mark widgets that simply follow browsing, and tag 100
        // one that is left as it is.
        if (tag == 30 || tag == 5) {
            if (widget)
                widget->setEnabled(browse);
            return;
        }
        if (tag == 100)
            return;
        if (tag == 3 || tag == 4)
            return displayOnly();
    }
    if (!control)
        return;

    const bool locked = browse;
    const qz::TColor colour = browse ? BrowseColor : EditColor;
    const qz::TColor focus = browse ? BrowseColor : ColorOnFocus;
    // Relative to base, so 2, 6 and 7 in the header mean the same as 502, 506 and 507 in the
    // lines.
    const bool fixed = tag == base + 2;
    const bool browseButton = tag == base + 6;
    const bool lockedControl = tag == base + 7;
    auto colours = [&] {
        control->SetColor(colour);
        control->SetOwnColor(colour);
        control->SetFocusColor(focus);
    };

    switch (kind) {
    case TQZControlClass::Edit:
    case TQZControlClass::DBEdit:
    case TQZControlClass::DBMemo:
    case TQZControlClass::DBComboBox:
        control->SetReadOnly(locked || fixed);
        colours();
        break;
    case TQZControlClass::ComboEdit:
    case TQZControlClass::DBComboEdit:
        control->SetReadOnly(locked || fixed);
        colours();
        // The button normally works during an edit. Offset 6 turns that round, so it works while
        // browsing; offset 7 does the same and also keeps the text read-only in both states.
        control->SetButtonEnabled(!locked);
        if (browseButton)
            control->SetButtonEnabled(locked);
        if (lockedControl) {
            control->SetButtonEnabled(locked);
            control->SetReadOnly(true);
        }
        break;
    case TQZControlClass::LComboEdit:
    case TQZControlClass::LDBComboEdit:
        control->SetReadOnly(locked || fixed || lockedControl);
        colours();
        break;
    case TQZControlClass::LookupListBox:
    case TQZControlClass::LookupComboBox: {
        // These lookups stay open while browsing; 502 counts for the combo box in the lines and
        // not for the list box.
        const bool neverReadOnly = tag == 2 || tag == 200
                                   || (IS_DETAIL_CHANGE && kind == TQZControlClass::LookupComboBox && tag == 502);
        control->SetReadOnly(locked && !neverReadOnly);
        colours();
        break;
    }
    case TQZControlClass::ComboBox:
        if (QWidget* w = control->controlWidget())
            w->setEnabled(browse || fixed);
        colours();
        break;
    case TQZControlClass::ListBox:
        break;
    }
}
