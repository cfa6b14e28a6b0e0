// The staff list.
#include "TEmployeeForm.h"

#include "EmployeeAttachmentForms.h"
#include "EmployeeFieldDefaults.h"
#include "EmployeeFieldForms.h"
#include "QZBasedataParts.h"
#include "QZErrors.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZRegionMove.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TCodeTreeForm.h"
#include "TEditEmployeeForm.h"
#include "TFindFormDialog.h"
#include "TQZ3DLabel.h"
#include "TSelectPrintTableForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectDeptForm.h"

#include <QPushButton>
#include <QToolButton>

namespace {

const QString kTable = QStringLiteral("QZ_EMPLOYEE_TABLE");
const QString kRoot = QStringLiteral("G001");
// The department's name comes with every row; it is not stored.
const QString kSelect = QStringLiteral(
    "SELECT QZ_EMPLOYEE_TABLE.*, (SELECT D.COMPANY_NAME FROM SYS_COMPANY_TABLE D WHERE D.COMPANY_ID = "
    "QZ_EMPLOYEE_TABLE.COMPANY_ID) AS COMPANY_DEPT_NAME FROM QZ_EMPLOYEE_TABLE ");
const QString kDefaultOrder = QStringLiteral(" ORDER BY EMPLOYEE_ID,EMPLOYEE_NAME");
const QString kNoNode = QStringLiteral("必须选择一个部门名称节点");

TFieldsData entry(const char* column, const char* caption, const char* type, const char* findType, bool required,
                  bool visible, const QString& footer = {})
{
    TFieldsData f;
    f.FieldName = QString::fromLatin1(column);
    f.Caption = QString::fromUtf8(caption);
    f.TypeLetter = QString::fromLatin1(type);
    f.FindType = QString::fromLatin1(findType);
    f.Required = required;
    f.Visible = visible;
    if (!visible)
        f.DisplayWidth = -2;
    f.Footer = footer;
    return f;
}

// Runs `work` with the query's controls detached, attaching them again however it ends.
template <class F> void withControlsDisabled(TQZQuery& query, F work)
{
    query.disableControls();
    try {
        work();
    } catch (...) {
        query.enableControls();
        throw;
    }
    query.enableControls();
}

} // namespace

TEmployeeForm::TEmployeeForm(QWidget* owner)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS,
               {.tree = qz::codetree::departments(), .nodeColumn = QStringLiteral("COMPANY_ID"), .treeWidth = 0,
                .raisedCaption = true, .layoutForm = QStringLiteral("EmployeeForm"),
                .layoutTable = QStringLiteral("SYS_EMPLOYEE_DBGRID_TABLE"), .findCaption = QStringLiteral("员工资料"),
                .findTable = kTable})
{
    setObjectName(QStringLiteral("EmployeeForm"));
    setWindowTitle(QStringLiteral("员工资料录入编辑窗口"));
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("公司员工资料录入编辑");
    Query->SetTableName(kTable);
    UpdateSQL1 = qz::tableUpdateSql(kTable);
    SpeedButton2 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton2"), QStringLiteral("相关电子文档资料"));
    SpeedButton3 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton3"), QStringLiteral("相关图片资料"));

    FieldDefQuery = new TQZQuery(this);
    FieldDefQuery->setObjectName(QStringLiteral("FieldDefQuery"));
    FieldDefQuery->SetTableName(QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"));
    FieldDefQuery->setCachedUpdates(true);
    FieldDefUpdate = qz::tableUpdateSql(QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"));
    FieldDefQuery->setUpdateObject(&FieldDefUpdate);

    // "移动" edits rows: browse state and the edit right.
    button_check->setText(QStringLiteral("移动"));
    DS->ButtonCheck = nullptr;
    DS->ButtonMove = button_check;
    Button_Other->setText(QStringLiteral("设 置"));

    OnClick(button_check, [this] { button_checkClick(); });
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_print, [this] { button_printClick(); });
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(SpeedButton3, [this] { SpeedButton3Click(); });
    TreeList.OnOpen = [this] { listEmployees(); };
    TreeList.OnGridDoubleClick = [this] { DBGrid1DblClick(); };
    Query->BeforeDelete = [this](qz::DataSet&) { QueryBeforeDelete(); };
}

void TEmployeeForm::FormCreate()
{
    FillMainClientArea(30);
    TQZDForm::FormCreate();
    TreeList.Prepare();

    // Number first (renumbered when numbering is automatic), then the record id.
    CheckData = {qz::uniqueCheck({QStringLiteral("EMPLOYEE_ID")}, QStringLiteral("EMPLOYEE_ID"), kTable,
                                 QStringLiteral("员工编号重复"), nullptr),
                 qz::uniqueCheck({QStringLiteral("EMPLOYEE_RECORD_ID")}, QStringLiteral("EMPLOYEE_RECORD_ID"), kTable,
                                 QStringLiteral("纪录编号重复"), nullptr)};
    CheckData[1].CheckAlways = true;
    Query->SetCheckData(&CheckData);
    Query->TypedNumbers = {QStringLiteral("EMPLOYEE_ID")};

    // The definitions exist before any editor of them can open.
    qz::SeedEmployeeDefinitions(qz::Database::get(DbName()));
    FieldDefQuery->setDatabaseName(DbName());
    FieldDefQuery->setSql(QStringLiteral("SELECT  *  FROM  SYS_EMPLOYEE_FIELD_TABLE ORDER BY FIELD_ORDER"));
    FieldDefQuery->OpenData();

    FindFormDialog->Color = gBrowseColor;
    FindFormDialog->PopupWindow = [this](QString& v, QString& id, QString& field) { FindFormDialogPopupWindow(v, id, field); };

    AutoEmployeeId = AutoIdEnabled(QStringLiteral("员工编号"));
    ResetFieldDescriptions();

    TreeList.BuildTree(gCompanyName);
    CurrentDeptName = gCompanyName;
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root);
    OpenEmployees();
}

