// The bill-column builder: from definition rows to columns, find fields,
// prints, sort choices, captions and the list's field order, for the
// delivery list and for the variants of the owner-scoped bill lists.
#include "BillColumns.h"
#include "ClientFieldDefaults.h"
#include "DeliveryFieldDefaults.h"
#include "ListQueryCheck.h"
#include "TestSupport.h"
#include "TSelectClientSellForm.h"
#include "TSelectPrintTableForm.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace qz;
using namespace qz::deliveries;
using fielddefs::FieldDefinition;
using fielddefs::FieldDefinitions;

// "NAME" for a shown entry, "(NAME)" for a hidden one.
QStringList names(const BillColumns& c)
{
    // The list keeps the order of c.columns, so comparing it with an expected list fails when a
    // column moves, goes missing, appears twice or changes its visibility.
    QStringList out;
    for (const TFieldsData& f : c.columns)
        out << (f.Visible ? f.FieldName : QLatin1Char('(') + f.FieldName + QLatin1Char(')'));
    return out;
}

// Matches the exact field name and returns the first hit, or null when the column was not built.
// The pointer leads into c.columns, so it must not be used after that BillColumns is reassigned or
// destroyed; pass a named object, not a temporary.
const TFieldsData* entry(const BillColumns& c, const QString& name)
{
    for (const TFieldsData& f : c.columns)
        if (f.FieldName == name)
            return &f;
    return nullptr;
}

// The rows come in by value, so the caller's set stays whole and several cases can each drop a
// different row from it. A name that is not there leaves the rows as they were.
FieldDefinitions without(FieldDefinitions rows, const QString& name)
{
    std::erase_if(rows, [&](const FieldDefinition& d) { return d.fieldName == name; });
    return rows;
}

// The default lines with the money rows of the statistics windows' set.
FieldDefinitions linesWithMoney()
{
    FieldDefinitions rows = BillLineDefaultDefinitions();
    // The line rows only lend their captions: the builder shows this one's 产品金额 over the bill
    // column BILL_SELL_MONEY. Without the row that column is not built, as the default case of the
    // first test shows.
    rows.push_back({"NDETAIL_SELL_MONEY", "产品金额", "Float", "T", "0", "10", "8", ""});
    // Likewise the caption of BILL_SETAX_SHOULD_MONEY in the list, and of
    // NBILL_SELL_TAX_SHOULD_MONEY in the print of one bill.
    rows.push_back({"NDETAIL_SELL_TAX_SHOULD_MONEY", "应收金额", "Float", "T", "0", "10", "13", ""});
    return rows;
}

