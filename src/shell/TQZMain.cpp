/*
 * Keeps a list of open child windows in step with a menu, and lets one instance per title and user
 * run. StartController makes this object the receiver of the child windows' notifications, which
 * customEvent matches to entries by window handle. RegisterChild adds entries; they leave through
 * removeEntry, either on a close notification or when ActivateChild or HandleMainClose finds the
 * window gone. The owner's close event passes through eventFilter, and a local socket lets a
 * second instance bring the owner forward.
 */
#include "TQZMain.h"

#include "QZSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

TQZMain::TQZMain(QWidget* owner)
    : QObject(owner), owner_(owner), hideType_(QZFormMessageType(kHideFormMessage())),
      showType_(QZFormMessageType(kShowFormMessage())), closeType_(QZFormMessageType(kCloseFormMessage()))
{
    if (owner) {
        // The QObject base has already put this object among the owner's children, so it has to be
        // left out of the search for an earlier controller.
        for (QObject* c : owner->children())
            if (c != this && qobject_cast<TQZMain*>(c))
                throw qz::Error(QStringLiteral("TQZMain"));
        owner->installEventFilter(this);
    }
    setObjectName(QStringLiteral("QZMain"));
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TQZMain::noteActive);
}

TQZMain::~TQZMain()
{
    // Another controller may have become the receiver since; its registration must survive this
    // destructor.
    if (TQZChild::MainReceiver() == this)
        TQZChild::SetMainReceiver(nullptr, nullptr);
    // The server goes before the lock. Once the lock is free a new instance may listen under the
    // same name, and closing the old server after that could take away the new one's socket.
    delete server_;
    if (lock_)
        lock_->unlock();
    delete lock_;
}

bool TQZMain::StartController(const QString& title)
{
    TQZChild::SetMainReceiver(this, owner_);
    return CheckSingleInstance(title);
}

// ====================================================================== rights

bool TQZMain::HasProgramRight(const QString& groupName, const QString& programName, const QString& userId) const
{
    const QString db = DataBaseName.isEmpty() ? DbName() : DataBaseName;
    return TQZChild::ReadRightsOn(db, groupName, programName, userId).Browse;
}

// ====================================================================== the child list

QAction* TQZMain::OpenWindowsItem() const
{
    if (!MainMenu)
        return nullptr;
    const QList<QAction*> items = MainMenu->actions();
    // The index counts from 0, so the default 5 needs at least six top-level actions. Callers take
    // null as "no menu" and go on with the list alone.
    if (MainMenuIndex < 0 || MainMenuIndex >= items.size())
        return nullptr;
    return items.at(MainMenuIndex);
}

QWidget* TQZMain::liveWindow(const ChildEntry& e) const
{
    // A hidden window does not count as live, even though its handle still resolves.
    if (QWidget* w = TQZChild::WindowOfHandle(e.Id); w && !w->isHidden())
        return w;
    // A window of the registered class still on screen counts as well.
    const QByteArray className = "T" + e.Name.toLatin1();
    // The entry name "SetAutoIDForm", for example, matches a visible top-level window whose class
    // is TSetAutoIDForm, whatever handle was registered.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->isHidden() && className == w->metaObject()->className())
            return w;
    return nullptr;
}

// Invalidates the iterator passed in, so callers either return at once or fetch the successor
// beforehand. Other entries keep their addresses, as std::list does not move its nodes.
void TQZMain::removeEntry(std::list<ChildEntry>::iterator it)
{
    if (it->MenuItem) {
        if (QAction* item = OpenWindowsItem(); item && item->menu())
            item->menu()->removeAction(it->MenuItem);
        delete it->MenuItem;
    }
    children_.erase(it);
}

void TQZMain::hideEmptyMenu()
{
    QAction* item = OpenWindowsItem();
    if (!item)
        return;
    if (!item->menu() || item->menu()->actions().isEmpty()) {
        // RegisterChild sets the text and visibility again with the next window.
        item->setText(QString());
        item->setVisible(false);
    }
}

ChildEntry* TQZMain::FindChildById(qint64 id)
{
    // Negative means no window: -1 is the default of ChildEntry::Id, and must not match an entry
    // that never got a handle.
    if (id < 0)
        return nullptr;
    for (ChildEntry& e : children_)
        if (e.Id == id)
            return &e;
    return nullptr;
}

