// Template storage (catalogue, body files and body tables, one transaction
// with the file after the commit) and the default templates of a new database.
#include "ReportGridFixture.h"

#include "QZDatabase.h"
#include "TDefaultTemplates.h"
#include "TReportStream.h"
#include "TReportTemplateStore.h"

#include <QDir>
#include <QFile>

#include <set>

using namespace reportgrid;

namespace {

class TemplateStoreTest : public GridTest {
protected:
    qz::test::TempDatabase temp;
    QString folder() const { return temp.folder(); }
    TTemplatePlace files() const { return {temp.folder(), {}}; }
    int catalogueRows() { return temp.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_PRINT_NAME_TABLE")).toInt(); }
    QByteArray body(int lines)
    {
        auto g = table(2, lines);
        return g->SaveToBytes();
    }
    static TPrintTemplateRow row(const QString& id, const QString& name = QStringLiteral("订单"), const QString& type = QStringLiteral("M"))
    {
        return {QStringLiteral("SellOrderEndproductForm"), id, name, type};
    }
};

} // namespace

TEST(TemplateIdTest, OnlyGeneratedFormsNameFilesAndOnlyListedTablesHoldBodies)
{
    const struct {
        const char* id;
        bool ok;
    } cases[] = {
        {"BX260101120000", true}, {"200700000001", true}, {"A202900000120", true}, {"", false},
        {"BX2601011200", false},  {"bx260101120000", false}, {"../200700000001", false},
        {"200700000001/x", false}, {"ABC200700000001", false}, {"20070000000１", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTemplateId(QString::fromUtf8(c.id)), c.ok) << c.id;
    EXPECT_EQ(TemplateBodyTable(QStringLiteral("sys_print_employee_table")), QStringLiteral("SYS_PRINT_EMPLOYEE_TABLE"));
    EXPECT_TRUE(TemplateBodyTable(QStringLiteral("SYS_USER_TABLE")).isEmpty());
    EXPECT_TRUE(TemplateBodyTable(QStringLiteral("SYS_PRINT_DATA_TABLE; DROP TABLE X")).isEmpty());
}

TEST_F(TemplateStoreTest, BodyFilesFollowTheCatalogue)
{
    TReportTemplateStore store(temp.db(), files());
    const QByteArray first = body(1);
    store.Add(row(QStringLiteral("BX260101120000"), QStringLiteral("订单二"), QStringLiteral("MD")), body(2));
    store.Add(row(QStringLiteral("BX260101120001")), first);
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("BX260101120001"))));
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120001")), first);
    const std::vector<TPrintTemplateRow> rows = store.Templates(QStringLiteral("SellOrderEndproductForm"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].PrintType, QStringLiteral("M")); // "M" rows first
    EXPECT_EQ(rows[1].PrintName, QStringLiteral("订单二"));

    // A second row with the id: refused, the first body as it was.
    EXPECT_THROW(store.Add(row(QStringLiteral("BX260101120001")), body(3)), qz::Error);
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120001")), first);
    EXPECT_EQ(catalogueRows(), 2);
    // An id of no generated form never reaches the file system.
    EXPECT_THROW(store.Add(row(QStringLiteral("../../x")), first), qz::Error);
    EXPECT_FALSE(store.LoadBody(QStringLiteral("../BX260101120001")));
    EXPECT_EQ(catalogueRows(), 2);

    EXPECT_TRUE(store.Rename(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("BX260101120001"), QStringLiteral("新标题")));
    EXPECT_FALSE(store.Rename(QStringLiteral("OtherForm"), QStringLiteral("BX260101120001"), QStringLiteral("x")));
    EXPECT_EQ(store.Templates(QStringLiteral("SellOrderEndproductForm"))[0].PrintName, QStringLiteral("新标题"));

    const QByteArray second = body(4);
    store.SaveBody(QStringLiteral("BX260101120001"), second);
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120001")), second);

    EXPECT_TRUE(store.Remove(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("BX260101120001")));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("BX260101120001"))));
    EXPECT_FALSE(store.LoadBody(QStringLiteral("BX260101120001")));
    EXPECT_FALSE(store.Remove(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("BX260101120001")));
    EXPECT_EQ(catalogueRows(), 1);
}

