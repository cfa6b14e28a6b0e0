// The receipt list driven through its window: the first opening over empty
// definition tables, the find and the receipts' own regions, the refund
// column in print and export, the entry window and approval from the list,
// an edit of a receipt another desk deleted, the delete with its documents, the move, the field setup, and the
// documents of a receipt stepping through the list. With
// QZ_WINDOW_SCREENSHOTS=folder the window is saved there as a PNG.
#include "../basedata/WindowDriving.h"
#include "../common/AttachmentWindowsCheck.h"
#include "../common/GridColumns.h"
#include "../common/StoredFiles.h"
#include "../component/FormsFixture.h"
#include "../printing/ChooserScripts.h"
#include "../printing/DialogScripts.h"
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "ReceiptBook.h"
#include "ReceiptDocumentForms.h"
#include "ReceiptFieldDefaults.h"
#include "ReceiptListCommands.h"
#include "TEditSellPayMoneyForm.h"
#include "TQZDBComboEdit.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectItemForm.h"
#include "TSelectPrintTableForm.h"
#include "TSellPayMoneyForm.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TSetStatusForm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using namespace receiptstest;
using qz::test::isStored;
using qz::test::storeFile;

// The fixture stores three receipts and drives the list window over them. Opening a window asks
// for a find at once, so the answer is queued before open(): openAll() lists everything, while a
// bare open() lets the find be cancelled and starts empty. Tests then press the window's real keys
// and buttons, with queued handlers playing the dialogs, and check the table, the documents and
// the list itself.
class ReceiptList : public ReceiptBook {
protected:
    void SetUp() override
    {
        ReceiptBook::SetUp();
        // The user is set before the rights row, which is stored under this name.
        gCurrentUserId = QStringLiteral("U01");
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售收款管理"));
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
        // A plain receipt, a refund and an approved receipt, together 100 - 50 + 200 = 250, the
        // total that the footer, the workbook and the find tests count on. P3 gets its approved
        // status by SQL, so no approval has moved its amount.
        stored("P1", "R-1", 100, kUnapproved, "C1", "001002");
        stored("P2", "R-2", -50, kUnapproved, "C2", "002");
        stored("P3", "R-3", 200, kApproved, "C1", "001");
    }
    void TearDown() override
    {
        // The windows go while the globals and the database they use are still in place.
        windows.clear();
        gIsAdministrator = false;
        // Both hooks are global. They get back the values taken when the fixture was built, so
        // that a replacement made by one test does not reach the next.
        qz::receipts::DesignReceiptFields = designer;
        qz::receipts::ShowReceiptOrder = orderView;
        ReceiptBook::TearDown();
    }
    void stored(const char* record, const char* number, double amount, const QString& status, const char* client, const char* region)
    {
        // Every receipt is first stored unapproved against order O1, P2 too, although its client
        // is C2. Number and status are then set directly, past the rules of an approval.
        receipt(record, amount, "未审核", "O1", client, region);
        db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_ID = :N, STATUS = :S WHERE SELL_PAY_RECORD_ID = :R",
                  {{"N", QString::fromLatin1(number)}, {"S", status}, {"R", QString::fromLatin1(record)}});
    }
    TSellPayMoneyForm* open()
    {
        // The fixture owns the window. The returned pointer holds until windows is cleared, which
        // some tests do in the middle to start over with a new one.
        windows.push_back(std::unique_ptr<TSellPayMoneyForm>(TQZForm::Create<TSellPayMoneyForm>()));
        windows.back()->show();
        return windows.back().get();
    }
    // Opened with every receipt of the root listed.
    TSellPayMoneyForm* openAll()
    {
        allData();
        return open();
    }
    void allData()
    {
        // Answers the find with its button for all data, so no condition is set.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
    }
    // The region picker answers `region`.
    void pick(const char* region)
    {
        // Fills in the picker's result without showing its tree. The name is 华北 whatever region is
        // asked for, so a test may check the name only after a move to 002.
        seam.modalHandlers.push_back([region](QDialog& d) {
            auto& p = dynamic_cast<TSelectClientRegionForm&>(d);
            p.RegionId = QString::fromLatin1(region);
            p.RegionName = QStringLiteral("华北");
            return int(qz::ui::Ok);
        });
    }
    static QStringList column(TSellPayMoneyForm* w, const char* name) { return orderstest::columnOf(*w->Query, name); }
    int documents(const char* receipt)
    {
        return count("SELECT COUNT(*) FROM QZ_SELL_MONEY_MASTER_FILE_TABLE WHERE SELL_PAY_RECORD_ID = :R",
                     {{"R", QString::fromLatin1(receipt)}});
    }
    // A document is a row plus a stored file. Both are made here, so that a delete can be checked
    // for leaving neither half behind.
    void document(const QString& id, const char* receipt, int order)
    {
        db().exec("INSERT INTO QZ_SELL_MONEY_MASTER_FILE_TABLE (FILE_RECORD_ID, SELL_PAY_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
                  "VALUES (:I, :R, 'voucher.jpg', :O)",
                  {{"I", id}, {"R", QString::fromLatin1(receipt)}, {"O", order}});
        storeFile(id, "voucher");
    }

    std::vector<std::unique_ptr<TSellPayMoneyForm>> windows;
    // Taken when the fixture is built, before any test can replace the hook.
    const std::function<void(QWidget*, const qz::receipts::ReceiptOrderView&)> orderView = qz::receipts::ShowReceiptOrder;
    const std::function<bool(TQZQuery*)> designer = qz::receipts::DesignReceiptFields;
};

