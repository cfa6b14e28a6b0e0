// The users and rights window.
#include "TUserForm.h"

#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZPassword.h"
#include "QZTableEdit.h"
#include "QZUsers.h"
#include "TFindSimpleFormDialog.h"
#include "TQZChild.h"
#include "TQZDBComboBox.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"
#include "TQZPageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTable = QStringLiteral("SYS_USER_TABLE");
// These two words are the stored form of the flags: SYS_USER, the catalogue's offer columns and
// the user's rights are compared with kYes as exact text, so an empty or differently written value
// counts as not granted.
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");
// Every column of the user table but the password.
const QStringList& listColumns()
{
    // SELECT, UPDATE and INSERT are all assembled from this one list, so a column added here
    // enters the three statements together. Its order gives both the column names and the
    // parameters of the INSERT, which is what keeps the pairs matched.
    static const QStringList columns = {QStringLiteral("USE_ID"),      QStringLiteral("USE_NAME"),
                                        QStringLiteral("SYS_USER"),    QStringLiteral("STOP_RIGHT"),
                                        QStringLiteral("NOTE"),        QStringLiteral("CREATE_NAME"),
                                        QStringLiteral("CREATE_DATE"), QStringLiteral("EDIT_NAME"),
                                        QStringLiteral("EDIT_DATE")};
    return columns;
}
// The leading space lets the clause be appended directly to ListSql() or to a find condition.
const QString kOrder = QStringLiteral(" ORDER BY USE_ID");

TUserForm::ReportPreview& reportPreview()
{
    // One pointer serves all instances of the window. It stays null until SetReportPreview is
    // called, and button_printClick tests for that.
    static TUserForm::ReportPreview preview = nullptr;
    return preview;
}

QString currentUserId(TQZQuery& q)
{
    // A closed or empty query has no current record to read, so both cases give an empty string.
    return q.active() && !q.isEmpty() ? q.fieldByName(QStringLiteral("USE_ID"))->asString() : QString();
}

bool currentIsAdministrator(TQZQuery& q)
{
    // With no current row the answer is false, so callers that must tell "no row" from "ordinary
    // user" check that first, as button_deleteClick does.
    return q.active() && !q.isEmpty() && q.fieldByName(QStringLiteral("SYS_USER"))->asString() == kYes;
}

} // namespace

void TUserForm::SetReportPreview(ReportPreview preview) { reportPreview() = preview; }

QString TUserForm::ListSql()
{
    // The text ends right after the table name because callers append either the order clause or "
    // WHERE " with a condition.
    return QStringLiteral("SELECT ") + listColumns().join(QStringLiteral(", ")) + QStringLiteral(" FROM SYS_USER_TABLE");
}

