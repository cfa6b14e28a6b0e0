// The decimals, rounding and tax window: edits the rows that exist, nothing more.
#include "TDecimalForm.h"

#include "QZComponent.h"
#include "TQZDBComboBox.h"
#include "TQZDBEdit.h"
#include "TQZLDBComboEdit.h"

#include <QToolButton>

// Sets up a window for changing existing rows only: the editors come first, then the add, delete
// and find buttons are taken out of use, then the fields and the check are declared.
TDecimalForm::TDecimalForm(QWidget* owner) : TBaseDataListForm(owner)
{
    setWindowTitle(QStringLiteral("税率、金额小数位数及进位方式设置窗口"));
    ProgramName = QStringLiteral("金额小数位数及进位方式设置");
    SetTable(QStringLiteral("QZ_DECIMAL_TABLE"));
    QZDBEdit_FORM_NAME = AddEditor(new TQZDBEdit, QStringLiteral("窗口名称"), QStringLiteral("FORM_NAME"), 0, 0);
    qz::setTag(QZDBEdit_FORM_NAME, 2); // always read-only
    QZDBEdit_FORM_NAME->setStyleSheet(QStringLiteral("color: #0000ff"));
    QZDBEdit_DECIMAL_NUMBER = AddEditor(new TQZDBEdit, QStringLiteral("金额小数位数"), QStringLiteral("DECIMAL_NUMBER"), 0, 1);
    QZDBEdit_DECIMAL_NUMBER->SetEditType(TEditTypes::etInteger);
    QZDBEdit_DECIMAL_NUMBER->SetMaxLength(1);
    auto* modes = new TQZDBComboBox;
    // The displayed texts are the two rounding modes offered for SET_ABANDON.
    modes->addItems({QStringLiteral("四舍五入"), QStringLiteral("五舍六入")});
    QZDBComboBox_SET_ABANDON = AddEditor(modes, QStringLiteral("进位方式"), QStringLiteral("SET_ABANDON"), 1, 0);
    auto* tax = new TQZLDBComboEdit;
    tax->SetEditType(TEditTypes::etFloat);
    tax->SetButtonCaption(QStringLiteral("%"));
    QZDBEdit_SELL_TAX =
        AddEditor(tax, QStringLiteral("开票税率"), QStringLiteral("SELL_TAX"), 1, 1);

    // Disabled as well as hidden, so the buttons cannot be triggered in some other way than by a
    // visible click.
    for (QToolButton* b : {button_add, button_delete, button_find}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    // DS keeps no pointer to these buttons, so a change of its state has nothing to switch back
    // on.
    DS->Button_Add = DS->Button_Delete = DS->Button_Find = nullptr;
    DS->ButtonAdd = DS->ButtonDelete = DS->ButtonFind = nullptr;

    AddField(QStringLiteral("FORM_NAME"), QStringLiteral("窗口名称"), "C", true, true);
    AddField(QStringLiteral("SELL_TAX"), QStringLiteral("税率"), "N", true, false);
    AddField(QStringLiteral("DECIMAL_NUMBER"), QStringLiteral("小数位数"), "N", true, true);
    AddField(QStringLiteral("SET_ABANDON"), QStringLiteral("进位方式"), "C", true, true);
    AddField(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", false, false);
    AddField(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", false, false);
    AddField(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", true, false);
    AddField(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", true, false);
    // The window name serves as both the checked column and the key column; its editor is
    // read-only, so there is no widget to focus.
    AddUniqueCheck(QStringLiteral("FORM_NAME"), QStringLiteral("FORM_NAME"), QStringLiteral("窗口名称重复"), nullptr);
    DS->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
}

void TDecimalForm::FormShow()
{
    TBaseDataListForm::FormShow();
    // Repeated after the base call, so the three buttons end up disabled whatever showing the
    // window did to them.
    for (QToolButton* b : {button_add, button_delete, button_find})
        b->setEnabled(false);
}

// Called on each state change of DS. Enter keeps moving between fields in both states; Up and Down
// are added again once editing ends. QZChild may be null, and then nothing is set.
void TDecimalForm::DSStateChange()
{
    // While editing, Up and Down stay with the rounding-mode list.
    if (QZChild)
        QZChild->Options = Query->editing() ? TQZChild::moEnter : TQZChild::moEnter | TQZChild::moUpDn;
}

void TDecimalForm::QueryBeforePost()
{
    // Both 0 and 8 are accepted. The editor takes a single character, so of the digits that can be
    // typed only 9 is refused.
    CheckBound(QZDBEdit_DECIMAL_NUMBER, 0, 8, QStringLiteral("金额小数位数不能小于零"),
               QStringLiteral("金额小数位数不能大于八"));
}
