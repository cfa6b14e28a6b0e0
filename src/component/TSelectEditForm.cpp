/*
 * Keeps a pick list, a table in which one text column identifies the row, and lets the user search
 * it, edit it and choose a row. The constructor builds and wires the window; ConfigurePickList
 * then names the table and column and must come before the first show, because FormShow opens the
 * query. The query's editing state decides which edit is in front: QZEdit1 takes search text while
 * browsing, QZDBEdit1 holds the column's value while adding or editing. Scrolling and posting copy
 * the current row's text back into the search box.
 */
#include "TSelectEditForm.h"

#include "QZDialect.h"
#include "QZFindConditions.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "TQZDBEdit.h"
#include "TQZEdit.h"
#include "TQZNDBGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Table and column names cannot be bound as parameters and are joined into the SQL text, so each
// must pass this identifier check first. The trimmed name is returned, so that statements and
// field lookups use the same spelling.
QString plainName(const QString& name)
{
    const QString n = name.trimmed(); // callers pass names with a trailing blank
    if (!qz::Dialect::isIdentifier(n))
        throw qz::Error(QStringLiteral("Invalid pick-list name: ") + name);
    return n;
}

// A LIKE pattern that finds the text anywhere, its own % and _ taken literally.
QString containsPattern(const QString& text)
{
    QString escaped = text;
    // The backslash must be doubled first; done last, it would also double the ones put before %
    // and _, and these would be wildcards again. The text 5%_a becomes %5\%\_a%. The statement
    // that uses the pattern has to name the backslash in its ESCAPE clause.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

TSelectEditForm::TSelectEditForm(QWidget* owner) : TQZForm(owner)
{
    setWindowTitle(QStringLiteral("数据选择编辑窗口"));
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFrame(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("数据输入"), top);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topRow->addWidget(Label1);
    front_ = new QStackedWidget(top);
    QZEdit1 = new TQZEdit(front_);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    qz::setTag(QZEdit1, 4);
    QZDBEdit1 = new TQZDBEdit(front_);
    QZDBEdit1->setObjectName(QStringLiteral("QZDBEdit1"));
    front_->addWidget(QZEdit1);
    front_->addWidget(QZDBEdit1);
    topRow->addWidget(front_, 1);
    layout->addWidget(top);

    CreateEditQuery(Query, DS, &UpdateSQL1);
    Query->setRequestLive(true);
    Query->ActiveControl = QStringLiteral("QZDBEdit1");

    DBGrid = new TQZNDBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetDataSource(DS);
    Query->SetDBNGride(DBGrid);
    layout->addWidget(DBGrid, 1);

    auto* bottom = new QFrame(this);
    auto* row = new QHBoxLayout(bottom);
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, bottom);
        b->setObjectName(name);
        // In a dialog, Enter would also press an auto-default button; here Enter in QZEdit1 is
        // meant to run the search only.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    button_close = button(QStringLiteral("button_close"), QStringLiteral("关闭[F12]"));
    button_Ok = button(QStringLiteral("button_Ok"), QStringLiteral("确定[F3]"));
    button_add = button(QStringLiteral("button_add"), QStringLiteral("增加[F5]"));
    button_edit = button(QStringLiteral("button_edit"), QStringLiteral("编辑[F6]"));
    button_delete = button(QStringLiteral("button_delete"), QStringLiteral("删除[F7]"));
    button_save = button(QStringLiteral("button_save"), QStringLiteral("保存[F8]"));
    button_cancel = button(QStringLiteral("button_cancel"), QStringLiteral("取消[F9]"));
    button_All = button(QStringLiteral("button_All"), QStringLiteral("全部数据"));
    layout->addWidget(bottom);

    // button_Ok is not handed to DS; DSStateChange sets it from button_add instead.
    DS->Button_Add = button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Find = button_All;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Close = button_close;
    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
    Query->AfterScroll = [this](qz::DataSet&) { QueryAfterScroll(); };
    // A save can change the row's text without moving to another row, so the search box is
    // refreshed after a post too.
    Query->AfterPost = [this](qz::DataSet&) { QueryAfterScroll(); };

    OnClick(button_close, [this] { button_closeClick(); });
    OnClick(button_Ok, [this] { button_OkClick(); });
    OnClick(button_add, [this] { button_addClick(); });
    OnClick(button_edit, [this] { button_editClick(); });
    OnClick(button_delete, [this] { button_deleteClick(); });
    OnClick(button_save, [this] { button_saveClick(); });
    OnClick(button_cancel, [this] { button_cancelClick(); });
    OnClick(button_All, [this] { button_AllClick(); });
    connect(DBGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { qz::guarded([this] { DBGridDblClick(); }); });
    connect(QZEdit1, &QLineEdit::returnPressed, this, [this] { qz::guarded([this] { QZEdit1KeyDown(); }); });
    EnsureCreated();
}

