// Windows fit a 1024 x 768 screen: the pop-up bases at their design widths
// keep every button inside, at the buttons' own size; columns, find fields
// and edits are as wide as their texts in the font that shows them.
// With QZ_WINDOW_SCREENSHOTS=folder each base window is also saved there as
// NAME.png (run under Xvfb for the issue note).
#include "FormsFixture.h"
#include "QZCharWidths.h"
#include "TFindFormDialog.h"
#include "TQZAppPopBillForm.h"
#include "TQZAppPopForm.h"
#include "TQZBasePopEditShowForm.h"
#include "TQZBasePopForm.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZDForm.h"
#include "TQZDataSource.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FitCase {
    const char* name;
    std::function<TQZForm*()> make;
    int width;  // the narrowest window of this kind in the designs
    int height;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {
protected:
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
};

TEST_P(WindowFit, EveryButtonLiesInsideTheDesignWidth)
{
    const FitCase& c = GetParam();
    std::unique_ptr<TQZForm> form(c.make());
    EXPECT_LE(form->minimumSizeHint().width(), c.width);
    form->resize(c.width, c.height);
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->width(), c.width);
    EXPECT_LE(form->frameGeometry().width(), 1024);
    auto* panel = form->findChild<QFrame*>(QStringLiteral("Panel2"));
    ASSERT_TRUE(panel);
    int shown = 0;
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(form.get()))
            continue;
        ++shown;
        EXPECT_EQ(b->size(), QSize(76, 27)) << b->objectName().toStdString();
        const QRect inWindow(b->mapTo(form.get(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(form->rect().contains(inWindow)) << b->objectName().toStdString();
    }
    EXPECT_GE(shown, 9);
    auto* close = form->findChild<QPushButton*>(QStringLiteral("button_close"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), QStringLiteral("关闭[F12]"));
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        form->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Bases, WindowFit,
    ::testing::Values(FitCase{"RecordEditor", [] { return TQZForm::Create<TQZBasePopEditShowForm>(); }, 807, 250},
                      FitCase{"BillWindow", [] { return TQZForm::Create<TQZAppPopBillForm>(); }, 818, 560},
                      FitCase{"ListPopup", [] { return TQZForm::Create<TQZAppPopForm>(); }, 790, 450},
                      FitCase{"OwnQueryEditor", [] { return TQZForm::Create<TQZBasePopForm>(); }, 759, 409}),
    [](const auto& info) { return std::string(info.param.name); });

// The record steps and the close button form the second row, under the
// record buttons, as the editors' designs place them.
TEST(WindowFitRows, EditorStepsSitUnderTheRecordButtons)
{
    qz::test::TempDatabase tdb;
    std::unique_ptr<TQZBasePopEditShowForm> form(TQZForm::Create<TQZBasePopEditShowForm>());
    form->resize(807, 250);
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->button1_first->y(), form->button_close->y());
    EXPECT_GT(form->button1_first->y(), form->Button_add->y());
    EXPECT_EQ(form->button_edit->x() - form->Button_add->x(), 76); // side by side, as in the designs
}

// The font the tests measure with: the program's window font, a CJK font
// whose digits are 7 pixels wide at this size.
QFont cjkFont()
{
    QFont f = QZWindowFont();
    EXPECT_TRUE(QFontInfo(f).family().contains(QStringLiteral("CJK"))) << QFontInfo(f).family().toStdString();
    return f;
}

const QString kDate = QStringLiteral("2024-12-31");
const QString kPhone = QStringLiteral("0571-88888888");

TEST(TextWidths, CharactersAreTheFontsDigits)
{
    const QFont f = cjkFont();
    const int digit = QFontMetrics(f).horizontalAdvance(QLatin1Char('0'));
    EXPECT_EQ(qz::charPixels(f), digit);
    for (int chars : {1, 10, 13, 21, 80})
        EXPECT_EQ(qz::charsForPixels(qz::pixelsForChars(chars, f), f), chars);
    // A text of n digits fits the cell of n characters.
    EXPECT_GE(qz::pixelsForChars(13, f) - 5, QFontMetrics(f).horizontalAdvance(kPhone));
}

