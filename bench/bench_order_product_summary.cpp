// The order summaries per product type and per product over 1,000,000 order
// lines (250,000 orders of 20,000 clients, or QZ_BENCH_ORDERS orders; 2,000
// products under 10 top-level types with 5 children and 4 grandchildren
// each): both results of both
// windows at the root and at a node, read into the window, beside the same
// statements stepped by sqlite3 itself.
#include "SummaryBench.h"
#include "StatTypeSummary.h"
#include "TSellOrderProductSumForm.h"

#include <QRadioButton>

namespace {

using namespace summarybench;

// The four lines of an order split its money evenly, so their sum stays the money that
// MakeOrderBook hands over for that order.
constexpr int kLinesPerOrder = 4;
constexpr int kProducts = 2000;
QString gBookFile;

// Pads to three digits, so code(7) gives "007". Type ids are such codes joined together, which
// makes each id start with its parent's id: "005004001" lies under "005004", and that under "005".
QString code(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// The type of product p: one of 200 grandchildren, now and then a child or a top-level type.
QString typeOf(int p)
{
    // Product 1234: the top is code(5), the child adds code(123 % 5 + 1), which gives "005004",
    // and as neither 17 nor 7 divides 1234 the last step adds code(24 % 4 + 1), which gives
    // "005004001".
    const QString top = code(p % 10 + 1), child = top + code(p / 10 % 5 + 1);
    // Tested before the 7, so a product divisible by both, such as 119, gets the top-level type.
    // Lines booked directly on upper types give those types sums of their own beside those of
    // their children.
    if (p % 17 == 0)
        return top;
    if (p % 7 == 0)
        return child;
    // The three divisors 10, 50 and 200 nest, so any 200 consecutive products reach each
    // grandchild code once, before the two tests above take some of them away.
    return child + code(p / 50 % 4 + 1);
}

// Writes the whole tree, 10 + 50 + 200 = 260 rows, each parent before its children. The codes must
// cover what typeOf can return, so the loop bounds here and the remainders there have to change
// together.
void makeTypes(qz::Database& db)
{
    auto add = [&](const QString& id, const QString& prior, int order) {
        db.exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                               "ORDER_ID) VALUES (:I, :P, :N, :O)"),
                {{"I", id}, {"P", prior}, {"N", QStringLiteral("类别") + id}, {"O", order}});
    };
    for (int a = 1; a <= 10; ++a) {
        add(code(a), QStringLiteral("G001"), 11 - a); // sibling order against the codes
        for (int b = 1; b <= 5; ++b) {
            add(code(a) + code(b), code(a), b);
            for (int c = 1; c <= 4; ++c)
                add(code(a) + code(b) + code(c), code(a) + code(b), c);
        }
    }
}

void makeBook()
{
    MakeOrderBook(gBookFile, kClients, kOrders, [](qz::Database& db, const QString& record, int o, double money) {
        // The types go in once, with order 0 and ahead of its lines. The callback's own rows are
        // the order's detail lines.
        if (o == 0)
            makeTypes(db);
        for (int l = 1; l <= kLinesPerOrder; ++l) {
            // Order 0 gets products 977, 1954, 931 and 1908. The four products of one order always
            // differ, and since 31 and 2000 share no factor, 2,000 consecutive orders bring each
            // product once at each line position.
            const int p = (o * 31 + l * 977) % kProducts;
            // The standard follows the order number (o % 3), so one product turns up under three
            // standards. The cost is 30 percent of the line's money.
            db.exec(QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, "
                                   "ENDPRODUCT_ID, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_ORDER_NUMBER, "
                                   "DETAIL_ORDER_PRICE, DETAIL_ORDER_MONEY, DETAIL_ORDER_COST_PRICE, DETAIL_OTAX_SHOULD_MONEY) "
                                   "VALUES (:R, :D, :T, :P, :N, :S, '件', 2, :M, :M, :C, :M)"),
                    {{"R", record},
                     {"D", l},
                     {"T", typeOf(p)},
                     {"P", QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0'))},
                     {"N", QStringLiteral("产品%1").arg(p)},
                     {"S", QStringLiteral("规格%1").arg(o % 3)},
                     {"M", money / kLinesPerOrder},
                     {"C", money / kLinesPerOrder * 0.3}});
        }
    });
}

// Serves both the window and the bare benchmarks, so the two work from the same node and the same
// choice of result. It runs ahead of the timed loop, which leaves opening the window out of the
// figures.
template <class Window> std::unique_ptr<Window> openOn(const QString& node, bool products)
{
    std::unique_ptr<Window> w = OpenOnNode<Window>(node);
    if (products)
        w->RadioButton4->click();
    return w;
}

// The per-type result filled again, or the per-product one read again.
template <class Window> void window(benchmark::State& state, const QString& node, bool products)
{
    makeBook();
    // The seam has to be in place before the window opens, since it answers the dialogs. It is a
    // local object, so the global pointer is cleared again before the function returns.
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<Window> w = openOn<Window>(node, products);
    for (auto _ : state) {
        if (products) {
            // What the window remembers is dropped before each pass, here and in the other branch,
            // so that the later iterations read again like the first.
            w->TreeList.Forget();
            w->BuildProductSummaryQuery();
            benchmark::DoNotOptimize(w->DBGrid2->FooterValue(QStringLiteral("DETAIL_ORDER_MONEY")));
        } else {
            w->TypeBuiltFor.clear();
            w->FillTypeSummary();
            benchmark::DoNotOptimize(w->DBGrid1->FooterValue(QStringLiteral("DETAIL_ORDER_MONEY")));
        }
    }
    // Read after the loop, so it is the row count of the last pass and costs no measured time.
    state.counters["rows"] = products ? w->Query->recordCount() : w->QyTypeSum->recordCount();
    qz::ui::setSeam(nullptr);
}

