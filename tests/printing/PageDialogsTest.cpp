// The page set-up dialogs driven through the seam: margins of the designer's
// grid, custom and standard paper, the paper dialog's refusals, and the page
// settings of a template file.
#include "../common/WindowFit.h"
#include "DialogScripts.h"
#include "ReportGridFixture.h"
#include "TQZEdit.h"
#include "TReportPageDialogs.h"
#include "TSelectItemForm.h"

#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <type_traits>

using namespace reportgrid;

// The margin dialogs are made only through CreateDialog.
static_assert(!std::is_constructible_v<TMarginkForm, QWidget*>);
static_assert(!std::is_constructible_v<TMarginForm, QWidget*>);

namespace {

using namespace dialogscripts;

void retype(TQZEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

class PageDialogsTest : public GridTest {
protected:
    int fits = 0;
    int edit(TReportControl& g) { return EditPageSettings(nullptr, g, [this] { ++fits; }); }
    static std::array<int, 4> margins(const TReportControl& g)
    {
        std::array<int, 4> m{};
        g.GetMargins(m[0], m[1], m[2], m[3]);
        return m;
    }
    // The custom paper of the given millimetres, typed in the paper dialog.
    void queueCustomPaper(const QString& width, const QString& height, QStringList* shown = nullptr)
    {
        seam.modalHandlers.push_back(choose(0));
        seam.modalHandlers.push_back(on<TSetPrintPaperForm>([=](TSetPrintPaperForm& p) {
            if (shown)
                *shown = {p.QZEdit1->text(), p.QZEdit2->text()};
            retype(p.QZEdit1, width);
            retype(p.QZEdit2, height);
            QTest::mouseClick(p.Button_ok, Qt::LeftButton);
        }));
    }
};

} // namespace

TEST_F(PageDialogsTest, MarginsAreShownAndTakenAsTypedOnOkOnly)
{
    auto g = table(3, 2);
    const auto before = margins(*g);
    EXPECT_EQ(before, (std::array<int, 4>{20, 20, 10, 15}));

    // Cancel: nothing changes.
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) {
        f.LeftMargin->setValue(40);
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    }));
    EXPECT_EQ(edit(*g), 2);
    EXPECT_EQ(margins(*g), before);

    // OK without a change still counts as confirmed.
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) { QTest::mouseClick(f.BitBtn1, Qt::LeftButton); }));
    EXPECT_EQ(edit(*g), 1);
    EXPECT_EQ(margins(*g), before);

    // Any whole number, a negative one too.
    std::array<int, 4> shown{};
    seam.modalHandlers.push_back(on<TMarginkForm>([&shown](TMarginkForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("报表属性设置"));
        shown = {f.LeftMargin->value(), f.TopMargin->value(), f.RightMargin->value(), f.BottomMargin->value()};
        f.TopMargin->setValue(-5);
        f.LeftMargin->setValue(30);
        QTest::keyClick(&f, Qt::Key_Return);
    }));
    EXPECT_EQ(edit(*g), 1);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(margins(*g), (std::array<int, 4>{30, -5, 10, 15}));
    EXPECT_EQ(g->FLeftMarginPx, MmToUnits(30));
    EXPECT_EQ(g->FTopMarginPx, MmToUnits(-5));
    EXPECT_EQ(g->Line(0)->Cell(0)->FLeft, MmToUnits(30));
    expectLayout(*g);
    EXPECT_EQ(fits, 0);
    EXPECT_TRUE(seam.messages.empty());
}

