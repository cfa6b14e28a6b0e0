#pragma once
// The gift statistics ("客户礼品赠送统计报表窗口"): the gifts given to clients
// summed per gift name or per client, under the client's present region and a
// find condition; five fixed orders per view, the gift records behind a row,
// and a fixed report of each view with its Excel export.
#include "GiftReports.h"
#include "QZFieldDefinitions.h"
#include "StatSummary.h"
#include "TQZDForm.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class TFindFormDialog;
class TQZNDBGrid;
class TQZTreeView;
class TSelectClientGiftShowForm;
class TSelectEmployeeForm;

namespace qz::stats {

// The 21 find fields of the gift statistics; the client's contact, phone and
// address only where `contactCaptions` (in that order) give them a caption.
TFieldsDataArray giftFindFields(const GiftClientCaptions& captions, const QStringList& contactCaptions);
// The columns of the per-gift-name and the per-client grid.
TFieldsDataArray giftNameColumns();
TFieldsDataArray giftClientColumns(const GiftClientCaptions& captions);

// The two summaries: a row per gift name, a row per client.
TStatSummary::Statement giftNameStatement();
TStatSummary::Statement giftClientStatement();

// The five orders of each view, in the order the sort question offers them.
struct GiftOrders {
    QStringList captions;
    QStringList clauses; // " ORDER BY ..."
};
const GiftOrders& giftNameOrders();
const GiftOrders& giftClientOrders();

} // namespace qz::stats

class TCardGiftQueryForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TCardGiftQueryForm(QWidget* owner = nullptr);
    ~TCardGiftQueryForm() override;

    // The per-gift-name summary is the window's Query (grid DBGrid1).
    qz::stats::TStatSummary Summary;
    TQZTreeList& TreeList = Summary.TreeList;
    TQZTreeView* QZTreeView = TreeList.Tree;
    QLabel* QZ3DLabel1 = TreeList.Caption;
    TQZNDBGrid* DBGrid1 = TreeList.Grid;
    TFindFormDialog* FindFormDialog = TreeList.Find;
    // The per-client summary (grid DBGrid2).
    TQZQuery* QueryClient;
    TQZDataSource* DSClient;
    TQZNDBGrid* DBGrid2;
    QPushButton* SpeedButton4;  // "赠送明细资料"
    QRadioButton* RadioButton3; // "按礼品名称汇总"
    QRadioButton* RadioButton4; // "按客户名称汇总"

    qz::fielddefs::FieldDefinitions ClientDefinitions;
    qz::stats::GiftClientCaptions ClientCaptions;
    QStringList ContactCaptions; // CLIENT_RELATION_NAME, CLIENT_PHONE, CLIENT_ADD
    TFieldsDataArray FindFields, GiftColumns, ClientColumns;
    QString& FindCondition = TreeList.FindCondition;
    QString& RegionId = TreeList.NodeId;
    QString GiftOrder, ClientOrder; // " ORDER BY ..."; empty: none chosen
    // The condition each view's rows were read under (its key); none: to be read.
    qz::stats::Condition ClientCondition;
    std::optional<QString> GiftRanWith, ClientRanWith;

    std::unique_ptr<TSelectEmployeeForm> EmployeePicker;
    std::unique_ptr<TSelectClientGiftShowForm> GiftRecords;

    void FormCreate() override;
    void FormShow() override;
    bool ClientView() const;
    void BuildGiftSummaryQuery(); // the view shown
    void button_findClick();
    void button_printClick();
    void RadioButton3Click();
    void RadioButton4Click();
    void SpeedButton4Click();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);

private:
    void runGiftNames();
    void runClients();
    void askGiftOrder();
    void askClientOrder();
};
