// Every window of the program on a 1024 x 768 screen: each window the main
// window registers is opened from its menu entry on a small book, then each
// of its buttons is pressed; every modal window this opens (editors, cards,
// pickers, dialogs) comes through the seam, which checks it, presses its
// buttons in turn and checks the windows they open. A window joins by being
// registered, or by being opened from a registered one; each page of a
// window's tabs is checked in turn. The same sweep then presses, in each
// window it reaches, every key a button's caption names. With
// QZ_WINDOW_SCREENSHOTS=folder every window checked is saved there as
// CLASS.png, its further pages as CLASS-N.png. The captions it meets are
// those of the architecture page's index of windows; QZ_WINDOW_INDEX=file
// writes the rows it would have.
#include "ChildWindows.h"
#include "KeyCaptions.h"
#include "QZUsers.h"
#include "ShellFixture.h"
#include "TMainForm.h"
#include "TQZChild.h"
#include "TQZFindForm.h"
#include "TQZMain.h"
#include "TQZQuery.h"
#include "TSelectItemForm.h"
#include "TestSupport.h"
#include "WindowFit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

using qz::test::TempDatabase;

namespace {

// Answers every question No (or Cancel), every file chooser with nothing,
// and checks each modal window.
class FitSeam : public qz::ui::Seam {
public:
    std::map<QString, QStringList> faults; // by window class, with the way it was reached
    std::set<QString> checked;
    std::map<QString, std::set<QString>> captions; // by window class
    bool keys = false; // the keys the captions name, in place of the fit
    QStringList path; // the buttons pressed to reach the current window
    int depth = 0;

    int message(const qz::ui::Message& m) override
    {
        switch (m.buttons) {
        case qz::ui::YesNo: return qz::ui::No;
        case qz::ui::OkOnly: return qz::ui::Ok;
        default: return qz::ui::Cancel;
        }
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }

    void check(QWidget* window)
    {
        QApplication::processEvents();
        const QString cls = QString::fromLatin1(window->metaObject()->className());
        checked.insert(cls);
        if (!window->windowTitle().isEmpty())
            captions[cls].insert(window->windowTitle());
        if (!keys)
            record(cls, qz::test::windowFitFaults(window));
        screenshot(window, cls);
        // The pages behind the first one, each shown in turn.
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            const int first = tabs->currentIndex();
            for (int i = 0; i < tabs->count() && !keys; ++i) {
                if (i == first || !tabs->isTabEnabled(i) || !tabs->isVisible())
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                path << tabs->tabText(i);
                record(cls, qz::test::windowFitFaults(window));
                screenshot(window, cls + QLatin1Char('-') + QString::number(i));
                path.removeLast();
            }
            tabs->setCurrentIndex(first);
        }
    }

