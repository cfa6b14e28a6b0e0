// The order-header column builder: from the header and client definitions to
// columns, find fields, prints, sort choices and captions, for the order list
// and for the variants of the other order windows.
#include "ClientFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "OrderHeaderColumns.h"

#include <gtest/gtest.h>

namespace {

using namespace qz;
using namespace qz::orders;
using fielddefs::FieldDefinition;
using fielddefs::FieldDefinitions;

// "NAME" for a shown entry, "(NAME)" for a hidden one.
QStringList names(const OrderHeaderColumns& c)
{
    // Keeps the order of the columns, so one comparison with a name list checks presence, order
    // and visibility together. A hidden CLIENT_ID comes out as "(CLIENT_ID)" and differs from a
    // shown one.
    QStringList out;
    for (const TFieldsData& f : c.columns)
        out << (f.Visible ? f.FieldName : QLatin1Char('(') + f.FieldName + QLatin1Char(')'));
    return out;
}

// Returns the first column with that field name, as a reference into c.columns, so c must be a
// named object that outlives the result.
const TFieldsData& entry(const OrderHeaderColumns& c, const char* name)
{
    for (const TFieldsData& f : c.columns)
        if (f.FieldName == QLatin1String(name))
            return f;
    // A missing name records a failure without stopping the test. The static empty entry gives the
    // caller something valid to refer to, so the checks that follow compare default values.
    static const TFieldsData none;
    ADD_FAILURE() << "no entry " << name;
    return none;
}

// Takes the rows by value, so the caller's list stays whole. Every row with the name goes, and a
// name that is not there changes nothing.
FieldDefinitions without(FieldDefinitions rows, const char* name)
{
    std::erase_if(rows, [&](const FieldDefinition& d) { return d.fieldName == QLatin1String(name); });
    return rows;
}

// The tail of the expected column order: the nine names of kMoneyAndRest come first, then these
// six. All are written without parentheses, so each must also be visible.
const QStringList kAudit{"VERIFY_NAME", "VERIFY_DATE", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"};
const QStringList kMoneyAndRest{"ORDER_OUT_DATE",         "BILL_ORDER_MONEY",         "BILL_ORDER_KICKBACK_MONEY",
                                "BILL_OTAX_SHOULD_MONEY", "BILL_ORDER_ADVANCE_MONEY", "BILL_ORDER_PAY_MONEY",
                                "BILL_ORDER_OWE_MONEY",   "BILL_ORDER_EMPLOYEE_NAME", "BILL_ORDER_TEXT_NOTE"};

// The baseline for the other tests: built with no options, so it pins what the builder does by
// default.
TEST(OrderHeaderColumns, TheDefaultDefinitions)
{
    const OrderHeaderColumns c = buildOrderHeaderColumns(OrderHeaderDefaultDefinitions(), ClientDefaultDefinitions());
    // Ten names here, nine from kMoneyAndRest and six from kAudit make 25 columns. The three
    // hidden client entries stand between the order number and the date although the header
    // defaults do not define them.
    EXPECT_EQ(names(c), QStringList({"STATUS", "ORDER_ID", "(CLIENT_ID)", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)",
                                     "ORDER_DATE", "CLIENT_NAME", "(CLIENT_KIND_NAME)", "CLIENT_PHONE", "CLIENT_ADD"})
                            + kMoneyAndRest + kAudit);

    // A footer is either fixed text, as the total's caption under STATUS, or a marker: "@Count"
    // under the order number, "@Sum" under money. A column with no total has an empty footer.
    const TFieldsData& status = entry(c, "STATUS");
    EXPECT_EQ(status.FindValues, "未审核;已审核;已发货");
    EXPECT_EQ(status.Footer, "合计");
    EXPECT_TRUE(status.Required);
    EXPECT_EQ(entry(c, "ORDER_ID").Footer, "@Count");
    EXPECT_EQ(entry(c, "BILL_ORDER_OWE_MONEY").Footer, "@Sum");
    EXPECT_TRUE(entry(c, "ORDER_DATE").Footer.isEmpty());

    // Find kinds and aliases: the client through the join, the phone by its condition.
    const struct {
        const char* name;
        const char* find;
        const char* alias;
        int width;
        bool required;
    } fields[] = {
        {"CLIENT_ID", "T", "B", 30, true},         {"CLIENT_REGION_NAME", "", "", 20, false},
        {"CLIENT_RELATION_NAME", "", "", 20, false}, {"CLIENT_NAME", "T", "B", 20, false},
        {"CLIENT_PHONE", "BS", "B", 20, false},    {"CLIENT_ADD", "T", "B", 60, false},
        {"CLIENT_KIND_NAME", "ES", "B", 0, false}, {"ORDER_DATE", "D", "A", 10, false},
        {"VERIFY_DATE", "D", "A", 0, false},       {"EDIT_NAME", "T", "A", 0, false},
    };
    // The trace names the field in every failure. An empty find kind goes with an empty alias for
    // the added region and relation names, which are shown data but no find condition.
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        const TFieldsData& e = entry(c, f.name);
        EXPECT_EQ(e.FindType, QLatin1String(f.find));
        EXPECT_EQ(e.TableAlias, QLatin1String(f.alias));
        EXPECT_EQ(e.DisplayWidth, f.width);
        EXPECT_EQ(e.Required, f.required);
    }
    // FindValues has two uses: for STATUS it lists the choices, separated by semicolons, while for
    // the client kind it names the field CLIENT_KIND_ID.
    EXPECT_EQ(entry(c, "CLIENT_KIND_NAME").FindValues, "CLIENT_KIND_ID");
    EXPECT_EQ(entry(c, "CLIENT_KIND_NAME").Caption, "客户类别");

