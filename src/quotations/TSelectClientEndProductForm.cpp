// The quotations of one client.
#include "TSelectClientEndProductForm.h"

#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "QuotationAttachmentForms.h"
#include "QuotationEditing.h"
#include "QuotationFieldSettings.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectPrintTableForm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace qz::quotations;

// By quotation date, then product name within a date. OpenQuotationQuery stores it in OrderClause
// when that is empty, so later openings start from it until a pick replaces it.
const QString kDefaultOrder = QStringLiteral(" ORDER BY ENDPRODUCT_QUOTE_DATE,ENDPRODUCT_NAME");

} // namespace

// Builds the controls and hooks up the handlers only. The client, the pickers and the rights are
// not known yet, so whatever depends on them waits for FormShow or is read inside a lambda when it
// runs.
TSelectClientEndProductForm::TSelectClientEndProductForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectClientEndProductForm"));
    setWindowTitle(QStringLiteral("产品销售报价资料录入编辑窗口"));
    setFixedSize(813, 450);
    // The cast is unchecked: Panel1 must carry a box layout. Inserting at 0 and then 1 puts the
    // title strip on top and the edit panel under it, above what the layout already holds.
    auto* column = static_cast<QBoxLayout*>(Panel1->layout());
    Panel4 = new QFrame(Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(32);
    Label240 = new QLabel(Panel4);
    Label240->setObjectName(QStringLiteral("Label240"));
    Label240->setGeometry(0, 6, 800, 20);
    column->insertWidget(0, Panel4);
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedSize(805, 153);
    column->insertWidget(1, Panel3);
    BuildQuotationPanel(ClientQuotationPanel(), Panel3);

    // The bottom panel: the attachment buttons above the row of buttons, each at its own left.
    delete Panel2->layout();
    // Without a layout the children stay where setGeometry and move put them. The attachment
    // buttons take 4 to 31 (4 + 27), and placeButtons starts its row at 31, so a change to one
    // height has to be carried into the other.
    Panel2->setFixedHeight(61);
    Button_Pay = new QPushButton(QStringLiteral("产品图片资料"), Panel2);
    Button_Pay->setObjectName(QStringLiteral("Button_Pay"));
    Button_File = new QPushButton(QStringLiteral("产品电子文档"), Panel2);
    Button_File->setObjectName(QStringLiteral("Button_File"));
    for (auto [button, left] : {std::pair{Button_Pay, 263}, std::pair{Button_File, 384}}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(left, 4, 121, 27);
    }
    button_Ok->setText(QStringLiteral("设置[F3]"));
    // Usable while the list is browsed, as its navigation is.
    DS->Button_Prior = Button_Pay;
    DS->Button_Next = Button_File;

    QyFieldName = new TQZQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    FindFormDialog = AddFindDialog(QStringLiteral("产品报价资料"), QStringLiteral("QZ_CLIENT_TABLE"), [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    });

    Query->SetTableName(kQuoteTable);
    UpdateSQL1 = qz::tableUpdateSql(kQuoteTable);
    StampAsQuotationsChange(*Query, InsertData, EditData);
    // ClientRecordId is read at each insert, so the opener may set it after construction. A new
    // quotation without it would not belong to the client whose quotations this window selects.
    Query->AfterInsert = [this](qz::DataSet& d) {
        d.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->setAsString(ClientRecordId);
    };
    // Runs before the delete because the quotation's id is still readable from the current row
    // then.
    Query->BeforeDelete = [this](qz::DataSet& d) {
        DeleteQuotationDependents(this, Query->database(), d.fieldByName(QStringLiteral("CLIENT_QUOTE_ID"))->asString());
    };
    // The field settings are closed while a record is being edited, which shows in button_cancel
    // being enabled. isVisibleTo asks about the button's own visibility even while the window
    // itself is not yet on screen.
    DS->OnStateChange = [this](qz::DataSource&) {
        if (button_Ok->isVisibleTo(this))
            button_Ok->setEnabled(!button_cancel->isEnabled());
    };
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(Button_File, [this] { Button_FileClick(); });
    OnClick(Button_Pay, [this] { Button_PayClick(); });
    // The pickers go in as functions, not pointers, so each use finds what the opener has set by
    // then.
    ConnectQuotationEditors(this, Panel3, DS,
                            {[this]() -> TSelectEndproductTypeForm& { return typePicker(); },
                             [this] { return ProductPicker; }, true, true});
}

