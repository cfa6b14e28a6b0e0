/*
 * Shows the program's message boxes, runs one-shot SQL and holds the global settings, with small
 * helpers for files, text, dates, menus and the cursor. Messages pass through one function that
 * puts them off while a transaction on the program's database is open. The Sql readers build on
 * OpenSql and let errors rise, whereas ExecSql turns a database error into false and drops its
 * text. Menu locking keeps its state in a counter passed by reference and in a property on each
 * action, so every disable needs its matching enable.
 */
#include "QZFun.h"

#include "QZDataSet.h"
#include "QZMoney.h"
#include "QZDialect.h"
#include "QZFindConditions.h"
#include "QZText.h"
#include "QZUi.h"
#include "TDateForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

QString gCurrentUserId = QStringLiteral("G001");
QString gCurrentUserName = QStringLiteral("系统管理员");
QString gCompanyName = QStringLiteral("晨帆公司");
qz::TColor gBrowseColor = 0xF1FAFE;
qz::TColor gFocusColor = 0xF8F7C7;
qz::TColor gEditColor = 0xFDFDEE;
qz::TColor gLabelColor = 0xB7FDBE;
QString gLanguage = QStringLiteral("GB");
int gChildShowMode = 90;
TSqlType gSqlType = TSqlType::urStandard;
int gMenuLockCount = 0, gMenuLockCount2 = 0, gSubMenuLockCount = 0, gSubMenuLockCount2 = 0;
QString gUnitCaption = QStringLiteral("单位");
QString gHelpFile = QStringLiteral("qzsell-help.html");
QString gReportFooter;
QString gImeName;

namespace {

void box(QWidget* owner, const QString& caption, const QString& text, qz::ui::Icon icon)
{
    // No message while the book's write transaction is open: it is shown
    // once that has ended, so no other desk waits on a box left open.
    qz::Database* db = qz::Database::find(QString::fromLatin1(qz::kDatabaseName));
    if (db && db->transactionDepth() > 0) {
        // The owner may be destroyed before the transaction ends. QPointer then turns null, and
        // hadOwner tells that case, whose message is dropped, from a call that never had an owner,
        // whose message is still shown.
        QPointer<QWidget> keep(owner);
        const bool hadOwner = owner != nullptr;
        db->afterTransaction([keep, hadOwner, caption, text, icon] {
            if (!hadOwner || keep)
                box(keep, caption, text, icon);
        });
        return;
    }
    // Without an owner the active window is taken at the moment of showing, which for a delayed
    // message may differ from the one active at the call.
    qz::ui::message({caption, text, icon, qz::ui::OkOnly, owner ? owner : QApplication::activeWindow()});
}

} // namespace

void ShowPrompt(const QString& text) { box(nullptr, QStringLiteral("提示信息"), text, qz::ui::Icon::Warning); }

void ShowDone(const QString& text) { box(nullptr, QStringLiteral("提示信息"), text, qz::ui::Icon::Information); }

void ShowError(const QString& text) { box(nullptr, QStringLiteral("错误信息"), text, qz::ui::Icon::Error); }

// The answer is the return value, so the box comes at once and does not wait for an open
// transaction as box does. Any result but Yes counts as no.
bool AskYesNo(const QString& text)
{
    return qz::ui::message({QStringLiteral("提示信息"), text + QStringLiteral(" ?"), qz::ui::Icon::Question, qz::ui::YesNo,
                            QApplication::activeWindow()})
        == qz::ui::Yes;
}

void ShowPromptFor(QWidget* owner, const QString& text) { box(owner, QStringLiteral("提示信息"), text, qz::ui::Icon::Warning); }

void ShowErrorFor(QWidget* owner, const QString& text) { box(owner, QStringLiteral("错误信息"), text, qz::ui::Icon::Error); }

bool ExecSql(const QString& db, const QString& sql, const qz::Params& params)
{
    try {
        qz::Database::get(db).exec(sql, params);
        return true;
    } catch (const qz::Error&) {
        return false;
    }
}

std::unique_ptr<qz::Query> OpenSql(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = std::make_unique<qz::Query>();
    q->setDatabaseName(db);
    q->setSql(sql);
    q->params() = params;
    q->open();
    return q;
}

std::unique_ptr<qz::Query> OpenSqlFor(const QString& db, const QString& sql, QWidget* window, const qz::Params& params)
{
    ForceFocus(window);
    return OpenSql(db, sql, params);
}

