// The product list window over the product-type tree.
#include "TEndProductForm.h"

#include "ProductFieldDefaults.h"
#include "ProductAttachmentForms.h"
#include "QZAttachments.h"
#include "ProductDialogs.h"
#include "TEditEndProductForm.h"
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

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kTable = QStringLiteral("BOM_ENDPRODUCT_TABLE");
const QString kDefaultOrder = QStringLiteral(" ORDER BY ENDPRODUCT_ID,ENDPRODUCT_NAME,ENDPRODUCT_STANDARD");
const QString kNoData = QStringLiteral("ENDPRODUCT_RECORD_ID ='ENDPRODUCT_RECORD_ID'");


} // namespace

TEndProductForm::TEndProductForm(QWidget* owner) : TQZDForm(owner)
{
    setObjectName(QStringLiteral("EndProductForm"));
    setWindowTitle(QStringLiteral("产品资料录入编辑窗口"));
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("产品资料录入编辑");
    button_check->setText(QStringLiteral("移动"));
    Button_Other->setText(QStringLiteral("设 置"));

    auto* box = new QHBoxLayout(Panel1);
    QZTreeView = new TQZTreeView(Panel1);
    QZTreeView->setObjectName(QStringLiteral("QZTreeView"));
    QZTreeView->setFixedWidth(220);
    box->addWidget(QZTreeView);
    auto* right = new QVBoxLayout;
    QZ3DLabel1 = new QLabel(QStringLiteral("查找条件："), Panel1);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    QZ3DLabel1->setFixedHeight(22);
    right->addWidget(QZ3DLabel1);
    DBGrid1 = new TQZNDBGrid(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS);
    DBGrid1->FullRows = true;
    DBGrid1->SaveOrder = true;
    DBGrid1->LayoutFormName = QStringLiteral("EndProductForm");
    DBGrid1->LayoutTable = QStringLiteral("SYS_ENDPRODUCT_NAME_TABLE");
    Query->SetDBNGride(DBGrid1);
    right->addWidget(DBGrid1, 1);
    auto* strip = new QHBoxLayout;
    strip->addStretch();
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setFlat(true);
        b->setFixedSize(130, 22);
        strip->addWidget(b);
    };
    button(SpeedButton2, "SpeedButton2", "产品说明");
    button(SpeedButton1, "SpeedButton1", "产品图片资料");
    button(SpeedButton4, "SpeedButton4", "产品电子文档资料");
    button(SpeedButton6, "SpeedButton6", "客户销售价格编辑");
    strip->addStretch();
    right->addLayout(strip);
    box->addLayout(right, 1);
    DS->SpeedButton1 = SpeedButton2;
    DS->SpeedButton2 = SpeedButton1;
    DS->SpeedButton3 = SpeedButton4;
    // Client prices open a window not built yet.
    SpeedButton6->setEnabled(false);

    QyFieldName = new TQZQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    FindFormDialog = new TFindFormDialog(this);
    FindFormDialog->Caption = QStringLiteral("产品资料");
    FindFormDialog->AllDataSql = QStringLiteral("ALL");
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
    QZTreeView->OnExpanding = [this](QTreeWidgetItem* node) {
        TSelectCodeTreeForm::SetLevelQueries(*QZTreeView, node, QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"),
                                             QStringLiteral("ENDPRODUCT_TYPE_ID"), QStringLiteral("ENDPRODUCT_TYPE_NAME"),
                                             QStringLiteral("G001"));
    };
    QZTreeView->OnChange = [this](QTreeWidgetItem* cur, QTreeWidgetItem*) { QZTreeViewChange(cur); };
    QZTreeView->OnCollapsing = [this](QTreeWidgetItem* node) { QZTreeView->SetImageIndex(node, 0); };
    DS->OnStateChange = [this](qz::DataSource&) {
        Button_Other->setEnabled(button_add->isEnabled());
        QZTreeView->setEnabled(!Query->editing());
    };
    OnClick(button_find, [this] { button_findClick(); });
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this] { qz::guarded([this] { DBGrid1DblClick(); }); });
    OnClick(button_print, [this] { button_printClick(); });
    OnClick(Button_Other, [this] { Button_OtherClick(); });
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(SpeedButton1, [this] {
        OpenAttachments<TSelectEndproductPictureForm>(QStringLiteral("没有产品记录,不能有产品图片资料"));
    });
    OnClick(SpeedButton4, [this] {
        OpenAttachments<TSelectEndproductFileForm>(QStringLiteral("没有产品记录,不能有产品电子文档资料"));
    });

    Query->BeforeInsert = [this](qz::DataSet& d) {
        RefreshWorkDate();
        const qz::Field* unit = d.active() && !d.isEmpty() ? d.findField(QStringLiteral("ENDPRODUCT_UNIT")) : nullptr;
        lastUnit_ = unit ? unit->asString() : QString();
    };
    Query->AfterInsert = [this](qz::DataSet& d) {
        if (!lastUnit_.isEmpty())
            d.fieldByName(QStringLiteral("ENDPRODUCT_UNIT"))->setAsString(lastUnit_);
    };
    Query->BeforeEdit = [](qz::DataSet&) { RefreshWorkDate(); };
    Query->BeforePost = [](qz::DataSet& d) {
        for (const char* column : {"ENDPRODUCT_NUMBER", "ENDPRODUCT_NUMBER_NEW"})
            if (qz::Field* f = d.findField(QString::fromLatin1(column)); f && f->asString().trimmed().isEmpty())
                f->setValue(0);
    };
    Query->BeforeDelete = [this](qz::DataSet&) { QueryBeforeDelete(); };
    DBGrid1->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& canvas, QStyle::State state) {
        if (canvas.row < 0 || canvas.row >= Query->recordCount())
            return;
        auto text = [&](const char* column) {
            const qz::Field* f = Query->findField(QString::fromLatin1(column));
            return f ? Query->textAt(canvas.row, f->index()) : QString();
        };
        const auto colour = qz::products::StockColour(text("ENDPRODUCT_NUMBER"), text("ENDPRODUCT_MIN_NUMBER"),
                                                      text("ENDPRODUCT_MAX_NUMBER"), gProductCaptions);
        if (!colour)
            return;
        if (state & QStyle::State_Selected) {
            canvas.textColor = *colour;
        } else {
            canvas.brushColor = *colour;
            canvas.textColor = QColor(Qt::black);
        }
    };
}

