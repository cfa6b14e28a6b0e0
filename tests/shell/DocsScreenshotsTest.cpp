// The pictures of the README and of the review notes, made by the program's
// own windows on a small book at 1024 x 768, with Qt's texts in Chinese: the
// main window, an order in its entry window, the order list, the order's
// print and the restore dialog in the backup folder. Runs only with
// QZ_DOCS_SCREENSHOTS=folder:
//   QZ_DOCS_SCREENSHOTS=docs build/tests/shell/test_shell --gtest_filter='DocsScreenshots.*'
#include "../common/RealFileDialog.h"
#include "ChildWindows.h"
#include "QZApplication.h"
#include "QZNamedParams.h"
#include "QZPrinter.h"
#include "QZSettings.h"
#include "ShellFixture.h"
#include "TMainForm.h"
#include "TQZFindForm.h"
#include "TQZMain.h"
#include "TSelectItemForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSelectPrintTableForm.h"
#include "TSellOrderEndproductForm.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::TempDatabase;

namespace {

// Answers as a clerk on a first morning: every question yes, every list's
// find "全部数据", no sort asked; it photographs the windows on the way.
class DocsSeam : public qz::ui::Seam {
public:
    QString folder;  // where the pictures go
    QString pdf;     // where the order prints
    // Every message shown, in order; printed when the order's PDF does not appear, to tell what
    // stopped it.
    QStringList said;

    int message(const qz::ui::Message& m) override
    {
        said << m.text;
        return m.buttons == qz::ui::YesNo || m.buttons == qz::ui::YesNoCancel ? qz::ui::Yes : qz::ui::Ok;
    }
    // Whatever is to be saved goes to this one path, which is how the print of the order ends up
    // where the test looks for it.
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return pdf; }
    // Accepts the folder the program proposes, so the backup lands where the program itself would
    // put it.
    QString existingFolder(QWidget*, const QString&, const QString& in) override { return in; }
    // The real dialog of the restore, photographed once it lists the folder.
    QString openFileName(QWidget* owner, const QString& caption, const QString& in, const QString& filters) override
    {
        // Set up before the call below, because that call does not return until the dialog is
        // closed. The callback runs while the dialog is open, and its reject() both ends the
        // dialog and leaves no file chosen, so nothing is restored over the book.
        qz::test::whenFileDialogShows([this](QFileDialog& dialog) {
            // The file list is filled some time after the dialog shows; a picture taken at once
            // could show it empty. The further 100 ms let it paint.
            EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !qz::test::listedNames(dialog).isEmpty(); }, 5000));
            QTest::qWait(100);
            save(&dialog, QStringLiteral("restore-chooser.png"));
            dialog.reject();
        });
        return qz::ui::Seam::openFileName(owner, caption, in, filters);
    }
    // Stands in for running a dialog: each known window is worked by its own buttons and its
    // result handed back. It is entered again from within itself, since the entry window's print
    // button opens the print chooser, which comes through here too.
    int execModal(QDialog& dialog) override
    {
        if (auto* find = qobject_cast<TQZFindForm*>(&dialog)) {
            find->Button_AllDataClick();
            return find->result();
        }
        if (auto* entry = qobject_cast<TSelectOrderEndproductDetailForm*>(&dialog)) {
            entry->show();
            settle(entry);
            save(entry, QStringLiteral("readme-order-entry.png"));
            // Returns only once the print chooser has been answered and the order printed. The
            // entry window is then reported as cancelled, so the caller gets no confirmed edit.
            entry->Button_Print->click();
            return QDialog::Rejected;
        }
        if (auto* chooser = qobject_cast<TSelectPrintTableForm*>(&dialog)) {
            chooser->show();
            // The item is looked up by its text, so a change in the order of the choices does not
            // change what is printed.
            chooser->RadioGroup->SetItemIndex(int(chooser->RadioGroup->Items().indexOf(QStringLiteral("产品销售订单打印"))));
            QTest::mouseClick(chooser->Button_Print, Qt::LeftButton);
            chooser->close();
            return QDialog::Rejected;
        }
        return QDialog::Rejected; // the sort question and anything else: the default
    }
    // Brings a window to the state worth photographing: several rounds of events, because handling
    // one may post others, then a short wait for late painting.
    static void settle(QWidget* w)
    {
        w->activateWindow();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QTest::qWait(50);
    }
    // Draws the widget itself rather than copying the screen, so windows lying over it do not
    // show. A picture that cannot be written fails the test but lets the others be made.
    void save(QWidget* w, const QString& name) const { EXPECT_TRUE(w->grab().save(QDir(folder).filePath(name))) << name.toStdString(); }

};

