// The quotation list driven through its window: the statement for each
// region level, find answer and number of sort choices; the default
// definitions and the columns they give; a definition change by the
// administrator; print and Excel export.
#include "../printing/ChooserScripts.h"
#include "ClientFieldDefaults.h"
#include "QuotationFieldSettings.h"
#include "QuotationsFixture.h"
#include "TClientEndproductForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"

#include <QLabel>
#include <QToolButton>

using namespace quotetest;

namespace {

// Each window opened here stays alive until TearDown, so one test can have several lists open over
// the same database, as when a list of an administrator and one of a clerk stand side by side.
class QuotationList : public QuoteBook {
protected:
    void TearDown() override
    {
        // The windows go first: the base class owns the temporary database and the seam, and both
        // live until the fixture object itself is destroyed.
        for (auto* w : windows)
            delete w;
        QuoteBook::TearDown();
    }
    // Opens the list; its first find is answered by `find` (none: cancelled),
    // then the sort question by `sort` (none: not asked).
    TClientEndproductForm* open(std::function<int(QDialog&)> find = {}, std::function<int(QDialog&)> sort = {})
    {
        // Handlers are queued in the order the dialogs appear, find before sort, and before the
        // window is created. An empty function is not queued, because a handler left over would
        // wait for some later dialog.
        if (find)
            seam.modalHandlers.push_back(std::move(find));
        if (sort)
            seam.modalHandlers.push_back(std::move(sort));
        auto* w = TQZForm::Create<TClientEndproductForm>();
        windows.push_back(w);
        w->show();
        return w;
    }
    // Returns void because ASSERT_NE needs it. A missing node ends this helper only, and the
    // calling test goes on.
    static void select(TClientEndproductForm* w, const QString& id)
    {
        w->QZTreeView->RootNode()->setExpanded(true);
        // Expands the ancestors from the top down, three characters a level: for "001001" it opens
        // "001", for "001" nothing. "G001" is four characters long and asks for "G00", which is
        // why a missing node is passed over.
        for (int n = 3; n < id.size(); n += 3)
            if (QTreeWidgetItem* node = w->QZTreeView->FindNode(id.left(n)))
                node->setExpanded(true);
        QTreeWidgetItem* node = id == QLatin1String("G001") ? w->QZTreeView->RootNode() : w->QZTreeView->FindNode(id);
        ASSERT_NE(node, nullptr) << id.toStdString();
        w->QZTreeView->setCurrentItem(node);
    }
    // Three quotations of three regions and one whose client is gone.
    void sample()
    {
        // Dates and prices give different orders, so the result shows which sort ran: by date 2,
        // 3, 1, by price 1 (10), 3 (20), 2 (30).
        quote(QStringLiteral("240501000001"), "R1", QStringLiteral("冰箱A"), "2024-05-03", 10);
        quote(QStringLiteral("240501000002"), "R2", QStringLiteral("冰箱B"), "2024-05-01", 30);
        quote(QStringLiteral("240501000003"), "R3", QStringLiteral("空调"), "2024-05-02", 20);
        // No client R9 exists in the book. The expected lists leave this row out, so it shows that
        // a quotation without its client is not listed.
        quote(QStringLiteral("240501000009"), "R9", QStringLiteral("孤儿"), "2024-05-01", 5);
    }
    std::vector<TClientEndproductForm*> windows;
};

TEST_F(QuotationList, StatementForEachRegionFindAndSortChoice)
{
    sample();
    // Seeded by hand before any window opens, since sortKey only updates rows that are already
    // there.
    qz::quotations::SeedQuotationDefinitions(db());
    // A sort row that names no column of the list is never offered.
    db().exec("INSERT INTO SYS_CENDPRODUCT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
              "FIELD_ORDER, FIELD_ORDER_TYPE) VALUES ('NO_SUCH_COLUMN', '假字段', 'String', 'T', 8, '是')");
    enum class Find { Condition, AllData, Cancelled };
    const QString q1 = QStringLiteral("240501000001"), q2 = QStringLiteral("240501000002"), q3 = QStringLiteral("240501000003");
    // The sort keys add up over the passes: none, then the name, then the name and the price. One
    // usable key is no choice, so the question is expected in the third pass only.
    for (int sorts = 0; sorts <= 2; ++sorts) {
        if (sorts == 1)
            sortKey("ENDPRODUCT_NAME");
        if (sorts == 2)
            sortKey("ENDPRODUCT_QUOTE_PRICE");
        for (Find find : {Find::Condition, Find::AllData, Find::Cancelled}) {
            SCOPED_TRACE(::testing::Message() << sorts << " sort choices, find " << int(find));
            seam.clear();
            QStringList offered;
            // The log must be in place before the window opens to catch the first read. It lives
            // for one pass, so its counts start at zero each time.
            StatementLog log;
            const bool asked = sorts == 2 && find != Find::Cancelled;
            const std::size_t modals = seam.modalTitles.size();
            // Choice 1 is the second item, the price. `offered` is filled through a pointer while
            // the dialog runs inside open(), so the local list is still alive then.
            auto* w = open(find == Find::Condition  ? findEqual(QStringLiteral("产品名称"), QStringLiteral("冰箱A"))
                           : find == Find::AllData ? allData()
                                                   : std::function<int(QDialog&)>{},
                           asked ? choose(1, &offered) : std::function<int(QDialog&)>{});
            // The list opens on the root; the sort is asked at this first opening only.
            const int before = log.reading(QStringLiteral("QZ_CLIENT_ENDPRODUCT_TABLE A"));
            select(w, QStringLiteral("G001"));
            if (find == Find::Cancelled) {
                // An empty list that runs no statement, whatever region is chosen.
                for (const char* node : {"G001", "001", "001001"}) {
                    // The find was cancelled at the opening, and choosing another region must
                    // neither ask again nor open the query.
                    select(w, QString::fromLatin1(node));
                    EXPECT_FALSE(w->Query->active());
                    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));
                }
                EXPECT_EQ(log.reading(QStringLiteral("QZ_CLIENT_ENDPRODUCT_TABLE A")), 0);
                EXPECT_EQ(seam.modalTitles.size(), modals + 1); // the find dialog alone
                continue;
            }
            // Taken before any other region was chosen: the opening alone has read the list
            // exactly once.
            EXPECT_EQ(before, 1);
            EXPECT_EQ(offered, asked ? QStringList({"按产品名称排序", "按销售价格排序"}) : QStringList());
            const QString order = asked ? QStringLiteral(" ORDER BY ENDPRODUCT_QUOTE_PRICE")
                                        : QStringLiteral(" ORDER BY ENDPRODUCT_QUOTE_DATE,ENDPRODUCT_NAME,ENDPRODUCT_STANDARD");
            // A region includes those below it: "001" lists q1 of R1 and q2 of R2, whose region is
            // "001001". The condition matches q1 alone, so "001001" then gives an empty list.
            const struct {
                const char* node;
                QVariant region;
                QStringList all, found;
            } levels[] = {{"G001", QVariant(), asked ? QStringList{q1, q3, q2} : QStringList{q2, q3, q1}, {q1}},
                          {"001", QStringLiteral("001"), asked ? QStringList{q1, q2} : QStringList{q2, q1}, {q1}},
                          {"001001", QStringLiteral("001001"), {q2}, {}}};
            for (const auto& l : levels) {
                SCOPED_TRACE(l.node);
                select(w, QString::fromLatin1(l.node));
                EXPECT_EQ(ids(*w->Query), find == Find::AllData ? l.all : l.found);
                EXPECT_TRUE(w->Query->sql().endsWith(order)) << w->Query->sql().toStdString();
                // The root expects an empty QVariant, so no region is bound there; the other
                // levels bind their own id.
                EXPECT_EQ(w->Query->params().value(QStringLiteral("REGION")), l.region);
                EXPECT_EQ(w->Query->sql().contains(QStringLiteral("A.ENDPRODUCT_NAME =")), find == Find::Condition);
            }
            // The node shown again reads nothing.
            const int reads = log.reading(QStringLiteral("QZ_CLIENT_ENDPRODUCT_TABLE A"));
            // The loop above ended on this same node, so the choice changes nothing and the count
            // must stay.
            select(w, QStringLiteral("001001"));
            EXPECT_EQ(log.reading(QStringLiteral("QZ_CLIENT_ENDPRODUCT_TABLE A")), reads);
            EXPECT_EQ(seam.modalTitles.size(), modals + (asked ? 2 : 1));
            // An unused handler would mean that an expected dialog never came up.
            EXPECT_TRUE(seam.modalHandlers.empty());
        }
    }
}

