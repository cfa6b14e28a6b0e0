// The client list's columns built from definition rows: the fixed entries
// around the defined ones, the money cells, and the set used without rows.
#include "ClientColumns.h"
#include "ClientFieldDefaults.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using qz::clients::buildClientColumns;

namespace {

const TFieldsData* entry(const qz::clients::ClientColumns& c, const char* name)
{
    const TFieldsData* last = nullptr;
    for (const TFieldsData& f : c.columns)
        if (f.FieldName == QLatin1String(name))
            last = &f;
    return last;
}

TEST(ClientColumns, FixedEntriesAroundTheDefinedOnes)
{
    qz::test::TempDatabase tmp; // the client table's declaration
    const auto c = buildClientColumns(qz::ClientDefaultDefinitions(), true);
    EXPECT_EQ(c.columns.front().FieldName, QStringLiteral("STATUS"));
    EXPECT_EQ(c.columns.front().FindValues, QStringLiteral("未审核;已审核"));
    const TFieldsData* money = entry(c, "CLIENT_OWE_MONEY");
    ASSERT_TRUE(money);
    EXPECT_TRUE(money->MoneyCells);
    EXPECT_EQ(money->MoneyCellCount, 11);
    EXPECT_EQ(money->DisplayWidth, 21);
    EXPECT_FALSE(entry(buildClientColumns(qz::ClientDefaultDefinitions(), false), "CLIENT_OWE_MONEY")->MoneyCells);
    EXPECT_EQ(entry(c, "CLIENT_PHONE")->FindType, QStringLiteral("BS"));
    EXPECT_TRUE(entry(c, "CLIENT_REGION_NAME")->FindType.isEmpty());
    EXPECT_FALSE(entry(c, "CLIENT_RECORD_ID")->Visible);
    // Ten defined rows, the region, the status, one empty entry and ten fixed ones.
    EXPECT_EQ(c.columns.size(), 2u + 10u + 1u + 10u);
    // Prints: status, region, the ten rows and seven of the fixed ones.
    EXPECT_EQ(c.prints.size(), 19u);
    EXPECT_TRUE(c.prints.front().Detail);
    EXPECT_FALSE(c.masterPrints.front().Detail);

    // Without rows: a fixed set, no sort keys, captions for the number and name.
    const auto none = buildClientColumns({}, false);
    EXPECT_EQ(none.columns.front().FieldName, QStringLiteral("CLIENT_ID"));
    EXPECT_EQ(none.columns.front().Footer, QStringLiteral("合计:"));
    EXPECT_TRUE(none.sortFields.isEmpty());
    EXPECT_EQ(none.captions.at(QStringLiteral("CLIENT_TEXT_FIELD1")), QStringLiteral("客户类别"));
    EXPECT_EQ(none.order.mid(0, 3), (QStringList{"CLIENT_ID", "CLIENT_NAME", "CLIENT_DATE_FIELD1"}));
    // A row naming no column of the list moves nothing, and a bad name is left out.
    const auto odd = buildClientColumns({{"NO_SUCH_COLUMN", "无", "String", "T", "20", "10", "3", ""},
                                         {"CLIENT_ID;DROP", "坏", "String", "T", "20", "10", "4", "是"}},
                                        false);
    EXPECT_FALSE(odd.order.contains(QStringLiteral("NO_SUCH_COLUMN")));
    EXPECT_FALSE(entry(odd, "CLIENT_ID;DROP"));
    EXPECT_TRUE(odd.sortFields.isEmpty());
}

TEST(ClientColumns, WritersLeaveTheMoneyToThePostings)
{
    qz::test::TempDatabase tmp;
    const qz::UpdateSql normal = qz::clients::clientUpdate();
    EXPECT_FALSE(normal.modifySql.join(' ').contains(QStringLiteral("CLIENT_OWE_MONEY")));
    EXPECT_FALSE(normal.insertSql.join(' ').contains(QStringLiteral("CLIENT_OWE_MONEY")));
    EXPECT_FALSE(normal.modifySql.join(' ').contains(QStringLiteral("CLIENT_REGION_NAME")));
    const QString status = qz::clients::statusUpdate().modifySql.join(' ');
    EXPECT_TRUE(status.contains(QStringLiteral("VERIFY_DATE = :VERIFY_DATE")));
    EXPECT_FALSE(status.contains(QStringLiteral("CLIENT_NAME")));
    EXPECT_TRUE(qz::clients::moneyUpdate().modifySql.join(' ').contains(QStringLiteral("OLD_CLIENT_REGION_ID")));
}

} // namespace
