/*
 * Wires the controller and the input-method setter into a window and brackets its life with a menu
 * lock. FormCreate configures both helpers and clears the state flags; FormShow takes the lock and
 * sets the font, each once. FormClose unhooks the state messages, and FormDestroy hands the lock
 * back through the same two global counters.
 */
#include "TQZBaseForm.h"

#include "QZTreeConditions.h"

#include <QMenuBar>
#include <QToolBar>

TQZBaseForm::TQZBaseForm(QWidget* owner) : TQZForm(owner)
{
    QZChild = new TQZChild(this);
    QZSetForm = new TQZSetForm(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

TQZBaseForm::~TQZBaseForm()
{
    SilenceSources();
    RunDestroy();
}

void TQZBaseForm::FormCreate()
{
    QZSetForm->DataBaseName = DbName();
    ConfigureChild();
    QZSetForm->ApplyIme(gImeName);
    QZChild->MessagesHooked = true;
    RefreshWorkDate();
    closing_ = false;
    // Cleared here, so a derived window that needs true must set it after calling this method and
    // before FormShow reads it.
    SecondMenuGroup = false;
}

void TQZBaseForm::FormShow()
{
    if (MainMenu && !menusLocked_) {
        menusLocked_ = true;
        UpdateMenusForWindow(MainToolBar, MainMenu, closing_, gMenuLockCount, gMenuLockCount2, SecondMenuGroup);
    }
    if (!fontSet_) {
        fontSet_ = true;
        setFont(QZWindowFont());
    }
}

void TQZBaseForm::FormClose(CloseAction& action)
{
    action = caFree;
    QZChild->MessagesHooked = false;
    closing_ = true;
}

void TQZBaseForm::FormDestroy()
{
    // Only a lock this window took is released.
    if (menusLocked_ && MainMenu) {
        menusLocked_ = false;
        // Set here as well, so the menus get the closing call even when FormClose never ran.
        closing_ = true;
        UpdateMenusForWindow(MainToolBar, MainMenu, closing_, gMenuLockCount, gMenuLockCount2, SecondMenuGroup);
    }
}

void TQZBaseForm::PrepareQuery(TQZQuery& query) { PrepareQueryFor(query, true); }

void TQZBaseForm::PrepareDataSource(TQZDataSource& source) { PrepareDataSourceFor(source, Rights); }

bool TQZBaseForm::ReadWindowRights()
{
    // Rights stays untouched on this path, so flags the caller copied in survive.
    if (ProgramGroupName.isEmpty() || ProgramName.isEmpty())
        return false;
    Rights = QZChild->ReadRights(ProgramGroupName, ProgramName, gCurrentUserId);
    return true;
}
