#pragma once
// The button row of the pop-up bases (pick and list pop-ups, editors and
// cards, bill windows): each kind of button has its name, caption, function
// key and data-source slot here once; a base names the buttons it has and
// their handlers, and the row builds, wires and presses them.
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QFrame;
class QPushButton;
class TQZDataSource;
class TQZForm;
class TQZNDBGrid;
struct TRightFlags;

namespace qz {

// In the order of the row; the record steps and close make a second row
// where the steps are there.
enum class PopKind { New, Add, Edit, Delete, Save, Cancel, Find, Print, Ok, First, Prior, Next, Last, Close };

struct PopButton {
    PopKind kind;
    QPushButton** member;
    std::function<void()> click = {}; // none: a window gives it its handler
    QString name = {};                // the kind's own where empty
    QString caption = {};
};

class PopButtonRow {
public:
    // Builds the buttons into `panel2` of `form` in the row's order, each
    // into its member with its handler; save and cancel wait disabled.
    void Build(TQZForm& form, QFrame* panel2, std::initializer_list<std::vector<PopButton>> groups);
    // Puts each button in its slot of `source`, but those of `skip`.
    void Wire(TQZDataSource& source, std::initializer_list<PopKind> skip = {}) const;
    // The add, edit, delete and print buttons follow the rights.
    void EnableRights(const TRightFlags& rights) const;
    // Presses the button of a function key (F3 is OK's, or the new bill's
    // where the row has one): true, and key := 0, when it was pressed.
    bool Press(TQZForm& form, int& key) const;

private:
    QPushButton* button(PopKind kind) const;

    std::vector<std::pair<PopKind, QPushButton*>> buttons_;
};

// The buttons every pop-up base has under the same names and handlers.
template <class Form> std::vector<PopButton> recordButtons(Form& f)
{
    return {{PopKind::Edit, &f.button_edit, [&f] { f.button_editClick(); }},
            {PopKind::Delete, &f.button_delete, [&f] { f.button_deleteClick(); }},
            {PopKind::Save, &f.button_save, [&f] { f.button_saveClick(); }},
            {PopKind::Cancel, &f.button_cancel, [&f] { f.button_cancelClick(); }},
            {PopKind::Print, &f.Button_Print},
            {PopKind::Ok, &f.button_Ok, [&f] { f.button_OkClick(); }},
            {PopKind::Close, &f.button_close, [&f] { f.button_closeClick(); }}};
}

// The record steps of the editors and bill windows.
template <class Form> std::vector<PopButton> stepButtons(Form& f)
{
    return {{PopKind::First, &f.button1_first, [&f] { f.button1_firstClick(); }},
            {PopKind::Prior, &f.button1_prior, [&f] { f.button1_priorClick(); }},
            {PopKind::Next, &f.button1_next, [&f] { f.button1_nextClick(); }},
            {PopKind::Last, &f.button1_last, [&f] { f.button1_lastClick(); }}};
}

// The grid "DBGrid" of a pop-up's `panel1` on `source`, whole rows, its
// double click running `doubleClick`.
TQZNDBGrid* AddPopGrid(TQZForm& form, QFrame* panel1, TQZDataSource* source, std::function<void()> doubleClick);

} // namespace qz
