#pragma once
// Whether a shown window fits its screen and shows its controls: its frame
// inside the screen's available area and wide enough for its title; every
// visible editor, button, grid and label whole inside the window (a scrolled
// area's content may lie beyond its viewport) and under no other; labels,
// buttons, combo boxes and column captions wide (and tall) enough for their text.
#include "TQZ3DLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include <vector>

namespace qz::test {

namespace fitdetail {

inline bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTabBar*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const TQZ3DLabel*>(w);
}

// A part of another control (a combo's edit, an edit's button, a view's header).
inline bool insideControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (isControl(p))
            return true;
    return false;
}

inline QString nameOf(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* l3 = qobject_cast<const TQZ3DLabel*>(w))
        text = l3->Caption();
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    const QString at = QStringLiteral(" [%1,%2 %3x%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return (text.isEmpty() ? name : name + QStringLiteral(" \"") + text.left(20) + QLatin1Char('"')) + at;
}

// The room a text needs on one line, mnemonics removed.
inline int textWidth(const QFontMetrics& fm, QString text)
{
    text.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// What a title bar keeps from its title: the window's icon, its buttons and
// the bar's edges. Measured under openbox: a title 121 pixels wide shows whole
// from a frame 232 wide and is cut at 228.
inline constexpr int kTitleBarRoom = 110;

// The room a title needs: its width in the window's font, bold, as title bars draw it.
inline int titleWidth(const QWidget* window)
{
    QFont bold = window->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle());
}

// A column caption's insets and the header's grid line.
inline constexpr int kHeaderMargin = 6;

inline bool richText(const QLabel* l) { return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())); }

} // namespace fitdetail

// The faults of a shown top-level window; empty when it fits.
inline QStringList windowFitFaults(QWidget* window)
{
    using namespace fitdetail;
    QStringList faults;
    const QScreen* screen = window->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (!area.contains(window->frameGeometry()))
        faults << QStringLiteral("frame %1,%2 %3x%4 leaves the screen %5x%6")
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y())
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(area.width())
                      .arg(area.height());
    if (!window->windowTitle().isEmpty() && !(window->windowFlags() & Qt::FramelessWindowHint)
        && titleWidth(window) + kTitleBarRoom > window->frameGeometry().width())
        faults << QStringLiteral("title \"%1\" is cut: %2 wide, it needs %3")
                      .arg(window->windowTitle())
                      .arg(window->frameGeometry().width())
                      .arg(titleWidth(window) + kTitleBarRoom);
    struct Shown {
        QWidget* w;
        QRect r; // in window coordinates
    };
    std::vector<Shown> shown;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window || !isControl(w) || insideControl(w, window))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text().isEmpty())
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (r.isEmpty())
            continue;
        // Whole inside each ancestor up to the window; a scrolled viewport may hold more than it shows.
        bool cut = false;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); area && p == area->viewport())
                break;
            const QRect pr(p->mapTo(window, QPoint(0, 0)), p->size());
            if (!pr.contains(r)) {
                cut = true;
                break;
            }
            if (p == window)
                break;
        }
        if (cut)
            faults << nameOf(w) + QStringLiteral(" lies outside the window or its panel");
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() && !richText(l)
                                                && textWidth(fm, l->text()) > l->contentsRect().width() - 2 * l->margin())
            faults << nameOf(w) + QStringLiteral(" is too narrow for its text (%1)").arg(textWidth(fm, l->text()));
        // Every line whole, a wrapped label's last one too; a label a pixel
        // lower than its font's line still shows its glyphs whole.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !richText(l)
                                                && l->heightForWidth(l->width()) > l->height() + 1)
            faults << nameOf(w) + QStringLiteral(" is too low for its text (%1)").arg(l->heightForWidth(l->width()));
        if (auto* l = qobject_cast<TQZ3DLabel*>(w); l && !l->WordWrap() && !l->Caption().isEmpty()
                                                     && textWidth(fm, l->Caption()) > l->width())
            faults << nameOf(w) + QStringLiteral(" is too narrow for its text");
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty() && b->icon().isNull()
                                                          && textWidth(fm, b->text()) + 4 > b->width())
            faults << nameOf(w) + QStringLiteral(" is too narrow for its text");
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty() && fm.height() > b->height() + 1)
            faults << nameOf(w) + QStringLiteral(" is too low for its text (%1)").arg(fm.height());
        // A combo box's choice whole.
        if (auto* box = qobject_cast<QComboBox*>(w); box && !box->currentText().isEmpty()) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            const QRect room = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            if (textWidth(fm, box->currentText()) > room.width() + 1)
                faults << nameOf(w) + QStringLiteral(" is too narrow for \"%1\" (%2)").arg(box->currentText()).arg(textWidth(fm, box->currentText()));
        }
        // A list's column captions whole (a column dragged to nothing is hidden).
        if (auto* v = qobject_cast<QTableView*>(w); v && v->model()) {
            const QHeaderView* h = v->horizontalHeader();
            const QFontMetrics hm(h->font());
            for (int c = 0; c < h->count(); ++c) {
                const QString caption = v->model()->headerData(c, Qt::Horizontal).toString();
                const int need = textWidth(hm, caption) + kHeaderMargin;
                if (!h->isSectionHidden(c) && h->sectionSize(c) > 1 && need > h->sectionSize(c))
                    faults << nameOf(w) + QStringLiteral(" column \"%1\" is %2 wide, its caption needs %3")
                                              .arg(caption)
                                              .arg(h->sectionSize(c))
                                              .arg(need);
            }
        }
        shown.push_back({w, r});
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            if (a.w->isAncestorOf(b.w) || b.w->isAncestorOf(a.w))
                continue;
            // Edges that touch by a pixel or two hide nothing.
            const QRect common = a.r.intersected(b.r);
            if (common.width() <= 2 || common.height() <= 2)
                continue;
            faults << nameOf(a.w) + QStringLiteral(" and ") + nameOf(b.w) + QStringLiteral(" overlap");
        }
    return faults;
}

} // namespace qz::test
