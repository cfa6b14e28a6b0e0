#pragma once
// The employee editor: edits and pages the staff list's query, its spare
// columns laid out from the employee field definitions.
#include "TQZBasePopEditShowForm.h"

class QLineEdit;
class TQZ3DLabel;
class TQZDBEdit;

class TEditEmployeeForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditEmployeeForm(QWidget* owner = nullptr);
    ~TEditEmployeeForm() override;

    // Set by the list before showing.
    QPointer<qz::DataSet> FieldDefQuery; // its open definition query
    QString DeptId;                      // COMPANY_ID of records added here
    QString DeptName;                    // that department's full path
    bool AddOnShow = false;
    bool EditOnShow = false;
    // The list query's own check array (shared, not a copy): a refused
    // number puts the cursor on this window's number editor.
    TCheckDataArray* CheckData = nullptr;

    TQZ3DLabel* Label_Head;
    QWidget* SlotPanel;
    TQZDBEdit* QZDBEdit_ORDER_ID;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(CloseAction& action) override;
    void Button_addClick() override;
    void button_editClick() override;
    void button_saveClick() override;
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;

    // Places the editors of the definition rows (once, on show).
    void LayoutEmployeeEditor();
    QLineEdit* NumberEditor() const;
    QLineEdit* NameEditor() const;

private:
    void showRecordPath();
    void focusNumber();
    void releaseNumberFocus();
    bool laidOut_ = false;
};
