/*
 * Keeps the look of a self-painted panel as plain values that paintEvent reads afresh at each
 * paint. The inline setters store a value and call update(), which only schedules a repaint, so
 * several changes in a row can share one paint.
 */
#pragma once
// A panel with a drop shadow, a one-pixel 3-D border and an embossed caption.
#include "QZComponent.h"

#include <QWidget>

enum class TBorderLine { blNone, blRaised, blLowered };
enum class TTextStyle { txNone, txLowered, txRaised };

class TQZPanel : public QWidget {
    Q_OBJECT
public:
    explicit TQZPanel(QWidget* parent = nullptr);

    TBorderLine BorderLine() const { return borderLine_; }
    void SetBorderLine(TBorderLine b) { borderLine_ = b; update(); }
    QColor Color_High() const { return high_; }
    void SetColor_High(const QColor& c) { high_ = c; update(); }
    QColor Color_Low() const { return low_; }
    void SetColor_Low(const QColor& c) { low_ = c; update(); }
    QColor FaceColor() const { return face_; }
    void SetFaceColor(const QColor& c) { face_ = c; update(); }
    QColor ShadowColor() const { return shadow_; }
    void SetShadowColor(const QColor& c) { shadow_ = c; update(); }
    int ShadowWidth() const { return shadowWidth_; }
    void SetShadowWidth(int w); // kept within 0..10
    TTextStyle TextStyle() const { return textStyle_; }
    void SetTextStyle(TTextStyle s) { textStyle_ = s; update(); }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c) { caption_ = c; update(); }
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment a) { alignment_ = a; update(); }
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { color_ = c; update(); }
    // Child controls are laid out inside this rectangle.
    QRect alignRect() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TBorderLine borderLine_ = TBorderLine::blRaised;
    // Raised draws the left and top edges in high_ and the right and bottom in low_; lowered swaps
    // them. high_ also colours the offset copy of the caption.
    QColor high_{232, 232, 224};
    QColor low_{162, 141, 104};
    // Has no default here: the constructor gives face_ and color_ the same button colour, and each
    // then changes on its own.
    QColor face_;
    QColor shadow_{128, 128, 128};
    int shadowWidth_ = 2;
    TTextStyle textStyle_ = TTextStyle::txRaised;
    QString caption_;
    // Only the horizontal part counts; paintEvent centres the caption vertically itself.
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    QColor color_;
};