TEST_F(PageDialogsTest, CustomPaperOfA4GivesTheA4Page)
{
    auto g = grid(600);
    g->SetPageSize(600, 800);
    QStringList shown;
    seam.modalHandlers.push_back(on<TMarginkForm>([&](TMarginkForm& f) {
        QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
        // The page changes at once, before OK.
        EXPECT_EQ(g->FSavedPageWidth, kA4WidthUnits);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    }));
    queueCustomPaper(QStringLiteral("210"), QStringLiteral("297"), &shown);
    EXPECT_EQ(edit(*g), 1);
    EXPECT_EQ(shown, (QStringList{QString::number(RoundToEven(600 / kUnitsPerMm)), QString::number(RoundToEven(800 / kUnitsPerMm))}));
    EXPECT_EQ(g->FSavedPageWidth, kA4WidthUnits);
    EXPECT_EQ(g->FSavedPageHeight, kA4HeightUnits);
    EXPECT_EQ(g->FPageWidth, kA4WidthUnits);
    EXPECT_EQ(g->FPaperSize, 256);
    EXPECT_EQ(g->FOrientation, 1);
    const qz::printer::TDeviceMode mode = qz::printer::LockDeviceMode().mode();
    EXPECT_EQ(g->FPaperLength, mode.dmPaperLength);
    EXPECT_EQ(g->FPaperWidth, mode.dmPaperWidth);
    EXPECT_EQ(fits, 1);
    EXPECT_EQ(seam.modalTitles.at(1), QStringLiteral("设置选择窗口"));
    EXPECT_EQ(seam.modalTitles.at(2), QStringLiteral("自定义纸张大小设置窗口"));

    // The default page shows as 210 × 297 millimetres.
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) { QTest::mouseClick(f.SpeedButton2, Qt::LeftButton); }));
    queueCustomPaper(QStringLiteral("100"), QStringLiteral("100"), &shown);
    edit(*g);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("210"), QStringLiteral("297")}));
}

// A page shows as the millimetres it prints on, by one conversion across and
// down: A4 across, from the printer's paper or from a template's own page,
// is offered as 297 × 210, and taken back as the same page. The dialog shows
// its fields' labels and its whole title on a 1024 × 768 screen.
TEST_F(PageDialogsTest, TheCustomPaperDialogOffersAPageAsItPrints)
{
    {
        qz::printer::DeviceModeLock lock = qz::printer::LockDeviceMode();
        lock->dmPaperSize = qz::printer::DMPAPER_A4;
        lock->dmOrientation = qz::printer::DMORIENT_LANDSCAPE;
    }
    auto fromPrinter = std::make_unique<TReportControl>();
    auto ownPage = grid();
    ownPage->SetPageSize(kA4HeightUnits, kA4WidthUnits);
    for (TReportControl* g : {fromPrinter.get(), ownPage.get()}) {
        SCOPED_TRACE(g == ownPage.get() ? "the template's page" : "the printer's page");
        const int width = g->FSavedPageWidth, height = g->FSavedPageHeight;
        QStringList shown, faults;
        seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) {
            QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        }));
        seam.modalHandlers.push_back(choose(0));
        seam.modalHandlers.push_back(on<TSetPrintPaperForm>([&](TSetPrintPaperForm& p) {
            shown = {p.QZEdit1->text(), p.QZEdit2->text()};
            faults = qz::test::windowFitFaults(&p);
            const QList<QLabel*> labels = p.findChildren<QLabel*>();
            for (const char* label : {"纸张宽度", "纸张高度"})
                if (std::none_of(labels.begin(), labels.end(), [&](QLabel* l) {
                        return l->isVisible() && l->text() == QString::fromUtf8(label);
                    }))
                    faults << QString::fromUtf8(label) + QStringLiteral(" is not shown");
            QTest::mouseClick(p.Button_ok, Qt::LeftButton);
        }));
        EXPECT_EQ(edit(*g), 1);
        EXPECT_EQ(shown.join(QStringLiteral(" × ")).toStdString(), "297 × 210");
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(g->FSavedPageWidth, width) << "the page it offered is the page it takes";
        EXPECT_EQ(g->FSavedPageHeight, height);
    }
}

