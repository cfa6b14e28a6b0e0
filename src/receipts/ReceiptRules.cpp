// The receipt rule set and its writers.
#include "ReceiptRules.h"

#include "BillRuleParts.h"
#include "OrderStatusPosting.h"
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZNamedParams.h"
#include "QZSchema.h"
#include "QZTreeConditions.h"
#include "ReceiptListCommands.h"
#include "TQZQuery.h"

// Empty until publishReceiptCaptions has run; value() then gives an empty caption, which is why
// receiptChecks takes a fallback.
QHash<QString, QString> gReceiptCaptions;

namespace qz::receipts {

namespace {

const QString kRecordId = QStringLiteral("SELL_PAY_RECORD_ID");
const QString kNumber = QStringLiteral("SELL_PAY_ID");

// Taken from the schema, so a column added to the receipt table is written by the whole-row writer
// without a change here. The table must be declared before this is called, as the lookup result is
// used unchecked.
QStringList receiptColumns()
{
    QStringList columns;
    for (const ColumnDef& c : SchemaRegistry::instance().table(kReceiptTable)->columns)
        columns << c.name;
    return columns;
}

const QStringList& keys()
{
    static const QStringList k{QStringLiteral("CLIENT_RECORD_ID"), kRecordId};
    return k;
}

} // namespace

// Reads the setting at each call, so a changed number of decimals counts from the next post on.
NumberRounding receiptAmountRounding()
{
    NumberRounding r;
    DecimalSetting(QStringLiteral("产品销售单据"), r.decimals, r.mode);
    return r;
}

double roundedReceiptAmount(double amount, const NumberRounding& rounding)
{
    return RoundByMode(rounding.decimals, rounding.mode, amount).toDouble();
}

// Adds or overwrites captions but removes none: a column that drops out of the definitions keeps
// its last caption until the program ends.
void publishReceiptCaptions(DataSet& definitions)
{
    for (const fielddefs::FieldDefinition& d : fielddefs::definitionsOf(definitions))
        gReceiptCaptions[d.fieldName] = d.displayName;
}

// User and work date are copied in as they are now, so an array kept over midnight or a change of
// user is stale. The insert handler in install therefore builds it again for each new receipt.
TInsertDataArray receiptInsertRules(bool autoNumber)
{
    TInsertDataArray rules{{kRecordId, QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"), {}},
                           bills::constant("CREATE_NAME", gCurrentUserName),
                           bills::constant("CREATE_DATE", gWorkDate),
                           bills::constant("SELL_PAY_DATE", gWorkDate),
                           bills::constant("STATUS", kUnverified)};
    // Without numbering there is no rule for SELL_PAY_ID, and the field stays free for typing.
    if (autoNumber)
        rules.push_back({kNumber, gReceiptCaptions.value(kNumber), {}, 10, {}, {}, QStringLiteral("Y"), {}});
    return rules;
}

TCheckDataArray receiptChecks(bool autoNumber, const QString& fallbackCaption)
{
    TCheckDataArray checks{bills::check({{"CLIENT_RECORD_ID", "C"}}, QStringLiteral("QZ_CLIENT_TABLE"),
                                        "没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称", false)};
    if (autoNumber) {
        // With no caption published and the fallback "收款编号" the message reads "收款编号重复"; a
        // published caption replaces the fallback.
        const QString caption = gReceiptCaptions.value(kNumber);
        TCheckData number = bills::check({{"SELL_PAY_ID", "C"}}, kReceiptTable, "", true);
        number.Message = (caption.isEmpty() ? fallbackCaption : caption) + QStringLiteral("重复");
        number.CheckAlways = true;
        checks.push_back(number);
    }
    TCheckData id = bills::check({{"SELL_PAY_RECORD_ID", "C"}}, kReceiptTable, "纪录编号重复", true);
    id.CheckAlways = true;
    checks.push_back(id);
    return checks;
}

UpdateSql receiptUpdate()
{
    const QStringList columns = receiptColumns();
    return bills::writer(kReceiptTable, columns, keys(), columns);
}

// An approval writes through this one, so it leaves amount, dates and texts as they are stored.
UpdateSql receiptStatusUpdate()
{
    return bills::writer(kReceiptTable,
                         {QStringLiteral("CLIENT_RECORD_ID"), kRecordId, QStringLiteral("STATUS"), QStringLiteral("VERIFY_NAME"),
                          QStringLiteral("VERIFY_DATE")},
                         keys());
}

// The query is given the addresses of this object's members, so the object must stay in place and
// live as long as the query uses them. Call it once per query and before the first opening: the
// handlers are chained, and a second call would add them again.
void ReceiptRules::install(TQZQuery& receipts, bool numbering, const QString& fallbackCaption)
{
    bills::requireUnopened(receipts, "receipt rules");
    autoNumber = numbering;
    whole = receiptUpdate();
    status = receiptStatusUpdate();
    inserts = receiptInsertRules(autoNumber);
    edits = EditStamps();
    checks = receiptChecks(autoNumber, fallbackCaption);
    receipts.SetTableName(kReceiptTable);
    receipts.setCachedUpdates(true);
    receipts.setUpdateObject(&whole);
    receipts.ActiveStatus = true;
    receipts.SetStatusEditValue(kUnverified);
    receipts.SetInsertData(&inserts);
    receipts.SetEditData(&edits);
    receipts.SetCheckData(&checks);
    receipts.TypedNumbers = {kNumber};
    // Whatever arrays the query holds (an editor may put its own on it) are
    // taken anew at each add and edit. The checks a generated value would
    // fail are left to the save, which draws the value again; a typed number
    // is refused at once.
    auto generated = [&receipts, numbering](bool adding) {
        // TriggerField picks the checks to adjust: the record id's in both modes, the receipt
        // number's only with numbering. The client check is left as it is.
        if (TCheckDataArray* a = receipts.CheckData())
            for (TCheckData& c : *a)
                if (c.TriggerField == kRecordId || (numbering && c.TriggerField == kNumber))
                    bills::checkNumber(c, {}, adding);
    };
    // The work date is refreshed first because the rules and YearMonth are built from it. The
    // array is overwritten in place, so the query's pointer to it stays good. `numbering` is a
    // copy: changing the member autoNumber later does not reach these handlers.
    bills::chain(receipts.BeforeInsert, [&receipts, numbering, generated](DataSet&) {
        RefreshWorkDate();
        if (TInsertDataArray* a = receipts.InsertData())
            *a = receiptInsertRules(numbering);
        receipts.YearMonth = bills::yearMonthOf(gWorkDate);
        generated(true);
    });
    bills::chain(receipts.BeforeEdit, [&receipts, generated](DataSet&) {
        RefreshWorkDate();
        if (TEditDataArray* a = receipts.EditData())
            *a = EditStamps();
        generated(false);
    });
    bills::chain(receipts.BeforePost, [](DataSet& d) {
        Field* amount = d.fieldByName(QStringLiteral("SELL_PAY_MONEY"));
        // An amount the user did not touch is left alone, so editing a note on an old receipt does
        // not round its money by today's setting.
        if (amount->isNull() || !d.fieldChanged(*amount))
            return;
        const double rounded = roundedReceiptAmount(amount->asFloat(), receiptAmountRounding());
        // Written back only when rounding changes it: with two decimals 100.5 stays 100.5 and the
        // field is not set again.
        if (rounded != amount->asFloat())
            amount->setAsFloat(rounded);
    });
    // Inside the save's transaction: the receipt's order, its row held until
    // the save ends, so that no desk deletes it meanwhile (a status write
    // leaves that to its posting).
    bills::chain(receipts.BeforePost, [&receipts](DataSet& d) {
        if (receipts.VerifyMode)
            return;
        Database& db = receipts.database();
        if (orders::LockedOrderStatus(db, d.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString()).isNull()) {
            // The message is put off until the transaction is over, so that no row stays locked
            // while it waits for the user. Abort then ends the post.
            db.afterTransaction([] { ShowPrompt(kRecordGone); });
            Abort();
        }
    });
    // Inside the delete's transaction: the refusal, then the receipt's documents.
    bills::chain(receipts.BeforeDelete, [&receipts](DataSet& d) {
        // The id is read here while the row is still current. An error in the document delete
        // leaves this handler as an exception and stops the delete.
        DeleteReceiptDependents(receipts.database(), d.fieldByName(kRecordId)->asString());
    });
}

} // namespace qz::receipts
