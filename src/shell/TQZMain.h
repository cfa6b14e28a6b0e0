#pragma once
// The main-window controller: the list of open child windows with their
// "打开的窗口" menu entries, the child windows' hide/show/close notifications,
// the close refusal while a child window is open, the single-instance check
// and the browse-right look-up of the menu commands.
#include "TQZChild.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <list>

class QAction;
class QLocalServer;
class QLockFile;
class QMenuBar;
class QWidget;
class QWindow;

struct ChildEntry {
    qint64 Id = -1;       // the child window's handle
    bool Visible = true;  // shown, not minimised
    QString Name;         // the window class name without its leading "T"
    QAction* MenuItem = nullptr;
};

class TQZMain : public QObject {
    Q_OBJECT
public:
    // Throws qz::Error("TQZMain") when the owner already has one.
    explicit TQZMain(QWidget* owner);
    ~TQZMain() override;

    QString DataBaseName;
    QMenuBar* MainMenu = nullptr;
    int MainMenuIndex = 5;
    QString ImageFile = QStringLiteral("QZQSell");
    bool HideToolBar = false;
    bool IsHidePanel = false;
    // Set while the old-data deletion window is open; any close notification clears it.
    bool MaintenanceWindowOpen = false;

    // The main window's own handlers, called from the controller's hooks.
    std::function<void()> OnClose;
    std::function<void(bool& canClose)> OnCloseQuery;

    // Hooks the main window, becomes the receiver of the child windows'
    // notifications and runs the single-instance check with the title.
    // False when another instance runs (this one is asked to end).
    bool StartController(const QString& title);

    bool HasProgramRight(const QString& groupName, const QString& programName, const QString& userId) const;
    bool ActivateChild(const QString& name);
    void RegisterChild(const QString& name, qint64 id, std::function<void()> handler, const QString& caption);
    ChildEntry* FindChildById(qint64 id);
    ChildEntry* FindChildByName(const QString& name);
    bool AnyChildVisible() const;
    const std::list<ChildEntry>& Children() const { return children_; }
    bool ChildListEmpty() const { return children_.empty(); }

    // False when another instance holds the lock: the user is told
    // "程序已经运行", the running instance is raised and the application asked to quit.
    bool CheckSingleInstance(const QString& title);
    bool Terminated() const { return terminated_; }
    // The lock and server name used for a title (per user).
    static QString InstanceName(const QString& title);

    QString ReadBackgroundImage() const;
    QAction* OpenWindowsItem() const;

    // The close rule of the main window: false (after the message) while a
    // live child window is open; stale entries are dropped first.
    bool HandleMainClose();

signals:
    // The running instance was asked to come forward by a second one.
    void raisedByOtherInstance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    QWidget* liveWindow(const ChildEntry& e) const;
    void removeEntry(std::list<ChildEntry>::iterator it);
    void hideEmptyMenu();
    void raiseOwner();
    void onInstanceConnection();
    // The child windows in the order they were last active, and the one of
    // them that takes the keys when the window in front closes.
    void noteActive(QWindow* window);
    void activateFront();

    QPointer<QWidget> owner_;
    std::list<ChildEntry> children_; // newest first
    QList<QPointer<QWidget>> lastActive_; // the last active first
    QLockFile* lock_ = nullptr;
    QLocalServer* server_ = nullptr;
    bool terminated_ = false;
    QEvent::Type hideType_, showType_, closeType_;
};
