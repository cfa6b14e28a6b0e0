#pragma once
// A throw-away X server (Xvfb, 1024 x 768) on a display of its own, with a
// window manager (openbox) on it when asked, for the tests that read back
// what a real window system is told or draws. Both stop with the object.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

namespace qz::test {

class XDisplay {
public:
    // What is not installed, for the test to skip with ("" when all is).
    static QString missing(bool windowManager)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return QStringLiteral("no Xvfb on this machine");
        if (windowManager && QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            return QStringLiteral("no openbox on this machine");
        return {};
    }

    // Starts the server (and the manager); false with error() when it cannot.
    bool start(bool windowManager)
    {
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        // -displayfd: the server picks a free display and writes its number.
        server_.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server_.waitForStarted(10000))
            return failed(QStringLiteral("Xvfb did not start"));
        QByteArray display;
        while (!display.contains('\n') && server_.waitForReadyRead(10000))
            display += server_.readAllStandardOutput();
        if (display.trimmed().isEmpty())
            return failed(QStringLiteral("Xvfb named no display"));
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (!windowManager)
            return true;
        manager_.setProcessEnvironment(env_);
        manager_.setStandardOutputFile(QProcess::nullDevice());
        manager_.setStandardErrorFile(QProcess::nullDevice());
        manager_.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {});
        return manager_.waitForStarted(10000) || failed(QStringLiteral("openbox did not start"));
    }

    // For a program run on the display: DISPLAY set, Qt on X11.
    const QProcessEnvironment& environment() const { return env_; }
    const QString& error() const { return error_; }

    ~XDisplay()
    {
        for (QProcess* p : {&manager_, &server_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                p->waitForFinished(10000);
            }
    }

private:
    bool failed(const QString& why)
    {
        error_ = why;
        return false;
    }
    QProcess server_, manager_;
    QProcessEnvironment env_;
    QString error_;
};

} // namespace qz::test
