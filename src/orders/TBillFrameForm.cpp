/*
 * Runs an entry window for a bill: MasterQuery holds the header, Query the lines of the header it
 * stands on. After each move of the header the lines are opened again through OpenCurrentLines,
 * which openLinesOf can serve by binding the header's key. Both panels are laid out from field
 * definitions, and the resulting layouts are kept so that a refusal can find the editor to focus.
 * A save is built from takeShownValues, validateBoth and saveInOneTransaction, in that order,
 * since each works on what the one before has settled.
 */
#include "TBillFrameForm.h"

#include "BillEntryFrame.h"
#include "QZFieldDefinitions.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "TQZNDBGrid.h"
#include "TQZPanel.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace sl = qz::slotlayout;

TBillFrameForm::TBillFrameForm(QWidget* owner, int headerHeight, int lineHeight, const sl::SlotLayoutConfig& header,
                               const sl::SlotLayoutConfig& lines)
    : TQZAppPopBillForm(owner)
{
    Query = new TQZQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    const qz::orders::BillEntryFrame frame = qz::orders::buildBillEntryFrame(*this, headerHeight, lineHeight, header, lines);
    Panel4 = frame.Panel4;
    Label240 = frame.Label240;
    Panel5 = frame.Panel5;
    QZPanel1 = frame.QZPanel1;
    Panel3 = frame.Panel3;
}

void TBillFrameForm::button_deleteClick()
{
    // A line goes through the line rules (the bill's totals follow in its
    // transaction), the bill through the bill rules.
    qz::Finally reopen([this] {
        // Runs also when the delete ends in an exception. While the header or a line is still
        // being edited, the lines stay as they are, because opening them again would close the
        // query under the edit.
        if (MasterQuery && !MasterQuery->editing() && !Query->editing())
            OpenCurrentLines();
    });
    TQZAppPopBillForm::button_deleteClick();
}

// The base class moves the header only, so this and the three other steps open the lines
// afterwards, when the header already stands on its new record.
void TBillFrameForm::button1_firstClick()
{
    TQZAppPopBillForm::button1_firstClick();
    OpenCurrentLines();
}

void TBillFrameForm::button1_priorClick()
{
    TQZAppPopBillForm::button1_priorClick();
    OpenCurrentLines();
}

void TBillFrameForm::button1_nextClick()
{
    TQZAppPopBillForm::button1_nextClick();
    OpenCurrentLines();
}

void TBillFrameForm::button1_lastClick()
{
    TQZAppPopBillForm::button1_lastClick();
    OpenCurrentLines();
}

QLineEdit* TBillFrameForm::editor(const QString& name) const { return editorOf<QLineEdit>(name); }

QWidget* TBillFrameForm::editorWidget(const QString& name) const { return qz::orders::billEditorWidget(QZPanel1, Panel3, name); }

bool TBillFrameForm::focusEditor(const QString& name)
{
    QLineEdit* e = editor(name);
    // isVisibleTo asks whether the editor would show once the form does, so this also works before
    // the form is on screen; an editor hidden on its own or with its panel is passed over.
    if (!e->isVisibleTo(this) || e->focusPolicy() == Qt::NoFocus)
        return false;
    e->setFocus(Qt::OtherFocusReason);
    return true;
}

// Returns true for every refusal, whether or not an editor could take the focus, so a caller can
// stop on the result alone. The header layout is searched before the line layout: a column placed
// on both panels gets the header's editor, unless that one cannot be focused.
bool TBillFrameForm::refused(const qz::bills::Refusal& refusal)
{
    if (!refusal)
        return false;
    ShowPrompt(refusal.message);
    if (!refusal.column.isEmpty())
        for (const sl::SlotLayoutResult* layout : {&headerLayout_, &lineLayout_})
            for (const auto& [name, place] : layout->editors)
                if (place.column == refusal.column && focusEditor(name))
                    return true;
    return true;
}

void TBillFrameForm::layOutPanel(BillPanel panel, const sl::SlotLayoutConfig& config,
                                 const std::vector<sl::DefinitionRow>& rows, bool fitHeight)
{
    const bool header = panel == BillPanel::Header;
    sl::SlotLayoutResult& layout = header ? headerLayout_ : lineLayout_;
    // Stored in the member before it is applied, because refused() later looks up columns in it; a
    // new layout of the same panel replaces the old one.
    layout = sl::layoutSlots(config, rows);
    sl::applySlotLayout(config, layout, header ? static_cast<QWidget*>(QZPanel1) : Panel3, header ? DSMaster : DSDetail);
    // Needs a configuration whose layout yields a panel height. For the header it is the
    // surrounding Panel5 that is sized, not QZPanel1, which holds the editors.
    if (fitHeight)
        (header ? Panel5 : Panel3)->setFixedHeight(*layout.panelHeight);
}

