#pragma once
// The record editor of a client's contacts or affairs: edits and pages the
// list's own query, its controls laid out from the module's definitions,
// dates and pick lists at hand, a value required in the first slot, and the
// status dialog on F3.
#include "TQZBasePopEditShowForm.h"

#include <array>

class QLabel;
class TQZ3DLabel;

namespace qz::clients {
struct SubRecordModule;
}

class TClientSubRecordEditForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    TClientSubRecordEditForm(const qz::clients::SubRecordModule& module, QWidget* owner = nullptr);

    const qz::clients::SubRecordModule& Module;

    // Set by the list before showing.
    QPointer<qz::DataSet> FieldDefQuery; // its open definition query, in slot order
    QString ClientId, ClientName;
    bool AddOnShow = false;
    bool EditOnShow = false;

    // What the layout placed: the control of slot 1 (empty when no row
    // claims it) and the typed or pick-list control of each slot 1-20.
    QWidget* FirstSlotControl = nullptr;
    std::array<QWidget*, 20> SlotTextControls{};

    TQZ3DLabel* Label24; // the client line
    QWidget* SlotPanel;  // the slots; the status strip along its bottom
    QLabel* Panel3;      // the record's status

    void FormCreate() override;
    void FormShow() override;
    void Button_addClick() override;
    void button_editClick() override;
    void button_saveClick() override;
    void button_cancelClick() override;
    void button_deleteClick() override;
    void button_OkClick() override; // the status, F3
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;

    // Lays the panel out from the definitions (once per show).
    void LayoutFieldControls();
    void RefreshStatusPanel();

private:
    void writeHeader();
    void focusRequired();
    void afterStep(); // after a step to another record
    // The control the save requires and focuses (slot 1's, else the lowest
    // placed one), and the caption of its slot.
    QWidget* requiredControl_ = nullptr;
    QString requiredCaption_;
};

class TEditClientTruckForm : public TClientSubRecordEditForm {
    Q_OBJECT
public:
    explicit TEditClientTruckForm(QWidget* owner = nullptr);
};

class TEditClientDemandForm : public TClientSubRecordEditForm {
    Q_OBJECT
public:
    explicit TEditClientDemandForm(QWidget* owner = nullptr);
};
