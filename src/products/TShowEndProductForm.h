#pragma once
// The read-only product card for the product of a caller's current row,
// walking the caller's rows with its navigation buttons.
#include "TQZBasePopEditShowForm.h"

#include <QPointer>

class QLabel;

class TShowEndProductForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TShowEndProductForm(QWidget* owner = nullptr);

    QFrame* Panel4;
    QLabel* Label240;
    QPushButton *SpeedButton2, *SpeedButton1;
    TQZQuery* QyMaster;

    QPointer<TQZQuery> FieldDefinitions;
    QPointer<TQZQuery> SourceQuery;
    bool HideTypeTitle = false;

    void FormShow() override;
    void LoadProduct();
    void button1_firstClick() override;
    void button1_priorClick() override;
    void button1_nextClick() override;
    void button1_lastClick() override;
    void SpeedButton2Click();
    void SpeedButton1Click(); // the product's pictures, shown only
    void ShowCostPrice();

    QWidget* editor(const QString& name) const;
};
