// The product records behind a summary row.
#include "TSelectShowEndproductForm.h"

#include "ProductAttachmentForms.h"
#include "ProductColumns.h"
#include "ProductDialogs.h"
#include "QZDataSet.h"
#include "QZFieldDefinitions.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZUi.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "StatColumns.h"
#include "StatDeliveryFind.h"
#include "TQZChild.h"
#include "TQZNDBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// Shows the product records behind the current row of an opener's summary and steps along that
// summary's rows. FormShow builds the columns, gives drill_ its rows, select and order, and has it
// rebuild; LoadProductRows, hung on drill_.BeforeBuild, takes header and condition from the row
// ProductDataSet stands on. ShowRowProductRecords is the way in: it sets FieldQuery and
// ProductDataSet before the window is created, and both must outlive it. The buttons at the bottom
// open the note, pictures and documents of the product in Query.
const QString kProductId = QStringLiteral("ENDPRODUCT_ID");
const QString kProductName = QStringLiteral("ENDPRODUCT_NAME");
const QString kSellPrice = QStringLiteral("ENDPRODUCT_SELL_PRICE");
const QString kStockValue = QStringLiteral("SELL_MONEY_STOREROOM");

// The caption is read as UTF-8 but the footer as Latin-1, so a footer passed here has to be plain
// ASCII such as "@Sum"; Chinese text would come out garbled.
TFieldsData column(const char* field, const char* caption, int width, const char* type, const char* footer = "")
{
    TFieldsData f;
    f.FieldName = QString::fromLatin1(field);
    f.Caption = QString::fromUtf8(caption);
    f.DisplayWidth = width;
    f.TypeLetter = QString::fromLatin1(type);
    f.Footer = QString::fromLatin1(footer);
    f.Visible = true;
    return f;
}

// Runs `open` with `button` disabled, enabled again however it ends.
void whileDisabled(QPushButton* button, const std::function<void()>& open)
{
    button->setEnabled(false);
    qz::Finally enable([button] { button->setEnabled(true); });
    open();
}

} // namespace

TSelectShowEndproductForm::TSelectShowEndproductForm(QWidget* owner) : TQZAppPopForm(owner), drill_(Query)
{
    setObjectName(QStringLiteral("SelectShowEndproductForm"));
    setWindowTitle(QStringLiteral("产品详细资料显示窗口"));
    setFixedSize(790, 450);
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find, Button_Print, button_Ok})
        b->setVisible(false);
    AddStepButtons(Panel2, 0, button1_first, button1_prior, button1_next, button1_last);
    button1_first->setText(QStringLiteral("首条"));
    button1_prior->setText(QStringLiteral("前条"));
    button1_next->setText(QStringLiteral("下条"));
    button1_last->setText(QStringLiteral("末条"));

    QZ3DLabel1 = new QLabel(this);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    QZ3DLabel1->setFixedWidth(775);
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("Panel3"));
    buttons->setFixedHeight(29);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), buttons);
        b->setObjectName(QString::fromLatin1(name));
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setFixedSize(130, 25);
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
        return b;
    };
    row->addStretch();
    SpeedButton2 = button("SpeedButton2", "产品说明");
    SpeedButton1 = button("SpeedButton1", "产品图片资料");
    SpeedButton4 = button("SpeedButton4", "产品电子文档资料");
    row->addStretch();
    // The label goes above everything already in the layout and the button row below it. Were the
    // base window's layout not a box layout, neither would be placed.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        box->insertWidget(0, QZ3DLabel1, 0, Qt::AlignHCenter);
        box->addWidget(buttons);
    }

    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_SELL_ENDPRODUCT_TABLE");
    DBGrid->LayoutFormName = QStringLiteral("SelectShowEndproductForm");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    DBGrid->SetSumListActive(true);
    // Stock values are worked out after each open, with the decimals and rounding mode the members
    // hold at that moment, not those from the time of construction.
    Query->AfterOpen = [this](qz::DataSet& d) { qz::products::CalculateStockValues(d, decimals_, roundingMode_); };
    drill_.BeforeBuild = [this] { LoadProductRows(); };

    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    OnClick(SpeedButton4, [this] { SpeedButton4Click(); });
    OnClick(button1_first, [this] { Step(navFirst); });
    OnClick(button1_prior, [this] { Step(navPrior); });
    OnClick(button1_next, [this] { Step(navNext); });
    OnClick(button1_last, [this] { Step(navLast); });
}

void TSelectShowEndproductForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // Must precede Rebuild, because the handler run after the query opens calculates with these
    // two values.
    DecimalSetting(QStringLiteral("库存产品金额"), decimals_, roundingMode_);
    // Also fills gProductCaptions, from which LoadProductRows takes the header captions, so it too
    // comes before Rebuild.
    BuildProductColumns();
    drill_.Source.rows = ProductDataSet;
    // Carries a WHERE of its own, so that a row's condition can be added to it.
    drill_.Select = qz::products::ProductSelect(false) + QStringLiteral(" WHERE ENDPRODUCT_RECORD_ID IS NOT NULL");
    drill_.SortSql = QStringLiteral(" ORDER BY ENDPRODUCT_ID,ENDPRODUCT_NAME,ENDPRODUCT_STANDARD");
    drill_.Rebuild();
    DBGrid->setFocus();
}

void TSelectShowEndproductForm::BuildProductColumns()
{
    // Without an open FieldQuery the definitions are empty, and the window goes on with those
    // instead of failing.
    const qz::fielddefs::FieldDefinitions rows =
        FieldQuery && FieldQuery->active() ? qz::fielddefs::definitionsOf(*FieldQuery) : qz::fielddefs::FieldDefinitions{};
    const qz::stats::ColumnBuilder reader(false, false);
    FieldsData.clear();
    // Collects the field order for the query, apart from the column order of the grid: the stock
    // value stands next to the price in the grid but after all defined fields in this list.
    QStringList order;
    for (TFieldsData f : reader.fromDefinitions(rows, QString())) {
        const QString field = f.FieldName;
        if (const qz::fielddefs::FieldDefinition* row = qz::fielddefs::findDefinition(rows, field))
            gProductCaptions.insert(field, row->displayName);
        // Number columns keep the footer they came with. Of the rest, the product number carries
        // the total label, the name the row count, and others none.
        if (f.TypeLetter != QLatin1String("N"))
            f.Footer = field == kProductId ? QStringLiteral("合计") : field == kProductName ? QStringLiteral("@Count") : QString();
        f.FindType.clear();
        f.Visible = true;
        order << field;
        FieldsData.push_back(f);
        // The stock value is added straight after the selling price, so a set of definitions
        // without that price shows no value column.
        if (field == kSellPrice) {
            TFieldsData value = column("SELL_MONEY_STOREROOM", "售价金额", 10, "N", "@Sum");
            if (gFinancialFormat) {
                value.MoneyCells = true;
                value.MoneyCellCount = qz::stats::kMoneyCells;
                value.DisplayWidth = qz::stats::kMoneyWidth;
            }
            FieldsData.push_back(value);
        }
    }
    for (const TFieldsData& f : {column("CREATE_NAME", "建档人员", 0, "C"), column("CREATE_DATE", "建档日期", 0, "D"),
                                 column("EDIT_NAME", "修改人员", 0, "C"), column("EDIT_DATE", "修改日期", 0, "D")})
        FieldsData.push_back(f);
    // The defined columns first, then the stock value and who changed and made the record.
    order << kStockValue << QStringLiteral("EDIT_NAME") << QStringLiteral("EDIT_DATE") << QStringLiteral("CREATE_NAME")
          << QStringLiteral("CREATE_DATE");
    // The query is closed before its field order and columns are replaced; the rebuild in FormShow
    // follows.
    Query->CloseData();
    Query->setFieldOrder(order);
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
}

