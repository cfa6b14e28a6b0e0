/*
 * Runs a dialog that turns a chosen field, relation and value into search conditions for its
 * caller. Choosing a field resets the editors and then applies the rules of that field's type,
 * which decide the editor shown, the relations offered and the limits on typing. On confirmation
 * or adding, the value is read back from the editor then showing and handed to buildCondition. The
 * simple form builds one condition and leaves it in Condition; the full form collects several in
 * Fragments, joined by and/or. The dialog ends with 1 for a search or for all data, told apart by
 * AllData, and with 2 when closed by button or Escape.
 */
#include "TQZFindForm.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "QZUi.h"
#include "TDateForm.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qz::find;

namespace {

// Hands back the same pointer in its own type, so a widget can be created, named and stored in one
// expression.
template <typename W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Sets two palette roles because the helper serves both an edit, which draws with Text, and a
// label, which draws with WindowText.
void setTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

TQZFindForm::TQZFindForm(bool simple, QWidget* parent) : QDialog(parent), simple_(simple)
{
    setObjectName(simple ? QStringLiteral("QZFindSimpleForm") : QStringLiteral("QZFindForm"));
    setWindowTitle(QStringLiteral("查找窗口"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    Label_Field = named(new QLabel(QStringLiteral("查找字段"), this), "Label_Field");
    Label_Connection = named(new QLabel(QStringLiteral("查找关系"), this), "Label_Connection");
    Label_Value = named(new QLabel(QStringLiteral("查找值"), this), "Label_Value");
    Label_Year = named(new QLabel(QStringLiteral("查找年份"), this), "Label_Year");
    Label_Month = named(new QLabel(QStringLiteral("查找月份"), this), "Label_Month");
    // Qt's default tab order is the order of construction, and eventFilter steps with
    // focusNextChild. The order of these lines therefore decides where Enter goes next; moving a
    // widget in the grid below does not change it.
    FieldComboBox = named(new TQZComboBox(this), "FieldComboBox");
    ConnectionComboBox = named(new TQZComboBox(this), "ConnectionComboBox");
    ValueComboBox = named(new TQZComboBox(this), "ValueComboBox");
    TextEdit = named(new TQZEdit(this), "TextEdit");
    ButtonEdit = named(new TQZEdit(this), "ButtonEdit");
    ButtonEditButton = named(new QToolButton(this), "ButtonEditButton");
    ButtonEditButton->setText(QStringLiteral("..."));
    YearEdit = named(new TQZEdit(this), "YearEdit");
    // This is QLineEdit's own limit, counted in characters, not the edit's SetMaxLength, which
    // counts GB bytes.
    YearEdit->setMaxLength(4);
    MonthEdit = named(new TQZEdit(this), "MonthEdit");
    MonthEdit->setMaxLength(2);
    Button_Ok = named(new QPushButton(QStringLiteral("确认[F3]"), this), "Button_Ok");
    Button_AllData = named(new QPushButton(QStringLiteral("全部数据"), this), "Button_AllData");
    Button_Close = named(new QPushButton(QStringLiteral("关闭[F12]"), this), "Button_Close");
    // Push buttons in a QDialog are auto-default, so Enter in an editor could press one. Here
    // Enter moves between the editors instead.
    for (QPushButton* b : {Button_Ok, Button_AllData, Button_Close})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label_Field, 0, 0);
    grid->addWidget(FieldComboBox, 0, 1, 1, 3);
    grid->addWidget(Label_Connection, 1, 0);
    grid->addWidget(ConnectionComboBox, 1, 1, 1, 3);
    grid->addWidget(Label_Value, 2, 0);
    // The value editors share this one cell, and showEditor leaves visible those that belong to
    // the field's type. Year and month have a row of their own.
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(TextEdit);
    valueRow->addWidget(ButtonEdit);
    valueRow->addWidget(ButtonEditButton);
    valueRow->addWidget(ValueComboBox);
    grid->addLayout(valueRow, 2, 1, 1, 3);
    grid->addWidget(Label_Year, 3, 0);
    grid->addWidget(YearEdit, 3, 1);
    grid->addWidget(Label_Month, 3, 2);
    grid->addWidget(MonthEdit, 3, 3);

    auto* buttons = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // The widgets made in this branch belong to the full form alone. Code that touches them has to
    // test simple_ or the pointer first.
    if (!simple_) {
        LogicGroup = named(new QGroupBox(QStringLiteral("查找逻辑"), this), "LogicGroup");
        Radio_And = named(new QRadioButton(QStringLiteral("并且"), LogicGroup), "Radio_And");
        Radio_Or = named(new QRadioButton(QStringLiteral("或者"), LogicGroup), "Radio_Or");
        auto* logic = new QHBoxLayout(LogicGroup);
        logic->addWidget(Radio_And);
        logic->addWidget(Radio_Or);
        layout->addWidget(LogicGroup);
        Button_Add = named(new QPushButton(QStringLiteral("增加"), this), "Button_Add");
        Button_Clear = named(new QPushButton(QStringLiteral("清除"), this), "Button_Clear");
        Button_Add->setAutoDefault(false);
        Button_Clear->setAutoDefault(false);
        Button_Clear->setEnabled(false);
        // The full form can be confirmed once its list holds a condition. In the simple form the
        // button stays enabled, since the condition is built at the click.
        Button_Ok->setEnabled(false);
        buttons->addWidget(Button_Add);
        buttons->addWidget(Button_Clear);
    }
    buttons->addWidget(Button_Ok);
    buttons->addWidget(Button_AllData);
    buttons->addWidget(Button_Close);
    layout->addLayout(buttons);
    if (!simple_) {
        ConditionList = named(new QListWidget(this), "ConditionList");
        layout->addWidget(ConditionList);
        connect(Button_Add, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_AddClick(); }); });
        connect(Button_Clear, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_ClearClick(); }); });
        connect(ConditionList, &QListWidget::itemSelectionChanged, this,
                [this] { Button_Clear->setEnabled(!ConditionList->selectedItems().isEmpty()); });
    }

    // activated fires when the user picks an entry, not when the program sets the index, so
    // PrepareShow can fill and reset the box without running FieldChange. Picking the same field
    // again also fires it and clears the value entered.
    connect(FieldComboBox, &QComboBox::activated, this, [this](int) { qz::guarded([this] { FieldChange(); }); });
    connect(ButtonEditButton, &QToolButton::clicked, this, [this] { qz::guarded([this] { ValueButtonClick(); }); });
    connect(TextEdit, &QLineEdit::textEdited, this, [this] { qz::guarded([this] { TextEditChange(); }); });
    connect(Button_Ok, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_OkClick(); }); });
    connect(Button_AllData, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_AllDataClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_CloseClick(); }); });
    // The form sees the keys of these widgets before they do, which lets eventFilter turn Enter
    // and the arrows into focus moves.
    for (QWidget* w : std::initializer_list<QWidget*>{FieldComboBox, ConnectionComboBox, ValueComboBox, TextEdit, ButtonEdit, YearEdit, MonthEdit})
        w->installEventFilter(this);

    // The relations have to be set before the reset, because resetEditors looks up the Like
    // caption in them. The relation box is still empty at this point, so nothing is inserted;
    // PrepareShow fills it.
    Relations = DefaultFindRelations();
    resetEditors();
}

