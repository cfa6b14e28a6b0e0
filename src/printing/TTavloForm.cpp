// The template designer window.
#include "TTavloForm.h"

#include "QZDatabase.h"
#include "QZOptions.h"
#include "QZPrinter.h"
#include "QZUi.h"
#include "TQZEdit.h"
#include "TReportCellDialogs.h"
#include "TReportGrid.h"
#include "TReportMeasurer.h"
#include "TReportPageDialogs.h"
#include "TReportRunTime.h"
#include "TReportTemplateStore.h"
#include "TSavePrintTableForm.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

const QString kNoReport = QStringLiteral("[无报表]");
const QString kPromptCaption = QStringLiteral("提示信息");

// Used both to turn points into a stored height and to turn a stored height back into points, so
// the two conversions agree. 96 stands in when there is no screen.
int screenDpiY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? int(std::lround(s->logicalDotsPerInchY())) : 96;
}

// A cell's stored font of a face and point size at the screen's resolution.
TLogFont cellFont(const QString& face, double points, bool bold, bool italic, bool underline)
{
    TLogFont font = DefaultCellFont(screenDpiY());
    font.SetFaceName(face);
    // A negative height in a logical font means the height of the characters themselves, without
    // the leading of the line. At 96 dpi, 9 points give 9 * 96 / 72 = 12, stored as -12.
    font.lfHeight = -int(std::lround(points * screenDpiY() / 72.0));
    font.lfWeight = bold ? 700 : 400;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    return font;
}

void warn(const QString& caption, const QString& text, QWidget* owner)
{
    qz::ui::message({caption, text, qz::ui::Icon::Warning, qz::ui::OkOnly, owner});
}

// Shows a cell dialog (after its preset) and applies it to the selection on OK.
template <class D> void runCellDialog(QWidget* owner, TReportControl& grid, const std::function<void(D&)>& preset = {})
{
    // The dialog is passed through EnsureCreated() before the preset touches it. Nothing is
    // returned, so a caller cannot tell OK from cancel, and the commands that use this call
    // changed() in both cases.
    D dialog(owner);
    dialog.EnsureCreated();
    if (preset)
        preset(dialog);
    if (qz::ui::execModal(dialog) == TQZForm::mrOk)
        dialog.ApplyTo(grid);
}

} // namespace

