// The main window.
#include "TMainForm.h"

#include "QZDataFiles.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZSettings.h"
#include "QZShellState.h"
#include "QZStartup.h"
#include "QZUi.h"
#include "QZWindowOwner.h"
#include "TAboutForm.h"
#include "TDM.h"
#include "TQZBaseForm.h"
#include "TQZButton.h"
#include "TQZMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <memory>

#ifndef QZSELL_DOCS_DIR
// Runs the main window: menu, tool bar, three pages of icons and the opening of the other windows.
// One static table of menu rows drives it all. Tool-bar buttons and page items trigger the action
// of their menu item, and that action calls RunEntry, which checks rights and open windows before
// it creates anything. Windows and commands are known by registered name, and an entry without a
// registration is disabled. The constructor builds the widgets and then calls FormCreate for the
// connection and settings; FormShow follows once, at the first show.
#define QZSELL_DOCS_DIR ""
#endif

namespace {

// The table is made at the first call, so a window class can be registered from another file's
// static initialisation, whatever order those run in.
QHash<QString, TMainForm::WindowFactory>& factories()
{
    static QHash<QString, TMainForm::WindowFactory> f;
    return f;
}

// Holds the procedures that are not windows. Backup and restore are found by the className of
// their menu row, the start-of-day steps by the names listed in FormShow.
QHash<QString, TMainForm::Command>& commands()
{
    static QHash<QString, TMainForm::Command> c;
    return c;
}

// Wide enough for both item layouts of buildPages: the fourth icon starts at 540 and ends at 710,
// the second label column starts at 380 and ends at 700.
constexpr int kPageWidth = 730;
constexpr int kPageHeight = 580;

// Our own pictures: a rounded tile in the colour of the page with the first
// character of the caption.
QPixmap tilePicture(const QString& caption, const QColor& colour, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour.darker(120));
    QPainterPath path;
    // Inset by one pixel on each side so that the outline drawn below is not cut off at the edge
    // of the picture.
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    p.fillPath(path, g);
    p.setPen(QPen(colour.darker(160), 1));
    p.drawPath(path);
    QFont f = QZWindowFont();
    // The character takes half the tile: 20 pixels on the 40-pixel page buttons, 14 on the tool
    // bar, 32 on the page icons.
    f.setPixelSize(int(size * 0.5));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, caption.left(1));
    return pm;
}

// An icon or a text label of a page; a double click reports its menu item.
class PageItem : public QLabel {
public:
    PageItem(QWidget* parent, std::function<void()> onDoubleClick)
        : QLabel(parent), onDoubleClick_(std::move(onDoubleClick))
    {
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Qt does not support exceptions that leave an event handler, so the callback goes through
        // qz::guarded.
        if (e->button() == Qt::LeftButton && onDoubleClick_)
            qz::guarded(onDoubleClick_);
    }

private:
    std::function<void()> onDoubleClick_;
};

// A caption too long for its line breaks into two of about even length,
// never leaving a character alone on the second.
QString iconCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(caption) <= width)
        return caption;
    // With an odd length the second line gets the extra character. The 13 characters of
    // "金额小数位数及进位方式设置" need about 182 pixels at a font size of 14, more than the 170 of an icon,
    // and break into 6 and 7.
    const qsizetype half = caption.size() / 2;
    return caption.left(half) + QLatin1Char('\n') + caption.mid(half);
}

// Pages 1 and 2 have their own colours; 3 and every other number share the last one. The tool bar
// uses this too, with 1 for tagged buttons and 3 for the rest.
QColor pageColour(int page)
{
    switch (page) {
    case 1: return QColor(0x2E, 0x7D, 0xB2);
    case 2: return QColor(0x3C, 0x9A, 0x5F);
    default: return QColor(0xB8, 0x6B, 0x1E);
    }
}

// The menu as plain rows, converted once: item, caption, parent, kind, class,
// group, program (empty: the caption), tool-bar flag, tag, refusal program.
struct MenuRow {
    const char *item, *caption, *parent;
    TMenuKind kind;
    const char *className, *group, *program;
    bool bar;
    int tag;
    const char* refusal;
};

constexpr const char* kSell = "产品销售管理";
constexpr const char* kStats = "数据统计报表";
constexpr const char* kBase = "基本数据录入编辑";
constexpr const char* kSys = "系统管理";
using K = TMenuKind;