// These six close the column list whatever rows are dropped, in this order. The export test at the
// end counts on there being six.
const QStringList kAudit{"VERIFY_NAME", "VERIFY_DATE", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"};

TEST(BillColumns, WhatTheDefinitionsGive)
{
    const FieldDefinitions& header = BillHeaderDefaultDefinitions();
    FieldDefinitions byName = header;
    // Taken by position: the third default header row has to stay CLIENT_NAME, or the sort checks
    // at the end of this test fail. The change is made on a copy, so the cases below still see a
    // header without sort keys.
    byName[2].orderType = QStringLiteral("是"); // CLIENT_NAME a sort key
    // Inserted columns hang on an anchor row: the client columns behind BILL_ID, the money behind
    // BILL_DATE. When the anchor is not defined, its group is dropped, not moved to the end. The
    // kind entry follows a defined CLIENT_NAME and is missing when the name had to be inserted.
    const struct {
        const char* name;
        FieldDefinitions header, lines;
        QStringList columns;
    } cases[] = {
        {"the defaults: no money, the client columns hidden behind the number",
         header,
         BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "(CLIENT_ID)", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)",
                     "(CLIENT_PHONE)", "(CLIENT_ADD)", "BILL_DATE", "CLIENT_NAME", "(CLIENT_KIND_NAME)", "BILL_EMPLOYEE_NAME",
                     "BILL_TEXT_NOTE"}
             + kAudit},
        {"money behind the date, where the lines caption it",
         header,
         linesWithMoney(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "(CLIENT_ID)", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)",
                     "(CLIENT_PHONE)", "(CLIENT_ADD)", "BILL_DATE", "BILL_SELL_MONEY", "BILL_SETAX_SHOULD_MONEY", "CLIENT_NAME",
                     "(CLIENT_KIND_NAME)", "BILL_EMPLOYEE_NAME", "BILL_TEXT_NOTE"}
             + kAudit},
        {"no date: no money",
         without(header, "BILL_DATE"),
         linesWithMoney(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "(CLIENT_ID)", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)",
                     "(CLIENT_PHONE)", "(CLIENT_ADD)", "CLIENT_NAME", "(CLIENT_KIND_NAME)", "BILL_EMPLOYEE_NAME", "BILL_TEXT_NOTE"}
             + kAudit},
        {"no client name defined: it is inserted hidden, and no kind entry",
         without(header, "CLIENT_NAME"),
         BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "(CLIENT_ID)", "(CLIENT_NAME)", "(CLIENT_REGION_NAME)",
                     "(CLIENT_RELATION_NAME)", "(CLIENT_PHONE)", "(CLIENT_ADD)", "BILL_DATE", "BILL_EMPLOYEE_NAME", "BILL_TEXT_NOTE"}
             + kAudit},
        {"no number: nothing to insert the client behind",
         without(header, "BILL_ID"),
         BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_DATE", "CLIENT_NAME", "(CLIENT_KIND_NAME)", "BILL_EMPLOYEE_NAME", "BILL_TEXT_NOTE"}
             + kAudit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No options are passed, so this is the delivery list's default form: plain money, a bill
        // count, a kind entry and the client columns behind the number.
        const BillColumns built = buildBillColumns(c.header, c.lines, ClientDefaultDefinitions());
        EXPECT_EQ(names(built), c.columns);
        EXPECT_TRUE(built.sortCaptions.isEmpty()) << "the default header offers no sort";
        // Every column but the find-only kind entry prints, in both lists.
        QStringList printed;
        for (const TPrintFields& p : built.listPrints)
            printed << p.FieldName;
        QStringList expected = c.columns;
        // Hidden columns print too, so their marks are stripped: "(CLIENT_PHONE)" is expected as
        // "CLIENT_PHONE". The replacement works in place on the copy and leaves c.columns alone.
        expected.replaceInStrings(QRegularExpression("[()]"), {});
        // Does nothing in the cases that have no kind entry.
        expected.removeAll("CLIENT_KIND_NAME");
        EXPECT_EQ(printed, expected);
    }

    // The entries' settings.
    const BillColumns built = buildBillColumns(header, linesWithMoney(), ClientDefaultDefinitions());
    const TFieldsData* id = entry(built, "CLIENT_ID");
    ASSERT_TRUE(id);
    // Caption, find type and table alias are joined to be checked in one go: 客户编号, then T, then B.
    // The default header has no CLIENT_ID row, so the caption comes from the client definitions.
    EXPECT_EQ(id->Caption + id->FindType + id->TableAlias, "客户编号TB");
    EXPECT_TRUE(id->Required) << "a bill needs a client";
    EXPECT_EQ(built.clientCaptions.at("CLIENT_ID"), "客户编号");
    EXPECT_EQ(entry(built, "CLIENT_NAME")->FindType + entry(built, "CLIENT_NAME")->TableAlias, "TB") << "searched in the join";
    // Here BS is the find type alone, unlike the TB above, which is a type followed by an alias.
    EXPECT_EQ(entry(built, "CLIENT_PHONE")->FindType, "BS");
    EXPECT_TRUE(entry(built, "CLIENT_REGION_NAME")->FindType.isEmpty()) << "the tree filters the region";
    const TFieldsData* kind = entry(built, "CLIENT_KIND_NAME");
    EXPECT_EQ(kind->FindType + kind->FindValues + kind->TableAlias, "ESCLIENT_KIND_IDB");
    EXPECT_EQ(entry(built, "BILL_ID")->Footer, "@Count");
    EXPECT_EQ(entry(built, "STATUS")->FindValues, "未审核;已审核");
    const TFieldsData* money = entry(built, "BILL_SELL_MONEY");
    EXPECT_EQ(money->Caption + money->Footer, "产品金额@Sum");
    // Money cells are off unless the financial option is set; the ledger build below turns them on
    // for the same rows.
    EXPECT_FALSE(money->MoneyCells);
    EXPECT_EQ(built.billCaptions.at("BILL_DATE"), "单据日期");
    EXPECT_EQ(built.billCaptions.at("CLIENT_NAME"), "客户名称");
    // One bill prints its amounts shown positive; the list the stored ones.
    const auto printOf = [](const TPrintFieldsArray& prints, const QString& caption) {
        // Gives the first print with this caption as its field, a blank, its data set alias, then
        // "m" for Master and "d" for Detail. An unknown caption gives an empty string, which fails
        // the comparison instead of crashing.
        for (const TPrintFields& p : prints)
            if (p.DisplayName == caption)
                return p.FieldName + ' ' + p.DataSetAlias + (p.Master ? "m" : "") + (p.Detail ? "d" : "");
        return QString();
    };
    // Reads as alias D with both flags set. The same caption stands for another field in the bill
    // print below, which has alias M and the Master flag only, so the two print arrays cannot be
    // swapped.
    EXPECT_EQ(printOf(built.listPrints, "应收金额"), "BILL_SETAX_SHOULD_MONEY Dmd");
    EXPECT_EQ(printOf(built.billPrints, "应收金额"), "NBILL_SELL_TAX_SHOULD_MONEY Mm");

    // The financial format draws money in ledger cells.
    const BillColumns ledger = buildBillColumns(header, linesWithMoney(), ClientDefaultDefinitions(), {.financial = true});
    const TFieldsData* cells = entry(ledger, "BILL_SETAX_SHOULD_MONEY");
    EXPECT_TRUE(cells->MoneyCells);
    EXPECT_EQ(cells->MoneyCellCount, 11);
    EXPECT_EQ(cells->DisplayWidth, 21);

    // A client name marked as a sort key.
    const BillColumns sorted = buildBillColumns(byName, BillLineDefaultDefinitions(), ClientDefaultDefinitions());
    // sortCaptions and sortFields run in parallel: the caption at index 0 belongs to the field at
    // index 0.
    EXPECT_EQ(sorted.sortCaptions, QStringList{"客户名称"});
    EXPECT_EQ(sorted.sortFields, QStringList{"CLIENT_NAME"});
}

