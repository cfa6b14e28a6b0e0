// The table-repair window and its message window.
#include "TDataRebuildForm.h"

#include "QZDataBackup.h"
#include "QZDataRepair.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZMaintenance.h"
#include "QZShellState.h"
#include "QZSnapshot.h"
#include "QZUi.h"
#include "TMainForm.h"
#include "TOpenDirDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// Repairs the database by rebuilding its tables into a new file, after a forced backup, and lists
// the tables that failed. Button_RebuildClick checks that repair is allowed, then runs
// BackupBeforeRepair and, only if that succeeds, RebuildAllTables. FailureLines turns the result
// into text, which this read-only message window shows and can save.
TErrorMsgForm::TErrorMsgForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("ErrorMsgForm"));
    setWindowTitle(QStringLiteral("信息显示窗口"));
    resize(520, 380);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    Button_Save = new QPushButton(QStringLiteral("保存"), this);
    Button_Save->setObjectName(QStringLiteral("Button_Save"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    row->addWidget(Button_Save);
    row->addWidget(Button_Close);
    layout->addLayout(row);
    OnClick(Button_Save, [this] { Button_SaveClick(); });
    OnClick(Button_Close, [this] { CloseWith(mrOk); });
}

void TErrorMsgForm::AddLine(const QString& line)
{
    // The lines are kept apart from the memo because Button_SaveClick writes the file from this
    // list.
    lines_.append(line);
    Memo1->appendPlainText(line);
}

void TErrorMsgForm::Button_SaveClick()
{
    const QString file = qz::ui::seam().saveFileName(this, QStringLiteral("保存"), FileName, QStringLiteral("txt (*.txt)"));
    if (file.isEmpty())
        return;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        ShowError(QStringLiteral("不能写文件：%1").arg(file));
        return;
    }
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream text(&out);
    for (const QString& line : lines_)
        text << line << '\n';
}

