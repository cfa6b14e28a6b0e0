// The employee and product catalogues: input kinds and pick lists per column,
// the slots each column may take, and default rows that keep the invariants.
#include "ClientFieldDefaults.h"
#include "ClientSubRecords.h"
#include "DeliveryFieldDefaults.h"
#include "EmployeeFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "ProductFieldDefaults.h"
#include "QuotationRecord.h"
#include "ReceiptFieldDefaults.h"
#include "QZFieldCatalogues.h"
#include "QZFieldDefinitions.h"
#include "QZSchema.h"

#include <gtest/gtest.h>

#include <set>

using namespace qz::fielddefs;

namespace {

// One column's expected values. The kind is held by reference, so it must outlive the table of
// cases. Where typed and selected are equal, the chosen mode makes no difference to what is
// stored: EMPLOYEE_DATE_FIELD4 gives "D" for both. An empty pickList means that the column must
// have no pick table.
struct KindCase {
    const RecordKind& kind;
    const char* column;
    const char* typed;    // stored kind with "直接输入"
    const char* selected; // stored kind with "选择输入"
    const char* pickList;
    // Derived from the typed kind alone, yet not necessarily "直接输入": ENDPRODUCT_UNIT stores "DT"
    // even when typed, and a date stores "D", so both open as "选择输入".
    const char* firstMode; // the mode the dialog shows for the typed kind
};

TEST(FieldCatalogues, InputKindsPerColumn)
{
    // Comes before the loop because the pick list check there looks the tables up in the
    // SchemaRegistry.
    qz::declareSchemas();
    const RecordKind& e = EmployeeKind();
    const RecordKind& p = ProductKind();
    const KindCase cases[] = {
        {e, "EMPLOYEE_TEXT_FIELD1", "T", "DT", "QZ_EMPLOYEE_TEXT_FIELD1_TABLE", "直接输入"},
        {e, "EMPLOYEE_TEXT_FIELD12", "T", "DT", "QZ_EMPLOYEE_TEXT_FIELD12_TABLE", "直接输入"},
        {e, "EMPLOYEE_DATE_FIELD4", "D", "D", "", "选择输入"},
        {e, "EMPLOYEE_NUMBER_FIELD6", "T", "T", "", "直接输入"},
        {e, "EMPLOYEE_ID", "T", "T", "", "直接输入"},
        {e, "EMPLOYEE_NAME", "T", "T", "", "直接输入"},
        {e, "EMPLOYEE_TEXT_NOTE", "T", "T", "", "直接输入"},
        {p, "ENDPRODUCT_TEXT_FIELD6", "T", "DT", "QZ_ENDPRODUCT_TEXT_FIELD6_TABLE", "直接输入"},
        {p, "ENDPRODUCT_DATE_FIELD2", "D", "D", "", "选择输入"},
        {p, "ENDPRODUCT_NUMBER_FIELD2", "T", "T", "", "直接输入"},
        {p, "ENDPRODUCT_UNIT", "DT", "DT", "QZ_ENDPRODUCT_UNIT_TABLE", "选择输入"},
        {p, "ENDPRODUCT_STANDARD", "T", "T", "", "直接输入"},
        {p, "ENDPRODUCT_SELL_PRICE", "T", "T", "", "直接输入"},
        {p, "ENDPRODUCT_MAX_NUMBER", "T", "T", "", "直接输入"},
        {p, "ENDPRODUCT_TEXT_NOTE", "T", "T", "", "直接输入"},
    };
    for (const KindCase& c : cases) {
        const CatalogueColumn* column = c.kind.column(c.column);
        // The lines below dereference the column, so a name without a catalogue entry has to end
        // the test here instead of crashing it.
        ASSERT_TRUE(column) << c.column;
        EXPECT_EQ(storedFindType(*column, false), c.typed) << c.column;
        EXPECT_EQ(storedFindType(*column, true), c.selected) << c.column;
        EXPECT_EQ(column->pickListTable, c.pickList) << c.column;
        EXPECT_EQ(inputModeOf(*column, c.typed), c.firstMode) << c.column;
        if (!column->pickListTable.isEmpty()) {
            EXPECT_TRUE(qz::SchemaRegistry::instance().table(column->pickListTable)) << c.column;
        }
    }
    // A free text column shows the mode it was stored with.
    EXPECT_EQ(inputModeOf(*e.column("EMPLOYEE_TEXT_FIELD3"), "DT"), "选择输入");
}

TEST(FieldCatalogues, ChoicesAndWidths)
{
    const RecordKind& e = EmployeeKind();
    // An ASSERT because the next checks index by position: with 25 entries, mid(22) returns the
    // entries at 22, 23 and 24, the last three.
    ASSERT_EQ(e.catalogue.size(), 25u);
    EXPECT_EQ(e.choices().first(), "1字符字段");
    EXPECT_EQ(e.choices().mid(22), (QStringList{"编号字段", "名称字段", "备注字段"}));
    EXPECT_EQ(e.choice("3数据字段")->fieldName, "EMPLOYEE_NUMBER_FIELD3");
    EXPECT_EQ(e.choice("编号字段")->displayWidth, 13);
    EXPECT_EQ(e.column("EMPLOYEE_TEXT_NOTE")->width, 160);

    const RecordKind& p = ProductKind();
    EXPECT_EQ(p.choices(), (QStringList{"1字符字段", "2字符字段", "3字符字段", "4字符字段", "5字符字段", "6字符字段",
                                        "1日期字段", "2日期字段", "1数据字段", "2数据字段", "产品编号字段", "产品名称字段",
                                        "产品规格字段", "产品价格字段", "1库存数量字段", "2库存数量字段", "产品单位字段",
                                        "库存下限字段", "库存上限字段", "产品备注字段"}));
    EXPECT_EQ(p.choice("产品单位字段")->width, 10);
    EXPECT_EQ(p.choice("1日期字段")->fieldType, "Date");
    EXPECT_EQ(p.choice("产品编号字段")->width, 50);
    // The product catalogue calls its number "产品编号字段". A choice is found by its whole caption, so
    // the employee's shorter "编号字段" must find nothing here.
    EXPECT_FALSE(p.choice("编号字段"));
}

// One question to RecordKind::accepts(). Slots count from 1; the table also asks for 0 and for 26,
// one past the last product slot, which must be refused like a wrong slot.
struct SlotRule {
    const RecordKind& kind;
    const char* column;
    int slot;
    bool accepted;
};

TEST(FieldCatalogues, FixedAndFreeSlots)
{
    const RecordKind& e = EmployeeKind();
    const RecordKind& p = ProductKind();
    const RecordKind& q = QuotationKind();
    // The cases probe both edges of a range. An employee text column is taken in 3 and 20 but not
    // in 2 or 21, which belong to the name and the note. The product name is taken in 2 and 24 but
    // not in 1 or 25.
    const SlotRule rules[] = {
        // The quote date stands only in slot 1, which takes other columns too.
        {q, "ENDPRODUCT_QUOTE_DATE", 1, true}, {q, "ENDPRODUCT_QUOTE_DATE", 3, false}, {q, "ENDPRODUCT_TEXT_FIELD1", 1, true},
        {q, "ENDPRODUCT_TEXT_NOTE", 1, false},
        {e, "EMPLOYEE_ID", 1, true},          {e, "EMPLOYEE_ID", 3, false},        {e, "EMPLOYEE_NAME", 2, true},
        {e, "EMPLOYEE_NAME", 1, false},       {e, "EMPLOYEE_TEXT_NOTE", 21, true}, {e, "EMPLOYEE_TEXT_NOTE", 20, false},
        {e, "EMPLOYEE_TEXT_FIELD1", 3, true}, {e, "EMPLOYEE_TEXT_FIELD1", 20, true}, {e, "EMPLOYEE_TEXT_FIELD1", 2, false},
        {e, "EMPLOYEE_TEXT_FIELD1", 21, false}, {e, "EMPLOYEE_DATE_FIELD1", 0, false}, {e, "COMPANY_DEPT_NAME", 2, false},
        {p, "ENDPRODUCT_ID", 1, true},        {p, "ENDPRODUCT_ID", 2, false},      {p, "ENDPRODUCT_NAME", 2, true},
        {p, "ENDPRODUCT_NAME", 24, true},     {p, "ENDPRODUCT_NAME", 1, false},    {p, "ENDPRODUCT_NAME", 25, false},
        {p, "ENDPRODUCT_TEXT_NOTE", 25, true}, {p, "ENDPRODUCT_UNIT", 26, false},
    };
    for (const SlotRule& r : rules)
        EXPECT_EQ(r.kind.accepts(r.column, r.slot), r.accepted) << r.column << " in " << r.slot;
    // Accepting a column does not reserve the slot for it. Employee slot 2 is reserved for the
    // name, while product slot 2 takes the name but stays free, so its fixed column is empty.
    EXPECT_EQ(e.fixedColumnOf(2), "EMPLOYEE_NAME");
    EXPECT_EQ(p.fixedColumnOf(2), "");
    EXPECT_EQ(e.slotCount, 21);
    EXPECT_EQ(p.slotCount, 25);
}

// The default rows keep the invariants: each catalogue column in a slot it
// may take with the catalogue's type, unique display names within the limits.
TEST(FieldCatalogues, DefaultRowsKeepTheInvariants)
{
    const std::pair<const RecordKind*, const FieldDefinitions*> sets[] = {
        {&EmployeeKind(), &qz::EmployeeDefaultDefinitions()},
        {&ProductKind(), &qz::ProductDefaultDefinitions()},
    };
    for (const auto& [kind, rows] : sets) {
        // Declared inside the loop, so uniqueness is required within one record kind only.
        // insert().second turns false on the first repeated column or caption.
        std::set<QString> names, captions;
        for (const FieldDefinition& d : *rows) {
            EXPECT_TRUE(names.insert(d.fieldName).second) << d.fieldName.toStdString();
            EXPECT_TRUE(captions.insert(d.displayName).second) << d.fieldName.toStdString();
            EXPECT_TRUE(isValidDisplayName(d.displayName)) << d.fieldName.toStdString();
            const CatalogueColumn* c = kind->column(d.fieldName);
            // Placed after the name checks: this row still needs a unique column, a unique caption
            // and a valid display name. Only the catalogue, slot and kind checks below are skipped
            // for it.
            if (d.fieldName == QLatin1String("COMPANY_DEPT_NAME"))
                continue; // the staff list's department: a list column only
            ASSERT_TRUE(c) << d.fieldName.toStdString();
            EXPECT_TRUE(kind->accepts(d.fieldName, d.order.toInt())) << d.fieldName.toStdString();
            EXPECT_EQ(d.fieldType, c->fieldType) << d.fieldName.toStdString();
            EXPECT_TRUE(d.findType == storedFindType(*c, false) || d.findType == storedFindType(*c, true))
                << d.fieldName.toStdString();
        }
    }
}

// Every seeded row of every record kind is read with the kind it is stored
// with, so the windows place what the table says and an OK that keeps the
// dialog's choices keeps the row as it is.
TEST(FieldCatalogues, EverySeededKindIsReadAsStored)
{
    using qz::orders::DeliveryLineDefaults;
    // The delivery line kind stands here twice, because its defaults come in a typed and a picked
    // set and both must read back unchanged.
    const std::pair<const RecordKind*, const FieldDefinitions*> sets[] = {
        {&EmployeeKind(), &qz::EmployeeDefaultDefinitions()},
        {&ProductKind(), &qz::ProductDefaultDefinitions()},
        {&ClientKind(), &qz::ClientDefaultDefinitions()},
        {&ContactKind(), &qz::clients::ContactModule().defaults},
        {&AffairKind(), &qz::clients::AffairModule().defaults},
        {&QuotationKind(), &qz::quotations::QuotationDefaultDefinitions()},
        {&OrderHeaderKind(), &qz::OrderHeaderDefaultDefinitions()},
        {&OrderLineKind(), &qz::OrderLineDefaultDefinitions()},
        {&DeliveryHeaderKind(), &qz::BillHeaderDefaultDefinitions()},
        {&DeliveryLineKind(), &qz::BillLineDefaultDefinitions(DeliveryLineDefaults::Typed)},
        {&DeliveryLineKind(), &qz::BillLineDefaultDefinitions(DeliveryLineDefaults::Picked)},
        {&ReceiptKind(), &qz::ReceiptDefaultDefinitions()},
    };
    for (const auto& [kind, rows] : sets)
        for (const FieldDefinition& d : *rows)
            if (const CatalogueColumn* c = kind->column(d.fieldName)) {
                // Compares the kind as read with the kind as stored. A row whose column is not in
                // the catalogue is passed over by the condition above.
                EXPECT_EQ(readFindType(*c, d.findType), d.findType) << kind->table.toStdString() << ' ' << d.fieldName.toStdString();
            }
    // A kind the column cannot be stored with reads as the catalogue's.
    const RecordKind& e = EmployeeKind();
    // For a text column an empty kind or "D" falls back to "T". A date column turns "T" into "D",
    // and a number column turns "DT" into "T". CLIENT_ADD, by contrast, keeps "DT".
    EXPECT_EQ(readFindType(*e.column("EMPLOYEE_TEXT_FIELD1"), ""), "T");
    EXPECT_EQ(readFindType(*e.column("EMPLOYEE_TEXT_FIELD1"), "D"), "T");
    EXPECT_EQ(readFindType(*e.column("EMPLOYEE_DATE_FIELD1"), "T"), "D");
    EXPECT_EQ(readFindType(*e.column("EMPLOYEE_NUMBER_FIELD1"), "DT"), "T");
    EXPECT_EQ(readFindType(*ClientKind().column("CLIENT_ADD"), "DT"), "DT");
    EXPECT_EQ(inputModeOf(*ClientKind().column("CLIENT_ADD"), "DT"), "选择输入");
}

} // namespace
