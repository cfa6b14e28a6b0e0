#pragma once
// A label whose text can be drawn raised, inset or with a shadow; windows
// carry one as their title.
#include <QPointer>
#include <QWidget>

enum class TDrawType { dtNone, dtShadow, dtLightRaised, dtHeavyRaised, dtLightInsert, dtHeavyInsert };

class TQZ3DLabel : public QWidget {
    Q_OBJECT
public:
    explicit TQZ3DLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment a) { alignment_ = a; update(); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { transparent_ = on; update(); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    bool ShowAccelChar() const { return showAccel_; }
    void SetShowAccelChar(bool on);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c) { color_ = c; update(); }
    QColor LightColor() const { return light_; }
    void SetLightColor(const QColor& c) { light_ = c; update(); }
    QColor DarkColor() const { return dark_; }
    void SetDarkColor(const QColor& c) { dark_ = c; update(); }
    TDrawType DrawType() const { return drawType_; }
    void SetDrawType(TDrawType t);
    int ShadowIndent() const { return indent_; }
    void SetShadowIndent(int n); // outside -50..50 is ignored
    QWidget* FocusControl() const { return focusControl_; }
    void SetFocusControl(QWidget* w) { focusControl_ = w; }

    // The room the caption needs: layouts give it that where they can, and
    // never less than its height (a long caption must not widen the window).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void adjustSize();
    QSize textSize() const;
    int textFlags() const;
    QString shownText() const;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool showAccel_ = true;
    QColor color_;
    QColor light_ = Qt::white;
    QColor dark_ = Qt::black;
    TDrawType drawType_ = TDrawType::dtLightRaised;
    int indent_ = 2;
    QPointer<QWidget> focusControl_;
    int shortcutId_ = 0;
};
