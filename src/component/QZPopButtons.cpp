/*
 * Merges a base's button lists into one ordered row and keeps each button with its kind in
 * `buttons_`. Build has to run first, because wiring, rights and key presses all look the buttons
 * up in that list. What differs between kinds comes from one table, so those methods need no
 * switch over the kinds. The pop-up grid is made separately and shares no state with the row.
 */
#include "QZPopButtons.h"

#include "QZRights.h"
#include "TQZDataSource.h"
#include "TQZForm.h"
#include "TQZNDBGrid.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLayout>
#include <QPushButton>

#include <algorithm>

namespace qz {

namespace {

struct KindOf {
    const char* name;
    const char* caption;
    // Zero for the kinds without a function key.
    int key;
    // A member pointer lets Wire fill the right slot by assignment; null means the kind has no
    // slot of its own.
    QPointer<QAbstractButton> TQZDataSource::*slot;
};

// The enumerator's value is the index, so the table must stay in the order of PopKind: a kind
// added in only one of the two would shift the caption, key and slot of those after it.
const KindOf& kindOf(PopKind kind)
{
    static const KindOf kinds[] = {
        {"Button_New", "新单[F3]", Qt::Key_F3, &TQZDataSource::Button_New},
        {"button_add", "新增[F5]", Qt::Key_F5, &TQZDataSource::Button_Add},
        {"button_edit", "编辑[F6]", Qt::Key_F6, &TQZDataSource::Button_Edit},
        {"button_delete", "删除[F7]", Qt::Key_F7, &TQZDataSource::Button_Delete},
        {"button_save", "保存[F8]", Qt::Key_F8, &TQZDataSource::Button_Save},
        {"button_cancel", "取消[F9]", Qt::Key_F9, &TQZDataSource::Button_Cancel},
        {"button_find", "查找[F10]", Qt::Key_F10, &TQZDataSource::Button_Find},
        {"Button_Print", "打印[F11]", Qt::Key_F11, &TQZDataSource::Button_Print},
        {"button_Ok", "确定[F3]", Qt::Key_F3, nullptr}, // an owner list makes it its check button
        {"button1_first", "首条", 0, &TQZDataSource::Button_First},
        {"button1_prior", "前条", 0, &TQZDataSource::Button_Prior},
        {"button1_next", "下条", 0, &TQZDataSource::Button_Next},
        {"button1_last", "末条", 0, &TQZDataSource::Button_Last},
        {"button_close", "关闭[F12]", Qt::Key_F12, &TQZDataSource::Button_Close},
    };
    return kinds[static_cast<int>(kind)];
}

} // namespace

void PopButtonRow::Build(TQZForm& form, QFrame* panel2, std::initializer_list<std::vector<PopButton>> groups)
{
    std::vector<PopButton> all;
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    // The enum order decides the row, not the order of the groups; buttons of equal kind keep the
    // order in which they were listed.
    std::stable_sort(all.begin(), all.end(), [](const PopButton& a, const PopButton& b) { return a.kind < b.kind; });
    const bool steps = std::any_of(all.begin(), all.end(), [](const PopButton& b) { return b.kind == PopKind::First; });
    buttons_.clear();
    for (const PopButton& b : all) {
        const KindOf& kind = kindOf(b.kind);
        // With record steps present, First up to Close go to row 1; without them Close stays in
        // row 0 beside the others.
        const bool secondRow = steps && b.kind >= PopKind::First;
        *b.member = TQZForm::AddPanelButton(panel2, b.name.isEmpty() ? QString::fromLatin1(kind.name) : b.name,
                                            b.caption.isEmpty() ? QString::fromUtf8(kind.caption) : b.caption, true,
                                            secondRow ? 1 : 0);
        if (b.click)
            form.OnClick(*b.member, b.click);
        buttons_.emplace_back(b.kind, *b.member);
    }
    for (PopKind off : {PopKind::Save, PopKind::Cancel})
        if (QPushButton* b = button(off))
            b->setEnabled(false);
}

void PopButtonRow::Wire(TQZDataSource& source, std::initializer_list<PopKind> skip) const
{
    for (const auto& [kind, b] : buttons_) {
        const auto slot = kindOf(kind).slot;
        if (slot && std::find(skip.begin(), skip.end(), kind) == skip.end())
            source.*slot = b;
    }
}

void PopButtonRow::EnableRights(const TRightFlags& rights) const
{
    TQZForm::EnableRightButtons(rights, button(PopKind::Add), button(PopKind::Edit), button(PopKind::Delete),
                                button(PopKind::Print));
}

bool PopButtonRow::Press(TQZForm& form, int& key) const
{
    // A bill window's F3 starts a new bill; its OK has no key.
    const bool newBill = button(PopKind::New) != nullptr;
    // The first button with this key decides: if PressButton turns it down, the key keeps its
    // value and no later button is tried.
    for (const auto& [kind, b] : buttons_) {
        if (kindOf(kind).key != key || (kind == PopKind::Ok && newBill))
            continue;
        if (!form.PressButton(b))
            return false;
        key = 0;
        return true;
    }
    return false;
}

QPushButton* PopButtonRow::button(PopKind kind) const
{
    for (const auto& [k, b] : buttons_)
        if (k == kind)
            return b;
    return nullptr;
}

TQZNDBGrid* AddPopGrid(TQZForm& form, QFrame* panel1, TQZDataSource* source, std::function<void()> doubleClick)
{
    auto* grid = new TQZNDBGrid(panel1);
    grid->setObjectName(QStringLiteral("DBGrid"));
    grid->FullRows = true;
    grid->SetDataSource(source);
    panel1->layout()->addWidget(grid);
    // `form` is the context object, so the connection ends with the form and the handler cannot
    // run after it.
    QObject::connect(grid->view(), &QAbstractItemView::doubleClicked, &form,
                     [doubleClick = std::move(doubleClick)] { qz::guarded(doubleClick); });
    return grid;
}

} // namespace qz
