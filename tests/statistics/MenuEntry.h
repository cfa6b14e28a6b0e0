#pragma once
// A statistics window opened from its menu entry on a fresh book, as the
// program registers its windows: refused without the browse right, then opened.
#include "../shell/ShellFixture.h"
#include "ChildWindows.h"
#include "QZRightsCatalogue.h"
#include "TMainForm.h"
#include "TQZMain.h"
#include "TestSupport.h"

#include <QAction>

#include <gtest/gtest.h>

namespace statstest {

class MenuEntry {
public:
    MenuEntry()
    {
        WriteRightsCatalogue(tmp.db());
        RegisterChildWindows();
        main = std::make_unique<TMainForm>();
    }
    ~MenuEntry()
    {
        if (main)
            QCoreApplication::sendPostedEvents(main->QZMain);
    }

    // Triggers `item` as a user without the browse right of `program` (told
    // so, nothing opened), then as one with it; the window of `className` it opened.
    template <class Window>
    Window* open(const char* item, const QString& program, const char* className,
                 const QString& group = QStringLiteral("数据统计报表"))
    {
        QAction* action = main->Item(QString::fromLatin1(item));
        EXPECT_TRUE(main->CreatedOk());
        if (!action || !action->isEnabled()) {
            ADD_FAILURE() << item << " is missing or disabled";
            return nullptr;
        }
        shelltest::grantBrowse(tmp.db(), QStringLiteral("U1"), group, program);
        gCurrentUserId = QStringLiteral("U2");
        action->trigger();
        EXPECT_EQ(seam.texts(), QStringList{TMainForm::RefusalPrompt(program)});
        EXPECT_EQ(main->KeptWindow(QString::fromLatin1(className)), nullptr);
        gCurrentUserId = QStringLiteral("U1");
        seam.clear();
        action->trigger();
        return qobject_cast<Window*>(main->KeptWindow(QString::fromLatin1(className)));
    }
    int rows(const char* table) { return tmp.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(); }

    qz::test::TempDatabase tmp;
    shelltest::Session session;
    qz::test::ScriptedSeam seam;
    std::unique_ptr<TMainForm> main;
};

} // namespace statstest
