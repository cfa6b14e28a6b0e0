// The product-type window: the type tree, the rate pages of top-level types
// for administrators, the pricing switches and the batch move.
#include "TEndproductTypeForm.h"

#include "QZComponent.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZBasedataParts.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZNamedParams.h"
#include "QZTableEdit.h"
#include "QZText.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"
#include "TQZPageControl.h"
#include "TQZThread.h"
#include "TQZTreeView.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Maintains the product-type tree together with two kinds of rate rows kept for level-1 types, a
// tax rate and discounts by client kind. Three pages share one set of buttons: pageQuery picks the
// query behind the current page, and the add, delete and save handlers send the type page to the
// tree form's code and the rate pages to the plain form's. Selecting a node runs NodeSelected,
// which reloads the record and, for administrators, the rates of the node's top type. The tree is
// locked while one of the three queries is editing. MoveType rewrites a type id across the product
// tables in one transaction.
const TCodeTreeForm::Tree kTypeTree{
    {QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_NAME")},
    QStringLiteral("产品类别"),
    QStringLiteral("产品类别只能有四级"),
    QStringLiteral("请先删除该产品类别的下级产品类别"),
    QStringLiteral("产品类别列表"),
    {QStringLiteral("NOTE")}};

const QString kTaxTable = QStringLiteral("QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE");
const QString kDiscountTable = QStringLiteral("QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE");
// Key of the type table and of both rate tables. The rate SQL uses the same name for its
// parameter, and loadRateRows looks the parameter up under it.
const QString kTypeColumn = QStringLiteral("ENDPRODUCT_TYPE_ID");
// These two texts are keys: FormShow reads the stored settings under them and the check box
// handlers write them, so a changed text would no longer find an existing setting.
const QString kTaxSwitch = QStringLiteral("税率按产品类别");
const QString kDiscountSwitch = QStringLiteral("客户产品类别折扣");

// The editor panel becomes the first item of the page's layout. editorPanel finds it by that
// position, so notes and grids have to be added after it.
QWidget* pageWithGrid(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* box = new QVBoxLayout(page);
    auto* panel = new QWidget(page);
    new QGridLayout(panel);
    box->addWidget(panel);
    return page;
}

// The read-only name of the level-1 type a rate page edits, in the panel's first row.
QLineEdit* ancestorName(QWidget* panel, const char* name)
{
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    // The cast is unchecked and relies on the grid layout that pageWithGrid gave the panel. Row 0
    // is taken here, so the rate editors start at row 1.
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    grid->addWidget(new QLabel(QStringLiteral("一级产品类别"), panel), 0, 0);
    grid->addWidget(edit, 0, 1);
    return edit;
}

QWidget* editorPanel(QWidget* page) { return page->layout()->itemAt(0)->widget(); }

void addNotes(QWidget* page, std::initializer_list<const char*> lines)
{
    for (const char* text : lines) {
        auto* note = new QLabel(QString::fromUtf8(text), page);
        note->setWordWrap(true);
        page->layout()->addWidget(note);
    }
}

// The cost table of one entry of the cost-month list ("yyyy年mm月": bytes 1-4
// and 7-8); empty when the entry does not name a table of that form.
QString costTableOf(const QString& month)
{
    // Positions count GB bytes, in which 年 takes two. "2024年03月" gives "2024" from offset 0 and
    // "03" from offset 6, hence QZ_ENDPRODUCT_COST202403_TABLE; in the QString itself the month
    // would start at index 5.
    const QByteArray gb = qz::toGb(month);
    const QString name = QStringLiteral("QZ_ENDPRODUCT_COST") + qz::fromGb(gb.mid(0, 4)) + qz::fromGb(gb.mid(6, 2))
                         + QStringLiteral("_TABLE");
    // A table name cannot be bound as a parameter, so MoveType puts it into the SQL text and the
    // form is checked here. "2024年3月" yields "3" and half a character, fails the match and gives
    // an empty name.
    static const QRegularExpression form(QStringLiteral("^QZ_ENDPRODUCT_COST[0-9]{6}_TABLE$"));
    return form.match(name).hasMatch() ? name : QString();
}

} // namespace

