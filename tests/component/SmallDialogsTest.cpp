// The small dialogs: status proposal, one-input dialogs, the row pick's
// column balancing, the picture viewer and the employee find value.
#include "FormsFixture.h"
#include "TQZAppPopForm.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TSelectFindNumberForm.h"
#include "TSelectForm.h"
#include "TSelectPhoneForm.h"
#include "TSetStatusForm.h"
#include "TShowPictureForm.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <turbojpeg.h>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

// Each test opens a small dialog, drives it through its public widgets or keys, and compares the
// dialog's result code with the messages collected by ScriptedSeam. Result 0 means the input was
// refused, 1 that it was accepted and 2 that the dialog was cancelled. The seam has to exist
// before a dialog can complain, since its texts show that a 0 is a refusal and not just the
// starting value. Column widths and picture placement are static functions, checked from tables of
// numbers. The picture tests write files to a temporary directory and check that a refused load
// leaves the previous picture in place.
TEST(SmallDialogs, StatusDialogProposesTheOtherStatus)
{
    ScriptedSeam seam;
    struct Case {
        QString current;
        QString proposed;
    } cases[] = {{QStringLiteral("未审核"), QStringLiteral("已审核")},
                 {QStringLiteral("已审核"), QStringLiteral("未审核")},
                 {QStringLiteral("已发货"), QString()}};
    for (const Case& c : cases) {
        TSetStatusForm f;
        f.QZComboBox1->addItems({QStringLiteral("未审核"), QStringLiteral("已审核")});
        // Filling an empty combo box makes Qt select its first item. Clearing that shows that the
        // text read after show() is the dialog's own proposal.
        f.QZComboBox1->setCurrentIndex(-1);
        f.CurrentStatus = c.current;
        // The proposal is made on showing, so the items and CurrentStatus must be set before this.
        f.show();
        EXPECT_EQ(f.QZComboBox1->currentText(), c.proposed);
        f.Button_ok->click();
        EXPECT_EQ(f.result(), c.proposed.isEmpty() ? 0 : 1);
    }
    // Three rounds leave one message: only the status without a counterpart reaches OK with
    // nothing selected.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择状态")});

    // Esc cancels whatever is chosen.
    TSetStatusForm f;
    f.QZComboBox1->addItems({QStringLiteral("未审核"), QStringLiteral("已审核")});
    f.CurrentStatus = QStringLiteral("未审核");
    f.show();
    // The key goes to the combo box, not the form, so the dialog must cancel even while a child
    // control has the focus.
    QTest::keyClick(f.QZComboBox1, Qt::Key_Escape);
    EXPECT_EQ(f.result(), 2);
    EXPECT_FALSE(f.isVisible());
}

TEST(SmallDialogs, OneInputDialogsRefuseAnEmptyInput)
{
    ScriptedSeam seam;
    TSelectPhoneForm phone;
    phone.show();
    QTest::keyClick(&phone, Qt::Key_Escape); // Esc is the OK button here
    // 0 is also the result of a dialog nobody has answered; the message list at the end proves
    // that Esc really tried to accept.
    EXPECT_EQ(phone.result(), 0);
    phone.PhoneEdit->setText(QStringLiteral("0571-8888"));
    phone.Button_ok->click();
    EXPECT_EQ(phone.result(), 1);
    EXPECT_EQ(phone.PhoneEdit->maxLength(), 28);

    TSelectFindNumberForm number;
    number.show();
    number.Button_ok->click();
    EXPECT_EQ(number.result(), 0);
    number.Button_Close->click();
    EXPECT_EQ(number.result(), 2);
    // One message per refused dialog, in order. Neither the accepted number nor the Close button
    // adds one.
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("必须输入要查找的电话号码"), QStringLiteral("必须输入数据")}));
}