    static void screenshot(QWidget* window, const QString& name)
    {
        if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty()) {
            const QString file = QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png"));
            if (!QFileInfo::exists(file))
                window->grab().save(file);
        }
    }

    void record(const QString& cls, const QStringList& found)
    {
        for (const QString& f : found) {
            const QString entry = f + QStringLiteral("  (") + path.join(QStringLiteral(" > ")) + QLatin1Char(')');
            if (!faults[cls].contains(entry))
                faults[cls] << entry;
        }
    }

    // After a window's buttons: the keys its captions name.
    void leave(QWidget* window)
    {
        if (keys && window)
            record(QString::fromLatin1(window->metaObject()->className()), qz::test::keyCaptionFaults(window));
    }

    int execModal(QDialog& dialog) override
    {
        ++depth;
        dialog.show();
        check(&dialog);
        int result = QDialog::Rejected;
        if (auto* find = qobject_cast<TQZFindForm*>(&dialog)) {
            find->Button_AllDataClick(); // a list's first find shows all its rows
            result = find->result();
        } else if (auto* choice = qobject_cast<TSelectItemForm*>(&dialog)) {
            // Each choice in turn, over the presses of the button that asks.
            const QString asker = path.join(QLatin1Char('>'));
            const int count = int(choice->RadioGroup->buttons()->buttons().size());
            const int index = choices[asker]++;
            if (index < count) {
                choice->RadioGroup->buttons()->button(index)->click();
                choice->Button_okClick();
                result = choice->result();
            }
            if (index + 1 < count)
                pending.insert(asker);
        } else if (depth == 1) {
            pressAll(&dialog);
        }
        leave(&dialog);
        dialog.hide();
        --depth;
        return result;
    }

    // Presses each visible, enabled button of the window once (but those
    // that close it), checking the windows each opens; an edit left open is
    // cancelled.
    void pressAll(QWidget* window)
    {
        // The buttons of the fields first and those of the record cycle last,
        // so that the others find a new record still being entered.
        QList<QPointer<QAbstractButton>> fieldButtons, buttons, cycle;
        static const QRegularExpression cycleName(QStringLiteral("^button_(add|edit|delete|save|cancel)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            bool ofField = false;
            for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
                ofField = ofField || qobject_cast<QLineEdit*>(p);
            (ofField ? fieldButtons : cycleName.match(b->objectName()).hasMatch() ? cycle : buttons) << b;
        }
        buttons = fieldButtons + buttons + cycle;
        QPointer<QWidget> alive(window);
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!alive || !b || !b->isVisible() || !b->isEnabled() || closes(b))
                continue;
            path << label(b);
            const QString asker = path.join(QLatin1Char('>'));
            int rounds = 0;
            do {
                pending.erase(asker);
                const QWidgetList before = QApplication::topLevelWidgets();
                b->click();
                QApplication::processEvents();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (!before.contains(w) && w->isVisible() && w != window) {
                        check(w);
                        w->close();
                    }
                if (alive)
                    for (TQZQuery* q : alive->findChildren<TQZQuery*>())
                        if (q->active() && q->editing())
                            q->cancel();
            } while (pending.count(asker) && ++rounds < 4 && b && b->isEnabled());
            path.removeLast();
        }
    }

private:
    static QString label(QAbstractButton* b)
    {
        return b->text().isEmpty() ? b->objectName() : b->text();
    }
    static bool closes(QAbstractButton* b)
    {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            return true;
        const QString t = b->text();
        for (const char* word : {"关闭", "退出", "关 闭"})
            if (t.contains(QString::fromUtf8(word)))
                return true;
        if (t == QStringLiteral("取消"))
            return true;
        return b->objectName().contains(QLatin1String("close"), Qt::CaseInsensitive);
    }
    std::map<QString, int> choices; // the next choice to take, by the way to the question
    std::set<QString> pending;      // questions with choices not taken yet
};

bool opensAWindow(TMenuKind kind)
{
    switch (kind) {
    case TMenuKind::Child:
    case TMenuKind::ChildAdmin:
    case TMenuKind::ChildNoRight:
    case TMenuKind::Modal:
    case TMenuKind::ModalAdmin:
    case TMenuKind::Repair:
    case TMenuKind::Deletion:
        return true;
    default:
        return false;
    }
}

// Opens every registered window and what it opens, through the seam.
void sweep(FitSeam& seam)
{
    TempDatabase tmp;
    shelltest::Session session;
    qz::ui::setSeam(&seam);
    ASSERT_NO_FATAL_FAILURE(shelltest::enrolOnSmallBook(tmp.db()));
    RegisterChildWindows();
    {
        TMainForm main;
        ASSERT_TRUE(main.CreatedOk());
        main.show();
        seam.path = {QStringLiteral("main window")};
        seam.check(&main);
        int opened = 0;
        for (const TMainMenuEntry& e : TMainForm::MenuEntries()) {
            if (!opensAWindow(e.kind) || !main.Built(e))
                continue;
            ++opened;
            seam.path = {e.caption};
            main.RunEntry(e, main.Item(e.item));
            QPointer<QWidget> window = main.KeptWindow(e.className);
            if (!window)
                continue; // a modal window, checked by the seam
            seam.check(window);
            seam.pressAll(window);
            seam.leave(window);
            if (window) {
                window->close();
                QCoreApplication::sendPostedEvents();
                delete window.data();
            }
        }
        EXPECT_GE(opened, 13);
    }
    qz::ui::setSeam(nullptr);
    for (const auto& [cls, list] : seam.faults)
        ADD_FAILURE() << cls.toStdString() << ":\n  " << list.join(QStringLiteral("\n  ")).toStdString();
}

