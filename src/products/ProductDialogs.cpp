// The product note, cost price and stock reminder windows.
#include "ProductDialogs.h"

#include "ProductColumns.h"
#include "ProductFieldLayout.h"
#include "QZCodeTrees.h"
#include "QZErrors.h"
#include "QZFieldReader.h"
#include "QZUi.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "TEndProductForm.h"
#include "TQZDBComboEdit.h"
#include "TQZDBMemo.h"
#include "TQZEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectForm.h"
#include "TQZTreeView.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The decimals a number's text carries, trailing zeros not counted.
int decimalsOf(const QString& number)
{
    // Works on the text, not on a converted number: "12.50" leaves "50", then "5", so 1; "3.00"
    // and "7" both give 0. An empty text gives 0 too, which lets an unfilled quantity pass the
    // unit's rule in ProductReadyToSave.
    const int point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    QString digits = number.mid(point + 1);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return int(digits.size());
}

// Names the table for the note form's query and for its update statements, which must agree.
// FormShow spells the same name out in its SELECT, so a change here has to be made there as well.
const QString kNoteTable = QStringLiteral("QZ_ENDPRODUCT_NOTE_TABLE");

void colour(QWidget* w, qz::TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, qz::toQColor(c));
    w->setPalette(p);
}

} // namespace

