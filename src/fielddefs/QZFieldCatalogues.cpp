// The employee, product, client, contact, affair, order and delivery column
// catalogues and the slot rules of a record kind.
#include "QZFieldCatalogues.h"

#include <initializer_list>

namespace qz::fielddefs {

namespace {

// Describes, for each kind of record, which columns a user may place in the numbered slots of its
// field table, and answers questions about them. Small helpers append rows to a RecordKind's
// catalogue, and one accessor per kind builds that object on its first call and returns the same
// const object from then on. The RecordKind methods search the catalogue by column name, choice
// text or slot, while the find type functions translate between a stored find type and typed or
// selected input. recordKindOf() leads from a table name to its kind. The accessors copy the
// strings below, so these must be constructed before the first accessor call.
const QString kString = QStringLiteral("String");
const QString kFloat = QStringLiteral("Float");
const QString kDate = QStringLiteral("Date");
// Find types as they are stored: inputModeOf() reads DT and D as selected input and T as typed
// input.
const QString kT = QStringLiteral("T");
const QString kDT = QStringLiteral("DT");
const QString kD = QStringLiteral("D");

// The user-definable columns of a record kind, in the dialog's order: texts
// ("1字符字段", PREFIX_TEXT_FIELD1, typed or from QZ_PREFIX_TEXT_FIELDn_TABLE),
// dates ("1日期字段", PREFIX_DATE_FIELD1) and numbers ("1数据字段", PREFIX_NUMBER_FIELD1).
void addFreeColumns(RecordKind& kind, const QString& prefix, int texts, int dates, int numbers)
{
    // Appends one numbered run of columns. With prefix ENDPRODUCT, the text family and n = 3, the
    // row gets the choice "3字符字段", the column ENDPRODUCT_TEXT_FIELD3 and the pick list
    // QZ_ENDPRODUCT_TEXT_FIELD3_TABLE. The inner parameter `family` hides the lambda's own name. A
    // count of 0 adds nothing.
    auto family = [&](int count, const QString& choice, const QString& family, const QString& type, int width,
                      int displayWidth, const QString& findType, InputMode mode, bool pickLists) {
        for (int n = 1; n <= count; ++n) {
            const QString column = prefix + family + QString::number(n);
            kind.catalogue.push_back({QString::number(n) + choice, column, type, width, displayWidth, findType, mode, 0,
                                      pickLists ? QStringLiteral("QZ_%1_TABLE").arg(column) : QString()});
        }
    };
    // The texts have to come first: ClientKind() and subRecordKind() later change them by index,
    // counting from catalogue[0].
    family(texts, QStringLiteral("字符字段"), QStringLiteral("_TEXT_FIELD"), kString, 50, 20, kT, InputMode::Free, true);
    family(dates, QStringLiteral("日期字段"), QStringLiteral("_DATE_FIELD"), kDate, 0, 10, kD, InputMode::Selected, false);
    family(numbers, QStringLiteral("数据字段"), QStringLiteral("_NUMBER_FIELD"), kFloat, 0, 10, kT, InputMode::Typed, false);
}

// Appends one named column. An onlySlot of 0 leaves the column to the free slots, any other value
// ties it to that slot. The choice is decoded as UTF-8 because it holds Chinese text, while column
// names are plain Latin-1.
void addColumn(RecordKind& kind, const char* choice, const char* field, const QString& type, int width,
               int displayWidth, const QString& findType, InputMode mode, int onlySlot = 0, const QString& pickList = {})
{
    kind.catalogue.push_back({QString::fromUtf8(choice), QString::fromLatin1(field), type, width, displayWidth, findType,
                              mode, onlySlot, pickList});
}

} // namespace

// Returns the first row with exactly this column name, or null for an unknown one, so callers have
// to test the result. The pointer leads into the catalogue and holds only as long as that is not
// changed; the kinds built here are const once returned.
const CatalogueColumn* RecordKind::column(const QString& fieldName) const
{
    for (const CatalogueColumn& c : catalogue)
        if (c.fieldName == fieldName)
            return &c;
    return nullptr;
}

// Unlike choices(), this does not look at `listed`, so a column kept out of the list is still
// found by its full text. For a client, "4日期字段" leads to CLIENT_DATE_FIELD4 although the list does
// not offer it.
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

// Names the column that has a slot to itself, or returns an empty string. The test against 0
// matters: without it, slot 0 would match the first column that has no slot of its own. A shared
// slot is passed over, so slot 1 of the quotation counts as having no fixed column.
QString RecordKind::fixedColumnOf(int slot) const
{
    for (const CatalogueColumn& c : catalogue)
        if (c.onlySlot != 0 && c.onlySlot == slot && !c.sharedSlot)
            return c.fieldName;
    return {};
}

// Also true for a column whose slot is shared, since that column still cannot go elsewhere. An
// unknown name gives false.
bool RecordKind::isFixed(const QString& fieldName) const
{
    const CatalogueColumn* c = column(fieldName);
    return c && c->onlySlot != 0;
}

// Slots count from 1. For products, 1 and 25 belong to the number and the note, so 2 to 24 are
// free, and 0 and 26 fail the range test.
bool RecordKind::isFreeSlot(int slot) const
{
    return slot >= 1 && slot <= slotCount && fixedColumnOf(slot).isEmpty();
}

// A tied column goes into its own slot and nowhere else; the others go into free slots.
// ENDPRODUCT_NAME is accepted in slot 5 of a product but not in 25, which the note holds. In a
// quotation, slot 1 accepts both the quote date and ENDPRODUCT_NAME, because the date merely
// shares it. Whether another row already uses the column or the slot is not checked here.
bool RecordKind::accepts(const QString& fieldName, int slot) const
{
    const CatalogueColumn* c = column(fieldName);
    if (!c)
        return false;
    return c->onlySlot != 0 ? slot == c->onlySlot : isFreeSlot(slot);
}

// Gives the find type to store for a column under typed or selected input. Selection changes the
// result for text columns alone: CLIENT_ADD becomes DT when selected and T when typed, while
// ORDER_DATE stays D and DETAIL_ORDER_NUMBER stays T either way.
QString storedFindType(const CatalogueColumn& column, bool selectionInput)
{
    if (selectionInput && column.mode != InputMode::Typed && column.fieldType == kString)
        return kDT;
    return column.kind;
}

// Turns a stored find type into one the column can really have. For Typed and Selected columns the
// stored value is ignored. A Free column keeps the selected type if that is what was stored, and
// anything else, an empty or unknown text included, reads as the typed one.
QString readFindType(const CatalogueColumn& column, const QString& findType)
{
    const QString typed = storedFindType(column, false), selected = storedFindType(column, true);
    switch (column.mode) {
    case InputMode::Typed:
        return typed;
    case InputMode::Selected:
        return selected;
    // Only Free columns reach the comparison after the switch. Where both types are equal, as for
    // BILL_ORDER_EMPLOYEE_NAME with DT, the stored text makes no difference.
    case InputMode::Free:
        break;
    }
    return findType == selected ? selected : typed;
}

// Goes through readFindType() first, so a stored value that does not fit the column cannot decide
// the mode. A date reads as D and therefore counts as selected even when its catalogue mode is
// Free.
QString inputModeOf(const CatalogueColumn& column, const QString& findType)
{
    const QString read = readFindType(column, findType);
    return read == kDT || read == kD ? kSelectedInput : kTypedInput;
}

// The static local is filled on the first call, and C++ guarantees that this happens once even
// with several threads; the other accessors work the same way. Slots 1, 2 and 21 are tied here,
// which leaves 3 to 20 free.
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

// The counts 6, 2 and 2 are repeated in the loops of the product designer's preview, so a further
// free column needs an editor there too.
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
        // Selected mode together with a text type makes this column read as DT whatever its row
        // has stored.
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
        // Tied to slot 1 but, through the flag set next, not its only possible holder: slots 1 to
        // 20 are all free for the other columns, and the note alone keeps 21 to itself.
        addColumn(k, "报价日期字段", "ENDPRODUCT_QUOTE_DATE", kDate, 10, 10, kD, InputMode::Selected, 1);
        // back() has to be the quote date, so no other column may be added between these two
        // lines.
        k.catalogue.back().sharedSlot = true;
        // The quotation windows show the name only as typed text.
        addColumn(k, "产品名称字段", "ENDPRODUCT_NAME", kString, 50, 20, kT, InputMode::Typed);
        addColumn(k, "产品规格字段", "ENDPRODUCT_STANDARD", kString, 50, 20, kT, InputMode::Typed);
        addColumn(k, "产品价格字段", "ENDPRODUCT_QUOTE_PRICE", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "1产品数量字段", "ENDPRODUCT_QUOTE_NUMBER", kFloat, 0, 10, kT, InputMode::Typed);
        addColumn(k, "2产品数量字段", "ENDPRODUCT_NUMBER_NEW", kFloat, 0, 10, kT, InputMode::Typed);
        // The kind is T here, but the column still reads as DT: in Selected mode readFindType()
        // asks storedFindType() for the selected type, which is DT for text.
        addColumn(k, "产品单位字段", "ENDPRODUCT_UNIT", kString, 10, 10, kT, InputMode::Selected, 0,
                  QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"));
        addColumn(k, "报价备注字段", "ENDPRODUCT_TEXT_NOTE", kString, 160, 80, kT, InputMode::Typed, 21);
        return k;
    }();
    return kind;
}

