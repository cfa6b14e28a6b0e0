#pragma once
// The order list ("产品销售订单管理窗口"): the orders of every client, filtered by
// the client-region tree and the find dialog, their columns, find fields,
// sorts and prints from the order header definitions, coloured by status.
// Its query is the order query the entry window adds, edits, saves and
// deletes orders through, with the order rules installed.
#include "OrderFieldDefaults.h"
#include "OrderHeaderColumns.h"
#include "OrderListCommands.h"
#include "OrderRules.h"
#include "QZFieldDefinitions.h"
#include "TQZBillListForm.h"

#include <functional>
#include <memory>

class QPushButton;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

namespace qz::orders {
// Seeds the delivery header and line definitions where empty, the lines
// with the given set (the deliveries' own module, which connects it).
extern std::function<void(Database&, DeliveryLineDefaults)> SeedDeliveryDefinitions;
// The list's statement without conditions and order: the orders (A) whose
// client (B) exists, with the region name looked up by the order's region.
const QString& OrderListSelect();
// What every list of orders reads of an order (A) and its client (B), up to
// the region name: "SELECT A.*,B.CLIENT_ID,...,B.CLIENT_ADD,".
const QString& OrderClientColumns();
} // namespace qz::orders

class TSellOrderEndproductForm;
namespace qz::orders {
// "订单发货记录" and "订单收款记录" on the list's current order, after its
// browse-right check: the windows of the deliveries and the receipts,
// connected by their own folders; empty until then.
extern std::function<void(TSellOrderEndproductForm&)> ShowOrderDeliveryBills;
extern std::function<void(TSellOrderEndproductForm&)> ShowOrderReceipts;
} // namespace qz::orders

class TSellOrderEndproductForm : public TQZBillListForm {
    Q_OBJECT
public:
    explicit TSellOrderEndproductForm(QWidget* owner = nullptr);
    ~TSellOrderEndproductForm() override;

    QPushButton *SpeedButton2, *SpeedButton4, *SpeedButton1, *SpeedButton5, *SpeedButton6, *SpeedButton8;

    // The order rules on Query: its writers (`whole` the normal one), inserts, edits, checks.
    qz::orders::OrderHeaderRules Rules;
    qz::UpdateSql& UpStatus = Rules.status;
    qz::UpdateSql& UpMoney = Rules.money;
    qz::orders::OrderSettings Settings; // numbering, decimals, tax rate: read at creation

    // The definition queries the entry window receives, and the region look-up.
    TQZQuery *QyFieldName, *QyFieldNameDetail, *QyClientFieldName, *QyFieldNameSellMaster, *QyFieldNameSellDetail,
        *QyEndProductFieldName, *QyClientRegion;
    qz::fielddefs::FieldDefinitions HeaderDefinitions, ClientDefinitions;
    qz::orders::OrderHeaderColumns Built;
    TPrintFieldsArray& MasterPrintFields = Built.masterPrints;
    TPrintFieldsArray& ListPrintFields = Built.listPrints;
    QStringList& SortCaptions = Built.sortCaptions;
    QStringList& SortFields = Built.sortFields;

    QString& RegionCode = TreeList.NodeId; // "G001" for the root and when nothing is selected
    QString& LoadedRegionCode = TreeList.OpenedId;
    QString& SortClause = TreeList.SortSql;
    bool EntryOpen = false;

    // Kept for the window's life and handed to the windows opened from here.
    std::unique_ptr<TSelectClientRegionForm> RegionPicker;
    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;
    std::unique_ptr<TSelectEndproductEditForm> ProductPicker;
    std::unique_ptr<TSelectEndproductTypeForm> ProductTypePicker;

    void FormCreate() override;
    // The orders of the selected region under the find condition, sorted.
    void OpenOrders();
    // The columns, print fields and sort choices from the header definitions.
    void BuildFieldList();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName) override;

    // The entry window on the current order (add, edit, double click, "订单产品明细资料").
    void OpenEntry(QAbstractButton* opener);
    void button_addClick() override;
    void button_editClick() override;
    void button_deleteClick() override;
    void button_checkClick() override;
    void Button_OtherClick(); // move to another region
    void button_setupClick(); // field setup
    void button_printClick();
    void DBGrid1DblClick() override;
    void SpeedButton1Click(); // client card
    void SpeedButton4Click(); // documents
    void SpeedButton5Click(); // deliveries
    void SpeedButton6Click(); // receipts
    void SpeedButton8Click(); // commission
};
