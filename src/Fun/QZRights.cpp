// The rights check of commands and services.
#include "QZRights.h"

#include "QZErrors.h"
#include "QZFun.h"

// Looks only at the flag of the kind, not at Found: a user without a row has all flags false and
// is refused anyway.
bool HasRight(const TRightFlags& r, TRightKind kind)
{
    switch (kind) {
    case rkAdd: return r.Add;
    case rkEdit: return r.Edit;
    case rkDelete: return r.Delete;
    case rkBrowse: return r.Browse;
    case rkPrint: return r.Print;
    case rkVerify: return r.Verify;
    case rkCurrency: return r.Currency;
    }
    // A value outside the enum gets here and counts as no right; RequireRight then prompts with
    // the empty text RightRefusal returns for it.
    return false;
}

QString RightRefusal(TRightKind kind)
{
    switch (kind) {
    case rkAdd: return QStringLiteral("您没有增加权限，不能增加记录");
    case rkEdit: return QStringLiteral("您没有修改权限，不能修改记录");
    case rkDelete: return QStringLiteral("您没有删除权限，不能删除记录");
    case rkBrowse: return QStringLiteral("您没有浏览权限，不能浏览记录");
    case rkPrint: return QStringLiteral("您没有打印权限，不能打印记录");
    case rkVerify: return QStringLiteral("您没有审核权限，不能改变记录的状态");
    case rkCurrency: return QStringLiteral("您没有金额权限，不能查看成本价格");
    }
    return {};
}

void RequireRight(const TRightFlags& rights, TRightKind kind)
{
    if (HasRight(rights, kind))
        return;
    // The prompt comes before the abort, which ends the command without a message of its own.
    ShowPrompt(RightRefusal(kind));
    qz::Abort();
}