// The same statements with their values stepped by sqlite3, every column read.
template <class Window> void bare(benchmark::State& state, const QString& node, bool products)
{
    makeBook();
    BenchSeam seam(AnswerAllData);
    qz::ui::setSeam(&seam);
    std::unique_ptr<Window> w = openOn<Window>(node, products);
    // The statements and their values are collected here while the window is open, and are stepped
    // later on a separate connection. Collecting and parsing them is not timed.
    std::vector<std::pair<qz::ParsedSql, qz::Params>> statements;
    if (products) {
        statements.push_back({qz::parseNamedParameters(w->Summary.Sql()), w->Summary.Current().params()});
    } else {
        // The per-type result takes one statement for each step of the fill, all with the same
        // select and grouping but their own condition and values. The per-product result above is
        // a single statement.
        for (const qz::stats::Condition& step :
             qz::stats::typeFillSteps(qz::Database::get(DbName()), w->NodeId, w->Kind.byType, w->Kind.byType,
                                      QStringLiteral("A.ENDPRODUCT_TYPE_ID"), w->TypeCondition))
            statements.push_back({qz::parseNamedParameters(qz::stats::orderTypeSumSelect() + step.where(QStringLiteral(" AND "))
                                                           + qz::stats::orderTypeSumGroupBy()),
                                  step.params()});
    }
    qz::ui::setSeam(nullptr);
    sqlite3* h = OpenBareBook(gBookFile);
    int rows = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter shows the rows of one pass over all the statements
        // and not the total of the three iterations.
        rows = 0;
        for (const auto& [parsed, params] : statements)
            rows += StepBareStatement(h, parsed, params);
    }
    state.counters["rows"] = rows;
    sqlite3_close(h);
}

// For scale: every type's sums in one grouped statement, without the walk.
void BM_TypesInOneStatementInSqlite3(benchmark::State& state)
{
    // Needs no window and no seam: the statement has no condition and so no values to bind.
    makeBook();
    const qz::ParsedSql parsed =
        qz::parseNamedParameters(qz::stats::orderTypeSumSelect() + qz::stats::orderTypeSumGroupBy());
    sqlite3* h = OpenBareBook(gBookFile);
    int rows = 0;
    for (auto _ : state)
        rows = StepBareStatement(h, parsed, {});
    state.counters["rows"] = rows;
    sqlite3_close(h);
}
BENCHMARK(BM_TypesInOneStatementInSqlite3)->Unit(benchmark::kMillisecond)->Iterations(3);

using Region = TSellOrderClientRegionSumForm;
using Type = TSellOrderEndproductTypeSumForm;

// A registered benchmark takes only the state, so the macro writes a small function that fixes the
// window type, the node and the result. The node must be a string literal because QStringLiteral
// needs one.
#define QZ_SUM_BENCH(name, fn, W, node, products)                                                                         \
    void name(benchmark::State& state) { fn<W>(state, QStringLiteral(node), products); }                                 \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each case stands as a pair, window first and bare sqlite3 second, with equal arguments; change
// both or the comparison is lost. For the type window, ids starting with "003" belong to the 200
// products with p % 10 == 2.
QZ_SUM_BENCH(BM_RegionTypesAtRoot, window, Region, "", false)
QZ_SUM_BENCH(BM_RegionTypesAtRootInSqlite3, bare, Region, "", false)
QZ_SUM_BENCH(BM_RegionTypesAtNode, window, Region, "002", false)
QZ_SUM_BENCH(BM_RegionTypesAtNodeInSqlite3, bare, Region, "002", false)
QZ_SUM_BENCH(BM_RegionProductsAtRoot, window, Region, "", true)
QZ_SUM_BENCH(BM_RegionProductsAtRootInSqlite3, bare, Region, "", true)
QZ_SUM_BENCH(BM_RegionProductsAtNode, window, Region, "002", true)
QZ_SUM_BENCH(BM_RegionProductsAtNodeInSqlite3, bare, Region, "002", true)
QZ_SUM_BENCH(BM_TypeTypesAtRoot, window, Type, "", false)
QZ_SUM_BENCH(BM_TypeTypesAtRootInSqlite3, bare, Type, "", false)
QZ_SUM_BENCH(BM_TypeTypesAtNode, window, Type, "003", false)
QZ_SUM_BENCH(BM_TypeTypesAtNodeInSqlite3, bare, Type, "003", false)
QZ_SUM_BENCH(BM_TypeProductsAtRoot, window, Type, "", true)
QZ_SUM_BENCH(BM_TypeProductsAtRootInSqlite3, bare, Type, "", true)
QZ_SUM_BENCH(BM_TypeProductsAtNode, window, Type, "003", true)
QZ_SUM_BENCH(BM_TypeProductsAtNodeInSqlite3, bare, Type, "003", true)

} // namespace