// Builds the pages and editors first, then the field and check lists that point at those editors,
// and connects the signals last. The rate queries get their database and SQL later, in FormCreate.
TEndproductTypeForm::TEndproductTypeForm(QWidget* owner) : TCodeTreeForm(kTypeTree, owner)
{
    setObjectName(QStringLiteral("EndproductTypeForm"));
    setWindowTitle(QStringLiteral("产品类别资料录入编辑窗口"));
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("产品类别资料录入编辑");
    Button_Other->setText(QStringLiteral("批处理"));
    Button_Other->setVisible(true);
    OnClick(Button_Other, [this] { Button_OtherClick(); });

    // The pages: the type's record, the tax rate and the discounts.
    QZPageControl1 = new TQZPageControl(Panel1);
    QZPageControl1->setObjectName(QStringLiteral("QZPageControl1"));
    RightLayout->insertWidget(0, QZPageControl1);
    TabSheet1 = new QWidget;
    auto* typeBox = new QVBoxLayout(TabSheet1);
    // The inherited record panel moves onto the first page, so the editors added to it below
    // appear there above the two switches.
    typeBox->addWidget(RecordPanel);
    CheckBox2 = new QCheckBox(QStringLiteral("启用产品类别税率"), TabSheet1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("启用客户产品类别优惠"), TabSheet1);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    typeBox->addWidget(CheckBox2);
    typeBox->addWidget(CheckBox3);
    typeBox->addStretch();
    QZPageControl1->addTab(TabSheet1, QStringLiteral("产品类别"));
    TabSheet2 = pageWithGrid(QZPageControl1);
    QZPageControl1->addTab(TabSheet2, QStringLiteral("产品税率"));
    TabSheet3 = pageWithGrid(QZPageControl1);
    QZPageControl1->addTab(TabSheet3, QStringLiteral("客户优惠折扣"));

    AddCommonFields(QStringLiteral("产品类别"));
    AddRecordEditors(RecordPanel, 0, QStringLiteral("产品类别"), 20, 40);
    // The order number has to be unique within one PRIOR_ID: number 3 may occur under two
    // different parents, but not twice under the same one.
    AddUniqueCheck({QStringLiteral("PRIOR_ID"), QStringLiteral("ORDER_ID")}, QStringLiteral("序号重复"), OrderEdit);
    AddUniqueCheck({kTypeColumn}, QStringLiteral("纪录编号重复"), nullptr);
    ReportColumns = {{QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别"), 200, Qt::AlignLeft},
                     {QStringLiteral("NOTE"), QStringLiteral("备注"), 200, Qt::AlignLeft}};
    ExcelColumns = {{QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别")}, {QStringLiteral("NOTE"), QStringLiteral("备注")}};

    // The rate queries edit their own tables, each through its own data source.
    taxUpdate_ = qz::tableUpdateSql(kTaxTable);
    discountUpdate_ = qz::tableUpdateSql(kDiscountTable);
    // CreateEditQuery receives the address of the update object, which is why both are members
    // that live as long as the form.
    CreateEditQuery(QyEndproductTaxRate, DSTax, &taxUpdate_);
    QyEndproductTaxRate->setObjectName(QStringLiteral("QyEndproductTaxRate"));
    CreateEditQuery(QyClient, DSClient, &discountUpdate_);
    QyClient->setObjectName(QStringLiteral("QyClient"));
    // The rate sources share the five buttons with the type record, as one page is in front at a
    // time.
    for (TQZDataSource* s : {DSTax, DSClient}) {
        s->ButtonAdd = button_add;
        s->ButtonEdit = button_edit;
        s->ButtonDelete = button_delete;
        s->ButtonSave = button_save;
        s->ButtonCancel = button_cancel;
        // The tree waits while a rate row is edited too.
        s->OnStateChange = [this](qz::DataSource&) { DSStateChange(); };
    }

    QWidget* tax = editorPanel(TabSheet2);
    TaxTypeName = ancestorName(tax, "TaxTypeName");
    QZDBEdit_ENDPRODUCT_TAX_RATE = new TQZDBEdit;
    QZDBEdit_ENDPRODUCT_TAX_RATE->SetEditType(TEditTypes::etFloat);
    QZDBEdit_ENDPRODUCT_TAX_RATE->SetMaxLength(5);
    qz::placeLabelledEditor(tax, QZDBEdit_ENDPRODUCT_TAX_RATE, QStringLiteral("产品税率"), QStringLiteral("ENDPRODUCT_TAX_RATE"), 1, 0, DSTax);
    auto* taxNote = new TQZDBEdit;
    taxNote->SetMaxLength(80);
    qz::placeLabelledEditor(tax, taxNote, QStringLiteral("备注"), QStringLiteral("NOTE"), 2, 0, DSTax);
    addNotes(TabSheet2, {"产品税率只能对应一级产品类别节点,一级产品类别的下级产品类别的产品", "都是该税率,"});

    QWidget* discount = editorPanel(TabSheet3);
    DiscountTypeName = ancestorName(discount, "DiscountTypeName");
    QZDBComboEdit1 = new TQZDBComboEdit;
    QZDBComboEdit1->OnButtonClick = [this] { qz::guarded([this] { PickClientKindForDiscount(); }); };
    qz::placeLabelledEditor(discount, QZDBComboEdit1, QStringLiteral("客户类别"), QStringLiteral("CLIENT_KIND_NAME"), 1, 0, DSClient);
    QZDBComboEdit1->setObjectName(QStringLiteral("QZDBComboEdit1"));
    QZDBEdit_CLIENT_KICKBACK_RATE = new TQZDBEdit;
    QZDBEdit_CLIENT_KICKBACK_RATE->SetEditType(TEditTypes::etFloat);
    QZDBEdit_CLIENT_KICKBACK_RATE->SetMaxLength(5);
    qz::placeLabelledEditor(discount, QZDBEdit_CLIENT_KICKBACK_RATE, QStringLiteral("优惠折扣"), QStringLiteral("CLIENT_KICKBACK_RATE"),
                            2, 0, DSClient);
    DBGridClient = new TQZNDBGrid(TabSheet3);
    DBGridClient->setObjectName(QStringLiteral("DBGridClient"));
    DBGridClient->FullRows = true;
    DBGridClient->SetDataSource(DSClient);
    TabSheet3->layout()->addWidget(DBGridClient);
    addNotes(TabSheet3, {"优惠折扣只能对应一级产品类别节点,该产品类别下的下级产品类别也按", "一级产品类别的优惠折扣销售",
                         "客户类别的优惠折扣的优先级低于产品类别的优惠折扣",
                         "就是如果有该客户的客户优惠销售价格就按客户优惠销售价格销售产品",
                         "产品类别的优惠折扣的优先级低于产品的客户优惠销售价格"});

    // Field descriptions and the discount rows' check.
    for (const auto& [column, caption, type] : {std::tuple{"ENDPRODUCT_TAX_RATE", "产品税率", "N"}, {"NOTE", "备注", "C"},
                                                 {"CREATE_NAME", "建档人员", "C"}, {"CREATE_DATE", "建档日期", "D"},
                                                 {"EDIT_NAME", "修改人员", "C"}, {"EDIT_DATE", "修改日期", "D"}})
        taxFields_.push_back(qz::fieldOf(QString::fromLatin1(column), QString::fromUtf8(caption), type, true, false));
    taxFields_.push_back(qz::fieldOf(kTypeColumn, QStringLiteral("产品类别"), "C", false, true));
    discountFields_.push_back(qz::fieldOf(QStringLiteral("CLIENT_KIND_NAME"), QStringLiteral("客户类别"), "C", true, true));
    // Has to follow that push_back directly: back() is then the client kind entry, which gets the
    // picker as its control.
    discountFields_.back().Control = QZDBComboEdit1;
    discountFields_.push_back(qz::fieldOf(QStringLiteral("CLIENT_KICKBACK_RATE"), QStringLiteral("优惠折扣"), "C", true, true));
    // taxFields_ holds seven entries: the rate at 0, NOTE and the four audit columns at 1 to 5,
    // the type id at 6. The loop copies 1 to 5, because the discount list has a rate of its own
    // and adds the type id afterwards.
    for (size_t i = 1; i < taxFields_.size() - 1; ++i)
        discountFields_.push_back(taxFields_[i]);
    discountFields_.push_back(qz::fieldOf(kTypeColumn, QStringLiteral("产品类别"), "C", false, true));
    discountFields_.push_back(qz::fieldOf(QStringLiteral("CLIENT_KIND_ID"), QStringLiteral("客户类别"), "C", false, true));
    // Type and client kind together identify a discount: a client kind may recur under another
    // type, but a second row for the same pair is refused.
    discountChecks_.push_back(qz::uniqueCheck({kTypeColumn, QStringLiteral("CLIENT_KIND_ID")}, QStringLiteral("CLIENT_KIND_ID"),
                                              kDiscountTable, QStringLiteral("该产品类别已有该客户类别优惠扣率记录,记录重复"),
                                              QZDBComboEdit1));

    Query->BeforeDelete = [this](qz::DataSet&) { QueryBeforeDelete(); };
    // The signal is clicked and not toggled: setChecked in FormShow and switchAllowed does not
    // emit it, so displaying a switch does not store it again.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { qz::guarded([this] { CheckBox2Click(); }); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { qz::guarded([this] { CheckBox3Click(); }); });
    // Connected after the addTab calls, because adding the first tab emits currentChanged and the
    // handler would run in a half-built form.
    connect(QZPageControl1, &QTabWidget::currentChanged, this, [this] { qz::guarded([this] { QZPageControl1Change(); }); });
}

// Prepares the rate queries completely before calling the base, since that call can already open
// them through the tree's first selection.
void TEndproductTypeForm::FormCreate()
{
    for (TQZQuery* q : {QyEndproductTaxRate, QyClient}) {
        q->SqlType = gSqlType;
        q->setDatabaseName(DbName());
    }
    QyEndproductTaxRate->SetTableName(kTaxTable);
    QyEndproductTaxRate->SetFieldsData(&taxFields_);
    QyEndproductTaxRate->setSql(QStringLiteral("SELECT * FROM ") + kTaxTable + QStringLiteral(" WHERE ENDPRODUCT_TYPE_ID = :ENDPRODUCT_TYPE_ID"));
    QyClient->SetTableName(kDiscountTable);
    QyClient->SetFieldsData(&discountFields_);
    QyClient->SetCheckData(&discountChecks_);
    DBGridClient->SetFieldsData(&discountFields_);
    // The left join keeps a discount row in the list even when its client kind no longer exists;
    // the name is then null.
    QyClient->setSql(QStringLiteral("SELECT K.CLIENT_KIND_ID, K.ENDPRODUCT_TYPE_ID, K.CLIENT_KICKBACK_RATE, K.NOTE, "
                                    "K.CREATE_NAME, K.CREATE_DATE, K.EDIT_NAME, K.EDIT_DATE, C.CLIENT_KIND_NAME FROM ")
                     + kDiscountTable
                     + QStringLiteral(" K LEFT JOIN QZ_CLIENT_KIND_TABLE C ON C.CLIENT_KIND_ID = K.CLIENT_KIND_ID "
                                      "WHERE K.ENDPRODUCT_TYPE_ID = :ENDPRODUCT_TYPE_ID ORDER BY K.CLIENT_KICKBACK_RATE"));
    // A new rate row is filed under the level-1 ancestor of the current node, read at the moment
    // of the insert. The discount query takes over the same handler below.
    QyEndproductTaxRate->AfterInsert = [this](qz::DataSet& d) {
        d.fieldByName(kTypeColumn)->setAsString(QZTreeView->TopNodeId(CurrentNode));
    };
    QyClient->AfterInsert = QyEndproductTaxRate->AfterInsert;
    // The tree selects its root as it is built, which loads the rate rows.
    TCodeTreeForm::FormCreate();

    QZPageControl1->DataSources = {DS, DSTax, DSClient};
    QZPageControl1->QyMaster = Query;
    QZPageControl1->HookChanging();
    QZPageControl1->setCurrentIndex(0);
}

void TEndproductTypeForm::FormShow()
{
    TCodeTreeForm::FormShow();
    // The queries are given the addresses of these lists, so they are members. Entries 1 and 2 of
    // the inherited insert list are used, which needs at least three entries there, and the edit
    // list is copied whole.
    rateInsert_ = {InsertData[1], InsertData[2]};
    rateEdit_ = EditData;
    for (TQZQuery* q : {QyEndproductTaxRate, QyClient}) {
        q->SetInsertData(&rateInsert_);
        q->SetEditData(&rateEdit_);
        PrepareQuery(*q);
    }
    for (TQZDataSource* s : {DSTax, DSClient}) {
        PrepareDataSource(*s);
        s->ApplyColours();
    }
    // The globals hold the stored state of the switches; switchAllowed puts a refused click back
    // to it.
    gTaxByProductType = AutoIdEnabled(kTaxSwitch);
    gKickbackByProductType = AutoIdEnabled(kDiscountSwitch);
    CheckBox2->setChecked(gTaxByProductType);
    CheckBox3->setChecked(gKickbackByProductType);
    if (!gIsAdministrator) {
        // Only the types: the rate pages and the pricing switches are for administrators.
        RightLayout->insertWidget(0, TabSheet1);
        // Qt hides a widget when its parent changes, and the insertion above took the page out of
        // the tab widget.
        TabSheet1->show();
        QZPageControl1->hide();
        CheckBox2->hide();
        CheckBox3->hide();
    }
    DSStateChange();
    // Repeats the loading for the current node; loadRateRows returns early when the right rows are
    // already open.
    LoadTaxRow();
    LoadDiscountRows();
}

// Index -1, no current page, counts as the type page too. Once FormShow has moved TabSheet1 out
// for other users, the hidden rate pages start at index 0, which is still read as the type page.
bool TEndproductTypeForm::onTypePage() const { return QZPageControl1->currentIndex() <= 0; }

// The case numbers follow the order of the addTab calls. A page inserted among them would shift
// these cases and the tests for page 1 in the add and edit handlers.
TQZQuery* TEndproductTypeForm::pageQuery() const
{
    switch (QZPageControl1->currentIndex()) {
    case 1: return QyEndproductTaxRate;
    case 2: return QyClient;
    default: return Query;
    }
}

// Redirects the inherited edit and navigation queries to the page in front, then refreshes the
// buttons and reloads the node's data. Printing needs the type page as well as the print right,
// because the report columns describe types.
void TEndproductTypeForm::QZPageControl1Change()
{
    EditQuery = pageQuery();
    NavQuery = pageQuery();
    DSStateChange();
    button_print->setEnabled(onTypePage() && Rights.Print);
    NodeSelected();
}

void TEndproductTypeForm::DSStateChange()
{
    const bool editing = Query->editing() || QyEndproductTaxRate->editing() || QyClient->editing();
    // The type of a new rate row and the rows to load are both taken from CurrentNode, so it must
    // not move while a row is open.
    TreePanel->setEnabled(!editing);
    // The batch move edits product rows: it follows the edit button.
    Button_Other->setEnabled(onTypePage() && button_edit->isEnabled());
}

void TEndproductTypeForm::NodeSelected()
{
    LoadCurrent();
    LoadDiscountRows();
    LoadTaxRow();
}

// Loads the rows of the node's top type, whatever the node's depth: with a level-3 type selected,
// the page shows its level-1 ancestor's name and rates. At the root the name is blank.
void TEndproductTypeForm::loadRateRows(TQZQuery& query, QLineEdit& label)
{
    label.setText(CurrentNode && !IsRoot() ? QZTreeView->TopNodeName(CurrentNode) : QString());
    // Reopening would drop the row being edited, so the query stays as it is; the label has been
    // updated by then.
    if (query.editing())
        return;
    const QString top = CurrentNode ? QZTreeView->TopNodeId(CurrentNode) : QString();
    // Moving between types under the same level-1 ancestor gives the same id, so the open rows and
    // the position in them are kept.
    if (query.active() && query.params().value(kTypeColumn.toUpper()).toString() == top)
        return;
    query.CloseData();
    query.setParam(kTypeColumn, top);
    query.OpenData();
}

// The rate pages are hidden from other users, so the query is not opened for them.
void TEndproductTypeForm::LoadTaxRow()
{
    if (gIsAdministrator)
        loadRateRows(*QyEndproductTaxRate, *TaxTypeName);
}

void TEndproductTypeForm::LoadDiscountRows()
{
    if (gIsAdministrator)
        loadRateRows(*QyClient, *DiscountTypeName);
}

void TEndproductTypeForm::button_addClick()
{
    if (!RequireNode())
        return;
    if (onTypePage()) {
        AddNodeRecord();
        return;
    }
    // Rates are entered on level-1 types, so a node of another level is refused, with the wording
    // chosen by the page.
    if (TQZTreeView::NodeLevel(CurrentNode) != 1) {
        ShowPrompt(QZPageControl1->currentIndex() == 1 ? QStringLiteral("只能给一级产品类别设置税率")
                                                       : QStringLiteral("只能给一级产品类别设置客户优惠折扣"));
        return;
    }
    // The type has at most one tax row: add edits it when it is there.
    if (QZPageControl1->currentIndex() == 1 && !QyEndproductTaxRate->isEmpty())
        TQZDForm::button_editClick();
    else
        TQZDForm::button_addClick();
}

// The counterpart of add: on the tax page a type without a row gets a new one, otherwise the
// existing row is opened. The root is passed over silently. The calls name TQZDForm because a
// plain button_editClick would enter this method again.
void TEndproductTypeForm::button_editClick()
{
    if (!RequireNode())
        return;
    if (IsRoot())
        return;
    if (QZPageControl1->currentIndex() == 1 && QyEndproductTaxRate->isEmpty())
        TQZDForm::button_addClick();
    else
        TQZDForm::button_editClick();
}

// A rate row goes straight to TQZDForm, so what the tree form does for deleting a type is not
// applied to it.
void TEndproductTypeForm::button_deleteClick()
{
    if (onTypePage()) {
        TCodeTreeForm::button_deleteClick();
        return;
    }
    if (!RequireNode())
        return;
    TQZDForm::button_deleteClick();
}

void TEndproductTypeForm::button_saveClick()
{
    if (onTypePage())
        TCodeTreeForm::button_saveClick();
    else
        TQZDForm::button_saveClick();
}

// Tests the tables in the order listed and returns the message of the first one that holds the
// type; an empty result means that none of the five does. The rate tables are absent because
// QueryBeforeDelete removes their rows with the type.
QString TEndproductTypeForm::UsageRefusal(const QString& id)
{
    static const std::pair<const char*, const char*> uses[] = {
        {"QZ_SELL_ENDPRODUCT_SUM_TABLE", "产品销售统计数据库中有该产品类别，不能删除该产品类别"},
        {"QZ_SELL_DETAIL_TABLE", "产品销售数据库中有该产品类别，不能删除该产品类别"},
        // Order lines keep their type too.
        {"QZ_ORDER_DETAIL_TABLE", "产品订单数据库中有该产品类别，不能删除该产品类别"},
        {"QZ_ENDPRODUCT_DETAIL_TABLE", "有该产品类别的物质入出库资料，不能删除该产品类别"},
        {"BOM_ENDPRODUCT_TABLE", "产品数据库中有该产品类别，不能删除该产品类别"},
    };
    for (const auto& [table, message] : uses)
        if (qz::codetree::valueUsed(QString::fromLatin1(table), kTypeColumn, id))
            return QString::fromUtf8(message);
    return {};
}

void TEndproductTypeForm::QueryBeforeDelete()
{
    // Inside the delete's transaction: the rates go with the type, or nothing goes.
    qz::Database& db = qz::Database::get(DbName());
    // Read before the delete takes place, while the current row is still the type being removed.
    const QString id = Query->fieldByName(kTypeColumn)->asString();
    for (const auto& [table, message] : {std::pair{kDiscountTable, QStringLiteral("删除该产品类别下的客户优惠折扣记录发生错误")},
                                         std::pair{kTaxTable, QStringLiteral("删除该产品类别下的税率记录发生错误")}}) {
        try {
            db.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ENDPRODUCT_TYPE_ID = :ID"),
                    {{QStringLiteral("ID"), id}});
        } catch (const qz::Error&) {
            // The message waits for the end of the transaction, so no dialog keeps it open while
            // the user reads. The lambda runs after the loop is gone and therefore holds its own
            // copy of the text.
            db.afterTransaction([this, message = message] { ShowPromptFor(this, message); });
            // Stops the delete of the type itself; otherwise the type could go while rate rows
            // stay behind.
            qz::Abort();
        }
    }
}

void TEndproductTypeForm::PickClientKindForDiscount()
{
    // Without an open row there is nothing to take the chosen client kind.
    if (!QyClient->editing())
        return;
    TSelectForm form(this);
    form.Query_Select->setDatabaseName(DbName());
    form.Query_Select->setSql(QStringLiteral(
        "SELECT CLIENT_KIND_ID,CLIENT_KIND_NAME,CLIENT_KIND_ORDER FROM QZ_CLIENT_KIND_TABLE ORDER BY CLIENT_KIND_ORDER"));
    form.Query_Select->open();
    if (form.Query_Select->isEmpty()) {
        ShowPrompt(QStringLiteral("客户类别数据库中不能找到符合查找条件的客户类别"));
        return;
    }
    form.Query_Select->fieldByName(QStringLiteral("CLIENT_KIND_NAME"))->setDisplayLabel(QStringLiteral("客户类别"));
    form.Query_Select->fieldByName(QStringLiteral("CLIENT_KIND_ID"))->setVisible(false);
    form.Query_Select->fieldByName(QStringLiteral("CLIENT_KIND_ORDER"))->setVisible(false);
    if (qz::ui::execModal(form) != TSelectForm::mrOk || form.Query_Select->isEmpty())
        return;
    // Both columns are set: the unique check compares the id, while the editor shows the name,
    // which the SELECT takes from the joined table and would otherwise still be the old one.
    for (const char* c : {"CLIENT_KIND_ID", "CLIENT_KIND_NAME"})
        QyClient->fieldByName(QString::fromLatin1(c))->setAsString(form.Query_Select->fieldByName(QString::fromLatin1(c))->asString());
    QZDBEdit_CLIENT_KICKBACK_RATE->setFocus();
}

// The click has already changed the box when this runs, so a refusal sets it back to the stored
// value before the prompt appears.
bool TEndproductTypeForm::switchAllowed(QCheckBox* box, bool stored)
{
    if (gIsAdministrator)
        return true;
    box->setChecked(stored);
    ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
    return false;
}

void TEndproductTypeForm::CheckBox2Click()
{
    if (!switchAllowed(CheckBox2, gTaxByProductType))
        return;
    // Stored first, with the global following, so a save that throws leaves the global at its old
    // value.
    SaveAutoId(kTaxSwitch, CheckBox2->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
    gTaxByProductType = CheckBox2->isChecked();
}

void TEndproductTypeForm::CheckBox3Click()
{
    if (!switchAllowed(CheckBox3, gKickbackByProductType))
        return;
    SaveAutoId(kDiscountSwitch, CheckBox3->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
    gKickbackByProductType = CheckBox3->isChecked();
}

// Asks for the right, the node, the confirmation and the target in turn; a refusal at one of these
// ends the method before a row is touched.
void TEndproductTypeForm::Button_OtherClick()
{
    RequireRight(Rights, rkEdit);
    if (!RequireNode(true))
        return;
    if (!AskYesNo(QStringLiteral("是否将该产品类别下的产品全部移动到其他产品类别下")))
        return;
    TSelectEndproductTypeForm picker(this);
    if (qz::ui::execModal(picker) != 1)
        return;
    const QString target = picker.TypeId;
    TQZThread progress;
    progress.Caption = QStringLiteral("正在移动......");
    progress.SetProgressBar1(true);
    // 13 is the highest position that MoveType reports.
    progress.SetBar1Max(13);
    progress.Start();
    progress.SetBar1Position(0);
    const QString failure = MoveType(Rights, CurrentId, target, &progress);
    progress.Stop();
    if (failure.isEmpty())
        ShowDone(QStringLiteral("批处理完成"));
    else
        ShowPrompt(failure);
}

// Takes the rights as an argument and checks them itself, because as a public static method it can
// be called without the button's checks. A null progress is allowed.
QString TEndproductTypeForm::MoveType(const TRightFlags& rights, const QString& source, const QString& target,
                                      TQZThread* progress)
{
    RequireRight(rights, rkEdit);
    qz::Database& db = qz::Database::get(DbName());
    const qz::Params ids{{QStringLiteral("TARGET"), target}, {QStringLiteral("SOURCE"), source}};
    // %1 takes the table name, while both ids are bound as parameters.
    const QString move = QStringLiteral("UPDATE %1 SET ENDPRODUCT_TYPE_ID = :TARGET WHERE ENDPRODUCT_TYPE_ID = :SOURCE");
    // Tables of other subsystems that are not in the book yet hold no rows to move.
    auto update = [&](const QString& table, bool mustExist) {
        // Passes over an absent table of an optional step; for the required ones the loop below
        // tests existence before calling this.
        if (!mustExist && !db.tableExists(table))
            return;
        db.exec(move.arg(table), ids);
    };
    struct Step {
        QStringList tables;
        bool mustExist;
        int bar;
        const char* message;
    };
    QStringList costTables;
    {
        // The cost tables are named by month, so the month list supplies them. It is read before
        // the transaction starts, and with no months the first step has nothing to update and
        // succeeds.
        qz::Query months;
        months.setDatabaseName(DbName());
        months.setSql(QStringLiteral("SELECT ENDPRODUCT_COST_MONTH FROM QZ_ENDPRODUCT_COST_MONTH_TABLE"));
        months.open();
        for (months.first(); !months.eof(); months.next())
            costTables << costTableOf(months.field(0)->asString());
    }
    // Run in this order up to the first failure. The flag tells whether the tables must exist, and
    // the number is the bar position once the step is done; the last two steps share 13.
    const Step steps[] = {
        {costTables, true, 1, "产品成本数据库中该产品类别移动发生错误"},
        {{QStringLiteral("QZ_ENDPRODUCT_MONTH_TABLE")}, true, 2, "产品台帐数据库中该产品类别移动发生错误"},
        {{QStringLiteral("QZ_POS_SELL_DETAIL_TABLE")}, true, 10, "产品销售数据库中该产品类别移动发生错误"},
        {{QStringLiteral("BOM_ENDPRODUCT_TABLE")}, false, 11, "产品数据库中该产品类别移动发生错误"},
        {{QStringLiteral("QZ_SELL_ENDPRODUCT_SUM_TABLE")}, false, 12, "产品销售统计数据库中该产品类别移动发生错误"},
        {{QStringLiteral("QZ_SUM_POS_DETAIL_TABLE")}, true, 13, "产品销售日结数据库中该产品类别移动发生错误"},
        {{QStringLiteral("QZ_SUM_POS_SELL_DETAIL_TABLE")}, true, 13, "产品销售数据库中该产品类别移动发生错误"},
    };
    // Opened before the first update, so a type is not left half moved: if QZ_SUM_POS_DETAIL_TABLE
    // is missing, the sixth step fails and the five before it are undone.
    qz::Transaction tx(db);
    for (const Step& step : steps) {
        try {
            for (const QString& table : step.tables) {
                // A month entry that names no table of the cost form, or one that is missing, fails the step.
                if (table.isEmpty() || (step.mustExist && !db.tableExists(table)))
                    throw qz::Error(QStringLiteral("no table"));
                update(table, step.mustExist);
            }
        } catch (const qz::Error&) {
            return QString::fromUtf8(step.message); // rolled back as tx goes
        }
        if (progress)
            progress->SetBar1Position(step.bar);
    }
    try {
        tx.commit();
    } catch (const qz::Error&) {
        // A failed commit belongs to no single step, so the last step's message is used.
        return QString::fromUtf8(steps[std::size(steps) - 1].message);
    }
    return {};
}
