#pragma once
// What the field forms of the bill kinds with a header and lines share: the
// small builders of their member data and the one entry point of their
// lists' "设置".
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"

#include <initializer_list>
#include <vector>

class TQZQuery;

namespace qz::fielddefs {

struct RecordKind;

// ---- member data

// A change rule on the column texts given in UTF-8.
ChangeRule changeRule(bool contains, std::initializer_list<const char*> texts, ModeEffect effect);

// Button n as the fixed slot of `column`, proposing the display name and
// kind given with the catalogue's type and widths.
void proposeKeySlot(DesignerMember& m, int button, const char* column, const char* displayName, const char* findType = "T");

// Preview members of one placer, each column with the editor of its own
// name (`editorPrefix` + column), in slots firstSlot to 20.
void addPreviewColumns(slotlayout::SlotLayoutConfig& c, slotlayout::Placer placer, const char* kind, const char* editorPrefix,
                       slotlayout::EditorClass cls, int firstSlot, std::initializer_list<const char*> columns);

// A text column shown with a button when picked ("DT", QZDBComboEdit_ +
// stem) and plain when typed ("T", QZDBEdit_ + stem): placing one parks the
// other. Returns the two members just added (picked, typed) for any change.
std::pair<slotlayout::Member*, slotlayout::Member*> addPreviewTwins(slotlayout::SlotLayoutConfig& c, const QString& column,
                                                                    const QString& editorStem, int firstSlot = 1,
                                                                    int lastSlot = 20);

void clearTabStops(slotlayout::SlotLayoutConfig& c, std::initializer_list<const char*> editors);

// A bill header's number, date and note: key columns, each kept to its
// slot 1, 2 or 21 with the message that names its label.
struct BillHeaderKeys {
    const char *number, *date, *note;
};
void keepHeaderKeys(FieldDialogMember& m, const BillHeaderKeys& keys);
// A bill line's number, product and note: key columns, the note kept to
// slot 21 and opened with the mode of its stored kind, free; the sort flag hidden.
void keepLineKeys(FieldDialogMember& m, const char* number, const char* product, const char* note);

// The window of a bill header designer, `height` high with the hint line,
// over `kind`: its fixed slots propose the display names `proposals` (number,
// date, note) and are captioned `leading` before the rows.
void billHeaderDesigner(DesignerMember& m, const RecordKind& kind, int height, const BillHeaderKeys& keys,
                        std::initializer_list<const char*> proposals, std::initializer_list<const char*> leading);
// The window of a bill line designer over `kind`: slot 21 is the note's.
void billLineDesigner(DesignerMember& m, const RecordKind& kind, const char* note);
// The line note in its row whatever slot its row names: typed plain and
// full width, picked with a button; the two are no twins.
void addLineNotePair(slotlayout::SlotLayoutConfig& c, const char* column, const QString& pickedEditor,
                     const QString& typedEditor);

// ---- the lists' entry point

// One designer over the list's definition query (the administrator only,
// OpenFieldDesigner): after a change the query is opened again and every
// user's layouts in `layouts` are gone. True when a definition changed.
bool OpenDesignerDroppingLayouts(TQZSetFieldForm* (*make)(), TQZQuery* definitions, const std::vector<QString>& layouts);

enum class BillFieldsChanged { None, Header, Lines };

// One bill kind's pair of designers as its lists offer them.
struct BillFieldDesigners {
    QString headerChoice, lineChoice;      // the items of "操作选择"
    TQZSetFieldForm* (*makeHeader)() = nullptr;
    TQZSetFieldForm* (*makeLines)() = nullptr;
    std::vector<QString> headerLayouts;    // grid layouts built on the header definitions
    std::vector<QString> lineLayouts;      // ... on the line definitions
    const RecordKind* lineKind = nullptr;
    QString quantityColumn;                // the line column that must stay defined
};

// For the administrator only ("只有系统管理员才能设置" for anyone else):
// "操作选择" between the header and the line designer, which opens on the
// list's definition query of its table. After a change the query is opened
// again and every user's layouts built on those definitions are gone, and
// after the lines "产品数量字段必须选择: 1产品数量字段" warns while no row
// names the quantity column. The list then rebuilds what it built from them.
BillFieldsChanged OpenBillFieldDesigners(const BillFieldDesigners& designers, TQZQuery* headerDefinitions,
                                         TQZQuery* lineDefinitions);

} // namespace qz::fielddefs
