#pragma once
// The one seam through which the program asks the user anything: message
// boxes, modal windows, file and folder choosers. Tests install their own.
#include <QString>

class QDialog;
class QMessageBox;
class QWidget;

namespace qz::ui {

enum class Icon { None, Information, Warning, Error, Question };

// Buttons, with the values the program's callers compare against.
enum Button : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum Buttons : int { OkOnly = 1, YesNo = 2, OkCancel = 3, YesNoCancel = 4 };

struct Message {
    QString caption;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = OkOnly;
    QWidget* owner = nullptr;
};

class Seam {
public:
    virtual ~Seam();
    // Shows a modal, topmost message box; returns the button pressed.
    virtual int message(const Message& m);
    // Runs a window modally; returns its result (1 OK, 2 or 0 cancel).
    virtual int execModal(QDialog& dialog);
    virtual QString openFileName(QWidget* owner, const QString& caption, const QString& folder, const QString& filter);
    virtual QString saveFileName(QWidget* owner, const QString& caption, const QString& folder, const QString& filter);
    virtual QString existingFolder(QWidget* owner, const QString& caption, const QString& folder);
};

// The real seam's message box: caption, text, icon and buttons as given.
void setUpMessageBox(QMessageBox& box, const Message& m);

Seam& seam();
// Installs a seam (tests); nullptr restores the real one. Not owned.
void setSeam(Seam* s);

// Shortcuts.
int message(const Message& m);
int execModal(QDialog& dialog);

} // namespace qz::ui
