// The stamps of who made or changed a row, and when.
#include "QZRules.h"

#include "QZFun.h"
#include "QZLogonState.h"

TInsertDataArray CreateStamps()
{
    return {{QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}},
            {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}}};
}

TEditDataArray EditStamps()
{
    return {{QStringLiteral("EDIT_NAME"), gCurrentUserName}, {QStringLiteral("EDIT_DATE"), gWorkDate}};
}