QString SqlValue(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = OpenSql(db, sql, params);
    // No row gives the same empty text as a stored empty value; a caller that must tell them apart
    // needs OpenSql.
    if (q->isEmpty() || q->fieldCount() == 0)
        return {};
    return q->field(0)->asString();
}

double SqlNumber(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = OpenSql(db, sql, params);
    if (q->isEmpty() || q->fieldCount() == 0)
        return 0;
    // Read as text so that thousands commas are accepted: "1,234.50" gives 1234.5. Unreadable text
    // gives 0, just like no row.
    return MoneyToFloat(q->field(0)->asString());
}

QVariant SqlArray(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = OpenSql(db, sql, params);
    if (q->isEmpty() || q->fieldCount() == 0)
        return QVariant();
    if (q->fieldCount() == 1)
        return q->field(0)->value();
    QVariantList values;
    for (int i = 0; i < q->fieldCount(); ++i)
        values.append(q->field(i)->value());
    return values;
}

// ---- helpers

QWidget* ForceFocus(QWidget* window)
{
    // Read first, because setFocus below changes it. With a null window the call only reports the
    // current focus.
    QWidget* previous = QApplication::focusWidget();
    if (window) {
        window->raise();
        window->activateWindow();
        window->setFocus();
    }
    return previous;
}

QString AliasPath(const QString& alias) { return qz::Alias::path(alias); }

QString TempPath() { return QDir::tempPath(); }

QString ComputerName() { return QSysInfo::machineHostName(); }

bool DirExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

namespace {

// A path the file helpers refuse: empty, a pattern, the root or the home folder.
bool unsafeTarget(const QString& path)
{
    if (path.trimmed().isEmpty() || path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?')))
        return true;
    // Made absolute and cleaned so that other spellings of the same folder match too: "/tmp/.."
    // becomes "/".
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean == QLatin1String("/") || clean == QDir::cleanPath(QDir::homePath());
}

bool copyFile(const QString& source, const QString& target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The copy goes to a side file first, so one that fails halfway leaves the old target in
    // place. A leftover side file is removed beforehand because QFile::copy does not overwrite.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part))
        return false;
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

} // namespace

bool ShellDelete(const QString& path)
{
    if (unsafeTarget(path))
        return false;
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder is passed on to QFile::remove, which deletes the
    // link and not the folder's contents.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    if (info.exists() || info.isSymLink())
        return QFile::remove(path);
    return false;
}

bool ShellCopy(const QString& source, const QString& target)
{
    if (unsafeTarget(source) || unsafeTarget(target))
        return false;
    const QFileInfo info(source);
    if (!info.exists())
        return false;
    if (!info.isDir())
        return copyFile(source, target);
    // A folder copied into itself would copy its own copy.
    const QString from_ = QDir::cleanPath(info.absoluteFilePath()) + QLatin1Char('/');
    // The slash added to both paths keeps a mere name prefix from matching: /a/b to /a/bc is
    // allowed, /a/b to /a/b/c is refused.
    if ((QDir::cleanPath(QFileInfo(target).absoluteFilePath()) + QLatin1Char('/')).startsWith(from_))
        return false;
    const QDir from(source);
    if (!QDir().mkpath(target))
        return false;
    // The first failure ends the copy, and what was copied until then stays in the target.
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString dest = QDir(target).filePath(from.relativeFilePath(file));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(dest))
                return false;
        } else if (!copyFile(file, dest)) {
            return false;
        }
    }
    return true;
}

void DeleteTableFiles(const QString& folder, QStringList* fileList)
{
    if (fileList)
        fileList->clear();
    const QDir dir(folder);
    if (!dir.exists())
        return;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("SYS_BACK_TABLE.DB"))
            continue;
        if ((upper.endsWith(QLatin1String(".DB")) || upper.endsWith(QLatin1String(".MB"))) && fileList)
            fileList->append(name);
    }
}

QString SplitField(const QString& text, const QString& delimiter, int n)
{
    if (delimiter.isEmpty())
        return n == -1 || n == 0 ? text : QString();
    const QStringList parts = text.split(delimiter);
    if (n == -1)
        return parts.last();
    if (n < 0 || n >= parts.size())
        return {};
    // For "a-b-c" split at "-", n = 0 gives "a", 1 gives "b", -1 gives "c", and 3 is past the end.
    return parts.at(n);
}

QString ZeroPad(const QString& text, int width)
{
    if (width <= 0)
        return {};
    // "42" at width 5 gives "00042"; longer text loses its front, so "12345" at width 3 gives
    // "345". Only nine zeros are put in front, so "42" at width 12 gives 11 characters.
    return (QStringLiteral("000000000") + text).right(width);
}

