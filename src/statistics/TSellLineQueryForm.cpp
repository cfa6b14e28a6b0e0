// The delivery-line query.
#include "TSellLineQueryForm.h"

#include "BillLists.h"
#include "BillRules.h"
#include "ClientFieldDefaults.h"
#include "DeliveryDocumentForms.h"
#include "DeliveryFieldDefaults.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "StatDeliveryFind.h"
#include "StatSeeding.h"
#include "TFindFormDialog.h"
#include "TQZChild.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TShowEndProductForm.h"
#include "TShowSellEndproductDetailForm.h"

#include <QPushButton>
#include <QToolButton>


// Lists delivery lines under a tree node and a find condition, and opens the bill, documents,
// client and product of the current row. The constructor ties Summary to the form's panel, Query
// and data source. FormCreate then loads the field definitions, the decimals and the tree, and
// FormShow turns those definitions into columns before it finds and opens. FormCreate must
// therefore run before FormShow. The button handlers share Query, so they act on the row the grid
// stands on.
TSellLineQueryForm::TSellLineQueryForm(const Config& config, QWidget* owner)
    : TQZDForm(owner),
      Summary(*this, Panel1, Query, DS,
              {.tree = config.tree, .nodeColumn = config.nodeColumn, .nodeAlias = config.nodeAlias,
               .layoutForm = config.formName, .layoutTable = config.layoutTable,
               .findCaption = QStringLiteral("产品销售发货明细"), .findTable = qz::deliveries::kBillLineTable},
              {qz::stats::deliveryLineSelect(), QString(), {}}),
      config_(config),
      ViewQueries(this)
{
    qz::stats::SetUpStatisticsWindow(*this, config.formName, config.caption, config.programName);

    qz::stats::AddLineQueryStrip(*this, "相关发货单资料");
    qz::stats::ConnectFindAndPrint(*this);
    // By region a cell on the active-caption colour takes white text as well.
    qz::deliveries::colourBillRows(*DBGrid1, *Query, config.byRegion);
    // The hook is in place before FormShow first opens Query. It captures the form, not a copy of
    // Decimals, so each opening uses the values that FormCreate fills in later.
    Query->AfterOpen = [this](qz::DataSet& d) { qz::stats::attachLineFigures(d, Decimals); };
}

TSellLineQueryForm::~TSellLineQueryForm() = default;

void TSellLineQueryForm::FormCreate()
{
    qz::stats::CreateStatisticsWindow(*this, TreeList);
    qz::Database& db = qz::Database::get(DbName());
    // Seeding comes before the definitions are loaded, so that rows it adds are among those read
    // below. metaObject() is virtual, so the name passed is that of the derived window, such as
    // TSellEndproductTypeQueryForm, not of this base.
    qz::stats::SeedAtCreation(db, metaObject()->className());
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillHeaderFieldTable);
    LineDefinitions = qz::fielddefs::loadDefinitions(db, qz::kBillLineFieldTable);
    ClientDefinitions = qz::fielddefs::loadDefinitions(db, qz::fielddefs::ClientKind().table);
    const qz::deliveries::BillSettings settings = qz::deliveries::readBillSettings();
    // Filled by position: money decimals and mode first, then price decimals and mode. The bill
    // view later takes the price pair from here.
    Decimals = {settings.moneyDecimals, settings.moneyMode, settings.priceDecimals, settings.priceMode};
    TreeList.BuildTree(config_.rootCaption);
}

void TSellLineQueryForm::FormShow()
{
    TQZDForm::FormShow();
    // Columns are rebuilt at every show, before the first find and the opening, so the result
    // opens with columns that match the current currency right and financial format.
    ApplyFieldSettings();
    Summary.FirstFind();
    Summary.Open();
}

