// The bills of one client behind a row of the delivery summary per client.
#include "TShowClientSellForm.h"

#include "BillColumns.h"
#include "BillLists.h"
#include "BillRules.h"
#include "DeliveryFieldDefaults.h"
#include "OrderBillViews.h"
#include "OrderStatColumns.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "StatDeliveryFind.h"
#include "StatSeeding.h"
#include "StatSummary.h"
#include "TDefaultTemplates.h"
#include "TQZChild.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TSelectSellEndproductDetailShowForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace qz::stats {

namespace {

// These two names serve both as field names in the lists and as the keys under which the captions
// are looked up and kept.
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");

// The client's number or name caption: the program-wide one, else the client
// definitions', else the fixed one; kept program-wide.
QString clientHeading(const fielddefs::FieldDefinitions& clients, const QString& field)
{
    // A field other than CLIENT_ID falls back to the caption for the client name, so this helper
    // fits just the two fields above.
    return programCaption(gClientCaptions, field, clientCaption(clients, field),
                          field == kClientId ? QStringLiteral("客户编号") : QStringLiteral("客户名称"));
}

} // namespace

ClientBillColumns clientBillColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                                    const fielddefs::FieldDefinitions& clients, bool financial)
{
    // The shared bill list of the deliveries does the main work. These options adapt it to one
    // client's bills, and the loops below then change the finished columns and print lists.
    deliveries::BillColumnOptions options;
    options.financial = financial;
    options.clientKindFind = false;
    // The count of bills is not wanted under the bill number; the loop below puts it under
    // BILL_TYPE instead.
    options.countBillIds = false;
    options.insertedClients = {kClientId}; // hidden, for the print
    options.clientsBehind = QStringLiteral("BILL_DATE");
    options.insertedClientWidth = 30;
    options.publishClientIdCaption = false;
    deliveries::BillColumns built = deliveries::buildBillColumns(header, lines, clients, options);

    ClientBillColumns out;
    out.columns = std::move(built.columns);
    // The reference matters: FindType and Footer are changed in out.columns itself, not in copies.
    for (TFieldsData& f : out.columns) {
        f.FindType.clear(); // nothing is searched here
        if (f.FieldName == QLatin1String("BILL_TYPE"))
            f.Footer = QStringLiteral("@Count");
    }
    out.prints = std::move(built.listPrints);
    out.viewPrints = std::move(built.billPrints);
    // The client's number and name stand behind the status and the bill type in both lists.
    for (const QString& field : {kClientId, kClientName}) {
        // One caption serves both lists, so the client's number and name read the same on the
        // list's print and on the bill view's print.
        const QString caption = clientHeading(clients, field);
        // CLIENT_ID is inserted at 2 and CLIENT_NAME at 3. As the number goes in first, the name
        // lands right behind it: status 0, bill type 1, number 2, name 3, and what stood at 2
        // moves to 4.
        const int at = field == kClientId ? 2 : 3;
        // std::min keeps the position inside a short list. With a single entry the number goes to
        // 1 and the name, now with two entries present, to 2; inserting beyond end() would be
        // undefined behaviour.
        out.prints.insert(out.prints.begin() + std::min<qsizetype>(at, qsizetype(out.prints.size())),
                          TPrintFields{field, caption, QStringLiteral("D"), true, true});
        out.viewPrints.insert(out.viewPrints.begin() + std::min<qsizetype>(at, qsizetype(out.viewPrints.size())),
                              TPrintFields{field, caption, QStringLiteral("M"), true, false});
    }
    // Captions and fields are paired by position, so the two lists must stay in step. value(i)
    // gives an empty field where a caption has no partner.
    for (qsizetype i = 0; i < built.sortCaptions.size(); ++i)
        out.sort.add(built.sortCaptions.at(i), built.sortFields.value(i));
    // The alias A is that of the bill table in the statement of clientBillSelect. The bill number
    // settles the order of bills with the same date.
    out.sort.fallback = QStringLiteral(" ORDER BY A.BILL_DATE,A.BILL_ID");
    return out;
}

QStringList clientBillFields(const fielddefs::FieldDefinitions& header)
{
    // The deliveries' field list is the starting point, so a field added there turns up here too
    // unless it is removed below.
    QStringList fields = deliveries::billListFields();
    // The client's details are the client card's, not the bill list's.
    for (const char* detail : {"CLIENT_RELATION_NAME", "CLIENT_PHONE", "CLIENT_REGION_NAME", "CLIENT_ADD"})
        fields.removeAll(QString::fromLatin1(detail));
    // Without a BILL_DATE definition the amounts stay where the deliveries' list has them; just
    // the client's details are gone.
    if (!fielddefs::findDefinition(header, QStringLiteral("BILL_DATE")))
        return fields;
    const QStringList amounts{QStringLiteral("BILL_SELL_MONEY"), QStringLiteral("BILL_SELL_KICKBACK_MONEY"),
                              QStringLiteral("BILL_SELL_SHOULD_MONEY"), QStringLiteral("BILL_SELL_TAX_MONEY"),
                              QStringLiteral("BILL_SETAX_SHOULD_MONEY")};
    // The amounts are taken out before they are put back, so that none appears twice.
    for (const QString& a : amounts)
        fields.removeAll(a);
    // The position is looked up after the removal, because removing fields in front of ORDER_ID
    // shifts it. If ORDER_ID is absent, indexOf gives -1, at becomes 0 and the amounts lead the
    // list.
    qsizetype at = fields.indexOf(QStringLiteral("ORDER_ID")) + 1;
    // Counting up keeps the order of the amounts: with ORDER_ID at 4 they take positions 5 to 9.
    for (const QString& a : amounts)
        fields.insert(at++, a);
    return fields;
}