TEndProductForm::~TEndProductForm() = default;

TSelectEndproductTypeForm& TEndProductForm::typePicker()
{
    if (!TypePicker)
        TypePicker = std::make_unique<TSelectEndproductTypeForm>();
    return *TypePicker;
}

void TEndProductForm::FormCreate()
{
    TQZDForm::FormCreate();
    DecimalSetting(QStringLiteral("库存产品金额"), decimals_, roundingMode_);
    DBGrid1->LayoutUserId = gCurrentUserId;
    DBGrid1->DataBaseName = DbName();
    Query->SetFieldsData(&Columns.fields);
    Query->SetCheckData(&CheckData);
    DBGrid1->SetFieldsData(&Columns.fields);

    // Number, name and standard together are unique; a generated number is drawn once more.
    CheckData.clear();
    TCheckData same = qz::uniqueCheck({QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("ENDPRODUCT_NAME"),
                                       QStringLiteral("ENDPRODUCT_STANDARD")},
                                      QStringLiteral("ENDPRODUCT_RECORD_ID"), kTable, QStringLiteral("产品重复,已有该产品记录"),
                                      nullptr);
    same.TriggerField = QStringLiteral("ENDPRODUCT_ID");
    CheckData.push_back(same);
    TCheckData unit = qz::uniqueCheck({QStringLiteral("ENDPRODUCT_UNIT")}, QStringLiteral("ENDPRODUCT_UNIT"),
                                      QStringLiteral("QZ_ENDPRODUCT_UNIT_TABLE"),
                                      QStringLiteral("产品单位数据库中没有该单位记录"), nullptr);
    unit.FailWhenFound = false; // the unit must exist, checked on every save
    CheckData.push_back(unit);
    TCheckData id = qz::uniqueCheck({QStringLiteral("ENDPRODUCT_RECORD_ID")}, QStringLiteral("ENDPRODUCT_RECORD_ID"), kTable,
                                    QStringLiteral("纪录编号重复"), nullptr);
    id.CheckAlways = true;
    CheckData.push_back(id);

    QyFieldName->setDatabaseName(DbName());
    if (qz::fielddefs::loadDefinitions(qz::Database::get(DbName()), qz::fielddefs::ProductKind().table).empty())
        qz::SeedProductDefinitions(qz::Database::get(DbName()));
    QyFieldName->setSql(QStringLiteral("SELECT  *  FROM  SYS_ENDPRODUCT_FIELD_TABLE  ORDER BY FIELD_ORDER"));
    QyFieldName->OpenData();
    if (SqlValue(DbName(), QStringLiteral("SELECT  FIELD_NAME  FROM  SYS_ENDPRODUCT_FIELD_TABLE WHERE FIELD_NAME = "
                                          "'ENDPRODUCT_NUMBER'"))
            .isEmpty())
        ShowPrompt(QStringLiteral("库存数量字段必须选择: 1库存数量字段"));
    FindFormDialog->ColorOnFocus = gFocusColor;
    FindFormDialog->ColorNotOnFocus = gEditColor;
    AutoProductId = AutoIdEnabled(QStringLiteral("产品编号"));
    started_ = true;
}

