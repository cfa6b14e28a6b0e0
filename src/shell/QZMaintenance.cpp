// Backup, restore, the start-of-day procedures and packing, as the main window runs them.
#include "QZMaintenance.h"

#include "QZDataBackup.h"
#include "QZDataRepair.h"
#include "QZDialect.h"
#include "QZErrorHandler.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZSnapshot.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TDataRebuildForm.h"
#include "TDeleteDataForm.h"
#include "TMainForm.h"
#include "TQZBackupFile.h"
#include "TQZChild.h"
#include "TQZForm.h"
#include "TQZMain.h"
#include "TQZThread.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// Runs the main window's backup, restore, packing and start-of-day procedures on the connection
// named by DbName(). The menu command and the start-of-day offer each settle a folder first and
// then meet in archiveInto, while a restore swaps the archive's data in and closes the main
// window. Data sets are closed before the database is packed or replaced, and the progress window
// is stopped before a question or message appears. The birthday reminder counts clients with one
// form of its condition and opens their list with the other.
const QString kFolderSetting = QStringLiteral("QZSellOrderData");
const QString kFreeDesk = QStringLiteral("请先关闭其它的窗口");
const QString kNoFolder = QStringLiteral("没有指定保存备份文件的位置,不能备份数据");
const QString kBackedUp = QStringLiteral("数据库成功备份到：");
const QString kBackupFailed = QStringLiteral("数据备份失败");
const QString kClientTable = QStringLiteral("QZ_CLIENT_TABLE");

// Built on first use, so a setup can be stored however early it is provided. While the function is
// empty, the birthday list opens without its condition.
BirthdayListSetup& birthdaySetup()
{
    static BirthdayListSetup setup;
    return setup;
}

// The archive component as the main window configures it, stopped by the
// progress window's "停止".
struct Archiver {
    TQZBackupFile file;
    TQZThread& progress;
    explicit Archiver(TQZThread& thread) : progress(thread)
    {
        file.SetBackupMode(TBackupMode::bmAll);
        file.CompressionLevel = TCompressionLevel::clFastest;
        file.RestoreMode = TRestoreMode::rmAll;
        file.RestoreFullPath = true;
        // The callback holds this object's address, so an Archiver must stay where it was built.
        // The thread it refers to must outlive it, which is why callers declare the ProgressScope
        // first.
        file.OnProgress = [this](TQZBackupFile&, const QString&, TPercentage, bool& cont) {
            progress.ProgressBar1(); // refreshes the stop request
            if (progress.StopRequested)
                cont = false;
        };
    }
};

// The progress window stopped however the procedure ends.
struct ProgressScope {
    TQZThread thread;
    explicit ProgressScope(const QString& caption) { thread.Caption = caption; }
    ~ProgressScope() { thread.Stop(); }
};

// The database folder is never the place of its own backups.
QString outsideDatabaseFolder(const QString& folder)
{
    // Cleaning both paths makes a trailing slash irrelevant: "D:/Books/" and "D:/Books" count as
    // the same folder, and the program folder is used instead. A folder that differs is returned
    // exactly as it was given.
    const QString clean = QDir::cleanPath(folder);
    if (clean == QDir::cleanPath(gDatabaseFolder))
        return QDir::cleanPath(gProgramFolder) + QLatin1Char('/');
    return folder;
}

// Where the attached documents and pictures live (the messages name it as it is).
QString documentsFolder() { return QDir(gProgramFolder).filePath(QStringLiteral("DataFile")); }

