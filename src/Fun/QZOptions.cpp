/*
 * Runs the small dialogs and settings access that windows share: choice lists, sort orders,
 * progress during a query, backup folders, input methods and grid footers. The ChooseOf functions
 * pass through choose and runChoice, which give the choice counted from 1, or 0 when the dialog is
 * not confirmed; PickSortOrder turns such a number into an ORDER BY text. Settings are read and
 * written by name, and the registry-style functions and the backup folder functions first test
 * that the store can be written. Results mostly come back through a reference that is cleared
 * first, so an empty text means that nothing was chosen or found.
 */
#include "QZOptions.h"

#include "QZDialect.h"
#include "QZFinally.h"
#include "QZComponent.h"
#include "QZFindConditions.h"
#include "QZFrameworkLinks.h"
#include "QZFun.h"
#include "QZSettings.h"
#include "QZUi.h"
#include "TOpenDirDialog.h"
#include "TQZQuery.h"
#include "TQZThread.h"
#include "TSelectItemForm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Takes a preselection counted from 0; a negative one leaves the selection as SetItems made it.
// The items must be set before the index, which refers to them.
int runChoice(TSelectItemForm& form, const QStringList& choices, const QString& caption, int preselect0)
{
    form.RadioGroup->SetItems(choices);
    if (preselect0 >= 0)
        form.RadioGroup->SetItemIndex(preselect0);
    form.setWindowTitle(caption);
    ForceFocus(&form);
    if (qz::ui::execModal(form) != qz::ui::Ok)
        return 0;
    return form.ChosenIndex;
}

// The two dialog types differ only in the form built here; each lives just for this call, so the
// answer has to be returned as a number.
int choose(bool queryForm, const QStringList& choices, const QString& caption, int preselect0)
{
    if (queryForm) {
        TSelectItemQueryForm form(QApplication::activeWindow());
        return runChoice(form, choices, caption, preselect0);
    }
    TSelectItemForm form(QApplication::activeWindow());
    return runChoice(form, choices, caption, preselect0);
}

bool plainName(const QString& name) { return qz::Dialect::isIdentifier(name); }

// The settings store stands in for the registry key: it can be "opened" when
// it can be written.
bool storeOpen() { return qz::Settings::writable(); }

void storeOpenError()
{
    qz::ui::message({QStringLiteral("提示信息"), QStringLiteral("注册表打开错误"), qz::ui::Icon::Warning, qz::ui::OkOnly,
                     nullptr});
}

// Reduces trailing slashes to exactly one: "/data/bak//" and "/data/bak" both give "/data/bak/",
// and "/" stays as it is. An empty text would become the root, so callers pass only a folder that
// DirExists has accepted.
QString withOneSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The folder chooser, starting at `start`; empty when nothing was chosen.
QString chooseFolder(const QString& start)
{
    TOpenDirDialog dialog;
    dialog.SetInitialDir(start);
    if (!dialog.Execute())
        return {};
    return dialog.Directory();
}

const QString kLineBreak = QStringLiteral("\n\r");
const QString kNoNewFolder = QStringLiteral("没有指定新的保存数据备份文件的路径\n\r不能备份数据");

} // namespace

int ChooseOf2(const QString& choice1, const QString& choice2, const QString& caption)
{
    return choose(true, {choice1, choice2}, caption, -1);
}

int ChooseOf2At(int preselect, const QString& choice1, const QString& choice2, const QString& caption)
{
    // Here preselect counts from 1, like the result: 1 selects the first choice, and 0 becomes -1,
    // which preselects nothing. ChooseOf2Preset, in contrast, counts from 0.
    return choose(false, {choice1, choice2}, caption, preselect - 1);
}

int ChooseOf2Preset(int presetIndex, const QString& choice1, const QString& choice2, const QString& caption)
{
    // An index beyond the choices selects nothing; the dialog then starts on the first.
    return choose(true, {choice1, choice2}, caption, presetIndex);
}

int ChooseOf3(int preselect, const QString& choice1, const QString& choice2, const QString& choice3,
              const QString& caption)
{
    return choose(false, {choice1, choice2, choice3}, caption, preselect - 1);
}

int ChooseOf5(int preselect, const QString& choice1, const QString& choice2, const QString& choice3,
              const QString& choice4, const QString& choice5, const QString& caption)
{
    return choose(false, {choice1, choice2, choice3, choice4, choice5}, caption, preselect - 1);
}

int ChooseOf6(const QString& choice1, const QString& choice2, const QString& choice3, const QString& choice4,
              const QString& choice5, const QString& choice6, const QString& caption)
{
    return choose(false, {choice1, choice2, choice3, choice4, choice5, choice6}, caption, -1);
}