TEST_F(ReceiptList, FirstOpeningSeedsTheDefinitionsAndShowsTheDefaultColumns)
{
    // Both definition tables start empty, so the rows counted below can only come from opening the
    // window.
    ASSERT_EQ(count("SELECT COUNT(*) FROM SYS_SELL_PAY_MONEY_FIELD_TABLE"), 0);
    ASSERT_EQ(count("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE"), 0);
    TSellPayMoneyForm* w = open(); // the first find is cancelled
    EXPECT_EQ(w->windowTitle(), QStringLiteral("产品销售收款管理窗口"));
    // Opening fills the tables even though the find was cancelled and no receipt is listed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_SELL_PAY_MONEY_FIELD_TABLE"), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE"), 10);
    EXPECT_TRUE(w->Query->active());
    EXPECT_EQ(w->Query->recordCount(), 0);
    EXPECT_EQ(w->QZ3DLabel1->text(), QStringLiteral("查找条件：不显示资料"));

    // "查找F10" with all data: every receipt, sorted by date and number.
    allData();
    basedatatest::key(w, Qt::Key_F10);
    EXPECT_EQ(column(w, "SELL_PAY_ID"), (QStringList{"R-1", "R-2", "R-3"}));
    EXPECT_EQ(w->OrderBySql, QStringLiteral(" ORDER BY A.SELL_PAY_DATE,A.SELL_PAY_ID"));
    // None of the default rows asks for a sort of its own, so the find must not bring up the sort
    // question.
    EXPECT_EQ(std::count(seam.modalTitles.begin(), seam.modalTitles.end(), QStringLiteral("排序方式选择")), 0);

    const QStringList shown = w->DBGrid1->ColumnFields();
    EXPECT_EQ(shown, (QStringList{"STATUS", "SELL_PAY_ID", "SELL_PAY_DATE", "CLIENT_NAME", "SELL_PAY_TEXT_FIELD1", "SELL_PAY_MONEY",
                                  "SELL_PAY_EMPLOYEE_NAME", "SELL_PAY_TEXT_NOTE", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME",
                                  "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"}));
    // These three are left out of the grid but offered for print, which is why both lists are
    // checked.
    for (const char* hidden : {"CLIENT_ID", "CLIENT_REGION_NAME", "SELL_RETURN_MONEY"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(hidden))) << hidden;
    for (const char* printed : {"CLIENT_ID", "CLIENT_REGION_NAME", "SELL_RETURN_MONEY"})
        EXPECT_TRUE(std::any_of(w->ListPrintFields.begin(), w->ListPrintFields.end(),
                                [printed](const TPrintFields& p) { return p.FieldName == QLatin1String(printed); }))
            << printed;
    // The footer counts under the number, 3 receipts, and sums under the money: 100 - 50 + 200.
    EXPECT_EQ(w->DBGrid1->FooterValue(QStringLiteral("SELL_PAY_ID")), 3.0);
    EXPECT_EQ(w->DBGrid1->FooterValue(QStringLiteral("SELL_PAY_MONEY")), 250.0);
    // The captions are also published in a global, which other windows can read.
    EXPECT_EQ(gReceiptCaptions.value(QStringLiteral("SELL_PAY_ID")), QStringLiteral("收款编号"));

    EXPECT_LE(w->width(), 1024);
    EXPECT_LE(w->height(), 768);
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty()) {
        w->resize(1014, 733);
        w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TSellPayMoneyForm.png"));
    }
}