// A submenu must stand above its items, because buildMenu looks the parent up among the menus made
// so far; apart from that the row order is the order on screen. The group belongs to the right
// check and need not match the parent: N83 hangs under the statistics menu but is checked in the
// sales group. For backup and restore the class column holds the name of a command.
const MenuRow kMenuRows[] = {
    {"N23", kSell, "", K::Submenu, "", "", "", false, 0, ""},
    {"N99", "客户资料录入编辑", "N23", K::Child, "TClientForm", kSell, "", true, 100, ""},
    {"N52", "产品销售订单管理", "N23", K::Child, "TSellOrderEndproductForm", kSell, "", true, 100, ""},
    {"N104", "产品销售发货管理", "N23", K::Child, "TSellEndproductForm", kSell, "", true, 100, ""},
    {"N28", "产品销售收款管理", "N23", K::Child, "TSellPayMoneyForm", kSell, "", true, 100, ""},
    {"N40", "产品销售报价管理", "N23", K::Child, "TClientEndproductForm", kSell, "", false, 0, ""},
    // The gift list checks its own program (D8), not the receipts program.
    {"N56", "客户礼品赠送管理", "N23", K::Child, "TClientGiftForm", kSell, "", true, 0, ""},
    {"N29", kStats, "", K::Submenu, "", "", "", false, 0, ""},
    {"N30", "产品销售订单统计报表", "N29", K::Child, "TSellOrderClientSumForm", kStats, "", false, 0, ""},
    {"N32", "产品销售订单分类统计报表", "N29", K::Child, "TSellOrderEndproductTypeSumForm", kStats, "", false, 0, ""},
    {"N36", "产品销售订单分区统计报表", "N29", K::Child, "TSellOrderClientRegionSumForm", kStats, "", false, 0, ""},
    {"N10", "产品销售订单分类查询管理", "N29", K::Child, "TSellOrderEndproductTypeQueryForm", kStats, "", false, 0, ""},
    {"N11", "产品销售订单分区查询管理", "N29", K::Child, "TSellOrderClientRegionQueryForm", kStats, "", false, 0, ""},
    {"N62", "产品销售发货单据统计报表", "N29", K::Child, "TSellClientSumForm", kStats, "", false, 0, ""},
    {"N64", "产品销售发货分类统计报表", "N29", K::Child, "TSellEndproductTypeSumForm", kStats, "", false, 0, ""},
    {"N72", "产品销售发货分区统计报表", "N29", K::Child, "TSellClientRegionSumForm", kStats, "", false, 0, ""},
    {"N106", "产品销售发货分类查询管理", "N29", K::Child, "TSellEndproductTypeQueryForm", kStats, "", false, 0, ""},
    {"N70", "产品销售发货分区查询管理", "N29", K::Child, "TSellClientRegionQueryForm", kStats, "", false, 0, ""},
    {"N38", "销售导购提成金额统计报表", "N29", K::Child, "TSumClientOrderEmployeeForm", kStats, "", false, 0, ""},
    {"N57", "产品销售收款统计报表", "N29", K::Child, "TSellPayMoneySumForm", kStats, "", false, 0, ""},
    {"N83", "客户礼品赠送统计报表", "N29", K::Child, "TCardGiftQueryForm", kSell, "", false, 0, ""},
    {"N22", kBase, "", K::Submenu, "", "", "", false, 0, ""},
    {"N58", "产品类别录入编辑", "N22", K::Child, "TEndproductTypeForm", kBase, "产品类别资料录入编辑", false, 0, ""},
    {"N59", "产品单位录入编辑", "N22", K::Child, "TEndproductUnitForm", kBase, "产品单位资料录入编辑", false, 0, ""},
    {"N43", "产品资料录入编辑", "N22", K::Child, "TEndProductForm", kBase, "", false, 0, ""},
    {"N98", "客户区域资料录入编辑", "N22", K::Child, "TClientRegionForm", kBase, "", false, 0, ""},
    {"N16", "客户类别资料录入编辑", "N22", K::Child, "TClientKindForm", kBase, "", false, 0, ""},
    {"N15", "金额小数位数及进位方式设置", "N22", K::Child, "TDecimalForm", kBase, "", false, 0, ""},
    {"N26", "公司部门资料录入编辑", "N22", K::Child, "TDeptForm", kBase, "", false, 0, ""},
    {"N24", "公司员工资料录入编辑", "N22", K::Child, "TEmployeeForm", kBase, "", false, 0, ""},
    {"SYSMENU", kSys, "", K::Submenu, "", "", "", false, 0, ""},
    {"USERMENU", "用户管理", "SYSMENU", K::ChildAdmin, "TUserForm", "", "", false, 0, "人员管理"},
    {"CHANGEPASSWORDMENU", "用户口令修改", "SYSMENU", K::ChildNoRight, "TPasswordChangeForm", "", "", false, 0, ""},
    {"N3", "数据备份", "SYSMENU", K::Backup, "BackupDatabase", kSys, "", false, 0, ""},
    {"N54", "数据恢复", "SYSMENU", K::Restore, "RestoreDatabase", "", "", false, 0, ""},
    {"N6", "过时数据删除", "SYSMENU", K::Deletion, "TDeleteDataForm", kSys, "", false, 0, ""},
    {"N85", "数据修复", "SYSMENU", K::Repair, "TDataRebuildForm", "", "", false, 0, "数据修复"},
    {"N27", "编号方式及系统设置", "SYSMENU", K::ModalAdmin, "TSetAutoIDForm", "", "", false, 0, "编号方式及系统设置"},
    {"EXITMENU", "退出[T]", "SYSMENU", K::Exit, "", "", "", false, 0, ""},
    {"N9", "帮助[F1]", "", K::Submenu, "", "", "", false, 0, ""},
    {"F11", "帮助", "N9", K::Help, "", "", "", false, 0, ""},
    {"N2", "关于", "N9", K::About, "", "", "", false, 0, ""},
    {"N7", " ", "", K::OpenWindows, "", "", "", false, 0, ""},
};

} // namespace

// Call it before the main window is constructed: menu actions and page items are enabled then, by
// what is registered at that moment. A second registration under the same name replaces the first.
void TMainForm::RegisterWindowClass(const QString& className, WindowFactory factory)
{
    factories().insert(className, std::move(factory));
}

// Menu commands must be registered before the window is constructed, like window classes. The
// start-of-day steps are looked up later, in FormShow.
void TMainForm::RegisterCommand(const QString& name, Command command) { commands().insert(name, std::move(command)); }

// Clears tables shared by the whole process. Actions that were already built keep their enabled
// state, which is why RunEntry asks Built again.
void TMainForm::UnregisterAll()
{
    factories().clear();
    commands().clear();
}

// Returns null for a class that is not registered. With a null owner the caller has to delete the
// window, as RunEntry does for its modal dialogs.
TQZForm* TMainForm::CreateRegistered(const QString& className, QWidget* owner)
{
    const WindowFactory factory = factories().value(className);
    return factory ? factory(owner) : nullptr;
}

// Drops a leading T, so "TUserForm" gives "UserForm"; another name stays as it is. RegisterChild
// and ActivateChild must both get this form of the name, or an open window would not be found
// again.
QString TMainForm::ChildKey(const QString& className)
{
    return className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
}