// --- preparation -----------------------------------------------------------

void TQZFindForm::PrepareShow()
{
    // The boxes are rebuilt only after the fields were marked as changed. Otherwise the form
    // reopens with the field, relation and value last entered.
    if (FieldsChanged) {
        FieldsChanged = false;
        FieldComboBox->clear();
        ConnectionComboBox->clear();
        TextEdit->clear();
        ButtonEdit->clear();
        YearEdit->clear();
        MonthEdit->clear();
        ValueComboBox->clear();
        for (const TFieldsData& f : Fields)
            if (isSearchable(f))
                FieldComboBox->addItem(listName(f));
        for (const TFindConnectTypeName& r : Relations)
            ConnectionComboBox->addItem(r.Caption);
        // A combo box selects its first entry by itself when filled. Going back to -1 leaves the
        // choice to the user, and buildCurrent refuses until a field is chosen.
        FieldComboBox->setCurrentIndex(-1);
        ConnectionComboBox->setCurrentIndex(-1);
        resetEditors();
    }
    FieldComboBox->setFocus();
}

// Drops the collected conditions as well as the contents of the boxes, but leaves Fields and
// Relations alone. The boxes stay empty until the next PrepareShow, which refills them because
// FieldsChanged is set at the end.
void TQZFindForm::ClearAll()
{
    FieldComboBox->clear();
    ConnectionComboBox->clear();
    ValueComboBox->clear();
    TextEdit->clear();
    ButtonEdit->clear();
    YearEdit->clear();
    MonthEdit->clear();
    Fragments.clear();
    lines_.clear();
    Condition.clear();
    if (ConditionList)
        ConditionList->clear();
    // The simple form is left out because nothing there would enable the button again.
    if (Button_Ok && !simple_)
        Button_Ok->setEnabled(false);
    if (Button_Clear)
        Button_Clear->setEnabled(false);
    pickedId_.clear();
    pickedValue_.clear();
    findType_.clear();
    FieldsChanged = true;
}