// The text ends inside its WHERE clause, so a further condition has to follow with AND. A bill
// whose client number is NULL or matches no client drops out through the join.
QString clientBillSelect(const QStringList& fields)
{
    // Only bills of a client that exists, as the summary counts them.
    return deliveries::billListSelect(fields) + QStringLiteral(" WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
}

} // namespace qz::stats

// The list's default template, beside the enrolment's.
[[maybe_unused]] static const bool kClientBillsPrintIndex = RegisterPrintIndex(
    {QStringLiteral("ShowClientSellForm"), QStringLiteral("200700000071"), QStringLiteral("产品销售发货单"), QStringLiteral("M")});

// The base class has already built Panel2 and its buttons; this constructor rearranges them into
// two rows and connects them. Nothing is read from the database yet, as the definitions and the
// summary row come from the opener later.
TShowClientSellForm::TShowClientSellForm(QWidget* owner)
    : TStatLinesForm(owner, QStringLiteral("ShowClientSellForm"), QStringLiteral("产品销售发货单据显示窗口"),
                     QStringLiteral("ShowClientSellForm"), QStringLiteral("SYS_SHOW_SELL_CLIENT_TABLE")),
      views_(this)
{
    // The bill view and the order view above; the steps, print and close below.
    auto* rows = qobject_cast<QVBoxLayout*>(Panel2->layout());
    auto* views = new QHBoxLayout;
    views->setSpacing(0);
    // With a stretch on either side, button_Ok, inserted at index 1 further down, comes to stand
    // between the two.
    views->addStretch();
    views->addStretch();
    rows->insertLayout(0, views);
    button_Ok->setText(QStringLiteral("发货单产品明细资料"));
    button_Ok->setVisible(true);
    Button_Order = AddPanelButton(Panel2, QStringLiteral("Button_Order"), QStringLiteral("相关产品销售订单"), true, 0);
    // The new upper row was inserted at 0, so the former first row is now at 1. Reading it before
    // that insertion would need index 0.
    auto* commands = qobject_cast<QBoxLayout*>(rows->itemAt(1)->layout());
    // button_Ok leaves the command row before it joins the upper one, so that one layout alone
    // places it.
    commands->removeWidget(button_Ok);
    views->insertWidget(1, button_Ok);
    for (QPushButton* b : {button_Ok, Button_Order})
        b->setFixedWidth(124);
    // Both go in front of the row's last item, so the order of the loop is the order on screen:
    // print, then close. From a, b, end the row becomes a, b, print, close, end.
    for (QPushButton* b : {Button_Print, button_close}) {
        commands->removeWidget(b);
        commands->insertWidget(commands->count() - 1, b);
    }
    button1_prior->setText(QStringLiteral("前条"));
    button1_next->setText(QStringLiteral("下条"));

    qz::deliveries::colourBillRows(*DBGrid, *Query, true);
    // The totals hang on the opening of the query, so they are attached again for the rows of the
    // next client after a step.
    Query->AfterOpen = [](qz::DataSet& d) { qz::deliveries::attachSignedTotals(d); };
    // The title is tied to the build of the list and not to the buttons, so the first showing and
    // later steps share one path.
    Drill.BeforeBuild = [this] { showTitle(); };

    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(Button_Order, [this] { Button_OrderClick(); });
    OnClick(button1_first, [this] { Drill.Step(navFirst); });
    OnClick(button1_prior, [this] { Drill.Step(navPrior); });
    OnClick(button1_next, [this] { Drill.Step(navNext); });
    OnClick(button1_last, [this] { Drill.Step(navLast); });
}

TShowClientSellForm::~TShowClientSellForm() = default;

void TShowClientSellForm::FormCreate()
{
    TStatLinesForm::FormCreate();
    // The receipt definitions this window seeds, from their owner.
    qz::stats::SeedAtCreation(qz::Database::get(DbName()), QStringLiteral("TShowClientSellForm"));
}