// Slots 1, 2, 21 and 22 are tied, 3 to 20 are free. The catalogue is built in two parts: the
// columns the dialog lists, then further numbered ones that can only be reached by name or by full
// choice text.
const RecordKind& ClientKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
        k.slotCount = 22;
        addFreeColumns(k, QStringLiteral("CLIENT"), 6, 3, 3);
        // Index 5 is CLIENT_TEXT_FIELD6 because addFreeColumns() puts the texts first and was
        // asked for six; with fewer texts, or another order, this would widen a different column.
        k.catalogue[5].width = 160; // the sixth text holds 160
        addColumn(k, "编号字段", "CLIENT_ID", kString, 20, 13, kT, InputMode::Typed, 1);
        addColumn(k, "名称字段", "CLIENT_NAME", kString, 50, 50, kT, InputMode::Typed, 2);
        addColumn(k, "电话字段", "CLIENT_PHONE", kString, 60, 20, kT, InputMode::Typed);
        // The address keeps the kind it is stored with (a pick list when seeded).
        addColumn(k, "地址字段", "CLIENT_ADD", kString, 120, 80, kT, InputMode::Free, 21);
        addColumn(k, "备注字段", "CLIENT_TEXT_NOTE", kString, 160, 80, kT, InputMode::Typed, 22);
        addColumn(k, "联系人员字段", "CLIENT_RELATION_NAME", kString, 20, 20, kT, InputMode::Typed);
        addColumn(k, "主管员工字段", "CLIENT_EMPLOYEE_NAME", kString, 20, 20, kDT, InputMode::Selected);
        addColumn(k, "客户类别字段", "CLIENT_KIND_NAME", kString, 20, 20, kDT, InputMode::Selected);
        // Columns the dialog takes only when their text is typed exactly.
        auto typedOnly = [&k](const QString& choice, const QString& field, const QString& type, int width, int displayWidth,
                              const QString& findType, InputMode mode) {
            // The closing false clears `listed`, so choices() leaves the column out while choice()
            // and column() still find it. The empty pick list sets these texts apart from the
            // first six, which name a table each.
            k.catalogue.push_back({choice, field, type, width, displayWidth, findType, mode, 0, {}, false});
        };
        // The numbering goes on where addFreeColumns(k, "CLIENT", 6, 3, 3) stopped: date 4, texts
        // 7 to 12 and numbers 4 to 6. Raising those counts without moving these starts would enter
        // a column twice, and the searches would then return the listed row.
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

