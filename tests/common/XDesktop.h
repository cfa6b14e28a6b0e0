#pragma once
// A throw-away X desktop for the tests that need a real window system: an
// Xvfb server at 1024 x 768, with the openbox window manager when asked, and
// a helper program run on it. What is missing on the machine is named, so
// that the test can skip with it.
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace qz::test {

class XDesktop {
public:
    explicit XDesktop(bool windowManager)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = windowManager ? QStandardPaths::findExecutable(QStringLiteral("openbox")) : QString();
        if (xvfb.isEmpty()) {
            missing_ = QStringLiteral("no Xvfb on this machine");
            return;
        }
        if (windowManager && openbox.isEmpty()) {
            missing_ = QStringLiteral("no openbox on this machine");
            return;
        }
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        // -displayfd: the server picks a free display and writes its number.
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
        if (!server_.waitForStarted(10000)) {
            missing_ = QStringLiteral("Xvfb did not start");
            return;
        }
        QByteArray display;
        while (!display.contains('\n') && server_.waitForReadyRead(10000))
            display += server_.readAllStandardOutput();
        display_ = QLatin1Char(':') + QString::fromLatin1(display.trimmed());
        if (display_.size() < 2) {
            missing_ = QStringLiteral("Xvfb named no display");
            return;
        }
        if (windowManager) {
            // Its own session manager and menus are of no use here; the
            // programs run wait until it manages the screen.
            wm_.setProcessEnvironment(environment());
            wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            wm_.setStandardOutputFile(QProcess::nullDevice());
            wm_.start(openbox, {QStringLiteral("--sm-disable")});
            if (!wm_.waitForStarted(10000))
                missing_ = QStringLiteral("openbox did not start");
        }
    }
    ~XDesktop()
    {
        for (QProcess* p : {&wm_, &server_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
    }
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Empty when the desktop runs; otherwise why not.
    QString missing() const { return missing_; }

    // What a program on this desktop needs: its display and Qt's X platform.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    struct Run {
        bool finished = false;
        int exitCode = -1;
        QString out, err;
    };
    // Runs a program on the desktop to its end (at most `timeoutMs`).
    Run run(const QString& program, const QStringList& arguments, int timeoutMs = 120000) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        Run r;
        r.finished = p.waitForFinished(timeoutMs);
        if (!r.finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        r.exitCode = p.exitCode();
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

private:
    QString missing_;
    QString display_;
    QProcess server_;
    QProcess wm_;
};

} // namespace qz::test