// The two focus colours are stored as dynamic properties on the editors. A background of 0 means
// "leave the palette as it is", so that value cannot be applied as a colour.
void TQZFindForm::ApplyColors(qz::TColor notOnFocus, qz::TColor onFocus, qz::TColor background)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FieldComboBox, ConnectionComboBox, ValueComboBox, YearEdit, MonthEdit, TextEdit, ButtonEdit}) {
        w->setProperty("ColorNotOnFocus", notOnFocus);
        w->setProperty("ColorOnFocus", onFocus);
        if (background != 0) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, qz::toQColor(background));
            w->setPalette(p);
        }
    }
}

// --- field change ----------------------------------------------------------

QString TQZFindForm::likeCaption() const
{
    // The Like relation is found by its operator, in either case, and not by its caption. Callers
    // take an empty result to mean that no such relation is offered.
    for (const TFindConnectTypeName& r : Relations)
        if (r.Operator.compare(QLatin1String("Like"), Qt::CaseInsensitive) == 0)
            return r.Caption;
    return {};
}

// Undoes what applyType may have set for the previous field: validator, lengths, locked relation,
// read-only state, colours and the removed Like entry. A new setting made there needs its
// counterpart here, or it carries over to the next field.
void TQZFindForm::resetEditors()
{
    TextEdit->clear();
    ButtonEdit->clear();
    YearEdit->clear();
    MonthEdit->clear();
    ValueComboBox->setCurrentIndex(-1);
    TextEdit->setValidator(nullptr);
    // 32767 is QLineEdit's default length, so this lifts the limit of the previous field.
    TextEdit->setMaxLength(32767);
    ButtonEdit->setMaxLength(32767);
    ConnectionComboBox->setEnabled(true);
    ButtonEdit->setReadOnly(false);
    setTextColor(ButtonEdit, palette().color(QPalette::WindowText));
    setTextColor(Label_Value, palette().color(QPalette::WindowText));
    const QString like = likeCaption();
    // applyType may have removed Like for the previous field. It returns at the top, whatever its
    // place in Relations, and the findText test keeps it from appearing twice. An empty box is
    // left empty for PrepareShow to fill.
    if (!like.isEmpty() && ConnectionComboBox->count() > 0 && ConnectionComboBox->findText(like) < 0)
        ConnectionComboBox->insertItem(0, like);
    pickedId_.clear();
    pickedValue_.clear();
    findType_.clear();
    pickFieldName_.clear();
    showEditor(Editor::Text);
}

// Visibility set here is also state: valueEditor and valueText look at which editor is visible to
// decide where the value comes from. An editor shown by other means would change the value that is
// read.
void TQZFindForm::showEditor(Editor editor)
{
    TextEdit->setVisible(editor == Editor::Text);
    ButtonEdit->setVisible(editor == Editor::Button);
    ButtonEditButton->setVisible(editor == Editor::Button);
    ValueComboBox->setVisible(editor == Editor::List);
    const bool ym = editor == Editor::YearMonth;
    YearEdit->setVisible(ym);
    MonthEdit->setVisible(ym);
    Label_Year->setVisible(ym);
    Label_Month->setVisible(ym);
    Label_Value->setVisible(!ym);
}