void TEmployeeForm::FormShow()
{
    TQZDForm::FormShow();
    InsertData = {{QStringLiteral("EMPLOYEE_RECORD_ID"), {}, {}, 12, {}, {}, QStringLiteral("T"), {}},
                  {QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}},
                  {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}},
                  {QStringLiteral("EMPLOYEE_ORDER_ID"), {}, {}, 0, {}, {}, QStringLiteral("C"), {}}};
    if (AutoEmployeeId)
        InsertData.push_back({QStringLiteral("EMPLOYEE_ID"), {}, {}, 5, {}, {}, QStringLiteral("C"), {}});
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    button_check->setVisible(true);
    Button_Other->setVisible(gIsAdministrator);
    DS->ApplyRights();
}

void TEmployeeForm::ResetFieldDescriptions()
{
    const auto read = qz::fielddefs::readFieldDefinitions(qz::fielddefs::definitionsOf(*FieldDefQuery),
                                                          {&qz::fielddefs::EmployeeKind()});
    FieldsData = read.fields;
    definedColumns_.clear();
    for (TFieldsData& f : FieldsData) {
        definedColumns_ << f.FieldName;
        if (f.FieldName == QLatin1String("EMPLOYEE_ID"))
            f.Footer = QStringLiteral("合计:");
        else if (f.FieldName == QLatin1String("EMPLOYEE_NAME"))
            f.Footer = QStringLiteral("@Count");
    }
    // Number, name and department are columns even when no row names them.
    for (const TFieldsData& f : {entry("EMPLOYEE_ID", "员工编号", "C", "T", false, true, QStringLiteral("合计:")),
                                 entry("EMPLOYEE_NAME", "员工姓名", "C", "T", false, true, QStringLiteral("@Count")),
                                 entry("COMPANY_DEPT_NAME", "任职部门", "C", "", false, true)})
        if (!read.defines(f.FieldName))
            FieldsData.push_back(f);
    for (const TFieldsData& f : {entry("CREATE_NAME", "建档人员", "C", "T", false, true),
                                 entry("CREATE_DATE", "建档日期", "D", "D", false, true),
                                 entry("EDIT_NAME", "修改人员", "C", "T", false, true),
                                 entry("EDIT_DATE", "修改日期", "D", "D", false, true),
                                 entry("EMPLOYEE_RECORD_ID", "纪录编号", "C", "", true, false),
                                 entry("COMPANY_ID", "COMPANY_ID", "C", "", true, false),
                                 entry("EMPLOYEE_ORDER_ID", "排列序号", "C", "", true, true)})
        FieldsData.push_back(f);
    PrintFields = read.prints;
    SortCaptions = QStringList{QStringLiteral("排列序号")} + read.sortCaptions;
    SortFields = QStringList{QStringLiteral("EMPLOYEE_ORDER_ID")} + read.sortFields;

    gEmployeeCaptions[QStringLiteral("EMPLOYEE_ID")] = read.captionOf(QStringLiteral("EMPLOYEE_ID"), QStringLiteral("员工编号"));
    gEmployeeCaptions[QStringLiteral("EMPLOYEE_NAME")] = read.captionOf(QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("员工姓名"));
    for (int n = 1; n <= 12; ++n) {
        const QString column = QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n);
        if (read.defines(column))
            gEmployeeCaptions[column] = read.captionOf(column);
    }
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    FindFormDialog->SetFieldsData(FieldsData);
}

