// Fuzz target: the report template reader, and the grid that loads what it accepts.
#include "QZUi.h"
#include "TReportControl.h"
#include "TReportStream.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace {

// Messages are answered at once: nothing may wait for a user here.
class SilentSeam : public qz::ui::Seam {
public:
    int message(const qz::ui::Message&) override { return qz::ui::Ok; }
};

} // namespace

// Fontconfig keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static SilentSeam seam;
    qz::ui::setSeam(&seam);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TReportControl grid;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!ReadReportStream(bytes))
        return 0;
    // Whatever is accepted lays out, and what is written from it reads again.
    if (!grid.LoadFromBytes(bytes) || !ReadReportStream(grid.SaveToBytes()))
        std::abort();
    return 0;
}
