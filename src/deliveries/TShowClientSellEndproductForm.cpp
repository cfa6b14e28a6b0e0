// The delivery lines of an order line.
#include "TShowClientSellEndproductForm.h"

#include "BillLineRules.h"
#include "BillLists.h"
#include "BillRules.h"
#include "DeliveryFieldDefaults.h"
#include "DeliveryLineColumns.h"
#include "HeaderColumnParts.h"
#include "OrderEntryColumns.h"
#include "OrderHeaderColumns.h"
#include "OrderSteps.h"
#include "QZDatabase.h"
#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "TDefaultTemplates.h"
#include "TQZNDBGrid.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSelectPrintTableForm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace qz::deliveries;

// One key for the catalogue row and for the chooser in Button_PrintClick; the two must match. It
// is defined above kRegistered because constants in one source file are initialized in the order
// they are written, and the registration reads it.
const QString kPrintIndex = QStringLiteral("ShowClientSellEndproductForm");
// The aliases are those of baseSelect: B the bill, A its line. The leading blank parts the clause
// from the condition it follows.
const QString kDefaultSort = QStringLiteral(" ORDER BY B.BILL_DATE,B.BILL_ID,A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME");

// The catalogue row and default body of the lines' print.
[[maybe_unused]] const bool kRegistered =
    RegisterPrintIndex({kPrintIndex, QStringLiteral("201600000001"), QStringLiteral("产品销售明细"), QStringLiteral("M")});

// The signed copies are the stored values themselves: a return line shows
// its negated quantities, so the footers add up to what went out net.
QString baseSelect()
{
    // Each pair adds one more selected column: the pair (shown, stored) becomes ",A.stored AS
    // shown". The stored column itself still arrives through A.*.
    QString signedCopies;
    for (const auto& [shown, stored] : signedLineFields())
        signedCopies += QStringLiteral(",A.") + stored + QStringLiteral(" AS ") + shown;
    // The text ends in "AND ", so it is no complete statement until a condition is appended. The
    // left joins keep lines whose region or product type has no row, with the name null; the
    // client is joined by equality, so a bill without its client row is not listed. Each ON names
    // just the tables of its own join group, since a JOIN binds more tightly than the comma.
    return QStringLiteral("SELECT C.CLIENT_ID,C.CLIENT_NAME,B.STATUS,B.BILL_TYPE,B.BILL_ID,B.BILL_DATE,B.CLIENT_RECORD_ID,"
                          "B.CLIENT_REGION_ID,A.*,T.ENDPRODUCT_TYPE_NAME,R.CLIENT_REGION_NAME")
           + signedCopies
           + QStringLiteral(" FROM QZ_SELL_MASTER_TABLE B LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = B.CLIENT_REGION_ID,"
                            "QZ_SELL_DETAIL_TABLE A LEFT JOIN BOM_ENDPRODUCT_TYPE_TABLE T ON T.ENDPRODUCT_TYPE_ID = A.ENDPRODUCT_TYPE_ID,"
                            "QZ_CLIENT_TABLE C"
                            " WHERE A.BILL_RECORD_ID = B.BILL_RECORD_ID AND B.CLIENT_RECORD_ID = C.CLIENT_RECORD_ID AND ");
}

// The stored column a line field sorts by.
QString storedColumn(const QString& field)
{
    // A signed field exists only as an alias in the select, so "A." before its name would address
    // no column. It is turned back into the stored name; a name not in the list is returned as it
    // is.
    for (const auto& [shown, stored] : signedLineFields())
        if (shown == field)
            return stored;
    return field;
}

bool isSignedMoney(const QString& field)
{
    // Both parts must hold: NDETAIL_SELL_MONEY passes, DETAIL_SELL_MONEY fails on the prefix and
    // NDETAIL_NUMBER on the missing "_MONEY".
    return field.startsWith(QLatin1String("NDETAIL_")) && field.contains(QLatin1String("_MONEY"));
}

// A caption program-wide: the global's, else the definitions', else the fixed one; the global keeps it.
QString rememberedCaption(QHash<QString, QString>& captions, const QString& field, const QString& defined, const char* fixed)
{
    // The reference points into the hash, so filling it stores the caption for the whole program,
    // and operator[] creates the entry if there is none. With an empty global and a definition
    // "单号", the result is "单号" and stays so: a caption already held is not replaced by a later
    // definition.
    QString& caption = captions[field];
    if (caption.isEmpty())
        caption = defined;
    if (caption.isEmpty())
        caption = QString::fromUtf8(fixed);
    return caption;
}