// Packs, archives and offers the documents copy: the steps the backup command
// and the start-of-day offer share, into the checked folder.
bool archiveInto(const QString& folder)
{
    ProgressScope scope(QStringLiteral("正在备份数据....."));
    scope.thread.Start();
    try {
        // Packing comes first, so the archive is made from the compacted file. Its errors are
        // caught here and end the backup before an archive is begun; on a server database this
        // step returns at once.
        PackAllTables();
    } catch (const std::exception& e) {
        scope.thread.Stop();
        ShowCauseOf(e); // a full disk says so
        ShowPrompt(kBackupFailed);
        return false;
    }
    // One moment names both the archive and the documents copy, so the two can be matched later
    // even if the question about the documents waits a long time for its answer.
    const QDateTime at = QDateTime::currentDateTime();
    const QString archive = qz::backup::archiveNameFor(folder, gCompanyName, at);
    Archiver archiver(scope.thread);
    if (!qz::backup::backupDataFolder(qz::Database::get(DbName()), archiver.file, archive)) {
        scope.thread.Stop();
        ShowPrompt(kBackupFailed);
        return false;
    }
    const QString documents = documentsFolder();
    if (!QFileInfo(documents).isDir()) {
        scope.thread.Stop();
        ShowDone(kBackedUp + archive);
        return true;
    }
    scope.thread.Stop();
    if (!AskYesNo(QStringLiteral("是否备份电子文件"))) {
        ShowDone(kBackedUp + archive);
        return true;
    }
    // The progress window was stopped for the question and starts again for the copy. A failed
    // copy changes only the message: the result stays true because the archive is already written.
    scope.thread.Start();
    const bool copied = ShellCopy(documents, qz::backup::documentCopyFolderFor(folder, gCompanyName, at));
    scope.thread.Stop();
    if (copied)
        ShowDone(kBackedUp + archive);
    else
        ShowPrompt(kBackedUp + archive + QStringLiteral("\r\n") + QStringLiteral("vaderavav电子文档需要手工备份,如果要备份电子文档请将")
                   + QDir::toNativeSeparators(documents) + QStringLiteral("目录下的文件复制到其他地方保存起来"));
    return true;
}

// Gives the first menu entry of that class, or null when there is none. Both start-of-day
// procedures take null as a reason to end quietly.
const TMainMenuEntry* entryOfClass(const QString& className)
{
    for (const TMainMenuEntry& e : TMainForm::MenuEntries())
        if (e.className == className)
            return &e;
    return nullptr;
}

TMainForm* mainForm() { return qobject_cast<TMainForm*>(TQZChild::MainWindow()); }

// The refusals both commands start with: on a server database what its
// administrator does instead (when `onServer` names it), and open windows.
// Otherwise every data set is closed.
bool refused(TMainForm& main, const QString& onServer)
{
    // An empty `onServer` skips this check, which is how the backup command goes on with a server
    // database. Data sets are closed only after both checks pass, so a refusal leaves them open.
    if (!onServer.isEmpty() && IsServerDatabase()) {
        ShowPrompt(onServer);
        return true;
    }
    if (!main.QZMain->ChildListEmpty()) {
        ShowPromptFor(nullptr, kFreeDesk);
        return true;
    }
    CloseDataSetsOf(DbName());
    return false;
}

} // namespace

bool IsServerDatabase()
{
    // A connection that is not found counts as no server.
    const qz::Database* db = qz::Database::find(DbName());
    return db && db->isServer();
}

void CloseDataSetsOf(const QString& databaseName)
{
    // Queries are reached through the windows that own them, at whatever depth; one without such
    // an owner is not closed here. A dialog owned by another window can be visited twice, and the
    // active() test makes the second visit harmless.
    for (QWidget* window : QApplication::topLevelWidgets())
        for (qz::Query* q : window->findChildren<qz::Query*>())
            if (q->databaseName().compare(databaseName, Qt::CaseInsensitive) == 0 && q->active())
                q->close();
}

void PackAllTables()
{
    if (IsServerDatabase()) // the server maintains its own tables
        return;
    // Closed here as well as by the callers, because an open statement stops the packing. Errors
    // from the packing pass to the caller.
    CloseDataSetsOf(DbName());
    qz::repair::packDatabase(qz::Database::get(DbName()));
}

bool BackupDatabase(TMainForm& main)
{
    // A server database is archived as the server's own dump.
    if (refused(main, QString()))
        return false;
    QString folder;
    ReadBackupFolder(kFolderSetting, true, folder);
    if (folder.isEmpty()) {
        ShowPrompt(kNoFolder);
        return false;
    }
    QString checked;
    // The folder is replaced, if need be, before it is checked, so the check applies to the place
    // really used. An empty result ends the command without a further message from here.
    CheckBackupFolder(kFolderSetting, outsideDatabaseFolder(folder), false, checked);
    if (checked.isEmpty())
        return false;
    return archiveInto(checked);
}

