// The quotation windows' field settings.
#include "QuotationFieldSettings.h"

#include "QZFun.h"
#include "QuotationFieldForms.h"
#include "QuotationRecord.h"
#include "QZShellState.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"

namespace qz::quotations {

bool DesignQuotationFields(QWidget* owner, TQZQuery* definitions)
{
    if (!gIsAdministrator) {
        ShowPromptFor(owner, QStringLiteral("只有系统管理员才能设置"));
        return false;
    }
    return fielddefs::OpenFieldDesigner<TSetClientEndproductFieldForm>(definitions);
}

bool ChangeQuotationFields(QWidget* owner, TQZQuery& definitions, TQZQuery& quotes, TQZNDBGrid& grid, bool alsoList)
{
    if (!DesignQuotationFields(owner, &definitions))
        return false;
    definitions.CloseData();
    definitions.OpenData();
    quotes.CloseData();
    grid.ResetLayoutAll();
    DropQuotationLayouts(alsoList);
    return true;
}

} // namespace qz::quotations
