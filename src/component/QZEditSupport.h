#pragma once
// What every input control of the framework shares: the focus colour, the
// input kind with its key filter, the input-method hint, and the binding of
// data-aware controls to one field.
#include "QZDataSource.h"
#include "QZFrameworkLinks.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QValidator>
#include <QWidget>

#include <functional>

enum class TEditTypes { etString, etInteger, etFloat, etDate, etTime, etPhone };

namespace qz {

inline constexpr TColor clAqua = 0xFFFF00;

// True for the kinds whose keys are filtered (numbers and dates).
bool isFilteredEditType(TEditTypes t);

// The key filter as a rule on the whole text: integers are digits with one
// leading minus and thousands commas after a digit; floats add one decimal
// point; dates take digits, "-" and "/". Apostrophes, "#", "$" and "%" never
// pass, so a number field cannot carry text into a statement.
bool editTextAcceptable(TEditTypes type, const QString& text);

// Applies the filter to everything that enters a line edit: typing, paste and
// drop. A number comes in its plain forms (full-width digits, sign, point and
// comma; blanks and a leading "￥" dropped); a rejected character inserts
// nothing, and a paste is taken whole or not at all, within `maxLength`
// digits and points (0: no bound; commas and the sign come on top) so that
// nothing is cut off.
class EditTypeValidator : public QValidator {
public:
    EditTypeValidator(TEditTypes type, QObject* parent) : QValidator(parent), type_(type) {}
    State validate(QString& input, int& pos) const override;
    void setMaxLength(int n) { maxLength_ = n; }

private:
    TEditTypes type_;
    int maxLength_ = 0;
};

// Whether the kind holds numbers (integers or floats).
bool isNumberEditType(TEditTypes t);

// The widget's own colour (the base of its text area).
TColor widgetColor(const QWidget* w);
void setWidgetColor(QWidget* w, TColor c);

// Focus colour and input method of one control.
class FocusColorState {
public:
    TColor ColorOnFocus = clAqua;
    bool FocusColorChange = true;
    TColor ownColor = clWhite; // the colour before the focus colour
    QString imeName;           // stored only: the platform decides the input method

    void enter(QWidget* w, TEditTypes type, bool touchIme = true);
    void exit(QWidget* w, TEditTypes type, bool touchIme = true);
};

// Input-method hints of a kind: number and date fields ask for digits.
void applyInputHints(QWidget* w, TEditTypes type);

// The link of a data-aware control to its field. The control gives how to
// read and write its text; the binding shows the field, starts editing on
// typing and writes the text back when the control is left or the record is
// posted.
class FieldBinding {
public:
    FieldBinding();
    ~FieldBinding();

    std::function<QString()> getText;
    std::function<void(const QString&)> setText;
    std::function<void(bool)> setReadOnly; // follows the data set's edit state
    std::function<void(int)> fieldSize;    // a string field's size when bound

    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DataSource* s);
    QString fieldName() const { return link_.fieldName(); }
    void setFieldName(const QString& name);
    Field* field() const { return link_.field(); }
    FieldDataLink& link() { return link_; }

    // Typing: puts the data set into edit; false when that is not possible
    // (the key is then dropped).
    bool beginEdit();
    void markModified() { link_.controlModified = true; }
    bool modified() const { return link_.controlModified; }
    // Writes the control's text into the field now; false when the field
    // refuses it (the control keeps the focus).
    bool updateRecord();
    // Shows the field's text again (Esc).
    void reset();
    // The data-aware key rules: keys that change the text start editing
    // first (dropped when the data set cannot edit); Esc while editing shows
    // the field's value again. Returns false when the key is used up.
    bool keyPress(QKeyEvent* e, bool readOnly);
    bool editing() const;

private:
    void show();
    FieldDataLink link_;
    bool writing_ = false;
};

// Shared part of the framework's input controls: the focus colour and the
// IQZControl face. The control type supplies its text and read-only switch.
template <class Base>
class TQZControlBase : public Base, public IQZControl {
public:
    explicit TQZControlBase(QWidget* parent = nullptr) : Base(parent) { state_.ownColor = widgetColor(this); }

    TColor ColorOnFocus() const { return state_.ColorOnFocus; }
    void SetColorOnFocus(TColor c) { state_.ColorOnFocus = c; }
    bool FocusColorChange() const { return state_.FocusColorChange; }
    void SetFocusColorChange(bool on) { state_.FocusColorChange = on; }
    TColor RememberedColor() const { return state_.ownColor; }
    QString ImeName() const { return state_.imeName; }

    // IQZControl
    QWidget* controlWidget() override { return this; }
    void SetColor(TColor c) override { setWidgetColor(this, c); }
    void SetOwnColor(TColor c) override { state_.ownColor = c; }
    void SetFocusColor(TColor c) override { state_.ColorOnFocus = c; }
    void SetImeName(const QString& name) override { state_.imeName = name; }

protected:
    virtual TEditTypes currentEditType() const { return TEditTypes::etString; }
    // Caption edits switch the colour only.
    virtual bool touchesIme() const { return true; }
    void focusInEvent(QFocusEvent* e) override
    {
        state_.enter(this, currentEditType(), touchesIme());
        Base::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        state_.exit(this, currentEditType(), touchesIme());
        Base::focusOutEvent(e);
    }
    FocusColorState state_;
};

} // namespace qz
