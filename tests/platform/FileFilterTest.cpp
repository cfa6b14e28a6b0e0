// The check every scripted file dialog makes of its filter: Qt's form is
// taken, the other toolkit's "label|pattern" form (which Qt reads as one
// pattern that lists no file) is refused.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilters, QtsFormIsTakenAndTheBarFormRefused)
{
    const struct {
        const char* filter;
        bool qt;
    } cases[] = {
        {"", true}, // no filter: every file
        {"txt (*.txt)", true},
        {"文本文件 (*.txt)", true},
        {"Tavlo Files (*.Rep);;All Files (*.*)", true},
        {"BMP JPG JPEG (*.BMP *.bmp *.JPG *.jpg)", true},
        {"Bitmaps (*.bmp *.jpg);;*.bmp;;*.jpg", true}, // bare patterns are Qt's too
        {"备份文件 (*vaderavav*[!t]);;所有文件 (*)", true},
        {"txt|*.txt", false},
        {"BMP JPG JPEG|*.BMP;*.JPG;*.JPEG", false},
        {"Tavlo Files (*.Rep)|*.Rep|All Files (*.*)|*.*", false},
        {"Bitmaps (*.bmp;*.jpg)", false}, // ";" parts nothing in Qt's patterns
        {"Tavlo Files", false},           // a label without patterns
        {"Text ()", false},
        {"A (*.a);;", false},
        {"Any (../*)", false},
        {"Half (*.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qz::test::isQtFileFilter(QString::fromUtf8(c.filter)), c.qt) << c.filter;
}

} // namespace
