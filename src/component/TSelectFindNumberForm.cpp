/*
 * Asks for one number of at most 8 characters; the OK handler accepts it when the trimmed text is
 * not empty.
 */
#include "TSelectFindNumberForm.h"

#include "QZFun.h"
#include "TQZEdit.h"

#include <QLabel>

TSelectFindNumberForm::TSelectFindNumberForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("数据输入窗口"), QString(), new TQZEdit, true)
{
    YearEdit = static_cast<TQZEdit*>(input_);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    YearEdit->setObjectName(QStringLiteral("YearEdit"));
    YearEdit->SetEditType(TEditTypes::etFloat);
    YearEdit->SetMaxLength(8);
    YearEdit->SetColor(gEditColor);
    YearEdit->SetOwnColor(gEditColor);
    YearEdit->SetFocusColor(gFocusColor);
    Label1->hide();
}

void TSelectFindNumberForm::Button_okClick()
{
    // Blanks count as no input; the return skips done, so mrOk is given only with something typed.
    if (YearEdit->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("必须输入数据"));
        return;
    }
    done(mrOk);
}