QString textOf(const qz::DataSet& rows, const char* field)
{
    // A closed dataset and a missing field both give an empty string, so callers need no check of
    // their own before asking.
    const qz::Field* f = rows.active() ? rows.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

} // namespace

namespace qz::deliveries {

// Bill and client columns come first, then the defined line columns, then the audit columns; this
// order becomes the query's field order and the grid's. The call is not free of side effects,
// because rememberedCaption may fill the global captions.
DeliveryLinesOfRowColumns buildDeliveryLinesOfRowColumns(const fielddefs::FieldDefinitions& header,
                                                         const fielddefs::FieldDefinitions& lines,
                                                         const fielddefs::FieldDefinitions& clients, bool financial)
{
    DeliveryLinesOfRowColumns out;
    // Columns and print fields grow together through this one step, so they have the same entries
    // in the same order. Hidden columns get a print field as well.
    auto add = [&out](const TFieldsData& f) {
        out.columns.push_back(f);
        out.prints.push_back({f.FieldName, f.Caption, QStringLiteral("D"), false, true});
    };
    using bills::columnEntry;
    TFieldsData status = columnEntry(QStringLiteral("STATUS"), QStringLiteral("状态"), 8, "C", "", "B", true, false);
    status.Footer = QStringLiteral("合计");
    add(status);
    TFieldsData type = columnEntry(QStringLiteral("BILL_TYPE"), QStringLiteral("单据类别"), 8, "C", "", "B", true, false);
    type.Footer = QStringLiteral("@Count");
    add(type);
    const QString billId = rememberedCaption(gBillCaptions, QStringLiteral("BILL_ID"),
                                             bills::definedClientCaption(header, QStringLiteral("BILL_ID")), "单据编号");
    const QString billDate = rememberedCaption(gBillCaptions, QStringLiteral("BILL_DATE"),
                                               bills::definedClientCaption(header, QStringLiteral("BILL_DATE")), "单据日期");
    add(columnEntry(QStringLiteral("BILL_ID"), billId, 15, "C", "", "B", true, false));
    add(columnEntry(QStringLiteral("BILL_DATE"), billDate, 10, "D", "", "B", true, false));
    add(columnEntry(QStringLiteral("CLIENT_ID"),
                    rememberedCaption(gClientCaptions, QStringLiteral("CLIENT_ID"),
                                      orders::orderClientCaption(clients, QStringLiteral("CLIENT_ID")), "客户编号"),
                    15, "C", "", "", true, false));
    add(columnEntry(QStringLiteral("CLIENT_NAME"),
                    rememberedCaption(gClientCaptions, QStringLiteral("CLIENT_NAME"),
                                      orders::orderClientCaption(clients, QStringLiteral("CLIENT_NAME")), "客户名称"),
                    20, "C", "", "", true, false));
    add(columnEntry(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), 20, "C", "", "", false, false));
    // sortCaptions and sortFields are read by position: entry i of one belongs to entry i of the
    // other, so they must be extended in pairs.
    out.sortCaptions << billId << billDate;
    out.sortFields << QStringLiteral("B.BILL_ID") << QStringLiteral("B.BILL_DATE");

    const fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(lines);
    // Each descriptor is taken by copy, as alias, visibility and footer are changed for this
    // window only.
    for (TFieldsData f : read.fields) {
        f.TableAlias = QStringLiteral("A");
        f.Visible = true;
        f.Required = false;
        // A sum needs both a numeric type and the agreement of SumsColumn; adding up other
        // numbers, such as prices, would give a meaningless total. Any footer from the definitions
        // is replaced, if need be by none.
        f.Footer = f.TypeLetter == QLatin1String("N") && SumsColumn(f.FieldName) ? fielddefs::kSumFooter : QString();
        // In the financial format signed money is shown in cells, 11 of them in a width of 21, and
        // is summed whatever SumsColumn said above.
        if (financial && isSignedMoney(f.FieldName)) {
            f.MoneyCells = true;
            f.MoneyCellCount = 11;
            f.DisplayWidth = 21;
            f.Footer = fielddefs::kSumFooter;
        }
        // The line number stays in the column list but hidden. It also marks the place of the
        // product type name, which goes in right behind it; definitions without DETAIL_RECORD_ID
        // therefore yield no type column.
        const bool lineNumber = f.FieldName == QLatin1String("DETAIL_RECORD_ID");
        if (lineNumber)
            f.Visible = false;
        add(f);
        if (lineNumber)
            add(columnEntry(QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("产品类别"), 0, "C", "", "", false, false));
    }
    for (qsizetype i = 0; i < read.sortCaptions.size(); ++i) {
        out.sortCaptions << read.sortCaptions.at(i);
        // The sort has to name real columns of the line table, hence the way through storedColumn
        // before the alias is put in front.
        out.sortFields << QStringLiteral("A.") + storedColumn(read.sortFields.at(i));
    }
    for (const TFieldsData& f : orders::entryAuditColumns()) {
        TFieldsData shown = f;
        shown.FindType.clear();
        add(shown);
    }
    return out;
}

