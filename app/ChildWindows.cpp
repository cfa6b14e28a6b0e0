// Registration of the built windows with the main window.
#include "ChildWindows.h"

#include "ClientOrders.h"
#include "ClientQuotations.h"
#include "OrderBillViews.h"
#include "QZFun.h"
#include "QZMaintenance.h"
#include "QZShellState.h"
#include "QZUsers.h"
#include "ReceiptOwnerWindows.h"
#include "TClientEndproductForm.h"
#include "TClientForm.h"
#include "TClientGiftForm.h"
#include "TClientKindForm.h"
#include "TClientRegionForm.h"
#include "TDecimalForm.h"
#include "TDefaultTemplates.h"
#include "TDeptForm.h"
#include "TEmployeeForm.h"
#include "TEndproductTypeForm.h"
#include "TEndProductForm.h"
#include "TEndproductUnitForm.h"
#include "TMainForm.h"
#include "TPasswordChangeForm.h"
#include "TPrevForm.h"
#include "TQZExcel.h"
#include "TQZListReport.h"
#include "DeliveryFieldDefaults.h"
#include "OwnerBillLists.h"
#include "TSellEndproductForm.h"
#include "TSellClientRegionQueryForm.h"
#include "TSellClientRegionSumForm.h"
#include "TSellEndproductTypeQueryForm.h"
#include "TSellEndproductTypeSumForm.h"
#include "TSellOrderEndproductForm.h"
#include "TSellClientSumForm.h"
#include "TSellPayMoneyForm.h"
#include "TSellOrderClientSumForm.h"
#include "TCardGiftQueryForm.h"
#include "TSellOrderLineQueryForm.h"
#include "TSellOrderProductSumForm.h"
#include "TSellPayMoneySumForm.h"
#include "TSetAutoIDForm.h"
#include "TShowClientSellEndproductForm.h"
#include "TSumClientOrderEmployeeForm.h"
#include "TUserForm.h"

#include <QToolButton>