void TEmployeeForm::arrangeFields()
{
    static const QStringList audit{QStringLiteral("CREATE_NAME"), QStringLiteral("CREATE_DATE"), QStringLiteral("EDIT_NAME"),
                                   QStringLiteral("EDIT_DATE"), QStringLiteral("EMPLOYEE_ORDER_ID")};
    int position = 0;
    for (const QString& column : definedColumns_ + audit)
        if (qz::Field* f = Query->findField(column))
            Query->moveField(f, position++);
}

void TEmployeeForm::OpenEmployees() { TreeList.Open(); }

void TEmployeeForm::listEmployees()
{
    PickSortOrderOnce(SortCaptions, SortFields, kDefaultOrder, SortOrder);
    // The sequence number sorts ties by the employee number.
    if (SortOrder == QLatin1String(" ORDER BY EMPLOYEE_ORDER_ID"))
        SortOrder += QStringLiteral(",EMPLOYEE_ID");
    Query->CloseData();
    Query->setSql(kSelect + TreeList.Conditions(QStringLiteral(" WHERE ")) + SortOrder);
    withControlsDisabled(*Query, [this] { Query->OpenData(); });
    arrangeFields();
    DBGrid->SetLayoutApplied(false);
    DBGrid->ApplyLayout();
}

void TEmployeeForm::QZTreeViewExpanding(QTreeWidgetItem* node) { TreeList.Expanding(node); }

void TEmployeeForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TEmployeeForm::openEditor(bool adding, bool editing)
{
    auto* editor = TQZForm::Create<TEditEmployeeForm>();
    editor->EditDataSet = Query;
    editor->Rights = Rights;
    editor->DeptId = CurrentDeptId;
    CompanyPathName(CurrentDeptId, editor->DeptName);
    editor->FieldDefQuery = FieldDefQuery;
    editor->AddOnShow = adding;
    editor->EditOnShow = editing;
    editor->CheckData = &CheckData;
    qz::ui::execModal(*editor);
    delete editor;
}

void TEmployeeForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    if (!CurrentNode) {
        ShowPrompt(kNoNode);
        return;
    }
    openEditor(true, false);
}

void TEmployeeForm::button_editClick()
{
    if (!CurrentNode) {
        ShowPrompt(kNoNode);
        return;
    }
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有员工资料"));
        return;
    }
    RequireRight(Rights, rkEdit);
    openEditor(false, true);
}