TUserForm::TUserForm(QWidget* owner) : TQZDForm(owner)
{
    setObjectName(QStringLiteral("UserForm"));
    setWindowTitle(QStringLiteral("用户管理"));
    Query->SetTableName(kTable);
    {
        QStringList sets, where;
        for (const QString& c : listColumns())
            sets << c + QStringLiteral(" = :") + c;
        // The SET list assigns USE_ID as well, so the row is matched through the separate
        // parameter OLD_USE_ID. The INSERT text is not set here: button_addClick builds it, as it
        // carries the password hash.
        UpdateSQL1.modifySql = {QStringLiteral("UPDATE SYS_USER_TABLE SET"), sets.join(QStringLiteral(", ")),
                                QStringLiteral("WHERE USE_ID = :OLD_USE_ID")};
        UpdateSQL1.deleteSql = {QStringLiteral("DELETE FROM SYS_USER_TABLE"), QStringLiteral("WHERE USE_ID = :OLD_USE_ID")};
    }

    auto* box = new QVBoxLayout(Panel1);
    PageControl1 = new TQZPageControl(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    box->addWidget(PageControl1);

    // The user list.
    SheetUser = new QWidget;
    SheetUser->setObjectName(QStringLiteral("SheetUser"));
    auto* userBox = new QVBoxLayout(SheetUser);
    auto* grid = new QGridLayout;
    // Each logical column takes two grid columns, the caption in the even one and the editor in
    // the odd one. Logical column 1, for example, puts its caption in grid column 2 and its editor
    // in 3.
    auto place = [&](QWidget* editor, const char* name, const char* caption, const QString& column, int row, int col) {
        editor->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(QString::fromUtf8(caption), SheetUser), row, col * 2);
        grid->addWidget(editor, row, col * 2 + 1);
        qz::bindEditor(editor, DS, column);
    };
    QZDBEdit1 = new TQZDBEdit(SheetUser);
    QZDBEdit1->SetMaxLength(6);
    place(QZDBEdit1, "QZDBEdit1", "用户编号", QStringLiteral("USE_ID"), 0, 0);
    QZDBEdit2 = new TQZDBEdit(SheetUser);
    QZDBEdit2->SetMaxLength(20);
    place(QZDBEdit2, "QZDBEdit2", "用户姓名", QStringLiteral("USE_NAME"), 0, 1);
    QZDBComboBox1 = new TQZDBComboBox(SheetUser);
    // The same two words are compared in button_saveClick, preset for new rows in FormShow and
    // listed in FindValues. Changing one here means changing them there too.
    QZDBComboBox1->addItems({QStringLiteral("有效"), QStringLiteral("停用")});
    place(QZDBComboBox1, "QZDBComboBox1", "用户状态", QStringLiteral("STOP_RIGHT"), 1, 0);
    QZDBEdit3 = new TQZDBEdit(SheetUser);
    QZDBEdit3->SetMaxLength(30);
    place(QZDBEdit3, "QZDBEdit3", "备注", QStringLiteral("NOTE"), 1, 1);
    userBox->addLayout(grid);
    DBGrid1 = new TQZNDBGrid(SheetUser);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS);
    DBGrid1->FullRows = true;
    DBGrid1->FitToContent = true; // the captions and the users' numbers whole
    Query->SetDBNGride(DBGrid1);
    // Administrators' rows stand out.
    DBGrid1->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& canvas, QStyle::State) {
        // The painted row need not be the current record, so the flag is read by row index and the
        // query's cursor stays where it is. Rows outside the record count keep their normal
        // colours.
        const qz::Field* admin = Query->findField(QStringLiteral("SYS_USER"));
        if (!admin || canvas.row < 0 || canvas.row >= Query->recordCount()
            || Query->textAt(canvas.row, admin->index()) != QStringLiteral("是"))
            return;
        canvas.brushColor = qz::toQColor(14090184); // $D6FFC8
        canvas.textColor = DBGrid1->palette().color(QPalette::WindowText);
    };
    userBox->addWidget(DBGrid1, 1);
    PageControl1->addTab(SheetUser, QStringLiteral("用户列表"));

    // The rights of a user per program.
    SheetUserRight = new QWidget;
    SheetUserRight->setObjectName(QStringLiteral("SheetUserRight"));
    auto* rightPage = new QVBoxLayout(SheetUserRight);
    auto* rightBox = new QHBoxLayout;
    rightPage->addLayout(rightBox, 1);
    QZDBListBoxUser = new QListWidget(SheetUserRight);
    QZDBListBoxUser->setObjectName(QStringLiteral("QZDBListBoxUser"));
    rightBox->addWidget(QZDBListBoxUser);
    auto* programBox = new QVBoxLayout;
    QZDBComboBoxCompose = new QComboBox(SheetUserRight);
    QZDBComboBoxCompose->setObjectName(QStringLiteral("QZDBComboBoxCompose"));
    programBox->addWidget(QZDBComboBoxCompose);
    QZDBListBoxProgram = new QListWidget(SheetUserRight);
    QZDBListBoxProgram->setObjectName(QStringLiteral("QZDBListBoxProgram"));
    programBox->addWidget(QZDBListBoxProgram, 1);
    rightBox->addLayout(programBox);
    auto* side = new QVBoxLayout;
    Panel6 = new QWidget(SheetUserRight);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* boxesLayout = new QVBoxLayout(Panel6);
    // One line per check box: where to store the widget pointer, the right kind handed to
    // ReadRight and WriteRight, the position in the catalogue's offer list, and whether granting
    // it also grants browsing. A position of -1 means the box follows the add column.
    struct BoxDef {
        QCheckBox** box;
        const char *name, *caption;
        int kind, offered;
        bool forces;
    };
    // Catalogue columns: 0 add, 1 edit, 2 browse, 3 print, 4 verify, 5 currency.
    const BoxDef defs[] = {{&CB1, "CB1", " 编辑", 0, 0, true}, {&CB3, "CB3", " 打印", 4, 3, true},
                           {&CB4, "CB4", " 审核", 5, 4, true}, {&CB2, "CB2", " 浏览", 3, 2, false},
                           {&CB5, "CB5", " 金额", 6, 5, false}, {&CB6, "CB6", " 管理", 1, 1, true},
                           {&CB7, "CB7", " 删除", 2, -1, true}};
    // This fills both the named members CB1 to CB7 and the boxes_ table, which the rest of the
    // rights code walks. boxes_ has exactly seven places, so a new box needs the array in the
    // class enlarged as well.
    for (size_t i = 0; i < std::size(defs); ++i) {
        auto* cb = new QCheckBox(QString::fromUtf8(defs[i].caption), Panel6);
        cb->setObjectName(QString::fromLatin1(defs[i].name));
        *defs[i].box = cb;
        boxes_[i] = {cb, defs[i].kind, defs[i].offered, defs[i].forces};
    }
    // The boxes are laid out by their numbers, while boxes_ keeps the order of defs, with CB2
    // after CB3 and CB4. The loops over boxes_ follow that second order.
    for (QCheckBox* cb : {CB1, CB2, CB3, CB4, CB5, CB6, CB7})
        boxesLayout->addWidget(cb);
    // The toggled signal also fires when code changes a box, which is why boxToggled checks
    // updating_ and rightsLoaded_ before it writes. The lookup in boxOf succeeds because boxes_
    // was filled above.
    for (const Box& b : boxes_)
        connect(b.box, &QCheckBox::toggled, this, [this, cb = b.box](bool on) { boxToggled(*boxOf(cb), on); });
    SpeedButton3 = new QPushButton(QStringLiteral("全选"), Panel6);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton4 = new QPushButton(QStringLiteral("反选"), Panel6);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    boxesLayout->addWidget(SpeedButton3);
    boxesLayout->addWidget(SpeedButton4);
    side->addWidget(Panel6);
    side->addStretch();
    rightBox->addLayout(side);
    // The help across the page under the lists: it keeps its lines whole
    // whatever the boxes beside the lists need.
    for (const char* help : {"1. 有审核权限的可以修改单据或记录的状态,状态是已审核的单据或记录不能修改和删除。",
                             "2. 有金额权限可以查看产品成本价。",
                             "3. 授权方法： 先用鼠标点击一个用户(该用户名称上必须出现蓝道)，再在程序组下拉框中选择一个程序组，在程序列表中用鼠标点击"
                             "一个程序名称(该程序名称上必须出现蓝道)，最后再用鼠标点击旁边的操作权限，"}) {
        auto* line = new QLabel(QString::fromUtf8(help), SheetUserRight);
        line->setWordWrap(true);
        rightPage->addWidget(line);
    }
    PageControl1->addTab(SheetUserRight, QStringLiteral("用户权限"));

    FindSimpleFormDialog = new TFindSimpleFormDialog(this);

    // Connected after both addTab calls, so building the pages does not run PageControl1Change on
    // a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // The boxes follow the highlighted user and program, moved to by the keys or the mouse.
    connect(QZDBListBoxUser, &QListWidget::itemClicked, this, [this] { QZDBListBoxUserClick(); });
    // The current item is null when the list loses its selection, for example on clear, and that
    // must not count as a choice. A mouse click on another row can arrive through both signals;
    // CheckSelect ignores the second because the chosen triple is unchanged.
    connect(QZDBListBoxUser, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* now) {
        if (now)
            QZDBListBoxUserClick();
    });
    connect(QZDBListBoxProgram, &QListWidget::itemClicked, this, [this] { QZDBListBoxProgramClick(); });
    // Skipping the null item matters here too: QZDBListBoxProgramClick sets programClicked_, and
    // emptying the list for another group must not look like a click on a program.
    connect(QZDBListBoxProgram, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* now) {
        if (now)
            QZDBListBoxProgramClick();
    });
    // The activated signal comes from the user's own choice and not from setCurrentIndex, so
    // loadGroups can fill and reset the box without loading programs.
    connect(QZDBComboBoxCompose, &QComboBox::activated, this, [this] { QZDBComboBoxComposeClick(); });
    OnClick(SpeedButton3, [this] { SpeedButton3Click(); });
    OnClick(SpeedButton4, [this] { SpeedButton4Click(); });
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_print, [this] { button_printClick(); });

    struct Field {
        const char *name, *caption, *type;
        bool required, shown;
    };
    // The order counts: the lines after the loop address USE_ID, USE_NAME and STOP_RIGHT by the
    // positions 0, 1 and 3.
    const Field fields[] = {{"USE_ID", "用户编号", "C", true, true},      {"USE_NAME", "用户姓名", "C", true, true},
                            {"SYS_USER", "是否系统用户", "C", false, false}, {"STOP_RIGHT", "用户状态", "C", true, true},
                            {"NOTE", "备注", "C", false, true},          {"CREATE_NAME", "建档人员", "C", false, true},
                            {"CREATE_DATE", "建档日期", "D", false, true}, {"EDIT_NAME", "修改人员", "C", false, true},
                            {"EDIT_DATE", "修改日期", "D", false, true}};
    for (const Field& f : fields) {
        TFieldsData d = qz::fieldOf(QString::fromLatin1(f.name), QString::fromUtf8(f.caption), f.type, f.shown, f.required);
        d.Control = nullptr;
        FieldsData.push_back(d);
    }
    FieldsData[0].FindType = FieldsData[1].FindType = QStringLiteral("T");
    FieldsData[3].FindType = QStringLiteral("B");
    FieldsData[3].FindValues = QStringLiteral("有效;停用");
    FieldsData[0].Control = QZDBEdit1;
    FieldsData[1].Control = QZDBEdit2;

    struct Unique {
        const char *column, *message;
        QWidget* focus;
    };
    // Each entry sets up a lookup that fails when a row is found. For the user number the
    // statement begins "SELECT USE_ID FROM SYS_USER_TABLE WHERE ", the message is the duplicate
    // text and the focus control is the number's editor.
    for (const Unique& u : {Unique{"USE_ID", "用户编号重复", QZDBEdit1}, Unique{"USE_NAME", "用户姓名重复", QZDBEdit2}}) {
        TCheckData check;
        const QString column = QString::fromLatin1(u.column);
        check.Fields[0].FieldName = check.Fields[0].ColumnName = column;
        check.Fields[0].TypeLetter = QStringLiteral("C");
        check.TriggerField = column;
        check.SqlPrefix = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM SYS_USER_TABLE WHERE ");
        check.Message = QString::fromUtf8(u.message);
        check.FailWhenFound = true;
        check.FocusControl = u.focus;
        CheckData.push_back(check);
    }
}