// 取消, Esc and the window's close button all put back the page and paper the
// dialog opened with, whether or not the template had a paper length, and
// the device settings with them: the designer is told nothing changed.
TEST_F(PageDialogsTest, EveryCancelPutsBackThePaperAndPageTheDialogOpenedWith)
{
    const std::pair<const char*, std::function<void(TMarginkForm&)>> cancels[] = {
        {"取消", [](TMarginkForm& f) { QTest::mouseClick(f.BitBtn2, Qt::LeftButton); }},
        {"Esc", [](TMarginkForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"close button", [](TMarginkForm& f) { f.close(); }},
    };
    for (const auto& [how, cancel] : cancels) {
        for (int savedLength : {2970, 0}) {
            SCOPED_TRACE(testing::Message() << how << ", paper length " << savedLength);
            auto g = grid();
            g->SetPageSize(700, 900);
            g->FPaperSize = 9;
            g->FOrientation = 2;
            g->FPaperLength = savedLength;
            g->FPaperWidth = savedLength ? 2100 : 0;
            fits = 0;
            seam.modalHandlers.push_back(on<TMarginkForm>([&cancel, &g](TMarginkForm& f) {
                QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
                EXPECT_EQ(g->FSavedPageWidth, MmToUnits(100)); // the paper changes at once
                EXPECT_EQ(g->FPaperSize, 256);
                f.LeftMargin->setValue(40);
                cancel(f);
            }));
            queueCustomPaper(QStringLiteral("100"), QStringLiteral("50"));
            EXPECT_EQ(edit(*g), 2);
            EXPECT_EQ(g->FSavedPageWidth, 700);
            EXPECT_EQ(g->FSavedPageHeight, 900);
            EXPECT_EQ(g->FPageWidth, 700);
            EXPECT_EQ(g->FPaperSize, 9);
            EXPECT_EQ(g->FOrientation, 2);
            EXPECT_EQ(g->FPaperLength, savedLength);
            EXPECT_EQ(g->FPaperWidth, savedLength ? 2100 : 0);
            EXPECT_EQ(margins(*g), (std::array<int, 4>{20, 20, 10, 15}));
            const qz::printer::TDeviceMode mode = qz::printer::LockDeviceMode().mode();
            EXPECT_EQ(mode.dmPaperSize, 9);
            EXPECT_EQ(mode.dmOrientation, 2);
            EXPECT_EQ(fits, 2); // after the paper and after putting it back
        }
    }
    // Cancelled without a change, nothing is refitted.
    auto g = grid();
    fits = 0;
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }));
    EXPECT_EQ(edit(*g), 2);
    EXPECT_EQ(fits, 0);
}

// Margins that leave the page no printable width or height are refused with
// a message and the dialog stays open; the spin edits take no number beyond
// a page's reach.
TEST_F(PageDialogsTest, MarginsThatLeaveNoPrintableAreaAreRefused)
{
    auto g = table(2, 2);
    g->SetPageSize(kA4WidthUnits, kA4HeightUnits);
    const auto before = margins(*g);
    const struct {
        int left, top, right, bottom;
        const char* told;
    } cases[] = {
        {300, 20, 300, 20, "左边距与右边距之和必须小于纸张宽度(210毫米)"},
        {105, 20, 105, 20, "左边距与右边距之和必须小于纸张宽度(210毫米)"},
        {20, 150, 20, 147, "上边距与下边距之和必须小于纸张高度(297毫米)"},
        {20, 999, 20, 0, "上边距与下边距之和必须小于纸张高度(297毫米)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.top << " " << c.right << " " << c.bottom);
        seam.clear();
        bool stayed = false;
        seam.modalHandlers.push_back(on<TMarginkForm>([&](TMarginkForm& f) {
            f.LeftMargin->setValue(c.left);
            f.TopMargin->setValue(c.top);
            f.RightMargin->setValue(c.right);
            f.BottomMargin->setValue(c.bottom);
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
            stayed = f.isVisible();
            QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        }));
        EXPECT_EQ(edit(*g), 2);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(margins(*g), before);
    }
    // No margin reaches past a page: the spin edits stop well inside the template's bounds.
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) {
        for (QSpinBox* s : {f.LeftMargin, f.TopMargin, f.RightMargin, f.BottomMargin}) {
            EXPECT_LE(s->maximum(), 999);
            EXPECT_GE(s->minimum(), -999);
            s->setValue(2000000000);
        }
        EXPECT_EQ(f.LeftMargin->value(), f.LeftMargin->maximum());
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    }));
    seam.clear();
    EXPECT_EQ(edit(*g), 2);
    EXPECT_EQ(seam.texts().size(), 1);
    EXPECT_EQ(margins(*g), before);
    // The last millimetre of room is enough.
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) {
        f.LeftMargin->setValue(100);
        f.RightMargin->setValue(105);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    }));
    seam.clear();
    EXPECT_EQ(edit(*g), 1);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(margins(*g), (std::array<int, 4>{100, 20, 105, 15}));
    expectLayout(*g);
}

