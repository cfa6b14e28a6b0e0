#pragma once
// What the window tests do with the print chooser their print button opens
// on a new book's template catalogue: the chooser lists the index's default
// templates, prints the first (whose body it builds from the window's print
// fields) to a PDF file and exports to Excel.
#include "PrintingFixture.h"
#include "QZPrinter.h"
#include "QZShellState.h"
#include "TDefaultTemplates.h"
#include "TPreviewForm.h"
#include "TReportCellDialogs.h"
#include "TReportControl.h"
#include "TReportGrid.h"
#include "TReportTemplateStore.h"
#include "TSelectPrintTableForm.h"
#include "TSelectItemForm.h"
#include "TTavloForm.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QToolButton>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace choosertest {

// The chooser's state as its caller left it, read when it is shown.
struct Seen {
    QString printIndex, choiceText, spec1, spec2, templateFolder, bodyTable, reportName;
    int layoutKind = 0;
    bool excelOn = false, rowNumbers = false;
    bool controlsDisabled = false;
    TPrintFieldsArray fields;
    TExcelFieldArray excelColumns;
    QStringList titles;
    int recordAfterPrint = -1; // where the printed data set stood after the print
};

// The text of a printed PDF without line breaks: narrow columns wrap names.
inline QString pdfTextFlat(const QString& file)
{
    return printingtest::pdfText(file).remove(QRegularExpression(QStringLiteral("\\s")));
}

// Answers the next chooser: prints the template of the title (the first when
// empty) to the PDF file `pdf`, as a clerk picks it and presses "打印[F11]".
inline std::function<int(QDialog&)> printTemplate(qz::test::ScriptedSeam& seam, const QString& pdf, const QString& title = {})
{
    return [&seam, pdf, title](QDialog& d) {
        auto& c = dynamic_cast<TSelectPrintTableForm&>(d);
        c.show();
        const int at = title.isEmpty() ? 0 : int(c.RadioGroup->Items().indexOf(title));
        EXPECT_GE(at, 0) << title.toStdString() << " among " << c.RadioGroup->Items().join('|').toStdString();
        c.RadioGroup->SetItemIndex(at);
        seam.files.push_back(pdf);
        QTest::mouseClick(c.Button_Print, Qt::LeftButton);
        c.close();
        return int(QDialog::Rejected);
    };
}

// Answers the next preview: its pages printed through the print dialog, then closed.
inline std::function<int(QDialog&)> printFromPreview(qz::test::ScriptedSeam& seam)
{
    return [&seam](QDialog& d) {
        auto& preview = dynamic_cast<TPreviewForm&>(d);
        seam.modalHandlers.push_front([](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<QPrintDialog*>(&dialog), nullptr);
            return int(qz::ui::Ok);
        });
        QTest::mouseClick(preview.PrintBtn, Qt::LeftButton);
        QTest::mouseClick(preview.CloseBtn, Qt::LeftButton);
        return preview.result();
    };
}

