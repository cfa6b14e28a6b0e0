#pragma once
// The main window: the menu with every program of the system, the tool bar,
// the three picture pages, the status bar with the date, the settings loaded
// at creation and the one dispatch that opens a child window after its
// browse right, or brings an open one back. A menu entry whose window is not
// registered (not built) is present and disabled.
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class TQZButton;
class TQZForm;
class TQZMain;
class QDialog;
class TAboutForm;

// How a menu entry opens its window.
enum class TMenuKind {
    Submenu,
    Child,         // OpenChildWindow with the browse right of its program
    ChildAdmin,    // for administrators only (users)
    ChildNoRight,  // no right checked (password change)
    Deletion,      // the old-data deletion window (maintenance rules)
    Backup,        // free desk and the backup right, then the command
    Restore,       // administrators, free desk, then the command
    ModalAdmin,    // free desk, administrators: a modal window (numbering)
    Modal,         // free desk: a modal window
    Repair,        // administrators, a free desk or beside the deletion window: table repair
    Exit,
    Help,
    About,
    OpenWindows,   // the controller's list of open windows
};

struct TMainMenuEntry {
    QString item;      // component name (N99, USERMENU, ...)
    QString caption;
    QString parent;    // the submenu; empty for the top-level items
    TMenuKind kind;
    QString className; // the window class (or command) it opens
    QString group;     // program group and program of the browse right
    QString program;
    bool bar = false;  // the window receives the main tool bar and menu
    int tag = 0;       // menu locking while certain windows are open
    QString refusal;   // the program named by the refusal prompt, when not `program`
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Creates the window hidden and runs FormCreate.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    using WindowFactory = std::function<TQZForm*(QWidget* owner)>;
    using Command = std::function<void()>;
    // The subsystem that builds a window registers it under its class name
    // ("TClientForm"); its menu entry is enabled from then on.
    static void RegisterWindowClass(const QString& className, WindowFactory factory);
    static void RegisterCommand(const QString& name, Command command);
    static void UnregisterAll();
    // A new window of a registered class; null while the class is not built.
    static TQZForm* CreateRegistered(const QString& className, QWidget* owner);

    static const std::vector<TMainMenuEntry>& MenuEntries();
    // The registration key of a window class: its name without the leading "T".
    static QString ChildKey(const QString& className);
    // "您没有在程序"P"中的权限".
    static QString RefusalPrompt(const QString& program);
    // The manual opened by the help command.
    static QString HelpFilePath();

    QAction* Item(const QString& name) const;
    bool Built(const TMainMenuEntry& e) const;
    // The window kept for a class (the last one created), null when gone.
    QWidget* KeptWindow(const QString& className) const;

    // ---- components
    QWidget* Panel1;
    QLabel* Image1;
    QWidget* Panel5;
    QWidget* Panel3;
    TQZButton* QZButton1;
    TQZButton* QZButton2;
    TQZButton* QZButton3;
    QWidget* PanelMain;
    QWidget* PanelShow;
    QWidget* PanelSell;
    QWidget* PanelReport;
    QWidget* PanelBase;
    QToolBar* ToolBar1;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QTimer* Timer;
    QMenuBar* MainMenu;
    TQZMain* QZMain;
    TAboutForm* AboutForm = nullptr;
    QDialog* HelpWindow = nullptr; // the manual, made on the first F1

    // ---- handlers
    void FormCreate();
    void FormShow();
    void TimerTimer();
    void LayoutPanels();
    void ShowPage(int n);
    int CurrentPage() const { return page_; }
    bool CheckCanOpenWindow();
    void RunEntry(const TMainMenuEntry& e, QAction* invoker);
    // The dispatch of a child window: the maintenance rule, an open window
    // brought back, the browse right (when checked), then a new window.
    void OpenChildWindow(const TMainMenuEntry& e, QAction* invoker, bool checkRight);
    bool BringBack(const TMainMenuEntry& e);
    // `prepare`, when given, sets the new window up before it is shown, and
    // the window does not receive the main tool bar and menu.
    void CreateChild(const TMainMenuEntry& e, QAction* invoker, const std::function<void(TQZForm&)>& prepare = {});
    void ShowAbout();
    void OpenHelp();
    // A page icon or label double-clicked: runs its menu item when enabled.
    void PageItemDoubleClicked(const QString& item);
    // False when FormCreate failed on an essential step (no connection, a
    // second instance, an unreadable company record): start-up ends.
    bool CreatedOk() const { return createdOk_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    // The size of the client area below the menu and tool bar, which the
    // child windows fill (gMainClientWidth, gMainClientHeight).
    void NoteClientArea();
    void buildPages();
    void loadSettings();
    // An icon (with the character of its picture) or, with an empty mark, a text label.
    QWidget* addPageItem(QWidget* page, const QString& name, const QString& item, const QPoint& at, const QString& mark);
    const TMainMenuEntry* entry(const QString& item) const;

    QHash<QString, QAction*> items_;
    QHash<QString, QPointer<QWidget>> kept_;
    bool createdOk_ = false;
    bool shownOnce_ = false;
    int page_ = 0;
};
