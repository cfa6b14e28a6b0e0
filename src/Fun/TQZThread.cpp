/*
 * Shows a modeless progress window on the caller's own thread and lets the caller drive it. Start
 * builds a fresh TThreadForm from the remembered caption, kind, bar visibility and maxima; the bar
 * setters move it, and Stop deletes it. A click on the button only sets a flag in the form. The
 * caller sees that flag after reading ProgressBar1() or calling SetBar2Position, so a long
 * operation has to do one of these regularly and let events run.
 */
#include "TQZThread.h"

#include "QZFun.h"

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

TQZAnimate::TQZAnimate(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % 20;
        update();
    });
}

void TQZAnimate::Play() { timer_->start(); }

// frame_ is kept, so a later Play goes on from the same picture.
void TQZAnimate::StopPlaying() { timer_->stop(); }

bool TQZAnimate::Playing() const { return timer_->isActive(); }

void TQZAnimate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int h = height();
    const int w = width();
    const QRect left(4, h / 2 - 14, 36, 28);
    const QRect right(w - 40, h / 2 - 14, 36, 28);
    // Progress through the cycle: 0 at frame 0 and exactly 1 at frame 19. The real divisor avoids
    // integer division.
    const qreal t = frame_ / 19.0;
    p.setPen(QPen(QColor(90, 90, 90), 1));
    switch (kind_) {
    case TOptionKind::crCopy: {
        // A sheet flying from one folder to the other.
        p.setBrush(QColor(250, 210, 90));
        p.drawRect(left);
        p.drawRect(right);
        // At width 337 the left folder ends at 39 and the right one begins at 297, so x runs from
        // 39 to 281 and the 14 pixel sheet stops just short of the right folder.
        const int x = left.right() + int(t * (right.left() - left.right() - 16));
        p.setBrush(Qt::white);
        // The lift follows a parabola, zero at both ends. Frames 9 and 10 reach 7.98, which int()
        // cuts to 7 pixels.
        p.drawRect(x, h / 2 - 10 - int(8 * (1 - (2 * t - 1) * (2 * t - 1))), 14, 18);
        break;
    }
    case TOptionKind::crDelete: {
        // A sheet flying from a folder into the bin.
        p.setBrush(QColor(250, 210, 90));
        p.drawRect(left);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(right.adjusted(6, 0, -6, 0));
        const int x = left.right() + int(t * (right.left() - left.right()));
        p.setBrush(Qt::white);
        p.drawRect(x, h / 2 - 12, 12, 16);
        break;
    }
    case TOptionKind::crFind: {
        // A lens sweeping over a folder.
        p.setBrush(QColor(250, 210, 90));
        p.drawRect(QRect(w / 2 - 40, h / 2 - 14, 80, 28));
        const int x = w / 2 - 40 + int(t * 80);
        // Without a brush the folder stays visible through the lens.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 40, 120), 3));
        p.drawEllipse(QPoint(x, h / 2 - 4), 9, 9);
        p.drawLine(x + 6, h / 2 + 3, x + 13, h / 2 + 11);
        break;
    }
    }
}

