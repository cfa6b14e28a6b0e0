// The program's command line.
#include "QZStartupOptions.h"

#include <QCoreApplication>

#ifndef QZSELL_VERSION
// Turns the argument list into a StartupOptions value and supplies the help and version texts.
// ParseStartupOptions scans twice: first for --help and --version, then, when Qt's options are
// already gone, for --database. It opens nothing and prints nothing; a wrong argument comes back
// through refuse as Action::Error with a message.
#define QZSELL_VERSION "0"
#endif

namespace {

StartupOptions refuse(const QString& text)
{
    StartupOptions o;
    o.action = StartupOptions::Action::Error;
    o.error = text + QStringLiteral("\n运行 qzsell --help 查看用法。");
    return o;
}

} // namespace

StartupOptions ParseStartupOptions(const QStringList& arguments, bool qtOptionsRemoved)
{
    StartupOptions o;
    // A separate pass lets help win over a bad argument: "--foo --help" gives Help, not a refusal.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.action = StartupOptions::Action::Help;
            return o;
        }
        if (a == QLatin1String("--version")) {
            o.action = StartupOptions::Action::Version;
            return o;
        }
    }
    // In the raw list an unknown argument may still be one of Qt's own, so the strict pass must
    // wait.
    if (!qtOptionsRemoved)
        return o;
    const QString databaseOption = QStringLiteral("--database");
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        QString value;
        if (a == databaseOption) {
            if (i + 1 >= arguments.size())
                return refuse(QStringLiteral("参数 --database 后面缺少数据库文件名。"));
            // Consumes the value, so the loop does not read it as an unknown argument.
            value = arguments.at(++i);
        } else if (a.startsWith(databaseOption + QLatin1Char('='))) {
            // For "--database=/a/b.db" the option has 10 characters, so mid(11) gives "/a/b.db".
            value = a.mid(databaseOption.size() + 1);
        } else {
            return refuse(QStringLiteral("未知的参数：%1").arg(a));
        }
        if (value.trimmed().isEmpty())
            return refuse(QStringLiteral("参数 --database 的数据库文件名是空的。"));
        // A repeated --database overwrites the earlier value; the last one counts.
        o.database = value;
    }
    return o;
}

QString StartupHelpText()
{
    return QStringLiteral(
        "用法：qzsell [--database 数据库文件]\n"
        "晨帆dododazu 销售管理系统。\n"
        "\n"
        "  --database 文件  使用这个数据库文件；它必须已经存在并且是本程序的数据库\n"
        "  --help           显示本说明后退出\n"
        "  --version        显示版本后退出\n"
        "\n"
        "不给 --database 时使用环境变量 QZSELL_DATABASE，再不然使用设置文件中的数据库；\n"
        "第一次运行时在 ~/.local/share/qzsell/data/ 下建立默认数据库。\n"
        "设置文件是 ~/.config/qzsell/qzsell.ini（环境变量 QZSELL_SETTINGS 可指定另一个）。\n");
}

QString StartupVersionText() { return QStringLiteral("晨帆dododazu (qzsell) %1\n").arg(QLatin1String(QZSELL_VERSION)); }