namespace {

bool oddHighBytes(const QByteArray& bytes, int n)
{
    int count = 0;
    const int limit = IntMin(n, int(bytes.size()));
    // In "A中" the bytes are 41 D6 D0 hex: n = 2 counts one high byte, so byte 2 starts a
    // character; n = 3 counts two, so byte 3 ends it.
    for (int i = 0; i < limit; ++i)
        if (quint8(bytes.at(i)) > 159)
            ++count;
    return count % 2 == 1;
}

} // namespace

bool OddHighBytes(const QString& text, int n) { return oddHighBytes(qz::toGb(text), n); }

QString WrapText(const QString& text, int n)
{
    if (n < 1)
        return text;
    QByteArray bytes = qz::toGb(text);
    for (int i = 1; i <= bytes.size(); ++i) {
        if (i % (n + 1) != 0)
            continue;
        // Position i (1-based) starts a double-byte character: break before it;
        // otherwise break one byte earlier.
        const int before = oddHighBytes(bytes, i) ? i : i - 1;
        bytes.insert(before - 1, "\r\n");
    }
    return qz::fromGb(bytes);
}

bool CheckDateText(const QString& text, const QString& name)
{
    if (text.isEmpty())
        return false;
    QDate d;
    // The length is checked besides the parse, so "2000-9-18" with its 9 characters is refused
    // even if parseDate reads it.
    if (!qz::parseDate(text, d) || text.trimmed().size() != 10) {
        ShowPrompt(QStringLiteral("错误的") + name + QStringLiteral(",正确的") + name
                   + QStringLiteral("格式是:\"2000-09-18\" "));
        return false;
    }
    return true;
}

namespace {

// Runs the date picker on a start date; the chosen date, or none on cancel.
bool runDatePicker(const QDate& start, QDate& chosen)
{
    TDateForm form(QApplication::activeWindow());
    if (start.isValid())
        form.SetCalendarDate(start);
    ForceFocus(&form);
    if (qz::ui::execModal(form) != qz::ui::Ok)
        return false;
    chosen = form.CalendarDate();
    return chosen.isValid();
}

QString dateText(const QDate& d)
{
    // MM is the month; in Qt's formats mm would be minutes. The separator goes in unquoted, so it
    // must not be a format letter.
    const QString sep = QString(DateSeparator());
    return d.toString(QStringLiteral("yyyy") + sep + QStringLiteral("MM") + sep + QStringLiteral("dd"));
}

// A column of the program's tables; anything else is refused before the picker opens.
bool knownColumn(const QString& column)
{
    // The name is later spliced into SQL text, where a bound parameter cannot stand for a column,
    // so it has to be a known one.
    if (qz::Dialect::isColumn(column))
        return true;
    ShowPrompt(qz::find::columnMessage(column));
    return false;
}

} // namespace

QString PickDate(const QString& dateText_, const QString& defaultText)
{
    QDate start;
    if (!dateText_.trimmed().isEmpty()) {
        QString t = dateText_;
        const int colon = t.indexOf(QLatin1Char(':'));
        // Cuts off a time of day, starting at its two hour digits: in "2024-05-06 12:30" the colon
        // is at index 13, so the first 11 characters remain.
        if (colon >= 2)
            t = t.left(colon - 2);
        qz::parseDate(t, start); // an unreadable date is ignored
    } else if (!qz::parseDate(defaultText, start)) {
        throw qz::EConvertError(QStringLiteral("'%1' is not a valid date").arg(defaultText));
    }
    QDate chosen;
    if (!runDatePicker(start, chosen))
        return {};
    return dateText(chosen);
}

bool PickMonthDayCondition(QString& dateText_, QString& condition, const QString& column, TSqlType sqlType)
{
    (void)sqlType; // one dialect: the helper writes it
    if (!knownColumn(column))
        return false;
    QDate chosen;
    if (!runDatePicker(QDate(), chosen))
        return false;
    dateText_ = dateText(chosen);
    // Month and day are padded to two digits: 6 May gives "=05" and "= 06" after the dialect's
    // expressions.
    condition = QStringLiteral(" (") + qz::Dialect::month(column) + QStringLiteral(" =")
        + QStringLiteral("%1").arg(chosen.month(), 2, 10, QLatin1Char('0')) + QStringLiteral(" AND ")
        + qz::Dialect::day(column) + QStringLiteral(" = ") + QStringLiteral("%1").arg(chosen.day(), 2, 10, QLatin1Char('0'))
        + QStringLiteral(") ");
    return true;
}