class ColumnWidths : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb.db().exec(QStringLiteral("CREATE TABLE T_CLIENT (CLIENT_ID VARCHAR(8) PRIMARY KEY, BIRTH DATE, "
                                     "PHONE VARCHAR(13), NAME VARCHAR(20))"));
        tdb.db().exec(QStringLiteral("INSERT INTO T_CLIENT VALUES ('C1', '2024-12-31', '0571-88888888', '杭州客户')"));
    }
    // A list window's grid on T_CLIENT, in the program's font, with a stored layout.
    struct Window {
        Window()
        {
            for (const char* name : {"CLIENT_ID", "BIRTH", "PHONE", "NAME"}) {
                TFieldsData d;
                d.FieldName = QString::fromLatin1(name);
                d.Caption = d.FieldName;
                d.TypeLetter = QStringLiteral("C");
                fields.push_back(d);
            }
            window.setFont(cjkFont());
            window.resize(700, 300);
            grid = new TQZNDBGrid(&window);
            grid->setObjectName(QStringLiteral("DBGrid1"));
            grid->resize(680, 280);
            grid->LayoutFormName = QStringLiteral("ClientForm");
            grid->LayoutTable = QStringLiteral("SYS_CLIENT_DBGRID_TABLE");
            grid->LayoutUserId = QStringLiteral("G001");
            grid->DataBaseName = DbName();
            query.setDatabaseName(DbName());
            query.SetTableName(QStringLiteral("T_CLIENT"));
            query.setSql(QStringLiteral("SELECT * FROM T_CLIENT"));
            formstest::openWithGrid(query, source, *grid, fields);
        }
        ~Window()
        {
            query.CloseData();
            grid->SaveLayout();
        }
        // The room the cell of this field gives its text.
        int room(const char* field)
        {
            const int column = query.fieldByName(QString::fromLatin1(field))->index();
            return grid->view()->columnWidth(column) - 5;
        }
        QWidget window;
        TFieldsDataArray fields;
        TQZQuery query{&window};
        TQZDataSource source{&window};
        TQZNDBGrid* grid = nullptr;
    };
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;
};

TEST_F(ColumnWidths, DatesAndPhonesShowWholeAndStoredWidthsDoNotDrift)
{
    const QFontMetrics fm(cjkFont());
    {
        Window w;
        EXPECT_GE(w.room("BIRTH"), fm.horizontalAdvance(kDate));
        EXPECT_GE(w.room("PHONE"), fm.horizontalAdvance(kPhone));
        EXPECT_GE(w.room("NAME"), fm.horizontalAdvance(QStringLiteral("杭州客户")));
        w.grid->ResizeColumnByUser(QStringLiteral("PHONE"), 100);
    }
    const auto stored = [&] {
        return tdb.db().scalar(QStringLiteral("SELECT FIELD_WIDTH FROM SYS_CLIENT_DBGRID_TABLE WHERE FIELD_NAME = 'PHONE'")).toInt();
    };
    ASSERT_EQ(stored(), 100);
    // Opened and closed again and again, the column keeps the user's width.
    for (int lifetime = 0; lifetime < 3; ++lifetime) {
        Window w;
        EXPECT_NEAR(w.grid->ColumnWidth(QStringLiteral("PHONE")), 100, qz::charPixels(cjkFont()) / 2 + 1);
        EXPECT_GE(w.room("BIRTH"), fm.horizontalAdvance(kDate));
    }
    EXPECT_EQ(stored(), 100);
}

TEST(TextWidths, FindDialogFieldsHoldTheirTexts)
{
    const TFieldsData wide = formstest::findField("CLIENT_TELEPHONE", "客户联系电话号码", "C", "T");
    const TFieldsData day = formstest::findField("BIRTH", "生日", "D", "D");
    TFindFormDialog dialog;
    dialog.SetFieldsData({wide, day});
    TQZFindForm& f = *dialog.Form();
    EXPECT_EQ(QFontInfo(f.font()).family(), QFontInfo(cjkFont()).family());
    f.PrepareShow();
    f.show();
    QApplication::processEvents();
    const QFontMetrics fm(f.font());
    EXPECT_GE(f.FieldComboBox->lineEdit()->width(), fm.horizontalAdvance(wide.Caption));
    EXPECT_GE(f.ConnectionComboBox->lineEdit()->width(), fm.horizontalAdvance(QStringLiteral("大于等于")));
    f.FieldComboBox->setCurrentIndex(1);
    emit f.FieldComboBox->activated(1);
    ASSERT_TRUE(f.ButtonEdit->isVisible());
    EXPECT_GE(f.ButtonEdit->width() - 6, fm.horizontalAdvance(kDate));
    f.hide();
}

// The editors of the slot layouts are 135 x 20: a date and a phone number
// show whole, the edit with a button keeps room for both beside its button.
TEST(TextWidths, DesignSizedEditsShowDatesAndPhones)
{
    QWidget window;
    window.setFont(cjkFont());
    auto* edit = new TQZDBEdit(&window);
    edit->setGeometry(63, 7, 135, 20);
    auto* combo = new TQZDBComboEdit(&window);
    combo->setGeometry(264, 7, 135, 20);
    window.resize(420, 40);
    window.show();
    QApplication::processEvents();
    const QFontMetrics fm(cjkFont());
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    EXPECT_GE(contents.width(), fm.horizontalAdvance(kPhone));
    EXPECT_GE(contents.height(), fm.height());
    for (const QString& text : {kDate, kPhone}) {
        combo->setText(text);
        EXPECT_GE(combo->width() - combo->ButtonWidth() - 6, fm.horizontalAdvance(text)) << text.toStdString();
    }
}

} // namespace