TEST_F(ReceiptList, RegionsAreTheReceiptsOwnAndFindsAskTheSortAgain)
{
    // One sort key is no question; two are asked at the first listing.
    qz::SeedReceiptDefinitions(db());
    // One definition marked for sorting leaves nothing to choose between, so the list opens
    // without a question.
    db().exec("UPDATE SYS_SELL_PAY_MONEY_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'SELL_PAY_MONEY'");
    allData();
    EXPECT_EQ(column(open(), "SELL_PAY_ID"), (QStringList{"R-1", "R-2", "R-3"}));
    EXPECT_TRUE(seam.modalTitles.empty() || seam.modalTitles.back() != QStringLiteral("排序方式选择"));
    db().exec("UPDATE SYS_SELL_PAY_MONEY_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'SELL_PAY_DATE'");
    allData();
    QStringList offered;
    // Handlers answer in the order they are queued: the find first, then the sort. This one notes
    // the choices and declines, and the list then falls back to its usual order.
    seam.modalHandlers.push_back([&offered](QDialog& d) {
        for (QAbstractButton* b : dynamic_cast<TSelectItemForm&>(d).RadioGroup->buttons()->buttons())
            offered << b->text();
        return int(QDialog::Rejected);
    });
    TSellPayMoneyForm* w = open();
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered.contains(QStringLiteral("按收款金额排序")));
    EXPECT_EQ(column(w, "SELL_PAY_ID"), (QStringList{"R-1", "R-2", "R-3"}));

    // P3's client lives in 001002, the receipt itself in 001: the receipt's region counts.
    basedatatest::selectNode(*w->QZTreeView, "001");
    // A region stands for its sub-regions too: 001 takes in R-1, which is stored in 001002, along
    // with R-3.
    EXPECT_EQ(column(w, "SELL_PAY_ID"), (QStringList{"R-1", "R-3"}));
    basedatatest::selectNode(*w->QZTreeView, "001002");
    EXPECT_EQ(column(w, "SELL_PAY_ID"), QStringList{"R-1"});
    int statements = 0;
    // Counts the statements that touch the receipt table while the current node is chosen once
    // more. The list already shows that region, so nothing should be read again.
    Database::setStatementHook([&](const QString& sql) { statements += sql.contains(QLatin1String("QZ_SELL_PAY_MONEY_TABLE")); });
    w->QZTreeViewChange(w->QZTreeView->currentItem());
    // The hook refers to a local counter and is global, so it is taken off as soon as the count is
    // done.
    Database::setStatementHook({});
    EXPECT_EQ(statements, 0);

    // Refunds are red, unapproved rows tinted.
    basedatatest::selectNode(*w->QZTreeView, "G001");
    ASSERT_TRUE(goTo(*w->Query, "P2"));
    TQZCellAttr cell;
    cell.row = w->Query->recNo();
    // The handler is called directly with just the row set, as it needs no painter to give its
    // colours. P2 is negative and unapproved, so it shows the red text and the tint at once.
    w->DBGrid1->OnApplyCellAttr(nullptr, nullptr, cell, QStyle::State_None);
    EXPECT_EQ(cell.textColor, QColor(Qt::red));
    EXPECT_EQ(cell.brushColor, QColor(0xFF, 0xD2, 0xFF));

    // A find by the client's name through the join, with an apostrophe.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& f = dynamic_cast<TQZFindForm&>(d);
        const int i = f.FieldComboBox->findText(QStringLiteral("客户名称"));
        EXPECT_GE(i, 0);
        f.FieldComboBox->setCurrentIndex(i);
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice. It is sent by hand, so that the dialog reacts to the chosen field.
        emit f.FieldComboBox->activated(i);
        f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
        f.TextEdit->setText(QStringLiteral("O'Neil 商行"));
        QTest::mouseClick(f.Button_Add, Qt::LeftButton);
        QTest::keyClick(&f, Qt::Key_F3);
        return f.result();
    });
    offered.clear();
    // Two sort keys are still marked from above, so this new find puts the sort question again. It
    // is noted and declined.
    seam.modalHandlers.push_back([&offered](QDialog& d) {
        offered << d.windowTitle();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(offered, QStringList{"排序方式选择"});
    EXPECT_EQ(column(w, "SELL_PAY_ID"), QStringList{"R-2"});
    EXPECT_TRUE(w->QZ3DLabel1->text().contains(QStringLiteral("O'Neil")));
}

TEST_F(ReceiptList, TheRefundIsPrintedButNeverExported)
{
    TSellPayMoneyForm* w = openAll();
    std::map<QString, double> refund;
    const int c = w->Query->fieldByName(QStringLiteral("SELL_RETURN_MONEY"))->index();
    // Reads the cells by row and column, which leaves the list's current record where it is.
    for (int r = 0; r < w->Query->recordCount(); ++r)
        refund[w->Query->textAt(r, w->Query->fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->index())] =
            MoneyToFloat(w->Query->textAt(r, c));
    // The refund column repeats negative amounts only: -50 stays -50, while 100 and 200 give 0.
    EXPECT_EQ(refund, (std::map<QString, double>{{"P1", 0}, {"P2", -50}, {"P3", 0}}));

    TPrintFieldsArray prints;
    TExcelFieldArray columns, footers;
    QString index, sheet;
    QTemporaryDir folder;
    choosertest::ExportedSheet workbook;
    // Puts the list on a known receipt, so that the later check can tell whether the export moved
    // it.
    w->Query->setRecNo(1);
    // The chooser is gone once the key returns, so its fields, columns and footers are copied out
    // here and the workbook is written while it is still open.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
        index = chooser.PrintIndex;
        EXPECT_EQ(chooser.ChoiceTextM, QStringLiteral("设置产品销售收款明细报表(报表模版)"));
        EXPECT_EQ(chooser.LayoutKind, 1);
        prints = chooser.PrintFieldsM;
        columns = chooser.ExcelColumns;
        footers = chooser.ExcelFooter;
        workbook = choosertest::exportSheet(seam, chooser, folder.filePath(QStringLiteral("receipts.xlsx")));
        return int(QDialog::Rejected);
    });
    basedatatest::key(w, Qt::Key_F11);
    // The workbook's one total stands under the money it sums, captioned as the footer is; the list stays on its receipt.
    const QString money = std::find_if(columns.begin(), columns.end(), [](const TExcelFieldName& c) {
                              return c.FieldName == QLatin1String("SELL_PAY_MONEY");
                          })->Caption;
    EXPECT_EQ(workbook.totals, (std::map<QString, QString>{{money, QStringLiteral("250")}, {QStringLiteral("状态"), QStringLiteral("合计")}}));
    EXPECT_EQ(w->Query->recNo(), 1);
    EXPECT_EQ(index, QStringLiteral("SellPayMoneyForm"));
    // Takes either kind of list, since print fields and sheet columns both have a FieldName.
    auto named = [](const auto& list, const char* name) {
        return std::any_of(list.begin(), list.end(), [name](const auto& f) { return f.FieldName == QLatin1String(name); });
    };
    EXPECT_TRUE(named(prints, "SELL_RETURN_MONEY"));
    EXPECT_FALSE(named(columns, "SELL_RETURN_MONEY"));
    // One column fewer than the print fields. With the two checks above, this means that the
    // refund is the only field kept out of the export.
    ASSERT_EQ(columns.size(), prints.size() - 1);
    ASSERT_EQ(footers.size(), columns.size());
    std::map<QString, QString> footed;
    // Footer cells run beside the columns by index and an empty one means no total, so the map
    // keeps only the filled cells under their column's field.
    for (size_t i = 0; i < columns.size(); ++i)
        if (!footers[i].FieldName.isEmpty())
            footed[columns[i].FieldName] = footers[i].FieldName;
    EXPECT_EQ(footed.size(), 2U) << "only the money column has a total, beside the caption";
    EXPECT_EQ(footed["STATUS"], QStringLiteral("合计"));
    EXPECT_DOUBLE_EQ(MoneyToFloat(footed["SELL_PAY_MONEY"]), 250);
}