namespace {

// The contact and affair catalogues differ in their prefix alone.
RecordKind subRecordKind(const QString& prefix)
{
    RecordKind k;
    // TRUCK gives SYS_CLIENT_TRUCK_FIELD_TABLE, and DEMAND gives SYS_CLIENT_DEMAND_FIELD_TABLE.
    k.table = QStringLiteral("SYS_CLIENT_%1_FIELD_TABLE").arg(prefix);
    k.slotCount = 21;
    addFreeColumns(k, prefix, 12, 4, 4);
    // Replaces the table names set by addFreeColumns(), for example QZ_TRUCK_TEXT_FIELD3_TABLE by
    // QZ_CTRUCK_TEXT_FIELD3_TABLE. The 12 has to equal the number of texts requested above, or the
    // loop would miss some texts or write into the date rows.
    for (int n = 1; n <= 12; ++n) // their pick lists carry a "C" before the prefix
        k.catalogue[size_t(n - 1)].pickListTable = QStringLiteral("QZ_C%1_TEXT_FIELD%2_TABLE").arg(prefix).arg(n);
    auto add = [&](const QString& choice, const QString& suffix, int width, int displayWidth, int onlySlot) {
        k.catalogue.push_back(
            {choice, prefix + suffix, kString, width, displayWidth, kT, InputMode::Typed, onlySlot, {}});
    };
    // Number and name have no slot of their own, unlike in the employee and client kinds; the note
    // in 21 is the one tied column, so 1 to 20 are free.
    add(QStringLiteral("编号字段"), QStringLiteral("_ID"), 60, 13, 0);
    add(QStringLiteral("名称字段"), QStringLiteral("_NAME"), 160, 13, 0);
    add(QStringLiteral("备注字段"), QStringLiteral("_TEXT_NOTE"), 160, 80, 21);
    return k;
}

} // namespace

