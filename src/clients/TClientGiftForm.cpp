// The client gift list over the client-region tree.
#include "TClientGiftForm.h"

#include "ClientColumns.h"
#include "GiftRecords.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFieldCatalogues.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZPickers.h"
#include "QZTableEdit.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TCodeTreeForm.h"
#include "TFindFormDialog.h"
#include "TQZExcel.h"
#include "TSelectPrintTableForm.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TSelectClientGiftShowEditForm.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEmployeeForm.h"
#include "TShowClientForm.h"

#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// Lists client gifts joined with their clients and opens the gift editor, status change, printing
// and client card on that list. FormCreate loads the column definitions and builds the SELECT
// text, and FormShow attaches the insert and edit rules and makes the first load, so creation has
// to come before showing. Each load goes through LoadGifts and TreeList.Open and arrives in
// listGifts, which adds the conditions and the order to the prepared SELECT. Grid, find dialog,
// print fields and SELECT are all derived from Columns, and the editor works on the same Query as
// the grid.
const QString kNoData = QStringLiteral("A.CLIENT_RECORD_ID ='CLIENT_RECORD_ID'");
const qz::codetree::Table kRegions = qz::codetree::clientRegions();
constexpr qz::TColor kNotGivenColour = 16765695; // $00FFD2FF

// Columns that InitFieldsData reads from the client table B; the other plain columns come from the
// gift table A. A name listed here that gets no place in Columns is still selected as an extra.
const QStringList kClientColumns = {QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME"),
                                    QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE"),
                                    QStringLiteral("CLIENT_ADD")};

} // namespace

// The header initialises QZTreeView, DBGrid1, FindFormDialog and the string references from
// TreeList, so TreeList must stay declared ahead of them. Panel1, Query and DS belong to the base
// form and therefore exist before TreeList is built.
TClientGiftForm::TClientGiftForm(QWidget* owner)
    : TQZDForm(owner),
      TreeList(*this, Panel1, Query, DS,
               {.tree = kRegions, .nodeColumn = QStringLiteral("CLIENT_REGION_ID"), .nodeAlias = QStringLiteral("B"),
                .layoutForm = QStringLiteral("ClientGiftForm"), .layoutTable = QStringLiteral("SYS_SHOW_CLIENT_GIFT_TABLE"),
                .saveOrder = false, .findCaption = QStringLiteral("客户礼品赠送资料"), .findTable = qz::clients::kGiftTable})
{
    setObjectName(QStringLiteral("ClientGiftForm"));
    setWindowTitle(QStringLiteral("客户礼品赠送管理窗口"));
    ProgramGroupName = qz::clients::kGiftGroup;
    ProgramName = qz::clients::kGiftProgram;
    button_check->setText(QStringLiteral("审核"));
    button_check->setVisible(true);
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last})
        b->setVisible(true);

    // The header gives SpeedButton1 no initial value, so it has to be created here before its
    // click handler is attached below.
    SpeedButton1 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton1"), QStringLiteral("相关客户资料"));
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& field) {
        FindFormDialogPopupWindow(value, id, field);
    };

    // The list delegates its loading to this form: this hook is what leads from TreeList.Open to
    // the query in listGifts.
    TreeList.OnOpen = [this] { listGifts(); };
    TreeList.OnGridDoubleClick = [this] { DBGrid1DblClick(); };
    OnClick(button_find, [this] { button_findClick(); });
    OnClick(button_print, [this] { button_printClick(); });
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    // Rows whose status equals kGiftNotGiven are coloured, so gifts still to be handed over stand
    // out from the given ones.
    qz::clients::colourGiftRows(*DBGrid1, *Query, [](const QString& s) { return s == qz::clients::kGiftNotGiven; },
                                kNotGivenColour, kNotGivenColour);

    Query->SetTableName(qz::clients::kGiftTable);
    // Two separate writers serve the one query: UpdateSQL1 for ordinary gift edits and UpStatus
    // for the status change. OpenEditor and button_checkClick hand over both.
    UpdateSQL1 = qz::clients::giftUpdate();
    UpStatus = qz::clients::giftStatusUpdate();
    Query->ActiveStatus = true; // a given gift is locked against edit and delete
    Query->BeforeInsert = [](qz::DataSet&) { RefreshWorkDate(); };
    Query->BeforeEdit = [](qz::DataSet&) { RefreshWorkDate(); };
}

