// The field dialog: opening on a slot, the input-mode rules, the checks in
// their order and the one-transaction write of the slot's row.
#include "QZFieldDialog.h"

#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "QZSlotLayout.h"
#include "QZText.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QValidator>

#include <algorithm>

using namespace qz::fielddefs;

namespace qz::fielddefs {

// Searches with find because operator[] would insert an entry and cannot be used in a const
// method.
DialogOpening FieldDialogMember::openingOf(const QString& fieldName) const
{
    auto it = openings.find(fieldName);
    return it == openings.end() ? DialogOpening{} : it->second;
}

// The result points into changeRules, so it holds only while that vector is left alone. Since the
// first match wins, a narrow text has to stand before a broader one: with "contains" rules for "A"
// and then "AB", the choice "ABC" stops at "A". An empty string in a "contains" rule would match
// every choice.
const ChangeRule* FieldDialogMember::changeRuleOf(const QString& choiceText) const
{
    for (const ChangeRule& rule : changeRules)
        for (const QString& t : rule.texts)
            if (rule.contains ? choiceText.contains(t) : choiceText == t)
                return &rule;
    return nullptr;
}

// Needs kind and changeRules set beforehand. It assigns a whole new opening to each catalogue
// column, unlisted ones too, so a display name or an openWithMode() setting made earlier for such
// a column is lost; call it first.
void FieldDialogMember::openAsChosen(const QStringList& keyColumns)
{
    for (const CatalogueColumn& c : kind->catalogue) {
        DialogOpening o;
        o.columnLocked = keyColumns.contains(c.fieldName);
        // Without a rule, or with a Free one, the opening keeps ByFindType and an unlocked mode
        // box, which is also how QZComboBox1Change leaves the box for such a choice.
        if (const ChangeRule* rule = changeRuleOf(c.choice); rule && rule->effect != ModeEffect::Free) {
            o.mode = rule->effect == ModeEffect::Selected ? OpeningMode::Selected : OpeningMode::Typed;
            o.modeLocked = true;
        }
        openings[c.fieldName] = o;
    }
}

// Changes only the mode and its lock, so the column lock and display name of an existing opening
// survive. A column that has no opening yet gets one here.
void FieldDialogMember::openWithMode(std::initializer_list<const char*> columns, OpeningMode mode, bool modeLocked)
{
    for (const char* column : columns) {
        DialogOpening& o = openings[QString::fromLatin1(column)];
        o.mode = mode;
        o.modeLocked = modeLocked;
    }
}

} // namespace qz::fielddefs

namespace {

const QString kKeyColumn = QStringLiteral("该字段是关键字段,必须输入字段名称");
const QString kNameNeeded = QStringLiteral("必须输入字段名称");
const QString kNameTooLong = QStringLiteral("字段名称太长,最多%1个字符(一个汉字算两个)");
const QString kSaveError = QStringLiteral("设置保存错误");

// The name edit keeps at most the display name's GB bytes.
class GbBytesValidator : public QValidator {
public:
    GbBytesValidator(int bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
    State validate(QString& input, int&) const override
    {
        // Counts bytes, not characters: "AB" followed by one Chinese character is 4. There is no
        // Intermediate state, so input that would pass the limit is turned down as it is typed.
        // Button_okClick checks the length again for captions that FormShow put in.
        return qz::gbByteLength(input) <= bytes_ ? Acceptable : Invalid;
    }

private:
    int bytes_;
};

QLabel* caption(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    // As high as the text, so that it ends where the input below begins
    // (the designs' labels are 14 high).
    const int height = std::max(14, l->sizeHint().height());
    // The bottom edge stays at top + 14 whatever the font. With top 18 and a text 17 high, the
    // label starts at 15 and ends at 32, where the input row begins.
    l->setGeometry(left, top + 14 - height, l->sizeHint().width(), height);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

} // namespace

// Member is kept as a reference, so the member data has to outlive the window, and its kind must
// be set because the lists are filled from it here. The slot's own values are not read until
// FormShow.
TQZSelectFieldForm::TQZSelectFieldForm(const FieldDialogMember& member, QWidget* owner)
    : TQZForm(owner), Member(member)
{
    setWindowTitle(QStringLiteral("字段选择窗口"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font = QZWindowFont();
    font.setPixelSize(13);
    setFont(font);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::StyledPanel);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);

    QZComboBox1 = new TQZComboBox(Panel3);
    QZComboBox1->setObjectName(QStringLiteral("QZComboBox1"));
    QZComboBox1->addItems(member.kind->choices());
    if (member.emptyChoice)
        QZComboBox1->addItem(QString());
    // The column box shows its longest choice whole, a typed-only one too;
    // what stands right of it moves along.
    int widest = 0;
    for (const CatalogueColumn& c : member.kind->catalogue)
        widest = std::max(widest, QZComboBox1->fontMetrics().horizontalAdvance(c.choice));
    QStyleOptionComboBox box;
    box.initFrom(QZComboBox1);
    box.editable = QZComboBox1->isEditable();
    box.rect = QRect(0, 0, 100, 20);
    // Measures what the style takes for arrow and frame by laying out a trial box 100 wide. If the
    // edit field gets 78 of it, arrow is 22; a longest choice of 120 then makes the box 144 wide,
    // `along` 44 and the window 413. The mode box moves by the full 44, the two buttons by half so
    // that they stay centred.
    const int arrow = 100 - style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField, QZComboBox1).width();
    const int columnWidth = std::max(100, widest + arrow + 2);
    const int along = columnWidth - 100;
    QZComboBox1->setGeometry(135, 32, columnWidth, 20);
    const int width = 369 + along;
    setFixedSize(width, 149);
    Panel3->setGeometry(0, 0, width, 97);
    Panel1->setGeometry(0, 97, width, 52);

