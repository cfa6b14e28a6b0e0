#pragma once
// The read-only client card: one client by its record id, laid out by the
// client field definitions like the editor, nothing editable.
#include "ClientFieldLayout.h"
#include "QZFieldDefinitions.h"
#include "TQZBasePopEditShowForm.h"

class QAbstractButton;
class QLabel;

class TShowClientForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TShowClientForm(QWidget* owner = nullptr);

    TQZQuery* QyMaster;
    QWidget* Panel4;
    QLabel* Label24;
    QWidget* FieldPanel;
    QLabel* Panel3;

    // Set by the opener.
    QString ClientRecordId;
    qz::fielddefs::FieldDefinitions FieldDefinitions;

    void FormShow() override;
    QWidget* editor(const QString& name) const;

private:
    qz::ClientPanel panel_;
};

// Shows the card of one client modally, `button` disabled while it is open.
void ShowClientCard(QWidget* owner, QAbstractButton* button, const QString& clientRecordId,
                    const qz::fielddefs::FieldDefinitions& definitions);
