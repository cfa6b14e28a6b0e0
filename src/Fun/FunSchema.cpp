#include "QZSchema.h"
#include "QZColumnTypes.h"

#include <QString>
#include <QVariant>

namespace qz {

// Tables of this folder.
void declareFunSchema(SchemaRegistry& registry)
{
    // Named parameters: one row per key.
    registry.addTable(TableDef(QStringLiteral("SYS_ID_TABLE"))
                          .col(QStringLiteral("NAME_ID"), columntypes::text(40), QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("AUTO_ID"), columntypes::text(100))
                          .key({QStringLiteral("NAME_ID")}));

    // Decimals, rounding and tax per amount kind; a new book starts with the
    // four kinds the program reads.
    TableDef decimals(QStringLiteral("QZ_DECIMAL_TABLE"));
    decimals.col(QStringLiteral("FORM_NAME"), columntypes::text(60), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("DECIMAL_NUMBER"), columntypes::kFloat)
        .col(QStringLiteral("SET_ABANDON"), columntypes::text(10))
        .col(QStringLiteral("SELL_TAX"), columntypes::kFloat)
        .col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate)
        .key({QStringLiteral("FORM_NAME")});
    for (const char* kind : {"产品销售单据", "产品销售单价", "库存产品金额", "库存产品单价"})
        decimals.seed({QString::fromUtf8(kind), 2, QStringLiteral("四舍五入"), 0, QVariant(), QVariant(), QVariant(),
                       QVariant()});
    registry.addTable(std::move(decimals));
}

} // namespace qz
