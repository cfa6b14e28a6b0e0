/*
 * Lays a button or a caption over the right end of a line edit and keeps the text clear of it. The
 * constructor creates exactly one of the two; the other pointer stays null, and the accessors
 * branch on that. Changes of width, enabled state, caption, size, font or style lead to doLayout,
 * which works from buttonWidth_. A click and the shortcut key both raise OnButtonClick.
 */
#include "TQZCustomComboEdit.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

TQZCustomComboEdit::TQZCustomComboEdit(QWidget* parent, bool captionKind)
    : TQZEdit(parent), captionKind_(captionKind)
{
    container_ = new QWidget(this);
    if (captionKind_) {
        caption_ = new QLabel(container_);
        caption_->setAutoFillBackground(true);
        caption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        caption_->setFont(font());
        buttonColor_ = qz::widgetColor(this);
        SetButtonColor(buttonColor_);
    } else {
        button_ = new QToolButton(container_);
        button_->setObjectName(QStringLiteral("Button"));
        button_->setCursor(Qt::PointingHandCursor);
        // Tab must not stop on the button; the keyboard reaches it through the shortcut in
        // acceptKey.
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setAutoRaise(false);
        connect(button_, &QToolButton::clicked, this, [this] {
            if (OnButtonClick)
                qz::guarded(OnButtonClick);
        });
    }
    resize(121, 21);
    // A resize before the first show delivers its event later, so the layout is done here
    // explicitly.
    doLayout();
}

TQZCustomComboEdit::~TQZCustomComboEdit() = default;

int TQZCustomComboEdit::ButtonWidth() const { return buttonWidth_; }

void TQZCustomComboEdit::SetButtonWidth(int w)
{
    if (w == buttonWidth_)
        return;
    buttonWidth_ = w;
    // A width of 0 is not remembered: after 30 and then 0, SetButtonEnabled(true) brings back 30.
    if (w > 0)
        lastVisibleWidth_ = w;
    rebuildGlyph();
    doLayout();
}

void TQZCustomComboEdit::SetButtonEnabled(bool v)
{
    // The caption family has no button, so the call changes nothing there.
    if (!button_)
        return;
    buttonEnabled_ = v;
    button_->setEnabled(v);
    if (buttonVisible_)
        buttonWidth_ = v ? lastVisibleWidth_ : 0; // hidden: the text gets the whole width
    else
        buttonWidth_ = lastVisibleWidth_;
    doLayout();
}

void TQZCustomComboEdit::SetButtonVisible(bool v)
{
    buttonVisible_ = v;
    SetButtonEnabled(buttonEnabled_);
}

QString TQZCustomComboEdit::ButtonCaption() const { return caption_ ? caption_->text() : button_->text(); }

void TQZCustomComboEdit::SetButtonCaption(const QString& c)
{
    if (caption_) {
        caption_->setText(c);
        caption_->move(0, 2);
    } else {
        button_->setText(c);
    }
    doLayout();
}

QString TQZCustomComboEdit::ButtonHint() const { return caption_ ? caption_->toolTip() : button_->toolTip(); }

void TQZCustomComboEdit::SetButtonHint(const QString& h)
{
    if (caption_)
        caption_->setToolTip(h);
    else
        button_->setToolTip(h);
}

QFont TQZCustomComboEdit::ButtonFont() const { return caption_ ? caption_->font() : button_->font(); }

void TQZCustomComboEdit::SetButtonFont(const QFont& f)
{
    if (caption_)
        caption_->setFont(f);
    else
        button_->setFont(f);
}

