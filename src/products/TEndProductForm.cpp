// The product list window over the product-type tree.
#include "TEndProductForm.h"

#include "ProductFieldDefaults.h"
#include "ProductFieldForms.h"
#include "ProductAttachmentForms.h"
#include "QZAttachments.h"
#include "ProductDelete.h"
#include "ProductDialogs.h"
#include "TEditEndProductForm.h"
#include "TSelectClientEndproductPriceForm.h"
#include "QZBasedataParts.h"
#include "QZDatabase.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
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
#include "TFindFormDialog.h"
#include "TSelectPrintTableForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectEndproductTypeForm.h"

#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <tuple>

namespace {

// Lists the products of the node selected in the type tree and opens the windows that work on
// them. FormCreate loads the field definitions, ApplyFieldSettings turns them into columns,
// captions and print fields, and listProducts builds the SQL from those together with the find
// condition, node and sort clause. Opening runs through TreeList.Open, which comes back to
// listProducts by the OnOpen hook. The editor, price, note and attachment windows receive the
// list's own Query, so they act on its current row. Definitions must therefore be loaded before
// columns are built, and columns before the list is opened.
const QString kTable = QStringLiteral("BOM_ENDPRODUCT_TABLE");
// Compares the record id with its own column name as text, a value real records do not carry, so
// the first find shows an empty list.
const QString kNoData = QStringLiteral("ENDPRODUCT_RECORD_ID ='ENDPRODUCT_RECORD_ID'");

} // namespace

// TreeList is the first member the header declares after the base class: the tree, grid and find
// pointers and the TypeId, FindCondition and SortClause references that follow are initialised
// from its members. Moving it below them would bind them to an object not yet constructed.
TEndProductForm::TEndProductForm(QWidget* owner)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS,
               {.tree = qz::codetree::productTypes(), .nodeColumn = QStringLiteral("ENDPRODUCT_TYPE_ID"),
                .layoutForm = QStringLiteral("EndProductForm"), .layoutTable = QStringLiteral("SYS_ENDPRODUCT_NAME_TABLE"),
                .findCaption = QStringLiteral("产品资料"), .findTable = QStringLiteral("ALL")})
{
    setObjectName(QStringLiteral("EndProductForm"));
    setWindowTitle(QStringLiteral("产品资料录入编辑窗口"));
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("产品资料录入编辑");
    button_check->setText(QStringLiteral("移动"));
    Button_Other->setText(QStringLiteral("设 置"));
    // "移动" edits rows: browse state and the edit right; "设 置" follows the add button.
    button_check->setVisible(true);
    Button_Other->setVisible(true);
    DS->ButtonCheck = nullptr;
    DS->ButtonMove = button_check;

    SpeedButton2 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton2"), QStringLiteral("产品说明"));
    SpeedButton1 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton1"), QStringLiteral("产品图片资料"));
    SpeedButton4 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton4"), QStringLiteral("产品电子文档资料"));
    SpeedButton6 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton6"), QStringLiteral("客户销售价格编辑"));
    // The data source counts its buttons by position on the strip, so its numbers do not match the
    // names here: its first is SpeedButton2, its second SpeedButton1.
    DS->SpeedButton1 = SpeedButton2;
    DS->SpeedButton2 = SpeedButton1;
    DS->SpeedButton3 = SpeedButton4;
    DS->SpeedButton4 = SpeedButton6;

    QyFieldName = new TQZQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    // Offers a choice of values for some find fields; for others it leaves the arguments
    // untouched. The minimum and maximum fields also get the stock caption, as those finds involve
    // the stock number. A text field derives its table from its name: ENDPRODUCT_TEXT_FIELD3 reads
    // QZ_ENDPRODUCT_TEXT_FIELD3_TABLE, so the names in the schema must keep this pattern.
    FindFormDialog->PopupWindow = [](QString& value, QString& id, QString& fieldName) {
        static const QString number = QStringLiteral("ENDPRODUCT_NUMBER");
        const QString stock = gProductCaptions.value(number);
        if (fieldName == QLatin1String("ENDPRODUCT_MIN_NUMBER"))
            PickMinStockFind(value, id, gProductCaptions.value(fieldName), stock);
        else if (fieldName == QLatin1String("ENDPRODUCT_MAX_NUMBER"))
            PickMaxStockFind(value, id, gProductCaptions.value(fieldName), stock);
        else if (fieldName.startsWith(QLatin1String("ENDPRODUCT_TEXT_FIELD")))
            PickTextFieldValue(QStringLiteral("QZ_%1_TABLE").arg(fieldName), fieldName, value, id,
                               gProductCaptions.value(fieldName));
    };

    Query->SetTableName(kTable);
    UpdateSQL1 = qz::tableUpdateSql(kTable);
    TreeList.OnOpen = [this] { listProducts(); };
    TreeList.OnGridDoubleClick = [this] { DBGrid1DblClick(); };
    // Another node means another product query, so the tree is locked while a record is being
    // edited. Button_Other copies the add button's state.
    DS->OnStateChange = [this](qz::DataSource&) {
        Button_Other->setEnabled(button_add->isEnabled());
        QZTreeView->setEnabled(!Query->editing());
    };
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_print, [this] { button_printClick(); });
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(SpeedButton1, [this] {
        OpenAttachments<TSelectEndproductPictureForm>(QStringLiteral("没有产品记录,不能有产品图片资料"));
    });
    OnClick(SpeedButton6, [this] { SpeedButton6Click(); });
    OnClick(SpeedButton4, [this] {
        OpenAttachments<TSelectEndproductFileForm>(QStringLiteral("没有产品记录,不能有产品电子文档资料"));
    });

    // The unit is remembered here because the current row is still the old one; once the insert
    // has begun, its fields belong to the new record. AfterInsert copies it over, so after a
    // product in kg the next one starts in kg.
    Query->BeforeInsert = [this](qz::DataSet& d) {
        RefreshWorkDate();
        lastUnit_ = qz::products::CurrentUnit(d);
    };
    Query->AfterInsert = [this](qz::DataSet& d) {
        // An empty unit, as when there was no product before, leaves the new field as it is.
        if (!lastUnit_.isEmpty())
            d.fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->setAsString(lastUnit_);
    };
    Query->BeforeEdit = [](qz::DataSet&) { RefreshWorkDate(); };
    Query->BeforePost = [](qz::DataSet& d) { qz::products::ZeroEmptyStock(d); };
    // Runs while the record is still current, so its id can be read to remove what depends on it.
    Query->BeforeDelete = [this](qz::DataSet&) { QueryBeforeDelete(); };
    qz::products::ColourStockRows(DBGrid1, Query);
    // The decimals and rounding mode are read at each opening through this, so the values
    // FormCreate stores later are the ones used.
    Query->AfterOpen = [this](qz::DataSet& d) { qz::products::CalculateStockValues(d, decimals_, roundingMode_); };
}

