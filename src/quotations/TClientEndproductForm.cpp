// The quotation list over the client-region tree.
#include "TClientEndproductForm.h"

#include "ClientFieldDefaults.h"
#include "ClientLists.h"
#include "GiftRecords.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZRights.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "QuotationAttachmentForms.h"
#include "QuotationFieldSettings.h"
#include "TEditClientEndProductForm.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TSelectPrintTableForm.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using namespace qz::quotations;

// Lists quotations for the region picked in a tree and lends its live query to the editor, the
// attachment windows and the print chooser. The definition rows in QyFieldName shape the list:
// ApplyFieldDefinitions derives the field order from them, ApplyFieldSettings the columns, find
// fields and sort choices, and both run before a statement is built. Opening goes through
// TreeList, which holds listQuotations as its OnOpen handler; that method joins the fields, find
// condition, region and sort into one statement. NoRows keeps the list closed after a cancelled
// first find.
const QString kNoRows = QStringLiteral("CLIENT_QUOTE_ID ='CLIENT_QUOTE_ID'");
// The same three columns in the same order as the quote-date index of the quotation table, so the
// default list can be read in index order; change both together.
const QString kDefaultSort = QStringLiteral(" ORDER BY ENDPRODUCT_QUOTE_DATE,ENDPRODUCT_NAME,ENDPRODUCT_STANDARD");

} // namespace


// TreeList is built from the base form's Panel1, Query and DS, and the header initialises
// QZTreeView, DBGrid1, RegionId and others from it, so it must stay declared ahead of them. The
// node alias "B" is the one the phone condition uses as well.
TClientEndproductForm::TClientEndproductForm(QWidget* owner)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS,
               {.tree = qz::codetree::clientRegions(), .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                .nodeAlias = QStringLiteral("B"), .layoutForm = QStringLiteral("ClientEndproductForm"),
                .layoutTable = kListLayoutTable, .findCaption = QStringLiteral("产品销售报价"),
                .findTable = QStringLiteral("QZ_CLIENT_TABLE")})
{
    setObjectName(QStringLiteral("ClientEndproductForm"));
    setWindowTitle(QStringLiteral("产品销售报价管理窗口"));
    ProgramGroupName = kGroup;
    ProgramName = kProgram;
    Button_Other->setText(QStringLiteral("设 置"));
    Button_Other->setVisible(true);

    SpeedButton1 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton1"), QStringLiteral("相关客户资料"));
    SpeedButton4 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton4"), QStringLiteral("相关电子文档资料"));
    SpeedButton2 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton2"), QStringLiteral("相关产品图片资料"));
    QyFieldName = new TQZQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));

    Query->SetTableName(kQuoteTable);
    UpdateSQL1 = qz::tableUpdateSql(kQuoteTable);
    TreeList.OnOpen = [this] { listQuotations(); };
    TreeList.OnGridDoubleClick = [this] { DBGrid1DblClick(); };
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_print, [this] { button_printClick(); });
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton4, [this] { OpenAttachments(false); });
    OnClick(SpeedButton2, [this] { OpenAttachments(true); });

    // The user and the work date as they are when a quotation is added or changed.
    StampAsQuotationsChange(*Query, InsertData, EditData);
    Query->BeforeDelete = [this](qz::DataSet&) { QueryBeforeDelete(); };
}

// Defined here because the header only forward-declares the picker classes, and their unique_ptr
// members need the complete types to be destroyed.
TClientEndproductForm::~TClientEndproductForm() = default;

// Created on first use and then kept, so the find dialog and every editor opened from this list
// share one picker.
TSelectEndproductTypeForm& TClientEndproductForm::typePicker()
{
    if (!TypePicker)
        TypePicker = std::make_unique<TSelectEndproductTypeForm>();
    return *TypePicker;
}

// The definition query must be open before the two Apply methods run, since both read its rows.
// The first listing is asked for in FormShow.
void TClientEndproductForm::FormCreate()
{
    FillMainClientArea();
    TQZDForm::FormCreate();
    TreeList.Prepare();
    CheckRules = QuotationChecks(true);
    // Query gets the address of the member, so later changes to CheckRules, such as the focus
    // control the editor sets, act on the rules in use.
    Query->SetCheckData(&CheckRules);
    OpenQuotationDefinitions(*QyFieldName);
    ClientDefinitions = qz::clients::loadClientDefinitions();
    ApplyFieldDefinitions();
    ApplyFieldSettings();
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TClientEndproductForm::FormShow()
{
    TQZDForm::FormShow();
    // Assigned into the existing members: the constructor gave StampAsQuotationsChange references
    // to these same two arrays, so the user and work date it refreshes reach the rules Query
    // holds.
    InsertData = QuotationInsertRules();
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    Button_Other->setVisible(gIsAdministrator);
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root);
    // Cancelled, the list stays empty under "不显示资料" until a find: no statement runs for it.
    NoRows = !TreeList.FirstFind(kNoRows, QStringLiteral(" ORDER BY CLIENT_QUOTE_ID"));
    // Runs after a cancelled find too; listQuotations then closes the query instead of opening it.
    OpenQuotationListQuery();
}

