#pragma once
// The framework's text edit: focus colour, input kind with key filter,
// input-method hint, and the Enter hook of the window controller.
#include "QZEditSupport.h"
#include "QZMoney.h"

#include <QLineEdit>

class TQZEdit : public qz::TQZControlBase<QLineEdit> {
    Q_OBJECT
public:
    using TSelectEvent = std::function<void(bool& value)>;

    explicit TQZEdit(QWidget* parent = nullptr);

    TEditTypes EditType() const { return editType_; }
    void SetEditType(TEditTypes t);
    // Bytes of GB text (a Chinese character counts two); 0 = unlimited.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);

    // Raised by the window controller when Enter is pressed; a handler that
    // sets the value to true keeps the focus here.
    TSelectEvent OnSelect;
    bool RaiseSelect();

    // Number editors (etInteger, etFloat): the caption their refusals name
    // (a slot layout gives its label's), whether an empty one is refused and
    // with which message in place of "<caption>必须输入一个数字", and the
    // decimals and mode of what is stored.
    QString Caption() const;
    void SetCaption(const QString& caption) { caption_ = caption; }
    void SetRequired(bool required, const QString& noNumberMessage = {});
    const std::optional<NumberRounding>& Rounding() const { return rounding_; }
    void SetRounding(const std::optional<NumberRounding>& r) { rounding_ = r; }
    // A typed number below this is refused ("<caption>不能小于0").
    void SetLowest(const std::optional<double>& lowest) { lowest_ = lowest; }
    // What the editor stores: a typed number in its plain form, rounded to its
    // kind ("1,000" is 1000); any other text as it stands.
    QString StoredText() const;
    // Why what the clerk typed here cannot be stored (empty when it can or
    // nothing was typed; an empty required editor is refused either way).
    QString NumberRefusal() const;
    // The text shown is the clerk's own (typed or pasted), not the program's.
    bool Typed() const { return typed_; }

    // IQZControl
    TQZControlClass controlClass() const override { return TQZControlClass::Edit; }
    void SetReadOnly(bool r) override;
    bool ReadOnly() const override { return ownReadOnly_; }
    QString Text() const override { return text(); }
    bool HasEditType() const override { return editType_ != TEditTypes::etString; }

protected:
    TEditTypes currentEditType() const override { return editType_; }
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // A number the clerk typed is shown as it will be stored once the editor
    // is left, as if typed so (the window's rules follow it).
    void SettleNumber();
    // Left by the clerk (Tab, Enter, a click into another field) holding
    // text that is no number: says the refusal once, in the save's words,
    // and takes the focus back. A click on a button leaves the word to its
    // command (a save says it, a cancel drops the text); the program's own
    // moves and another window say nothing.
    void RefuseWhenLeft(Qt::FocusReason reason);
    // How the editor shows a value of `field` that grids show as `shown`:
    // a number in plain digits (EditorNumberText), anything else as it is.
    QString ShownNumber(const qz::Field* field, const QString& shown) const;
    // A paste into a number editor (keys, menu, middle button): taken whole
    // when what it leaves is a number within the length, else refused with
    // the reason.
    void PasteNumber(const QString& pasted);
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Effective read-only state (data-aware edits add the data set's state).
    virtual void updateReadOnly() { setReadOnly(ownReadOnly_); }
    // Before a key reaches the edit; false drops it.
    virtual bool acceptKey(QKeyEvent* e);
    void applyLengthOnEntry();

    bool ownReadOnly_ = false;

private:
    // Cuts what was typed beyond the length, as the columns count it.
    void keepWithinBytes();
    TEditTypes editType_ = TEditTypes::etString;
    int maxLength_ = 0;
    qz::EditTypeValidator* validator_ = nullptr;
    QString caption_;
    bool required_ = false;
    QString noNumber_;
    std::optional<NumberRounding> rounding_;
    std::optional<double> lowest_;
    bool typed_ = false, justEdited_ = false, refusalDue_ = false;
};

namespace qz {
// The first refusal (top to bottom, left to right) of the number editors the
// clerk can type in under `root`: shown, enabled and writable; empty when
// every one holds what it can store. `refused` gets the editor named.
QString numberEditorsRefusal(const QWidget* root, TQZEdit** refused = nullptr);
} // namespace qz
