// The gift entry editor.
#include "TSelectClientGiftShowEditForm.h"

#include "ClientColumns.h"
#include "GiftEditPanel.h"
#include "GiftRecords.h"
#include "QZFun.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TSelectClientForm.h"
#include "TShowClientForm.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <memory>

namespace {

// The client columns a gift row carries from its client.
const QStringList& clientColumns()
{
    // Each name must exist both in the gift rows and in the client picker's query, because
    // Button_ClientClick copies column by column under the same name. The list is built once, and
    // Button_addClick relies on its fixed order.
    static const QStringList columns = {QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("CLIENT_ID"),
                                        QStringLiteral("CLIENT_NAME"), QStringLiteral("CLIENT_RELATION_NAME"),
                                        QStringLiteral("CLIENT_PHONE"), QStringLiteral("CLIENT_ADD"),
                                        QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("CLIENT_REGION_NAME")};
    return columns;
}

} // namespace

// Builds the entry panel, the status strip and the client button. The client shown in the panel
// and the strip's text are set by hand, so each path that moves to another row has to refresh
// them.
TSelectClientGiftShowEditForm::TSelectClientGiftShowEditForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("SelectClientGiftShowEditForm"));
    setWindowTitle(QStringLiteral("客户礼品赠送资料编辑显示窗口"));
    Panel = new GiftEditPanel(DS, false, Panel1);
    Panel1->layout()->addWidget(Panel);
    Panel3 = new QLabel(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setFixedHeight(24);
    Panel1->layout()->addWidget(Panel3);
    Button_Print->setVisible(false);
    DS->Button_Print = nullptr;
    // The OK button serves as the status button here: the data source gets it as its check button,
    // and button_OkClick changes the status instead of closing with a result.
    button_Ok->setText(QStringLiteral("审核[F3]"));
    DS->Button_Check = button_Ok;
    Button_Client = AddPanelButton(Panel2, QStringLiteral("Button_Client"), QStringLiteral("客户资料"), true, 1);
    OnClick(Button_Client, [this] { Button_ClientClick(); });
    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
}

// The tests run from left to right, so a missing or closed dataset is never asked for its rows.
bool TSelectClientGiftShowEditForm::hasRow() const
{
    return EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty();
}

void TSelectClientGiftShowEditForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    ShowClient();
    ShowGiftStatus();
    // Called directly because no state change has to occur on opening; without it the client
    // button would keep its first caption.
    DSStateChange();
    // Comes last, since adding takes its client from the row that is current at this point.
    if (AddOnShow)
        Button_addClick();
}

// Without a row both values are empty, which clears the previous client from the panel.
void TSelectClientGiftShowEditForm::ShowClient()
{
    auto value = [this](const char* column) {
        return hasRow() ? EditDataSet->fieldByName(QString::fromLatin1(column))->asString() : QString();
    };
    Panel->SetClient(value("CLIENT_ID"), value("CLIENT_NAME"));
}

void TSelectClientGiftShowEditForm::ShowGiftStatus()
{
    const QString status = hasRow() ? EditDataSet->fieldByName(QStringLiteral("STATUS"))->asString() : QString();
    Panel3->setText(status);
    // An empty style sheet takes the red away again when the next row has another status.
    Panel3->setStyleSheet(status == qz::clients::kGiftNotGiven ? QStringLiteral("background: red") : QString());
}

void TSelectClientGiftShowEditForm::DSStateChange()
{
    ShowGiftStatus();
    // The caption follows the same test as Button_ClientClick: picking a client while editing,
    // showing the client's card otherwise.
    const bool editing = EditDataSet && EditDataSet->editing();
    Button_Client->setText(editing ? QStringLiteral("客户选择") : QStringLiteral("客户资料"));
}

void TSelectClientGiftShowEditForm::Button_addClick()
{
    // A new gift starts for the client of the row that was current.
    QStringList client;
    // Read before the inherited add, because afterwards the current row is the new one. With no
    // row the values are empty, and the save then asks for a client.
    for (const QString& c : clientColumns())
        client << (hasRow() ? EditDataSet->fieldByName(c)->asString() : QString());
    if (GiftUpdate && EditDataSet)
        EditDataSet->setUpdateObject(GiftUpdate);
    TQZBasePopEditShowForm::Button_addClick();
    // The inherited add may end without starting an edit; writing fields then would touch no new
    // row.
    if (!EditDataSet || !EditDataSet->editing())
        return;
    // Values and columns are paired by index, in the order in which they were read above.
    for (int i = 0; i < clientColumns().size(); ++i)
        EditDataSet->fieldByName(clientColumns()[i])->setAsString(client[i]);
    ShowClient();
    ShowGiftStatus();
    // With automatic numbers the number box needs no typing, so the focus goes on to the date.
    if (AutoGiftId)
        Panel->QZDBComboEdit1->setFocus();
    else
        Panel->QZDBEdit1->setFocus();
}

