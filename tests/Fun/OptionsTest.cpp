// Option dialogs, sort order, settings, backup folder, input methods, footers.
#include "QZFun.h"
#include "QZOptions.h"
#include "QZSettings.h"
#include "QZFrameworkLinks.h"
#include "TDirOpenForm.h"
#include "TOpenDirDialog.h"
#include "TQZQuery.h"
#include "TSelectItemForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

namespace {

// Answers the next option dialog by clicking choice `index` (0-based; -1 none) and "确定".
std::function<int(QDialog&)> pick(int index, QStringList* items = nullptr, int* height = nullptr)
{
    // The lambda copies the two pointers, not what they point at, so the caller's list and height
    // must stay alive until the dialog has been answered. The cast to a reference throws
    // std::bad_cast when another kind of dialog opens, so a wrong dialog cannot be answered by
    // accident.
    return [=](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        form.show(); // runs FormShow: heights and the first item
        if (items)
            *items = form.RadioGroup->Items();
        if (height)
            *height = form.RadioGroup->height();
        // Button ids count from 0 while the ChooseOf functions answer from 1: clicking id 1 makes
        // ChooseOf2 return 2. With -1 nothing is clicked, and the selection made during show()
        // stands.
        if (index >= 0)
            form.RadioGroup->buttons()->button(index)->click();
        // A mouse click runs the form's own OK handling, so d.result() is what the dialog decided
        // and not a value supplied by the handler.
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    };
}

TEST(OptionDialogs, ChoicesPreselectionAndCancel)
{
    ScriptedSeam seam;
    QStringList items;
    int height = 0;
    // The answer has to be queued before the call, because ChooseOf2 returns only after its dialog
    // is finished.
    seam.modalHandlers.push_back(pick(1, &items, &height));
    EXPECT_EQ(ChooseOf2(QStringLiteral("不打印序号"), QStringLiteral("打印序号"), QStringLiteral("打印选择窗口")), 2);
    EXPECT_EQ(items, (QStringList{QStringLiteral("不打印序号"), QStringLiteral("打印序号")}));
    // Two choices give a box 89 high and the three choices further down give 113, so the third row
    // adds 24.
    EXPECT_EQ(height, 89);
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("打印选择窗口"));