TUserForm::Box* TUserForm::boxOf(QCheckBox* box)
{
    // The result points into boxes_ and stays valid as long as the form does. An unknown check box
    // gives null.
    for (Box& b : boxes_)
        if (b.box == box)
            return &b;
    return nullptr;
}

void TUserForm::FormCreate()
{
    TQZDForm::FormCreate();
    // The query and the grid receive the address of the form's own list, and the check rules go
    // the same way, so these members have to live and stay in place as long as they are used.
    Query->SetFieldsData(&FieldsData);
    DBGrid1->SetFieldsData(&FieldsData);
    Query->SetCheckData(&CheckData);
    FindSimpleFormDialog->SetFieldsData(FieldsData);
    // SelectSql stops after " WHERE " so that button_findClick can put the dialog's condition
    // between it and OrderSql. The unfiltered statement has to be a separate text, since an empty
    // condition would leave a dangling WHERE.
    SelectSql = ListSql() + QStringLiteral(" WHERE ");
    OrderSql = kOrder;
    FindSimpleFormDialog->AllDataSql = ListSql() + kOrder;
    Query->setSql(ListSql() + kOrder);
    Query->OpenData();
    // A deleted user takes his rights and layout rows with him, in the delete's transaction.
    Query->BeforeDelete = [](qz::DataSet& ds) {
        DeleteUserRows(qz::Database::get(DbName()), ds.fieldByName(QStringLiteral("USE_ID"))->asString());
    };
    loadGroups();
    // The rights page starts with its panel disabled, since no user and program have been chosen
    // yet.
    checked_cancel();
    PageControl1->setCurrentWidget(SheetUser);
}

