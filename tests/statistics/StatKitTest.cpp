// The statistics kit without its windows: the condition value on real rows of
// both databases, the sort question, the seeding plan, the status tint and
// the column builder with its Excel footers.
#include "ClientFieldDefaults.h"
#include "OrderFieldDefaults.h"
#include "ProductFieldDefaults.h"
#include "QZDialect.h"
#include "QZFieldCatalogues.h"
#include "StatColumns.h"
#include "StatCondition.h"
#include "StatSeeding.h"
#include "StatSort.h"
#include "StatTint.h"
#include "StatsBook.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TSelectItemForm.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace statstest;
using qz::stats::Condition;

// The fixture adds a row reader to the sample book. GoogleTest builds a new fixture object for
// every test, so each starts with its own temporary database and message seam. SetUp writes no
// orders, so a test that needs them calls sampleBook() itself.
class StatKit : public StatsBook {
protected:
    // The order records a condition selects, in record order.
    QStringList orders(const Condition& c)
    {
        // The statement has a WHERE of its own, for the join, so the condition is appended with a
        // leading " AND ". An empty condition contributes nothing and the text stays valid.
        // Conditions passed in must use the aliases A (order) and B (client). An order whose
        // client row is missing drops out through the join.
        QSqlQuery q = db().select(QStringLiteral("SELECT A.ORDER_RECORD_ID FROM QZ_ORDER_MASTER_TABLE A, QZ_CLIENT_TABLE B "
                                                 "WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID")
                                      + c.where(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY A.ORDER_RECORD_ID"),
                                  c.params());
        QStringList ids;
        while (q.next())
            ids << q.value(0).toString();
        return ids;
    }
};

TEST_F(StatKit, ConditionBindsCodesAndValuesAndSelectsTheSameRowsOnBothDatabases)
{
    sampleBook();
    // A code with a quote at every level below the root.
    region("0'1", "G001", "引号", 3);
    // Both the number and the name of this client hold a quote, so the key test further down can
    // bind each of them. Only the top code 0'1 gets a region row. The deeper codes stand on the
    // orders alone, which is enough because orders() does not join the region table.
    client("R9", "C'9", "It's", "0'1");
    order("Q1", "R9", "0'1", "未审核", 1, 0);
    order("Q2", "R9", "0'1001", "未审核", 1, 0);
    order("Q3", "R9", "0'1001'01", "未审核", 1, 0);

    struct Case {
        const char* code;
        // Depth of the code below the root, with three characters to a level: "0'1" is 1, "0'1001"
        // is 2, "0'1001'01" is 3. Level 0 is the root, which sets no limit.
        int level;
        // Worked out from the region stored on the order, not from the client's. O3 belongs to R1,
        // a client of region 001, but carries 002, so it is missing under 001 and listed under
        // 002.
        QStringList expected;
    } cases[] = {
        {"G001", 0, {"O1", "O2", "O3", "O4", "O5", "O6", "Q1", "Q2", "Q3"}},
        {"001", 1, {"O1", "O2", "O4", "O5"}},
        {"001001", 2, {"O2", "O4", "O5"}},
        {"001001001", 3, {"O4"}},
        {"0'1", 1, {"Q1", "Q2", "Q3"}},
        {"0'1001", 2, {"Q2", "Q3"}},
        {"0'1001'01", 3, {"Q3"}},
        {"002", 1, {"O3", "O6"}},
    };
    for (const Case& c : cases) {
        Condition cond;
        cond.subtree(QStringLiteral("A.CLIENT_REGION_ID"), QString::fromUtf8(c.code), c.level);
        EXPECT_EQ(orders(cond), c.expected) << c.code;
        // The code is never part of the text; the root adds nothing.
        EXPECT_FALSE(cond.sql().contains(QString::fromUtf8(c.code)));
        EXPECT_EQ(cond.isEmpty(), c.level == 0);
    }

    // Keys bound, a null key matching null; the find text joined as it is.
    Condition keys;
    // Calls to equals() chain and narrow together. Unescaped quotes here would break the statement
    // if the values were pasted into the text.
    keys.equals(QStringLiteral("B.CLIENT_NAME"), QStringLiteral("It's")).equals(QStringLiteral("B.CLIENT_ID"), QStringLiteral("C'9"));
    EXPECT_EQ(orders(keys), (QStringList{"Q1", "Q2", "Q3"}));
    // Puts every order in the same known state, so only the client number decides which row comes
    // back. C003 has the single order O6.
    db().exec(QStringLiteral("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_OUT_TIME = NULL"));
    Condition nullKey;
    // In SQL, a comparison "= NULL" is true for no row, so an invalid QVariant has to become IS
    // NULL for the key to find its row.
    nullKey.equals(QStringLiteral("A.ORDER_OUT_TIME"), QVariant()).equals(QStringLiteral("B.CLIENT_ID"), QStringLiteral("C003"));
    EXPECT_EQ(orders(nullKey), QStringList{"O6"});
    EXPECT_TRUE(nullKey.sql().contains(QStringLiteral("A.ORDER_OUT_TIME IS NULL")));

    Condition all;
    // The find text carries its value already quoted, with the quote doubled, and therefore adds
    // no parameter. O'Neil has O4 and O5, both under 001001; the shipped status appended
    // afterwards leaves only O4.
    all.found(QStringLiteral("(B.CLIENT_NAME = ") + qz::Dialect::quoteText(QStringLiteral("O'Neil 商行")) + QLatin1Char(')'))
        .subtree(QStringLiteral("A.CLIENT_REGION_ID"), QStringLiteral("001001"), 2);
    Condition row;
    row.equals(QStringLiteral("A.STATUS"), QStringLiteral("已发货"));
    all += row;
    EXPECT_EQ(orders(all), QStringList{"O4"});
    // One parameter is the region code and one the status. The three parts need two " AND "
    // between them, including the one that += puts in.
    EXPECT_EQ(all.params().size(), 2);
    EXPECT_EQ(all.sql().count(QStringLiteral(" AND ")), 2);
    EXPECT_TRUE(Condition().where(QStringLiteral(" AND ")).isEmpty());

    // Column names come from the program's tables only.
    for (const char* bad : {"A.NO_SUCH_COLUMN", "1=1 OR A.STATUS", "A.STATUS; DROP TABLE X"})
        EXPECT_THROW(Condition().equals(QString::fromLatin1(bad), 1), qz::EDatabaseError) << bad;
}

TEST_F(StatKit, SortIsAskedWhileUnchosenAndFallsBackWhenCancelled)
{
    qz::stats::SortChoices sort;
    // The fallback is a complete clause with its leading " ORDER BY ", because it is copied into
    // the order unchanged. The choices added below hold bare column lists, and the prefix is put
    // on when one is picked.
    sort.fallback = QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME");
    QString order;
    sort.askOnce(order); // no choice: the fallback, no question
    EXPECT_EQ(order, sort.fallback);
    sort.add(QStringLiteral("单据数量"), QStringLiteral("ORDER_BILL_NUMBER"));
    // An empty string is what marks the order as unchosen. The fallback from the previous call
    // must be cleared, or askOnce would keep it and this step would prove nothing about a single
    // choice.
    order.clear();
    sort.askOnce(order); // one choice: no question either
    EXPECT_EQ(order, sort.fallback);
    EXPECT_TRUE(seam.modalTitles.empty());

    sort.add(QStringLiteral("客户编号"), QStringLiteral("B.CLIENT_ID"));
    Offered offered;
    order.clear();
    // The answer has to be queued before askOnce, which runs the dialog inside the call. Index 1
    // is the second item, the client number. `offered` is filled during that call through the
    // pointer, so it must outlive it.
    seam.modalHandlers.push_back(choose(1, &offered));
    sort.askOnce(order);
    // The captions were added bare; the dialog's wording is wrapped around them, so 单据数量 is shown
    // as 按单据数量排序.
    EXPECT_EQ(offered.items, (QStringList{"按单据数量排序", "按客户编号排序"}));
    EXPECT_EQ(offered.title, QStringLiteral("排序方式选择"));
    EXPECT_EQ(order, QStringLiteral(" ORDER BY B.CLIENT_ID"));
    sort.askOnce(order); // chosen: kept, not asked
    // Still one dialog after two calls: the second found an order already set and returned without
    // asking.
    EXPECT_EQ(seam.modalTitles.size(), 1u);

    order.clear();
    seam.modalHandlers.push_back(choose(-1));
    sort.askOnce(order);
    EXPECT_EQ(order, sort.fallback);

    // More choices than the dialog used to hold are all offered.
    for (int i = 0; i < 14; ++i)
        sort.add(QStringLiteral("金额%1").arg(i), QStringLiteral("BILL_ORDER_MONEY"));
    order.clear();
    // Two earlier choices and fourteen from the loop make sixteen items, so index 15 is the last
    // one.
    seam.modalHandlers.push_back(choose(15, &offered));
    sort.askOnce(order);
    EXPECT_EQ(offered.items.size(), 16);
    EXPECT_EQ(order, QStringLiteral(" ORDER BY BILL_ORDER_MONEY"));

    // A clause that is not a list of column names is refused.
    qz::stats::SortChoices bad;
    // A valid first choice is needed because a single choice would raise no question. The handler
    // then picks the second, whose clause holds more than column names.
    bad.add(QStringLiteral("甲"), QStringLiteral("A.X"));
    bad.add(QStringLiteral("乙"), QStringLiteral("1; DELETE FROM QZ_CLIENT_TABLE"));
    order.clear();
    seam.clear();
    seam.modalHandlers.push_back(choose(1));
    bad.askOnce(order);
    // `bad` has no fallback, so the refusal leaves the order empty and is reported by one message.
    EXPECT_TRUE(order.isEmpty());
    ASSERT_EQ(seam.messages.size(), 1u);

    // The three-way question: whole captions, the first preselected; cancelled
    // without a fallback it leaves no order, so it is asked again next time.
    qz::stats::SortChoices three{{QStringLiteral("按员工编号排序"), QStringLiteral("按导购次数排序"), QStringLiteral("按销售提成排序")},
                                 {QStringLiteral("C.EMPLOYEE_ID,ORDER_EMPLOYEE_NUMBER"), QStringLiteral("ORDER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID"),
                                  QStringLiteral("ORDER_COMMISSION_MONEY")},
                                 QString(),
                                 true};
    order.clear();
    seam.modalHandlers.push_back(choose(-1, &offered));
    three.askOnce(order);
    // With the last member set to true the captions are shown exactly as given, without the
    // wrapping seen above, and the dialog has a different title.
    EXPECT_EQ(offered.items, three.captions);
    EXPECT_EQ(offered.title, QStringLiteral("排序选择窗口"));
    EXPECT_EQ(offered.preselected, 0);
    EXPECT_TRUE(order.isEmpty());
    seam.modalHandlers.push_back(choose(1));
    three.askOnce(order);
    // A choice may name several columns separated by commas; the list is taken over in its own
    // order.
    EXPECT_EQ(order, QStringLiteral(" ORDER BY ORDER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID"));
}

TEST_F(StatKit, SeedingWritesEachEmptyTableFromItsOwnerAndTouchesNoOther)
{
    const QString header = qz::kOrderHeaderFieldTable, lines = qz::kOrderLineFieldTable;
    const QString clients = qz::fielddefs::ClientKind().table, products = qz::fielddefs::ProductKind().table;
    // Counts the rows of one definition table. The tests below read the seeding from these counts.
    auto rows = [&](const QString& t) { return count(QStringLiteral("SELECT count(*) FROM ") + t); };

    // The commission summary seeds the order headers only.
    qz::stats::SeedAtCreation(db(), QStringLiteral("TSumClientOrderEmployeeForm"));
    EXPECT_EQ(rows(header), 14);
    // Counts cannot be negative, so a sum of zero shows that each of the three tables is empty.
    EXPECT_EQ(rows(lines) + rows(clients) + rows(products), 0);

    // The order summary per client then seeds the rest from the owners' rows;
    // the header table holds rows already and is left as it is.
    db().exec(QStringLiteral("UPDATE %1 SET FIELD_DISPLAY_NAME = '改过' WHERE FIELD_NAME = 'ORDER_ID'").arg(header));
    // This window also asks for the order headers. The renamed caption of ORDER_ID is the marker:
    // seeding that table again would bring the default caption back or add rows, and the checks
    // below would see either.
    qz::stats::SeedAtCreation(db(), QStringLiteral("TSellOrderClientSumForm"));
    EXPECT_EQ(value(QStringLiteral("SELECT FIELD_DISPLAY_NAME FROM %1 WHERE FIELD_NAME = 'ORDER_ID'").arg(header)),
              QStringLiteral("改过"));
    const std::pair<QString, const qz::fielddefs::FieldDefinitions*> seeded[] = {
        {header, &qz::OrderHeaderDefaultDefinitions()},
        {lines, &qz::OrderLineDefaultDefinitions()},
        {clients, &qz::ClientDefaultDefinitions()}};
    for (const auto& [table, defaults] : seeded) {
        const qz::fielddefs::FieldDefinitions stored = qz::fielddefs::loadDefinitions(db(), table);
        // The equal size, together with finding every default by name, rules out both missing and
        // surplus rows. ASSERT is used here and for the pointer below because the comparison
        // dereferences it.
        ASSERT_EQ(stored.size(), defaults->size()) << table.toStdString();
        for (const qz::fielddefs::FieldDefinition& d : *defaults) {
            const qz::fielddefs::FieldDefinition* s = qz::fielddefs::findDefinition(stored, d.fieldName);
            ASSERT_TRUE(s) << d.fieldName.toStdString();
            // ORDER_ID was renamed in the header table above, so it differs from its default on
            // purpose and is checked for presence only.
            if (d.fieldName != QLatin1String("ORDER_ID")) {
                EXPECT_TRUE(qz::fielddefs::sameDefinition(*s, d)) << d.fieldName.toStdString();
            }
        }
    }
    EXPECT_EQ(rows(products), 0); // not before the drill-down

    // A table holding a single row is never completed.
    db().exec(QStringLiteral("DELETE FROM %1 WHERE FIELD_NAME <> 'ENDPRODUCT_ID'").arg(products));
    db().exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_ORDER) "
                             "VALUES ('ENDPRODUCT_ID', '编号', 'String', 1)").arg(products));
    // Each window keeps its own flag. The first call sets it even when it finds rows and seeds
    // nothing, which is why the second call leaves the emptied table alone. A fresh flag makes the
    // function look again.
    bool asked = false;
    qz::stats::SeedProductsOnDemand(db(), asked);
    EXPECT_EQ(rows(products), 1);
    // Emptied again, the same window does not look a second time; another does.
    db().exec(QStringLiteral("DELETE FROM %1").arg(products));
    qz::stats::SeedProductsOnDemand(db(), asked);
    EXPECT_EQ(rows(products), 0);
    bool another = false;
    qz::stats::SeedProductsOnDemand(db(), another);
    EXPECT_EQ(rows(products), int(qz::ProductDefaultDefinitions().size()));
}

