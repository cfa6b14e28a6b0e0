#pragma once
// The company and its departments as one code tree: the root carries the
// company's own record, every other node is a department.
#include "TCodeTreeForm.h"

class QStackedWidget;

class TDeptForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TDeptForm(QWidget* owner = nullptr);

    QStackedWidget* Panels;        // the department panel (RecordPanel) and the company panel
    QWidget* CompanyPanel;
    TQZDBEdit *QZDBEdit_COMPANY_NAME; // the company name (the department name is NameEdit)
    bool CompanyMode = false;

    void FormCreate() override;
    void button_addClick() override;
    void button_editClick() override;
    void button_saveClick() override;
    void DSStateChange() override;
    void RefreshCompanyContacts();

protected:
    QString UsageRefusal(const QString& id) override;
    void NodeSelected() override;

private:
    void showPanelOfLevel();
    void companyRowKeys();
};
