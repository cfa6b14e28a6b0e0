// The product units window.
#include "TEndproductUnitForm.h"

#include "QZFun.h"
#include "TQZDBEdit.h"

// Sets up the list window for product units, each with a name, a number of decimal places and a
// note, on top of the shared list form. The constructor binds the table, the editors, the fields
// and the check for duplicate names. Two methods guard the rows: QueryBeforePost limits the
// decimal places, and button_deleteClick refuses to remove a unit that products still use.
TEndproductUnitForm::TEndproductUnitForm(QWidget* owner) : TBaseDataListForm(owner)
{
    setWindowTitle(QStringLiteral("产品单位资料录入编辑窗口"));
    ProgramName = QStringLiteral("产品单位资料录入编辑");
    SetTable(QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"));
    QZDBEdit_ENDPRODUCT_UNIT = AddEditor(new TQZDBEdit, QStringLiteral("产品单位"), QStringLiteral("ENDPRODUCT_UNIT"), 0, 0);
    QZDBEdit_DECIMAL_NUMBER = AddEditor(new TQZDBEdit, QStringLiteral("小数位数"), QStringLiteral("DECIMAL_NUMBER"), 0, 1);
    QZDBEdit_DECIMAL_NUMBER->SetEditType(TEditTypes::etInteger);
    QZDBEdit_DECIMAL_NUMBER->SetMaxLength(1);
    QZDBEdit_NOTE = AddEditor(new TQZDBEdit, QStringLiteral("备注"), QStringLiteral("NOTE"), 1, 0);

    AddField(QStringLiteral("ENDPRODUCT_UNIT"), QStringLiteral("产品单位"), "C", true, true);
    AddField(QStringLiteral("DECIMAL_NUMBER"), QStringLiteral("小数位数"), "N", true, true);
    AddField(QStringLiteral("NOTE"), QStringLiteral("备注"), "C", true, false);
    AddField(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", true, false);
    AddField(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", true, false);
    AddField(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", true, false);
    AddField(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", true, false);
    AddUniqueCheck(QStringLiteral("ENDPRODUCT_UNIT"), QStringLiteral("ENDPRODUCT_UNIT"),
                   QStringLiteral("已有此物资单位,物资单位名称重复"), QZDBEdit_ENDPRODUCT_UNIT);
}

void TEndproductUnitForm::QueryBeforePost()
{
    // Both bounds are allowed values: 4 passes and 5 is refused. The one-character limit of the
    // editor still lets 5 to 9 be typed.
    CheckBound(QZDBEdit_DECIMAL_NUMBER, 0, 4, QStringLiteral("单位小数位数不能小于零"),
               QStringLiteral("单位小数位数不能大于四"));
}

void TEndproductUnitForm::button_deleteClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // Products hold the unit's name and not an id, so the count compares the text of the current
    // row. A single product with that unit is enough to refuse the delete.
    const double uses = SqlNumber(DbName(),
                                  QStringLiteral("SELECT count(*) FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_UNIT = :UNIT"),
                                  {{QStringLiteral("UNIT"), Query->fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->asString()}});
    if (uses > 0) {
        ShowPrompt(QStringLiteral("产品数据库中有对该纪录的引用，记录不能删除"));
        return;
    }
    TBaseDataListForm::button_deleteClick();
}
