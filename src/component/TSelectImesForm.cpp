/*
 * Offers the input methods named by the session's environment variables in a list that cannot be
 * typed into, followed by three blank entries.
 */
#include "TSelectImesForm.h"

#include "QZFun.h"
#include "TQZComboBox.h"

#include <QLabel>

TSelectImesForm::TSelectImesForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("输入法选择窗口"), QStringLiteral("输入法"), new TQZComboBox,
                     false)
{
    QZComboBox1 = static_cast<TQZComboBox*>(input_);
    Label1->setObjectName(QStringLiteral("Label10"));
    QZComboBox1->setObjectName(QStringLiteral("QZComboBox1"));
    QZComboBox1->setEditable(false);
    QZComboBox1->SetOwnColor(gEditColor);
    QZComboBox1->SetFocusColor(gFocusColor);
    QZComboBox1->addItems(InstalledInputMethods());
    for (int i = 0; i < 3; ++i)
        QZComboBox1->addItem(QString());
}

QStringList TSelectImesForm::InstalledInputMethods()
{
    QStringList names;
    // Names are compared after trimming, so one given by several variables appears once, and an
    // unset variable adds nothing.
    auto add = [&names](QString name) {
        name = name.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    };
    add(qEnvironmentVariable("QT_IM_MODULE"));
    add(qEnvironmentVariable("GTK_IM_MODULE"));
    const QString xmodifiers = qEnvironmentVariable("XMODIFIERS"); // "@im=fcitx"
    // Other forms of the variable are ignored; mid(4) drops the four characters of the prefix,
    // leaving fcitx in the example.
    if (xmodifiers.startsWith(QLatin1String("@im=")))
        add(xmodifiers.mid(4));
    return names;
}
