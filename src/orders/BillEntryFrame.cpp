// The shared frame of the bill entry windows.
#include "BillEntryFrame.h"

#include "QZComponent.h"
#include "QZErrors.h"
#include "ProductDialogs.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "QZSlotLayout.h"
#include "QZRights.h"
#include "QZUi.h"
#include "TReportTemplateStore.h"
#include "TSelectPrintTableForm.h"
#include "TQZAppPopBillForm.h"
#include "TQZNDBGrid.h"
#include "TQZPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::orders {

namespace {

// Builds and adapts what the bill entry windows share: the panels round the grid, the editors in
// them, the button rows, and the cost price and print dialogs. buildBillEntryFrame comes first, as
// the slot panels and billEditorWidget's search need its panels. definitionQuery only prepares a
// query, which definitionRowsOf opens if it is still closed. The button helpers find rows by
// number, so their results depend on which rows were inserted before.
QFrame* colouredFrame(QWidget* parent, const char* name, TColor colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    // Qt does not fill a child widget with its Window colour unless this is on, so the palette
    // below would not show.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    f->setPalette(p);
    return f;
}

} // namespace

BillEntryFrame buildBillEntryFrame(TQZAppPopBillForm& form, int headerHeight, int lineHeight)
{
    BillEntryFrame f;
    QFrame* Panel1 = form.Panel1;
    // The cast is unchecked: the form must already have given Panel1 a vertical layout.
    auto* column = static_cast<QVBoxLayout*>(Panel1->layout());
    column->setSpacing(0);
    f.Panel4 = colouredFrame(Panel1, "Panel4", 0xFFC246);
    f.Panel4->setFixedHeight(33);
    f.Label240 = new QLabel(f.Panel4);
    f.Label240->setObjectName(QStringLiteral("Label240"));
    f.Label240->setAlignment(Qt::AlignCenter);
    QFont title = f.Label240->font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    f.Label240->setFont(title);
    (new QHBoxLayout(f.Panel4))->addWidget(f.Label240);
    f.Panel4->layout()->setContentsMargins(0, 0, 0, 0);
    column->insertWidget(0, f.Panel4);

    f.Panel5 = new QFrame(Panel1);
    f.Panel5->setObjectName(QStringLiteral("Panel5"));
    f.Panel5->setFixedHeight(headerHeight);
    f.QZPanel1 = new TQZPanel(f.Panel5);
    f.QZPanel1->setObjectName(QStringLiteral("QZPanel1"));
    f.QZPanel1->SetFaceColor(toQColor(0xE1FFFF));
    f.QZPanel1->SetColor_High(toQColor(0xFF80FF));
    f.QZPanel1->SetColor_Low(toQColor(0xFFC1FF));
    (new QVBoxLayout(f.Panel5))->addWidget(f.QZPanel1);
    f.Panel5->layout()->setContentsMargins(0, 0, 0, 0);
    // The title at 0 and the header at 1 push whatever the column already held below them; the
    // line panel is appended last.
    column->insertWidget(1, f.Panel5);
    // The three added panels have fixed heights, so the grid takes the extra height when the
    // window grows.
    column->setStretchFactor(form.DBGrid, 1);
    form.DBGrid->SetSumListActive(true); // one footer row: the line count and the sums
    f.Panel3 = colouredFrame(Panel1, "Panel3", 0xFFD784);
    f.Panel3->setFixedHeight(lineHeight);
    column->addWidget(f.Panel3);
    return f;
}

BillEntryFrame buildBillEntryFrame(TQZAppPopBillForm& form, int headerHeight, int lineHeight,
                                   const slotlayout::SlotLayoutConfig& header, const slotlayout::SlotLayoutConfig& lines)
{
    const BillEntryFrame f = buildBillEntryFrame(form, headerHeight, lineHeight);
    slotlayout::buildSlotPanel(header, f.QZPanel1);
    slotlayout::buildSlotPanel(lines, f.Panel3);
    // Runs after the slot panels are built, since only existing editors can be tagged. Direct
    // children alone count, so parts inside an editor stay untagged, and the cast passes over
    // anything that is no IQZControl.
    for (QWidget* w : f.Panel3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (dynamic_cast<IQZControl*>(w))
            setTag(w, kLineSourceTag);
    return f;
}

QWidget* billEditorWidget(const QWidget* header, const QWidget* lines, const QString& name)
{
    // The header is searched first and wins if both panels hold the name. Neither panel may be
    // null, and a missing editor throws instead of returning null.
    for (const QWidget* panel : {header, lines})
        if (auto* e = panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            return e;
    throw Error(QStringLiteral("%1: no editor %2 in its panels").arg(header->window()->objectName(), name));
}

void wrongEditorKind(const QWidget& editor, const char* wanted)
{
    throw Error(QStringLiteral("%1: the editor %2 is a %3, not a %4")
                    .arg(editor.window()->objectName(), editor.objectName(), QString::fromLatin1(editor.metaObject()->className()),
                         QString::fromLatin1(wanted)));
}

std::vector<slotlayout::DefinitionRow> definitionRowsOf(TQZQuery* definitions, const fielddefs::RecordKind& kind)
{
    if (!definitions)
        return {};
    // A closed query is opened and left open; one that is already open is not opened afresh.
    if (!definitions->active())
        definitions->OpenData();
    return fielddefs::slotRows(kind, slotlayout::readDefinitions(*definitions));
}

TQZQuery* definitionQuery(QObject* owner, const char* name, const QString& table)
{
    auto* q = new TQZQuery(owner);
    q->setObjectName(QString::fromLatin1(name));
    q->setSql(QStringLiteral("SELECT  *  FROM  %1  ORDER BY FIELD_ORDER").arg(table));
    return q;
}

std::vector<QPushButton*> addSideButtons(TQZAppPopBillForm& form, std::initializer_list<std::pair<const char*, const char*>> buttons)
{
    auto* rows = static_cast<QVBoxLayout*>(form.Panel2->layout());
    auto* side = new QHBoxLayout;
    side->setSpacing(0);
    side->addStretch();
    std::vector<QPushButton*> out;
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(caption), form.Panel2);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog, Enter can press an auto-default button while the user is typing in a field.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setFixedSize(120, TQZForm::kPanelButtonSize.height());
        side->addWidget(b);
        out.push_back(b);
    }
    side->addStretch();
    // The new row becomes row 0 and moves the others down by one, so the numbers given to
    // billButtonRow change with it.
    rows->insertLayout(0, side);
    return out;
}

