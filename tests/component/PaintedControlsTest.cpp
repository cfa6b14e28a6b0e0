// Panel, 3-D label and painted button: their clamps, drawing rules and keys.
#include "TQZ3DLabel.h"
#include "TQZButton.h"
#include "TQZPanel.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the painted controls in two ways: values set through a setter are read back through its
// getter, and colours are read from single pixels of an image that grab() renders. The image has
// the widget's current size, so every pixel position in the tests holds only for that size.
// QWidget::render also paints a widget that was never shown; only the click test opens and
// activates a window, because focus and shortcuts depend on one.
QImage grab(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    w.render(&img);
    return img;
}

TEST(PaintedControlsTest, ClampsAndIgnoredValues)
{
    TQZPanel panel;
    panel.SetShadowWidth(15);
    EXPECT_EQ(panel.ShadowWidth(), 10);
    panel.SetShadowWidth(-3);
    EXPECT_EQ(panel.ShadowWidth(), 0);
    EXPECT_EQ(panel.size(), QSize(185, 41));

    TQZButton button;
    button.SetBevelSize(0);
    EXPECT_EQ(button.BevelSize(), 1);
    button.SetSpacing(-1);
    EXPECT_EQ(button.Spacing(), 0);
    button.SetColor(QColor(200, 30, 100));
    // Each channel moves by 64 and stops at the ends. Lighter: 200 + 64 gives 255, 30 gives 94,
    // 100 gives 164. Darker: 136, then 30 - 64 stops at 0, then 36.
    EXPECT_EQ(button.lighter(), QColor(255, 94, 164));
    EXPECT_EQ(button.darker(), QColor(136, 0, 36));

    TQZ3DLabel label;
    // Unlike the panel's width, a value too large is dropped and not cut to a limit: 60 leaves the
    // 2 that was there. A negative indent is taken as it is.
    label.SetShadowIndent(60);
    EXPECT_EQ(label.ShadowIndent(), 2);
    label.SetShadowIndent(-5);
    EXPECT_EQ(label.ShadowIndent(), -5);
}

TEST(PaintedControlsTest, PanelDrawsShadowFaceAndBorder)
{
    TQZPanel panel;
    // With a shadow of 4 the face covers columns 0 to 55 and rows 0 to 25 of the 60 x 30 panel, so
    // (57, 27) lies in the shadow both ways.
    panel.resize(60, 30);
    panel.SetShadowWidth(4);
    panel.SetShadowColor(Qt::blue);
    panel.SetFaceColor(Qt::yellow);
    panel.SetColor(Qt::white);
    const QImage img = grab(panel);
    EXPECT_EQ(QColor(img.pixel(57, 27)), QColor(Qt::blue));    // shadow, down and right
    EXPECT_EQ(QColor(img.pixel(20, 15)), QColor(Qt::yellow));  // face
    EXPECT_EQ(QColor(img.pixel(0, 10)), QColor(232, 232, 224)); // raised: light left line
    EXPECT_EQ(QColor(img.pixel(55, 10)), QColor(162, 141, 104)); // dark right line at width - shadow - 1
}

TEST(PaintedControlsTest, LabelSizesToItsTextAndKeepsRightEdge)
{
    QWidget parent;
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(14);
    TQZ3DLabel label(&parent);
    label.setFont(f);
    label.SetCaption(QStringLiteral("客户资料"));
    // The expected width is measured with the same font, so the test also holds where another font
    // is substituted for the named one.
    const int width = QFontMetrics(f).boundingRect(QStringLiteral("客户资料")).width();
    EXPECT_NEAR(label.width(), width + 2, 2);
    label.SetDrawType(TDrawType::dtShadow);
    label.SetShadowIndent(6);
    EXPECT_NEAR(label.width(), width + 6, 2);

    TQZ3DLabel right(&parent);
    right.setFont(f);
    right.SetAlignment(Qt::AlignRight);
    right.setGeometry(100, 0, 50, 20);
    // QRect::right() is left + width - 1, here 149. The longer caption must widen the label to the
    // left, so this column stays.
    const int edge = right.geometry().right();
    right.SetCaption(QStringLiteral("标题很长的窗口"));
    EXPECT_EQ(right.geometry().right(), edge);
}

TEST(PaintedControlsTest, ButtonCaptionKeyAndClicks)
{
    QWidget window;
    TQZButton button(&window);
    button.SetCaption(QStringLiteral("&Open"));
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    // Starts at -1, so the 0 below proves that plainCaption wrote it: the index of the marked
    // letter in the text without its ampersand.
    int key = -1;
    EXPECT_EQ(TQZButton::plainCaption(button.Caption(), &key), QStringLiteral("Open"));
    EXPECT_EQ(key, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.shortcut(), QKeySequence(QStringLiteral("Alt+O")));
    QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::AltModifier); // through the shortcut map
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 3; }, 2000)); // a shortcut clicks after a short flash
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 4);
    button.setEnabled(false);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicks, 4);
}

TEST(PaintedControlsTest, LoweredBevelSwapsColours)
{
    TQZButton button;
    // A middle grey leaves room for 64 both ways (192 and 64), so neither edge colour is cut off
    // and the two stay distinct. The button keeps its starting size, in which column 74 lies on
    // the right bevel.
    button.SetColor(QColor(128, 128, 128));
    const QImage raised = grab(button);
    EXPECT_EQ(QColor(raised.pixel(0, 10)), button.lighter());
    EXPECT_EQ(QColor(raised.pixel(74, 10)), button.darker());
    button.SetBevelStyle(TButtonBevel::bbLowered);
    const QImage lowered = grab(button);
    EXPECT_EQ(QColor(lowered.pixel(0, 10)), button.darker());
    EXPECT_EQ(QColor(lowered.pixel(74, 10)), button.lighter());
}

} // namespace
