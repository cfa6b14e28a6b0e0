#include "TQZAnalyzeForm.h"

#include <QFrame>
#include <QLayout>
#include <QToolButton>

TQZAnalyzeForm::TQZAnalyzeForm(QWidget* owner) : TQZBaseForm(owner)
{
    resize(760, 500);
    BuildToolBarLayout(CoolBar1, ToolBar1, client_);
    Panel1000 = new QWidget(ToolBar1);
    Panel1000->setObjectName(QStringLiteral("Panel1000"));
    Panel1000->setFixedWidth(8);
    Panel1000->setVisible(false);
    ToolBar1->layout()->addWidget(Panel1000);
    Button_New = AddToolButton(ToolBar1, QStringLiteral("Button_New"), QStringLiteral("新"), false);
    button_analyze = AddToolButton(ToolBar1, QStringLiteral("button_analyze"), QStringLiteral("统计F5"));
    button_find = AddToolButton(ToolBar1, QStringLiteral("button_find"), QStringLiteral("查找F10"));
    button_First = AddToolButton(ToolBar1, QStringLiteral("button_First"), QStringLiteral("头一条"));
    button_Prior = AddToolButton(ToolBar1, QStringLiteral("button_Prior"), QStringLiteral("前一条 "));
    button_next = AddToolButton(ToolBar1, QStringLiteral("button_next"), QStringLiteral("下一条"));
    button_Last = AddToolButton(ToolBar1, QStringLiteral("button_Last"), QStringLiteral("末一条"));
    button_print = AddToolButton(ToolBar1, QStringLiteral("button_print"), QStringLiteral("打印F11"), true, 1);
    button_close = AddToolButton(ToolBar1, QStringLiteral("button_close"), QStringLiteral("关闭F12"));
    button_Other = AddToolButton(ToolBar1, QStringLiteral("button_Other"), QStringLiteral("其他"), false);
    EndToolBar(ToolBar1);

    Query = new TQZQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    DS = new TQZDataSource(this);
    DS->setObjectName(QStringLiteral("DS"));
    DS->setDataSet(Query);
    Query->QZDS = DS;

    OnClick(button_First, [this] { button_FirstClick(); });
    OnClick(button_Prior, [this] { button_PriorClick(); });
    OnClick(button_next, [this] { button_nextClick(); });
    OnClick(button_Last, [this] { button_LastClick(); });
    OnClick(button_close, [this] { button_closeClick(); });
}

void TQZAnalyzeForm::FormCreate() { TQZBaseForm::FormCreate(); }

void TQZAnalyzeForm::FormShow()
{
    TQZBaseForm::FormShow();
    // Always read: a statistics window without program names gets nothing.
    Rights = QZChild->ReadRights(ProgramGroupName, ProgramName, gCurrentUserId);
    DS->RightPrint = Rights.Print;
    button_print->setEnabled(Rights.Print);
    button_analyze->setEnabled(Rights.Add);
    PrepareQuery(*Query);
    PrepareDataSource(*DS);
}

void TQZAnalyzeForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZBaseForm::FormKeyDown(key, mods);
    QToolButton* button = nullptr;
    switch (key) {
    case Qt::Key_F5: button = button_analyze; break;
    case Qt::Key_F10: button = button_find; break;
    case Qt::Key_F11: button = button_print; break;
    case Qt::Key_F12: button = button_close; break;
    default: return;
    }
    if (PressButton(button, false)) // visibility is not tested here
        key = 0;
}

void TQZAnalyzeForm::FormClose(CloseAction& action)
{
    TQZBaseForm::FormClose(action);
    action = caFree;
}

void TQZAnalyzeForm::button_FirstClick() { Navigate(Query, navFirst, false); }
void TQZAnalyzeForm::button_PriorClick() { Navigate(Query, navPrior, false); }
void TQZAnalyzeForm::button_nextClick() { Navigate(Query, navNext, false); }
void TQZAnalyzeForm::button_LastClick() { Navigate(Query, navLast, false); }
void TQZAnalyzeForm::button_closeClick() { close(); }
