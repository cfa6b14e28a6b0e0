// The field designer: its window, the preview laid out by the slot-layout
// engine, the slot buttons and the one opening entry point.
#include "QZFieldDesigner.h"

#include "QZFieldCatalogues.h"
#include "QZFieldDialog.h"
#include "QZFieldReader.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TQZQuery.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

using namespace qz::fielddefs;
using namespace qz::slotlayout;

namespace qz::fielddefs {

// Runs the administrator's window that previews a record kind's slots as buttons and lets a click
// change what a slot holds. DesignerPreview gives the layout settings; its SpeedButton prefix must
// agree with the names the form's constructor looks up. OpenFieldDesigner makes the form, hands it
// the opener's definition query and runs it modally. The first preview comes from that query,
// while a click reads the rows from the database again, opens the field dialog and lays the
// preview out anew if rows changed. Changed then tells the opener that definitions were written.
SlotLayoutConfig DesignerPreview(int gridSlots, int noteSlot, int noteWidth)
{
    SlotLayoutConfig c;
    c.slotCount = gridSlots;
    c.noteSlot = noteSlot;
    c.labelPrefix = QStringLiteral("SpeedButton");
    c.hideFrom = INT_MAX; // every button stays in view
    c.pullUpNote = false;
    c.previewOnly = true;
    Geometry& g = c.geometry;
    g.lefts = {63, 264, 466, 668};
    g.top0 = 10;
    g.rowPitch = 20;
    g.labelOffset = 0;
    g.editorWidth = 135;
    g.editorHeight = 20;
    g.noteWidth = noteWidth;
    g.labelLefts = {0, 196, 398, 600};
    g.labelWidths = {65, 70, 70, 70};
    return c;
}

void DesignerMember::keySlot(int button, const QString& column, const QString& displayName, const QString& findType)
{
    // Buttons count from 1 and the vector from 0; a number outside it makes at() throw. The
    // proposal's type and widths are left as they were.
    SlotButtonSpec& b = buttons.at(size_t(button - 1));
    b.proposal.fieldName = column;
    b.proposal.displayName = displayName;
    b.proposal.findType = findType;
}

Member PreviewMember(Placer placer, const QString& column, const QString& kind, const QString& editor,
                     EditorClass editorClass, int firstSlot, int lastSlot)
{
    Member m = member(placer, column, {kind}, editor, editorClass);
    m.firstSlot = firstSlot;
    m.lastSlot = lastSlot;
    m.raise = true;
    // Equals editorWidth in DesignerPreview, so the two must change together.
    m.width = 135; // also in a slot of the note row
    return m;
}

} // namespace qz::fielddefs

namespace {

ModuleTitle titleOf(const DesignerMember& member, ModuleTitle title)
{
    // Fills in just the text, so a rename callback that came with an empty title is kept.
    if (title.text.isEmpty())
        title.text = member.defaultTitle;
    return title;
}

} // namespace

