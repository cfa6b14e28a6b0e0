#pragma once
// The picture viewer of attached pictures (BMP and JPEG): fitted into the
// window, centred, and dragged with the mouse.
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

class QFrame;
class QLabel;

class TShowPictureForm : public QDialog {
    Q_OBJECT
public:
    explicit TShowPictureForm(QWidget* parent = nullptr);

    QFrame* Panel2;
    QLabel* Image1;
    QLabel* Label1;

    // Loads the file as the title's extension says; false (after the
    // message) when the file cannot be read as that kind. Other kinds load
    // nothing and give true.
    bool LoadPicture(const QString& fileName, const QString& titleName);
    const QImage& Picture() const { return picture_; }

    void FormShow();
    // Where a picture of that size goes in a panel of that size.
    static QRect PlacePicture(const QSize& panel, const QSize& picture);
    // Decodes a JPEG file with libjpeg-turbo; false for damaged data.
    static bool DecodeJpeg(const QString& fileName, QImage& out);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
    bool dragging_ = false;
    QPoint pressPoint_;
    QPoint pressPos_;
};
