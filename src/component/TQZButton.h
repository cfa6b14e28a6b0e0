#pragma once
// A custom-painted push button with a picture, nine text positions and a
// bevel (the main window's page switches).
#include <QAbstractButton>
#include <QPixmap>

enum class TQZButtonAlignment {
    alTopLeft, alTopCenter, alTopRight,
    alMiddleLeft, alMiddleCenter, alMiddleRight,
    alBottomLeft, alBottomCenter, alBottomRight
};
enum class TButtonBevel { bbLowered, bbNone, bbRaised };
enum TButtonStyles { bsAutoSize = 1, bsCenter = 2, bsStretch = 4, bsShowFocus = 8, bsShowKey = 16 };
using TButtonStyle = int;

class TQZButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TQZButton(QWidget* parent = nullptr);

    TQZButtonAlignment Alignment() const { return alignment_; }
    void SetAlignment(TQZButtonAlignment a) { alignment_ = a; update(); }
    TButtonBevel BevelStyle() const { return bevel_; }
    void SetBevelStyle(TButtonBevel b) { bevel_ = b; update(); }
    int BevelSize() const { return bevelSize_; }
    void SetBevelSize(int n) { bevelSize_ = std::max(1, n); update(); }
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { color_ = c; update(); }
    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& p) { picture_ = p; update(); }
    int Spacing() const { return spacing_; }
    void SetSpacing(int n) { spacing_ = std::max(0, n); update(); }
    TButtonStyle Style() const { return style_; }
    void SetStyle(TButtonStyle s) { style_ = s; update(); }
    QString Caption() const { return text(); }
    // The letter after "&" becomes the Alt shortcut that clicks the button.
    void SetCaption(const QString& c);

    // The bevel colours: 64 lighter and darker than the face.
    QColor lighter() const;
    QColor darker() const;
    // The caption without its "&" and the position of the underlined letter (-1 none).
    static QString plainCaption(const QString& caption, int* keyIndex = nullptr);
    QSize sizeHint() const override { return {75, 25}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    TQZButtonAlignment alignment_ = TQZButtonAlignment::alMiddleCenter;
    TButtonBevel bevel_ = TButtonBevel::bbRaised;
    int bevelSize_ = 2;
    QColor color_;
    QPixmap picture_;
    int spacing_ = 2;
    TButtonStyle style_ = bsCenter | bsShowFocus | bsShowKey;
};