// The list's two default templates printed as a clerk prints them: the list
// of every receipt, and the receipt the list stands on alone.
TEST_F(ReceiptList, TheReceiptPrintPrintsTheCurrentReceiptAndTheListPrintsTheList)
{
    // The amounts are changed so that each can be told apart in the printed text, the total too:
    // 2000 - 50 + 1234.56 = 3184.56.
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_MONEY = 2000 WHERE SELL_PAY_RECORD_ID = 'P1'");
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_MONEY = 1234.56 WHERE SELL_PAY_RECORD_ID = 'P3'");
    choosertest::WindowPrint print(db());
    print.enrol();
    TSellPayMoneyForm* w = openAll();
    // P3 is not the first row, so a print that took the first receipt instead of the current one
    // would show the wrong number.
    ASSERT_TRUE(goTo(*w->Query, "P3"));
    const QString one = print.folder.filePath(QStringLiteral("receipt.pdf"));
    const QString all = print.folder.filePath(QStringLiteral("receipts.pdf"));
    // Both prints start with the same key; only the template picked in the chooser differs. Each
    // answer is queued right before its key.
    seam.modalHandlers.push_back(choosertest::printTemplate(seam, one, QStringLiteral("产品销售收款单据打印")));
    basedatatest::key(w, Qt::Key_F11);
    seam.modalHandlers.push_back(choosertest::printTemplate(seam, all, QStringLiteral("产品销售收款单资料")));
    basedatatest::key(w, Qt::Key_F11);
    // Printing the whole list has to go through every row and still end on the receipt it started
    // from.
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString(), QStringLiteral("P3"));

    const QString receipt = printingtest::pdfLayoutText(one);
    // Keeps a copy of the printed receipt for a look by eye, only when the variable is set.
    if (qEnvironmentVariableIsSet("KEEP_RECEIPT_PDF"))
        QFile::copy(one, QString::fromLocal8Bit(qgetenv("KEEP_RECEIPT_PDF")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("1234.56"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("R-3"))) << receipt.toStdString();
    // Other receipts' numbers and P1's amount must be absent, which tells a single receipt from a
    // list that merely contains it.
    for (const char* other : {"R-1", "R-2", "2000.00"})
        EXPECT_FALSE(receipt.contains(QString::fromUtf8(other))) << other << " is another receipt";
    const QString list = printingtest::pdfLayoutText(all);
    printingtest::expectReadablePrint(list, {"2000.00", "1234.56", "3184.56"}, {"R-1", "R-3"});
}

// On a new book's columns at 1024 x 768: the receipt's number whole, its
// client and its amount on the screen without scrolling.
TEST_F(ReceiptList, TheNumberTheClientAndTheAmountShowAt1024)
{
    // The screen is set before the window opens, since the window takes its size from it.
    qz::test::onA1024Screen();
    // A ten-digit number and a long client name, in place of the short ones from the set-up, put
    // the column widths to a real test.
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_ID = '2026000001', SELL_PAY_MONEY = 2000 WHERE SELL_PAY_RECORD_ID = 'P1'");
    db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_NAME = '杭州千舟贸易有限公司' WHERE CLIENT_RECORD_ID = 'C1'");
    TSellPayMoneyForm* w = openAll();
    EXPECT_LE(w->width(), 1024);
    qz::test::expectColumnsShowWhole(*w->DBGrid1, {"SELL_PAY_ID", "CLIENT_NAME", "SELL_PAY_MONEY"});
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/TSellPayMoneyForm-1024.png"));
}

// A receipt's amount shows the money decimals in the list and in the entry
// window it opens, as it was saved.
TEST_F(ReceiptList, TheAmountShowsTheMoneyDecimals)
{
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_MONEY = 3000.5 WHERE SELL_PAY_RECORD_ID = 'P1'");
    TSellPayMoneyForm* w = openAll();
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    // 3000.5 is stored with one decimal and shown with two. The entry window is expected to show
    // the same text.
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("SELL_PAY_MONEY"))->displayText(), QStringLiteral("3000.50"));
    QString shown;
    // If the editor is not found, the text stays empty and the comparison at the end fails.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& e = dynamic_cast<TEditSellPayMoneyForm&>(d);
        e.show();
        if (auto* amount = e.findChild<QLineEdit*>(QStringLiteral("QZDBEdit_SELL_PAY_MONEY")))
            shown = amount->text();
        return 0;
    });
    basedatatest::key(w, Qt::Key_F6);
    EXPECT_EQ(shown, QStringLiteral("3000.50"));
}

TEST_F(ReceiptList, TheEntryWindowAndApprovalFromTheList)
{
    TSellPayMoneyForm* w = openAll();
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    // Edit opens the entry window on the receipt; the list's rules come back after it.
    TInsertDataArray* inserts = w->Query->InsertData();
    QString shownNumber;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& e = dynamic_cast<TEditSellPayMoneyForm&>(d);
        e.show();
        shownNumber = e.EditDataSet->fieldByName(QStringLiteral("SELL_PAY_ID"))->asString();
        // While the entry window is open, the shared query works with other rules than the list's.
        // After it closes the same pointer must be back, or the list would go on saving by the
        // window's rules.
        EXPECT_NE(e.EditDataSet->InsertData(), inserts);
        return 0;
    });
    basedatatest::key(w, Qt::Key_F6);
    EXPECT_EQ(shownNumber, QStringLiteral("R-1"));
    EXPECT_EQ(w->Query->InsertData(), inserts);
    // The button must be usable again once the entry window has closed.
    EXPECT_TRUE(w->button_edit->isEnabled());

    // "审核" posts the receipt into the order (P3 is paid already) and the client.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& s = dynamic_cast<TSetStatusForm&>(d);
        s.show();
        s.QZComboBox1->setCurrentText(QStringLiteral("已审核"));
        s.Button_okClick();
        return s.result();
    });
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(storedStatus("P1"), kApproved);
    // The order shows 300 paid and 700 outstanding: P1's 100 and the 200 of P3, which counts as
    // approved on the same order. The client's debt falls by P1's 100 only, from 1000 to 900,
    // because P3 became approved by SQL and no approval took its amount off.
    EXPECT_EQ(balances(), QStringLiteral("300/700/900"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("STATUS"))->asString(), kApproved);
}

