// The order-line picker.
#include "TSelectClientOrderEndproductForm.h"

#include "OrderEntryColumns.h"
#include "OrderFieldDefaults.h"
#include "PickerParts.h"
#include "QZDatabase.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "TQZNDBGrid.h"

#include <QLabel>
#include <QPushButton>


namespace qz::orders {

// Lists the lines of one order and hands the chosen one back with the quantities still open.
// FormShow obtains the line definitions, builds the columns from them and then opens the query, so
// the fields and sort choices exist before the first row arrives. Confirming works out both
// remainders, keeps them in members and closes with mrOk. Picked combines those members with the
// query's current row, so it belongs after a confirmed close, before the query moves or closes.
double remainingQuantity(const QString& ordered, const QString& delivered)
{
    // Gives button_OkClick a clean value to compare with 0: in binary, 10.3 less 10.1 is not
    // exactly 0.2, and a tiny leftover of that kind would count as something still to deliver.
    return RoundQuantity(MoneyToFloat(ordered) - MoneyToFloat(delivered));
}

} // namespace qz::orders

using namespace qz::orders;

namespace {

// Every line of one order, with its product type's name.
const QString kLineSelect = QStringLiteral(
    "SELECT A.*,T.ENDPRODUCT_TYPE_NAME FROM QZ_ORDER_DETAIL_TABLE A "
    "LEFT JOIN BOM_ENDPRODUCT_TYPE_TABLE T ON T.ENDPRODUCT_TYPE_ID = A.ENDPRODUCT_TYPE_ID "
    "WHERE A.ORDER_RECORD_ID = :PICK_ORDER");
// The leading space matters: the clause is appended straight after :PICK_ORDER and would otherwise
// run into the parameter's name.
const QString kDefaultSort = QStringLiteral(" ORDER BY DETAIL_RECORD_ID,ENDPRODUCT_ID");

QString text(const TQZQuery& q, const char* field) { return currentText(q, field); }

} // namespace

TSelectClientOrderEndproductForm::TSelectClientOrderEndproductForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectClientOrderEndproductForm"));
    setWindowTitle(QStringLiteral("产品销售订单明细显示窗口"));
    setFixedSize(790, 450);
    Query->setObjectName(QStringLiteral("Query"));

    Panel3 = addTitleBand(*this, QZ3DLabel1);
    // OK and close only; no double click chooses.
    keepPickerButtons(*this, {button_add, button_edit, button_delete, button_save, button_cancel, button_find, Button_Print});
    button_Ok->setText(QStringLiteral("确认[F3]"));
    DBGrid->SetSumListActive(true);
}

TSelectClientOrderEndproductForm::~TSelectClientOrderEndproductForm()
{
    SilenceSources();
    Query->CloseData();
}

void TSelectClientOrderEndproductForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    // The layout the delivery lines of an order line share.
    useSharedLayout(*this, QStringLiteral("ShowClientSellEndproductForm"), QStringLiteral("SYS_SHOW_SELL_ENDPRODUCT_TABLE"));
}

void TSelectClientOrderEndproductForm::FormShow()
{
    TQZAppPopForm::FormShow();
    ShowKindDecimals(*Query, ReadNumberDecimals());
    QZ3DLabel1->setFixedWidth(775);
    // The pointer is tested before active() because a QPointer turns null once its query is
    // destroyed. A query that is given but closed also falls back to the table.
    LineDefinitions = OrderLineFieldQuery && OrderLineFieldQuery->active()
                          ? qz::fielddefs::definitionsOf(*OrderLineFieldQuery)
                          : qz::fielddefs::loadDefinitions(qz::Database::get(DbName()), qz::kOrderLineFieldTable);
    QStringList order{QStringLiteral("ORDER_RECORD_ID")};
    for (const qz::fielddefs::FieldDefinition& r : LineDefinitions)
        order << r.fieldName;
    Query->setFieldOrder(order);
    BuildLineFieldList();
    OpenLines();
    DBGrid->view()->setFocus();
}

void TSelectClientOrderEndproductForm::BuildLineFieldList()
{
    // Closed before the array whose address it is given below is emptied and refilled.
    Query->CloseData();
    FieldsData.clear();
    SortCaptions.clear();
    SortFields.clear();
    // Without line definitions the list shows nothing, not even the audit columns.
    if (!LineDefinitions.empty()) {
        OrderLineColumns built = buildOrderLineColumns(LineDefinitions);
        // Publishes from the full set, before the invisible fields are erased from it.
        publishOrderLineCaptions(built);
        // The real price the entry window keeps for its print is no column here.
        std::erase_if(built.fields, [](const TFieldsData& f) { return !f.Visible; });
        FieldsData = std::move(built.fields);
        SortCaptions = built.sortCaptions;
        SortFields = built.sortFields;
    }
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
}

void TSelectClientOrderEndproductForm::OpenLines()
{
    // Needs the sort lists from BuildLineFieldList and has to fill SortClause before the statement
    // is put together.
    PickSortOrderOnce(SortCaptions, SortFields, kDefaultSort, SortClause);
    Query->CloseData();
    Query->setSql(kLineSelect + SortClause);
    Query->params().clear();
    Query->setParam(QStringLiteral("PICK_ORDER"), OrderRecordId);
    Query->OpenData();
}

void TSelectClientOrderEndproductForm::button_OkClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个记录"));
        return;
    }
    // With 100 ordered, 100 delivered gives 0 and is refused, while 120 delivered gives -20 and
    // passes. RemainingNumberNew is carried along for Picked but has no say in the refusal.
    RemainingNumber = remainingQuantity(text(*Query, "DETAIL_ORDER_NUMBER"), text(*Query, "DETAIL_OUT_NUMBER"));
    RemainingNumberNew = remainingQuantity(text(*Query, "DETAIL_ORDER_NUMBER_NEW"), text(*Query, "DETAIL_OUT_NUMBER_NEW"));
    // Only a line with nothing left is refused: more delivered than ordered
    // comes back negative, which a return bill takes back.
    if (RemainingNumber == 0) {
        ShowPrompt(QStringLiteral("该订单产品已经发货完成"));
        return;
    }
    CloseWith(mrOk);
}

PickedOrderLine TSelectClientOrderEndproductForm::Picked() const
{
    // The values are matched by position, so their order must follow PickedOrderLine; two texts
    // swapped here would still compile.
    return {text(*Query, "DETAIL_RECORD_ID"),        text(*Query, "ENDPRODUCT_TYPE_ID"), text(*Query, "ENDPRODUCT_ID"),
            text(*Query, "ENDPRODUCT_NAME"),         text(*Query, "ENDPRODUCT_STANDARD"), text(*Query, "ENDPRODUCT_UNIT"),
            text(*Query, "DETAIL_ORDER_COST_PRICE"), text(*Query, "DETAIL_ORDER_PRICE"), text(*Query, "DETAIL_REAL_ORDER_PRICE"),
            text(*Query, "DETAIL_ORDER_SHOULD_MONEY"), text(*Query, "DETAIL_ORDER_TAX_RATE"), text(*Query, "DETAIL_ORDER_NUMBER"),
            RemainingNumber, RemainingNumberNew};
}