TEST(SmallDialogs, RowPickBalancesColumnWidths)
{
    // The widths are measured against 102. Four tens leave 62 to share out, so each column gains
    // 14. 100 + 20 is 18 too wide, 18 / 2 - 1 = 8, and the wide column loses four times that. An
    // empty list must come back empty, without a division by its size.
    struct Case {
        std::vector<int> in, out;
    } cases[] = {
        {{10, 10, 10, 10}, {24, 24, 24, 24}}, // 62 / 4 - 1 = 14.5 -> 14
        {{100, 20}, {68, 20}},                // d = 8: 100 > 80 shrinks by 32; 20 <= 24 keeps
        {{51, 51}, {55, 55}},                 // exactly 102: d = -1, each grows by 4
        {{}, {}},
    };
    for (Case& c : cases) {
        // The widths are changed in place, which is why the loop variable is not const.
        TSelectForm::BalanceWidths(c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(SmallDialogs, RowPickChoosesWithKeys)
{
    TempDatabase tmp;
    TSelectForm f;
    f.Query_Select->setDatabaseName(DbName());
    f.Query_Select->setSql(QStringLiteral("SELECT 1 AS A, 'x' AS B"));
    f.Query_Select->open();
    f.show();
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.result(), 1);
    // Accepting ended the dialog, so it is shown again. F12 must then replace the earlier 1 with
    // 2.
    f.show();
    QTest::keyClick(&f, Qt::Key_F12);
    EXPECT_EQ(f.result(), 2);
}

namespace {

// Compresses a plain picture of the given size in memory. The null output pointer makes TurboJPEG
// allocate the buffer, so it is released with tjFree, and only after QByteArray has copied it.
QByteArray jpegBytes(int w, int h)
{
    std::vector<unsigned char> rgb(size_t(w * h * 3), 200);
    tjhandle t = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(t, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_444, 90, 0);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(t);
    return bytes;
}

// Returns the full path. The QFile closes as it goes out of scope, so the bytes are on disk before
// the caller opens the file.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

} // namespace

TEST(SmallDialogs, PictureViewerLoadsBmpAndJpegAndRefusesDamage)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    QImage bmp(40, 30, QImage::Format_RGB32);
    bmp.fill(Qt::red);
    ASSERT_TRUE(bmp.save(dir.filePath(QStringLiteral("P1")), "BMP"));
    const QByteArray jpeg = jpegBytes(64, 48);
    const QString good = write(dir, QStringLiteral("P2"), jpeg);
    // Half the stream keeps an intact start, so the damage shows only while the pixels are being
    // decoded.
    const QString cut = write(dir, QStringLiteral("P3"), jpeg.left(jpeg.size() / 2));
    const QString junk = write(dir, QStringLiteral("P4"), QByteArray("\xFF\xD8\xFF\xC0 not a picture"));

    TShowPictureForm f;
    // Attachment files carry no extension: the title's decides.
    EXPECT_TRUE(f.LoadPicture(dir.filePath(QStringLiteral("P1")), QStringLiteral("a.bmp")));
    EXPECT_EQ(f.Picture().size(), QSize(40, 30));
    EXPECT_TRUE(f.LoadPicture(good, QStringLiteral("照片.JPEG")));
    EXPECT_EQ(f.Picture().size(), QSize(64, 48));
    EXPECT_TRUE(seam.texts().isEmpty());
    for (const QString& bad : {cut, junk, dir.filePath(QStringLiteral("missing"))}) {
        EXPECT_FALSE(f.LoadPicture(bad, QStringLiteral("b.jpg")));
        EXPECT_EQ(f.Picture().size(), QSize(64, 48)); // the shown picture stays
    }
    EXPECT_FALSE(f.LoadPicture(junk, QStringLiteral("c.bmp")));
    // Three refusals in the loop and one for the BMP title, one message each.
    EXPECT_EQ(seam.texts().size(), 4);
    EXPECT_EQ(seam.texts().value(0), QStringLiteral("图形文件装载过程发生错误"));
    // True therefore does not mean that a picture is shown: the bytes refused above as jpg and bmp
    // pass here because of the title alone.
    EXPECT_TRUE(f.LoadPicture(junk, QStringLiteral("note.txt"))); // not a picture kind: nothing loaded
}

// The size a picture declares decides before anything is allocated for it:
// more than 128 MB of pixels is refused, a complete picture as well as a few
// bytes that only claim the size.
TEST(SmallDialogs, PictureViewerRefusesPicturesTooLargeToHold)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    // A whole grey JPEG of 8200 x 5500 pixels: 135 MB as the viewer's RGB picture.
    const int w = 8200, h = 5500;
    // One byte per pixel is 45.1 million bytes here. As RGB it becomes 135.3 million, just over
    // the limit of 134,217,728, so the check must count decoded pixels and not the file's size.
    std::vector<unsigned char> grey(size_t(w) * h, 90);
    tjhandle t = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(tjCompress2(t, grey.data(), w, 0, h, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 50, 0), 0);
    const QString large = write(dir, QStringLiteral("L"), QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)));
    tjFree(out);
    tjDestroy(t);
    grey = {};
    // A small JPEG whose frame header claims 10000 x 10000 pixels.
    QByteArray claimed = jpegBytes(16, 16);
    const qsizetype sof = claimed.indexOf(QByteArray("\xFF\xC0", 2));
    // indexOf gives -1 when the marker is absent, and the writes below would then hit the wrong
    // bytes.
    ASSERT_GT(sof, 0);
    // The marker and the segment length take two bytes each and the sample precision one, which
    // puts the height at 5 and the width at 7. 10000 is 0x2710, stored as 27 10.
    for (qsizetype at : {sof + 5, sof + 7}) { // height, then width, big-endian
        claimed[at] = char(10000 >> 8);
        claimed[at + 1] = char(10000 & 0xFF);
    }
    const QString lying = write(dir, QStringLiteral("J"), claimed);
    // A BMP whose header claims 9000 x 9000 pixels of 24 bits.
    QImage small(2, 2, QImage::Format_RGB32);
    small.fill(Qt::green);
    ASSERT_TRUE(small.save(dir.filePath(QStringLiteral("B")), "BMP"));
    QFile bmp(dir.filePath(QStringLiteral("B")));
    ASSERT_TRUE(bmp.open(QIODevice::ReadWrite));
    QByteArray header = bmp.read(30);
    // A BMP keeps its width at byte 18 and its height at byte 22, both as 32-bit little-endian
    // numbers.
    for (int at : {18, 22})
        qToLittleEndian<int32_t>(9000, header.data() + at);
    // Back to the start, so that the changed header overwrites the old one instead of landing
    // behind it.
    bmp.seek(0);
    bmp.write(header);
    bmp.close();

    TShowPictureForm f;
    // A good picture comes first; without it the size check in the loop could not show that a
    // refusal keeps the old one.
    ASSERT_TRUE(f.LoadPicture(write(dir, QStringLiteral("S"), jpegBytes(64, 48)), QStringLiteral("s.jpg")));
    const struct {
        QString file, title;
    } cases[] = {{large, QStringLiteral("大.jpg")}, {lying, QStringLiteral("假.jpeg")}, {bmp.fileName(), QStringLiteral("假.bmp")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Cleared for each case, so that every refusal has to bring its own single message.
        seam.clear();
        EXPECT_FALSE(f.LoadPicture(c.file, c.title));
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("图形文件装载过程发生错误")});
        EXPECT_EQ(f.Picture().size(), QSize(64, 48)); // the shown picture stays
    }
}

