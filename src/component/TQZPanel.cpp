/*
 * Paints the panel from back to front: ground colour, shadow, face, border lines and then the
 * caption, each over what came before. The shadow width sets the offsets of the face and the
 * border, so a change to it moves both together.
 */
#include "TQZPanel.h"

#include <QPainter>

TQZPanel::TQZPanel(QWidget* parent) : QWidget(parent)
{
    face_ = color_ = qz::toQColor(qz::clBtnFace);
    resize(185, 41);
}

void TQZPanel::SetShadowWidth(int w)
{
    shadowWidth_ = std::clamp(w, 0, 10);
    update();
}

QRect TQZPanel::alignRect() const { return rect().adjusted(-shadowWidth_, -shadowWidth_, 0, 0); }

void TQZPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
    // With width 2 on a 185 by 41 panel, half is 1: the shadow covers x 2 to 184 and the front x 0
    // to 182.
    const int half = shadowWidth_ / 2;
    const QRect face = rect().adjusted(half, half, -half, -half);
    p.fillRect(face.translated(half, half), shadow_);
    const QRect front = face.translated(half - shadowWidth_, half - shadowWidth_);
    p.fillRect(front, face_);
    if (borderLine_ != TBorderLine::blNone) {
        const QColor first = borderLine_ == TBorderLine::blRaised ? high_ : low_;
        const QColor second = borderLine_ == TBorderLine::blRaised ? low_ : high_;
        // The last row and column of the front, so the border stays off the shadow strip.
        const int bottom = height() - shadowWidth_ - 1;
        const int right = width() - shadowWidth_ - 1;
        p.setPen(first);
        p.drawLine(0, bottom, 0, 0);
        p.drawLine(0, 0, right, 0);
        p.setPen(second);
        p.drawLine(right, 0, right, bottom);
        p.drawLine(right, bottom, 0, bottom);
    }
    if (caption_.isEmpty())
        return;
    p.setFont(font());
    const int textHeight = p.fontMetrics().height();
    const QRect textRect(4, (height() - textHeight) / 2, width() - 8, textHeight);
    const int flags = int(alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    // The light copy goes first, one pixel up-left or down-right, so the real text lies over it.
    if (textStyle_ == TTextStyle::txRaised) {
        p.setPen(high_);
        p.drawText(textRect.translated(-1, -1), flags, caption_);
    } else if (textStyle_ == TTextStyle::txLowered) {
        p.setPen(high_);
        p.drawText(textRect.translated(1, 1), flags, caption_);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRect, flags, caption_);
}
