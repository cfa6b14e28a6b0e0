// The credits of one salesperson behind a commission summary row.
#include "TShowEmployeeSellOrderForm.h"

#include "GiftRecords.h"
#include "QZDatabase.h"
#include "QZLogonState.h"
#include "StatSeeding.h"
#include "StatSummary.h"
#include "TQZ3DLabel.h"
#include "TQZNDBGrid.h"
#include "TSumClientOrderEmployeeForm.h"

#include <QBoxLayout>
#include <QPushButton>

namespace qz::stats {

namespace {

// The constructor passes this one colour twice to colourGiftRows, for rows whose status is 未审核.
constexpr TColor kUnverifiedCredit = 0xFFD2FF;

// The footer may hold Chinese text such as 合计 and is read as UTF-8; the field name and the type
// letter are ASCII. By default a column is visible and has no footer.
TFieldsData entry(const char* field, const QString& caption, const char* letter, const char* footer = "", bool shown = true)
{
    TFieldsData f;
    f.FieldName = QString::fromLatin1(field);
    f.Caption = caption;
    f.TypeLetter = QString::fromLatin1(letter);
    f.Footer = QString::fromUtf8(footer);
    f.Visible = shown;
    return f;
}

} // namespace

// The columns are built from program-wide captions and fixed texts alone, so no definitions have
// to be loaded first. The two fallbacks must come before the captioned list below, which copies
// the captions when it is created.
StatColumns commissionRowColumns()
{
    // The client's number and name have captions even before any window read them.
    if (gClientCaptions.value(QStringLiteral("CLIENT_ID")).isEmpty())
        gClientCaptions.insert(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
    if (gOrderCaptions.value(QStringLiteral("CLIENT_NAME")).isEmpty())
        gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));

    ColumnBuilder b(false, false);
    // add returns a reference to the stored column, so the width is set in place.
    b.add(entry("STATUS", QStringLiteral("状态"), "C", "合计")).DisplayWidth = 8;
    b.print(QStringLiteral("STATUS"), QStringLiteral("状态"), QStringLiteral("D"), true);
    // The order and client columns are shown, and printed, while they have a caption.
    const std::pair<const char*, QString> captioned[] = {
        {"ORDER_ID", gOrderCaptions.value(QStringLiteral("ORDER_ID"))},
        {"ORDER_DATE", gOrderCaptions.value(QStringLiteral("ORDER_DATE"))},
        {"CLIENT_ID", gClientCaptions.value(QStringLiteral("CLIENT_ID"))},
        {"CLIENT_NAME", gOrderCaptions.value(QStringLiteral("CLIENT_NAME"))}};
    // ORDER_ID and ORDER_DATE have no fallback: without a caption they stay in the set, hidden and
    // not printed. The two client columns have one by now and are shown.
    for (const auto& [field, caption] : captioned) {
        const bool shown = !caption.isEmpty();
        // The number of rows is counted under ORDER_ID; if that column is hidden for want of a
        // caption, the count is hidden with it.
        TFieldsData& f = b.add(entry(field, caption, "C", field == QLatin1String("ORDER_ID") ? "@Count" : "", shown));
        // Narrower than the name's stored width, so the money stays in sight at 790 pixels.
        if (f.FieldName == QLatin1String("CLIENT_NAME"))
            f.DisplayWidth = 20;
        if (shown)
            b.print(QString::fromLatin1(field), caption, QStringLiteral("D"), true);
    }
    // The salesperson is the same for the whole list, so number and name are print fields only; on
    // the screen the heading shows them.
    for (const QString& field : {QStringLiteral("EMPLOYEE_ID"), QStringLiteral("EMPLOYEE_NAME")})
        b.print(field, employeeCaption(field), QStringLiteral("D"), true);
    const std::pair<const char*, const char*> money[] = {
        {"ORDER_MONEY", "订单金额"}, {"ORDER_COMMISSION_RATE", "提成比率"}, {"ORDER_COMMISSION_MONEY", "提成金额"}};
    for (const auto& [field, caption] : money) {
        const QString name = QString::fromLatin1(field);
        // ORDER_MONEY alone of the three gets no footer, which agrees with the totals chosen for
        // the print.
        TFieldsData& f = b.add(entry(field, QString::fromUtf8(caption), "N", name == QLatin1String("ORDER_MONEY") ? "" : "@Sum"));
        // Just the commission money gets the special cells; the order money and the rate stay
        // ordinary number columns.
        if (name == QLatin1String("ORDER_COMMISSION_MONEY"))
            commissionCells(f);
        b.print(name, f.Caption, QStringLiteral("D"), true);
    }
    // The note and the audit columns are added without a print entry, so they show in the grid but
    // are missing from the print list.
    b.add(entry("NOTE", QStringLiteral("备注"), "C"));
    for (TFieldsData& audit : auditEntries(QString())) {
        audit.FindType.clear();
        b.add(std::move(audit));
    }
    // Both keys are part of the SELECT and go along hidden, available from the row without a place
    // in the grid.
    b.add(entry("ORDER_RECORD_ID", QStringLiteral("ORDER_RECORD_ID"), "C", "", false));
    b.add(entry("COMPANY_ID", QStringLiteral("COMPANY_ID"), "C", "", false));
    return b.take();
}

} // namespace qz::stats

