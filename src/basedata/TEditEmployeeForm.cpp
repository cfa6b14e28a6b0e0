// The employee editor.
#include "TEditEmployeeForm.h"

#include "EmployeeFieldLayout.h"
#include "QZComponent.h"
#include "QZFieldReader.h"
#include "QZShellState.h"
#include "QZTreeConditions.h"
#include "TQZ3DLabel.h"
#include "TQZDBEdit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNumber = QStringLiteral("EMPLOYEE_ID");
const QString kName = QStringLiteral("EMPLOYEE_NAME");

QString captionOf(const QString& column, const QString& fallback) { return gEmployeeCaptions.value(column, fallback); }

} // namespace

TEditEmployeeForm::TEditEmployeeForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("EditEmployeeForm"));
    setWindowTitle(QStringLiteral("员工资料录入编辑窗口"));
    resize(807, 250);
    Label_Head = new TQZ3DLabel(Panel1);
    Label_Head->setObjectName(QStringLiteral("Label_Head"));
    Label_Head->setFixedWidth(777);
    auto* head = new QHBoxLayout;
    head->addStretch();
    head->addWidget(Label_Head);
    head->addStretch();
    static_cast<QVBoxLayout*>(Panel1->layout())->addLayout(head);
    SlotPanel = new QWidget(Panel1);
    SlotPanel->setObjectName(QStringLiteral("SlotPanel"));
    SlotPanel->setFixedSize(807, 146);
    Panel1->layout()->addWidget(SlotPanel);
    qz::slotlayout::buildSlotPanel(qz::EmployeeEditorLayout(), SlotPanel);

    // The sequence number beside the buttons: shown, never typed.
    auto* orderRow = new QHBoxLayout;
    orderRow->addStretch();
    orderRow->addWidget(new QLabel(QStringLiteral("排列序号"), Panel2));
    QZDBEdit_ORDER_ID = new TQZDBEdit(Panel2);
    QZDBEdit_ORDER_ID->setObjectName(QStringLiteral("QZDBEdit_EMPLOYEE_ORDER_ID"));
    QZDBEdit_ORDER_ID->SetEditType(TEditTypes::etInteger);
    QZDBEdit_ORDER_ID->SetMaxLength(8);
    qz::setTag(QZDBEdit_ORDER_ID, 2);
    orderRow->addWidget(QZDBEdit_ORDER_ID);
    orderRow->addStretch();
    static_cast<QVBoxLayout*>(Panel2->layout())->insertLayout(0, orderRow);
    for (QPushButton* b : {Button_Print, button_Ok})
        b->hide();
}

TEditEmployeeForm::~TEditEmployeeForm() { releaseNumberFocus(); }

void TEditEmployeeForm::releaseNumberFocus()
{
    // The check focuses the control bound to the number once this window is gone.
    if (CheckData && !CheckData->empty() && CheckData->front().FocusControl == NumberEditor())
        CheckData->front().FocusControl = nullptr;
}

void TEditEmployeeForm::FormCreate()
{
    TQZBasePopEditShowForm::FormCreate();
    QZChild->RestoreTop = 160;
}

void TEditEmployeeForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    PlaceOverOwner(50);
    LayoutEmployeeEditor();
    QZDBEdit_ORDER_ID->SetDataSource(DS);
    QZDBEdit_ORDER_ID->SetDataField(QStringLiteral("EMPLOYEE_ORDER_ID"));
    QZDBEdit_ORDER_ID->SetReadOnly(true);
    showRecordPath();
    if (Label_Head->Caption().isEmpty())
        Label_Head->SetCaption(DeptName);
    if (AddOnShow)
        Button_addClick();
    else if (EditOnShow)
        button_editClick();
    if (EditDataSet && EditDataSet->editing())
        focusNumber();
}

void TEditEmployeeForm::FormClose(CloseAction& action)
{
    TQZBasePopEditShowForm::FormClose(action);
    releaseNumberFocus();
}

void TEditEmployeeForm::LayoutEmployeeEditor()
{
    if (laidOut_ || !FieldDefQuery)
        return;
    laidOut_ = true;
    const qz::slotlayout::SlotLayoutConfig& config = qz::EmployeeEditorLayout();
    const auto read = qz::fielddefs::readFieldDefinitions(qz::fielddefs::definitionsOf(*FieldDefQuery),
                                                          {&qz::fielddefs::EmployeeKind()});
    const qz::slotlayout::SlotLayoutResult result = qz::slotlayout::layoutSlots(config, read.editorRows);
    qz::slotlayout::applySlotLayout(config, result, SlotPanel, DS);
    std::map<QString, QString> captions;
    for (int n = 1; n <= 12; ++n) {
        const QString column = QStringLiteral("EMPLOYEE_TEXT_FIELD%1").arg(n);
        captions[column] = captionOf(column, read.captionOf(column));
    }
    qz::slotlayout::connectSlotEditors(config, SlotPanel, DS, captions);
}

QLineEdit* TEditEmployeeForm::NumberEditor() const
{
    return SlotPanel->findChild<QLineEdit*>(QStringLiteral("QZDBEdit_EMPLOYEE_ID"));
}

QLineEdit* TEditEmployeeForm::NameEditor() const
{
    return SlotPanel->findChild<QLineEdit*>(QStringLiteral("QZDBEdit_EMPLOYEE_NAME"));
}

void TEditEmployeeForm::focusNumber()
{
    if (QLineEdit* e = NumberEditor())
        e->setFocus();
}

void TEditEmployeeForm::showRecordPath()
{
    QString path;
    if (EditDataSet && EditDataSet->active() && !EditDataSet->isEmpty())
        CompanyFullName(EditDataSet->fieldByName(QStringLiteral("COMPANY_ID"))->asString(), path);
    Label_Head->SetCaption(path);
}

void TEditEmployeeForm::Button_addClick()
{
    TQZBasePopEditShowForm::Button_addClick();
    Label_Head->SetCaption(DeptName);
    if (!EditDataSet || !EditDataSet->editing())
        return;
    EditDataSet->fieldByName(QStringLiteral("COMPANY_ID"))->setAsString(DeptId);
    if (qz::Field* f = EditDataSet->findField(QStringLiteral("COMPANY_DEPT_NAME")))
        f->setAsString(DeptName);
    if (CheckData && !CheckData->empty())
        CheckData->front().FocusControl = NumberEditor();
    focusNumber();
}

void TEditEmployeeForm::button_editClick()
{
    TQZBasePopEditShowForm::button_editClick();
    focusNumber();
}

void TEditEmployeeForm::button_saveClick()
{
    const std::pair<QLineEdit*, QString> required[] = {
        {NumberEditor(), captionOf(kNumber, QStringLiteral("员工编号"))},
        {NameEditor(), captionOf(kName, QStringLiteral("员工姓名"))}};
    for (const auto& [editor, caption] : required) {
        if (editor && editor->text().trimmed().isEmpty()) {
            ShowPrompt(QStringLiteral("必须输入") + caption);
            editor->setFocus();
            return;
        }
    }
    TQZBasePopEditShowForm::button_saveClick();
}

void TEditEmployeeForm::button1_firstClick()
{
    TQZBasePopEditShowForm::button1_firstClick();
    showRecordPath();
}

void TEditEmployeeForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    showRecordPath();
}

void TEditEmployeeForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    showRecordPath();
}

void TEditEmployeeForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    showRecordPath();
}
