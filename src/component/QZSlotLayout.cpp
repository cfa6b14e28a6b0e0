// The slot-layout engine and the layer that applies its result to widgets.
#include "QZSlotLayout.h"

#include "QZDataSet.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZDataSource.h"
#include "TQZLDBComboEdit.h"
#include "TSelectEditForm.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace qz::slotlayout {

// A closed or empty set gives no rows, which the layout takes as its own case with separate
// captions. A missing column reads as empty text instead of failing. The set's current row is
// moved by the reading.
std::vector<DefinitionRow> readDefinitions(DataSet& definitions)
{
    std::vector<DefinitionRow> rows;
    if (!definitions.active() || definitions.isEmpty())
        return rows;
    auto text = [&](const char* name) {
        Field* f = definitions.findField(QString::fromLatin1(name));
        return f ? f->asString() : QString();
    };
    definitions.first();
    while (!definitions.eof()) {
        rows.push_back({text("FIELD_NAME"), text("FIELD_DISPLAY_NAME"), text("FIELD_FIND_TYPE"), text("FIELD_ORDER")});
        definitions.next();
    }
    definitions.last(); // the layout leaves the definitions on their last row
    return rows;
}

Member member(Placer placer, const QString& column, const QStringList& kinds, const QString& editor,
              EditorClass editorClass)
{
    Member m;
    m.placer = placer;
    m.column = column;
    m.kinds = kinds;
    m.editor = editor;
    m.editorClass = editorClass;
    return m;
}

// Describes one column that can be shown in either of two editors: kind "DT" selects the combo
// with its pick list, kind "T" the plain edit. Each names the other as its twin, so placing one
// parks the other. For column "COLOR" the pair is QZDBComboEdit_COLOR and QZDBEdit_COLOR.
std::pair<Member, Member> textTwins(const QString& column, const QString& pickListTable, EditorClass pickClass)
{
    Member pick = member(Placer::PickList, column, {QStringLiteral("DT")}, QStringLiteral("QZDBComboEdit_") + column,
                         pickClass);
    pick.widens = true;
    pick.twin = QStringLiteral("QZDBEdit_") + column;
    pick.pickListTable = pickListTable;
    Member text = pick;
    text.placer = Placer::Text;
    text.kinds = {QStringLiteral("T")};
    // `text` began as a copy of `pick`, so the swap makes the plain edit its editor and the combo
    // its twin.
    std::swap(text.editor, text.twin);
    text.editorClass = EditorClass::Plain;
    text.pickListTable.clear();
    return {pick, text};
}

// Zero means "no slot" and is the answer for fractions and for values outside 1 to 1000: 7 gives
// 7, while 2.5 and 1001 give 0. The upper bound also keeps the conversion to int in range.
int slotOf(const QString& orderText)
{
    const double v = MoneyToFloat(orderText);
    if (v != std::floor(v) || v < 1 || v > 1000)
        return 0;
    return int(v);
}

// Slots count from 1, four to a row: slot 6 is row (6 - 1) / 4 + 1 = 2 and column (6 - 1) % 4 + 1
// = 2.
int rowOf(int slot) { return (slot - 1) / 4 + 1; }
int columnOf(int slot) { return (slot - 1) % 4 + 1; }

bool isGridSlot(const SlotLayoutConfig& config, int slot) { return slot >= 1 && slot <= config.slotCount; }

// The pointer goes into the result's own map, so it must not outlive the result; null when the
// layout never touched that editor.
const EditorPlace* SlotLayoutResult::editor(const QString& name) const
{
    auto it = editors.find(name);
    return it == editors.end() ? nullptr : &it->second;
}

namespace {

// Works out a layout as plain data, without touching a widget. It keeps references to the
// configuration, which must outlive it, and serves for one run, since run moves the result out.
// Captions do double duty: a label still reading kUndefined marks its slot as empty, and the
// finishing steps widen editors and move rows by that.
class Engine {
public:
    Engine(const SlotLayoutConfig& c) : c_(c), g_(c.geometry) {}