void TEndProductForm::FormShow()
{
    TQZDForm::FormShow();
    InsertData.clear();
    InsertData.push_back({QStringLiteral("ENDPRODUCT_RECORD_ID"), QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"), {}});
    InsertData.push_back({QStringLiteral("CREATE_NAME"), {}, {}, 0, gCurrentUserName, {}, QStringLiteral("A"), {}});
    InsertData.push_back({QStringLiteral("CREATE_DATE"), {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}});
    if (AutoProductId)
        InsertData.push_back({QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号"), {}, 12, {}, {}, QStringLiteral("Y"), {}});
    Query->SetInsertData(&InsertData);
    EditData = {{QStringLiteral("EDIT_NAME"), gCurrentUserName}, {QStringLiteral("EDIT_DATE"), gWorkDate}};
    Query->SetEditData(&EditData);
    ApplyFieldSettings();
    qz::codetree::buildTree(*QZTreeView, QStringLiteral("G001"), QStringLiteral("产品类别"));
    if (FindFormDialog->Execute()) {
        FindCondition = FindFormDialog->AllData() ? QString()
                                                  : QStringLiteral("(") + FindFormDialog->Conditions().join(QString()) + QStringLiteral(")");
        QZ3DLabel1->setText(QStringLiteral("查找条件：") + FindFormDialog->ConditionText());
    } else {
        FindCondition = kNoData;
        SortClause = QStringLiteral(" ORDER BY ENDPRODUCT_NAME");
        QZ3DLabel1->setText(QStringLiteral("查找条件：不显示资料"));
    }
    started_ = false;
    OpenProductQuery();
    Button_Other->setEnabled(button_add->isEnabled());
}

void TEndProductForm::ApplyFieldSettings()
{
    Columns = qz::products::BuildProductColumns(qz::fielddefs::definitionsOf(*QyFieldName), Rights.Currency,
                                                gFinancialFormat);
    qz::products::CaptureProductCaptions(Columns.captions);
    PrintFields = Columns.prints;
    FindFormDialog->SetFieldsData(Columns.fields);
}

void TEndProductForm::OpenProductQuery()
{
    if (started_ || Query->editing())
        return;
    QTreeWidgetItem* node = QZTreeView->currentItem();
    if (Query->active() && openedNodeId_ == TypeId)
        return;
    const int level = node ? TQZTreeView::NodeLevel(node) : 0;
    typeCondition_.clear();
    if (level >= 1)
        TypeCondition(TypeId, level, {}, typeCondition_);
    openedNodeId_ = TypeId;
    QStringList where;
    if (!FindCondition.isEmpty())
        where << FindCondition;
    if (!typeCondition_.isEmpty())
        where << typeCondition_;
    if (SortClause.isEmpty() && Columns.sortCaptions.size() > 1)
        PickSortOrder(Columns.sortCaptions, Columns.sortFields, {}, QStringLiteral("排序方式选择"), SortClause);
    if (SortClause.isEmpty())
        SortClause = kDefaultOrder;
    // The type name, the note (a print field) and the two stock values come with the rows.
    const QString n = QString::number(decimals_);
    QString sql = QStringLiteral(
                      "SELECT *, (SELECT T.ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE T WHERE T.ENDPRODUCT_TYPE_ID = "
                      "BOM_ENDPRODUCT_TABLE.ENDPRODUCT_TYPE_ID) AS ENDPRODUCT_TYPE_NAME, (SELECT N.ENDPRODUCT_NOTE FROM "
                      "QZ_ENDPRODUCT_NOTE_TABLE N WHERE N.ENDPRODUCT_RECORD_ID = BOM_ENDPRODUCT_TABLE.ENDPRODUCT_RECORD_ID) AS "
                      "ENDPRODUCT_NOTE, ROUND(ENDPRODUCT_SELL_PRICE * ENDPRODUCT_NUMBER, %1) AS SELL_MONEY_STOREROOM")
                      .arg(n);
    if (Rights.Currency)
        sql += QStringLiteral(", ROUND(ENDPRODUCT_COST_PRICE * ENDPRODUCT_NUMBER, %1) AS COST_MONEY_STOREROOM").arg(n);
    sql += QStringLiteral(" FROM BOM_ENDPRODUCT_TABLE");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    Query->CloseData();
    Query->setSql(sql + SortClause);
    Query->OpenData();
}

void TEndProductForm::QZTreeViewChange(QTreeWidgetItem* node)
{
    node = qz::codetree::recordNode(node);
    if (!node) {
        Query->CloseData();
        TypeId = QStringLiteral("G001");
        return;
    }
    TypeId = QZTreeView->NodeId(node);
    OpenProductQuery();
}

void TEndProductForm::button_addClick() { OpenEditor(true); }

void TEndProductForm::button_editClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品资料"));
        return;
    }
    OpenEditor(false);
}

void TEndProductForm::DBGrid1DblClick()
{
    if (Query->active() && !Query->isEmpty())
        OpenEditor(false);
}

void TEndProductForm::OpenEditor(bool add)
{
    if (!Query->active())
        return;
    TEditEndProductForm editor(this);
    editor.EditDataSet = Query;
    editor.Rights = Rights;
    editor.FieldDefinitions = QyFieldName;
    editor.LastTypeId = TypeId;
    editor.CheckRules = &CheckData;
    editor.TypePicker = &typePicker();
    editor.AddOnShow = add;
    qz::ui::execModal(editor);
}

void TEndProductForm::button_findClick()
{
    if (!FindFormDialog->Execute())
        return;
    FindCondition = FindFormDialog->AllData() ? QString()
                                              : QStringLiteral("(") + FindFormDialog->Conditions().join(QString()) + QStringLiteral(")");
    QZ3DLabel1->setText(QStringLiteral("查找条件：") + FindFormDialog->ConditionText());
    openedNodeId_.clear();
    SortClause.clear();
    OpenProductQuery();
}

void TEndProductForm::button_checkClick()
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品记录"));
        return;
    }
    if (!QZTreeView->currentItem()) {
        ShowPrompt(QStringLiteral("必须选择一个产品类别(节点)"));
        return;
    }
    if (Query->fieldByName(QStringLiteral("ENDPRODUCT_NAME"))->asString().isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品记录"));
        return;
    }
    TSelectEndproductTypeForm& picker = typePicker();
    if (qz::ui::execModal(picker) != 1)
        return;
    Query->VerifyMode = true;
    Query->EditRecord();
    Query->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_ID"))->setAsString(picker.TypeId);
    Query->fieldByName(QStringLiteral("ENDPRODUCT_TYPE_NAME"))->setAsString(picker.TypeName);
    Query->SaveRecord();
    if (Query->editing())
        Query->CancelRecord();
}