    caption(Panel3, QStringLiteral("字段名称"), 34, 18);
    caption(Panel3, QStringLiteral("字段选择"), 135, 18);
    caption(Panel3, QStringLiteral("输入方式选择"), 236 + along, 18);
    QZEdit1 = new TQZEdit(Panel3);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    QZEdit1->setGeometry(34, 32, 100, 20);
    QZEdit1->setValidator(new GbBytesValidator(kDisplayNameBytes, QZEdit1));
    QZComboBox2 = new TQZComboBox(Panel3);
    QZComboBox2->setObjectName(QStringLiteral("QZComboBox2"));
    QZComboBox2->setEditable(false);
    QZComboBox2->setGeometry(236 + along, 32, 100, 20);
    QZComboBox2->addItems({kTypedInput, kSelectedInput});
    CheckBox1 = new QCheckBox(QStringLiteral("是排序字段"), Panel3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(34, 56, 97, std::max(17, CheckBox1->sizeHint().height()));
    CheckBox1->setVisible(member.sortKeyShown);

    Button_ok = new QPushButton(QStringLiteral("确定"), Panel1);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(107 + along / 2, 13, 75, 25);
    Button_ok->setDefault(true);
    Button_Close = new QPushButton(QStringLiteral("关闭"), Panel1);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setGeometry(187 + along / 2, 13, 75, 25);
    setTabOrder(QZEdit1, QZComboBox1);
    setTabOrder(QZComboBox1, QZComboBox2);
    setTabOrder(QZComboBox2, CheckBox1);
    setTabOrder(CheckBox1, Button_ok);
    setTabOrder(Button_ok, Button_Close);

    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { Button_CloseClick(); });
    // Connected after the lists are filled, so filling them runs no change rule. showing_ does the
    // same for the values FormShow sets.
    connect(QZComboBox1, &QComboBox::currentTextChanged, this, [this] {
        if (!showing_)
            qz::guarded([this] { QZComboBox1Change(); });
    });
}

void TQZSelectFieldForm::FormCreate()
{
    // The casts give the braced list a single element type; the edit and the combo boxes are
    // different classes that share only this interface here.
    for (IQZControl* c : {static_cast<IQZControl*>(QZEdit1), static_cast<IQZControl*>(QZComboBox1),
                          static_cast<IQZControl*>(QZComboBox2)}) {
        c->SetColor(gEditColor);
        c->SetOwnColor(gEditColor);
        c->SetFocusColor(gFocusColor);
    }
}

void TQZSelectFieldForm::FormShow()
{
    // Without this flag, setting the column box below would run QZComboBox1Change, whose rule
    // could replace the display name and mode being shown.
    showing_ = true;
    QZEdit1->setText(DisplayName);
    // The mode of the kind as the windows read it, so that an OK without a change keeps it.
    const CatalogueColumn* column = Member.kind->column(FieldName);
    const QString kind = column ? readFindType(*column, FindType) : FindType;
    // Index 1 is "选择输入" and 0 "直接输入", the order in which the constructor adds them. This is the
    // starting value; an opening with a fixed mode overrides it below.
    QZComboBox2->setCurrentIndex(kind == QLatin1String("DT") || kind == QLatin1String("D") ? 1 : 0);
    // Both boxes are freed first so that a lock left by an earlier show or change rule does not
    // carry over to this slot.
    QZComboBox1->setEnabled(true);
    QZComboBox2->setEnabled(true);
    if (column && column->listed) {
        QZComboBox1->setCurrentIndex(QZComboBox1->findText(column->choice));
        const DialogOpening o = Member.openingOf(FieldName);
        QZComboBox1->setEnabled(!o.columnLocked);
        if (o.mode != OpeningMode::ByFindType)
            QZComboBox2->setCurrentIndex(o.mode == OpeningMode::Selected ? 1 : 0);
        QZComboBox2->setEnabled(!o.modeLocked);
        if (!o.displayName.isEmpty())
            QZEdit1->setText(o.displayName);
    } else {
        // An empty slot, an unknown column or an unlisted one opens with a blank column box. With
        // a name entered, OK then insists on a choice; the stored text is not offered.
        QZComboBox1->setCurrentIndex(-1);
        QZComboBox1->setEditText(QString());
    }
    showing_ = false;
    QZEdit1->setFocus();
}

void TQZSelectFieldForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Escape) { // "关闭": nothing is written
        key = 0;
        Button_CloseClick();
    }
}

