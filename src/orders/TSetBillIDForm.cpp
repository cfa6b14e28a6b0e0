/*
 * Asks for one bill number and closes with OK once a query finds no order holding it. Each showing
 * reapplies the edit's colours and focus. The OK handler reads the text through Number(), so a
 * caller using it gets the same trimmed number that was checked.
 */
#include "TSetBillIDForm.h"

#include "OrderRules.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZFun.h"
#include "TQZEdit.h"

TSetBillIDForm::TSetBillIDForm(QWidget* parent)
    : TQZInputDialog(parent, QStringLiteral("新单据编号输入窗口"), QStringLiteral("单据编号"), new TQZEdit, true)
{
    setObjectName(QStringLiteral("SetBillIDForm"));
    // The base dialog was handed a new TQZEdit above, which is what makes this cast valid; change
    // the two together.
    QZEdit1 = static_cast<TQZEdit*>(input_);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    // As wide as an order number may be (the edit counts what the column stores).
    QZEdit1->SetMaxLength(qz::Dialect::textWidth(QStringLiteral("ORDER_ID"), qz::orders::kOrderTable));
    setFixedSize(265, 149);
}

QString TSetBillIDForm::Number() const { return QZEdit1->text().trimmed(); }

void TSetBillIDForm::showEvent(QShowEvent* event)
{
    TQZInputDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

void TSetBillIDForm::FormShow()
{
    raise();
    activateWindow();
    QZEdit1->SetOwnColor(gEditColor);
    QZEdit1->SetColor(gEditColor);
    QZEdit1->SetFocusColor(gFocusColor);
    QZEdit1->SetImeName(QString()); // numbers are typed without an input method
    QZEdit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    QZEdit1->setFocus();
}

void TSetBillIDForm::Button_okClick()
{
    const QString number = Number();
    if (number.isEmpty()) {
        refuse(QStringLiteral("必须输入单据编号"));
        return;
    }
    // A null scalar means that no order row has this number. Both refusals return before done(),
    // so the dialog stays open.
    if (!qz::Database::get(DbName())
             .scalar(QStringLiteral("SELECT ORDER_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_ID = :N"), {{QStringLiteral("N"), number}})
             .isNull()) {
        refuse(QStringLiteral("已有此单据编号,单据编号重复"));
        return;
    }
    done(mrOk);
}