// The order of steps matters: buildSlotPanel has to run before the loop can find the buttons by
// name, and the layout at the end fills controls that must exist by then.
TQZSetFieldForm::TQZSetFieldForm(const DesignerMember& member, QWidget* owner, ModuleTitle title)
    : TQZForm(owner), Member(member), Title(titleOf(member, std::move(title)))
{
    setObjectName(member.objectName);
    setWindowTitle(Title.text + member.caption);
    // With CustomizeWindowHint just the listed title-bar parts are asked for, so this fixed-size
    // window requests no maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font = QZWindowFont();
    font.setPixelSize(13);
    setFont(font);
    setFixedSize(member.clientSize);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(0, 0, member.clientSize.width(), member.upperHeight);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(0, member.upperHeight, member.clientSize.width(), member.clientSize.height() - member.upperHeight);

    Label10 = new QLabel(member.hint.text, Panel3);
    Label10->setObjectName(QStringLiteral("Label10"));
    QFont hintFont = font;
    hintFont.setPixelSize(member.hint.pixelSize);
    Label10->setFont(hintFont);
    Label10->setStyleSheet(QStringLiteral("color: red"));
    // The hint's place, widened and heightened about its centre where the font needs more.
    QRect hintPlace = member.hint.place;
    // For a place 100 wide and a hint needing 105, both sides move by (5 + 1) / 2 = 3, giving 106.
    // Rounding up keeps an odd difference from cutting the text. The font must be set before this,
    // as sizeHint depends on it.
    if (const int need = Label10->sizeHint().width(); need > hintPlace.width())
        hintPlace.adjust(-(need - hintPlace.width() + 1) / 2, 0, (need - hintPlace.width() + 1) / 2, 0);
    if (const int need = Label10->sizeHint().height(); need > hintPlace.height())
        hintPlace.adjust(0, -(need - hintPlace.height() + 1) / 2, 0, (need - hintPlace.height()) / 2);
    Label10->setGeometry(hintPlace);

    buildSlotPanel(member.preview, Panel3);
    QWidget* previous = nullptr;
    for (int n = 1; n <= int(member.buttons.size()); ++n) {
        // A missing button raises at once, because buttons_ is read by position: slot n is at
        // index n - 1, and a gap would shift the later ones.
        auto* b = Panel3->findChild<QPushButton*>(QStringLiteral("SpeedButton%1").arg(n), Qt::FindDirectChildrenOnly);
        if (!b)
            throw qz::Error(QStringLiteral("字段设置窗口缺少第%1个字段按钮").arg(n));
        // An auto-default button in a Qt dialog can be pressed by Enter, which would open a slot
        // unasked.
        b->setAutoDefault(false);
        b->setEnabled(member.buttons[size_t(n - 1)].enabled);
        OnClick(b, [this, n] { SpeedButtonClick(n); });
        if (previous)
            setTabOrder(previous, b);
        previous = b;
        buttons_.push_back(b);
    }
    // A member without a default title gets no rename button, and the tab chain then runs from the
    // last slot straight to the close button.
    if (!member.defaultTitle.isEmpty()) {
        BitBtn1 = new QPushButton(QStringLiteral("修改标题"), Panel1);
        BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
        BitBtn1->setAutoDefault(false);
        BitBtn1->setGeometry(member.closeLeft - 75, 22, 75, 25);
        if (previous)
            setTabOrder(previous, BitBtn1);
        previous = BitBtn1;
        OnClick(BitBtn1, [this] { BitBtn1Click(); });
    }
    Button_Close = new QPushButton(QStringLiteral("关闭"), Panel1);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setAutoDefault(false);
    Button_Close->setGeometry(member.closeLeft, 22, 75, 25);
    if (previous)
        setTabOrder(previous, Button_Close);
    OnClick(Button_Close, [this] { Button_CloseClick(); });
    layOut({}); // the design state until the show
}

QPushButton* TQZSetFieldForm::SpeedButton(int n) const
{
    // Numbers outside 1 to the button count give null, so callers must check.
    return n >= 1 && n <= int(buttons_.size()) ? buttons_[size_t(n - 1)] : nullptr;
}

void TQZSetFieldForm::FormShow() { ShowFieldSettings(); }

void TQZSetFieldForm::ShowFieldSettings()
{
    // Without an open query the preview falls back to the design state. After a dialog save the
    // preview comes from the database, so calling this again would go back to the rows the query
    // holds.
    layOut(FieldDefQuery && FieldDefQuery->active() ? definitionsOf(*FieldDefQuery) : FieldDefinitions{});
}

void TQZSetFieldForm::layOut(FieldDefinitions rows)
{
    HasDefinitions = !rows.empty();
    // Slot order, ties by column: the same preview whichever query gave the rows.
    std::stable_sort(rows.begin(), rows.end(), [](const FieldDefinition& a, const FieldDefinition& b) {
        // Slots are compared as numbers: as text, "10" would come before "9".
        const double sa = MoneyToFloat(a.order), sb = MoneyToFloat(b.order);
        return sa != sb ? sa < sb : a.fieldName < b.fieldName;
    });
    std::vector<DefinitionRow> placed;
    for (const FieldDefinition& r : rows)
        placed.push_back({r.fieldName, r.displayName, r.findType, r.order});
    // The sample of an empty table only while it holds no row at all, as the
    // record windows fall back to theirs: not when no row it holds is placed.
    SlotLayoutConfig config = Member.preview;
    if (HasDefinitions)
        config.emptyCaptions.clear();
    preview_ = layoutSlots(config, slotRows(*Member.kind, placed));
    applySlotLayout(Member.preview, preview_, Panel3, nullptr);
}