QString TMainForm::RefusalPrompt(const QString& program) { return QStringLiteral("您没有在程序\"%1\"中的权限").arg(program); }

QString TMainForm::HelpFilePath()
{
    // Beside the program when installed, else the source tree's docs folder.
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/doc/qzsell/") + gHelpFile);
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).absoluteFilePath();
    // The result is not checked for existence here; OpenHelp does that and shows the path when the
    // file is missing.
    return QDir(QStringLiteral(QZSELL_DOCS_DIR)).filePath(gHelpFile);
}

// Converted once and never changed afterwards, so the address of an entry stays valid until the
// program ends. The handlers in buildMenu and CreateChild depend on this, as they keep such
// pointers.
const std::vector<TMainMenuEntry>& TMainForm::MenuEntries()
{
    static const std::vector<TMainMenuEntry> entries = [] {
        std::vector<TMainMenuEntry> out;
        for (const MenuRow& r : kMenuRows) {
            TMainMenuEntry e;
            e.item = QString::fromLatin1(r.item);
            e.caption = QString::fromUtf8(r.caption);
            e.parent = QString::fromLatin1(r.parent);
            e.kind = r.kind;
            e.className = QString::fromLatin1(r.className);
            e.group = QString::fromUtf8(r.group);
            // Three cases: N58 keeps the program name of its row, N99 has none and takes its
            // caption, and N54, which has no group either, stays without one because its kind is
            // not checked by program.
            e.program = QString::fromUtf8(r.program);
            // Most programs are named like their menu item.
            if (e.program.isEmpty() && !e.group.isEmpty())
                e.program = e.caption;
            e.bar = r.bar;
            e.tag = r.tag;
            e.refusal = QString::fromUtf8(r.refusal);
            out.push_back(e);
        }
        return out;
    }();
    return entries;
}

// The order matters. QZMain must exist before buildMenu hands it the menu bar, the menu before the
// tool bar looks up its actions, and all panels and labels before FormCreate, which fills them.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("管理系统"));
    qApp->installEventFilter(this); // F1 in every window
    qz::ui::KeepWindowsWithTheirOwners(this);
    QZMain = new TQZMain(this);
    QZMain->MainMenuIndex = 5;
    QZMain->ImageFile = QStringLiteral("QZQSell");
    QZMain->HideToolBar = false;
    QZMain->IsHidePanel = false;
    buildMenu();
    buildToolBar();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, qz::toQColor(12615680));
    Panel1->setPalette(pal);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->hide();
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    Panel5 = new QWidget(Panel1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedWidth(170);
    Panel3 = new QWidget(Panel5);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* buttons = new QVBoxLayout(Panel3);
    buttons->setSpacing(18);
    const char* captions[] = {"产品销售管理", "统计报表管理", "基本数据录入"};
    TQZButton** pageButtons[] = {&QZButton1, &QZButton2, &QZButton3};
    for (int n = 0; n < 3; ++n) {
        auto* b = new TQZButton(Panel3);
        *pageButtons[n] = b;
        b->setObjectName(QStringLiteral("QZButton%1").arg(n + 1));
        b->SetCaption(QString::fromUtf8(captions[n]));
        b->SetColor(qz::toQColor(12615680));
        b->SetPicture(tilePicture(QString::fromUtf8(captions[n]), pageColour(n + 1), 40));
        b->SetAlignment(TQZButtonAlignment::alBottomCenter);
        b->setFixedSize(140, 80);
        QFont f = QZWindowFont();
        f.setPixelSize(15);
        f.setBold(true);
        b->setFont(f);
        buttons->addWidget(b);
        // A copy made for the handler, which runs long after the loop variable is gone.
        const int page = n + 1;
        connect(b, &QAbstractButton::clicked, this, [this, page] { qz::guarded([&] { ShowPage(page); }); });
    }
    Panel3->adjustSize();
    row->addWidget(Panel5);
    PanelMain = new QWidget(Panel1);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    row->addWidget(PanelMain, 1);
    // Has no layout around it, nor do the pages inside it: LayoutPanels computes their positions.
    PanelShow = new QWidget(PanelMain);
    PanelShow->setObjectName(QStringLiteral("PanelShow"));
    PanelShow->setAutoFillBackground(true);
    pal = PanelShow->palette();
    pal.setColor(QPalette::Window, Qt::white);
    PanelShow->setPalette(pal);
    buildPages();
    setCentralWidget(Panel1);

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setAlignment(Qt::AlignCenter);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setAlignment(Qt::AlignCenter);
    statusBar()->setObjectName(QStringLiteral("QZStatusBar"));
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1, 1);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // In milliseconds: the date in the status bar follows midnight within about 100 seconds.
    Timer->setInterval(100000);
    connect(Timer, &QTimer::timeout, this, [this] { qz::guarded([this] { TimerTimer(); }); });
    // Two ways to fail are joined here. An exception makes guarded return false, while a refusal
    // by StartController returns normally but leaves createdOk_ unset.
    const bool ran = qz::guarded([this] { FormCreate(); });
    createdOk_ = ran && createdOk_;
}

TMainForm::~TMainForm() = default;