    // The labels must exist before the rows caption them, and finish must come after the last row,
    // because it judges empty slots by the final captions. Where two rows claim the same slot, the
    // later one's caption stays.
    SlotLayoutResult run(const std::vector<DefinitionRow>& rows)
    {
        startLabels(rows.empty());
        if (c_.designTabOrder)
            seedTabs();
        for (const FixedStep& step : c_.fixed)
            if (step.standing)
                stand(step);
        // With no definitions the leading rows are left out too, so the captions meant for an
        // empty layout are not overwritten.
        if (!rows.empty())
            for (const DefinitionRow& row : c_.leadingRows)
                placeRow(row);
        for (const DefinitionRow& row : rows)
            placeRow(row);
        finish();
        r_.tabOrder = tabs_;
        return std::move(r_);
    }

private:
    // Fills the tab list in the order of the configuration before anything is placed; setTab then
    // moves single editors within it, and editors never placed keep their seeded position.
    void seedTabs()
    {
        auto add = [&](const QString& name) {
            if (!name.isEmpty() && !tabs_.contains(name))
                tabs_.append(name);
        };
        for (const Member& m : c_.members) {
            add(m.editor);
            add(m.twin);
        }
        for (const FixedStep& step : c_.fixed)
            add(step.editor);
    }

    void placeRow(const DefinitionRow& row)
    {
        // A match does not end the search: every fixed step for this column runs, and the column
        // may still be placed as a member afterwards.
        for (const FixedStep& step : c_.fixed)
            if (step.column == row.fieldName)
                fixedStep(step, row);
        placeField(row.fieldName, row.findType, slotOf(row.order), row.displayName);
    }

    // ---- geometry
    int rowCount() const { return (c_.slotCount + 3) / 4; }
    // The note, the address and any slot beyond the grid stand in column 1 of their own row.
    int slotRow(int slot) const
    {
        // With 22 slots the grid has (22 + 3) / 4 = 6 rows. A lone note then stands in row 7; with
        // an address slot below the note's number, the address takes row 7 and the note row 8.
        if (isGridSlot(c_, slot))
            return rowOf(slot);
        if (c_.addressSlot && slot == c_.noteSlot && c_.noteSlot > c_.addressSlot)
            return rowCount() + 2;
        return rowCount() + 1;
    }
    int slotColumn(int slot) const { return isGridSlot(c_, slot) ? columnOf(slot) : 1; }
    int editorTop(int row) const { return g_.top0 + g_.rowPitch * (row - 1); }
    int labelTop(int row) const { return editorTop(row) + g_.labelOffset; }
    int editorLeft(int slot) const { return g_.lefts[size_t(slotColumn(slot) - 1)]; }
    int labelRight(int slot) const
    {
        if (!isGridSlot(c_, slot))
            return g_.noteLabelRight;
        // Without a table of right edges, a label ends two pixels before its editor.
        if (g_.labelRights.empty())
            return editorLeft(slot) - 2;
        // The table may have fewer rows than the grid; its last row then serves for the rest.
        const size_t row = std::min(size_t(slotRow(slot) - 1), g_.labelRights.size() - 1);
        return g_.labelRights[row][size_t(slotColumn(slot) - 1)];
    }
    bool fullRow(int slot) const { return slot == c_.noteSlot || (c_.addressSlot && slot == c_.addressSlot); }
    int lastLabel() const { return std::max({c_.slotCount, c_.noteSlot, c_.addressSlot}); }

    // Makes an entry for every slot from 1 to lastLabel, used or not. The emptiness tests read the
    // map with `at`, which throws for a slot without one.
    void startLabels(bool noRows)
    {
        for (int s = 1; s <= lastLabel(); ++s) {
            LabelPlace& l = r_.labels[s];
            auto it = c_.initialCaptions.find(s);
            l.caption = it == c_.initialCaptions.end() ? kUndefined : it->second;
            // The caption for an empty layout wins over the initial one, but only when no
            // definition rows came in.
            if (auto e = c_.emptyCaptions.find(s); noRows && e != c_.emptyCaptions.end())
                l.caption = e->second;
            l.top = labelTop(slotRow(s));
            l.right = labelRight(s);
            // A left of zero or more marks the label as a slot button: buildSlotPanel then makes a
            // push button and limitLabels passes over it. Slots outside the grid borrow the place
            // of the first column, and a missing width counts as 0.
            if (!g_.labelLefts.empty()) {
                const size_t column = isGridSlot(c_, s) ? size_t(slotColumn(s) - 1) : 0;
                l.left = g_.labelLefts[column];
                l.width = column < g_.labelWidths.size() ? g_.labelWidths[column] : 0;
            }
        }
    }

    // The size is set only when the entry is first made, so a later call with another width gets
    // the existing entry unchanged. Zero asks for the geometry's default.
    EditorPlace& editor(const QString& name, int ownWidth, int ownHeight = 0)
    {
        auto [it, added] = r_.editors.try_emplace(name);
        if (added) {
            it->second.width = ownWidth ? ownWidth : g_.editorWidth;
            it->second.height = ownHeight ? ownHeight : g_.editorHeight;
        }
        return it->second;
    }

