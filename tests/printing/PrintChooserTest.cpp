// The print chooser over a seeded catalogue: the list and its limits, print and
// preview through the chosen template with the caller's record kept, the
// messages of missing bodies, delete with the body, the designer's fields and
// the full-page switch kept from one chooser to the next.
#include "ChooserScripts.h"
#include "DialogScripts.h"
#include "QZNamedParams.h"
#include "ReportGridFixture.h"
#include "TQZQuery.h"
#include "TReportPageDialogs.h"
#include "TReportRunTime.h"
#include "TTavloForm.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace printingtest;

namespace {

// Both row() and open() default to this index, so a seeded row shows up in the chooser unless a
// test gives it another one.
const QString kIndex = QStringLiteral("ListFormMaster");

// The order and the count matter to the tests: the export picks its columns as kFields[1] and
// kFields[2], and the designer test expects 3 fields here and 4 once a "D" line is added.
const TPrintFieldsArray kFields = {
    {QStringLiteral("NO_ID"), QStringLiteral("客户编号"), QStringLiteral("M"), true, true},
    {QStringLiteral("NAME"), QStringLiteral("客户名称"), QStringLiteral("M"), true, true},
    {QStringLiteral("MONEY"), QStringLiteral("金额"), QStringLiteral("M"), false, true},
};

// Fixture for a chooser over a five-record list. A test seeds the catalogue with row(), calls
// open(), queues what the coming dialogs need in the inherited seam (handlers, file names,
// answers), clicks, and then reads back the messages and dialog titles the seam recorded. What a
// click consumes has to be queued before that click.
class PrintChooserTest : public reportgrid::PdfSeamTest {
protected:
    void SetUp() override
    {
        PdfSeamTest::SetUp();
        // Together with the data set's name set below, this spells the "ListForm.Query" that the
        // data-set specs refer to.
        form.setObjectName(QStringLiteral("ListForm"));
        // release() gives up the smart pointer's ownership, so the setParent() that follows is
        // what keeps the query from leaking. From there on `list` is a plain pointer that stays
        // valid as long as `form` does.
        list = fixtureList(db(), 5).release();
        list->setParent(&form); // the window owns its data set
        list->setObjectName(QStringLiteral("Query"));
    }
    void TearDown() override
    {
        // The chooser holds a plain pointer to the list, so it is destroyed here, while the list,
        // the database and the base fixture are all still up.
        chooser.reset();
        PdfSeamTest::TearDown();
    }
    qz::Database& db() { return tmp.db(); }

    // A catalogue row; with a title for its body, the body file is a default template.
    void row(const QString& id, const QString& name, const QString& type, const QString& bodyTitle = {},
             const QString& printIndex = kIndex)
    {
        db().exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) "
                                 "VALUES (:I, :ID, :N, :T)"),
                  {{"I", printIndex}, {"ID", id}, {"N", name}, {"T", type}});
        // Without a title the catalogue row stands alone with no body file, which is how the tests
        // get a missing template. The body is built from `fields` as it is at this moment, so a
        // test can change `fields` around one call to give a single template other fields.
        if (!bodyTitle.isEmpty())
            qz::test::writeFile(bodyFile(id), BuildListTemplate(bodyTitle, fields)->SaveToBytes());
    }
    // The id is the whole file name, with no extension added and nothing stripped from it. An id
    // such as "../260101000002" therefore stays visible in the path, and the expected messages
    // rely on that.
    QString bodyFile(const QString& id) const { return QDir(folder.path()).filePath(id); }

    // A chooser over the fixture list, shown after `before` set it up further.
    TSelectPrintTableForm& open(const QString& printIndex = kIndex,
                                const std::function<void(TSelectPrintTableForm&)>& before = {})
    {
        // Opening again within a test destroys the former chooser, along with any ShowPreview set
        // on its run time. References returned by an earlier open() dangle after that, so the
        // tests go through the `chooser` member.
        chooser.reset(TQZForm::Create<TSelectPrintTableForm>());
        chooser->PrintIndex = printIndex;
        chooser->LayoutKind = 1;
        chooser->ChoiceTextM = QStringLiteral("设置客户列表报表(报表模版)");
        chooser->PrintFieldsM = fields;
        chooser->DataSetSpec1 = QStringLiteral("M,ListForm.Query");
        chooser->TemplateFolder = folder.path();
        chooser->PrintDataSet = list;
        // Runs after the defaults, so it can override any of them, and before the window is shown.
        if (before)
            before(*chooser);
        chooser->show();
        return *chooser;
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QString pdf(const QString& name) { return out.filePath(name + QStringLiteral(".pdf")); }
    QStringList titles() const { return chooser->RadioGroup->Items(); }

    // Members are destroyed from the bottom up: the chooser first, then `form` with the list it
    // owns, then the folders, and the database last. Moving `tmp` below `form` would close the
    // database under a living query.
    qz::test::TempDatabase tmp;
    QTemporaryDir folder, out;
    QWidget form;
    qz::Query* list = nullptr;
    // A copy for each test, so changing it leaves kFields alone. Both row() and open() read it.
    TPrintFieldsArray fields = kFields;
    std::unique_ptr<TSelectPrintTableForm> chooser;
};

