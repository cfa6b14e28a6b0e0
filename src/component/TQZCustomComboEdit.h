#pragma once
// Single-line edits with a small push button (or, in the caption family, a
// fixed text) inside their right edge. The text never runs under it.
#include "TQZEdit.h"

#include <QFont>
#include <QIcon>
#include <QKeySequence>

#include <memory>

class QLabel;
class QToolButton;

enum class TGlyphKind { gkCustom, gkDefault, gkDropDown, gkEllipsis };

class TQZCustomComboEdit : public TQZEdit {
    Q_OBJECT
public:
    // captionKind: the caption family (a text instead of a button).
    explicit TQZCustomComboEdit(QWidget* parent = nullptr, bool captionKind = false);
    ~TQZCustomComboEdit() override;

    bool ButtonEnabled() const { return buttonEnabled_; }
    void SetButtonEnabled(bool v) override;
    bool ButtonVisible() const { return buttonVisible_; }
    void SetButtonVisible(bool v);
    int ButtonWidth() const;
    void SetButtonWidth(int w);
    QString ButtonCaption() const;
    void SetButtonCaption(const QString& c);
    QString ButtonHint() const;
    void SetButtonHint(const QString& h);
    // Caption family: the caption's font and background.
    QFont ButtonFont() const;
    void SetButtonFont(const QFont& f);
    qz::TColor ButtonColor() const { return buttonColor_; }
    void SetButtonColor(qz::TColor c);
    TGlyphKind GlyphKind() const { return glyphKind_; }
    void SetGlyphKind(TGlyphKind k);
    void SetGlyph(const QIcon& icon); // sets the kind to gkCustom
    QKeySequence ClickKey() const { return clickKey_; }
    void SetClickKey(const QKeySequence& k) { clickKey_ = k; }
    bool DirectInput() const { return directInput_; }
    void SetDirectInput(bool on);
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment a) { setAlignment(a | Qt::AlignVCenter); }

    std::function<void()> OnButtonClick;
    // The button as the user sees it (tests and windows click it).
    QToolButton* button() const { return button_; }
    QLabel* captionLabel() const { return caption_; }
    // The width the text can use.
    int textAreaWidth() const;

    TQZControlClass controlClass() const override
    {
        return captionKind_ ? TQZControlClass::LComboEdit : TQZControlClass::ComboEdit;
    }

protected:
    bool touchesIme() const override { return !captionKind_; }
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool acceptKey(QKeyEvent* e) override;
    void updateReadOnly() override;
    void doLayout();
    bool captionKind_;

private:
    void rebuildGlyph();
    QWidget* container_ = nullptr;
    QToolButton* button_ = nullptr;
    QLabel* caption_ = nullptr;
    bool buttonEnabled_ = true;
    bool buttonVisible_ = true;
    int buttonWidth_ = 21;
    int lastVisibleWidth_ = 21;
    TGlyphKind glyphKind_ = TGlyphKind::gkCustom;
    QIcon glyph_;
    QKeySequence clickKey_ = QKeySequence(Qt::ALT | Qt::Key_Down);
    bool directInput_ = true;
    qz::TColor buttonColor_;
};
