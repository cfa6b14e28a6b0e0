#pragma once
// The slot-layout engine of record editors, cards and bill panels: field
// definition rows in, the place, caption, colour and width of every editor and
// label out. Each window describes its panel as data (SlotLayoutConfig); the
// engine is a pure function, and a thin layer applies its result to widgets.
#include "QZComponent.h"
#include "QZMoney.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

class QWidget;
class TQZDataSource;

namespace qz {

class DataSet;

namespace slotlayout {

inline const QString kUndefined = QStringLiteral("未定义");
inline constexpr int kParkedTop = 1000; // where an unused twin editor goes

// One row of a field-definition table, as the layout reads it.
struct DefinitionRow {
    QString fieldName;
    QString displayName;
    QString findType;
    QString order; // FIELD_ORDER as text; read like money text
};
std::vector<DefinitionRow> readDefinitions(DataSet& definitions); // first to last row

// The placers, tried in this order for every row.
enum class Placer { Date, PickList, Text, Number };

// What kind of control an editor is (used when a panel builds its editors).
enum class EditorClass { Plain, Number, Integer, Date, PickList, NumberButton, Percent };

// One column a placer accepts: under which input kinds, with which editor,
// into which slots, and what else happens when it is placed.
struct Member {
    Placer placer = Placer::Text;
    QString column;             // FIELD_NAME, exact
    QStringList kinds;          // accepted FIELD_FIND_TYPE values, exact
    QString editor;             // the editor's object name
    EditorClass editorClass = EditorClass::Plain;
    int firstSlot = 3, lastSlot = 20; // accepted slots
    bool widens = false;        // recorded in the slot table
    int noWidenSlot = 0;        // ... except when placed in this slot
    std::optional<TColor> labelColour;
    QString twin;               // the other editor of the column, parked at top 1000
    QString bindColumn;         // bound to this column instead of `column`
    int width = 0;              // the editor's own width (0: the panel's)
    int maxLength = 0;          // input bound (0: the field's size)
    bool makeVisible = false;   // shown even when its slot is not accepted
    bool noTabStop = false;
    bool raise = false;         // brought in front of the panel's other controls
    std::vector<int> lefts;     // its own editor lefts by column (empty: the panel's)
    std::optional<int> fixedSlot; // always this place, whatever the row's slot
    int fixedTab = 0;
    QString pickListTable;      // pick-list button: the table of its values
    int topOffset = 0;          // its top against the slot's editor top
    int height = 0;             // its own height (0: the panel's)
    std::optional<bool> previewEnabled; // previews: enabled (default: plain yes, with a button no)
    NumberKind number = NumberKind::None; // a number editor: the kind whose decimals it stores
    std::optional<double> lowest;          // ... and the lowest number it takes
};

// A member with its placer, column, input kinds, editor and editor class; the
// other items as they default.
Member member(Placer placer, const QString& column, const QStringList& kinds, const QString& editor,
              EditorClass editorClass);
// A text column offered both ways over one slot: a widening pick-list editor
// ("DT", QZDBComboEdit_) and a typed editor ("T", QZDBEdit_), each the other's
// twin; the definition row's input kind chooses which one shows.
std::pair<Member, Member> textTwins(const QString& column, const QString& pickListTable,
                                    EditorClass pickClass = EditorClass::PickList);

// A step run by column name before the placers (record number, name, note).
struct FixedStep {
    QString column;
    int labelSlot = 0;         // the label that takes the caption
    QString editor;            // empty: the step only captions the label
    int tab = 0;
    bool move = false;         // put at the label slot's place
    int recordSlot = 0;        // recorded in the slot table under this slot
    std::optional<TColor> labelColour;
    EditorClass editorClass = EditorClass::Plain;
    int width = 0;
    bool standing = false;     // stands at the label slot's place before any row (previews)
    int topOffset = 0;         // its top against the slot's editor top
    bool raise = false;        // brought to the front when its row comes
    int leftOffset = 0;        // its left against the slot's editor left
};

// Geometry of one panel.
struct Geometry {
    std::vector<int> lefts{63, 264, 465, 666};   // editor left by column
    int top0 = 10;                               // editor top of row 1
    int rowPitch = 20;
    int labelOffset = 4;                         // label top = editor top + this
    int editorWidth = 135;
    int columnPitch = 201;                       // widened width = width + pitch * n
    int editorHeight = 20;
    int noteWidth = 738;
    // Label right edges by row (row 1 first); rows beyond use the last entry;
    // empty: 2 pixels left of the editor.
    std::vector<std::vector<int>> labelRights;
    int noteLabelRight = 61;
    // Slot buttons of the designers' previews: labels with a left and a
    // width by column (the rows below the grid take column 1's).
    std::vector<int> labelLefts;
    std::vector<int> labelWidths;
};

struct SlotLayoutConfig {
    int slotCount = 20;         // grid slots, four to a row
    int noteSlot = 21;          // the note's own row (one past the grid or a slot of it)
    int addressSlot = 0;        // a second full-width row that moves up first (0: none)
    int labelBase = 0;          // label n is named labelPrefix + (labelBase + n)
    QString labelPrefix = QStringLiteral("Label");
    std::map<int, QString> initialCaptions; // labels that do not start with "未定义"
    std::map<int, QString> emptyCaptions;   // ... when there is no row at all (in place of those)
    std::vector<DefinitionRow> leadingRows; // placed before the rows when there are any
    int hideFrom = 3;           // labels from here on are hidden while "未定义"
    bool showDefined = false;   // also make defined labels visible (labels start hidden)
    int widenFirstRow = 1, widenLastRow = 5;
    bool widenSlotOne = false;
    int narrowNoteWhenEmpty = 0; // the note becomes one slot wide when this slot is empty
    std::optional<int> heightMargin; // panel height = lowest visible label top + margin
    int heightFrom = 3;
    std::vector<FixedStep> fixed;
    std::vector<Member> members;
    // Input editors that take the place and tab of their display editor.
    std::vector<std::pair<QString, QString>> pairs; // (display, input)
    Geometry geometry;
    QString noteEditor;         // the note row's editor
    QString addressEditor;
    // Enter in a pick-list editor that holds text moves on instead of showing the list.
    bool pickListEnterOnlyWhenEmpty = false;
    // Enter in a date editor: a valid date moves on; any other text is
    // refused by CheckDateText under this name and the picker opens, as it
    // does at once for an empty editor (empty: Enter moves on while the
    // editor holds text, and opens the picker when it is empty).
    QString dateEnterCheck;
    // Tab positions count among all the panel's editors in their order here
    // (members with their twins, then the fixed steps'), as a form designer's
    // tab list does; otherwise among the editors placed so far.
    bool designTabOrder = false;
    bool pullUpNote = true;     // the note (and address) row moves up into the lowest empty row
    // ... or into the highest one: rows 2 and 3 both empty take it to row 2,
    // else the top-most empty row below a row in use.
    bool noteTakesHighestRow = false;
    // A designer's preview: editors read-only, never bound to data and taking
    // no focus; an editor the result does not place is parked again.
    bool previewOnly = false;
};

// What the engine decides.
struct EditorPlace {
    QString column;        // bound column (empty: unbound)
    QString caption;       // its row's display name (an input editor: its display editor's)
    bool placed = false;   // stands in the visible panel
    bool parked = false;   // moved to top 1000 (the unused twin)
    bool visible = false;  // shown (placed, or made visible)
    bool tabStop = false;
    bool raise = false;
    int left = 0, top = 0, width = 0, height = 0;
    int tabOrder = -1;     // the tab order it was last given (-1: none)
};

struct LabelPlace {
    QString caption;
    bool visible = true;
    std::optional<TColor> colour;
    int top = 0;
    int right = 0;     // right edge (right-aligned labels)
    int leftLimit = 0; // right-aligned labels: how far left the text may reach (the
                       // end of the editor left of it in its row, or the panel's edge)
    int left = -1;     // slot buttons: explicit left and width
    int width = 0;
};

struct SlotLayoutResult {
    std::map<QString, EditorPlace> editors; // by editor name
    std::map<int, LabelPlace> labels;       // by slot number (1 .. note / address)
    std::map<int, QString> slotTable;       // recorded editors by slot
    QStringList tabOrder;                   // editors in keyboard order
    QStringList raised;                     // editors brought to the front, the last in front
    std::optional<int> panelHeight;
    int noteRow = 0;                        // row the note stands in (0: none placed)