// Nine rows carry the index: five "M" with ids 01 to 05 and four "MD" with ids 06 to 09. Sorted by
// type and then id, the ninth is 09, "明细一", and it falls off the list of eight. The "MD" names run
// against their ids, so sorting by name would give another result.
TEST_F(PrintChooserTest, ListsTheFirstEightTitlesOfTheIndexInTypeOrder)
{
    // Made in a mixed order: the list takes "M" before "MD", each by id.
    const char* rows[][3] = {{"BX260101000009", "明细一", "MD"}, {"BX260101000001", "列表一", "M"},
                             {"BX260101000008", "明细二", "MD"}, {"BX260101000002", "列表二", "M"},
                             {"BX260101000003", "列表三", "M"},  {"BX260101000007", "明细三", "MD"},
                             {"BX260101000004", "列表四", "M"},  {"BX260101000006", "明细四", "MD"},
                             {"BX260101000005", "列表五", "M"}};
    for (const auto& r : rows)
        row(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]));
    // As an "M" row with id 10 this would come sixth, right after "列表五", if the list did not
    // filter by index.
    row(QStringLiteral("BX260101000010"), QStringLiteral("其它"), QStringLiteral("M"), {}, QStringLiteral("Other"));
    open();
    EXPECT_EQ(titles(), (QStringList{"列表一", "列表二", "列表三", "列表四", "列表五", "明细四", "明细三", "明细二"}));
    EXPECT_EQ(chooser->RadioGroup->ItemIndex(), 0);
    EXPECT_TRUE(seam.messages.empty());
    // Without the export the close button takes its place.
    EXPECT_FALSE(chooser->Button_Excel->isVisible());
    EXPECT_EQ(chooser->Button_Close->x(), 155);

    click(chooser->button_Add);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("不能超过10个报表")});
    // No dialog title was recorded, so the refusal comes before any dialog is opened.
    EXPECT_TRUE(seam.modalTitles.empty());
}

