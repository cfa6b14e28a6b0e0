#pragma once
// The product-type code tree with the tax rate and client-kind discounts of
// top-level types, the two pricing switches and the move of a type's products.
#include "TCodeTreeForm.h"

class QCheckBox;
class QLineEdit;
class TQZDBComboEdit;
class TQZNDBGrid;
class TQZPageControl;
class TQZThread;

class TEndproductTypeForm : public TCodeTreeForm {
    Q_OBJECT
public:
    explicit TEndproductTypeForm(QWidget* owner = nullptr);

    TQZPageControl* QZPageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    TQZQuery* QyEndproductTaxRate;
    TQZDataSource* DSTax;
    TQZQuery* QyClient;
    TQZDataSource* DSClient;
    TQZNDBGrid* DBGridClient;
    QLineEdit *TaxTypeName, *DiscountTypeName; // the level-1 ancestor shown beside each rate page
    TQZDBEdit *QZDBEdit_ENDPRODUCT_TAX_RATE, *QZDBEdit_CLIENT_KICKBACK_RATE;
    TQZDBComboEdit* QZDBComboEdit1; // the client kind of a discount row
    QCheckBox *CheckBox2, *CheckBox3;

    void FormCreate() override;
    void FormShow() override;
    void QZPageControl1Change();
    void button_addClick() override;
    void button_editClick() override;
    void button_deleteClick() override;
    void button_saveClick() override;
    void DSStateChange() override;
    void QueryBeforeDelete();
    void PickClientKindForDiscount();
    void CheckBox2Click();
    void CheckBox3Click();
    void Button_OtherClick();

    void LoadTaxRow();
    void LoadDiscountRows();
    // The move of every product row of one type to another, in one transaction;
    // the failing step's message, or empty when all were written. It edits
    // rows: refused without the edit right of `rights`.
    static QString MoveType(const TRightFlags& rights, const QString& source, const QString& target, TQZThread* progress);

protected:
    QString UsageRefusal(const QString& id) override;
    void NodeSelected() override;

private:
    bool onTypePage() const;
    // The pricing switches are for administrators: others are refused and the box shows `stored` again.
    bool switchAllowed(QCheckBox* box, bool stored);
    TQZQuery* pageQuery() const;
    void loadRateRows(TQZQuery& query, QLineEdit& label);
    TFieldsDataArray taxFields_, discountFields_;
    TCheckDataArray discountChecks_;
    TInsertDataArray rateInsert_;
    TEditDataArray rateEdit_;
    qz::UpdateSql taxUpdate_, discountUpdate_;
};
