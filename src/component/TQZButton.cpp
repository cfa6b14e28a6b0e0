/*
 * Paints a push button by hand and gives it keyboard handling. SetCaption turns the marked letter
 * into an Alt shortcut, and plainCaption supplies both the clean text and the letter's position to
 * that method and to paintEvent. Painting goes from back to front: face, bevel, focus frame,
 * picture, caption.
 */
#include "TQZButton.h"

#include "QZComponent.h"

#include <QKeyEvent>
#include <QPainter>

TQZButton::TQZButton(QWidget* parent) : QAbstractButton(parent), color_(qz::toQColor(qz::clBtnFace))
{
    setFocusPolicy(Qt::StrongFocus);
    resize(75, 25);
}

QColor TQZButton::lighter() const
{
    // Each channel is capped on its own, so a red of 240 gives 255 and not 304.
    return QColor(std::min(255, color_.red() + 64), std::min(255, color_.green() + 64), std::min(255, color_.blue() + 64));
}

QColor TQZButton::darker() const
{
    return QColor(std::max(0, color_.red() - 64), std::max(0, color_.green() - 64), std::max(0, color_.blue() - 64));
}

QString TQZButton::plainCaption(const QString& caption, int* keyIndex)
{
    QString s = caption;
    // Only the first "&" counts. "&File" gives "File" with index 0, while "Save&" gives "Save"
    // with index -1, because no letter follows the mark.
    const int amp = s.indexOf(QLatin1Char('&'));
    if (keyIndex)
        *keyIndex = -1;
    if (amp >= 0) {
        s.remove(amp, 1);
        if (keyIndex && amp < s.size())
            *keyIndex = amp;
    }
    return s;
}

void TQZButton::SetCaption(const QString& c)
{
    // Must come before setShortcut, since setText installs a shortcut of its own from the caption.
    setText(c);
    int key = -1;
    const QString plain = plainCaption(c, &key);
    // Some platforms switch mnemonics off; the button's key must work anyway.
    setShortcut(key >= 0 ? QKeySequence(QStringLiteral("Alt+") + plain.at(key).toUpper()) : QKeySequence());
}

void TQZButton::keyReleaseEvent(QKeyEvent* e)
{
    // The click comes on release, and auto-repeat is ignored, so holding Enter down does not click
    // again and again.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && isEnabled() && !e->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyReleaseEvent(e);
}

void TQZButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The size is compared first, so the repaint that follows a resize does not resize again. With
    // a bevel of 2, a 32 by 32 picture asks for 36 by 36.
    if ((style_ & bsAutoSize) && !picture_.isNull()) {
        const QSize want = picture_.size() + QSize(2 * bevelSize_, 2 * bevelSize_);
        if (size() != want)
            resize(want);
    }
    const QRect r = rect();
    p.fillRect(r, color_);
    // Pressed and lowered together give the raised look.
    const bool lowered = isDown() != (bevel_ == TButtonBevel::bbLowered);
    if (bevel_ != TButtonBevel::bbNone) {
        // At rest, a raised button has a light top and a lowered one a dark top; pressing swaps
        // either of them.
        const QColor top = lowered ? darker() : lighter();
        const QColor bottom = lowered ? lighter() : darker();
        // Each pass draws a frame one pixel further in; on a width of 75, the second runs from x 1
        // to x 73.
        for (int i = 0; i < bevelSize_; ++i) {
            p.setPen(top);
            p.drawLine(i, i, r.width() - 1 - i, i);
            p.drawLine(i, i, i, r.height() - 1 - i);
            p.setPen(bottom);
            p.drawLine(r.width() - 1 - i, i, r.width() - 1 - i, r.height() - 1 - i);
            p.drawLine(i, r.height() - 1 - i, r.width() - 1 - i, r.height() - 1 - i);
        }
    }
    if ((style_ & bsShowFocus) && hasFocus() && isEnabled()) {
        // The extra pixel taken off at the right and bottom makes up for drawRect, whose outline
        // is one pixel larger than its rectangle.
        const int in = std::max(0, spacing_ - 1);
        QPen pen(palette().color(QPalette::WindowText), 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(in, in, -in - 1, -in - 1));
    }
    // On a 75 by 25 button with the default bevel and spacing of 2, the margin is 4 and the inner
    // area is 67 by 17.
    const int margin = bevelSize_ + spacing_;
    const QRect inner = r.adjusted(margin, margin, -margin, -margin);
    if (!picture_.isNull()) {
        QRect target;
        const QSize s = picture_.size();
        // Tested before bsCenter, so stretching wins when both bits are set.
        if (style_ & bsStretch) {
            target = inner;
        } else if (style_ & bsCenter) {
            target = QRect(QPoint((r.width() - s.width()) / 2, (r.height() - s.height()) / 2), s);
        } else {
            // Opposite the text.
            int x = (r.width() - s.width()) / 2, y = (r.height() - s.height()) / 2;
            // QRect::right() and bottom() name the last pixel inside, hence the + 1. With
            // inner.right() at 70, a picture 16 wide starts at 55 and ends at 70.
            switch (alignment_) {
            case TQZButtonAlignment::alMiddleLeft: x = inner.right() - s.width() + 1; break;
            case TQZButtonAlignment::alMiddleRight: x = inner.left(); break;
            case TQZButtonAlignment::alBottomLeft:
            case TQZButtonAlignment::alBottomCenter:
            case TQZButtonAlignment::alBottomRight: y = inner.top(); break;
            case TQZButtonAlignment::alTopLeft:
            case TQZButtonAlignment::alTopCenter:
            case TQZButtonAlignment::alTopRight: y = inner.bottom() - s.height() + 1; break;
            default: break;
            }
            target = QRect(QPoint(x, y), s);
        }
        p.drawPixmap(target, picture_);
    }
    int key = -1;
    const QString caption = plainCaption(text(), &key);
    if (caption.isEmpty())
        return;
    // Relies on the enumerators standing in rows of three. alMiddleRight is 5: 5 % 3 is 2, so
    // right, and 5 / 3 is 1, so vertically centred. Reordering the enum would move every caption.
    const int a = int(alignment_);
    const int h = a % 3 == 0 ? Qt::AlignLeft : a % 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    const int v = a / 3 == 0 ? Qt::AlignTop : a / 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    p.setFont(font());
    // The rectangle already contains the alignment, so the text is drawn at its top left corner.
    const QRect textRect = p.fontMetrics().boundingRect(inner, h | v, caption);
    auto drawCaption = [&](const QColor& c, int d) {
        p.setPen(c);
        p.drawText(textRect.translated(d, d), Qt::AlignLeft | Qt::AlignTop, caption);
        if ((style_ & bsShowKey) && key >= 0) {
            // The "&" has been stripped, so the underline is measured by hand: the text before the
            // key gives its start, the key letter its width.
            const int x0 = textRect.left() + d + p.fontMetrics().horizontalAdvance(caption.left(key));
            const int x1 = x0 + p.fontMetrics().horizontalAdvance(caption.mid(key, 1));
            const int y = textRect.top() + d + p.fontMetrics().boundingRect(QStringLiteral("ABC")).height();
            p.drawLine(x0, y, x1 - 1, y);
        }
    };
    // The light copy goes down first, one pixel to the right and below, so the dark text on top
    // looks engraved.
    if (!isEnabled()) {
        drawCaption(lighter(), 1);
        drawCaption(darker(), 0);
    } else {
        drawCaption(palette().color(QPalette::ButtonText), 0);
    }
}