// Checks both sides of the limit: with 6 rows the click opens one dialog and gives no message,
// with 7 it gives the message and opens nothing.
TEST_F(PrintChooserTest, AddIsRefusedFromSevenTemplatesOn)
{
    for (int rows : {6, 7}) {
        SCOPED_TRACE(rows);
        // The second round reuses ids 01 to 06, so the rows of the first have to go or the count
        // would be 13 instead of 7.
        db().exec(QStringLiteral("DELETE FROM SYS_PRINT_NAME_TABLE"));
        for (int i = 1; i <= rows; ++i)
            row(QStringLiteral("BX2601010000%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("模版%1").arg(i),
                QStringLiteral("M"));
        open();
        // Drops whatever opening the chooser recorded, so the checks below count the click alone.
        seam.clear();
        seam.modalTitles.clear();
        click(chooser->button_Add); // the designer is answered by closing it
        EXPECT_EQ(seam.modalTitles.size(), rows == 6 ? 1u : 0u);
        EXPECT_EQ(seam.texts(), rows == 6 ? QStringList{} : QStringList{QStringLiteral("不能超过10个报表")});
    }
}

// The seeded row has a body and would be printable, so the empty list comes from the missing index
// alone.
TEST_F(PrintChooserTest, WithoutAPrintIndexTheListStaysEmptyAndClosed)
{
    row(QStringLiteral("BX260101000001"), QStringLiteral("列表"), QStringLiteral("M"), QStringLiteral("列表"));
    open(QString());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有GPRINT_INDEX")});
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_FALSE(chooser->Query->active());
    seam.clear();
    // With no list loaded, delete stays silent while print reports that there is no template. With
    // a loaded list and nothing chosen, delete does give a message, as the end of
    // MissingBodiesAndSelectionsStopWithTheirMessages shows.
    click(chooser->Button_Delete);
    EXPECT_TRUE(seam.messages.empty());
    click(chooser->Button_Print);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有报表模版记录,不能打印报表")});
}

TEST_F(PrintChooserTest, PrintsTheChosenTemplateToPdfAndTheListKeepsItsRecord)
{
    row(QStringLiteral("BX260101000001"), QStringLiteral("客户列表甲"), QStringLiteral("M"), QStringLiteral("甲种客户列表"));
    row(QStringLiteral("BX260101000002"), QStringLiteral("客户列表乙"), QStringLiteral("M"), QStringLiteral("乙种客户列表"));
    // Record 2 is neither the first nor the last of the five, so a list left at either end after
    // printing would be noticed.
    list->setRecNo(2);
    open();
    chooser->RadioGroup->SetItemIndex(1);
    seam.files.push_back(pdf(QStringLiteral("list")));
    // Prints by key from the radio group instead of by the button. The PDF then holds customers 1
    // and 5, so the run covers the whole list although it began on record 2.
    QTest::keyClick(chooser->RadioGroup, Qt::Key_F11);
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join('|').toStdString();
    const QString text = pdfText(pdf(QStringLiteral("list")));
    for (const char* s : {"乙种客户列表", "华东客户1", "华东客户5", "52.5"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(text.contains(QStringLiteral("甲种")));
    EXPECT_EQ(list->recNo(), 2);
    EXPECT_TRUE(chooser->isVisible()); // printing leaves the chooser open

    // The preview gets the pages of the same template; the list is back too.
    int pages = 0;
    // Replaces the preview window, so no dialog opens and the pages can be examined while the run
    // time still holds them. `pages` starts at 0, so the check for 1 also proves that this was
    // called.
    chooser->ReportRunTime1->ShowPreview = [&](TReportRunTime& rt, bool) {
        pages = int(rt.Pages.size());
        EXPECT_EQ(list->recNo(), 2); // the pages are built: the list is back while they are shown
    };
    click(chooser->Button_Pre);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(list->recNo(), 2);

    // A print that fails on a field the list lacks still puts the list back.
    fields.push_back({QStringLiteral("NO_SUCH"), QStringLiteral("不存在"), QStringLiteral("M"), false, true});
    // `fields` is widened just for this call, so the unknown field is in this template's body and
    // not in the two made earlier.
    row(QStringLiteral("BX260101000003"), QStringLiteral("坏模版"), QStringLiteral("M"), QStringLiteral("坏模版"));
    fields.pop_back();
    open();
    chooser->RadioGroup->SetItemIndex(2);
    // The chooser has to know the field too; the failure then comes from the list, which has no
    // such column.
    chooser->PrintFieldsM.push_back({QStringLiteral("NO_SUCH"), QStringLiteral("不存在"), QStringLiteral("M"), false, true});
    seam.files.push_back(pdf(QStringLiteral("bad")));
    click(chooser->Button_Print);
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(list->recNo(), 2);
    EXPECT_TRUE(list->active());
}

// However the clerk prints from a list's chooser, the designer's runs of a
// template drawn after "新增报表" too, the list stands where it stood.
TEST_F(PrintChooserTest, EveryPrintPathLeavesTheListOnItsRecord)
{
    row(QStringLiteral("BX260101000001"), QStringLiteral("客户列表"), QStringLiteral("M"), QStringLiteral("客户列表"));
    // Each path gets a new chooser and the list set back to record 2, so a path that moved the
    // list cannot spoil the next one's check.
    for (const auto& [path, run] : choosertest::printPaths(seam)) {
        SCOPED_TRACE(path);
        const QString file = pdf(QStringLiteral("list"));
        // All paths print to the same file name. Removing it first makes the existence check below
        // prove that this path wrote it.
        QFile::remove(file);
        list->setRecNo(2);
        open();
        chooser->RadioGroup->SetItemIndex(0);
        seam.files.push_back(file);
        run(*chooser);
        EXPECT_TRUE(QFileInfo::exists(file));
        // A handler left over would mean that a dialog the path was scripted for did not open.
        EXPECT_TRUE(seam.modalHandlers.empty());
        EXPECT_TRUE(seam.messages.empty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(list->recNo(), 2);
        seam.clear();
        // After a failed round, leftover handlers would otherwise answer the dialogs of the next
        // path.
        seam.modalHandlers.clear();
    }
}

// The same template id has a body both as a file and as a table row. Each round points the chooser
// at one of the two, changes the margin through the preview's page set-up and reads the body back
// from that place.
TEST_F(PrintChooserTest, ThePreviewsPageSetUpWorksOnTheTemplateWhereverItIsKept)
{
    row(QStringLiteral("BX260101000001"), QStringLiteral("列表"), QStringLiteral("M"), QStringLiteral("列表"));
    db().exec(QStringLiteral("INSERT INTO SYS_PRINT_DATA_TABLE (PRINT_ID, PRINT_TABLE) VALUES ('BX260101000001', :B)"),
              {{"B", BuildListTemplate(QStringLiteral("列表"), fields)->SaveToBytes()}});
    const TTemplatePlace rows{{}, QStringLiteral("SYS_PRINT_DATA_TABLE")};
    // Reads the body through a store of its own, so it sees what was really saved and not what the
    // chooser holds in memory. The && keeps a missing body from being dereferenced, since
    // EXPECT_TRUE records a failure and carries on.
    auto leftMargin = [&](bool file) {
        const std::optional<QByteArray> b = TReportTemplateStore(db(), file ? TTemplatePlace{folder.path(), {}} : rows)
                                                .LoadBody(QStringLiteral("BX260101000001"));
        auto g = std::make_unique<TReportControl>();
        EXPECT_TRUE(b && g->LoadFromBytes(*b));
        int l = 0, t = 0, r = 0, bottom = 0;
        g->GetMargins(l, t, r, bottom);
        return l;
    };
    for (const bool file : {true, false}) {
        SCOPED_TRACE(file);
        open(kIndex, [&](TSelectPrintTableForm& c) {
            // The file round keeps the folder that open() set; only the table round changes the
            // place.
            if (!file)
                c.SetTemplatePlace(rows);
        });
        // Closed unchanged, then with a new left margin: written back where the body is kept.
        for (const int margin : {0, 30}) {
            seam.modalTitles.clear();
            seam.modalHandlers.push_back([margin](QDialog& d) {
                auto& f = dynamic_cast<TMarginForm&>(d);
                // Here 0 is a marker for "cancel the dialog"; it is not entered as a margin.
                if (margin == 0)
                    return int(TQZForm::mrCancel);
                f.show();
                f.LeftMargin->setValue(margin);
                QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
                return f.result();
            });
            // Starts as the opposite of the expected result: true for the cancelled round, false
            // for the changed one. If the preview callback did not run, the check below would fail
            // instead of passing by chance.
            bool changed = margin == 0;
            chooser->ReportRunTime1->ShowPreview = [&](TReportRunTime& rt, bool) { changed = rt.PreviewPageSetup(); };
            click(chooser->Button_Pre);
            EXPECT_EQ(changed, margin != 0);
            EXPECT_EQ(seam.modalTitles, std::vector<QString>{QStringLiteral("报表属性设置")});
        }
        EXPECT_EQ(leftMargin(file), 30);
        EXPECT_EQ(seam.texts(), QStringList{});
    }
}

// Each row lacks something different: the first two have no body file, and the third has a body
// but a type, "X", with no field list. Print and preview must stop with the same message in every
// case.
TEST_F(PrintChooserTest, MissingBodiesAndSelectionsStopWithTheirMessages)
{
    row(QStringLiteral("BX260101000001"), QStringLiteral("无文件"), QStringLiteral("M"));
    row(QStringLiteral("../260101000002"), QStringLiteral("坏编号"), QStringLiteral("M"));
    row(QStringLiteral("BX260101000003"), QStringLiteral("怪类型"), QStringLiteral("X"), QStringLiteral("怪类型"));
    const QString notFound = QStringLiteral("\r\n没有找到报表模版文件");
    struct Case {
        int item;
        bool bodyTable;
        QString message;
    } cases[] = {
        // "../" sorts before "BX".
        {1, false, QStringLiteral("报表模版文件:") + bodyFile(QStringLiteral("BX260101000001")) + notFound},
        {0, false, QStringLiteral("报表模版文件:") + bodyFile(QStringLiteral("../260101000002")) + notFound},
        {1, true, QStringLiteral("数据库里没有找到报表模版文件")},
        {2, false, QStringLiteral("没有打印字段列表")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        open();
        // With the folder emptied and a table named, the body is looked for in the database, where
        // this test has put none.
        if (c.bodyTable) {
            chooser->TemplateFolder.clear();
            chooser->BodyTable = QStringLiteral("SYS_PRINT_DATA_TABLE");
        }
        chooser->RadioGroup->SetItemIndex(c.item);
        for (QPushButton* b : {chooser->Button_Print, chooser->Button_Pre}) {
            seam.clear();
            click(b);
            EXPECT_EQ(seam.texts(), QStringList{c.message}) << seam.texts().join('|').toStdString();
        }
        // The designer opens only on a body it could load.
        seam.clear();
        seam.modalTitles.clear();
        click(chooser->button_Edit);
        EXPECT_TRUE(seam.modalTitles.empty());
        // For the type "X" row the edit button gives neither a message nor a dialog.
        EXPECT_EQ(seam.texts(), c.item == 2 ? QStringList{} : QStringList{c.message}) << seam.texts().join('|').toStdString();
    }

    // Nothing chosen: each button says what it would have done.
    open();
    chooser->RadioGroup->SetItemIndex(-1);
    seam.clear();
    // The messages pile up over the four clicks, so the comparison below also fixes which button
    // gives which text.
    for (QPushButton* b : {chooser->Button_Print, chooser->Button_Pre, chooser->button_Edit, chooser->Button_Delete})
        click(b);
    EXPECT_EQ(seam.texts(), (QStringList{"请选择要打印的报表模版", "请选择要预览的报表模版", "请选择要修改的报表模版",
                                         "请选择要删除的报表模版"}));
}

TEST_F(PrintChooserTest, DeleteRemovesTheFirstRowOfTheTitleWithItsBody)
{
    // Titles match in any case: "STAFF" finds the row of "Staff" first.
    row(QStringLiteral("BX260101000001"), QStringLiteral("Staff"), QStringLiteral("M"), QStringLiteral("一"));
    row(QStringLiteral("BX260101000002"), QStringLiteral("STAFF"), QStringLiteral("M"), QStringLiteral("二"));
    open();
    chooser->RadioGroup->SetItemIndex(1);
    // The first attempt is answered with No and must leave both titles in the list.
    seam.answers.push_back(qz::ui::No);
    click(chooser->Button_Delete);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请确认是否删除 ?")});
    EXPECT_EQ(titles().size(), 2);

    // Chosen again, so that the second attempt does not depend on what the refusal left selected.
    // No answer is queued this time, and the seam's default lets the deletion go ahead.
    chooser->RadioGroup->SetItemIndex(1);
    click(chooser->Button_Delete);
    // Although the second title was chosen, the row deleted is the first one matching it without
    // regard to case: 01 goes with its file and 02 stays.
    EXPECT_EQ(dialogscripts::catalogue(db()).keys(), QStringList{QStringLiteral("BX260101000002")});
    EXPECT_FALSE(QFile::exists(bodyFile(QStringLiteral("BX260101000001"))));
    EXPECT_TRUE(QFile::exists(bodyFile(QStringLiteral("BX260101000002"))));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("STAFF")});
    EXPECT_EQ(chooser->RadioGroup->ItemIndex(), 0);
}

// Runs the designer three times: a new "MD" template, a new "M" template, and a change of the
// existing one. Each new template takes two handlers in order, one for the choice of kind and one
// for the designer.
TEST_F(PrintChooserTest, TheDesignerGetsTheFieldsOfTheKindAndTheListReloads)
{
    row(QStringLiteral("BX260101000001"), QStringLiteral("列表"), QStringLiteral("M"), QStringLiteral("列表"));
    // Values copied out of the designer while it is open, because the checks run after it has
    // closed. The braces in the handler fill them by position, so the order here must match;
    // `loaded` takes CatalogueMode.
    struct Given {
        QString type, spec1, spec2, id;
        bool dataSet = false, loaded = false;
        size_t fields = 0;
    };
    std::vector<Given> given;
    // The designer's answer: what it got, and a template saved as a new row.
    auto designer = [&](const QString& savedId) {
        // savedId is captured by copy: the handler runs later, when the temporary string passed to
        // designer() is already gone. The other captures are locals of the test and outlive it.
        return dialogscripts::on<TTavloForm>([&, savedId](TTavloForm& d) {
            given.push_back({d.PrintType, d.DataSetSpec1, d.DataSetSpec2, d.PrintId, d.PrintDataSet != nullptr,
                             d.CatalogueMode, d.PrintFields.size()});
            // Stands in for saving: the row takes the type the designer was given and a name from
            // the id's last digit, so "BX260101000002" becomes "新2". An empty id closes the
            // designer without adding a row.
            if (!savedId.isEmpty())
                row(savedId, QStringLiteral("新") + savedId.right(1), d.PrintType);
            d.close();
        });
    };
    TPrintFieldsArray lines = kFields;
    lines.push_back({QStringLiteral("LINE_NO"), QStringLiteral("行号"), QStringLiteral("D"), false, true});

    open();
    chooser->ChoiceTextMD = QStringLiteral("设置客户列表报表(主从表报表模版)");
    chooser->PrintFieldsMD = lines;
    chooser->DataSetSpec2 = QStringLiteral("D,ListForm.Query");
    seam.modalHandlers.push_back(dialogscripts::choose(1));
    seam.modalHandlers.push_back(designer(QStringLiteral("BX260101000002")));
    click(chooser->button_Add);
    seam.modalHandlers.push_back(dialogscripts::choose(0));
    seam.modalHandlers.push_back(designer(QStringLiteral("BX260101000003")));
    click(chooser->button_Add);
    // "新3" was made last but is an "M" row, so after the reload it comes before the "MD" row "新2".
    EXPECT_EQ(titles(), (QStringList{"列表", "新3", "新2"}));
    chooser->RadioGroup->SetItemIndex(0);
    seam.modalHandlers.push_back(designer({}));
    click(chooser->button_Edit);
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join('|').toStdString();

    // Stops the test here if a designer run is missing, since the lines below index all three
    // entries.
    ASSERT_EQ(given.size(), 3u);
    const QString m = QStringLiteral("M,ListForm.Query"), d = QStringLiteral("D,ListForm.Query");
    EXPECT_EQ(given[0].type, QStringLiteral("MD"));
    EXPECT_EQ(given[0].fields, 4u);
    EXPECT_EQ(given[0].spec2, d);
    EXPECT_FALSE(given[0].dataSet); // only a new "M" template gets the data set
    EXPECT_EQ(given[1].type, QStringLiteral("M"));
    EXPECT_EQ(given[1].fields, 3u);
    EXPECT_EQ((std::pair{given[1].spec1, given[1].spec2}), (std::pair{m, d}));
    EXPECT_TRUE(given[1].dataSet);
    EXPECT_TRUE(given[1].id.isEmpty());
    // A change: the row's template loaded, the first data-set binding only.
    EXPECT_EQ(given[2].id, QStringLiteral("BX260101000001"));
    EXPECT_TRUE(given[2].loaded);
    EXPECT_EQ((std::pair{given[2].spec1, given[2].spec2}), (std::pair{m, QString()}));
    EXPECT_FALSE(given[2].dataSet);
}

// The switch goes through three choosers: off at first, turned on in the first, found on and
// turned off in the second, and found off in the third.
TEST_F(PrintChooserTest, TheFullPageSwitchHoldsForTheNextChoosers)
{
    row(QStringLiteral("BX260101000001"), QStringLiteral("列表"), QStringLiteral("M"), QStringLiteral("列表"));
    bool addSpace = false;
    // Works on whichever chooser is open when it is called. The callback is set again each time
    // because open() brings a new run time without it.
    auto preview = [&] {
        chooser->ReportRunTime1->ShowPreview = [&](TReportRunTime& rt, bool) { addSpace = rt.AddSpace; };
        click(chooser->Button_Pre);
        return addSpace;
    };
    open();
    EXPECT_FALSE(chooser->CheckBox1->isChecked());
    EXPECT_FALSE(preview());
    QTest::mouseClick(chooser->CheckBox1, Qt::LeftButton);
    // The setting is stored by the click itself, before the next chooser is opened.
    EXPECT_TRUE(AutoIdEnabled(QStringLiteral("整页打印")));

    open();
    EXPECT_TRUE(chooser->CheckBox1->isChecked());
    EXPECT_TRUE(preview());
    QTest::mouseClick(chooser->CheckBox1, Qt::LeftButton);
    QString stored;
    ReadAutoId(QStringLiteral("整页打印"), stored);
    // Turning the switch off stores "否" under the same name.
    EXPECT_EQ(stored, QStringLiteral("否"));

    open();
    EXPECT_FALSE(chooser->CheckBox1->isChecked());
    EXPECT_TRUE(seam.messages.empty()) << seam.texts().join('|').toStdString();
}

TEST_F(PrintChooserTest, TheExportWritesTheCallersColumns)
{
    // Collects the files passed on for opening, so it has to exist before the export button is
    // clicked.
    OpenedFiles opened;
    open(kIndex, [&](TSelectPrintTableForm& c) {
        // Offering the export before the chooser is shown is what makes its button visible; the
        // first test shows it hidden without this. The blank first field comes out as the "序号"
        // column, and MONEY, named in the second argument, is left out.
        OfferExcel(c, list, QStringLiteral("客户列表"), ExcelColumnsOf({{}, kFields[1], kFields[2]}, {QStringLiteral("MONEY")}),
                   true);
    });
    EXPECT_TRUE(chooser->Button_Excel->isVisible());
    seam.files.push_back(folder.filePath(QStringLiteral("客户列表.xlsx")));
    click(chooser->Button_Excel);
    ASSERT_EQ(opened.files.size(), 1u);
    const auto cells = readSheet(opened.files[0]);
    // Three cells are read although two have text: the empty part after the last "|" shows that no
    // MONEY column was written.
    EXPECT_EQ(rowText(cells, 1, 3), QStringLiteral("序号|客户名称|"));
    EXPECT_EQ(rowText(cells, 2, 2), QStringLiteral("1|华东客户1"));
}

} // namespace
