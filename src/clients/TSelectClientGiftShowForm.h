#pragma once
// The read-only gift rows behind one row of the gift statistics: the caller
// gives the header and the statement with its bound values; the window shows
// and sums the rows and opens the client card of one.
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "TQZAppPopForm.h"

class QLabel;
class QPushButton;
class TSelectEmployeeForm;

class TSelectClientGiftShowForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientGiftShowForm(QWidget* owner = nullptr);

    QLabel* QZ3DLabel1;
    QPushButton* SpeedButton1; // "客户资料"

    // Set by the caller before LoadData.
    QString HeaderText;
    QString SelectSql;
    qz::Params SelectParams;
    QString ConditionText;                       // accepted, not used
    TSelectEmployeeForm* EmployeePicker = nullptr; // accepted, not used

    void FormCreate() override;
    void LoadData();
    void SpeedButton1Click();
};