void TUserForm::FormShow()
{
    TQZDForm::FormShow();
    // Only administrators open this window; it needs no program of the catalogue.
    Rights = TRightFlags{};
    // Set after the base handler so that these flags replace whatever rights it worked out. The
    // flags not named here keep the defaults of TRightFlags.
    Rights.Add = Rights.Edit = Rights.Delete = Rights.Browse = Rights.Print = true;
    EnableRightButtons(Rights, button_add, button_edit, button_delete, button_print);
    PrepareDataSource(*DS);
    InsertData.assign(4, TInsertData{});
    // The four entries preset a new row: creator, creation date, active status and not an
    // administrator. User name and work date are read here, when the window is shown. SYS_USER has
    // no editor on the page, so a row added here takes its value from this list.
    InsertData[0] = {QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}};
    InsertData[1] = {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}};
    InsertData[2] = {QStringLiteral("STOP_RIGHT"), {}, {}, 0, QStringLiteral("有效"), {}, QStringLiteral("A"), {}};
    InsertData[3] = {QStringLiteral("SYS_USER"), {}, {}, 0, kNo, {}, QStringLiteral("A"), {}};
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    DS->ApplyRights();
    loadUsers();
}

void TUserForm::FormClose(CloseAction& action)
{
    TQZDForm::FormClose(action);
    // The base handler may change the action, so it is tested afterwards; the purge runs only when
    // the window is really going to be freed.
    if (action == caFree)
        PurgeLayoutRowsOfGoneUsers();
}

