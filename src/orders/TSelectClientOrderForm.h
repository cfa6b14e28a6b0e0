#pragma once
// The orders of one client ("产品销售订单显示窗口"), opened from the client list
// on its current client: the client's orders with the order list's rules,
// columns and commands, and steps through the list's clients. Its query is
// the order query the entry window adds, edits and saves orders through; a
// status change shows the client's stored balance in the client list's row.
#include "OrderHeaderColumns.h"
#include "OrderListCommands.h"
#include "OrderRules.h"
#include "QZFieldDefinitions.h"
#include "TQZAppPopForm.h"

#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class TFindFormDialog;
class TSelectClientRegionForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

class TSelectClientOrderForm;
namespace qz::orders {
// "收款记录" and "发货记录" on the current order, after the browse-right check:
// the windows of the receipts and the deliveries, connected by their own
// folders; empty until then.
extern std::function<void(TSelectClientOrderForm&)> ShowClientOrderReceipts;
extern std::function<void(TSelectClientOrderForm&)> ShowClientOrderDeliveryBills;
// The statement of the orders of the client :CLIENT, without find and order.
const QString& ClientOrderSelect();
} // namespace qz::orders

class TSelectClientOrderForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientOrderForm(QWidget* owner = nullptr);
    ~TSelectClientOrderForm() override;

    // ---- set by the opener (all the opener's; the window frees none)
    QPointer<TQZQuery> ClientData;          // the client list; its current row is the client shown
    qz::UpdateSql* ClientUpdateSql = nullptr; // the list's writer of CLIENT_OWE_MONEY
    QPointer<qz::DataSet> RegionQuery;
    QPointer<TQZQuery> ClientFieldQuery, DeliveryHeaderFieldQuery, DeliveryLineFieldQuery, ProductFieldQuery;
    TSelectEndproductEditForm* ProductPicker = nullptr;
    TSelectEndproductTypeForm* ProductTypePicker = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr; // made on first use when none is given
    TSelectClientRegionForm* RegionPicker = nullptr; // the client list has none: the entry window makes one

    // ---- components
    QFrame* Panel3;      // the label's panel
    QLabel* QZ3DLabel1;  // the client
    QLabel* PanelShow;   // "正在处理数据......" while the columns are rebuilt
    QPushButton *button_File, *Button_Pay, *Button_Out, *BitBtn1, *Button_Set;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;
    TFindFormDialog* FindFormDialog;
    TQZQuery *QyFieldNameMaster, *QyFieldNameDetail;

    // The order rules on Query: its writers (`whole` the normal one), inserts, edits, checks.
    qz::orders::OrderHeaderRules Rules;
    qz::UpdateSql& UpStatus = Rules.status;
    qz::UpdateSql& UpPayMoney = Rules.money;
    qz::orders::OrderSettings Settings; // numbering, decimals, tax rate: read at creation

    qz::fielddefs::FieldDefinitions HeaderDefinitions, ClientDefinitions;
    qz::orders::OrderHeaderColumns Built;
    TPrintFieldsArray& PrintFields = Built.listPrints;
    TPrintFieldsArray& MasterPrintFields = Built.masterPrints;
    QStringList& SortCaptions = Built.sortCaptions;
    QStringList& SortFields = Built.sortFields;
    QString FindCondition; // "(…)" or empty; kept across clients
    QString SortClause;    // chosen once for the window's life
    bool EntryOpen = false;

    void FormCreate() override;
    void FormShow() override;
    void OpenClientOrders();
    void PrepareListFields();
    void BuildFieldList();
    void button_addClick() override;
    void button_editClick() override;
    void DBGridDblClick() override;
    void button_deleteClick() override;
    void button_OkClick() override; // the status change
    void button_findClick();
    void Button_PrintClick();
    void button_FileClick();
    void Button_PayClick();
    void Button_OutClick();
    void BitBtn1Click();
    void Button_SetClick();
    void MoveClient(NavStep step);
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    TSelectEmployeeForm* employeePicker();

private:
    // The definitions read again, the fields arranged and the columns built, then the orders.
    void reloadList();
    void openEntry(QPushButton* opener);
    QString client(const char* column) const;
    std::unique_ptr<TSelectEmployeeForm> ownEmployeePicker_;
};