TEST_F(PageDialogsTest, StandardPaperTakesThePrintersPage)
{
    auto g = grid();
    g->SetPageSize(300, 300);
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) {
        QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    }));
    seam.modalHandlers.push_back(choose(1));
    seam.modalHandlers.push_back([](QDialog&) { return 1; }); // the printer set-up, confirmed as it stands
    EXPECT_EQ(edit(*g), 1);
    const qz::printer::TDeviceMode mode = qz::printer::LockDeviceMode().mode();
    EXPECT_EQ(g->FPaperSize, mode.dmPaperSize);
    EXPECT_EQ(g->FPaperLength, mode.dmPaperLength);
    // The PDF printer's A4 page at the screen's resolution.
    auto fresh = std::make_unique<TReportControl>();
    fresh->CalcWindowSize();
    EXPECT_EQ(g->FSavedPageWidth, fresh->FSavedPageWidth);
    EXPECT_EQ(g->FSavedPageHeight, fresh->FSavedPageHeight);
    EXPECT_EQ(fits, 1);
}

TEST_F(PageDialogsTest, PaperDialogNeedsBothSizesAndEscapeCancels)
{
    TSetPrintPaperForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("自定义纸张大小设置窗口"));
    EXPECT_EQ(f.focusWidget(), f.QZEdit1);
    QTest::keyClick(f.QZEdit1, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.QZEdit2);
    retype(f.QZEdit2, QStringLiteral("12345678x"));
    EXPECT_EQ(f.QZEdit2->text(), QStringLiteral("1234567")); // whole numbers of at most 7 digits

    retype(f.QZEdit1, QStringLiteral(" "));
    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入纸张宽度")});
    EXPECT_EQ(f.focusWidget(), f.QZEdit1);
    EXPECT_TRUE(f.isVisible());

    seam.clear();
    retype(f.QZEdit1, QStringLiteral("210"));
    retype(f.QZEdit2, QString());
    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入纸张高度")});
    EXPECT_EQ(f.focusWidget(), f.QZEdit2);
    EXPECT_TRUE(f.isVisible());

    // A page of no size is refused too.
    for (const char* bad : {"0", "-5"}) {
        seam.clear();
        retype(f.QZEdit2, QString::fromLatin1(bad));
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("纸张高度必须大于零")});
        EXPECT_TRUE(f.isVisible());
    }

    retype(f.QZEdit2, QStringLiteral("297"));
    QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), TQZForm::mrOk);

    f.show();
    QTest::mouseClick(f.Button_Close, Qt::LeftButton);
    EXPECT_EQ(f.result(), TQZForm::mrCancel);

    // Esc cancels as "关闭" does, whatever the fields hold: nothing is checked.
    for (const char* height : {"", "100"}) {
        seam.clear();
        f.show();
        retype(f.QZEdit2, QString::fromLatin1(height));
        QTest::keyClick(f.QZEdit2, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), TQZForm::mrCancel);
        EXPECT_TRUE(seam.texts().isEmpty());
    }

    // Through the page settings: Esc in the paper dialog leaves the page as it was.
    auto g = grid();
    g->SetPageSize(700, 900);
    fits = 0;
    seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& m) {
        QTest::mouseClick(m.SpeedButton2, Qt::LeftButton);
        QTest::mouseClick(m.BitBtn1, Qt::LeftButton);
    }));
    seam.modalHandlers.push_back(choose(0));
    seam.modalHandlers.push_back(on<TSetPrintPaperForm>([](TSetPrintPaperForm& p) {
        retype(p.QZEdit1, QStringLiteral("100"));
        QTest::keyClick(p.QZEdit1, Qt::Key_Escape);
    }));
    EXPECT_EQ(edit(*g), 1);
    EXPECT_EQ(g->FSavedPageWidth, 700);
    EXPECT_EQ(g->FSavedPageHeight, 900);
    EXPECT_EQ(fits, 0);
}