// Defined here because the header only forward-declares TSelectEndproductTypeForm, and the
// unique_ptr needs the complete type to delete it.
TSelectClientEndProductForm::~TSelectClientEndProductForm() = default;

// The opener's picker wins whenever it is set. Otherwise one is made at the first call, reused by
// later calls and freed with this window.
TSelectEndproductTypeForm& TSelectClientEndProductForm::typePicker()
{
    if (TypePicker)
        return *TypePicker;
    if (!ownTypePicker_)
        ownTypePicker_ = std::make_unique<TSelectEndproductTypeForm>();
    return *ownTypePicker_;
}

// Returns null when no direct child of Panel3 has that name; widgets nested deeper are not
// searched.
QWidget* TSelectClientEndProductForm::editor(const QString& name) const
{
    return Panel3->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Lays the row out from the left in steps of 76. Without settings the seven buttons run from 80 to
// 536 and close lands at 612; with settings they run from 42 to 498, settings takes 574 and close
// 650. The earlier start makes room for the extra button.
void TSelectClientEndProductForm::placeButtons(bool withSettings)
{
    const int step = 76;
    const int first = withSettings ? 42 : 80;
    int left = first;
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find, Button_Print}) {
        b->move(left, 31);
        left += step;
    }
    button_Ok->setVisible(withSettings);
    if (withSettings) {
        button_Ok->move(left, 31);
        left += step;
    }
    button_close->move(left, 31);
}

void TSelectClientEndProductForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    placeButtons(gIsAdministrator);
    CheckData = QuotationChecks(false); // the client is the opener's
    // The query gets the address of the member. FormShow later sets the unit check's focus control
    // in this same array without passing it again.
    Query->SetCheckData(&CheckData);
    Query->setDatabaseName(DbName());
    DBGrid->LayoutFormName = QStringLiteral("SelectClientEndProductForm");
    DBGrid->LayoutTable = kClientLayoutTable;
    DBGrid->DataBaseName = DbName();
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    FindFormDialog->Color = gEditColor;
    FindFormDialog->SqlType = gSqlType;
    ProgramGroupName = kGroup;
    ProgramName = kProgram;
    OpenQuotationDefinitions(*QyFieldName);
}

// The order matters: ApplyFieldDefinitions fills Fields, ApplyFieldSettings fills Columns, and
// OpenQuotationQuery needs both, one for the statement and the other for the sort choice.
void TSelectClientEndProductForm::FormShow()
{
    TQZAppPopForm::FormShow(); // the user's own rights for the quotations replace the opener's
    InsertData = QuotationInsertRules();
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    if (TCheckData* unit = UnitCheck(CheckData))
        unit->FocusControl = editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT"));
    ShowTitle(Label240, ClientTitle(ClientId, ClientName));
    // A settings button hidden by now stays hidden even for an administrator, and the row closes
    // up over its place.
    placeButtons(gIsAdministrator && button_Ok->isVisibleTo(this));
    LoadFieldLayout();
    ApplyFieldDefinitions();
    ApplyFieldSettings();
    OpenQuotationQuery();
}

void TSelectClientEndProductForm::LoadFieldLayout()
{
    // With the definitions not open the row list is empty, and the panel is laid out from its
    // built-in description alone.
    const auto rows = QyFieldName->active() ? qz::slotlayout::readDefinitions(*QyFieldName)
                                            : std::vector<qz::slotlayout::DefinitionRow>{};
    ApplyQuotationPanel(ClientQuotationPanel(), Panel3, DS, rows);
}

void TSelectClientEndProductForm::ApplyFieldDefinitions()
{
    // Closed before the field list changes; the caller must go on to OpenQuotationQuery to show
    // rows again.
    Query->CloseData();
    Fields = ArrangeQuotationFields(QuotationFields(QuoteWindow::OneClient), qz::fielddefs::definitionsOf(*QyFieldName));
}

void TSelectClientEndProductForm::ApplyFieldSettings()
{
    // Columns is a member because the query and the grid are handed the address of its field list.
    // Replacing it here changes the list behind those pointers, which is why ApplyFieldDefinitions
    // closes the query first.
    Columns = BuildQuotationColumns(qz::fielddefs::definitionsOf(*QyFieldName), QuoteWindow::OneClient);
    DetailPrintFields = Columns.prints;
    Query->SetFieldsData(&Columns.fields);
    DBGrid->SetFieldsData(&Columns.fields);
    FindFormDialog->SetFieldsData(Columns.fields);
}

