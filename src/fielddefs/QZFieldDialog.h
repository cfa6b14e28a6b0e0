#pragma once
// The field dialog "字段选择窗口" of every field designer: one slot's column,
// display name, input mode and sort flag, checked against the member's
// definition table and written there. Each record kind's dialog is this
// window with its member data (FieldDialogMember); the checks, their order,
// the messages and the handed-back fields are the same for all.
//
// Adding a member: describe it in a FieldDialogMember and derive the window
// class from TQZSelectFieldForm, handing the member to the constructor.
//   - kind: the record kind of the model (QZFieldCatalogues.h): the table and
//     the catalogue. The list offers the catalogue's listed choices in their
//     order; typed-only choices (listed false) are taken when typed exactly.
//     A save writes the catalogue's FIELD_TYPE, widths and kind, with "DT" for
//     a free "String" column saved under "选择输入" (storedFindType).
//   - openings: how the column box and the input-mode box stand when the
//     dialog opens on a column; a column not named opens free, its mode by the
//     handed-in find type ("选择输入" for "DT" and "D"). A column whose opening
//     locks the column box is a key column: its slot can be neither cleared
//     nor given another column. An opening may also show its own display name.
//   - changeRules: what choosing (or typing) a column text does to the
//     input-mode box, tried in order; the first that matches wins, none frees
//     the box. A rule may also put a display name into the name edit.
//   - slotRules: the columns kept to their slot, with the message that refuses
//     them elsewhere (the slot compared as exact text, or as a number at least
//     a value), tried in order.
//   openAsChosen() derives the openings from the change rules, so that the
//   dialog opens on a column as choosing its label leaves it, and an OK
//   without a change keeps the stored input kind; openWithMode() then sets
//   the openings that differ (a locked mode that stores the same kind
//   anyway, or a mode that follows the stored kind and stays free).
//   - emptyChoice: the list ends with an empty item; sortKeyShown false hides
//     the sort box (its state, set by the designer, is written back).
//   A window whose Part names the slot field `SlotNo` declares
//   `QString& SlotNo = FieldOrder;`.
//
// Beyond the Parts: Esc and the close box mean "关闭" and write nothing; the
// removal of the slot's previous row, of any other row that may stand in the
// slot (each named in a message after the save) and the write of the new row
// are one transaction, after every check; an OK that changes none of the
// choices (sameChoices: the row's own widths and an empty sort flag count as
// kept) writes nothing; the input mode opens on the stored kind as the windows
// read it (readFindType); a caption stored blank is asked for ("必须输入字段名称"),
// never taken for a removal, and one stored longer than the edit takes is
// refused naming the limit, never cut; a stored row that stands in no slot
// (SlotOwners) is not "defined elsewhere" but moved into this one; the
// administrator is checked again before anything is written.
#include "QZFieldCatalogues.h"
#include "QZFieldDefinitions.h"
#include "TQZForm.h"

#include <initializer_list>
#include <map>
#include <vector>

class QCheckBox;
class QFrame;
class QPushButton;
class TQZComboBox;
class TQZEdit;

namespace qz::fielddefs {

// How the input mode stands when the dialog opens on a column.
enum class OpeningMode {
    ByFindType, // "选择输入" for a handed-in "DT" or "D", else "直接输入"
    Typed,      // "直接输入"
    Selected,   // "选择输入"
};
struct DialogOpening {
    bool columnLocked = false; // a key column
    OpeningMode mode = OpeningMode::ByFindType;
    bool modeLocked = false;
    QString displayName;       // shown in place of the handed-in one (empty: that one)
};

// What a column text does to the input-mode box.
enum class ModeEffect {
    Free,     // enabled, keeping its choice
    Typed,    // "直接输入", locked
    Selected, // "选择输入", locked
};
struct ChangeRule {
    bool contains = true; // the text contains one of `texts`; false: equals one
    QStringList texts;
    ModeEffect effect = ModeEffect::Free;
    QString displayName;  // also put into the name edit (empty: left as it is)
};

struct SlotRule {
    QString column;
    QString slot;         // the slot number as the designer hands it, compared as text ...
    double atLeast = 0;   // ... or, when above 0, read as a number and at least this
    QString message;
};

struct FieldDialogMember {
    const RecordKind* kind = nullptr;
    std::map<QString, DialogOpening> openings;
    std::vector<ChangeRule> changeRules;
    std::vector<SlotRule> slotRules;
    bool emptyChoice = false;
    bool sortKeyShown = true;

    // The opening of a catalogue column.
    DialogOpening openingOf(const QString& fieldName) const;
    // The change rule that a column text meets first (null: none, the box is free).
    const ChangeRule* changeRuleOf(const QString& choiceText) const;
    // Opens every catalogue column with the input mode its label's change
    // rule gives; the key columns also lock the column box.
    void openAsChosen(const QStringList& keyColumns);
    // Opens these columns with this input mode, locked or free (where a
    // window opens a column otherwise than choosing its label leaves it).
    void openWithMode(std::initializer_list<const char*> columns, OpeningMode mode, bool modeLocked);
};

} // namespace qz::fielddefs

class TQZSelectFieldForm : public TQZForm {
    Q_OBJECT
public:
    TQZSelectFieldForm(const qz::fielddefs::FieldDialogMember& member, QWidget* owner = nullptr);

    // Set by the designer before the show; after OK the values stored
    // (after a removal "未定义" and empty texts). FieldOrder is not changed.
    QString FieldName, DisplayName, FieldType, FieldWidth, DisplayWidth, FindType, FieldOrder;
    // After OK: whether a stored row changed (a save of the same values or
    // the removal of an empty slot changes none).
    bool RowsChanged = false;

    QFrame *Panel3, *Panel1;
    TQZEdit* QZEdit1;          // the display name
    TQZComboBox* QZComboBox1;  // the column choice
    TQZComboBox* QZComboBox2;  // the input mode
    QCheckBox* CheckBox1;      // "是排序字段"
    QPushButton *Button_ok, *Button_Close;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void QZComboBox1Change();
    void Button_okClick();
    void Button_CloseClick();

    // The catalogue: the column of a choice text (exact; empty for none) and
    // a column's type, widths and kind (false for a column outside it).
    QString ChoiceToFieldName(const QString& choice) const;
    bool GetFieldSpec(const QString& fieldName, QString& fieldType, QString& width, QString& displayWidth,
                      QString& findType) const;

    const qz::fielddefs::FieldDialogMember& Member;

private:
    void setMode(const QString& mode, bool locked);
    void refuse(const QString& message, QWidget* focus);
    bool showing_ = false;
};
