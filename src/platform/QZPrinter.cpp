// Printers, device modes and print jobs on Qt PrintSupport.
#include "QZPrinter.h"

#include "QZUi.h"

#include <QHash>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace qz::printer {

namespace {

struct State {
    // Empty means no choice. The name may belong to a printer since removed, so currentPrinter
    // checks it on each call.
    QString chosen;
    QHash<QString, TDeviceMode> modes; // settings per printer once changed
};

State& state()
{
    static State s;
    return s;
}

struct PaperCode {
    int code;
    QPageSize::PageSizeId id;
};
// Read in both directions, by layoutOf and modeOf. A size not listed here travels as DMPAPER_USER
// with its measurements.
constexpr PaperCode kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter}, {DMPAPER_LEGAL, QPageSize::Legal}, {DMPAPER_A3, QPageSize::A3},
    {DMPAPER_A4, QPageSize::A4},         {DMPAPER_A5, QPageSize::A5},       {DMPAPER_B5, QPageSize::B5},
};

// Rounds to the nearest tenth instead of cutting off: 215.9 mm gives 2159 even if the product
// falls just below it.
int tenths(qreal millimetres) { return int(std::lround(millimetres * 10)); }

bool installed(const QString& name)
{
    return name == pdfPrinterName() || QPrinterInfo::availablePrinterNames().contains(name);
}

// The settings a printer starts with: its own default paper, A4 for the PDF printer.
TDeviceMode defaultMode(const QString& name)
{
    if (name != pdfPrinterName()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        const QPageSize size = info.defaultPageSize();
        // A printer that reports no valid default paper falls through to the plain TDeviceMode, A4
        // portrait.
        if (size.isValid())
            return modeOf(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    }
    return TDeviceMode{};
}

} // namespace

QString pdfPrinterName() { return QStringLiteral("PDF 文件"); }

QStringList printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(pdfPrinterName());
    return names;
}

bool HasPrinter() { return !printerNames().isEmpty(); }

QString currentPrinter()
{
    const QString& chosen = state().chosen;
    // A choice that is not installed is passed over but not erased here, so it counts again if
    // that printer returns.
    if (!chosen.isEmpty() && installed(chosen))
        return chosen;
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty() && installed(system))
        return system;
    return pdfPrinterName();
}

// The PDF printer comes last: with two system printers ahead of it, its index is 2.
int currentPrinterIndex() { return int(printerNames().indexOf(currentPrinter())); }

bool setCurrentPrinter(const QString& name)
{
    if (!installed(name))
        return false;
    state().chosen = name;
    return true;
}

QPageLayout layoutOf(const TDeviceMode& mode)
{
    QPageSize size(QPageSize::A4);
    bool known = false;
    // A listed paper code wins over the width and length, which are then ignored.
    if (mode.dmPaperSize != DMPAPER_USER) {
        for (const PaperCode& p : kPapers)
            if (p.code == mode.dmPaperSize) {
                size = QPageSize(p.id);
                known = true;
            }
    }
    // Custom or unlisted codes use the measurements if both are positive, otherwise A4 stays. A
    // width of 1000 and length of 1500 give 100 by 150 mm; ExactMatch keeps a near standard size
    // from replacing them.
    if (!known && mode.dmPaperWidth > 0 && mode.dmPaperLength > 0)
        size = QPageSize(QSizeF(mode.dmPaperWidth / 10.0, mode.dmPaperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    const auto orientation = mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

TDeviceMode modeOf(const QPageLayout& layout)
{
    TDeviceMode m;
    m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    m.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Stays DMPAPER_USER unless the table has the size.
    m.dmPaperSize = DMPAPER_USER;
    for (const PaperCode& p : kPapers)
        if (p.id == layout.pageSize().id())
            m.dmPaperSize = p.code;
    // Landscape A4 therefore still gives width 2100 and length 2970. Only dmOrientation carries
    // the turn, so layoutOf does not apply it twice.
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter); // portrait dimensions
    m.dmPaperWidth = tenths(mm.width());
    m.dmPaperLength = tenths(mm.height());
    return m;
}

DeviceModeLock::DeviceModeLock(DeviceModeLock&& other) noexcept
    : printer_(std::move(other.printer_)), mode_(other.mode_), locked_(other.locked_)
{
    // The moved-from object must not write its mode back when it is destroyed.
    other.locked_ = false;
}

DeviceModeLock::~DeviceModeLock() { unlock(); }

void DeviceModeLock::unlock()
{
    if (!locked_)
        return;
    // Cleared first so that the destructor after an explicit unlock stores nothing more; changes
    // made to the mode after that are not kept. If two locks cover one printer, the last to unlock
    // wins.
    locked_ = false;
    state().modes.insert(printer_, mode_);
}

DeviceModeLock LockDeviceMode()
{
    QString name = currentPrinter();
    if (!installed(name)) {
        // The chosen printer went away: select the current one again.
        state().chosen.clear();
        name = currentPrinter();
    }
    if (!installed(name))
        throw Error(QStringLiteral("Could Not Initialize TdeviceMode Structure"));
    const auto it = state().modes.constFind(name);
    // The lock works on its own copy, stored under this name when it unlocks. Until a first unlock
    // or a printer set-up has stored settings, the defaults are asked for again.
    return DeviceModeLock(name, it != state().modes.constEnd() ? *it : defaultMode(name));
}

QPageLayout currentPageLayout()
{
    // Even this read stores the mode when the lock ends, so the printer's defaults of that moment
    // stay its settings until changed or reset.
    DeviceModeLock lock = LockDeviceMode();
    return layoutOf(lock.mode());
}

bool currentPrintsToFile() { return currentPrinter() == pdfPrinterName(); }

std::unique_ptr<QPrinter> createPrinter(const QString& pdfFile)
{
    const QString name = currentPrinter();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (name == pdfPrinterName()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
    } else {
        printer->setPrinterName(name);
    }
    printer->setPageLayout(currentPageLayout());
    printer->setFullPage(true); // after the layout, which resets it
    return printer;
}

bool runPrinterSetup(QWidget* owner)
{
    // No file name is needed, as this printer only carries the current settings into the dialog
    // and brings the user's choices back.
    std::unique_ptr<QPrinter> printer = createPrinter();
    QPrintDialog dialog(printer.get(), owner);
    dialog.setWindowTitle(QStringLiteral("打印机设定"));
    if (ui::execModal(dialog) != ui::Ok)
        return false;
    // The dialog may switch the output to PDF, which is no system printer, so the format decides
    // the name before printerName is asked.
    const QString name = printer->outputFormat() == QPrinter::PdfFormat ? pdfPrinterName() : printer->printerName();
    if (!setCurrentPrinter(name))
        return false;
    // Stored after the name is accepted, replacing whatever the printer had; the next lock starts
    // from these settings.
    state().modes.insert(name, modeOf(printer->pageLayout()));
    return true;
}

void reset()
{
    // A DeviceModeLock still alive here would put its mode back when it unlocks.
    state().chosen.clear();
    state().modes.clear();
}

} // namespace qz::printer