// A first week's book: two clients, three products, an approved order of
// three lines (4941.44) with 2000 received.
void smallWeek(qz::Database& db)
{
    // Runs on the book that enrolOnSmallBook made, as it changes client C001 there. The sums are
    // stored, not computed, and must agree by hand: 2 x 1234.56 + 1 x 2000 + 4 x 118.08 = 2469.12
    // + 2000 + 472.32 = 4941.44, less 2000 received leaves 2941.44, which is also what client C002
    // owes. The second order is 2 x 1999 = 3998 with nothing received. Whoever changes a line must
    // change its order's totals and the client's debt too.
    const QStringList rows = {
        QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, CLIENT_KIND_ID, "
                       "CLIENT_PHONE, CLIENT_ADD, STATUS, CLIENT_OWE_MONEY) VALUES ('240101000002', 'C002', '宁波四海电器商行', "
                       "'001001', '0000000001', '0574-87651234', '宁波市中山东路18号', '未审核', 2941.44)"),
        QStringLiteral("UPDATE QZ_CLIENT_TABLE SET CLIENT_PHONE = '0571-86001234', CLIENT_ADD = '杭州市延安路100号' "
                       "WHERE CLIENT_ID = 'C001'"),
        QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                       "ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, ENDPRODUCT_SELL_PRICE, ENDPRODUCT_NUMBER) VALUES "
                       "('240101000002', '001001', 'P002', '双门电冰箱', '218升', '个', 1234.56, 20), "
                       "('240101000003', '001001', 'P003', '全自动洗衣机', '8公斤', '个', 2000, 5)"),
        QStringLiteral("INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, CLIENT_REGION_ID, STATUS, "
                       "ORDER_DATE, ORDER_OUT_DATE, BILL_ORDER_MONEY, BILL_ORDER_KICKBACK_MONEY, BILL_ORDER_SHOULD_MONEY, "
                       "BILL_ORDER_TAX_MONEY, BILL_OTAX_SHOULD_MONEY, BILL_ORDER_ADVANCE_MONEY, BILL_ORDER_PAY_MONEY, "
                       "BILL_ORDER_OWE_MONEY, BILL_ORDER_EMPLOYEE_NAME, VERIFY_NAME, VERIFY_DATE) VALUES "
                       "('SO240520093001', '2024000001', '240101000002', '001001', '已审核', '2024-05-20', '2024-05-27', "
                       "4941.44, 0, 4941.44, 0, 4941.44, 0, 2000, 2941.44, '王小明', '管理员', '2024-05-20'), "
                       "('SO240520093002', '2024000002', '240101000001', '001001', '未审核', '2024-05-20', '2024-05-30', "
                       "3998, 0, 3998, 0, 3998, 0, 0, 3998, '王小明', NULL, NULL)"),
        QStringLiteral("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                       "ENDPRODUCT_NAME, ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, DETAIL_ORDER_NUMBER, DETAIL_ORDER_PRICE, "
                       "DETAIL_ORDER_MONEY, DETAIL_OKICKBACK_MONEY, DETAIL_OTAX_SHOULD_MONEY, DETAIL_REAL_ORDER_PRICE, "
                       "DETAIL_OUT_NUMBER) VALUES "
                       "('SO240520093001', 1, '001001', 'P002', '双门电冰箱', '218升', '个', 2, 1234.56, 2469.12, 0, 2469.12, "
                       "1234.56, 0), "
                       "('SO240520093001', 2, '001001', 'P003', '全自动洗衣机', '8公斤', '个', 1, 2000, 2000, 0, 2000, 2000, 0), "
                       "('SO240520093001', 3, '001001', 'P001', '彩色电视机', '29寸', '个', 4, 118.08, 472.32, 0, 472.32, "
                       "118.08, 0), "
                       "('SO240520093002', 1, '001001', 'P001', '彩色电视机', '29寸', '个', 2, 1999, 3998, 0, 3998, 1999, 0)"),
    };
    for (const QString& sql : rows)
        db.exec(sql);
}

