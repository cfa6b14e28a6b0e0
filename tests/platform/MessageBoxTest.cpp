// The real message box as the seam shows it: the text keeps room beside its
// last glyph, whatever its length or the font's size.
#include "QZUi.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, TheLastGlyphHasRoom)
{
    for (int points : {9, 12}) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        for (const char* text : {"口令改变成功", "必须输入客户编号", "赠送数量不能小于1"}) {
            QMessageBox box;
            box.setFont(font);
            qz::ui::setUpMessageBox(box, {QStringLiteral("提示信息"), QString::fromUtf8(text), qz::ui::Icon::Information});
            box.show();
            QApplication::processEvents();
            auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_TRUE(label);
            const QFontMetrics fm(label->font());
            const QString shown = QString::fromUtf8(text);
            // Drawn from the label's left edge, the glyphs end before its right one.
            const int ink = std::max(fm.horizontalAdvance(shown), fm.boundingRect(shown).right() + 1);
            EXPECT_GE(label->width() - ink, fm.height() / 3) << text << " at " << points << "pt";
            EXPECT_TRUE(box.rect().contains(QRect(label->mapTo(&box, QPoint()), label->size())));
            box.hide();
        }
    }
}

} // namespace