TEST_F(QuotationList, EmptyDefinitionsAreSeededAndGiveThePartsColumns)
{
    sample();
    // No definitions are seeded here, so opening the list has to write them, eight for the
    // quotations and the client defaults as well.
    auto* w = open(allData());
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_CENDPRODUCT_FIELD_TABLE").toInt(), 8);
    // No default row carries a sort key, which is why open() gets no answer for a sort question in
    // this test.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_CENDPRODUCT_FIELD_TABLE WHERE COALESCE(FIELD_ORDER_TYPE, '') <> ''").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE").toInt(), int(qz::ClientDefaultDefinitions().size()));
    // The eight defined fields keep their order. The client id is put in after the quote date, and
    // the client name and the four edit and create columns follow at the end.
    EXPECT_EQ(w->DBGrid1->ColumnFields(),
              QStringList({"ENDPRODUCT_QUOTE_DATE", "CLIENT_ID", "ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD",
                           "ENDPRODUCT_UNIT", "ENDPRODUCT_QUOTE_PRICE", "ENDPRODUCT_QUOTE_NUMBER", "ENDPRODUCT_TEXT_NOTE",
                           "CLIENT_NAME", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"}));
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("ENDPRODUCT_QUOTE_DATE")), QStringLiteral("合计:"));
    // The footer counts the listed rows: three, without the quotation of R9.
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("ENDPRODUCT_TYPE_NAME")), QStringLiteral("3"));
    EXPECT_EQ(w->DBGrid1->FooterText(QStringLiteral("ENDPRODUCT_QUOTE_PRICE")), QString()); // prices do not add up
    EXPECT_EQ(w->Query->fieldByName("ENDPRODUCT_TYPE_NAME")->asString(), QStringLiteral("电器"));
    // SetUp empties this global map, so the caption can only have come from opening the window.
    EXPECT_EQ(gClientCaptions.value(QStringLiteral("CLIENT_NAME")), QStringLiteral("客户名称"));
    // The list's find offers the client columns by their captions; the region belongs to the tree.
    const TFieldsData* name = nullptr;
    for (const TFieldsData& f : w->Columns.fields)
        if (f.FieldName == QLatin1String("CLIENT_NAME"))
            name = &f;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->TableAlias, QStringLiteral("B"));
    // Edit on an empty list says so; a double click does nothing.
    db().exec("DELETE FROM QZ_CLIENT_ENDPRODUCT_TABLE");
    auto* empty = open(allData());
    seam.clear();
    QTest::mouseClick(empty->button_edit, Qt::LeftButton);
    // Exactly one message is expected. The three buttons below add one each, in the order clicked,
    // and mid(1) skips this first one.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有产品销售报价资料")});
    for (QPushButton* b : {empty->SpeedButton1, empty->SpeedButton4, empty->SpeedButton2})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(seam.texts().mid(1),
              QStringList({"没有客户产品报价记录", "没有客户产品报价记录,不能有客户产品报价电子文档",
                           "没有客户产品报价记录,不能产品的图片资料"}));
}

