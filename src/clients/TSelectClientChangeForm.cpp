// The outstanding-money change log of one client.
#include "TSelectClientChangeForm.h"

#include "ClientColumns.h"
#include "ClientMoney.h"
#include "QZBasedataParts.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "TFindFormDialog.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectPrintTableForm.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>

namespace qz::clients {

// Shows and extends the log of outstanding-money changes for the client row that ClientData stands
// on. FormCreate gives one column list to the query, the grid and the find dialog; FormShow asks
// for a condition, and OpenList builds the statement, binds the client's record id and opens it.
// QueryAfterInsert fills a new row from ClientData, and saving passes that row and ClientData
// together to SaveClientMoneyChange. FindCondition and SortOrder stay in the form between
// openings, so a later search keeps the chosen order. ClientData has to be set and on its row
// before the form is shown.
TPrintFieldsArray changeLogPrintFields()
{
    const std::pair<QString, QString> columns[] = {
        {QStringLiteral("CLIENT_ID"), gClientCaptions.value(QStringLiteral("CLIENT_ID"))},
        {QStringLiteral("CLIENT_NAME"), gClientCaptions.value(QStringLiteral("CLIENT_NAME"))},
        {QStringLiteral("CLIENT_CHANGE_ID"), QStringLiteral("更改编号")},
        {QStringLiteral("CHANGE_DATE_TIME"), QStringLiteral("更改时间")},
        {QStringLiteral("CLIENT_CHANGE_DATE"), QStringLiteral("更改日期")},
        {QStringLiteral("CLIENT_INTEGRAL_BEFORE"), QStringLiteral("更改前未付金额")},
        {QStringLiteral("CLIENT_INTEGRAL_AFTER"), QStringLiteral("更改后未付金额")},
        {QStringLiteral("CLIENT_CHANGE_NOTE"), QStringLiteral("备注")},
        {QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员")},
        {QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期")},
    };
    TPrintFieldsArray fields;
    for (const auto& [name, caption] : columns)
        fields.push_back({name, caption, QStringLiteral("D"), true, true});
    return fields;
}

} // namespace qz::clients

namespace {

// OpenList spells this table name out in its statement, so a rename has to be made there too.
const QString kTable = QStringLiteral("QZ_CLIENT_CHANGE_TABLE");

} // namespace

TSelectClientChangeForm::TSelectClientChangeForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectClientChangeForm"));
    setWindowTitle(QStringLiteral("客户数据更改录入编辑窗口"));
    setFixedSize(800, 500);
    // The cast is unchecked: Panel1 must have a box layout. Inserting at 0 and 1 puts the label
    // and the entry area above whatever the base form laid out.
    auto* top = static_cast<QBoxLayout*>(Panel1->layout());
    QZ3DLabel1 = new QLabel(Panel1);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    top->insertWidget(0, QZ3DLabel1);
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    new QGridLayout(Panel3);
    top->insertWidget(1, Panel3);
    // Makes one editor bound to a column through DS. Read-only boxes show values that
    // QueryAfterInsert or the numbering supplies, so only the after-amount and the note are open
    // to typing.
    auto place = [this](const QString& caption, const QString& column, int row, int col, bool readOnly) {
        auto* e = new TQZDBEdit;
        qz::placeLabelledEditor(Panel3, e, caption, column, row, col, DS);
        if (readOnly) {
            qz::setTag(e, 2);
            e->setReadOnly(true);
        }
        return e;
    };
    QZDBEdit26 = place(QStringLiteral("更改编号"), QStringLiteral("CLIENT_CHANGE_ID"), 0, 0, true);
    QZDBEdit11 = place(QStringLiteral("更改时间"), QStringLiteral("CHANGE_DATE_TIME"), 0, 1, true);
    QZDBEdit2 = place(QStringLiteral("更改前未付金额"), QStringLiteral("CLIENT_INTEGRAL_BEFORE"), 0, 2, true);
    QZDBEdit5 = place(QStringLiteral("更改后未付金额"), QStringLiteral("CLIENT_INTEGRAL_AFTER"), 0, 3, false);
    QZDBEdit5->SetEditType(TEditTypes::etFloat);
    QZDBEdit5->SetMaxLength(20);
    QZDBEdit15 = place(QStringLiteral("备注"), QStringLiteral("CLIENT_CHANGE_NOTE"), 1, 0, false);
    QZDBEdit15->SetMaxLength(160);
    // The note is placed a second time, now spanning grid columns 1 to 7 of row 1, so that its box
    // runs the width of the four editors above it.
    static_cast<QGridLayout*>(Panel3->layout())->addWidget(QZDBEdit15, 1, 1, 1, 7);

    // Rows are only added: no edit, delete or OK.
    button_find->setText(QStringLiteral("查找"));
    for (QPushButton* b : {button_edit, button_delete, button_Ok})
        b->hide();
    // The data source drops its pointers to the two hidden buttons as well, so it has neither of
    // them to act on when the dataset changes state.
    DS->Button_Edit = nullptr;
    DS->Button_Delete = nullptr;
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });

    FindFormDialog = new TFindFormDialog(this);
    FindFormDialog->Caption = QStringLiteral("客户数据更改资料");

    Query->SetTableName(kTable);
    UpdateSQL1 = qz::tableUpdateSql(kTable);
    Query->AfterInsert = [this](qz::DataSet&) { QueryAfterInsert(); };
}