// Creates one action per entry and files it in items_ under its item name, where the tool bar, the
// page items and the help key find it.
void TMainForm::buildMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(MainMenu);
    QZMain->MainMenu = MainMenu;
    QHash<QString, QMenu*> menus;
    for (const TMainMenuEntry& e : MenuEntries()) {
        QAction* action = nullptr;
        if (e.kind == TMenuKind::Submenu) {
            QMenu* menu = MainMenu->addMenu(e.caption);
            menus.insert(e.item, menu);
            // A submenu is represented by the action that opens it, so it too can be named, tagged
            // and looked up.
            action = menu->menuAction();
        } else if (e.parent.isEmpty()) {
            // An entry without a parent that is no submenu, such as N7, sits directly on the menu
            // bar.
            action = MainMenu->addAction(e.caption);
        } else {
            // Relies on the parent's row having been handled earlier in this loop.
            QMenu* menu = menus.value(e.parent);
            if (e.kind == TMenuKind::Exit || e.kind == TMenuKind::About)
                menu->addSeparator();
            action = menu->addAction(e.caption);
        }
        action->setObjectName(e.item);
        if (e.tag)
            qz::setTag(action, e.tag);
        items_.insert(e.item, action);
        // These two kinds run nothing themselves, so they get neither an enabled state nor a
        // handler.
        if (e.kind == TMenuKind::Submenu || e.kind == TMenuKind::OpenWindows)
            continue;
        action->setEnabled(Built(e));
        if (e.kind == TMenuKind::Help) {
            // Shown in the menu; the key itself works in every window (eventFilter).
            action->setShortcut(QKeySequence(Qt::Key_F1));
            // Keeps the shortcut from firing program-wide beside the event filter, which would
            // handle the same key press.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        // Points into the static list of MenuEntries, so the handler may keep it. The action goes
        // along as invoker, whose text later names the opened window.
        const TMainMenuEntry* entry = &e;
        connect(action, &QAction::triggered, this, [this, entry, action] { qz::guarded([&] { RunEntry(*entry, action); }); });
    }
}

// Must run after buildMenu: every button but the closing one is tied to an existing menu action.
void TMainForm::buildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(28, 28));
    struct Button {
        const char* name;
        int tag;
        const char* hint;
        const char* item; // empty: closes the main window
        const char* mark; // the character of its picture
    };
    const Button buttons[] = {{"ToolButton8", 100, "客户资料录入编辑", "N99", "客"},
                              {"ToolButton10", 300, "产品销售订单管理", "N52", "订"},
                              {"ToolButton4", 100, "产品销售发货管理", "N104", "发"},
                              {"ToolButton6", 100, "产品销售收款管理", "N28", "收"},
                              {"ToolButton9", 0, "数据备份", "N3", "备"},
                              {"ToolButton3", 0, "关闭系统", "", "关"}};
    for (const Button& b : buttons) {
        const QString hint = QString::fromUtf8(b.hint);
        QAction* action = ToolBar1->addAction(QIcon(tilePicture(QString::fromUtf8(b.mark), pageColour(b.tag ? 1 : 3), 28)), hint);
        action->setObjectName(QString::fromLatin1(b.name));
        action->setToolTip(hint);
        if (b.tag)
            qz::setTag(action, b.tag);
        if (QWidget* w = ToolBar1->widgetForAction(action))
            w->setFixedSize(62, 37);
        const QString item = QString::fromLatin1(b.item);
        if (item.isEmpty()) {
            connect(action, &QAction::triggered, this, [this] { close(); });
            continue;
        }
        // A click runs the menu item, which does nothing while it is disabled.
        QAction* menuItem = items_.value(item);
        // The button takes over the state of its menu item now, and the connection below repeats
        // that at each change. A window that disables the menu item thereby disables the button as
        // well.
        action->setEnabled(menuItem->isEnabled());
        connect(menuItem, &QAction::changed, action, [action, menuItem] { action->setEnabled(menuItem->isEnabled()); });
        connect(action, &QAction::triggered, this, [menuItem] {
            if (menuItem->isEnabled())
                menuItem->trigger();
        });
    }
}

// Makes either an icon with a caption, when mark is given, or a line of text. item must name a row
// of the menu table, since the entry found is used without a check.
QWidget* TMainForm::addPageItem(QWidget* page, const QString& name, const QString& item, const QPoint& at, const QString& mark)
{
    const TMainMenuEntry* e = entry(item);
    auto* w = new PageItem(page, [this, item] { PageItemDoubleClicked(item); });
    w->setObjectName(name);
    w->setToolTip(e->caption);
    QFont f = QZWindowFont();
    f.setPixelSize(14);
    w->setFont(f);
    if (!mark.isEmpty()) {
        // The picture with its caption under it.
        const QPixmap tile = tilePicture(mark, pageColour(page == PanelSell ? 1 : page == PanelReport ? 2 : 3), 64);
        QPixmap pm(170, 116);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // Centres the 64-pixel tile in the width of 170, which gives x = 53. It ends at y = 68,
        // just above the caption, which starts at 72.
        p.drawPixmap((170 - 64) / 2, 4, tile);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 72, 170, 44), Qt::AlignHCenter | Qt::AlignTop, iconCaption(e->caption, QFontMetrics(f), 170));
        // The painter has to let go of the pixmap before the label takes a copy of it.
        p.end();
        w->setPixmap(pm);
        w->setFixedSize(pm.size());
    } else {
        w->setText(QStringLiteral("◆ ") + e->caption);
        w->setFixedSize(320, 28);
    }
    w->move(at);
    // Set once from the registration. A later lock on the menu item does not grey the page item,
    // so a double click can still explain why nothing opens.
    w->setEnabled(Built(*e));
    return w;
}

