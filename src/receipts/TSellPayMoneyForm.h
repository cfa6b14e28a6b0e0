#pragma once
// The receipt list ("产品销售收款管理窗口"): the receipts of every client,
// filtered by the client-region tree (the receipt's own region) and the find
// dialog, their columns, find fields, sorts and prints from the receipt
// definitions, tinted by status, refunds in red. Its query is the receipt
// query the entry window adds, edits, saves and deletes receipts through,
// with the receipt rules installed.
#include "QZFieldDefinitions.h"
#include "ReceiptColumns.h"
#include "ReceiptRules.h"
#include "TQZBillListForm.h"

#include <memory>

class QLabel;
class QPushButton;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TSellPayMoneyForm : public TQZBillListForm {
    Q_OBJECT
public:
    explicit TSellPayMoneyForm(QWidget* owner = nullptr);
    ~TSellPayMoneyForm() override;

    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton4; // client, order, documents
    QLabel* PanelShow;         // "正在处理数据......" while the columns are rebuilt

    // The receipt rules on Query: its writers (`whole` the normal one), inserts, edits, checks.
    qz::receipts::ReceiptRules Rules;
    qz::UpdateSql& UpStatus = Rules.status;
    bool& AutoReceiptId = Rules.autoNumber;

    // The definition queries the entry window and the side windows receive, and the region look-up.
    TQZQuery *QyFieldName, *QyClientFieldName, *QyClientRegion, *QyEndProductFieldName;
    qz::fielddefs::FieldDefinitions ReceiptDefinitions, ClientDefinitions;
    qz::receipts::ReceiptColumns Built;
    TPrintFieldsArray& ListPrintFields = Built.listPrints;
    QStringList& SortCaptions = Built.sortCaptions;
    QStringList& SortFields = Built.sortFields;

    QString& RegionId = TreeList.NodeId; // "G001" for the root and when nothing is selected
    QString& ListedRegionId = TreeList.OpenedId;
    QString& OrderBySql = TreeList.SortSql;
    int PriceDecimals = 2;
    QString PriceRoundMode;
    bool EntryOpen = false;

    // Kept for the window's life and handed to the windows opened from here.
    std::unique_ptr<TSelectClientRegionForm> ClientRegionPicker;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;

    void FormCreate() override;
    void FormShow() override;
    // The columns, print fields and sort choices from the definitions.
    void SetupFixedColumns();
    void RefreshList();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) override;

    // The entry window on the current receipt (add, edit, double click).
    void OpenEntry(bool adding, QAbstractButton* opener);
    void button_addClick() override;
    void button_editClick() override;
    void DBGrid1DblClick() override;
    void button_checkClick() override;
    void button_deleteClick() override;
    void Button_OtherClick(); // move to another region
    void button_setupClick();
    void button_printClick();
    void SpeedButton1Click(); // client card
    void SpeedButton2Click(); // order view
    void SpeedButton4Click(); // documents

private:
    TSelectClientRegionForm& regionPicker();
    TSelectEmployeeForm& employeePicker();
};
