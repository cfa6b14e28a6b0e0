#include "TQZEdit.h"

#include "QZFun.h"
#include "QZText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

TQZEdit::TQZEdit(QWidget* parent) : TQZControlBase<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        keepWithinBytes();
        typed_ = justEdited_ = true;
    });
    // A text the program sets is announced without an edit before it.
    connect(this, &QLineEdit::textChanged, this, [this] {
        typed_ = justEdited_;
        justEdited_ = false;
    });
}

void TQZEdit::keepWithinBytes()
{
    // A number's bound is its filter's, which counts digits and points only.
    if (maxLength_ <= 0 || qz::isNumberEditType(editType_) || qz::gbByteLength(text()) <= maxLength_)
        return;
    // What was just typed or pasted stands before the cursor: it gives way.
    QString t = text();
    int cursor = cursorPosition();
    while (qz::gbByteLength(t) > maxLength_ && !t.isEmpty()) {
        int at = cursor > 0 ? cursor - 1 : int(t.size()) - 1;
        const int n = at > 0 && t.at(at).isLowSurrogate() && t.at(at - 1).isHighSurrogate() ? 2 : 1;
        at -= n - 1;
        t.remove(at, n);
        if (at < cursor)
            cursor -= n;
    }
    setText(t);
    setCursorPosition(cursor);
}

void TQZEdit::SetEditType(TEditTypes t)
{
    editType_ = t;
    // The old validator goes with its parent only at destruction; drop it now.
    if (QObject* old = const_cast<QValidator*>(validator()))
        old->deleteLater();
    validator_ = qz::isFilteredEditType(t) ? new qz::EditTypeValidator(t, this) : nullptr;
    setValidator(validator_);
    SetMaxLength(maxLength_);
    qz::applyInputHints(this, t);
}

void TQZEdit::SetMaxLength(int n)
{
    maxLength_ = std::max(0, n);
    // A number's bound is the validator's: a paste beyond it is refused
    // whole, never cut to another number.
    const bool number = qz::isNumberEditType(editType_);
    if (validator_)
        validator_->setMaxLength(number ? maxLength_ : 0);
    setMaxLength(maxLength_ > 0 && !number ? maxLength_ : 32767);
}

QString TQZEdit::Caption() const
{
    if (!caption_.isEmpty())
        return caption_;
    // Else the bound field's caption, as the grids show it.
    if (const qz::DataSource* s = BoundSource(); s && s->dataSet())
        if (const qz::Field* f = s->dataSet()->findField(BoundField()); f && f->displayLabel() != f->fieldName())
            return f->displayLabel();
    return QStringLiteral("数字");
}

void TQZEdit::SetRequired(bool required, const QString& noNumberMessage)
{
    required_ = required;
    noNumber_ = noNumberMessage;
}

QString TQZEdit::StoredText() const
{
    if (!qz::isNumberEditType(editType_))
        return text();
    const TypedNumber typed = ReadTypedNumber(text());
    return typed.kind == TypedNumber::Number ? StoredNumberText(typed, rounding_) : text();
}

QString TQZEdit::NumberRefusal() const
{
    if (!qz::isNumberEditType(editType_) || (!typed_ && !(required_ && text().trimmed().isEmpty())))
        return {};
    if (const QString r = TypedNumberRefusal(text(), Caption(), required_, rounding_, noNumber_); !r.isEmpty())
        return r;
    const TypedNumber typed = ReadTypedNumber(text());
    if (lowest_ && typed.kind == TypedNumber::Number && StoredNumberText(typed, rounding_).toDouble() < *lowest_)
        return BelowLowestMessage(Caption(), *lowest_);
    return {};
}

QString TQZEdit::ShownNumber(const qz::Field* field, const QString& shown) const
{
    if (!qz::isNumberEditType(editType_) || !field
        || (field->kind() != qz::FieldKind::Float && field->kind() != qz::FieldKind::Currency))
        return shown;
    const QVariant v = field->value();
    if (!v.isValid() || v.isNull() || v.typeId() != QMetaType::Double)
        return shown;
    return EditorNumberText(v.toDouble(), rounding_, shown);
}

void TQZEdit::PasteNumber(const QString& pasted)
{
    // What the paste would leave, read as the filter reads it: a number
    // within the length goes in whole; anything else is refused, and said.
    QString after = text();
    if (hasSelectedText())
        after.replace(selectionStart(), selectedText().size(), pasted);
    else
        after.insert(cursorPosition(), pasted);
    int pos = 0;
    const bool passes = !validator_ || validator_->validate(after, pos) != QValidator::Invalid;
    const TypedNumber::Kind kind = ReadTypedNumber(after).kind;
    if (passes && (kind == TypedNumber::Number || kind == TypedNumber::Empty)) {
        insert(pasted);
        return;
    }
    ShowPrompt(maxLength_ > 0 && NumberLength(after) > maxLength_ ? NumberTooLongMessage(Caption(), maxLength_)
                                                                  : NumberNeededMessage(Caption()));
}