void TMainForm::buildPages()
{
    const char* names[] = {"PanelSell", "PanelReport", "PanelBase"};
    QWidget** pages[] = {&PanelSell, &PanelReport, &PanelBase};
    // All three pages are made before any item is added, because addPageItem compares its page
    // with PanelSell and PanelReport to choose the tile colour.
    for (int n = 0; n < 3; ++n) {
        auto* page = new QWidget(PanelShow);
        *pages[n] = page;
        page->setObjectName(QString::fromLatin1(names[n]));
        page->setFixedSize(kPageWidth, kPageHeight);
        page->setAutoFillBackground(true);
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, Qt::white);
        page->setPalette(pal);
    }
    // Icons: component, menu item and the character their picture shows.
    struct Icon {
        const char *name, *item, *mark;
    };
    auto icons = [this](QWidget* page, const std::vector<Icon>& list, int top) {
        // Four icons to a row. With top = 20 the sixth one, i = 5, lands in column 1 of row 1, at
        // x = 190 and y = 145.
        for (size_t i = 0; i < list.size(); ++i)
            addPageItem(page, QString::fromLatin1(list[i].name), QString::fromLatin1(list[i].item),
                        QPoint(int(i % 4) * 175 + 15, top + int(i / 4) * 125), QString::fromUtf8(list[i].mark));
    };
    using Items = std::vector<std::pair<const char*, const char*>>;
    auto labels = [this](QWidget* page, const Items& list, int top) {
        // Two labels to a row, 34 pixels apart. With top = 290 the ninth one, i = 8, stands at x =
        // 30 and y = 426.
        for (size_t i = 0; i < list.size(); ++i)
            addPageItem(page, QString::fromLatin1(list[i].first), QString::fromLatin1(list[i].second),
                        QPoint(int(i % 2) * 350 + 30, top + int(i / 2) * 34), QString());
    };
    // Seven icons fill two rows that end at y = 261, so the labels can start at 290.
    icons(PanelSell,
          {{"Image6", "N99", "客"}, {"Image5", "N52", "订"}, {"Image2", "N104", "发"}, {"Image3", "N28", "收"}, {"Image4", "N43", "品"}, {"Image31", "N56", "礼"},
           {"Image19", "N40", "价"}},
          20);
    labels(PanelSell,
           {{"Label6", "N10"}, {"Label7", "N11"}, {"Label9", "N30"}, {"Label10", "N32"}, {"Label11", "N36"}, {"Label12", "N57"},
            {"Label8", "N62"}, {"Label15", "N106"}, {"Label16", "N64"}},
           290);
    // Nine icons need a third row, which ends at y = 386; that is why the labels start lower here
    // than on the sales page.
    icons(PanelReport,
          {{"Image14", "N30", "订"}, {"Image13", "N32", "类"}, {"Image17", "N36", "区"}, {"Image12", "N10", "查"}, {"Image11", "N11", "询"},
           {"Image16", "N62", "发"}, {"Image18", "N64", "分"}, {"Image10", "N106", "查"}, {"Image9", "N57", "收"}},
          20);
    labels(PanelReport, {{"Label23", "N99"}, {"Label22", "N52"}, {"Label26", "N104"}, {"Label25", "N28"}, {"Label27", "N56"}},
           410);
    icons(PanelBase,
          {{"Image27", "N58", "类"}, {"Image25", "N59", "单"}, {"Image8", "N43", "品"}, {"Image26", "N98", "区"}, {"Image15", "N16", "别"}, {"Image24", "N15", "数"},
           {"Image29", "N26", "部"}, {"Image30", "N24", "员"}},
          60);
}

// Searches the static list, so the pointer stays valid; null when no row has that item name.
const TMainMenuEntry* TMainForm::entry(const QString& item) const
{
    for (const TMainMenuEntry& e : MenuEntries())
        if (e.item == item)
            return &e;
    return nullptr;
}

// Null for an unknown name.
QAction* TMainForm::Item(const QString& name) const { return items_.value(name); }

// Tells whether an entry has something to run. Backup and restore need a command and the kinds
// without a case of their own need a window factory, so a new kind counts as a window unless it is
// added above.
bool TMainForm::Built(const TMainMenuEntry& e) const
{
    switch (e.kind) {
    case TMenuKind::Exit:
    case TMenuKind::Help:
    case TMenuKind::About:
    case TMenuKind::Submenu:
    case TMenuKind::OpenWindows:
        return true;
    case TMenuKind::Backup:
    case TMenuKind::Restore:
        return commands().contains(e.className);
    default:
        return factories().contains(e.className);
    }
}

// The map holds guarded pointers: once a window is destroyed its entry reads as null, and no one
// has to remove it.
QWidget* TMainForm::KeptWindow(const QString& className) const { return kept_.value(className).data(); }

// ====================================================================== creation and show

void TMainForm::FormCreate()
{
    // 1. The whole screen, maximised when shown; the child windows fill its
    // client area (again at every resize).
    const QScreen* screen = QApplication::primaryScreen();
    // The fixed size serves when Qt reports no screen.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(area.size());
    setWindowState(Qt::WindowMaximized);
    NoteClientArea();
    // 2. Dates are ISO text throughout the program (the date helpers).
    // 3.
    gTempFolder = TempPath();
    QZMain->DataBaseName = DbName();
    // 4.
    StatusPanel0->setFixedWidth(int(std::nearbyint(area.width() / 5.0 * 3)));
    // The width set above is three fifths of the screen, for example 1152 of 1920 pixels;
    // StatusPanel1 stretches over the rest.
    StatusPanel0->setText(QStringLiteral("晨帆dododazu  销售管理系统"));
    StatusPanel1->setText(StatusDateText(QDate::currentDate()));
    // 5. The connection; without it the program ends (D17a).
    if (DM)
        DM->ConnectMainDatabase();
    else
        qz::Database::openAlias();
    // 6. The folders from the alias path. Tables live in the database file,
    // so start-up removes no files at all.
    const ProgramFolders folders = DeriveFolders(AliasPath(QString::fromLatin1(qz::kAliasName)));
    // Read from the alias path, so the folders are known from here on and not earlier in this
    // method.
    gDatabaseFolder = folders.database;
    gProgramFolder = folders.program;
    gTempFolder = TempPath();
    // A desk on a server has no database file whose folder would exist: the
    // files it keeps there (template bodies, dumps for backup) need one.
    if (!gDatabaseFolder.isEmpty())
        qz::files::ensureFolder(gDatabaseFolder);
    // 8. Window messages and the single-instance check.
    if (!QZMain->StartController(QApplication::applicationName()))
        return;
    // Reads from the database, so it has to come after the connection has been opened.
    loadSettings();
    // The last statement on purpose: an exception or the early return above leaves the flag false.
    createdOk_ = true;
}

