#pragma once
// The read-only pick of one row of a query result, and the find dialogs'
// employee pick.
#include "QZDataSet.h"
#include "QZDataSource.h"

#include <QDialog>

#include <vector>

class QPushButton;
class TQZAppPopForm;
class TQZNDBGrid;

class TSelectForm : public QDialog {
    Q_OBJECT
public:
    enum { mrOk = 1, mrCancel = 2 };
    explicit TSelectForm(QWidget* parent = nullptr);
    ~TSelectForm() override;

    qz::Query* Query_Select;
    qz::DataSource* Source_Select;
    TQZNDBGrid* DBGrid;
    QPushButton* Button_OK;
    QPushButton* Button_Cancel;

    void FormShow();
    void reject() override { done(mrCancel); }

    // Display widths (characters) balanced to a total of about 102.
    static void BalanceWidths(std::vector<int>& widths);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The employee field of the find dialogs: shows the kept employee picker; on
// OK value := the employee's name and condition := the name with its quotes
// doubled followed by one quote (the dialog completes the condition). 0 always.
int PickEmployeeFindValue(TQZAppPopForm* picker, QString& value, QString& condition);
