#pragma once
// The field designer of every record kind: a modal window with one button per
// slot over a preview of the record editor's layout. A button opens the
// member's field dialog on the slot's stored row (or its proposal); the
// preview is the slot-layout engine configured for the member, over unbound
// read-only editors. Each record kind's designer is this window with its
// member data (DesignerMember).
//
// Adding a member: describe it in a DesignerMember and derive the window class
// from TQZSetFieldForm, handing the member to the constructor.
//   - objectName, caption, clientSize, upperHeight: the window and the height
//     of its upper panel "Panel3" (the lower "Panel1" holds "关闭").
//   - hint: the red line of the upper panel.
//   - kind: the record kind (its table).
//   - buttons: button n ("SpeedButton" + n) is buttons[n - 1]. `order` is the
//     slot number handed to the dialog (FieldOrder; empty: n). A button opens
//     on the row that owns slot n of the kind (SlotOwners: a fixed slot's
//     column wherever its row stands). When no row owns it the button hands
//     over its proposal (nothing when the proposal names neither column nor
//     display name); proposeOnlyWhenEmpty keeps the proposal to an empty
//     table, proposeOnlyWhenDefined to a table that holds rows.
//     A disabled button shows its caption and opens nothing.
//   - preview: the slot-layout configuration of the panel, labels being the
//     slot buttons (DesignerPreview gives the geometry every designer shares;
//     PreviewMember makes a placer's member place as previews do). Button n is
//     slot n of the engine, whatever `order` it hands to the dialog: fixed
//     editors are standing FixedSteps, captions by column FixedSteps without an
//     editor, note rules members with a fixedSlot, twins members' twins,
//     empty-table captions emptyCaptions (only while the table holds no row
//     at all, damaged ones counting), placements before the rows leadingRows.
//   - makeDialog: creates the member's field dialog.
//   - defaultTitle: a renamable module (the contacts', the affairs'). The
//     window class hands the constructor a ModuleTitle, the title at
//     creation (defaultTitle when empty) and what renames it; the caption is
//     that title followed by `caption`, and "修改标题" (BitBtn1) stands left
//     of "关闭" (closeLeft), runs the rename and then closes the designer.
//   A window whose Part names the result flag `FieldsChanged` declares
//   `bool& FieldsChanged = Changed;`.
//
// Beyond the Parts: whether the table holds definitions is decided at every
// click, `Changed` is set only by a dialog's OK that changed a row, and after
// such an OK the preview is laid out again from the stored rows, as a freshly
// opened designer shows them. Slot buttons take the keyboard focus. The
// preview, the buttons and the dialog follow one rule of slot owners
// (SlotOwners), so a table with two rows in one slot shows, opens and saves
// the same row everywhere.
#include "QZFieldDefinitions.h"
#include "QZSlotLayout.h"
#include "TQZForm.h"

#include <QRect>
#include <QSize>

#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class TQZQuery;
class TQZSelectFieldForm;

namespace qz::fielddefs {

struct RecordKind;

struct SlotButtonSpec {
    QString order;            // the slot number handed to the dialog (empty: the button's number)
    FieldDefinition proposal; // handed over when no row owns the slot
    bool proposeOnlyWhenEmpty = false;
    bool proposeOnlyWhenDefined = false; // the proposal only while the table holds rows
    bool enabled = true;
};

struct DesignerHint {
    QString text;
    QRect place;
    int pixelSize = 12;
};

// The module a designer renames: its title and the module's title dialog,
// which stores a saved title itself.
struct ModuleTitle {
    QString text;
    void (*rename)(const QString& current) = nullptr;
};

struct DesignerMember {
    QString objectName;
    QString caption;
    QSize clientSize;
    int upperHeight = 0;
    DesignerHint hint;
    const RecordKind* kind = nullptr;
    std::vector<SlotButtonSpec> buttons;
    slotlayout::SlotLayoutConfig preview;
    TQZSelectFieldForm* (*makeDialog)() = nullptr;
    QString defaultTitle;
    int closeLeft = 367;

    // Makes button n propose `column` with these values while no row owns its slot.
    void keySlot(int button, const QString& column, const QString& displayName, const QString& findType = QStringLiteral("T"));
};

// The preview geometry every designer shares: grid slots four to a row at
// tops 10, 30, ..., editors at lefts 63, 264, 466, 668 (135 wide), buttons at
// 0, 196, 398, 600 (65, 70, 70, 70 wide), the note row below the grid.
slotlayout::SlotLayoutConfig DesignerPreview(int gridSlots, int noteSlot, int noteWidth);
// A placer's member as previews place it: brought to the front, never widened,
// at its own width (135 unless given).
slotlayout::Member PreviewMember(slotlayout::Placer placer, const QString& column, const QString& kind,
                                 const QString& editor, slotlayout::EditorClass editorClass, int firstSlot, int lastSlot);

} // namespace qz::fielddefs

class TQZSetFieldForm : public TQZForm {
    Q_OBJECT
public:
    TQZSetFieldForm(const qz::fielddefs::DesignerMember& member, QWidget* owner = nullptr,
                    qz::fielddefs::ModuleTitle title = {});

    // The opener's open definition query, read when the window is shown; the
    // designer neither closes nor changes it.
    TQZQuery* FieldDefQuery = nullptr;
    bool Changed = false;        // a dialog's OK changed a definition
    bool HasDefinitions = false; // the table held rows at the last show or click

    QFrame *Panel3, *Panel1;
    QLabel* Label10; // the hint
    QPushButton* Button_Close;
    QPushButton* BitBtn1 = nullptr; // "修改标题" of a renamable module
    QPushButton* SpeedButton(int n) const;

    void FormShow() override;
    // Lays out the preview from the opener's query.
    void ShowFieldSettings();
    void SpeedButtonClick(int n);
    void Button_CloseClick();
    void BitBtn1Click();

    // The preview as the engine laid it out last.
    const qz::slotlayout::SlotLayoutResult& Preview() const { return preview_; }

    const qz::fielddefs::DesignerMember& Member;
    const qz::fielddefs::ModuleTitle Title; // of a renamable module

private:
    void layOut(qz::fielddefs::FieldDefinitions rows);

    std::vector<QPushButton*> buttons_;
    qz::slotlayout::SlotLayoutResult preview_;
};

namespace qz::fielddefs {

// What every list's "设置" calls: for the administrator only ("只有系统管理员才能设置"
// for anyone else) creates the designer, hands it the opener's definition
// query, shows it modally and frees it. True when a definition changed.
bool OpenFieldDesigner(TQZSetFieldForm* (*make)(), TQZQuery* fieldDefQuery);
template <class Designer>
bool OpenFieldDesigner(TQZQuery* fieldDefQuery)
{
    return OpenFieldDesigner([]() -> TQZSetFieldForm* { return new Designer; }, fieldDefQuery);
}

} // namespace qz::fielddefs