TQZQuery::BoundSql orderLineCondition(const DataSet& row)
{
    // Both parts are needed: the order is matched on the bill and the line number on the delivered
    // line, so an equal number under another order is left out. The values travel as parameters
    // and never become part of the SQL text.
    return {QStringLiteral("B.ORDER_RECORD_ID = :LINE_ORDER AND A.DETAIL_RECORD_ID = :LINE_NUMBER"),
            {{QStringLiteral("LINE_ORDER"), textOf(row, "ORDER_RECORD_ID")},
             {QStringLiteral("LINE_NUMBER"), row.fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->value()}}};
}

void ConnectOrderEntryDeliveries()
{
    // Fills the hook of the order entry window; this has to run before that window asks for the
    // deliveries of a line.
    orders::ShowOrderLineDeliveries = [](TSelectOrderEndproductDetailForm& entry) {
        // The entry window is the Qt parent, yet the unique_ptr deletes the form when the handler
        // ends; a deleted child takes itself off its parent, so it is not freed twice.
        std::unique_ptr<TShowClientSellEndproductForm> w(TQZForm::Create<TShowClientSellEndproductForm>(&entry));
        w->Rights.Print = entry.Rights.Print;
        // This is the entry window's own line query, not a copy, so stepping here also moves the
        // current line there.
        w->OrderLineRow = entry.Query;
        w->ClientFieldQuery = entry.ClientFieldQuery;
        w->HeaderFieldQuery = entry.DeliveryHeaderFieldQuery;
        w->LineFieldQuery = entry.DeliveryLineFieldQuery;
        const qz::DataSet* order = entry.MasterQuery;
        // Set once, which is enough because the steps move among lines of the same order. Without
        // an order only the captions appear.
        w->QZ3DLabel1->setText(gOrderCaptions.value(QStringLiteral("ORDER_ID")) + (order ? textOf(*order, "ORDER_ID") : QString())
                               + QLatin1Char(' ') + gClientCaptions.value(QStringLiteral("CLIENT_NAME"))
                               + (order ? textOf(*order, "CLIENT_NAME") : QString()));
        ForceFocus(w.get());
        ui::execModal(*w);
    };
}

} // namespace qz::deliveries

TShowClientSellEndproductForm::TShowClientSellEndproductForm(QWidget* owner) : TQZAppPopForm(owner), BaseSelect(baseSelect())
{
    setObjectName(QStringLiteral("ShowClientSellEndproductForm"));
    setWindowTitle(QStringLiteral("产品销售发货明细显示窗口"));
    setFixedSize(790, 450);
    Query->setObjectName(QStringLiteral("Query"));
    // Read-only: print, close and the steps.
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok})
        b->setVisible(false);
    // Hiding is not enough: the data source would still hold the buttons and manage them by state.
    // With the pointers null it leaves them alone.
    DS->Button_Add = DS->Button_Edit = DS->Button_Delete = DS->Button_Save = DS->Button_Cancel = nullptr;
    DS->Button_Find = nullptr;
    AddStepButtons(Panel2, 0, button1_first, button1_prior, button1_next, button1_last);
    button1_prior->setText(QStringLiteral("前一条"));
    button1_next->setText(QStringLiteral("下一条"));
    QZ3DLabel1 = new QLabel(this);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    QZ3DLabel1->setFixedWidth(775);
    // The heading goes above everything else, provided the form's layout is a box layout;
    // otherwise it stays a plain child of the form.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(0, QZ3DLabel1, 0, Qt::AlignHCenter);

    DBGrid->LayoutFormName = QStringLiteral("ShowClientSellEndproductForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_SELL_ENDPRODUCT_TABLE");
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    DBGrid->SetSumListActive(true);
    colourBillRows(*DBGrid, *Query);

    OnClick(Button_Print, [this] { Button_PrintClick(); });
    OnClick(button1_first, [this] { Step(navFirst); });
    OnClick(button1_prior, [this] { Step(navPrior); });
    OnClick(button1_next, [this] { Step(navNext); });
    OnClick(button1_last, [this] { Step(navLast); });
}

