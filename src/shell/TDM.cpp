// The data module and the start-up decision on the database file.
#include "TDM.h"

#include "QZFun.h"
#include "QZSettings.h"

#include <QFileInfo>

#include <cstdio>

// Decides at creation whether the configured database may be used, and records the answer for the
// start-up. The TDM constructor runs DataModuleCreate, which gets the file from the alias and asks
// RefusalFor about it; a non-empty text is printed, shown and flagged in gAliasMissing. Nothing is
// connected at that point: ConnectMainDatabase is a separate, later call.
bool gAliasMissing = false;
TDM* DM = nullptr;

TDM::TDM(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DM"));
    // The first instance becomes DM, before the check runs, so code reached from the prompt
    // already finds it. A later instance leaves DM alone, and the destructor clears it only for
    // its owner.
    if (!DM)
        DM = this;
    DataModuleCreate();
}

TDM::~TDM()
{
    if (DM == this)
        DM = nullptr;
}

QString TDM::AliasMissingText()
{
    return QStringLiteral(
               "1.没有找到软件设置的数据库连接参数，如果操作系统是Window7 或 以上的操作系统，用鼠标右键点桌面软件图标，在弹出的菜单里点"
               "属性，点兼容方式，把 以管理员身份运行此软件 打勾,然后重新打开软件。")
        + QStringLiteral("\n\r")
        + QStringLiteral(
            "2.如果打勾后还提示此信息，或者是XP操作系统提示此信息，就要重新安装软件，如果有录入的数据，不要卸载和删除以前装的软件，换个盘"
            "重新安装，不要覆盖以前的软件，安装好后用最新的数据备份恢复数据");
}

QString TDM::RefusalFor(const QString& file)
{
    if (qz::Alias::isServer(file))
        return {}; // a server database: the connection says what is wrong
    const QString absolute = QFileInfo(file).absoluteFilePath();
    // Both sides are made absolute, so a relative path to the default file still counts as the
    // default.
    const bool isDefault = absolute == QFileInfo(qz::Alias::defaultDatabaseFile()).absoluteFilePath();
    const QString where = QStringLiteral("\n\n请检查命令行参数 --database、环境变量 QZSELL_DATABASE 或设置文件 %1 中的数据库路径。")
                              .arg(qz::Settings::filePath());
    switch (qz::Database::inspect(absolute)) {
    case qz::DatabaseFileKind::Program:
        return {};
    case qz::DatabaseFileKind::Missing:
    case qz::DatabaseFileKind::Empty:
        // An empty file is treated like a missing one: accepted at the default place, refused
        // elsewhere, so a mistyped --database path does not create a new database.
        if (isDefault)
            return {}; // the first run creates it
        return QStringLiteral("找不到数据库：%1\n程序只在第一次运行时建立默认数据库，不会建立其它位置的数据库。").arg(absolute) + where;
    case qz::DatabaseFileKind::NotADatabase:
        return QStringLiteral("数据库文件无法使用：%1\n这个文件不是数据库文件，或者已经损坏，或者没有读写权限。").arg(absolute) + where;
    case qz::DatabaseFileKind::ReadOnly:
        return QStringLiteral("数据库文件或它所在的文件夹不能写入：%1\n程序要在这个文件夹里写数据库和它的日志文件，请检查文件夹是否在只读的磁盘上或者没有写的权限。")
                   .arg(absolute)
            + where;
    // Leaves out the hint about checking the path, because the path is right and only space is
    // lacking.
    case qz::DatabaseFileKind::DiskFull:
        return QStringLiteral("数据库所在的磁盘已满：%1\n程序打开数据库时要在它的文件夹里写日志文件，请先释放磁盘空间再打开程序。"
                              "数据库文件没有损坏，不要用备份恢复它。")
            .arg(absolute);
    case qz::DatabaseFileKind::Unrelated:
        break;
    }
    return QStringLiteral("这个文件不是本程序的数据库：%1\n程序不会在其中建立数据表。").arg(absolute) + where;
}

void TDM::DataModuleCreate()
{
    refusal_.clear();
    const QString file = qz::Alias::databaseFile(AliasName);
    // An empty name means the alias is missing and has its own text; RefusalFor is asked only
    // about a real name.
    refusal_ = file.isEmpty() ? AliasMissingText() : RefusalFor(file);
    if (refusal_.isEmpty())
        return;
    gAliasMissing = true;
    std::fprintf(stderr, "qzsell: %s\n", refusal_.toLocal8Bit().constData());
    ShowPrompt(refusal_);
}

qz::Database& TDM::ConnectMainDatabase() { return qz::Database::openAlias(); }

bool TDM::Connected() const { return qz::Database::find(DatabaseName) != nullptr; }