TEST(BillColumns, TheListFieldsFollowTheDate)
{
    // The line and client rows are empty, yet the money fields are in the order below: fieldOrder
    // names what the list reads, not which columns it shows.
    const QStringList arranged = buildBillColumns(BillHeaderDefaultDefinitions(), {}, {}).fieldOrder;
    EXPECT_EQ(arranged.mid(0, 13), (QStringList{"STATUS", "BILL_ID", "BILL_TYPE", "BILL_DATE", "CLIENT_ID", "CLIENT_NAME", "ORDER_ID",
                                                "BILL_SELL_COST_MONEY", "BILL_SELL_MONEY", "BILL_SELL_KICKBACK_MONEY",
                                                "BILL_SELL_SHOULD_MONEY", "BILL_SELL_TAX_MONEY", "BILL_SETAX_SHOULD_MONEY"}));
    // Without a date row there is nothing to arrange by, and the order falls back to
    // billListFields() unchanged.
    EXPECT_EQ(buildBillColumns(without(BillHeaderDefaultDefinitions(), "BILL_DATE"), {}, {}).fieldOrder, billListFields());
    // Arranging may only move names; none may be lost or added on the way.
    EXPECT_EQ(QSet<QString>(arranged.begin(), arranged.end()), QSet<QString>(billListFields().begin(), billListFields().end()));
}