void TQZSetFieldForm::SpeedButtonClick(int n)
{
    const SlotButtonSpec& spec = Member.buttons.at(size_t(n - 1));
    if (!spec.enabled)
        return;
    // A button may store under another slot number than its own: with order "26" in its spec,
    // button 22 hands 26 to the dialog, and without one it hands 22. The owner lookup below uses n
    // either way.
    const QString order = spec.order.isEmpty() ? QString::number(n) : spec.order;
    // Read at every click: the slot starts from what was stored last.
    qz::Database& db = qz::Database::get(DbName());
    const FieldDefinitions rows = loadDefinitions(db, Member.kind->table);
    HasDefinitions = !rows.empty();
    // The row the preview shows in this slot.
    const SlotOwners owners(*Member.kind, rows);
    const FieldDefinition* found = owners.ownerOf(n);
    FieldDefinition values;
    // A stored row wins over the proposal. With neither flag set, the proposal serves whenever the
    // slot has no owner; proposeOnlyWhenEmpty limits it to a table without rows,
    // proposeOnlyWhenDefined to one that has some. Otherwise the dialog starts blank.
    if (found)
        values = *found;
    else if ((!spec.proposeOnlyWhenEmpty || !HasDefinitions) && (!spec.proposeOnlyWhenDefined || HasDefinitions))
        values = spec.proposal;

    std::unique_ptr<TQZSelectFieldForm> dialog(Member.makeDialog());
    dialog->EnsureCreated();
    dialog->FieldName = values.fieldName;
    dialog->DisplayName = values.displayName;
    dialog->FieldType = values.fieldType;
    dialog->FindType = values.findType;
    dialog->FieldWidth = values.width;
    dialog->DisplayWidth = values.displayWidth;
    dialog->FieldOrder = order;
    dialog->CheckBox1->setChecked(values.orderType == kSortKey);
    ForceFocus(dialog.get());
    // An OK that changed no rows leaves both the preview and Changed alone. Later clicks do not
    // reset Changed, so one save is enough for the opener to hear of it.
    if (qz::ui::execModal(*dialog) == mrOk && dialog->RowsChanged) {
        Changed = true;
        layOut(loadDefinitions(db, Member.kind->table));
    }
}

// The cancel result takes nothing back: changed slots are stored by then, and OpenFieldDesigner
// returns Changed whatever the modal result.
void TQZSetFieldForm::Button_CloseClick() { CloseWith(mrCancel); }

void TQZSetFieldForm::BitBtn1Click()
{
    // A title, like a definition, changes every user's windows.
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return;
    }
    // The button stays disabled while the callback runs, so a second click cannot start another.
    // The guard below is set up before the call, so it also runs if rename throws. A rename does
    // not set Changed.
    BitBtn1->setEnabled(false);
    // The designer closes once the title dialog has, saved or not.
    qz::Finally after([this] {
        BitBtn1->setEnabled(true);
        CloseWith(mrCancel);
    });
    // Without a callback nothing is asked and the designer just closes.
    if (Title.rename)
        Title.rename(Title.text);
}

namespace qz::fielddefs {

bool OpenFieldDesigner(TQZSetFieldForm* (*make)(), TQZQuery* fieldDefQuery)
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return false;
    }
    // The form belongs to this pointer, so make must hand over a new heap object. The query stays
    // the caller's and must outlive the modal run.
    std::unique_ptr<TQZSetFieldForm> designer(make());
    designer->EnsureCreated();
    // Set before the form is shown, because FormShow lays out the preview from it.
    designer->FieldDefQuery = fieldDefQuery;
    ForceFocus(designer.get());
    ui::execModal(*designer);
    return designer->Changed;
}

} // namespace qz::fielddefs