TEST_F(StatKit, ASeedFailingHalfWayLeavesThatTableEmptyAndTheOthersSeeded)
{
    const QString clients = qz::fielddefs::ClientKind().table;
    // Makes the database reject one particular row in the middle of the client seeding. The name
    // NO_PHONE identifies the refusal, so that allowWrites can lift it again below.
    qz::test::refuseWrites(db(), QStringLiteral("NO_PHONE"), QStringLiteral("INSERT"), clients,
                           QStringLiteral("NEW.FIELD_NAME = 'CLIENT_PHONE'"));
    qz::stats::SeedAtCreation(db(), QStringLiteral("TSellOrderClientSumForm"));
    // Zero rather than four shows that a table's rows are written as one unit. A half-filled table
    // would count as holding rows and never be completed by a later window.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + clients), 0); // four rows were written before it
    ASSERT_FALSE(seam.messages.empty()); // the database error
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("数据库操作错误"));
    // The failure is confined to the client table; the header and line tables keep their full 14
    // and 13 rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + qz::kOrderHeaderFieldTable), 14);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + qz::kOrderLineFieldTable), 13);

    // The next window finds it empty and seeds it whole.
    qz::test::allowWrites(db(), QStringLiteral("NO_PHONE"), clients);
    // A different window class that needs the client definitions too, so the repair does not
    // depend on reopening the window that failed.
    qz::stats::SeedAtCreation(db(), QStringLiteral("TSellOrderClientRegionSumForm"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + clients), 10);
}

