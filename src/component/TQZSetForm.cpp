/*
 * Hands an input-method name to a window's framework controls: an empty one from the form's
 * setter, the caller's own from the free function.
 */
#include "TQZSetForm.h"

#include "QZFrameworkLinks.h"

#include <QWidget>

TQZSetForm::TQZSetForm(QWidget* owner) : QObject(owner), owner_(owner) { setObjectName(QStringLiteral("QZSetForm")); }

void TQZSetForm::ApplyIme(const QString& name)
{
    (void)name; // the controls choose from gImeName themselves
    for (QObject* c : qz::componentsOf(owner_)) {
        // Only a widget is skipped for tag 100; other components go on.
        if (qobject_cast<QWidget*>(c) && qz::tagOf(c) == 100)
            continue;
        if (auto* control = dynamic_cast<IQZControl*>(c))
            control->SetImeName(QString());
    }
}

void SetControlsImeName(QWidget* form, const QString& name)
{
    for (QObject* c : qz::componentsOf(form))
        if (auto* control = dynamic_cast<IQZControl*>(c))
            control->SetImeName(name);
}
