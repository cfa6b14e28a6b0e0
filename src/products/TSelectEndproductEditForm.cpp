// The product picker window.
#include "TSelectEndproductEditForm.h"

#include "ProductDelete.h"
#include "ProductDialogs.h"
#include "ProductFieldDefaults.h"
#include "ProductFieldLayout.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TCodeTreeForm.h"
#include "TFindFormDialog.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectCodeTreeForm.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <tuple>

namespace {

const QString kTable = QStringLiteral("BOM_ENDPRODUCT_TABLE");
// The root id of the product type tree and also the value TypeId starts with. QZTreeViewChange
// falls back to it when the selection holds no record node.
const QString kRoot = QStringLiteral("G001");

} // namespace

TSelectEndproductEditForm::TSelectEndproductEditForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectEndproductEditForm"));
    setWindowTitle(QStringLiteral("产品选择编辑窗口"));
    setFixedSize(960, 550);
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("产品资料录入编辑");

    // The tree on the left; on the right the title strip, the edit panel and the grid.
    auto* outer = static_cast<QBoxLayout*>(Panel1->layout());
    // The base form has already placed the grid in this layout. It is taken out here so that it
    // can go back in below the edit panel, in the right-hand column.
    outer->removeWidget(DBGrid);
    auto* panes = new QHBoxLayout;
    QZTreeView = new TQZTreeView(Panel1);
    QZTreeView->setObjectName(QStringLiteral("QZTreeView"));
    QZTreeView->setFixedWidth(201);
    QZTreeView->setCursor(Qt::PointingHandCursor);
    panes->addWidget(QZTreeView);
    auto* right = new QVBoxLayout;
    Panel4 = new QFrame(Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(22);
    Panel4->setAutoFillBackground(true);
    QPalette strip = Panel4->palette();
    strip.setColor(QPalette::Window, qz::toQColor(16761414));
    Panel4->setPalette(strip);
    auto* title = new QHBoxLayout(Panel4);
    title->setContentsMargins(5, 0, 5, 0);
    QZ3DLabel1 = new QLabel(QStringLiteral("查找条件："), Panel4);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    title->addWidget(QZ3DLabel1);
    right->addWidget(Panel4);
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setMinimumWidth(700);
    // editor() finds the slot widgets by name below Panel3, so they must be built before anything
    // asks for one, such as ConnectUnitEditor at the end of this constructor. FormShow lays out
    // and connects them with the same layout table.
    qz::slotlayout::buildSlotPanel(qz::ProductPickerLayout(), Panel3);
    right->addWidget(Panel3);
    right->addWidget(DBGrid, 1);
    panes->addLayout(right, 1);
    outer->addLayout(panes);

    // OK and close stand in a second row under the record buttons.
    auto* rows = static_cast<QVBoxLayout*>(Panel2->layout());
    auto* second = new QHBoxLayout;
    second->addStretch();
    for (QPushButton* b : {button_Ok, button_close}) {
        // This relies on the first item of Panel2's vertical layout being the row that holds the
        // record buttons.
        rows->itemAt(0)->layout()->removeWidget(b);
        second->addWidget(b);
    }
    second->addStretch();
    rows->addLayout(second);
    Button_Print->setVisible(false);
    DS->Button_Print = nullptr;
    DS->Button_First = button_Ok; // OK only while the list is browsing

    QyFieldName = new TQZQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    FindFormDialog = new TFindFormDialog(this);
    FindFormDialog->Caption = QStringLiteral("产品资料");
    FindFormDialog->AllDataSql = QStringLiteral("ARCHIVE_RECORD_TABLE");
    // The table name is built from the field name: ENDPRODUCT_TEXT_FIELD1 would pick from
    // QZ_ENDPRODUCT_TEXT_FIELD1_TABLE. For a field without this prefix the callback does nothing,
    // so value and id stay as they were passed in.
    FindFormDialog->PopupWindow = [](QString& value, QString& id, QString& fieldName) {
        if (fieldName.startsWith(QLatin1String("ENDPRODUCT_TEXT_FIELD")))
            PickTextFieldValue(QStringLiteral("QZ_%1_TABLE").arg(fieldName), fieldName, value, id,
                               gProductCaptions.value(fieldName));
    };

    Query->SetTableName(kTable);
    UpdateSQL1 = qz::tableUpdateSql(kTable);
    qz::products::HookTypeTree(QZTreeView, [this](QTreeWidgetItem* node) { QZTreeViewChange(node); });
    // With the grid disabled during an edit, the user cannot click away to another row while a
    // record is still unsaved.
    DS->OnStateChange = [this](qz::DataSource&) { DBGrid->setEnabled(!Query->editing()); };
    OnClick(button_find, [this] { button_findClick(); });
    DBGrid->RestoreOnRightClick = true;

    // LastUnit is taken here because the query still stands on the previous product. AfterInsert,
    // which runs on the new row, then writes it there as the default unit, so a series of similar
    // products needs it chosen once.
    Query->BeforeInsert = [this](qz::DataSet& d) {
        RefreshWorkDate();
        LastUnit = qz::products::CurrentUnit(d);
    };
    // The new product gets the type of the node last selected, as QZTreeViewChange recorded it.
    // button_addClick refuses the root beforehand, so a product added through it gets a real type.
    Query->AfterInsert = [this](qz::DataSet& d) {
        d.fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->setAsString(TypeId);
        d.fieldByName(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->setAsString(TypeName);
        d.fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->setAsString(LastUnit);
    };
    Query->BeforeEdit = [](qz::DataSet&) { RefreshWorkDate(); };
    Query->BeforePost = [](qz::DataSet& d) { qz::products::ZeroEmptyStock(d); };
    // The dependents are removed while the row is still there, because its record id is read from
    // it.
    Query->BeforeDelete = [this](qz::DataSet& d) {
        qz::products::DeleteProductDependents(this, d.fieldByName(QStringLiteral("ENDPRODUCT_RECORD_ID"))->asString());
    };
    qz::products::ColourStockRows(DBGrid, Query);
    // The handler reads decimals_ and roundingMode_ through this at the time of each open, so it
    // uses the values FormCreate stores after the constructor has ended.
    Query->AfterOpen = [this](qz::DataSet& d) { qz::products::CalculateStockValues(d, decimals_, roundingMode_); };

    qz::products::ConnectUnitEditor(this, [this] { return static_cast<qz::DataSet*>(Query); }, editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT")));
}

// Returns null when Panel3 holds no widget of that name, which is why the add and edit clicks test
// the result before setting the focus.
QWidget* TSelectEndproductEditForm::editor(const QString& name) const { return Panel3->findChild<QWidget*>(name); }

void TSelectEndproductEditForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    DBGrid->LayoutFormName = QStringLiteral("SelectEndproductEditForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SELECT_ENDPRODUCT_NAME_TABLE");
    DBGrid->DataBaseName = DbName();
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    Query->setDatabaseName(DbName());
    // Pointers to members are handed over here, before the members are filled. ApplyFieldSettings
    // assigns new contents to the same members, so these addresses remain valid when the columns
    // and checks are rebuilt.
    Query->SetFieldsData(&Columns.fields);
    Query->SetCheckData(&CheckData);
    Query->TypedNumbers = {QStringLiteral("ENDPRODUCT_ID")};
    DBGrid->SetFieldsData(&Columns.fields);

    // Read once: definition changes reach an instance only when it is made again.
    qz::Database& db = qz::Database::get(DbName());
    // An empty definition table is seeded before QyFieldName is opened, so that the query below
    // already finds the new definitions.
    if (qz::fielddefs::loadDefinitions(db, qz::fielddefs::ProductKind().table).empty())
        qz::SeedProductDefinitions(db, 30);
    QyFieldName->setDatabaseName(DbName());
    QyFieldName->setSql(QStringLiteral("SELECT  *  FROM  SYS_ENDPRODUCT_FIELD_TABLE  ORDER BY FIELD_ORDER"));
    QyFieldName->OpenData();
    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    // This has to come after OpenData, since the columns are built from the rows of QyFieldName.
    ApplyFieldSettings();
    AutoProductId = AutoIdEnabled(QStringLiteral("产品编号"));
    std::tie(decimals_, roundingMode_) = qz::products::ShowStockDecimals(*Query);
}

// Runs in FormCreate and again in FormShow. The order inside matters: the captions are captured
// from the new columns first, because the duplicate check then asks whether ENDPRODUCT_STANDARD
// has a caption.
void TSelectEndproductEditForm::ApplyFieldSettings()
{
    Columns = qz::products::BuildProductColumns(qz::fielddefs::definitionsOf(*QyFieldName), Rights.Currency, gFinancialFormat,
                                                qz::products::ProductColumnsFor::Picker);
    qz::products::CaptureProductCaptions(Columns.captions);
    // The standard counts towards a duplicate only while it is a defined column.
    CheckData = qz::products::ProductChecks(!gProductCaptions.value(QStringLiteral("ENDPRODUCT_STANDARD")).isEmpty());
    // CheckData has just been replaced, so the widgets to focus must be set again. The indexes
    // rely on ProductChecks putting the product number first and the unit second.
    CheckData[0].FocusControl = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID"));
    CheckData[1].FocusControl = editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"));
    FindFormDialog->SetFieldsData(Columns.fields);
}

void TSelectEndproductEditForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // Assigning a whole new list drops the ENDPRODUCT_ID entry of an earlier run, so the push_back
    // below cannot add it twice.
    InsertData = {{QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"),
                   QStringLiteral("E")},
                  {QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}},
                  {QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}}};
    if (AutoProductId)
        InsertData.push_back({QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号"), {}, 12, {}, {}, QStringLiteral("Y"), {}});
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    // The tree is filled only while it is empty. If FormShow runs again, the existing nodes and
    // the selected one are kept.
    if (QZTreeView->topLevelItemCount() == 0)
        qz::codetree::buildTree(*QZTreeView, kRoot, QStringLiteral("产品类别"));
    ApplyFieldSettings(); // now with the rights: the cost columns follow the currency right
    qz::products::LayOutProductPanel(Panel3, DS, QyFieldName, qz::ProductPickerLayout());
    std::map<QString, QString> captions;
    for (auto it = gProductCaptions.begin(); it != gProductCaptions.end(); ++it)
        captions[it.key()] = it.value();
    qz::slotlayout::connectSlotEditors(qz::ProductPickerLayout(), Panel3, DS, captions);
    // The number and the unit are read by the save checks even where no slot shows them.
    for (const char* name : {"QZDBEdit_ENDPRODUCT_ID", "QZDBComboEdit_ENDPRODUCT_UNIT"})
        qz::bindEditor(editor(QString::fromLatin1(name)), DS, QString::fromLatin1(name).section(QLatin1Char('_'), 1));
    // From here on setVisible reruns the query itself when the hidden window is shown. Before this
    // point it leaves the first open to the call below.
    shown_ = true;
    OpenProductQuery();
}

// isVisible() is tested before the base call changes it, so setVisible(true) on a window already
// on screen does not reopen the list.
void TSelectEndproductEditForm::setVisible(bool visible)
{
    // Every later show lists the opener's condition under the selected node
    // before the window takes input.
    if (visible && !isVisible() && shown_) {
        OpenedTypeId.clear();
        qz::guarded([this] { OpenProductQuery(); });
    }
    TQZAppPopForm::setVisible(visible);
}

// Replaces the condition and its bound values together, so nothing of an earlier find remains. The
// opener calls this while the window is hidden; the next show then runs the query.
void TSelectEndproductEditForm::SetLineCondition(qz::products::ProductLookup by, const QString& typed)
{
    const qz::products::ProductFind find = qz::products::LineFind(by, typed);
    FindCondition = find.condition;
    FindParams = find.params;
    QZ3DLabel1->setText(find.label);
    OpenedTypeId = QStringLiteral("OPEN");
    // Selecting the root raises a node change, but on a hidden window QZTreeViewChange only
    // records the type and runs no query.
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root);
}