    // OK without touching: the preselection (or the first item) is the answer.
    seam.modalHandlers.push_back(pick(-1, nullptr, &height));
    // The first argument is the preselected choice counted from 1: 3 marks "c", and OK without a
    // click returns that same 3.
    EXPECT_EQ(ChooseOf3(3, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("t")), 3);
    EXPECT_EQ(height, 113);
    seam.modalHandlers.push_back(pick(-1));
    EXPECT_EQ(ChooseOf2At(2, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("t")), 2);
    seam.modalHandlers.push_back(pick(-1));
    // The preset counts from 0, unlike the argument of ChooseOf2At. 5 is outside the two choices,
    // so the first one is taken and the answer is 1; the preset 1 below marks "b" and gives 2.
    EXPECT_EQ(ChooseOf2Preset(5, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("t")), 1);
    seam.modalHandlers.push_back(pick(-1));
    EXPECT_EQ(ChooseOf2Preset(1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("t")), 2);
    // Clicking the fifth button must win over the preselected first choice, so the answer is 5 and
    // not 1.
    seam.modalHandlers.push_back(pick(4));
    EXPECT_EQ(ChooseOf5(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5"), QStringLiteral("t")),
              5);
    seam.modalHandlers.push_back(pick(5, &items));
    EXPECT_EQ(ChooseOf6(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("t")),
              6);
    EXPECT_EQ(items.size(), 6);

    // Closing: "关闭" of the query form gives 0.
    seam.modalHandlers.push_back([](QDialog& d) {
        // This cast and the one in pick() both have to succeed on the dialog of ChooseOf2, so it
        // must remain a TSelectItemForm as well as a TSelectItemQueryForm. Since real choices are
        // numbered from 1, the 0 for closing cannot be mistaken for one.
        QTest::mouseClick(dynamic_cast<TSelectItemQueryForm&>(d).Button_Close, Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(ChooseOf2(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("t")), 0);
    EXPECT_TRUE(seam.messages.empty());
}

TEST(OptionDialogs, OkWithoutAChoiceIsRefused)
{
    ScriptedSeam seam;
    TSelectItemForm form;
    form.RadioGroup->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    // The form is never shown, so FormShow has not selected the first item. That leaves OK with no
    // choice to take, a state which the dialogs answered by pick() do not reach.
    form.Button_okClick();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择一个选项")});
    // ChosenIndex keeps 0, the same number that ChooseOf2 returns for a closed dialog, so a
    // refused OK does not look like a choice.
    EXPECT_EQ(form.ChosenIndex, 0);
}

TEST(SortOrder, OffersTwelveAndUsesOnlyTheWindowsColumns)
{
    ScriptedSeam seam;
    QStringList captions, fields;
    qz::TableDef sorted(QStringLiteral("T_SORT"));
    // Fourteen caption and field pairs are two more than the list offers, so the test shows the
    // list being cut and not merely filled.
    for (int i = 1; i <= 14; ++i) {
        captions.append(QStringLiteral("字段%1").arg(i));
        fields.append(QStringLiteral("FIELD_%1").arg(i));
        sorted.col(fields.last(), QStringLiteral("INTEGER"));
    }
    // The refusals at the end of this test show that sort fields are checked against known
    // columns, so FIELD_1 to FIELD_14 must be declared before the first call.
    const qz::test::DeclaredTable declared(sorted);
    QStringList items;
    // Index 11 is the twelfth and last row offered. It has to lead to FIELD_12, which proves that
    // row and field stay in step up to the end of the list.
    seam.modalHandlers.push_back(pick(11, &items));
    QString orderBy = QStringLiteral("x");
    PickSortOrder(captions, fields, QStringLiteral("M"), QStringLiteral("排序方式选择"), orderBy);
    EXPECT_EQ(items.size(), 12);
    EXPECT_EQ(items.first(), QStringLiteral("按字段1排序"));
    // The clause starts with a space so that it can be put straight after a statement, and the
    // alias is joined to the column with a dot.
    EXPECT_EQ(orderBy, QStringLiteral(" ORDER BY M.FIELD_12"));

    seam.modalHandlers.push_back(pick(0));
    // An empty alias leaves out the dot as well, giving FIELD_1 and not ".FIELD_1".
    PickSortOrder(captions.mid(0, 8), fields.mid(0, 8), QString(), QStringLiteral("排序方式选择"), orderBy);
    EXPECT_EQ(orderBy, QStringLiteral(" ORDER BY FIELD_1"));

    // Without the caller's alias a column may carry its own.
    seam.modalHandlers.push_back(pick(1));
    PickSortOrder({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("FIELD_1"), QStringLiteral("B.FIELD_2")}, QString(),
                  QStringLiteral("排序方式选择"), orderBy);
    EXPECT_EQ(orderBy, QStringLiteral(" ORDER BY B.FIELD_2"));

    // Cancel, or a column that is not a plain name: no clause.
    PickSortOrder(captions, fields, QString(), QStringLiteral("排序方式选择"), orderBy);
    // No handler is queued for this call, which counts as a cancelled dialog. The variable still
    // held the B.FIELD_2 clause, so the call has to empty it rather than leave it alone.
    EXPECT_TRUE(orderBy.isEmpty());
    // The chosen entry carries a second statement after a semicolon. None of it may reach the
    // clause, not even the leading "B".
    seam.modalHandlers.push_back(pick(1));
    PickSortOrder({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("A"), QStringLiteral("B; DROP TABLE X")},
                  QString(), QStringLiteral("排序方式选择"), orderBy);
    EXPECT_TRUE(orderBy.isEmpty());

    // Keywords and unknown names are refused with a message before any statement.
    const std::pair<const char*, const char*> refused[] = {{"SELECT", "“SELECT”不是数据表中的字段"},
                                                           {"NO_SUCH", "“M.NO_SUCH”不是数据表中的字段"},
                                                           {"B.NO_SUCH", "“B.NO_SUCH”不是数据表中的字段"},
                                                           {"B.C.FIELD_1", "“B.C.FIELD_1”不是数据表中的字段"}};
    for (const auto& [name, message] : refused) {
        // The messages are compared as one whole list below, so those of the previous round have
        // to go first.
        seam.clear();
        seam.modalHandlers.push_back(pick(1));
        // The variable starts as "x", so a call that merely left it untouched would fail the check
        // for an empty clause.
        orderBy = QStringLiteral("x");
        // Only NO_SUCH is run with the alias M, which is why its message reads M.NO_SUCH. The
        // other names are passed without an alias and appear in the message exactly as given.
        PickSortOrder({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("FIELD_1"), QString::fromLatin1(name)},
                      std::string_view(name) == "NO_SUCH" ? QStringLiteral("M") : QString(), QStringLiteral("排序方式选择"), orderBy);
        EXPECT_TRUE(orderBy.isEmpty()) << name;
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(message)}) << name;
    }
}

// However many choices (up to the twelve offered), each has a row of its own,
// whole inside its box, and the dialog holds the box and its button.
TEST(SortOrder, EveryChoiceHasItsOwnRow)
{
    ScriptedSeam seam;
    for (const int count : {2, 8, 9, 12}) {
        // The checks inside the handler print just the caption of a button, so the trace adds
        // which number of choices was being tried.
        SCOPED_TRACE(count);
        QStringList captions;
        for (int i = 1; i <= count; ++i)
            captions << QStringLiteral("客户地址%1").arg(i);
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            // Pending layout events must run before positions are read; otherwise the rectangles
            // may still be those from before the layout.
            QApplication::processEvents();
            const QList<QAbstractButton*> buttons = form.RadioGroup->buttons()->buttons();
            // mapTo() brings the box and the buttons into the coordinates of the form. Without it
            // each rectangle would be relative to its own parent and contains() would compare
            // different origins.
            const QRect group(form.RadioGroup->mapTo(&form, QPoint(0, 0)), form.RadioGroup->size());
            // Starting at -1 lets a first row at the very top, 0, pass. QRect::bottom() is the
            // last row of pixels inside, so a button from 0 with height 20 ends at 19 and the next
            // may begin at 20 but not at 19.
            int below = -1;
            for (QAbstractButton* b : buttons) {
                const QRect r(b->mapTo(&form, QPoint(0, 0)), b->size());
                EXPECT_GE(r.height(), b->sizeHint().height()) << b->text().toStdString() << " squeezed";
                EXPECT_TRUE(group.contains(r)) << b->text().toStdString() << " outside its box";
                EXPECT_GT(r.top(), below) << b->text().toStdString() << " over the row before";
                below = r.bottom();
            }
            EXPECT_TRUE(form.rect().contains(group));
            EXPECT_GT(form.Button_ok->mapTo(&form, QPoint(0, 0)).y(), group.bottom());
            EXPECT_LE(form.height(), 768);
            // Pictures are saved only if the environment variable names a folder. The outcome of
            // the test does not depend on them.
            if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
                form.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/SortChoice-%1.png").arg(buttons.size()));
            // The handler rejects although show() has run, so PickSortChoice has to go by the
            // result of the dialog and return 0, not the number of a selected row.
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(PickSortChoice(captions, QStringLiteral("排序方式选择")), 0);
    }
}

TEST(Settings, ReadWriteAndIntegers)
{
    ScriptedSeam seam;
    RegWriteString(QStringLiteral("QZSellImes"), QStringLiteral("拼音"));
    RegWriteValue(QStringLiteral("QZSellColor"), QStringLiteral("12632256"));
    RegWriteString(QStringLiteral("Letters"), QStringLiteral("12ab"));
    QString v;
    RegReadString(QStringLiteral("QZSellImes"), v);
    EXPECT_EQ(v, QStringLiteral("拼音"));
    // The number is handed back as text in the same variable type; RegReadInteger differs from
    // RegReadString in what it accepts.
    RegReadInteger(QStringLiteral("QZSellColor"), v);
    EXPECT_EQ(v, QStringLiteral("12632256"));
    RegReadInteger(QStringLiteral("Letters"), v);
    // "12ab" is not cut down to 12: text that is not wholly a number reads as empty. The variable
    // held 12632256 before, so this also shows that the old value is cleared.
    EXPECT_TRUE(v.isEmpty());
    RegReadInteger(QStringLiteral("Missing"), v);
    EXPECT_TRUE(v.isEmpty());
    // Neither the text that is no number nor the missing name counts as an error worth a message.
    EXPECT_TRUE(seam.messages.empty());
}

TEST(Settings, StoreThatCannotBeWrittenTellsTheUser)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    // The variable belongs to the whole process, so the old path is kept and put back before the
    // results are checked. The ASSERT below can leave the test early, but at that point the
    // variable has not been changed yet.
    const QByteArray saved = qgetenv("QZSELL_SETTINGS");
    // A settings path below a plain file can never be created.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // "file" already exists as a plain file, so no folder "sub" can be made under it, whatever
    // rights the user running the test has.
    qputenv("QZSELL_SETTINGS", dir.filePath(QStringLiteral("file/sub/qzsell.ini")).toUtf8());
    RegWriteString(QStringLiteral("QZSellImes"), QStringLiteral("x"));
    QString folder = QStringLiteral("x");
    ReadBackupFolder(QStringLiteral("QZSellOrderData"), false, folder);
    qputenv("QZSELL_SETTINGS", saved);
    // The first message comes from the write and the second from the read, in the order of the
    // calls. The failed read does not go on to ask for a folder, which would have added its own
    // message.
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("注册表打开错误"), QStringLiteral("数据备份保存位置读取错误")}));
    EXPECT_TRUE(folder.isEmpty());
}


