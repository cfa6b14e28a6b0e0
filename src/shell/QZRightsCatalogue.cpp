// The project's rights catalogue.
#include "QZRightsCatalogue.h"

#include "QZDatabase.h"
#include "QZDialect.h"

namespace {

// Holds the fixed list of program groups with the rights each program offers, and writes it to the
// database. This helper turns a string of flags into the stored words, RightsCatalogue builds the
// list once on first use, and WriteRightsCatalogue walks it in order. Positions in the list become
// the row numbers, so the order of the entries is part of the data.
CatalogueProgram program(const char* name, const char* offered)
{
    CatalogueProgram p{QString::fromUtf8(name), {}};
    // Each character gives one kind of right, in the order add, edit, browse, print, verify,
    // currency. "001100" becomes 否, 否, 是, 是, 否, 否: browse and print only. Anything but '1' counts
    // as 否.
    for (const char* c = offered; *c; ++c)
        p.offered.append(*c == '1' ? QStringLiteral("是") : QStringLiteral("否"));
    return p;
}

} // namespace

const std::vector<CatalogueGroup>& RightsCatalogue()
{
    // Add new groups, and new programs within a group, at the end. An entry put in the middle
    // shifts the numbers of those after it, and the next write would give existing rows other
    // names and rights.
    static const std::vector<CatalogueGroup> catalogue = [] {
        const char* plain = "111100";    // lists with an edit cycle
        const char* verified = "111110"; // bills and records with a status
        const char* report = "001100";
        const char* tool = "001000";
        return std::vector<CatalogueGroup>{
            {QStringLiteral("产品销售管理"),
             {program("客户资料录入编辑", plain), program("产品销售订单管理", verified), program("产品销售发货管理", verified),
              program("产品销售收款管理", verified), program("产品销售报价管理", plain),
              program("客户礼品赠送管理", verified), program("客户礼品赠送统计报表", report),
              program("销售导购提成管理", verified)}},
            {QStringLiteral("数据统计报表"),
             {program("产品销售订单统计报表", report), program("产品销售订单分类统计报表", report),
              program("产品销售订单分区统计报表", report), program("产品销售订单分类查询管理", report),
              program("产品销售订单分区查询管理", report), program("产品销售发货单据统计报表", report),
              program("产品销售发货分类统计报表", report), program("产品销售发货分区统计报表", report),
              program("产品销售发货分类查询管理", report), program("产品销售发货分区查询管理", report),
              program("销售导购提成金额统计报表", report), program("产品销售收款统计报表", report)}},
            {QStringLiteral("基本数据录入编辑"),
             {program("产品类别资料录入编辑", plain), program("产品单位资料录入编辑", plain),
              program("产品资料录入编辑", "111101"), // cost prices need the currency right
              program("客户区域资料录入编辑", plain), program("客户类别资料录入编辑", plain),
              program("金额小数位数及进位方式设置", plain), program("公司部门资料录入编辑", plain),
              program("公司员工资料录入编辑", plain)}},
            {QStringLiteral("系统管理"), {program("数据备份", tool), program("过时数据删除", tool)}},
        };
    }();
    return catalogue;
}

void WriteRightsCatalogue(qz::Database& db)
{
    const std::vector<CatalogueGroup>& groups = RightsCatalogue();
    for (size_t g = 0; g < groups.size(); ++g) {
        // Group numbers are the position plus one, so 系统管理, the fourth group, is written as 4.
        // Rows are only inserted or replaced; a number no longer in the catalogue keeps its old
        // row.
        db.exec(qz::Dialect::upsert(QStringLiteral("SYS_COMPOSE_TABLE"), {QStringLiteral("COMPOSE_ID"), QStringLiteral("COMPOSE_NAME")},
                                    {QStringLiteral(":G"), QStringLiteral(":N")}, {QStringLiteral("COMPOSE_ID")}),
                {{QStringLiteral("G"), int(g + 1)}, {QStringLiteral("N"), groups[g].name}});
        for (size_t p = 0; p < groups[g].programs.size(); ++p) {
            const CatalogueProgram& program = groups[g].programs[p];
            // Program numbers start again at 1 in each group, so a row is identified by both
            // numbers together: 数据备份 is program 1 of group 4.
            db.exec(qz::Dialect::upsert(QStringLiteral("SYS_PROGRAM_TABLE"),
                                        QStringLiteral("COMPOSE_ID PROGRAM_ID PROGRAM_NAME ADD_RIGHT EDIT_RIGHT BROWSE_RIGHT "
                                                       "PRINT_RIGHT VERIFY_RIGHT CURRENCY_RIGHT").split(QLatin1Char(' ')),
                                        QStringLiteral(":G :P :N :A :E :B :PR :V :C").split(QLatin1Char(' ')),
                                        {QStringLiteral("COMPOSE_ID"), QStringLiteral("PROGRAM_ID")}),
                    {{QStringLiteral("G"), int(g + 1)},
                     {QStringLiteral("P"), int(p + 1)},
                     {QStringLiteral("N"), program.name},
                     {QStringLiteral("A"), program.offered.value(0)},
                     {QStringLiteral("E"), program.offered.value(1)},
                     {QStringLiteral("B"), program.offered.value(2)},
                     {QStringLiteral("PR"), program.offered.value(3)},
                     {QStringLiteral("V"), program.offered.value(4)},
                     {QStringLiteral("C"), program.offered.value(5)}});
        }
    }
}