// Another desk deleted the receipt after this list read it: 编辑 says so at
// once, in the list and in the entry window, before the clerk types anything.
TEST_F(ReceiptList, EditFindsAReceiptAnotherDeskDeleted)
{
    TSellPayMoneyForm* w = openAll();
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    // A second connection stands in for the other desk, so its delete goes past this window's
    // query.
    Database& other = tmp.second(QStringLiteral("DESK2"));
    const QString gone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");
    // The entry window opened on P1 while it was there; the other desk deletes it; 编辑 there.
    bool editing = true;
    // This handler runs inside the click on the list's edit button below. The entry window is
    // therefore already open on P1 when the row disappears, and its own edit button is the first
    // to find out.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& e = dynamic_cast<TEditSellPayMoneyForm&>(d);
        e.show();
        other.exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'P1'");
        seam.clear();
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        // The flag starts out true, so a handler that did not run would fail the check after the
        // click.
        editing = e.EditDataSet->editing();
        return 0;
    });
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{gone});
    EXPECT_FALSE(editing);
    EXPECT_FALSE(w->Query->editing());
    // In the list: no entry window opens on it any more.
    seam.clear();
    seam.modalTitles.clear();
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{gone});
    // The seam notes the title of each dialog, so an empty list proves that the check comes before
    // the entry window is made.
    EXPECT_TRUE(seam.modalTitles.empty()) << "no entry window";
    EXPECT_FALSE(w->Query->editing());
    // A receipt that is there still opens and goes into edit.
    ASSERT_TRUE(goTo(*w->Query, "P2"));
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& e = dynamic_cast<TEditSellPayMoneyForm&>(d);
        e.show();
        QTest::mouseClick(e.button_edit, Qt::LeftButton);
        editing = e.EditDataSet->editing();
        // The window works on the list's own query. The edit is given up before the dialog ends,
        // so the list is not left in the middle of one.
        e.EditDataSet->CancelRecord();
        return 0;
    });
    seam.clear();
    QTest::mouseClick(w->button_edit, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_TRUE(editing);
}

TEST_F(ReceiptList, DeleteTakesTheDocumentsOrNothing)
{
    // Two documents for the receipt to be deleted, one for a receipt that stays and one whose
    // receipt no longer exists.
    const QString a = QStringLiteral("SMF250301093001"), b = QStringLiteral("SMF250301093002"), c = QStringLiteral("SMF250301093003"),
                  orphan = QStringLiteral("SMF250201080000");
    document(a, "P1", 1);
    document(b, "P1", 2);
    document(c, "P3", 1);
    document(orphan, "GONE", 1); // its receipt went long ago
    TSellPayMoneyForm* w = openAll();

    // An approved receipt is refused before anything goes.
    ASSERT_TRUE(goTo(*w->Query, "P3"));
    seam.clear();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    // One text only: the refusal. The question whether to delete would have made it two.
    ASSERT_EQ(seam.texts().size(), 1) << "not even asked";
    EXPECT_TRUE(seam.texts()[0].contains(QStringLiteral("已审核")) && seam.texts()[0].endsWith(QStringLiteral("的记录不能删除")))
        << seam.texts()[0].toStdString();
    EXPECT_EQ(documents("P3"), 1);
    EXPECT_TRUE(isStored(c));

    // A failure in the receipt's own delete keeps rows and files.
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    // Fails the delete once at the documents' rows and once at the receipt's own row. In the
    // second round the documents' rows are already deleted when the error comes, so finding both
    // again shows that the whole delete is undone as one, and the files still there show that they
    // are not removed before the rows are settled.
    for (const char* step : {"DELETE FROM QZ_SELL_MONEY_MASTER_FILE_TABLE", "DELETE FROM QZ_SELL_PAY_MONEY_TABLE"}) {
        SCOPED_TRACE(step);
        // The hook sees each statement before it counts as done and throws on the one that starts
        // with the step's text; other statements pass.
        Database::setStatementHook([step](const QString& sql) {
            if (sql.startsWith(QLatin1String(step)))
                throw std::runtime_error("disk I/O error");
        });
        seam.clear();
        seam.answers = {qz::ui::Yes};
        // The method is called directly inside qz::guarded and not by a click, since Qt does not
        // support exceptions that travel through its event delivery.
        qz::guarded([w] { w->button_deleteClick(); });
        // Taken off before going on, or the delete that is meant to succeed further down would
        // fail too.
        Database::setStatementHook({});
        // Only a failure at the documents has a message of its own to look for.
        if (QLatin1String(step).contains(QLatin1String("FILE"))) {
            EXPECT_TRUE(seam.texts().contains(QStringLiteral("该收款记录的电子文档记录删除过程发生错误"))) << seam.texts().join('|').toStdString();
        }
        EXPECT_EQ(storedStatus("P1"), kUnapproved);
        EXPECT_EQ(documents("P1"), 2);
        EXPECT_EQ(documents("GONE"), 1);
        for (const QString& id : {a, b, orphan})
            EXPECT_TRUE(isStored(id)) << id.toStdString();
        ASSERT_TRUE(goTo(*w->Query, "P1")) << "the list still shows the receipt";
    }

    // Asked and confirmed: the receipt with both its documents, and the orphan, rows and files.
    seam.clear();
    seam.answers = {qz::ui::Yes};
    basedatatest::key(w, Qt::Key_F7);
    // The question is the only thing said: a delete that works reports nothing more.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请确认是否删除 ?")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'P1'"), 0);
    EXPECT_EQ(documents("P1"), 0);
    // Deleting P1 also clears the document whose receipt was already gone. P3's document stays,
    // because its receipt still exists.
    EXPECT_EQ(documents("GONE"), 0);
    for (const QString& id : {a, b, orphan})
        EXPECT_FALSE(isStored(id)) << id.toStdString();
    EXPECT_EQ(documents("P3"), 1);
    EXPECT_TRUE(isStored(c));
    EXPECT_EQ(column(w, "SELL_PAY_ID"), (QStringList{"R-2", "R-3"}));
}