void TMainForm::loadSettings()
{
    // 9. The company record.
    const QString db = DbName();
    gCompanyName = SqlValue(db, QStringLiteral("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'"));
    const QVariantList company =
        SqlArray(db, QStringLiteral("SELECT COMPANY_PHONE,COMPANY_FAX,COMPANY_ADDRESS FROM  SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'"))
            .toList();
    // value() gives an empty variant past the end of the list, so a missing company record leaves
    // these texts empty instead of reading out of range.
    gCompanyPhone = company.value(0).toString();
    gCompanyFax = company.value(1).toString();
    gCompanyAddress = company.value(2).toString();
    // 10. Caption defaults.
    gClientCaptions.insert(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
    gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
    // 11.
    gFinancialFormat = !AutoIdEnabled(QStringLiteral("非财务格式"));
    // 12. Captions from the field definitions (a table not yet declared keeps the default).
    struct Caption {
        QHash<QString, QString>* target;
        const char* table;
        const char* field;
        const char* fallback;
    };
    const Caption captions[] = {{&gProductCaptions, "SYS_ENDPRODUCT_FIELD_TABLE", "ENDPRODUCT_ID", "产品编号"},
                                {&gProductCaptions, "SYS_ENDPRODUCT_FIELD_TABLE", "ENDPRODUCT_NAME", "产品名称"},
                                {&gEmployeeCaptions, "SYS_EMPLOYEE_FIELD_TABLE", "EMPLOYEE_ID", "员工编号"},
                                {&gEmployeeCaptions, "SYS_EMPLOYEE_FIELD_TABLE", "EMPLOYEE_NAME", "员工姓名"}};
    qz::Database& base = qz::Database::get(db);
    for (const Caption& c : captions) {
        const QString table = QString::fromLatin1(c.table);
        QString text;
        // Asking first avoids a query on a table that does not exist. The table name has to be put
        // into the text because SQL cannot bind identifiers; it comes from the constant list
        // above, while the field name is bound.
        if (base.tableExists(table))
            text = SqlValue(db, QStringLiteral("SELECT FIELD_DISPLAY_NAME FROM %1 WHERE FIELD_NAME = :F").arg(table),
                            {{QStringLiteral("F"), QString::fromLatin1(c.field)}});
        // An empty answer, whether from a missing table, row or name, falls back to the built-in
        // caption, so each listed field ends up with a caption.
        c.target->insert(QString::fromLatin1(c.field), text.isEmpty() ? QString::fromUtf8(c.fallback) : text);
    }
    // 13. The birthday column, the two pricing switches by product type (read
    // here so pricing works before the product-type window is opened) and the
    // stock warning, so the stored switch holds from one run to the next.
    ReadAutoId(QStringLiteral("客户生日提醒字段"), gBirthdayField);
    gTaxByProductType = AutoIdEnabled(QStringLiteral("税率按产品类别"));
    gKickbackByProductType = AutoIdEnabled(QStringLiteral("客户产品类别折扣"));
    gStockWarning = AutoIdEnabled(QStringLiteral("启动出库大于库存提醒"));
    // 14. Background picture.
    const QString picture = QZMain->ReadBackgroundImage();
    if (!picture.isEmpty()) {
        Image1->setPixmap(QPixmap(picture));
        Image1->show();
        // Puts the picture behind the buttons and pages, which share its parent.
        Image1->lower();
    }
    // 15. Panel colour.
    QString colour;
    RegReadInteger(QStringLiteral("QZSellColor"), colour);
    // Stays empty when no colour was read; the panel then keeps the colour from the constructor.
    if (!colour.isEmpty()) {
        QPalette pal = Panel1->palette();
        // The setting arrives as decimal text of a TColor and is converted to a number and then to
        // Qt's colour.
        pal.setColor(QPalette::Window, qz::toQColor(qz::TColor(colour.toLongLong())));
        Panel1->setPalette(pal);
    }
}

// Qt sends this event each time the window is shown again; the flag keeps FormShow to the first
// time.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    qz::guarded([this] { FormShow(); });
}

void TMainForm::FormShow()
{
    setWindowTitle(gCompanyName + QStringLiteral("dododazu"));
    Timer->start();
    LayoutPanels();
    // An administrator starts on the basic data page, everyone else on the sales page.
    ShowPage(gIsAdministrator ? 3 : 1);
    // The start-of-day procedures, once registered; the timer runs whatever happens.
    for (const char* step : {"StartOfDayBackup", "BirthdayReminder"})
        if (const Command command = commands().value(QString::fromLatin1(step)))
            qz::guarded(command);
    // Starting a running timer begins its interval anew, so the first tick is counted from the end
    // of the start-of-day steps.
    Timer->start();
    qCInfo(lcStartup) << "main window shown";
}

// The panels that have no layout must be placed again by hand after every change of size, and the
// size kept for child windows must follow.
void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    NoteClientArea();
    LayoutPanels();
}