TEST(DocsScreenshots, TheWindowsTheReadmeShows)
{
    // A variable that is unset and one that is empty both come back as an empty string, and both
    // skip the test.
    const QString folder = qEnvironmentVariable("QZ_DOCS_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "QZ_DOCS_SCREENSHOTS names no folder";
    QZ_SKIP_ON_SERVER("the pictures of a desk's own book");
    QDir().mkpath(folder);
    TempDatabase tmp;
    shelltest::Session session;
    QTemporaryDir out;
    DocsSeam seam;
    seam.folder = folder;
    seam.pdf = out.filePath(QStringLiteral("order.pdf"));
    // Installed before the book is enrolled and any window opens, so that no question waits for a
    // person.
    qz::ui::setSeam(&seam);
    qz::installChineseLocale();
    // A fatal failure inside a helper only leaves the helper; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(shelltest::enrolOnSmallBook(tmp.db()));
    smallWeek(tmp.db());
    // Points into the temporary folder, so whatever is written there goes away with it when the
    // test ends.
    qz::Settings::write(QStringLiteral("QZSellOrderData"), out.path() + QLatin1Char('/'));
    SaveAutoId(QStringLiteral("不自动数据备份"), QStringLiteral("是")); // one archive: the menu's
    RegisterChildWindows();
    qz::printer::reset();
    // With the PDF printer current, printing needs a file name, and the seam answers with
    // seam.pdf.
    qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName());
    {
        // In a block of its own, so the main window is gone before the seam and the printer are
        // reset below; closing windows may still ask something.
        TMainForm main;
        ASSERT_TRUE(main.CreatedOk());
        main.setGeometry(0, 0, 1024, 768);
        main.show();
        DocsSeam::settle(&main);
        seam.save(&main, QStringLiteral("readme-main-window.png"));

        // The order list over every order, the approved one current.
        const auto entry = std::find_if(TMainForm::MenuEntries().begin(), TMainForm::MenuEntries().end(),
                                        [](const TMainMenuEntry& e) { return e.className == QLatin1String("TSellOrderEndproductForm"); });
        // Checked before the iterator is used, since an entry that is not found must not be
        // dereferenced.
        ASSERT_NE(entry, TMainForm::MenuEntries().end());
        main.RunEntry(*entry, main.Item(entry->item));
        // Null when the window was not opened or is of another class; the next line stops the test
        // then.
        auto* list = qobject_cast<TSellOrderEndproductForm*>(main.KeptWindow(entry->className));
        ASSERT_TRUE(list);
        DocsSeam::settle(list);
        // The edit button below works on the current row, so this decides which order is opened
        // and printed: the approved one with three lines, not 2024000002.
        ASSERT_TRUE(list->Query->locate(QStringLiteral("ORDER_ID"), {QStringLiteral("2024000001")}));
        seam.save(list, QStringLiteral("order-list-1024.png"));
        // Its entry window, and the order printed from there.
        QTest::mouseClick(list->button_edit, Qt::LeftButton);
        // No waiting is needed: by the time the click returns, the entry window has been
        // photographed and the print chooser answered. Fatal, because the conversion below reads
        // this file.
        ASSERT_TRUE(QFileInfo::exists(seam.pdf)) << seam.said.join(QLatin1Char('|')).toStdString();
        // Turns the first page into a picture 1024 pixels wide, with -1 keeping the proportions.
        // With -singlefile no page number is added, so the given stem becomes exactly
        // order-print.png.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-scale-to-x"), QStringLiteral("1024"),
                                                      QStringLiteral("-scale-to-y"), QStringLiteral("-1"),
                                                      QStringLiteral("-singlefile"), seam.pdf,
                                                      QDir(folder).filePath(QStringLiteral("order-print"))});
        list->close();
        // Delivers what closing the list has posted before the backup starts.
        QCoreApplication::sendPostedEvents();

        // A backup into the backup folder, then the restore's dialog there.
        main.Item(QStringLiteral("N3"))->trigger();
        // Must follow the backup: the seam waits for the dialog to list at least one name, and the
        // archive just written is there to be listed.
        main.Item(QStringLiteral("N54"))->trigger();
    }
    // The seam lives on this function's stack, so the program must let go of its address before
    // the function returns.
    qz::ui::setSeam(nullptr);
    qz::printer::reset();
    // The entry and restore pictures are taken inside callbacks, and a callback that is never
    // called reports nothing, so the files themselves are looked for here.
    for (const char* picture : {"readme-main-window.png", "readme-order-entry.png", "order-list-1024.png", "order-print.png",
                                "restore-chooser.png"})
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(picture)))) << picture;
}

} // namespace