// Lays out the menu bar, two tool bars, the scrolled page and the field lists. buildMenus() must
// run before buildToolBars(), because the tool buttons are made from the actions that it creates.
TTavloForm::TTavloForm(QWidget* owner) : TQZForm(owner), ReportRunTime1(std::make_unique<TReportRunTime>())
{
    setObjectName(QStringLiteral("TavloForm"));
    setWindowTitle(QStringLiteral("报表设置"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    layout->setMenuBar(MainMenu1);
    // Tool bars fold what the window's width cannot show behind their "»" button.
    auto* bar1 = new QToolBar(this);
    auto* bar2 = new QToolBar(this);
    layout->addWidget(bar1);
    layout->addWidget(bar2);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The scroll area does not size page_ itself. ScrollBox1Resize() does that, so that the grid
    // can be centred with a margin around it.
    ScrollBox1->setWidgetResizable(false);
    page_ = new QWidget;
    ReportControl1 = new TReportGrid(page_);
    ReportControl1->setObjectName(QStringLiteral("ReportControl1"));
    // Edits made directly in the grid reach changed() by this signal, while the menu and tool bar
    // commands call it themselves.
    connect(ReportControl1, &TReportGrid::Changed, this, [this] { changed(); });
    ScrollBox1->setWidget(page_);
    body->addWidget(ScrollBox1, 1);

    auto* fields = new QVBoxLayout;
    body->addLayout(fields);
    // The list and button come in as references to the member pointers and are set here, so the
    // two connections below must follow the calls.
    auto fieldList = [&](const char* caption, QListWidget*& list, QToolButton*& button, const char* hint) {
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this));
        list = new QListWidget(this);
        list->setFixedWidth(150);
        fields->addWidget(list, 1);
        button = new QToolButton(this);
        button->setText(QStringLiteral("→"));
        button->setToolTip(QString::fromUtf8(hint));
        fields->addWidget(button);
    };
    fieldList("主表数据 字段", MasterListBox, SpeedButton18, "将数据字段增加到报表中");
    fieldList("从表数据 字段", DetailListBox, SpeedButton9, "将从表数据字段增加到报表中");
    connect(SpeedButton18, &QToolButton::clicked, this, [this] { BindField(true); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { BindField(false); });

    buildMenus();
    buildToolBars(bar1, bar2);
}

// Defined here because the unique_ptr member needs the complete type of TReportRunTime to delete
// it.
TTavloForm::~TTavloForm() = default;

// Creates the actions by three helpers: act ties one to a method of this window, gridAct to an
// operation of the grid, and plain to a function with no menu entry. The pointers are kept in
// members for buildToolBars().
void TTavloForm::buildMenus()
{
    auto act = [this](QMenu* menu, const char* text, QKeySequence key, void (TTavloForm::*slot)()) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        // The window gets the action as well as the menu, so that its shortcut is also tied to the
        // window.
        addAction(a);
        return a;
    };
    // Commands that only run a grid operation and mark the template changed.
    auto gridAct = [this](QMenu* menu, const char* text, void (TReportControl::*op)(), bool needsCell = false) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, [this, op, needsCell] {
            // Of the commands made here, "添加行" asks for this check. Without a current cell it
            // neither runs nor marks the template changed.
            if (needsCell && !ReportControl1->Control().FLastSelectedCell)
                return;
            (ReportControl1->Control().*op)();
            changed();
        });
        return a;
    };
    QMenu* file = MainMenu1->addMenu(QStringLiteral("文件(&F)"));
    FileOpen = act(file, "打开(&O)", QKeySequence(Qt::CTRL | Qt::Key_O), &TTavloForm::FileOpenClick);
    FileClose = act(file, "关闭(&C)", {}, &TTavloForm::FileCloseClick);
    N29 = file->addAction(QStringLiteral("保存"));
    N29->setShortcut(Qt::Key_F2);
    addAction(N29);
    // Connected through a lambda because SaveTemplate() returns a bool, while act takes methods
    // that return nothing. F2 saves in place; Ctrl+S belongs to "另存为" below.
    connect(N29, &QAction::triggered, this, [this] { SaveTemplate(); });
    FileSave = act(file, "另存为(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), &TTavloForm::FileSaveClick);
    file->addSeparator();
    MarginSetting = act(file, "报表属性设置(&M)", {}, &TTavloForm::MarginSettingClick);
    file->addSeparator();
    FileExit = file->addAction(QStringLiteral("退出(&X)"));
    FileExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // Leaving by the menu goes through close(), the same way as the window's close button, so the
    // question about unsaved work is not bypassed.
    connect(FileExit, &QAction::triggered, this, &QWidget::close);

    QMenu* table = MainMenu1->addMenu(QStringLiteral("表格(&T)"));
    NewTable = act(table, "新建表格(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), &TTavloForm::NewTableClick);
    table->addSeparator();
    InsertLine = gridAct(table, "插入行(&I)", &TReportControl::InsertLine);
    AddLine = gridAct(table, "添加行(&A)", &TReportControl::AddLine, true);
    DeleteLine = gridAct(table, "删除行(&D)", &TReportControl::DeleteLine);
    table->addSeparator();
    InsertCell = gridAct(table, "插入单元格", &TReportControl::InsertCell);
    AddCell = gridAct(table, "添加单元格", &TReportControl::AddCell);
    DeleteCell = gridAct(table, "删除单元格", &TReportControl::DeleteCell);
    table->addSeparator();
    CombineCells = gridAct(table, "合并单元格(&C)", &TReportControl::CombineCells);
    VSplitCell = act(table, "纵向拆分单元格", {}, &TTavloForm::VSplitCellClick);
    SplitCell = table->addAction(QStringLiteral("拆分单元格(&L)"));
    // Splitting needs one step more than gridAct offers: the tool bars' font is set through
    // SetCellFont() after the split and before the template is marked changed.
    connect(SplitCell, &QAction::triggered, this, [this] {
        ReportControl1->Control().SplitCell();
        applyToolBarFont();
        changed();
    });
    table->addSeparator();
    CellBorderLine = act(table, "边框线", {}, &TTavloForm::CellBorderLineClick);
    CellDiagonalLine = act(table, "斜线", {}, &TTavloForm::CellDiagonalLineClick);
    CellFont = act(table, "字体...", {}, &TTavloForm::CellFontClick);
    CellColor = act(table, "颜色...", {}, &TTavloForm::CellColorClick);

    // These actions belong to the window and sit in no menu, so the user reaches them through the
    // tool bar buttons.
    auto plain = [this](const char* text, std::function<void()> fn) {
        auto* a = new QAction(QString::fromUtf8(text), this);
        connect(a, &QAction::triggered, this, std::move(fn));
        return a;
    };
    Preview = plain("打印预览", [this] { PreviewOrPrint(true); });
    Print = plain("打印", [this] { PreviewOrPrint(false); });
    Fit = plain("宿放为窗口大小", [this] {
        // An open cell editor is closed before the grid is scaled, here and in the two zoom
        // commands below.
        ReportControl1->CloseEditor();
        FitToWindow();
    });
    ZoomIn = plain("放大", [this] {
        // Zoom is a percentage, where 100 is full size. The steps count from the present value, so
        // a fitted zoom of 63 goes to 73 and not to 70.
        Zoom += 10;
        ReportControl1->CloseEditor();
        applyZoom();
    });
    // Zoom out stops at 10: the grid needs a size above 0.
    ZoomOut = plain("缩小", [this] {
        // From 15 the next step gives 10, not 5, and further steps stay there.
        Zoom = std::max(10, Zoom - 10);
        ReportControl1->CloseEditor();
        applyZoom();
    });
    Picture = plain("填图片", [this] { SpeedButton10Click(); });
    ClearPicture = plain("清图片", [this] { SpeedButton16Click(); });
}

// Fills the first bar with buttons for the existing actions and the second with the font,
// alignment, number format and function controls. A button shares its action, so a menu entry and
// its button run the same code.
void TTavloForm::buildToolBars(QToolBar* bar1, QToolBar* bar2)
{
    auto tool = [](QToolBar* bar, QAction* a, const char* hint) {
        auto* b = new QToolButton(bar);
        // setDefaultAction() copies the action's text and tool tip to the button, so a hint of its
        // own has to be set afterwards. With nullptr the action's tool tip stays.
        b->setDefaultAction(a);
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        // A click on the button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    tool(bar1, FileOpen, "打开report文件");
    tool(bar1, FileClose, "关闭当前文件");
    tool(bar1, N29, "保存");
    tool(bar1, MarginSetting, "打印设置");
    tool(bar1, Preview, "打印预览");
    tool(bar1, Print, "打印");
    tool(bar1, Fit, "宿放为窗口大小");
    tool(bar1, ZoomIn, nullptr);
    tool(bar1, ZoomOut, nullptr);
    tool(bar1, NewTable, "新建表格");
    tool(bar1, InsertLine, "插入一行表格");
    tool(bar1, AddLine, "添加一行表格");
    tool(bar1, DeleteLine, "删除一行表格");
    tool(bar1, InsertCell, "插入一个单元格");
    tool(bar1, AddCell, "添加单元格");
    tool(bar1, DeleteCell, "删除单元格");
    // The shorter label is set after the default action, which would otherwise put the full menu
    // text back on the button.
    tool(bar1, CombineCells, "合并单元格")->setText(QStringLiteral("合"));
    tool(bar1, VSplitCell, "纵向拆分单元格")->setText(QStringLiteral("拆"));
    tool(bar1, CellBorderLine, "单元格边框设置");
    tool(bar1, CellDiagonalLine, "单元格斜线设置");
    tool(bar1, CellFont, "字体设置");
    tool(bar1, CellColor, "单元格颜色设置");
    tool(bar1, Picture, nullptr);
    tool(bar1, ClearPicture, nullptr);
    tool(bar1, FileExit, "退出");

    fontbox = new QComboBox(bar2);
    fontbox->setMaxVisibleItems(15);
    fontbox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fontbox->setMinimumContentsLength(14); // long family names do not widen the bar
    bar2->addWidget(fontbox);
    fontsize = new QComboBox(bar2);
    fontsize->setEditable(true);
    for (const char* s : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"})
        fontsize->addItem(QString::fromLatin1(s));
    bar2->addWidget(fontsize);
    auto toggle = [&](const char* text) {
        auto* b = new QToolButton(bar2);
        b->setText(QString::fromUtf8(text));
        b->setCheckable(true);
        b->setToolTip(QStringLiteral("打印设置"));
        b->setFocusPolicy(Qt::NoFocus);
        bar2->addWidget(b);
        return b;
    };
    bold = toggle("B");
    italic = toggle("I");
    underline = toggle("U");
    // clicked comes from the user and not from setChecked(), so setting these buttons in code
    // would not alter the cells.
    for (QToolButton* b : {bold, italic, underline})
        connect(b, &QToolButton::clicked, this, &TTavloForm::fontboxChange);
    left1 = toggle("左");
    center1 = toggle("中");
    right1 = toggle("右");
    top1 = toggle("上");
    medium1 = toggle("正");
    bottom1 = toggle("下");
    // Exclusive groups allow no button down, which is how the designer opens.
    for (auto group : {std::array{left1, center1, right1}, std::array{top1, medium1, bottom1}}) {
        auto* g = new QButtonGroup(this);
        for (QToolButton* b : group) {
            g->addButton(b);
            connect(b, &QToolButton::clicked, this, &TTavloForm::left1Click);
        }
    }
    bar2->addWidget(new QLabel(QStringLiteral("数值格式:"), bar2));
    CellDispFormt = new QComboBox(bar2);
    CellDispFormt->setEditable(true);
    CellDispFormt->addItems({QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0,.00"),
                             QStringLiteral("0,.000"), QStringLiteral("0,.0000"), kCapitalsFormat});
    // Adding items to an empty combo box selects the first one. Going back to -1 lets the box open
    // with no format chosen, and CellDispFormtChange() ignores that state.
    CellDispFormt->setCurrentIndex(-1);
    bar2->addWidget(CellDispFormt);
    bar2->addWidget(new QLabel(QStringLiteral("变量与函数"), bar2));
    Lsum = new QComboBox(bar2);
    Lsum->addItems({QStringLiteral("单位名称"), QStringLiteral("序号"), QStringLiteral("SumPage()"),
                    QStringLiteral("Sum()"), QStringLiteral("PageNum"), QStringLiteral("PageNum/"),
                    QStringLiteral("PageNum-"), QStringLiteral("Date"), QStringLiteral("Time"),
                    QStringLiteral("DateTime")});
    Lsum->setCurrentIndex(-1);
    bar2->addWidget(Lsum);
    // The size box is editable, so this also fires while the user types: entering 12 applies size
    // 1 first and then 12.
    connect(fontsize, &QComboBox::currentTextChanged, this, &TTavloForm::fontboxChange);
    connect(CellDispFormt, &QComboBox::activated, this, &TTavloForm::CellDispFormtChange);
    // activated also fires when the item already shown is chosen again, so the same function can
    // be put into one cell after another. currentIndexChanged would stay silent there.
    connect(Lsum, &QComboBox::activated, this, &TTavloForm::LsumChange);
}

// Runs the base class step first, then sets the starting state, fills the font box and opens a
// template given on the command line. A file opened here replaces the "no report" title set above.
void TTavloForm::FormCreate()
{
    TQZForm::FormCreate();
    Saved = true;
    setCaptionNone();
    // Maximised within the screen's available area.
    if (const QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    fontbox->addItems(QFontDatabase::families());
    // The second family is the fallback if the loop below finds none of the preferred ones. The
    // loop stops at the first match, so the order of the names is their priority.
    if (fontbox->count() > 1)
        fontbox->setCurrentIndex(1);
    // "宋体" where it is installed, else the CJK family that stands in for it.
    for (const QString& family : QStringList{QStringLiteral("宋体")} + ReportFontFamilies())
        if (int i = fontbox->findText(family); i >= 0) {
            fontbox->setCurrentIndex(i);
            break;
        }
    // Index 1 is size 9, the same size that toolBarFont() falls back to. The size box is already
    // connected, so this runs fontboxChange(), which does nothing while there is no current cell.
    fontsize->setCurrentIndex(1);
    // Only the user's choice changes the cells, not the filling above.
    connect(fontbox, &QComboBox::currentIndexChanged, this, &TTavloForm::fontboxChange);
    Zoom = 100;
    // A template named first on the command line opens here; the program's
    // own options (--database, Qt's -platform) are no template.
    const QStringList args = QCoreApplication::arguments();
    // Argument 0 is the program itself, so a template needs at least two arguments. Only the first
    // one after the program is looked at: a file name that follows an option is not opened.
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-')) && QFileInfo(args.at(1)).isFile())
        OpenTemplateFile(args.at(1));
    ReportControl1->Control().CalcWindowSize();
}

// Takes over what the opener has set by now: the fields and the data set texts. The lists and
// SetData are cleared first, so showing the window again does not double their entries.
void TTavloForm::FormShow()
{
    TQZForm::FormShow();
    applyZoom();
    ReportRunTime1->PrintFields = PrintFields;
    MasterListBox->clear();
    DetailListBox->clear();
    for (const TPrintFields& f : PrintFields) {
        // A field without a display name is offered in neither list, though the run time keeps it
        // in its own PrintFields. A field flagged both Master and Detail appears in both lists.
        if (f.DisplayName.isEmpty())
            continue;
        if (f.Master)
            MasterListBox->addItem(f.DisplayName);
        if (f.Detail)
            DetailListBox->addItem(f.DisplayName);
    }
    ReportRunTime1->SetData.clear();
    for (const QString& spec : {DataSetSpec1, DataSetSpec2})
        if (!spec.isEmpty())
            ReportRunTime1->SetData << QStringLiteral("SetDataSet(") + spec + QStringLiteral(");");
}

void TTavloForm::setCaptionNone() { setWindowTitle(kNoReport); }

// Scales first and places afterwards, because ScrollBox1Resize() reads the grid's new size. The
// grid is hidden meanwhile, so the steps between are not painted. Code that sets Zoom must call
// this for it to take effect.
void TTavloForm::applyZoom()
{
    ReportControl1->hide();
    ReportControl1->SetZoom(Zoom);
    ScrollBox1Resize();
    ReportControl1->show();
}

// Centres a grid that fits and puts a larger one 5 pixels from the edge. A grid 600 wide in a
// scroll box 1000 wide gets left = (1000 - 600 - 20) / 2 = 190. In a window 900 high, a grid 500
// high gets a = 125 and top = 130; one 800 high gives a = -25 and so top = 5.
void TTavloForm::ScrollBox1Resize()
{
    const int w = ReportControl1->width();
    const int h = ReportControl1->height();
    int left = 5;
    if (w + 20 < ScrollBox1->viewport()->width())
        left = (ScrollBox1->width() - w - 20) / 2;
    const int a = (height() - h - 150) / 2;
    const int top = a <= 0 ? 5 : a + 5;
    ReportControl1->move(left, top);
    // The page covers at least the viewport and otherwise ends 5 pixels beyond the grid, so
    // scrolling reaches the grid's far edges.
    page_->resize(std::max(left + w + 5, ScrollBox1->viewport()->width()),
                  std::max(top + h + 5, ScrollBox1->viewport()->height()));
}

void TTavloForm::resizeEvent(QResizeEvent* event)
{
    TQZForm::resizeEvent(event);
    // Without a stored page width there is nothing to fit. With one, resizing the window replaces
    // a zoom that the user chose by hand.
    if (ReportControl1->Control().FSavedPageWidth > 0)
        FitToWindow();
}

// Takes the smaller of the two ratios, so that the whole page fits, and never goes above 100. For
// a window 1000 by 860 and a page 700 by 1000, the height gives (860 - 160) * 100 / 1000 = 70 and
// the width gives 100, so Zoom becomes 70.
void TTavloForm::FitToWindow()
{
    const TReportControl& g = ReportControl1->Control();
    // At least 1, so that a page size of 0 cannot end up as a divisor below.
    const int pw = std::max(1, int(g.FSavedPageWidth));
    const int ph = std::max(1, int(g.FSavedPageHeight));
    const QSize outer = frameGeometry().size();
    const int v = outer.height() - 160 >= ph ? 100 : int((outer.height() - 160) * 100.0 / ph);
    const int h = outer.width() - 171 >= pw ? 100 : int((outer.width() - 171) * 100.0 / pw);
    Zoom = std::max(10, std::min(v, h)); // a tiny window still shows a page
    applyZoom();
}

// Called after a template file has been opened, to show it at full size and not at the zoom left
// by the previous one.
void TTavloForm::UpdateOldies()
{
    Zoom = 100;
    applyZoom();
}

// Ties the designer to a file, so that SaveTemplate() can write back to CurrentFile without asking
// for a name. CatalogueMode is not touched here; it decides whether that file or the store is
// used, and the opening commands set it after the load.
void TTavloForm::OpenTemplateFile(const QString& path)
{
    FileMode = true;
    CurrentFile = path;
    try {
        ReportControl1->Control().LoadFromFile(path);
    } catch (const qz::Error& e) {
        ShowPromptFor(this, QString::fromUtf8(e.what()));
    }
    Saved = true;
    setWindowTitle(path);
}

// Loads the body for PrintId from the template folder if one is set, else from the database table.
// Each false comes after a prompt has told the user why, so the callers just leave their mode as
// it was.
bool TTavloForm::loadBody()
{
    if (!TemplateFolder.isEmpty()) {
        const QString path = TemplateFolder + QLatin1Char('/') + PrintId;
        // PrintId serves as a file name in the folder, so it must pass IsTemplateId() before the
        // path is opened. A malformed id gets the same message as a missing file.
        if (!IsTemplateId(PrintId) || !QFileInfo::exists(path)) {
            ShowPromptFor(this, QStringLiteral("报表模版文件:") + path + QStringLiteral("\r\n没有找到报表模版文件"));
            return false;
        }
        OpenTemplateFile(path);
        UpdateOldies();
        return true;
    }
    // An empty optional means that the store holds no body for this id, and it gets its own
    // message. A database error arrives as an exception and shows its own text.
    std::optional<QByteArray> body;
    try {
        body = TReportTemplateStore(qz::Database::get(DatabaseName), {TemplateFolder, BodyTable}).LoadBody(PrintId);
    } catch (const qz::Error& e) {
        ShowPromptFor(this, QString::fromUtf8(e.what()));
        return false;
    }
    if (!body) {
        ShowPromptFor(this, QStringLiteral("数据库里没有找到报表模版文件"));
        return false;
    }
    ReportControl1->Control().LoadFromBytes(*body);
    return true;
}

// From here on SaveTemplate() stores the body under PrintId and does not write to CurrentFile. It
// runs only after loadBody() has returned true.
void TTavloForm::enterCatalogue()
{
    Zoom = 100;
    applyZoom();
    CatalogueMode = true;
}

// PrintId must be set before this call, along with TemplateFolder or else DatabaseName and
// BodyTable.
void TTavloForm::LoadTemplateById()
{
    if (loadBody())
        enterCatalogue();
}

// Answer 1 picks a template from the catalogue and answer 2 a file from elsewhere; any other
// answer does nothing. Cancelling the picker also returns before the present template is touched.
void TTavloForm::FileOpenClick()
{
    const int answer = ChooseOf2(QStringLiteral("打开保存在数据库里的报表模板"), QStringLiteral("打开保存在其它地方的报表模板"),
                                 QStringLiteral("操作选择窗口"));
    if (answer == 1) {
        if (TemplateFolder.isEmpty() && BodyTable.isEmpty()) {
            ShowPromptFor(this, QStringLiteral("没有保存模板的文件或数据表,不能打开报表模板文件"));
            return;
        }
        // Create() is given no settings, so the catalogue dialog receives this window's store,
        // user and colour settings field by field before it is shown.
        std::unique_ptr<TSavePrintTableEditForm> editor(TQZForm::Create<TSavePrintTableEditForm>());
        editor->BodyTable = BodyTable;
        editor->TemplateFolder = TemplateFolder;
        editor->PrintIndex = PrintIndex;
        editor->PrintType = PrintType;
        editor->DatabaseName = DatabaseName;
        editor->WorkDate = WorkDate;
        editor->ImeName = ImeName;
        editor->UserName = UserName;
        editor->BrowseColor = BrowseColor;
        editor->FocusColor = FocusColor;
        editor->EditColor = EditColor;
        editor->SqlType = SqlType;
        if (qz::ui::execModal(*editor) != mrOk)
            return;
        // The choice is copied out before reset() destroys the dialog. loadBody() then reads
        // PrintId from the member.
        PrintId = editor->ChosenPrintId();
        PrintName = editor->ChosenPrintName();
        editor.reset();
        if (loadBody())
            enterCatalogue();
    } else if (answer == 2) {
        const QString path = qz::ui::seam().openFileName(this, QStringLiteral("打开Tavlo文件"), QString(),
                                                         QStringLiteral("Tavlo Files (*.Rep);;All Files (*.*)"));
        if (path.isEmpty())
            return;
        // Only the last suffix is dropped: "a.b.Rep" gives the name "a.b".
        PrintName = QFileInfo(path).completeBaseName();
        OpenTemplateFile(path);
        UpdateOldies();
        CatalogueMode = false;
    }
}

void TTavloForm::FileCloseClick()
{
    if (qz::ui::message({kPromptCaption, QStringLiteral("确实要关闭报表吗？"), qz::ui::Icon::Question,
                         qz::ui::OkCancel, this})
        != qz::ui::Ok)
        return;
    // File mode without a file name makes the next SaveTemplate() go to FileSaveClick() and ask
    // where to save.
    FileMode = true;
    CurrentFile.clear();
    TReportControl& g = ReportControl1->Control();
    // The current cell pointer and the editor are dropped before ClearContent() removes the cells,
    // or the pointer would be left on a cell that is gone.
    g.FLastSelectedCell = nullptr;
    ReportControl1->CloseEditor();
    g.ClearContent();
    g.FSavedPageWidth = 0;
    g.CalcWindowSize();
    setCaptionNone();
    CatalogueMode = false;
    FitToWindow();
}

// Lets a qz::Error pass to the caller; SaveTemplate() turns it into a prompt.
void TTavloForm::storeBody()
{
    TReportTemplateStore(qz::Database::get(DatabaseName), {TemplateFolder, BodyTable})
        .SaveBody(PrintId, ReportControl1->Control().SaveToBytes());
}

// Follows the mode: in catalogue mode the body goes to the store under PrintId, in file mode to
// CurrentFile, and with no file name to FileSaveClick(). FormCloseQuery() uses the result, so
// false keeps the window open.
bool TTavloForm::SaveTemplate()
{
    ReportControl1->CloseEditor();
    if (!CatalogueMode) {
        if (FileMode && !CurrentFile.isEmpty()) {
            try {
                ReportControl1->Control().SaveToFile(CurrentFile);
            } catch (const qz::Error& e) {
                ShowPromptFor(this, QString::fromUtf8(e.what()));
                return false; // nothing was written: keep the window open
            }
            Saved = true;
        } else if (FileMode) {
            FileSaveClick();
        }
        return true;
    }
    // Both checks come before the store is used, so a template without an id or without a place to
    // go is refused with its own message.
    if (PrintId.isEmpty()) {
        ShowPromptFor(this, QStringLiteral("没有报表模板记录编号,报表模板不能保存"));
        return false;
    }
    if (TemplateFolder.isEmpty() && BodyTable.isEmpty()) {
        ShowPromptFor(this, QStringLiteral("没有保存模板文件的路经或数据表,不能保存报表模板文件"));
        return false;
    }
    try {
        storeBody();
    } catch (const qz::Error&) {
        ShowPromptFor(this, QStringLiteral("报表模板保存过程发生错误"));
        return false;
    }
    Saved = true;
    return true;
}

// Answer 1 asks for a title and saves to the catalogue, answer 2 writes a file. Each way changes
// the mode or the file binding only after its write has succeeded, so a failure leaves the
// designer tied to what it had before.
void TTavloForm::FileSaveClick()
{
    ReportControl1->CloseEditor();
    const int answer = ChooseOf2(QStringLiteral("将报表模板保存到数据库里"), QStringLiteral("将报表模板保存到其它地方"),
                                 QStringLiteral("操作选择窗口"));
    if (answer == 1) {
        std::unique_ptr<TSavePrintTableForm> title(TQZForm::Create<TSavePrintTableForm>());
        if (qz::ui::execModal(*title) != mrOk) {
            ShowPromptFor(this, QStringLiteral("报表模板没有保存到数据库里"));
            return;
        }
        const QString name = title->QZEdit1->text();
        title.reset();
        try {
            TReportTemplateStore store(qz::Database::get(DatabaseName), {TemplateFolder, BodyTable});
            const QByteArray body = ReportControl1->Control().SaveToBytes();
            // A second save as while the designer is open renames the row it added.
            if (!catalogueRowId_.isEmpty() && store.Rename(PrintIndex, catalogueRowId_, name)) {
                PrintId = catalogueRowId_;
                store.SaveBody(PrintId, body);
            } else {
                PrintId = catalogueRowId_ =
                    store.AddStamped(PrintIndex, name, PrintType, body, QDateTime::currentDateTime());
            }
        } catch (const qz::Error& e) {
            ShowPromptFor(this, QStringLiteral("报表模板标题保存过程发生错误") + QStringLiteral("\r\n")
                                    + QString::fromUtf8(e.what()));
            return;
        }
        PrintName = name;
        Saved = true;
        CatalogueMode = true;
    } else if (answer == 2) {
        QString path = qz::ui::seam().saveFileName(this, QStringLiteral("保存Tavlo文件"),
                                                   FileMode ? CurrentFile : QString(),
                                                   QStringLiteral("Tavlofile (*.Rep);;All Files (*.*)"));
        if (path.isEmpty())
            return;
        // "x" becomes "x.ept", while "x.Rep" keeps its suffix.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".ept"); // the default extension
        try {
            ReportControl1->Control().SaveToFile(path);
        } catch (const qz::Error& e) {
            ShowPromptFor(this, QString::fromUtf8(e.what()));
            return;
        }
        Saved = true;
        // Opening the file just written moves CurrentFile and the window title to the new path, so
        // later saves in file mode go there.
        OpenTemplateFile(path);
        UpdateOldies();
    }
}

void TTavloForm::MarginSettingClick()
{
    // FitToWindow() is handed over as a callback, so that the page settings can refit the page
    // without knowing this window. Results other than 1 do not mark the template.
    if (EditPageSettings(this, ReportControl1->Control(), [this] { FitToWindow(); }) == 1)
        changed();
}

// With nothing unsaved, the base class's answer stands. Otherwise the user's answer replaces it:
// yes closes if SaveTemplate() succeeds, no closes without saving, and cancel keeps the window
// open.
void TTavloForm::FormCloseQuery(bool& canClose)
{
    TQZForm::FormCloseQuery(canClose);
    if (Saved)
        return;
    const int answer = qz::ui::message({QStringLiteral("注意"),
                                        QStringLiteral("保存报表按“是”，不保存报表按“否”，取消本次操作按“取消”"),
                                        qz::ui::Icon::Warning, qz::ui::YesNoCancel, this});
    if (answer == qz::ui::Yes)
        canClose = SaveTemplate();
    else
        canClose = answer == qz::ui::No;
}

// Hands the template over as bytes, so the run time loads its own copy and unsaved edits are
// included without writing a file. The data set, company name and report name follow before the
// run starts.
void TTavloForm::PreviewOrPrint(bool preview)
{
    ReportControl1->CloseEditor();
    if (!qz::printer::HasPrinter()) {
        warn(kPromptCaption, QStringLiteral("未安装打印机"), this);
        return;
    }
    ReportRunTime1->LoadReportStream(ReportControl1->Control().SaveToBytes());
    // The preview's page set-up works on the template being designed.
    ReportRunTime1->TemplateSource = {[this]() -> std::optional<QByteArray> { return ReportControl1->Control().SaveToBytes(); },
                                      [this](const QByteArray& bytes) {
                                          if (!ReportControl1->Control().LoadFromBytes(bytes))
                                              throw qz::Error(QStringLiteral("格式不正确"));
                                          ReportControl1->update();
                                          changed();
                                      }};
    if (preview)
        ReportRunTime1->PrintDataSet = PrintDataSet;
    // The same name is offered in the Lsum box, which writes it into a cell as <单位名称>.
    ReportRunTime1->SetVarValue(QStringLiteral("单位名称"), CompanyName);
    ReportRunTime1->PrintName = PrintName;
    if (preview)
        ReportRunTime1->PreviewReport(true);
    else
        ReportRunTime1->PrintReport(true);
}

// ---- editing commands

bool TTavloForm::needCell(const QString& boxText, const QString& boxCaption)
{
    // Commands call this before they use FLastSelectedCell, which may be null. Without a text the
    // refusal is silent.
    if (ReportControl1->Control().FLastSelectedCell)
        return true;
    if (!boxText.isEmpty())
        warn(boxCaption, boxText, this);
    return false;
}

// Stricter than needCell(): the current cell must also belong to the selection. BindField() and
// LsumChange() ask for this before they write text.
bool TTavloForm::currentSelected() const
{
    const TReportControl& g = ReportControl1->Control();
    return g.FLastSelectedCell && g.IsCellSelected(g.FLastSelectedCell);
}

void TTavloForm::NewTableClick()
{
    TfrmNewTable dialog(this);
    dialog.EnsureCreated();
    TReportControl& g = ReportControl1->Control();
    // Read before the dialog can add lines. The template is marked changed only when an empty grid
    // has gained some.
    const bool empty = g.LineCount() == 0;
    if (qz::ui::execModal(dialog) == mrOk && !dialog.ApplyTo(g))
        return; // an entry that is no number: no table, the modes stay
    FileMode = true;
    CatalogueMode = false;
    if (empty && g.LineCount() > 0)
        changed();
}

void TTavloForm::VSplitCellClick()
{
    if (!needCell())
        return;
    runCellDialog<TVSplitForm>(this, ReportControl1->Control());
    changed();
}

void TTavloForm::CellBorderLineClick()
{
    if (!needCell(QStringLiteral("请选择单元格!!!"), QStringLiteral("警告")))
        return;
    // The preset dereferences the current cell, which is why needCell() has to come first.
    runCellDialog<TBorderForm>(this, ReportControl1->Control(),
                               [this](TBorderForm& f) { f.Preset(*ReportControl1->Control().FLastSelectedCell); });
    changed(); // also on cancel
}

void TTavloForm::CellDiagonalLineClick()
{
    if (!needCell())
        return;
    runCellDialog<TDiagonalForm>(this, ReportControl1->Control());
    changed();
}

void TTavloForm::CellFontClick()
{
    if (!needCell(QStringLiteral("请选择单元格!!!"), kPromptCaption))
        return;
    const TLogFont& last = ReportControl1->Control().FLastCellFont;
    QFont start(last.FaceName());
    // Turns the stored height back into points, by way of tenths: -12 at 96 dpi gives 12 * 720 /
    // 96 = 90, then 9. Fractions are cut off, and the lower limit of 1 is there because QFont does
    // not accept a size of 0.
    start.setPointSize(std::max(1, int(std::abs(last.lfHeight) * 720 / screenDpiY()) / 10));
    QFontDialog dialog(start, this);
    if (qz::ui::execModal(dialog) != mrOk)
        return;
    const QFont f = dialog.selectedFont();
    TLogFont font = cellFont(f.family(), f.pointSizeF(), f.bold(), f.italic(), f.underline());
    // cellFont() has no argument for strike-out, so it is set separately.
    font.lfStrikeOut = f.strikeOut();
    ReportControl1->Control().SetCellFont(font);
    changed();
}

void TTavloForm::CellColorClick()
{
    if (!needCell(QStringLiteral("请选择单元格!!!"), kPromptCaption))
        return;
    runCellDialog<TColorForm>(this, ReportControl1->Control());
    changed();
}

void TTavloForm::SpeedButton10Click()
{
    if (!needCell(QStringLiteral("请先选择单元格!!!"), kPromptCaption))
        return;
    const QString file = qz::ui::seam().openFileName(
        this, QString(), QString(), QStringLiteral("Bitmaps (*.bmp *.jpg *.jpeg *.ico);;*.bmp;;*.jpg;;*.jpeg;;*.ico"));
    if (file.isEmpty())
        return;
    // The template is marked changed only if the picture was loaded.
    if (LoadCellPicture(ReportControl1->Control(), ReportControl1->Control().FLastSelectedCell, file))
        changed();
}

void TTavloForm::SpeedButton16Click()
{
    if (!needCell(QStringLiteral("请先选择单元格!!!"), kPromptCaption))
        return;
    ClearCellPicture(ReportControl1->Control().FLastSelectedCell);
    // ClearCellPicture() is given just the cell, so the grid has to be told to repaint.
    ReportControl1->update();
    changed();
}

// Shared by BindField() and LsumChange(). The layout is updated after the text is set and before
// the repaint, since new text can need other room.
void TTavloForm::writeText(const QString& text)
{
    TReportControl& g = ReportControl1->Control();
    g.SetCellText(text);
    g.UpdateLayout();
    ReportControl1->update();
}

void TTavloForm::BindField(bool master)
{
    if (!needCell(QStringLiteral("请先选择单元格!!!"), kPromptCaption))
        return;
    QListWidgetItem* item = (master ? MasterListBox : DetailListBox)->currentItem();
    if (!item) {
        ShowPromptFor(this, QStringLiteral("没有选择数据字段"));
        return;
    }
    if (!currentSelected()) {
        ShowPromptFor(this, QStringLiteral("请先选择单元格"));
        return;
    }
    // The brackets tell the two sources apart: a field 金额 is written as {金额} from the master list
    // and as [金额] from the detail list. Any text the cell had is replaced.
    writeText(master ? QLatin1Char('{') + item->text() + QLatin1Char('}')
                     : QLatin1Char('[') + item->text() + QLatin1Char(']'));
    applyToolBarFont();
    changed();
}

void TTavloForm::LsumChange()
{
    // An index of -1 means that no function is chosen.
    if (!currentSelected() || Lsum->currentIndex() < 0)
        return;
    QString item = Lsum->currentText();
    // A sum names the column it adds up: the current cell's, counted from 1.
    if (item == QLatin1String("Sum()") || item == QLatin1String("SumPage()")) {
        const TReportCell* cell = ReportControl1->Control().FLastSelectedCell;
        // The number goes in front of the closing parenthesis. For the third cell of its line
        // IndexOf() gives 2, so "Sum()" becomes "Sum(3)" and the cell gets <Sum(3)>. The count is
        // of cells in that line.
        item.insert(item.size() - 1, QString::number(cell->FLine->IndexOf(cell) + 1));
    }
    writeText(QLatin1Char('<') + item + QLatin1Char('>'));
    applyToolBarFont();
    changed();
}

void TTavloForm::CellDispFormtChange()
{
    if (!needCell() || CellDispFormt->currentIndex() < 0)
        return;
    ReportControl1->Control().SetCellDispFormt(CellDispFormt->currentText());
    changed();
}

TLogFont TTavloForm::toolBarFont() const
{
    bool ok = false;
    int size = fontsize->currentText().toInt(&ok);
    // An empty box, or a text such as "10.5" that is no whole number, counts as size 9.
    if (!ok || size <= 0)
        size = 9;
    return cellFont(fontbox->currentText(), size, bold->isChecked(), italic->isChecked(), underline->isChecked());
}

void TTavloForm::applyToolBarFont() { ReportControl1->Control().SetCellFont(toolBarFont()); }

// Shared by the face box, the size box and the three style buttons. It applies the complete tool
// bar font, so pressing "B" also gives the cells the face and size shown in the boxes.
void TTavloForm::fontboxChange()
{
    if (!needCell())
        return;
    applyToolBarFont();
    changed();
}

void TTavloForm::left1Click()
{
    // 0, 1 and 2 run from left to right and, below, from top to bottom; 3 is sent while no button
    // of the group is down. With just "中" pressed, the call gets 1 and 3.
    const int horz = right1->isChecked() ? 2 : center1->isChecked() ? 1 : left1->isChecked() ? 0 : 3;
    const int vert = bottom1->isChecked() ? 2 : medium1->isChecked() ? 1 : top1->isChecked() ? 0 : 3;
    ReportControl1->Control().SetCellAlignment(horz, vert);
    changed();
}
