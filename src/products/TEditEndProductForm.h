#pragma once
// The product editor: one product of the product list's query, its panel laid
// out from the product field definitions, with the type choice and the checks
// before saving.
#include "TQZBasePopEditShowForm.h"

#include <QPointer>

class QLabel;
class TSelectEndproductTypeForm;

class TEditEndProductForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditEndProductForm(QWidget* owner = nullptr);

    QFrame* Panel4;
    QLabel* Label240; // the type's full name
    QPushButton* Button_Type;

    QPointer<TQZQuery> FieldDefinitions;
    QString LastTypeId = QStringLiteral("G001");
    TCheckDataArray* CheckRules = nullptr;
    TSelectEndproductTypeForm* TypePicker = nullptr;
    bool AddOnShow = false;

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
    void Button_TypeClick();
    void ShowCostPrice();
    void RefreshTypeLine();

    QWidget* editor(const QString& name) const;

private:
    QString fieldText(const char* column) const;
};
