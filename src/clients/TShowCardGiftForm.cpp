// The gifts of one client.
#include "TShowCardGiftForm.h"

#include "GiftEditPanel.h"
#include "GiftRecords.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "TQZNDBGrid.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

// Shows the gifts of one client and lets them be added, changed and given a new status in place.
// FormShow takes the client from the current row of ClientQuery and keeps its record id in
// clientRecordId_. That id both filters the list and is written into each inserted row, so what is
// added here belongs to the client shown. FormCreate must run before FormShow, which uses its
// column list and its AutoGiftId.
constexpr qz::TColor kOpenColour = 14744728;     // $00E0FC98
constexpr qz::TColor kOpenSelected = 1094713;    // $0010B439

} // namespace

TShowCardGiftForm::TShowCardGiftForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("ShowCardGiftForm"));
    setWindowTitle(QStringLiteral("客户礼品赠送管理窗口"));
    resize(800, 500);
    Panel = new GiftEditPanel(DS, true, Panel1);
    static_cast<QBoxLayout*>(Panel1->layout())->insertWidget(0, Panel);
    button_find->setVisible(false);
    Button_Print->setVisible(false);
    DS->Button_Find = nullptr;
    DS->Button_Print = nullptr;
    button_Ok->setText(QStringLiteral("审核"));
    DS->Button_Check = button_Ok;
    Query->SetTableName(qz::clients::kGiftTable);
    UpdateSQL1 = qz::clients::giftUpdate();
    Query->ActiveStatus = true; // only a gift not yet given may change
    // Runs at each insert and reads clientRecordId_ then, not now while it is still empty. Without
    // it a new row would lack its client and be missing from the next select.
    Query->AfterInsert = [this](qz::DataSet& d) {
        d.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->setAsString(clientRecordId_);
    };
    // Any status other than given counts as open, an empty one included.
    qz::clients::colourGiftRows(*DBGrid, *Query, [](const QString& s) { return s != qz::clients::kGiftGiven; }, kOpenColour,
                                kOpenSelected);
}

void TShowCardGiftForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    using qz::clients::giftField;
    FieldsData.clear();
    // The order matters twice: it is the order of the select list built in FormShow, and the
    // Required mark below counts on it.
    for (const char* c : {"STATUS", "GIFT_ID", "GIFT_DATE", "GIFT_NAME", "GIFT_PRICE", "GIFT_NUMBER", "GIFT_MONEY", "NOTE",
                          "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE",
                          "CLIENT_RECORD_ID"}) {
        FieldsData.push_back(giftField(QString::fromLatin1(c)));
        // Counted after the push: STATUS gives 1 and GIFT_MONEY 7, both required, while NOTE gives
        // 8 and is not. A column put in among the first seven pushes GIFT_MONEY out of the
        // required ones.
        FieldsData.back().Required = FieldsData.size() <= 7; // status to value
    }
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    CheckData = {qz::clients::giftIdCheck()};
    Query->SetCheckData(&CheckData);
    Query->TypedNumbers = {QStringLiteral("GIFT_ID")};
    ProgramGroupName = qz::clients::kGiftGroup;
    ProgramName = qz::clients::kGiftProgram;
    Query->SetStatusEditValue(qz::clients::kGiftNotGiven);
    // Kept in a member because FormShow chooses the insert rules by it.
    AutoGiftId = AutoIdEnabled(qz::clients::kGiftProgram);
    if (AutoGiftId) {
        Panel->SetNumberGenerated();
        Query->ActiveControl = QStringLiteral("QZDBComboEdit1");
    }
    DBGrid->LayoutFormName = QStringLiteral("ShowCardGiftForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_CLIENT_GIFT_TABLE");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
}

void TShowCardGiftForm::FormShow()
{
    TQZAppPopForm::FormShow();
    button_Ok->setEnabled(Rights.Verify);
    InsertData = qz::clients::giftInsertRules(AutoGiftId);
    Query->SetInsertData(&InsertData);
    EditData = qz::clients::giftEditRules();
    Query->SetEditData(&EditData);
    // Without an open, non-empty client list the three client texts are empty, and the select
    // still runs with an empty id.
    const bool hasClient = ClientQuery && ClientQuery->active() && !ClientQuery->isEmpty();
    auto client = [&](const char* column) {
        return hasClient ? ClientQuery->fieldByName(QString::fromLatin1(column))->asString() : QString();
    };
    // Must be set before the parameter is bound below and before a row is inserted.
    clientRecordId_ = client("CLIENT_RECORD_ID");
    Panel->SetClient(client("CLIENT_ID"), client("CLIENT_NAME"));
    Query->CloseData();
    // Every column of the client's gifts, in the grid's order.
    Query->setSql(QStringLiteral("SELECT ") + qz::clients::giftSelectList(FieldsData, [](const QString& c) { return c; })
                  + QStringLiteral(" FROM QZ_CLIENT_GIFT_TABLE WHERE CLIENT_RECORD_ID = :ID ORDER BY GIFT_DATE,GIFT_ID"));
    Query->setParam(QStringLiteral("ID"), clientRecordId_);
    Query->OpenData();
}

void TShowCardGiftForm::button_saveClick()
{
    Panel2->setFocus(); // the box being left writes its text first
    // When the quantity is refused the base save is not reached, so nothing is written.
    if (Panel->QuantityAccepted())
        TQZAppPopForm::button_saveClick();
}

void TShowCardGiftForm::button_OkClick()
{
    // The status goes through the full-row writer of this window.
    qz::clients::ChangeGiftStatus(*Query, nullptr, nullptr, this);
}
