#include "OwnerReceiptParts.h"

#include "GiftRecords.h"
#include "HeaderColumnParts.h"
#include "OrderBillViews.h"
#include "QZFieldReader.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "ReceiptRules.h"
#include "TQZNDBGrid.h"
#include "QZUi.h"
#include "TQZQuery.h"
#include "TSelectEmployeeForm.h"
#include "TSelectPrintTableForm.h"

#include <QAbstractButton>

#include <memory>

namespace qz::receipts {

namespace {

const QString kMoney = QStringLiteral("SELL_PAY_MONEY");

TPrintFields printOf(const QString& name, const QString& caption) { return {name, caption, QStringLiteral("D"), true, true}; }

} // namespace

QString clientFieldCaption(const fielddefs::FieldDefinitions& clients, const QString& field)
{
    if (clients.empty()) {
        static const std::pair<const char*, const char*> fixed[] = {
            {"CLIENT_ID", "客户编号"},       {"CLIENT_NAME", "客户名称"},        {"CLIENT_REGION_NAME", "客户区域"},
            {"TEXT_FIELD1", "客户类别"},     {"DATE_FIELD1", "投诉日期"},        {"CLIENT_PHONE", "联系电话"},
            {"CLIENT_RELATION_NAME", "联系人员"}, {"TEXT_FIELD4", "邮编"},     {"CLIENT_ADD", "客户地址"},
            {"TEXT_NOTE", "备注"}};
        for (const auto& [name, caption] : fixed)
            if (field == QLatin1String(name))
                return QString::fromUtf8(caption);
        return {};
    }
    return bills::definedClientCaption(clients, field);
}

OwnerReceiptColumns buildOwnerReceiptColumns(const fielddefs::FieldDefinitions& receiptRows,
                                             const fielddefs::FieldDefinitions& clientRows,
                                             const OwnerReceiptColumnOptions& options)
{
    OwnerReceiptColumns out;
    TFieldsData status = bills::columnEntry(QStringLiteral("STATUS"), QStringLiteral("状态"), 8, "C", "B", "A", true, true);
    status.FindValues = kUnverified + QLatin1Char(';') + kVerified;
    status.Footer = QStringLiteral("合计");
    out.fields.push_back(status);
    out.prints.push_back(printOf(status.FieldName, status.Caption));
    if (options.clientPrintsFirst)
        for (const char* name : {"CLIENT_ID", "CLIENT_NAME"})
            out.prints.push_back(printOf(QString::fromLatin1(name), gClientCaptions.value(QString::fromLatin1(name))));

    const fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(receiptRows);
    out.sortCaptions = read.sortCaptions;
    out.sortFields = read.sortFields;
    for (size_t i = 0; i < read.fields.size(); ++i) {
        TFieldsData f = read.fields[i];
        f.TableAlias = QStringLiteral("A");
        if (options.countRecordIds && f.FieldName == QLatin1String("SELL_PAY_RECORD_ID"))
            f.Footer = QStringLiteral("@Count");
        if (options.financial && f.FieldName == kMoney) {
            f.TypeLetter = QStringLiteral("N");
            f.FindType = QStringLiteral("T");
            f.Footer = fielddefs::kSumFooter;
            f.MoneyCells = true;
            f.MoneyCellCount = 11;
            f.DisplayWidth = 21;
        }
        out.fields.push_back(f);
        out.prints.push_back(printOf(f.FieldName, f.Caption));
        if (f.FieldName != kMoney || !options.clientColumnsAfterMoney)
            continue;
        if (options.refundPrint)
            out.prints.push_back(printOf(QStringLiteral("SELL_RETURN_MONEY"), QStringLiteral("退款金额")));
        for (const auto& [name, width] : {std::pair{"CLIENT_ID", 20}, std::pair{"CLIENT_NAME", 30}}) {
            const QString column = QString::fromLatin1(name);
            if (read.defines(column))
                continue;
            const QString caption = clientFieldCaption(clientRows, column);
            gClientCaptions[column] = caption;
            if (caption.isEmpty())
                continue;
            out.fields.push_back(bills::columnEntry(column, caption, width, "C", "", "B", false, false));
            out.prints.push_back(printOf(column, caption));
        }
        out.fields.push_back(bills::columnEntry(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), 20, "C", "", "", false, false));
        out.prints.push_back(printOf(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域")));
    }
    bills::addAuditColumns([&out](const TFieldsData& f) {
        out.fields.push_back(f);
        out.prints.push_back(printOf(f.FieldName, f.Caption));
    });
    return out;
}

void PickReceiptEmployee(TSelectEmployeeForm* picker, DataSet& receipt)
{
    if (!receipt.editing() || !picker)
        return;
    picker->TreeNodeRequired = false; // an employee, not a department
    ForceFocus(picker);
    if (ui::execModal(*picker) != 1 || !picker->Query_Select->active() || picker->Query_Select->isEmpty())
        return;
    if (Field* f = receipt.findField(QStringLiteral("SELL_PAY_EMPLOYEE_NAME")))
        f->setValue(picker->Query_Select->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->asString());
}

void tintUnapprovedReceipts(TQZNDBGrid& grid, TQZQuery& receipts, TColor background)
{
    clients::colourGiftRows(grid, receipts, [](const QString& status) { return status == kUnverified; }, background, background);
}

void PrintOwnerReceipts(const TRightFlags& rights, TQZQuery& receipts, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                      const OwnerReceiptPrint& print)
{
    RequireRight(rights, rkPrint);
    if (!receipts.active() || receipts.isEmpty())
        return;
    std::unique_ptr<TSelectPrintTableForm> chooser(TQZForm::Create<TSelectPrintTableForm>());
    chooser->PrintIndex = print.index;
    chooser->ChoiceTextM = print.choiceText;
    chooser->LayoutKind = 1;
    chooser->PrintFieldsM = prints;
    chooser->SetTemplatePlace(ProgramTemplatePlace(receipts.database()));
    chooser->PrintDataSet = &receipts;
    const TExcelFieldArray columns = ExcelColumnsOf(prints, print.leaveOut);
    for (const TExcelFieldName& c : columns)
        chooser->ExcelFooter.push_back({print.footed && print.footed(c.FieldName) ? grid.FooterText(c.FieldName) : QString(), QString()});
    OfferExcel(*chooser, &receipts, print.sheet, columns, print.rowNumbers);
    ShowPrintChooser(*chooser, &receipts);
}

void OpenOwnerReceiptOrder(QWidget* owner, QAbstractButton* button, TQZQuery& receipts, DataSet* regions, TQZQuery* productFields)
{
    if (!receipts.active() || receipts.isEmpty())
        return;
    orders::OrderViewOptions options;
    // The view opens whatever the order rights; only their print flag goes with it.
    options.rights.Print = TQZChild::ReadRightsOn(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), gCurrentUserId).Print;
    options.regionQuery = regions;
    options.productFieldQuery = productFields;
    // The price decimals go with it, so that its prices are not whole units.
    DecimalSetting(QStringLiteral("产品销售单价"), options.priceDecimals, options.priceMode);
    orders::ShowOrderOfRow(owner, button, receipts, options);
}

} // namespace qz::receipts