namespace {

// Tells the main window which forms it can open, pairing a class name with a factory that builds
// the form for a given owner. RegisterChildWindows makes these registrations in one pass, calls
// the connect functions of quotations, orders, deliveries and receipts between them, and then
// hands over callbacks for the user list report, the birthday list and the default templates. The
// factories and callbacks run later, so they capture nothing and get the owner, form or database
// they work on as an argument. main calls RegisterChildWindows after the schemas are declared and
// before RunProgram.
template <class T> void registerWindow(const char* className)
{
    TMainForm::RegisterWindowClass(QString::fromLatin1(className), [](QWidget* owner) -> TQZForm* {
        return TQZForm::Create<T>(owner);
    });
}

// The user list report: A4 portrait over the window's user query, 38 rows a
// page, previewed beside the window with its Excel export.
void previewUserList(TUserForm& form)
{
    // The user form is handed to both the report and the preview. Neither is deleted here, because
    // show() at the end returns at once and the preview goes on using the report.
    auto* report = new TQZListReport(&form);
    report->setObjectName(QStringLiteral("RepUser"));
    report->Title = QStringLiteral("用户列表");
    report->Columns = {{QStringLiteral("USE_ID"), QStringLiteral("用户编号")},
                       {QStringLiteral("USE_NAME"), QStringLiteral("用户姓名")},
                       {QStringLiteral("STOP_RIGHT"), QStringLiteral("用户状态")},
                       {QStringLiteral("NOTE"), QStringLiteral("备注")},
                       {QStringLiteral("CREATE_DATE"), QStringLiteral("注册日期")}};
    report->RowsPerPage = 38;
    // Any language value other than GB takes the second font, with 11 points for body and title
    // alike. The font is put in front of the families already in the list, which remain behind it
    // as fallbacks.
    const bool gb = gLanguage == QLatin1String("GB");
    report->FontFamilies.prepend(gb ? QStringLiteral("宋体") : QStringLiteral("細明體"));
    report->FontSize = gb ? 10 : 11;
    report->TitleFontSize = gb ? 16 : 11;
    report->SetDataSet(form.Query);
    // Prepare comes after the columns, page length, fonts and data set are filled in, and before
    // the preview receives the report.
    report->Prepare();
    auto* preview = TQZForm::Create<TPrevForm>(&form);
    preview->Button_Excel->setVisible(true);
    // The export reads the same query object as the report, so both work from the rows of the user
    // window itself.
    preview->QZExcel->DataSet = form.Query;
    preview->QZExcel->ReportName = report->Title;
    preview->ExcelRowNumbers = true;
    // The export keeps a column list of its own: a field added to the report has to be added here
    // too. The headings are separate as well, and CREATE_DATE is worded differently in the two
    // lists.
    preview->ExcelColumns = {{QStringLiteral("USE_ID"), QStringLiteral("用户编号")},
                             {QStringLiteral("USE_NAME"), QStringLiteral("用户姓名")},
                             {QStringLiteral("STOP_RIGHT"), QStringLiteral("用户状态")},
                             {QStringLiteral("NOTE"), QStringLiteral("备注")},
                             {QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期")}};
    preview->SetReport(report, 20, 20);
    preview->SetPreview(report);
    preview->show();
}

} // namespace

void RegisterChildWindows()
{
    // The string is the key a window is registered under and the template argument is the class
    // that gets built. The compiler checks the class but not the string, so a misspelt name still
    // compiles and registers the form under the wrong key.
    registerWindow<TEndproductUnitForm>("TEndproductUnitForm");
    registerWindow<TClientKindForm>("TClientKindForm");
    registerWindow<TDecimalForm>("TDecimalForm");
    registerWindow<TEndproductTypeForm>("TEndproductTypeForm");
    registerWindow<TClientRegionForm>("TClientRegionForm");
    registerWindow<TDeptForm>("TDeptForm");
    registerWindow<TClientForm>("TClientForm");
    registerWindow<TClientGiftForm>("TClientGiftForm");
    registerWindow<TClientEndproductForm>("TClientEndproductForm");
    qz::quotations::ConnectClientLists(); // the client list's "产品报价资料"
    qz::orders::ConnectClientOrders();     // and its "产品销售订单"
    registerWindow<TEndProductForm>("TEndProductForm");
    registerWindow<TSellEndproductForm>("TSellEndproductForm");
    registerWindow<TSellOrderEndproductForm>("TSellOrderEndproductForm");
    registerWindow<TSellPayMoneyForm>("TSellPayMoneyForm");
    qz::deliveries::ConnectDeliveryDefinitions();  // the seeding by the windows of orders and receipts
    qz::deliveries::ConnectOrderEntryDeliveries(); // the order entry's "产品发货资料"
    qz::receipts::ConnectReceiptWindows();         // the receipts of an order and of a client
    qz::orders::ConnectOrderViews();               // the order picker's "订单明细"
    qz::deliveries::ConnectOwnerBillLists();       // the bills of a client and of an order
    registerWindow<TEmployeeForm>("TEmployeeForm");
    registerWindow<TUserForm>("TUserForm");
    registerWindow<TPasswordChangeForm>("TPasswordChangeForm");
    registerWindow<TSetAutoIDForm>("TSetAutoIDForm");
    registerWindow<TSellOrderClientSumForm>("TSellOrderClientSumForm");
    registerWindow<TSumClientOrderEmployeeForm>("TSumClientOrderEmployeeForm");
    // This class and the three TSellOrder classes after it have no include under their own names;
    // their declarations come in through the other headers above.
    registerWindow<TSellOrderClientRegionQueryForm>("TSellOrderClientRegionQueryForm");
    registerWindow<TSellOrderEndproductTypeQueryForm>("TSellOrderEndproductTypeQueryForm");
    registerWindow<TSellOrderClientRegionSumForm>("TSellOrderClientRegionSumForm");
    registerWindow<TSellOrderEndproductTypeSumForm>("TSellOrderEndproductTypeSumForm");
    registerWindow<TSellEndproductTypeQueryForm>("TSellEndproductTypeQueryForm");
    registerWindow<TSellClientRegionQueryForm>("TSellClientRegionQueryForm");
    registerWindow<TSellEndproductTypeSumForm>("TSellEndproductTypeSumForm");
    registerWindow<TSellClientRegionSumForm>("TSellClientRegionSumForm");
    registerWindow<TSellClientSumForm>("TSellClientSumForm");
    registerWindow<TCardGiftQueryForm>("TCardGiftQueryForm");
    registerWindow<TSellPayMoneySumForm>("TSellPayMoneySumForm");
    // The user form gets the preview as a plain function and passes itself in when it calls.
    TUserForm::SetReportPreview(previewUserList);
    // Backup, restore, the start-of-day procedures and table repair; the
    // birthday reminder opens the client list on today's birthdays.
    RegisterMaintenanceCommands();
    SetBirthdayListSetup([](TQZForm& list, const QString& condition, const QString& caption) {
        // The list arrives as the base form type. For any other class the cast gives null and the
        // form is left as it is. Only the two search fields are set and nothing is reloaded here,
        // so the client list has to read them afterwards.
        if (auto* clients = qobject_cast<TClientForm*>(&list)) {
            clients->FindCondition = condition;
            clients->FindCaption = caption;
        }
    });
    // The enrolment's template catalogue, with the bodies where the windows'
    // print choosers look for them.
    SetDefaultTemplateWriter([](qz::Database& db) {
        // The store lives for this one call and is built on the database passed in, as is the
        // template place, so the catalogue and the bodies go with the same database whichever one
        // is being set up.
        TReportTemplateStore store(db, ProgramTemplatePlace(db));
        WriteDefaultTemplates(store, db);
    });
}