    // For the list A, B, C, giving C position 0 results in C, A, B. The position is clamped for
    // the insertion only; the editor's entry records the value as asked.
    void setTab(const QString& name, int position)
    {
        // As the form designer does it: taking a position moves the others on.
        tabs_.removeAll(name);
        tabs_.insert(std::clamp(position, 0, int(tabs_.size())), name);
        r_.editors[name].tabOrder = position;
    }

    void putAt(EditorPlace& e, int slot, int topOffset = 0)
    {
        e.placed = e.visible = true;
        e.parked = false;
        e.left = editorLeft(slot);
        e.top = editorTop(slotRow(slot)) + topOffset;
    }

    // Removing the name first leaves it in the list once, at the end. The widgets are raised in
    // list order, so the editor brought forward last ends on top.
    void bringToFront(const QString& name, EditorPlace& e)
    {
        e.raise = true;
        r_.raised.removeAll(name);
        r_.raised.append(name);
    }

    // Places a fixed editor before any definition row is read, so it shows even when its column
    // has no row. The label is left alone; a row for the column later captions it through
    // fixedStep.
    void stand(const FixedStep& step)
    {
        EditorPlace& e = editor(step.editor, step.width);
        e.column = step.column;
        e.tabStop = true;
        setTab(step.editor, step.tab);
        putAt(e, step.labelSlot, step.topOffset);
        e.left += step.leftOffset;
    }

    void fixedStep(const FixedStep& step, const DefinitionRow& row)
    {
        LabelPlace& label = r_.labels[step.labelSlot];
        label.caption = row.displayName;
        if (step.labelColour)
            label.colour = step.labelColour;
        // A step without an editor only captions and colours its label.
        if (step.editor.isEmpty())
            return;
        EditorPlace& e = editor(step.editor, step.width);
        e.column = row.fieldName;
        e.caption = row.displayName;
        e.tabStop = true;
        setTab(step.editor, step.tab);
        // Without `move` the step binds and captions the editor but leaves it wherever an earlier
        // step put it, or unplaced if none did.
        if (step.move) {
            putAt(e, step.labelSlot, step.topOffset);
            e.left += step.leftOffset;
        }
        if (step.raise)
            bringToFront(step.editor, e);
        // Entering the slot table is what makes an editor a candidate for widen.
        if (step.recordSlot)
            r_.slotTable[step.recordSlot] = step.editor;
    }

    // Where several members fit the same column and kind, the placer order decides first and the
    // order in the configuration second; one member at most is placed. A row that fits none is
    // passed over silently.
    void placeField(const QString& column, const QString& kind, int slot, const QString& caption)
    {
        for (Placer p : {Placer::Date, Placer::PickList, Placer::Text, Placer::Number})
            for (const Member& m : c_.members)
                if (m.placer == p && m.column == column && m.kinds.contains(kind)) {
                    place(m, slot, caption);
                    return;
                }
    }

    void place(const Member& m, int slot, const QString& caption)
    {
        // The twin is parked before its partner is placed, so when two rows name the same column
        // with different kinds only the editor of the later row remains.
        if (!m.twin.isEmpty()) {
            EditorPlace& twin = editor(m.twin, 0);
            twin.placed = twin.visible = false;
            twin.parked = true;
            twin.top = kParkedTop;
        }
        EditorPlace& e = editor(m.editor, m.width, m.height);
        e.column = m.bindColumn.isEmpty() ? m.column : m.bindColumn;
        e.caption = caption;
        e.tabStop = !m.noTabStop;
        if (m.makeVisible)
            e.visible = true;
        if (m.raise)
            bringToFront(m.editor, e);
        // A fixed slot overrides the row's own order. The return comes before the slot table is
        // filled, so such an editor is not widened on this member's account.
        if (m.fixedSlot) {
            putAt(e, *m.fixedSlot, m.topOffset);
            setTab(m.editor, m.fixedTab);
            label(*m.fixedSlot, caption, m.labelColour);
            return;
        }
        // Slot 0, slotOf's answer for an unusable order, ends here whenever `firstSlot` is at
        // least 1. Column and caption are already set by then, but neither a label nor the tab
        // order changes.
        if (slot < m.firstSlot || slot > m.lastSlot)
            return; // bound, but out of view
        putAt(e, slot, m.topOffset);
        if (!m.lefts.empty() && isGridSlot(c_, slot))
            e.left = m.lefts[size_t(columnOf(slot) - 1)];
        // A note or address runs over the whole row, unless the member states a width of its own.
        if (fullRow(slot) && !m.width)
            e.width = g_.noteWidth;
        setTab(m.editor, slot);
        label(slot, caption, m.labelColour);
        if (m.widens && slot != m.noWidenSlot)
            r_.slotTable[slot] = m.editor;
    }

