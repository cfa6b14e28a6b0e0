#include "TQZAppPopForm.h"

#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZTreeConditions.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLayout>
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
    button_add = AddPanelButton(Panel2, QStringLiteral("button_add"), QStringLiteral("新增[F5]"));
    button_edit = AddPanelButton(Panel2, QStringLiteral("button_edit"), QStringLiteral("编辑[F6]"));
    button_delete = AddPanelButton(Panel2, QStringLiteral("button_delete"), QStringLiteral("删除[F7]"));
    button_save = AddPanelButton(Panel2, QStringLiteral("button_save"), QStringLiteral("保存[F8]"));
    button_cancel = AddPanelButton(Panel2, QStringLiteral("button_cancel"), QStringLiteral("取消[F9]"));
    button_find = AddPanelButton(Panel2, QStringLiteral("button_find"), QStringLiteral("查找[F10]"));
    Button_Print = AddPanelButton(Panel2, QStringLiteral("Button_Print"), QStringLiteral("打印[F11]"));
    button_Ok = AddPanelButton(Panel2, QStringLiteral("button_Ok"), QStringLiteral("确定[F3]"));
    button_close = AddPanelButton(Panel2, QStringLiteral("button_close"), QStringLiteral("关闭[F12]"));
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);

    CreateEditQuery(Query, DS, &UpdateSQL1);
    DS->Button_Add = button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Find = button_find;
    DS->Button_Print = Button_Print;
    DS->Button_Close = button_close;

    DBGrid = new TQZNDBGrid(Panel1);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->FullRows = true;
    DBGrid->SetDataSource(DS);
    Query->SetDBNGride(DBGrid);
    Panel1->layout()->addWidget(DBGrid);
    connect(DBGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { qz::guarded([this] { DBGridDblClick(); }); });

    OnClick(button_add, [this] { button_addClick(); });
    OnClick(button_edit, [this] { button_editClick(); });
    OnClick(button_delete, [this] { button_deleteClick(); });
    OnClick(button_save, [this] { button_saveClick(); });
    OnClick(button_cancel, [this] { button_cancelClick(); });
    OnClick(button_Ok, [this] { button_OkClick(); });
    OnClick(button_close, [this] { button_closeClick(); });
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
    EnableRightButtons(Rights, button_add, button_edit, button_delete, Button_Print);
    PrepareQuery(*Query);
    PrepareDataSource(*DS);
    DS->ApplyColours();
    DBGrid->view()->setFocus();
}

void TQZAppPopForm::PrepareDataSource(TQZDataSource& source) { PreparePopDataSource(source, Rights); }

void TQZAppPopForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZForm::FormKeyDown(key, mods);
    PressForKey(key, {{Qt::Key_F5, button_add},
                      {Qt::Key_F6, button_edit},
                      {Qt::Key_F7, button_delete},
                      {Qt::Key_F8, button_save},
                      {Qt::Key_F9, button_cancel},
                      {Qt::Key_F10, button_find},
                      {Qt::Key_F11, Button_Print},
                      {Qt::Key_F12, button_close},
                      {Qt::Key_F3, button_Ok}});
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