TShowEmployeeSellOrderForm::TShowEmployeeSellOrderForm(QWidget* owner) : TQZAppPopForm(owner), Drill(Query)
{
    setObjectName(QStringLiteral("ShowEmployeeSellOrderForm"));
    setWindowTitle(QStringLiteral("销售导购提成明细显示窗口"));
    setFixedSize(790, 450);
    // Read-only and without a find of its own: their keys do nothing.
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok})
        b->setVisible(false);
    QZ3DLabel1 = new TQZ3DLabel(Panel1);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    // With automatic sizing off and a fixed height, the label keeps its shape when a step brings a
    // longer or shorter name.
    QZ3DLabel1->SetAutoSize(false);
    QZ3DLabel1->SetAlignment(Qt::AlignCenter);
    QZ3DLabel1->setFixedHeight(22);
    // The cast is not tested, so Panel1 must have a box layout by the time this runs.
    static_cast<QBoxLayout*>(Panel1->layout())->insertWidget(0, QZ3DLabel1);
    // This call fills the four button pointers, so it has to precede the OnClick lines that use
    // them.
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    OnClick(button1_first, [this] { Drill.Step(navFirst); });
    OnClick(button1_prior, [this] { Drill.Step(navPrior); });
    OnClick(button1_next, [this] { Drill.Step(navNext); });
    OnClick(button1_last, [this] { Drill.Step(navLast); });
    OnClick(Button_Print, [this] { Button_PrintClick(); });

    // The columns in the order the grid shows them.
    Drill.Select = QStringLiteral("SELECT C.STATUS,A.ORDER_ID,A.ORDER_DATE,B.CLIENT_ID,B.CLIENT_NAME,C.EMPLOYEE_ID,"
                                  "C.EMPLOYEE_NAME,C.ORDER_MONEY,C.ORDER_COMMISSION_RATE,C.ORDER_COMMISSION_MONEY,C.NOTE,"
                                  "C.VERIFY_NAME,C.VERIFY_DATE,C.EDIT_NAME,C.EDIT_DATE,C.CREATE_NAME,C.CREATE_DATE,"
                                  "C.COMPANY_ID,C.ORDER_RECORD_ID "
                                  "FROM QZ_ORDER_EMPLOYEE_TABLE C,QZ_ORDER_MASTER_TABLE A,QZ_CLIENT_TABLE B "
                                  "WHERE C.ORDER_RECORD_ID = A.ORDER_RECORD_ID AND A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
    // The aliases are those of the SELECT above: A is the order, while the credit itself is C and
    // the client B.
    Drill.Sort.fallback = QStringLiteral(" ORDER BY A.ORDER_ID,A.ORDER_DATE");
    // The heading names the salesperson of the summary row, so it is renewed before each build of
    // the list and follows a step.
    Drill.BeforeBuild = [this] { showHeading(); };
    // The test is made on the text of the status; a row with any other status is not matched by
    // it.
    qz::clients::colourGiftRows(*DBGrid, *Query, [](const QString& s) { return s == QStringLiteral("未审核"); },
                                qz::stats::kUnverifiedCredit, qz::stats::kUnverifiedCredit);
}

void TShowEmployeeSellOrderForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    // The seeding is done before the columns are built, as part of creation and not at each
    // showing.
    qz::stats::SeedAtCreation(qz::Database::get(DbName()), QStringLiteral("TShowEmployeeSellOrderForm"));
    // The columns can be built once here because nothing from the opener goes into them. Captions
    // changed program-wide after this point do not reach a window already created.
    qz::stats::StatColumns built = qz::stats::commissionRowColumns();
    FieldsData = std::move(built.fields);
    PrintFields = std::move(built.prints);
    // Query and grid share the member FieldsData; the local result ends with this method.
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    // The layout table is the one the list of a client's orders uses as well; the form name here
    // differs from the one used there.
    DBGrid->LayoutFormName = QStringLiteral("ShowEmployeeSellOrderForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_ORDER_CLIENT_TABLE");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->FullRows = true;
    DBGrid->SaveOrder = true;
    DBGrid->SetSumListActive(true);
}

void TShowEmployeeSellOrderForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // The rows wait until the window is shown, since the summary row in Drill.Source has to be set
    // before they and the heading can be built.
    BuildCommissionRows();
    DBGrid->view()->setFocus();
}

void TShowEmployeeSellOrderForm::showHeading()
{
    const qz::stats::DrillDownSource& source = Drill.Source;
    QString id, name;
    // Without a summary row both texts stay empty and the heading shows the captions alone, so no
    // earlier salesperson remains in view.
    if (source.hasRow()) {
        id = source.rows->fieldByName(QStringLiteral("EMPLOYEE_ID"))->asString();
        name = source.rows->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString();
    }
    // With number E07 and name X the heading has the form number caption:E07, two spaces, name
    // caption:X.
    QZ3DLabel1->SetCaption(qz::stats::employeeCaption(QStringLiteral("EMPLOYEE_ID")) + QLatin1Char(':') + id
                           + QStringLiteral("  ") + qz::stats::employeeCaption(QStringLiteral("EMPLOYEE_NAME"))
                           + QLatin1Char(':') + name);
}

void TShowEmployeeSellOrderForm::Button_PrintClick()
{
    // The print list is the one made in FormCreate, so it matches the columns the grid was given
    // there.
    qz::stats::ShowSummaryPrint(Rights, *Query, *DBGrid,
                                {.printIndex = QStringLiteral("ShowEmployeeSellOrderForm"),
                                 .layoutCaption = QStringLiteral("设置销售导购提成资料(报表模版)"),
                                 .reportName = QStringLiteral("销售导购提成资料"),
                                 .fields = PrintFields,
                                 // the grid's footers: none under the order money, which it does not sum
                                 .footed = qz::stats::totalsUnder({QStringLiteral("_MONEY"), QStringLiteral("_NUMBER")})});
}
