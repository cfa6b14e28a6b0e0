#pragma once
// The bill window on the entry frame, which the order and delivery entry
// windows and their read-only views are: it builds the frame with both slot
// panels and the line query "Query", finds an editor of either panel, lays
// the panels out from their definition rows, hands the line grid its columns,
// opens the lines of the bill shown, and reads them again after each step.
#include "BillEntryFrame.h"
#include "BillRuleParts.h"
#include "QZSlotLayout.h"
#include "QZRules.h"
#include "TQZAppPopBillForm.h"

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class TQZPanel;

namespace qz::fielddefs {
struct RecordKind;
} // namespace qz::fielddefs

class TBillFrameForm : public TQZAppPopBillForm {
    Q_OBJECT
public:
    // The panels at their design heights (the layouts set them when shown),
    // with the editors and labels of both configurations built.
    TBillFrameForm(QWidget* owner, int headerHeight, int lineHeight, const qz::slotlayout::SlotLayoutConfig& header,
                   const qz::slotlayout::SlotLayoutConfig& lines);

    // ---- components
    QFrame* Panel4;     // the title strip
    QLabel* Label240;
    QFrame* Panel5;     // the header's container
    TQZPanel* QZPanel1; // the header editors
    QFrame* Panel3;     // the line editors
    TQZQuery* Query;    // the lines of the bill shown

    // The delete of a line or of the bill; the lines shown are read again
    // after, once neither is edited.
    void button_deleteClick() override;
    // The step, then the lines of the bill it reached.
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;

    // Editors of either panel by name; a name neither panel holds throws,
    // naming it (billEditor), and so does an editor of another kind.
    QLineEdit* editor(const QString& name) const;
    template <class Editor>
    Editor* editorOf(const QString& name) const
    {
        return qz::orders::editorAs<Editor>(editorWidget(name));
    }
    const qz::slotlayout::SlotLayoutResult& HeaderLayout() const { return headerLayout_; }
    const qz::slotlayout::SlotLayoutResult& LineLayout() const { return lineLayout_; }

protected:
    enum class BillPanel { Header, Lines };
    // Lays out the header (over DSMaster, in Panel5) or the line panel (over
    // DSDetail) from `rows`; its container takes the panel's height unless
    // `fitHeight` is off.
    void layOutPanel(BillPanel panel, const qz::slotlayout::SlotLayoutConfig& config,
                     const std::vector<qz::slotlayout::DefinitionRow>& rows, bool fitHeight = true);
    // An entry window's panel: laid out from the rows of `definitions`, its
    // numbers read by `roundings`, its pick lists captioned with the display
    // names of the definition columns that start with `pickListPrefix`.
    void layOutEntryPanel(BillPanel panel, const qz::slotlayout::SlotLayoutConfig& config, TQZQuery* definitions,
                          const qz::fielddefs::RecordKind& kind, const NumberRoundings& roundings,
                          const QString& pickListPrefix);
    // The line columns into the window: LineFieldsData into the line query,
    // closed first, and the grid; the query's fields in `fieldOrder`.
    void installLineColumns(const TFieldsDataArray& fields, const QStringList& fieldOrder);
    // Opens the line query again on the bill the header query stands on, by
    // its `keyColumn` as the parameter `param` (no bill: no lines).
    void openLinesOf(const QString& param, const char* keyColumn);
    // A new bill begun over an empty grid (the line query on `param` of no
    // bill); a refused start shows the lines of the bill current again.
    void beginNewBill(const QString& param);
    // The client of the new bill: its record id, number and name, and the
    // contact columns of `owner`'s current row where it has one.
    void setNewBillClient(const QString& recordId, const QString& id, const QString& name, const qz::DataSet* owner);
    void setHeader(const char* column, const QString& value);
    // The first steps of a save: the editor left writes what it shows; false
    // (nothing saved) without a line being edited or when a number editor
    // refuses, else the header and the line take what their editors show
    // (the header's typed number trimmed by its data set's rules).
    bool takeShownValues();
    // The checks of the header being edited and of the line: a refusal ends the save.
    void validateBoth();
    // Header, line and, behind the line, the bill's totals: all or nothing;
    // a failure leaves both being edited as they were.
    void saveInOneTransaction();
    // A refusal of the save told, the focus on the editor of its column; false without one.
    bool refused(const qz::bills::Refusal& refusal);
    // The editor focused when shown and taking the focus; false otherwise.
    bool focusEditor(const QString& name);

    qz::slotlayout::SlotLayoutResult headerLayout_, lineLayout_;

private:
    QWidget* editorWidget(const QString& name) const;
};

namespace qz::orders {

// The captions of a panel's pick lists: the display names of the definition
// columns that start with `prefix` (none without definitions).
std::map<QString, QString> pickListCaptions(TQZQuery* definitions, const QString& prefix);

} // namespace qz::orders
