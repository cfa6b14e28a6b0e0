// The window of a product's sale prices per client kind.
#include "TSelectClientEndproductPriceForm.h"

#include "QZBasedataParts.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Edits the sale prices of one product, one row per client kind, and lets the user step to other
// products without closing. The product comes from ProductQuery, the opener's list, which must be
// set before the window is shown; the prices have their own Query. FormCreate describes fields,
// checks and grid layout, FormShow adds the stamps, and LoadProductPrices reads the rows. It runs
// again after MoveProduct moves the opener's current row, so header and prices stay with the same
// product.
const QString kTable = QStringLiteral("QZ_CLIENT_ENDPRODUCT_PRICE_TABLE");

} // namespace

TSelectClientEndproductPriceForm::TSelectClientEndproductPriceForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectClientEndproductPriceForm"));
    setWindowTitle(QStringLiteral("客户产品优惠销售价格录入编辑窗口"));
    setFixedSize(700, 400);
    // The header strip and the editors go in at positions 0 and 1, above what the base window has
    // put into this layout; the cast relies on that layout being a box layout.
    auto* box = static_cast<QBoxLayout*>(Panel1->layout());
    QZ3DLabel1 = new QLabel(Panel1);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    QZ3DLabel1->setFixedHeight(22);
    // A QLabel does not paint its palette's Window colour by itself; without this the strip colour
    // below would not show.
    QZ3DLabel1->setAutoFillBackground(true);
    QPalette strip = QZ3DLabel1->palette();
    strip.setColor(QPalette::Window, qz::toQColor(0xD8D20C));
    QZ3DLabel1->setPalette(strip);
    box->insertWidget(0, QZ3DLabel1);

    auto* panel = new QWidget(Panel1);
    panel->setObjectName(QStringLiteral("Panel3"));
    new QGridLayout(panel);
    box->insertWidget(1, panel);
    QZDBComboEdit1 = new TQZDBComboEdit;
    qz::placeLabelledEditor(panel, QZDBComboEdit1, QStringLiteral("客户类别"), QStringLiteral("CLIENT_KIND_NAME"), 0, 0, DS);
    QZDBComboEdit1->setObjectName(QStringLiteral("QZDBComboEdit1"));
    QPalette blue = QZDBComboEdit1->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    QZDBComboEdit1->setPalette(blue);
    QZDBComboEdit1->OnButtonClick = [this] { qz::guarded([this] { PickPriceClientKind(); }); };
    QZDBEdit3 = new TQZDBEdit;
    QZDBEdit3->SetEditType(TEditTypes::etFloat);
    QZDBEdit3->SetMaxLength(12);
    qz::placeLabelledEditor(panel, QZDBEdit3, QStringLiteral("销售价格"), QStringLiteral("CLIENT_ENDPRODUCT_PRICE"), 0, 1, DS);
    QZDBEdit3->setObjectName(QStringLiteral("QZDBEdit3"));
    QZDBEdit15 = new TQZDBEdit;
    QZDBEdit15->SetMaxLength(80);
    qz::placeLabelledEditor(panel, QZDBEdit15, QStringLiteral("备注"), QStringLiteral("NOTE"), 1, 0, DS);
    QZDBEdit15->setObjectName(QStringLiteral("QZDBEdit15"));
    // Cell (0, 0) is filled by the first placeLabelledEditor call. Before that call itemAtPosition
    // would return null, so this line has to stay after it.
    static_cast<QGridLayout*>(panel->layout())->itemAtPosition(0, 0)->widget()->setStyleSheet(QStringLiteral("color: blue"));

    // These notes tell the user the order of precedence: the client kind's discount yields to the
    // product type's discount, and both yield to a client price entered here.
    for (const char* text : {"客户类别的优惠折扣的优先级低于产品类别的优惠折扣,产品类别的优惠折扣的优先级低于产品的客户优惠销售价格",
                             "就是如果有该客户的客户优惠销售价格就按客户优惠销售价格销售产品"}) {
        auto* note = new QLabel(QString::fromUtf8(text), Panel1);
        note->setStyleSheet(QStringLiteral("color: red"));
        box->addWidget(note);
    }

    button_find->hide();
    Button_Print->hide();
    button_Ok->hide();
    // The step buttons walk through the products of the opener's list, not through the price rows,
    // so they are wired to MoveProduct.
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    DS->Button_First = button1_first;
    DS->Button_Prior = button1_prior;
    DS->Button_Next = button1_next;
    DS->Button_Last = button1_last;
    OnClick(button1_first, [this] { MoveProduct(navFirst); });
    OnClick(button1_prior, [this] { MoveProduct(navPrior); });
    OnClick(button1_next, [this] { MoveProduct(navNext); });
    OnClick(button1_last, [this] { MoveProduct(navLast); });

    // The user picks just the client kind; the other half of the key, the product, is set here
    // from the opener's current row. It is a hidden column, so a missing value would not be
    // visible in the grid.
    Query->AfterInsert = [this](qz::DataSet& d) {
        d.fieldByName(QStringLiteral("ENDPRODUCT_RECORD_ID"))->setAsString(product("ENDPRODUCT_RECORD_ID"));
    };
}

void TSelectClientEndproductPriceForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    Query->SetTableName(kTable);
    UpdateSQL1 = qz::tableUpdateSql(kTable);
    const auto field = qz::fieldOf;
    FieldsData = {field(QStringLiteral("CLIENT_KIND_NAME"), QStringLiteral("客户类别"), "C", true, true),
                  field(QStringLiteral("CLIENT_ENDPRODUCT_PRICE"), QStringLiteral("销售价格"), "N", true, true),
                  field(QStringLiteral("NOTE"), QStringLiteral("备注"), "C", true, false),
                  field(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", true, false),
                  field(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", true, false),
                  field(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", true, false),
                  field(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", true, false),
                  field(QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("ENDPRODUCT_RECORD_ID"), "C", false, false),
                  field(QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("CLIENT_KIND_ID"), "C", false, false)};
    // Index 0 is CLIENT_KIND_NAME in the list above; putting another field first would tie the
    // picker to the wrong column.
    FieldsData[0].Control = QZDBComboEdit1;
    Query->SetFieldsData(&FieldsData);
    // The grid shows the kind first, as the descriptions list it, not where the join puts it.
    QStringList order;
    // Built from the descriptions themselves, so reordering FieldsData reorders the grid without a
    // second list to maintain.
    for (const TFieldsData& d : FieldsData)
        order << d.FieldName;
    Query->setFieldOrder(order);
    DBGrid->SetFieldsData(&FieldsData);
    // Checks the same pair that forms the table's primary key, so a second price for one client
    // kind gets a readable message and not a database error. The key column is hidden, hence the
    // kind editor as the control.
    CheckData = {qz::uniqueCheck({QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("ENDPRODUCT_RECORD_ID")},
                                 QStringLiteral("CLIENT_KIND_ID"), kTable,
                                 QStringLiteral("已有该客户类别的销售价格,销售价格重复"), QZDBComboEdit1)};
    Query->SetCheckData(&CheckData);
    // Shared with the product document list, told apart by the form name.
    DBGrid->LayoutFormName = QStringLiteral("SelectClientEndproductPrice");
    DBGrid->LayoutTable = QStringLiteral("SYS_SELECT_ENDPRODUCT_FILE_TABLE");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->FullRows = true;
    DBGrid->SaveOrder = true;
}

void TSelectClientEndproductPriceForm::FormShow()
{
    // The rights are the opener's (no program keys of its own).
    TQZAppPopForm::FormShow();
    // The stamps are in place before the prices are loaded, so a record added or edited afterwards
    // finds them.
    InsertData = CreateStamps();
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    LoadProductPrices();
}

// Reads from the opener's current product; without an open product query, or for an unknown
// column, the result is an empty string.
QString TSelectClientEndproductPriceForm::product(const char* column) const
{
    const qz::Field* f = ProductQuery && ProductQuery->active() ? ProductQuery->findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

void TSelectClientEndproductPriceForm::LoadProductPrices()
{
    auto caption = [](const char* column) { return gProductCaptions.value(QString::fromLatin1(column)); };
    QString header = caption("ENDPRODUCT_ID") + QLatin1Char(':') + product("ENDPRODUCT_ID") + QLatin1Char(' ')
                     + caption("ENDPRODUCT_NAME") + QLatin1Char(':') + product("ENDPRODUCT_NAME");
    // The standard is an optional field: without a caption it is left out of the header, while
    // number and name are shown in any case, as in "No:A1 Name:Chair".
    if (!caption("ENDPRODUCT_STANDARD").isEmpty())
        header += QLatin1Char(' ') + caption("ENDPRODUCT_STANDARD") + QLatin1Char(':') + product("ENDPRODUCT_STANDARD");
    QZ3DLabel1->setText(header);
    Query->CloseData();
    // The left join keeps a price whose client kind no longer exists; its name is then null.
    // CLIENT_KIND_NAME is there for display, as the price table stores just the id.
    Query->setSql(QStringLiteral("SELECT P.*, K.CLIENT_KIND_NAME FROM ") + kTable
                  + QStringLiteral(" P LEFT JOIN QZ_CLIENT_KIND_TABLE K ON K.CLIENT_KIND_ID = P.CLIENT_KIND_ID "
                                   "WHERE P.ENDPRODUCT_RECORD_ID = :ID ORDER BY P.CLIENT_ENDPRODUCT_PRICE"));
    // Old parameters are dropped before the new id is bound, since this method runs again for the
    // next product. Binding also keeps the id out of the SQL text.
    Query->params().clear();
    Query->setParam(QStringLiteral("ID"), product("ENDPRODUCT_RECORD_ID"));
    Query->OpenData();
}

// The kind cannot be changed while browsing. The picker returns 0 for a choice; other results
// leave the record untouched. Id and name are set together, because the id is what gets stored and
// checked for duplicates while the name is what the user sees. The focus then moves on to the
// price.
void TSelectClientEndproductPriceForm::PickPriceClientKind()
{
    if (!Query->editing())
        return;
    QString name, id;
    if (PickClientKind(name, id) != 0)
        return;
    Query->fieldByName(QStringLiteral("CLIENT_KIND_ID"))->setAsString(id);
    Query->fieldByName(QStringLiteral("CLIENT_KIND_NAME"))->setAsString(name);
    QZDBEdit3->setFocus();
}

// Moves the opener's own query, so its list follows along. With no product there is nothing to
// step through, and the prices shown stay.
void TSelectClientEndproductPriceForm::MoveProduct(NavStep step)
{
    if (!ProductQuery || !ProductQuery->active() || ProductQuery->isEmpty())
        return;
    Navigate(ProductQuery, step, false);
    LoadProductPrices();
}
