// The page set-up dialogs driven through the seam: margins of the designer's
// grid, custom and standard paper, the paper dialog's refusals, and the page
// settings of a template file.
#include "DialogScripts.h"
#include "ReportGridFixture.h"
#include "TQZEdit.h"
#include "TReportPageDialogs.h"
#include "TSelectItemForm.h"

#include <QButtonGroup>
#include <QFile>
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
    EXPECT_EQ(g->FLeftMarginPx, MmToUnitsX(30));
    EXPECT_EQ(g->FTopMarginPx, MmToUnitsY(-5));
    EXPECT_EQ(g->Line(0)->Cell(0)->FLeft, MmToUnitsX(30));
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
        EXPECT_EQ(g->FSavedPageWidth, 758);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    }));
    queueCustomPaper(QStringLiteral("210"), QStringLiteral("297"), &shown);
    EXPECT_EQ(edit(*g), 1);
    EXPECT_EQ(shown, (QStringList{QString::number(RoundToEven(600 / kUnitsPerMmX)), QString::number(RoundToEven(800 / kUnitsPerMmY))}));
    EXPECT_EQ(g->FSavedPageWidth, 758);
    EXPECT_EQ(g->FSavedPageHeight, 1037);
    EXPECT_EQ(g->FPageWidth, 758);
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

TEST_F(PageDialogsTest, CancelRestoresThePaperOnlyWhenTheTemplateHadAPaperLength)
{
    for (int savedLength : {2970, 0}) {
        SCOPED_TRACE(savedLength);
        auto g = grid();
        g->FPaperSize = 9;
        g->FOrientation = 1;
        g->FPaperLength = savedLength;
        g->FPaperWidth = savedLength ? 2100 : 0;
        fits = 0;
        seam.modalHandlers.push_back(on<TMarginkForm>([](TMarginkForm& f) {
            QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
            QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        }));
        queueCustomPaper(QStringLiteral("100"), QStringLiteral("50"));
        EXPECT_EQ(edit(*g), 2);
        if (savedLength) {
            EXPECT_EQ(g->FSavedPageWidth, 758);
            EXPECT_EQ(g->FSavedPageHeight, 1037);
            EXPECT_EQ(g->FPaperSize, 9);
            EXPECT_EQ(g->FPaperLength, 2970);
            EXPECT_EQ(qz::printer::LockDeviceMode()->dmPaperSize, 9);
            EXPECT_EQ(fits, 2);
        } else {
            EXPECT_EQ(g->FSavedPageWidth, MmToUnitsX(100));
            EXPECT_EQ(g->FSavedPageHeight, MmToUnitsY(50));
            EXPECT_EQ(g->FPaperSize, 256);
            EXPECT_EQ(fits, 1);
        }
    }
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

TEST_F(PageDialogsTest, PaperDialogNeedsBothSizesAndEscapeValidates)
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
    QTest::keyClick(f.QZEdit1, Qt::Key_Escape); // presses "确定"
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
    QTest::keyClick(f.QZEdit2, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), TQZForm::mrOk);

    f.show();
    QTest::mouseClick(f.Button_Close, Qt::LeftButton);
    EXPECT_EQ(f.result(), TQZForm::mrCancel);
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