TEST_F(ReceiptList, ADeleteFindsAnotherDesksApproval)
{
    document(QStringLiteral("SMF250301093001"), "P1", 1);
    TSellPayMoneyForm* w = openAll();
    // The list has read P1 as unapproved and keeps showing it so. The change below is made in the
    // table only.
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    // The other desk approves P1 after this list read it.
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET STATUS = '已审核' WHERE SELL_PAY_RECORD_ID = 'P1'");
    seam.clear();
    // A yes is ready because the list, going by what it read, may still ask. The stored status
    // then has to stop the delete even though it was confirmed.
    seam.answers = {qz::ui::Yes};
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_TRUE(seam.texts().contains(QStringLiteral("状态为： “ 已审核 ”   的记录不能删除"))) << seam.texts().join('|').toStdString();
    // The refusal must come before anything goes: receipt, document row and file are all still
    // there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'P1'"), 1);
    EXPECT_EQ(documents("P1"), 1);
    EXPECT_TRUE(isStored(QStringLiteral("SMF250301093001")));
}

TEST_F(ReceiptList, MoveAsTheCommandSays)
{
    TSellPayMoneyForm* w = open(); // nothing listed
    seam.clear();
    // With nothing listed, the button answers with a message instead of opening the region picker.
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"没有资金收支记录"});
    windows.clear();

    w = openAll();
    int writes = 0;
    // Counts the updates of the receipt table, which tells a move that writes nothing from one
    // that writes the same region again.
    Database::setStatementHook([&](const QString& sql) { writes += sql.startsWith(QLatin1String("UPDATE QZ_SELL_PAY_MONEY_TABLE")); });
    // The order of the cases matters. P1 is first sent to the region it already has, 001002, which
    // costs no write, and only then to 002, which costs one.
    const struct {
        const char* receipt;
        const char* region; // picked; none: the picker is not reached
        const char* message;
        const char* stored;
        int writes;
    } cases[] = {
        {"P3", nullptr, "状态是\"已审核\"的记录不能移动", "001", 0},
        {"P1", "001002", nullptr, "001002", 0}, // its own region
        {"P1", "002", nullptr, "002", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.receipt) + (c.region ? c.region : ""));
        ASSERT_TRUE(goTo(*w->Query, c.receipt));
        // An answer is queued only where the picker is reached. One left over would be given to
        // some later dialog.
        if (c.region)
            pick(c.region);
        seam.clear();
        writes = 0;
        QTest::mouseClick(w->Button_Other, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = :R",
                        {{"R", QString::fromLatin1(c.receipt)}}),
                  QString::fromLatin1(c.stored));
    }
    // The hook refers to the local counter, so it goes before the test moves on.
    Database::setStatementHook({});
    // Another desk approved P2 after this list read it: refused all the same.
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET STATUS = '已审核' WHERE SELL_PAY_RECORD_ID = 'P2'");
    ASSERT_TRUE(goTo(*w->Query, "P2"));
    pick("001");
    seam.clear();
    QTest::mouseClick(w->Button_Other, Qt::LeftButton);
    // The list still holds P2 as unapproved, so this refusal rests on the status in the table.
    EXPECT_EQ(seam.texts(), QStringList{"状态是\"已审核\"的记录不能移动"});
    EXPECT_EQ(value("SELECT CLIENT_REGION_ID FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'P2'"), QStringLiteral("002"));
    EXPECT_FALSE(w->Query->editing());
    // Only the region is stored: no edit stamps; the list keeps the receipt, named by its new region.
    EXPECT_EQ(value("SELECT COALESCE(EDIT_NAME, '') FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'P1'"), QString());
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    EXPECT_EQ(w->Query->fieldByName(QStringLiteral("CLIENT_REGION_NAME"))->asString(), QStringLiteral("华北"));
    EXPECT_FALSE(w->Query->editing());

    // Another desk deleted P1 since this list read it: told so, before any picker, nothing written.
    tmp.second().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'P1'");
    EXPECT_EQ(seam.toldWithoutWindow([&] { QTest::mouseClick(w->Button_Other, Qt::LeftButton); }), QStringList{kRecordGone});
    EXPECT_EQ(value("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = 'P1'"), QStringLiteral("0"));
}