// Defaulted here and not in the header: destroying the unique_ptr needs the complete
// TSelectEndproductTypeForm, which the header merely forward-declares.
TEndProductForm::~TEndProductForm() = default;

// Created at first use and then shared by the editor and the move command. The form owns it, so
// the plain pointer given to an editor stays valid while that editor is open.
TSelectEndproductTypeForm& TEndProductForm::typePicker()
{
    if (!TypePicker)
        TypePicker = std::make_unique<TSelectEndproductTypeForm>();
    return *TypePicker;
}

void TEndProductForm::FormCreate()
{
    TQZDForm::FormCreate();
    SecondMenuGroup = true; // a group whose entries the main window does not carry
    TreeList.Prepare();
    // Must be set before the first opening, whose AfterOpen handler calculates with both values.
    std::tie(decimals_, roundingMode_) = qz::products::ShowStockDecimals(*Query);
    // The query and the grid hold the address of Columns.fields. ApplyFieldSettings assigns to
    // Columns in place, so the address stays good while the contents change; the same goes for
    // CheckData, which is filled a few lines below.
    Query->SetFieldsData(&Columns.fields);
    Query->SetCheckData(&CheckData);
    Query->TypedNumbers = {QStringLiteral("ENDPRODUCT_ID")};
    DBGrid1->SetFieldsData(&Columns.fields);
    DBGrid1->FitToContent = true; // the number, the name and the price on a 1024 screen

    // Number, name and standard together are unique; a generated number is drawn once more.
    CheckData = qz::products::ProductChecks(true);
    QyFieldName->setDatabaseName(DbName());
    // A database without product definitions gets the default ones first, so that the query below
    // has fields to deliver.
    if (qz::fielddefs::loadDefinitions(qz::Database::get(DbName()), qz::fielddefs::ProductKind().table).empty())
        qz::SeedProductDefinitions(qz::Database::get(DbName()));
    QyFieldName->setSql(QStringLiteral("SELECT  *  FROM  SYS_ENDPRODUCT_FIELD_TABLE  ORDER BY FIELD_ORDER"));
    QyFieldName->OpenData();
    // The stock number is a required field, but its absence just brings a message; the form goes
    // on.
    if (SqlValue(DbName(), QStringLiteral("SELECT  FIELD_NAME  FROM  SYS_ENDPRODUCT_FIELD_TABLE WHERE FIELD_NAME = "
                                          "'ENDPRODUCT_NUMBER'"))
            .isEmpty())
        ShowPrompt(QStringLiteral("库存数量字段必须选择: 1库存数量字段"));
    // Read here because FormShow decides by it whether new products get a generated number.
    AutoProductId = AutoIdEnabled(QStringLiteral("产品编号"));
}