TShowClientSellEndproductForm::~TShowClientSellEndproductForm()
{
    // The sources are silenced first, so that closing the query sends no notice to a window
    // already being taken down.
    SilenceSources();
    Query->CloseData();
}

void TShowClientSellEndproductForm::FormShow()
{
    // The print right is kept aside before the base FormShow and put back after all rights are
    // cleared, so printing is the only right that can remain set.
    const bool print = Rights.Print;
    TQZAppPopForm::FormShow();
    Rights = TRightFlags{};
    Rights.Print = print; // the opener's
    Button_Print->setEnabled(print);
    Query->setDatabaseName(DbName());
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();

    qz::Database& db = qz::Database::get(DbName());
    // Definition rows come from the opener's query if it was given and is open, otherwise from the
    // table, so the window also works for an opener that hands over none.
    auto rowsOf = [&db](const QPointer<TQZQuery>& given, const QString& table) {
        return given && given->active() ? qz::fielddefs::definitionsOf(*given) : qz::fielddefs::loadDefinitions(db, table);
    };
    HeaderDefinitions = rowsOf(HeaderFieldQuery, qz::kBillHeaderFieldTable);
    LineDefinitions = rowsOf(LineFieldQuery, qz::kBillLineFieldTable);
    ClientDefinitions = rowsOf(ClientFieldQuery, QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    // The columns come before the rows: this step fills the sort lists that OpenDeliveryLines
    // offers and gives the query its fields.
    BuildGridColumns();
    OpenDeliveryLines();
    DBGrid->view()->setFocus();
}

void TShowClientSellEndproductForm::BuildGridColumns()
{
    // Query and grid hold the address of FieldsData, so the query is closed before the contents
    // change beneath it.
    Query->CloseData();
    DeliveryLinesOfRowColumns built = buildDeliveryLinesOfRowColumns(HeaderDefinitions, LineDefinitions, ClientDefinitions,
                                                                     gFinancialFormat);
    publishDeliveryLineCaptions(buildDeliveryLineColumns(LineDefinitions));
    // The lists are moved out of `built`, which must not be read for them afterwards; the loop
    // below goes through the member instead.
    FieldsData = std::move(built.columns);
    PrintFields = std::move(built.prints);
    SortCaptions = std::move(built.sortCaptions);
    SortFields = std::move(built.sortFields);
    QStringList order;
    for (const TFieldsData& f : FieldsData)
        order << f.FieldName;
    Query->setFieldOrder(order);
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
}

void TShowClientSellEndproductForm::OpenDeliveryLines()
{
    // SortClause is a member, so the order found here stays in use from one step to the next.
    PickSortOrderOnce(SortCaptions, SortFields, kDefaultSort, SortClause);
    // Closing before the check clears the previous line's deliveries even if there is now no order
    // line to list. Returning without a Condition also keeps the unfinished base select from being
    // run.
    Query->CloseData();
    if (!OrderLineRow || !OrderLineRow->active() || OrderLineRow->isEmpty() || !Condition)
        return;
    const TQZQuery::BoundSql condition = Condition(*OrderLineRow);
    // Condition and sort complete the base select, in this order. The parameters are assigned
    // after the text that names them and before opening.
    Query->setSql(BaseSelect + condition.text + SortClause);
    Query->params() = condition.params;
    Query->OpenData();
}

void TShowClientSellEndproductForm::Step(NavStep step)
{
    // The step moves the opener's line query; the callback then reads the deliveries of the line
    // it has reached.
    qz::orders::stepThroughOrders(OrderLineRow, step, [this] { OpenDeliveryLines(); });
}

void TShowClientSellEndproductForm::Button_PrintClick()
{
    RequireRight(Rights, rkPrint);
    if (!Query->active())
        return;
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = kPrintIndex;
    chooser->ChoiceTextM = QStringLiteral("设置产品销售明细(报表模版)");
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = PrintFields;
    chooser->SetTemplatePlace(ProgramTemplatePlace(Query->database()));
    chooser->PrintDataSet = Query;
    // One column list serves the sheet and its footers, so that each total stands under its own
    // column. SumsColumn is also what decides the grid's sums, apart from the financial money
    // columns.
    const TExcelFieldArray columns = ExcelColumnsOf(PrintFields);
    OfferExcel(*chooser, Query, QStringLiteral("产品销售明细"), columns, true);
    chooser->ExcelFooter = ExcelFootersOf(columns, *DBGrid, SumsColumn);
    ShowPrintChooser(*chooser, Query);
}
