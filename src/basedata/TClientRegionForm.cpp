// The client-region window: regions with clients, deliveries, receipts or
// orders stay.
#include "TClientRegionForm.h"

#include "QZDatabase.h"
#include "QZFun.h"
#include "TQZDBEdit.h"

namespace {

// Values follow the member order of TCodeTreeForm::Tree: table, root caption, level refusal, child
// refusal, print title, print columns. Each window copies them into its own tree_.
const TCodeTreeForm::Tree kRegionTree{
    qz::codetree::clientRegions(),
    QStringLiteral("客户区域"),
    QStringLiteral("客户区域只能有四级"),
    QStringLiteral("请先删除该客户区域的下级客户区域"),
    QStringLiteral("客户区域列表"),
    {QStringLiteral("NOTE")}};

} // namespace

TClientRegionForm::TClientRegionForm(QWidget* owner) : TCodeTreeForm(kRegionTree, owner)
{
    setObjectName(QStringLiteral("ClientRegionForm"));
    setWindowTitle(QStringLiteral("客户区域资料录入编辑窗口"));
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("客户区域资料录入编辑");
    AddCommonFields(QStringLiteral("客户区域"));
    // Must come before the checks: OrderEdit is null until this call creates it.
    AddRecordEditors(RecordPanel, 0, QStringLiteral("客户区域"), 20, 120);
    // The place has to be new only among siblings: place 2 under one parent does not clash with
    // place 2 under another.
    AddUniqueCheck({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")}, QStringLiteral("序号重复"), OrderEdit);
    AddUniqueCheck({QStringLiteral("CLIENT_REGION_ID")}, QStringLiteral("纪录编号重复"), nullptr);
    // Report and Excel columns can name only what the print list selects: the name column, the
    // printColumns and ORDER_ID.
    ReportColumns = {{QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("区域名称"), 200, Qt::AlignLeft},
                     {QStringLiteral("NOTE"), QStringLiteral("备注"), 200, Qt::AlignLeft}};
    ExcelColumns = {{QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域")}, {QStringLiteral("NOTE"), QStringLiteral("备注")}};
}

// Forwards to the static function, which can be asked without a window.
QString TClientRegionForm::UsageRefusal(const QString& id) { return RegionUsageRefusal(id); }

QString TClientRegionForm::RegionUsageRefusal(const QString& id)
{
    // Orders are checked too: statistics by region would keep rows of a region that is gone.
    static const std::pair<const char*, const char*> uses[] = {
        {"QZ_CLIENT_TABLE", "客户资料管理窗口里有该客户区域下的客户资料,不能删除该客户区域"},
        {"QZ_SELL_MASTER_TABLE", "产品销售资料管理窗口里有该客户区域下的产品销售资料,不能删除该客户区域"},
        {"QZ_SELL_PAY_MONEY_TABLE", "产品销售收款资料管理窗口里有该客户区域下的产品销售收款资料,不能删除该客户区域"},
        {"QZ_ORDER_MASTER_TABLE", "产品订单资料管理窗口里有该客户区域下的产品订单资料,不能删除该客户区域"},
    };
    // The first match wins, so the array order decides which message the user sees. A table that
    // does not exist counts as unused.
    for (const auto& [table, message] : uses)
        if (qz::codetree::valueUsed(QString::fromLatin1(table), QStringLiteral("CLIENT_REGION_ID"), id))
            return QString::fromUtf8(message);
    return {};
}
