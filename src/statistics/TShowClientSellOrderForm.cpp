// The orders of one client behind a row of the order summary per client.
#include "TShowClientSellOrderForm.h"

#include "OrderBillViews.h"
#include "OrderFieldDefaults.h"
#include "OrderStatColumns.h"
#include "OwnerBillLists.h"
#include "QZDatabase.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZShellState.h"
#include "ReceiptOwnerWindows.h"
#include "StatDeliveryFind.h"
#include "StatSeeding.h"
#include "StatSummary.h"
#include "StatTint.h"
#include "TDefaultTemplates.h"
#include "TQZNDBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qz::stats {

namespace {

// The alias B is that of QZ_CLIENT_TABLE in clientOrderSelect. Visible is false, so the column
// belongs to the set without showing in the grid.
TFieldsData hiddenClientColumn(const QString& field, const QString& caption, int width)
{
    TFieldsData f;
    f.FieldName = field;
    f.Caption = caption;
    f.DisplayWidth = width;
    f.TypeLetter = QStringLiteral("C");
    f.TableAlias = QStringLiteral("B");
    f.Visible = false;
    return f;
}

} // namespace

StatColumns clientOrderColumns(const fielddefs::FieldDefinitions& headerRows, const fielddefs::FieldDefinitions& clientRows,
                               bool financial)
{
    ColumnBuilder b(financial, false);
    // Adds a column to the print list and to the column set together, so the two keep the same
    // order. The print entry comes first, since add takes f over by move and leaves its name and
    // caption unspecified.
    auto printed = [&](TFieldsData f) {
        b.print(f.FieldName, f.Caption);
        b.add(std::move(f));
    };
    TFieldsData status = statusEntry(QStringLiteral("A"));
    // The status column carries the label of the footer row; the figures stand under the other
    // columns.
    status.Footer = QStringLiteral("合计");
    status.FindType.clear();
    printed(status);

    for (TFieldsData e : orderHeaderEntries(b, headerRows)) {
        // A copy, not a reference: e is moved away before the field name is compared again below.
        const QString field = e.FieldName;
        e.FindType.clear(); // no find of its own
        if (field == QLatin1String("ORDER_ID"))
            e.Footer = QStringLiteral("@Count");
        // An entry may have no definition of its own, so the pointer is tested before its order
        // type is read.
        const fielddefs::FieldDefinition* row = fielddefs::findDefinition(headerRows, field);
        // The sort choice is built while e still holds its caption and alias. With alias A and
        // field ORDER_DATE it sorts by A.ORDER_DATE.
        if (row && row->orderType == fielddefs::kSortKey)
            b.sortBy(e.Caption, e.TableAlias + QLatin1Char('.') + field);
        printed(std::move(e));
        // The client columns go in right behind ORDER_ID. If the header yields no such entry, they
        // are not added at all.
        if (field != QLatin1String("ORDER_ID"))
            continue;
        // The client columns the definitions lack: printed, not shown.
        const std::pair<const char*, int> added[] = {{"CLIENT_ID", 30},           {"CLIENT_NAME", 30}, {"CLIENT_REGION_NAME", 20},
                                                     {"CLIENT_RELATION_NAME", 20}, {"CLIENT_PHONE", 20}, {"CLIENT_ADD", 20}};
        for (const auto& [name, width] : added) {
            const QString column = QString::fromLatin1(name);
            // A column the definitions already have came, or will come, through the outer loop;
            // adding it here would list it twice. If just CLIENT_NAME is defined, the other five
            // are considered.
            if (fielddefs::findDefinition(headerRows, column))
                continue;
            // The region name has a fixed caption; the other columns take theirs from the client
            // definitions.
            QString caption = column == QLatin1String("CLIENT_REGION_NAME") ? QStringLiteral("客户区域")
                                                                          : clientCaption(clientRows, column);
            // The number's caption is stored program-wide because showTitle reads it from there.
            // An existing entry is replaced.
            if (column == QLatin1String("CLIENT_ID") || column == QLatin1String("CLIENT_NAME"))
                gClientCaptions.insert(column, caption);
            // A column without a caption is left out of both the grid and the print list.
            if (!caption.isEmpty())
                printed(hiddenClientColumn(column, caption, width));
        }
    }
    // The audit columns close the list, behind the header and client columns.
    for (TFieldsData& audit : auditEntries(QStringLiteral("A"))) {
        audit.FindType.clear();
        printed(std::move(audit));
    }
    StatColumns out = b.take();
    out.sort.fallback = QStringLiteral(" ORDER BY A.ORDER_DATE,A.ORDER_ID");
    return out;
}