TEST_F(PageDialogsTest, FileSettingsRewriteTheTemplateOnOkOnly)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bill.rep"));
    {
        auto g = table(2, 2);
        g->SetMargins(12, 14, 16, 18);
        g->Line(0)->Cell(0)->SetText(QStringLiteral("标题"));
        g->SaveToFile(file);
    }
    auto readBack = [&file] {
        auto g = std::make_unique<TReportControl>();
        EXPECT_TRUE(g->LoadFromFile(file));
        return g;
    };
    {
        auto f = TMarginForm::CreateForFile(nullptr, file);
        EXPECT_FALSE(f->Changed);
        EXPECT_EQ(f->LeftMargin->value(), 12);
        EXPECT_EQ(f->TopMargin->value(), 14);
        EXPECT_EQ(f->RightMargin->value(), 16);
        EXPECT_EQ(f->BottomMargin->value(), 18);
        f->show();
        f->LeftMargin->setValue(25);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(f->Changed);
        EXPECT_EQ(f->result(), TQZForm::mrOk);
        EXPECT_EQ(f->ReportControl1->LineCount(), 0);
    }
    auto g = readBack();
    int l = 0, t = 0, r = 0, b = 0;
    g->GetMargins(l, t, r, b);
    EXPECT_EQ(l, 25);
    EXPECT_EQ(t, 14);
    EXPECT_EQ(g->Line(0)->Cell(0)->FText, QStringLiteral("标题"));
    const QByteArray written = [&file] {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }();
    {
        // A confirmed printer set-up counts as a change; "取消" takes it back.
        auto f = TMarginForm::CreateForFile(nullptr, file);
        f->show();
        f->LeftMargin->setValue(40);
        seam.modalHandlers.push_back([](QDialog&) { return 1; });
        QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
        EXPECT_TRUE(f->Changed);
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
        EXPECT_FALSE(f->Changed);
        EXPECT_EQ(f->result(), TQZForm::mrCancel);
    }
    {
        // Closed by its window button after a confirmed set-up: still changed, file as it was.
        auto f = TMarginForm::CreateForFile(nullptr, file);
        f->show();
        seam.modalHandlers.push_back([](QDialog&) { return 1; });
        QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
        f->close();
        EXPECT_TRUE(f->Changed);
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), written);
}

// The file's dialog refuses the same margins and leaves the file as it was.
TEST_F(PageDialogsTest, FileSettingsRefuseMarginsThatLeaveNoPrintableArea)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bill.rep"));
    table(2, 2)->SaveToFile(file);
    const QByteArray written = qz::test::readFile(file);
    auto f = TMarginForm::CreateForFile(nullptr, file);
    f->show();
    f->LeftMargin->setValue(300);
    f->RightMargin->setValue(300);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    // Measured against the printer's page, which "确定" takes.
    const QString width = QString::number(RoundToEven(UnitsToMm(f->ReportControl1->FPageWidth)));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("左边距与右边距之和必须小于纸张宽度(%1毫米)").arg(width)});
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->Changed);
    EXPECT_EQ(qz::test::readFile(file), written);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(f->result(), TQZForm::mrCancel);
    EXPECT_EQ(qz::test::readFile(file), written);
}

// Margins set on the grid beyond any page (a stored template's, a caller's)
// place every cell within the template's bounds, left to right, each
// rectangle ending where it starts or after: no sum wraps.
TEST_F(PageDialogsTest, MarginsBeyondAnyPageKeepTheCellsWithinTheBounds)
{
    for (const int huge : {2000000000, -2000000000}) {
        SCOPED_TRACE(huge);
        auto g = grid();
        g->SetMargins(huge, huge, huge, huge);
        for (int32_t m : {g->FLeftMarginPx, g->FTopMarginPx, g->FRightMarginPx, g->FBottomMarginPx}) {
            EXPECT_LE(m, kReportMaxUnits);
            EXPECT_GE(m, -kReportMaxUnits);
        }
        g->NewTable(3, 2);
        for (int i = 0; i < g->LineCount(); ++i) {
            int32_t left = -kReportMaxUnits;
            for (const auto& c : g->Line(i)->FCells) {
                EXPECT_GE(c->FLeft, left);
                EXPECT_LE(c->FLeft, kReportMaxUnits);
                EXPECT_LE(c->FCellRect.Left, c->FCellRect.Right);
                EXPECT_LE(c->FCellRect.Right, kReportMaxUnits);
                left = c->FLeft;
            }
        }
        // What is written is read back as it stands.
        auto back = std::make_unique<TReportControl>();
        EXPECT_TRUE(back->LoadFromBytes(g->SaveToBytes()));
        EXPECT_EQ(back->FLeftMarginPx, g->FLeftMarginPx);
    }
}

TEST_F(PageDialogsTest, AFileThatIsNoTemplateIsLeftAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("junk.rep"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("not a template");
    }
    EXPECT_THROW(TMarginForm::CreateForFile(nullptr, file), qz::EAbort);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("格式不正确")});
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("not a template"));
    EXPECT_THROW(TMarginForm::CreateForFile(nullptr, dir.filePath(QStringLiteral("missing.rep"))), qz::Error);
}
