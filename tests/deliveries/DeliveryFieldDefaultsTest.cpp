// The default delivery field definitions: an empty table gets exactly its
// rows, a table with any row is left as it is.
#include "DeliveryBook.h"
#include "DeliveryFieldDefaults.h"

namespace {

using namespace deliverytest;

using Seeds = DeliveryBook;

QString rowsOf(const fielddefs::FieldDefinitions& rows)
{
    QStringList out;
    for (const fielddefs::FieldDefinition& d : rows)
        out << QStringList{d.fieldName, d.displayName, d.fieldType, d.findType, d.width, d.displayWidth, d.order, d.orderType}.join(',');
    return out.join('\n');
}

TEST_F(Seeds, AnEmptyTableGetsItsRowsAndAnyRowKeepsATable)
{
    const struct {
        const QString& table;
        const char* expected;
    } cases[] = {
        {kBillHeaderFieldTable, "BILL_ID,单据编号,String,T,20,10,1,\n"
                                "BILL_DATE,单据日期,Date,D,0,10,2,\n"
                                "CLIENT_NAME,客户名称,String,DT,20,20,3,\n"
                                "BILL_EMPLOYEE_NAME,经办人员,String,DT,20,10,5,\n"
                                "BILL_TEXT_NOTE,备注,String,T,160,80,21,"},
        // The product's name, standard and unit typed, as the entry window places them.
        {kBillLineFieldTable, "DETAIL_RECORD_ID,序号,Float,T,0,5,1,\n"
                              "ENDPRODUCT_ID,产品编号,String,DT,50,20,2,\n"
                              "ENDPRODUCT_NAME,产品名称,String,T,50,20,3,\n"
                              "ENDPRODUCT_STANDARD,产品规格,String,T,30,20,4,\n"
                              "ENDPRODUCT_UNIT,单位,String,T,10,4,5,\n"
                              "NDETAIL_SELL_NUMBER,产品数量,Float,T,0,10,6,\n"
                              "SELL_NOTE,备注,String,T,160,80,21,"},
    };
    SeedBillDefinitions(db());
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(fielddefs::loadDefinitions(db(), c.table)), QString::fromUtf8(c.expected)) << c.table.toStdString();
    EXPECT_TRUE(CheckBillQuantityDefinition(fielddefs::loadDefinitions(db(), kBillLineFieldTable)));
    EXPECT_TRUE(seam.texts().isEmpty());

    // One row of any kind, even one the defaults do not hold, keeps a table as it is.
    for (const auto& c : cases) {
        db().exec(QStringLiteral("DELETE FROM ") + c.table);
        db().exec(QStringLiteral("INSERT INTO ") + c.table +
                  QStringLiteral(" (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_ORDER) VALUES ('SELL_TEXT_FIELD1', '颜色', 7)"));
    }
    EXPECT_FALSE(SeedBillHeaderDefinitions(db()));
    EXPECT_FALSE(SeedBillLineDefinitions(db()));
    for (const auto& c : cases)
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + c.table), 1);
    // Without the delivered quantity the user is told; the work goes on.
    EXPECT_FALSE(CheckBillQuantityDefinition(fielddefs::loadDefinitions(db(), kBillLineFieldTable)));
    EXPECT_EQ(seam.texts(), QStringList{"产品数量字段必须选择: 1产品数量字段"});
}

TEST_F(Seeds, TheReceiptsOfOneClientPickTheProductColumnsAndTheFirstSeederDecides)
{
    EXPECT_TRUE(SeedBillLineDefinitions(db(), orders::DeliveryLineDefaults::Picked));
    EXPECT_EQ(rowsOf(fielddefs::loadDefinitions(db(), kBillLineFieldTable)),
              QStringLiteral("DETAIL_RECORD_ID,序号,Float,T,0,5,1,\n"
                             "ENDPRODUCT_ID,产品编号,String,DT,50,20,2,\n"
                             "ENDPRODUCT_NAME,产品名称,String,DT,50,20,3,\n"
                             "ENDPRODUCT_STANDARD,产品规格,String,DT,30,20,4,\n"
                             "ENDPRODUCT_UNIT,单位,String,DT,10,4,5,\n"
                             "NDETAIL_SELL_NUMBER,产品数量,Float,T,0,10,6,\n"
                             "SELL_NOTE,备注,String,T,160,80,21,"));
    EXPECT_FALSE(SeedBillLineDefinitions(db()));
    EXPECT_EQ(count("SELECT count(*) FROM SYS_SELL_DETAIL_FIELD_TABLE WHERE FIELD_FIND_TYPE = 'DT'"), 4);
}

} // namespace
