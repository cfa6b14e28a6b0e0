// The salesperson commission summary.
#include "TSumClientOrderEmployeeForm.h"

#include "OrderFieldDefaults.h"
#include "OrderStatColumns.h"
#include "QZCodeTrees.h"
#include "QZDatabase.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "StatSeeding.h"
#include "TFindFormDialog.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"
#include "TShowEmployeeSellOrderForm.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace qz::stats {

namespace {

// Sums the commission credits per salesperson and opens the credits of one row in a modal list.
// The functions in qz::stats describe the columns, find fields and SQL; the window hands the SQL
// to Summary at construction and the rest in FormCreate. FormShow then asks for the first find and
// opens the summary. The drill-down takes its rows and conditions from Summary, so both windows
// work from the same selection.
const QString kEmployeeId = QStringLiteral("EMPLOYEE_ID");
const QString kEmployeeName = QStringLiteral("EMPLOYEE_NAME");
const QString kCredits = QStringLiteral("ORDER_EMPLOYEE_NUMBER");
const QString kCommission = QStringLiteral("ORDER_COMMISSION_MONEY");

TFieldsData column(const QString& field, const QString& caption, const char* letter, const QString& footer)
{
    TFieldsData f;
    f.FieldName = field;
    f.Caption = caption;
    f.TypeLetter = QString::fromLatin1(letter);
    f.Footer = footer;
    return f;
}

} // namespace

// An empty program-wide caption counts as none. Any field other than EMPLOYEE_ID falls back to the
// name caption, so a third employee column would need its own case.
QString employeeCaption(const QString& field)
{
    const QString caption = gEmployeeCaptions.value(field);
    if (!caption.isEmpty())
        return caption;
    return field == kEmployeeId ? QStringLiteral("员工编号") : QStringLiteral("员工姓名");
}

void commissionCells(TFieldsData& f)
{
    f.DisplayWidth = 16;
    f.MoneyCells = true;
    f.MoneyCellCount = 9;
}

StatColumns commissionSumColumns()
{
    ColumnBuilder b(false, false);
    // Adds the field to the print list and the grid together, so the two cannot drift apart. The
    // returned reference points at the builder's own entry, which lets commissionCells() change
    // the column after it was added.
    auto add = [&b](const QString& field, const QString& caption, const char* letter, const QString& footer) -> TFieldsData& {
        b.print(field, caption);
        return b.add(column(field, caption, letter, footer));
    };
    // The first footer is a fixed label; the next one counts the rows, and the last two add up
    // their columns.
    add(kEmployeeId, employeeCaption(kEmployeeId), "C", QStringLiteral("合计:"));
    add(kEmployeeName, employeeCaption(kEmployeeName), "C", QStringLiteral("@Count"));
    add(kCredits, QStringLiteral("导购次数"), "N", QStringLiteral("@Sum"));
    commissionCells(add(kCommission, QStringLiteral("提成金额"), "N", QStringLiteral("@Sum")));
    // Each choice names all three columns and differs in which leads, so ties are settled by the
    // other two. The unqualified names are the aliases of COUNT and SUM in
    // commissionSumStatement(), so renaming an alias there breaks the sorting here.
    b.sortBy(QStringLiteral("按员工编号排序"), QStringLiteral("C.EMPLOYEE_ID,ORDER_EMPLOYEE_NUMBER,ORDER_COMMISSION_MONEY"));
    b.sortBy(QStringLiteral("按导购次数排序"), QStringLiteral("ORDER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID,ORDER_COMMISSION_MONEY"));
    b.sortBy(QStringLiteral("按销售提成排序"), QStringLiteral("ORDER_COMMISSION_MONEY,ORDER_EMPLOYEE_NUMBER,C.EMPLOYEE_ID"));
    StatColumns out = b.take();
    // A cancelled question leaves no order, and it comes again at the next statement.
    out.sort.threeWay = true;
    return out;
}

TFieldsDataArray commissionFindFields(const fielddefs::FieldDefinitions& headerRows)
{
    TFieldsDataArray fields{statusEntry(QStringLiteral("A"))};
    // Without header rows the audit fields are left out too, not just the order's own.
    if (headerRows.empty())
        return fields;
    for (TFieldsData& e : orderHeaderEntries(ColumnBuilder(false, false), headerRows)) {
        // The two client fields get their own find type in place of the one orderHeaderEntries()
        // gave them.
        if (e.FieldName == QLatin1String("CLIENT_ID") || e.FieldName == QLatin1String("CLIENT_NAME"))
            e.FindType = QStringLiteral("T");
        fields.push_back(std::move(e));
    }
    for (TFieldsData& audit : auditEntries(QStringLiteral("A")))
        fields.push_back(std::move(audit));
    return fields;
}

// Grouping by id and stored name splits a salesperson whose name differs between credits: E1/Li
// with 10 and 15 and E1/Lee with 5 give two rows, 2 credits with 25 and 1 credit with 5. The inner
// joins drop credits whose order or client row is gone. GROUP BY is a separate part, so conditions
// can be added after the WHERE text, and the last part pairs each result column with its SQL name.
TStatSummary::Statement commissionSumStatement()
{
    return {QStringLiteral("SELECT C.EMPLOYEE_ID,C.EMPLOYEE_NAME,COUNT(C.ORDER_RECORD_ID) AS ORDER_EMPLOYEE_NUMBER,"
                           "SUM(C.ORDER_COMMISSION_MONEY) AS ORDER_COMMISSION_MONEY "
                           "FROM QZ_ORDER_EMPLOYEE_TABLE C,QZ_ORDER_MASTER_TABLE A,QZ_CLIENT_TABLE B "
                           "WHERE C.ORDER_RECORD_ID = A.ORDER_RECORD_ID AND A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID"),
            QStringLiteral(" GROUP BY C.EMPLOYEE_ID,C.EMPLOYEE_NAME"),
            {{kEmployeeId, QStringLiteral("C.EMPLOYEE_ID")}, {kEmployeeName, QStringLiteral("C.EMPLOYEE_NAME")}}};
}

} // namespace qz::stats