// The list's own order is kept by hand; the bill table's declaration is the
// judge of what it must hold.
TEST(BillColumns, TheListReadsEveryColumnOfTheBillTable)
{
    test::TempDatabase tmp;
    // The select is built from the same field list that is passed beside it, so both are held
    // against the table together.
    test::ExpectListReadsItsTable(tmp.db(), QStringLiteral("QZ_SELL_MASTER_TABLE"), billListFields(), billListSelect(billListFields()));
}

TEST(BillColumns, ClientColumnsTheDefinitionsLackAndTheListsOfAnOwner)
{
    // No CLIENT_ID row: a hidden, searchable one is inserted with the client caption.
    FieldDefinitions clients = ClientDefaultDefinitions();
    // Relies on the first client row being CLIENT_ID. The unusual caption shows that the inserted
    // column takes its text from these rows and not from a built-in default.
    clients[0].displayName = QStringLiteral("户号");
    BillColumns built = buildBillColumns(BillHeaderDefaultDefinitions(), {}, clients);
    const TFieldsData* id = entry(built, "CLIENT_ID");
    ASSERT_TRUE(id);
    EXPECT_FALSE(id->Visible);
    EXPECT_EQ(id->Caption + id->FindType + id->TableAlias, "户号TB");
    EXPECT_EQ(built.clientCaptions.at("CLIENT_ID"), "户号");
    // A client column the client definitions do not caption is left out (the region has its own).
    built = buildBillColumns(BillHeaderDefaultDefinitions(), {}, without(ClientDefaultDefinitions(), "CLIENT_ADD"));
    EXPECT_FALSE(entry(built, "CLIENT_ADD"));
    EXPECT_TRUE(entry(built, "CLIENT_REGION_NAME"));
    // With no client rows the key has to be absent altogether, not present with an empty text.
    EXPECT_FALSE(buildBillColumns(BillHeaderDefaultDefinitions(), {}, {}).clientCaptions.count("CLIENT_ID"))
        << "no caption never blanks the program-wide one";

    // The bills of one order: the client number and name 30 wide behind the
    // date, before the money; the client's own columns searched by a hidden
    // entry over the client table; no kind entry, no count.
    FieldDefinitions header = BillHeaderDefaultDefinitions();
    // Now the header defines the number itself, so of the two insertedClients below only
    // CLIENT_NAME, dropped from the header in the call, is really inserted.
    header.push_back({"CLIENT_ID", "客户编号", "String", "T", "20", "13", "4", ""});
    BillColumnOptions ofOrder;
    // A defined client column then gets a second, hidden entry right behind it that does the
    // searching, and its own find type stays empty.
    ofOrder.clientSearchEntries = true;
    ofOrder.clientKindFind = false;
    ofOrder.countBillIds = false;
    ofOrder.insertedClients = QStringList{"CLIENT_ID", "CLIENT_NAME"};
    ofOrder.clientsBehind = "BILL_DATE";
    ofOrder.insertedClientWidth = 30;
    ofOrder.publishClientIdCaption = false;
    built = buildBillColumns(without(header, "CLIENT_NAME"), linesWithMoney(), ClientDefaultDefinitions(), ofOrder);
    // Both groups hang on the date: the inserted client name comes first, then the two money
    // columns, then the defined columns that follow.
    EXPECT_EQ(names(built).mid(0, 9),
              (QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "BILL_DATE", "(CLIENT_NAME)", "BILL_SELL_MONEY", "BILL_SETAX_SHOULD_MONEY",
                           "CLIENT_ID", "(A.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_ID )"}));
    EXPECT_TRUE(entry(built, "CLIENT_ID")->FindType.isEmpty());
    // Index 8 is the search entry, the last of the nine names compared above; entry() would need
    // its whole SQL text as the name.
    EXPECT_EQ(built.columns[8].FindType, "LS");
    EXPECT_EQ(entry(built, "CLIENT_NAME")->DisplayWidth, 30);
    EXPECT_TRUE(entry(built, "BILL_ID")->Footer.isEmpty());
    EXPECT_TRUE(built.clientCaptions.empty());
}

