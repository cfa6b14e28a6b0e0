#pragma once
// The program's printers on Qt PrintSupport: the printer list (a PDF printer is
// always there), the current printer, its device settings, and a configured
// QPrinter for a print job.
#include "QZErrors.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

namespace qz::printer {

// The printer that writes PDF files; it exists on every machine.
QString pdfPrinterName(); // "PDF 文件"

// The installed printers followed by the PDF printer.
QStringList printerNames();
// True when at least one printer is installed (always, through the PDF printer).
bool HasPrinter();

// The current printer: the chosen one, else the system default, else the PDF printer.
QString currentPrinter();
int currentPrinterIndex();
// False (and nothing changes) for a name that is not in the list.
bool setCurrentPrinter(const QString& name);

// The device-mode fields the report code reads and writes.
enum : int { DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8 };
enum : int { DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2 };
enum : int { DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A5 = 11,
             DMPAPER_B5 = 13, DMPAPER_USER = 256 };

struct TDeviceMode {
    int dmFields = 0;
    int dmOrientation = DMORIENT_PORTRAIT;
    int dmPaperSize = DMPAPER_A4;
    int dmPaperLength = 2970; // tenths of a millimetre
    int dmPaperWidth = 2100;
};

// The device mode of the current printer, held until unlocked; the changes
// made to it are the printer's settings from then on. Unlocks on destruction,
// so every caller lets go of it also after an error.
class DeviceModeLock {
public:
    DeviceModeLock(const DeviceModeLock&) = delete;
    DeviceModeLock& operator=(const DeviceModeLock&) = delete;
    DeviceModeLock(DeviceModeLock&& other) noexcept;
    ~DeviceModeLock();
    TDeviceMode& mode() { return mode_; }
    TDeviceMode* operator->() { return &mode_; }
    const QString& printerName() const { return printer_; }
    // Writes the mode back as the printer's settings and lets go.
    void unlock();

private:
    friend DeviceModeLock LockDeviceMode();
    DeviceModeLock(QString printer, TDeviceMode mode) : printer_(std::move(printer)), mode_(mode) {}
    QString printer_;
    TDeviceMode mode_;
    bool locked_ = true;
};

// The device mode of the current printer; selects the current printer again
// when it has none, and throws Error("Could Not Initialize TdeviceMode
// Structure") when it still has none.
DeviceModeLock LockDeviceMode();

// The page layout that the current printer's device mode describes (no margins).
QPageLayout currentPageLayout();
// Conversions between a device mode and a page layout.
QPageLayout layoutOf(const TDeviceMode& mode);
TDeviceMode modeOf(const QPageLayout& layout);

// A printer for one job on the current printer, with its device settings and
// the full page for the caller to draw on. The PDF printer writes pdfFile,
// which must then be given.
std::unique_ptr<QPrinter> createPrinter(const QString& pdfFile = {});
// True when jobs on the current printer need a file name.
bool currentPrintsToFile();

// The printer set-up dialog (through the UI seam); on OK the chosen printer
// and its page settings become current. True on OK.
bool runPrinterSetup(QWidget* owner);

// Forgets the choice and the settings (tests, a new session).
void reset();

} // namespace qz::printer