    void label(int slot, const QString& caption, const std::optional<TColor>& colour)
    {
        LabelPlace& l = r_.labels[slot];
        l.caption = caption;
        if (colour)
            l.colour = colour; // set, never reset
    }

    // ---- finishing
    bool empty(int slot) const { return r_.labels.at(slot).caption == kUndefined; }
    // The last row may be short, so the scan also stops at the slot count: with 22 slots, row 6
    // consists of slots 21 and 22 only.
    bool rowEmpty(int row) const
    {
        for (int s = (row - 1) * 4 + 1; s <= row * 4 && s <= c_.slotCount; ++s)
            if (!empty(s))
                return false;
        return true;
    }

    // The order matters. Pairs copy the place of their display editor, so they follow the row
    // moves; label limits need the final widths and tops of the editors; and the panel height is
    // taken from the labels that are still visible after everything has moved.
    void finish()
    {
        for (auto& [slot, l] : r_.labels)
            if (slot >= c_.hideFrom && l.caption == kUndefined)
                l.visible = false;
            else if (c_.showDefined && slot >= c_.hideFrom)
                l.visible = true;
        // The narrowed note spans two columns: one editor plus one column pitch.
        if (c_.narrowNoteWhenEmpty && empty(c_.narrowNoteWhenEmpty) && r_.editors.count(c_.noteEditor))
            r_.editors[c_.noteEditor].width = g_.editorWidth + g_.columnPitch;
        widen();
        if (c_.addressSlot && c_.pullUpNote)
            moveAddressAndNote();
        else if (c_.pullUpNote)
            moveNote();
        for (const auto& [display, input] : c_.pairs)
            pairUp(display, input);
        limitLabels();
        // Without a margin the result carries no height, and applySlotLayout leaves the panel's
        // height as it is.
        if (c_.heightMargin) {
            int h = 0;
            for (const auto& [slot, l] : r_.labels)
                if (slot >= c_.heightFrom && l.visible)
                    h = std::max(h, l.top);
            r_.panelHeight = h + *c_.heightMargin;
        }
    }

    // A label's room ends at the editor left of it in its row: an editor that
    // starts well left of the label's right edge (its own editor starts right
    // of it, or a few pixels into it).
    void limitLabels()
    {
        for (auto& [slot, l] : r_.labels) {
            if (l.left >= 0)
                continue; // slot buttons have their own place
            // With editors 120 wide, one at 80 ends at 200. For a label ending at 290 the test 80
            // + 60 <= 290 holds, so the label may start no further left than 200. The label's own
            // editor at 292 fails it, as 292 + 60 is beyond 290.
            for (const auto& [name, e] : r_.editors)
                if (e.placed && e.left + g_.editorWidth / 2 <= l.right && l.top >= e.top && l.top < e.top + e.height)
                    l.leftLimit = std::max(l.leftLimit, std::min(e.left + e.width, l.right));
        }
    }

    // Lets an editor grow over the undefined slots to its right, up to the next used slot or the
    // end of its row. If slot 5 is used, 6 and 7 are undefined and 8 is used, k is 2; with editors
    // 120 wide and a pitch of 200 the width becomes 120 + 2 * 200 = 520.
    void widen()
    {
        for (const auto& [slot, name] : r_.slotTable) {
            if (!isGridSlot(c_, slot) || (slot == 1 && !c_.widenSlotOne))
                continue;
            const int row = rowOf(slot);
            if (row < c_.widenFirstRow || row > c_.widenLastRow)
                continue;
            int k = 0;
            for (int s = slot + 1; columnOf(s) != 1 && s <= c_.slotCount && empty(s); ++s)
                ++k;
            if (k > 0)
                r_.editors[name].width = g_.editorWidth + g_.columnPitch * k;
        }
    }