TEST_F(QuotationList, FieldChangeByTheAdministratorDropsEveryLayoutOfBothLists)
{
    sample();
    // The layouts belong to another user, U9, so the test shows that a definition change drops the
    // layouts of everyone, not just those of the current user.
    for (const char* table : {"SYS_CLIENT_ENDPRODUCT_TABLE", "SYS_SHOW_CLIENT_ENDPRODUCT_TABLE"})
        db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                                 "VALUES ('U9', 'X', 'DBGrid1', 'ENDPRODUCT_NAME', 80, 1)")
                      .arg(QLatin1String(table)));
    auto* w = open(allData());
    ASSERT_TRUE(w->DBGrid1->ColumnShown(QStringLiteral("ENDPRODUCT_STANDARD")));

    // Closed unchanged: nothing happens.
    seam.modalHandlers.push_back(designerClearing(seam, 0));
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    // The row of U9 is still the only one, so neither opening the list nor closing the designer
    // unchanged touches the stored layouts.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_SHOW_CLIENT_ENDPRODUCT_TABLE").toInt(), 1);

    // The designer removes the standard (slot 4) and reports a change.
    bool changed = false;
    seam.modalHandlers.push_back(designerClearing(seam, 4, &changed));
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_TRUE(changed);
    for (const char* table : {"SYS_CLIENT_ENDPRODUCT_TABLE", "SYS_SHOW_CLIENT_ENDPRODUCT_TABLE"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0) << table;
    // After the change the list is open again with its three rows, now without the removed column.
    EXPECT_TRUE(w->Query->active());
    EXPECT_FALSE(w->DBGrid1->ColumnShown(QStringLiteral("ENDPRODUCT_STANDARD")));
    EXPECT_EQ(ids(*w->Query).size(), 3);

    // Anyone else sees no button and is refused all the same.
    gIsAdministrator = false;
    auto* clerk = open(allData());
    EXPECT_FALSE(clerk->Button_Other->isVisible());
    seam.clear();
    // The button is hidden, so the handler is called directly to show that it checks for the
    // administrator itself.
    clerk->Button_OtherClick();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
}

TEST_F(QuotationList, PrintsAndExportsTheListedQuotations)
{
    sample();
    choosertest::WindowPrint print(db());
    print.enrol();
    auto* w = open(allData());
    // The expected texts are the title, two products of sample() and the client of R1, so the
    // joined client name must reach the output too.
    print.check(seam, w->button_print,
                {QStringLiteral("ClientEndproductForm"), QStringLiteral("设置产品销售报价资料(报表模版)"), QString(),
                 QStringLiteral("D,ClientEndproductForm.Query"), QStringLiteral("产品销售报价资料.xlsx"), true,
                 {"产品销售报价资料", "冰箱A", "张三商行", "空调"}, 0});
}

} // namespace