void TUserForm::PageControl1Change()
{
    const bool list = PageControl1->currentWidget() == SheetUser;
    // The add flag speaks for all three buttons because FormShow grants adding, editing and
    // deleting together. On the rights page they are off, since they act on the user list.
    for (QToolButton* b : {button_add, button_edit, button_delete})
        b->setEnabled(list && Rights.Add);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    button_find->setEnabled(list);
    button_print->setEnabled(list && Rights.Print);
    if (!list)
        loadUsers();
}

// The button handlers call this themselves after the base handler has run, because the result
// depends on whether the query is editing at that moment.
void TUserForm::DSStateChange()
{
    // Up and Down move between the inputs only while no user row is edited.
    QZChild->Options = Query->editing() ? TQZChild::moEnter : TQZChild::moEnter | TQZChild::moUpDn;
}

void TUserForm::setReadOnlyUserId(bool readOnly)
{
    // The colour changes together with the lock, so a locked number looks like a field that is
    // only browsed.
    QZDBEdit1->SetReadOnly(readOnly);
    QZDBEdit1->SetColor(readOnly ? gBrowseColor : gEditColor);
}

void TUserForm::button_addClick()
{
    // The initial password goes in with the row, as its hash: the statement
    // carries no typed text, and nothing here reads the column back.
    UpdateSQL1.insertSql = {QStringLiteral("INSERT INTO SYS_USER_TABLE (") + listColumns().join(QStringLiteral(", "))
                                + QStringLiteral(", USE_PASSWORD)"),
                            QStringLiteral("VALUES (:") + listColumns().join(QStringLiteral(", :")) + QStringLiteral(", ")
                                + qz::Dialect::quoteText(HashPassword(DefaultUserPassword())) + QLatin1Char(')')};
    // An earlier edit may have left the number locked; a new user needs it open.
    setReadOnlyUserId(false);
    TQZDForm::button_addClick();
    // Remembered until the row is saved or cancelled. It makes button_saveClick announce the
    // initial password once, and for new users only.
    newUser_ = true;
    DSStateChange();
}

void TUserForm::button_editClick()
{
    // The base handler runs first, so the lock on the number is applied last and holds whatever
    // the base does to the editors.
    TQZDForm::button_editClick();
    // A user number cannot be changed.
    setReadOnlyUserId(true);
    DSStateChange();
}

void TUserForm::button_cancelClick()
{
    TQZDForm::button_cancelClick();
    newUser_ = false;
    setReadOnlyUserId(false);
    DSStateChange();
}