TEST_F(StatKit, TwoDesksSeedingAtOnceEndWithOneSetOfRowsAndNoMessage)
{
    if (!qz::test::onServer())
        GTEST_SKIP() << "SQLite writes the seeding transaction of one desk after the other";
    const QString clients = qz::fielddefs::ClientKind().table;
    // A second connection to the same database plays the other desk.
    qz::Database& other = tmp.second();
    bool done = false;
    // The other desk seeds between this desk's look at the table and its first row.
    qz::Database::setStatementHook([&](const QString& sql) {
        // The hook is shared by all connections, so the other desk's own INSERT statements pass
        // through it as well. `done` is set before the nested seeding starts; set afterwards, the
        // hook would call itself without end.
        if (!done && sql.startsWith(QLatin1String("INSERT INTO ") + clients, Qt::CaseInsensitive)) {
            done = true;
            qz::SeedClientDefinitions(other);
        }
    });
    qz::stats::SeedAtCreation(db(), QStringLiteral("TSellOrderClientSumForm"));
    // The hook holds references to locals of this test and must be removed before they go out of
    // scope.
    qz::Database::setStatementHook({});
    // Proves that the two seedings really overlapped; without it the test could pass with the hook
    // never having acted.
    EXPECT_TRUE(done);
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join(QLatin1Char('|')).toStdString();
    // Ten rows, not twenty: the desk that came second added none of its own and reported nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + clients), 10);
}