// Selects by text, so `mode` must be one of the two items the constructor added. Any other text
// would give index -1, an empty box that Button_okClick refuses.
void TQZSelectFieldForm::setMode(const QString& mode, bool locked)
{
    QZComboBox2->setCurrentIndex(QZComboBox2->findText(mode));
    QZComboBox2->setEnabled(!locked);
}

void TQZSelectFieldForm::QZComboBox1Change()
{
    const ChangeRule* rule = Member.changeRuleOf(QZComboBox1->currentText());
    // A freed box keeps the mode it had: going from a "选择输入" rule to a column without a rule
    // leaves "选择输入" standing, now open to change. A Free rule can still supply a display name
    // below, which is why it differs from no rule.
    if (!rule || rule->effect == ModeEffect::Free)
        QZComboBox2->setEnabled(true);
    else
        setMode(rule->effect == ModeEffect::Selected ? kSelectedInput : kTypedInput, true);
    if (rule && !rule->displayName.isEmpty())
        QZEdit1->setText(rule->displayName);
}

QString TQZSelectFieldForm::ChoiceToFieldName(const QString& choice) const
{
    const CatalogueColumn* c = Member.kind->choice(choice);
    return c ? c->fieldName : QString();
}

// Returns the catalogue's values, not those of a stored row, with the widths as decimal text. On
// false the output arguments are untouched.
bool TQZSelectFieldForm::GetFieldSpec(const QString& fieldName, QString& fieldType, QString& width,
                                      QString& displayWidth, QString& findType) const
{
    const CatalogueColumn* c = Member.kind->column(fieldName);
    if (!c)
        return false;
    fieldType = c->fieldType;
    width = QString::number(c->width);
    displayWidth = QString::number(c->displayWidth);
    findType = c->kind;
    return true;
}