void TClientEndproductForm::OpenQuotationListQuery() { TreeList.Open(); }

void TClientEndproductForm::listQuotations()
{
    // Returns before a sort order is picked, so a list that stays empty needs none.
    if (NoRows) {
        Query->CloseData();
        return;
    }
    PickSortOrderOnce(Columns.sortCaptions, Columns.sortFields, kDefaultSort, SortSql);
    // Level 0 lists every region whatever RegionId holds; another level limits the list to the
    // subtree of RegionId.
    const Statement s = QuotationListSql(Fields, FindCondition, RegionId, TreeList.NodeLevel(), SortSql);
    Query->disableControls();
    // Runs on every way out from here, also when OpenData throws, so the controls cannot stay
    // disabled. On success it runs last, after the grid has been laid out again below.
    qz::Finally enable([this] {
        Query->enableControls();
        DBGrid1->view()->setFocus();
    });
    Query->CloseData();
    Query->setSql(s.text);
    Query->params() = s.params;
    Query->OpenData();
    // The client and the audit columns show whatever the definitions say.
    bool hidden = false;
    // A field the query lacks is skipped, and the flag limits the new layout to the case where a
    // field really was hidden.
    for (const char* name : {"CLIENT_ID", "CLIENT_NAME", "CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        if (qz::Field* f = Query->findField(QString::fromLatin1(name)); f && !f->visible()) {
            f->setVisible(true);
            hidden = true;
        }
    if (hidden) {
        // The mark is cleared first so that ApplyLayout works again for the columns just made
        // visible.
        DBGrid1->SetLayoutApplied(false);
        DBGrid1->ApplyLayout();
    }
}

// Closes the query because its field order is about to change. The arrangement starts from the
// window's fixed field list, not from the present Fields, so repeated calls do not build on an
// earlier order.
void TClientEndproductForm::ApplyFieldDefinitions()
{
    Query->CloseData();
    TreeList.Forget();
    Fields = ArrangeQuotationFields(QuotationFields(QuoteWindow::List), qz::fielddefs::definitionsOf(*QyFieldName));
}

void TClientEndproductForm::ApplyFieldSettings()
{
    ClientDefinitions = qz::clients::loadClientDefinitions();
    qz::Database& db = qz::Database::get(DbName());
    Columns = BuildQuotationColumns(qz::fielddefs::definitionsOf(*QyFieldName), QuoteWindow::List,
                                    [&db](const QString& column) { return qz::clients::ClientColumnCaption(db, column); });
    PrintFields = Columns.prints;
    // Query and grid keep working from the address of this member, so Columns is reassigned in
    // place and must live as long as they do.
    Query->SetFieldsData(&Columns.fields);
    DBGrid1->SetFieldsData(&Columns.fields);
    FindFormDialog->SetFieldsData(Columns.fields);
}

void TClientEndproductForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TClientEndproductForm::button_findClick()
{
    if (!TreeList.TakeFind())
        return;
    // Only a find that was taken ends the empty state; a cancelled one leaves list and flag as
    // they were.
    NoRows = false;
    OpenQuotationListQuery();
}

// Picks the value or condition by field name. For example, ENDPRODUCT_TEXT_FIELD2 opens the second
// pick list under its caption from gQuoteCaptions (an empty title if none was stored), while
// CLIENT_PHONE builds a condition on alias B. Other fields leave value and id untouched.
void TClientEndproductForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    const QString caption = gQuoteCaptions.value(fieldName);
    if (fieldName == QLatin1String("ENDPRODUCT_TEXT_FIELD1"))
        PickClientEndproductText1(value, id, caption);
    else if (fieldName == QLatin1String("ENDPRODUCT_TEXT_FIELD2"))
        PickClientEndproductText2(value, id, caption);
    else if (fieldName == QLatin1String("ENDPRODUCT_TEXT_FIELD3"))
        PickClientEndproductText3(value, id, caption);
    else if (fieldName == QLatin1String("CLIENT_PHONE"))
        PhoneCondition(value, id, QStringLiteral("B"));
    else if (fieldName == QLatin1String("ENDPRODUCT_TYPE_NAME"))
        PickTypeCondition(typePicker(), value, id, QStringLiteral("A"));
}