    const EditorPlace* editor(const QString& name) const;
    const LabelPlace& label(int slot) const { return labels.at(slot); }
};

// Lays out one panel: rows in their order, placers in their order, then the
// finishing pass (hiding, widening, note pull-up, panel height).
SlotLayoutResult layoutSlots(const SlotLayoutConfig& config, const std::vector<DefinitionRow>& rows);

// Slot of a FIELD_ORDER text: the whole number it reads as, or 0.
int slotOf(const QString& orderText);
int rowOf(int slot);    // 1-based
int columnOf(int slot); // 1-based
bool isGridSlot(const SlotLayoutConfig& config, int slot);

// The width a panel needs for its rightmost editor and the note row.
int panelWidth(const SlotLayoutConfig& config);

// ---- the widget layer

// Creates every editor and label the configuration names that the panel does
// not have yet (editors parked out of view, labels with their first captions),
// and keeps the panel at least as wide as its slots.
void buildSlotPanel(const SlotLayoutConfig& config, QWidget* panel);
// Moves, sizes, binds, captions, colours and orders the panel's widgets. A
// label too long for its room is elided there, its whole caption its tooltip.
void applySlotLayout(const SlotLayoutConfig& config, const SlotLayoutResult& result, QWidget* panel,
                     TQZDataSource* source);
// Number editors store their kind's decimals and mode and take no less than
// their lowest: each member's editor (and the input editor paired with it)
// by the member's kind and lowest.
void applyNumberRules(const SlotLayoutConfig& config, QWidget* panel, const NumberRoundings& roundings);
// The editors at work: date buttons open the date picker, pick-list buttons
// the value list of their column (while the record is inserted or edited).
void connectSlotEditors(const SlotLayoutConfig& config, QWidget* panel, TQZDataSource* source,
                        const std::map<QString, QString>& pickListCaptions = {});

} // namespace slotlayout
} // namespace qz