    // The one sort key of the defaults, through the client's alias.
    EXPECT_EQ(c.sortCaptions, QStringList{"客户地址"});
    EXPECT_EQ(c.sortFields, QStringList{"B.CLIENT_ADD"});

    // Both print lists: every entry but the client kind, in order.
    ASSERT_EQ(c.listPrints.size(), c.columns.size() - 1);
    // Both sizes are asserted before the loop because it indexes the two lists with one counter.
    // With 25 columns each print list has 24 entries.
    ASSERT_EQ(c.masterPrints.size(), c.listPrints.size());
    for (size_t i = 0; i < c.listPrints.size(); ++i) {
        EXPECT_NE(c.listPrints[i].FieldName, "CLIENT_KIND_NAME");
        EXPECT_EQ(c.listPrints[i].FieldName, c.masterPrints[i].FieldName);
        EXPECT_EQ(c.listPrints[i].DataSetAlias, "D");
        EXPECT_TRUE(c.listPrints[i].Detail);
        EXPECT_EQ(c.masterPrints[i].DataSetAlias, "M");
        EXPECT_TRUE(c.masterPrints[i].Master);
        EXPECT_FALSE(c.masterPrints[i].Detail);
    }
    // Index 1 is the order number because the print lists keep the column order and the entry left
    // out comes later.
    EXPECT_EQ(c.listPrints[1].DisplayName, "订单编号");

    EXPECT_EQ(c.orderCaptions, (std::map<QString, QString>{
                                   {"ORDER_ID", "订单编号"}, {"ORDER_DATE", "订单日期"}, {"CLIENT_NAME", "客户名称"}}));
    // Only the client number was added from the client definitions under a caption of its own. The
    // client name is defined by the header, so its caption is in orderCaptions instead.
    EXPECT_EQ(c.clientCaptions, (std::map<QString, QString>{{"CLIENT_ID", "客户编号"}}));
}