TEST(BackupFolder, StoredConfirmedOrChosen)
{
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString name = QStringLiteral("QZSellOrderDataTest");
    QString folder;

    // Nothing stored, not asking: told to choose; the choice is stored.
    seam.modalHandlers.push_back(qz::test::chooseFolder(dir.path()));
    ReadBackupFolder(name, false, folder);
    // The chosen path comes without a final slash and is returned with one, so a file name can be
    // appended directly.
    EXPECT_EQ(folder, dir.path() + QLatin1Char('/'));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须选择数据备份保存位置")});
    EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("选择要保存的目录"));

    // Stored, asking: Yes keeps it.
    seam.clear();
    // No answer is queued for the question, and the seam then takes it as Yes.
    ReadBackupFolder(name, true, folder);
    EXPECT_EQ(folder, dir.path() + QLatin1Char('/'));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("是否备份文件保存到:\r") + dir.path() + QStringLiteral("/ ?"));

    // No: the chooser starts at the stored folder, and a folder typed there is taken.
    seam.clear();
    seam.answers.push_back(qz::ui::No);
    QDir(dir.path()).mkdir(QStringLiteral("typed"));
    QString startedAt;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& form = dynamic_cast<TDirOpenForm&>(d);
        startedAt = form.Edit1->text();
        // The edit already holds the start folder, so it must be emptied first or the typed keys
        // would be added to that path.
        form.Edit1->clear();
        QTest::keyClicks(form.Edit1, dir.filePath(QStringLiteral("typed")));
        QTest::mouseClick(form.button_ok, Qt::LeftButton);
        return d.result();
    });
    ReadBackupFolder(name, true, folder);
    // The setting ends in a slash, but the chooser shows the folder without it.
    EXPECT_EQ(startedAt, dir.path());
    EXPECT_EQ(folder, dir.filePath(QStringLiteral("typed")) + QLatin1Char('/'));
    // Nothing stored or a folder gone: the chooser starts at the home folder.
    TOpenDirDialog fresh;
    // The folder "gone" does not exist, so the dialog must fall back to the home folder instead of
    // starting at a path it cannot show.
    fresh.SetInitialDir(dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(fresh.Form()->SelectedPath(), QDir::homePath());
    // This sets the stored folder to a known value, whatever the steps above left there.
    qz::Settings::write(name, dir.path() + QLatin1Char('/'));

    // An existing folder is returned with one "/" and nothing asked.
    seam.clear();
    CheckBackupFolder(name, dir.path() + QStringLiteral("/"), true, folder);
    EXPECT_EQ(folder, dir.path() + QLatin1Char('/'));
    // The argument may be the path of a backup file. Only its folder part is checked and returned,
    // so archive.bak itself need not exist.
    CheckBackupFolder(name, dir.filePath(QStringLiteral("archive.bak")), false, folder);
    EXPECT_EQ(folder, dir.path() + QLatin1Char('/'));
    EXPECT_TRUE(seam.messages.empty());

    // A missing folder: refused, or a new one chosen and stored.
    const QString missing = dir.filePath(QStringLiteral("gone/x.bak"));
    // With false as third argument the user is not offered another folder: the result is empty,
    // and the message names the folder "gone" without the file name x.bak.
    CheckBackupFolder(name, missing, false, folder);
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(seam.texts().back(), QStringLiteral("指定保存数据备份文件的路径是:") + dir.filePath(QStringLiteral("gone"))
                                       + QStringLiteral("\n\r此路径不存在,不能保存数据备份文件"));
    QDir(dir.path()).mkdir(QStringLiteral("new"));
    // With true the question about a new folder comes first and counts as Yes here, since no
    // answer is queued; then this handler answers the chooser.
    seam.modalHandlers.push_back(qz::test::chooseFolder(dir.filePath(QStringLiteral("new"))));
    CheckBackupFolder(name, missing, true, folder);
    EXPECT_EQ(folder, dir.filePath(QStringLiteral("new")) + QLatin1Char('/'));
    QString stored;
    RegReadString(name, stored);
    EXPECT_EQ(stored, dir.filePath(QStringLiteral("new")) + QLatin1Char('/'));

    seam.clear();
    // No declines the offer, so the result is empty and the message says that no new folder was
    // given.
    seam.answers.push_back(qz::ui::No);
    CheckBackupFolder(name, missing, true, folder);
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_EQ(seam.texts().back(), QStringLiteral("没有指定新的保存数据备份文件的路径\n\r不能备份数据"));

    // A chosen folder that does not exist is refused and never stored: the
    // setting keeps the folder that works.
    const QString typedMissing = dir.filePath(QStringLiteral("nowhere"));
    // The handler puts in a path that does not exist. It is kept in a variable because both ways
    // to a chooser, CheckBackupFolder and ReadBackupFolder, must be tried with it.
    auto typeFolder = [&](QDialog& d) {
        auto& form = dynamic_cast<TDirOpenForm&>(d);
        form.Edit1->setText(typedMissing);
        QTest::mouseClick(form.button_ok, Qt::LeftButton);
        return d.result();
    };
    seam.clear();
    seam.modalHandlers.push_back(typeFolder);
    CheckBackupFolder(name, missing, true, folder);
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_TRUE(seam.texts().join(QString()).contains(QStringLiteral("此路径不存在,不能保存数据备份文件")));
    RegReadString(name, stored);
    // The setting still names "new" from the step before. Had the missing folder been stored,
    // later backups would start from a path that fails.
    EXPECT_EQ(stored, dir.filePath(QStringLiteral("new")) + QLatin1Char('/'));
    seam.clear();
    seam.answers.push_back(qz::ui::No);
    seam.modalHandlers.push_back(typeFolder);
    ReadBackupFolder(name, true, folder);
    // Here folder is both the path to check and the place for the result. The test fixes what the
    // two calls leave together: an empty folder and an unchanged setting.
    CheckBackupFolder(name, folder, false, folder);
    EXPECT_TRUE(folder.isEmpty());
    RegReadString(name, stored);
    EXPECT_EQ(stored, dir.filePath(QStringLiteral("new")) + QLatin1Char('/'));
}