void TEndProductForm::QueryBeforeDelete()
{
    // Inside the delete's transaction: the note and attachment rows go with the
    // product or nothing goes; the files follow once the delete is committed.
    qz::Database& db = qz::Database::get(DbName());
    const QString id = Query->fieldByName(QStringLiteral("ENDPRODUCT_RECORD_ID"))->asString();
    auto refuse = [&](const QString& message) {
        db.afterTransaction([this, message] { ShowPromptFor(this, message); });
        qz::Abort();
    };
    try {
        db.exec(QStringLiteral("DELETE FROM QZ_ENDPRODUCT_NOTE_TABLE WHERE ENDPRODUCT_RECORD_ID = :ID"), {{QStringLiteral("ID"), id}});
    } catch (const qz::Error&) {
        refuse(QStringLiteral("该产品说明删除过程发生错误"));
    }
    auto cascades = std::make_shared<std::vector<qz::AttachmentCascade>>();
    for (const qz::AttachmentKind* kind : {&qz::ProductFileKind(), &qz::ProductPictureKind()}) {
        cascades->emplace_back(std::vector<qz::AttachmentKind>{*kind});
        try {
            cascades->back().deleteRows(db, id);
        } catch (const qz::Error&) {
            refuse(kind->ownerDeleteError);
        }
    }
    db.afterTransaction([cascades, id] {
        // Rolled back: the product and its attachment rows are still there, and so stay the files.
        if (!SqlValue(DbName(), QStringLiteral("SELECT ENDPRODUCT_RECORD_ID FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_RECORD_ID = :ID"),
                      {{QStringLiteral("ID"), id}})
                 .isEmpty())
            return;
        for (qz::AttachmentCascade& c : *cascades)
            c.removeFiles();
    });
}