TThreadForm::TThreadForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ThreadForm"));
    setWindowTitle(QStringLiteral("提示窗口"));
    // Dialog border, no border icons, on top.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    setFont(f);
    setFixedSize(355, 169);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(0, 0, 355, 124);
    Animate1 = new TQZAnimate(Panel1);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setGeometry(8, 12, 337, 45);
    // Bars start hidden, and Start shows the chosen ones. Tops 66, 86 and 106 with height 18 leave
    // gaps of 2 pixels, and the lowest ends at the panel's height of 124.
    auto makeBar = [this](const char* name, int top) {
        auto* b = new QProgressBar(Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(8, top, 337, 18);
        b->setTextVisible(false);
        b->hide();
        return b;
    };
    ProgressBar1 = makeBar("ProgressBar1", 106);
    ProgressBar2 = makeBar("ProgressBar2", 86);
    ProgressBar3 = makeBar("ProgressBar3", 66);
    Button1 = new QPushButton(QStringLiteral("停止"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(139, 129, 76, 27);
    Button1->setCursor(Qt::PointingHandCursor);
    // Only records the wish. The slot runs when events are processed, and the window stays open
    // until its owner calls Stop.
    connect(Button1, &QPushButton::clicked, this, [this] { StopRequested = true; });
}

void TThreadForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A request left from an earlier showing must not stop the next operation.
    StopRequested = false;
    unsetCursor();
}

TQZThread::TQZThread(QObject* owner) : QObject(owner) {}

// The form has no parent widget, so it is deleted here; after Stop the pointer is null and the
// delete does nothing.
TQZThread::~TQZThread() { delete form_.data(); }

// Null without a window; a number other than 1 or 2 gives the third bar.
QProgressBar* TQZThread::bar(int n) const
{
    if (!form_)
        return nullptr;
    return n == 1 ? form_->ProgressBar1 : n == 2 ? form_->ProgressBar2 : form_->ProgressBar3;
}

// Not const, because reading it also copies the stop flag. isHidden() reports the bar's own
// setting, so a bar switched on counts as visible even before the window is shown.
bool TQZThread::ProgressBar1()
{
    if (form_)
        StopRequested = form_->StopRequested;
    return form_ ? !form_->ProgressBar1->isHidden() : false;
}

bool TQZThread::ProgressBar2() const { return form_ ? !form_->ProgressBar2->isHidden() : false; }

bool TQZThread::ProgressBar3() const { return form_ ? !form_->ProgressBar3->isHidden() : false; }

void TQZThread::SetProgressBar1(bool visible)
{
    visible_[0] = visible;
    if (form_)
        form_->ProgressBar1->setVisible(visible);
}

void TQZThread::SetProgressBar2(bool visible)
{
    visible_[1] = visible;
    if (form_)
        form_->ProgressBar2->setVisible(visible);
}

void TQZThread::SetProgressBar3(bool visible)
{
    visible_[2] = visible;
    if (form_)
        form_->ProgressBar3->setVisible(visible);
}

void TQZThread::Start()
{
    if (active_)
        return;
    try {
        form_ = new TThreadForm;
        form_->setAttribute(Qt::WA_DeleteOnClose, false);
        // The third bar has no stored maximum. A range of 0 to 0 makes Qt draw a busy indicator
        // instead of a percentage.
        const int maxima[3] = {max1_, max2_, 0};
        for (int n = 1; n <= 3; ++n) {
            QProgressBar* b = bar(n);
            b->setVisible(visible_[n - 1]);
            b->setRange(0, maxima[n - 1]);
            b->setValue(0);
        }
        form_->setWindowTitle(Caption);
        // Less than the constructor's 169, yet the button still fits, since it ends at 129 + 27 =
        // 156.
        form_->setFixedHeight(158);
        QCoreApplication::processEvents();
        form_->Panel1->repaint();
        form_->repaint();
        QCoreApplication::processEvents();
        form_->Animate1->SetKind(Kind);
        QCoreApplication::processEvents();
        form_->Animate1->Play();
        form_->show();
        active_ = true;
        SetScreenCursor(Qt::WaitCursor);
    } catch (...) {
        active_ = false;
        ResetScreenCursor();
    }
}

void TQZThread::Stop()
{
    if (form_) {
        form_->Animate1->StopPlaying();
        form_->hide();
        // form_ is a QPointer and turns null here, so later setter calls touch no dead window.
        delete form_.data();
    }
    active_ = false;
    ResetScreenCursor();
}

void TQZThread::SetBar1Position(int position)
{
    if (form_)
        form_->ProgressBar1->setValue(position);
}

void TQZThread::SetBar1Max(int maximum)
{
    // Remembered for the next Start even without a window; a shown bar also goes back to 0 for a
    // new run.
    max1_ = maximum;
    if (form_) {
        form_->ProgressBar1->setRange(0, maximum);
        form_->ProgressBar1->setValue(0);
    }
}

void TQZThread::SetBar2Position(int position)
{
    if (form_) {
        form_->ProgressBar2->setValue(position);
        // A loop that advances this bar picks up the stop request at each step; SetBar1Position
        // does not copy it.
        StopRequested = form_->StopRequested;
    }
}

void TQZThread::SetBar2Max(int maximum)
{
    max2_ = maximum;
    if (form_) {
        form_->ProgressBar2->setRange(0, maximum);
        form_->ProgressBar2->setValue(0);
    }
}
