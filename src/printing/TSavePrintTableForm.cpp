// The catalogue editor and the title dialog of the template designer.
#include "TSavePrintTableForm.h"

#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZTableEdit.h"
#include "TQZDBEdit.h"
#include "TQZEdit.h"
#include "TQZNDBGrid.h"
#include "TReportTemplateStore.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Provides two windows: an editor for the catalogue rows of one print index and print type, and a
// small dialog that asks for a template title. The editor wires its data source and query in the
// constructor, sets up fields and checks in FormCreate, and in FormShow passes on its settings and
// opens the query, so PrintIndex, PrintType and the template place must be set before it is shown.
// Deleting a row goes through QueryBeforeDelete to RemoveTemplateBody, which lets the template
// store remove row and body together.
const QString kCatalogue = QStringLiteral("SYS_PRINT_NAME_TABLE");

} // namespace

// ---- the catalogue editor

TSavePrintTableEditForm::TSavePrintTableEditForm(QWidget* owner)
    : TQZAppPopForm(owner), DatabaseName(DbName()), WorkDate(gWorkDate), UserName(gCurrentUserName),
      ImeName(gImeName), BrowseColor(gBrowseColor), FocusColor(gFocusColor), EditColor(gEditColor), SqlType(gSqlType)
{
    setObjectName(QStringLiteral("SavePrintTableEditForm"));
    setWindowTitle(QStringLiteral("报表模板资料录入编辑窗口"));
    resize(404, 293);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("报表模板标题"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QZDBEdit1 = new TQZDBEdit(Panel1);
    QZDBEdit1->setObjectName(QStringLiteral("QZDBEdit1"));
    Label1->setBuddy(QZDBEdit1);
    row->addWidget(Label1);
    row->addWidget(QZDBEdit1, 1);
    // Index 0 puts the title row above whatever the base form already placed in Panel1; the cast
    // relies on that layout being a box layout.
    static_cast<QBoxLayout*>(Panel1->layout())->insertLayout(0, row);
    qz::bindEditor(QZDBEdit1, DS, QStringLiteral("PRINT_NAME"));
    for (QPushButton* b : {button_add, button_find, Button_Print})
        b->hide();
    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
    Query->BeforeDelete = [this](qz::DataSet&) { QueryBeforeDelete(); };
    Query->setTag(1); // the close question is this window's own (FormCloseQuery)
}

void TSavePrintTableEditForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    const auto field = qz::fieldOf;
    FieldsData = {field(QStringLiteral("PRINT_NAME"), QStringLiteral("报表名称"), "C", true, true),
                  field(QStringLiteral("PRINT_INDEX"), QStringLiteral("PRINT_INDEX"), "C", false, true),
                  field(QStringLiteral("PRINT_ID"), QStringLiteral("序号"), "C", false, true),
                  field(QStringLiteral("EDIT_NAME"), QStringLiteral("编辑人员"), "C", true, false),
                  field(QStringLiteral("EDIT_DATE"), QStringLiteral("编辑日期"), "D", true, false),
                  field(QStringLiteral("PRINT_TYPE"), QStringLiteral("PRINT_TYPE"), "C", false, true)};
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    DBGrid->FullRows = true;

    // Describes the duplicate check on PRINT_ID: the SQL stops after WHERE for the condition to be
    // added, and a row that is found is the failure.
    TCheckData check;
    check.Fields[0].FieldName = check.Fields[0].ColumnName = QStringLiteral("PRINT_ID");
    check.Fields[0].TypeLetter = QStringLiteral("C");
    check.TriggerField = QStringLiteral("PRINT_ID");
    check.SqlPrefix = QStringLiteral("SELECT PRINT_ID FROM SYS_PRINT_NAME_TABLE WHERE ");
    check.Message = QStringLiteral("报表模板记录编号重复");
    check.FailWhenFound = true;
    CheckData = {check};
    Query->SetCheckData(&CheckData);

    Query->SetTableName(kCatalogue);
    UpdateSQL1 = qz::tableUpdateSql(kCatalogue);
}

void TSavePrintTableEditForm::FormShow()
{
    TQZAppPopForm::FormShow();
    QZDBEdit1->SetOwnColor(BrowseColor);
    QZDBEdit1->SetColor(BrowseColor);
    QZDBEdit1->SetFocusColor(FocusColor);
    qz::setWidgetColor(DBGrid->view(), BrowseColor);
    Query->setDatabaseName(DatabaseName);
    Query->SqlType = SqlType;
    ApplyImeToForm(this, ImeName);
    Query->UserName = UserName;
    Query->WorkDate = WorkDate;
    // Joins characters 0 to 3 and 5 to 6, so "2024-01-31" gives "202401"; the date must have a
    // one-character separator after the year.
    Query->YearMonth = WorkDate.left(4) + WorkDate.mid(5, 2);
    Query->ColorOnFocus = FocusColor;
    DS->EditColor = EditColor;
    DS->BrowseColor = BrowseColor;
    DS->ColorOnFocus = FocusColor;
    // Entering edit writes the designer's print type into the row.
    EditData = {{QStringLiteral("PRINT_TYPE"), PrintType}};
    Query->SetEditData(&EditData);

    // Closed first so that showing the window again loads rows for the current index and type.
    Query->CloseData();
    Query->setSql(QStringLiteral("SELECT PRINT_INDEX, PRINT_ID, PRINT_TYPE, PRINT_NAME FROM SYS_PRINT_NAME_TABLE "
                                 "WHERE PRINT_INDEX = :PRINT_INDEX AND PRINT_TYPE = :PRINT_TYPE ORDER BY PRINT_ID"));
    Query->setParam(QStringLiteral("PRINT_INDEX"), PrintIndex);
    Query->setParam(QStringLiteral("PRINT_TYPE"), PrintType);
    Query->OpenData();
    // Called directly so that the OK button is right even if opening the query raised no state
    // change.
    DSStateChange();
}