void TSelectClientGiftShowEditForm::button_saveClick()
{
    if (!EditDataSet || !EditDataSet->editing())
        return;
    Panel2->setFocus(); // the box being left writes its text first
    // The number's caption is read from its label, so the message names the box as the user sees
    // it. A text of blanks alone counts as missing, and the check stops at the first such box.
    const std::pair<QLineEdit*, QString> required[] = {{Panel->QZDBEdit1, Panel->Label1->text()},
                                                       {Panel->QZDBComboEdit1, QStringLiteral("赠送日期")}};
    for (const auto& [box, caption] : required) {
        if (box->text().trimmed().isEmpty()) {
            ShowPromptFor(this, QStringLiteral("必须输入") + caption);
            box->setFocus();
            return;
        }
    }
    // The client is tested in the row itself, as it is chosen through a button and not typed into
    // a box.
    if (EditDataSet->fieldByName(QStringLiteral("CLIENT_ID"))->asString().isEmpty()) {
        ShowPromptFor(this, QStringLiteral("必须选择一个客户"));
        return;
    }
    if (!Panel->QuantityAccepted())
        return;
    if (GiftUpdate)
        EditDataSet->setUpdateObject(GiftUpdate);
    TQZBasePopEditShowForm::button_saveClick();
}

void TSelectClientGiftShowEditForm::button_deleteClick()
{
    // Set up before the delete so that it runs on leaving the method, even by an exception, and
    // shows whichever row is current then.
    qz::clients::Finally refresh([this] { afterMove(); });
    if (GiftUpdate && EditDataSet)
        EditDataSet->setUpdateObject(GiftUpdate);
    TQZBasePopEditShowForm::button_deleteClick();
}

void TSelectClientGiftShowEditForm::button_cancelClick()
{
    TQZBasePopEditShowForm::button_cancelClick();
    ShowGiftStatus();
}

void TSelectClientGiftShowEditForm::afterMove()
{
    ShowClient();
    ShowGiftStatus();
}

void TSelectClientGiftShowEditForm::button1_firstClick()
{
    // The move comes first, as afterMove reads the current row; the other way round, the row being
    // left would be shown. The three other paging methods keep the same order.
    TQZBasePopEditShowForm::button1_firstClick();
    afterMove();
}

void TSelectClientGiftShowEditForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    afterMove();
}

void TSelectClientGiftShowEditForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    afterMove();
}

void TSelectClientGiftShowEditForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    afterMove();
}

void TSelectClientGiftShowEditForm::button_OkClick()
{
    if (!hasRow())
        return;
    // The strip is refreshed however the status change ends.
    qz::clients::Finally refresh([this] { ShowGiftStatus(); });
    qz::clients::ChangeGiftStatus(*EditDataSet, StatusUpdate, GiftUpdate, this);
}

void TSelectClientGiftShowEditForm::Button_ClientClick()
{
    if (EditDataSet && EditDataSet->editing()) {
        // Disabled while the picker is open, so a second click can't open another; the guard
        // enables it again on each way out, including the early return.
        Button_Client->setEnabled(false);
        qz::clients::Finally enable([this] { Button_Client->setEnabled(true); });
        std::unique_ptr<TSelectClientForm> picker(TQZForm::Create<TSelectClientForm>());
        picker->RegionPicker = RegionPicker;
        picker->EmployeePicker = EmployeePicker;
        // A closed picker without OK, or one without a row, leaves the gift's client as it was.
        if (qz::ui::execModal(*picker) != TQZForm::mrOk || !picker->Query->active() || picker->Query->isEmpty())
            return;
        // Copied while the picker still exists: its query goes away with it at the end of this
        // block.
        for (const QString& column : clientColumns())
            EditDataSet->fieldByName(column)->setAsString(picker->Query->fieldByName(column)->asString());
        ShowClient();
        return;
    }
    if (EditDataSet)
        qz::clients::ShowGiftClientCard(this, Button_Client, *EditDataSet, ClientFieldDefinitions,
                                        QStringLiteral("没有客户礼品赠送记录"));
}