int PickSortChoice(const QStringList& captions, const QString& caption)
{
    // Builds its own form instead of using choose, because the heights must be adjusted between
    // filling the list and showing the dialog.
    TSelectItemForm form(QApplication::activeWindow());
    QStringList items;
    for (const QString& c : captions)
        items.append(QStringLiteral("按") + c + QStringLiteral("排序"));
    form.RadioGroup->SetItems(items);
    if (captions.size() > 8) {
        // Taller for more than eight choices: at least as the box of the
        // choices needs, so that each keeps a row of its own.
        const int group = std::max(166, form.RadioGroup->sizeHint().height());
        form.RadioGroup->setFixedHeight(group);
        // 252 - 166 = 86 is the height kept around the box: a box needing 240 gives a form of at
        // least 326. The form's own size hint wins when it is larger.
        form.setFixedHeight(std::max(252 - 166 + group, form.sizeHint().height()));
    }
    form.setWindowTitle(caption);
    ForceFocus(&form);
    if (qz::ui::execModal(form) != qz::ui::Ok)
        return 0;
    return form.ChosenIndex;
}

void PickSortOrder(const QStringList& captions, const QStringList& fields, const QString& alias,
                   const QString& caption, QString& orderBy)
{
    orderBy.clear();
    // Only the first twelve captions are offered. The choice counts from 1, so an unconfirmed
    // dialog gives -1 here, and the test below also stops a caption that has no field at its
    // position; both leave orderBy empty.
    const int at = PickSortChoice(captions.mid(0, 12), caption) - 1;
    if (at < 0 || at >= fields.size())
        return;
    // The column is the window's own entry; it enters only as a plain name of
    // a real column, after the caller's alias or (without one) its own.
    const QString field = fields.at(at).trimmed();
    // Without an alias argument a field may carry its own: "a.SELL_DATE" is checked as the column
    // "SELL_DATE" but is sorted by in full, " ORDER BY a.SELL_DATE".
    const bool ownAlias = alias.isEmpty() && qz::Dialect::isIdentifier(field, true) && field.contains(QLatin1Char('.'));
    const QString column = ownAlias ? field.section(QLatin1Char('.'), 1) : field;
    if (!plainName(column) || !qz::Dialect::isColumn(column) || (!alias.isEmpty() && !plainName(alias))) {
        ShowPrompt(qz::find::columnMessage(alias.isEmpty() ? field : alias + QLatin1Char('.') + field));
        return;
    }
    orderBy = alias.isEmpty() ? QStringLiteral(" ORDER BY ") + field
                              : QStringLiteral(" ORDER BY ") + alias + QLatin1Char('.') + field;
}

void PickSortOrderOnce(const QStringList& captions, const QStringList& fields, const QString& fallback, QString& orderBy)
{
    // An order already present is kept without asking, and fewer than two captions leave nothing
    // to ask. A cancelled or refused choice falls through to the fallback, so the query still gets
    // an order if the caller gave one.
    if (orderBy.isEmpty() && captions.size() >= 2)
        PickSortOrder(captions, fields, {}, QStringLiteral("排序方式选择"), orderBy);
    if (orderBy.isEmpty())
        orderBy = fallback;
}

void OpenWithProgress(TQZQuery& query, const QString& sqlText)
{
    SetScreenCursor(Qt::BusyCursor);
    TQZThread progress;
    progress.Caption = QStringLiteral("正在读取数据，请稍候.....");
    progress.Kind = TOptionKind::crFind;
    // Declared after progress, so it is destroyed first and its reference stays valid. It stops
    // the progress and restores the cursor even when opening the query throws.
    qz::Finally finally([&progress] {
        progress.Stop();
        ResetScreenCursor();
    });
    progress.Start();
    query.CloseData();
    query.setSql(sqlText);
    query.OpenData();
    // Stopped here already so that the progress is gone before the result prompt appears; the
    // guard calls Stop a second time on leaving.
    progress.Stop();
    if (!query.isEmpty()) {
        query.next();
        query.prior();
        ShowPromptFor(nullptr, QStringLiteral("共找到 %1 个符合条件的纪录").arg(query.recordCount()));
    } else {
        ShowPromptFor(nullptr, QStringLiteral("没有找到符合条件的纪录"));
    }
}

void RegWriteString(const QString& name, const QString& value)
{
    // The write is tried only when the store is open, and either failure shows the same message.
    // The caller gets no result back.
    if (!storeOpen() || !qz::Settings::write(name, value))
        storeOpenError();
}

void RegWriteValue(const QString& name, const QString& value) { RegWriteString(name, value); }

void RegReadString(const QString& name, QString& value)
{
    value.clear();
    if (!storeOpen()) {
        storeOpenError();
        return;
    }
    value = qz::Settings::read(name);
}