TEST_F(ReceiptList, FieldSetupForAdministratorsRebuildsTheColumns)
{
    TSellPayMoneyForm* w = openAll();
    EXPECT_FALSE(w->button_setup->isVisible());
    seam.clear();
    // Called directly because the button is hidden: the method has to refuse by itself, however it
    // is reached.
    w->button_setupClick();
    EXPECT_EQ(seam.texts(), QStringList{"只有系统管理员才能设置"});
    // The window is made anew, since the one opened before the administrator flag was set has its
    // button hidden.
    windows.clear();

    // The receipt field designer opens on the list's definitions; closed unchanged, nothing is rebuilt.
    gIsAdministrator = true;
    w = openAll();
    EXPECT_TRUE(w->button_setup->isVisible());
    EXPECT_TRUE(w->button_setup->isEnabled());
    QStringList shown;
    seam.modalHandlers.push_back([&shown](QDialog& d) {
        shown << d.windowTitle();
        return int(QDialog::Rejected);
    });
    // A copy taken before the designer opens, to compare with after it closes unchanged.
    const TFieldsDataArray before = w->FieldsData;
    QTest::mouseClick(w->button_setup, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"产品销售收款资料字段设置窗口"});
    EXPECT_EQ(w->FieldsData.size(), before.size());

    // A change in the real designer (the receipt number's slot renamed)
    // drops every user's receipt grid layouts, rebuilds the columns at once
    // and lists again.
    for (const char* table : {"SYS_SELL_PAY_MONEY_TABLE", "SYS_SELECT_SELL_MONEY_TABLE"})
        db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                                 "VALUES ('U2', 'SomeForm', 'DBGrid1', 'SELL_PAY_ID', 80, 0)")
                      .arg(QLatin1String(table)));
    bool designed = false;
    // Two answers are queued because the dialogs nest. Clicking the slot's button inside this
    // handler opens the field dialog, which the second handler answers while this one is still
    // running.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& designer = dynamic_cast<TQZSetFieldForm&>(d);
        // The designer has to work on the list's own definition query, or the list would not see
        // the change when it rebuilds.
        designed = designer.FieldDefQuery == w->QyFieldName;
        designer.show();
        designer.SpeedButton(1)->click();
        QTest::mouseClick(designer.Button_Close, Qt::LeftButton);
        return d.result();
    });
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& field = dynamic_cast<TQZSelectFieldForm&>(d);
        field.show();
        field.QZEdit1->setText(QStringLiteral("单号"));
        QTest::mouseClick(field.Button_ok, Qt::LeftButton);
        return d.result();
    });
    QTest::mouseClick(w->button_setup, Qt::LeftButton);
    EXPECT_TRUE(designed);
    // The layouts stored above belong to another user, U2, and both tables must be empty: a change
    // of the fields touches everybody's grids.
    for (const char* table : {"SYS_SELL_PAY_MONEY_TABLE", "SYS_SELECT_SELL_MONEY_TABLE"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(), 0) << table;
    // Entry 1 is the receipt's number, as the status comes first.
    EXPECT_EQ(w->FieldsData.at(1).Caption, QStringLiteral("单号"));
    EXPECT_FALSE(w->PanelShow->isVisible());
    EXPECT_TRUE(w->Query->active());
    // The list has run again with the rebuilt columns and still holds all three receipts.
    EXPECT_EQ(w->Query->recordCount(), 3);
}

TEST_F(ReceiptList, DocumentsCountPerReceiptAndShareTheBillDocumentsLayout)
{
    const QString source = tmp.folder() + QStringLiteral("/mail/voucher.jpg");
    qz::test::writeFile(source, "voucher bytes");
    TSellPayMoneyForm* w = openAll();
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    // Queues one answer for the document editor, so it is called once before each click on add.
    // Inside, the file is queued before the button that asks for it is pressed, and then the
    // document is saved.
    auto attach = [&] {
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& editor = dynamic_cast<TEditSellMoneyFileForm&>(d);
            editor.show();
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("产品销售收款相关电子文档保存窗口"));
            seam.files.push_back(source);
            QTest::mouseClick(editor.QZDBComboEdit1->button(), Qt::LeftButton);
            QTest::mouseClick(editor.button_save, Qt::LeftButton);
            return 0;
        });
    };
    QStringList orders;
    int width = 0;
    // The whole visit to the documents window happens in this handler, within the click on the
    // list's button below. The locals it fills are therefore complete when that click returns.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& l = dynamic_cast<TSelectSellMoneyFileForm&>(d);
        l.show();
        EXPECT_EQ(l.windowTitle(), QStringLiteral("产品销售收款相关电子文档保存浏览窗口"));
        EXPECT_EQ(l.size(), QSize(790, 450));
        EXPECT_EQ(l.Label1->text(), QStringLiteral("收款编号:R-1  客户名称:华南贸易"));
        for (int i = 0; i < 2; ++i) {
            attach();
            QTest::mouseClick(l.button_add, Qt::LeftButton);
            orders << l.Query->fieldByName(QStringLiteral("FILE_ORDER"))->asString();
        }
        // Steps on to the next receipt of the list, which has no documents yet. Its first one gets
        // order 1 again, so the count runs per receipt: 1 and 2 for R-1, then 1 for R-2.
        QTest::mouseClick(l.button1_next, Qt::LeftButton);
        EXPECT_EQ(l.Label1->text(), QStringLiteral("收款编号:R-2  客户名称:O'Neil 商行"));
        EXPECT_EQ(l.Query->recordCount(), 0);
        attach();
        QTest::mouseClick(l.button_add, Qt::LeftButton);
        orders << l.Query->fieldByName(QStringLiteral("FILE_ORDER"))->asString();
        seam.clear();
        // The first click goes back to R-1, the second finds no receipt before it. Only the second
        // may speak, and the two documents of R-1 are listed again.
        QTest::mouseClick(l.button1_prior, Qt::LeftButton);
        QTest::mouseClick(l.button1_prior, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到第一个纪录"});
        EXPECT_EQ(l.Query->recordCount(), 2);
        // A width set here is the user's width of the bill documents too.
        width = l.DBGrid->ColumnWidth(QStringLiteral("FILE_TITLE_NAME")) + 13;
        // The new width differs from the present one by 13 pixels, so a width that was merely left
        // at its default would stand out. It is read back afterwards, because the grid may settle
        // on a slightly different value.
        l.DBGrid->ResizeColumnByUser(QStringLiteral("FILE_TITLE_NAME"), width);
        width = l.DBGrid->ColumnWidth(QStringLiteral("FILE_TITLE_NAME"));
        l.close();
        return 0;
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(orders, (QStringList{"1", "2", "1"}));
    EXPECT_EQ(documents("P1"), 2);
    EXPECT_EQ(documents("P2"), 1);
    EXPECT_TRUE(w->SpeedButton4->isEnabled());

    // Another kind of document with its own table and key. It names the layout table and form
    // under which the bill documents keep their column widths, and the width set above must turn
    // up there.
    const qz::AttachmentKind bills =
        qz::attachmentKind("QZ_SELL_MASTER_FILE_TABLE", "产品销售发货单据电子文档保存浏览窗口", "", "", "SYS_SELECT_SELL_FILE_TABLE",
                           "SelectSellEndproductFileForm", "");
    TSelectRecordAttachmentForm billDocuments(bills, QStringLiteral("BILL_RECORD_ID"), {});
    billDocuments.show();
    // The tolerance of 8 pixels allows for the rounding between pixels and characters.
    EXPECT_NEAR(billDocuments.DBGrid->ColumnWidth(QStringLiteral("FILE_TITLE_NAME")), width, 8); // stored in characters
    billDocuments.close();

    // Asked on an empty list, the documents say so.
    windows.clear();
    w = open();
    seam.clear();
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"没有产品销售收款记录,不能有产品销售收款相关电子文档"});
}

