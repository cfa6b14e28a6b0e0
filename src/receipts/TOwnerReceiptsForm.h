#pragma once
// The receipts of one owner in one window: the list and the editor of the
// receipts of one order (TSelectClientBillSellMneyEditForm) or of one client
// (TSelectClientSellMneyEditForm). One implementation, the owner kind its
// parameter: a header strip naming the owner, the receipt slot panel, the
// grid, the receipt commands, approval through the receipt posting, the
// documents, print, find, field setup, and steps through the opener's owners.
#include "QZFieldDefinitions.h"
#include "QZSlotLayout.h"
#include "TPrintFields.h"
#include "ReceiptFieldLayout.h"
#include "ReceiptRules.h"
#include "TQZAppPopForm.h"

#include <QPointer>

#include <functional>

class QLabel;
class TFindFormDialog;
class TSelectEmployeeForm;

class TOwnerReceiptsForm : public TQZAppPopForm {
    Q_OBJECT
public:
    using ReceiptOwner = qz::receipts::ReceiptOwner;

    // ---- set by the opener before the window is shown (all the opener's)
    // The order's window: the opener's orders on the order (required) and,
    // when it has one, its client query on the order's client; the client's
    // window: the client list on the client (required).
    QPointer<qz::DataSet> OrderDataSet;
    QPointer<qz::DataSet> ClientDataSet;
    QPointer<TQZQuery> ClientFieldQuery, ProductFieldQuery, ClientRegionQuery;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    // Rights: read again for "产品销售收款管理" when shown.

    // ---- components
    QFrame* Panel3;                 // the header strip
    QLabel *Label_OwnerCaption, *Label_Owner, *Label_ClientCaption, *Label_Client;
    QLabel *Label_Total, *Label_Paid, *Label_Owe; // the order's money (order window)
    QWidget* FieldPanel;            // the slot panel
    QLabel* PanelShow;              // "正在处理数据......" while the definitions change
    QPushButton *button_File, *Button_Set, *SpeedButton2;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;
    TFindFormDialog* FindFormDialog;
    TQZQuery* QyFieldName;          // the receipt definitions

    qz::receipts::ReceiptRules Rules;
    qz::UpdateSql& UpStatus = Rules.status;
    bool AutoReceiptId = false;
    QString FindCondition; // "(…)" or empty; kept across owners
    QString OrderBySql;    // chosen at the first query, kept for the window's life
    QStringList SortCaptions, SortFields;
    TPrintFieldsArray PrintFields;
    qz::slotlayout::SlotLayoutResult Layout;

    const ReceiptOwner Owner;

    void FormCreate() override;
    void FormShow() override;
    void button_addClick() override;
    void button_saveClick() override;
    void button_deleteClick() override;
    void button_OkClick() override; // "审核[F3]"
    void button_findClick();
    void Button_PrintClick();
    void button_FileClick();
    void Button_SetClick();
    void SpeedButton2Click();
    void MoveOwner(NavStep step);
    void DSStateChange();
    void OpenReceipts(); // header and receipts of the current owner
    void ShowHeader();
    void LoadFieldLayout();
    void ResetFieldLayout();
    void PickReceiptEmployee();
    void PickOrder();    // the client's window: an unpaid order of the client into the receipt
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);

    QWidget* editor(const QString& name) const;
    // The order's header values as shown: number, client, total, paid, outstanding.
    QStringList HeaderTexts() const;

protected:
    TOwnerReceiptsForm(ReceiptOwner owner, QWidget* parent);

private:
    struct OrderRow {
        QString recordId, number, client, clientName, region;
        double total = 0, paid = 0, owed = 0;
    };
    // The current order of the opener; a row lacking the money or client
    // columns is read again by its ORDER_RECORD_ID.
    OrderRow currentOrder() const;
    void showHeader(const OrderRow* order); // the order's labels when there is one, else the client's
    QString ownerText(const qz::DataSet* rows, const char* column) const;
    void setField(const char* name, const QVariant& value);
    void rebuild();
    void buildColumns();
    qz::DataSet* ownerRows() const;
};

// "产品销售订单收款资料录入编辑窗口": the receipts of the order OrderDataSet stands on.
class TSelectClientBillSellMneyEditForm : public TOwnerReceiptsForm {
    Q_OBJECT
public:
    explicit TSelectClientBillSellMneyEditForm(QWidget* parent = nullptr) : TOwnerReceiptsForm(ReceiptOwner::Order, parent) {}
};

// "产品销售收款资料录入编辑窗口": the receipts of the client ClientDataSet stands on.
class TSelectClientSellMneyEditForm : public TOwnerReceiptsForm {
    Q_OBJECT
public:
    explicit TSelectClientSellMneyEditForm(QWidget* parent = nullptr) : TOwnerReceiptsForm(ReceiptOwner::Client, parent) {}
};
