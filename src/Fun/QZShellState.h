#pragma once
// The session state the shell sets at logon, enrolment and main-window
// creation, read by the windows; and the folder rule of the alias path. It
// lies beside the logon state so that the business folders read it without
// depending on the shell.
#include <QDate>
#include <QHash>
#include <QString>

extern bool gIsAdministrator;
extern bool gFirstRun;             // set by the enrolment
extern QString gDatabaseFolder;    // the folder of the database file
extern QString gProgramFolder;     // its parent; DataFile lies in it
extern QString gTempFolder;
extern QString gCompanyPhone, gCompanyFax, gCompanyAddress;
extern int gMainClientHeight, gMainClientWidth;
extern bool gFinancialFormat;      // not "非财务格式"
extern QString gBirthdayField;     // "客户生日提醒字段"
extern bool gTaxByProductType;     // "税率按产品类别"
extern bool gKickbackByProductType; // "客户产品类别折扣"
extern bool gStockWarning;         // "启动出库大于库存提醒": warn when a delivery exceeds the stock
// The configurable captions (gClientCaptions, ...) are logon state.
#include "QZLogonState.h"

struct ProgramFolders {
    QString database; // the alias folder
    QString program;  // the folder that contains it
};
// The program folder is the folder that contains the database folder; a
// database folder without a parent (the root) is its own program folder.
ProgramFolders DeriveFolders(const QString& databaseFolder);
// "YYYY年MM月DD日", as the status bar shows the date.
QString StatusDateText(const QDate& date);
