// The receipt-column builder: the list's columns from the default
// definitions, the three other receipt windows as its options, defined
// client columns, sort keys, the ledger format and lists longer than 48.
#include "ReceiptColumns.h"
#include "ListQueryCheck.h"
#include "ReceiptFieldDefaults.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace qz::receipts;
using qz::fielddefs::FieldDefinitions;

// Keeps the columns' own order and any duplicates, so comparing the result with an expected list
// checks sequence and count as well as membership.
QStringList names(const TFieldsDataArray& columns)
{
    QStringList out;
    for (const TFieldsData& f : columns)
        out << f.FieldName;
    return out;
}

// The same projection for the print list, which has its own element type and may hold fields that
// are not columns, such as the refund.
QStringList names(const TPrintFieldsArray& prints)
{
    QStringList out;
    for (const TPrintFields& p : prints)
        out << p.FieldName;
    return out;
}

// Finds a column by its exact field name, the first one if there are several. The reference points
// into `built.columns`, so `built` must outlive it; don't pass a temporary and keep the result.
const TFieldsData& entry(const ReceiptColumns& built, const char* name)
{
    const auto it = std::find_if(built.columns.begin(), built.columns.end(),
                                 [name](const TFieldsData& f) { return f.FieldName == QLatin1String(name); });
    // A missing column throws the name looked for, which gtest reports as a failure of that test;
    // without this check the next line would dereference end().
    if (it == built.columns.end())
        throw std::runtime_error(name);
    return *it;
}