void FillComboItems(QComboBox* combo, qz::DataSet& dataSet, const QString& fieldName)
{
    if (!combo)
        return;
    // The texts are gathered before the combo is cleared, so an exception while reading leaves its
    // old items. The data set ends up past its last row, not back where it stood.
    QStringList items;
    dataSet.first();
    while (!dataSet.eof()) {
        items.append(dataSet.fieldByName(fieldName)->asString());
        dataSet.next();
    }
    combo->clear();
    combo->addItems(items);
}

int EnsureScreen1024()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const int width = screen->geometry().width();
    // The display mode is never changed here: the user is told, windows scroll.
    if (width < 1024)
        ShowPromptFor(nullptr, QStringLiteral("系统需要1024 × 768的屏幕分辨率才能正常显示,您以后在运行本软件前请将屏幕分辨率设定为：1024 × 768"));
    return width;
}

namespace {

bool tagIn(const QObject* o, std::initializer_list<int> tags)
{
    const int t = qz::tagOf(o);
    return std::find(tags.begin(), tags.end(), t) != tags.end();
}

// A lock remembers each item's own state, and unlocking gives it back: an
// item that was disabled (a window not built, a right not held) stays so.
void lockItem(QAction* a, bool enable)
{
    static const char* const kOwnState = "qzEnabledBeforeLock";
    const QVariant own = a->property(kOwnState);
    // A valid stored value marks the item as locked. Setting an invalid QVariant removes it, so
    // that the next lock records the state afresh.
    if (enable) {
        if (own.isValid()) {
            a->setProperty(kOwnState, QVariant());
            a->setEnabled(own.toBool());
        }
        return;
    }
    // Only the first lock records the state: a second would store the false set below, and
    // unlocking would leave the item disabled.
    if (!own.isValid())
        a->setProperty(kOwnState, a->isEnabled());
    a->setEnabled(false);
}

void setLocked(QToolBar* bar, QWidget* menu, bool enable, std::initializer_list<int> menuTags,
               std::initializer_list<int> barTags)
{
    // The bar first: its buttons follow their menu items, and each must be
    // remembered before its item changes it.
    if (bar)
        for (QAction* a : bar->actions()) {
            // The tag may sit on the action or on the widget showing it; either way the action is
            // what gets locked.
            QWidget* w = bar->widgetForAction(a);
            if (tagIn(a, barTags) || (w && tagIn(w, barTags)))
                lockItem(a, enable);
        }
    for (QAction* top : menu->actions()) {
        if (!top->menu())
            continue;
        for (QAction* item : top->menu()->actions())
            if (tagIn(item, menuTags))
                lockItem(item, enable);
    }
}

void updateLocks(QToolBar* bar, QWidget* menu, bool enable, int& count, std::initializer_list<int> menuTags,
                 std::initializer_list<int> barTags)
{
    if (!menu)
        return;
    // Never below zero: an extra enable must not leave the next disable unheard.
    if (enable && count > 0)
        --count;
    // With two nested windows, the first disable locks at 0 and counts 1, the second only counts
    // 2; the first enable brings 1 and changes nothing, the second brings 0 and unlocks.
    if (count == 0)
        setLocked(bar, menu, enable, menuTags, barTags);
    if (!enable)
        ++count;
}

} // namespace

void UpdateMenusForWindow(QToolBar* bar, QWidget* menu, bool enable, int& count1, int& count2, bool secondKind)
{
    // Each kind has its own counter and tags, so a window must enable with the same secondKind and
    // counters it disabled with.
    if (secondKind)
        updateLocks(bar, menu, enable, count2, {300, 200}, {200});
    else
        updateLocks(bar, menu, enable, count1, {300, 100}, {100, 300});
}

void UpdateSubMenusForWindow(QToolBar* bar, QWidget* menu, bool enable, int& count1, int& count2, bool secondKind)
{
    if (secondKind)
        updateLocks(bar, menu, enable, count2, {300, 20}, {300, 20});
    else
        updateLocks(bar, menu, enable, count1, {300, 10}, {300, 10});
}

void SetScreenCursor(Qt::CursorShape shape)
{
    // Qt stacks override cursors. Replacing the top one instead of pushing keeps repeated calls
    // from piling up.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(shape));
    else
        QApplication::setOverrideCursor(QCursor(shape));
}

void ResetScreenCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