// "新增报表" of a chooser: the designer draws a table of one cell that holds
// the first field of its detail list, `run` prints or previews it there, and
// the designer is closed without saving.
using PrintPath = std::function<void(TSelectPrintTableForm&)>;
inline PrintPath designNew(qz::test::ScriptedSeam& seam, std::function<void(TTavloForm&)> run)
{
    return [&seam, run = std::move(run)](TSelectPrintTableForm& c) {
        seam.modalHandlers.push_back([&seam, run](QDialog& dialog) {
            auto& d = dynamic_cast<TTavloForm&>(dialog);
            d.show();
            seam.modalHandlers.push_front([](QDialog& table) {
                auto& t = dynamic_cast<TfrmNewTable&>(table);
                t.Edit1->setText(QStringLiteral("1"));
                t.Edit2->setText(QStringLiteral("1"));
                QTest::mouseClick(t.OkButton, Qt::LeftButton);
                return t.result();
            });
            d.NewTable->trigger();
            if (d.Zoom != 100)
                d.UpdateOldies(); // a click at another zoom only restores 100
            const TRect& cell = d.ReportControl1->Control().Line(0)->Cell(0)->FCellRect;
            QTest::mouseClick(d.ReportControl1, Qt::LeftButton, {}, {cell.Left + 8, cell.Top + 6});
            d.DetailListBox->setCurrentRow(0);
            QTest::mouseClick(d.SpeedButton9, Qt::LeftButton);
            run(d);
            d.Saved = true;
            d.close();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(c.button_Add, Qt::LeftButton);
    };
}

// The ways a clerk prints from a chooser: "打印[F11]"; "打印预览" printed from
// the preview through the print dialog; a template drawn after "新增报表",
// previewed and printed from there, or printed by the designer's "打印".
inline std::vector<std::pair<const char*, PrintPath>> printPaths(qz::test::ScriptedSeam& seam)
{
    return {
        {"打印[F11]", [](TSelectPrintTableForm& c) { QTest::keyClick(c.RadioGroup, Qt::Key_F11); }},
        {"打印预览, then its print", [&seam](TSelectPrintTableForm& c) {
             seam.modalHandlers.push_back(printFromPreview(seam));
             QTest::mouseClick(c.Button_Pre, Qt::LeftButton);
         }},
        {"新增报表, the designer's 打印预览, then its print", designNew(seam, [&seam](TTavloForm& d) {
             seam.modalHandlers.push_front(printFromPreview(seam));
             d.Preview->trigger();
         })},
        {"新增报表, the designer's 打印", designNew(seam, [](TTavloForm& d) { d.Print->trigger(); })},
    };
}

// Answers the next chooser: its first template printed to `pdf` by `path`.
inline std::function<int(QDialog&)> printFirstBy(qz::test::ScriptedSeam& seam, const QString& pdf, PrintPath path)
{
    return [&seam, pdf, path = std::move(path)](QDialog& d) {
        auto& c = dynamic_cast<TSelectPrintTableForm&>(d);
        c.show();
        c.RadioGroup->SetItemIndex(0);
        seam.files.push_back(pdf);
        path(c);
        c.close();
        return int(QDialog::Rejected);
    };
}

// Answers the next entry window (an order, a bill): it is shown and its
// "打印" pressed, which prints the template of the title to `pdf`.
inline std::function<int(QDialog&)> printFromEntryWindow(qz::test::ScriptedSeam& seam, const QString& pdf, const QString& title)
{
    return [&seam, pdf, title](QDialog& entry) {
        entry.show();
        auto* print = entry.findChild<QPushButton*>(QStringLiteral("Button_Print"));
        EXPECT_TRUE(print) << "an entry window prints";
        if (print) {
            seam.modalHandlers.push_front(printTemplate(seam, pdf, title));
            print->click();
        }
        return int(QDialog::Rejected);
    };
}

// "导到Excel" of a chooser pressed as a clerk presses it, the workbook saved as
// `file` and read back: the totals row (the last one) by the title of the
// column each total stands in ("" for one under no title), and the titles.
struct ExportedSheet {
    std::map<QString, QString> totals;
    QStringList titles;
    int rows = 0; // the last row written
};
inline ExportedSheet exportSheet(qz::test::ScriptedSeam& seam, TSelectPrintTableForm& chooser, const QString& file)
{
    printingtest::OpenedFiles opened;
    seam.files.push_back(file);
    chooser.show();
    QTest::mouseClick(chooser.Button_Excel, Qt::LeftButton);
    const auto cells = printingtest::readSheet(file);
    ExportedSheet out;
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const int row = ref.match(it.key()).captured(2).toInt();
        out.rows = std::max(out.rows, row);
        if (row == 1)
            out.titles << it.value().text;
    }
    out.totals = printingtest::lastRowByTitle(cells);
    return out;
}

// Template files in a folder of their own, which is gDatabaseFolder meanwhile;
// the PDF printer is current and the workbooks the export opens are recorded.
class WindowPrint {
public:
    explicit WindowPrint(qz::Database& db) : db_(db), before_(gDatabaseFolder)
    {
        gDatabaseFolder = folder.path();
        qz::printer::reset();
        qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName());
    }
    ~WindowPrint()
    {
        gDatabaseFolder = before_;
        qz::printer::reset();
    }
    WindowPrint(const WindowPrint&) = delete;
    WindowPrint& operator=(const WindowPrint&) = delete;

    // The template catalogue of a new book, as the enrolment writes it: the
    // rows, whose bodies the chooser builds from its print fields.
    void enrol()
    {
        TReportTemplateStore store(db_, ProgramTemplatePlace(db_));
        WriteDefaultTemplates(store, db_);
    }

    // Answers the next chooser: records what it was given, prints the first
    // template to `pdf` and exports to Excel.
    std::function<int(QDialog&)> printAndExport(qz::test::ScriptedSeam& seam, const QString& pdf)
    {
        return [this, &seam, pdf](QDialog& d) {
            auto& c = dynamic_cast<TSelectPrintTableForm&>(d);
            c.show();
            seen = Seen{c.PrintIndex, c.ChoiceTextM, c.DataSetSpec1, c.DataSetSpec2, c.TemplateFolder, c.BodyTable,
                        c.QZExcel->ReportName, c.LayoutKind, c.Button_Excel->isVisible(), c.ExcelRowNumbers,
                        c.PrintDataSet && c.PrintDataSet->controlsDisabled(), c.PrintFieldsM, c.ExcelColumns,
                        c.RadioGroup->Items()};
            seam.files.push_back(pdf);
            QTest::mouseClick(c.Button_Print, Qt::LeftButton);
            seen->recordAfterPrint = c.PrintDataSet ? c.PrintDataSet->recNo() : -1;
            seam.files.push_back(folder.filePath(QStringLiteral("export.xlsx")));
            QTest::mouseClick(c.Button_Excel, Qt::LeftButton);
            c.close();
            return int(QDialog::Rejected);
        };
    }

    // What a window's print button must hand the chooser and what comes out.
    struct Expected {
        QString printIndex, choiceText, spec1, spec2, workbook;
        bool rowNumbers = false;
        QStringList printed; // texts of the PDF
        int record = 0;      // where the list stands during and after the print
        QString bodyTable = {}; // bodies in this table instead of the program's place
    };
    // Presses the print button, prints through the chooser and exports, and checks it all.
    void check(qz::test::ScriptedSeam& seam, QAbstractButton* printButton, const Expected& e)
    {
        const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
        seam.modalHandlers.push_back(printAndExport(seam, pdf));
        QTest::mouseClick(printButton, Qt::LeftButton);
        // Nothing said but the export's offer to open the workbook.
        const QString workbook = QDir::toNativeSeparators(folder.filePath(QStringLiteral("export.xlsx")));
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据已导出到Excel文件：\n") + workbook + QStringLiteral("\n是否现在打开？")});
        seam.clear();
        if (!seen) {
            ADD_FAILURE() << "the chooser was not shown";
            return;
        }
        const Seen& c = *seen;
        EXPECT_EQ(c.printIndex, e.printIndex);
        EXPECT_EQ(c.choiceText, e.choiceText);
        EXPECT_EQ(c.layoutKind, 1);
        EXPECT_EQ((std::pair{c.spec1, c.spec2}), (std::pair{e.spec1, e.spec2}));
        const TTemplatePlace place = e.bodyTable.isEmpty() ? ProgramTemplatePlace(db_) : TTemplatePlace{{}, e.bodyTable};
        EXPECT_EQ((std::pair{c.templateFolder, c.bodyTable}), (std::pair{place.Folder, place.BodyTable}));
        EXPECT_TRUE(c.excelOn);
        EXPECT_EQ(c.rowNumbers, e.rowNumbers);
        EXPECT_TRUE(c.controlsDisabled);
        EXPECT_EQ(c.recordAfterPrint, e.record);
        // The enrolment's titles of the index, the first printed.
        QStringList titles;
        for (const TPrintTemplateRow& r : DefaultPrintTemplates())
            if (r.PrintIndex == e.printIndex)
                titles << r.PrintName;
        EXPECT_FALSE(titles.isEmpty());
        EXPECT_EQ(c.titles, titles);
        const QString text = pdfTextFlat(pdf);
        for (const QString& s : e.printed)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << " in " << text.toStdString();
        ASSERT_EQ(opened.files.size(), 1);
        ASSERT_FALSE(seam.offeredSaves.empty());
        EXPECT_EQ(QFileInfo(seam.offeredSaves.back()).fileName(), e.workbook);
        ASSERT_FALSE(c.excelColumns.empty());
        const auto cells = printingtest::readSheet(opened.files[0]);
        EXPECT_EQ(cells.value(QStringLiteral("A1")).text, e.rowNumbers ? QStringLiteral("序号") : c.excelColumns.front().Caption);
    }

    QTemporaryDir folder;
    printingtest::OpenedFiles opened;
    std::optional<Seen> seen;

private:
    qz::Database& db_;
    QString before_;
};

} // namespace choosertest