void TSellLineQueryForm::ApplyFieldSettings()
{
    qz::stats::StatColumns built = qz::stats::deliveryLineColumns(
        HeaderDefinitions, LineDefinitions, ClientDefinitions,
        {.financial = gFinancialFormat, .currency = Rights.Currency, .byRegion = config_.byRegion});
    // The form's own Columns and PrintFields are handed over as well; button_printClick later
    // prints from PrintFields. After the move `built` must not be read again.
    Summary.UseColumns(std::move(built), Columns, PrintFields, qz::stats::deliveryLineFieldOrder(HeaderDefinitions, LineDefinitions));
}

void TSellLineQueryForm::button_findClick()
{
    Summary.Find();
}

void TSellLineQueryForm::button_printClick()
{
    qz::stats::ShowListPrint(Summary, Rights, *DBGrid1,
                             {.printIndex = config_.printIndex,
                              .layoutCaption = config_.printCaption,
                              .reportName = config_.reportName,
                              .fields = PrintFields,
                              // the lines' signed copies, not their cost and profit
                              .footed = qz::stats::totalsUnder({QStringLiteral("NDETAIL")})});
}

void TSellLineQueryForm::SpeedButton2Click()
{
    if (!Query->active() || Query->isEmpty())
        return;
    const QString group = QStringLiteral("产品销售管理"), program = QStringLiteral("产品销售发货管理");
    if (!qz::stats::MayBrowse(DbName(), group, program))
        return;
    SpeedButton2->setEnabled(false);
    // Re-enables the button however the handler is left, by return or by exception. As it is
    // declared before `view`, it is destroyed after it, so the button stays disabled until the
    // bill view is gone.
    qz::Finally enable([this] { SpeedButton2->setEnabled(true); });
    // The lookup queries must be open before the view receives them. They belong to this window
    // and outlive the modal view, which gets them for its own use only.
    ViewQueries.Open(DbName());
    std::unique_ptr<TShowSellEndproductDetailForm> view(TQZForm::Create<TShowSellEndproductDetailForm>(this));
    view->MasterQuery = Query;
    // The bill prints by the user's right in the delivery program, not by this window's.
    view->Rights.Print = qz::stats::ProgramRights(DbName(), group, program).Print;
    view->RegionQuery = ViewQueries.Regions;
    view->ClientFieldQuery = ViewQueries.ClientFields;
    view->ProductFieldQuery = ViewQueries.ProductFields;
    view->PriceDecimals = Decimals.price;
    view->PriceRoundMode = Decimals.priceMode;
    ForceFocus(view.get());
    qz::ui::execModal(*view);
}

void TSellLineQueryForm::SpeedButton4Click()
{
    // An empty result is answered with a message here, where the bill and product buttons simply
    // do nothing.
    if (!Query->active() || Query->isEmpty()) {
        ShowPrompt(QStringLiteral("没有产品销售发货记录,不能有产品销售发货电子文档"));
        return;
    }
    if (!qz::stats::MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售发货管理")))
        return;
    // Documents are opened, never added, changed or deleted from a statistics window.
    qz::deliveries::ShowBillDocuments(Query, Rights, true, SpeedButton4, this);
}

void TSellLineQueryForm::SpeedButton1Click()
{
    qz::stats::ShowRowClientCard(this, SpeedButton1, *Query, ClientDefinitions, QStringLiteral("该单据没有客户资料"));
}

void TSellLineQueryForm::SpeedButton5Click()
{
    if (!Query->active() || Query->isEmpty())
        return;
    // The card receives only the address of this local query. It is declared before the card, so
    // it is destroyed after it and the pointer holds for the card's whole life.
    TQZQuery definitions(this);
    if (!qz::stats::OpenProductDefinitions(definitions, DbName(), ProductDefinitionsAsked))
        return;
    SpeedButton5->setEnabled(false);
    qz::Finally enable([this] { SpeedButton5->setEnabled(true); });
    // Created without a parent, so the unique_ptr alone owns the card.
    std::unique_ptr<TShowEndProductForm> card(TQZForm::Create<TShowEndProductForm>());
    card->FieldDefinitions = &definitions;
    card->SourceQuery = Query;
    qz::ui::execModal(*card);
}

void TSellLineQueryForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    Pickers.Pick(value, id, fieldName);
}
