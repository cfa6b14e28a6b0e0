/*
 * Implements the input filter, the focus look and the field binding behind the framework's edits.
 * Typed text passes the validator, while FieldBinding opens the data set for editing and later
 * writes the text to the field. Data flows back through show(), which the data link calls on
 * changes. The link's controlModified flag joins both directions: it marks text not yet written
 * and is cleared once the text is written or the field is shown again.
 */
#include "QZEditSupport.h"

#include "QZDataSetModel.h"
#include "QZFun.h"
#include "QZMoney.h"

#include <QRegularExpression>

namespace qz {

bool isFilteredEditType(TEditTypes t)
{
    return t == TEditTypes::etInteger || t == TEditTypes::etFloat || t == TEditTypes::etDate;
}

bool isNumberEditType(TEditTypes t) { return t == TEditTypes::etInteger || t == TEditTypes::etFloat; }

bool editTextAcceptable(TEditTypes type, const QString& text)
{
    // The patterns also accept unfinished input, such as empty text or a lone "-", or typing could
    // not begin. Commas need a digit before them but are not checked for groups of three, so
    // "1,23" passes.
    static const QRegularExpression integer(QStringLiteral("^-?([0-9][0-9,]*)?$"));
    static const QRegularExpression real(QStringLiteral("^-?([0-9][0-9,]*)?(\\.[0-9]*)?$"));
    static const QRegularExpression date(QStringLiteral("^[0-9/-]*$"));
    switch (type) {
    case TEditTypes::etInteger: return integer.match(text).hasMatch();
    case TEditTypes::etFloat: return real.match(text).hasMatch();
    case TEditTypes::etDate: return date.match(text).hasMatch();
    default: return true;
    }
}

QValidator::State EditTypeValidator::validate(QString& input, int& pos) const
{
    if (isNumberEditType(type_)) {
        // What an input method or a paste brings in its money form: the blanks
        // around and a leading "￥" go, and the cursor moves back with them.
        input = PlainNumberForms(input);
        const auto dropLeading = [&](qsizetype n) {
            input.remove(0, n);
            // The cursor moves back by what was removed before it, but not below 0: "￥12" with the
            // cursor at 3 becomes "12" with the cursor at 2.
            pos -= int(std::min<qsizetype>(n, pos));
        };
        const auto blanks = [&] {
            qsizetype n = 0;
            while (n < input.size() && input.at(n).isSpace())
                ++n;
            return n;
        };
        dropLeading(blanks());
        if (input.startsWith(QChar(0xFFE5))) { // ￥
            dropLeading(1);
            dropLeading(blanks());
        }
        qsizetype end = input.size();
        while (end > 0 && input.at(end - 1).isSpace())
            --end;
        input.truncate(end);
        pos = std::min(pos, int(input.size()));
        // Measured after the clean-up, so blanks and the "￥" do not count. Invalid rejects the
        // whole input instead of cutting it.
        if (maxLength_ > 0 && NumberLength(input) > maxLength_)
            return Invalid;
    }
    return editTextAcceptable(type_, input) ? Acceptable : Invalid;
}

TColor widgetColor(const QWidget* w) { return fromQColor(w->palette().color(QPalette::Base)); }

void setWidgetColor(QWidget* w, TColor c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, toQColor(c));
    w->setPalette(pal);
}

void applyInputHints(QWidget* w, TEditTypes type)
{
    Qt::InputMethodHints hints = w->inputMethodHints();
    // The old kind's hints go first, or a control that changes its kind would keep both sets.
    hints &= ~(Qt::ImhDigitsOnly | Qt::ImhPreferNumbers | Qt::ImhFormattedNumbersOnly | Qt::ImhDate);
    switch (type) {
    case TEditTypes::etInteger: hints |= Qt::ImhDigitsOnly | Qt::ImhPreferNumbers; break;
    case TEditTypes::etFloat: hints |= Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers; break;
    case TEditTypes::etDate: hints |= Qt::ImhDate | Qt::ImhPreferNumbers; break;
    default: break;
    }
    w->setInputMethodHints(hints);
}

