#pragma once
// The delivery and return bills of one owner ("产品销售订单发货单显示窗口"):
// of the client the client list stands on (TSelectClientSellForm), or of the
// order an order window stands on (TSelectClientOrderSellForm). One window,
// the owner kind its parameter: the bill filter, the heading, the hidden
// client columns, the print index, the status writer, "设置" and the mode of
// the entry window follow the kind. Its query is the bill query the entry
// window adds and saves bills through, with the bill rules installed; the
// four steps move the opener's cursor and list that owner's bills under the
// same find and sort.
#include "BillColumns.h"
#include "BillRules.h"
#include "DeliveryListCommands.h"
#include "QZFieldDefinitions.h"
#include "TQZAppPopForm.h"

#include <QPointer>

#include <memory>

class QLabel;
class TFindFormDialog;

namespace qz::deliveries {
enum class SellOwner { Client, Order };
// The bill-column variant of an owner kind: the client columns searched
// through hidden entries over the client table, the bills counted under the
// bill type; a client's bills hide every client column behind the number
// (20 wide), an order's only the client's number and name behind the date
// (30 wide), without making the number's caption program-wide.
BillColumnOptions ownerColumnOptions(SellOwner kind, bool financial);
} // namespace qz::deliveries

class TSelectClientSellForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientSellForm(QWidget* owner = nullptr, qz::deliveries::SellOwner kind = qz::deliveries::SellOwner::Client);
    ~TSelectClientSellForm() override;

    const qz::deliveries::SellOwner OwnerKind;

    // ---- set by the opener (all the opener's; the window frees none of them)
    QPointer<qz::DataSet> ClientDataSet;       // the owner rows, standing on the owner shown
    QPointer<TQZQuery> ClientFieldQuery;       // SYS_CLIENT_FIELD_TABLE; the window reads its own without
    QPointer<qz::DataSet> ClientRegionQuery;   // the regions; the window reads its own without
    QPointer<TQZQuery> ProductFieldQuery;      // SYS_ENDPRODUCT_FIELD_TABLE
    qz::UpdateSql* ClientMoneyUpdate = nullptr; // handed on to the entry window, which does not use it
    // Pickers the opener keeps; any left empty is made here on first use and
    // kept for the visit.
    qz::deliveries::BillPickers Pickers;
    TSelectEmployeeForm*& EmployeePicker = Pickers.employee;
    TSelectEndproductTypeForm*& ProductTypePicker = Pickers.productType;
    TSelectEndproductEditForm*& ProductPicker = Pickers.product;
    TSelectClientRegionForm*& ClientRegionPicker = Pickers.region;

    // ---- components
    QFrame* Panel3;     // the heading's panel
    QLabel* QZ3DLabel1; // the owner
    QLabel* PanelShow;  // "正在处理数据......" while the columns are rebuilt
    QPushButton *button_File, *Button_Order, *Button_Set;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;
    TFindFormDialog* FindFormDialog;
    TQZQuery *QyFieldNameMaster, *QyFieldNameDetail, *QyFieldNameOrderDetail;

    // The bill rules on Query: the whole-row writer, the status writer of
    // approvals, inserts, edits, checks and the delete with its dependents.
    qz::deliveries::BillRules Rules;
    qz::UpdateSql& UpStatus = Rules.status;
    qz::deliveries::BillSettings Settings; // numbering, decimals, tax rate: read at creation
    bool& AutoBillId = Settings.autoNumber;

    qz::fielddefs::FieldDefinitions HeaderDefinitions, LineDefinitions, ClientDefinitions;
    qz::deliveries::BillColumns Built;
    TPrintFieldsArray& ListPrintFields = Built.listPrints;
    TPrintFieldsArray& BillPrintFields = Built.billPrints;
    QStringList& SortCaptions = Built.sortCaptions;
    QStringList& SortFields = Built.sortFields;
    QString FindCondition; // "(…)" or empty; kept across owners
    QString& OrderBySql = OrderSql; // chosen once for the window's life
    bool OpeningBill = false;

    void FormCreate() override;
    void FormShow() override;
    // The heading, then the owner's bills under the find and the sort.
    void LoadBills();
    // The columns, prints and sort keys from the definitions as they are now.
    void SetupColumns();
    void button_addClick() override;
    void button_editClick() override;
    void DBGridDblClick() override;
    void button_deleteClick() override;
    void button_OkClick() override; // "审核"
    void button_findClick();
    void Button_PrintClick();
    void button_FileClick();
    void Button_OrderClick();
    void Button_SetClick();
    void MoveOwner(NavStep step);
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);

    // A column of the owner row; an order row that lacks the client's columns
    // (the commission list's) is read again by its ORDER_RECORD_ID.
    QString OwnerValue(const QString& column) const;

protected:
    enum class EntryMode { Client, Order };
    void OpenEntry(QPushButton* opener, EntryMode mode);
    // The definition and region queries the opener did not give, read here.
    void ensureQueries();
    void updateButtons();

    std::unique_ptr<TQZQuery> ownClientFields_, ownProductFields_, ownRegions_;
};

// The bills of one order: the owner-scoped window configured for orders.
class TSelectClientOrderSellForm : public TSelectClientSellForm {
    Q_OBJECT
public:
    explicit TSelectClientOrderSellForm(QWidget* owner = nullptr);

    QPointer<qz::DataSet>& OrderDataSet = ClientDataSet;
    qz::UpdateSql*& OrderMoneyUpdate = ClientMoneyUpdate;
};