QString clientOrderSelect()
{
    // The region is the one stored on the order, not the client's present one. As a subselect it
    // leaves an order with an unknown region in the list with a NULL name, while the join to the
    // client drops orders without a matching client. The subselect must give at most one row for
    // each order.
    return QStringLiteral(
        "SELECT A.*,B.CLIENT_ID,B.CLIENT_NAME,B.CLIENT_RELATION_NAME,B.CLIENT_PHONE,B.CLIENT_ADD,(SELECT R.CLIENT_REGION_NAME "
        "FROM QZ_CLIENT_REGION_TABLE R WHERE R.CLIENT_REGION_ID = A.CLIENT_REGION_ID) AS CLIENT_REGION_NAME FROM "
        "QZ_ORDER_MASTER_TABLE A,QZ_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
}

} // namespace qz::stats

// The list's default template, beside the enrolment's.
[[maybe_unused]] static const bool kClientOrdersPrintIndex = RegisterPrintIndex(
    {QStringLiteral("ShowClientSellOrderForm"), QStringLiteral("200700000022"), QStringLiteral("客户产品销售订单资料"),
     QStringLiteral("M")});

// Drill is built on Query, which exists by then because the base class is constructed before the
// members.
TShowClientSellOrderForm::TShowClientSellOrderForm(QWidget* owner) : TQZAppPopForm(owner), Drill(Query)
{
    setObjectName(QStringLiteral("ShowClientSellOrderForm"));
    setWindowTitle(QStringLiteral("产品销售订单显示窗口"));
    setFixedSize(790, 450);
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok})
        b->setVisible(false);

    QZ3DLabel1 = new QLabel(Panel1);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    QZ3DLabel1->setFixedWidth(775);
    QZ3DLabel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The label is placed above whatever the panel already holds. Without a box layout it remains
    // a child of the panel, but no layout positions it.
    if (auto* box = qobject_cast<QBoxLayout*>(Panel1->layout()))
        box->insertWidget(0, QZ3DLabel1);

    // Before the print and close buttons, as the window's own commands.
    auto add = [this](const char* name, const char* caption) {
        // The captions are Chinese literals and need fromUtf8; the object names are plain ASCII.
        QPushButton* b = AddPanelButton(Panel2, QString::fromLatin1(name), QString::fromUtf8(caption));
        if (auto* rows = qobject_cast<QBoxLayout*>(Panel2->layout()))
            if (auto* line = qobject_cast<QBoxLayout*>(rows->itemAt(0)->layout())) {
                // The button is removed first, so that the position of Button_Print is read from
                // the row as it then is. Each new button lands directly left of print, and the
                // calls below therefore give the order from left to right: 订单产品明细, 相关电子文档, and so
                // on up to 末条.
                line->removeWidget(b);
                line->insertWidget(line->indexOf(Button_Print), b);
            }
        return b;
    };
    BitBtn1 = add("BitBtn1", "订单产品明细");
    button_File = add("button_File", "相关电子文档");
    Button_Pay = add("Button_Pay", "相关收款记录");
    Button_Out = add("Button_Out", "相关发货记录");
    button1_first = add("button1_first", "首条");
    button1_prior = add("button1_prior", "前条");
    button1_next = add("button1_next", "下条");
    button1_last = add("button1_last", "末条");

    DBGrid->SetSumListActive(true);
    // The tint is worked out whenever a cell is drawn, from the query's data, so it needs no
    // refresh after a step.
    DBGrid->OnApplyCellAttr = [this](QObject*, qz::Field*, TQZCellAttr& cell, QStyle::State state) {
        qz::stats::applyStatusTint(*Query, cell, state);
    };
    // The statement does not depend on the definitions, so it can be set once here; the columns
    // and sort choices follow at each showing.
    Drill.Select = qz::stats::clientOrderSelect();
    // Stepping moves along the summary's rows, so the title is written anew before the list of the
    // next client is built.
    Drill.BeforeBuild = [this] { showTitle(); };

    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(button_File, [this] { button_FileClick(); });
    OnClick(Button_Pay, [this] { Button_PayClick(); });
    OnClick(BitBtn1, [this] { BitBtn1Click(); });
    // The order's bills, to look at: a statistics window adds, edits and deletes none.
    OnClick(Button_Out, [this] {
        qz::deliveries::ShowOrderDeliveryBills({.orders = Query, .button = Button_Out, .lookOnly = true});
    });
    OnClick(button1_first, [this] { Drill.Step(navFirst); });
    OnClick(button1_prior, [this] { Drill.Step(navPrior); });
    OnClick(button1_next, [this] { Drill.Step(navNext); });
    OnClick(button1_last, [this] { Drill.Step(navLast); });
}

void TShowClientSellOrderForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    // The layout the order list of one client and the order picker share.
    DBGrid->LayoutFormName = QStringLiteral("SelectClientOrderForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
    // These captions fill gaps and leave a caption that is already set alone. The number is kept
    // with the client captions and the name with the order captions; showTitle looks them up in
    // the same places.
    if (gClientCaptions.value(QStringLiteral("CLIENT_ID")).isEmpty())
        gClientCaptions.insert(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
    if (gOrderCaptions.value(QStringLiteral("CLIENT_NAME")).isEmpty())
        gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
    qz::Database& db = qz::Database::get(DbName());
    // The seeding runs before the load, so that definitions it adds are among those read on the
    // next line.
    qz::stats::SeedAtCreation(db, QStringLiteral("TShowClientSellOrderForm"));
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
}

void TShowClientSellOrderForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // The order names the status and then the header fields as the definitions list them. The
    // added client columns and the audit columns are not named in it.
    QStringList order{QStringLiteral("STATUS")};
    for (const qz::fielddefs::FieldDefinition& r : HeaderDefinitions)
        order << r.fieldName;
    Query->setFieldOrder(order);
    // The columns and the sort choices must be in place before RefreshList builds the list. This
    // call may also store the caption of the client's number, which the title reads during that
    // build.
    ApplyFieldSettings();
    RefreshList();
    DBGrid->setFocus();
}

void TShowClientSellOrderForm::ApplyFieldSettings()
{
    // ClientDefinitions come from the opener, HeaderDefinitions from this form's FormCreate; both
    // have to be loaded by now.
    qz::stats::StatColumns built = qz::stats::clientOrderColumns(HeaderDefinitions, ClientDefinitions, gFinancialFormat);
    Columns = std::move(built.fields);
    PrintFields = std::move(built.prints);
    Drill.Sort = std::move(built.sort);
    // The addresses passed are those of the form's member, since the local result ends here.
    Query->SetFieldsData(&Columns);
    DBGrid->SetFieldsData(&Columns);
}

void TShowClientSellOrderForm::showTitle()
{
    // With no summary row the label keeps its former text.
    if (!Drill.Source.hasRow())
        return;
    auto source = [this](const char* f) { return Drill.Source.rows->fieldByName(QString::fromLatin1(f))->asString(); };
    // The caption map is shared by the whole program, so the fallback of FormCreate is repeated
    // here before the map is read.
    if (gOrderCaptions.value(QStringLiteral("CLIENT_NAME")).isEmpty())
        gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
    QString title = gOrderCaptions.value(QStringLiteral("CLIENT_NAME")) + QStringLiteral(":") + source("CLIENT_NAME");
    // The number goes in front of the name: with C01 and X the title is 客户编号:C01  客户名称:X under the
    // fallback captions. Without a caption for the number, the name stands alone.
    if (const QString number = gClientCaptions.value(QStringLiteral("CLIENT_ID")); !number.isEmpty())
        title = number + QStringLiteral(":") + source("CLIENT_ID") + QStringLiteral("  ") + title;
    QZ3DLabel1->setText(title);
}

void TShowClientSellOrderForm::Button_PrintClick()
{
    qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid,
                                {.printIndex = QStringLiteral("ShowClientSellOrderForm"),
                                 .layoutCaption = QStringLiteral("设置产品销售订单资料(报表模版)"),
                                 .reportName = QStringLiteral("客户产品销售订单资料"),
                                 .fields = PrintFields,
                                 .footed = qz::stats::totalsUnder({QStringLiteral("_MONEY"), QStringLiteral("BILL_NUMBER")})});
}

void TShowClientSellOrderForm::Button_PayClick()
{
    // The receipts of the order, approved there through the receipt posting;
    // a statistics window adds, edits and deletes none.
    if (!Query->active() || Query->isEmpty() || !qz::stats::MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售收款管理")))
        return;
    // The button is disabled until the call returns, and the guard enables it again even if the
    // call throws.
    Button_Pay->setEnabled(false);
    qz::Finally enable([this] { Button_Pay->setEnabled(true); });
    qz::receipts::ShowOrderReceiptWindow(this, {.orders = Query, .lookOnly = true});
}

void TShowClientSellOrderForm::BitBtn1Click()
{
    // The tests run from left to right, so the right to browse is looked up just when there is a
    // current order.
    if (!Query->active() || Query->isEmpty() || !qz::stats::MayBrowse(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理")))
        return;
    qz::orders::OrderViewOptions view;
    view.rights = Rights;
    // Fills both the decimals and the rounding mode in view, so it must come before the window is
    // shown. This form has no price settings from its opener, unlike the window with the client's
    // bills.
    DecimalSetting(QStringLiteral("产品销售单价"), view.priceDecimals, view.priceMode);
    qz::orders::ShowOrderRow(this, BitBtn1, *Query, nullptr, nullptr, view);
}

void TShowClientSellOrderForm::button_FileClick()
{
    qz::stats::ShowOrderDocumentsToBrowse(Query, Rights, button_File, this);
}