void TQZEdit::contextMenuEvent(QContextMenuEvent* e)
{
    if (!qz::isNumberEditType(editType_)) {
        TQZControlBase<QLineEdit>::contextMenuEvent(e);
        return;
    }
    // The menu's paste goes by the same rule as the keys'.
    QMenu* menu = createStandardContextMenu();
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || (!a->isSeparator() && a->text().startsWith(paste))) {
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { PasteNumber(QGuiApplication::clipboard()->text()); });
        }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void TQZEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The selection pasted by the middle button, as X11 has it.
    if (qz::isNumberEditType(editType_) && e->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteNumber(QGuiApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    TQZControlBase<QLineEdit>::mouseReleaseEvent(e);
}

void TQZEdit::SettleNumber()
{
    if (!qz::isNumberEditType(editType_) || !typed_ || isReadOnly())
        return;
    const TypedNumber typed = ReadTypedNumber(text());
    if (typed.kind != TypedNumber::Number)
        return; // left as typed: the save names it
    const QString stored = StoredNumberText(typed, rounding_);
    if (stored == text() || !FitsDouble(stored))
        return;
    selectAll();
    insert(stored);
}

void TQZEdit::RefuseWhenLeft(Qt::FocusReason reason)
{
    // Hidden, disabled or made read-only, the editor is not left by the clerk.
    if (!qz::isNumberEditType(editType_) || !typed_ || !isVisible() || !isEnabled() || isReadOnly() || refusalDue_
        || !ReadTypedNumber(text()).refused())
        return;
    const QWidget* to = QApplication::focusWidget();
    const bool byClerk = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                         || ((reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) && to
                             && to->window() == window() && !qobject_cast<const QAbstractButton*>(to));
    if (!byClerk)
        return;
    // Once the focus has moved on, so that the message box does not open in
    // the middle of the move.
    refusalDue_ = true;
    QTimer::singleShot(0, this, [this] {
        refusalDue_ = false;
        if (!isVisible() || !isEnabled() || isReadOnly() || !ReadTypedNumber(text()).refused())
            return;
        const QString refusal = NumberRefusal();
        if (refusal.isEmpty())
            return;
        setFocus(Qt::OtherFocusReason);
        selectAll();
        ShowPrompt(refusal);
    });
}

void TQZEdit::focusOutEvent(QFocusEvent* e)
{
    SettleNumber();
    RefuseWhenLeft(e->reason());
    TQZControlBase<QLineEdit>::focusOutEvent(e);
}

bool TQZEdit::RaiseSelect()
{
    bool value = false;
    if (OnSelect)
        OnSelect(value);
    return value;
}

void TQZEdit::SetReadOnly(bool r)
{
    ownReadOnly_ = r;
    updateReadOnly();
}

void TQZEdit::applyLengthOnEntry()
{
    if (editType_ == TEditTypes::etFloat && maxLength_ == 0)
        SetMaxLength(16);
    else if (editType_ == TEditTypes::etDate)
        SetMaxLength(10);
}

void TQZEdit::focusInEvent(QFocusEvent* e)
{
    applyLengthOnEntry();
    TQZControlBase<QLineEdit>::focusInEvent(e);
    // A number still at zero is selected, so that what is typed replaces it;
    // again once a click that brought the focus has placed the cursor.
    if (editType_ == TEditTypes::etInteger || editType_ == TEditTypes::etFloat) {
        bool number = false;
        if (text().toDouble(&number) == 0 && number && !isReadOnly()) {
            selectAll();
            QTimer::singleShot(0, this, [this] {
                if (hasFocus() && !hasSelectedText() && text().toDouble() == 0)
                    selectAll();
            });
        }
    }
}

bool TQZEdit::acceptKey(QKeyEvent* e)
{
    // Beside a minus sign an integer takes ten digits.
    if (editType_ == TEditTypes::etInteger && maxLength_ == 0
        && (text().contains(QLatin1Char('-')) || e->text() == QLatin1String("-")))
        SetMaxLength(10);
    return true;
}

void TQZEdit::keyPressEvent(QKeyEvent* e)
{
    if (!acceptKey(e)) {
        e->accept();
        return;
    }
    if (qz::isNumberEditType(editType_) && e->matches(QKeySequence::Paste) && !isReadOnly()) {
        PasteNumber(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    TQZControlBase<QLineEdit>::keyPressEvent(e);
}

QString qz::numberEditorsRefusal(const QWidget* root, TQZEdit** refused)
{
    TQZEdit* first = nullptr;
    QString refusal;
    const auto above = [root](const QWidget* a, const QWidget* b) {
        const QPoint p = a->mapTo(root, QPoint(0, 0)), q = b->mapTo(root, QPoint(0, 0));
        return std::pair(p.y(), p.x()) < std::pair(q.y(), q.x());
    };
    for (TQZEdit* e : root->findChildren<TQZEdit*>()) {
        if (!e->isVisibleTo(root) || !e->isEnabled() || e->isReadOnly() || e->focusPolicy() == Qt::NoFocus
            || (first && !above(e, first)))
            continue;
        if (const QString r = e->NumberRefusal(); !r.isEmpty()) {
            first = e;
            refusal = r;
        }
    }
    if (refused)
        *refused = first;
    return refusal;
}
