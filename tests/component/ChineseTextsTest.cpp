// Everything the user reads is Chinese, whatever the machine's locale: the
// message boxes' buttons, Qt's own texts and the date picker's calendar.
#include "QZApplication.h"
#include "QZUi.h"
#include "TDateForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The machine speaks English for the length of a test.
class EnglishMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST_F(EnglishMachine, MessageBoxButtonsAreChinese)
{
    qz::ui::Seam real; // the one that shows real boxes
    const struct {
        qz::ui::Buttons buttons;
        QStringList captions;
        int pressed; // the last caption is pressed
    } cases[] = {
        {qz::ui::OkOnly, {"确定"}, qz::ui::Ok},
        {qz::ui::OkCancel, {"确定", "取消"}, qz::ui::Cancel},
        {qz::ui::YesNo, {"是", "否"}, qz::ui::No},
        {qz::ui::YesNoCancel, {"是", "否", "取消"}, qz::ui::Cancel},
    };
    for (const auto& c : cases) {
        QStringList seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            QAbstractButton* press = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                seen << b->text();
                if (b->text() == c.captions.last())
                    press = b;
            }
            ASSERT_TRUE(press);
            press->click();
        });
        const int answer = real.message({QStringLiteral("提示信息"), QStringLiteral("是否删除该记录"), qz::ui::Icon::Question, c.buttons});
        seen.sort();
        QStringList want = c.captions;
        want.sort();
        EXPECT_EQ(seen, want);
        EXPECT_EQ(answer, c.pressed);
    }
}

TEST_F(EnglishMachine, QtsOwnTextsComeFromTheChineseTranslation)
{
    ASSERT_TRUE(qz::installChineseTranslation());
    EXPECT_TRUE(qz::installChineseTranslation()); // once is enough
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.filter(QStringLiteral("复制")).size() == 1) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("Copy")).isEmpty());
}

TEST_F(EnglishMachine, CalendarShowsChineseDaysAndNoWeekNumbers)
{
    TDateForm form;
    form.SetCalendarDate(QDate(2024, 3, 8));
    form.show();
    EXPECT_EQ(form.Calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    auto* view = form.Calendar->findChild<QTableView*>();
    ASSERT_TRUE(view);
    QStringList days;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        days << view->model()->index(0, c).data().toString();
    // Seven columns, Sunday first: no column of week numbers.
    EXPECT_EQ(days, (QStringList{"周日", "周一", "周二", "周三", "周四", "周五", "周六"}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("日期选择窗口"));
}

} // namespace
