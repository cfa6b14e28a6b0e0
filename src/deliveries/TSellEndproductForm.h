#pragma once
// The delivery list: delivery and return bills of every client, filtered by
// the client-region tree (the bill's own region) and the find dialog, their
// columns, find fields, sorts and prints from the delivery field definitions,
// coloured by status and bill type, approved and withdrawn through the one
// delivery posting. Its query is the bill query the entry window adds and
// saves bills through, with the bill rule set installed; its commands are
// the bill lists' (DeliveryListCommands.h).
#include "BillColumns.h"
#include "BillRules.h"
#include "DeliveryListCommands.h"
#include "QZFieldDefinitions.h"
#include "TQZBillListForm.h"

class QPushButton;
class QTreeWidgetItem;

class TSellEndproductForm : public TQZBillListForm {
    Q_OBJECT
public:
    explicit TSellEndproductForm(QWidget* owner = nullptr);
    ~TSellEndproductForm() override;

    // The bottom row, left to right: "发货产品明细资料", "相关电子文档资料",
    // "相关产品销售订单", "相关客户资料".
    QPushButton *SpeedButton2, *SpeedButton4, *SpeedButton5, *SpeedButton1;

    // The bill rules on Query: its writer (the base's UpdateSQL1 is not
    // used), the status writer of approvals, inserts, edits and checks.
    qz::deliveries::BillRules Rules;
    qz::UpdateSql& UpStatus = Rules.status;
    qz::deliveries::BillSettings Settings; // numbering, decimals, tax rate: read at creation

    // The definition rows, seeded at creation where a table was empty.
    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, OrderLineDefinitions, ClientDefinitions,
        ProductDefinitions;
    // The same tables as queries, for the entry window, the designers and the views.
    TQZQuery *QyFieldName, *QyFieldNameDetail, *QyFieldNameOrderDetail, *QyClientFieldName, *QyEndProductFieldName,
        *QyClientRegion;
    qz::deliveries::BillColumns Built;
    TFieldsDataArray Columns;                       // query, grid and find dialog
    TPrintFieldsArray& ListPrintFields = Built.listPrints;
    TPrintFieldsArray& BillPrintFields = Built.billPrints;
    QStringList& SortCaptions = Built.sortCaptions;
    QStringList& SortFields = Built.sortFields;

    QString& RegionId = TreeList.NodeId; // "G001" for the root and when nothing is selected
    QTreeWidgetItem*& SelectedRegionNode = TreeList.Node;
    QString& ListedRegionId = TreeList.OpenedId;
    QString& OrderBySql = TreeList.SortSql; // empty until chosen

    qz::deliveries::BillPickers Pickers; // kept for the window's life, made on first use
    bool OpeningBill = false;            // an entry window is open from a double click

    void FormCreate() override;
    void FormShow() override;
    // Lists the bills of the selected region under the find condition and the
    // sort order, unless the query holds that region's rows already.
    void RefreshList();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) override;
    // Add, edit, a double click and "发货产品明细资料" open the entry window on
    // the current bill, after their right; a new bill is begun inside it.
    // `opener` is off while it is open.
    void button_addClick() override;
    void button_editClick() override;
    void DBGrid1DblClick() override;
    void SpeedButton2Click();
    void OpenEntry(QAbstractButton* opener);
    void button_deleteClick() override;
    // Approval and its withdrawal on the current bill.
    void button_checkClick() override;
    void Button_OtherClick(); // move to another client region
    void button_printClick();
    void SpeedButton4Click(); // documents
    void SpeedButton1Click(); // client card
    void SpeedButton5Click(); // the bill's order
    void button_setupClick(); // field definitions
    // The columns, print fields and sort choices from the definitions.
    void SetupFixedColumns();
};
