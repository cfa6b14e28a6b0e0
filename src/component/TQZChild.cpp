/*
 * Gives one window its common behaviour: colours and fonts, focus moves by key, close checks,
 * placement in the main window and program rights. Start gives the window a handle and installs an
 * application-wide event filter, which feeds the show, state and key handlers. Notices to the main
 * window are posted as events that carry the handle, so SetMainReceiver must have run before any
 * of them can arrive. Handles, message types and the main window are shared by all instances.
 */
#include "TQZChild.h"

#include "QZFrameworkLinks.h"
#include "TQZDataSource.h"
#include "TQZEdit.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <cmath>

namespace {

// A static inside a function is built on first use, so the order in which source files initialise
// their globals does not matter.
QHash<QString, int>& messageTypes()
{
    static QHash<QString, int> types;
    return types;
}

// The guarded pointers turn null when a window is deleted, so an old handle finds null and not a
// dangling address.
QHash<qint64, QPointer<QWidget>>& handles()
{
    static QHash<qint64, QPointer<QWidget>> map;
    return map;
}

QPointer<QObject>& mainReceiver()
{
    static QPointer<QObject> r;
    return r;
}

QPointer<QWidget>& mainWindow()
{
    static QPointer<QWidget> w;
    return w;
}

// Rounding of the placement: halves go to the even neighbour.
int roundEven(double v) { return int(std::nearbyint(v)); }

bool isMemo(const QWidget* w)
{
    // The test by class name also recognises memo classes that derive from neither Qt text editor.
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
           || (w && (w->inherits("TQZDBMemo") || w->inherits("TDBMemo")));
}

// A QTreeView is an item view too and is excluded by name, so the Up and Down moves treat a tree
// as an ordinary control.
bool isGrid(const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w) && !qobject_cast<const QTreeView*>(w); }

bool isDataMemo(const QWidget* w)
{
    // A framework control is judged by its declared class alone; the class name is consulted only
    // for other widgets.
    if (auto* c = dynamic_cast<const IQZControl*>(w))
        return c->controlClass() == TQZControlClass::DBMemo;
    return w && w->inherits("TQZDBMemo");
}

// The framework control a focused widget belongs to (the widget or one of its parents).
template <class I> I* controlOf(QWidget* w, QWidget* window)
{
    // Stops below the window itself, so the window is never returned as the control.
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (auto* c = qobject_cast<I*>(p))
            return c;
    return nullptr;
}

void setBase(QWidget* w, qz::TColor c)
{
    // Starts from the widget's present palette, so its other colour roles are kept.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, qz::toQColor(c));
    w->setPalette(pal);
}

void applyFont(QWidget* w, bool keepSize)
{
    QFont f = QZWindowFont();
    // Taken from the widget before setFont replaces its font; only the size survives, the family
    // always changes.
    if (keepSize)
        f.setPointSizeF(w->font().pointSizeF());
    w->setFont(f);
}

} // namespace

QEvent::Type QZFormMessageType(const QString& name)
{
    // The first request for a name registers a type and later ones return the same number, so
    // sender and receiver agree by name alone.
    auto& types = messageTypes();
    auto it = types.constFind(name);
    if (it != types.constEnd())
        return QEvent::Type(*it);
    const int t = QEvent::registerEventType();
    types.insert(name, t);
    return QEvent::Type(t);
}

QFont QZWindowFont()
{
    QFont f;
    // Families are tried in this order, so the later ones serve systems that lack the first.
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
    f.setPointSize(9);
    return f;
}

// ====================================================================== creation

TQZChild::TQZChild(QWidget* owner) : QObject(owner), window_(owner)
{
    // This object is already among the owner's children here, hence the c != this test. A second
    // controller would handle every key and show event of the window twice.
    if (owner) {
        for (QObject* c : owner->children())
            if (c != this && qobject_cast<TQZChild*>(c))
                throw qz::Error(QStringLiteral("TQZChild控件只能有一个"));
    }
    setObjectName(QStringLiteral("QZChild"));
}