const RecordKind& ContactKind()
{
    static const RecordKind kind = subRecordKind(QStringLiteral("TRUCK"));
    return kind;
}

const RecordKind& AffairKind()
{
    static const RecordKind kind = subRecordKind(QStringLiteral("DEMAND"));
    return kind;
}

namespace {

// Bill columns as the field dialogs offer them: choice, column, type,
// widths and kind.
struct BillColumn {
    const char* choice;
    const char* field;
    // type and findType are references to the string constants at the top, which outlive each
    // list; the strings are copied when addColumn() builds the catalogue row.
    const QString& type;
    int width, displayWidth;
    const QString& findType;
    int onlySlot = 0;
};

// Bill columns are all Free, so the stored find type decides between typing and selecting wherever
// the column allows both. That is the case for texts of kind T; numbers always read as T, dates as
// D and texts of kind DT as DT.
void addBillColumns(RecordKind& kind, std::initializer_list<BillColumn> columns)
{
    for (const BillColumn& c : columns)
        addColumn(kind, c.choice, c.field, c.type, c.width, c.displayWidth, c.findType, InputMode::Free, c.onlySlot);
}

// The client's columns of every bill header.
void addClientColumns(RecordKind& kind)
{
    // CLIENT_NAME has kind DT, so it reads as selected in every bill, while the other client
    // columns here read as typed unless DT was stored.
    addBillColumns(kind, {{"客户名称字段", "CLIENT_NAME", kString, 50, 20, kDT},
                          {"客户编号字段", "CLIENT_ID", kString, 20, 13, kT},
                          {"客户电话字段", "CLIENT_PHONE", kString, 60, 20, kT},
                          {"客户地址字段", "CLIENT_ADD", kString, 160, 80, kT},
                          {"客户区域字段", "CLIENT_REGION_NAME", kString, 20, 20, kT}});
}

// The line number and the product's columns of every bill line.
void addProductColumns(RecordKind& kind)
{
    // None of these is tied to a slot, not even the line number, so a bill line may show them in
    // any order or leave them out.
    addBillColumns(kind, {{"排列序号字段", "DETAIL_RECORD_ID", kFloat, 0, 5, kT},
                          {"产品编号字段", "ENDPRODUCT_ID", kString, 50, 20, kT},
                          {"产品名称字段", "ENDPRODUCT_NAME", kString, 50, 20, kT},
                          {"产品规格字段", "ENDPRODUCT_STANDARD", kString, 50, 20, kT},
                          {"产品单位字段", "ENDPRODUCT_UNIT", kString, 10, 10, kT}});
}

// The user-definable columns of a bill, last in its list: "n附加字符字段"
// (prefix_TEXT_FIELDn, picked from the table `pickLists` names, the fourth
// one 160 wide), "n附加日期字段" and "n附加数据字段".
void addBillExtras(RecordKind& kind, const QString& prefix, int texts, int dates, int numbers,
                   const QString& pickLists = QStringLiteral("QZ_%1_TABLE"))
{
    auto add = [&](int n, const char* choice, const char* family, const QString& type, int width, int displayWidth,
                   const QString& findType, bool picked) {
        const QString column = prefix + QLatin1String(family) + QString::number(n);
        // The pattern's %1 takes the whole column name. BILL_ORDER_TEXT_FIELD1 gives
        // QZ_BILL_ORDER_TEXT_FIELD1_TABLE by default, and with the delivery header's pattern
        // BILL_TEXT_FIELD1 gives QZ_SELL_BILL_TEXT_FIELD1_TABLE.
        kind.catalogue.push_back({QString::number(n) + QString::fromUtf8(choice), column, type, width, displayWidth, findType,
                                  InputMode::Free, 0, picked ? pickLists.arg(column) : QString()});
    };
    // The wider fourth text appears just in the two bill headers, which ask for four; the bill
    // lines ask for two.
    for (int n = 1; n <= texts; ++n)
        add(n, "附加字符字段", "_TEXT_FIELD", kString, n == 4 ? 160 : 50, n == 4 ? 60 : 20, kT, true);
    for (int n = 1; n <= dates; ++n)
        add(n, "附加日期字段", "_DATE_FIELD", kDate, 0, 10, kD, false);
    for (int n = 1; n <= numbers; ++n)
        add(n, "附加数据字段", "_NUMBER_FIELD", kFloat, 0, 10, kT, false);
}

} // namespace