void TBillFrameForm::layOutEntryPanel(BillPanel panel, const sl::SlotLayoutConfig& config, TQZQuery* definitions,
                                      const qz::fielddefs::RecordKind& kind, const NumberRoundings& roundings,
                                      const QString& pickListPrefix)
{
    layOutPanel(panel, config, qz::orders::definitionRowsOf(definitions, kind));
    const bool header = panel == BillPanel::Header;
    QWidget* editors = header ? static_cast<QWidget*>(QZPanel1) : Panel3;
    // The rules and connections are applied to the panel that layOutPanel has just filled, so the
    // layout has to come first.
    sl::applyNumberRules(config, editors, roundings);
    sl::connectSlotEditors(config, editors, header ? DSMaster : DSDetail,
                           qz::orders::pickListCaptions(definitions, pickListPrefix));
}

void TBillFrameForm::installLineColumns(const TFieldsDataArray& fields, const QStringList& fieldOrder)
{
    LineFieldsData = fields;
    Query->CloseData();
    // The query and the grid get the address of the member, not of the argument, so it stays valid
    // after the caller's array is gone.
    Query->SetFieldsData(&LineFieldsData);
    DBGrid->SetFieldsData(&LineFieldsData);
    Query->setFieldOrder(fieldOrder);
}

void TBillFrameForm::openLinesOf(const QString& param, const char* keyColumn)
{
    Query->CloseData();
    const bool none = !MasterQuery || !MasterQuery->active() || MasterQuery->isEmpty();
    const qz::Field* key = none ? nullptr : MasterQuery->findField(QString::fromLatin1(keyColumn));
    // Without a current bill, or when the header lacks the key column, the parameter is an empty
    // text. The query is opened all the same, so the grid always has a set behind it.
    Query->setParam(param, key ? key->asString() : QString());
    Query->OpenData();
}

void TBillFrameForm::beginNewBill(const QString& param)
{
    // The lines of the bill shown so far are let go before the header starts its new record. If
    // that start throws, they are opened again for the header's current bill and the error goes on
    // to the caller.
    Query->CloseData();
    Query->setParam(param, QString());
    Query->OpenData();
    try {
        TQZAppPopBillForm::Button_NewClick();
    } catch (...) {
        OpenCurrentLines();
        throw;
    }
}

void TBillFrameForm::setNewBillClient(const QString& recordId, const QString& id, const QString& name,
                                      const qz::DataSet* owner)
{
    setHeader("CLIENT_RECORD_ID", recordId);
    setHeader("CLIENT_ID", id);
    setHeader("CLIENT_NAME", name);
    // The contact columns are copied only from an open set with a row, and only those the set has;
    // otherwise the header keeps what it held.
    if (owner && owner->active() && !owner->isEmpty())
        for (const char* column : {"CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_ADD"})
            if (const qz::Field* f = owner->findField(QString::fromLatin1(column)))
                setHeader(column, f->asString());
}

bool TBillFrameForm::takeShownValues()
{
    button_save->setFocus(); // the editor left writes what it shows
    // A line must be in edit, while the header need not be: a line can be saved under a header
    // nobody is changing.
    if (!MasterQuery || !MasterQuery->active() || !Query->active() || !Query->editing())
        return false;
    // Checked ahead of both updateRecord calls, so on a refused number neither record has been
    // updated from its editors here.
    if (RefuseNumberEditors(this))
        return false;
    if (MasterQuery->editing())
        MasterQuery->updateRecord();
    Query->updateRecord();
    return true;
}

void TBillFrameForm::validateBoth()
{
    // The header is validated only while it is edited, and first; if it fails, the line is not
    // validated. Abort ends the save, so what follows a call runs only when both passed.
    if ((MasterQuery->editing() && !MasterQuery->ValidateRecord()) || !Query->ValidateRecord())
        qz::Abort();
}

void TBillFrameForm::saveInOneTransaction()
{
    // The inherited save runs inside this transaction. An exception from it skips the commit, so
    // header, line and what their handlers write on this database stand or fall together.
    qz::Transaction tx(MasterQuery->database());
    TQZAppPopBillForm::button_saveClick();
    tx.commit();
}

void TBillFrameForm::setHeader(const char* column, const QString& value)
{
    // A column the header query does not carry is skipped silently, which lets setNewBillClient
    // serve headers with different columns.
    if (qz::Field* f = MasterQuery->findField(QString::fromLatin1(column)))
        f->setAsString(value);
}

namespace qz::orders {

// Without definitions the map is empty. Keys are full field names, prefix included, and of two
// rows with the same field name the later caption stays.
std::map<QString, QString> pickListCaptions(TQZQuery* definitions, const QString& prefix)
{
    std::map<QString, QString> captions;
    if (definitions)
        for (const fielddefs::FieldDefinition& row : fielddefs::definitionsOf(*definitions))
            if (row.fieldName.startsWith(prefix))
                captions[row.fieldName] = row.displayName;
    return captions;
}

} // namespace qz::orders
