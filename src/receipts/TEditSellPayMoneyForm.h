#pragma once
// The receipt editor: adds, edits, saves, approves and prints the receipts
// of its opener's receipt query on the receipt slot layout; the order a
// receipt pays brings its client, region and outstanding amount.
#include "QZSlotLayout.h"
#include "TPrintFields.h"
#include "TQZBasePopEditShowForm.h"

#include <QPointer>

class QLabel;
class TQZ3DLabel;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TEditSellPayMoneyForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditSellPayMoneyForm(QWidget* owner = nullptr);
    ~TEditSellPayMoneyForm() override;

    QFrame* Panel3;          // the header
    TQZ3DLabel* QZ3DLabel1;  // its text
    QWidget* FieldPanel;     // the slot layout
    QLabel* Panel4;          // the status panel
    QPushButton* Button_Type;   // "客户区域选择"
    QPushButton* Button_Client; // "客户订单选择" / "客户详细资料"

    // Set by the receipt list.
    qz::UpdateSql* ReceiptUpdate = nullptr;
    qz::UpdateSql* StatusUpdate = nullptr;
    TPrintFieldsArray PrintFields;
    QPointer<TQZQuery> FieldDefQuery;
    QPointer<TQZQuery> ClientFieldQuery;
    QPointer<TQZQuery> ClientRegionQuery;
    TSelectClientRegionForm* ClientRegionPicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    QString RegionId, RegionName;
    bool AutoReceiptId = false;
    bool AddMode = false;

    qz::slotlayout::SlotLayoutResult Layout; // what LoadFieldLayout placed

    void FormShow() override;
    void FormClose(CloseAction& action) override;
    void LoadFieldLayout();
    void Button_addClick() override;
    void button_saveClick() override;
    void button_cancelClick() override;
    void button_deleteClick() override;
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;
    void button_OkClick() override; // "审核[F3]"
    void Button_PrintClick();
    void Button_ClientClick();
    void Button_TypeClick();
    void DSStateChange();
    void ShowReceiptStatus();
    void ShowClientHeader();
    void PickReceiptEmployee();

    QWidget* editor(const QString& name) const;

private:
    bool hasRow() const;
    QString field(const char* name) const;
    void setField(const char* name, const QVariant& value);
    void putBackRules();
    void afterMove();

    QString shownRegion_, shownClientId_, shownClientName_;
    bool headerShown_ = false;
    // The query's own arrays while this window's are on it.
    TInsertDataArray* listInserts_ = nullptr;
    TCheckDataArray* listChecks_ = nullptr;
    bool rulesTaken_ = false;
};
