#pragma once
// The per-window controller: pushes the program-wide settings into the
// window's components, moves the focus with Enter/Up/Down, refuses to close
// while a data set holds unsaved changes, runs the window's show handler once,
// places the window in the main window and posts the hide/show/close
// notifications to the main-window controller. Also the rights look-ups.
#include "QZComponent.h"
#include "QZFun.h"
#include "QZRights.h"

#include <QEvent>
#include <QFont>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The notifications a child window posts to the main-window controller.
// Each name is registered once, so both sides get the same event type.
QEvent::Type QZFormMessageType(const QString& name);
inline QString kHideFormMessage() { return QStringLiteral("TQZHideFormMessage"); }
inline QString kShowFormMessage() { return QStringLiteral("TQZShowFormMessage"); }
inline QString kCloseFormMessage() { return QStringLiteral("TQZCloseFormMessage"); }

class QZFormMessage : public QEvent {
public:
    QZFormMessage(QEvent::Type type, qint64 handle) : QEvent(type), lParam(handle) {}
    qint64 wParam = 0;
    qint64 lParam;
};

// The program's window font ("宋体" 9 pt, falling back to an installed CJK font).
QFont QZWindowFont();

class TQZChild : public QObject {
    Q_OBJECT
public:
    enum MoveOption { moEnter = 1, moUpDn = 2 };

    // Throws qz::Error("TQZChild控件只能有一个") when the window already has one.
    explicit TQZChild(QWidget* owner);
    ~TQZChild() override;

    // ---- properties
    bool EnterMove = true;
    int Options = moEnter | moUpDn;
    bool NotTopShow = false;
    bool MainMenuChange = false;
    QString DataBaseName;
    qz::TColor Color = gBrowseColor;
    qz::TColor LabelColor = gLabelColor;
    qz::TColor EditColor = gEditColor;
    qz::TColor ColorOnFocus = gFocusColor;
    QString Language;
    TSqlType SqlType = TSqlType::urStandard;

    // ---- public fields
    qint64 FormHandle = -1;
    int RestoreTop = 0;
    // Window-state changes (minimise, restore) reach HandleWindowState only
    // while this is on; the list and statistics bases switch it on.
    bool MessagesHooked = false;

    // The window's own handlers, called from the controller's hooks.
    std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void()> OnDestroy;
    std::function<void()> OnShow;

    QWidget* window() const { return window_; }
    bool ShownOnce() const { return shownOnce_; }

    void Start();
    void ApplyFormSettings(QWidget* form);

    TRightFlags ReadRights(const QString& groupName, const QString& programName, const QString& userId) const;
    QString ReadRight(const QString& userId, int groupId, int programId, int kind) const;
    void WriteRight(const QString& userId, int groupId, int programId, int kind, const QString& value) const;

    // Places the window in the main window's client area and shows it; one
    // shown already is only brought to the front. Returns its handle, 0 when
    // showing failed (the close notification is posted then).
    qint64 ShowInMainWindow(int showMode);
    // Moves the window's frame to `at`, fitted inside `area` (a window too
    // large for it shrinks, never below its minimum); once more when the
    // window manager has framed the window, if it had not yet.
    void PlaceFrame(const QRect& area, const QPoint& at);
    // A window's client area on the screen: for a main window the part below
    // its menu and tool bars and above its status bar, where its child windows
    // stand; within the screen's available area.
    static QRect ClientAreaOf(const QWidget* window);
    // The main window's client area; the screen's available area without one.
    static QRect MainClientArea();
    // The window's frame around its client area; while it has none yet,
    // another shown window's (the main window's at last) when `guess`.
    static QMargins Decoration(const QWidget* window, bool guess = true);
    // The frame of a window wanted with its frame's top left at `at` and this
    // client size, kept inside the screen area: a window too large for it
    // shrinks (never below its minimum), then moves in.
    static QRect FitFrame(const QRect& area, const QMargins& decoration, const QPoint& at, const QSize& client,
                          const QSize& minimum);

    // ---- hooks (the base forms call them; an event filter calls the rest)
    bool HandleKeyDown(QWidget* focused, int key, Qt::KeyboardModifiers mods);
    void HandleCloseQuery(bool& canClose);
    void HandleDestroy();
    void HandleShow();
    void HandleWindowState(Qt::WindowStates oldState, Qt::WindowStates newState);

    // The receiver of the notifications (the main-window controller) and its window.
    static void SetMainReceiver(QObject* receiver, QWidget* mainWindow);
    static QObject* MainReceiver();
    static QWidget* MainWindow();
    // The window a handle names; null when it is gone.
    static QWidget* WindowOfHandle(qint64 handle);
    static qint64 HandleOf(QWidget* window);
    static TQZChild* Of(const QWidget* window);

    // The rights look-ups, on a named database (one place for the rule).
    static TRightFlags ReadRightsOn(const QString& db, const QString& groupName, const QString& programName,
                                    const QString& userId);
    static QString RightColumn(int kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void post(const QString& message);
    QString db() const { return DataBaseName.isEmpty() ? DbName() : DataBaseName; }

    struct Placement {
        QRect area;
        QPoint at;
    };
    QPointer<QWidget> window_;
    std::optional<Placement> pending_; // placed again once framed
    bool started_ = false;
    bool shownOnce_ = false;
    bool destroyed_ = false;
};
