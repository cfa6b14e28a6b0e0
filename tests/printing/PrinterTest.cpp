// The printer layer: the PDF printer is always there, device modes round-trip
// and shape the print jobs.
#include "QZPrinter.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace qz::printer;

namespace {

// Checks the qz::printer functions through the state they share: the current printer and its
// device mode. reset() runs before and after each test, so that an edited mode does not carry
// over. A mode is edited under a lock, then read back as a page layout and from the QPrinter built
// on it.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
};

} // namespace

TEST_F(PrinterTest, ThePdfPrinterIsAlwaysThere)
{
    EXPECT_TRUE(HasPrinter());
    EXPECT_TRUE(printerNames().contains(pdfPrinterName()));
    EXPECT_GE(currentPrinterIndex(), 0);
    EXPECT_FALSE(setCurrentPrinter(QStringLiteral("没有这台打印机")));
    EXPECT_TRUE(setCurrentPrinter(pdfPrinterName()));
    EXPECT_EQ(currentPrinter(), pdfPrinterName());
    EXPECT_TRUE(currentPrintsToFile());
}

TEST_F(PrinterTest, DeviceModeChangesBecomeThePrintersSettings)
{
    ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    {
        DeviceModeLock lock = LockDeviceMode();
        EXPECT_EQ(lock.printerName(), pdfPrinterName());
        EXPECT_EQ(lock->dmPaperSize, DMPAPER_A4);
        EXPECT_EQ(lock->dmOrientation, DMORIENT_PORTRAIT);
        // Sizes are in tenths of a millimetre: A4 is 210 x 297 mm, hence 2100 and 2970.
        EXPECT_EQ(lock->dmPaperWidth, 2100);
        EXPECT_EQ(lock->dmPaperLength, 2970);
        lock->dmOrientation = DMORIENT_LANDSCAPE;
        lock->dmPaperSize = DMPAPER_A5;
        lock->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    } // unlocked here, also when a caller leaves by an error
    // Read only after the lock's scope has closed, because the edits count as the printer's
    // settings from then on.
    const QPageLayout layout = currentPageLayout();
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A5);

    auto printer = createPrinter(QStringLiteral("/tmp/none.pdf"));
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->outputFileName(), QStringLiteral("/tmp/none.pdf"));
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(printer->fullPage());
}

TEST_F(PrinterTest, CustomPaperRoundTripsInTenthsOfMillimetres)
{
    TDeviceMode custom;
    custom.dmPaperSize = DMPAPER_USER;
    custom.dmPaperWidth = 1000;
    custom.dmPaperLength = 1500;
    // The size must survive exactly. Rounding 100 mm to 283 whole points on the way would bring
    // back 998 instead of 1000.
    const TDeviceMode back = modeOf(layoutOf(custom));
    EXPECT_EQ(back.dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(back.dmPaperWidth, 1000);
    EXPECT_EQ(back.dmPaperLength, 1500);
    EXPECT_EQ(back.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(back.dmFields, DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH);
}