TEST(BillColumns, TheListsOfOneClientAndOfOneOrder)
{
    // The outer parentheses are the hidden mark that names() adds, not SQL. The field name itself
    // runs from "A.CLIENT_RECORD_ID" to "WHERE CLIENT_ID " with its trailing blank, and its "IN("
    // is still open.
    const QString idSearch = "(A.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_ID )";
    const QString nameSearch = "(A.CLIENT_RECORD_ID IN(SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_NAME )";
    FieldDefinitions withId = BillHeaderDefaultDefinitions();
    // Appended last, but its order value 4 decides the place: the column comes behind CLIENT_NAME
    // and before BILL_EMPLOYEE_NAME, as the two cases using withId expect.
    withId.push_back({"CLIENT_ID", "客户编号", "String", "T", "20", "13", "4", ""});
    const FieldDefinitions& header = BillHeaderDefaultDefinitions();
    const QStringList tail = QStringList{"BILL_EMPLOYEE_NAME", "BILL_TEXT_NOTE"} + kAudit;
    const QStringList clientsBehindNumber{"(CLIENT_ID)", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)", "(CLIENT_PHONE)",
                                          "(CLIENT_ADD)"};
    using qz::deliveries::SellOwner;
    // The owner decides the anchor: a client's list inserts behind BILL_ID, an order's behind
    // BILL_DATE. So a header without a date costs an order's list both its client and its money,
    // but a client's list only the money.
    const struct {
        const char* name;
        SellOwner kind;
        FieldDefinitions header, lines;
        QStringList columns;
    } cases[] = {
        {"a client's, the defaults: its columns hidden behind the number, its name searched by its own entry",
         SellOwner::Client, header, BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID"} + clientsBehindNumber + QStringList{"BILL_DATE", "CLIENT_NAME", nameSearch} + tail},
        {"an order's, the defaults: the number alone behind the date",
         SellOwner::Order, header, BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "BILL_DATE", "(CLIENT_ID)", "CLIENT_NAME", nameSearch} + tail},
        {"an order's with money: the client, then the money behind the date",
         SellOwner::Order, header, linesWithMoney(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "BILL_DATE", "(CLIENT_ID)", "BILL_SELL_MONEY", "BILL_SETAX_SHOULD_MONEY",
                     "CLIENT_NAME", nameSearch} + tail},
        {"a client's with the number defined: no second one",
         SellOwner::Client, withId, BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "(CLIENT_REGION_NAME)", "(CLIENT_RELATION_NAME)", "(CLIENT_PHONE)",
                     "(CLIENT_ADD)", "BILL_DATE", "CLIENT_NAME", nameSearch, "CLIENT_ID", idSearch} + tail},
        {"an order's with the number defined: nothing inserted",
         SellOwner::Order, withId, BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "BILL_DATE", "CLIENT_NAME", nameSearch, "CLIENT_ID", idSearch} + tail},
        {"an order's without the name defined: both hidden behind the date",
         SellOwner::Order, without(header, "CLIENT_NAME"), BillLineDefaultDefinitions(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "BILL_DATE", "(CLIENT_ID)", "(CLIENT_NAME)"} + tail},
        {"an order's without a date: no client, no money",
         SellOwner::Order, without(header, "BILL_DATE"), linesWithMoney(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "CLIENT_NAME", nameSearch} + tail},
        {"a client's without a date: the client behind the number, no money",
         SellOwner::Client, without(header, "BILL_DATE"), linesWithMoney(),
         QStringList{"STATUS", "BILL_TYPE", "BILL_ID"} + clientsBehindNumber + QStringList{"CLIENT_NAME", nameSearch} + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The financial format may change how money is drawn, never which columns there are, so
        // both runs expect the same list.
        for (const bool financial : {false, true}) {
            const BillColumns built =
                buildBillColumns(c.header, c.lines, ClientDefaultDefinitions(), qz::deliveries::ownerColumnOptions(c.kind, financial));
            EXPECT_EQ(names(built), c.columns);
            // The bills are counted under their type; the search entries are found by the text typed.
            EXPECT_EQ(entry(built, "BILL_TYPE")->Footer, "@Count");
            EXPECT_TRUE(entry(built, "BILL_ID")->Footer.isEmpty());
            for (const TFieldsData& f : built.columns) {
                if (f.FieldName.contains("IN(SELECT")) {
                    EXPECT_EQ(f.FindType, "LS");
                }
                // An exact match, because the search entries also contain these names inside their
                // SQL text.
                if (f.FieldName == "CLIENT_ID" || f.FieldName == "CLIENT_NAME") {
                    const bool defined = fielddefs::findDefinition(c.header, f.FieldName) != nullptr;
                    // A defined column leaves searching to its SQL entry. An inserted one has no
                    // such entry and is searched directly, hence T.
                    EXPECT_EQ(f.FindType, defined ? "" : "T") << f.FieldName.toStdString();
                    if (!defined) {
                        // The width of an inserted column follows the owner, 20 for a client and
                        // 30 for an order; defined columns are not checked here.
                        EXPECT_EQ(f.DisplayWidth, c.kind == SellOwner::Client ? 20 : 30);
                    }
                }
                if (f.FieldName.startsWith("BILL_SELL_MONEY")) {
                    EXPECT_EQ(f.MoneyCells, financial);
                    // A width of 0 is what the plain format leaves on the column; only the ledger
                    // cells set one.
                    EXPECT_EQ(f.DisplayWidth, financial ? 21 : 0);
                }
            }
            // Only a client's list makes its inserted number's caption program-wide.
            EXPECT_EQ(built.clientCaptions.count("CLIENT_ID"),
                      c.kind == SellOwner::Client && !fielddefs::findDefinition(c.header, "CLIENT_ID") ? 1u : 0u);
        }
    }
}

} // namespace