// Leaves the dialog open for another try. The focus moves after the message, and a locked box is
// passed over because a disabled widget cannot take it.
void TQZSelectFieldForm::refuse(const QString& message, QWidget* focus)
{
    ShowPrompt(message);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

// The checks run from the cheap ones on the controls to those that need the table, and nothing is
// written until all have passed. The handed-back fields are assigned only right before closing
// with mrOk, so a refused or failed attempt leaves them as the designer set them. Only the
// administrator check closes the dialog on refusal.
void TQZSelectFieldForm::Button_okClick()
{
    // Definitions change every user's windows.
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        CloseWith(mrCancel);
        return;
    }
    // A caption stored longer than the edit takes is not cut unsaid.
    const QString name = cleanDisplayName(QZEdit1->text());
    if (qz::gbByteLength(name) > kDisplayNameBytes) {
        refuse(kNameTooLong.arg(kDisplayNameBytes), QZEdit1);
        QZEdit1->selectAll();
        return;
    }
    if (name.isEmpty()) {
        // A disabled column box means a key column, as the opening's column lock in FormShow is
        // the only thing that disables it.
        if (!QZComboBox1->isEnabled()) {
            refuse(kKeyColumn, QZEdit1);
            return;
        }
        // Only a caption the user cleared removes the row; one stored blank is asked for.
        if (!FieldName.isEmpty() && cleanDisplayName(DisplayName).isEmpty()) {
            refuse(kNameNeeded, QZEdit1);
            return;
        }
        int removed = 0;
        try {
            if (!FieldName.isEmpty()) // an empty slot has nothing to remove
                removed = removeDefinition(qz::Database::get(DbName()), Member.kind->table, FieldName);
        } catch (const qz::EDatabaseError&) {
            ShowPrompt(kSaveError);
            return;
        }
        // Clearing a slot that was already empty also closes with mrOk, but with RowsChanged
        // false.
        RowsChanged = removed > 0;
        DisplayName = qz::slotlayout::kUndefined;
        FieldName.clear();
        FindType.clear();
        FieldType.clear();
        FieldWidth.clear();
        DisplayWidth.clear();
        CloseWith(mrOk);
        return;
    }
    const QString choice = QZComboBox1->currentText();
    if (choice.trimmed().isEmpty()) {
        refuse(QStringLiteral("必须选择一个字段"), QZComboBox1);
        return;
    }
    if (QZComboBox2->currentText().trimmed().isEmpty()) {
        refuse(QStringLiteral("必须选择输入方式"), QZComboBox2);
        return;
    }
    const QString column = ChoiceToFieldName(choice);
    for (const SlotRule& rule : Member.slotRules) {
        // With atLeast 5, slot "12" is compared as a number and allowed. With atLeast 0 the text
        // must match exactly, so a rule for "3" refuses "03". Several rules for one column must
        // all allow the slot.
        const bool allowed = rule.atLeast > 0 ? MoneyToFloat(FieldOrder) >= rule.atLeast : FieldOrder == rule.slot;
        if (rule.column == column && !allowed) {
            refuse(rule.message, QZComboBox1);
            return;
        }
    }
    qz::Database& db = qz::Database::get(DbName());
    FieldDefinitions rows;
    try {
        // Read afresh at each OK, so the duplicate and slot checks see the table as it is now, not
        // as it was when the dialog opened.
        rows = loadDefinitions(db, Member.kind->table);
    } catch (const qz::EDatabaseError&) {
        ShowPrompt(QStringLiteral("数据库打开错误"));
        return;
    }
    // The slot's own rows never count: it may keep its name under another column.
    for (const FieldDefinition& r : rows)
        if (r.displayName == name && r.fieldName != column && r.fieldName != FieldName) {
            refuse(QStringLiteral("字段名称重复"), QZEdit1);
            return;
        }
    const FieldDefinition* stored = findDefinition(rows, column);
    FieldDefinition row;
    if (!GetFieldSpec(column, row.fieldType, row.width, row.displayWidth, row.findType)) {
        ShowPrompt(QStringLiteral("字段类别错误"));
        return;
    }
    // A row that stands in another slot is refused; one that stands in none
    // (no slot its column may take, or beside the owner of its slot) moves here.
    if (stored && MoneyToFloat(stored->order) != MoneyToFloat(FieldOrder)
        && SlotOwners(*Member.kind, rows).standsWhereStored(column)) {
        ShowPrompt(QStringLiteral("该字段已被定义为：") + stored->displayName + QStringLiteral("\r\n不能重复定义"));
        return;
    }
    row.fieldName = column;
    row.displayName = name;
    // Replaces the catalogue kind that GetFieldSpec filled in. The column pointer cannot be null
    // here, since GetFieldSpec has just found the same column.
    row.findType = storedFindType(*Member.kind->column(column), QZComboBox2->currentText() == kSelectedInput);
    row.orderType = CheckBox1->isChecked() ? kSortKey : kNoSortKey;
    row.order = FieldOrder;
    // Collects every column the catalogue lets into this slot, so that the store can also clear
    // rows of other columns standing there besides the previous one.
    QStringList slotColumns;
    for (const CatalogueColumn& c : Member.kind->catalogue)
        if (Member.kind->accepts(c.fieldName, qz::slotlayout::slotOf(FieldOrder)))
            slotColumns << c.fieldName;
    // FieldName still names the slot's previous column here, which the store needs to remove the
    // old row; it must not be set to the new column before this call.
    const StoreOutcome done = storeDefinition(db, Member.kind->table, row, FieldName, stored, slotColumns);
    if (done.removalFailed) {
        ShowPrompt(kSaveError);
        return;
    }
    if (!done.removed.isEmpty())
        ShowPrompt(QStringLiteral("同一位置的其它字段定义已删除：") + done.removed.join(QStringLiteral("、")));
    RowsChanged = done.changed > 0;
    DisplayName = name;
    FieldName = column;
    FieldType = row.fieldType;
    FindType = row.findType;
    FieldWidth = row.width;
    DisplayWidth = row.displayWidth;
    CloseWith(mrOk);
}

void TQZSelectFieldForm::Button_CloseClick() { CloseWith(mrCancel); }