TClientGiftForm::~TClientGiftForm() = default;

// AutoGiftId is read here because FormShow builds the insert rules from it, and InitFieldsData
// must have filled selectSql_ before the first load.
void TClientGiftForm::FormCreate()
{
    FillMainClientArea();
    TQZDForm::FormCreate();
    TreeList.Prepare();
    AutoGiftId = AutoIdEnabled(qz::clients::kGiftProgram);
    InitFieldsData();
    CheckData = {qz::clients::giftIdCheck()};
    // The address of a member is passed, not of a local, so the rules last as long as the form
    // does.
    Query->SetCheckData(&CheckData);
    Query->TypedNumbers = {QStringLiteral("GIFT_ID")};
    Query->SetStatusEditValue(qz::clients::kGiftNotGiven);
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

// Builds Columns in display order, then derives the print fields, the grid and find dialog
// settings and the SELECT text from it. A column added here therefore reaches all of them, and its
// table prefix has to come out right in the mapping below.
void TClientGiftForm::InitFieldsData()
{
    qz::Database& db = qz::Database::get(DbName());
    ClientFieldDefinitions = qz::fielddefs::loadDefinitions(db, qz::fielddefs::ClientKind().table);
    using qz::clients::giftField;
    // Makes a gift column under alias A. The find type and the required flag are the only things
    // that differ between the calls.
    auto gift = [](const char* column, const char* find, bool required) {
        TFieldsData f = giftField(QString::fromLatin1(column), 21, 12);
        f.TableAlias = QStringLiteral("A");
        f.FindType = QString::fromLatin1(find);
        f.Required = required;
        return f;
    };
    // A client column: its caption from the client definitions, absent without one.
    auto client = [&](const char* column, int width, bool shown, const char* alias, const char* find) {
        const QString name = QString::fromLatin1(column);
        const QString caption = qz::clients::ClientColumnCaption(db, name);
        // Recorded even when the caption is empty. The client editor reads the same shared map for
        // its prompts and titles.
        gClientCaptions[name] = caption;
        TFieldsData f = qz::fieldOf(name, caption, "C", shown, false);
        if (shown)
            f.DisplayWidth = width;
        f.TableAlias = QString::fromLatin1(alias);
        f.FindType = QString::fromLatin1(find);
        // A client column without a caption gets no place in the grid, the find dialog or the
        // print fields, so the number of entries in Columns depends on the client definitions.
        if (!caption.isEmpty())
            Columns.push_back(f);
    };
    // This assignment replaces the whole list, so it must precede the client calls, which append
    // to it. STATUS has to stay first because the next line sets its find values through index 0.
    Columns = {gift("STATUS", "B", true), gift("GIFT_ID", "T", true), gift("GIFT_DATE", "D", true)};
    Columns[0].FindValues = qz::clients::kGiftNotGiven + QLatin1Char(';') + qz::clients::kGiftGiven;
    client("CLIENT_ID", 20, true, "B", "T");
    client("CLIENT_NAME", 30, true, "B", "T");
    Columns.push_back(qz::fieldOf(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), "C", false, false));
    client("CLIENT_RELATION_NAME", 20, false, "B", "T");
    client("CLIENT_PHONE", 20, false, "", "BS");
    client("CLIENT_ADD", 20, false, "B", "T");
    Columns.push_back(gift("GIFT_NAME", "DT", true));
    for (const char* c : {"GIFT_PRICE", "GIFT_NUMBER", "GIFT_MONEY", "NOTE", "VERIFY_NAME"})
        Columns.push_back(gift(c, "T", false));
    Columns.push_back(gift("VERIFY_DATE", "D", false));
    for (const auto& [name, date] : {std::pair{"CREATE_NAME", "CREATE_DATE"}, std::pair{"EDIT_NAME", "EDIT_DATE"}}) {
        Columns.push_back(gift(name, "T", false));
        Columns.push_back(gift(date, "D", false));
    }
    // The link to the client record is part of the query's columns, but the loop below leaves it
    // out of the print fields.
    Columns.push_back(giftField(QStringLiteral("CLIENT_RECORD_ID")));
    PrintFields.clear();
    for (const TFieldsData& f : Columns)
        if (f.FieldName != QLatin1String("CLIENT_RECORD_ID"))
            PrintFields.push_back({f.FieldName, f.Caption, QStringLiteral("D"), true, true});
    Query->SetFieldsData(&Columns);
    DBGrid1->SetFieldsData(&Columns);
    FindFormDialog->SetFieldsData(Columns);
    // Gifts with their client, in the grid's order; client columns without a
    // caption come along for the editor, hidden.
    QStringList extra{QStringLiteral("B.CLIENT_REGION_ID")};
    for (const QString& c : kClientColumns)
        if (std::none_of(Columns.begin(), Columns.end(), [&](const TFieldsData& f) { return f.FieldName == c; }))
            extra << QStringLiteral("B.") + c;
    const QString columns = qz::clients::giftSelectList(
        Columns,
        [](const QString& c) {
            // The region name is in a third table. A subquery fetches it, so a gift whose region
            // row is missing still appears, with a null name, where a further join would drop it.
            // The alias keeps the column name that Columns expects.
            if (c == QLatin1String("CLIENT_REGION_NAME"))
                return QStringLiteral("(SELECT R.CLIENT_REGION_NAME FROM QZ_CLIENT_REGION_TABLE R WHERE R.CLIENT_REGION_ID = "
                                      "B.CLIENT_REGION_ID) AS CLIENT_REGION_NAME");
            // CLIENT_RECORD_ID exists in both tables, so a bare name would be ambiguous. For
            // example, CLIENT_NAME becomes B.CLIENT_NAME, while GIFT_ID and CLIENT_RECORD_ID
            // become A.GIFT_ID and A.CLIENT_RECORD_ID.
            return (kClientColumns.contains(c) ? QStringLiteral("B.") : QStringLiteral("A.")) + c;
        },
        extra);
    // The text ends inside a WHERE clause, which is why listGifts asks for its conditions with a
    // leading AND. The join leaves out gifts that have no matching client row.
    selectSql_ = QStringLiteral("SELECT ") + columns
                 + QStringLiteral(" FROM QZ_CLIENT_GIFT_TABLE A,QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
}

void TClientGiftForm::FormShow()
{
    TQZDForm::FormShow();
    // Built at show time because the rules depend on AutoGiftId, which FormCreate sets.
    InsertData = qz::clients::giftInsertRules(AutoGiftId);
    Query->SetInsertData(&InsertData);
    EditData = qz::clients::giftEditRules();
    Query->SetEditData(&EditData);
    if (QTreeWidgetItem* root = QZTreeView->RootNode())
        QZTreeView->setCurrentItem(root);
    // kNoData compares the record id with a text literal that spells the column's name, not with
    // the column itself, so the window starts with an empty list instead of loading the gifts of
    // the whole tree.
    TreeList.FirstFind(kNoData, qz::clients::giftSortClauses().first());
    LoadGifts();
}

void TClientGiftForm::LoadGifts() { TreeList.Open(); }

void TClientGiftForm::listGifts()
{
    const QString sql = selectSql_ + TreeList.Conditions(QStringLiteral(" AND "));
    // The order is asked for only while none is set; later loads reuse SortSql without a question.
    if (SortSql.isEmpty()) {
        const QStringList& c = qz::clients::giftSortCaptions();
        const int choice = ChooseOf6(c[0], c[1], c[2], c[3], c[4], c[5], QStringLiteral("排序方式选择"));
        // The dialog counts from 1 and the list from 0: choice 2 takes clause 1. A result outside
        // the list, such as 0, which gives index -1, falls back to the first clause.
        SortSql = qz::clients::giftSortClauses().value(choice - 1, qz::clients::giftSortClauses().first());
    }
    Query->CloseData();
    Query->setSql(sql + SortSql);
    Query->OpenData();
}

void TClientGiftForm::QZTreeViewExpanding(QTreeWidgetItem* node) { TreeList.Expanding(node); }

void TClientGiftForm::QZTreeViewChange(QTreeWidgetItem* node) { TreeList.Select(node); }

void TClientGiftForm::button_findClick()
{
    if (TreeList.TakeFind())
        LoadGifts();
}

// Only the gift name and the client's phone have their own popup; for other fields the value and
// id stay as they came. The phone condition is built on alias B, the client table in selectSql_.
void TClientGiftForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    if (fieldName == QLatin1String("GIFT_NAME"))
        PickGiftName(value, id);
    else if (fieldName == QLatin1String("CLIENT_PHONE"))
        PhoneCondition(value, id, QStringLiteral("B"));
}

