// Named parameters and the decimals of amount kinds.
#include "QZFun.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Checks the named parameters kept in SYS_ID_TABLE and the decimals, rounding mode and tax kept
// for each kind in QZ_DECIMAL_TABLE. Tests write through SaveAutoId or plain SQL, then read back
// through out parameters. Rows are counted by direct SQL, because a doubled row could go unnoticed
// when only the value is read.
int rowsOf(const QString& key)
{
    return int(SqlNumber(DbName(), QStringLiteral("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = :K"),
                         {{QStringLiteral("K"), key}}));
}

TEST(NamedParams, SaveInsertsOnceThenUpdatesAndKeepsApostrophes)
{
    TempDatabase tdb;
    ScriptedSeam seam;
    const QString key = QStringLiteral("客户联系人员");
    // Filled beforehand, so the empty result proves that a missing name clears the caller's
    // variable.
    QString value = QStringLiteral("x");
    ReadAutoId(key, value);
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(rowsOf(key), 0); // reading creates no row

    EXPECT_TRUE(SaveAutoId(key, QStringLiteral("O'Brien's 联系人")));
    EXPECT_EQ(rowsOf(key), 1);
    ReadAutoId(key, value);
    EXPECT_EQ(value, QStringLiteral("O'Brien's 联系人"));

    // An existing row with an empty value is updated, not doubled.
    EXPECT_TRUE(SaveAutoId(key, QString()));
    // ReadAutoId gives empty text both for a missing row and for an empty value, so the choice
    // between insert and update must rest on the row itself.
    EXPECT_TRUE(SaveAutoId(key, QStringLiteral("联系人'")));
    EXPECT_EQ(rowsOf(key), 1);
    ReadAutoId(key, value);
    EXPECT_EQ(value, QStringLiteral("联系人'"));
    EXPECT_TRUE(seam.messages.empty());
}

TEST(NamedParams, SwitchIsOnOnlyForExactlyYes)
{
    TempDatabase tdb;
    // The stored text is compared as it is: "是" with a trailing space is off, and so is a name
    // that was never saved.
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"是", true}, {"否", false}, {"", false}, {"是 ", false}, {"yes", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveAutoId(QStringLiteral("产品编号"), QString::fromUtf8(c.stored)));
        EXPECT_EQ(AutoIdEnabled(QStringLiteral("产品编号")), c.on) << c.stored;
    }
    EXPECT_FALSE(AutoIdEnabled(QStringLiteral("没有这个参数")));
}

TEST(NamedParams, FailedSaveShowsThePromptAndReturnsFalse)
{
    TempDatabase tdb;
    ScriptedSeam seam;
    // A trigger refusing writes stands in for a store that cannot be written.
    qz::test::refuseWrites(qz::Database::get(DbName()), QStringLiteral("NO_WRITE"), QStringLiteral("INSERT"), QStringLiteral("SYS_ID_TABLE"));
    EXPECT_FALSE(SaveAutoId(QStringLiteral("员工编号"), QStringLiteral("是")));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("参数保存过程发生错误")});
    EXPECT_EQ(rowsOf(QStringLiteral("员工编号")), 0);
}

TEST(Decimals, SeededKindsMissingRowsAndEmptyColumns)
{
    TempDatabase tdb;
    int decimals = -1;
    QString mode, tax;
    for (const char* kind : {"产品销售单据", "产品销售单价", "库存产品金额", "库存产品单价"}) {
        DecimalSetting(QString::fromUtf8(kind), decimals, mode);
        EXPECT_EQ(decimals, 2) << kind;
        EXPECT_EQ(mode, QStringLiteral("四舍五入"));
        SellTax(QString::fromUtf8(kind), tax);
        EXPECT_EQ(MoneyToFloat(tax), 0);
        // MoneyToFloat reads empty text as 0 too, so this check tells a stored zero tax from none.
        EXPECT_FALSE(tax.isEmpty());
    }

    DecimalSetting(QStringLiteral("没有的种类"), decimals, mode);
    // A missing row falls back to one decimal and "四舍五入"; a row with NULL columns gives 0 decimals
    // and an empty mode instead, which RoundByMode treats as ordinary rounding.
    EXPECT_EQ(decimals, 1);
    EXPECT_EQ(mode, QStringLiteral("四舍五入"));
    SellTax(QStringLiteral("没有的种类"), tax);
    EXPECT_TRUE(tax.isEmpty());

    ASSERT_TRUE(ExecSql(DbName(), QStringLiteral("INSERT INTO QZ_DECIMAL_TABLE (FORM_NAME, DECIMAL_NUMBER, SET_ABANDON, "
                                                 "SELL_TAX) VALUES ('空的', NULL, NULL, NULL)")));
    DecimalSetting(QStringLiteral("空的"), decimals, mode);
    EXPECT_EQ(decimals, 0);
    EXPECT_TRUE(mode.isEmpty());
    SellTax(QStringLiteral("空的"), tax);
    EXPECT_TRUE(tax.isEmpty());

    ASSERT_TRUE(ExecSql(DbName(), QStringLiteral("UPDATE QZ_DECIMAL_TABLE SET DECIMAL_NUMBER = 2.6, SET_ABANDON = "
                                                 "'五舍六入', SELL_TAX = 17 WHERE FORM_NAME = '产品销售单据'")));
    DecimalSetting(QStringLiteral("产品销售单据"), decimals, mode);
    // 2.6 is rounded to 3, not cut to 2. This kind was read as 2 earlier in the test, so the
    // change shows up without a restart.
    EXPECT_EQ(decimals, 3);
    EXPECT_EQ(mode, QStringLiteral("五舍六入"));
    SellTax(QStringLiteral("产品销售单据"), tax);
    EXPECT_EQ(MoneyToFloat(tax), 17);
}

} // namespace
