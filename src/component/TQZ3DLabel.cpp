#include "TQZ3DLabel.h"

#include "QZComponent.h"

#include <QEvent>
#include <QPainter>
#include <QShortcutEvent>

TQZ3DLabel::TQZ3DLabel(QWidget* parent) : QWidget(parent), color_(qz::toQColor(qz::clBtnFace))
{
    resize(66, 18);
}

void TQZ3DLabel::SetCaption(const QString& c)
{
    caption_ = c;
    if (shortcutId_)
        releaseShortcut(shortcutId_);
    shortcutId_ = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(c);
    if (showAccel_ && !mnemonic.isEmpty())
        shortcutId_ = grabShortcut(mnemonic);
    adjustSize();
    update();
}

void TQZ3DLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    adjustSize();
}

void TQZ3DLabel::SetWordWrap(bool on)
{
    wordWrap_ = on;
    adjustSize();
    update();
}

void TQZ3DLabel::SetShowAccelChar(bool on)
{
    showAccel_ = on;
    SetCaption(caption_);
}

void TQZ3DLabel::SetDrawType(TDrawType t)
{
    drawType_ = t;
    adjustSize();
    update();
}

void TQZ3DLabel::SetShadowIndent(int n)
{
    if (n < -50 || n > 50)
        return;
    indent_ = n;
    adjustSize();
    update();
}

int TQZ3DLabel::textFlags() const
{
    int flags = int(alignment_) | Qt::TextExpandTabs;
    if (wordWrap_)
        flags |= Qt::TextWordWrap;
    flags |= showAccel_ ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    return flags;
}

QString TQZ3DLabel::shownText() const { return caption_.isEmpty() ? QStringLiteral(" ") : caption_; }

QSize TQZ3DLabel::textSize() const
{
    const QRect bound = fontMetrics().boundingRect(QRect(0, 0, wordWrap_ ? width() : 10000, 10000), textFlags(), shownText());
    const int extra = drawType_ == TDrawType::dtShadow ? std::abs(indent_) : 2;
    return {bound.width() + extra, bound.height() + extra};
}

QSize TQZ3DLabel::sizeHint() const { return textSize(); }

QSize TQZ3DLabel::minimumSizeHint() const { return {0, textSize().height()}; }

void TQZ3DLabel::adjustSize()
{
    updateGeometry();
    if (!autoSize_)
        return;
    const int right = geometry().right();
    const QSize s = textSize();
    // A right-aligned label keeps its right edge.
    if (alignment_ & Qt::AlignRight)
        setGeometry(right - s.width() + 1, y(), s.width(), s.height());
    else
        resize(s);
}

void TQZ3DLabel::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        adjustSize();
}

bool TQZ3DLabel::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->shortcutId() == shortcutId_) {
        if (focusControl_ && focusControl_->isEnabled() && focusControl_->focusPolicy() != Qt::NoFocus)
            focusControl_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::event(e);
}

void TQZ3DLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!transparent_)
        p.fillRect(rect(), color_);
    p.setFont(font());
    const int flags = textFlags();
    const QRect r = rect();
    auto draw = [&](const QColor& c, int dx, int dy) {
        p.setPen(c);
        p.drawText(r.translated(dx, dy), flags, caption_);
    };
    if (!isEnabled()) {
        draw(palette().color(QPalette::Disabled, QPalette::WindowText), 0, 0);
        return;
    }
    const QColor text = palette().color(QPalette::WindowText);
    // Copies sit one pixel off the text, which is drawn one pixel in.
    switch (drawType_) {
    case TDrawType::dtNone: draw(text, 0, 0); break;
    case TDrawType::dtShadow:
        if (indent_ >= 0) {
            draw(dark_, indent_, indent_);
            draw(text, 0, 0);
        } else {
            draw(dark_, 0, 0);
            draw(text, -indent_, -indent_);
        }
        break;
    case TDrawType::dtLightRaised:
        draw(light_, 0, 0);
        draw(text, 1, 1);
        break;
    case TDrawType::dtHeavyRaised:
        draw(light_, 0, 0);
        draw(dark_, 2, 2);
        draw(text, 1, 1);
        break;
    case TDrawType::dtLightInsert:
        draw(light_, 2, 2);
        draw(text, 1, 1);
        break;
    case TDrawType::dtHeavyInsert:
        draw(light_, 2, 2);
        draw(dark_, 0, 0);
        draw(text, 1, 1);
        break;
    }
}