qz::stats::Condition TSelectShowEndproductForm::RowCondition() const
{
    qz::stats::Condition c;
    // A condition that is never true: with no summary row to follow, the list comes out empty
    // rather than showing every product.
    if (!drill_.Source.hasRow())
        return c.found(QStringLiteral("1 = 0"));
    for (const QString& field : {kProductId, kProductName}) {
        // A field the summary lacks counts as empty. A row with number "P01" and no name gives
        // ENDPRODUCT_ID equal to P01 and COALESCE(ENDPRODUCT_NAME,'') = '', which finds products
        // whose name is NULL as well as those with an empty one.
        const qz::Field* f = ProductDataSet->findField(field);
        const QString value = f ? f->asString() : QString();
        // The summary grouped an empty text and none alike.
        if (value.isEmpty())
            c.found(QStringLiteral("COALESCE(%1,'') = ''").arg(field));
        else
            c.equals(field, value);
    }
    return c;
}

void TSelectShowEndproductForm::LoadProductRows()
{
    // The caption comes from the definitions when they name the field, else from the fixed text.
    // Without a row the caption and colon still appear, with nothing after them.
    auto shown = [this](const QString& field, const char* fixed) {
        const qz::Field* f = drill_.Source.hasRow() ? ProductDataSet->findField(field) : nullptr;
        return gProductCaptions.value(field, QString::fromUtf8(fixed)) + QLatin1Char(':') + (f ? f->asString() : QString());
    };
    QZ3DLabel1->setText(shown(kProductId, "产品编号") + QStringLiteral("  ") + shown(kProductName, "产品名称"));
    // Set anew from the row at hand; a condition left from the previous row would list the wrong
    // products under the new header.
    drill_.Source.condition = RowCondition();
}

void TSelectShowEndproductForm::Step(TQZForm::NavStep step) { drill_.Step(step); }

void TSelectShowEndproductForm::SpeedButton2Click()
{
    // The note as the product list has it: changed only with that program's rights.
    const TRightFlags rights = TQZChild::ReadRightsOn(DbName(), QStringLiteral("基本数据录入编辑"),
                                                      QStringLiteral("产品资料录入编辑"), gCurrentUserId);
    whileDisabled(SpeedButton2, [&] { qz::products::ShowProductNote(this, Query, rights); });
}

void TSelectShowEndproductForm::SpeedButton1Click()
{
    // Browse only: nothing is attached from here.
    whileDisabled(SpeedButton1, [this] {
        qz::products::ShowProductAttachments([] { return TQZForm::Create<TSelectEndproductPictureForm>(); }, Query,
                                             TRightFlags{}, QStringLiteral("没有产品记录,不能有产品图片资料"));
    });
}

void TSelectShowEndproductForm::SpeedButton4Click()
{
    whileDisabled(SpeedButton4, [this] {
        qz::products::ShowProductAttachments([] { return TQZForm::Create<TSelectEndproductFileForm>(); }, Query,
                                             TRightFlags{}, QStringLiteral("没有产品记录,不能有产品电子文档资料"));
    });
}

void qz::stats::ShowRowProductRecords(QWidget* owner, QAbstractButton* button, TQZQuery& rows, const QString& db, bool& asked)
{
    // Checked before the definitions are opened, so an empty summary ends here without any further
    // step.
    if (!rows.active() || rows.isEmpty())
        return;
    TQZQuery definitions(owner);
    if (!OpenProductDefinitions(definitions, db, asked))
        return;
    if (button)
        button->setEnabled(false);
    // The button may be null, hence the test both here and above. This guard is declared before
    // the window, so the button is enabled only after the window is gone.
    qz::Finally enable([button] {
        if (button)
            button->setEnabled(true);
    });
    // Declared after `definitions` and so destroyed before it; the pointer stored in FieldQuery
    // stays valid for the window's whole life.
    TSelectShowEndproductForm view;
    view.FieldQuery = &definitions;
    view.ProductDataSet = &rows;
    // Both pointers are set before this call, so they are in place for whatever creation and
    // showing run; FormShow reads them.
    view.EnsureCreated();
    ForceFocus(&view);
    qz::ui::execModal(view);
}
