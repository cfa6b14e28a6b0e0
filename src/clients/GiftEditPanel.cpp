// The gift edit panel and its money rules.
#include "GiftEditPanel.h"

#include "GiftRecords.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZDataSource.h"
#include "TSelectGiftNameForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The label belongs to the given parent and starts empty; SetClient fills it.
QLabel* redValue(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("楷体_GB2312"));
    f.setPointSize(12);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: red"));
    return l;
}

} // namespace

// Builds the client strip and the grid, binds each editor to its column, and connects the rules
// last, so filling the boxes during construction runs none of them. noteLabel decides only whether
// the note box gets a caption; the box itself is made either way.
GiftEditPanel::GiftEditPanel(TQZDataSource* source, bool noteLabel, QWidget* parent) : QFrame(parent), source_(source)
{
    setObjectName(QStringLiteral("GiftEditPanel"));
    auto* box = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    strip->addStretch();
    strip->addWidget(new QLabel(QStringLiteral("客户编号:"), this));
    LabelClientId = redValue(this, "LabelClientId");
    strip->addWidget(LabelClientId);
    strip->addSpacing(40);
    strip->addWidget(new QLabel(QStringLiteral("客户名称:"), this));
    LabelClientName = redValue(this, "LabelClientName");
    strip->addWidget(LabelClientName);
    strip->addStretch();
    box->addLayout(strip);

    auto* grid = new QGridLayout;
    box->addLayout(grid);
    // One logical column takes two grid columns, caption then editor: col 2 puts the caption in
    // grid column 4 and the editor in 5. The caption is returned, and also stored when a label
    // pointer is given, for callers that restyle or hide it.
    auto place = [&](QWidget* editor, const char* name, const char* caption, const char* column, int row, int col,
                     QLabel** label = nullptr) {
        editor->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, col * 2);
        grid->addWidget(editor, row, col * 2 + 1);
        qz::bindEditor(editor, source_, QString::fromLatin1(column));
        if (label)
            *label = l;
        return l;
    };
    auto number = [this](int length) {
        auto* e = new TQZDBEdit(this);
        e->SetEditType(TEditTypes::etFloat);
        e->SetMaxLength(length);
        return e;
    };
    QZDBEdit1 = number(12);
    place(QZDBEdit1, "QZDBEdit1", "赠送编号", "GIFT_ID", 0, 0, &Label1);
    QZDBComboEdit1 = new TQZDBComboEdit(this);
    QZDBComboEdit1->SetEditType(TEditTypes::etDate);
    place(QZDBComboEdit1, "QZDBComboEdit1", "赠送日期", "GIFT_DATE", 0, 1);
    QZDBComboEdit13 = new TQZDBComboEdit(this);
    place(QZDBComboEdit13, "QZDBComboEdit13", "礼品名称", "GIFT_NAME", 0, 2);
    QZDBEdit2 = number(9);
    place(QZDBEdit2, "QZDBEdit2", "礼品单价", "GIFT_PRICE", 1, 0);
    QZDBEdit3 = number(9);
    place(QZDBEdit3, "QZDBEdit3", "赠送数量", "GIFT_NUMBER", 1, 1);
    QZDBEdit4 = number(9);
    place(QZDBEdit4, "QZDBEdit4", "礼品价值", "GIFT_MONEY", 1, 2);
    QZDBEdit5 = number(9);
    QLabel* points = place(QZDBEdit5, "QZDBEdit5", "消费积分", "GIFT_INTEGRAL", 1, 3);
    // The points are carried, never entered here.
    points->setVisible(false);
    QZDBEdit5->setVisible(false);
    QZDBEdit18 = new TQZDBEdit(this);
    QZDBEdit18->setObjectName(QStringLiteral("QZDBEdit18"));
    qz::bindEditor(QZDBEdit18, source_, QStringLiteral("NOTE"));
    if (noteLabel)
        grid->addWidget(new QLabel(QStringLiteral("备注"), this), 2, 0, Qt::AlignRight);
    // Spans grid columns 1 to 7, the full width of the four caption and editor pairs above.
    grid->addWidget(QZDBEdit18, 2, 1, 1, 7);

    QZDBComboEdit1->OnButtonClick = [this] { qz::guarded([this] { QZDBComboEdit1ButtonClick(); }); };
    QZDBComboEdit1->OnSelect = [this](bool& keep) { qz::guarded([&] { QZDBComboEdit1Select(keep); }); };
    QZDBComboEdit13->OnButtonClick = [this] { qz::guarded([this] { SelectGiftName(); }); };
    QZDBComboEdit13->OnSelect = [this](bool& keep) { qz::guarded([&] { QZDBComboEdit13Select(keep); }); };
    // A changed box, typed or filled, runs its rule.
    connect(QZDBEdit2, &QLineEdit::textChanged, this, [this] { qz::guarded([this] { RecalcGiftMoney(false); }); });
    connect(QZDBEdit3, &QLineEdit::textChanged, this, [this] { qz::guarded([this] { RecalcGiftMoney(true); }); });
    connect(QZDBEdit4, &QLineEdit::textChanged, this, [this] { qz::guarded([this] { RecalcGiftPrice(); }); });
    // Only quantity and value are watched for focus. The price box needs no flag, since its rule
    // also has to run when the price is filled by the gift picker.
    QZDBEdit3->installEventFilter(this);
    QZDBEdit4->installEventFilter(this);
}

qz::DataSet* GiftEditPanel::rows() const { return source_ ? source_->dataSet() : nullptr; }

// False without a source, without a dataset, or while the record is only being viewed.
bool GiftEditPanel::editing() const { return rows() && rows()->editing(); }