// Run here, while this class's overrides are still in force: a virtual call made from the base
// destructor would no longer reach this FormDestroy.
TSelectEditForm::~TSelectEditForm() { RunDestroy(); }

// Needs the widgets and Query from the constructor. It also gives fieldsData_ its five entries,
// and ConfigurePickList writes to the first of them, so this has to run before it.
void TSelectEditForm::FormCreate()
{
    fieldsData_.resize(5);
    const std::pair<const char*, const char*> audit[] = {
        {"CREATE_NAME", "建档人员"}, {"CREATE_DATE", "建档日期"}, {"EDIT_NAME", "修改人员"}, {"EDIT_DATE", "修改日期"}};
    // Entry 0 is the pick column, whose name and caption come later from ConfigurePickList;
    // entries 1 to 4 are the audit columns.
    fieldsData_[0].TypeLetter = QStringLiteral("C");
    fieldsData_[0].Required = true;
    for (int i = 0; i < 4; ++i) {
        fieldsData_[size_t(i + 1)].FieldName = QString::fromLatin1(audit[i].first);
        fieldsData_[size_t(i + 1)].Caption = QString::fromUtf8(audit[i].second);
        // Names and dates alternate in the table above: i = 0 and 2 are names and get C, i = 1 and
        // 3 are dates and get D.
        fieldsData_[size_t(i + 1)].TypeLetter = i % 2 ? QStringLiteral("D") : QStringLiteral("C");
    }
    Query->SetFieldsData(&fieldsData_);
    DBGrid->SetFieldsData(&fieldsData_);
    DBGrid->FullRows = true;
    QZDBEdit1->SetOwnColor(gBrowseColor);
    QZDBEdit1->SetColor(gBrowseColor);
    QZDBEdit1->SetFocusColor(gFocusColor);
    Query->setDatabaseName(DbName());
    Query->OwnSqlPost = true;
    Query->SqlType = gSqlType;
    ApplyImeToForm(this, gImeName);
}

void TSelectEditForm::ConfigurePickList(const QString& column, const QString& caption, const QString& table)
{
    // A name that is not an identifier throws here, before any statement is built from it.
    column_ = plainName(column);
    table_ = plainName(table);
    caption_ = caption;
    // Kept in a member because button_AllClick and an empty search go back to this statement after
    // a filtered one.
    fullSql_ = QStringLiteral("SELECT *  FROM ") + table_ + QStringLiteral(" ORDER BY ") + column_;
    Query->SetTableName(table_);
    Query->setSql(fullSql_);
    QZDBEdit1->SetDataSource(DS);
    QZDBEdit1->SetDataField(column_);
    fieldsData_[0].FieldName = column_;
    fieldsData_[0].Caption = caption_;
    // Passed to the grid again because entry 0 has only now received its name and caption.
    DBGrid->SetFieldsData(&fieldsData_);

    const QString& c = column_;
    // The pick column is both the edited value and the key, so the row is found by its value
    // before the edit. For a column NAME this reads SET NAME = :NAME and WHERE NAME = :OLD_NAME;
    // with :NAME in both places, a changed text would not find its own row.
    UpdateSQL1.modifySql = {QStringLiteral("UPDATE ") + table_,
                            QStringLiteral("SET"),
                            QStringLiteral("  ") + c + QStringLiteral(" = :") + c + QStringLiteral(","),
                            QStringLiteral("  EDIT_NAME = :EDIT_NAME,"),
                            QStringLiteral("  EDIT_DATE = :EDIT_DATE,"),
                            QStringLiteral("  CREATE_NAME = :CREATE_NAME,"),
                            QStringLiteral("  CREATE_DATE = :CREATE_DATE"),
                            QStringLiteral("WHERE"),
                            QStringLiteral("  ") + c + QStringLiteral(" = :OLD_") + c};
    UpdateSQL1.insertSql = {QStringLiteral("INSERT INTO ") + table_,
                            QStringLiteral("  (") + c + QStringLiteral(", EDIT_NAME, EDIT_DATE, CREATE_NAME, CREATE_DATE)"),
                            QStringLiteral("VALUES"),
                            QStringLiteral("  (:") + c + QStringLiteral(", :EDIT_NAME, :EDIT_DATE, :CREATE_NAME, :CREATE_DATE)")};
    UpdateSQL1.deleteSql = {QStringLiteral("DELETE FROM ") + table_, QStringLiteral("WHERE"),
                            QStringLiteral("  ") + c + QStringLiteral(" = :OLD_") + c};

    Label1->setText(caption_);
    setWindowTitle(caption_ + QStringLiteral("数据选择编辑窗口"));

    // Looks the entered value up in the table and, through FailWhenFound, treats a hit as a
    // duplicate. This matters because UPDATE and DELETE find rows by this column alone: two rows
    // with the same text would be changed or deleted together.
    TCheckData check;
    check.Fields[0].FieldName = c;
    check.Fields[0].ColumnName = c;
    check.Fields[0].TypeLetter = QStringLiteral("C");
    check.TriggerField = c;
    check.SqlPrefix = QStringLiteral("SELECT ") + c + QStringLiteral(" FROM ") + table_ + QStringLiteral(" WHERE ");
    check.Message = caption_ + QStringLiteral("重复");
    check.FailWhenFound = true;
    check.FocusControl = QZDBEdit1;
    // Held in a member, since Query is given its address and not a local that ends with this
    // method; the same goes for fieldsData_, insertData_ and editData_.
    checkData_ = {check};
    Query->SetCheckData(&checkData_);
}

