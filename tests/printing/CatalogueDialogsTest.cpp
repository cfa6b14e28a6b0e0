// The catalogue editor and the title dialog on a real catalogue: listing by
// print index and type, renaming one row, deleting a template with its body
// (row or file), refusals and the choice handed back.
#include "DialogScripts.h"
#include "QZFun.h"
#include "TQZDBEdit.h"
#include "TQZEdit.h"
#include "TQZNDBGrid.h"
#include "TReportTemplateStore.h"
#include "TSavePrintTableForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

const QString kIndex = QStringLiteral("EmployeeFormMaster");

struct Row {
    const char* index;
    const char* id;
    const char* name;
    const char* type;
};
const Row kRows[] = {{"EmployeeFormMaster", "BX260101000001", "员工卡片", "M"},
                     {"EmployeeFormMaster", "BX260101000002", "员工列表", "M"},
                     {"EmployeeFormMaster", "BX260101000003", "员工明细", "MD"},
                     {"OtherFormMaster", "BX260101000004", "其它", "M"}};

class CatalogueEditorTest : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const Row& r : kRows) {
            db().exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) "
                                     "VALUES (:I, :ID, :N, :T)"),
                      {{"I", QString::fromUtf8(r.index)},
                       {"ID", QString::fromUtf8(r.id)},
                       {"N", QString::fromUtf8(r.name)},
                       {"T", QString::fromUtf8(r.type)}});
            db().exec(QStringLiteral("INSERT INTO SYS_PRINT_DATA_TABLE (PRINT_ID, PRINT_TABLE) VALUES (:ID, :B)"),
                      {{"ID", QString::fromUtf8(r.id)}, {"B", QByteArray("body")}});
            QFile file(QDir(folder.path()).filePath(QString::fromUtf8(r.id)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("body");
        }
    }
    void TearDown() override { form.reset(); }
    qz::Database& db() { return tmp.db(); }

    // The editor on the "M" templates of the index, bodies in the table or the folder.
    TSavePrintTableEditForm& open(bool files = false, const QString& type = QStringLiteral("M"))
    {
        form.reset(TQZForm::Create<TSavePrintTableEditForm>());
        form->PrintIndex = kIndex;
        form->PrintType = type;
        if (files)
            form->TemplateFolder = folder.path();
        else
            form->BodyTable = QStringLiteral("SYS_PRINT_DATA_TABLE");
        form->show();
        return *form;
    }
    void press(int key) { QTest::keyClick(form->focusWidget() ? form->focusWidget() : form.get(), Qt::Key(key)); }
    void typeTitle(const QString& text)
    {
        form->QZDBEdit1->setFocus();
        form->QZDBEdit1->selectAll();
        QTest::keyClick(form->QZDBEdit1, Qt::Key_Backspace);
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text); // Chinese as one key
        QApplication::sendEvent(form->QZDBEdit1, &typed);
    }
    bool go(const char* id) { return form->Query->locate(QStringLiteral("PRINT_ID"), {QString::fromUtf8(id)}); }
    QMap<QString, QString> catalogue() { return dialogscripts::catalogue(db()); }
    int bodyRows(const char* id)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM SYS_PRINT_DATA_TABLE WHERE PRINT_ID = :ID"),
                           {{"ID", QString::fromUtf8(id)}})
            .toInt();
    }
    bool bodyFile(const char* id) const { return QFile::exists(QDir(folder.path()).filePath(QString::fromUtf8(id))); }

    TempDatabase tmp;
    ScriptedSeam seam;
    QTemporaryDir folder;
    std::unique_ptr<TSavePrintTableEditForm> form;
};

} // namespace

TEST_F(CatalogueEditorTest, ListsTheTemplatesOfItsIndexAndTypeOnly)
{
    TSavePrintTableEditForm& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("报表模板资料录入编辑窗口"));
    EXPECT_EQ(f.height(), 293);
    EXPECT_GE(f.width(), 404); // as wide as its six buttons need
    EXPECT_EQ(f.Label1->text(), QStringLiteral("报表模板标题"));
    EXPECT_EQ(f.Query->recordCount(), 2);
    EXPECT_TRUE(f.Query->fieldByName(QStringLiteral("PRINT_NAME"))->visible());
    EXPECT_FALSE(f.Query->fieldByName(QStringLiteral("PRINT_ID"))->visible());
    EXPECT_FALSE(f.button_add->isVisibleTo(&f));
    EXPECT_TRUE(f.button_Ok->isEnabled());
    EXPECT_EQ(f.QZDBEdit1->text(), QStringLiteral("员工卡片"));

    TSavePrintTableEditForm& md = open(false, QStringLiteral("MD"));
    EXPECT_EQ(md.Query->recordCount(), 1);
    EXPECT_EQ(md.QZDBEdit1->text(), QStringLiteral("员工明细"));
}

TEST_F(CatalogueEditorTest, RenameChangesOnlyItsOwnRow)
{
    open();
    const auto before = catalogue();
    ASSERT_TRUE(go("BX260101000002"));
    press(Qt::Key_F6);
    ASSERT_TRUE(form->Query->editing());
    EXPECT_FALSE(form->button_Ok->isEnabled());
    press(Qt::Key_F3); // no choice while editing
    press(Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());

    // A title is required.
    typeTitle(QString());
    press(Qt::Key_F8);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("报表名称必须有一个值")});
    EXPECT_TRUE(form->Query->editing());
    seam.clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须保存或取消新增、修改的数据")});
    EXPECT_TRUE(form->isVisible());

    typeTitle(QStringLiteral("员工名单"));
    press(Qt::Key_F8);
    EXPECT_FALSE(form->Query->editing());
    EXPECT_TRUE(form->button_Ok->isEnabled());
    auto expected = before;
    expected[QStringLiteral("BX260101000002")] = QStringLiteral("员工名单");
    EXPECT_EQ(catalogue(), expected);
    EXPECT_EQ(form->focusWidget(), form->DBGrid->view());

    // Cancel takes the typed title back.
    press(Qt::Key_F6);
    typeTitle(QStringLiteral("废弃"));
    press(Qt::Key_F9);
    EXPECT_FALSE(form->Query->editing());
    EXPECT_EQ(catalogue(), expected);
    EXPECT_EQ(form->QZDBEdit1->text(), QStringLiteral("员工名单"));
}

