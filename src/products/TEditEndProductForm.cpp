// The product editor window.
#include "TEditEndProductForm.h"

#include "ProductDialogs.h"
#include "ProductFieldLayout.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFieldDefinitions.h"
#include "QZFun.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectForm.h"

#include <QFrame>
#include <QLabel>
#include <QBoxLayout>
#include <QPushButton>

namespace {

// Edits one product directly on the dataset handed over by the opener, so what is changed here is
// the opener's own current row. The constructor builds the slots and hooks; the opener then sets
// EditDataSet, Rights, FieldDefinitions, CheckRules and TypePicker, and FormShow binds the editors
// to them, so these must be set before the window is shown. The button handlers wrap the base
// window's record actions and add the product type. The type line is a plain label, not a bound
// editor, so the handlers that change the current record refresh it themselves.
const QString kSellPrice = QStringLiteral("QZDBComboEdit_ENDPRODUCT_SELL_PRICE");

} // namespace

TEditEndProductForm::TEditEndProductForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("EditEndProductForm"));
    setWindowTitle(QStringLiteral("产品资料录入编辑窗口"));
    Label240 = qz::products::AddTypeTitle(this, Panel4);
    Panel1->setFixedHeight(164);
    // The slots must exist before the editor() calls below, which search Panel1 by object name.
    qz::slotlayout::buildSlotPanel(qz::ProductEditorLayout(), Panel1);
    Button_Type = new QPushButton(QStringLiteral("产品类别选择"), Panel2);
    Button_Type->setObjectName(QStringLiteral("Button_Type"));
    Button_Type->setAutoDefault(false);
    Button_Type->setFixedSize(107, 27);
    // Centred under the record buttons (the rows above are the base window's).
    static_cast<QBoxLayout*>(Panel2->layout())->addWidget(Button_Type, 0, Qt::AlignHCenter);
    button_Ok->setVisible(false);
    Button_Print->setVisible(false);
    OnClick(Button_Type, [this] { Button_TypeClick(); });
    // Button_add doubles as the state flag: the type can be chosen just while adding is disabled.
    // Rights is read when the handler runs, because the opener assigns it after construction.
    DS->OnStateChange = [this](qz::DataSource&) {
        Button_Type->setEnabled(!Button_add->isEnabled());
        qz::products::HoldCostPriceButton(editor(kSellPrice), Rights.Currency);
    };
    // The dataset is fetched through a lambda since EditDataSet is still unset while the
    // constructor runs.
    qz::products::ConnectUnitEditor(this, [this] { return static_cast<qz::DataSet*>(EditDataSet.data()); }, editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT")));
    // The cast gives null when the layout has no sale price slot or another kind of editor there,
    // and the hook is then skipped.
    if (auto* sell = qobject_cast<TQZDBComboEdit*>(editor(kSellPrice))) {
        sell->setToolTip(QStringLiteral("按按钮显示产品资料库中产品的价格"));
        sell->OnButtonClick = [this] { qz::guarded([this] { ShowCostPrice(); }); };
    }
}

// Gives null for a name the slot layout does not contain, which is why callers test the result
// before setting focus.
QWidget* TEditEndProductForm::editor(const QString& name) const { return Panel1->findChild<QWidget*>(name); }