void TUserForm::button_saveClick()
{
    if (!Query->editing())
        return;
    // An administrator cannot be stopped. Both the combo box and the bound field are set back,
    // otherwise one of them could still carry the refused status, and then the save goes on with
    // the other changes.
    if (Query->state() == qz::DataSetState::Edit && currentIsAdministrator(*Query)
        && QZDBComboBox1->currentText() == QStringLiteral("停用")) {
        ShowPrompt(QStringLiteral("该用户是系统管理员,不能被停用"));
        QZDBComboBox1->setCurrentText(QStringLiteral("有效"));
        Query->fieldByName(QStringLiteral("STOP_RIGHT"))->setValue(QStringLiteral("有效"));
    }
    // The trimmed values go into the record before the base handler saves, so what is stored is
    // the normalised form: " ab1 " becomes "AB1". Names are trimmed but keep their case.
    Query->fieldByName(QStringLiteral("USE_ID"))->setValue(QZDBEdit1->text().trimmed().toUpper());
    Query->fieldByName(QStringLiteral("USE_NAME"))->setValue(QZDBEdit2->text().trimmed());
    // A query that is still editing afterwards means the row was not saved. The method then leaves
    // newUser_ and the number's lock alone, so the user can correct the input and save again.
    TQZDForm::button_saveClick();
    if (Query->editing())
        return;
    DSStateChange();
    setReadOnlyUserId(false);
    if (newUser_) {
        newUser_ = false;
        ShowPrompt(QStringLiteral("新用户的初始口令是“%1”,请通知该用户登录后立即修改口令").arg(DefaultUserPassword()));
    }
    // The rights page shows user names from its own list, which has to be refilled after a new or
    // renamed user.
    loadUsers();
}

void TUserForm::button_deleteClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // Administrators are refused before the base handler starts. For other users the BeforeDelete
    // hook set in FormCreate removes the dependent rows.
    if (currentIsAdministrator(*Query)) {
        ShowPrompt(QStringLiteral("该用户是系统管理员，不能被删除"));
        return;
    }
    TQZDForm::button_deleteClick();
    loadUsers();
}

void TUserForm::button_findClick()
{
    if (!FindSimpleFormDialog->Execute())
        return;
    // A condition is wrapped as "SELECT ... WHERE " + condition + " ORDER BY USE_ID". The result
    // also narrows the names on the rights page, because loadUsers lists the rows of this same
    // query.
    OpenWithProgress(*Query, FindSimpleFormDialog->AllData()
                                 ? FindSimpleFormDialog->AllDataSql
                                 : SelectSql + FindSimpleFormDialog->Condition() + OrderSql);
}

void TUserForm::button_printClick()
{
    if (reportPreview())
        reportPreview()(*this);
}

void TUserForm::loadGroups()
{
    QZDBComboBoxCompose->clear();
    QSqlQuery q = qz::Database::get(DbName()).select(
        QStringLiteral("SELECT COMPOSE_ID, COMPOSE_NAME FROM SYS_COMPOSE_TABLE ORDER BY COMPOSE_ID"));
    // The name is what the user sees and the group number is kept as item data, which is where the
    // program lookup and CheckSelect read it.
    while (q.next())
        QZDBComboBoxCompose->addItem(q.value(1).toString(), q.value(0));
    // A combo box selects its first item by itself when it is filled. Index -1 takes that back, so
    // no group counts as chosen until the user picks one.
    QZDBComboBoxCompose->setCurrentIndex(-1);
}

void TUserForm::loadUsers()
{
    // The current user and row are noted before the loop, since it moves the query through all of
    // its records. The user number finds the item to highlight again, and the row number puts the
    // query back at the end.
    const QString current = currentUserId(*Query);
    // Filling the list moves the query itself: the list's own moves do not follow it meanwhile.
    const QSignalBlocker quiet(QZDBListBoxUser);
    QZDBListBoxUser->clear();
    if (!Query->active())
        return;
    const int row = Query->recNo();
    for (int i = 0; i < Query->recordCount(); ++i) {
        Query->setRecNo(i);
        auto* item = new QListWidgetItem(Query->fieldByName(QStringLiteral("USE_NAME"))->asString(), QZDBListBoxUser);
        item->setData(Qt::UserRole, Query->fieldByName(QStringLiteral("USE_ID"))->asString());
        if (Query->fieldByName(QStringLiteral("USE_ID"))->asString() == current)
            QZDBListBoxUser->setCurrentItem(item);
    }
    if (row >= 0)
        Query->setRecNo(row);
}