namespace qz::products {

void ShowProductNote(QWidget* owner, DataSet* products, const TRightFlags& rights)
{
    if (!products || !products->active() || products->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品记录,不能有产品说明资料"));
        return;
    }
    TSetEndProductNoteForm note(owner);
    // Both values must be in place before the form is shown: FormShow selects the note by this id,
    // AfterInsert writes it into a first note, and the rights decide which buttons are enabled.
    note.ProductRecordId = products->fieldByName(QStringLiteral("ENDPRODUCT_RECORD_ID"))->asString();
    note.Rights = rights; // a first note is added: the add right
    ui::execModal(note);
}

void ShowCostPrice(QWidget* owner, DataSet* products, bool currencyRight)
{
    // Without the right the call ends silently, before anything about the record is looked at or
    // told.
    if (!currencyRight)
        return;
    if (!products || !products->active() || products->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品纪录，不能显示成本价格"));
        return;
    }
    TCostPriceForm price(owner);
    Field* cost = products->fieldByName(QStringLiteral("ENDPRODUCT_COST_PRICE"));
    price.PriceText = cost->asString();
    // Fixed when the window opens: the price can be typed only if the product was already being
    // changed.
    price.Editable = products->editing();
    // OK is accepted for a read-only price as well, so the editing state is asked again here; a
    // product that is merely browsed is never written to.
    if (ui::execModal(price) == QDialog::Accepted && products->editing())
        cost->setAsString(price.PriceText);
}

void HoldCostPriceButton(QWidget* sellEditor, bool currencyRight)
{
    auto* sell = qobject_cast<TQZDBComboEdit*>(sellEditor);
    if (!sell)
        return;
    // The visible flag works against its name in both branches: true together with a disabled
    // button draws nothing, while false keeps the button drawn even when a lock disables it.
    // Swapping the two values would show the button to users without the right.
    if (!currencyRight) {
        sell->SetButtonVisible(true); // a disabled button is then drawn nowhere
        sell->SetButtonEnabled(false);
        return;
    }
    sell->SetButtonWidth(19);
    sell->SetButtonVisible(false); // drawn also while a lock disables it
    sell->SetButtonEnabled(true);
}

QLabel* AddTypeTitle(QWidget* form, QFrame*& strip)
{
    strip = new QFrame(form);
    strip->setObjectName(QStringLiteral("Panel4"));
    strip->setFixedHeight(32);
    auto* title = new QLabel(strip);
    title->setObjectName(QStringLiteral("Label240"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 6, 777, 20);
    // Index 0 puts the strip above whatever the form already holds. A form without a box layout
    // still owns the strip as its parent, but does not arrange it.
    if (auto* box = qobject_cast<QBoxLayout*>(form->layout()))
        box->insertWidget(0, strip);
    return title;
}

void LayOutProductPanel(QWidget* panel, TQZDataSource* source, TQZQuery* definitions,
                        const slotlayout::SlotLayoutConfig& config)
{
    // A missing or closed definition query gives no rows rather than an early return, so the
    // layout below is still applied, with no defined fields.
    const auto rows = definitions && definitions->active()
                          ? fielddefs::slotRows(fielddefs::ProductKind(), slotlayout::readDefinitions(*definitions))
                          : std::vector<slotlayout::DefinitionRow>{};
    slotlayout::applySlotLayout(config, slotlayout::layoutSlots(config, rows), panel, source);
}

bool ProductReadyToSave(DataSet& products, QWidget* numberEditor, QWidget* unitEditor)
{
    auto text = [&](const char* column) {
        // A closed set or an absent column reads as empty text. For number, unit and type that
        // means a refusal; for the quantities it means 0 decimals and no objection.
        const Field* f = products.active() ? products.findField(QString::fromLatin1(column)) : nullptr;
        return f ? f->asString().trimmed() : QString();
    };
    auto focus = [](QWidget* w) {
        if (w)
            w->setFocus();
    };
    if (text("ENDPRODUCT_ID").isEmpty()) {
        ShowPrompt(QStringLiteral("必须输入") + gProductCaptions.value(QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号")));
        focus(numberEditor);
        return false;
    }
    if (text("ENDPRODUCT_UNIT").isEmpty()) {
        // Without a caption there is no field name to put into the message, so a fixed text is
        // shown and the focus stays where it is.
        const QString caption = gProductCaptions.value(QStringLiteral("ENDPRODUCT_UNIT"));
        if (caption.isEmpty()) {
            ShowPrompt(QStringLiteral("必须输入产品单位字段"));
        } else {
            ShowPrompt(QStringLiteral("必须输入") + caption);
            focus(unitEditor);
        }
        return false;
    }
    // G001 is the root that HookTypeTree gives the type tree, so a product left on it counts as
    // having no type.
    if (const QString type = text("ENDPRODUCT_TYPE_ID"); type.isEmpty() || type == QLatin1String("G001")) {
        ShowPrompt(QStringLiteral("必须选择产品类别"));
        return false;
    }
    // A quantity takes its unit's decimals (a unit without them sets no rule).
    const QString unit = text("ENDPRODUCT_UNIT");
    const QString places = SqlValue(DbName(), QStringLiteral("SELECT DECIMAL_NUMBER FROM QZ_ENDPRODUCT_UNIT_TABLE WHERE ENDPRODUCT_UNIT = :U"),
                                    {{QStringLiteral("U"), unit}});
    // toInt clears this flag for empty or non-numeric text, so a unit that is not in the table, or
    // has no decimals entered, skips the checks below instead of being taken as 0 decimals.
    bool ruled = false;
    const int allowed = places.toInt(&ruled);
    // With 2 decimals allowed, "1.250" passes because its trailing zero is not counted, and
    // "1.255" is refused. With 0 allowed, "3.00" still passes. The first offending column ends the
    // check.
    for (const auto& [column, caption] : {std::pair{"ENDPRODUCT_NUMBER", "库存数量"}, std::pair{"ENDPRODUCT_MIN_NUMBER", "最小库存"},
                                          std::pair{"ENDPRODUCT_MAX_NUMBER", "最大库存"}}) {
        if (!ruled || decimalsOf(text(column)) <= allowed)
            continue;
        const QString name = gProductCaptions.value(QString::fromLatin1(column), QString::fromUtf8(caption));
        // In the second text %2 stands twice, and the one arg(allowed) fills both places, so the
        // caption is left for %3.
        ShowPrompt(allowed == 0 ? QStringLiteral("单位“%1”没有小数,%2必须是整数").arg(unit, name)
                                : QStringLiteral("单位“%1”有%2位小数,%3最多有%2位小数").arg(unit).arg(allowed).arg(name));
        return false;
    }
    return true;
}

bool PickProductUnit(QWidget* owner, DataSet* products, QWidget* unitEditor, bool forced, const QString& noUnits)
{
    // No list is offered unless the product is being changed, since the choice is written straight
    // into it.
    if (!products || !products->editing())
        return false;
    auto* edit = qobject_cast<TQZDBComboEdit*>(unitEditor);
    if (!forced && edit && !edit->text().trimmed().isEmpty())
        return false; // a typed unit stays; the save checks test it
    TSelectForm form(owner);
    form.Query_Select->setDatabaseName(DbName());
    form.Query_Select->setSql(QStringLiteral("SELECT ENDPRODUCT_UNIT,DECIMAL_NUMBER FROM QZ_ENDPRODUCT_UNIT_TABLE ORDER BY ENDPRODUCT_UNIT"));
    form.Query_Select->open();
    // The fields can be labelled only after open, which is when the query has them.
    form.Query_Select->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->setDisplayLabel(gProductCaptions.value(QStringLiteral("ENDPRODUCT_UNIT")));
    form.Query_Select->fieldByName(QStringLiteral("DECIMAL_NUMBER"))->setDisplayLabel(QStringLiteral("小数位数"));
    // The order matters: a table without units shows the given message instead of the list. When
    // no message was given the list opens even if empty, and the second emptiness test keeps OK
    // from reading a row that is not there.
    if (!noUnits.isEmpty() && form.Query_Select->isEmpty())
        ShowPrompt(noUnits);
    else if (ui::execModal(form) == TSelectForm::mrOk && !form.Query_Select->isEmpty())
        products->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))
            ->setAsString(form.Query_Select->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->asString());
    // The focus goes back whether a unit was chosen, the list was cancelled or there were no
    // units, and the result is true in all three cases. It does not tell whether the unit changed.
    if (unitEditor)
        unitEditor->setFocus();
    return true;
}

void ConnectUnitEditor(QWidget* owner, std::function<DataSet*()> products, QWidget* unitEditor, const QString& noUnits)
{
    auto* unit = qobject_cast<TQZDBComboEdit*>(unitEditor);
    if (!unit)
        return;
    // products is called inside the handler, so each press works on the set the window has at that
    // moment.
    unit->OnButtonClick = [owner, products, unit, noUnits] { guarded([&] { PickProductUnit(owner, products(), unit, true, noUnits); }); };
    unit->OnSelect = [owner, products, unit, noUnits](bool& keep) {
        // Set before the guarded call, so a pick that does not run to its end leaves the answer at
        // false.
        keep = false;
        guarded([&] { keep = PickProductUnit(owner, products(), unit, false, noUnits); });
    };
}

void ColourStockRows(TQZNDBGrid* grid, TQZQuery* products)
{
    grid->OnApplyCellAttr = [products](QObject*, Field*, TQZCellAttr& canvas, QStyle::State state) {
        // A row outside the current records has no stock to read and keeps the grid's own colours.
        if (canvas.row < 0 || canvas.row >= products->recordCount())
            return;
        // Values are read by the painted row's number, because painting covers rows other than the
        // current record. A column missing from the query gives empty text.
        auto text = [&](const char* column) {
            const Field* f = products->findField(QString::fromLatin1(column));
            return f ? products->textAt(canvas.row, f->index()) : QString();
        };
        const auto colour = StockColour(text("ENDPRODUCT_NUMBER"), text("ENDPRODUCT_MIN_NUMBER"), text("ENDPRODUCT_MAX_NUMBER"),
                                        gProductCaptions);
        if (!colour)
            return;
        // A selected row shows its stock colour in the text, so the selection background stays
        // recognisable; other rows take it as background under black text.
        if (state & QStyle::State_Selected) {
            canvas.textColor = *colour;
        } else {
            canvas.brushColor = *colour;
            canvas.textColor = QColor(Qt::black);
        }
    };
}

void HookTypeTree(TQZTreeView* tree, std::function<void(QTreeWidgetItem*)> change)
{
    tree->OnExpanding = [tree](QTreeWidgetItem* node) {
        // The queries are set for the node about to open, so a level is prepared when the user
        // reaches it and not for the whole tree at once.
        codetree::setLevelQueries(*tree, node, codetree::productTypes(), QStringLiteral("G001"));
    };
    tree->OnChange = [change](QTreeWidgetItem* cur, QTreeWidgetItem*) { change(cur); };
    tree->OnCollapsing = [tree](QTreeWidgetItem* node) { tree->SetImageIndex(node, 0); };
}

QString CurrentUnit(const DataSet& products)
{
    // The field is looked up only on an open set with a current record; otherwise, or if the
    // column is absent, the unit is empty.
    const Field* unit = products.active() && !products.isEmpty() ? products.findField(QStringLiteral("ENDPRODUCT_UNIT")) : nullptr;
    return unit ? unit->asString() : QString();
}

void ZeroEmptyStock(DataSet& products)
{
    // Only blank text is replaced: "  " becomes 0 while "5" stays. A column the set does not have
    // is skipped.
    for (const char* column : {"ENDPRODUCT_NUMBER", "ENDPRODUCT_NUMBER_NEW"})
        if (Field* f = products.findField(QString::fromLatin1(column)); f && f->asString().trimmed().isEmpty())
            f->setValue(0);
}

} // namespace qz::products

TSetEndProductNoteForm::TSetEndProductNoteForm(QWidget* owner) : TQZBasePopForm(owner)
{
    setObjectName(QStringLiteral("SetEndProductNoteForm"));
    setWindowTitle(QStringLiteral("产品说明录入编辑窗口"));
    resize(759, 409);
    QZDBMemo1 = new TQZDBMemo(Panel1);
    QZDBMemo1->setObjectName(QStringLiteral("QZDBMemo1"));
    // A layout is made only if the panel has none, because a Qt widget keeps its existing layout
    // and refuses a second one.
    if (!Panel1->layout())
        new QVBoxLayout(Panel1);
    Panel1->layout()->addWidget(QZDBMemo1);
    for (QPushButton* b : {Button_add, button_find, Button_Print, button_Ok})
        b->setVisible(false);
    Query->SetTableName(kNoteTable);
    UpdateSQL1 = qz::tableUpdateSql(kNoteTable);
    Query->ActiveControl = QStringLiteral("QZDBMemo1");
    QZDBMemo1->SetDataSource(DS);
    QZDBMemo1->SetDataField(QStringLiteral("ENDPRODUCT_NOTE"));
    // Edit also starts the first note, so it does not wait for a row: the
    // first note is added, under the add right; later ones edited.
    DS->OnStateChange = [this](qz::DataSource&) {
        // Runs on each state change and once more from FormShow. While a note is being written
        // both buttons are off; while browsing, the edit button follows the add right if there is
        // no note yet and the edit right afterwards.
        const bool browsing = !Query->editing();
        button_edit->setEnabled(browsing && (noteMissing() ? Rights.Add : Rights.Edit));
        button_delete->setEnabled(browsing && Rights.Delete && Query->active() && !Query->isEmpty());
    };
    // The memo fills only the text, so a new row gets its product here. Without it the SELECT in
    // FormShow would not find the note again.
    Query->AfterInsert = [this](qz::DataSet& d) {
        d.fieldByName(QStringLiteral("ENDPRODUCT_RECORD_ID"))->setAsString(ProductRecordId);
    };
}

void TSetEndProductNoteForm::FormShow()
{
    TQZBasePopForm::FormShow();
    // Closed first, so that the new statement and the id are in place before the data is opened.
    Query->CloseData();
    Query->setSql(QStringLiteral("SELECT * FROM QZ_ENDPRODUCT_NOTE_TABLE WHERE ENDPRODUCT_RECORD_ID = :ID"));
    Query->setParam(QStringLiteral("ID"), ProductRecordId);
    Query->OpenData();
    // Called by hand after loading, so the buttons follow the final row count and rights whatever
    // the opening itself reported.
    DS->OnStateChange(*DS);
}

// Asked by the button states and by the edit click alike, so both pick the same right for the same
// situation.
bool TSetEndProductNoteForm::noteMissing() const { return !Query->active() || Query->isEmpty(); }

void TSetEndProductNoteForm::button_editClick()
{
    // Decided once, before a record is added: afterwards the query would no longer be empty, and
    // the right checked and the action taken could differ.
    const bool first = noteMissing();
    RequireRight(Rights, first ? rkAdd : rkEdit);
    if (first)
        Query->AddRecord();
    else
        TQZBasePopForm::button_editClick();
}

TCostPriceForm::TCostPriceForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CostPriceForm"));
    setWindowTitle(QStringLiteral("产品成本价格输入、编辑、显示窗口"));
    resize(353, 200);
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("成本价格"), this));
    QZEdit1 = new TQZEdit(this);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    QZEdit1->SetEditType(TEditTypes::etFloat);
    QZEdit1->setMaxLength(12);
    box->addWidget(QZEdit1);
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setVisible(false);
    Button_Close->setEnabled(false);
    box->addWidget(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
}

void TCostPriceForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading on show, not in the constructor, lets the caller set PriceText and Editable after
    // building the window.
    FormShow();
}

void TCostPriceForm::FormShow()
{
    QZEdit1->setText(PriceText);
    QZEdit1->setReadOnly(!Editable);
    colour(QZEdit1, Editable ? gEditColor : gBrowseColor);
}

void TCostPriceForm::Button_okClick()
{
    // The caller sees typed text only through this line. Closing the window any other way leaves
    // PriceText as it was given.
    PriceText = QZEdit1->text();
    done(QDialog::Accepted);
}

TSetEndproductMaxMinNumberForm::TSetEndproductMaxMinNumberForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetEndproductMaxMinNumberForm"));
    setWindowTitle(QStringLiteral("产品库存提醒设置窗口"));
    // Only the title bar is asked for, without a close button. Escape still reaches reject, which
    // the class turns into Button_okClick.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(311, 139);
    auto* box = new QVBoxLayout(this);
    CheckBox5 = new QCheckBox(QStringLiteral("启动最小库存提醒"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("启动最大库存提醒"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("启动出库数量大于库存数量时提醒"), this);
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    // The casts give the list one element type; buttons and check boxes mixed would not deduce.
    for (QWidget* w : {static_cast<QWidget*>(CheckBox5), static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox2),
                       static_cast<QWidget*>(Button_ok)})
        box->addWidget(w);
    connect(Button_ok, &QPushButton::clicked, this, [this] { Button_okClick(); });
}

void TSetEndproductMaxMinNumberForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSetEndproductMaxMinNumberForm::FormShow()
{
    // The first two switches are read from their stored settings and the third from the global
    // flag. The setting names must match those saved in Button_okClick, or a switch would not come
    // back as it was left.
    CheckBox5->setChecked(AutoIdEnabled(QStringLiteral("启动最小库存提醒")));
    CheckBox1->setChecked(AutoIdEnabled(QStringLiteral("启动最大库存提醒")));
    CheckBox2->setChecked(gStockWarning);
}

void TSetEndproductMaxMinNumberForm::Button_okClick()
{
    auto flag = [](QCheckBox* b) { return b->isChecked() ? QStringLiteral("是") : QStringLiteral("否"); };
    SaveAutoId(QStringLiteral("启动最小库存提醒"), flag(CheckBox5));
    SaveAutoId(QStringLiteral("启动最大库存提醒"), flag(CheckBox1));
    SaveAutoId(QStringLiteral("启动出库大于库存提醒"), flag(CheckBox2));
    // The global is updated along with the stored setting, since FormShow reads the third switch
    // from it.
    gStockWarning = CheckBox2->isChecked();
    // Ends through done and not through reject, which is overridden to call this method and would
    // recurse.
    done(QDialog::Accepted);
}