void TEndProductForm::FormShow()
{
    TQZDForm::FormShow();
    // Emptied first, since showing the window again would otherwise append the same entries twice.
    InsertData.clear();
    InsertData.push_back({QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"), {}});
    InsertData.push_back({QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}});
    InsertData.push_back({QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}});
    if (AutoProductId)
        InsertData.push_back({QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号"), {}, 12, {}, {}, QStringLiteral("Y"), {}});
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    // Comes before the tree and the query: listProducts takes its column list from Columns, which
    // is empty until now.
    ApplyFieldSettings();
    TreeList.BuildTree(QStringLiteral("产品类别"));
    TreeList.FirstFind(kNoData, QStringLiteral(" ORDER BY ENDPRODUCT_NAME"));
    OpenProductQuery();
    // Set by hand for the first display, without waiting for a state change to bring the button in
    // line.
    Button_Other->setEnabled(button_add->isEnabled());
}

// Rebuilds what depends on the field definitions, reading the open QyFieldName. The currency right
// goes in here and again in listProducts, so columns and SQL agree on the price fields. The
// captions are captured for the product editor and the price window, which read them from
// gProductCaptions.
void TEndProductForm::ApplyFieldSettings()
{
    Columns = qz::products::BuildProductColumns(qz::fielddefs::definitionsOf(*QyFieldName), Rights.Currency,
                                                gFinancialFormat);
    qz::products::CaptureProductCaptions(Columns.captions);
    PrintFields = Columns.prints;
    FindFormDialog->SetFieldsData(Columns.fields);
}

void TEndProductForm::OpenProductQuery() { TreeList.Open(); }

// The query is closed before its SQL is replaced. Opening it triggers AfterOpen, which calculates
// the stock values for the new rows.
void TEndProductForm::listProducts()
{
    const QString sql = qz::products::ProductListSql(Columns, Rights.Currency, FindCondition, TypeId, TreeList.NodeLevel(),
                                                     SortClause);
    Query->CloseData();
    Query->setSql(sql);
    Query->OpenData();
}

void TEndProductForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TEndProductForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    OpenEditor(true);
}

void TEndProductForm::button_editClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品资料"));
        return;
    }
    OpenEditor(false);
}

// Does nothing on an empty list, where the edit button shows a message instead.
void TEndProductForm::DBGrid1DblClick()
{
    if (Query->active() && !Query->isEmpty())
        OpenEditor(false);
}

// The editor works on the list's Query, so changes appear in the list at once. It lives on the
// stack and runs modally, so the pointers to CheckData and the type picker outlast it. The members
// must be set before execModal, because the editor's FormShow reads them.
void TEndProductForm::OpenEditor(bool add)
{
    if (!Query->active())
        return;
    TEditEndProductForm editor(this);
    editor.EditDataSet = Query;
    editor.Rights = Rights;
    editor.FieldDefinitions = QyFieldName;
    // The selected tree node is the type for a new product when the list has no current product to
    // take it from.
    editor.LastTypeId = TypeId;
    editor.CheckRules = &CheckData;
    editor.TypePicker = &typePicker();
    editor.AddOnShow = add;
    qz::ui::execModal(editor);
}

// A find that is not taken leaves the list and its condition as they were.
void TEndProductForm::button_findClick()
{
    if (TreeList.TakeFind())
        OpenProductQuery();
}

void TEndProductForm::button_checkClick()
{
    qz::MoveToRegion(*Query,
                     {.noRecord = QStringLiteral("没有产品记录"),
                      .recordColumn = QStringLiteral("ENDPRODUCT_NAME"),
                      .nodeColumn = QStringLiteral("ENDPRODUCT_TYPE_ID"),
                      .nodeNameColumn = QStringLiteral("ENDPRODUCT_TYPE_NAME"),
                      .rights = &Rights},
                     [this]() -> std::optional<qz::PickedNode> {
                         // An empty result tells MoveToRegion that no target was picked, both here
                         // without a selected node and below when the picker is left without a
                         // choice.
                         if (!QZTreeView->currentItem()) {
                             ShowPrompt(QStringLiteral("必须选择一个产品类别(节点)"));
                             return std::nullopt;
                         }
                         TSelectEndproductTypeForm& picker = typePicker();
                         if (qz::ui::execModal(picker) != 1)
                             return std::nullopt;
                         return qz::PickedNode{picker.TypeId, picker.TypeName};
                     });
}