void TUserForm::QZDBListBoxUserClick()
{
    // The user list follows the chosen name.
    if (QListWidgetItem* item = QZDBListBoxUser->currentItem())
        Query->locate(QStringLiteral("USE_ID"), {item->data(Qt::UserRole)});
    // The query has already been moved to the chosen user here, so the list page and the rights
    // page agree on the current one.
    CheckSelect();
}

void TUserForm::QZDBListBoxProgramClick()
{
    // Set by the keyboard as well as by the mouse, since both of the list's signals end here.
    // Until then CheckSelect leaves the earlier choice alone.
    programClicked_ = true;
    CheckSelect();
}

void TUserForm::QZDBComboBoxComposeClick()
{
    if (QZDBComboBoxCompose->currentIndex() < 0) {
        checked_cancel();
        return;
    }
    QZDBListBoxProgram->clear();
    QSqlQuery q = qz::Database::get(DbName()).select(
        QStringLiteral("SELECT PROGRAM_ID, PROGRAM_NAME, ADD_RIGHT, EDIT_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, "
                       "CURRENCY_RIGHT FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = :COMPOSE_ID ORDER BY PROGRAM_ID"),
        {{QStringLiteral("COMPOSE_ID"), QZDBComboBoxCompose->currentData()}});
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(1).toString(), QZDBListBoxProgram);
        item->setData(Qt::UserRole, q.value(0).toString());
        QStringList offered;
        // Result columns 2 to 7 become positions 0 to 5 of the stored list, the numbering that
        // offeredCol uses. PRINT_RIGHT, for example, is result column 5 and position 3, the one
        // CB3 asks for.
        for (int c = 2; c < 8; ++c)
            offered << q.value(c).toString();
        item->setData(Qt::UserRole + 1, offered);
    }
    // The remembered triple still describes the earlier program, until a
    // program of this group is clicked.
    programClicked_ = false;
    // With a complete earlier choice the boxes go on showing and changing that program's rights
    // even though the list now shows another group. Without one the panel is switched off.
    if (!userId_.isEmpty() && !groupId_.isEmpty() && !programId_.isEmpty())
        checked_enabled();
    else
        checked_cancel();
    CheckSelect();
}

void TUserForm::CheckSelect()
{
    // The highlighted user is chosen; a program once one of the shown group is.
    if (!programClicked_)
        return;
    // All three parts are needed: a highlighted user, a highlighted program and a chosen group. If
    // one is missing the panel is switched off, but the remembered triple is kept.
    QListWidgetItem* user = QZDBListBoxUser->currentItem();
    QListWidgetItem* program = QZDBListBoxProgram->currentItem();
    if (!user || !program || QZDBComboBoxCompose->currentIndex() < 0) {
        checked_cancel();
        return;
    }
    const QString u = user->data(Qt::UserRole).toString();
    const QString g = QZDBComboBoxCompose->currentData().toString();
    const QString p = program->data(Qt::UserRole).toString();
    // The same choice again returns early, so the rights are not read from the database a second
    // time.
    if (u == userId_ && g == groupId_ && p == programId_)
        return;
    userId_ = u;
    groupId_ = g;
    programId_ = p;
    checked_enabled();
}