// Copies the current row into a map keyed by field name, or returns an empty map when the query is
// closed or has no rows. It reads the live query, so an opener should take the row before it shows
// the window again, which reopens the list.
QVariantMap TSelectEndproductEditForm::ChosenRow() const
{
    QVariantMap row;
    if (!Query->active() || Query->isEmpty())
        return row;
    for (const qz::Field* f : Query->fields())
        row.insert(f->fieldName(), f->value());
    return row;
}

// The first show, later shows, node changes and the find button all end here. The statement is put
// together from the current columns, condition, type, tree level and sort order.
void TSelectEndproductEditForm::OpenProductQuery()
{
    // Until this is cleared, node changes only record the type, so selecting a node while FormShow
    // is still setting up does not open the list too early. It is cleared even if the edit test
    // below returns.
    FirstOpenPending = false;
    // During an edit the request is dropped: the old rows and the unsaved record stay, even if
    // another node has been selected meanwhile.
    if (Query->editing())
        return;
    QTreeWidgetItem* node = qz::codetree::recordNode(QZTreeView->currentItem());
    // No selected record node counts as level 0, the same level as the root.
    const int level = node ? TQZTreeView::NodeLevel(node) : 0;
    OpenedTypeId = TypeId;
    const QString sql =
        qz::products::ProductListSql(Columns, Rights.Currency, FindCondition, TypeId, level, SortClause);
    Query->CloseData();
    Query->setSql(sql);
    // Parameters of the last statement are removed first. After a line condition with bound
    // values, a find from the dialog has none, and the old names would otherwise still be set.
    Query->params().clear();
    for (auto it = FindParams.constBegin(); it != FindParams.constEnd(); ++it)
        Query->setParam(it.key(), it.value());
    Query->OpenData();
}

