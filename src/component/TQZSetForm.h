#pragma once
// The input-method setter every base window carries. Input methods are a
// per-field on/off the controls choose themselves; the named choice is only
// stored, so these setters hand the controls a name and nothing more.
#include "QZComponent.h"

#include <QObject>
#include <QString>

class QWidget;

class TQZSetForm : public QObject {
    Q_OBJECT
public:
    explicit TQZSetForm(QWidget* owner);

    int ScreenWidth = 0;
    QString DataBaseName;
    qz::TColor EditColor = 0;
    qz::TColor ColorOnFocus = 0;

    // Every framework input control (except free inputs, tag 100) gets an
    // empty input-method name: it picks its own when it gets the focus.
    void ApplyIme(const QString& name);

private:
    QWidget* owner_;
};

// Every framework input control of the form gets the input-method name.
void SetControlsImeName(QWidget* form, const QString& name);