// Our own windows, not Qt's dialogs (the print dialog) nor its plain QDialog.
bool ourWindow(const QString& cls)
{
    return !(cls.size() > 1 && cls[0] == QLatin1Char('Q') && cls[1].isUpper() && !cls.startsWith(QLatin1String("QZ")));
}

struct IndexRow {
    QString caption, cls, file;
};

// The rows of the architecture page's "Windows by caption" table:
// | "caption" | `Class` | `src/folder/File.h` |
std::vector<IndexRow> readWindowIndex()
{
    QFile page(QStringLiteral(QZ_SOURCE_DIR "/docs/ARCHITECTURE.md"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression row(QStringLiteral("^\\| \"([^\"]+)\" \\| `([A-Za-z0-9_]+)` \\| `([^`]+)` \\|$"));
    std::vector<IndexRow> rows;
    bool inIndex = false;
    for (const QString& line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            inIndex = line == QLatin1String("## Windows by caption");
        if (const QRegularExpressionMatch m = row.match(line); inIndex && m.hasMatch())
            rows.push_back({m.captured(1), m.captured(2), m.captured(3)});
    }
    return rows;
}

// An index caption: "…" stands for what a window takes from its opener or
// its record (a list's name, a template, the company).
bool captionMatches(const QString& indexed, const QString& caption)
{
    QStringList parts = indexed.split(QStringLiteral("…"));
    for (QString& part : parts)
        part = QRegularExpression::escape(part);
    return QRegularExpression(QLatin1Char('^') + parts.join(QStringLiteral(".*")) + QLatin1Char('$'))
        .match(caption)
        .hasMatch();
}

// The header under src that declares a class.
QString headerOf(const QString& cls)
{
    const QRegularExpression declares(QStringLiteral("^class %1\\b(?!;)").arg(cls),
                                      QRegularExpression::MultilineOption);
    QDirIterator it(QStringLiteral(QZ_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && declares.match(QString::fromUtf8(f.readAll())).hasMatch())
            return QDir(QStringLiteral(QZ_SOURCE_DIR)).relativeFilePath(f.fileName());
    }
    return {};
}

} // namespace

TEST(AllWindows, EveryRegisteredWindowAndWhatItOpensFitsTheScreen)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(screen.width(), 1024);
    ASSERT_GE(screen.height(), 768);
    FitSeam seam;
    sweep(seam);
    QStringList reached(seam.checked.begin(), seam.checked.end());
    std::cout << "checked: " << reached.join(QLatin1Char(' ')).toStdString() << std::endl;

    // A newcomer finds every window the sweep met by its caption, and the
    // header the index names declares that class.
    const std::vector<IndexRow> index = readWindowIndex();
    EXPECT_FALSE(index.empty()) << "docs/ARCHITECTURE.md has no window index";
    QStringList wanted;
    for (const auto& [cls, seen] : seam.captions)
        for (const QString& caption : seen) {
            if (!ourWindow(cls))
                continue;
            const bool listed = std::any_of(index.begin(), index.end(), [&](const IndexRow& r) {
                return r.cls == cls && captionMatches(r.caption, caption);
            });
            if (!listed)
                wanted << QStringLiteral("| \"%1\" | `%2` | `%3` |").arg(caption, cls, headerOf(cls));
        }
    for (const IndexRow& r : index)
        EXPECT_EQ(headerOf(r.cls), r.file) << r.caption.toStdString() << " names " << r.cls.toStdString();
    if (const QByteArray file = qgetenv("QZ_WINDOW_INDEX"); !file.isEmpty()) {
        QFile out(QString::fromLocal8Bit(file));
        if (out.open(QIODevice::WriteOnly))
            out.write(wanted.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    EXPECT_TRUE(wanted.isEmpty()) << "the window index lacks:\n" << wanted.join(QLatin1Char('\n')).toStdString();
}

// One key, one action: a key a caption names runs that button, never another.
TEST(AllWindows, EveryKeyACaptionNamesRunsThatButton)
{
    FitSeam seam;
    seam.keys = true;
    sweep(seam);
    EXPECT_GE(seam.checked.size(), 100u);
}