    // The row the note row moves into, or 0: the lowest empty row whose upper
    // neighbour is used (searched from the bottom), else row 2 when rows 2
    // and 3 are both empty (the highest-row rule: the other way round).
    // `onlyUp` tells whether the case compares tops.
    int pullUpRow(bool& onlyUp, int lowestUsedExtra = 0) const
    {
        // Take six rows with 1, 2 and 4 used. The search from the bottom skips row 6, whose upper
        // neighbour is empty, and returns 5. Under the highest-row rule it returns 3, the first
        // empty row below a used one. Row 2 is offered only when row 3 is empty as well.
        auto used = [&](int row) { return row == lowestUsedExtra || !rowEmpty(row); };
        if (c_.noteTakesHighestRow) {
            onlyUp = false;
            if (rowCount() >= 3 && !used(2) && !used(3))
                return 2;
            onlyUp = true;
            for (int row = 3; row <= rowCount(); ++row)
                if (!used(row) && used(row - 1))
                    return row;
            return 0;
        }
        for (int row = rowCount(); row >= 3; --row)
            if (!used(row) && used(row - 1)) {
                onlyUp = true;
                return row;
            }
        onlyUp = false;
        if (rowCount() >= 3 && !used(2) && !used(3))
            return 2;
        return 0;
    }

    void moveRow(int slot, const QString& editorName, int row, bool onlyUp)
    {
        // Under `onlyUp` a label already at or above the target row stays put, and so do its
        // editor and the recorded note row.
        LabelPlace& l = r_.labels[slot];
        if (onlyUp && l.top <= labelTop(row))
            return;
        l.top = labelTop(row);
        if (auto it = r_.editors.find(editorName); it != r_.editors.end())
            it->second.top = editorTop(row);
        r_.noteRow = row;
    }

    // An undefined note is not moved and sets no note row. Otherwise the note's own row under the
    // grid is recorded first, and it stands unless a free row is found.
    void moveNote()
    {
        if (empty(c_.noteSlot))
            return;
        r_.noteRow = rowCount() + 1;
        bool onlyUp = false;
        if (int row = pullUpRow(onlyUp))
            moveRow(c_.noteSlot, c_.noteEditor, row, onlyUp);
    }

    // The address takes over the label of the row it moves into; the note then
    // goes directly under the last used row (the moved address counting).
    void moveAddressAndNote()
    {
        int addressRow = 0;
        if (!empty(c_.addressSlot)) {
            bool onlyUp = false;
            if ((addressRow = pullUpRow(onlyUp))) {
                // The first slot of the target row: row 3 gives slot 9.
                const int rowLabel = (addressRow - 1) * 4 + 1;
                r_.labels[rowLabel].caption = r_.labels[c_.addressSlot].caption;
                r_.labels[rowLabel].visible = true;
                // Resetting the caption also serves as the signal further down: an empty address
                // slot there means the address has moved or was never defined.
                r_.labels[c_.addressSlot].caption = kUndefined;
                r_.labels[c_.addressSlot].visible = false;
                if (auto it = r_.editors.find(c_.addressEditor); it != r_.editors.end())
                    it->second.top = editorTop(addressRow);
            }
        }
        if (empty(c_.noteSlot))
            return;
        r_.noteRow = rowCount() + 2;
        if (!empty(c_.addressSlot))
            return; // the address stayed in its own row
        // When the last grid row is taken, by fields or by the moved address, the note goes
        // directly under the grid, into the row the address would have had.
        if (addressRow == rowCount() || !rowEmpty(rowCount())) {
            moveRow(c_.noteSlot, c_.noteEditor, rowCount() + 1, false);
            return;
        }
        bool onlyUp = false;
        // The address's new row counts as used in this search, so the note can land below it but
        // not on it.
        if (int row = pullUpRow(onlyUp, addressRow))
            moveRow(c_.noteSlot, c_.noteEditor, row, false);
    }

    // Lays the input editor exactly over the place of its display editor and directly after it in
    // the tab order. If the display editor was not placed, the input gets no entry at all. A
    // display editor missing from the tab list sends the input to the end.
    void pairUp(const QString& display, const QString& input)
    {
        auto it = r_.editors.find(display);
        if (it == r_.editors.end() || !it->second.placed)
            return;
        EditorPlace& in = editor(input, 0);
        in.placed = in.visible = in.tabStop = true;
        in.caption = it->second.caption;
        in.left = it->second.left;
        in.top = it->second.top;
        const qsizetype at = tabs_.indexOf(display);
        setTab(input, at < 0 ? int(tabs_.size()) : int(at + 1));
    }