void TSelectEditForm::FormShow()
{
    // Filled at show time, not at creation, so new rows are stamped with the user and work date in
    // force when the window opens.
    insertData_.assign(2, TInsertData{});
    insertData_[0].FieldName = QStringLiteral("CREATE_NAME");
    insertData_[0].Value = gCurrentUserName;
    insertData_[0].Kind = QStringLiteral("A");
    insertData_[1].FieldName = QStringLiteral("CREATE_DATE");
    insertData_[1].Value = gWorkDate;
    insertData_[1].Kind = QStringLiteral("A");
    Query->SetInsertData(&insertData_);
    editData_ = EditStamps();
    Query->SetEditData(&editData_);
    // Takes the four digits of the year and, after skipping one separator, the two of the month:
    // 2024-03-15 gives 202403. A work date in another layout would give a wrong value here.
    Query->YearMonth = gWorkDate.left(4) + gWorkDate.mid(5, 2);
    Query->UserName = gCurrentUserName;
    Query->WorkDate = gWorkDate;
    Query->ColorOnFocus = gFocusColor;

    DS->HookStateChange();
    // The rights must be set before ApplyRights, just as the colours below come before
    // ApplyColours.
    DS->RightAdd = DS->RightEdit = DS->RightDelete = true; // every user keeps pick lists
    DS->ApplyRights();
    DS->EditColor = gEditColor;
    DS->BrowseColor = gBrowseColor;
    DS->ColorOnFocus = gFocusColor;
    DS->ApplyColours();

    QZDBEdit1->SetImeName(gImeName);
    // A query that is already open keeps its rows and position when the window is shown again.
    if (!Query->active())
        Query->OpenData();
    if (Query->fieldCount() > 0)
        Query->field(0)->setDisplayWidth(60);
    // Sets the label, the front edit and button_Ok for the starting state without waiting for a
    // state change. It comes after ApplyRights because button_Ok copies the state of button_add.
    DSStateChange();
}

void TSelectEditForm::button_addClick() { Query->AddRecord(); }

void TSelectEditForm::button_editClick()
{
    if (!Query->isEmpty())
        Query->EditRecord();
}

void TSelectEditForm::button_deleteClick()
{
    if (!Query->isEmpty())
        Query->DeleteRecord();
}

// F8 saves without moving the focus out of QZDBEdit1, so the edit may not have passed its text to
// the field yet; it is copied by hand before the save. When nothing is being edited, only the
// focus moves.
void TSelectEditForm::button_saveClick()
{
    // Text typed but not yet written counts.
    if (Query->editing())
        Query->fieldByName(column_)->setAsString(QZDBEdit1->text());
    if (Query->editing())
        Query->SaveRecord();
    DBGrid->view()->setFocus();
}

