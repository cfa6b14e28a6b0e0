// The gift records view of the gift statistics.
#include "TSelectClientGiftShowForm.h"

#include "ClientColumns.h"
#include "GiftRecords.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "TQZNDBGrid.h"
#include "TShowClientForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Lists gift records for viewing only, using a statement supplied from outside. FormCreate sets up
// the columns and takes the editing rights away; LoadData then shows HeaderText and opens
// SelectSql with SelectParams, so these three have to be set before it is called. The remaining
// button opens the client card for the current row.
constexpr qz::TColor kNotGivenColour = 14483408; // $00DCFFD0

} // namespace

TSelectClientGiftShowForm::TSelectClientGiftShowForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectClientGiftShowForm"));
    setWindowTitle(QStringLiteral("礼品赠送明细显示窗口"));
    setFixedSize(790, 450);
    QZ3DLabel1 = new QLabel(Panel1);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    static_cast<QBoxLayout*>(Panel1->layout())->insertWidget(0, QZ3DLabel1);
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find, Button_Print, button_Ok})
        b->setVisible(false);
    SpeedButton1 = AddPanelButton(Panel2, QStringLiteral("SpeedButton1"), QStringLiteral("客户资料"));
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    // One colour is passed for both colour arguments, so they don't differ. In blue-green-red byte
    // order it is 220, 255, 208, a pale green.
    qz::clients::colourGiftRows(*DBGrid, *Query, [](const QString& s) { return s == qz::clients::kGiftNotGiven; },
                                kNotGivenColour, kNotGivenColour);
}

void TSelectClientGiftShowForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    // Cleared after the inherited FormCreate, so nothing set there can bring the rights back.
    Rights.Add = Rights.Edit = Rights.Delete = false; // a view
    using qz::clients::giftField;
    // The list order is the column order: status, number and date first, then the client, then the
    // other gift columns. Assigning here replaces an earlier list instead of adding to it.
    FieldsData = {giftField(QStringLiteral("STATUS")), giftField(QStringLiteral("GIFT_ID")), giftField(QStringLiteral("GIFT_DATE"))};
    // These two belong to the client, so their captions come from the client captions and not from
    // giftField.
    for (const char* c : {"CLIENT_ID", "CLIENT_NAME"})
        FieldsData.push_back(qz::fieldOf(QString::fromLatin1(c), gClientCaptions.value(QString::fromLatin1(c)), "C", true, false));
    for (const char* c : {"GIFT_NAME", "GIFT_PRICE", "GIFT_NUMBER", "GIFT_MONEY", "GIFT_INTEGRAL", "NOTE", "VERIFY_NAME",
                          "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE", "CLIENT_RECORD_ID"})
        FieldsData.push_back(giftField(QString::fromLatin1(c)));
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    DBGrid->LayoutFormName = QStringLiteral("SelectClientGiftShowForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_CLIENT_GIFT_TABLE");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
}

void TSelectClientGiftShowForm::LoadData()
{
    // Lets an opener load the data before the window has been shown, with the form's set-up done
    // first.
    EnsureCreated();
    QZ3DLabel1->setText(HeaderText);
    Query->CloseData();
    Query->setSql(SelectSql);
    // The whole parameter set is replaced after setSql, so the names in SelectParams must match
    // those in SelectSql.
    Query->params() = SelectParams;
    Query->OpenData();
}

void TSelectClientGiftShowForm::SpeedButton1Click()
{
    // The definitions are loaded at each click, so the card follows their current state.
    qz::clients::ShowGiftClientCard(this, SpeedButton1, *Query,
                                    qz::fielddefs::loadDefinitions(qz::Database::get(DbName()), qz::fielddefs::ClientKind().table),
                                    QStringLiteral("没有会员礼品赠送记录"));
}