// The reset comes first so that the rules of the field chosen before do not linger. It drops the
// value but keeps the selected relation where the new field still offers it. On a first choice the
// relation text is empty, is not found, and the first entry is taken.
void TQZFindForm::FieldChange()
{
    resetEditors();
    const QString text = FieldComboBox->currentText();
    for (const TFieldsData& f : Fields)
        if (f.Caption == text || f.FindValues == text)
            applyType(f);
    // A chosen field always shows a relation: the one kept, else the first offered.
    if (ConnectionComboBox->findText(ConnectionComboBox->currentText()) < 0 && ConnectionComboBox->count() > 0)
        ConnectionComboBox->setCurrentIndex(0);
}

void TQZFindForm::applyType(const TFieldsData& field)
{
    // Both are kept for ValueButtonClick, which runs later without the field at hand: the type
    // decides which window opens, the name is passed to the picker.
    findType_ = field.FindType;
    pickFieldName_ = field.FieldName;
    const TypeRules r = rulesFor(field.FindType, field.TypeLetter, simple_);
    showEditor(r.editor);
    if (!r.allowLike) {
        const int i = ConnectionComboBox->findText(likeCaption());
        if (i >= 0 && !likeCaption().isEmpty())
            ConnectionComboBox->removeItem(i);
    }
    // Typing stops at the column's width (in characters; the condition then
    // counts its bytes). Picked values are only shown and keep their length.
    TextEdit->setMaxLength(findTextWidth(field));
    if (!r.comparesId)
        ButtonEdit->setMaxLength(findTextWidth(field));
    // Takes an optional sign, digits and at most one point: "-12.5" can be typed, "1.2.3" cannot.
    // An empty text or a lone "-" also matches, so the validator limits the typing but does not
    // prove that a number is there.
    if (r.numbersOnly)
        TextEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[-+]?[0-9]*\\.?[0-9]*$")), TextEdit));
    // Equals is selected by position, after Like may have been removed above, so index 1 counts
    // the relations that are left; the order of Relations matters here. A fixed relation is locked
    // as well, a preset one can still be changed. Button_AddClick later reads the locked state for
    // its wording.
    if (r.fixedEquals || r.presetEquals) {
        ConnectionComboBox->setCurrentIndex(1);
        ConnectionComboBox->setEnabled(!r.fixedEquals);
    }
    ButtonEdit->setReadOnly(r.readOnly);
    if (r.color != ValueColor::Normal) {
        const QColor c = r.color == ValueColor::Red ? QColor(Qt::red) : QColor(Qt::blue);
        setTextColor(ButtonEdit, c);
        setTextColor(Label_Value, c);
    }
    if (r.splitValues) {
        ValueComboBox->clear();
        // Empty pieces are skipped: "A;B;;C" gives the three entries A, B and C.
        for (const QString& piece : field.FindValues.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ValueComboBox->addItem(piece);
        // Nothing is preselected, so an unnoticed first entry does not become the search value.
        ValueComboBox->setCurrentIndex(-1);
    } else if (r.selectSql) {
        ValueComboBox->clear();
        // The callback gets a copy of the name, so it cannot alter the entry in Fields. Without a
        // callback the list stays empty.
        QString name = field.FieldName;
        if (SelectSQL)
            SelectSQL(name, ValueComboBox);
        ValueComboBox->setCurrentIndex(-1);
    }
}

// Finds the field again by the text in the box: type Y by its FindValues, the others by their
// Caption, and the first match wins. The pointer leads into Fields, so it must not be held across
// a change of that list. Null means that nothing usable is chosen.
const TFieldsData* TQZFindForm::SelectedField() const
{
    const QString text = FieldComboBox->currentText();
    if (text.isEmpty())
        return nullptr;
    for (const TFieldsData& f : Fields) {
        if (!isSearchable(f))
            continue;
        const bool y = f.FindType.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
        if ((!y && f.Caption == text) || (y && f.FindValues == text))
            return &f;
    }
    return nullptr;
}

// --- value editors ---------------------------------------------------------

void TQZFindForm::ValueButtonClick()
{
    // Dates are picked in the form's own calendar window; the remaining types go on to the
    // PopupWindow callback below.
    if (findType_ == QLatin1String("D") || findType_ == QLatin1String("DLS")) {
        TDateForm form(this);
        form.setWindowTitle(QStringLiteral("日期选择窗口"));
        form.button_ok->setText(QStringLiteral("确认[F3]"));
        form.button_close->setText(QStringLiteral("关闭[F12]"));
        QPalette p = form.Calendar->palette();
        p.setColor(QPalette::Base, qz::toQColor(DateColor));
        form.Calendar->setPalette(p);
        if (HasDateFont)
            form.setFont(DateFont);
        // Text is read and written in the same form, such as "2024-03-05". Anything else gives an
        // invalid date, and the calendar then opens on the date it has by itself.
        QDate d = QDate::fromString(ButtonEdit->text(), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            form.SetCalendarDate(d);
        if (qz::ui::execModal(form) == 1)
            ButtonEdit->setText(form.CalendarDate().toString(QStringLiteral("yyyy-MM-dd")));
        return;
    }
    const TypeRules r = rulesFor(findType_, {}, simple_);
    bool picker = r.popup;
    // In the simple form these types open no picker, even where their rules allow one.
    if (simple_ && (findType_ == QLatin1String("ESB") || findType_ == QLatin1String("LBS") || findType_ == QLatin1String("BT")
                    || findType_ == QLatin1String("LDT")))
        picker = false;
    if (!picker || !PopupWindow)
        return;
    // The typed text goes into the picker's own look-up: the same rules hold.
    if (const QString refusal = textRefusal(ButtonEdit->text(), 0); !refusal.isEmpty()) {
        ShowPrompt(refusal);
        ButtonEdit->setFocus();
        return;
    }
    // The relation is freed before the picker opens and stays free even when nothing is picked.
    if (findType_ == QLatin1String("BF"))
        ConnectionComboBox->setEnabled(true);
    QString value = ButtonEdit->text();
    QString id;
    QString fieldName = pickFieldName_;
    PopupWindow(value, id, fieldName);
    // An empty id means that nothing was picked, and the typed text stays as it was.
    if (!id.isEmpty()) {
        ButtonEdit->setText(value);
        // Editing the text afterwards does not clear the id, so the picked text is kept beside it.
        // After picking "ABC" with id 7 and typing on to "ABCD", buildCurrent passes the value
        // "ABCD", the picked value "ABC" and the id 7.
        pickedValue_ = value;
        pickedId_ = id;
    }
}

void TQZFindForm::TextEditChange()
{
    if (filtering_)
        return;
    const QString filtered = filterFindText(TextEdit->text(), simple_);
    // The text is replaced only if the filter changed something, because setText moves the cursor
    // to the end and would disturb typing in the middle.
    if (filtered != TextEdit->text()) {
        filtering_ = true;
        TextEdit->setText(filtered);
        filtering_ = false;
    }
}

// isVisibleTo asks whether the editor would show once the form does, so the answer also holds
// while the form itself is hidden. Year and month are what remains, with the year standing for
// both.
QWidget* TQZFindForm::valueEditor() const
{
    if (TextEdit->isVisibleTo(this))
        return TextEdit;
    if (ButtonEdit->isVisibleTo(this))
        return ButtonEdit;
    if (ValueComboBox->isVisibleTo(this))
        return ValueComboBox;
    return YearEdit;
}

// Follows the same order of tests as valueEditor. Year "2024" and month "3" give "2024年3月"; with
// both empty the result is still "年月", so an empty text cannot serve as the test for a missing
// year or month.
QString TQZFindForm::valueText() const
{
    if (TextEdit->isVisibleTo(this))
        return TextEdit->text();
    if (ButtonEdit->isVisibleTo(this))
        return ButtonEdit->text();
    if (ValueComboBox->isVisibleTo(this))
        return ValueComboBox->currentText();
    return YearEdit->text() + QStringLiteral("年") + MonthEdit->text() + QStringLiteral("月");
}

QString TQZFindForm::operatorOf(const QString& caption) const
{
    for (const TFindConnectTypeName& r : Relations)
        if (r.Caption == caption)
            return r.Operator;
    return {};
}

// Focus::None still moves the focus: it goes to the relation box.
void TQZFindForm::focusFor(Focus focus)
{
    switch (focus) {
    case Focus::Year: YearEdit->setFocus(); break;
    case Focus::Month: MonthEdit->setFocus(); break;
    case Focus::Value: valueEditor()->setFocus(); break;
    case Focus::None: ConnectionComboBox->setFocus(); break;
    }
}

// On failure the user has been told and the focus stands on the input at fault, so callers just
// return. `built` is to be used only after true.
bool TQZFindForm::buildCurrent(Built& built)
{
    const TFieldsData* field = SelectedField();
    if (FieldComboBox->currentText().isEmpty() || !field) {
        ShowPrompt(QStringLiteral("必须有一个查找字段"));
        FieldComboBox->setFocus();
        return false;
    }
    if (ConnectionComboBox->currentText().isEmpty()) {
        ShowPrompt(QStringLiteral("必须有一个查找关系"));
        ConnectionComboBox->setFocus();
        return false;
    }
    FindValue v;
    v.op = operatorOf(ConnectionComboBox->currentText());
    v.id = pickedId_;
    v.pickedValue = pickedValue_;
    v.year = YearEdit->text();
    v.month = MonthEdit->text();
    // Type Y gets its value through year and month alone; the joined text of valueText is left for
    // the list line.
    v.value = field->FindType.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QString() : valueText();
    built = buildCondition(*field, v, simple_);
    if (!built.ok()) {
        ShowPrompt(built.message);
        focusFor(built.focus);
        return false;
    }
    // Some conditions hold only as equals, whatever relation was chosen. The box is corrected and
    // locked before returning, because Button_AddClick reads its enabled state to word the line.
    if (built.forceEquals) {
        ConnectionComboBox->setCurrentIndex(1);
        ConnectionComboBox->setEnabled(false);
    }
    return true;
}

// --- conditions ------------------------------------------------------------

void TQZFindForm::Button_AddClick()
{
    Built built;
    if (!buildCurrent(built))
        return;
    // The first condition has no connector, so the logic buttons are required from the second one
    // on.
    const bool later = !Fragments.isEmpty();
    const bool andChecked = Radio_And->isChecked();
    if (later && !andChecked && !Radio_Or->isChecked()) {
        ShowPrompt(QStringLiteral("必须有一个查找逻辑"));
        Radio_And->setFocus();
        return;
    }
    // Each later fragment carries its connector in front: adding x and then y with "and" gives "x"
    // and " and y".
    Fragments.append(later ? (andChecked ? QStringLiteral(" and ") : QStringLiteral(" or ")) + built.fragment : built.fragment);
    const bool fixed = !ConnectionComboBox->isEnabled();
    QString line;
    if (!later)
        line = QStringLiteral(" ");
    else
        line = andChecked ? (fixed ? QStringLiteral(" 并且  ") : QStringLiteral(" 并且 ")) : (fixed ? QStringLiteral(" 或着  ") : QStringLiteral(" 或着 "));
    line += FieldComboBox->currentText();
    // With a locked relation the line says 等于 instead of repeating the box.
    line += fixed ? QStringLiteral(" 等于 ") : QLatin1Char(' ') + ConnectionComboBox->currentText() + QLatin1Char(' ');
    line += valueText();
    // lines_, Fragments and ConditionList run in step, one entry per condition at the same index.
    // Button_ClearClick relies on this when it removes a row from all three.
    lines_.append(line);
    ConditionList->addItem(line);
    Button_Ok->setEnabled(ConditionList->count() > 0);
}

// After the first condition is removed, the next one moves up with its connector: " 并且 X" becomes
// " X". The words searched for must be the very ones Button_AddClick writes. A first line without
// a connector is not changed.
void TQZFindForm::updateFirstLine()
{
    if (lines_.isEmpty())
        return;
    QString& first = lines_.first();
    for (const QString& word : {QStringLiteral("并且"), QStringLiteral("或着")}) {
        const QString prefix = QLatin1Char(' ') + word;
        if (first.startsWith(prefix)) {
            first = first.mid(prefix.size());
            break;
        }
    }
    ConditionList->item(0)->setText(first);
}

void TQZFindForm::Button_ClearClick()
{
    const QList<QListWidgetItem*> selected = ConditionList->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = ConditionList->row(selected.first());
    // takeItem hands the item over to the caller, so it is deleted here. The row was read
    // beforehand, since the item has none once it is taken out.
    delete ConditionList->takeItem(row);
    lines_.removeAt(row);
    // Only the shown line loses its connector below. The fragment now first may still begin with
    // one until Button_OkClick strips it.
    if (row < Fragments.size())
        Fragments.removeAt(row);
    Button_Clear->setEnabled(false);
    if (ConditionList->count() == 0)
        Button_Ok->setEnabled(false);
    else
        updateFirstLine();
}

void TQZFindForm::Button_OkClick()
{
    if (simple_) {
        AllData = false;
        Built built;
        if (!buildCurrent(built))
            return;
        // The simple form delivers its result here. The full form leaves its result in Fragments
        // and does not write Condition.
        Condition = built.fragment;
        done(1);
        return;
    }
    if (Fragments.isEmpty()) {
        ShowPrompt(QStringLiteral("没有查找表达式"));
        FieldComboBox->setFocus();
        return;
    }
    // Needed after a removal: of "x" and " and y" with the first one cleared, " and y" is left at
    // the front, and a condition cannot begin with a connector.
    Fragments.first() = stripLeadingConnector(Fragments.first());
    AllData = false;
    done(1);
}

// Ends with the same result as a confirmed search, so the caller has to look at AllData. The
// collected conditions go, but the field, relation and value boxes keep their contents.
void TQZFindForm::Button_AllDataClick()
{
    Fragments.clear();
    lines_.clear();
    Condition.clear();
    if (ConditionList)
        ConditionList->clear();
    if (!simple_)
        Button_Ok->setEnabled(false);
    AllData = true;
    done(1);
}

// Closing leaves the collected conditions and AllData as they were.
void TQZFindForm::Button_CloseClick() { done(2); }

// --- keys ------------------------------------------------------------------

void TQZFindForm::keyPressEvent(QKeyEvent* event)
{
    // The keys the captions name press those buttons.
    if (event->key() == Qt::Key_F3) {
        // click() respects the enabled state, so F3 does nothing in the full form while its list
        // is empty.
        Button_Ok->click();
        return;
    }
    if (event->key() == Qt::Key_F12) {
        Button_Close->click();
        return;
    }
    // QDialog's own handling of Escape would end with 0; here it counts as the close button does.
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true swallows the key. Keys not handled here go on to the editor and, if that ignores
// them, to keyPressEvent, which is how F3 and F12 work from inside an editor.
bool TQZFindForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // In this edit Enter stands for its "..." button and does not move on.
    if (watched == ButtonEdit && enter) {
        if (ButtonEdit->isVisible())
            qz::guarded([this] { ValueButtonClick(); });
        return true;
    }
    // The right arrow steps on in the simple form only, and not from the text, year and month
    // edits, where the arrows move the cursor.
    const bool forwardKey = enter || (simple_ && key->key() == Qt::Key_Right && watched != TextEdit && watched != YearEdit
                                      && watched != MonthEdit);
    // The value list steps with the left and right arrows in both forms, but with Enter only in
    // the simple one. In the full form Enter goes on to the list itself.
    if (watched == ValueComboBox) {
        if (key->key() == Qt::Key_Left) {
            focusPreviousChild();
            return true;
        }
        if (key->key() == Qt::Key_Right || (simple_ && enter)) {
            focusNextChild();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (forwardKey) {
        focusNextChild();
        return true;
    }
    if (simple_ && key->key() == Qt::Key_Left && watched != TextEdit && watched != YearEdit && watched != MonthEdit) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
