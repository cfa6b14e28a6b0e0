#include "TQZAppForm.h"

#include <QFrame>
#include <QToolButton>

TQZAppForm::TQZAppForm(QWidget* owner) : TQZBaseForm(owner)
{
    BuildToolBarLayout(CoolBar1, ToolBar1, client_);
    button_add = AddToolButton(ToolBar1, QStringLiteral("button_add"), QStringLiteral("增加F5"));
    button_edit = AddToolButton(ToolBar1, QStringLiteral("button_edit"), QStringLiteral("编辑F6"));
    button_delete = AddToolButton(ToolBar1, QStringLiteral("button_delete"), QStringLiteral("删除F7"));
    button_save = AddToolButton(ToolBar1, QStringLiteral("button_save"), QStringLiteral("保存F8"));
    button_cancel = AddToolButton(ToolBar1, QStringLiteral("button_cancel"), QStringLiteral("取消F9"));
    button_find = AddToolButton(ToolBar1, QStringLiteral("button_find"), QStringLiteral("查找F10"));
    button_First = AddToolButton(ToolBar1, QStringLiteral("button_First"), QStringLiteral("头一条"), false);
    button_Prior = AddToolButton(ToolBar1, QStringLiteral("button_Prior"), QStringLiteral("前一条 "), false);
    button_next = AddToolButton(ToolBar1, QStringLiteral("button_next"), QStringLiteral("下一条"), false);
    button_Last = AddToolButton(ToolBar1, QStringLiteral("button_Last"), QStringLiteral("末一条"), false);
    Button_Other = AddToolButton(ToolBar1, QStringLiteral("Button_Other"), QStringLiteral("补充"), false);
    button_check = AddToolButton(ToolBar1, QStringLiteral("button_check"), QStringLiteral("确认"), true, 1);
    button_print = AddToolButton(ToolBar1, QStringLiteral("button_print"), QStringLiteral("打印F11"));
    button_close = AddToolButton(ToolBar1, QStringLiteral("button_close"), QStringLiteral("关闭F12"), true, 1);
    EndToolBar(ToolBar1);

    OnClick(button_save, [this] { button_saveClick(); });
    OnClick(button_close, [this] { button_closeClick(); });
    OnClick(button_check, [this] { button_checkClick(); });
}

void TQZAppForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZBaseForm::FormKeyDown(key, mods);
    QToolButton* button = nullptr;
    switch (key) {
    case Qt::Key_F5: button = button_add; break;
    case Qt::Key_F6: button = button_edit; break;
    case Qt::Key_F7: button = button_delete; break;
    case Qt::Key_F8: button = button_save; break;
    case Qt::Key_F9: button = button_cancel; break;
    case Qt::Key_F10: button = button_find; break;
    case Qt::Key_F11: button = button_print; break;
    case Qt::Key_F12: button = button_close; break;
    default: return;
    }
    if (PressButton(button))
        key = 0;
}

void TQZAppForm::FormShow()
{
    TQZBaseForm::FormShow();
    if (CoolBar1->isVisibleTo(this))
        ToolBar1->setFocus();
}

void TQZAppForm::FormClose(CloseAction& action)
{
    TQZBaseForm::FormClose(action);
    action = caFree;
}

void TQZAppForm::button_saveClick()
{
    // The editor being left writes its text into the record first.
    ToolBar1->setFocus();
}

void TQZAppForm::button_closeClick() { close(); }

void TQZAppForm::button_checkClick() {}
