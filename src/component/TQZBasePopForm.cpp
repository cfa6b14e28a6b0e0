#include "TQZBasePopForm.h"

#include "QZTreeConditions.h"

#include <QFrame>
#include <QPushButton>

TQZBasePopForm::TQZBasePopForm(QWidget* owner) : TQZBaseForm(owner)
{
    BuildPopLayout(Panel1, Panel2);
    Button_add = AddPanelButton(Panel2, QStringLiteral("Button_add"), QStringLiteral("增加[F5]"));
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
    DS->Button_Add = Button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Find = button_find;
    DS->Button_Print = Button_Print;
    DS->Button_Close = button_close;

    OnClick(Button_add, [this] { Button_addClick(); });
    OnClick(button_edit, [this] { button_editClick(); });
    OnClick(button_delete, [this] { button_deleteClick(); });
    OnClick(button_save, [this] { button_saveClick(); });
    OnClick(button_cancel, [this] { button_cancelClick(); });
    OnClick(button_Ok, [this] { button_OkClick(); });
    OnClick(button_close, [this] { button_closeClick(); });
}

void TQZBasePopForm::FormCreate()
{
    TQZBaseForm::FormCreate();
    Query->SetStatusEditValue(QStringLiteral("未审核"));
}

void TQZBasePopForm::FormShow()
{
    TQZBaseForm::FormShow();
    ReadWindowRights();
    EnableRightButtons(Rights, Button_add, button_edit, button_delete, Button_Print);
    PrepareQuery(*Query);
    PrepareDataSource(*DS);
    DS->ApplyColours();
}

void TQZBasePopForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZBaseForm::FormKeyDown(key, mods);
    PressForKey(key, {{Qt::Key_F5, Button_add},
                      {Qt::Key_F6, button_edit},
                      {Qt::Key_F7, button_delete},
                      {Qt::Key_F8, button_save},
                      {Qt::Key_F9, button_cancel},
                      {Qt::Key_F10, button_find},
                      {Qt::Key_F11, Button_Print},
                      {Qt::Key_F12, button_close},
                      {Qt::Key_F3, button_Ok}});
}

void TQZBasePopForm::FormClose(CloseAction& action)
{
    TQZBaseForm::FormClose(action);
    action = caHide;
}

void TQZBasePopForm::Button_addClick() { PopAddRecord(Query, Adding); }

void TQZBasePopForm::button_editClick() { PopEditRecord(Query); }

void TQZBasePopForm::button_deleteClick() { PopDeleteRecord(Query); }

void TQZBasePopForm::button_saveClick() { PopSaveRecord(Query, Panel2); }

void TQZBasePopForm::button_cancelClick() { PopCancelRecord(Query); }

void TQZBasePopForm::button_OkClick() { PopChooseRecord(Query); }

void TQZBasePopForm::button_closeClick() { CloseWith(mrCancel); }
