// The session state of the shell and the folder rule.
#include "QZShellState.h"

#include <QDir>
#include <QFileInfo>

bool gIsAdministrator = false;
bool gFirstRun = false;
QString gDatabaseFolder;
QString gProgramFolder;
QString gTempFolder;
QString gCompanyPhone, gCompanyFax, gCompanyAddress;
int gMainClientHeight = 0, gMainClientWidth = 0;
bool gFinancialFormat = true;
QString gBirthdayField;
bool gTaxByProductType = false;
bool gKickbackByProductType = false;
bool gStockWarning = false;

ProgramFolders DeriveFolders(const QString& databaseFolder)
{
    ProgramFolders f;
    if (databaseFolder.isEmpty())
        return f;
    // A trailing separator names the same folder.
    f.database = QDir::cleanPath(QFileInfo(databaseFolder).absoluteFilePath());
    // The root is its own parent.
    f.program = QFileInfo(f.database).path();
    return f;
}

QString StatusDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy年MM月dd日")); }