TEST_F(StatKit, StatusTintByStatusAndOwedMoney)
{
    struct Case {
        const char* status;
        const char* owe;
        // Empty means no tint. The shipped status gets its colour only while money is owed: "0.01"
        // is enough, "0" and "-5" are not, and "1,200.00" must be read despite its thousands
        // separator. The first two statuses are tinted whatever is owed, even with an empty text.
        std::optional<qz::TColor> tint;
    } cases[] = {
        {"未审核", "0", 15597542}, {"已审核", "", 15528703},  {"已发货", "0.01", 15323903},
        {"已发货", "0", {}},       {"已发货", "-5", {}},     {"已发货", "1,200.00", 15323903},
        {"停用", "100", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qz::stats::statusTint(QString::fromUtf8(c.status), QString::fromUtf8(c.owe)), c.tint) << c.status << c.owe;

    // Each row drawn by its own status, not by the current row's.
    sampleBook();
    TQZQuery rows;
    rows.setSql(QStringLiteral("SELECT STATUS, BILL_ORDER_OWE_MONEY FROM QZ_ORDER_MASTER_TABLE ORDER BY ORDER_RECORD_ID"));
    rows.OpenData();
    auto drawn = [&](int row, bool selected) {
        // The cell starts with white text on blue, colours that no tint produces, so a change to
        // either one shows. The row number travels in the cell, and the query's current row is
        // never moved here.
        TQZCellAttr cell{QFont(), Qt::white, Qt::blue, row};
        qz::stats::applyStatusTint(rows, cell, selected ? QStyle::State_Selected : QStyle::State_None);
        return std::pair{cell.brushColor, cell.textColor};
    };
    // Rows count from 0, so row 0 is O1. An unselected row gets the tint as its background and
    // black text. A selected row keeps its background and takes the tint as its text colour.
    EXPECT_EQ(drawn(0, false), (std::pair{qz::toQColor(15597542), QColor(Qt::black)})); // O1 未审核
    EXPECT_EQ(drawn(1, true), (std::pair{QColor(Qt::blue), qz::toQColor(15528703)}));   // O2 selected: the text
    // O4 owes 50.25 - 20 = 30.25 and is tinted. O3 is paid in full, 300 - 300 = 0, so both
    // starting colours stay.
    EXPECT_EQ(drawn(3, false).first, qz::toQColor(15323903));                            // O4 shipped, owing
    EXPECT_EQ(drawn(2, false), (std::pair{QColor(Qt::blue), QColor(Qt::white)}));       // O3 shipped, paid
}

TEST_F(StatKit, BuilderRulesMoneyCellsCurrencyAndGrowingLists)
{
    using qz::fielddefs::FieldDefinition;
    // The sixth value of a row is the display width, kept as text. The rows try a fraction, a
    // comma, a non-number and, last, a field name that is not a plain column name.
    qz::fielddefs::FieldDefinitions rows{
        {"ORDER_ID", "订单编号", "String", "T", "20", "10.6", "1", ""},
        {"ORDER_DATE", "订单日期", "Date", "D", "0", "10", "2", ""},
        {"BILL_ORDER_MONEY", "订单金额", "Float", "T", "0", "1,0", "3", ""},
        {"BILL_ORDER_NUMBER_FIELD1", "数量", "Integer", "T", "0", "x", "4", ""},
        {"BILL_ORDER_TEXT_NOTE", "备注", "Memo", "T", "160", "80", "5", ""},
        {"A.B; DROP", "坏", "String", "T", "1", "1", "6", ""},
    };
    // Past the 48 and 58 entries of old: every row gives its entry.
    for (int i = 0; i < 70; ++i)
        rows.push_back({QStringLiteral("EXTRA_%1").arg(i), QStringLiteral("列%1").arg(i), "String", "T", "10", "5",
                        QString::number(100 + i), ""});
    for (bool financial : {false, true}) {
        const qz::stats::ColumnBuilder b(financial, false);
        const TFieldsDataArray e = b.fromDefinitions(rows, QStringLiteral("A"));
        // Six rows and seventy more make 76, less the refused name. That name comes sixth, so
        // entries 0 to 4 still match the first five rows by index.
        ASSERT_EQ(e.size(), 75u); // the bad name gives nothing
        // The width "10.6" is rounded to 11. A String column is typed C and has no footer.
        EXPECT_EQ((std::tuple{e[0].DisplayWidth, e[0].TypeLetter, e[0].Footer, e[0].TableAlias}),
                  (std::tuple{11, QStringLiteral("C"), QString(), QStringLiteral("A")}));
        EXPECT_EQ(e[1].TypeLetter, QStringLiteral("D"));
        EXPECT_EQ(e[3].TypeLetter, QStringLiteral("N"));
        EXPECT_EQ(e[3].Footer, QStringLiteral("@Sum"));
        EXPECT_EQ(e[3].DisplayWidth, 0); // not a number: the default width
        EXPECT_EQ(e[4].TypeLetter, QStringLiteral("C"));
        EXPECT_EQ(e[2].Footer, QStringLiteral("@Sum"));
        // The comma in "1,0" is dropped, giving width 10. In the financial format the same column
        // is drawn in 11 money cells and widened to 21.
        const std::tuple<bool, int, int> cells = financial ? std::tuple{true, 11, 21} : std::tuple{false, 0, 10};
        EXPECT_EQ((std::tuple{e[2].MoneyCells, e[2].MoneyCellCount, e[2].DisplayWidth}), cells);
        EXPECT_FALSE(e[3].MoneyCells); // a number, not money
    }

    // Cost and profit only with the currency right: in the grid and in the print (and so in Excel).
    TFieldsData cost;
    cost.FieldName = QStringLiteral("ORDER_COST_MONEY");
    cost.Caption = QStringLiteral("成本金额");
    for (bool currency : {false, true}) {
        qz::stats::ColumnBuilder b(true, currency);
        // The status entry goes into the grid's list but not into the print list. That is why the
        // counts below differ by one: 2 and 1 with the currency right, 1 and 0 without it.
        b.add(qz::stats::statusEntry(QStringLiteral("B")));
        b.currencyColumn(cost);
        const qz::stats::StatColumns built = b.take();
        EXPECT_EQ(built.fields.size(), currency ? 2u : 1u);
        EXPECT_EQ(built.prints.size(), currency ? 1u : 0u);
    }
}

TEST_F(StatKit, ExcelFootersStandUnderTheirOwnColumns)
{
    sampleBook();
    TQZQuery rows;
    TQZDataSource source;
    TQZNDBGrid grid;
    TFieldsDataArray fields;
    for (const char* f : {"ORDER_ID", "BILL_ORDER_MONEY", "BILL_ORDER_NUMBER_FIELD1", "STATUS"}) {
        TFieldsData d;
        d.FieldName = QString::fromLatin1(f);
        d.Caption = d.FieldName;
        // Only the two BILL_ columns are summed by the grid; the others have an empty footer.
        d.Footer = d.FieldName.contains(QLatin1String("BILL_")) ? QStringLiteral("@Sum") : QString();
        fields.push_back(d);
    }
    rows.setSql(QStringLiteral("SELECT ORDER_ID, BILL_ORDER_MONEY, BILL_ORDER_NUMBER_FIELD1, STATUS FROM QZ_ORDER_MASTER_TABLE"));
    formstest::openWithGrid(rows, source, grid, fields);
    // The print list differs from the grid on purpose: the number column stands before the money
    // column, one entry has no field name, and ORDER_ID appears twice.
    const TPrintFieldsArray prints{{QStringLiteral("ORDER_ID"), QStringLiteral("编号"), "D", false, true},
                                   {QStringLiteral("BILL_ORDER_NUMBER_FIELD1"), QStringLiteral("数量"), "D", false, true},
                                   {QString(), QString(), "D", false, true},
                                   {QStringLiteral("BILL_ORDER_MONEY"), QStringLiteral("金额"), "D", false, true},
                                   {QStringLiteral("ORDER_ID"), QStringLiteral("编号"), "D", false, true}};
    // The function passed last tells which fields may carry a total.
    const qz::stats::ExcelColumns excel = qz::stats::excelColumnsOf(prints, grid, [](const QString& f) {
        return f.contains(QLatin1String("_MONEY")) || f.contains(QLatin1String("NUMBER_FIELD"));
    });
    // Of the five print entries the nameless one and the repeated ORDER_ID are left out. Footers
    // run parallel to the columns, so index i of one belongs to index i of the other.
    ASSERT_EQ(excel.columns.size(), 3u);
    ASSERT_EQ(excel.footers.size(), 3u);
    EXPECT_EQ(excel.columns[1].FieldName, QStringLiteral("BILL_ORDER_NUMBER_FIELD1"));
    EXPECT_EQ(excel.footers[0].FieldName, QString());
    // A footer entry carries the finished total as text in its FieldName. O1 to O3 hold 1, 2 and 3
    // and the other orders 0, which gives 6.
    EXPECT_EQ(excel.footers[1].FieldName, QStringLiteral("6"));
    EXPECT_EQ(excel.footers[2].FieldName, grid.FooterText(QStringLiteral("BILL_ORDER_MONEY")));
    // The stored money is total plus kickback: 100 + 200 + 300 + 51 + 10.1 + 999.99 = 1661.09. It
    // stands third, as in the print list, though the grid shows this column second.
    EXPECT_EQ(excel.footers[2].FieldName, QStringLiteral("1661.09"));
}

} // namespace