// Number, date and note are tied to 1, 2 and 21, which leaves 3 to 20 free. The order of the calls
// is the order in which choices() offers the columns.
const RecordKind& OrderHeaderKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_ORDER_MASTER_FIELD_TABLE");
        k.slotCount = 21;
        addBillColumns(k, {{"单据编号字段", "ORDER_ID", kString, 20, 13, kT, 1},
                           {"单据日期字段", "ORDER_DATE", kDate, 0, 10, kD, 2},
                           {"交货日期字段", "ORDER_OUT_DATE", kDate, 0, 10, kD},
                           {"交货时间字段", "ORDER_OUT_TIME", kDate, 0, 10, kD}});
        addClientColumns(k);
        addBillColumns(k, {{"产品金额字段", "BILL_ORDER_MONEY", kFloat, 0, 10, kT},
                           {"优惠金额字段", "BILL_ORDER_KICKBACK_MONEY", kFloat, 0, 10, kT},
                           {"实售金额字段", "BILL_ORDER_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"纳税金额字段", "BILL_ORDER_TAX_MONEY", kFloat, 0, 10, kT},
                           {"应收金额字段", "BILL_OTAX_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"预付金额字段", "BILL_ORDER_ADVANCE_MONEY", kFloat, 0, 10, kT},
                           {"发货金额字段", "BILL_ORDER_OUT_MONEY", kFloat, 0, 10, kT},
                           {"已付金额字段", "BILL_ORDER_PAY_MONEY", kFloat, 0, 10, kT},
                           {"未付金额字段", "BILL_ORDER_OWE_MONEY", kFloat, 0, 10, kT},
                           {"经办人员字段", "BILL_ORDER_EMPLOYEE_NAME", kString, 20, 10, kDT},
                           {"单据备注字段", "BILL_ORDER_TEXT_NOTE", kString, 160, 80, kT, 21}});
        addBillExtras(k, QStringLiteral("BILL_ORDER"), 4, 2, 2);
        return k;
    }();
    return kind;
}