// Reads a column of the current client and gives an empty string when ClientData is null, closed
// or without rows. Callers can't tell that from an empty column, so they have to cope with an
// empty result.
QString TSelectClientChangeForm::client(const char* column) const
{
    return ClientData && ClientData->active() && !ClientData->isEmpty()
               ? ClientData->fieldByName(QString::fromLatin1(column))->asString()
               : QString();
}

void TSelectClientChangeForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    // The two lists run in parallel: the caption at index 1 names the field at index 1. Add or
    // move entries in both together.
    SortCaptions = {QStringLiteral("更改编号"), QStringLiteral("更改日期")};
    SortFields = {QStringLiteral("CLIENT_CHANGE_ID"), QStringLiteral("CLIENT_CHANGE_DATE")};
    // The name and find texts are read as Latin-1 and the caption as UTF-8, so Chinese text
    // belongs in the caption alone.
    struct Column {
        const char* name;
        const char* caption;
        const char* letter;
        bool shown;
        const char* find;
        bool required;
    };
    // CHANGE_DATE_TIME is an alias of the select, which a WHERE clause can't name, so its find
    // type is empty; the hidden CLIENT_CHANGE_DATE carries the date search instead.
    static const Column columns[] = {
        {"CLIENT_CHANGE_ID", "更改编号", "C", true, "T", true},
        {"CHANGE_DATE_TIME", "更改时间", "C", true, "", false},
        {"CLIENT_CHANGE_DATE", "更改日期", "D", false, "D", false},
        {"CLIENT_INTEGRAL_BEFORE", "更改前未付金额", "N", true, "", false},
        // The new amount must be given: an empty one would post as 0.
        {"CLIENT_INTEGRAL_AFTER", "更改后未付金额", "N", true, "", true},
        {"CLIENT_CHANGE_NOTE", "备注", "C", true, "T", false},
        {"CREATE_NAME", "建档人员", "C", true, "T", false},
        {"CREATE_DATE", "建档日期", "D", true, "D", false},
        {"CLIENT_RECORD_ID", "CLIENT_RECORD_ID", "C", false, "", false},
        {"CLIENT_CHANGE_TIME", "更改时间", "C", false, "", false},
    };
    // Cleared first, so that a second run would not list the columns twice.
    FieldsData.clear();
    for (const Column& c : columns) {
        TFieldsData f = qz::fieldOf(QString::fromLatin1(c.name), QString::fromUtf8(c.caption), c.letter, c.shown, c.required);
        f.FindType = QString::fromLatin1(c.find);
        FieldsData.push_back(f);
    }
    // The query and the grid get the address of the member, so it is filled before this point and
    // has to live as long as they use it.
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    CheckData = {qz::uniqueCheck({QStringLiteral("CLIENT_CHANGE_ID")}, QStringLiteral("CLIENT_CHANGE_ID"), kTable,
                                 QStringLiteral("更改编号重复"), nullptr)};
    Query->SetCheckData(&CheckData);
    Query->TypedNumbers = {QStringLiteral("CLIENT_CHANGE_ID")};
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->LayoutFormName = QStringLiteral("SelectClientChangeForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SELECT_EMPLOYEE_FILE_TABLE");
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    FindFormDialog->Color = gEditColor;
    FindFormDialog->AllDataSql = kTable;
    FindFormDialog->SetFieldsData(FieldsData);
}

void TSelectClientChangeForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // Rebuilt at each showing, because the user name and the work date are taken as they stand at
    // that moment.
    InsertData = {{QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}},
                  {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}},
                  {QStringLiteral("CLIENT_CHANGE_ID"), QStringLiteral("更改编号"), {}, 12, {}, {}, QStringLiteral("Y"), {}}};
    Query->SetInsertData(&InsertData);
    // The conditions are joined without a separator, so each piece must bring its own AND or OR.
    // The brackets keep an OR inside the client's rows: "CLIENT_RECORD_ID = x AND (A OR B)" stays
    // with one client, while "CLIENT_RECORD_ID = x AND A OR B" would let in other clients' rows
    // that match B.
    if (!FindFormDialog->Execute())
        FindCondition = QStringLiteral("CLIENT_CHANGE_ID = 'CLIENT_CHANGE_ID'"); // no row: the list opens empty
    else
        FindCondition = FindFormDialog->AllData()
                            ? QString()
                            : QStringLiteral("(") + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenList();
}