void TQZCustomComboEdit::SetButtonColor(qz::TColor c)
{
    buttonColor_ = c;
    QWidget* w = caption_ ? static_cast<QWidget*>(caption_) : button_;
    QPalette pal = w->palette();
    // A label fills its background with the Window role and a button paints with the Button role,
    // so both are set.
    pal.setColor(QPalette::Window, qz::toQColor(c));
    pal.setColor(QPalette::Button, qz::toQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void TQZCustomComboEdit::SetGlyphKind(TGlyphKind k)
{
    glyphKind_ = k;
    rebuildGlyph();
}

void TQZCustomComboEdit::SetGlyph(const QIcon& icon)
{
    glyph_ = icon;
    glyphKind_ = TGlyphKind::gkCustom;
    rebuildGlyph();
}

void TQZCustomComboEdit::rebuildGlyph()
{
    if (!button_)
        return;
    // An arrow type takes precedence over the icon, so one left from gkDropDown would hide the new
    // glyph.
    button_->setArrowType(Qt::NoArrow);
    switch (glyphKind_) {
    case TGlyphKind::gkCustom:
    case TGlyphKind::gkDefault: button_->setIcon(glyph_); break;
    case TGlyphKind::gkDropDown:
        button_->setIcon(QIcon());
        button_->setArrowType(Qt::DownArrow);
        break;
    case TGlyphKind::gkEllipsis: {
        // Three 2 x 2 dots in a row, 4 pixels high.
        const int width = std::max(1, std::max(buttonWidth_, lastVisibleWidth_) - 6);
        const int gap = std::clamp((width - 6) / 2, 1, 3);
        QPixmap pm(width, 4);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        const int total = 6 + 2 * gap;
        int x = std::max(0, (width - total) / 2);
        for (int i = 0; i < 3; ++i, x += 2 + gap)
            p.fillRect(x, 1, 2, 2, Qt::black);
        // Painting must end before the pixmap is copied into the icon.
        p.end();
        button_->setIcon(QIcon(pm));
        button_->setIconSize(pm.size());
        break;
    }
    }
}

void TQZCustomComboEdit::SetDirectInput(bool on)
{
    directInput_ = on;
    updateReadOnly();
}

// The two conditions are stored separately, so turning direct input back on does not lift a
// read-only request, nor the other way round.
void TQZCustomComboEdit::updateReadOnly() { setReadOnly(ownReadOnly_ || !directInput_); }

int TQZCustomComboEdit::textAreaWidth() const
{
    return contentsRect().width() - textMargins().left() - textMargins().right();
}

void TQZCustomComboEdit::doLayout()
{
    // A width of 1 or less counts as no button: the container is hidden and the text margin drops
    // to 0.
    const int bw = buttonWidth_ > 1 ? buttonWidth_ : 0;
    container_->setVisible(bw > 0);
    const QRect inner = contentsRect();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int top = inner.top() + frame;
    const int height = std::max(1, inner.height() - 2 * frame);
    // QRect::right() is left + width - 1, hence the + 1. For an inner rectangle from 0 to 120, a
    // frame of 2 and a width of 21, x is 98 and the last column is 118, just inside the frame.
    container_->setGeometry(inner.right() - frame - bw + 1, top, bw, height);
    QWidget* inside = caption_ ? static_cast<QWidget*>(caption_) : button_;
    inside->setGeometry(0, caption_ ? 2 : 0, bw, caption_ ? height - 2 : height);
    // Two extra pixels separate the text from the button, so a width of 21 gives a margin of 23.
    setTextMargins(0, 0, bw > 0 ? bw + 2 : 0, 0);
}

void TQZCustomComboEdit::resizeEvent(QResizeEvent* e)
{
    TQZEdit::resizeEvent(e);
    doLayout();
}

void TQZCustomComboEdit::changeEvent(QEvent* e)
{
    TQZEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        doLayout();
}

void TQZCustomComboEdit::focusInEvent(QFocusEvent* e)
{
    if (!captionKind_)
        doLayout();
    TQZEdit::focusInEvent(e);
    // Selecting the text on entry is for editable text only.
    if (!directInput_)
        deselect();
}

bool TQZCustomComboEdit::acceptKey(QKeyEvent* e)
{
    // An empty ClickKey turns the shortcut off, and so does a width of 0, which disabling a
    // visible button sets. A match returns false without asking TQZEdit::acceptKey, even when no
    // handler is set.
    if (button_ && buttonWidth_ > 0 && !clickKey_.isEmpty()
        && QKeySequence(e->keyCombination()) == clickKey_) {
        if (OnButtonClick)
            qz::guarded(OnButtonClick);
        return false;
    }
    return TQZEdit::acceptKey(e);
}
