// The quotation windows' field settings and the designer's stand-in.
#include "QuotationFieldSettings.h"

#include "QZFun.h"
#include "QuotationRecord.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "QZShellState.h"
#include "QZUi.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog is the Qt parent of its label and button and deletes them with itself. Closing ends
// in reject and leaves Changed false, so the opener rebuilds nothing.
TQuotationFieldStandInForm::TQuotationFieldStandInForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetClientEndproductFieldForm"));
    setWindowTitle(QStringLiteral("销售产品报价字段设置窗口"));
    auto* box = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("销售产品报价字段设置窗口尚未提供"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    box->addWidget(Label1);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    box->addWidget(Button_Close, 0, Qt::AlignRight);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::reject);
}

namespace qz::quotations {

bool DesignQuotationFields(QWidget* owner, TQZQuery* definitions)
{
    if (!gIsAdministrator) {
        ShowPromptFor(owner, QStringLiteral("只有系统管理员才能设置"));
        return false;
    }
    TQuotationFieldStandInForm designer(owner);
    designer.FieldDefQuery = definitions;
    ForceFocus(&designer);
    // The modal result is ignored; Changed alone tells whether definitions were altered. The query
    // is only lent to the dialog, which ends with this method.
    ui::execModal(designer);
    return designer.Changed;
}

bool ChangeQuotationFields(QWidget* owner, TQZQuery& definitions, TQZQuery& quotes, TQZNDBGrid& grid, bool alsoList)
{
    if (!DesignQuotationFields(owner, &definitions))
        return false;
    // Reopening reads the new definitions. The quotations stay closed, since their statement and
    // columns still follow the old ones, and the stored layouts go for the same reason; the window
    // opens its data again.
    definitions.CloseData();
    definitions.OpenData();
    quotes.CloseData();
    grid.ResetLayoutAll();
    DropQuotationLayouts(alsoList);
    return true;
}

} // namespace qz::quotations