void TSelectClientChangeForm::OpenList()
{
    // The order is asked for only while none is kept, so later searches reopen the list without
    // the question.
    if (SortOrder.isEmpty() && SortCaptions.size() > 1)
        PickSortOrder(SortCaptions, SortFields, {}, QStringLiteral("排序方式选择"), SortOrder);
    // Covers a question that left no order. The leading space matters, since the text is appended
    // straight to the statement.
    if (SortOrder.isEmpty())
        SortOrder = QStringLiteral(" ORDER BY CLIENT_CHANGE_ID");
    // COALESCE is needed because joining text to NULL gives NULL in standard SQL: a row without a
    // time shows its date, not an empty cell. The client's number and name come from subqueries
    // instead of a join, so CLIENT_RECORD_ID and the find condition's plain column names stay
    // unambiguous, and a log row is listed even if its client is not found.
    QString sql = QStringLiteral(
        "SELECT QZ_CLIENT_CHANGE_TABLE.*, "
        "COALESCE(CAST(CLIENT_CHANGE_DATE AS VARCHAR(10)), '') || ' ' || COALESCE(CLIENT_CHANGE_TIME, '') AS CHANGE_DATE_TIME, "
        "(SELECT K.CLIENT_ID FROM QZ_CLIENT_TABLE K WHERE K.CLIENT_RECORD_ID = QZ_CLIENT_CHANGE_TABLE.CLIENT_RECORD_ID) AS CLIENT_ID, "
        "(SELECT K.CLIENT_NAME FROM QZ_CLIENT_TABLE K WHERE K.CLIENT_RECORD_ID = QZ_CLIENT_CHANGE_TABLE.CLIENT_RECORD_ID) AS CLIENT_NAME "
        "FROM QZ_CLIENT_CHANGE_TABLE WHERE CLIENT_RECORD_ID = :QZCLIENT");
    if (!FindCondition.isEmpty())
        sql += QStringLiteral(" AND ") + FindCondition;
    // Close, set the text, bind, open: the parameter belongs to the new statement, so it can't be
    // bound before setSql.
    Query->CloseData();
    Query->setSql(sql + SortOrder);
    Query->setParam(QStringLiteral("QZCLIENT"), client("CLIENT_RECORD_ID"));
    Query->OpenData();
}

void TSelectClientChangeForm::QueryAfterInsert()
{
    // Comes before gWorkDate is read for the two date columns below.
    RefreshWorkDate();
    auto set = [this](const char* column, const QVariant& v) { Query->fieldByName(QString::fromLatin1(column))->setValue(v); };
    // Read once, so that CLIENT_CHANGE_TIME and the joined CHANGE_DATE_TIME carry the same second.
    // The time is this computer's clock, while the date is the work date.
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    set("CLIENT_CHANGE_DATE", gWorkDate);
    set("CLIENT_CHANGE_TIME", time);
    set("CHANGE_DATE_TIME", gWorkDate + QLatin1Char(' ') + time);
    set("CLIENT_RECORD_ID", client("CLIENT_RECORD_ID"));
    set("CLIENT_ID", client("CLIENT_ID"));
    set("CLIENT_NAME", client("CLIENT_NAME"));
    // Both amounts start from what the client owes: with 350 owed the row opens as 350 and 350,
    // and the user types over the second. An empty balance counts as 0.
    const QString owed = client("CLIENT_OWE_MONEY");
    set("CLIENT_INTEGRAL_BEFORE", owed.isEmpty() ? QStringLiteral("0") : owed);
    set("CLIENT_INTEGRAL_AFTER", owed.isEmpty() ? QStringLiteral("0") : owed);
}

void TSelectClientChangeForm::button_findClick()
{
    // Cancelling leaves the condition and the open list as they were.
    if (!FindFormDialog->Execute())
        return;
    FindCondition = FindFormDialog->AllData() ? QString()
                                              : QStringLiteral("(") + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenList();
}

void TSelectClientChangeForm::button_saveClick()
{
    // Moving the focus makes the box being left write its text into the row before it is saved.
    Panel2->setFocus();
    // The inherited save is not called: the log row and the client's balance belong together, so
    // the helper gets both datasets. Outside an edit the click does nothing.
    if (Query->editing())
        qz::clients::SaveClientMoneyChange(*Query, ClientData);
}

// The change log's default template, beside the enrolment's.
[[maybe_unused]] static const bool kChangePrintIndex = RegisterPrintIndex({QStringLiteral("SelectClientChangeForm"),
                                                                           QStringLiteral("200700000032"),
                                                                           QStringLiteral("客户数据更改资料"), QStringLiteral("M")});

void TSelectClientChangeForm::Button_PrintClick()
{
    if (!Query->active())
        return;
    // One list feeds both the print template and the Excel export, so the two offer the same
    // columns.
    const TPrintFieldsArray fields = qz::clients::changeLogPrintFields();
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    // The same name under which the default template is registered above; change both together.
    chooser->PrintIndex = QStringLiteral("SelectClientChangeForm");
    chooser->ChoiceTextM = QStringLiteral("设置客户数据更改报表(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = fields;
    // The bodies are rows of a table, not files; the log's own query is printed.
    chooser->TemplateFolder.clear();
    chooser->BodyTable = QStringLiteral("SYS_PRINT_EMPLOYEE_TABLE");
    // The chooser borrows the query and is destroyed when this method returns, while the query
    // stays with the form.
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, QStringLiteral("客户数据更改报表"), ExcelColumnsOf(fields), true);
    ShowPrintChooser(*chooser, Query);
}