ChildEntry* TQZMain::FindChildByName(const QString& name)
{
    // New entries go to the front, so with duplicate names the most recently registered one is
    // found.
    for (ChildEntry& e : children_)
        if (e.Name == name)
            return &e;
    return nullptr;
}

bool TQZMain::AnyChildVisible() const
{
    for (const ChildEntry& e : children_)
        if (e.Visible)
            return true;
    return false;
}

// Names and handles are not checked for duplicates. Without a usable menu position the entry is
// still listed, with a null MenuItem; the submenu is created for the first window that needs it.
void TQZMain::RegisterChild(const QString& name, qint64 id, std::function<void()> handler, const QString& caption)
{
    ChildEntry entry;
    entry.Id = id;
    entry.Name = name;
    if (QAction* item = OpenWindowsItem()) {
        item->setText(QStringLiteral("打开的窗口"));
        item->setVisible(true);
        QMenu* menu = item->menu();
        if (!menu) {
            menu = new QMenu(MainMenu);
            item->setMenu(menu);
        }
        entry.MenuItem = new QAction(caption, menu);
        if (handler)
            connect(entry.MenuItem, &QAction::triggered, this, [handler] { qz::guarded(handler); });
        menu->addAction(entry.MenuItem);
    }
    children_.push_front(std::move(entry));
}

// False tells the caller that no live window of that name was found. Only the newest entry of the
// name is looked at; if its window is gone, the entry is dropped on the way.
bool TQZMain::ActivateChild(const QString& name)
{
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->Name != name)
            continue;
        if (QWidget* w = liveWindow(*it)) {
            if (w->isMinimized()) {
                w->showNormal();
                // A window that names its restore position comes back there.
                if (TQZChild* child = TQZChild::Of(w); child && child->RestoreTop != 0)
                    w->move(w->x(), child->RestoreTop);
            }
            w->raise();
            w->activateWindow();
            return true;
        }
        removeEntry(it); // closed without its notification
        hideEmptyMenu();
        return false;
    }
    return false;
}

// ====================================================================== notifications

void TQZMain::customEvent(QEvent* event)
{
    // The three types are run-time values held in members, so they cannot be case labels. This
    // test is also what permits the cast to QZFormMessage below.
    const QEvent::Type t = event->type();
    if (t != hideType_ && t != showType_ && t != closeType_)
        return QObject::customEvent(event);
    const qint64 id = static_cast<QZFormMessage*>(event)->lParam;
    if (id < 0)
        return;
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->Id != id)
            continue;
        if (t == hideType_) {
            it->Visible = false;
        } else if (t == showType_) {
            it->Visible = true;
        } else {
            MaintenanceWindowOpen = false;
            // The entry must be gone before activateFront runs: that method accepts only windows
            // still in the list, so the closing window cannot be chosen again.
            removeEntry(it);
            hideEmptyMenu();
            activateFront();
        }
        return;
    }
}

void TQZMain::noteActive(QWindow* window)
{
    // Null arrives when the focus leaves the program; the order is kept for the return.
    if (!window)
        return;
    for (const ChildEntry& e : children_)
        if (QWidget* w = TQZChild::WindowOfHandle(e.Id); w && w->windowHandle() == window) {
            // Removing before prepending moves the window to the front without a duplicate: with
            // A, B in the list, activating B gives B, A. Windows that are not registered children
            // never get in.
            lastActive_.removeAll(w);
            lastActive_.prepend(w);
            return;
        }
}

void TQZMain::activateFront()
{
    // Keys the clerk gave another window of the program stay there.
    const QWidget* active = QApplication::activeWindow();
    if (active && active != owner_ && active->isVisible())
        return;
    // The QPointers turn null when their windows are destroyed; those are swept out here.
    lastActive_.removeAll(nullptr);
    QList<QPointer<QWidget>> candidates = lastActive_;
    // Recently active windows are tried first, then the registered ones from newest to oldest,
    // which covers children that never had the focus.
    for (const ChildEntry& e : children_)
        candidates.append(TQZChild::WindowOfHandle(e.Id));
    for (const QPointer<QWidget>& w : std::as_const(candidates))
        if (w && w->isVisible() && !w->isMinimized() && FindChildById(TQZChild::HandleOf(w))) {
            w->raise();
            w->activateWindow();
            return;
        }
}

