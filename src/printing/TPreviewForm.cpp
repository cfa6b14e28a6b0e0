// The preview window of built report pages.
#include "TPreviewForm.h"

#include "QZComponent.h"
#include "QZUi.h"
#include "TReportGrid.h"
#include "TReportRunTime.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// Displays report pages that were already built as byte streams, one at a time, in a modal window.
// ShowFor creates the window for one run, copies the run's edit settings into it and blocks until
// it closes. Page buttons only move CurrentPage and call ShowPage, which loads that stream into
// the single grid ReportControl1. Zoom changes go through ApplyZoom, which scales the grid and
// then has ScrollBox1Resize place it again. Printing, aborting and page set-up are handed to the
// owning TReportRunTime, and are skipped when there is none.
const qz::TColor kBackground = 8421440; // red 64, green 128, blue 128

} // namespace

TPreviewForm::TPreviewForm(TReportRunTime* owner, QWidget* parent) : TQZForm(parent), owner_(owner)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qz::toQColor(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(32);
    Panel1->setAutoFillBackground(true);
    QPalette bar = pal; // the tool bar keeps the usual window colour
    bar.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    Panel1->setPalette(bar);
    layout->addWidget(Panel1);
    // A null hint leaves the button without a tooltip, and SP_CustomBase stands for "no icon", as
    // for CloseBtn, which shows text instead.
    auto button = [this](const char* name, QRect at, const char* hint, QStyle::StandardPixmap icon) {
        QToolButton* b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoRaise(true);
        b->setGeometry(at);
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        if (icon != QStyle::SP_CustomBase)
            b->setIcon(style()->standardIcon(icon));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    PrintBtn = button("PrintBtn", {17, 6, 29, 23}, nullptr, QStyle::SP_DialogSaveButton);
    SpeedButton1 = button("SpeedButton1", {49, 4, 24, 24}, "打印设置", QStyle::SP_FileDialogInfoView);
    SpeedButton2 = button("SpeedButton2", {78, 4, 29, 24}, "中止打印", QStyle::SP_BrowserStop);
    // Enabled by PrintBtnClick just for the time of a print run.
    SpeedButton2->setEnabled(false);
    auto* bevel1 = new QFrame(Panel1);
    bevel1->setFrameShape(QFrame::VLine);
    bevel1->setGeometry(116, 5, 2, 21);
    SpeedButton3 = button("SpeedButton3", {123, 5, 20, 22}, "最适合的宿放比例", QStyle::SP_FileDialogContentsView);
    SpeedButton4 = button("SpeedButton4", {149, 5, 21, 22}, "放大", QStyle::SP_ArrowUp);
    SpeedButton5 = button("SpeedButton5", {174, 5, 23, 22}, "缩小", QStyle::SP_ArrowDown);
    PrevPageBtn = button("PrevPageBtn", {200, 5, 24, 22}, "上一页", QStyle::SP_MediaSeekBackward);
    PrevPageBtn->setEnabled(false);
    NextPageBtn = button("NextPageBtn", {225, 5, 24, 22}, "下一页", QStyle::SP_MediaSeekForward);
    But1 = button("But1", {252, 5, 24, 22}, "第一页", QStyle::SP_MediaSkipBackward);
    But1->setEnabled(false);
    But2 = button("But2", {278, 5, 24, 22}, "最后一页", QStyle::SP_MediaSkipForward);
    auto* bevel3 = new QFrame(Panel1);
    bevel3->setFrameShape(QFrame::VLine);
    bevel3->setGeometry(308, 5, 2, 21);
    EditEptk = button("EditEptk", {315, 5, 24, 22}, "修改模板", QStyle::SP_FileDialogDetailedView);
    // SetEditTemplateVisible decides later whether this button is seen.
    EditEptk->hide();
    CloseBtn = button("CloseBtn", {346, 5, 60, 22}, "关闭", QStyle::SP_CustomBase);
    CloseBtn->setText(QStringLiteral("关闭"));
    QFont bold(QStringLiteral("宋体"));
    bold.setBold(true);
    CloseBtn->setFont(bold);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    auto* panel2 = new QWidget(this);
    panel2->setFixedWidth(15);
    auto* panel3 = new QWidget(this);
    panel3->setFixedWidth(14);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The scroll area leaves the size of page_ alone; ScrollBox1Resize sets it, and the scroll
    // bars follow from that.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setPalette(pal);
    page_ = new QWidget;
    page_->setPalette(pal);
    page_->setAutoFillBackground(true);
    ReportControl1 = new TReportGrid(page_);
    ReportControl1->setObjectName(QStringLiteral("ReportControl1"));
    ReportControl1->Control().FTavloEdit = false;
    // The scroll area takes ownership of page_, which is why it was created without a parent; the
    // grid goes with it as its child.
    ScrollBox1->setWidget(page_);
    middle->addWidget(panel2);
    middle->addWidget(ScrollBox1, 1);
    middle->addWidget(panel3);
    layout->addLayout(middle, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar1);
    StatusBar1->setFixedHeight(std::max(21, StatusPanel->fontMetrics().height() + 5)); // the page number whole
    StatusPanel->setFixedWidth(150);
    StatusPanel->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(StatusPanel);
    layout->addWidget(StatusBar1);

    OnClick(PrintBtn, [this] { PrintBtnClick(); });
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(SpeedButton3, [this] { SpeedButton3Click(); });
    OnClick(SpeedButton4, [this] { SpeedButton4Click(); });
    OnClick(SpeedButton5, [this] { SpeedButton5Click(); });
    OnClick(PrevPageBtn, [this] { PrevPageBtnClick(); });
    OnClick(NextPageBtn, [this] { NextPageBtnClick(); });
    OnClick(But1, [this] { But1Click(); });
    OnClick(But2, [this] { But2Click(); });
    OnClick(CloseBtn, [this] { CloseBtnClick(); });
    connect(ReportControl1, &TReportGrid::MouseUp, this, [this] { ReportControl1MouseUp(); });

    // A disabled grid gets no mouse or keyboard input, which keeps the page read-only until
    // editing is allowed.
    ReportControl1->setEnabled(EditEnabled);
    // Must come after every widget exists: FormCreate fits the zoom, and that touches the grid,
    // the scroll area and page_.
    EnsureCreated();
    setWindowState(Qt::WindowMaximized);
}

TPreviewForm::~TPreviewForm() = default;

// The window lives on the stack, so runTime.PreviewForm is valid only during this call. It is
// cleared both on return and on an exception, since it would otherwise point at a destroyed
// window.
void TPreviewForm::ShowFor(TReportRunTime& runTime, bool previewLook)
{
    TPreviewForm form(&runTime);
    runTime.PreviewForm = &form;
    // The settings go in before ShowPages because that call blocks until the window closes.
    form.SetEditEnabled(runTime.EnableEdit);
    form.SetEditTemplateVisible(runTime.EditEpt);
    form.SetPreviewMode(previewLook);
    try {
        form.ShowPages(runTime.Pages);
    } catch (...) {
        runTime.PreviewForm = nullptr;
        throw;
    }
    runTime.PreviewForm = nullptr;
}

void TPreviewForm::FormCreate()
{
    resize(715, 550);
    PageCount = 1;
    CurrentPage = 1;
    Zoom = 75;
    SpeedButton3Click();
}

void TPreviewForm::FormActivate()
{
    // Both setters are called with their own stored values, which puts the widgets back in step
    // with the two flags whenever the window is activated.
    SetEditEnabled(EditEnabled);
    SetEditTemplateVisible(EditTemplateVisible);
}

bool TPreviewForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return TQZForm::event(e);
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    TQZForm::resizeEvent(event);
    // Any resize fits the page again and so replaces a zoom chosen with the buttons. False leaves
    // an open cell editor alone.
    FitZoom(false);
}

