// The pickers, title line and save checks of the quotation editing windows.
#include "QuotationEditing.h"

#include "ProductDialogs.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "QuotationRecord.h"
#include "TQZDBComboEdit.h"
#include "TQZDataSource.h"
#include "TSelectEndproductEditForm.h"
#include "TSelectEndproductTypeForm.h"

#include <QLabel>

namespace qz::quotations {

namespace {

// Accepts null, so handlers can pass on whatever the data source yields; a closed set counts as
// not editing and is never asked for its edit state.
bool editing(const qz::DataSet* d) { return d && d->active() && d->editing(); }

// A column the open statement doesn't yield is skipped without an error, so the pickers work with
// either window's field list.
void put(qz::DataSet& quotes, const QString& column, const QString& value)
{
    if (qz::Field* f = quotes.findField(column))
        f->setAsString(value);
}

// Looks among the panel's direct children only and gives null when the editor is absent. The two
// panels do differ here: the product name is a QZDBEdit_ in one and a QZDBComboEdit_ in the other.
template <class T> T* child(QWidget* panel, const char* name)
{
    return panel->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace

bool SelectQuotationProductType(qz::DataSet* quotes, TSelectEndproductTypeForm& picker)
{
    // Editing is tested before the picker opens, so nobody chooses a type that can't be stored.
    // Result 1 is the dialog's accept; anything else leaves the quotation untouched.
    if (!editing(quotes) || ui::execModal(picker) != 1)
        return false;
    // Code and name are written together: the save check reads the code from the record but the
    // name from the editor.
    put(*quotes, QStringLiteral("ENDPRODUCT_TYPE_ID"), picker.TypeId);
    put(*quotes, QStringLiteral("ENDPRODUCT_TYPE_NAME"), picker.TypeName);
    return true;
}

bool SelectQuotationProduct(qz::DataSet* quotes, TSelectEndproductEditForm& picker)
{
    if (!editing(quotes) || ui::execModal(picker) != 1)
        return false;
    const QVariantMap row = picker.ChosenRow();
    // An accepted picker without a chosen row also changes nothing and reports false.
    if (row.isEmpty())
        return false;
    for (const char* column : {"ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD", "ENDPRODUCT_TYPE_ID", "ENDPRODUCT_TYPE_NAME",
                               "ENDPRODUCT_UNIT"}) {
        const QString name = QString::fromLatin1(column);
        // All five columns are overwritten. One that is missing from the row is written as empty
        // text, so nothing of the previous product stays behind.
        put(*quotes, name, row.value(name).toString());
    }
    return true;
}

// The general slot wiring runs first and the handlers set below it come after, so that these
// assignments have the last word on OnSelect and OnButtonClick. Keep that order when adding an
// editor.
void ConnectQuotationEditors(QWidget* owner, QWidget* panel, TQZDataSource* source, const PanelPickers& pickers)
{
    // Asks the source at each click or Enter instead of keeping the data set, so a set attached
    // later is found. The source itself must outlive the panel's handlers.
    auto quotes = [source] { return source ? source->dataSet() : nullptr; };
    // This is a copy made at wiring time. Captions that CaptureFieldCaption stores later don't
    // reach it, so the field definitions have to be read before this call.
    std::map<QString, QString> captions;
    for (auto it = gQuoteCaptions.cbegin(); it != gQuoteCaptions.cend(); ++it)
        captions[it.key()] = it.value();
    // Both panels have the same members; the editor window's configuration serves.
    slotlayout::connectSlotEditors(QuotationEditorPanel().config, panel, source, captions);

    if (auto* date = child<TQZDBComboEdit>(panel, "QZDBComboEdit_ENDPRODUCT_QUOTE_DATE")) {
        // Enter: a full date moves on; an empty or wrong one (after the check's
        // prompt) opens the picker, whose cancel keeps the focus here.
        date->OnSelect = [date, quotes](bool& keep) {
            // Set before anything can fail, so only a cancelled date picker holds the focus.
            keep = false;
            guarded([&] {
                if (!editing(quotes()) || CheckDateText(date->text(), QStringLiteral("日期")))
                    return;
                const QString chosen = PickDate(date->text(), gWorkDate);
                if (chosen.isEmpty())
                    keep = true;
                else
                    put(*quotes(), QStringLiteral("ENDPRODUCT_QUOTE_DATE"), chosen);
            });
        };
    }
    if (auto* type = child<TQZDBComboEdit>(panel, "QZDBComboEdit_ENDPRODUCT_TYPE_NAME")) {
        // Copied into the handler, because `pickers` belongs to the caller and may be gone by the
        // first click. It is called only while editing, so the form isn't made needlessly; it must
        // be set if the panel has this editor.
        auto picker = pickers.typePicker;
        type->OnButtonClick = [quotes, picker] {
            guarded([&] {
                if (editing(quotes()))
                    SelectQuotationProductType(quotes(), picker());
            });
        };
        type->OnSelect = nullptr; // Enter moves on
    }
    products::ConnectUnitEditor(owner, quotes, child<QWidget>(panel, "QZDBComboEdit_ENDPRODUCT_UNIT"),
                                pickers.unitsRequired ? QStringLiteral("产品单位数据库中找不到符合查找条件的产品单位") : QString());
    // Turns off Enter for the first text field only; fields 2 and 3 keep what the wiring gave
    // them.
    if (!pickers.firstTextOnEnter)
        if (auto* first = child<TQZDBComboEdit>(panel, "QZDBComboEdit_ENDPRODUCT_TEXT_FIELD1"))
            first->OnSelect = nullptr;
    if (auto* name = child<TQZDBComboEdit>(panel, "QZDBComboEdit_ENDPRODUCT_NAME")) {
        auto picker = pickers.productPicker;
        name->OnButtonClick = [quotes, picker] {
            guarded([&] {
                // Both a missing function and a null form mean no pick. SelectQuotationProduct
                // does the editing test itself.
                if (TSelectEndproductEditForm* p = picker ? picker() : nullptr)
                    SelectQuotationProduct(quotes(), *p);
            });
        };
        name->OnSelect = nullptr;
    }
}

QString ClientTitle(const QString& clientId, const QString& clientName)
{
    if (clientId.isEmpty())
        return {};
    return gClientCaptions.value(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")) + QLatin1Char(':') + clientId
           + QStringLiteral("  ") + gClientCaptions.value(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"))
           + QLatin1Char(':') + clientName;
}

void ShowTitle(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    const int width = 800;
    // A parent 1000 wide gives left 100; one narrower than 800 gives 0, so the line starts at the
    // edge instead of at a negative position. Top and height stay as they were.
    const int left = label->parentWidget() ? std::max(0, (label->parentWidget()->width() - width) / 2) : 0;
    label->setGeometry(left, label->y(), width, label->height());
}

bool QuotationReadyToSave(qz::DataSet& quotes, QWidget* panel, bool typeBelowRoot)
{
    // Reads what stands in the editor, not the record, and treats blanks as empty. A missing
    // editor reads as empty too, which refuses the save.
    auto text = [&](const char* name) {
        auto* e = child<QLineEdit>(panel, name);
        return e ? e->text().trimmed() : QString();
    };
    auto caption = [&](const char* label) {
        auto* l = child<QLabel>(panel, label);
        return l ? l->text() : QString();
    };
    auto refuse = [&](const QString& message, const char* editor) {
        ShowPrompt(message);
        if (editor)
            if (QWidget* w = child<QWidget>(panel, editor))
                w->setFocus();
        return false;
    };
    if (text("QZDBComboEdit_ENDPRODUCT_QUOTE_DATE").isEmpty())
        return refuse(QStringLiteral("必须输入") + caption("Label1"), "QZDBComboEdit_ENDPRODUCT_QUOTE_DATE");
    if (text("QZDBComboEdit_ENDPRODUCT_TYPE_NAME").isEmpty())
        return refuse(QStringLiteral("必须输入") + caption("Label2"), "QZDBComboEdit_ENDPRODUCT_TYPE_NAME");
    if (!typeBelowRoot)
        return true;
    // The type code has no editor on the panel, so it comes from the record. A type name without a
    // code, or with the root's code G001, is refused; the focus then stays where it is.
    const qz::Field* type = quotes.findField(QStringLiteral("ENDPRODUCT_TYPE_ID"));
    const QString typeId = type ? type->asString().trimmed() : QString();
    if (typeId.isEmpty() || typeId == QLatin1String("G001"))
        return refuse(QStringLiteral("必须选择产品类别"), nullptr);
    return true;
}

} // namespace qz::quotations