QHBoxLayout* billButtonRow(TQZAppPopBillForm& form, int row)
{
    return static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(form.Panel2->layout())->itemAt(row)->layout());
}

void arrangeBillSteps(TQZAppPopBillForm& form)
{
    QHBoxLayout* commands = billButtonRow(form, 1);
    QHBoxLayout* steps = billButtonRow(form, 2);
    commands->removeWidget(form.button_Ok);
    // Goes directly before the close button. The place is looked up in the steps row itself, so it
    // holds however many buttons stand there.
    steps->insertWidget(steps->indexOf(form.button_close), form.button_Ok);
    // F3 is the bill window's "新单": the approval names no key.
    form.button_Ok->setText(QStringLiteral("审核"));
    form.button1_first->setText(QStringLiteral("首单"));
    form.button1_prior->setText(QStringLiteral("前单"));
    form.button1_next->setText(QStringLiteral("下单"));
    form.button1_last->setText(QStringLiteral("末单"));
}

void arrangeBillViewButtons(TQZAppPopBillForm& form)
{
    // Runs before the hiding, yet the approval button it moves is hidden as well; the step buttons
    // and the close button are left as they are.
    arrangeBillSteps(form);
    for (QPushButton* b : {form.Button_New, form.button_add, form.button_edit, form.button_delete, form.button_save, form.button_cancel,
                           form.Button_Print, form.button_Ok})
        b->hide();
}

void showKindDecimals(TQZAppPopBillForm& form, int moneyDecimals, int priceDecimals)
{
    NumberDecimals decimals;
    decimals.money = moneyDecimals;
    decimals.price = priceDecimals;
    if (form.DetailQuery)
        ShowKindDecimals(*form.DetailQuery, decimals);
    if (TQZQuery* header = form.MasterQuery) {
        // `before` is captured ahead of the ShowKindDecimals call, so the header query gets its
        // earlier rule back when the form goes. Naming the header as context ends the connection
        // if the query is destroyed first.
        QObject::connect(&form, &QObject::destroyed, header,
                         [header, before = header->shownDecimalsRule()] { header->setShownDecimals(before); });
        ShowKindDecimals(*header, decimals);
    }
}

void showLineCostPrice(QWidget* owner, TQZQuery& lines)
{
    if (!lines.active() || lines.isEmpty()) {
        ShowPrompt(QStringLiteral("没有销售纪录，不能显示成本价格"));
        return;
    }
    TCostPriceForm dialog(owner);
    qz::Field* cost = lines.fieldByName(QStringLiteral("DETAIL_ORDER_COST_PRICE"));
    dialog.PriceText = cost->asString();
    dialog.Editable = lines.editing();
    ForceFocus(&dialog);
    // Editing is asked again after the dialog closes: OK on a bill that is only being viewed
    // changes nothing.
    if (qz::ui::execModal(dialog) == TQZForm::mrOk && lines.editing())
        cost->setAsString(dialog.PriceText);
}

void showBillPrint(TQZAppPopBillForm& form, const BillPrint& print, TQZQuery& lines)
{
    RequireRight(form.Rights, rkPrint);
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = print.printIndex;
    chooser->ChoiceTextMD = print.caption;
    chooser->LayoutKind = 2;
    chooser->PrintFieldsMD = form.DetailPrintFields;
    // PrintFieldsMD is already a copy, so the form's own lists stay unchanged. The line fields
    // come first: 12 line and 8 header fields give 20, with the header ones from index 12.
    chooser->PrintFieldsMD.insert(chooser->PrintFieldsMD.end(), form.PrintFields.begin(), form.PrintFields.end());
    chooser->DataSetSpec1 = print.headerBinding;
    chooser->DataSetSpec2 = print.lineBinding;
    chooser->SetTemplatePlace(ProgramTemplatePlace(lines.database()));
    chooser->PrintDataSet = &lines;
    ShowPrintChooser(*chooser, &lines);
}

} // namespace qz::orders
