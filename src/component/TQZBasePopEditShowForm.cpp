#include "TQZBasePopEditShowForm.h"

#include "QZTreeConditions.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>

TQZBasePopEditShowForm::TQZBasePopEditShowForm(QWidget* owner) : TQZBaseForm(owner)
{
    BuildPopLayout(Panel1, Panel2);
    Button_add = AddPanelButton(Panel2, QStringLiteral("Button_add"), QStringLiteral("增加[F5]"));
    button_edit = AddPanelButton(Panel2, QStringLiteral("button_edit"), QStringLiteral("编辑[F6]"));
    button_delete = AddPanelButton(Panel2, QStringLiteral("button_delete"), QStringLiteral("删除[F7]"));
    button_save = AddPanelButton(Panel2, QStringLiteral("button_save"), QStringLiteral("保存[F8]"));
    button_cancel = AddPanelButton(Panel2, QStringLiteral("button_cancel"), QStringLiteral("取消[F9]"));
    Button_Print = AddPanelButton(Panel2, QStringLiteral("Button_Print"), QStringLiteral("打印[F11]"));
    button_Ok = AddPanelButton(Panel2, QStringLiteral("button_Ok"), QStringLiteral("确定[F3]"));
    // The record steps and the close button make the second row.
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    button_close = AddPanelButton(Panel2, QStringLiteral("button_close"), QStringLiteral("关闭[F12]"), true, 1);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);

    DS = new TQZDataSource(this);
    DS->setObjectName(QStringLiteral("DS"));
    DS->setAutoEdit(false);
    DS->ActiveColor = true;
    DS->Button_Add = Button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Print = Button_Print;
    DS->Button_Close = button_close;
    DS->Button_First = button1_first;
    DS->Button_Prior = button1_prior;
    DS->Button_Next = button1_next;
    DS->Button_Last = button1_last;

    OnClick(Button_add, [this] { Button_addClick(); });
    OnClick(button_edit, [this] { button_editClick(); });
    OnClick(button_delete, [this] { button_deleteClick(); });
    OnClick(button_save, [this] { button_saveClick(); });
    OnClick(button_cancel, [this] { button_cancelClick(); });
    OnClick(button_Ok, [this] { button_OkClick(); });
    OnClick(button_close, [this] { button_closeClick(); });
    OnClick(button1_first, [this] { button1_firstClick(); });
    OnClick(button1_prior, [this] { button1_priorClick(); });
    OnClick(button1_next, [this] { button1_nextClick(); });
    OnClick(button1_last, [this] { button1_lastClick(); });
}

void TQZBasePopEditShowForm::FormShow()
{
    TQZBaseForm::FormShow();
    ReadWindowRights(); // else the rights the caller copied in
    EnableRightButtons(Rights, Button_add, button_edit, button_delete, Button_Print);
    DS->setDataSet(EditDataSet);
    PrepareDataSource(*DS);
    DS->ApplyColours();
}

void TQZBasePopEditShowForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZBaseForm::FormKeyDown(key, mods);
    PressForKey(key, {{Qt::Key_F5, Button_add},
                      {Qt::Key_F6, button_edit},
                      {Qt::Key_F7, button_delete},
                      {Qt::Key_F8, button_save},
                      {Qt::Key_F9, button_cancel},
                      {Qt::Key_F11, Button_Print},
                      {Qt::Key_F12, button_close},
                      {Qt::Key_F3, button_Ok}});
}

bool TQZBasePopEditShowForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        qz::guarded([this] { FormActivate(); });
    return TQZBaseForm::event(e);
}

void TQZBasePopEditShowForm::FormActivate()
{
    // An edit the user cannot save is thrown away.
    if (EditDataSet && EditDataSet->editing() && !button_save->isEnabled())
        EditDataSet->CancelRecord();
}

void TQZBasePopEditShowForm::FormCloseQuery(bool& canClose)
{
    TQZBaseForm::FormCloseQuery(canClose);
    if (EditDataSet && EditDataSet->editing()) {
        ShowPrompt(QStringLiteral("必须先按“保存”或“取消”按钮后才能关闭窗口"));
        canClose = false;
    }
}

void TQZBasePopEditShowForm::FormClose(CloseAction& action)
{
    TQZBaseForm::FormClose(action);
    action = caHide;
}

void TQZBasePopEditShowForm::Button_addClick() { PopAddRecord(EditDataSet, Adding); }

void TQZBasePopEditShowForm::button_editClick() { PopEditRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_deleteClick() { PopDeleteRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_saveClick() { PopSaveRecord(EditDataSet, Panel2); }

void TQZBasePopEditShowForm::button_cancelClick() { PopCancelRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_OkClick() { PopChooseRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_closeClick() { CloseWith(mrCancel); }

void TQZBasePopEditShowForm::button1_firstClick() { Navigate(EditDataSet, navFirst, false); }
void TQZBasePopEditShowForm::button1_priorClick() { Navigate(EditDataSet, navPrior, false); }
void TQZBasePopEditShowForm::button1_nextClick() { Navigate(EditDataSet, navNext, false); }
void TQZBasePopEditShowForm::button1_lastClick() { Navigate(EditDataSet, navLast, false); }
