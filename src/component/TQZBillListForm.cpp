/*
 * Joins a region tree, a grid and a find dialog into one bill list window. The constructor names
 * the window and connects the callbacks, FormCreate prepares the tree list, and FormShow asks for
 * the first find before it opens any rows. After that, tree selection and the find button both go
 * through TreeList, and ListRows builds and runs the final statement.
 */
#include "TQZBillListForm.h"

#include "QZOptions.h"
#include "QZShellState.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"

#include <QToolButton>

TQZBillListForm::TQZBillListForm(QWidget* owner, const ListShape& shape)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS, TQZTreeList::ByClientRegion(shape.name, shape.layoutTable, shape.findCaption, shape.table)),
      shape_(shape)
{
    setObjectName(shape.name);
    setWindowTitle(shape.title);
    ProgramGroupName = QStringLiteral("产品销售管理");
    ProgramName = shape.program;
    Panel6->setObjectName(QStringLiteral("Panel6"));
    button_setup = ShowBillListTools(shape.setupCaption);
    OnClick(button_find, [this] { button_findClick(); });
    // Forwards to a pure virtual method, so the dialog must not raise this until the derived
    // window is fully constructed.
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };
    TreeList.OnGridDoubleClick = [this] { DBGrid1DblClick(); };
    DBGrid1->SetSumListActive(true); // the footer row: the count and the sums
    DBGrid1->FitToContent = true;    // the number, the client and the amount on a 1024 screen
}

void TQZBillListForm::FormCreate()
{
    FillMainClientArea();
    TQZDForm::FormCreate();
    // Set after the inherited FormCreate, since TQZBaseForm::FormCreate resets the flag to false.
    SecondMenuGroup = true; // a group whose entries the main window does not carry
    TreeList.Prepare();
}

void TQZBillListForm::FormShow()
{
    TQZDForm::FormShow();
    button_setup->setVisible(gIsAdministrator);
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root); // not listed yet: the find comes first
    TreeList.FirstFind(shape_.noRows, shape_.firstSort);
    TreeList.Open();
}

void TQZBillListForm::QZTreeViewExpanding(QTreeWidgetItem* node) { TreeList.Expanding(node); }

void TQZBillListForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TQZBillListForm::button_findClick()
{
    // When no find is taken, the rows already listed stay as they are.
    if (TreeList.TakeFind())
        TreeList.Open();
}

void TQZBillListForm::UseColumns(TFieldsDataArray& columns)
{
    Query->SetFieldsData(&columns);
    DBGrid1->SetFieldsData(&columns);
    FindFormDialog->SetFieldsData(columns);
}

void TQZBillListForm::ListRows(const QString& select, const QStringList& sortCaptions, const QStringList& sortFields)
{
    // Comes first because it settles TreeList.SortSql, which is appended to the statement below.
    PickSortOrderOnce(sortCaptions, sortFields, shape_.defaultSort, TreeList.SortSql);
    Query->CloseData();
    // The conditions bring their own WHERE, so `select` must end before that clause and carry no
    // ORDER BY.
    Query->setSql(select + TreeList.Conditions(QStringLiteral(" WHERE ")) + TreeList.SortSql);
    Query->OpenData();
}