TQZChild::~TQZChild()
{
    // qApp is null once the application object is gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

TQZChild* TQZChild::Of(const QWidget* window)
{
    if (!window)
        return nullptr;
    // Looks at direct children only; a controller deeper in the widget tree is not found.
    for (QObject* c : window->children())
        if (auto* child = qobject_cast<TQZChild*>(c))
            return child;
    return nullptr;
}

qint64 TQZChild::HandleOf(QWidget* window)
{
    // The counter is raised before use, so the first handle is 1001. Numbers are not reused while
    // the program runs.
    static qint64 next = 1000;
    if (!window)
        return -1;
    // The handle is stored on the window itself, so asking again returns the same number.
    const QVariant v = window->property("qzHandle");
    if (v.isValid())
        return v.toLongLong();
    const qint64 h = ++next;
    window->setProperty("qzHandle", h);
    auto& map = handles();
    for (auto it = map.begin(); it != map.end();) // forget windows that are gone
        it = it->isNull() ? map.erase(it) : std::next(it);
    map.insert(h, window);
    return h;
}

QWidget* TQZChild::WindowOfHandle(qint64 handle)
{
    // Covers the -1 that stands for no window; an unknown handle gives null through the map's
    // default value.
    if (handle < 0)
        return nullptr;
    return handles().value(handle);
}

void TQZChild::SetMainReceiver(QObject* receiver, QWidget* main)
{
    mainReceiver() = receiver;
    mainWindow() = main;
}

QObject* TQZChild::MainReceiver() { return mainReceiver(); }
QWidget* TQZChild::MainWindow() { return mainWindow(); }

void TQZChild::Start()
{
    if (!window_)
        return;
    // Has to be set before anything is posted, since post drops messages while the handle is -1.
    // Calling Start again also gives a closed window its handle back.
    FormHandle = HandleOf(window_);
    // Register the three notifications (same types as the main window's).
    QZFormMessageType(kHideFormMessage());
    QZFormMessageType(kShowFormMessage());
    QZFormMessageType(kCloseFormMessage());
    if (!started_) {
        started_ = true;
        // Key preview: the keys of every control of the window; also the
        // window's own show and state events.
        qApp->installEventFilter(this);
    }
    // Outside the started_ test, so a repeated Start applies changed colours or a new database
    // name again.
    ApplyFormSettings(window_);
}

void TQZChild::post(const QString& message)
{
    // Without a receiver, or after the close notice, the message is dropped without an error.
    if (FormHandle == -1 || !mainReceiver())
        return;
    // The event queue takes ownership of the event. Delivery comes later from the event loop, when
    // the window may be gone, so the event carries a number and not a pointer.
    QCoreApplication::postEvent(mainReceiver(), new QZFormMessage(QZFormMessageType(message), FormHandle));
}

// ====================================================================== settings

void TQZChild::ApplyFormSettings(QWidget* form)
{
    // The widget branches below go from the special to the general, and each ends the pass for its
    // component, so a grid or tree is never also treated as an edit control. A component's tag
    // selects exceptions to the common look.
    const qz::TColor browse = Color, label = LabelColor, edit = EditColor, focus = ColorOnFocus;
    for (QObject* c : qz::componentsOf(form)) {
        const int tag = qz::tagOf(c);
        if (auto* q = qobject_cast<TQZQuery*>(c)) {
            q->SqlType = SqlType;
            q->ColorOnFocus = browse;
        }
        // An empty DataBaseName leaves each query with the database it already has.
        if (auto* q = qobject_cast<qz::Query*>(c))
            if (!DataBaseName.isEmpty())
                q->setDatabaseName(DataBaseName);
        if (auto* ds = qobject_cast<TQZDataSource*>(c)) {
            ds->BrowseColor = browse;
            ds->EditColor = edit;
        }
        auto* w = qobject_cast<QWidget*>(c);
        // Queries and data sources are finished at this point; what follows needs a widget.
        if (!w)
            continue;
        if (auto* grid = dynamic_cast<IQZGrid*>(c)) {
            // A grid component may wrap the view it shows; colour, cursor and font belong on that
            // inner view if there is one.
            QWidget* gw = grid->gridWidget() ? grid->gridWidget() : w;
            setBase(gw, browse);
            gw->setCursor(Qt::PointingHandCursor);
            const bool layoutGrid = c->inherits("TQZNDBGrid");
            // Tag 100 selects whole rows and any other tag single cells. A TQZNDBGrid keeps its
            // own selection mode and, with tag 100, its own font as well.
            if (auto* view = qobject_cast<QAbstractItemView*>(gw); view && !layoutGrid)
                view->setSelectionBehavior(tag == 100 ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
            if (!layoutGrid || tag != 100)
                applyFont(gw, false);
            continue;
        }
        if (qobject_cast<QTreeView*>(w)) {
            setBase(w, browse);
            applyFont(w, false);
            continue;
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Tag 0 takes the whole window font and tag 10 all but the size; labels with other
            // tags keep their font.
            if (tag == 0)
                applyFont(l, false);
            else if (tag == 10)
                applyFont(l, true);
            continue;
        }
        auto* control = dynamic_cast<IQZControl*>(c);
        if (!control)
            continue;
        const bool keepSize = tag == 10;
        switch (control->controlClass()) {
        case TQZControlClass::Edit:
        case TQZControlClass::ComboEdit:
        case TQZControlClass::LComboEdit:
        case TQZControlClass::ComboBox:
            // The browse colours are set first and then overridden by tag. Tag 3 gives the label
            // colour, except on a ComboBox; tag 100 gives the edit colour, with ColorOnFocus while
            // focused.
            control->SetFocusColor(browse);
            control->SetOwnColor(browse);
            if (tag == 3 && control->controlClass() != TQZControlClass::ComboBox) {
                control->SetFocusColor(label);
                control->SetOwnColor(label);
                control->SetColor(label);
            } else {
                control->SetColor(browse);
            }
            if (tag == 100) {
                control->SetFocusColor(focus);
                control->SetOwnColor(edit);
                control->SetColor(edit);
            }
            applyFont(w, keepSize);
            break;
        case TQZControlClass::DBEdit:
        case TQZControlClass::DBMemo:
            control->SetFocusColor(browse);
            control->SetOwnColor(browse);
            if (tag == 3) {
                control->SetFocusColor(label);
                control->SetOwnColor(label);
                control->SetColor(label);
            } else {
                control->SetColor(browse);
            }
            // With tag 10, a DBEdit changes its font but keeps its size, while a DBMemo keeps its
            // font entirely.
            if (control->controlClass() == TQZControlClass::DBEdit)
                applyFont(w, keepSize);
            else if (!keepSize)
                applyFont(w, false);
            break;
        case TQZControlClass::DBComboEdit:
        case TQZControlClass::LDBComboEdit:
        case TQZControlClass::DBComboBox:
        case TQZControlClass::LookupListBox:
        case TQZControlClass::LookupComboBox:
            // Tags have no effect on these classes: they always get the browse colour and the full
            // window font.
            control->SetFocusColor(browse);
            control->SetOwnColor(browse);
            control->SetColor(browse);
            applyFont(w, false);
            break;
        case TQZControlClass::ListBox:
            break;
        }
    }
}

// ====================================================================== keys

bool TQZChild::HandleKeyDown(QWidget* focused, int key, Qt::KeyboardModifiers mods)
{
    // Becomes true when the key has been used up; eventFilter returns it, and Qt then does not
    // deliver the key to the control.
    bool consumed = false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Alt+Down is the focused button edit's click key, never a move.
    const bool down = key == Qt::Key_Down && !(mods & Qt::AltModifier);
    if (EnterMove && Options != 0 && focused && window_) {
        // Each direction has its own bit in Options, so Enter can move the focus while the arrow
        // keys do not, and the other way round.
        if ((down && (Options & moUpDn)) || (enter && (Options & moEnter))) {
            if (down && (isGrid(focused) || isMemo(focused))) {
                // rows and lines move inside the control
            } else {
                // Only Enter offers the key to the edit's select handler. If RaiseSelect returns
                // true, the focus stays; otherwise Enter moves on as usual.
                auto* edit = enter ? controlOf<TQZEdit>(focused, window_) : nullptr;
                if (edit && edit->OnSelect && edit->RaiseSelect()) {
                    // Enter stays with a data memo, which needs it for a new line.
                    consumed = true;
                } else if (!isDataMemo(focused)) {
                    // The focus chain is a ring, so the walk ends at the starting control when
                    // nothing else qualifies. Disabled, hidden and non-Tab widgets are passed
                    // over, as are those of other windows.
                    QWidget* next = focused->nextInFocusChain();
                    while (next && next != focused) {
                        if (next->window() == window_ && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
                            && next->isVisibleTo(window_))
                            break;
                        next = next->nextInFocusChain();
                    }
                    if (next && next != focused) {
                        next->setFocus(Qt::TabFocusReason);
                        consumed = true; // Enter must not also press the default button
                    }
                }
            }
        } else if (key == Qt::Key_Up && (Options & moUpDn)) {
            // Up is left to grids and memos, which use it to move between rows or lines.
            if (!isGrid(focused) && !isMemo(focused)) {
                QWidget* prev = focused->previousInFocusChain();
                while (prev && prev != focused) {
                    // The window itself is part of the chain and is passed over too, so the focus
                    // lands on a control.
                    if (prev->window() == window_ && (prev->focusPolicy() & Qt::TabFocus) && prev->isEnabled()
                        && prev->isVisibleTo(window_) && prev != window_)
                        break;
                    prev = prev->previousInFocusChain();
                }
                if (prev && prev != focused) {
                    prev->setFocus(Qt::BacktabFocusReason);
                    consumed = true;
                }
            }
        }
    }
    // Runs even after a focus move, so the handler may find the focus already on the next control.
    // It gets a copy of the key and sets it to 0 to use the key up.
    if (OnKeyDown) {
        int k = key;
        OnKeyDown(k, mods);
        if (k == 0)
            consumed = true;
    }
    return consumed;
}

// ====================================================================== close, destroy, show

void TQZChild::HandleCloseQuery(bool& canClose)
{
    // Three stages, each able to stop the close: unfinished edits, the window's own handler, and
    // only then the notice to the main window.
    canClose = true;
    if (window_) {
        for (QObject* c : qz::componentsOf(window_)) {
            auto* ds = qobject_cast<qz::DataSet*>(c);
            if (!ds)
                continue;
            // A dataset with a tag other than 0 may be left in edit state; the first one with tag
            // 0 that is editing ends the check after one prompt.
            if (ds->tag() == 0 && ds->editing()) {
                ShowPrompt(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
                canClose = false;
                return;
            }
        }
    }
    if (OnCloseQuery) {
        OnCloseQuery(canClose);
        if (!canClose)
            return;
    }
    if (FormHandle != -1) {
        // Posted before the handle is cleared, because post ignores a handle of -1. Clearing it
        // keeps a second close query from sending the notice again.
        post(kCloseFormMessage());
        FormHandle = -1;
    }
}

void TQZChild::HandleDestroy()
{
    if (destroyed_)
        return;
    // Set before the work starts, so a nested call during the clean-up returns at once.
    destroyed_ = true;
    if (window_) {
        for (QObject* c : qz::componentsOf(window_)) {
            if (auto* ds = qobject_cast<qz::DataSet*>(c)) {
                // An error while closing one dataset is swallowed so that the remaining datasets
                // and grid layouts still get their turn.
                try {
                    ds->close();
                } catch (...) {
                }
            }
            if (auto* grid = qobject_cast<TQZNDBGrid*>(c))
                qz::guarded([grid] { grid->SaveLayout(); });
        }
    }
    // Comes last, so the handler finds the window's datasets already closed.
    if (OnDestroy)
        qz::guarded(OnDestroy);
}

void TQZChild::HandleShow()
{
    // OnShow fires for the first show only; hiding the window and showing it again does not repeat
    // it.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (OnShow)
        qz::guarded(OnShow);
}

void TQZChild::HandleWindowState(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    // Going from minimised to normal counts as restored. Going from minimised to maximised does
    // not, yet it still sends the show message below.
    const bool minimised = newState & Qt::WindowMinimized;
    const bool restored = (oldState & (Qt::WindowMinimized | Qt::WindowMaximized)) && !minimised
                          && !(newState & Qt::WindowMaximized);
    // Only the vertical position is forced; x stays as the user left it.
    if (RestoreTop != 0 && restored && window_)
        window_->move(window_->x(), RestoreTop);
    if (RestoreTop == 0 && FormHandle == -1)
        return;
    if (minimised) {
        // With MainMenuChange set, minimising this window brings back the main window's tool bars
        // and its MainPanel.
        if (MainMenuChange && mainWindow()) {
            for (QObject* c : qz::componentsOf(mainWindow()))
                if (auto* bar = qobject_cast<QToolBar*>(c))
                    bar->setVisible(true);
            if (auto* panel = qobject_cast<QWidget*>(qz::findComponent(mainWindow(), QStringLiteral("MainPanel"))))
                panel->setVisible(true);
        }
        post(kHideFormMessage());
    } else if (restored || (newState & Qt::WindowMaximized)) {
        post(kShowFormMessage());
    }
}

bool TQZChild::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets an event go on to its target; a key press that was used up is the one
    // case that returns true.
    if (!window_)
        return false;
    if (pending_ && event->type() == QEvent::Expose && watched == window_->windowHandle()
        && window_->windowHandle()->isExposed()) {
        // Its frame is known now; placed after the expose is handled.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // exchange empties pending_ before placing, so if several expose events queued
                // this call, only the first one places the window.
                if (const std::optional<Placement> p = std::exchange(pending_, std::nullopt); p && window_ && window_->isVisible())
                    PlaceFrame(p->area, p->at);
            },
            Qt::QueuedConnection);
    }
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Show:
            HandleShow();
            break;
        case QEvent::WindowStateChange:
            // TQZBaseForm sets this flag in FormCreate and clears it in FormClose, so state
            // changes of a closed window send nothing.
            if (MessagesHooked)
                HandleWindowState(static_cast<QWindowStateChangeEvent*>(event)->oldState(), window_->windowState());
            break;
        default:
            break;
        }
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The filter sees the keys of the whole application, so those of other windows are sorted out
    // here.
    if (!w || w->window() != window_)
        return false;
    // Each key once: at the control that has the focus (later deliveries are
    // the propagation to its parents), or at the window when nothing has it.
    QWidget* current = window_->focusWidget();
    if (current ? w != current : w != window_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    bool consumed = false;
    // Without a focused control, the window itself stands in as the starting point for the focus
    // walk.
    qz::guarded([&] { consumed = HandleKeyDown(current ? current : window_.data(), key->key(), key->modifiers()); });
    return consumed;
}