void TEmployeeForm::DBGrid1DblClick()
{
    if (!qz::codetree::valueUsed(QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("PRIOR_ID"), kRoot)) {
        ShowPrompt(QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“公司部门资料录入编辑”窗口输入部门名称资料"));
        return;
    }
    if (!CurrentNode || ((!Query->active() || Query->isEmpty()) && TQZTreeView::NodeLevel(CurrentNode) == 0)) {
        ShowPrompt(kNoNode);
        return;
    }
    openEditor(false, false);
}

void TEmployeeForm::PendingFiles::transactionEnded(int depth, qz::TxEnd how)
{
    // Levels inside the delete's own, and its merge into a caller's, decide nothing.
    if (depth > level || how == qz::TxEnd::Released)
        return;
    if (how == qz::TxEnd::Committed)
        for (qz::AttachmentCascade& c : cascades)
            c.removeFiles();
    cascades.clear();
}

void TEmployeeForm::QueryBeforeDelete()
{
    // Inside the delete's transaction: documents, then pictures; a failure
    // takes the whole delete back and the files stay.
    qz::Database& db = Query->database();
    const QString owner = Query->fieldByName(QStringLiteral("EMPLOYEE_RECORD_ID"))->asString();
    pendingFiles_.cascades.clear();
    pendingFiles_.level = db.transactionDepth();
    db.enlist(this, &pendingFiles_);
    for (const qz::AttachmentKind* kind : {&qz::EmployeeFileKind(), &qz::EmployeePictureKind()}) {
        qz::AttachmentCascade cascade({*kind});
        try {
            cascade.deleteRows(db, owner);
        } catch (const std::exception&) {
            const QString message = kind->ownerDeleteError;
            db.afterTransaction([message] { ShowPrompt(message); });
            qz::Abort();
        }
        pendingFiles_.cascades.push_back(std::move(cascade));
    }
}

void TEmployeeForm::button_checkClick()
{
    TQZDForm::button_checkClick();
    qz::MoveToRegion(*Query,
                     {.noRecord = QStringLiteral("没有员工记录"),
                      .recordColumn = QStringLiteral("EMPLOYEE_ID"),
                      .nodeColumn = QStringLiteral("COMPANY_ID"),
                      .nodeNameColumn = QStringLiteral("COMPANY_DEPT_NAME"),
                      .rights = &Rights},
                     [this]() -> std::optional<qz::PickedNode> {
                         if (!deptPicker_)
                             deptPicker_ = new TSelectDeptForm(this);
                         deptPicker_->RootId = kRoot;
                         deptPicker_->RootName = gCompanyName;
                         if (qz::ui::execModal(*deptPicker_) != qz::ui::Ok)
                             return std::nullopt;
                         return qz::PickedNode{deptPicker_->DeptId, deptPicker_->DeptName};
                     });
}

void TEmployeeForm::button_findClick()
{
    if (TreeList.TakeFind())
        OpenEmployees();
}

void TEmployeeForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    const qz::fielddefs::CatalogueColumn* column = qz::fielddefs::EmployeeKind().column(fieldName);
    if (!column || column->pickListTable.isEmpty())
        return;
    PickTextFieldValue(column->pickListTable, fieldName, value, id, gEmployeeCaptions.value(fieldName));
}

void TEmployeeForm::Button_OtherClick()
{
    if (qz::fielddefs::OpenFieldDesigner<TSetEmployeeFieldForm>(FieldDefQuery))
        ReloadFieldDefinitions();
}

void TEmployeeForm::ReloadFieldDefinitions()
{
    FieldDefQuery->CloseData();
    FieldDefQuery->OpenData();
    Query->CloseData();
    DBGrid->ResetLayoutAll();
    DBGrid->SetLayoutApplied(false);
    ResetFieldDescriptions();
    OpenedDeptId.clear();
    OpenEmployees();
    DBGrid->raise();
}

void TEmployeeForm::button_printClick()
{
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = QStringLiteral("EmployeeFormMaster");
    chooser->ChoiceTextM = QStringLiteral("设置员工资料报表(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = PrintFields;
    chooser->DataSetSpec1 = QStringLiteral("M,EmployeeForm.Query");
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get()));
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, QStringLiteral("员工资料"), ExcelColumnsOf(PrintFields), false);
    ShowPrintChooser(*chooser, Query);
}

template <class W> void TEmployeeForm::openAttachments(QPushButton* button, const QString& emptyMessage)
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(emptyMessage);
        return;
    }
    button->setEnabled(false);
    auto* list = TQZForm::Create<W>();
    list->Rights = Rights; // the owner's add, edit and delete rights govern its attachments
    list->OwnerRecordId = Query->fieldByName(QStringLiteral("EMPLOYEE_RECORD_ID"))->asString();
    // The heading names the department by its path, then the employee.
    CompanyFullName(Query->fieldByName(QStringLiteral("COMPANY_ID"))->asString(), list->OwnerCaption1);
    list->OwnerCaption2 = Query->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString();
    qz::ui::execModal(*list);
    delete list;
    button->setEnabled(true);
}

void TEmployeeForm::SpeedButton2Click()
{
    openAttachments<TSelectEmployeeFileForm>(SpeedButton2, QStringLiteral("没有员工记录，不能有员工电子文档"));
}

void TEmployeeForm::SpeedButton3Click()
{
    openAttachments<TSelectEmployeePictureForm>(SpeedButton3, QStringLiteral("没有员工记录,不能有员工图片资料"));
}
