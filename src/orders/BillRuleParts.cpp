// The parts of the bills' rule sets.
#include "BillRuleParts.h"

#include "QZErrors.h"
#include "QZFun.h"
#include "QZTreeConditions.h"
#include "QZLogonState.h"
#include "TQZQuery.h"

#include <QHash>

namespace qz::bills {

// The first of `fields` is both the column selected and the trigger, so the list must hold at
// least one. SqlPrefix stops after WHERE, ready for the field conditions: CLIENT_ID and
// CLIENT_NAME over QZ_CLIENT_TABLE give "SELECT CLIENT_ID FROM QZ_CLIENT_TABLE WHERE ".
TCheckData check(std::initializer_list<Compared> fields, const QString& table, const char* message, bool failWhenFound)
{
    TCheckData c;
    size_t i = 0;
    for (const Compared& f : fields)
        c.Fields[i++] = {QString::fromLatin1(f.field), QString::fromLatin1(f.field), {}, {}, QString::fromLatin1(f.type)};
    c.TriggerField = c.Fields[0].FieldName;
    c.SqlPrefix = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(c.Fields[0].ColumnName, table);
    c.Message = QString::fromUtf8(message);
    c.FailWhenFound = failWhenFound;
    return c;
}

TInsertData constant(const char* field, const QString& value)
{
    return {QString::fromLatin1(field), {}, {}, 0, value, {}, QStringLiteral("A"), {}};
}

// Keys compare with :OLD_ parameters, so a row is still found when a key column is itself changed.
// Columns {STATUS} and keys {ID} on table T give UPDATE T SET, STATUS = :STATUS, WHERE ID =
// :OLD_ID. `keys` must not be empty, or the condition ends at a bare WHERE.
UpdateSql writer(const QString& table, const QStringList& columns, const QStringList& keys, const QStringList& inserted)
{
    QStringList sets, where, values;
    for (const QString& c : columns)
        sets << QStringLiteral("  ") + c + QStringLiteral(" = :") + c;
    for (const QString& k : keys)
        where << k + QStringLiteral(" = :OLD_") + k;
    for (const QString& c : inserted)
        values << QLatin1Char(':') + c;
    const QString condition = QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
    UpdateSql u;
    u.modifySql = {QStringLiteral("UPDATE ") + table + QStringLiteral(" SET"), sets.join(QStringLiteral(",\n")), condition};
    if (!inserted.isEmpty()) {
        u.insertSql = {QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + inserted.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
        u.deleteSql = {QStringLiteral("DELETE FROM ") + table, condition};
    }
    return u;
}

void chain(DataSet::Event& event, std::function<void(DataSet&)> mine)
{
    // The earlier handler moves into the new one, so repeated calls nest and run in the order they
    // were chained. An exception from an earlier handler, such as a refused post, keeps `mine`
    // from running.
    event = [before = std::move(event), mine = std::move(mine)](DataSet& d) {
        if (before)
            before(d);
        mine(d);
    };
}

void requireUnopened(const TQZQuery& q, const char* what)
{
    if (q.HandlersHooked())
        throw Error(QStringLiteral("%1: %2 are installed before the query opens").arg(q.objectName(), QString::fromLatin1(what)));
}

void checkNumber(TCheckData& c, const QString& extraCondition, bool generated)
{
    c.KeepOnDuplicate = !generated;
    // "1 = 0" lets the query find no row, so a check that fails on a found row cannot fire for a
    // generated number. The condition is assigned on each call, so a later call for a typed number
    // restores the real one.
    c.ExtraCondition = generated ? extraCondition + QStringLiteral(" AND 1 = 0") : extraCondition;
}

// User name and work date are copied into the rules when this runs, so an array built earlier goes
// on giving the old values; the rules must be built again before an insert that is to carry the
// current ones.
TInsertDataArray headerInsertRules(const HeaderColumns& c, const QString& numberCaption, bool autoNumber)
{
    TInsertDataArray rules{{c.recordId, QStringLiteral("纪录编号"), {}, 12, {}, {}, QStringLiteral("T"), QStringLiteral("B")},
                           constant("STATUS", QStringLiteral("未审核")),
                           constant("CREATE_NAME", gCurrentUserName),
                           constant("CREATE_DATE", gWorkDate),
                           {c.date, {}, {}, 0, gWorkDate, {}, QStringLiteral("A"), {}}};
    if (autoNumber)
        rules.push_back({c.number, numberCaption, {}, 11, {}, {}, QStringLiteral("Y"), {}});
    else
        rules.push_back({c.number, {}, {}, 0, QStringLiteral("  "), {}, QStringLiteral("A"), {}});
    return rules;
}

// The order of the returned checks is fixed: installHeaderRules switches the number check at index
// 0 and the record id check at index 2.
TCheckDataArray headerChecks(const HeaderColumns& c)
{
    TCheckData number;
    size_t i = 0;
    for (const QString& f : QStringList{c.number} + c.numberScope)
        number.Fields[i++] = {f, f, {}, {}, QStringLiteral("C")};
    number.TriggerField = c.number;
    number.SqlPrefix = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(c.number, c.table);
    number.Message = QStringLiteral("单据编号重复");
    number.FailWhenFound = true;
    // Rows whose number trims to nothing are left out, so several headers may wait with two blanks
    // as their number.
    number.ExtraCondition = c.notBlank();
    TCheckData client = check({{"CLIENT_ID", "C"}, {"CLIENT_NAME", "C"}}, QStringLiteral("QZ_CLIENT_TABLE"),
                              "没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称", false);
    // Selects the client's record id instead of CLIENT_ID, because that is the value FillFields
    // copies to the header.
    client.SqlPrefix = QStringLiteral("SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE WHERE ");
    client.SkipWhenEmpty = true;
    client.FillFields = QStringLiteral("CLIENT_RECORD_ID");
    TCheckData id;
    id.Fields[0] = {c.recordId, c.recordId, {}, {}, QStringLiteral("C")};
    id.TriggerField = c.recordId;
    id.SqlPrefix = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(c.recordId, c.table);
    id.Message = QStringLiteral("纪录编号重复");
    id.FailWhenFound = true;
    id.CheckAlways = true;
    return {number, client, id};
}

namespace {
const QString kNoClient = QStringLiteral("G001");
} // namespace

// The handlers keep a reference to `rules`, so it must outlive them; `shape` is copied. The caller
// fills rules.checks before the first insert or edit, since the handlers index it at 0 and 2.
void installHeaderRules(TQZQuery& header, HeaderRules& rules, const HeaderShape& shape, bool autoNumber)
{
    requireUnopened(header, shape.what);
    const QString unverified = QStringLiteral("未审核");
    rules.inserts = shape.insertRules(autoNumber);
    rules.edits = EditStamps();
    header.SetTableName(shape.columns.table);
    header.setCachedUpdates(true);
    header.setUpdateObject(&rules.whole);
    header.ActiveStatus = true;
    if (!header.StatusEditValues() || !header.StatusEditValues()->contains(unverified))
        header.SetStatusEditValue(unverified);
    header.SetInsertData(&rules.inserts);
    header.SetEditData(&rules.edits);
    header.SetCheckData(&rules.checks);
    if (!header.TypedNumbers.contains(shape.columns.number))
        header.TypedNumbers << shape.columns.number;
    // The work date is refreshed first because YearMonth and the dates in the insert rules are
    // taken from it. A new record's id is generated, so its check is off here whatever
    // `autoNumber` says.
    chain(header.BeforeInsert, [&rules, &header, shape, autoNumber](DataSet&) {
        RefreshWorkDate();
        rules.inserts = shape.insertRules(autoNumber);
        header.YearMonth = yearMonthOf(gWorkDate);
        checkNumber(rules.checks[0], shape.columns.notBlank(), autoNumber);
        checkNumber(rules.checks[2], {}, true);
    });
    // An insert may have left both checks switched off; an edit turns them back on.
    chain(header.BeforeEdit, [&rules, shape](DataSet&) {
        RefreshWorkDate();
        rules.edits = EditStamps();
        checkNumber(rules.checks[0], shape.columns.notBlank(), false);
        checkNumber(rules.checks[2], {}, false);
    });
    // A header without a client stands under the root id; as a changed
    // column it is held to what was read, so it never covers another desk's client.
    chain(header.BeforePost, [](DataSet& d) {
        if (Field* client = d.findField(QStringLiteral("CLIENT_RECORD_ID")); client && client->asString().trimmed().isEmpty())
            client->setAsString(kNoClient);
    });
}

bool namesNoClient(const QString& clientRecordId)
{
    const QString id = clientRecordId.trimmed();
    return id.isEmpty() || id == kNoClient;
}

namespace {

bool blank(const DataSet& d, const QString& column) { return d.fieldByName(column)->asString().trimmed().isEmpty(); }

} // namespace

// Whitespace counts as empty, so the two blanks of an untyped number are refused. The client is
// refused on an empty name or on an id that names none, also after BeforePost has stored "G001".
Refusal headerRefusal(const DataSet& header, const QString& numberColumn, const QString& numberCaption)
{
    if (blank(header, numberColumn))
        return {numberColumn, QStringLiteral("必须输入") + numberCaption};
    const QString client = QStringLiteral("CLIENT_NAME");
    if (blank(header, client) || namesNoClient(header.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->asString()))
        return {client, QStringLiteral("必须有") + gClientCaptions.value(client, QStringLiteral("客户名称"))
                            + QStringLiteral(",请从弹出的窗口里选择一个客户")};
    return {};
}

// A caption set for the column wins over the built-in one; a column found in neither leaves the
// caption empty.
Refusal productNeeded(const QString& column, const QString& what)
{
    static const QHash<QString, QString> fallbacks{{QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("产品编号")},
                                                   {QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("产品名称")}};
    return {column, QStringLiteral("必须有") + gProductCaptions.value(column, fallbacks.value(column))
                        + QStringLiteral(",请从弹出的窗口里选择") + what};
}

Refusal productRefusal(const DataSet& line, const QStringList& columns, const QString& what)
{
    for (const QString& column : columns)
        if (blank(line, column))
            return productNeeded(column, what);
    return {};
}

Refusal unitRefusal(const DataSet& line)
{
    const QString unit = QStringLiteral("ENDPRODUCT_UNIT");
    if (blank(line, unit))
        return {unit, QStringLiteral("必须从弹出的窗口里选择产品,不然没有产品单位")};
    return {};
}

void refuseOnPost(TQZQuery& q, std::function<Refusal(const DataSet&)> refusal)
{
    chain(q.BeforePost, [&q, refusal = std::move(refusal)](DataSet& d) {
        if (q.VerifyMode)
            return;
        if (const Refusal r = refusal(d)) {
            // The text is copied since `r` is gone when the transaction ends. Waiting until then
            // keeps the prompt from holding the transaction open while the clerk reads it.
            q.database().afterTransaction([message = r.message] { ShowPrompt(message); });
            Abort();
        }
    });
}

// "2024-03-15" gives "202403": the first four characters, then two from position 5, past the dash.
QString yearMonthOf(const QString& workDate) { return workDate.left(4) + workDate.mid(5, 2); }

} // namespace qz::bills
