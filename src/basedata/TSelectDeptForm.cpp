// The department picker.
#include "TSelectDeptForm.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "TCodeTreeForm.h"
#include "TQZTreeView.h"

// Lets the user pick one department from the company tree and hands it back through DeptId and
// DeptName, which refer to the base class's selectedId_ and selectedName_. Each show goes back to
// the root, each selection change rewrites the pair, and OK only closes the dialog with result 1.
// RootId and RootName must be set before showing, as FormShow compares the tree with them.
TSelectDeptForm::TSelectDeptForm(QWidget* parent)
    : TSelectCodeTreeForm({QStringLiteral("部门选择窗口"), QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"),
                           QStringLiteral("COMPANY_NAME"), QString(), QStringLiteral("必须选择一个部门节点"), false},
                          parent),
      DeptId(selectedId_), DeptName(selectedName_)
{
    setObjectName(QStringLiteral("SelectDeptForm"));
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
    // Set directly, so the pair is right even when the root was already the current node.
    DeptId = RootId;
    DeptName = RootName;
}

void TSelectDeptForm::QZTreeViewExpanding(QTreeWidgetItem* node)
{
    qz::codetree::setLevelQueries(*QZTreeView, node, qz::codetree::departments(), RootId);
}

void TSelectDeptForm::QZTreeViewChange(QTreeWidgetItem* node)
{
    node = qz::codetree::recordNode(node);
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