// A control reduced to what the input method test needs: it is a child widget that can be found
// from the form, and it records the name passed to SetImeName. The colour setters do nothing.
class FakeControl : public QLineEdit, public IQZControl {
public:
    explicit FakeControl(QWidget* parent, bool numbers) : QLineEdit(parent), numbers_(numbers) {}
    QWidget* controlWidget() override { return this; }
    TQZControlClass controlClass() const override { return TQZControlClass::Edit; }
    void SetReadOnly(bool r) override { setReadOnly(r); }
    bool ReadOnly() const override { return isReadOnly(); }
    void SetColor(qz::TColor) override {}
    void SetOwnColor(qz::TColor) override {}
    void SetFocusColor(qz::TColor) override {}
    QString Text() const override { return text(); }
    // This answer is what tells a number field from a text field in the test below.
    bool HasEditType() const override { return numbers_; }
    void SetImeName(const QString& name) override { ime = name; }
    // The start value is not empty, so a control that was never called can be told from one that
    // was given an empty name.
    QString ime = QStringLiteral("unset");

private:
    bool numbers_;
};

TEST(InputMethods, TextFieldsGetTheNameNumberFieldsNoneTag100Kept)
{
    QWidget form;
    // The controls are created with form as parent, so Qt deletes them together with it and no
    // delete is needed.
    auto* text = new FakeControl(&form, false);
    auto* number = new FakeControl(&form, true);
    auto* free = new FakeControl(&form, false);
    qz::setTag(free, 100);
    ApplyImeToForm(&form, QStringLiteral("拼音"));
    EXPECT_EQ(text->ime, QStringLiteral("拼音"));
    // A number field is not skipped: it is called with an empty name, otherwise "unset" would
    // still be there.
    EXPECT_EQ(number->ime, QString());
    EXPECT_EQ(free->ime, QStringLiteral("unset"));
}

