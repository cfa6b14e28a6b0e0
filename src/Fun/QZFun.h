#pragma once
// The common unit: message boxes, one-shot SQL on a named database, the
// program-wide settings and small helpers.
#include "QZComponent.h"
#include "QZDataSet.h"
#include "QZDatabase.h"
#include "QZSettings.h"

#include <QString>
#include <QVariant>

#include <memory>

class TQZQuery;

enum class TSqlType { urStandard, urSql_Server, urAccess };

// Program-wide settings, with their start values.
extern QString gCurrentUserId;   // "G001"
extern QString gCurrentUserName;
extern QString gCompanyName;
extern qz::TColor gBrowseColor;  // $F1FAFE
extern qz::TColor gFocusColor;   // $F8F7C7
extern qz::TColor gEditColor;    // $FDFDEE
extern qz::TColor gLabelColor;   // $B7FDBE
extern QString gLanguage;        // "GB"
extern int gChildShowMode;       // 90
extern TSqlType gSqlType;        // urStandard
extern int gMenuLockCount, gMenuLockCount2, gSubMenuLockCount, gSubMenuLockCount2;
extern QString gUnitCaption;     // "单位"
extern QString gHelpFile;
extern QString gReportFooter;
extern QString gImeName;

// Message boxes: modal, topmost, owned by the active window.
void ShowPrompt(const QString& text);   // "提示信息", warning
void ShowError(const QString& text);    // "错误信息", error
bool AskYesNo(const QString& text);     // "提示信息", question; shows text + " ?"
void ShowPromptFor(QWidget* owner, const QString& text);
void ShowErrorFor(QWidget* owner, const QString& text);

// One-shot SQL on a named database; values go in as parameters.
bool ExecSql(const QString& db, const QString& sql, const qz::Params& params = {});
// The open query; the caller owns it. Errors are raised.
std::unique_ptr<qz::Query> OpenSql(const QString& db, const QString& sql, const qz::Params& params = {});
// First column of the first row as text; empty when there is no row. Raises.
QString SqlValue(const QString& db, const QString& sql, const qz::Params& params = {});
// First column of the first row read as money; 0 when there is no row. Raises.
double SqlNumber(const QString& db, const QString& sql, const qz::Params& params = {});
// No row: null; one column: its value; several: a list of the first row's values. Raises.
QVariant SqlArray(const QString& db, const QString& sql, const qz::Params& params = {});

// The program's database name.
inline QString DbName() { return QString::fromLatin1(qz::kDatabaseName); }