TEST(SmallDialogs, PicturePlacementFitsAndCentres)
{
    // Of the panel's 630 only 600 are used for the picture. 1600 x 1500 scaled to the width would
    // be 800 x 750, still too high, so the height rules: 600 high, 640 wide, left (800 - 640) / 2
    // = 80. In the second row the top is (600 - 305) / 2 = 147.5, rounded to the even 148.
    struct Case {
        QSize panel, picture;
        QRect placed;
    } cases[] = {
        {{800, 630}, {400, 300}, {200, 150, 400, 300}},   // fits: kept and centred
        {{800, 630}, {1600, 610}, {0, 148, 800, 305}},    // width-scaled height fits
        {{800, 630}, {1600, 1500}, {80, 0, 640, 600}},    // still too high: height-scaled
        {{800, 630}, {400, 900}, {266, 0, 267, 600}},     // only too high (266.5 to even)
    };
    for (const Case& c : cases)
        EXPECT_EQ(TShowPictureForm::PlacePicture(c.panel, c.picture), c.placed);
}

TEST(SmallDialogs, EmployeeFindValueDoublesQuotes)
{
    TempDatabase tmp;
    ScriptedSeam seam;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_EMP (EMPLOYEE_NAME VARCHAR(20))"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_EMP VALUES ('O''Brien')"));
    auto* picker = TQZForm::Create<TQZAppPopForm>();
    picker->Query->setDatabaseName(DbName());
    picker->Query->setSql(QStringLiteral("SELECT * FROM T_EMP"));
    picker->Query->OpenData();
    QString value = QStringLiteral("old"), condition = QStringLiteral("old");
    // With no modal handler scripted the picker counts as cancelled. The return value is 0 here
    // and after a pick alike, so a caller can tell them apart only by the strings.
    EXPECT_EQ(PickEmployeeFindValue(picker, value, condition), 0); // cancelled: unchanged
    EXPECT_EQ(value, QStringLiteral("old"));
    seam.modalHandlers.push_back([](QDialog&) { return 1; });
    EXPECT_EQ(PickEmployeeFindValue(picker, value, condition), 0);
    EXPECT_EQ(value, QStringLiteral("O'Brien"));
    // The condition has the quote doubled and ends with a closing quote, but has no opening one:
    // the statement it is appended to must already have opened the literal.
    EXPECT_EQ(condition, QStringLiteral("O''Brien'"));
    delete picker;
}
