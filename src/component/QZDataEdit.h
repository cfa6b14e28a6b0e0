#pragma once
// The data-aware side of the framework's single-line edits: shows one field,
// starts editing on typing, writes its text back when left or posted, and
// keeps the focus when the field refuses the text.
#include "QZEditSupport.h"

#include <QLineEdit>
#include <QTimer>

namespace qz {

template <class Base>
class TQZDataEdit : public Base {
public:
    explicit TQZDataEdit(QWidget* parent = nullptr) : Base(parent) { setup(); }
    TQZDataEdit(QWidget* parent, bool captionKind) : Base(parent, captionKind) { setup(); }

    ::qz::DataSource* DataSource() const { return binding_.dataSource(); }
    void SetDataSource(::qz::DataSource* s) { binding_.setDataSource(s); }
    QString DataField() const { return binding_.fieldName(); }
    void SetDataField(const QString& name)
    {
        // A length taken from the previous field must not stick.
        if (Field* f = binding_.field(); f && f->kind() == FieldKind::String && this->MaxLength() > 0
            && this->MaxLength() == f->size())
            this->SetMaxLength(0);
        binding_.setFieldName(name);
    }
    FieldBinding& binding() { return binding_; }

    ::qz::DataSource* BoundSource() const override { return binding_.dataSource(); }
    QString BoundField() const override { return binding_.fieldName(); }

protected:
    void setup()
    {
        binding_.getText = [this] { return this->StoredText(); };
        binding_.setText = [this](const QString& t) { this->setText(this->ShownNumber(binding_.field(), t)); };
        binding_.setReadOnly = [this](bool) { this->updateReadOnly(); };
        binding_.fieldSize = [this](int size) {
            if (size > 0 && this->MaxLength() == 0)
                this->SetMaxLength(size);
        };
        QObject::connect(this, &QLineEdit::textEdited, this, [this] { binding_.markModified(); });
    }

    void updateReadOnly() override
    {
        Base::updateReadOnly();
        if (!binding_.editing())
            this->setReadOnly(true);
    }
    bool acceptKey(QKeyEvent* e) override
    {
        if (!Base::acceptKey(e))
            return false;
        if (!binding_.keyPress(e, this->ownReadOnly_ || !directInputOf(this))) {
            if (e->key() == Qt::Key_Escape)
                this->selectAll();
            return false;
        }
        return true;
    }
    void focusInEvent(QFocusEvent* e) override
    {
        if (!binding_.modified())
            binding_.reset();
        Base::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        this->SettleNumber(); // the field takes the number the editor then shows
        if (!binding_.updateRecord()) {
            // The field refused the text: stay here with it selected (a number
            // editor left by the clerk says why, RefuseWhenLeft).
            this->selectAll();
            QTimer::singleShot(0, this, [this] { this->setFocus(Qt::OtherFocusReason); });
        }
        Base::focusOutEvent(e);
    }

private:
    template <class W>
    static bool directInputOf(W* w)
    {
        if constexpr (requires { w->DirectInput(); })
            return w->DirectInput();
        else
            return true;
    }
    FieldBinding binding_;
};

} // namespace qz