// Activating the layout applies pending changes first; otherwise the client area could be measured
// with old sizes of the menu, tool or status bar.
void TMainForm::NoteClientArea()
{
    if (layout())
        layout()->activate();
    const QSize client = TQZChild::ClientAreaOf(this).size();
    gMainClientHeight = client.height();
    gMainClientWidth = client.width();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // F1 in any window of the program, a modal one too, is the help item's.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QAction* help = Item(QStringLiteral("F11"));
        // Combinations such as Shift+F1 are left to the window that has the focus.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && help && help->isEnabled()) {
            help->trigger();
            // Consumes the key, so the focused widget does not handle it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::TimerTimer() { StatusPanel1->setText(StatusDateText(QDate::currentDate())); }

void TMainForm::LayoutPanels()
{
    // Follows the panel only while a background picture is shown.
    if (Image1->isVisible())
        Image1->setGeometry(Panel1->rect());
    // Puts one fifth of the free height above the buttons and four fifths below: with 500 pixels
    // to spare they start at y = 100.
    Panel3->move((Panel5->width() - Panel3->width()) / 2, int(std::nearbyint((Panel5->height() - Panel3->height()) / 5.0)));
    // Leaves 20 pixels of Panel1 visible above, below and to the right of the white area.
    PanelShow->setGeometry(0, 20, PanelMain->width() - 20, PanelMain->height() - 40);
    // Centres each page, hidden ones included, so that ShowPage need not move anything. In an area
    // 500 high a page of 580 would start at -40; the limit of 0 keeps its top in sight.
    for (QWidget* page : {PanelSell, PanelReport, PanelBase})
        page->move(int(std::nearbyint((PanelShow->width() - page->width()) / 2.0)),
                   std::max(0, int(std::nearbyint((PanelShow->height() - page->height()) / 2.0))));
}

// n must be 1, 2 or 3, as it indexes the arrays below after subtracting one. Exactly one button is
// then lowered with yellow text, and its page is the visible one.
void TMainForm::ShowPage(int n)
{
    TQZButton* buttons[] = {QZButton1, QZButton2, QZButton3};
    QWidget* pages[] = {PanelSell, PanelReport, PanelBase};
    for (int i = 0; i < 3; ++i) {
        const bool current = i + 1 == n;
        buttons[i]->SetBevelStyle(current ? TButtonBevel::bbLowered : TButtonBevel::bbRaised);
        QPalette pal = buttons[i]->palette();
        pal.setColor(QPalette::ButtonText, current ? Qt::yellow : Qt::white);
        pal.setColor(QPalette::WindowText, current ? Qt::yellow : Qt::white);
        buttons[i]->setPalette(pal);
        pages[i]->setVisible(current);
    }
    pages[n - 1]->raise();
    page_ = n;
}

// ====================================================================== opening windows

bool TMainForm::CheckCanOpenWindow()
{
    // A result of true means that opening is blocked and the user has been told; the callers
    // return at once on true.
    if (!QZMain->MaintenanceWindowOpen)
        return false;
    ShowPromptFor(nullptr, QStringLiteral("当数据备份与恢复窗口打开时,不能打开其它的窗口"));
    return true;
}

// Works through the menu action, so a double click passes the same checks as the menu. When the
// action is disabled although its window is built, another window holds the menu lock, and the
// user is pointed to it.
void TMainForm::PageItemDoubleClicked(const QString& item)
{
    QAction* action = Item(item);
    const TMainMenuEntry* e = entry(item);
    if (!action || !e || !Built(*e))
        return; // its window is not built yet; the icon is shown disabled
    if (action->isEnabled()) {
        action->trigger();
        return;
    }
    ShowPrompt(QStringLiteral("请先关闭打开的其它窗口"));
    // The window that holds the entry comes to the front, where it can be closed.
    for (const QPointer<QWidget>& kept : std::as_const(kept_))
        if (auto* w = qobject_cast<TQZBaseForm*>(kept.data()); w && w->isVisible() && w->HoldsMenuLock()) {
            w->raise();
            w->activateWindow();
            return;
        }
}

// Returns true when the window of this entry is already open and has been brought forward, in
// which case the caller must not create another.
bool TMainForm::BringBack(const TMainMenuEntry& e)
{
    if (!QZMain->ActivateChild(ChildKey(e.className)))
        return false;
    // Activation alone does not fit the window to the main window, so it is shown again in the
    // current mode. This is skipped when the window has no TQZChild.
    if (QWidget* w = KeptWindow(e.className))
        if (TQZChild* child = TQZChild::Of(w))
            child->ShowInMainWindow(gChildShowMode);
    return true;
}

// Creates the window, remembers it, prepares it, shows it and registers it, in that order. The
// rights and the check for an open copy are the caller's business.
void TMainForm::CreateChild(const TMainMenuEntry& e, QAction* invoker, const std::function<void(TQZForm&)>& prepare)
{
    TQZForm* window = CreateRegistered(e.className, this);
    if (!window)
        return;
    kept_.insert(e.className, window);
    if (window->QZChild)
        window->QZChild->NotTopShow = true;
    // Runs before the window is shown. A given prepare function replaces the standard step below,
    // which hands the tool bar and menu to windows flagged with bar.
    if (prepare)
        prepare(*window);
    else if (e.bar) {
        if (auto* base = qobject_cast<TQZBaseForm*>(window)) {
            base->MainToolBar = ToolBar1;
            base->MainMenu = MainMenu;
        }
    }
    // The id is known only after showing, so registration has to wait until then.
    qint64 id = 0;
    if (window->QZChild) {
        id = window->QZChild->ShowInMainWindow(gChildShowMode);
    } else {
        window->show();
        id = TQZChild::HandleOf(window);
    }
    const TMainMenuEntry* entry = &e;
    // The callback runs the same entry again, which normally ends in BringBack, since the window
    // is registered by then. The list shows the text of the invoker, or the caption when there is
    // none.
    QZMain->RegisterChild(ChildKey(e.className), id, [this, entry, invoker] { RunEntry(*entry, invoker); },
                          invoker ? invoker->text() : e.caption);
}

// The right is checked last: a window that is already open comes back without a new check, and an
// open maintenance window blocks before anything else.
void TMainForm::OpenChildWindow(const TMainMenuEntry& e, QAction* invoker, bool checkRight)
{
    if (CheckCanOpenWindow() || BringBack(e))
        return;
    if (checkRight && !QZMain->HasProgramRight(e.group, e.program, gCurrentUserId)) {
        ShowPromptFor(nullptr, RefusalPrompt(e.program));
        return;
    }
    CreateChild(e, invoker);
}

void TMainForm::RunEntry(const TMainMenuEntry& e, QAction* invoker)
{
    // The page items and the menu are enabled once, at construction, while the registrations can
    // be cleared later; this check covers the time between.
    if (!Built(e))
        return;
    const QString freeDesk = QStringLiteral("请先关闭其它的窗口");
    switch (e.kind) {
    case TMenuKind::Child:
    case TMenuKind::ChildNoRight:
        OpenChildWindow(e, invoker, e.kind == TMenuKind::Child);
        return;
    case TMenuKind::ChildAdmin:
        // These windows depend on the administrator flag, not on a program right; the program
        // named in the refusal serves for the message alone.
        if (CheckCanOpenWindow() || BringBack(e))
            return;
        if (gIsAdministrator)
            CreateChild(e, invoker);
        else
            ShowPromptFor(nullptr, RefusalPrompt(e.refusal));
        return;
    case TMenuKind::Deletion:
        // Other windows must be closed first. Once the deletion window itself is open the flag is
        // set, so a second click passes this test and reaches BringBack instead of being refused
        // because of its own window.
        if (!QZMain->MaintenanceWindowOpen && !QZMain->ChildListEmpty()) {
            ShowPromptFor(nullptr, freeDesk);
            return;
        }
        if (BringBack(e))
            return;
        if (!QZMain->HasProgramRight(e.group, e.program, gCurrentUserId)) {
            ShowPromptFor(nullptr, RefusalPrompt(e.program));
            return;
        }
        // Set before the window is created, so that CheckCanOpenWindow already refuses other
        // windows while this one is being shown.
        QZMain->MaintenanceWindowOpen = true;
        CreateChild(e, invoker);
        return;
    case TMenuKind::Backup:
        // Backup runs a registered command instead of a window, and both an empty desk and the
        // program right are needed for it.
        if (!QZMain->ChildListEmpty())
            ShowPromptFor(nullptr, freeDesk);
        else if (QZMain->HasProgramRight(e.group, e.program, gCurrentUserId))
            commands().value(e.className)();
        else
            ShowPromptFor(nullptr, RefusalPrompt(e.program));
        return;
    case TMenuKind::Restore:
        // Restoring asks for the administrator flag before it looks at open windows, so other
        // users are not told to close windows for nothing.
        if (!gIsAdministrator)
            ShowPrompt(QStringLiteral("只有系统管理员才能有恢复数据库的权限"));
        else if (!QZMain->ChildListEmpty())
            ShowPromptFor(nullptr, freeDesk);
        else
            commands().value(e.className)();
        return;
    case TMenuKind::Repair:
    case TMenuKind::ModalAdmin:
    case TMenuKind::Modal: {
        // Only table repair may run beside the deletion window.
        const bool free = QZMain->ChildListEmpty() || (e.kind == TMenuKind::Repair && QZMain->MaintenanceWindowOpen);
        if (!free) {
            ShowPromptFor(nullptr, freeDesk);
            return;
        }
        if (e.kind != TMenuKind::Modal && !gIsAdministrator) {
            ShowPromptFor(nullptr, RefusalPrompt(e.refusal));
            return;
        }
        // Created without an owner, so the unique_ptr alone deletes the dialog when the modal loop
        // has ended.
        std::unique_ptr<TQZForm> dialog(CreateRegistered(e.className, nullptr));
        if (dialog)
            qz::ui::execModal(*dialog);
        return;
    }
    case TMenuKind::Exit:
        close();
        return;
    case TMenuKind::Help:
        OpenHelp();
        return;
    case TMenuKind::About:
        ShowAbout();
        return;
    case TMenuKind::Submenu:
    case TMenuKind::OpenWindows:
        return;
    }
}

// Made at the first call and kept; the main window is its owner.
void TMainForm::ShowAbout()
{
    if (!AboutForm)
        AboutForm = TQZForm::Create<TAboutForm>(this);
    qz::ui::execModal(*AboutForm);
}

void TMainForm::OpenHelp()
{
    const QString file = HelpFilePath();
    if (!QFileInfo::exists(file)) {
        ShowPrompt(QStringLiteral("不能打开帮助文件：%1").arg(file));
        return;
    }
    // A window of our own: no browser need be installed.
    if (!HelpWindow) {
        // Created and loaded once. Later calls reuse the window, so the reader's place in the text
        // is kept.
        HelpWindow = new QDialog(this);
        HelpWindow->setObjectName(QStringLiteral("HelpWindow"));
        HelpWindow->setWindowTitle(QStringLiteral("帮助"));
        auto* browser = new QTextBrowser(HelpWindow);
        browser->setObjectName(QStringLiteral("HelpBrowser"));
        browser->setOpenExternalLinks(true);
        (new QVBoxLayout(HelpWindow))->addWidget(browser);
        HelpWindow->resize(800, 600);
        browser->setSource(QUrl::fromLocalFile(file));
    }
    // In front of the window it was asked from, and usable there even when
    // that one is modal.
    QWidget* from = QApplication::activeWindow();
    // Null when no window is active, when the help itself is, or when the active widget has no
    // native window; the help then keeps the parent it had.
    QWindow* over = from && from != HelpWindow ? from->windowHandle() : nullptr;
    // Forces the native window into being; before that windowHandle() would be null and the next
    // line would fail.
    HelpWindow->winId();
    if (over && HelpWindow->windowHandle()->transientParent() != over) {
        // Hidden first because a new transient parent takes effect reliably only when the window
        // is shown again. Without a change of parent this is skipped, which avoids a flicker.
        HelpWindow->hide();
        HelpWindow->windowHandle()->setTransientParent(over);
    }
    HelpWindow->show();
    HelpWindow->raise();
    HelpWindow->activateWindow();
}
