/*
 * Reads a BMP or JPEG file into picture_ and shows it on a white panel, shrunk to fit and movable
 * with the mouse. LoadPicture picks the decoder and keeps the previous picture on failure;
 * FormShow then positions the picture through PlacePicture, so loading belongs before showing.
 * Label1 lies transparent over Image1 and receives the mouse events, which eventFilter turns into
 * moves of Image1.
 */
#include "TShowPictureForm.h"

#include "QZErrors.h"
#include "QZFun.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include <turbojpeg.h>

#include <cmath>

namespace {

// Larger pictures are refused before anything is allocated for them: the
// file by its size, the picture by the memory its pixels would take (a few
// hundred bytes of JPEG may declare 10000 x 10000 pixels). About 44 million
// pixels of a photograph still fit.
constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
constexpr qint64 kMaxImageBytes = 128LL * 1024 * 1024;

// The bytes of a picture of that size, at bytesPerPixel, in rows of whole words.
qint64 imageBytes(qint64 width, qint64 height, int bytesPerPixel)
{
    // Example: 5 pixels of 3 bytes make 15, and (15 + 3) / 4 * 4 = 16 bytes a row. The 64-bit
    // parameters matter: 50000 x 50000 pixels of 3 bytes would overflow an int.
    return (width * bytesPerPixel + 3) / 4 * 4 * height;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearest(double v) { return int(std::nearbyint(v)); }

} // namespace

TShowPictureForm::TShowPictureForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("图片浏览"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    QPalette pal = Panel2->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(pal);
    layout->addWidget(Panel2);
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setVisible(false);
    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // on hovering over the picture.
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
}

bool TShowPictureForm::DecodeJpeg(const QString& fileName, QImage& out)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kMaxFileBytes)
        return false;
    const QByteArray data = file.readAll();
    if (data.size() != file.size())
        return false;
    tjhandle handle = tjInitDecompress();
    if (!handle)
        return false;
    bool ok = false;
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(data.constData()));
    const auto size = static_cast<unsigned long>(data.size());
    if (tjDecompressHeader3(handle, bytes, size, &width, &height, &subsamp, &colorspace) == 0 && width > 0
        && height > 0 && imageBytes(width, height, 3) <= kMaxImageBytes) {
        // QImage pads its rows to 4 bytes, so the decoder is given bytesPerLine as the row pitch;
        // width * 3 would skew most pictures. out is assigned only after a complete decode.
        QImage image(width, height, QImage::Format_RGB888);
        // A warning (truncated or corrupt data) counts as damage as well.
        if (!image.isNull()
            && tjDecompress2(handle, bytes, size, image.bits(), width, int(image.bytesPerLine()), height, TJPF_RGB,
                             TJFLAG_ACCURATEDCT)
                   == 0) {
            out = std::move(image);
            ok = true;
        }
    }
    // Each path since the handle was created ends here, so it is released once, on failure too.
    tjDestroy(handle);
    return ok;
}

bool TShowPictureForm::LoadPicture(const QString& fileName, const QString& titleName)
{
    // The kind comes from the title, so the file itself may be stored under any name. A title
    // without an extension gives just a dot and takes the last branch, which leaves the shown
    // picture alone.
    const QString ext = QLatin1Char('.') + QFileInfo(titleName).suffix().toUpper();
    QImage loaded;
    bool ok = true;
    if (ext == QLatin1String(".BMP")) {
        QFile file(fileName);
        QImageReader reader(fileName, "BMP");
        // The size comes from the headers; four bytes a pixel is the most a BMP decodes to.
        const QSize size = file.size() > 0 && file.size() <= kMaxFileBytes ? reader.size() : QSize();
        // The order of the tests matters: read() allocates the pixels, so it runs only after the
        // declared size has passed the limit.
        ok = size.isValid() && imageBytes(size.width(), size.height(), 4) <= kMaxImageBytes && reader.read(&loaded);
    } else if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG")) {
        ok = DecodeJpeg(fileName, loaded);
    } else {
        return true;
    }
    if (!ok || loaded.isNull()) {
        ShowPrompt(QStringLiteral("图形文件装载过程发生错误"));
        return false;
    }
    // Only a picture read whole replaces the one shown.
    picture_ = std::move(loaded);
    Image1->setPixmap(QPixmap::fromImage(picture_));
    Image1->resize(picture_.size());
    Image1->setVisible(true);
    return true;
}

QRect TShowPictureForm::PlacePicture(const QSize& panel, const QSize& picture)
{
    // The picture is centred above a strip of 30 pixels kept free at the bottom, and it is never
    // enlarged. Example: 2000 x 1000 in a panel of 1000 x 730 has ah = 700, becomes 1000 x 500 and
    // lands at left 0, top 100.
    const int pw = panel.width(), ph = panel.height(), ah = ph - 30;
    const int iw = picture.width(), ih = picture.height();
    int w = iw, h = ih;
    if (iw > pw || ih > ah) {
        if (iw > pw) {
            w = pw;
            h = nearest(double(pw) / iw * ih);
        }
        // The height decides when it alone is too large, or when fitting the width was not enough:
        // 2000 x 2000 in the same panel first becomes 1000 x 1000, then 700 x 700 at left 150, top
        // 0.
        if (iw <= pw || h > ah) {
            h = ah;
            w = nearest(double(ah) / ih * iw);
        }
    }
    const int left = w < pw ? nearest((pw - w) / 2.0) : 0;
    const int top = ph - h > 30 ? nearest((ph - 30 - h) / 2.0) : 0;
    return QRect(left, top, w, h);
}

void TShowPictureForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

void TShowPictureForm::FormShow()
{
    raise();
    activateWindow();
    // The panel has no layout, so the overlay is sized here. It must lie above Image1, or presses
    // on the picture would not reach the event filter.
    Label1->setGeometry(Panel2->rect());
    Label1->raise();
    // At a height of 30 or less PlacePicture would have no room left and compute a zero or
    // negative size.
    if (!picture_.isNull() && Panel2->height() > 30)
        Image1->setGeometry(PlacePicture(Panel2->size(), picture_.size()));
}

bool TShowPictureForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Label1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        // Label1 covers the panel from its origin, so the event position can be compared directly
        // with Image1's geometry in the panel.
        if (e->button() == Qt::LeftButton && Image1->isVisible() && Image1->geometry().contains(p)) {
            dragging_ = true;
            pressPoint_ = p;
            pressPos_ = Image1->pos();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        // The move is measured from the press, so rounding does not add up. Example: picture at
        // (20, 10), pressed at (100, 100), mouse now at (130, 90): it moves to (50, 0).
        if (dragging_)
            Image1->move(pressPos_ + (p - pressPoint_));
        Label1->setCursor(Image1->isVisible() && Image1->geometry().contains(p) ? Qt::PointingHandCursor
                                                                                : Qt::ArrowCursor);
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