void TEndProductForm::QueryBeforeDelete()
{
    qz::products::DeleteProductDependents(this, Query->fieldByName(QStringLiteral("ENDPRODUCT_RECORD_ID"))->asString());
}

void TEndProductForm::button_printClick()
{
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = QStringLiteral("EndProductForm");
    chooser->ChoiceTextM = QStringLiteral("设置产品资料报表(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = PrintFields;
    chooser->DataSetSpec2 = QStringLiteral("D,EndProductForm.Query"); // the print fields carry the alias "D"
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get()));
    // The report prints from the list's own query, so it covers the products found and not the
    // whole table.
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, QStringLiteral("产品资料报表"),
               ExcelColumnsOf(PrintFields, {QStringLiteral("ENDPRODUCT_NOTE")}), true);
    ShowPrintChooser(*chooser, Query);
}

void TEndProductForm::Button_OtherClick()
{
    RequireRight(Rights, rkAdd); // "设 置" follows the add button; the switches are written for every user
    // Only an administrator is asked; for others the choice is fixed at 2, the stock reminder
    // switches, so the field designer stays out of their reach.
    const int choice = gIsAdministrator
        ? ChooseOf2(QStringLiteral("设置产品资料字段"), QStringLiteral("设置产品库存提醒"), QStringLiteral("操作选择"))
        : 2;
    if (choice == 2) {
        TSetEndproductMaxMinNumberForm switches(this);
        qz::ui::execModal(switches);
    }
    // Choice 2 is finished by now and leaves here, as does a cancelled question. The rest runs
    // when the field designer reports a change; otherwise stored layouts are kept.
    if (choice != 1 || !qz::fielddefs::OpenFieldDesigner<TSetEndProductFieldForm>(QyFieldName))
        return;
    // New definitions: every user's stored layouts of this list and of the picker go.
    QyFieldName->CloseData();
    // Closing and opening again reads the new definitions, which ApplyFieldSettings below takes
    // from this query.
    QyFieldName->OpenData();
    // The rows still have the old columns, so the list is closed before the layouts are dropped
    // and stays closed until the new SQL is ready.
    Query->CloseData();
    DBGrid1->ResetLayoutAll();
    ExecSql(DbName(), QStringLiteral("DELETE FROM SYS_ENDPRODUCT_NAME_TABLE"));
    ExecSql(DbName(), QStringLiteral("DELETE FROM SYS_SELECT_ENDPRODUCT_NAME_TABLE"));
    if (SqlValue(DbName(), QStringLiteral("SELECT  FIELD_NAME  FROM  SYS_ENDPRODUCT_FIELD_TABLE WHERE FIELD_NAME = "
                                          "'ENDPRODUCT_NUMBER'"))
            .isEmpty())
        ShowPrompt(QStringLiteral("库存数量字段必须选择: 1库存数量字段"));
    DBGrid1->SetLayoutApplied(false);
    // The columns must be rebuilt before OpenProductQuery, or the list would be read with the SQL
    // of the old definitions.
    ApplyFieldSettings();
    TreeList.Forget();
    OpenProductQuery();
}

void TEndProductForm::SpeedButton6Click()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品记录,不能有客户销售价格"));
        return;
    }
    std::unique_ptr<TSelectClientEndproductPriceForm> prices(TQZForm::Create<TSelectClientEndproductPriceForm>());
    // Prices are part of the product: the product's edit right governs them.
    prices->Rights.Add = prices->Rights.Edit = prices->Rights.Delete = Rights.Edit;
    // The window steps through products on this same query, so after it closes the list stands on
    // the product last shown there.
    prices->ProductQuery = Query;
    qz::ui::execModal(*prices);
}

void TEndProductForm::SpeedButton2Click() { qz::products::ShowProductNote(this, Query, Rights); }

// W selects the picture or the document window, created by the lambda. The body can stay in this
// source file because both uses are in the constructor above; a use from another source file would
// not link.
template <class W> void TEndProductForm::OpenAttachments(const QString& emptyMessage)
{
    // The owner's add, edit and delete rights govern its attachments.
    qz::products::ShowProductAttachments([] { return TQZForm::Create<W>(); }, Query, Rights, emptyMessage);
}