// Summary must be built before the members that follow it in the class, since TreeList and the
// other shortcuts refer into it. The region is looked up with alias A, the order, so a client who
// has moved to another region does not move old orders.
TSumClientOrderEmployeeForm::TSumClientOrderEmployeeForm(QWidget* owner)
    : TQZDForm(owner),
      Summary(*this, Panel1, Query, DS,
              {.tree = qz::codetree::clientRegions(), .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
               .nodeAlias = QStringLiteral("A"), .layoutForm = QStringLiteral("SumClientOrderEmployeeForm"),
               .layoutTable = QStringLiteral("SYS_SELL_TYPE_SUM_TABLE"), .saveOrder = false,
               .findCaption = QStringLiteral("销售订单"), .findTable = QStringLiteral("QZ_ORDER_MASTER_TABLE")},
              qz::stats::commissionSumStatement())
{
    qz::stats::SetUpStatisticsWindow(*this, QStringLiteral("SumClientOrderEmployeeForm"), QStringLiteral("销售导购提成金额统计报表"), QStringLiteral("销售导购提成金额统计报表"));

    SpeedButton2 = TreeList.AddStripButton<QPushButton>(QStringLiteral("SpeedButton2"), QStringLiteral("相关导购提成明细"), 137);

    qz::stats::ConnectFindAndPrint(*this);
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
}

// Defined here, where TSelectEmployeeForm is a complete type: the unique_ptr holding the picker
// needs that to delete it, and the header only declares the class.
TSumClientOrderEmployeeForm::~TSumClientOrderEmployeeForm() = default;

void TSumClientOrderEmployeeForm::FormCreate()
{
    qz::stats::CreateStatisticsWindow(*this, TreeList);
    qz::Database& db = qz::Database::get(DbName());
    // Seeding comes before loadDefinitions(), so that rows it adds are already there when the
    // header definitions are read.
    qz::stats::SeedAtCreation(db, QStringLiteral("TSumClientOrderEmployeeForm"));
    HeaderDefinitions = qz::fielddefs::loadDefinitions(db, qz::kOrderHeaderFieldTable);
    qz::stats::StatColumns built = qz::stats::commissionSumColumns();
    Columns = std::move(built.fields);
    PrintFields = std::move(built.prints);
    Summary.Sort = std::move(built.sort);
    FindFields = qz::stats::commissionFindFields(HeaderDefinitions);
    // Query and grid point at the member Columns, so it must be filled first and live as long as
    // they use it.
    Query->SetFieldsData(&Columns);
    DBGrid1->SetFieldsData(&Columns);
    FindFormDialog->SetFieldsData(FindFields);
    TreeList.BuildTree(QStringLiteral("客户区域"));
}

void TSumClientOrderEmployeeForm::FormShow()
{
    TQZDForm::FormShow();
    // The first find comes before Open(), because it decides whether the list shows anything and
    // under which condition.
    Summary.FirstFind();
    // Closed: the list stays empty under an empty caption line until a find.
    if (Summary.ShowsNothing)
        TreeList.CaptionText.clear();
    Summary.Open();
}

void TSumClientOrderEmployeeForm::button_findClick()
{
    Summary.Find();
}

void TSumClientOrderEmployeeForm::button_printClick()
{
    qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid1,
                                {.printIndex = QStringLiteral("SumClientServerEmployee"),
                                 .layoutCaption = QStringLiteral("设置销售导购提成金额统计报表(报表模版)"),
                                 .reportName = QStringLiteral("销售导购提成金额统计报表"),
                                 .fields = PrintFields,
                                 .emptyList = true,
                                 .footed = qz::stats::totalsUnder({})});
}

void TSumClientOrderEmployeeForm::SpeedButton2Click()
{
    // Without an open query and a current row there is no salesperson to list.
    if (!Query->active() || Query->isEmpty())
        return;
    SpeedButton2->setEnabled(false);
    // Runs on each way out, exceptions included, so the button cannot stay disabled. The QPointer
    // turns null if the button is destroyed while the modal window runs, and the button is then
    // left alone.
    qz::Finally enable([button = QPointer<QPushButton>(SpeedButton2)] {
        if (button)
            button->setEnabled(true);
    });
    std::unique_ptr<TShowEmployeeSellOrderForm> list(TQZForm::Create<TShowEmployeeSellOrderForm>());
    qz::stats::SeedProductsOnDemand(qz::Database::get(DbName()), ProductDefinitionsAsked);
    // Source and Rights must be set before execModal(), because the list builds itself from them
    // when shown.
    list->Drill.Source = Summary.DrillDown();
    list->Rights = Rights;
    ForceFocus(this);
    ForceFocus(list.get());
    qz::ui::execModal(*list);
}

// The three references carry the answer back to the find dialog. EmployeePicker belongs to the
// window, so a picker stored in it outlives this call.
void TSumClientOrderEmployeeForm::FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName)
{
    qz::stats::PickOrderFindValue(value, id, fieldName, EmployeePicker);
}