void FocusColorState::enter(QWidget* w, TEditTypes type, bool touchIme)
{
    // The colour is saved before it is overwritten, since exit() restores it from ownColor.
    if (FocusColorChange) {
        ownColor = widgetColor(w);
        setWidgetColor(w, ColorOnFocus);
    }
    if (touchIme) {
        // Number and date fields run without an input method (D15: hints only).
        imeName = isFilteredEditType(type) ? QString() : gImeName;
        applyInputHints(w, type);
    }
}

void FocusColorState::exit(QWidget* w, TEditTypes type, bool touchIme)
{
    if (FocusColorChange)
        setWidgetColor(w, ownColor);
    // A text control leaves its input method name in the shared gImeName, where the next text
    // control's enter() picks it up. Number and date controls do not touch it.
    if (touchIme && !isFilteredEditType(type) && !imeName.isEmpty())
        gImeName = imeName;
}

// ---------------------------------------------------------------- FieldBinding

FieldBinding::FieldBinding()
{
    link_.OnDataChange = [this] { show(); };
    link_.OnStateChange = [this] {
        if (setReadOnly)
            setReadOnly(!editing());
    };
    link_.OnUpdateData = [this] {
        // Unlike updateRecord(), this path catches nothing, so a field's refusal reaches whoever
        // asked for the data.
        if (Field* f = field(); f && getText)
            f->setAsString(getText());
    };
}

FieldBinding::~FieldBinding() = default;

void FieldBinding::setDataSource(DataSource* s) { link_.setDataSource(s); }

void FieldBinding::setFieldName(const QString& name)
{
    link_.setFieldName(name);
    show();
}

bool FieldBinding::editing() const
{
    DataSet* ds = link_.dataSet();
    return ds && ds->editing();
}

bool FieldBinding::beginEdit()
{
    Field* f = field();
    if (!f || f->readOnly())
        return false;
    try {
        return link_.edit();
    } catch (...) {
        // The data set refused (status lock, closed); its handler has told the user.
        handleException(std::current_exception());
        return false;
    }
}

bool FieldBinding::updateRecord()
{
    // Nothing typed, or no field to write to, counts as success, so the focus can leave the
    // control.
    if (!link_.controlModified)
        return true;
    Field* f = field();
    if (!f || !getText)
        return true;
    try {
        // While this is set, show() returns at once. A data change raised by setAsString would
        // otherwise replace the control's text and clear the modified flag in the middle of the
        // write.
        writing_ = true;
        f->setAsString(getText());
        writing_ = false;
        link_.controlModified = false;
        return true;
    } catch (...) {
        // controlModified stays set after a refusal, so the next attempt writes the text again.
        writing_ = false;
        return false;
    }
}

void FieldBinding::reset()
{
    link_.controlModified = false;
    show();
}

bool FieldBinding::keyPress(QKeyEvent* e, bool readOnly)
{
    if (e->key() == Qt::Key_Escape) {
        // Esc is used up only when there is typed text to undo; otherwise the key goes on to its
        // other handlers.
        if (editing() && modified()) {
            reset();
            return false;
        }
        return true;
    }
    // Cursor keys and Ctrl shortcuts other than paste and cut change no text, so they pass without
    // opening an edit, even on a read-only control.
    const bool changesText = e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)
        || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete
        || (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ShiftModifier))
        || (!e->text().isEmpty() && e->text().at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier));
    if (!changesText)
        return true;
    if (readOnly)
        return false;
    return beginEdit();
}

void FieldBinding::show()
{
    if (writing_)
        return;
    Field* f = field();
    // The size is handed over before the text, so a length limit is in place when the text
    // arrives.
    if (f && fieldSize && f->kind() == FieldKind::String)
        fieldSize(f->size());
    if (setText)
        setText(f ? displayText(*f) : QString());
    if (setReadOnly)
        setReadOnly(!editing());
    // The control now shows the field's own value, so nothing is left to write back.
    link_.controlModified = false;
}

} // namespace qz