// ---- pages

void TPreviewForm::SetPages(const std::vector<QByteArray>& streams) { PageStreams = streams; }

void TPreviewForm::ShowPages(const std::vector<QByteArray>& streams)
{
    // With no pages no window appears, and the caller gets control back at once.
    if (streams.empty())
        return;
    SetPages(streams);
    ShowPage();
    qz::ui::execModal(*this);
}

void TPreviewForm::ShowPage()
{
    // Read before the load and set again after it, so that turning the page keeps the scale
    // whatever the loaded stream brings along.
    const int zoom = ReportControl1->Control().FZoom;
    PageCount = int(PageStreams.size());
    // The order of the two checks matters: with no streams CurrentPage first drops to 0 and is
    // then raised to 1. All four paging buttons end up disabled, and the return below keeps index
    // 0 from being read from an empty list.
    if (CurrentPage > PageCount)
        CurrentPage = PageCount;
    if (CurrentPage < 1)
        CurrentPage = 1;
    PrevPageBtn->setEnabled(CurrentPage > 1);
    But1->setEnabled(CurrentPage > 1);
    NextPageBtn->setEnabled(CurrentPage < PageCount);
    But2->setEnabled(CurrentPage < PageCount);
    StatusPanel->setText(QStringLiteral("第%1／%2页").arg(CurrentPage).arg(PageCount));
    if (PageCount < 1)
        return;
    // Painting is held back until the page is loaded, scaled and placed, so the steps between are
    // not seen.
    setUpdatesEnabled(false);
    // CurrentPage counts from 1 and the streams from 0.
    ReportControl1->Control().LoadFromBytes(PageStreams[size_t(CurrentPage - 1)]);
    ReportControl1->SetZoom(zoom);
    SetEditEnabled(EditEnabled);
    SetEditTemplateVisible(EditTemplateVisible);
    ScrollBox1Resize();
    setUpdatesEnabled(true);
}

