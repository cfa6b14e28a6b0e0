#pragma once
// A window that belongs to another stays in front of it.
class QWidget;

namespace qz::ui {

// Tells the window system that the shown top-level `window` belongs to
// `owner`'s window, so that it is kept in front of it. Qt says so by itself
// for dialogs and tool windows only; under X11 a plain window with a parent
// (a child window of the main window, with its own task-bar entry) is kept
// in front only when its WM_TRANSIENT_FOR names the owner. Nothing happens
// without either window or on a window system that needs no telling.
void KeepInFrontOfOwner(QWidget* window, QWidget* owner);

} // namespace qz::ui
