// The client kinds window.
#include "TClientKindForm.h"

#include "QZFun.h"
#include "TQZDBEdit.h"
#include "TQZLDBComboEdit.h"

#include <QGridLayout>
#include <QLabel>

// Lays out the editors, declares the fields and adds the uniqueness checks, in that order because
// the name check takes the name editor as its focus widget. The base constructor has already run,
// so EditPanel and its layout must exist by then.
TClientKindForm::TClientKindForm(QWidget* owner) : TBaseDataListForm(owner)
{
    setWindowTitle(QStringLiteral("客户类别录入编辑窗口"));
    ProgramName = QStringLiteral("客户类别资料录入编辑");
    SetTable(QStringLiteral("QZ_CLIENT_KIND_TABLE"));
    QZDBEdit_CLIENT_KIND_NAME = AddEditor(new TQZDBEdit, QStringLiteral("客户类别"), QStringLiteral("CLIENT_KIND_NAME"), 0, 0);
    // Kept in a variable of its own type so that its setters can run before AddEditor places it;
    // AddEditor hands back the same pointer with the same type.
    auto* rate = new TQZLDBComboEdit;
    rate->SetEditType(TEditTypes::etFloat);
    rate->SetMaxLength(5);
    rate->SetButtonCaption(QStringLiteral("%"));
    QZDBEdit_CLIENT_KICKBACK_RATE = AddEditor(rate, QStringLiteral("优惠折扣"), QStringLiteral("CLIENT_KICKBACK_RATE"), 0, 1);
    QZDBEdit_CLIENT_KIND_ORDER = AddEditor(new TQZDBEdit, QStringLiteral("序号"), QStringLiteral("CLIENT_KIND_ORDER"), 1, 0);
    QZDBEdit_CLIENT_KIND_ORDER->SetEditType(TEditTypes::etInteger);
    QZDBEdit_CLIENT_KIND_ORDER->SetMaxLength(5);
    QZDBEdit_NOTE = AddEditor(new TQZDBEdit, QStringLiteral("备注"), QStringLiteral("NOTE"), 1, 1);
    // The cast is unchecked: the layout of EditPanel has to be a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(EditPanel->layout());
    // The editors take rows 0 and 1, so the two notes land in rows 2 and 3, each spanning four
    // grid columns.
    int row = 2;
    for (const char* text : {"客户类别的优惠折扣的优先级低于产品类别的优惠折扣,产品类别的优惠折扣的优先级低于产品的客户优惠销售价格",
                             "就是如果有该客户的客户优惠销售价格就按客户优惠销售价格销售产品"}) {
        auto* note = new QLabel(QString::fromUtf8(text), EditPanel);
        note->setWordWrap(true);
        grid->addWidget(note, row++, 0, 1, 4);
    }

    // Required but not shown: the user never types the id, the insert rule added in FormShow
    // covers it.
    AddField(QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("客户类别编号"), "C", false, true);
    AddField(QStringLiteral("CLIENT_KIND_NAME"), QStringLiteral("客户类别"), "C", true, true);
    AddField(QStringLiteral("CLIENT_KICKBACK_RATE"), QStringLiteral("优惠折扣"), "N", true, false);
    AddField(QStringLiteral("CLIENT_KIND_ORDER"), QStringLiteral("序号"), "N", true, false);
    AddField(QStringLiteral("NOTE"), QStringLiteral("备注"), "C", true, false);
    AddField(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", true, false);
    AddField(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", true, false);
    AddField(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", true, false);
    AddField(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", true, false);
    // The id has no editor in this window, hence no widget to focus.
    AddUniqueCheck(QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("纪录编号重复"),
                   nullptr);
    AddUniqueCheck(QStringLiteral("CLIENT_KIND_NAME"), QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("客户类别重复"),
                   QZDBEdit_CLIENT_KIND_NAME);
}

void TClientKindForm::FormShow()
{
    TBaseDataListForm::FormShow();
    // Appended after the base call, so this rule follows whatever InsertData holds at that point.
    InsertData.push_back({QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("客户类别编号"), {}, 10, {}, {},
                          QStringLiteral("Y"), {}});
}

// Deletes the current kind only when no client row refers to it. With 3 clients of the kind the
// user gets the prompt and the row stays; with 0 the base class carries out the delete.
void TClientKindForm::button_deleteClick()
{
    // Without a current row there is no id to read below, so the click does nothing.
    if (!Query->active() || Query->isEmpty())
        return;
    const double clients = SqlNumber(
        DbName(), QStringLiteral("SELECT count(*) FROM QZ_CLIENT_TABLE WHERE CLIENT_KIND_ID = :KIND"),
        {{QStringLiteral("KIND"), Query->fieldByName(QStringLiteral("CLIENT_KIND_ID"))->asString()}});
    if (clients > 0) {
        ShowPrompt(QStringLiteral("还有属于该客户类别的客户资料,必须先删除这些客户资料后才能删除该客户类别"));
        return;
    }
    TBaseDataListForm::button_deleteClick();
}