// Uses rows() unchecked, so call it only after editing() has returned true. The change reaches the
// bound box through the dataset, which may in turn start that box's rule.
void GiftEditPanel::set(const char* column, const QString& text)
{
    rows()->fieldByName(QString::fromLatin1(column))->setAsString(text);
}

// Changes only the two labels; nothing is written to the record.
void GiftEditPanel::SetClient(const QString& id, const QString& name)
{
    LabelClientId->setText(id);
    LabelClientName->setText(name);
}

void GiftEditPanel::SetNumberGenerated()
{
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(QZDBEdit1)})
        w->setStyleSheet(QStringLiteral("color: blue"));
    qz::setTag(QZDBEdit1, 2); // read-only in every state
    // The box can still be clicked into, but the Tab key passes over it.
    QZDBEdit1->setFocusPolicy(Qt::ClickFocus);
}

// Records which of the two boxes the user is in, because textChanged also fires when a record is
// loaded or a rule writes a field. Entering one box clears the other's flag, so at most one is
// set. The event is passed on unconsumed.
bool GiftEditPanel::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        if (watched == QZDBEdit3) {
            quantityFocus_ = in;
            if (in)
                valueFocus_ = false;
        } else if (watched == QZDBEdit4) {
            valueFocus_ = in;
            if (in)
                quantityFocus_ = false;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Derives the value from price and quantity. A quantity change counts only while its box has
// focus, so loading a record keeps the stored value; a price change counts without focus. Writing
// the value fires RecalcGiftPrice, which stops there because the value box does not have the
// focus, and so the two rules do not chase each other.
void GiftEditPanel::RecalcGiftMoney(bool fromQuantity)
{
    if (!editing() || (fromQuantity && !quantityFocus_))
        return;
    // The price derived from a typed value must not overwrite that value.
    if (derivingPrice_)
        return;
    set("GIFT_MONEY", qz::clients::giftMoney(QZDBEdit2->text(), QZDBEdit3->text()));
}

// Returns true when the caller may go on, which includes a record not being edited. A quantity of
// 1 passes and an empty one passes; 0 or -2 brings the message and returns false.
bool GiftEditPanel::QuantityAccepted()
{
    if (!editing())
        return true;
    // A gift is given whole, at least one: a smaller quantity gives a value
    // below its price, a negative one a negative value.
    rows()->updateRecord(); // what the boxes still hold
    const QString quantity = rows()->fieldByName(QStringLiteral("GIFT_NUMBER"))->asString().trimmed();
    if (quantity.isEmpty() || MoneyToFloat(quantity) >= 1)
        return true; // an empty one is the required-field rule's
    ShowPromptFor(window(), QStringLiteral("赠送数量不能小于1"));
    // Focus in this box also sets quantityFocus_ through the event filter, so the corrected
    // quantity recalculates the value.
    QZDBEdit3->setFocus();
    return false;
}

// The reverse rule, run only for a value typed by the user. Setting GIFT_PRICE changes the price
// box, whose signal calls RecalcGiftMoney(false); derivingPrice_ makes that call return, and the
// typed value stays.
void GiftEditPanel::RecalcGiftPrice()
{
    if (!editing() || !valueFocus_)
        return;
    derivingPrice_ = true;
    // Resets the flag even when the write throws; left set, it would stop every later
    // recalculation of the value.
    const QScopeGuard done([this] { derivingPrice_ = false; });
    set("GIFT_PRICE", qz::clients::giftPrice(QZDBEdit4->text(), QZDBEdit3->text()));
}

void GiftEditPanel::QZDBComboEdit1ButtonClick()
{
    // The flag is needed only for the call; focus returns to the date box whether or not a date
    // was picked.
    bool keep = false;
    QZDBComboEdit1Select(keep);
    QZDBComboEdit1->setFocus();
}

void GiftEditPanel::QZDBComboEdit1Select(bool& keepFocus)
{
    if (!editing())
        return;
    const QString date = PickDate(QZDBComboEdit1->text().trimmed(), gWorkDate);
    // An empty result means no date was chosen: the field keeps its old date and the focus is
    // asked to stay. Outside editing the flag is left as the caller set it.
    keepFocus = date.isEmpty();
    if (!date.isEmpty())
        set("GIFT_DATE", date);
}

// Returns true once the dialog has been shown, even when it was cancelled, and false only when the
// record is not being edited.
bool GiftEditPanel::SelectGiftName()
{
    if (!editing())
        return false;
    TSelectGiftNameForm picker(window());
    picker.EnsureCreated();
    // The filter must be set before LoadGiftNames runs; it takes what is already typed in the name
    // box.
    picker.NameFilter = QZDBComboEdit13->text().trimmed();
    picker.LoadGiftNames();
    // Confirming an empty list changes nothing. Otherwise name and price are copied while the
    // picker still exists, and the new price recalculates the value through the price box's
    // signal.
    if (qz::ui::execModal(picker) == TSelectGiftNameForm::mrOk && picker.Query->active() && !picker.Query->isEmpty()) {
        set("GIFT_NAME", picker.Query->fieldByName(QStringLiteral("GIFT_NAME"))->asString());
        set("GIFT_PRICE", picker.Query->fieldByName(QStringLiteral("GIFT_PRICE"))->asString());
        QZDBEdit2->setFocus();
    }
    return true;
}

void GiftEditPanel::QZDBComboEdit13Select(bool& keepFocus)
{
    // A name already in the box is left as it is, without opening the picker or touching
    // keepFocus.
    if (QZDBComboEdit13->text().trimmed().isEmpty())
        keepFocus = SelectGiftName();
}
