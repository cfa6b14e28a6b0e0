// The splash window.
#include "TShowForm.h"

#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZStartupOptions.h"
#include "TQZ3DLabel.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTimer>

TShowForm::TShowForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("ShowForm"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(370, 229);
    TitleLabel = new TQZ3DLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(29);
    f.setBold(true);
    TitleLabel->setFont(f);
    TitleLabel->SetTransparent(true);
    QPalette pal = TitleLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(Qt::magenta)); // fuchsia on the picture
    TitleLabel->setPalette(pal);
    TitleLabel->SetDrawType(TDrawType::dtHeavyRaised);
    TitleLabel->SetCaption(QStringLiteral("晨帆dododazu"));
    // Centring needs the final width, so font and caption are set before this.
    TitleLabel->move((width() - TitleLabel->width()) / 2, 70);
    auto* version = new QLabel(StartupVersionText().trimmed() + QStringLiteral("  单机版"), this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    version->setStyleSheet(QStringLiteral("color: white;"));
    // A label without a layout does not fit itself to its text; the size has to be right before
    // the next line centres it. A width of 120 gives x = 125.
    version->adjustSize();
    version->move((width() - version->width()) / 2, 170);
    tmMainTimer = new QTimer(this);
    tmMainTimer->setObjectName(QStringLiteral("tmMainTimer"));
    tmMainTimer->setInterval(3000);
    tmMainTimer->setSingleShot(false);
    connect(tmMainTimer, &QTimer::timeout, this, [this] { tmMainTimerTimer(); });
}

void TShowForm::FormCreate()
{
    // This is the working directory at the time of the call, not necessarily where the executable
    // lies.
    gProgramFolder = QDir::currentPath();
    gWorkDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Starting here rather than in the constructor counts the three seconds from the moment of
// showing.
void TShowForm::FormShow() { tmMainTimer->start(); }

// The timer repeats, so the first tick has to stop it; the window is not closed here.
void TShowForm::tmMainTimerTimer() { tmMainTimer->stop(); }

void TShowForm::paintEvent(QPaintEvent*)
{
    // Our own picture: an evening sky over the sea.
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x1B, 0x3A, 0x6B));
    // At a height of 229 this stop lies near y = 137, and the disc below, spanning y 124 to 176,
    // crosses it.
    sky.setColorAt(0.6, QColor(0xE0, 0x8A, 0x4A));
    sky.setColorAt(1, QColor(0x2A, 0x4F, 0x7A));
    p.fillRect(rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 160, 200));
    p.drawEllipse(QPoint(290, 150), 26, 26);
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    // The 2-pixel pen is centred on the outline; the inset of 367 by 226 from (1, 1) keeps the
    // whole stroke inside the window.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}