TEST_F(CatalogueEditorTest, DeleteRemovesTheTemplateWithItsBodyRow)
{
    open();
    ASSERT_TRUE(go("BX260101000001"));
    seam.answers.push_back(qz::ui::No);
    press(Qt::Key_F7);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请确认是否删除 ?")});
    EXPECT_EQ(catalogue().size(), 4);

    seam.clear();
    press(Qt::Key_F7);
    EXPECT_EQ(seam.messages.size(), 1u);
    EXPECT_FALSE(catalogue().contains(QStringLiteral("BX260101000001")));
    EXPECT_EQ(bodyRows("BX260101000001"), 0);
    EXPECT_EQ(catalogue().size(), 3);
    EXPECT_EQ(bodyRows("BX260101000002"), 1);
    EXPECT_EQ(form->Query->recordCount(), 1);
    // The body files of a folder place are none of this place's business.
    EXPECT_TRUE(bodyFile("BX260101000001"));

    // Deleting the last one leaves an empty list, and OK asks for a row.
    press(Qt::Key_F7);
    EXPECT_EQ(form->Query->recordCount(), 0);
    seam.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个记录")});
    EXPECT_TRUE(form->isVisible());
    press(Qt::Key_F6); // nothing to edit
    EXPECT_FALSE(form->Query->editing());
}

TEST_F(CatalogueEditorTest, DeleteRemovesTheBodyFileAfterTheRowAndMissingFilesDoNotStopIt)
{
    open(true);
    ASSERT_TRUE(go("BX260101000002"));
    press(Qt::Key_F7);
    EXPECT_FALSE(catalogue().contains(QStringLiteral("BX260101000002")));
    EXPECT_FALSE(bodyFile("BX260101000002"));
    EXPECT_EQ(bodyRows("BX260101000002"), 1); // the table is not this place
    EXPECT_TRUE(bodyFile("BX260101000001"));

    ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath(QStringLiteral("BX260101000001"))));
    ASSERT_TRUE(go("BX260101000001"));
    seam.clear();
    press(Qt::Key_F7);
    EXPECT_FALSE(catalogue().contains(QStringLiteral("BX260101000001")));
    EXPECT_EQ(seam.messages.size(), 1u); // the question only
    EXPECT_EQ(form->Query->recordCount(), 0);
}

TEST_F(CatalogueEditorTest, AFailedBodyDeleteKeepsTheTemplate)
{
    open();
    db().exec(QStringLiteral("DROP TABLE SYS_PRINT_DATA_TABLE"));
    ASSERT_TRUE(go("BX260101000002"));
    press(Qt::Key_F7);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("请确认是否删除 ?"), QStringLiteral("报表模板删除过程发生错误")}));
    EXPECT_TRUE(catalogue().contains(QStringLiteral("BX260101000002")));
    EXPECT_EQ(form->Query->recordCount(), 2);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(CatalogueEditorTest, OkHandsBackTheChosenRow)
{
    struct Way {
        const char* name;
        std::function<void(CatalogueEditorTest&)> choose;
    } ways[] = {
        {"F3", [](CatalogueEditorTest& t) { t.press(Qt::Key_F3); }},
        {"Enter", [](CatalogueEditorTest& t) { t.press(Qt::Key_Return); }},
        {"button", [](CatalogueEditorTest& t) { QTest::mouseClick(t.form->button_Ok, Qt::LeftButton); }},
        {"double click", [](CatalogueEditorTest& t) { t.form->DBGridDblClick(); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        open();
        ASSERT_TRUE(go("BX260101000002"));
        w.choose(*this);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), 1);
        EXPECT_EQ(form->ChosenPrintId(), QStringLiteral("BX260101000002"));
        EXPECT_EQ(form->ChosenPrintName(), QStringLiteral("员工列表"));
    }
    open();
    press(Qt::Key_F12);
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(form->result(), 1);
}

TEST(TitleDialog, NeedsATitleAndKeepsItAsTyped)
{
    ScriptedSeam seam;
    TSavePrintTableForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("报表模板标题录入编辑选择窗口"));
    EXPECT_EQ(f.size(), QSize(373, 176));
    EXPECT_EQ(f.focusWidget(), f.QZEdit1);
    QTest::keyClicks(f.QZEdit1, QStringLiteral("   "));
    QTest::keyClick(f.QZEdit1, Qt::Key_F3);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入报表模板标题")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.focusWidget(), f.QZEdit1);

    f.QZEdit1->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(f.QZEdit1->text().size(), 50);
    f.QZEdit1->setText(QStringLiteral("  发货单 "));
    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(f.QZEdit1->text(), QStringLiteral("  发货单 "));

    for (int key : {int(Qt::Key_F12), int(Qt::Key_Escape)}) {
        f.show();
        QTest::keyClick(f.QZEdit1, Qt::Key(key));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), 2);
    }
}