void TClientGiftForm::OpenEditor(bool add)
{
    if (!Query->active())
        return;
    Query->setUpdateObject(&UpdateSQL1);
    // The pickers are created on the first opening and kept for later ones. The form owns them and
    // the editor receives plain pointers.
    if (!RegionPicker)
        RegionPicker = std::make_unique<TSelectClientRegionForm>();
    if (!EmployeePicker)
        EmployeePicker = std::make_unique<TSelectEmployeeForm>();
    button_edit->setEnabled(false);
    // Declared before the editor, so it is destroyed after it: the button's state is worked out
    // once the editor is gone, and stays disabled if the query is still in an edit.
    qz::clients::Finally enable([this] { button_edit->setEnabled(Rights.Edit && !Query->editing()); });
    TSelectClientGiftShowEditForm editor(this);
    editor.EnsureCreated();
    // The editor works directly on the list's query, so its moves and changes act on the same rows
    // the grid shows.
    editor.EditDataSet = Query;
    editor.Rights = Rights;
    editor.GiftUpdate = &UpdateSQL1;
    editor.StatusUpdate = &UpStatus;
    editor.AutoGiftId = AutoGiftId;
    editor.ClientFieldDefinitions = ClientFieldDefinitions;
    editor.RegionPicker = RegionPicker.get();
    editor.EmployeePicker = EmployeePicker.get();
    editor.AddOnShow = add;
    ForceFocus(&editor);
    qz::ui::execModal(editor);
}

