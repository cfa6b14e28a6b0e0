// The company and department window.
#include "TDeptForm.h"

#include "QZComponent.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TQZChild.h"
#include "TQZDBEdit.h"
#include "TQZTreeView.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const TCodeTreeForm::Tree kDeptTree{
    qz::codetree::departments(),
    QString(),
    QStringLiteral("部门只能有四级"),
    QStringLiteral("请先删除该部门的下级部门"),
    QStringLiteral("公司部门资料"),
    {QStringLiteral("COMPANY_PHONE"), QStringLiteral("NOTE")}};

const QString kCompanyId = QStringLiteral("G001");

QString rootCaption() { return gCompanyName.isEmpty() ? QStringLiteral("公司名称") : gCompanyName; }

TCodeTreeForm::Tree deptTree()
{
    TCodeTreeForm::Tree t = kDeptTree;
    t.rootCaption = rootCaption();
    return t;
}

} // namespace

TDeptForm::TDeptForm(QWidget* owner) : TCodeTreeForm(deptTree(), owner)
{
    setObjectName(QStringLiteral("DeptForm"));
    setWindowTitle(QStringLiteral("公司部门资料录入编辑窗口"));
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("公司部门资料录入编辑");

    Panels = new QStackedWidget(Panel1);
    Panels->setObjectName(QStringLiteral("Panels"));
    RightLayout->insertWidget(0, Panels);
    Panels->addWidget(RecordPanel);
    CompanyPanel = new QWidget;
    CompanyPanel->setObjectName(QStringLiteral("CompanyPanel"));
    new QGridLayout(CompanyPanel);
    Panels->addWidget(CompanyPanel);
    auto* audit = new QWidget(Panel1);
    new QGridLayout(audit);
    RightLayout->insertWidget(1, audit);

    auto* deptGrid = static_cast<QGridLayout*>(RecordPanel->layout());
    deptGrid->addWidget(new QLabel(QStringLiteral("部门资料"), RecordPanel), 0, 0, 1, 2);
    NameEdit = AddEditor(new TQZDBEdit, QStringLiteral("部门名称"), QStringLiteral("COMPANY_NAME"), 1, 0);
    NameEdit->SetMaxLength(20);
    AddEditor(new TQZDBEdit, QStringLiteral("部门电话"), QStringLiteral("COMPANY_PHONE"), 2, 0)->SetMaxLength(40);
    OrderEdit = AddEditor(new TQZDBEdit, QStringLiteral("序号"), QStringLiteral("ORDER_ID"), 3, 0);
    OrderEdit->SetEditType(TEditTypes::etInteger);
    OrderEdit->SetMaxLength(5);
    AddEditor(new TQZDBEdit, QStringLiteral("备注"), QStringLiteral("NOTE"), 4, 0)->SetMaxLength(20);

    auto* companyGrid = static_cast<QGridLayout*>(CompanyPanel->layout());
    companyGrid->addWidget(new QLabel(QStringLiteral("公司资料"), CompanyPanel), 0, 0, 1, 2);
    int row = 1;
    for (const auto& [column, caption, width] :
         {std::tuple{"COMPANY_NAME", "公司名称", 40}, {"COMPANY_ADDRESS", "单位地址", 50}, {"COMPANY_POSTCODE", "邮编", 10},
          {"COMPANY_PHONE", "电话", 40}, {"COMPANY_FAX", "传真", 20}, {"ACCOUNT_NUMBER", "公司帐号", 20},
          {"COMPANY_BANK", "开户银行", 30}, {"NOTE", "备注", 20}, {"COMPANY_EMAIL", "E_MAIL", 30}}) {
        auto* e = AddEditor(new TQZDBEdit, QString::fromUtf8(caption), QString::fromLatin1(column), row++, 0, CompanyPanel);
        e->setObjectName(QStringLiteral("QZDBEdit_Company_") + QString::fromLatin1(column));
        e->SetMaxLength(width);
        if (row == 2)
            QZDBEdit_COMPANY_NAME = e;
    }
    AddAuditEditors(audit, 0);

    for (const auto& [column, caption, type, required] :
         {std::tuple{"ORDER_ID", "序号", "N", true}, {"COMPANY_ID", "纪录编号", "C", true}, {"COMPANY_NAME", "单位名称", "C", true},
          {"COMPANY_ADDRESS", "单位地址", "C", false}, {"COMPANY_POSTCODE", "邮编", "C", false},
          {"COMPANY_PHONE", "电话", "C", false}, {"COMPANY_FAX", "传真", "C", false}, {"COMPANY_EMAIL", "电子邮箱", "C", false},
          {"ACCOUNT_NUMBER", "银行账号", "C", false}, {"COMPANY_BANK", "开户银行", "C", false},
          {"PRIOR_ID", "PRIOR_ID", "C", true}, {"NOTE", "备注", "C", false}, {"CREATE_NAME", "建档人员", "C", false},
          {"CREATE_DATE", "建档日期", "D", false}, {"EDIT_NAME", "修改人员", "C", false}, {"EDIT_DATE", "修改日期", "D", false}})
        AddField(QString::fromLatin1(column), QString::fromUtf8(caption), type, required);
    AddUniqueCheck({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")}, QStringLiteral("序号重复"), OrderEdit);
    AddUniqueCheck({QStringLiteral("COMPANY_ID")}, QStringLiteral("纪录编号重复"), nullptr);
    ReportColumns = {{QStringLiteral("COMPANY_NAME"), QStringLiteral("名称"), 200, Qt::AlignLeft},
                     {QStringLiteral("COMPANY_PHONE"), QStringLiteral("联系电话"), 200, Qt::AlignLeft}};
    ExcelColumns = {{QStringLiteral("COMPANY_NAME"), QStringLiteral("任职部门")},
                    {QStringLiteral("COMPANY_PHONE"), QStringLiteral("电话")},
                    {QStringLiteral("NOTE"), QStringLiteral("备注")}};
}

void TDeptForm::FormCreate()
{
    TCodeTreeForm::FormCreate();
    showPanelOfLevel();
}

void TDeptForm::showPanelOfLevel()
{
    // While a row is edited its own kind decides: a department added under the
    // company is a department.
    const bool company = Query->editing() ? CompanyMode : IsRoot() || !CurrentNode;
    Panels->setCurrentWidget(company ? CompanyPanel : RecordPanel);
}

void TDeptForm::NodeSelected()
{
    showPanelOfLevel();
    LoadCurrent();
}

void TDeptForm::DSStateChange()
{
    TCodeTreeForm::DSStateChange();
    showPanelOfLevel();
}

void TDeptForm::companyRowKeys()
{
    Query->fieldByName(QStringLiteral("COMPANY_ID"))->setAsString(kCompanyId);
    Query->fieldByName(QStringLiteral("PRIOR_ID"))->setAsString(QStringLiteral("G002"));
}

void TDeptForm::button_addClick()
{
    CompanyMode = false;
    TCodeTreeForm::button_addClick();
    if (Query->state() == qz::DataSetState::Insert)
        NameEdit->setFocus();
}

void TDeptForm::button_editClick()
{
    if (!RequireNode())
        return;
    if (!IsRoot()) {
        CompanyMode = false;
        TCodeTreeForm::button_editClick();
        NameEdit->setFocus();
        return;
    }
    CompanyMode = true;
    if (Query->isEmpty()) {
        // No company row yet: it is added under its fixed keys.
        SetIdRules(CurrentId);
        TQZDForm::button_addClick();
        if (Query->state() == qz::DataSetState::Insert)
            companyRowKeys();
    } else {
        TQZDForm::button_editClick();
    }
    QZDBEdit_COMPANY_NAME->setFocus();
}

void TDeptForm::button_saveClick()
{
    if (!(CompanyMode && IsRoot() && Query->editing())) {
        TCodeTreeForm::button_saveClick();
        showPanelOfLevel();
        return;
    }
    Query->updateRecord();
    companyRowKeys();
    TQZDForm::button_saveClick();
    if (!Query->Saved() || Query->editing())
        return;
    CompanyMode = false;
    // Contacts follow every save of the company row, its first one too.
    RefreshCompanyContacts();
    gCompanyName = Query->fieldByName(QStringLiteral("COMPANY_NAME"))->asString();
    if (QTreeWidgetItem* root = QZTreeView->RootNode()) {
        root->setText(0, rootCaption());
        QZTreeView->SetNodeName(root, gCompanyName);
    }
    if (QWidget* main = TQZChild::MainWindow())
        main->setWindowTitle(gCompanyName + QStringLiteral("dododazu"));
    showPanelOfLevel();
}

void TDeptForm::RefreshCompanyContacts()
{
    if (!Query->active() || Query->isEmpty() || Query->fieldByName(QStringLiteral("COMPANY_ID"))->asString() != kCompanyId)
        return;
    gCompanyPhone = Query->fieldByName(QStringLiteral("COMPANY_PHONE"))->asString();
    gCompanyFax = Query->fieldByName(QStringLiteral("COMPANY_FAX"))->asString();
    gCompanyAddress = Query->fieldByName(QStringLiteral("COMPANY_ADDRESS"))->asString();
}

QString TDeptForm::UsageRefusal(const QString& id)
{
    if (qz::codetree::valueUsed(QStringLiteral("QZ_EMPLOYEE_TABLE"), QStringLiteral("COMPANY_ID"), id))
        return QStringLiteral("员工数据库中有对该记录的引用,记录不能删除");
    return {};
}
