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

class QWidget;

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
void ShowDone(const QString& text);     // "提示信息", information: work that succeeded
void ShowError(const QString& text);    // "错误信息", error
bool AskYesNo(const QString& text);     // "提示信息", question; shows text + " ?"
void ShowPromptFor(QWidget* owner, const QString& text);
void ShowErrorFor(QWidget* owner, const QString& text);

// One-shot SQL on a named database; values go in as parameters.
bool ExecSql(const QString& db, const QString& sql, const qz::Params& params = {});
// The open query; the caller owns it. Errors are raised.
std::unique_ptr<qz::Query> OpenSql(const QString& db, const QString& sql, const qz::Params& params = {});
// As OpenSql, after focusing the window.
std::unique_ptr<qz::Query> OpenSqlFor(const QString& db, const QString& sql, QWidget* window, const qz::Params& params = {});
// First column of the first row as text; empty when there is no row. Raises.
QString SqlValue(const QString& db, const QString& sql, const qz::Params& params = {});
// First column of the first row read as money; 0 when there is no row. Raises.
double SqlNumber(const QString& db, const QString& sql, const qz::Params& params = {});
// No row: null; one column: its value; several: a list of the first row's values. Raises.
QVariant SqlArray(const QString& db, const QString& sql, const qz::Params& params = {});

// The program's database name.
inline QString DbName() { return QString::fromLatin1(qz::kDatabaseName); }

// ---- helpers

class QComboBox;
class QToolBar;
class QWidget;

// The program's date separator ("-").
inline QChar DateSeparator() { return QLatin1Char('-'); }

// Raises and focuses a window before a modal window or box; returns the
// widget that had the focus.
QWidget* ForceFocus(QWidget* window);
// The folder of a database alias; empty when the alias is unknown.
QString AliasPath(const QString& alias);
QString TempPath();
QString ComputerName();
bool DirExists(const QString& path);
// Deletes exactly the named file or folder (a folder with its contents).
// Wildcards are not expanded: such a path, an empty one, "/" or the home
// folder is refused with false.
bool ShellDelete(const QString& path);
// Copies a file or a folder tree; target folders are created. A file is
// written beside the target first and then renamed over it.
bool ShellCopy(const QString& source, const QString& target);
// Lists the ".DB"/".MB" table files of a folder (except SYS_BACK_TABLE.DB)
// into fileList. Tables live in the SQLite file, so nothing is deleted here:
// a folder of user data is never cleared by pattern.
void DeleteTableFiles(const QString& folder, QStringList* fileList = nullptr);

// The part after the n-th delimiter up to the next (n from 1); n = -1: after
// the last delimiter (the whole text when there is none); n = 0: before the
// first; empty when the text has fewer than n delimiters.
QString SplitField(const QString& text, const QString& delimiter, int n);
// The last width characters of "000000000" + text.
QString ZeroPad(const QString& text, int width);
// True when the count of GB bytes above 159 among the first n is odd (byte n
// then starts a double-byte character).
bool OddHighBytes(const QString& text, int n);
// Breaks the text every n GB bytes with CR LF, never inside a double-byte character.
QString WrapText(const QString& text, int n);
inline int IntMax(int a, int b) { return a > b ? a : b; }
inline int IntMin(int a, int b) { return a < b ? a : b; }
// Empty text: false, silently. Text that is not a 10-character date: shows
// "错误的<name>,正确的<name>格式是:"2000-09-18" " and gives false.
bool CheckDateText(const QString& text, const QString& name);
// Opens the date picker on the date text (or the default, which must be a
// date: EConvertError otherwise); the chosen date as "yyyy-mm-dd", empty when
// the picker is cancelled.
QString PickDate(const QString& dateText, const QString& defaultText);
// Opens the date picker; on OK gives the date text and a condition on the
// month and day of the column; on cancel (or a column that is no column of
// the program's tables, refused with a message) both stay as they were and the
// result is false.
bool PickMonthDayCondition(QString& dateText, QString& condition, const QString& column, TSqlType sqlType);
// Replaces the combo's items with the field's text of every row.
void FillComboItems(QComboBox* combo, qz::DataSet& dataSet, const QString& fieldName);
// Below 1024 pixels wide tells the user once; the display mode is left as it
// is (windows scroll). Returns the screen width.
int EnsureScreen1024();

// Menu locking while certain windows are open: nested windows keep the items
// disabled until the last one closes.
// menu: a menu bar or menu whose items' sub-items carry the tags.
void UpdateMenusForWindow(QToolBar* bar, QWidget* menu, bool enable, int& count1, int& count2, bool secondKind);
void UpdateSubMenusForWindow(QToolBar* bar, QWidget* menu, bool enable, int& count1, int& count2, bool secondKind);

// The screen cursor: one value, as the program sets it (not a stack).
void SetScreenCursor(Qt::CursorShape shape);
void ResetScreenCursor();