// ====================================================================== closing the main window

bool TQZMain::HandleMainClose()
{
    for (auto it = children_.begin(); it != children_.end();) {
        // The successor is taken first because removeEntry erases the current node.
        auto next = std::next(it);
        if (!liveWindow(*it))
            removeEntry(it);
        it = next;
    }
    hideEmptyMenu();
    if (!children_.empty()) {
        ShowPromptFor(nullptr, QStringLiteral("请先关闭打开的全部子程序后,才能退出系统"));
        return false;
    }
    if (OnClose)
        qz::guarded(OnClose);
    return true;
}

bool TQZMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == owner_ && event->type() == QEvent::Close) {
        bool canClose = true;
        if (OnCloseQuery)
            qz::guarded([&] { OnCloseQuery(canClose); });
        // The order matters: when OnCloseQuery refuses, HandleMainClose is skipped, so neither its
        // message nor OnClose runs. Without a query handler canClose stays true.
        if (!canClose || !HandleMainClose()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ====================================================================== single instance

QString TQZMain::InstanceName(const QString& title)
{
    // The name carries the title and the user, hashed so it is a safe file name.
    const QByteArray key = ("QZ" + title).toUtf8() + '\0' + qgetenv("USER");
    // The zero byte separates title from user, so "ab" with "c" and "a" with "bc" give different
    // keys. The result is "QZ-" plus 20 hex digits, 23 characters for a title of any length.
    return QStringLiteral("QZ-") + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20));
}

bool TQZMain::CheckSingleInstance(const QString& title)
{
    const QString name = InstanceName(title);
    auto lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    lock->setStaleLockTime(0); // only a dead owner makes the lock stale
    if (lock->tryLock(0)) {
        // The lock is held until the destructor; in the refused case the unique_ptr disposes of
        // it.
        lock_ = lock.release();
        server_ = new QLocalServer;
        // Done only while holding the lock, so no running instance can own the name being removed.
        // If listen fails, this instance still runs but cannot be raised by a second one.
        QLocalServer::removeServer(name); // left by an instance that died
        if (server_->listen(name))
            connect(server_, &QLocalServer::newConnection, this, &TQZMain::onInstanceConnection);
        return true;
    }
    ShowPromptFor(nullptr, QStringLiteral("程序已经运行"));
    if (owner_)
        owner_->setWindowTitle(QString());
    QLocalSocket socket;
    socket.connectToServer(name);
    // The waits are blocking, at most two seconds each, so the request goes out without relying on
    // the event loop.
    if (socket.waitForConnected(2000)) {
        socket.write("raise\n");
        socket.flush();
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
    terminated_ = true;
    // QCoreApplication::exit has no effect before the event loop runs, so the call is queued for
    // its first turn.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    return false;
}

void TQZMain::onInstanceConnection()
{
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        auto read = [this, s] {
            if (s->readAll().contains("raise")) {
                raiseOwner();
                emit raisedByOtherInstance();
            }
        };
        connect(s, &QLocalSocket::readyRead, this, read);
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        // Data that came in before the connection to readyRead would raise no further signal, so
        // it is read directly.
        if (s->bytesAvailable() > 0)
            read();
    }
}

void TQZMain::raiseOwner()
{
    if (!owner_)
        return;
    if (owner_->isMinimized())
        owner_->showNormal();
    owner_->raise();
    owner_->activateWindow();
}

// ====================================================================== background picture

QString TQZMain::ReadBackgroundImage() const
{
    if (ImageFile.isEmpty())
        return {};
    if (!qz::Settings::writable()) {
        ShowPromptFor(nullptr, QStringLiteral("ZAZAVUDEVA键打开或建立错误"));
        return {};
    }
    // ImageFile is the settings key, not a path; the stored value is the path, and it is returned
    // only if that file exists.
    const QString path = qz::Settings::read(ImageFile);
    return !path.isEmpty() && QFile::exists(path) ? path : QString();
}
