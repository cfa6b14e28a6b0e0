/*
 * Supplies the shared code tree window with the client region table, its columns and texts, and
 * binds the public results to the base's selection fields by reference, so they follow the current
 * node.
 */
#include "TSelectClientRegionForm.h"

TSelectClientRegionForm::TSelectClientRegionForm(QWidget* parent)
    : TSelectCodeTreeForm({QStringLiteral("客户区域选择窗口"), QStringLiteral("QZ_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"),
                           QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), QStringLiteral("必须选择一个客户区域节点"),
                           false},
                          parent),
      RegionId(selectedId_), RegionName(selectedName_)
{
    setObjectName(QStringLiteral("SelectClientRegionForm"));
}