void TClientGiftForm::button_addClick()
{
    RequireRight(Rights, rkAdd);
    OpenEditor(true);
}

void TClientGiftForm::button_editClick()
{
    // Editing needs a current row, whereas adding also works on an empty list because OpenEditor
    // only asks for an open query.
    if (Query->active() && !Query->isEmpty())
        OpenEditor(false);
}

void TClientGiftForm::DBGrid1DblClick() { button_editClick(); }

void TClientGiftForm::button_checkClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // The status goes through UpStatus; UpdateSQL1 is passed along as the ordinary writer of the
    // query.
    qz::clients::ChangeGiftStatus(*Query, &UpStatus, &UpdateSQL1, this);
}

// The gift list's default template, beside the enrolment's.
[[maybe_unused]] static const bool kGiftPrintIndex = RegisterPrintIndex(
    {QStringLiteral("ClientGiftForm"), QStringLiteral("200700000031"), QStringLiteral("客户礼品赠送资料"), QStringLiteral("M")});

void TClientGiftForm::button_printClick()
{
    // An open query is enough here, so the print chooser also opens on an empty list.
    if (!Query->active())
        return;
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = QStringLiteral("ClientGiftForm");
    chooser->ChoiceTextM = QStringLiteral("设置客户礼品赠送资料报表(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = PrintFields;
    // The M and D entries both name this form's single query, as the gift list has no separate
    // detail data.
    chooser->DataSetSpec1 = QStringLiteral("M,ClientGiftForm.Query");
    chooser->DataSetSpec2 = QStringLiteral("D,ClientGiftForm.Query");
    chooser->SetTemplatePlace(ProgramTemplatePlace(qz::Database::get()));
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, QStringLiteral("客户礼品赠送资料报表"), ExcelColumnsOf(PrintFields), true);
    ShowPrintChooser(*chooser, Query);
}

void TClientGiftForm::SpeedButton1Click()
{
    qz::clients::ShowGiftClientCard(this, SpeedButton1, *Query, ClientFieldDefinitions, QStringLiteral("没有客户礼品记录"));
}