// Only the note is tied, to 21. DETAIL_ORDER_NUMBER is an ordinary free column as far as the
// catalogue goes, so nothing here insists that it be chosen.
const RecordKind& OrderLineKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_ORDER_DETAIL_FIELD_TABLE");
        k.slotCount = 21;
        addProductColumns(k);
        addBillColumns(k, {{"1产品数量字段", "DETAIL_ORDER_NUMBER", kFloat, 0, 10, kT},
                           {"2产品数量字段", "DETAIL_ORDER_NUMBER_NEW", kFloat, 0, 10, kT},
                           {"产品价格字段", "DETAIL_ORDER_PRICE", kFloat, 0, 10, kT},
                           {"产品金额字段", "DETAIL_ORDER_MONEY", kFloat, 0, 10, kT},
                           {"优惠折扣字段", "DETAIL_OKICKBACK_RATE", kFloat, 0, 10, kT},
                           {"优惠金额字段", "DETAIL_OKICKBACK_MONEY", kFloat, 0, 10, kT},
                           {"实售价格字段", "DETAIL_REAL_ORDER_PRICE", kFloat, 0, 10, kT},
                           {"实售金额字段", "DETAIL_ORDER_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"纳税比率字段", "DETAIL_ORDER_TAX_RATE", kFloat, 0, 10, kT},
                           {"纳税金额字段", "DETAIL_ORDER_TAX_MONEY", kFloat, 0, 10, kT},
                           {"应付金额字段", "DETAIL_OTAX_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"1交货数量字段", "DETAIL_OUT_NUMBER", kFloat, 0, 10, kT},
                           {"2交货数量字段", "DETAIL_OUT_NUMBER_NEW", kFloat, 0, 10, kT},
                           {"产品备注字段", "ORDER_NOTE", kString, 160, 80, kT, 21}});
        addBillExtras(k, QStringLiteral("ORDER"), 2, 1, 2);
        return k;
    }();
    return kind;
}

// ORDER_ID is the delivery's reference to an order here: it is of kind DT and may stand in any
// free slot, whereas in the order header the same column name has kind T and is tied to slot 1.
const RecordKind& DeliveryHeaderKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_SELL_MASTER_FIELD_TABLE");
        k.slotCount = 21;
        addBillColumns(k, {{"单据编号字段", "BILL_ID", kString, 20, 13, kT, 1},
                           {"单据日期字段", "BILL_DATE", kDate, 0, 10, kD, 2},
                           {"订单编号字段", "ORDER_ID", kString, 20, 13, kDT}});
        addClientColumns(k);
        // The amounts are the signed values the delivery windows show (a
        // return bill's positive), not the stored columns.
        addBillColumns(k, {{"产品金额字段", "NBILL_SELL_MONEY", kFloat, 0, 10, kT},
                           {"优惠金额字段", "NBILL_SELL_KICKBACK_MONEY", kFloat, 0, 10, kT},
                           {"实售金额字段", "NBILL_SELL_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"纳税金额字段", "NBILL_SELL_TAX_MONEY", kFloat, 0, 10, kT},
                           {"应收金额字段", "NBILL_SELL_TAX_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"经办人员字段", "BILL_EMPLOYEE_NAME", kString, 20, 10, kDT},
                           {"单据备注字段", "BILL_TEXT_NOTE", kString, 160, 80, kT, 21}});
        addBillExtras(k, QStringLiteral("BILL"), 4, 2, 2, QStringLiteral("QZ_SELL_%1_TABLE"));
        return k;
    }();
    return kind;
}