void TPreviewForm::SetPreviewMode(bool on)
{
    ReportControl1->Control().FPreviewMode = on;
    ReportControl1->update();
}

void TPreviewForm::SetEditEnabled(bool on)
{
    ReportControl1->setEnabled(on);
    EditEnabled = on;
}

void TPreviewForm::SetEditTemplateVisible(bool on)
{
    EditEptk->setVisible(on);
    EditTemplateVisible = on;
}

void TPreviewForm::NextPageBtnClick()
{
    // The button's enabled state already rules this out, but the check keeps direct calls in range
    // too.
    if (CurrentPage < PageCount) {
        ++CurrentPage;
        ShowPage();
    }
}

void TPreviewForm::PrevPageBtnClick()
{
    if (CurrentPage > 1) {
        --CurrentPage;
        ShowPage();
    }
}

void TPreviewForm::But1Click()
{
    CurrentPage = 1;
    ShowPage();
}

void TPreviewForm::But2Click()
{
    CurrentPage = PageCount;
    ShowPage();
}

// ---- zoom and placing

void TPreviewForm::ApplyZoom()
{
    // The limited value is stored back, so further clicks at the limit do not pile up: one step
    // the other way takes effect at once.
    Zoom = std::clamp(Zoom, kMinZoom, kMaxZoom);
    // Hidden while it is scaled and moved, so that it does not flash at its old position.
    ReportControl1->hide();
    ReportControl1->SetZoom(Zoom);
    ScrollBox1Resize();
    ReportControl1->show();
}

void TPreviewForm::SpeedButton4Click()
{
    // An open cell editor is closed first, before the grid beneath it changes scale.
    ReportControl1->CloseEditor();
    // Steps count from the present value, which may come from a fit: 62 becomes 72.
    Zoom += 10;
    ApplyZoom();
}

void TPreviewForm::SpeedButton5Click()
{
    ReportControl1->CloseEditor();
    Zoom -= 10;
    ApplyZoom();
}

void TPreviewForm::SpeedButton3Click() { FitZoom(true); }

void TPreviewForm::FitZoom(bool closeEditor)
{
    if (closeEditor)
        ReportControl1->CloseEditor();
    const TReportControl& g = ReportControl1->Control();
    // The saved page size wins when there is one; the current size is only the fallback.
    const int ph = g.FSavedPageHeight > 0 ? g.FSavedPageHeight : g.FPageHeight;
    const int pw = g.FSavedPageWidth > 0 ? g.FSavedPageWidth : g.FPageWidth;
    // Never enlarges: a page that fits gives 100, and so does a length of zero or less, which also
    // avoids dividing by zero.
    auto fit = [](int room, int length) {
        if (length <= 0 || length <= room)
            return 100;
        return int(room / double(length) * 100);
    };
    // The tighter direction decides. In a window 1200 wide and 800 high, a page 780 by 1100 gives
    // 100 across (room 1030) and 62 down (690 / 1100, cut to a whole number), so Zoom is 62. A
    // window lower than 110 gives a negative value, which ApplyZoom limits.
    Zoom = std::min(fit(height() - 110, ph), fit(width() - 170, pw));
    ApplyZoom();
}

void TPreviewForm::ScrollBox1Resize()
{
    const int cw = ReportControl1->width(), ch = ReportControl1->height();
    const int clientWidth = width();
    // Centres the grid when it has room, else keeps a fixed margin: in a window 1000 wide, a grid
    // of 600 starts at 190 and one of 990 at 23.
    const int left = clientWidth > cw + 20 ? (clientWidth - cw - 20) / 2 : 23;
    // In a window 900 high, a grid of 500 starts at 155; one of 1000 would give -95 and is held at
    // 10, so its top edge can still be scrolled to.
    int top = (height() - 110 - ch) / 2 + 10;
    if (top <= 10)
        top = 10;
    ReportControl1->move(left, top);
    const QSize view = ScrollBox1->viewport()->size();
    // At least as large as the visible area, so the background fills it, and larger when the grid
    // and its margins need more, which is when scroll bars appear.
    page_->resize(std::max(view.width(), left + cw + 23), std::max(view.height(), top + ch + 10));
}

void TPreviewForm::ReportControl1MouseUp() { Zoom = 100; }

// ---- printing and page set-up

void TPreviewForm::PrintBtnClick()
{
    SpeedButton2->setEnabled(true);
    if (owner_)
        owner_->PrintReport(false);
    SpeedButton2->setEnabled(false);
}

void TPreviewForm::SpeedButton2Click()
{
    if (owner_)
        SpeedButton2->setEnabled(!owner_->AbortPrinting());
}

void TPreviewForm::SpeedButton1Click()
{
    // When page set-up reports true, the first page is loaded again. ShowPage keeps the old scale,
    // so the fit below is what adapts the zoom to a changed page size.
    if (owner_ && owner_->PreviewPageSetup())
        But1Click();
    FitZoom();
}

void TPreviewForm::CloseBtnClick() { close(); }