QString TSavePrintTableEditForm::ChosenPrintId() const
{
    // A closed query, a missing field and an empty result all give an empty string, which callers
    // must take as "nothing chosen".
    qz::Field* f = Query->active() ? Query->findField(QStringLiteral("PRINT_ID")) : nullptr;
    return f && !Query->isEmpty() ? f->asString() : QString();
}

QString TSavePrintTableEditForm::ChosenPrintName() const
{
    qz::Field* f = Query->active() ? Query->findField(QStringLiteral("PRINT_NAME")) : nullptr;
    return f && !Query->isEmpty() ? f->asString() : QString();
}

void TSavePrintTableEditForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZAppPopForm::FormKeyDown(key, mods);
    // The base form sees the key first. Enter then accepts the chosen row, but only outside an
    // edit, where an unsaved title could otherwise be taken. Mapping key to itself covers both
    // Return and the keypad's Enter.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Query->editing())
        PressForKey(key, {{key, button_Ok}});
}

void TSavePrintTableEditForm::FormCloseQuery(bool& canClose)
{
    // Calls TQZForm directly, past TQZAppPopForm, because this window asks its own question. An
    // open edit keeps the window open; otherwise the base's answer stands.
    TQZForm::FormCloseQuery(canClose);
    if (Query->editing()) {
        ShowPrompt(QStringLiteral("必须保存或取消新增、修改的数据"));
        canClose = false;
    }
}

void TSavePrintTableEditForm::FormDestroy()
{
    TQZAppPopForm::FormDestroy();
    Query->CloseData();
}

void TSavePrintTableEditForm::button_editClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    Query->EditRecord();
}

void TSavePrintTableEditForm::button_saveClick()
{
    // Takes the text straight from the editor before the base form saves, so a title still being
    // typed, with the focus not yet moved, is included.
    if (Query->editing())
        Query->fieldByName(QStringLiteral("PRINT_NAME"))->setAsString(QZDBEdit1->text());
    TQZAppPopForm::button_saveClick();
    DBGrid->view()->setFocus();
}

void TSavePrintTableEditForm::button_cancelClick()
{
    TQZAppPopForm::button_cancelClick();
    DBGrid->view()->setFocus();
}

void TSavePrintTableEditForm::DBGridDblClick() { PressButton(button_Ok); }

// Choosing is blocked during an edit, since the selected row may then hold a title that is not
// saved.
void TSavePrintTableEditForm::DSStateChange() { button_Ok->setEnabled(!Query->editing()); }

void TSavePrintTableEditForm::QueryBeforeDelete()
{
    RemoveTemplateBody(*Query, DatabaseName, {TemplateFolder, BodyTable});
}

// Meant to run before a data set deletes its current row, while that row's PRINT_INDEX and
// PRINT_ID can still be read.
void RemoveTemplateBody(qz::DataSet& row, const QString& databaseName, const TTemplatePlace& place)
{
    // With neither folder nor table there is no body to find, and the data set's own delete is
    // left to deal with the row.
    if (place.Folder.isEmpty() && place.BodyTable.isEmpty())
        return;
    qz::Database& db = qz::Database::get(databaseName);
    try {
        // The body and the row go together; a body file goes once they are committed.
        TReportTemplateStore store(db, place);
        // A false result, meaning that no such row exists, is not treated as a failure; only a
        // qz::Error stops the delete.
        store.Remove(row.fieldByName(QStringLiteral("PRINT_INDEX"))->asString(),
                     row.fieldByName(QStringLiteral("PRINT_ID"))->asString());
    } catch (const qz::Error&) {
        // The prompt waits for the user, so it is put off until the transaction has ended rather
        // than holding it open.
        db.afterTransaction([] { ShowPrompt(QStringLiteral("报表模板删除过程发生错误")); });
        // Ends the delete under way, so that the row is not removed while its body remains.
        qz::Abort();
    }
}

// ---- the title dialog

TSavePrintTableForm::TSavePrintTableForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("SavePrintTableForm"));
    setWindowTitle(QStringLiteral("报表模板标题录入编辑选择窗口"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(373, 176);
    QFrame* panel1 = nullptr;
    QFrame* panel2 = nullptr;
    // Fills in both panel pointers, so it must come before anything is placed on them.
    BuildPopLayout(panel1, panel2);
    QZEdit1 = new TQZEdit(panel1);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    QZEdit1->SetMaxLength(50);
    panel1->layout()->addWidget(QZEdit1);
    Button_ok = AddPanelButton(panel2, QStringLiteral("Button_ok"), QStringLiteral("确定[F3]"));
    Button_Close = AddPanelButton(panel2, QStringLiteral("Button_Close"), QStringLiteral("关闭[F12]"));
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { CloseWith(mrCancel); });
}

void TSavePrintTableForm::FormShow() { QZEdit1->setFocus(); }

// The modifiers are ignored, so Shift+F3 acts like F3.
void TSavePrintTableForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    // Esc closes like "关闭".
    PressForKey(key, {{Qt::Key_F3, Button_ok}, {Qt::Key_F12, Button_Close}, {Qt::Key_Escape, Button_Close}});
}

void TSavePrintTableForm::Button_okClick()
{
    // Trimming serves only this test: a title of blanks is refused and the dialog stays open,
    // while " A " is accepted and keeps its spaces in the editor.
    if (QZEdit1->text().trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("必须输入报表模板标题"));
        QZEdit1->setFocus();
        return;
    }
    CloseWith(mrOk);
}