TDataRebuildForm::TDataRebuildForm(QWidget* owner) : TQZKeyDialog(owner)
{
    setObjectName(QStringLiteral("DataRebuildForm"));
    setWindowTitle(QStringLiteral("数据修复管理窗口"));
    setFixedWidth(460);
    auto* layout = new QVBoxLayout(this);
    Label_Warning = new QLabel(QStringLiteral("数据修复会检查数据库里的每一个数据表，把能读出的数据重新写入一个新的数据库文件，"
                                              "原来的数据库文件保留在数据文件夹里。修复前先备份数据库文件。修复时请不要关闭程序。"),
                               this);
    Label_Warning->setObjectName(QStringLiteral("Label_Warning"));
    Label_Warning->setWordWrap(true);
    layout->addWidget(Label_Warning);
    Label_Progress = new QLabel(QStringLiteral("修复进度:"), this);
    Label_Progress->setObjectName(QStringLiteral("Label_Progress"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    layout->addWidget(Label_Progress);
    layout->addWidget(ProgressBar1);
    // The progress row and the warning take turns: RebuildAllTables shows one and hides the other.
    Label_Progress->hide();
    ProgressBar1->hide();
    AddKeyButtons(layout, Button_Rebuild, QStringLiteral("Button_Rebuild"), QStringLiteral("修复"), Button_Close,
                  QStringLiteral("Button_Close"), QStringLiteral("关闭"));
    OnClick(Button_Rebuild, [this] { Button_RebuildClick(); });
    OnClick(Button_Close, [this] { CloseWith(mrCancel); });
}

void TDataRebuildForm::Button_RebuildClick()
{
    // Tested before the rights, so on a server database every user gets the server's explanation,
    // administrators included.
    if (IsServerDatabase()) {
        ShowPrompt(qz::serverRefusal(qz::Database::get(DbName()), qz::ServerTask::Repair));
        return;
    }
    if (!gIsAdministrator) {
        ShowPrompt(TMainForm::RefusalPrompt(QStringLiteral("数据修复")));
        return;
    }
    // A cancelled or failed backup returns false, and the repair does not start.
    if (BackupBeforeRepair())
        RebuildAllTables();
}

bool TDataRebuildForm::BackupBeforeRepair()
{
    // Open data sets are closed before the copy and the rebuild. This happens before the folder is
    // chosen, so they are closed even if the user then cancels.
    CloseDataSetsOf(DbName());
    ShowPrompt(QStringLiteral("修复前需要备份一下数据库文件,请选择保存备份文件的位置"));
    TOpenDirDialog chooser;
    if (!chooser.Execute())
        return false;
    if (!QFileInfo(gDatabaseFolder).isDir())
        return false;
    // The folder name is joined straight onto Directory(), so that text has to end in a separator
    // for the backup to land inside the chosen folder.
    const QString target = qz::backup::uniqueTimedName(chooser.Directory() + QStringLiteral("dododazu数据修复前"),
                                                       QDateTime::currentDateTime(), QStringLiteral("备份文件"));
    // The folder is created first, and if that fails the copy is not attempted; both cases end in
    // the same message.
    if (!QDir().mkpath(target) || !qz::backup::copyDataFolder(qz::Database::get(DbName()), target, {})) {
        ShowPrompt(QStringLiteral("数据库文件备份失败"));
        return false;
    }
    ShowDone(QStringLiteral("数据库文件成功备份到：") + target);
    return true;
}

QStringList TDataRebuildForm::FailureLines(const QStringList& tables, const QStringList& structureErrors, const QStringList& failures)
{
    const QString rule(51, QLatin1Char('-'));
    QStringList lines;
    // Follows the order of tables, and each message is followed by a rule. With tables A, B, C, a
    // structure error in B and a failure in C, the list has four entries: B's message, a rule, C's
    // message, a rule. An empty list is what RebuildAllTables takes as success.
    for (const QString& t : tables) {
        if (structureErrors.contains(t))
            lines << t + QStringLiteral(" 数据文件数据结构错误，不能修复！") << rule;
        if (failures.contains(t))
            lines << t + QStringLiteral(" 数据文件修复失败！") << rule;
    }
    return lines;
}

void TDataRebuildForm::RebuildAllTables()
{
    Label_Progress->show();
    ProgressBar1->show();
    Label_Warning->hide();
    ProgressBar1->setValue(0);
    SetScreenCursor(Qt::WaitCursor);
    // Puts the cursor and labels back on every way out, including an exception from
    // rebuildDatabase. It runs when the function ends, so the progress bar stays visible while the
    // result is being shown.
    struct Restore {
        TDataRebuildForm* form;
        ~Restore()
        {
            ResetScreenCursor();
            form->Label_Progress->hide();
            form->ProgressBar1->hide();
            form->Label_Warning->show();
        }
    } restore{this};
    const qz::repair::RebuildResult result = qz::repair::rebuildDatabase(DbName(), [this](int done, int total) {
        // The range starts at 0 while done counts from 1: with 5 tables it is 0 to 4, and done = 5
        // sets 4, the full bar. max keeps the upper end from going below 0 when there are no
        // tables.
        ProgressBar1->setRange(0, std::max(0, total - 1));
        ProgressBar1->setValue(done - 1);
        // Lets the window repaint during the long call. User input is held back, so a click cannot
        // start a second repair or close the window halfway.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const QStringList lines = FailureLines(result.tables, result.structureErrors, result.failures);
    // Done here already, ahead of the guard, so that the wait cursor does not lie over the windows
    // opened below.
    ResetScreenCursor();
    if (lines.isEmpty()) {
        ShowDone(QStringLiteral("数据库文件修复完成"));
        return;
    }
    // The unique_ptr deletes the window at the end of this call; with the parent alone it would
    // live as long as the repair window.
    std::unique_ptr<TErrorMsgForm> messages(TQZForm::Create<TErrorMsgForm>(this));
    for (const QString& line : lines)
        messages->AddLine(line);
    messages->raise();
    qz::ui::execModal(*messages);
}
