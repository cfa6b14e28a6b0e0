// Everything the user reads is Chinese, whatever the machine's locale: the
// message boxes' buttons, Qt's own texts and the date picker's calendar.
#include "../common/RealFileDialog.h"
#include "QZApplication.h"
#include "QZUi.h"
#include "TDateForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QTreeView>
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
    ASSERT_TRUE(qz::installChineseLocale());
    EXPECT_TRUE(qz::installChineseLocale()); // once is enough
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

// The program's locale is Chinese: what Qt writes by the locale, and Qt's own
// file dialog (the restore chooser, the Excel and print-to-file dialogs) with
// a file's size, type and date, and a folder's type, as a Chinese desk writes
// them, whatever the machine's own locale; its filters by their names, its
// captions, buttons and columns in Chinese.
TEST(ProgramLocale, QtsFileDialogWritesSizesTypesAndDatesInChinese)
{
    ASSERT_TRUE(qz::installChineseLocale());
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("晨帆贸易有限公司vaderavav2026-03-05 14.07备份文件"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, '\x01'));
    file.flush();
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("资料")));
    QStringList shown, folder, filters, english;
    int dateWidth = 0, dateNeeds = 0;
    qz::test::whenFileDialogShows([&](QFileDialog& dialog) {
        const QScopeGuard close([&] { dialog.reject(); });
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_TRUE(view);
        const QString name = QFileInfo(path).fileName();
        ASSERT_TRUE(QTest::qWaitFor([&] { return qz::test::listedNames(dialog).contains(name); }, 5000));
        QTest::qWait(50);
        QAbstractItemModel* model = view->model();
        ASSERT_EQ(model->rowCount(view->rootIndex()), 2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                (model->index(r, 0, view->rootIndex()).data().toString() == name ? shown : folder)
                    << model->index(r, c, view->rootIndex()).data().toString();
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                filters << types->itemText(i);
        // Every word the dialog shows, but the names in its lists, is Chinese.
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
        QStringList texts = filters;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            texts << l->text();
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            texts << b->text();
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            texts << model->headerData(c, Qt::Horizontal).toString();
        for (const QString& t : texts)
            if (t.contains(word))
                english << t;
        // The details show the date whole.
        auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(details);
        dialog.setViewMode(QFileDialog::Detail);
        QTest::qWait(50);
        dateWidth = details->header()->sectionSize(3);
        QStyleOptionViewItem option;
        option.initFrom(details);
        dateNeeds = details->itemDelegate()->sizeHint(option, details->model()->index(0, 3, details->rootIndex())).width();
    });
    qz::ui::Seam real;
    EXPECT_TRUE(real.openFileName(nullptr, QStringLiteral("打开"), dir.path(), QStringLiteral("备份文件 (*vaderavav*[!t]);;所有文件 (*)")).isEmpty());
    ASSERT_EQ(shown.size(), 4);
    ASSERT_EQ(folder.size(), 4);
    EXPECT_EQ(folder[2].toStdString(), "文件夹");
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[1], QStringLiteral("2.93 kB")) << "not KiB";
    EXPECT_TRUE(std::any_of(shown[2].begin(), shown[2].end(), [](QChar c) { return c.unicode() >= 0x4E00; }))
        << shown[2].toStdString() << " is not Chinese";
    EXPECT_EQ(shown[3], QStringLiteral("2026-03-05 14:07"));
    EXPECT_GE(dateWidth, dateNeeds) << "the date is cut";
}

// The filters of a file dialog show by their names, as the Windows dialogs
// showed their descriptions; a filter of bare patterns by its patterns.
TEST(ProgramLocale, TheFileDialogShowsEachFilterByItsName)
{
    QTemporaryDir dir;
    const struct {
        const char* filter;
        const char* shown;
    } cases[] = {
        {"备份文件 (*vaderavav*[!t]);;所有文件 (*)", "备份文件|所有文件"},
        {"Bitmaps (*.bmp *.jpg *.jpeg *.ico);;*.bmp;;*.jpg", "Bitmaps|*.bmp|*.jpg"},
        {"txt (*.txt)", "txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        QStringList shown;
        qz::test::whenFileDialogShows([&](QFileDialog& dialog) {
            if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < types->count(); ++i)
                    shown << types->itemText(i);
            dialog.reject();
        });
        qz::ui::Seam real;
        EXPECT_TRUE(real.openFileName(nullptr, QStringLiteral("打开"), dir.path(), QString::fromUtf8(c.filter)).isEmpty());
        EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), c.shown);
    }
}