void TSelectEndproductEditForm::QZTreeViewChange(QTreeWidgetItem* node)
{
    node = qz::codetree::recordNode(node);
    // Without a record node the list is closed, so ChosenRow returns an empty map and OK asks for
    // a product. The type goes back to the root's values.
    if (!node) {
        Query->CloseData();
        TypeId = kRoot;
        TypeName = QStringLiteral("产品类别");
        return;
    }
    TypeId = QZTreeView->NodeId(node);
    TypeName = QZTreeView->NodeName(node);
    // A node chosen by an opener while the window is hidden is only recorded.
    if (!FirstOpenPending && isVisible())
        OpenProductQuery();
}

void TSelectEndproductEditForm::button_findClick()
{
    if (!FindFormDialog->Execute())
        return;
    // The pieces are joined without a separator and put in parentheses, so that an OR among them
    // stays inside the condition when it is combined with others. Pieces "A=1" and " OR B=2" would
    // give "(A=1 OR B=2)". An empty condition means all products.
    FindCondition = FindFormDialog->AllData() ? QString()
                                              : QStringLiteral("(") + FindFormDialog->Conditions().join(QString()) + QStringLiteral(")");
    // Values bound for an earlier line condition do not belong to the dialog's text.
    FindParams.clear();
    QZ3DLabel1->setText(QStringLiteral("查找条件：") + FindFormDialog->ConditionText());
    OpenedTypeId.clear();
    SortClause.clear();
    OpenProductQuery();
}