// Yields the stored text itself, not a converted number: "007" stays "007", while "12a" or a value
// beyond 64 bits gives an empty text.
void RegReadInteger(const QString& name, QString& value)
{
    QString text;
    RegReadString(name, text);
    bool ok = false;
    text.toLongLong(&ok);
    value = ok && !text.isEmpty() ? text : QString();
}

// With ask, the stored folder is used only after the user confirms it; without ask, it is returned
// as it stands, and the chooser opens only when none is stored. Whether the folder exists is left
// to CheckBackupFolder. Cancelling the chooser gives an empty folder and leaves the stored one
// unchanged.
void ReadBackupFolder(const QString& name, bool ask, QString& folder)
{
    folder.clear();
    if (!storeOpen()) {
        ShowPromptFor(nullptr, QStringLiteral("数据备份保存位置读取错误"));
        return;
    }
    QString stored = qz::Settings::read(name);
    // Kept because stored is cleared on a "no", and the chooser should still start at the former
    // folder.
    const QString last = stored;
    bool choose = false;
    if (ask) {
        if (stored.isEmpty() || !AskYesNo(QStringLiteral("是否备份文件保存到:\r") + stored)) {
            stored.clear();
            choose = true;
        }
    } else if (stored.isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择数据备份保存位置"));
        choose = true;
    }
    if (choose) {
        stored = chooseFolder(last);
        // Only a folder that exists is kept; the check that follows refuses the others.
        if (!stored.isEmpty() && DirExists(stored))
            qz::Settings::write(name, stored);
    }
    folder = stored;
}

// Takes the folder part of path and gives it back with one closing slash if it exists, otherwise
// lets the user choose another when allowChoose is set. What follows the last slash counts as a
// file name: "/data/bak/x.db" gives "/data/bak/", but "/data/bak" gives "/data/". Each refusal
// shows a message and leaves folder empty.
void CheckBackupFolder(const QString& name, const QString& path, bool allowChoose, QString& folder)
{
    folder.clear();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString dir = slash >= 0 ? path.left(slash) : QString();
    // For "/x.db" the part before the slash is empty, though the folder meant is the root.
    if (slash == 0)
        dir = QStringLiteral("/");
    if (DirExists(dir)) {
        folder = withOneSlash(dir);
        return;
    }
    const QString missing = QStringLiteral("指定保存数据备份文件的路径是:") + dir + kLineBreak;
    if (!allowChoose) {
        ShowPrompt(missing + QStringLiteral("此路径不存在,不能保存数据备份文件"));
        return;
    }
    if (!AskYesNo(missing + QStringLiteral("此路径不存在,是否选择新的保存数据备份文件的路径"))) {
        ShowPrompt(kNoNewFolder);
        return;
    }
    const QString chosen = chooseFolder(qz::Settings::read(name));
    if (chosen.isEmpty()) {
        ShowPrompt(kNoNewFolder);
        return;
    }
    // A folder that does not exist is refused before it is kept.
    if (!DirExists(chosen)) {
        ShowPrompt(QStringLiteral("选择的保存数据备份文件的路径是:") + chosen + kLineBreak
                   + QStringLiteral("此路径不存在,不能保存数据备份文件"));
        return;
    }
    // Stored before it is returned, so a folder that could not be kept is not reported as usable.
    if (!storeOpen() || !qz::Settings::write(name, chosen)) {
        ShowPromptFor(nullptr, QStringLiteral("数据备份保存位置读取错误"));
        return;
    }
    folder = withOneSlash(chosen);
}

// Sets the input method on the form's controls, but clears it on those that have an edit type.
// Widgets tagged 100 are left untouched.
void ApplyImeToForm(QWidget* form, const QString& imeName)
{
    if (!form)
        return;
    for (QObject* o : qz::componentsOf(form)) {
        if (o->isWidgetType() && qz::tagOf(o) == 100)
            continue;
        // Grids keep no input method of their own; their editors follow the field.
        if (dynamic_cast<IQZGrid*>(o))
            continue;
        if (auto* control = dynamic_cast<IQZControl*>(o))
            control->SetImeName(control->HasEditType() ? QString() : imeName);
    }
}

// Finds the column by its exact field name, case included, and takes the first match. The text
// stays empty for an unknown field and for a grid with fewer than two columns.
void FooterValue(const IQZGrid& grid, const QString& fieldName, QString& text)
{
    text.clear();
    const QStringList fields = grid.ColumnFieldNames();
    if (fields.size() < 2)
        return;
    for (int c = 0; c < fields.size(); ++c) {
        // Columns without a field are passed over, so an empty fieldName matches none of them.
        if (fields.at(c).isEmpty())
            continue;
        if (fields.at(c) == fieldName) {
            text = grid.FooterValueAt(c);
            return;
        }
    }
}