// The six fields that close every expected column and print list below. Their order matters, since
// the lists are compared as whole sequences.
const QStringList kAudit{"VERIFY_NAME", "VERIFY_DATE", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"};

TEST(ReceiptColumns, TheListFromTheDefaultDefinitions)
{
    // The empty second argument means no client definitions, and the options are left at their
    // defaults; the test below changes those options.
    const ReceiptColumns built = buildReceiptColumns(qz::ReceiptDefaultDefinitions(), {});
    EXPECT_EQ(names(built.columns), QStringList({"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "SELL_PAY_TEXT_FIELD1", "SELL_PAY_MONEY",
                                                 "CLIENT_ID", "CLIENT_NAME", "CLIENT_REGION_NAME", "SELL_PAY_EMPLOYEE_NAME",
                                                 "SELL_PAY_TEXT_NOTE"})
                                        + kAudit);
    // The refund is printed right behind the amount, never a column.
    EXPECT_EQ(names(built.listPrints), QStringList({"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "SELL_PAY_TEXT_FIELD1", "SELL_PAY_MONEY",
                                                    "SELL_RETURN_MONEY", "CLIENT_ID", "CLIENT_NAME", "CLIENT_REGION_NAME",
                                                    "SELL_PAY_EMPLOYEE_NAME", "SELL_PAY_TEXT_NOTE"})
                                           + kAudit);
    // Index 5 follows from the list just checked: STATUS is 0, SELL_PAY_MONEY is 4 and the refund
    // comes next. A print field added in front of it moves this index too.
    EXPECT_EQ(built.listPrints.at(5).DisplayName, QStringLiteral("退款金额"));

    EXPECT_EQ(entry(built, "STATUS").Footer, QStringLiteral("合计"));
    EXPECT_EQ(entry(built, "STATUS").FindValues, QStringLiteral("未审核;已审核"));
    EXPECT_EQ(entry(built, "SELL_PAY_ID").Footer, QStringLiteral("@Count"));
    EXPECT_EQ(entry(built, "SELL_PAY_MONEY").Footer, QStringLiteral("@Sum"));
    // The counterpart of the ledger check further down, where `financial` is set and the same
    // column turns to money cells.
    EXPECT_FALSE(entry(built, "SELL_PAY_MONEY").MoneyCells);
    // The client added behind the amount: the number hidden, the name shown,
    // both searched through the join; the region printed only.
    for (const auto& [name, caption, visible, find] :
         {std::tuple{"CLIENT_ID", "客户编号", false, "T"}, std::tuple{"CLIENT_NAME", "客户名称", true, "T"},
          std::tuple{"CLIENT_REGION_NAME", "客户区域", false, ""}}) {
        SCOPED_TRACE(name);
        const TFieldsData& f = entry(built, name);
        EXPECT_EQ(f.Caption, QString::fromUtf8(caption));
        EXPECT_EQ(f.Visible, visible);
        EXPECT_EQ(f.FindType, QString::fromLatin1(find));
    }
    // B is the alias that the query in ReceiptBook.h gives the joined client table; A is the
    // receipt itself.
    EXPECT_EQ(entry(built, "CLIENT_NAME").TableAlias, QStringLiteral("B"));

    // The query lists the client's name and number behind the date, so the
    // grid shows the name there.
    EXPECT_EQ(built.fieldOrder.mid(0, 9), QStringList({"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "CLIENT_NAME", "CLIENT_ID",
                                                       "SELL_PAY_TEXT_FIELD1", "SELL_PAY_MONEY", "SELL_PAY_EMPLOYEE_NAME",
                                                       "SELL_PAY_TEXT_NOTE"}));
    // Only presence is checked: the refund has to be in the field order although the grid has no
    // column for it, because the print list uses it.
    EXPECT_TRUE(built.fieldOrder.contains(QStringLiteral("SELL_RETURN_MONEY")));
    EXPECT_EQ(built.receiptCaptions.at(QStringLiteral("SELL_PAY_ID")), QStringLiteral("收款编号"));
    EXPECT_EQ(built.clientCaptions.at(QStringLiteral("CLIENT_NAME")), QStringLiteral("客户名称"));
    // Sort keys come from definitions whose `orderType` is set to "是"; the later tests set that
    // mark themselves to get any.
    EXPECT_TRUE(built.sortCaptions.isEmpty());
}

TEST(ReceiptColumns, TheOtherReceiptWindowsAreOptions)
{
    // Each case names only the options that differ, so "one order" keeps the default refund and
    // still prints it, while the other two switch it off. `prints` leaves out the audit fields,
    // which the loop adds, and `orderHead` is just the start of the field order.
    const struct {
        const char* window;
        ReceiptColumnOptions options;
        QStringList prints;
        QStringList orderHead;
    } cases[] = {
        {"one order",
         {.clients = ReceiptClients::Hidden, .countedColumn = {}, .aliasedSortKeys = false},
         {"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "SELL_PAY_TEXT_FIELD1", "SELL_PAY_MONEY", "SELL_RETURN_MONEY", "CLIENT_ID",
          "CLIENT_NAME", "CLIENT_REGION_NAME", "SELL_PAY_EMPLOYEE_NAME", "SELL_PAY_TEXT_NOTE"},
         {"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "CLIENT_ID", "CLIENT_NAME"}},
        {"one client",
         {.clients = ReceiptClients::Hidden, .refund = false, .countedColumn = {}, .aliasedSortKeys = false},
         {"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "SELL_PAY_TEXT_FIELD1", "SELL_PAY_MONEY", "CLIENT_ID", "CLIENT_NAME",
          "CLIENT_REGION_NAME", "SELL_PAY_EMPLOYEE_NAME", "SELL_PAY_TEXT_NOTE"},
         {"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "CLIENT_ID", "CLIENT_NAME"}},
        {"read-only",
         {.clients = ReceiptClients::PrintedOnly, .refund = false, .countedColumn = QStringLiteral("SELL_PAY_RECORD_ID"),
          .aliasedSortKeys = false},
         {"STATUS", "CLIENT_ID", "CLIENT_NAME", "SELL_PAY_ID", "SELL_PAY_DATE", "SELL_PAY_TEXT_FIELD1", "SELL_PAY_MONEY",
          "SELL_PAY_EMPLOYEE_NAME", "SELL_PAY_TEXT_NOTE"},
         {"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "SELL_PAY_TEXT_FIELD1"}},
    };
    FieldDefinitions definitions = qz::ReceiptDefaultDefinitions();
    // Index 0 is SELL_PAY_ID, as the sort field expected below shows. STATUS leads the columns but
    // does not come from this list. Reordering the default definitions means changing this index.
    definitions[0].orderType = QStringLiteral("是");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const ReceiptColumns built = buildReceiptColumns(definitions, {}, c.options);
        EXPECT_EQ(names(built.listPrints), c.prints + kAudit);
        // Compares only as many names as the case lists, five or four, so later fields may change
        // without failing here.
        EXPECT_EQ(built.fieldOrder.mid(0, c.orderHead.size()), c.orderHead);
        EXPECT_EQ(entry(built, "SELL_PAY_ID").Footer, QString()); // no count there
        // With `aliasedSortKeys` off the key is the bare field name; the next test leaves the
        // option alone and gets "A." and "B." in front.
        EXPECT_EQ(built.sortFields, QStringList{"SELL_PAY_ID"});
        for (const TFieldsData& f : built.columns) // no client column is shown or searched
            if (f.FieldName.startsWith(QLatin1String("CLIENT_"))) {
                EXPECT_FALSE(f.Visible) << f.FieldName.toStdString();
                EXPECT_TRUE(f.FindType.isEmpty()) << f.FieldName.toStdString();
            }
        // Matters most for "one order", where the refund is printed and still must not become a
        // column.
        EXPECT_FALSE(names(built.columns).contains(QStringLiteral("SELL_RETURN_MONEY")));
    }
}

TEST(ReceiptColumns, DefinedClientsSortKeysLedgerAndLongLists)
{
    FieldDefinitions definitions = qz::ReceiptDefaultDefinitions();
    // The index relies on the order of the default definitions, like the one in the test above.
    definitions[1].orderType = QStringLiteral("是"); // SELL_PAY_DATE
    definitions.push_back({"CLIENT_NAME", "往来单位", "String", "T", "50", "40", "7", "是"});
    definitions.push_back({"CLIENT_PHONE", "电话", "String", "T", "60", "20", "8", ""});
    const FieldDefinitions clients{{"CLIENT_NAME", "客户全称", "String", "T", "50", "30", "1", ""},
                                   {"CLIENT_KIND_NAME", "客户类别", "String", "T", "20", "20", "2", ""}};
    // CLIENT_NAME is now defined twice, by the receipt as "往来单位" and by the client as "客户全称". The
    // checks below expect the receipt's caption to win.
    const ReceiptColumns built = buildReceiptColumns(definitions, clients, {.financial = true});

    // The defined name is searched through the join and brings the client
    // kind; no second name is added, and no number without its caption.
    const QStringList columns = names(built.columns);
    EXPECT_EQ(columns.count(QStringLiteral("CLIENT_NAME")), 1);
    EXPECT_FALSE(columns.contains(QStringLiteral("CLIENT_ID")));
    // The key must exist with an empty caption; that empty caption is why no CLIENT_ID column is
    // added.
    EXPECT_EQ(built.clientCaptions.at(QStringLiteral("CLIENT_ID")), QString());
    const TFieldsData& name = entry(built, "CLIENT_NAME");
    EXPECT_EQ(name.Caption, QStringLiteral("往来单位"));
    EXPECT_EQ(name.TableAlias, QStringLiteral("B"));
    EXPECT_EQ(name.DisplayWidth, 20);
    EXPECT_EQ(name.FindType, QStringLiteral("T"));
    // If CLIENT_NAME were missing, indexOf would give -1 and this would read column 0, so the
    // comparison fails instead of running out of range.
    EXPECT_EQ(columns.at(columns.indexOf(QStringLiteral("CLIENT_NAME")) + 1), QStringLiteral("CLIENT_KIND_NAME"));
    EXPECT_EQ(entry(built, "CLIENT_KIND_NAME").FindType, QStringLiteral("ES"));
    EXPECT_FALSE(names(built.listPrints).contains(QStringLiteral("CLIENT_KIND_NAME")));
    // Unlike the name, this defined client field gets no search type, even though it too starts
    // with CLIENT_.
    EXPECT_TRUE(entry(built, "CLIENT_PHONE").FindType.isEmpty());
    // A defined name keeps its own place in the query.
    EXPECT_GT(built.fieldOrder.indexOf(QStringLiteral("CLIENT_NAME")), built.fieldOrder.indexOf(QStringLiteral("SELL_PAY_EMPLOYEE_NAME")));

    // The two sort lists run in parallel: entry 0 is the date in both, entry 1 the client name.
    // Each field carries the alias of the table it is read from.
    EXPECT_EQ(built.sortCaptions, QStringList({"收款日期", "往来单位"}));
    EXPECT_EQ(built.sortFields, QStringList({"A.SELL_PAY_DATE", "B.CLIENT_NAME"}));

    const TFieldsData& money = entry(built, "SELL_PAY_MONEY");
    // `financial` changes how the amount is drawn and its width, but the footer still sums it.
    EXPECT_TRUE(money.MoneyCells);
    EXPECT_EQ(money.MoneyCellCount, 11);
    EXPECT_EQ(money.DisplayWidth, 21);
    EXPECT_EQ(money.Footer, QStringLiteral("@Sum"));

    // Lists grow with the definitions.
    FieldDefinitions many;
    // Sixty definitions, numbered 1 to 60 and unmarked as sort keys, go past the 48 entries named
    // at the top.
    for (int i = 1; i <= 60; ++i)
        many.push_back({QStringLiteral("X%1").arg(i), QStringLiteral("栏%1").arg(i), "Float", "T", "0", "10", QString::number(i), ""});
    const ReceiptColumns longer = buildReceiptColumns(many, {});
    // STATUS, the 60 defined fields and the six audit fields make 67. With no amount defined,
    // neither client columns nor a refund are added, so the print list has the same size.
    EXPECT_EQ(longer.columns.size(), size_t(1 + 60 + 6));
    EXPECT_EQ(longer.listPrints.size(), size_t(1 + 60 + 6));
    EXPECT_FALSE(longer.fieldOrder.contains(QStringLiteral("X1"))); // not a column of the statement
}

} // namespace

// The list's own order is kept by hand; the receipt table's declaration is
// the judge of what it must hold.
TEST(ReceiptColumns, TheListReadsEveryColumnOfTheReceiptTable)
{
    // Gives the check a real database to read the table's declaration from.
    qz::test::TempDatabase tmp;
    // The field list and the statement both come from `receiptListFields()`, so a column new to
    // the table has to be added there.
    qz::test::ExpectListReadsItsTable(tmp.db(), QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"), receiptListFields(),
                                      receiptListSelect(receiptListFields()));
}