void TSelectEndproductEditForm::button_addClick()
{
    // One row is enough here, as only the existence of a product type matters.
    if (SqlValue(DbName(), QStringLiteral("SELECT ENDPRODUCT_TYPE_ID FROM BOM_ENDPRODUCT_TYPE_TABLE LIMIT 1")).isEmpty()) {
        ShowPrompt(QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“产品类别录入编辑”窗口输入产品类别资料"));
        return;
    }
    QTreeWidgetItem* node = qz::codetree::recordNode(QZTreeView->currentItem());
    // Level 0 is the root, which is no product type. It is refused just like a missing selection,
    // since AfterInsert would otherwise store the root's id as the product's type.
    if (!node || TQZTreeView::NodeLevel(node) == 0) {
        ShowPrompt(QStringLiteral("必须选择一个产品类别节点"));
        return;
    }
    TQZAppPopForm::button_addClick();
    // The base click need not end in an insert, and the stock may be set to 0 only on a new row,
    // not on the product that was current before.
    if (Query->state() != qz::DataSetState::Insert)
        return;
    Query->fieldByName(QStringLiteral("ENDPRODUCT_NUMBER"))->setValue(0);
    if (QWidget* id = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")))
        id->setFocus();
}

void TSelectEndproductEditForm::button_editClick()
{
    TQZAppPopForm::button_editClick();
    if (QWidget* id = editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")))
        id->setFocus();
}

void TSelectEndproductEditForm::button_deleteClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // The stock figure decides whether the product may go; a non-empty answer is the reason shown
    // to the user. Its dependents are removed later, in BeforeDelete, so a refusal here leaves
    // them untouched as well.
    const QString refusal = qz::products::StockDeleteRefusal(Query->fieldByName(QStringLiteral("ENDPRODUCT_NUMBER"))->asString());
    if (!refusal.isEmpty()) {
        ShowPrompt(refusal);
        return;
    }
    TQZAppPopForm::button_deleteClick();
}

void TSelectEndproductEditForm::button_saveClick()
{
    Panel2->setFocus(); // the last edit reaches its field
    // When the check fails, the base save is not reached and the record stays in edit for the user
    // to correct.
    if (!qz::products::ProductReadyToSave(*Query, editor(QStringLiteral("QZDBEdit_ENDPRODUCT_ID")),
                                          editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"))))
        return;
    TQZAppPopForm::button_saveClick();
}

// A double click in the grid comes here too. While a record is being edited the call does nothing,
// so an opener does not receive unsaved values through ChosenRow.
void TSelectEndproductEditForm::button_OkClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("必须选择一个产品"));
        return;
    }
    if (Query->editing())
        return;
    CloseWith(mrOk);
}
