/*
 * Configures the shared code-tree picker for one table and its captions, and binds TypeId and
 * TypeName to the base's selection, so they follow it without copying.
 */
#include "TSelectEndproductTypeForm.h"

TSelectEndproductTypeForm::TSelectEndproductTypeForm(QWidget* parent)
    : TSelectCodeTreeForm({QStringLiteral("产品类别选择窗口"), QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"),
                           QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别"),
                           QStringLiteral("必须选择一个产品类别节点"), true},
                          parent),
      TypeId(selectedId_), TypeName(selectedName_)
{
    setObjectName(QStringLiteral("SelectEndproductTypeForm"));
}