void TEndProductForm::button_printClick()
{
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = QStringLiteral("EndProductForm");
    chooser->ChoiceTextM = QStringLiteral("设置产品资料报表(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = PrintFields;
    chooser->DataSetSpec2 = QStringLiteral("D,EndProductForm.Query"); // the print fields carry the alias "D"
    chooser->TemplateFolder = gDatabaseFolder;
    chooser->PrintDataSet = Query;
    OfferExcel(*chooser, Query, QStringLiteral("产品资料报表"),
               ExcelColumnsOf(PrintFields, {QStringLiteral("ENDPRODUCT_NOTE")}), true);
    ShowPrintChooser(*chooser, Query);
}

void TEndProductForm::Button_OtherClick()
{
    // The field designer is not part of this window yet: the settings are the stock switches.
    TSetEndproductMaxMinNumberForm switches(this);
    qz::ui::execModal(switches);
}

void TEndProductForm::SpeedButton2Click() { qz::products::ShowProductNote(this, Query, Rights); }

template <class W> void TEndProductForm::OpenAttachments(const QString& emptyMessage)
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(emptyMessage);
        return;
    }
    auto field = [this](const char* name) { return Query->fieldByName(QString::fromLatin1(name))->asString(); };
    auto caption = [](const char* name) { return gProductCaptions.value(QString::fromLatin1(name)); };
    std::unique_ptr<W> list(TQZForm::Create<W>());
    list->Rights.Add = Rights.Add;
    list->OwnerRecordId = field("ENDPRODUCT_RECORD_ID");
    // The heading: number, name and (when it has a caption) standard, two blanks apart.
    list->OwnerCaption1 = caption("ENDPRODUCT_ID") + QLatin1Char(':') + field("ENDPRODUCT_ID");
    list->OwnerCaption2 = QLatin1Char(' ') + caption("ENDPRODUCT_NAME") + QLatin1Char(':') + field("ENDPRODUCT_NAME");
    if (!caption("ENDPRODUCT_STANDARD").isEmpty())
        list->OwnerCaption2 += QStringLiteral("  ") + caption("ENDPRODUCT_STANDARD") + QLatin1Char(':') + field("ENDPRODUCT_STANDARD");
    qz::ui::execModal(*list);
}