// A grid without a widget. Column c is described by entry c of both lists, so fields and footers
// must be filled in the same order.
class FooterGrid : public IQZGrid {
public:
    QStringList fields;
    QStringList footers;
    QWidget* gridWidget() override { return nullptr; }
    void ApplyFieldsData() override {}
    bool LayoutApplied() const override { return false; }
    void SetLayoutApplied(bool) override {}
    void PrepareGridLayout(TQZQuery&) override {}
    void ApplyLayout() override {}
    void SetColWidthChange(bool) override {}
    bool SumListActive() const override { return true; }
    void RecalcFooters() override {}
    QStringList ColumnFieldNames() const override { return fields; }
    // QStringList::value() gives an empty string for an index outside the list, so footers may be
    // shorter than fields.
    QString FooterValueAt(int c) const override { return footers.value(c); }
};

TEST(Footers, FirstColumnOfTheFieldGivesItsFooter)
{
    FooterGrid grid;
    // Field B stands in columns 2 and 3, with an empty footer in the first and "3" in the second.
    // A search that went on to a filled footer would give "3" and be noticed.
    grid.fields = {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")};
    grid.footers = {QStringLiteral("x"), QStringLiteral("1"), QString(), QStringLiteral("3")};
    QString text = QStringLiteral("old");
    FooterValue(grid, QStringLiteral("A"), text);
    EXPECT_EQ(text, QStringLiteral("1"));
    FooterValue(grid, QStringLiteral("B"), text);
    EXPECT_TRUE(text.isEmpty()); // stops at the first column of the field
    // C is in no column, so the result is empty rather than an error.
    FooterValue(grid, QStringLiteral("C"), text);
    EXPECT_TRUE(text.isEmpty());
    // A now stands in column 0, whose footer is "x", yet the result is empty: the footer of column
    // 0 is not handed out.
    grid.fields = {QStringLiteral("A")};
    FooterValue(grid, QStringLiteral("A"), text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(OpenWithProgressTest, CountsRowsAndClosesTheWindowOnError)
{
    // Objects are destroyed in reverse order, so the query declared further down is gone before
    // the temporary database is.
    TempDatabase tdb;
    ScriptedSeam seam;
    ExecSql(DbName(), QStringLiteral("CREATE TABLE T (A VARCHAR(10))"));
    ExecSql(DbName(), QStringLiteral("INSERT INTO T VALUES ('1'), ('2'), ('3')"));
    TQZQuery query;
    query.setDatabaseName(DbName());
    OpenWithProgress(query, QStringLiteral("SELECT * FROM T"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("共找到 3 个符合条件的纪录")});
    seam.clear();
    OpenWithProgress(query, QStringLiteral("SELECT * FROM T WHERE A = 'none'"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有找到符合条件的纪录")});
    // Finding nothing is not a failure: the query stays open with no rows, and only the message
    // differs.
    EXPECT_TRUE(query.active());
    EXPECT_TRUE(query.isEmpty());

    seam.clear();
    // The error must reach the caller as an exception, yet the wait cursor and the progress window
    // have to be gone by then, which the next checks look at.
    EXPECT_ANY_THROW(OpenWithProgress(query, QStringLiteral("SELECT * FROM NO_SUCH_TABLE")));
    // A null pointer means that no override cursor is left; one left behind would stay on for the
    // whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The window is looked for by object name among all top-level widgets, so one that is hidden
    // but not destroyed would also be found.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("ThreadForm"));
}

} // namespace