void TUserForm::checked_enabled()
{
    updating_ = true;
    // The panel comes first because Qt reports a child of a disabled parent as disabled. The
    // isEnabled tests below would otherwise skip all the boxes.
    Panel6->setEnabled(true);
    // The offer of the program the triple names, which is not always the one shown.
    QStringList offered;
    for (int i = 0; i < QZDBListBoxProgram->count(); ++i)
        if (QZDBListBoxProgram->item(i)->data(Qt::UserRole).toString() == programId_
            && QZDBComboBoxCompose->currentData().toString() == groupId_)
            offered = QZDBListBoxProgram->item(i)->data(Qt::UserRole + 1).toStringList();
    // When the remembered program is not in the list shown, its offer is read from the catalogue
    // as one comma-joined text and split into the same six positions.
    if (offered.isEmpty())
        offered = SqlArray(DbName(),
                           QStringLiteral("SELECT ADD_RIGHT || ',' || EDIT_RIGHT || ',' || BROWSE_RIGHT || ',' || "
                                          "PRINT_RIGHT || ',' || VERIFY_RIGHT || ',' || CURRENCY_RIGHT FROM SYS_PROGRAM_TABLE "
                                          "WHERE COMPOSE_ID = :G AND PROGRAM_ID = :P"),
                           {{QStringLiteral("G"), groupId_}, {QStringLiteral("P"), programId_}})
                      .toString()
                      .split(QLatin1Char(','));
    // With an offer of "是,否,是,是,否,否", CB1, CB2, CB3 and CB7 are enabled while CB4, CB5 and CB6 are
    // not. A position missing from the list reads as an empty string and disables its box.
    for (const Box& b : boxes_) {
        b.box->setChecked(false);
        // Deleting is offered wherever adding is.
        b.box->setEnabled(offered.value(b.offeredCol < 0 ? 0 : b.offeredCol) == kYes);
    }
    updating_ = false;
    rightsLoaded_ = false;
    if (userId_.trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("用户编号为空"));
        return;
    }
    if (groupId_.isEmpty()) {
        ShowPrompt(QStringLiteral("程序组编号为空"));
        return;
    }
    if (programId_.isEmpty()) {
        ShowPrompt(QStringLiteral("程序编号为空"));
        return;
    }
    // The flag is up while stored rights are put into the boxes; otherwise each change would be
    // written straight back. Rights the program does not offer are not read and stay unticked.
    // Only after this does rightsLoaded_ let the user's clicks through.
    updating_ = true;
    for (const Box& b : boxes_)
        if (b.box->isEnabled())
            b.box->setChecked(QZChild->ReadRight(userId_, groupId_.toInt(), programId_.toInt(), b.kind) == kYes);
    updating_ = false;
    rightsLoaded_ = true;
}

void TUserForm::checked_cancel()
{
    updating_ = true;
    Panel6->setEnabled(false);
    for (const Box& b : boxes_) {
        // The boxes are enabled one by one inside the disabled panel to clear what an earlier
        // program switched off. They still cannot be clicked until checked_enabled turns the panel
        // on.
        b.box->setEnabled(true);
        b.box->setChecked(false);
    }
    updating_ = false;
    rightsLoaded_ = false;
}

void TUserForm::boxToggled(const Box& b, bool checked)
{
    // Only a change to an enabled box, made after the rights were loaded, reaches the database.
    // Changes made by checked_enabled and checked_cancel stop here.
    if (!rightsLoaded_ || updating_ || !b.box->isEnabled())
        return;
    const int group = groupId_.toInt(), program = programId_.toInt();
    if (b.box == CB2 && !checked) {
        // Browsing stays while a right that needs it is granted.
        for (const Box& other : boxes_)
            if (other.forcesBrowse && other.box->isChecked()) {
                // Ticking the box again re-enters this method, which writes browsing as granted.
                // The return then keeps the refused "no" from being written over it.
                CB2->setChecked(true);
                return;
            }
    }
    // Each change is stored at once; there is no separate save step on this page. Ticking CB3
    // writes kind 4 and then ticks CB2, whose own signal writes kind 3. If CB2 is already ticked,
    // setChecked sends no signal and nothing more is written.
    QZChild->WriteRight(userId_, group, program, b.kind, checked ? kYes : kNo);
    if (b.forcesBrowse && checked && CB2->isEnabled())
        CB2->setChecked(true);
}

void TUserForm::SpeedButton3Click()
{
    // Offered rights are ticked and the rest unticked. Boxes already in that state send no signal,
    // so only real changes are written.
    for (const Box& b : boxes_)
        b.box->setChecked(b.box->isEnabled());
}

void TUserForm::SpeedButton4Click()
{
    // Each flip passes through boxToggled, so the browse rule can override the plain inversion. If
    // only CB1 and CB2 are offered and both are clear, CB1 turns on and brings CB2 with it; the
    // flip of CB2 is then refused, and both end up ticked.
    for (const Box& b : boxes_)
        if (b.box->isEnabled())
            b.box->setChecked(!b.box->isChecked());
}
