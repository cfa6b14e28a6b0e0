#pragma once
// Each window of the program stays in front of the window it belongs to.
class QWidget;

namespace qz::ui {

// The window `window` belongs to: its parent's window; without a parent, the
// window it is opened from (the active one), else the program's main window.
// Null for the main window, and before any other window is shown.
QWidget* OwnerOf(const QWidget* window);

// From now on each top-level window of the program tells the window system
// at its show whose it is, so that it is kept in front of that window:
// - a plain, not modal window owned by `main` (a child window of the main
//   window) is one of the program's windows beside it: in front of it, but
//   minimised, moved and closed on its own. Under X11 it is transient for the
//   program's window group (WM_TRANSIENT_FOR the root window; Qt puts every
//   window in one group), which window managers keep above the group's main
//   window without minimising that with it. As they do not minimise such a
//   window with the main window either, it goes down when `main` is minimised
//   and comes back when `main` does, here, on every window system;
// - any other window belongs to its owner, and is minimised with it. Under
//   X11 its WM_TRANSIENT_FOR names the owner: Qt writes it by itself only for
//   dialogs, and without a parent names no window the window manager knows,
//   which would leave the window behind the main window's child windows.
void KeepWindowsWithTheirOwners(QWidget* main);

} // namespace qz::ui
