// The main window and its child windows under a real window manager: each
// case of the desktop probe runs on a throw-away Xvfb with openbox at
// 1024 x 768. Skipped where Xvfb or openbox is not installed.
#include "XDesktop.h"

#include <gtest/gtest.h>

namespace {

class DesktopWindows : public ::testing::TestWithParam<const char*> {};

TEST_P(DesktopWindows, UnderOpenbox)
{
    qz::test::XDesktop desktop(true);
    if (!desktop.missing().isEmpty())
        GTEST_SKIP() << desktop.missing().toStdString();
    const auto run = desktop.run(QStringLiteral(QZ_DESKTOP_PROBE),
                                 {QStringLiteral("--gtest_filter=Desktop.") + QLatin1String(GetParam())});
    ASSERT_TRUE(run.finished) << run.out.toStdString();
    EXPECT_TRUE(run.exitCode == 0 && run.out.contains(QStringLiteral("[  PASSED  ] 1 test")))
        << run.out.toStdString() << run.err.right(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopWindows,
                         ::testing::Values("AChildWindowIsMinimisedAlone", "ChildWindowsStandInTheClientArea",
                                           "WindowsOpenOverTheirOwnAndKeepWhereTheyWereMoved",
                                           "TheWindowInFrontTakesTheKeys", "F1OpensTheManualFromEveryWindow"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
