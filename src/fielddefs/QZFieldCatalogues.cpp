// The employee, product and client column catalogues and the slot rules of a record kind.
#include "QZFieldCatalogues.h"

namespace qz::fielddefs {

namespace {

const QString kString = QStringLiteral("String");
const QString kFloat = QStringLiteral("Float");
const QString kDate = QStringLiteral("Date");
const QString kT = QStringLiteral("T");
const QString kDT = QStringLiteral("DT");
const QString kD = QStringLiteral("D");

// The user-definable columns of a record kind, in the dialog's order: texts
// ("1字符字段", PREFIX_TEXT_FIELD1, typed or from QZ_PREFIX_TEXT_FIELDn_TABLE),
// dates ("1日期字段", PREFIX_DATE_FIELD1) and numbers ("1数据字段", PREFIX_NUMBER_FIELD1).
void addFreeColumns(RecordKind& kind, const QString& prefix, int texts, int dates, int numbers)
{
    auto family = [&](int count, const QString& choice, const QString& family, const QString& type, int width,
                      int displayWidth, const QString& findType, InputMode mode, bool pickLists) {
        for (int n = 1; n <= count; ++n) {
            const QString column = prefix + family + QString::number(n);
            kind.catalogue.push_back({QString::number(n) + choice, column, type, width, displayWidth, findType, mode, 0,
                                      pickLists ? QStringLiteral("QZ_%1_TABLE").arg(column) : QString()});
        }
    };
    family(texts, QStringLiteral("字符字段"), QStringLiteral("_TEXT_FIELD"), kString, 50, 20, kT, InputMode::Free, true);
    family(dates, QStringLiteral("日期字段"), QStringLiteral("_DATE_FIELD"), kDate, 0, 10, kD, InputMode::Selected, false);
    family(numbers, QStringLiteral("数据字段"), QStringLiteral("_NUMBER_FIELD"), kFloat, 0, 10, kT, InputMode::Typed, false);
}

void addColumn(RecordKind& kind, const char* choice, const char* field, const QString& type, int width,
               int displayWidth, const QString& findType, InputMode mode, int onlySlot = 0, const QString& pickList = {})
{
    kind.catalogue.push_back({QString::fromUtf8(choice), QString::fromLatin1(field), type, width, displayWidth, findType,
                              mode, onlySlot, pickList});
}

} // namespace

const CatalogueColumn* RecordKind::column(const QString& fieldName) const
{
    for (const CatalogueColumn& c : catalogue)
        if (c.fieldName == fieldName)
            return &c;
    return nullptr;
}

const CatalogueColumn* RecordKind::choice(const QString& choiceText) const
{
    for (const CatalogueColumn& c : catalogue)
        if (c.choice == choiceText)
            return &c;
    return nullptr;
}

QStringList RecordKind::choices() const
{
    QStringList list;
    for (const CatalogueColumn& c : catalogue)
        if (c.listed)
            list.append(c.choice);
    return list;
}

QString RecordKind::fixedColumnOf(int slot) const
{
    for (const CatalogueColumn& c : catalogue)
        if (c.onlySlot != 0 && c.onlySlot == slot)
            return c.fieldName;
    return {};
}

bool RecordKind::isFixed(const QString& fieldName) const
{
    const CatalogueColumn* c = column(fieldName);
    return c && c->onlySlot != 0;
}

bool RecordKind::isFreeSlot(int slot) const
{
    return slot >= 1 && slot <= slotCount && fixedColumnOf(slot).isEmpty();
}

bool RecordKind::accepts(const QString& fieldName, int slot) const
{
    const CatalogueColumn* c = column(fieldName);
    if (!c)
        return false;
    return c->onlySlot != 0 ? slot == c->onlySlot : isFreeSlot(slot);
}

QString storedFindType(const CatalogueColumn& column, bool selectionInput)
{
    if (selectionInput && column.mode != InputMode::Typed && column.fieldType == kString)
        return kDT;
    return column.kind;
}

QString inputModeOf(const CatalogueColumn& column, const QString& findType)
{
    switch (column.mode) {
    case InputMode::Typed:
        return kTypedInput;
    case InputMode::Selected:
        return kSelectedInput;
    case InputMode::Free:
        break;
    }
    return findType == kDT || findType == kD ? kSelectedInput : kTypedInput;
}

const RecordKind& EmployeeKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");
        k.slotCount = 21;
        addFreeColumns(k, QStringLiteral("EMPLOYEE"), 12, 4, 6);
        addColumn(k, "编号字段", "EMPLOYEE_ID", kString, 20, 13, kT, InputMode::Typed, 1);
        addColumn(k, "名称字段", "EMPLOYEE_NAME", kString, 20, 20, kT, InputMode::Typed, 2);
        addColumn(k, "备注字段", "EMPLOYEE_TEXT_NOTE", kString, 160, 80, kT, InputMode::Typed, 21);
        return k;
    }();
    return kind;
}