// ====================================================================== placement

QRect TQZChild::ClientAreaOf(const QWidget* window)
{
    // The empty rectangle makes MainClientArea fall back to the screen when no main window is set.
    if (!window)
        return {};
    // A main window's own client area lies below its menu and tool bars.
    const auto* main = qobject_cast<const QMainWindow*>(window);
    const QWidget* client = main && main->centralWidget() ? main->centralWidget() : window;
    QRect area(client->mapToGlobal(QPoint(0, 0)), client->size());
    // Cuts off parts that lie outside the screen or under a task bar, so windows are not centred
    // on space the user cannot see.
    if (const QScreen* screen = window->screen())
        area &= screen->availableGeometry();
    return area;
}

QRect TQZChild::MainClientArea()
{
    const QRect area = ClientAreaOf(mainWindow());
    if (!area.isEmpty())
        return area;
    // Used when the main window is missing or its visible area is empty; the fixed size remains
    // for the case without a screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

qint64 TQZChild::ShowInMainWindow(int showMode)
{
    // Zero means nothing was shown; real handles start above 1000, so the two cannot be confused.
    if (!window_)
        return 0;
    try {
        const qint64 result = HandleOf(window_);
        // Sent before the visibility test, so the main window is also told about a window that is
        // already open.
        post(kShowFormMessage());
        // A window shown already (brought to the front again) stays where the clerk moved it.
        if (window_->isVisible())
            return result;
        const QRect area = MainClientArea();
        // Slightly below the middle, but at most 90 from the top. In an area 1000 high, a window
        // of 900 gets 55, while one of 700 would get 155 and is held at 90. A negative result for
        // a taller window is corrected in FitFrame.
        int top = roundEven((area.height() - window_->height()) / 2.0 + 5);
        if (top > 90)
            top = 90;
        int left = roundEven((area.width() - window_->width()) / 2.0 - 1);
        if (left < 2)
            left = 2;
        // Tag 10 asks for a point just outside the corner, which FitFrame pulls back to the corner
        // itself.
        const QPoint at = area.topLeft() + (qz::tagOf(window_) == 10 ? QPoint(-4, -4) : QPoint(left, top));
        const bool onTop = window_->windowFlags() & Qt::WindowStaysOnTopHint;
        // Done while the window is still hidden, because changing a window flag hides a visible
        // window. Mode 1, NotTopShow or an existing flag skips it.
        if (showMode != 1 && !NotTopShow && !onTop)
            window_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // Placed before it is shown, so that it appears there; again once its frame is known.
        PlaceFrame(area, at);
        window_->show();
        // Showing runs the OnShow handler, which may have hidden the window again.
        if (window_->isVisible())
            PlaceFrame(area, at);
        return result;
    } catch (...) {
        // Takes back the show notice sent above, so the main window does not keep an entry for a
        // window that failed to open.
        post(kCloseFormMessage());
        return 0;
    }
}

QRect TQZChild::FitFrame(const QRect& area, const QMargins& decoration, const QPoint& at, const QSize& client,
                        const QSize& minimum)
{
    // In an area of 1024 by 768 at 0,0 with margins of 8, 30, 8 and 8, a client of 1200 by 700
    // shrinks to 1008 by 700, which makes a frame of 1024 by 738. Asked for at 2,90 it lands at
    // 0,30, the last place where it fits.
    const int dw = decoration.left() + decoration.right();
    const int dh = decoration.top() + decoration.bottom();
    // The minimum size is applied last, so it wins over the area and the frame may then be larger
    // than the area.
    const QSize size(std::max(minimum.width(), std::min(client.width(), area.width() - dw)),
                     std::max(minimum.height(), std::min(client.height(), area.height() - dh)));
    const QSize frame = size + QSize(dw, dh);
    // A frame larger than the area keeps its title bar on the screen.
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height()));
    return {QPoint(x, y), frame};
}