// Prices and rates keep their plain column names, while quantities and amounts use the N... ones;
// a name without the N would not be found by column().
const RecordKind& DeliveryLineKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_SELL_DETAIL_FIELD_TABLE");
        k.slotCount = 21;
        addProductColumns(k);
        // N...: the signed quantities and amounts the delivery windows show.
        addBillColumns(k, {{"1产品数量字段", "NDETAIL_SELL_NUMBER", kFloat, 0, 10, kT},
                           {"2产品数量字段", "NDETAIL_SELL_NUMBER_NEW", kFloat, 0, 10, kT},
                           {"产品价格字段", "DETAIL_SELL_PRICE", kFloat, 0, 10, kT},
                           {"产品金额字段", "NDETAIL_SELL_MONEY", kFloat, 0, 10, kT},
                           {"优惠折扣字段", "DETAIL_SELL_KICKBACK_RATE", kFloat, 0, 10, kT},
                           {"优惠金额字段", "NDETAIL_SELL_KICKBACK_MONEY", kFloat, 0, 10, kT},
                           {"实售价格字段", "DETAIL_REAL_SELL_PRICE", kFloat, 0, 10, kT},
                           {"实售金额字段", "NDETAIL_SELL_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"纳税比率字段", "DETAIL_SELL_TAX_RATE", kFloat, 0, 10, kT},
                           {"纳税金额字段", "NDETAIL_SELL_TAX_MONEY", kFloat, 0, 10, kT},
                           {"应付金额字段", "NDETAIL_SELL_TAX_SHOULD_MONEY", kFloat, 0, 10, kT},
                           {"产品备注字段", "SELL_NOTE", kString, 160, 80, kT, 21}});
        addBillExtras(k, QStringLiteral("SELL"), 2, 1, 2);
        return k;
    }();
    return kind;
}

// The payment number and date are not tied, unlike the number and date of the bill headers; slots
// 1 to 20 are free and the note holds 21.
const RecordKind& ReceiptKind()
{
    static const RecordKind kind = [] {
        RecordKind k;
        k.table = QStringLiteral("SYS_SELL_PAY_MONEY_FIELD_TABLE");
        k.slotCount = 21;
        addFreeColumns(k, QStringLiteral("SELL_PAY"), 4, 2, 3);
        addColumn(k, "付款编号字段", "SELL_PAY_ID", kString, 20, 16, kT, InputMode::Typed);
        addColumn(k, "付款日期字段", "SELL_PAY_DATE", kDate, 0, 10, kD, InputMode::Selected);
        // Free mode has no effect on a number: storedFindType() returns T for both inputs, so the
        // amount always reads as typed.
        addColumn(k, "付款金额字段", "SELL_PAY_MONEY", kFloat, 0, 10, kT, InputMode::Free);
        addColumn(k, "人员字段", "SELL_PAY_EMPLOYEE_NAME", kString, 20, 20, kDT, InputMode::Selected);
        addColumn(k, "备注字段", "SELL_PAY_TEXT_NOTE", kString, 160, 80, kT, InputMode::Typed, 21);
        return k;
    }();
    return kind;
}

// Finds the kind whose table name matches exactly, upper and lower case included, and returns null
// for any other name. Building the list calls every accessor, so the first call creates all eleven
// kinds. A new kind has to be entered here as well, or its table will not be recognised. The
// pointers lead to static objects and must not be deleted.
const RecordKind* recordKindOf(const QString& table)
{
    for (const RecordKind* kind : {&EmployeeKind(), &ProductKind(), &QuotationKind(), &ClientKind(), &ContactKind(), &AffairKind(),
                                   &OrderHeaderKind(), &OrderLineKind(), &DeliveryHeaderKind(), &DeliveryLineKind(), &ReceiptKind()})
        if (kind->table == table)
            return kind;
    return nullptr;
}

} // namespace qz::fielddefs