// Run at each show, after a find and after changed field settings. With one sortable column or
// none there is nothing to choose and no question is asked.
void TSelectClientEndProductForm::OpenQuotationQuery()
{
    // Asked at every opening while there is a choice; cancelled, the default order.
    if (Columns.sortCaptions.size() >= 2)
        PickSortOrder(Columns.sortCaptions, Columns.sortFields, {}, QStringLiteral("排序方式选择"), OrderClause);
    if (OrderClause.isEmpty())
        OrderClause = kDefaultOrder;
    // Always the opener's client, whatever the find says.
    const Statement s = ClientQuotationsSql(Fields, ClientRecordId, FindCondition, OrderClause);
    Query->CloseData();
    Query->setSql(s.text);
    Query->params() = s.params;
    Query->OpenData();
}

void TSelectClientEndProductForm::button_findClick()
{
    // A cancelled dialog leaves both the previous condition and the open list as they were.
    if (!FindFormDialog->Execute())
        return;
    // The brackets keep the find together as one condition: "A OR B" becomes "(A OR B)", so its OR
    // cannot reach past them to the client restriction. Choosing all data clears the condition.
    FindCondition = FindFormDialog->AllData()
                        ? QString()
                        : QLatin1Char('(') + FindFormDialog->Conditions().join(QString()) + QLatin1Char(')');
    OpenQuotationQuery();
}

void TSelectClientEndProductForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    // Only the product type has a pick list here; for other fields value and id stay untouched.
    if (fieldName == QLatin1String("ENDPRODUCT_TYPE_NAME"))
        PickTypeCondition(typePicker(), value, id, QString());
}

void TSelectClientEndProductForm::button_saveClick()
{
    Panel2->setFocus(); // the last edit reaches its field
    // The check reads the query, so it has to follow the focus change. When it fails, the base
    // save is not reached.
    if (!Query->editing() || !QuotationReadyToSave(*Query, Panel3, false))
        return;
    TQZAppPopForm::button_saveClick();
}

void TSelectClientEndProductForm::Button_PrintClick()
{
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = QStringLiteral("SelectClientEndProduct");
    chooser->ChoiceTextMD = QStringLiteral("设置产品销售报价资料(主从报表模版)");
    chooser->LayoutKind = 2;
    // The client's fields, then this window's at entries 38 to 75; the opener's list stays as it is.
    chooser->PrintFieldsMD = withDetailAt(PrintFields, DetailPrintFields, 38, 38);
    chooser->DataSetSpec1 = QStringLiteral("M,ClientForm.Query");
    chooser->DataSetSpec2 = QStringLiteral("D,SelectClientEndProductForm.Query");
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get()));
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, QStringLiteral("产品销售报价资料"), ExcelColumnsOf(DetailPrintFields), true);
    // Each caption falls back to the built-in text only when gClientCaptions has no entry for the
    // field.
    chooser->ExcelHeader = {{ClientId, gClientCaptions.value(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"))},
                            {ClientName, gClientCaptions.value(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"))}};
    ShowPrintChooser(*chooser, Query);
}

void TSelectClientEndProductForm::Button_FileClick() { openAttachments(false); }

void TSelectClientEndProductForm::Button_PayClick() { openAttachments(true); }

void TSelectClientEndProductForm::openAttachments(bool pictures)
{
    // A quotation's attachments are part of it: its edit right governs them.
    TRightFlags rights;
    // A user with the add right but not the edit right therefore cannot add attachments.
    rights.Add = rights.Edit = rights.Delete = Rights.Edit;
    OpenQuotationAttachments(pictures, pictures ? Button_Pay : Button_File, *Query, ClientName, rights,
                             pictures ? QStringLiteral("没有客户产品记录,不能产品的图片资料")
                                      : QStringLiteral("没有客户产品记录,不能产品的电子文档"));
}

void TSelectClientEndProductForm::button_OkClick()
{
    // The grid follows at once; the panel keeps its slots until the window is opened again.
    if (!ChangeQuotationFields(this, *QyFieldName, *Query, *DBGrid, false))
        return;
    ApplyFieldDefinitions();
    ApplyFieldSettings();
    OpenQuotationQuery();
}