// Reads the current record without throwing for a missing dataset, a closed one or an unknown
// column: these give an empty string, the same as an empty field.
QString TEditEndProductForm::fieldText(const char* column) const
{
    const qz::Field* f = EditDataSet && EditDataSet->active() ? EditDataSet->findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

void TEditEndProductForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    // Relies on the order of the opener's rules: the first concerns the number, the second the
    // unit.
    if (CheckRules && CheckRules->size() >= 2) {
        (*CheckRules)[0].FocusControl = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID"));
        (*CheckRules)[1].FocusControl = editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"));
    }
    qz::products::LayOutProductPanel(Panel1, DS, FieldDefinitions, qz::ProductEditorLayout());
    const auto& config = qz::ProductEditorLayout();
    std::map<QString, QString> captions;
    for (auto it = gProductCaptions.begin(); it != gProductCaptions.end(); ++it)
        captions[it.key()] = it.value();
    qz::slotlayout::connectSlotEditors(config, Panel1, DS, captions);
    // The number and the unit are read by the save checks even where no slot shows them.
    for (const char* name : {"QZDBEdit_ENDPRODUCT_ID", "QZDBComboEdit_ENDPRODUCT_UNIT"})
        qz::bindEditor(editor(QString::fromLatin1(name)), DS, QString::fromLatin1(name).section(QLatin1Char('_'), 1));
    // The cost price behind the sale price only with the currency right.
    qz::products::HoldCostPriceButton(editor(kSellPrice), Rights.Currency);
    // Adding waits until the editors are bound, so the new record's values show in them.
    if (AddOnShow)
        Button_addClick();
    // Needed for plain editing, and also when the add above did not reach insert state and
    // returned before its own refresh.
    RefreshTypeLine();
    if (EditDataSet && EditDataSet->editing())
        if (QWidget* id = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")))
            id->setFocus();
}

void TEditEndProductForm::FormClose(CloseAction& action)
{
    TQZBasePopEditShowForm::FormClose(action);
    // The list's rules outlive this window: they must not name its editors.
    if (CheckRules)
        for (TCheckData& c : *CheckRules)
            c.FocusControl = nullptr;
}

// A product without a type clears the label, because name then stays empty.
void TEditEndProductForm::RefreshTypeLine()
{
    QString name;
    if (const QString id = fieldText("ENDPRODUCT_TYPE_ID"); !id.isEmpty())
        TypeFullName(id, name);
    Label240->setText(name);
}

void TEditEndProductForm::Button_addClick()
{
    // Taken before the insert, while the old row is still current. On a product of type G005 the
    // new one starts as G005; on an empty list LastTypeId keeps the opener's value. Without a
    // dataset fieldText is empty, so the isEmpty call is not reached.
    if (const QString type = fieldText("ENDPRODUCT_TYPE_ID"); !type.isEmpty() && !EditDataSet->isEmpty())
        LastTypeId = type;
    TQZBasePopEditShowForm::Button_addClick();
    // The base window may not have started a record; writing the type would then hit an existing
    // product.
    if (!EditDataSet || EditDataSet->state() != qz::DataSetState::Insert)
        return;
    EditDataSet->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->setAsString(LastTypeId);
    RefreshTypeLine();
    if (QWidget* id = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")))
        id->setFocus();
}

void TEditEndProductForm::button_editClick()
{
    TQZBasePopEditShowForm::button_editClick();
    if (QWidget* id = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")))
        id->setFocus();
}

void TEditEndProductForm::button_deleteClick()
{
    TQZBasePopEditShowForm::button_deleteClick();
    RefreshTypeLine();
    if (QWidget* name = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_NAME")))
        name->setFocus();
}

void TEditEndProductForm::button_saveClick()
{
    Panel2->setFocus(); // the last edit reaches its field
    // The two editors are passed along with the dataset to the check; when it fails, the record
    // stays in edit and nothing is posted.
    if (!EditDataSet
        || !qz::products::ProductReadyToSave(*EditDataSet, editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")),
                                             editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"))))
        return;
    TQZBasePopEditShowForm::button_saveClick();
}

void TEditEndProductForm::button1_firstClick()
{
    TQZBasePopEditShowForm::button1_firstClick();
    RefreshTypeLine();
}

void TEditEndProductForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    RefreshTypeLine();
}

void TEditEndProductForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    RefreshTypeLine();
}

void TEditEndProductForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    RefreshTypeLine();
}

void TEditEndProductForm::Button_TypeClick()
{
    if (!EditDataSet || !EditDataSet->editing() || !TypePicker)
        return;
    // A result other than 1 means no type was chosen, and the product keeps its old one.
    if (qz::ui::execModal(*TypePicker) != 1)
        return;
    // The id is what the product table stores; the name is set beside it so that the open list
    // shows the new type without being read again.
    EditDataSet->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->setAsString(TypePicker->TypeId);
    EditDataSet->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->setAsString(TypePicker->TypeName);
    LastTypeId = TypePicker->TypeId;
    RefreshTypeLine();
}

void TEditEndProductForm::ShowCostPrice() { qz::products::ShowCostPrice(this, EditDataSet, Rights.Currency); }
