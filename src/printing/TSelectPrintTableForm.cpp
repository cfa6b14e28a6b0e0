// The print chooser.
#include "TSelectPrintTableForm.h"

#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZPrinter.h"
#include "QZShellState.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "TQZDataSource.h"
#include "TQZQuery.h"
#include "TReportRunTime.h"
#include "TReportTemplateStore.h"
#include "TDefaultTemplates.h"
#include "TSavePrintTableForm.h"
#include "TSelectItemForm.h"
#include "TTavloForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

const QString kCatalogue = QStringLiteral("SYS_PRINT_NAME_TABLE");
const QString kFullPageSetting = QStringLiteral("整页打印");

QString field(TQZQuery& q, const char* name) { return q.fieldByName(QString::fromLatin1(name))->asString(); }

} // namespace

// The messages of one of the two runs.
struct TSelectPrintTableForm::RunTexts {
    QString empty, none, missing;
};

TSelectPrintTableForm::TSelectPrintTableForm(QWidget* owner)
    : TQZForm(owner), ReportRunTime1(std::make_unique<TReportRunTime>())
{
    setObjectName(QStringLiteral("SelectPrintTableForm"));
    setWindowTitle(QStringLiteral("打印报表选择窗口"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(393, 270);
    setFont(QFont(QStringLiteral("宋体"), 9));

    RadioGroup = new TRadioGroup(this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->setGeometry(8, 1, 369, 152);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 170, 393, 100);
    CheckBox1 = new QCheckBox(QStringLiteral("不满整页按整页打印"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->adjustSize();
    // One line above the buttons, clear of them.
    CheckBox1->setGeometry(32, 2, CheckBox1->width(), 19);
    auto button = [panel](const char* name, const char* caption, int left, int top) {
        auto* b = new QPushButton(QString::fromUtf8(caption), panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, top, 73, 25);
        return b;
    };
    button_Add = button("button_Add", "新增报表", 5, 22);
    button_Edit = button("button_Edit", "修改报表", 80, 22);
    Button_Delete = button("Button_Delete", "删除报表", 155, 22);
    Button_Pre = button("Button_Pre", "打印预览", 230, 22);
    Button_Print = button("Button_Print", "打印[F11]", 305, 22);
    Button_Excel = button("Button_Excel", "导到Excel", 117, 52);
    Button_Close = button("Button_Close", "关闭[F12]", 192, 52);
    Button_Excel->setEnabled(false); // the caller enables it when it offers the export

    CreateEditQuery(Query, DS, &UpdateSQL1);
    Query->SetTableName(kCatalogue);
    UpdateSQL1 = qz::tableUpdateSql(kCatalogue);
    Query->BeforeDelete = [this](qz::DataSet&) { QueryBeforeDelete(); };
    DS->Button_Add = button_Add;
    DS->Button_Edit = button_Edit;
    DS->Button_Close = Button_Close;
    QZExcel = new TQZExcel(this);
    QZExcel->setObjectName(QStringLiteral("QZExcel"));

    OnClick(button_Add, [this] { button_AddClick(); });
    OnClick(button_Edit, [this] { button_EditClick(); });
    OnClick(Button_Delete, [this] { Button_DeleteClick(); });
    OnClick(Button_Pre, [this] { Button_PreClick(); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(Button_Excel, [this] { Button_ExcelClick(); });
    OnClick(Button_Close, [this] { Button_CloseClick(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { qz::guarded([this] { CheckBox1Click(); }); });
}

TSelectPrintTableForm::~TSelectPrintTableForm()
{
    SilenceSources();
    Query->CloseData();
}

void TSelectPrintTableForm::FormShow()
{
    TQZForm::FormShow();
    ApplyImeToForm(this, gImeName);
    ReportRunTime1->SetData.clear();
    ReportRunTime1->PrintDataSet = PrintDataSet;
    for (const QString& spec : {DataSetSpec1, DataSetSpec2})
        if (!spec.isEmpty())
            ReportRunTime1->SetData << QStringLiteral("SetDataSet(") + spec + QStringLiteral(");");
    if (!Button_Excel->isEnabled()) {
        Button_Excel->hide();
        Button_Close->move(155, Button_Close->y());
    }
    PrepareQueryFor(*Query, true);
    TRightFlags rights;
    rights.Add = rights.Edit = rights.Delete = true;
    PrepareDataSourceFor(*DS, rights);
    if (PrintIndex.isEmpty()) {
        ShowPrompt(QStringLiteral("没有GPRINT_INDEX"));
        return;
    }
    ensureDefaults();
    Query->CloseData();
    // "M" rows before "MD" rows; the id keeps rows of one type in the order they were made.
    Query->setSql(QStringLiteral("SELECT * FROM SYS_PRINT_NAME_TABLE WHERE PRINT_INDEX = :PRINT_INDEX "
                                 "ORDER BY PRINT_TYPE, PRINT_ID"));
    Query->setParam(QStringLiteral("PRINT_INDEX"), PrintIndex);
    try {
        Query->OpenData();
    } catch (const qz::EAbort&) {
        // OpenData told the user; the window shows an empty list.
    }
    FillTemplateList();
    CheckBox1->setChecked(AutoIdEnabled(kFullPageSetting));
}

void TSelectPrintTableForm::ensureDefaults()
{
    try {
        TReportTemplateStore store(qz::Database::get(DbName()), {TemplateFolder, BodyTable});
        EnsureDefaultTemplates(store, PrintIndex, [this](const TPrintTemplateRow& row) {
            return row.PrintType == QLatin1String("MD") ? PrintFieldsMD : PrintFieldsM;
        });
    } catch (const qz::Error&) {
        // Nothing lost: a row without its body says so when it is printed.
    }
}

void TSelectPrintTableForm::FillTemplateList()
{
    QStringList titles;
    if (Query->active()) {
        const int name = Query->fieldByName(QStringLiteral("PRINT_NAME"))->index();
        for (int row = 0; row < Query->recordCount() && titles.size() < kListedTitles; ++row)
            titles << Query->textAt(row, name);
    }
    RadioGroup->SetItems(titles);
    if (!titles.isEmpty())
        RadioGroup->SetItemIndex(0);
}

bool TSelectPrintTableForm::LocateTemplate(const QString& title)
{
    if (!Query->active())
        return false;
    const int index = Query->fieldByName(QStringLiteral("PRINT_INDEX"))->index();
    const int name = Query->fieldByName(QStringLiteral("PRINT_NAME"))->index();
    for (int row = 0; row < Query->recordCount(); ++row)
        if (Query->textAt(row, index).compare(PrintIndex, Qt::CaseInsensitive) == 0
            && Query->textAt(row, name).compare(title, Qt::CaseInsensitive) == 0) {
            Query->setRecNo(row);
            return true;
        }
    return false;
}

bool TSelectPrintTableForm::LoadSelectedTemplate()
{
    const QString type = field(*Query, "PRINT_TYPE");
    if (type == QLatin1String("M"))
        ReportRunTime1->PrintFields = PrintFieldsM;
    else if (type == QLatin1String("MD"))
        ReportRunTime1->PrintFields = PrintFieldsMD;
    else {
        ShowPrompt(QStringLiteral("没有打印字段列表"));
        return false;
    }
    const QString id = field(*Query, "PRINT_ID");
    if (!TemplateFolder.isEmpty()) {
        const QString path = TemplateFolder + QLatin1Char('/') + id;
        // Only an id of the generated form names a file.
        if (!IsTemplateId(id) || !QFileInfo(path).isFile()) {
            ShowPrompt(QStringLiteral("报表模版文件:") + path + QStringLiteral("\r\n没有找到报表模版文件"));
            return false;
        }
        return ReportRunTime1->SetReportFile(path);
    }
    const TTemplatePlace place{{}, BodyTable};
    const std::optional<QByteArray> body = TReportTemplateStore(qz::Database::get(DbName()), place).LoadBody(id);
    if (!body) {
        ShowPrompt(QStringLiteral("数据库里没有找到报表模版文件"));
        return false;
    }
    ReportRunTime1->SetReportFile({});
    if (!ReportRunTime1->LoadReportStream(*body))
        return false;
    // The page set-up of the preview writes the row back.
    const QString database = DbName();
    ReportRunTime1->TemplateSource = {
        [database, place, id] { return TReportTemplateStore(qz::Database::get(database), place).LoadBody(id); },
        [database, place, id](const QByteArray& bytes) {
            TReportTemplateStore(qz::Database::get(database), place).SaveBody(id, bytes);
        }};
    return true;
}

bool TSelectPrintTableForm::locateSelected(const QString& empty, const QString& none, const QString& missing)
{
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(empty);
        return false;
    }
    const int chosen = RadioGroup->ItemIndex();
    if (chosen < 0) {
        ShowPrompt(none);
        return false;
    }
    if (!LocateTemplate(RadioGroup->Items().at(chosen))) {
        ShowPrompt(missing);
        return false;
    }
    return true;
}

void TSelectPrintTableForm::runReport(bool preview)
{
    const RunTexts texts = preview ? RunTexts{QStringLiteral("没有报表模版记录,不能预览报表"),
                                              QStringLiteral("请选择要预览的报表模版"),
                                              QStringLiteral("没有找到报表模版,不能预览报表")}
                                   : RunTexts{QStringLiteral("没有报表模版记录,不能打印报表"),
                                              QStringLiteral("请选择要打印的报表模版"),
                                              QStringLiteral("没有找到报表模版,不能打印报表")};
    if (!locateSelected(texts.empty, texts.none, texts.missing))
        return;
    if (!qz::printer::HasPrinter()) {
        qz::ui::message({QStringLiteral("提示信息"), QStringLiteral("未安装打印机"), qz::ui::Icon::Warning});
        return;
    }
    if (!LoadSelectedTemplate())
        return;
    ReportRunTime1->SetVarValue(QStringLiteral("单位名称"), gCompanyName);
    ReportRunTime1->PrintDataSet = PrintDataSet;
    ReportRunTime1->AddSpace = CheckBox1->isChecked();
    ReportRunTime1->PrintName = RadioGroup->Items().value(RadioGroup->ItemIndex());
    if (preview)
        ReportRunTime1->PreviewReport(true);
    else
        ReportRunTime1->PrintReport(true);
}

void TSelectPrintTableForm::Button_PrintClick() { runReport(false); }

void TSelectPrintTableForm::Button_PreClick() { runReport(true); }

void TSelectPrintTableForm::openDesigner(const QString& printType, const QString& printId)
{
    const bool adding = printId.isEmpty();
    std::unique_ptr<TTavloForm> designer(TQZForm::Create<TTavloForm>());
    designer->PrintFields = printType == QLatin1String("M") ? PrintFieldsM : PrintFieldsMD;
    designer->PrintType = printType;
    designer->DatabaseName = DbName();
    designer->WorkDate = gWorkDate;
    designer->ImeName = gImeName;
    designer->UserName = gCurrentUserName;
    designer->BrowseColor = gBrowseColor;
    designer->FocusColor = gFocusColor;
    designer->EditColor = gEditColor;
    designer->SqlType = gSqlType;
    designer->TemplateFolder = TemplateFolder;
    designer->BodyTable = BodyTable;
    designer->PrintIndex = PrintIndex;
    designer->DataSetSpec1 = DataSetSpec1;
    designer->CompanyName = gCompanyName;
    if (adding) {
        designer->DataSetSpec2 = DataSetSpec2;
        if (printType == QLatin1String("M"))
            designer->PrintDataSet = PrintDataSet;
    } else {
        designer->PrintId = printId;
        designer->PrintName = field(*Query, "PRINT_NAME");
        designer->LoadTemplateById();
        if (!designer->CatalogueMode)
            return; // the designer said what is missing
    }
    qz::ui::execModal(*designer);
    designer.reset();
    reopenCatalogue();
}

void TSelectPrintTableForm::reopenCatalogue()
{
    Query->CloseData();
    try {
        Query->OpenData();
    } catch (const qz::EAbort&) {
    }
    FillTemplateList();
}

void TSelectPrintTableForm::button_AddClick()
{
    if (!ChoiceTextM.isEmpty() && !ChoiceTextMD.isEmpty())
        LayoutKind = ChooseOf2(ChoiceTextM, ChoiceTextMD, QStringLiteral("设置选择窗口"));
    if (Query->active() && Query->recordCount() >= kAddLimit) {
        ShowPrompt(QStringLiteral("不能超过10个报表"));
        return;
    }
    if (LayoutKind == 1)
        openDesigner(QStringLiteral("M"), {});
    else if (LayoutKind == 2)
        openDesigner(QStringLiteral("MD"), {});
}

void TSelectPrintTableForm::button_EditClick()
{
    if (!locateSelected(QStringLiteral("没有报表模版记录,不能修改报表模版"), QStringLiteral("请选择要修改的报表模版"),
                        QStringLiteral("没有找到报表模版,不能修改报表模版")))
        return;
    const QString type = field(*Query, "PRINT_TYPE");
    if (type == QLatin1String("M") || type == QLatin1String("MD"))
        openDesigner(type, field(*Query, "PRINT_ID"));
}

void TSelectPrintTableForm::Button_DeleteClick()
{
    if (!Query->active())
        return;
    if (!locateSelected(QStringLiteral("没有报表模版记录,不能删除报表模版"), QStringLiteral("请选择要删除的报表模版"),
                        QStringLiteral("没有找到报表模版,不能删除报表模版")))
        return;
    Query->DeleteRecord();
    FillTemplateList();
}

void TSelectPrintTableForm::QueryBeforeDelete()
{
    RemoveTemplateBody(*Query, DbName(), {TemplateFolder, BodyTable});
}

void TSelectPrintTableForm::Button_ExcelClick()
{
    QZExcel->ID = ExcelRowNumbers;
    QZExcel->ExportToExcel(ExcelColumns, ExcelHeader, ExcelFooter);
}

void TSelectPrintTableForm::Button_CloseClick() { CloseWith(mrCancel); }

void TSelectPrintTableForm::CheckBox1Click()
{
    SaveAutoId(kFullPageSetting, CheckBox1->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
}

void TSelectPrintTableForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    PressForKey(key, {{Qt::Key_F11, Button_Print}, {Qt::Key_F12, Button_Close}});
}

void OfferExcel(TSelectPrintTableForm& chooser, qz::DataSet* dataSet, const QString& reportName,
                TExcelFieldArray columns, bool rowNumbers)
{
    chooser.Button_Excel->setEnabled(true);
    chooser.QZExcel->DataSet = dataSet;
    chooser.QZExcel->ReportName = reportName;
    chooser.ExcelColumns = std::move(columns);
    chooser.ExcelRowNumbers = rowNumbers;
}

void ShowPrintChooser(TSelectPrintTableForm& chooser, qz::DataSet* dataSet)
{
    if (dataSet)
        dataSet->disableControls();
    struct Enable {
        qz::DataSet* dataSet;
        ~Enable()
        {
            if (dataSet)
                dataSet->enableControls();
        }
    } enable{dataSet};
    ForceFocus(&chooser);
    qz::ui::execModal(chooser);
}

TExcelFieldArray ExcelColumnsOf(const TPrintFieldsArray& fields, const QStringList& leaveOut)
{
    TExcelFieldArray columns;
    QStringList taken = leaveOut;
    for (const TPrintFields& p : fields)
        if (!p.FieldName.isEmpty() && !taken.contains(p.FieldName)) {
            columns.push_back({p.FieldName, p.DisplayName});
            taken << p.FieldName; // a field listed twice is one column
        }
    return columns;
}

std::function<bool(const QString& field)> ColumnsNaming(const QStringList& parts)
{
    return [parts](const QString& field) {
        return std::any_of(parts.begin(), parts.end(), [&field](const QString& part) { return field.contains(part); });
    };
}

TExcelFieldArray ExcelFootersOf(const TExcelFieldArray& columns, const TQZNDBGrid& grid,
                                const std::function<bool(const QString& field)>& footed,
                                const std::function<QString(const QString& field)>& total)
{
    TExcelFieldArray footers;
    for (const TExcelFieldName& c : columns)
        footers.push_back({footed(c.FieldName) ? (total ? total(c.FieldName) : grid.FooterText(c.FieldName)) : QString(), QString()});
    // The caption the footer shows first.
    QString caption, captionField;
    for (const QString& field : grid.ColumnFields())
        if (grid.ColumnShown(field) && grid.FooterKind(field) == TQZFooterKind::Text) {
            caption = grid.FooterText(field);
            captionField = field;
            break;
        }
    if (caption.isEmpty())
        return footers;
    const auto at = std::find_if(columns.begin(), columns.end(), [&](const TExcelFieldName& c) { return c.FieldName == captionField; });
    size_t i = size_t(at - columns.begin());
    if (at == columns.end() || !footers[i].FieldName.isEmpty())
        i = size_t(std::find_if(footers.begin(), footers.end(), [](const TExcelFieldName& f) { return f.FieldName.isEmpty(); })
                   - footers.begin());
    if (i < footers.size())
        footers[i].FieldName = caption;
    return footers;
}