void TShowClientSellForm::FormShow()
{
    // This calls the show of TQZAppPopForm directly and passes over TStatLinesForm, so a step
    // added to TStatLinesForm::FormShow would not run here.
    TQZAppPopForm::FormShow();
    // The same field list feeds the query's field order and the SELECT, which keeps the two in
    // agreement. It depends on HeaderDefinitions, so the opener must have set them by now.
    const QStringList fields = qz::stats::clientBillFields(HeaderDefinitions);
    Query->setFieldOrder(fields);
    Drill.Select = qz::stats::clientBillSelect(fields);
    // This has to come before the rebuild, because it hands over the columns and the sort choices
    // that the opened list works with.
    ApplyFieldSettings();
    Drill.Rebuild();
    DBGrid->setFocus();
}

void TShowClientSellForm::ApplyFieldSettings()
{
    // The definitions and gFinancialFormat are read at this call; a later change to them takes
    // effect when this method runs again.
    qz::stats::ClientBillColumns built =
        qz::stats::clientBillColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions, gFinancialFormat);
    Columns = std::move(built.columns);
    PrintFields = std::move(built.prints);
    ViewPrintFields = std::move(built.viewPrints);
    Drill.Sort = std::move(built.sort);
    // The query and the grid get the address of the member Columns, not of the local result, which
    // ends with this method. Both must describe the same columns.
    Query->SetFieldsData(&Columns);
    DBGrid->SetFieldsData(&Columns);
}

void TShowClientSellForm::showTitle()
{
    // Without a summary row there is no client to name, and the title keeps its former text.
    if (!Drill.Source.hasRow())
        return;
    // The values come from the opener's summary row and not from this list, so the title is right
    // even when the client's list is empty.
    auto source = [this](const QString& f) { return Drill.Source.rows->fieldByName(f)->asString(); };
    using qz::stats::kClientId, qz::stats::kClientName;
    // With number C01 and name X the label reads 客户编号:C01  客户名称:X, as long as no other captions
    // are defined.
    QZ3DLabel1->setText(qz::stats::clientHeading(ClientDefinitions, kClientId) + QStringLiteral(":") + source(kClientId)
                        + QStringLiteral("  ") + qz::stats::clientHeading(ClientDefinitions, kClientName) + QStringLiteral(":")
                        + source(kClientName));
}

void TShowClientSellForm::button_OkClick()
{
    // On an empty list there is no bill to show.
    if (!Query->active() || Query->isEmpty())
        return;
    if (!qz::stats::MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售发货管理")))
        return;
    // The button stays disabled while the modal view is open. The guard enables it again on every
    // way out, an exception included; being declared before the view, it runs after the view is
    // destroyed.
    button_Ok->setEnabled(false);
    qz::Finally enable([this] { button_Ok->setEnabled(true); });
    // The queries must be open before the assignments below pass them on. They belong to this
    // form, so they outlive the view.
    views_.Open(DbName());
    std::unique_ptr<TSelectSellEndproductDetailShowForm> view(TQZForm::Create<TSelectSellEndproductDetailShowForm>(this));
    // The view works on this list's own query, so the bill it shows is the current row.
    view->MasterQuery = Query;
    // Just the print right is handed on from this window.
    view->Rights.Print = Rights.Print;
    view->ClientRegionId = Query->fieldByName(QStringLiteral("CLIENT_REGION_ID"))->asString();
    view->MoneyDecimals = BillDecimals;
    view->MoneyRoundMode = BillRoundMode;
    view->PriceDecimals = PriceDecimals;
    view->PriceRoundMode = PriceRoundMode;
    view->RegionQuery = views_.Regions;
    view->ClientFieldQuery = views_.ClientFields;
    view->LineFieldQuery = views_.LineFields;
    view->HeaderFieldQuery = views_.HeaderFields;
    // The bill view gets its own print list, ViewPrintFields, where the client's fields are marked
    // M and not D as in PrintFields.
    view->MasterPrintFields = ViewPrintFields;
    view->ProductFieldQuery = views_.ProductFields;
    ForceFocus(view.get());
    qz::ui::execModal(*view);
}

void TShowClientSellForm::Button_OrderClick()
{
    if (!Query->active() || Query->isEmpty())
        return;
    if (!qz::stats::MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理")))
        return;
    // Either of the two buttons may be the first one pressed, so both open the definition queries
    // themselves.
    views_.Open(DbName());
    // The order view prints by the user's right in the order program, not by this list's.
    qz::orders::OrderViewOptions options;
    options.rights = qz::stats::ProgramRights(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"));
    options.regionQuery = views_.Regions;
    options.productFieldQuery = views_.ProductFields;
    options.priceDecimals = PriceDecimals;
    options.priceMode = PriceRoundMode;
    qz::orders::ShowOrderOfRow(this, Button_Order, *Query, options);
}

void TShowClientSellForm::Button_PrintClick()
{
    qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid,
                                {.printIndex = QStringLiteral("ShowClientSellForm"),
                                 .layoutCaption = QStringLiteral("设置产品销售发货单(报表模版)"),
                                 .reportName = QStringLiteral("产品销售发货单"),
                                 .fields = PrintFields,
                                 .emptyList = true,
                                 .footed = qz::stats::totalsUnder({QStringLiteral("_MONEY"), QStringLiteral("BILL_NUMBER")})});
}