void StartOfDayBackup(TMainForm& main)
{
    // The first setting is a negative one: when it is enabled, no backup is offered. A first run
    // gets no offer either.
    if (AutoIdEnabled(QStringLiteral("不自动数据备份")) || gFirstRun)
        return;
    // Offered only to those who may back up from the menu.
    const TMainMenuEntry* e = entryOfClass(QStringLiteral("BackupDatabase"));
    // The question stands last in the condition, so a user without the right, or a menu without
    // the entry, never brings it up.
    if (!e || !main.QZMain->HasProgramRight(e->group, e->program, gCurrentUserId) || !AskYesNo(QStringLiteral("是否备份数据")))
        return;
    QString folder;
    ReadBackupFolder(kFolderSetting, false, folder);
    if (folder.isEmpty()) {
        ShowPrompt(kNoFolder);
        return;
    }
    QString checked;
    CheckBackupFolder(kFolderSetting, outsideDatabaseFolder(folder), true, checked);
    if (checked.isEmpty())
        return;
    // This path does not go through refused(), so it closes the data sets itself and does not ask
    // whether other windows are open.
    CloseDataSetsOf(DbName());
    archiveInto(checked);
}

bool RestoreDatabase(TMainForm& main)
{
    // Whoever calls it: the right is the administrator's alone.
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能有恢复数据库的权限"));
        return false;
    }
    // The server's refusal text is worked out first and, when not empty, ends the restore before a
    // file is chosen. Passing this line also means that the data sets are closed.
    if (refused(main, qz::serverRefusal(qz::Database::get(DbName()), qz::ServerTask::Restore)))
        return false;
    // The chooser starts where the backups are written.
    const QString file =
        qz::ui::seam().openFileName(&main, QStringLiteral("打开"), qz::Settings::read(kFolderSetting), qz::backup::archiveFilter());
    if (file.isEmpty())
        return false;
    if (!AskYesNo(QStringLiteral("如果进行恢复操作，备份文件以后进行的数据库操作的数据会丢失，") + QStringLiteral("\r\n")
                  + QStringLiteral("是否用文件：\"") + file + QStringLiteral("\" 恢复数据库")))
        return false;
    bool restored = false;
    {
        // The inner block ends the progress window, and the archiver before it, so neither is
        // still there when the result is shown.
        ProgressScope scope(QStringLiteral("正在恢复数据....."));
        scope.thread.Start();
        Archiver archiver(scope.thread);
        restored = qz::backup::restoreDataFolder(DbName(), archiver.file, file);
    }
    if (!restored) {
        ShowPrompt(QStringLiteral("备份的数据库文件恢复失败"));
        return false;
    }
    ShowDone(QStringLiteral("备份的数据库文件已成功恢复") + QStringLiteral("\r\n")
               + QStringLiteral("vaderavav电子文档需要手工恢复,如果要恢复晨帆vaderavav电子文档请将备份的晨帆vaderavav电子文档复制到")
               + QDir::toNativeSeparators(documentsFolder()) + QStringLiteral("目录里")
               + QStringLiteral("\r\n") + QStringLiteral("程序现在关闭，请重新启动程序并登录。"));
    // No right of this session holds any more, and the program ends: nothing
    // runs on the replaced database with what it read from the old one.
    gCurrentUserId = QStringLiteral("GQZThread.Close");
    gIsAdministrator = false;
    main.close();
    return true;
}

// Compares month and day only, so the year of birth plays no part. For 5 March the unbound form
// carries the numbers 3 and 5, and the bound form carries :MM and :DD without reading `date` at
// all.
QString BirthdayCondition(const QString& column, const QDate& date, bool bound)
{
    // A column name cannot be bound as a parameter and goes into the SQL as text. It is therefore
    // taken from the declaration, and an unknown table, an unknown column or another type gives an
    // empty condition.
    const qz::TableDef* clients = qz::SchemaRegistry::instance().table(kClientTable);
    const qz::ColumnDef* c = clients ? clients->column(column) : nullptr;
    // Only a date column of the client table, under its declared name.
    if (!c || c->type.compare(QLatin1String("DATE"), Qt::CaseInsensitive) != 0 || !qz::Dialect::isIdentifier(c->name))
        return {};
    const QString mm = bound ? QStringLiteral(":MM") : qz::Dialect::quoteNumber(QString::number(date.month()));
    const QString dd = bound ? QStringLiteral(":DD") : qz::Dialect::quoteNumber(QString::number(date.day()));
    return QStringLiteral(" (%1 = %2 AND %3 = %4) ").arg(qz::Dialect::month(c->name), mm, qz::Dialect::day(c->name), dd);
}

