#pragma once
// Option dialogs, the sort-order picker, opening a find query under the
// progress window, the per-user settings (in place of the registry), the
// backup folder, input methods of a window and grid footer values.
#include <QString>
#include <QStringList>

class IQZGrid;
class QWidget;
class TQZQuery;

// The chosen choice number (1-based), 0 when the dialog was closed without OK.
int ChooseOf2(const QString& choice1, const QString& choice2, const QString& caption);
int ChooseOf2At(int preselect, const QString& choice1, const QString& choice2, const QString& caption);
int ChooseOf2Preset(int presetIndex, const QString& choice1, const QString& choice2, const QString& caption);
int ChooseOf3(int preselect, const QString& choice1, const QString& choice2, const QString& choice3,
              const QString& caption);
int ChooseOf5(int preselect, const QString& choice1, const QString& choice2, const QString& choice3,
              const QString& choice4, const QString& choice5, const QString& caption);
int ChooseOf6(const QString& choice1, const QString& choice2, const QString& choice3, const QString& choice4,
              const QString& choice5, const QString& choice6, const QString& caption);

// Offers "按<caption>排序" for every caption ("排序方式选择" and the like as
// the title); the chosen number (1-based), 0 when the dialog was closed.
int PickSortChoice(const QStringList& captions, const QString& caption);
// Offers "按<caption>排序" for the first 12 captions; on OK orderBy is
// " ORDER BY [alias.]field" with the field the window passed at that place
// (without `alias`, a field may name its own: "B.BILL_ID"). A field that is no column of the program's tables, or an alias that is not
// a plain name, is refused with a message and gives no clause.
void PickSortOrder(const QStringList& captions, const QStringList& fields, const QString& alias,
                   const QString& caption, QString& orderBy);
// A list's order, asked once: while `orderBy` is empty and there are two
// choices or more the user picks it ("排序方式选择"); a single choice is no
// question. Still empty, it is `fallback`.
void PickSortOrderOnce(const QStringList& captions, const QStringList& fields, const QString& fallback, QString& orderBy);

// Opens the query with the statement under the progress window and tells the
// number of rows found. Errors go on to the caller after the window closed.
void OpenWithProgress(TQZQuery& query, const QString& sqlText);

// The program's settings; a store that cannot be opened shows "注册表打开错误".
void RegWriteString(const QString& name, const QString& value);
void RegWriteValue(const QString& name, const QString& value);
void RegReadString(const QString& name, QString& value);
// The value only when it is an integer, else empty.
void RegReadInteger(const QString& name, QString& value);

// The stored backup folder, confirmed (ask) or chosen by the user; ends in "/".
void ReadBackupFolder(const QString& name, bool ask, QString& folder);
// Checks that the folder of path exists; folder gets it with one trailing "/".
void CheckBackupFolder(const QString& name, const QString& path, bool allowChoose, QString& folder);

// Input methods of a window's controls: on for text fields, off for number
// and date fields; controls with tag 100 keep their own.
void ApplyImeToForm(QWidget* form, const QString& imeName);

// The footer value of the grid column bound to fieldName, as text.
void FooterValue(const IQZGrid& grid, const QString& fieldName, QString& text);
