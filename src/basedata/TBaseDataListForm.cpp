// The shared part of the units, client kinds and decimals windows.
#include "TBaseDataListForm.h"

#include "QZFun.h"
#include "QZBasedataParts.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZTableEdit.h"
#include "TQZNDBGrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

// Stacks the edit panel above the grid, which takes the spare height, and wires the grid to the
// form's DS and Query.
TBaseDataListForm::TBaseDataListForm(QWidget* owner) : TQZDForm(owner)
{
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    auto* box = new QVBoxLayout(Panel1);
    EditPanel = new QWidget(Panel1);
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    // Installs itself as EditPanel's layout; placeEditor depends on it.
    new QGridLayout(EditPanel);
    box->addWidget(EditPanel);
    DBGrid = new TQZNDBGrid(Panel1);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetDataSource(DS);
    DBGrid->FullRows = true;
    Query->SetDBNGride(DBGrid);
    box->addWidget(DBGrid, 1);
    // These lists have no print: their print button and F11 do nothing.
    button_print->setVisible(false);
    button_print->setEnabled(false);
    DS->ButtonPrint = nullptr;
    DS->Button_Print = nullptr;
}

// Call it before FormCreate and AddUniqueCheck, since both read table_.
void TBaseDataListForm::SetTable(const QString& table)
{
    table_ = table;
    Query->SetTableName(table);
    UpdateSQL1 = qz::tableUpdateSql(table);
}

void TBaseDataListForm::AddField(const QString& column, const QString& caption, const char* type, bool shown,
                                 bool required)
{
    FieldsData.push_back(qz::fieldOf(column, caption, type, shown, required));
}

void TBaseDataListForm::placeEditor(QWidget* editor, const QString& caption, const QString& column, int row, int col)
{
    qz::placeLabelledEditor(EditPanel, editor, caption, column, row, col, DS);
}

void TBaseDataListForm::AddUniqueCheck(const QString& column, const QString& keyColumn, const QString& message,
                                       QWidget* focus)
{
    // A check on one column, which is therefore its own trigger.
    CheckData.push_back(qz::uniqueCheck({column}, keyColumn, table_, message, focus));
}

// The query and grid receive pointers to this form's vectors, so those must live as long as they
// are used. The data is opened last, once fields and checks are attached.
void TBaseDataListForm::FormCreate()
{
    TQZDForm::FormCreate();
    Query->SetFieldsData(&FieldsData);
    Query->SetCheckData(&CheckData);
    DBGrid->SetFieldsData(&FieldsData);
    Query->setSql(QStringLiteral("SELECT  *  FROM  ") + table_);
    Query->OpenData();
}

void TBaseDataListForm::FormShow()
{
    TQZDForm::FormShow();
    // Rebuilt at each showing, so the stamps do not pile up and the user name and work date are
    // read anew.
    InsertData.assign(2, TInsertData{});
    InsertData[0] = {QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}};
    InsertData[1] = {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}};
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    DS->ApplyRights();
    // Comes after ApplyRights so that the print button ends up disabled whatever the rights say.
    button_print->setEnabled(false);
}

void TBaseDataListForm::button_saveClick()
{
    // Checked before the save begins, so no message shows inside its transaction.
    if (Query->editing())
        QueryBeforePost();
    // Not reached when the check above throws, so the base save never starts.
    TQZDForm::button_saveClick();
}

// Both bounds are allowed: with 0 and 100, the value 100 passes and 101 brings the upper message.
// The prompt and the focus change come before Abort, so the user returns to the field at fault.
void TBaseDataListForm::CheckBound(QLineEdit* edit, int low, int high, const QString& belowMessage,
                                   const QString& aboveMessage)
{
    const double v = MoneyToFloat(edit->text());
    if (v >= low && v <= high)
        return;
    ShowPrompt(v < low ? belowMessage : aboveMessage);
    edit->setFocus();
    qz::Abort();
}