QMargins TQZChild::Decoration(const QWidget* window, bool guess)
{
    const auto of = [](const QWidget* w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    const QMargins own = of(window);
    // With guess false, the plain measurement is returned even when it is empty; PlaceFrame uses
    // that to tell a real frame from a borrowed one.
    if (!own.isNull() || !guess)
        return own;
    // A frame not drawn yet (the window manager adds it after the show) is
    // taken to be that of another plain window shown, else the main window's.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) && !of(w).isNull())
            return of(w);
    return mainWindow() && mainWindow() != window ? of(mainWindow()) : own;
}

void TQZChild::PlaceFrame(const QRect& area, const QPoint& at)
{
    if (!window_)
        return;
    const QMargins decoration = Decoration(window_);
    const QRect frame = FitFrame(area, decoration, at, window_->size(), window_->minimumSize());
    // FitFrame returns the outer size while resize takes the inner one, so the margins come off
    // again.
    const QSize client = frame.size().shrunkBy(decoration);
    if (client != window_->size()) {
        if (window_->minimumSize() == window_->maximumSize())
            window_->setFixedSize(client);
        else
            window_->resize(client);
    }
    // For a top-level window, move sets the corner of the frame and not that of the client area,
    // which matches the frame computed above.
    window_->move(frame.topLeft());
    // Until the window manager has framed the window its frame is a guess:
    // placed once more when the window first appears.
    const QWindow* native = window_->windowHandle();
    // If the margins used are the window's own, or it is on screen already, the placement is
    // final. Otherwise it is remembered, and eventFilter repeats it at the first expose.
    if (decoration == Decoration(window_, false) || (native && native->isExposed()))
        pending_.reset();
    else
        pending_ = Placement{area, at};
}

// ====================================================================== rights

QString TQZChild::RightColumn(int kind)
{
    // The position in this list is the kind, from 0 for adding to 6 for currency, so the order
    // must not change.
    static const char* const columns[] = {"ADD_RIGHT",   "EDIT_RIGHT",   "DElETE_RIGHT",  "BROWSE_RIGHT",
                                          "PRINT_RIGHT", "VERIFY_RIGHT", "CURRENCY_RIGHT"};
    // The name is pasted into SQL text, where a column cannot be a bound parameter; the range
    // check ensures that only names from the list get there.
    if (kind < 0 || kind > 6)
        throw qz::Error(QStringLiteral("Invalid right kind %1").arg(kind));
    return QString::fromLatin1(columns[kind]);
}

TRightFlags TQZChild::ReadRightsOn(const QString& db, const QString& groupName, const QString& programName,
                                   const QString& userId)
{
    // The lookup goes in three steps: group name to group id, program name within that group to
    // program id, then the user's row for both ids.
    TRightFlags r;
    try {
        const qint64 groupId = qint64(SqlNumber(
            db, QStringLiteral("SELECT COMPOSE_ID FROM SYS_COMPOSE_TABLE WHERE COMPOSE_NAME = :COMPOSE_NAME"),
            {{QStringLiteral("COMPOSE_NAME"), groupName}}));
        const qint64 programId = qint64(SqlNumber(db,
                                                  QStringLiteral("SELECT PROGRAM_ID FROM SYS_PROGRAM_TABLE WHERE "
                                                                 "PROGRAM_NAME = :PROGRAM_NAME AND COMPOSE_ID = :COMPOSE_ID"),
                                                  {{QStringLiteral("PROGRAM_NAME"), programName},
                                                   {QStringLiteral("COMPOSE_ID"), groupId}}));
        auto q = OpenSql(db,
                         QStringLiteral("SELECT ADD_RIGHT, EDIT_RIGHT, DELETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, "
                                        "VERIFY_RIGHT, CURRENCY_RIGHT FROM SYS_RIGHT_TABLE WHERE COMPOSE_ID = :COMPOSE_ID "
                                        "AND PROGRAM_ID = :PROGRAM_ID AND USE_ID = :USE_ID"),
                         {{QStringLiteral("COMPOSE_ID"), groupId},
                          {QStringLiteral("PROGRAM_ID"), programId},
                          {QStringLiteral("USE_ID"), userId}});
        // Without a row for this user, Found is never set, so a caller can tell a missing entry
        // from one that refuses everything.
        if (q->isEmpty())
            return r;
        q->first();
        const QString yes = QStringLiteral("是");
        // The pointers stand in the order of the SELECT columns; a new right needs a place in both
        // lists and a higher loop limit.
        bool* flags[] = {&r.Add, &r.Edit, &r.Delete, &r.Browse, &r.Print, &r.Verify, &r.Currency};
        // Only the exact text grants a right; any other content leaves the flag false.
        for (int i = 0; i < 7; ++i)
            *flags[i] = q->field(i)->asString() == yes;
        // Set after all seven flags have been read. If a read throws earlier, the handler below
        // returns fresh flags, so a half-filled set never gets out.
        r.Found = true;
    } catch (const qz::Error&) {
        // A catalogue that cannot be read grants nothing.
        return TRightFlags{};
    }
    return r;
}

TRightFlags TQZChild::ReadRights(const QString& groupName, const QString& programName, const QString& userId) const
{
    return ReadRightsOn(db(), groupName, programName, userId);
}

QString TQZChild::ReadRight(const QString& userId, int groupId, int programId, int kind) const
{
    const QVariant v = SqlArray(db(),
                                QStringLiteral("SELECT ") + RightColumn(kind)
                                    + QStringLiteral(" FROM SYS_RIGHT_TABLE WHERE USE_ID = :USE_ID AND COMPOSE_ID = "
                                                     ":COMPOSE_ID AND PROGRAM_ID = :PROGRAM_ID"),
                                {{QStringLiteral("USE_ID"), userId},
                                 {QStringLiteral("COMPOSE_ID"), groupId},
                                 {QStringLiteral("PROGRAM_ID"), programId}});
    const QString text = v.isNull() ? QString() : v.toString();
    // A null or empty value is reported as a refusal, so callers always get a text to compare.
    return text.isEmpty() ? QStringLiteral("否") : text;
}

void TQZChild::WriteRight(const QString& userId, int groupId, int programId, int kind, const QString& value) const
{
    // Resolved first, so an invalid kind throws before the transaction is opened.
    const QString column = RightColumn(kind);
    const qz::Params keys{{QStringLiteral("USE_ID"), userId},
                          {QStringLiteral("COMPOSE_ID"), groupId},
                          {QStringLiteral("PROGRAM_ID"), programId}};
    // Both statements below use this one set: the three keys and the value.
    qz::Params withValue = keys;
    withValue.insert(QStringLiteral("VALUE"), value);
    qz::Database& database = qz::Database::get(db());
    qz::Transaction tx(database);
    // The count of changed rows tells whether the user already has an entry for this program.
    const int updated = database.exec(QStringLiteral("UPDATE SYS_RIGHT_TABLE SET ") + column
                                          + QStringLiteral(" = :VALUE WHERE USE_ID = :USE_ID AND COMPOSE_ID = :COMPOSE_ID "
                                                           "AND PROGRAM_ID = :PROGRAM_ID"),
                                      withValue);
    // The new row names only the keys and this one right; the other right columns are left to the
    // table's defaults.
    if (updated == 0)
        database.exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ") + column
                          + QStringLiteral(") VALUES (:USE_ID, :COMPOSE_ID, :PROGRAM_ID, :VALUE)"),
                      withValue);
    // Reached only when the update, and the insert if there was one, went through without an
    // exception.
    tx.commit();
}