// A fixed list that browses on a double click; an editor of 807 x 183 with
// wide title and note editors, a five-digit order and a title button that
// browses the document shown.
TEST_F(ReceiptList, TheDocumentWindowsAreTheReceiptsOwn)
{
    // Stored before the window opens, so there is a document for the list and the editor to
    // browse.
    document(QStringLiteral("SMF250301090000"), "P1", 1);
    TSellPayMoneyForm* w = openAll();
    ASSERT_TRUE(goTo(*w->Query, "P1"));
    bool shown = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& l = dynamic_cast<TSelectSellMoneyFileForm&>(d);
        l.show();
        shown = true;
        // The shared check goes through the list and its editor by the figures given here, so this
        // test holds only what is particular to receipts.
        qz::test::ExpectAttachmentWindows(l, seam, {.list = {790, 450}, .editor = {807, 183}, .titleWidth = 740, .orderLength = 5,
                                                    .browse = qz::test::AttachmentWindowsShape::Opens});
        l.hide();
        return 0;
    });
    QTest::mouseClick(w->SpeedButton4, Qt::LeftButton);
    // Without the flag, a button that opened nothing would pass, since every check sits in the
    // handler.
    EXPECT_TRUE(shown);
}

TEST_F(ReceiptList, ClientCardAndOrderViewButtons)
{
    TSellPayMoneyForm* w = openAll();
    ASSERT_TRUE(goTo(*w->Query, "P2"));
    // Without the order program's browse right the view stays shut.
    QStringList views;
    // This answer stays queued through the refused first click, which opens no dialog. The second
    // click uses it up, so exactly one title is expected then.
    seam.modalHandlers.push_back([&views](QDialog& d) {
        views << d.windowTitle();
        return 0;
    });
    seam.clear();
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{"您没有在程序\"产品销售订单管理\"中的权限"});
    EXPECT_TRUE(views.isEmpty());
    // With it: the view of the receipt's order, the product definitions seeded for its card.
    formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), 1, 2);
    // The right is added while the window stays open, and the very next click succeeds, so it is
    // looked up at the click and not kept from the opening.
    formstest::rightsRow(db(), gCurrentUserId, 1, 2, QStringLiteral("0001000"));
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(views, QStringList{"产品销售订单明细显示窗口"});
    // Opening the view fills the product definitions, 7 rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_ENDPRODUCT_FIELD_TABLE"), 7);
    EXPECT_TRUE(w->SpeedButton2->isEnabled());
    // Drops any answer still waiting, so that it cannot reply to a later dialog.
    seam.modalHandlers.clear();

    // What the view is handed: the list's rows and the order program's print right.
    std::vector<qz::receipts::ReceiptOrderView> handed;
    // The hook is replaced by one that only records what it is given, so no view opens. TearDown
    // puts the real one back.
    qz::receipts::ShowReceiptOrder = [&handed](QWidget*, const qz::receipts::ReceiptOrderView& v) { handed.push_back(v); };
    QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(handed.size(), 1U);
    // The view gets the list's own query, not a second one, so it follows the receipt on which the
    // list stands.
    EXPECT_EQ(handed[0].receipts.data(), w->Query);
    // The rights row added above lets the view open but carries no print right, and the view has
    // to be told so.
    EXPECT_FALSE(handed[0].printRight);
    ASSERT_TRUE(handed[0].productFields);
    EXPECT_TRUE(handed[0].productFields->active());

    // The client card of the receipt's client.
    QString card;
    seam.modalHandlers.push_back([&card](QDialog& d) {
        card = d.windowTitle();
        return 0;
    });
    // P2 is still the current receipt, so the card is that of its client, C2.
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(card, QStringLiteral("客户资料显示窗口"));
}

} // namespace