const RecordKind& ProductKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE");
        k.slotCount = 25;
        addFreeColumns(k, QStringLiteral("ENDPRODUCT"), 6, 2, 2);
        addColumn(k, "产品编号字段", "ENDPRODUCT_ID", kString, 50, 20, kT, InputMode::Typed, 1);
        addColumn(k, "产品名称字段", "ENDPRODUCT_NAME", kString, 50, 20, kT, InputMode::Typed);
        addColumn(k, "产品规格字段", "ENDPRODUCT_STANDARD", kString, 50, 20, kT, InputMode::Typed);
        addColumn(k, "产品价格字段", "ENDPRODUCT_SELL_PRICE", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "1库存数量字段", "ENDPRODUCT_NUMBER", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "2库存数量字段", "ENDPRODUCT_NUMBER_NEW", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "产品单位字段", "ENDPRODUCT_UNIT", kString, 10, 10, kDT, InputMode::Selected, 0,
                  QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"));
        addColumn(k, "库存下限字段", "ENDPRODUCT_MIN_NUMBER", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "库存上限字段", "ENDPRODUCT_MAX_NUMBER", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "产品备注字段", "ENDPRODUCT_TEXT_NOTE", kString, 160, 80, kT, InputMode::Typed, 25);
        return k;
    }();
    return kind;
}

const RecordKind& QuotationKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_CENDPRODUCT_FIELD_TABLE");
        k.slotCount = 21;
        addFreeColumns(k, QStringLiteral("ENDPRODUCT"), 3, 1, 2);
        addColumn(k, "报价日期字段", "ENDPRODUCT_QUOTE_DATE", kDate, 10, 10, kD, InputMode::Selected, 1);
        // The quotation windows show the name only as typed text.
        addColumn(k, "产品名称字段", "ENDPRODUCT_NAME", kString, 50, 20, kT, InputMode::Typed);
        addColumn(k, "产品规格字段", "ENDPRODUCT_STANDARD", kString, 50, 20, kT, InputMode::Typed);
        addColumn(k, "产品价格字段", "ENDPRODUCT_QUOTE_PRICE", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "1产品数量字段", "ENDPRODUCT_QUOTE_NUMBER", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "2产品数量字段", "ENDPRODUCT_NUMBER_NEW", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "产品单位字段", "ENDPRODUCT_UNIT", kString, 10, 10, kT, InputMode::Selected, 0,
                  QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"));
        addColumn(k, "报价备注字段", "ENDPRODUCT_TEXT_NOTE", kString, 160, 80, kT, InputMode::Typed, 21);
        return k;
    }();
    return kind;
}

const RecordKind& ClientKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
        k.slotCount = 22;
        addFreeColumns(k, QStringLiteral("CLIENT"), 6, 3, 3);
        k.catalogue[5].width = 160; // the sixth text holds 160
        addColumn(k, "编号字段", "CLIENT_ID", kString, 20, 13, kT, InputMode::Typed, 1);
        addColumn(k, "名称字段", "CLIENT_NAME", kString, 50, 50, kT, InputMode::Typed, 2);
        addColumn(k, "电话字段", "CLIENT_PHONE", kString, 60, 20, kT, InputMode::Typed);
        addColumn(k, "地址字段", "CLIENT_ADD", kString, 120, 80, kT, InputMode::Typed, 21);
        addColumn(k, "备注字段", "CLIENT_TEXT_NOTE", kString, 160, 80, kT, InputMode::Typed, 22);
        addColumn(k, "联系人员字段", "CLIENT_RELATION_NAME", kString, 20, 20, kT, InputMode::Typed);
        addColumn(k, "主管员工字段", "CLIENT_EMPLOYEE_NAME", kString, 20, 20, kDT, InputMode::Selected);
        addColumn(k, "客户类别字段", "CLIENT_KIND_NAME", kString, 20, 20, kDT, InputMode::Selected);
        // Columns the dialog takes only when their text is typed exactly.
        auto typedOnly = [&k](const QString& choice, const QString& field, const QString& type, int width, int displayWidth,
                              const QString& findType, InputMode mode) {
            k.catalogue.push_back({choice, field, type, width, displayWidth, findType, mode, 0, {}, false});
        };
        typedOnly(QStringLiteral("4日期字段"), QStringLiteral("CLIENT_DATE_FIELD4"), kDate, 0, 10, kD, InputMode::Selected);
        for (int n = 7; n <= 12; ++n)
            typedOnly(QStringLiteral("%1字符字段").arg(n), QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n), kString, 50, 20, kT,
                      InputMode::Free);
        for (int n = 4; n <= 6; ++n)
            typedOnly(QStringLiteral("%1数据字段").arg(n), QStringLiteral("CLIENT_NUMBER_FIELD%1").arg(n), kFloat, 0, 10, kT,
                      InputMode::Typed);
        return k;
    }();
    return kind;
}

} // namespace qz::fielddefs