namespace {

// The list's Excel export has as many columns as the print fields name, not
// a fixed 48 (its totals: the delivery list's print test).
TEST(BillColumns, ExportColumnsGrowWithTheDefinitions)
{
    FieldDefinitions header = BillHeaderDefaultDefinitions();
    // The loop runs on the row count, not on i: the five default rows are filled up to 52 with 47
    // extra ones. Their order values start at 101, which puts them behind the default rows.
    for (int i = 1; header.size() < 52; ++i)
        header.push_back({QStringLiteral("BILL_EXTRA_%1").arg(i), QStringLiteral("附加%1").arg(i), QStringLiteral("String"), "T", "0",
                          "10", QString::number(100 + i), ""});
    const BillColumns built = buildBillColumns(header, linesWithMoney(), ClientDefaultDefinitions());
    const TExcelFieldArray columns = ExcelColumnsOf(built.listPrints);
    // The print fields come to 67: the 52 header rows, STATUS and BILL_TYPE, five hidden client
    // columns, two money columns and six audit columns.
    EXPECT_GT(columns.size(), 52U);
    EXPECT_EQ(columns.back().FieldName, QStringLiteral("EDIT_DATE"));
    // Seventh from the end, just before the six audit columns, stands the last extra row. Its
    // number is 52 less the five default header rows, so a new default row changes it to 46.
    EXPECT_EQ(columns[columns.size() - 7].FieldName, QStringLiteral("BILL_EXTRA_47"));
}

} // namespace