    const SlotLayoutConfig& c_;
    const Geometry& g_;
    SlotLayoutResult r_;
    QStringList tabs_;
};

// Building and applying both find label widgets by this name, so they must be given the same
// prefix and base. A base of 10 makes slot 3 end in "13".
QString labelName(const SlotLayoutConfig& config, int slot)
{
    return config.labelPrefix + QString::number(config.labelBase + slot);
}

// An editor a panel builds, as the configuration names it.
struct EditorSpec {
    QString name;
    EditorClass kind = EditorClass::Plain;
    int width = 0, height = 0, maxLength = 0;
    std::optional<bool> previewEnabled;
    bool unbound = false; // the input editor of a pair: a number editor bound to no field
};

// The same name can come up more than once, since twins name each other; a visitor has to cope
// with repeats, as buildSlotPanel does by looking for an existing child. Zero sizes stand for the
// geometry's defaults.
template <class F>
void forEachEditor(const SlotLayoutConfig& config, F f)
{
    for (const FixedStep& s : config.fixed)
        if (!s.editor.isEmpty())
            f(EditorSpec{s.editor, s.editorClass, s.width, 0, 0, {}});
    for (const Member& m : config.members) {
        f(EditorSpec{m.editor, m.editorClass, m.width, m.height, m.maxLength, m.previewEnabled});
        if (!m.twin.isEmpty())
            f(EditorSpec{m.twin, EditorClass::Plain, 0, 0, 0, {}});
    }
    for (const auto& [display, input] : config.pairs)
        f(EditorSpec{input, EditorClass::Number, 0, 0, 0, {}, true});
}

// A preview's editor shows where its column stands, never a value.
void makePreviewEditor(QWidget* e, const EditorSpec& spec)
{
    if (auto* edit = dynamic_cast<TQZEdit*>(e))
        edit->SetReadOnly(true);
    auto* combo = qobject_cast<TQZDBComboEdit*>(e);
    // Unless the member says otherwise, a combo is disabled in a preview and the other editors
    // stay enabled.
    const bool enabled = spec.previewEnabled.value_or(combo == nullptr);
    if (combo)
        combo->SetButtonEnabled(enabled);
    e->setEnabled(enabled);
}

// Typed into by the window itself: no field's state makes it read-only.
QWidget* makeInputEditor(QWidget* panel)
{
    auto* e = new TQZEdit(panel);
    e->SetEditType(TEditTypes::etFloat);
    return e;
}

// Plain, integer and number editors share one widget class and differ only in edit type, as do the
// combos. A new EditorClass needs its own case, because the caller uses the returned widget
// without a null check.
QWidget* makeEditor(EditorClass kind, QWidget* panel)
{
    switch (kind) {
    case EditorClass::Plain:
    case EditorClass::Number:
    case EditorClass::Integer: {
        auto* e = new TQZDBEdit(panel);
        e->SetEditType(kind == EditorClass::Plain     ? TEditTypes::etString
                       : kind == EditorClass::Integer ? TEditTypes::etInteger
                                                      : TEditTypes::etFloat);
        return e;
    }
    case EditorClass::Percent: {
        auto* e = new TQZLDBComboEdit(panel);
        e->SetEditType(TEditTypes::etFloat);
        return e;
    }
    case EditorClass::Date:
    case EditorClass::PickList:
    case EditorClass::NumberButton: {
        auto* e = new TQZDBComboEdit(panel);
        e->SetEditType(kind == EditorClass::Date           ? TEditTypes::etDate
                       : kind == EditorClass::NumberButton ? TEditTypes::etFloat
                                                           : TEditTypes::etString);
        return e;
    }
    }
    return nullptr;
}

} // namespace

SlotLayoutResult layoutSlots(const SlotLayoutConfig& config, const std::vector<DefinitionRow>& rows)
{
    return Engine(config).run(rows);
}

// The right edge is the furthest of the columns and the full-width note, plus 6. With lefts 80 to
// 680, editors 120 wide and a note of 740, the columns reach 800 and the note 820, so the width is
// 826.
int panelWidth(const SlotLayoutConfig& config)
{
    const Geometry& g = config.geometry;
    int right = 0;
    for (int left : g.lefts)
        right = std::max(right, left + g.editorWidth);
    if (!g.lefts.empty())
        right = std::max(right, g.lefts.front() + g.noteWidth);
    return right + 6;
}

