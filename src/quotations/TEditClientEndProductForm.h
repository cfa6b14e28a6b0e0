#pragma once
// The quotation editor: one quotation of the quotation list's query at a
// time, its panel laid out from the quotation field definitions, with the
// client pick, the field pickers, the client title line, the checks before
// a save and the list's print.
#include "QZFieldDefinitions.h"
#include "TQZBasePopEditShowForm.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductTypeForm;

class TEditClientEndProductForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditClientEndProductForm(QWidget* owner = nullptr);
    ~TEditClientEndProductForm() override;

    QFrame* Panel4;      // the title strip
    QLabel* Label240;    // the client title line
    QPushButton* Button_Client;

    // Set by the list.
    QPointer<TQZQuery> QuoteFieldQuery;
    qz::fielddefs::FieldDefinitions ClientDefinitions;
    TSelectClientRegionForm* RegionPicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    TSelectEndproductTypeForm* TypePicker = nullptr;
    TCheckDataArray* CheckRules = nullptr; // the list query's own
    bool AddOnShow = false;
    bool EditOnShow = false;
    // The list's print over the quotations edited here (print button and F11).
    std::function<void()> Print;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(CloseAction& action) override;
    void Button_addClick() override;
    void button_editClick() override;
    void button_deleteClick() override;
    void button_saveClick() override;
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;
    void Button_ClientClick();
    void RefreshClientTitle();

    QWidget* editor(const QString& name) const;

private:
    TSelectEndproductTypeForm& typePicker();
    std::unique_ptr<TSelectEndproductTypeForm> ownTypePicker_;
};