void SetBirthdayListSetup(BirthdayListSetup setup) { birthdaySetup() = std::move(setup); }

void BirthdayReminder(TMainForm& main)
{
    const QString group = QStringLiteral("产品销售管理");
    const QString program = QStringLiteral("客户资料录入编辑");
    if (main.CheckCanOpenWindow() || !main.QZMain->HasProgramRight(group, program, gCurrentUserId)
        || !AutoIdEnabled(QStringLiteral("客户生日提醒")) || gBirthdayField.isEmpty())
        return;
    const QDate today = QDate::fromString(gWorkDate, QStringLiteral("yyyy-MM-dd"));
    // The bound form does not use the date, so it can be built before the date's validity is
    // tested on the next line.
    const QString counted = BirthdayCondition(gBirthdayField, today, true);
    if (!today.isValid() || counted.isEmpty())
        return;
    const int count = int(SqlNumber(DbName(), QStringLiteral("SELECT COUNT(CLIENT_ID) FROM QZ_CLIENT_TABLE WHERE") + counted,
                                    {{QStringLiteral("MM"), today.month()}, {QStringLiteral("DD"), today.day()}}));
    if (count == 0)
        return;
    const QString day = today.toString(QStringLiteral("yyyy年MM月dd日"));
    if (!AskYesNo(QStringLiteral("今天日期：") + day + QStringLiteral("\r\n") + QStringLiteral("有 ") + QString::number(count)
                  + QStringLiteral(" 个客户今天过生日,是否显示今天过生日的客户资料")))
        return;
    // When BringBack reports true the procedure ends here, so no second list is created and the
    // condition is not applied.
    const TMainMenuEntry* e = entryOfClass(QStringLiteral("TClientForm"));
    if (!e || main.BringBack(*e))
        return;
    // The list setup receives text alone, with no parameters beside it, so this time the month and
    // day are written into the condition.
    const QString condition = BirthdayCondition(gBirthdayField, today, false);
    // The lambda refers to local variables, so it may run only during this call.
    main.CreateChild(*e, main.Item(e->item), [&](TQZForm& list) {
        if (birthdaySetup())
            birthdaySetup()(list, condition, QStringLiteral("生日 等于 ") + day);
    });
    // The window is looked up again by class name once created. If it or the label is not found,
    // the caption is simply left alone.
    if (QWidget* list = main.KeptWindow(e->className))
        if (auto* label = list->findChild<QLabel*>(QStringLiteral("QZ3DLabel1"))) {
            label->setText(QStringLiteral("有 ") + QString::number(count) + QStringLiteral(" 个今天过生日的客户"));
            label->setAlignment(Qt::AlignCenter);
        }
}

void RegisterMaintenanceCommands()
{
    // Each command runs on the program's main window.
    const auto onMain = [](const std::function<void(TMainForm&)>& run) -> TMainForm::Command {
        // The main window is looked up when the command runs, not when it is registered. Without
        // one the command does nothing.
        return [run] {
            if (TMainForm* main = mainForm())
                run(*main);
        };
    };
    TMainForm::RegisterCommand(QStringLiteral("BackupDatabase"), onMain([](TMainForm& m) { BackupDatabase(m); }));
    TMainForm::RegisterCommand(QStringLiteral("RestoreDatabase"), onMain([](TMainForm& m) { RestoreDatabase(m); }));
    TMainForm::RegisterCommand(QStringLiteral("StartOfDayBackup"), onMain(StartOfDayBackup));
    TMainForm::RegisterCommand(QStringLiteral("BirthdayReminder"), onMain(BirthdayReminder));
    TMainForm::RegisterWindowClass(QStringLiteral("TDataRebuildForm"),
                                   [](QWidget* owner) -> TQZForm* { return TQZForm::Create<TDataRebuildForm>(owner); });
    TMainForm::RegisterWindowClass(QStringLiteral("TDeleteDataForm"),
                                   [](QWidget* owner) -> TQZForm* { return TQZForm::Create<TDeleteDataForm>(owner); });
}