// Runs the editor on the list's own Query, so moves, edits and new rows there happen in the list
// itself. On a closed query an edit request ends silently.
void TClientEndproductForm::OpenEditor(bool add)
{
    if (!Query->active()) {
        if (!add)
            return;
        // A list that shows nothing still takes a new quotation.
        const Statement s = QuotationListSql(Fields, kNoRows, RegionId, 0, SortSql);
        // kNoRows compares the key with the text of its own column name, which no stamp key
        // equals. The query is therefore open with its usual fields but without rows, ready for an
        // insert.
        Query->setSql(s.text);
        Query->params() = s.params;
        Query->OpenData();
    }
    if (!RegionPicker)
        RegionPicker = std::make_unique<TSelectClientRegionForm>();
    if (!EmployeePicker)
        EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    // The editor is a local that borrows raw pointers to the form's pickers, rules and queries;
    // being modal, it is gone before any of them.
    TEditClientEndProductForm editor(this);
    editor.EnsureCreated();
    editor.EditDataSet = Query;
    editor.Rights = Rights;
    editor.QuoteFieldQuery = QyFieldName;
    editor.ClientDefinitions = ClientDefinitions;
    editor.RegionPicker = RegionPicker.get();
    editor.EmployeePicker = EmployeePicker.get();
    editor.TypePicker = &typePicker();
    editor.CheckRules = &CheckRules;
    editor.AddOnShow = add;
    editor.Print = [this] { button_printClick(); };
    ForceFocus(&editor);
    qz::ui::execModal(editor);
}

void TClientEndproductForm::button_addClick()
{
    RequireRight(Rights, rkAdd); // before the editor opens only to refuse
    OpenEditor(true);
}

void TClientEndproductForm::button_editClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品销售报价资料"));
        return;
    }
    OpenEditor(false);
}

// Unlike the edit button, a double click on a closed or empty list does nothing and shows no
// prompt.
void TClientEndproductForm::DBGrid1DblClick()
{
    if (Query->active() && !Query->isEmpty())
        OpenEditor(false);
}

// Called as Query's BeforeDelete, while the row is still current and its key can be read. A
// refusal raised for the documents or pictures stops the delete.
void TClientEndproductForm::QueryBeforeDelete()
{
    DeleteQuotationDependents(this, Query->database(), Query->fieldByName(QStringLiteral("CLIENT_QUOTE_ID"))->asString());
}

void TClientEndproductForm::SpeedButton1Click()
{
    qz::clients::ShowGiftClientCard(this, SpeedButton1, *Query, ClientDefinitions, QStringLiteral("没有客户产品报价记录"));
}

// True stands for pictures and SpeedButton2, false for documents and SpeedButton4. The client name
// is read only from an existing row; otherwise an empty name is passed.
void TClientEndproductForm::OpenAttachments(bool pictures)
{
    OpenQuotationAttachments(pictures, pictures ? SpeedButton2 : SpeedButton4, *Query,
                             Query->active() && !Query->isEmpty() ? Query->fieldByName(QStringLiteral("CLIENT_NAME"))->asString()
                                                                  : QString(),
                             Rights,
                             pictures ? QStringLiteral("没有客户产品报价记录,不能产品的图片资料")
                                      : QStringLiteral("没有客户产品报价记录,不能有客户产品报价电子文档"));
}

// The list's default template, beside the enrolment's.
[[maybe_unused]] static const bool kQuotationPrintIndex = RegisterPrintIndex(
    {QStringLiteral("ClientEndproductForm"), QStringLiteral("200770000001"), QStringLiteral("产品销售报价资料"), QStringLiteral("M")});

void TClientEndproductForm::button_printClick()
{
    RequireRight(Rights, rkPrint);
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    // Must equal the form name registered in kQuotationPrintIndex, which ties the default template
    // to this window.
    chooser->PrintIndex = QStringLiteral("ClientEndproductForm");
    chooser->ChoiceTextM = QStringLiteral("设置产品销售报价资料(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = PrintFields;
    chooser->DataSetSpec2 = QStringLiteral("D,ClientEndproductForm.Query"); // the print fields carry the alias "D"
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get()));
    // The chooser works on the live query, so print and Excel take the rows as currently found and
    // sorted.
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, QStringLiteral("产品销售报价资料"), ExcelColumnsOf(PrintFields), true);
    ShowPrintChooser(*chooser, Query);
}

void TClientEndproductForm::Button_OtherClick()
{
    // Every user's layouts of both quotation grids go; the list shows the new columns at once.
    if (!ChangeQuotationFields(this, *QyFieldName, *Query, *DBGrid1, true))
        return;
    ApplyFieldDefinitions();
    ApplyFieldSettings();
    // NoRows still applies here: a list left empty by a cancelled find stays empty after the
    // definitions change.
    OpenQuotationListQuery();
}
