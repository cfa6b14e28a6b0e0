// The department picker.
#include "TSelectDeptForm.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "TCodeTreeForm.h"
#include "TQZTreeView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const qz::codetree::Table kDepartments{QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"),
                                       QStringLiteral("COMPANY_NAME")};
}

TSelectDeptForm::TSelectDeptForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectDeptForm"));
    setWindowTitle(QStringLiteral("部门选择窗口"));
    resize(320, 420);
    QZTreeView = new TQZTreeView(this);
    QZTreeView->setObjectName(QStringLiteral("QZTreeView"));
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_ok);
    buttons->addWidget(Button_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(QZTreeView);
    layout->addLayout(buttons);
    connect(Button_ok, &QPushButton::clicked, this, [this] { qz::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { Button_CloseClick(); });
    QZTreeView->OnExpanding = [this](QTreeWidgetItem* node) { QZTreeViewExpanding(node); };
    QZTreeView->OnChange = [this](QTreeWidgetItem* cur, QTreeWidgetItem*) { QZTreeViewChange(cur); };
    QZTreeView->OnCollapsing = [this](QTreeWidgetItem* node) { QZTreeView->SetImageIndex(node, 0); };
    QZTreeView->OnDblClick = [this](QTreeWidgetItem*) { Button_okClick(); };
}

void TSelectDeptForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qz::guarded([this] { FormShow(); });
}

void TSelectDeptForm::FormShow()
{
    // An unchanged root keeps its expanded nodes.
    if (!QZTreeView->RootNode() || QZTreeView->RootId != RootId || QZTreeView->RootName != RootName)
        qz::codetree::buildTree(*QZTreeView, RootId, RootName);
    QZTreeView->setCurrentItem(QZTreeView->RootNode());
    DeptId = RootId;
    DeptName = RootName;
}

void TSelectDeptForm::QZTreeViewExpanding(QTreeWidgetItem* node)
{
    qz::codetree::setLevelQueries(*QZTreeView, node, kDepartments, RootId);
}

void TSelectDeptForm::QZTreeViewChange(QTreeWidgetItem* node)
{
    if (node && TQZTreeView::IsPlaceholder(node))
        node = node->parent();
    DeptId = node ? QZTreeView->NodeId(node) : RootId;
    DeptName = node ? QZTreeView->NodeName(node) : RootName;
}

void TSelectDeptForm::Button_okClick()
{
    if (!QZTreeView->currentItem()) {
        ShowPrompt(QStringLiteral("必须选择一个部门节点"));
        return;
    }
    done(1);
}