TEST_F(TemplateStoreTest, FilesWaitForTheCallersTransaction)
{
    TReportTemplateStore store(temp.db(), files());
    const QString kept = QDir(folder()).filePath(QStringLiteral("200700000001"));
    store.Add(row(QStringLiteral("200700000001")), body(1));
    {
        // Rolled back: the added template leaves no file, the removed one keeps its file.
        qz::Transaction outer(temp.db());
        store.Add(row(QStringLiteral("200700000002")), body(1));
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("200700000002"))));
        EXPECT_TRUE(store.Remove(QStringLiteral("SellOrderEndproductForm"), QStringLiteral("200700000001")));
        EXPECT_TRUE(QFile::exists(kept));
    }
    EXPECT_EQ(catalogueRows(), 1);
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(QStringLiteral("200700000002"))));
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("200700000002*")}, QDir::Files | QDir::Hidden).size(), 0);
    {
        qz::Transaction outer(temp.db());
        store.Add(row(QStringLiteral("200700000002")), body(1));
        outer.commit();
    }
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("200700000002"))));
}

TEST_F(TemplateStoreTest, BodyRowsGoWithTheirCatalogueRow)
{
    EXPECT_THROW(TReportTemplateStore(temp.db(), {{}, QStringLiteral("SYS_USER_TABLE")}), qz::Error);
    TReportTemplateStore store(temp.db(), {{}, QStringLiteral("sys_print_employee_table")});
    const QByteArray b = body(2);
    store.Add({QStringLiteral("SelectClientChangeForm"), QStringLiteral("BX260101120000"), QStringLiteral("更改"),
               QStringLiteral("M")},
              b);
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120000")), b);
    EXPECT_TRUE(store.BodyFile(QStringLiteral("BX260101120000")).isEmpty());
    {
        qz::Transaction outer(temp.db());
        store.Remove(QStringLiteral("SelectClientChangeForm"), QStringLiteral("BX260101120000"));
    }
    EXPECT_EQ(store.LoadBody(QStringLiteral("BX260101120000")), b);
    store.Remove(QStringLiteral("SelectClientChangeForm"), QStringLiteral("BX260101120000"));
    EXPECT_FALSE(store.LoadBody(QStringLiteral("BX260101120000")));
    EXPECT_EQ(temp.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_PRINT_EMPLOYEE_TABLE")).toInt(), 0);
}

TEST_F(TemplateStoreTest, ADefaultTemplateHasTitleHeaderFieldsLineTableSumsAndPageNumber)
{
    const TPrintFieldsArray fields = {
        {QStringLiteral("ORDER_ID"), QStringLiteral("订单编号"), QStringLiteral("M"), true, false},
        {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("M"), true, false},
        {QStringLiteral("ORDER_DATE"), QStringLiteral("订单日期"), QStringLiteral("M"), true, false},
        {},
        {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_NUMBER"), QStringLiteral("数量"), QStringLiteral("D"), false, true},
        {QStringLiteral("DETAIL_SELL_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), false, true},
    };
    auto g = BuildDefaultTemplate(QStringLiteral("产品销售订单打印"), fields);
    expectLayout(*g);
    auto texts = [&](int line) {
        QStringList t;
        for (const auto& c : g->Line(line)->FCells)
            t << c->FText;
        return t;
    };
    ASSERT_EQ(g->LineCount(), 8);
    EXPECT_EQ(texts(0), QStringList{QStringLiteral("产品销售订单打印")});
    EXPECT_EQ(cellAt(*g, 0, 0)->FLogFont.lfWeight, 700);
    EXPECT_EQ(texts(1), (QStringList{QStringLiteral("订单编号："), QStringLiteral("{订单编号}"), QStringLiteral("客户名称："),
                                     QStringLiteral("{客户名称}")}));
    EXPECT_EQ(texts(2), (QStringList{QStringLiteral("订单日期："), QStringLiteral("{订单日期}"), QString(), QString()}));
    EXPECT_EQ(texts(3), (QStringList{QStringLiteral("序号"), QStringLiteral("产品名称"), QStringLiteral("数量"), QStringLiteral("金额")}));
    EXPECT_EQ(texts(4), (QStringList{QStringLiteral("<序号>"), QStringLiteral("[产品名称]"), QStringLiteral("[数量]"),
                                     QStringLiteral("[金额]")}));
    EXPECT_EQ(texts(5), (QStringList{QStringLiteral("本页小计"), QString(), QStringLiteral("<SumPage(3)>"),
                                     QStringLiteral("<SumPage(4)>")}));
    EXPECT_EQ(texts(6), (QStringList{QStringLiteral("合计"), QString(), QStringLiteral("<Sum(3)>"), QStringLiteral("<Sum(4)>")}));
    EXPECT_EQ(cellAt(*g, 6, 3)->FDispFormt, QStringLiteral("0.00"));
    EXPECT_EQ(texts(7), QStringList{QStringLiteral("<PageNum/>")});
    // The printable width is used edge to edge.
    EXPECT_EQ(g->Line(4)->FLineRect.Right, g->FPageWidth - g->FRightMarginPx);

    // A window with no fields gets a title and the page number.
    auto bare = BuildDefaultTemplate(QStringLiteral("客户资料"), {});
    ASSERT_EQ(bare->LineCount(), 2);
    EXPECT_EQ(cellAt(*bare, 1, 0)->FText, QStringLiteral("<PageNum/>"));
}

TEST_F(TemplateStoreTest, TheEnrolmentsRowsGetTheirBodies)
{
    const std::vector<TPrintTemplateRow>& rows = DefaultPrintTemplates();
    ASSERT_EQ(rows.size(), 32u);
    std::set<QString> ids;
    for (const TPrintTemplateRow& r : rows) {
        EXPECT_TRUE(IsTemplateId(r.PrintId)) << r.PrintId.toStdString();
        EXPECT_TRUE(r.PrintType == QLatin1String("M") || r.PrintType == QLatin1String("MD"));
        ids.insert(r.PrintId);
    }
    EXPECT_EQ(ids.size(), 32u);
    EXPECT_EQ(rows.front(), (TPrintTemplateRow{QStringLiteral("ClientFormMaster"), QStringLiteral("200700000001"),
                                               QStringLiteral("客户资料"), QStringLiteral("M")}));

    TReportTemplateStore store(temp.db(), files());
    QStringList asked;
    WriteDefaultTemplates(store, temp.db(), [&](const TPrintTemplateRow& r) {
        asked << r.PrintIndex;
        TPrintFieldsArray f;
        if (r.PrintType == QLatin1String("MD"))
            f.push_back({QStringLiteral("DETAIL_SELL_MONEY"), QStringLiteral("金额"), QStringLiteral("D"), false, true});
        return f;
    });
    EXPECT_EQ(asked.size(), 32);
    EXPECT_EQ(catalogueRows(), 32);
    for (const TPrintTemplateRow& r : rows) {
        SCOPED_TRACE(r.PrintId.toStdString());
        const std::optional<QByteArray> b = store.LoadBody(r.PrintId);
        ASSERT_TRUE(b);
        auto g = grid();
        ASSERT_TRUE(g->LoadFromBytes(*b));
        EXPECT_EQ(cellAt(*g, 0, 0)->FText, r.PrintName);
        EXPECT_EQ(g->Line(g->LineCount() - 1)->Cell(0)->FText, QStringLiteral("<PageNum/>"));
        EXPECT_EQ(g->LineCount(), r.PrintType == QLatin1String("MD") ? 6 : 2);
    }
    // Written once only: a second run is refused whole.
    EXPECT_THROW(WriteDefaultTemplates(store, temp.db()), qz::Error);
    EXPECT_EQ(catalogueRows(), 32);
}
