#pragma once
// The frame the bill entry windows (orders, deliveries) share: a coloured
// title strip, the header panel, the line grid with one footer row, the line
// panel, a row of side buttons above the commands and the approve button
// among the steps.
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class TQZAppPopBillForm;
class TQZPanel;
class QLineEdit;
class QObject;
class TQZQuery;

namespace qz::slotlayout {
struct DefinitionRow;
struct SlotLayoutConfig;
} // namespace qz::slotlayout
namespace qz::fielddefs {
struct RecordKind;
} // namespace qz::fielddefs

namespace qz::orders {

inline constexpr int kLineSourceTag = 500; // the controls of a bill window's line source

struct BillEntryFrame {
    QFrame* Panel4;     // the title strip
    QLabel* Label240;   // its caption
    QFrame* Panel5;     // the header's container
    TQZPanel* QZPanel1; // the header editors
    QFrame* Panel3;     // the line editors
};
// The panels at their design heights (the layouts set them when shown).
BillEntryFrame buildBillEntryFrame(TQZAppPopBillForm& form, int headerHeight, int lineHeight);
// ... with the editors and labels of both slot panels built, the line
// panel's controls tagged kLineSourceTag.
BillEntryFrame buildBillEntryFrame(TQZAppPopBillForm& form, int headerHeight, int lineHeight,
                                   const slotlayout::SlotLayoutConfig& header, const slotlayout::SlotLayoutConfig& lines);
// A bill window's editor by name: the header panel's, else the line panel's;
// a name neither panel holds throws an error that names it, so that a renamed
// editor is told as its window is built rather than crashing it later.
QWidget* billEditorWidget(const QWidget* header, const QWidget* lines, const QString& name);
// The error of an editor that is not of the kind its window works it as.
[[noreturn]] void wrongEditorKind(const QWidget& editor, const char* wanted);
// An editor found as the kind its window works it as, which it must be.
template <class Editor>
Editor* editorAs(QWidget* found)
{
    auto* editor = dynamic_cast<Editor*>(found);
    if (!editor)
        wrongEditorKind(*found, Editor::staticMetaObject.className());
    return editor;
}
template <class Editor = QLineEdit>
Editor* billEditor(const QWidget* header, const QWidget* lines, const QString& name)
{
    return editorAs<Editor>(billEditorWidget(header, lines, name));
}
// The rows of a definition query of `kind`, opened when closed (none without
// a query), as the slot layout takes them: each in the slot it owns (SlotOwners).
std::vector<slotlayout::DefinitionRow> definitionRowsOf(TQZQuery* definitions, const fielddefs::RecordKind& kind);
// A query over every row of a field-definition table by FIELD_ORDER.
TQZQuery* definitionQuery(QObject* owner, const char* name, const QString& table);

// Side buttons (object name, caption), centred in a row above the commands.
std::vector<QPushButton*> addSideButtons(TQZAppPopBillForm& form, std::initializer_list<std::pair<const char*, const char*>> buttons);

// The button rows of the button bar: 0 the side buttons, 1 the commands, 2 the steps.
QHBoxLayout* billButtonRow(TQZAppPopBillForm& form, int row);

// "审核" among the steps, before the close button; the steps "首单", "前单", "下单", "末单".
void arrangeBillSteps(TQZAppPopBillForm& form);

// A read-only bill view: the steps and "关闭[F12]" are its only commands, the
// others hidden (so their keys do nothing).
void arrangeBillViewButtons(TQZAppPopBillForm& form);

// The amounts and prices of the header and of the lines shown with the
// decimals of their kind while the window is open; the opener's header query
// shows its own way again when the window goes.
void showKindDecimals(TQZAppPopBillForm& form, int moneyDecimals, int priceDecimals);

// The cost price of the current line in its dialog, written back only while
// the line is edited; "没有销售纪录，不能显示成本价格" without lines.
void showLineCostPrice(QWidget* owner, TQZQuery& lines);

// The print chooser of a bill window (print right checked): header and lines
// in one template of `printIndex`, the line fields first, then the header's.
struct BillPrint {
    QString printIndex, caption, headerBinding, lineBinding;
};
void showBillPrint(TQZAppPopBillForm& form, const BillPrint& print, TQZQuery& lines);

} // namespace qz::orders
