#include "TQZAppPopForm.h"

#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZTreeConditions.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>

void StartPopWindow(TQZForm& form, TRightFlags& rights)
{
    // A pop-up may add, edit and delete unless told otherwise.
    rights.Add = rights.Edit = rights.Delete = true;
    ApplyImeToForm(&form, gImeName);
    RefreshWorkDate();
}

void PreparePopDataSource(TQZDataSource& source, const TRightFlags& rights)
{
    const std::pair<QAbstractButton*, bool> buttons[] = {
        {source.Button_Add, rights.Add}, {source.Button_Edit, rights.Edit}, {source.Button_Delete, rights.Delete}};
    for (const auto& [button, right] : buttons)
        if (button)
            button->setEnabled(right);
    TQZForm::PrepareDataSourceFor(source, rights);
}

TQZAppPopForm::TQZAppPopForm(QWidget* owner) : TQZForm(owner)
{
    QZChild = new TQZChild(this);
    Rights.Add = Rights.Edit = Rights.Delete = true;
    BuildPopLayout(Panel1, Panel2);
    PopRow.Build(*this, Panel2,
                 {qz::recordButtons(*this),
                  {{qz::PopKind::Add, &button_add, [this] { button_addClick(); }}, {qz::PopKind::Find, &button_find}}});
    CreateEditQuery(Query, DS, &UpdateSQL1);
    PopRow.Wire(*DS);
    DBGrid = qz::AddPopGrid(*this, Panel1, DS, [this] { DBGridDblClick(); });
    Query->SetDBNGride(DBGrid);
}

void TQZAppPopForm::FormCreate()
{
    TQZForm::FormCreate();
    ConfigureChild();
    StartPopWindow(*this, Rights);
}

void TQZAppPopForm::FormShow()
{
    TQZForm::FormShow();
    if (!ProgramGroupName.isEmpty() && !ProgramName.isEmpty())
        Rights = QZChild->ReadRights(ProgramGroupName, ProgramName, gCurrentUserId);
    if (LookOnly)
        Rights.Add = Rights.Edit = Rights.Delete = false;
    PopRow.EnableRights(Rights);
    PrepareQuery(*Query);
    PrepareDataSource(*DS);
    DS->ApplyColours();
    DBGrid->view()->setFocus();
}

void TQZAppPopForm::PrepareDataSource(TQZDataSource& source) { PreparePopDataSource(source, Rights); }

void TQZAppPopForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZForm::FormKeyDown(key, mods);
    PopRow.Press(*this, key);
}

void TQZAppPopForm::FormCloseQuery(bool& canClose)
{
    TQZForm::FormCloseQuery(canClose);
    if (Query->editing()) {
        ShowPrompt(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
        canClose = false;
    }
}

void TQZAppPopForm::FormClose(CloseAction& action)
{
    TQZForm::FormClose(action);
    action = caHide;
}

void TQZAppPopForm::button_addClick() { RequireActive(Query).AddRecord(); }

void TQZAppPopForm::button_editClick()
{
    if (!Query->active() || Query->isEmpty())
        qz::Abort();
    Query->EditRecord();
}

void TQZAppPopForm::button_deleteClick()
{
    if (!Query->active() || Query->isEmpty())
        qz::Abort();
    Query->DeleteRecord();
}

void TQZAppPopForm::button_saveClick()
{
    Panel2->setFocus();
    if (Query->editing())
        Query->SaveRecord();
}

void TQZAppPopForm::button_cancelClick()
{
    if (Query->active())
        Query->CancelRecord();
}

void TQZAppPopForm::button_OkClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个记录"));
        return;
    }
    CloseWith(mrOk);
}

void TQZAppPopForm::button_closeClick() { CloseWith(mrCancel); }

void TQZAppPopForm::PrepareOwnerList(const QString& layoutForm, const QString& layoutTable, TFindFormDialog& find)
{
    Query->setDatabaseName(DbName());
    DBGrid->LayoutFormName = layoutForm;
    DBGrid->LayoutTable = layoutTable;
    DBGrid->DataBaseName = DbName();
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    find.ColorOnFocus = gFocusColor;
    find.ColorNotOnFocus = gEditColor;
    find.Color = gEditColor;
    find.SqlType = gSqlType;
}

qz::OwnerHeading TQZAppPopForm::SetUpOwnerList(const QString& name, const QString& caption, QSize size)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(size);
    Query->setObjectName(QStringLiteral("Query"));
    button_save->setVisible(false);
    button_cancel->setVisible(false);
    button_Ok->setText(QStringLiteral("审核"));
    DS->Button_Check = button_Ok;
    return qz::AddOwnerHeading(Panel1);
}