// May run again on the same panel: direct children that already bear a wanted name are kept as
// they are. New editors start parked, hidden and without focus, and stay so until applySlotLayout
// places them.
void buildSlotPanel(const SlotLayoutConfig& config, QWidget* panel)
{
    if (panel->minimumWidth() < panelWidth(config))
        panel->setMinimumWidth(panelWidth(config));
    std::map<int, QString> captions;
    forEachEditor(config, [&](const EditorSpec& spec) {
        if (panel->findChild<QWidget*>(spec.name, Qt::FindDirectChildrenOnly))
            return;
        QWidget* e = spec.unbound ? makeInputEditor(panel) : makeEditor(spec.kind, panel);
        e->setObjectName(spec.name);
        e->setGeometry(0, kParkedTop, spec.width ? spec.width : config.geometry.editorWidth,
                       spec.height ? spec.height : config.geometry.editorHeight);
        e->setFocusPolicy(Qt::NoFocus);
        e->hide();
        if (spec.maxLength > 0)
            if (auto* edit = dynamic_cast<TQZEdit*>(e))
                edit->SetMaxLength(spec.maxLength);
        if (config.previewOnly)
            makePreviewEditor(e, spec);
    });
    // Laying out no rows still yields a label for every slot, so the widgets can be made before
    // any definitions are read.
    const SlotLayoutResult blank = layoutSlots(config, {});
    for (const auto& [slot, l] : blank.labels) {
        const QString name = labelName(config, slot);
        if (panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            continue;
        QWidget* w = nullptr;
        if (l.left >= 0) {
            auto* b = new QPushButton(panel);
            b->setCursor(Qt::PointingHandCursor);
            w = b;
        } else {
            auto* label = new QLabel(panel);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = label;
        }
        w->setObjectName(name);
    }
}

// Carries a computed layout over to the widgets, found by name among the panel's direct children;
// a name without a widget is skipped. Focus policies and visibility are set before the tab chain
// is linked, because the chain takes in only editors that are shown and can hold focus.
void applySlotLayout(const SlotLayoutConfig& config, const SlotLayoutResult& result, QWidget* panel,
                     TQZDataSource* source)
{
    const Geometry& g = config.geometry;
    for (const auto& [slot, l] : result.labels) {
        QWidget* w = panel->findChild<QWidget*>(labelName(config, slot), Qt::FindDirectChildrenOnly);
        if (!w)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(l.caption);
            if (l.colour)
                label->setStyleSheet(QStringLiteral("color: %1").arg(toQColor(*l.colour).name()));
            // Clears the tip an earlier layout may have left on a caption that was shortened then
            // and fits now.
            label->setToolTip(QString());
            int width = std::max(label->sizeHint().width(), 1);
            // A label set lower in its row ends at most two pixels into the
            // row below, where a full-width note may stand.
            const int height = std::min(label->sizeHint().height(), g.editorHeight + 2 - g.labelOffset);
            // Never over the editor left of it: a long caption is elided.
            if (const int room = std::max(l.right - l.leftLimit, 1); width > room) {
                // The label's margins must come off the room before eliding. A hint of 150 for a
                // text of 140 leaves margins of 10, so in a room of 90 the text is cut to 80. The
                // tip keeps the full caption.
                const QFontMetrics metrics = label->fontMetrics();
                const int margins = width - metrics.horizontalAdvance(l.caption);
                label->setText(metrics.elidedText(l.caption, Qt::ElideRight, std::max(room - margins, 0)));
                label->setToolTip(l.caption);
                width = room;
            }
            // The right edge is fixed and the label grows to the left.
            label->setGeometry(l.right - width, l.top, width, height);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            button->setText(l.caption);
            // The stored top includes the label offset; taking it off lines the button up with the
            // editors.
            button->setGeometry(l.left, l.top - g.labelOffset, l.width, g.editorHeight);
        }
        w->setVisible(l.visible);
    }
    QWidget* previous = nullptr;
    if (config.previewOnly) // a new layout starts from the parked editors
        forEachEditor(config, [&](const EditorSpec& spec) {
            QWidget* w = panel->findChild<QWidget*>(spec.name, Qt::FindDirectChildrenOnly);
            if (w && !result.editor(spec.name)) {
                w->move(w->x(), kParkedTop);
                w->hide();
            }
        });
    for (const auto& [name, e] : result.editors) {
        QWidget* w = panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!w)
            continue;
        // An editor without a column, such as the input of a pair, is not bound. A preview binds
        // to no source.
        if (!e.column.isEmpty())
            bindEditor(w, config.previewOnly ? nullptr : source, e.column);
        if (auto* edit = dynamic_cast<TQZEdit*>(w))
            edit->SetCaption(e.caption); // what its refusals name
        const int top = e.placed ? e.top : kParkedTop;
        w->setGeometry(e.placed ? e.left : w->x(), top, e.width, e.height);
        w->setVisible(e.placed); // nothing out of the panel's rows can be seen or clicked
        w->setFocusPolicy(e.placed && e.tabStop && !config.previewOnly ? Qt::StrongFocus : Qt::NoFocus);
    }
    for (const QString& name : result.raised)
        if (QWidget* w = panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            w->raise();
    // Skipped editors do not break the chain: the next usable one is linked to the last one
    // accepted. Visibility is asked relative to the panel, since the panel itself may not be on
    // screen yet.
    for (const QString& name : result.tabOrder) {
        QWidget* w = panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!w || !w->isVisibleTo(panel) || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    if (result.panelHeight)
        panel->setFixedHeight(*result.panelHeight);
}

// Members with neither a number kind nor a lowest value keep whatever rule their editor has. An
// input editor laid over a display editor takes the same rounding and lowest value, so both treat
// a number alike.
void applyNumberRules(const SlotLayoutConfig& config, QWidget* panel, const NumberRoundings& roundings)
{
    const auto rule = [&](const QString& name, const Member& m) {
        if (auto* edit = panel->findChild<TQZEdit*>(name, Qt::FindDirectChildrenOnly)) {
            edit->SetRounding(roundings.of(m.number));
            edit->SetLowest(m.lowest);
        }
    };
    for (const Member& m : config.members) {
        if (m.number == NumberKind::None && !m.lowest)
            continue;
        rule(m.editor, m);
        for (const auto& [display, input] : config.pairs)
            if (display == m.editor)
                rule(input, m);
    }
}

// Gives date and pick-list combos their button and Enter behaviour. The handlers keep the source
// pointer and ask for its data set at each use, so a data set exchanged later is still found; the
// source must outlive them. Outside an edit they do nothing and let the focus go on.
void connectSlotEditors(const SlotLayoutConfig& config, QWidget* panel, TQZDataSource* source,
                        const std::map<QString, QString>& pickListCaptions)
{
    auto editing = [source] { return source && source->dataSet() && source->dataSet()->editing(); };
    for (const Member& m : config.members) {
        auto* edit = panel->findChild<TQZDBComboEdit*>(m.editor, Qt::FindDirectChildrenOnly);
        if (!edit)
            continue;
        if (m.editorClass == EditorClass::Date) {
            const QString checkName = config.dateEnterCheck;
            // The result becomes `keep`, true to hold the focus. The button opens the picker
            // whatever the text. Enter passes over a filled field if no check is configured, or if
            // the check accepts the text; an empty or refused text opens the picker.
            auto pick = [edit, editing, checkName](bool fromEnter) {
                if (!editing() || !edit->binding().field())
                    return false;
                if (fromEnter && checkName.isEmpty() && !edit->text().trimmed().isEmpty())
                    return false;
                if (fromEnter && !checkName.isEmpty() && !edit->text().trimmed().isEmpty()
                    && CheckDateText(edit->text(), checkName))
                    return false;
                const QString chosen = PickDate(edit->text(), gWorkDate);
                if (chosen.isEmpty())
                    return true; // cancelled: stay here
                edit->binding().field()->setValue(chosen);
                return false;
            };
            edit->OnButtonClick = [pick] { pick(false); };
            edit->OnSelect = [pick](bool& keep) { keep = pick(true); };
        } else if (m.editorClass == EditorClass::PickList && !m.pickListTable.isEmpty()) {
            const QString column = m.column;
            const QString table = m.pickListTable;
            auto it = pickListCaptions.find(column);
            const QString caption = it == pickListCaptions.end() ? QString() : it->second;
            // The list form is made for each use and deleted here, so the chosen value has to be
            // read out before the delete. Confirming an empty list counts as a cancel: nothing is
            // written and the focus stays.
            auto pick = [edit, editing, column, caption, table](bool onlyWhenEmpty) {
                if (!editing() || (onlyWhenEmpty && !edit->text().trimmed().isEmpty()))
                    return false;
                auto* list = TQZForm::Create<TSelectEditForm>();
                list->ConfigurePickList(column, caption, table);
                list->Query->OpenData();
                const bool ok = ui::execModal(*list) == TQZForm::mrOk && !list->Query->isEmpty();
                if (ok)
                    edit->binding().field()->setValue(list->Query->fieldByName(column)->asString());
                delete list;
                return !ok;
            };
            const bool enterOnlyWhenEmpty = config.pickListEnterOnlyWhenEmpty;
            edit->OnButtonClick = [pick] { pick(false); };
            edit->OnSelect = [pick, enterOnlyWhenEmpty](bool& keep) { keep = pick(enterOnlyWhenEmpty); };
        }
    }
}

} // namespace qz::slotlayout