// Varies the header and client definitions separately, to show which client columns are added by
// the builder and which are left to the header.
TEST(OrderHeaderColumns, ClientColumnsByWhatTheDefinitionsHold)
{
    // Three rows are added to the defaults. The "是" that ends the CLIENT_ID row makes it a sort
    // key, as sortFields shows below; the other two rows end empty and add none.
    FieldDefinitions header = OrderHeaderDefaultDefinitions();
    header.push_back({"CLIENT_ID", "客户号", "String", "T", "20", "12", "6", "是"});
    header.push_back({"CLIENT_REGION_NAME", "区域", "String", "T", "20", "12", "7", ""});
    header.push_back({"BILL_ORDER_TEXT_FIELD1", "合同号", "String", "T", "50", "12", "17", ""});
    FieldDefinitions clientsWithoutId = without(ClientDefaultDefinitions(), "CLIENT_ID");
    const struct {
        const char* name;
        FieldDefinitions header, clients;
        QStringList behindNumber; // the entries between ORDER_ID and ORDER_DATE
        std::map<QString, QString> clientCaptions;
        bool kindFind;
    } cases[] = {
        {"no client definition at all: the built-in captions, no client kind",
         OrderHeaderDefaultDefinitions(),
         {},
         {"(CLIENT_ID)", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)"},
         {{"CLIENT_ID", "客户编号"}},
         false},
        {"a client table without the number: no number to find, its caption stored empty",
         OrderHeaderDefaultDefinitions(),
         clientsWithoutId,
         {"(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)"},
         {{"CLIENT_ID", ""}},
         true},
        {"the header defines the number and the region: only the contact added",
         header,
         ClientDefaultDefinitions(),
         {"(CLIENT_RELATION_NAME)"},
         {},
         true},
        {"the header defines no client name: the name added and shown",
         without(OrderHeaderDefaultDefinitions(), "CLIENT_NAME"),
         ClientDefaultDefinitions(),
         {"(CLIENT_ID)", "CLIENT_NAME", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)"},
         {{"CLIENT_ID", "客户编号"}, {"CLIENT_NAME", "客户名称"}},
         false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const OrderHeaderColumns c = buildOrderHeaderColumns(k.header, k.clients);
        const QStringList all = names(c);
        // Cuts out the names between the two fields. With the default header ORDER_ID is at 1 and
        // ORDER_DATE at 5, so mid(2, 3) gives the three added client entries.
        const qsizetype from = all.indexOf("ORDER_ID") + 1;
        EXPECT_EQ(all.mid(from, all.indexOf("ORDER_DATE") - from), k.behindNumber);
        EXPECT_EQ(c.clientCaptions, k.clientCaptions);
        // The name is looked up with its parentheses, so a client kind that became visible would
        // count as missing.
        EXPECT_EQ(all.contains("(CLIENT_KIND_NAME)"), k.kindFind);
    }

    const OrderHeaderColumns defined = buildOrderHeaderColumns(header, ClientDefaultDefinitions());
    // A number defined by the header is still found through the client's alias, but it is not
    // required, unlike the one the builder adds itself.
    EXPECT_EQ(entry(defined, "CLIENT_ID").TableAlias, "B");
    EXPECT_EQ(entry(defined, "CLIENT_ID").FindType, "T");
    EXPECT_FALSE(entry(defined, "CLIENT_ID").Required);
    EXPECT_EQ(entry(defined, "CLIENT_REGION_NAME").TableAlias, "A");
    EXPECT_TRUE(entry(defined, "CLIENT_REGION_NAME").FindType.isEmpty()); // the tree filters the region
    // The default key stays first and the header's new one follows it, both with the client's
    // alias.
    EXPECT_EQ(defined.sortFields, QStringList({"B.CLIENT_ADD", "B.CLIENT_ID"}));
    EXPECT_EQ(defined.orderCaptions.at("BILL_ORDER_TEXT_FIELD1"), "合同号");
}

TEST(OrderHeaderColumns, Variants)
{
    // Money in ledger cells: every "_MONEY" column, nothing else.
    const OrderHeaderColumns financial =
        buildOrderHeaderColumns(OrderHeaderDefaultDefinitions(), ClientDefaultDefinitions(), {.financial = true});
    for (const TFieldsData& f : financial.columns) {
        SCOPED_TRACE(f.FieldName.toStdString());
        // Comparing the flag with the name test on every column catches a money column left out as
        // well as another column wrongly given cells.
        const bool money = f.FieldName.contains(QLatin1String("_MONEY"));
        EXPECT_EQ(f.MoneyCells, money);
        if (money) {
            EXPECT_EQ(f.MoneyCellCount, 11);
            EXPECT_EQ(f.DisplayWidth, 21);
        }
    }

    // The orders of one client and the pickers: no count, a narrower added
    // number, every added client column hidden, plain sort keys.
    const OrderHeaderColumns one = buildOrderHeaderColumns(without(OrderHeaderDefaultDefinitions(), "CLIENT_NAME"),
                                                           ClientDefaultDefinitions(),
                                                           {.countOrderIds = false, .insertedClientIdWidth = 20,
                                                            .showInsertedClientName = false, .aliasedSortKeys = false});
    // Each check is the opposite of a default: the footer was "@Count", the width 30, the added
    // client name visible and the sort key "B.CLIENT_ADD".
    EXPECT_TRUE(entry(one, "ORDER_ID").Footer.isEmpty());
    EXPECT_EQ(entry(one, "CLIENT_ID").DisplayWidth, 20);
    EXPECT_FALSE(entry(one, "CLIENT_NAME").Visible);
    EXPECT_EQ(one.sortFields, QStringList{"CLIENT_ADD"});

    // The lists grow with the definitions.
    FieldDefinitions many = OrderHeaderDefaultDefinitions();
    // Sixty rows on top of the defaults, ordered 30 to 89, so they sort behind the default rows
    // without sharing a number among themselves.
    for (int i = 0; i < 60; ++i)
        many.push_back({QStringLiteral("EXTRA_%1").arg(i), QStringLiteral("附加%1").arg(i), "String", "T", "10", "10",
                        QString::number(30 + i), ""});
    const OrderHeaderColumns grown = buildOrderHeaderColumns(many, ClientDefaultDefinitions());
    EXPECT_GT(grown.columns.size(), 58U);
    // However many fields are defined, the audit columns still close the list, and the prints
    // still leave out just the client kind.
    EXPECT_EQ(grown.columns.back().FieldName, "EDIT_DATE");
    EXPECT_EQ(grown.listPrints.size(), grown.columns.size() - 1);
}

} // namespace