void TSelectEditForm::button_cancelClick()
{
    Query->CancelRecord();
    DBGrid->view()->setFocus();
}

void TSelectEditForm::button_OkClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个记录"));
        return;
    }
    CloseWith(mrOk);
}

void TSelectEditForm::DBGridDblClick()
{
    if (!Query->isEmpty())
        PressButton(button_Ok, false);
}

void TSelectEditForm::button_closeClick() { CloseWith(mrCancel); }

void TSelectEditForm::button_AllClick()
{
    Query->CloseData();
    // A search leaves its SEARCH_TEXT parameter behind, which the full statement does not have.
    Query->params().clear();
    Query->setSql(fullSql_);
    Query->OpenData();
}

void TSelectEditForm::QZEdit1KeyDown()
{
    // Copied before the query is closed and reopened, since QueryAfterScroll can rewrite QZEdit1
    // during those steps.
    const QString text = qz::find::trimBlanks(QZEdit1->text());
    // The typed text keeps the find-text rules; the list stays as it was.
    if (const QString refusal = qz::find::textRefusal(text, qz::Dialect::textWidth(column_, table_)); !refusal.isEmpty()) {
        ShowPrompt(refusal);
        QZEdit1->setFocus();
        return;
    }
    Query->CloseData();
    Query->params().clear();
    // Blank input brings back the whole list, as button_All does.
    if (text.isEmpty()) {
        Query->setSql(fullSql_);
    } else {
        Query->setSql(QStringLiteral("SELECT *  FROM ") + table_ + QStringLiteral(" WHERE ") + column_
                      + QStringLiteral(" LIKE :SEARCH_TEXT ESCAPE '\\' ORDER BY ") + column_);
        // The typed text travels only as a parameter, so quotes in it cannot alter the statement:
        // ab is bound as %ab%.
        Query->setParam(QStringLiteral("SEARCH_TEXT"), containsPattern(text));
    }
    Query->OpenData();
    // Lets the user type the next search at once; by now the box may show the text of the row
    // found instead of what was typed.
    QZEdit1->setFocus();
}

void TSelectEditForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZForm::FormKeyDown(key, mods);
    if (key == Qt::Key_F3) {
        // F3 is handled apart from the other keys because choosing is barred while a row is being
        // added or edited. The key is set to 0 as used only when the button was really pressed.
        if (!Query->editing() && PressButton(button_Ok, false))
            key = 0;
        return;
    }
    PressForKey(key, {{Qt::Key_F5, button_add},
                      {Qt::Key_F6, button_edit},
                      {Qt::Key_F7, button_delete},
                      {Qt::Key_F8, button_save},
                      {Qt::Key_F9, button_cancel},
                      {Qt::Key_F12, button_close}},
                false);
}

void TSelectEditForm::DSStateChange()
{
    const bool editing = Query->editing();
    if (editing) {
        Label1->setText(caption_);
        front_->setCurrentWidget(QZDBEdit1);
    } else {
        Label1->setText(QStringLiteral("按回车键进行查找"));
        front_->setCurrentWidget(QZEdit1);
    }
    // Choosing is allowed exactly when adding is. This relies on DS having updated button_add for
    // the new state before it calls OnStateChange.
    button_Ok->setEnabled(button_add->isEnabled());
    QZDBEdit1->SetReadOnly(!editing);
}

void TSelectEditForm::QueryAfterScroll()
{
    // Can run before ConfigurePickList has set a column or while the query is closed; these cases
    // and an unknown column give null, and the box is emptied.
    qz::Field* f = Query->active() && !column_.isEmpty() ? Query->findField(column_) : nullptr;
    // Setting the text from code does not emit returnPressed, so this never starts a search.
    QZEdit1->setText(f && !Query->isEmpty() ? f->asString() : QString());
}

// Keeps the window open until a pending row is saved or cancelled. Otherwise canClose is left
// untouched, so a refusal already made by the caller stands.
void TSelectEditForm::FormCloseQuery(bool& canClose)
{
    if (Query->editing()) {
        ShowPrompt(QStringLiteral("必须保存或取消新增、修改的数据"));
        canClose = false;
    }
}

void TSelectEditForm::FormDestroy() { Query->CloseData(); }
