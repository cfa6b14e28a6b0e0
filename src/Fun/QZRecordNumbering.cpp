/*
 * Fills the generated fields of a new record by the rules of a TInsertDataArray: a time stamp for
 * kind T, the highest stored number under a head plus one for kinds C, Y, M and D. beginRecord
 * reads ahead what the rules need in one statement, fill writes the values and notes them in
 * given_, and claim, during the save, takes the table's numbering lock and renews numbers that
 * were taken meanwhile. remember keeps stored numbers so that the next add can count on without a
 * read. Rules are known by their index throughout, so the noted state holds for the current rule
 * array only.
 */
#include "QZRecordNumbering.h"

#include "QZClock.h"
#include "QZDialect.h"
#include "QZFun.h"

#include <QDate>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qz {

// ====================================================================== bound statements

QString BoundSql::key() const
{
    // The text followed by one line for each parameter: "SELECT 1" with ID 7 gives "SELECT 1", a
    // line break and "ID=7".
    QString k = text;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        k += QLatin1Char('\n') + it.key() + QLatin1Char('=') + it.value().toString();
    return k;
}

bool BoundSql::sameAs(const BoundSql& other) const
{
    if (text != other.text || params.size() != other.params.size())
        return false;
    // Both maps are walked side by side, which works because they are sorted by name and were
    // found equal in size. Values are compared as text, so the number 7 and the string "7" count
    // as the same.
    for (auto a = params.constBegin(), b = other.params.constBegin(); a != params.constEnd(); ++a, ++b)
        if (a.key() != b.key() || a.value().toString() != b.value().toString())
            return false;
    return true;
}

// Names are stored in upper case, so the contains checks and the "QZ" test in ownNames work
// whatever case the rule used. A name already present takes the new value.
void addParams(Params& into, const QVariantMap& from)
{
    for (auto it = from.constBegin(); it != from.constEnd(); ++it)
        into.insert(it.key().toUpper(), it.value());
}

// ====================================================================== what it numbers

RecordNumbering::RecordNumbering(QString connection, QString table, const TInsertDataArray* rules)
    : connection_(std::move(connection)), table_(std::move(table)), rules_(rules)
{
}

Database& RecordNumbering::database() const { return Database::get(connection_); }

void RecordNumbering::setTable(const QString& name)
{
    facts_.reset();
    // The plan of a time ID holds field and prefix but no table, so a number remembered for the
    // old table could pass for one of the new table if it stayed.
    lastStored_.clear();
    table_ = name;
}

void RecordNumbering::setRules(const TInsertDataArray* rules)
{
    // Only the pointer is kept, so the array must outlive its use here. The remembered numbers are
    // filed by index in the old array and would belong to other rules.
    rules_ = rules;
    lastStored_.clear();
}

const TableInfo& RecordNumbering::tableFacts()
{
    // Read once, at first need, and kept until setTable drops it.
    if (!facts_)
        facts_ = database().tableInfo(table_.trimmed());
    return *facts_;
}

QString RecordNumbering::sqlValue(const BoundSql& s) const { return SqlValue(connection_, s.text, s.params); }

// T is a time stamp and C a plain counter. Y, M and D are counters that begin again with each
// year, month or day, because planCounter puts that date into the head.
bool RecordNumbering::isGenerated(const TInsertData& rule)
{
    const QString kind = rule.Kind.trimmed().toUpper();
    return kind == QLatin1String("T") || kind == QLatin1String("C") || kind == QLatin1String("Y") || kind == QLatin1String("M")
           || kind == QLatin1String("D");
}

bool RecordNumbering::hasGeneratedNumbers() const
{
    // The null test comes first; beginRecord depends on it before it goes through the rules.
    return rules_ && !table_.trimmed().isEmpty()
           && std::any_of(rules_->begin(), rules_->end(), [](const TInsertData& r) { return isGenerated(r); });
}

// True only while a record being inserted still has the very text that fill wrote. Once the user
// has typed over the number it is theirs, and claim neither checks it as generated nor renews it.
bool RecordNumbering::holdsGiven(const DataSet& record, const QString& fieldName) const
{
    const Field* f = record.findField(fieldName);
    const auto it = given_.constFind(fieldName.toUpper());
    return f && record.state() == DataSetState::Insert && it != given_.constEnd() && f->asString() == *it;
}

// ====================================================================== an add

RecordNumbering::Refusal RecordNumbering::fill(DataSet& record, int index, bool renumbering)
{
    // Neither rules_ nor index is checked here; the caller must have set rules and pass a valid
    // position.
    const TInsertData& rule = (*rules_)[size_t(index)];
    const QString kind = rule.Kind.trimmed().toUpper();
    if (kind == QLatin1String("T")) {
        // A probe read with the others at the add answers for its own candidate.
        QString id;
        // The candidate is used only when its probe was read and found no row. After a hit,
        // without a probe, or when renumbering, nextTimeId looks for a free one.
        if (!renumbering && candidates_.contains(index) && prefetched_.contains(index) && !prefetched_.value(index).toBool())
            id = candidates_.value(index);
        else
            id = nextTimeId(rule);
        Field* f = record.fieldByName(rule.FieldName);
        f->setAsString(id);
        // Notes what the field reads back and not id itself, so that holdsGiven still matches if
        // the field changes the text on storing it.
        given_.insert(rule.FieldName.toUpper(), f->asString());
        return Refusal::None;
    }
    return fillCounter(record, index, kind, renumbering);
}

namespace {
// "yymmddhhnnss" of a local time in seconds from 1970.
QString timeStamp(qint64 local)
{
    // Rounds down for times before 1970 as well: -1 gives (-1 - 86399) / 86400 = -1, and the line
    // below then gives second 86399 of the day before. Plain division would give day 0 and a
    // negative second.
    const qint64 day = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const int second = int(local - day * 86400);
    // Day 0 is 1 January 1970. 90061 seconds are day 1 and 3661 seconds, so the text is
    // "700102010101".
    const QDate date = QDate::fromJulianDay(2440588 + day);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", std::abs(date.year() % 100), date.month(), date.day(),
                                second / 3600, second / 60 % 60, second % 60);
    return QString::fromLatin1(text, std::clamp(n, 0, 12));
}
} // namespace

QString RecordNumbering::timeIdCandidate(const TInsertData& rule)
{
    // Shared by all objects of the process, with an entry for each table, field and prefix, so two
    // windows that number the same table do not get the same stamp.
    static QHash<QString, qint64> lastIssued;
    const QString key = table_.toUpper() % QLatin1Char('|') % rule.FieldName.toUpper() % QLatin1Char('|') % rule.Prefix;
    qint64 t = currentLocalSeconds();
    // A second already issued moves on by one: three calls within second 100 give 100, 101 and
    // 102. The same step keeps the stamps rising when the clock is set back.
    const auto last = lastIssued.constFind(key);
    if (last != lastIssued.constEnd() && *last >= t)
        t = *last + 1;
    lastIssued.insert(key, t);
    return rule.Prefix + timeStamp(t);
}

// prefix + "yymmddhhnnss", never one that exists or that this process issued:
// a taken second moves on to the next free one.
QString RecordNumbering::nextTimeId(const TInsertData& rule)
{
    QString id = timeIdCandidate(rule);
    const QString table = table_.trimmed();
    // Without a table, or with a field that is not one of its columns, there is nothing to look
    // in; the candidate is then unique only within this process.
    if (table.isEmpty() || !tableFacts().columns.contains(rule.FieldName, Qt::CaseInsensitive))
        return id;
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :ID LIMIT 1").arg(table, rule.FieldName);
    // Every call of timeIdCandidate raises the last issued second, so each round tries a later
    // stamp and not the same one again.
    for (int guard = 0; guard < 1000000 && !database().scalar(sql, {{QStringLiteral("ID"), id}}).isNull(); ++guard)
        id = timeIdCandidate(rule);
    return id;
}

namespace {
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The text with the parameter :FROM (the whole name) written :TO.
QString renamedParameter(const QString& text, const QString& from, const QString& to)
{
    const QString mark = QLatin1Char(':') + from;
    QString out;
    out.reserve(text.size() + 8);
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(mark, 0, Qt::CaseInsensitive); at >= 0; at = text.indexOf(mark, done, Qt::CaseInsensitive)) {
        const qsizetype end = at + mark.size();
        // Only the full name counts: renaming ID to ID_2 in "A = :ID AND B = :ID2" changes the
        // first place and leaves the second, where a "2" follows.
        const bool whole = (end >= text.size() || !isNameChar(text.at(end))) && (at == 0 || !isNameChar(text.at(at - 1)));
        out += QStringView(text).mid(done, at - done);
        if (whole)
            out += QLatin1Char(':') + to;
        else
            out += QStringView(text).mid(at, end - at);
        // The search goes on in the original text behind this match, so a new name that contains
        // the old one, as ID_2 does, is not replaced a second time.
        done = end;
    }
    out += QStringView(text).mid(done);
    return out;
}
} // namespace

BoundSql RecordNumbering::ownNames(const BoundSql& s, int n)
{
    // The component's own parameters (QZ...) get a number, so that several
    // statements can stand in one.
    BoundSql out{s.text, {}};
    // With n = 3, :QZLOW becomes :QZLOW_3. Parameters of the rule's own condition keep their
    // names, so two parts can still clash on those; callers have to test for it afterwards.
    const QString suffix = QStringLiteral("_%1").arg(n);
    for (auto it = s.params.constBegin(); it != s.params.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1String("QZ"))) {
            out.params.insert(it.key(), it.value());
            continue;
        }
        out.text = renamedParameter(out.text, it.key(), it.key() + suffix);
        out.params.insert(it.key() + suffix, it.value());
    }
    return out;
}

void RecordNumbering::beginRecord(const DataSet& record)
{
    // Emptied before any return, so that values of the previous record are not taken for this
    // one's even when nothing is numbered now.
    given_.clear();
    prefetched_.clear();
    candidates_.clear();
    const QString table = table_.trimmed();
    if (table.isEmpty() || !hasGeneratedNumbers())
        return;
    const QStringList& columns = tableFacts().columns;
    QStringList items;
    Params params;
    QList<int> order;
    for (int i = 0; i < int(rules_->size()); ++i) {
        const TInsertData& rule = (*rules_)[size_t(i)];
        const QString kind = rule.Kind.trimmed().toUpper();
        if (!isGenerated(rule) || !record.findField(rule.FieldName))
            continue;
        if (const auto last = lastStored_.constFind(i); last != lastStored_.constEnd()) {
            // The remembered number counts only while the plan is the same. A new month or another
            // owner in the condition changes the text or the parameters, and the maximum is read
            // afresh.
            if (const BoundSql plan = storedNumberPlan(i); !plan.isEmpty() && plan.sameAs(last->plan)) {
                // Counted on from the last new record: the claim in the save checks it.
                if (kind == QLatin1String("T")) {
                    candidates_.insert(i, timeIdCandidate(rule));
                    // False stands for "no row found", which lets fill take the candidate without
                    // asking the database.
                    prefetched_.insert(i, QVariant(false));
                } else {
                    // The remembered value is the whole field text, as MAX would give it for the
                    // column; fillCounter cuts off the head in both cases.
                    prefetched_.insert(i, QVariant(last->value));
                }
                continue;
            }
        }
        BoundSql part;
        if (kind == QLatin1String("T")) {
            if (!columns.contains(rule.FieldName, Qt::CaseInsensitive))
                continue;
            candidates_.insert(i, timeIdCandidate(rule));
            part.text = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :QZID LIMIT 1").arg(table, rule.FieldName);
            part.params.insert(QStringLiteral("QZID"), candidates_.value(i));
        } else {
            CounterPlan plan;
            if (counterPlan(rule, kind, plan) != CounterPlan::None || (plan.unbounded && !plan.numeric))
                continue; // told or read on its own when the rule runs
            part = plan.largest;
        }
        // Each part's own names, so that the parts share one statement.
        if (std::any_of(part.params.constKeyValueBegin(), part.params.constKeyValueEnd(),
                        [&](const auto& kv) { return params.contains(kv.first); }))
            part = ownNames(part, i);
        bool clashes = false;
        for (auto it = part.params.constBegin(); it != part.params.constEnd(); ++it)
            clashes = clashes || (params.contains(it.key()) && params.value(it.key()) != it.value());
        // Two rules whose conditions give one name different values cannot share a statement, as
        // one value would overwrite the other. This rule is left out and asks on its own in fill.
        if (clashes) {
            candidates_.remove(i);
            continue;
        }
        addParams(params, part.params);
        // Each part is a subquery that yields one column. order notes which rule the column
        // belongs to, since rules that were skipped leave gaps in the numbering.
        items.append(QLatin1Char('(') + part.text + QLatin1Char(')'));
        order.append(i);
    }
    if (items.isEmpty())
        return;
    const QVariantList row = database().firstRow(QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")), params);
    for (int k = 0; k < order.size(); ++k) {
        const QVariant v = row.value(k);
        const bool time = candidates_.contains(order.at(k));
        // What is stored depends on the kind: whether a row was found for a time ID, the maximum
        // as text for a counter. A NULL maximum becomes an empty text, which later counts as 0.
        prefetched_.insert(order.at(k), time ? QVariant(!Dialect::isNullValue(v)) : QVariant(v.toString()));
    }
}

void RecordNumbering::endRecord()
{
    // given_ stays, because holdsGiven compares with it during claim.
    prefetched_.clear();
    candidates_.clear();
}

// ====================================================================== remembered numbers

BoundSql RecordNumbering::storedNumberPlan(int index)
{
    // The plan says what a number was counted within, so that a later add can tell whether it may
    // go on from it. An empty plan means that the number must not be counted on from.
    const TInsertData& rule = (*rules_)[size_t(index)];
    const QString kind = rule.Kind.trimmed().toUpper();
    BoundSql plan;
    if (kind == QLatin1String("T")) {
        // A key for comparison only, never run as a statement.
        if (tableFacts().columns.contains(rule.FieldName, Qt::CaseInsensitive))
            plan.text = QStringLiteral("T ") % rule.FieldName.toUpper() % QLatin1Char(' ') % rule.Prefix;
        return plan;
    }
    CounterPlan counter;
    // The same test as in beginRecord: a counter that is refused, or one without a width that has
    // to read its values as text, is not remembered.
    if (counterPlan(rule, kind, counter) == CounterPlan::None && (!counter.unbounded || counter.numeric))
        plan = counter.largest;
    return plan;
}

void RecordNumbering::remember(const StoredNumbers& taken)
{
    // A save inside a caller's transaction may yet be undone with it.
    if (database().transactionDepth() > 0) {
        // Older entries go too, as they may lie below what this save has stored.
        lastStored_.clear();
        return;
    }
    // Rules that took no number in this save keep their earlier entry.
    for (auto it = taken.constBegin(); it != taken.constEnd(); ++it)
        lastStored_.insert(it.key(), it.value());
}

// Reads the numbers as they stand after claim, including renewed ones, since fill updated given_
// with them. The field is looked up without a null test because holdsGiven has already found it.
RecordNumbering::StoredNumbers RecordNumbering::claimed(const DataSet& record)
{
    StoredNumbers taken;
    for (int i : claimed_) {
        const TInsertData& rule = (*rules_)[size_t(i)];
        const BoundSql plan = storedNumberPlan(i);
        if (!plan.isEmpty() && holdsGiven(record, rule.FieldName))
            taken.insert(i, {plan, record.findField(rule.FieldName)->asString()});
    }
    return taken;
}

// ====================================================================== probes

bool RecordNumbering::probeItems(const std::vector<BoundSql>& probes, QStringList& texts, Params& params)
{
    // One statement: a name two probes give different values is numbered for each.
    bool together = true;
    for (size_t k = 0; k < probes.size(); ++k) {
        BoundSql p = probes[k];
        const bool clash = std::any_of(p.params.constKeyValueBegin(), p.params.constKeyValueEnd(), [&](const auto& kv) {
            return params.contains(kv.first) && params.value(kv.first) != kv.second;
        });
        // Renames only the QZ parameters. When a clash remains on a name of the caller's, the
        // result is false, and texts and params must not be run together.
        if (clash)
            p = ownNames(p, int(k));
        texts.append(p.text);
        for (auto it = p.params.constBegin(); it != p.params.constEnd(); ++it) {
            if (params.contains(it.key()) && params.value(it.key()) != it.value())
                together = false;
            params.insert(it.key(), it.value());
        }
    }
    return together;
}

std::vector<bool> RecordNumbering::rowsExist(const std::vector<BoundSql>& probes)
{
    // found[k] always answers probes[k], whichever of the two ways below is taken; claim relies on
    // these positions.
    std::vector<bool> found(probes.size(), false);
    if (probes.empty())
        return found;
    QStringList texts;
    Params params;
    if (probeItems(probes, texts, params)) {
        const QVariantList row = ask({texts, params});
        for (size_t k = 0; k < probes.size(); ++k)
            found[k] = row.value(int(k)).toLongLong() != 0;
        return found;
    }
    // One statement for each probe with its own parameters, so equal names with different values
    // do no harm.
    for (size_t k = 0; k < probes.size(); ++k)
        found[k] = !database().scalar(QStringLiteral("SELECT 1 WHERE EXISTS (") + probes[k].text + QLatin1Char(')'), probes[k].params).isNull();
    return found;
}

QVariantList RecordNumbering::ask(const Pending& probes)
{
    // EXISTS inside CASE gives a 1 or 0 column for every probe, so a probe without rows keeps its
    // place in the row. There must be at least one probe, or the SELECT has no columns.
    QString text = QStringLiteral("SELECT ");
    for (qsizetype k = 0; k < probes.texts.size(); ++k)
        text += QLatin1String(k > 0 ? ", " : "") % QStringLiteral("CASE WHEN EXISTS (") % probes.texts.at(k)
                % QStringLiteral(") THEN 1 ELSE 0 END");
    return database().firstRow(text, probes.params);
}

// Tells that some probe found a row but not which one.
bool RecordNumbering::findsAny(const Pending& probes)
{
    const QVariantList row = ask(probes);
    return std::any_of(row.begin(), row.end(), [](const QVariant& v) { return v.toLongLong() != 0; });
}

// ====================================================================== the save's claim

RecordNumbering::ClaimResult RecordNumbering::claim(DataSet& record, const Claim& how)
{
    // Desks numbering this table wait here for each other, so the highest
    // number read below is still free when this transaction commits.
    database().lockNumbering(table_.trimmed());
    claimed_.clear();
    ClaimResult result;
    const QStringList& columns = tableFacts().columns;
    // For each generated number still as its rule gave it: taken as the rule
    // counts (a counter within its own condition), or found by a uniqueness
    // check left to the save.
    struct Taking {
        int rule;
        std::vector<size_t> checks; // of how.checks
    };
    std::vector<Taking> takings;
    // The rule's own probe comes first, then its checks in the order of c.checks. The offsets used
    // further down depend on this layout.
    auto probesOf = [&](const Taking& c) {
        const TInsertData& rule = (*rules_)[size_t(c.rule)];
        std::vector<BoundSql> probes;
        BoundSql own;
        const QString kind = rule.Kind.trimmed().toUpper();
        CounterPlan plan;
        const bool counted = kind != QLatin1String("T") && counterPlan(rule, kind, plan) == CounterPlan::None
                             && (!plan.unbounded || plan.numeric);
        // A counter's number is still its next one only while no value of its
        // form at or above it is stored: another desk may have saved beyond it.
        // Built by concatenation: this runs for every save.
        const QString n = QString::number(c.rule);
        own.text = QStringLiteral("SELECT 1 FROM ") % table_ % QStringLiteral(" WHERE ") % rule.FieldName
                   % (counted ? QStringLiteral(" >= :QZTAKEN") : QStringLiteral(" = :QZTAKEN")) % n;
        // Read from the record at each call, so a call after renumbering tests the new number.
        own.params.insert(QStringLiteral("QZTAKEN") % n, record.findField(rule.FieldName)->asString());
        // Keeps the test inside the head: for "A007" with three digits it looks from "A007" to
        // "A999". Without the upper end a stored "B001" would sort above it and count as a clash.
        if (counted && !plan.unbounded) {
            own.text += QStringLiteral(" AND ") % rule.FieldName % QStringLiteral(" <= :QZTOP") % n;
            own.params.insert(QStringLiteral("QZTOP") % n, plan.head + QString(plan.digits, QLatin1Char('9')));
        }
        // The number has to be free only within the rule's condition; the same number under
        // another owner is no clash.
        if (kind != QLatin1String("T") && !rule.Where.trimmed().isEmpty()) {
            own.text += QStringLiteral(" AND (") + rule.Where + QLatin1Char(')');
            addParams(own.params, rule.WhereParams);
        }
        probes.push_back(own);
        for (size_t check : c.checks)
            probes.push_back(how.checks[check].statement());
        return probes;
    };
    std::vector<BoundSql> probes;
    for (int i = 0; i < int(rules_->size()); ++i) {
        const TInsertData& rule = (*rules_)[size_t(i)];
        if (!isGenerated(rule) || !columns.contains(rule.FieldName, Qt::CaseInsensitive) || !holdsGiven(record, rule.FieldName))
            continue;
        // Fields in toldFields are neither probed for their number nor renewed. Checks on them
        // fall to the group without a rule below.
        if (how.toldFields.contains(rule.FieldName, Qt::CaseInsensitive))
            continue;
        Taking c{i, {}};
        // Noted for claimed(), which later reports these numbers to be remembered.
        claimed_.push_back(i);
        for (size_t check = 0; check < how.checks.size(); ++check)
            if (how.checks[check].field.compare(rule.FieldName, Qt::CaseInsensitive) == 0)
                c.checks.push_back(check);
        // The probes of all rules lie one after another in the order of takings, and the checks
        // without a rule follow at the end.
        for (const BoundSql& p : probesOf(c))
            probes.push_back(p);
        takings.push_back(c);
    }
    // A check left to the save whose number no rule here takes again still
    // refuses a number it finds.
    std::vector<size_t> alone;
    for (size_t check = 0; check < how.checks.size(); ++check)
        if (std::none_of(takings.begin(), takings.end(), [&](const Taking& c) {
                return std::find(c.checks.begin(), c.checks.end(), check) != c.checks.end();
            })) {
            probes.push_back(how.checks[check].statement());
            alone.push_back(check);
        }
    // Here nothing has been renumbered yet: the caller gets the probes and must look at their
    // answers. If the names cannot be shared, the claim goes on at once below.
    if (how.withInsert && !probes.empty() && Dialect::returnsProbes()) {
        // The probes go with the insert; one that finds a row sends the save
        // round again, to claim as below.
        Pending pending;
        if (probeItems(probes, pending.texts, pending.params)) {
            result.withInsert = std::move(pending);
            return result;
        }
    }
    const std::vector<bool> taken = rowsExist(probes);
    // These answers are the last ones: with 5 answers and 2 such checks they are numbers 3 and 4.
    // They are dealt with before any number is changed.
    for (size_t k = 0; k < alone.size(); ++k)
        if (taken[taken.size() - alone.size() + k])
            how.checks[alone[k]].refuse();
    size_t at = 0;
    for (const Taking& c : takings) {
        const size_t count = 1 + c.checks.size();
        const bool clash = std::any_of(taken.begin() + long(at), taken.begin() + long(at + count), [](bool t) { return t; });
        // Moved on before the continue, so that the next rule reads its own answers even when this
        // one had no clash.
        at += count;
        if (!clash)
            continue;
        // The third argument makes fill pass over what was read at the add, which is older than
        // the lock and may be the very number that clashed.
        const bool again = how.renumber ? how.renumber(c.rule) : fill(record, c.rule, true) == Refusal::None;
        if (!again)
            Abort(); // no number left: told once the save has rolled back
        result.renumbered = true;
        // The number taken again is free as the rule counts; a check may still find it.
        const std::vector<BoundSql> probesAgain = probesOf(c);
        // The own probe at position 0 is left out, so found[k] goes with c.checks[k].
        const std::vector<bool> found = rowsExist(std::vector<BoundSql>(probesAgain.begin() + 1, probesAgain.end()));
        for (size_t k = 0; k < found.size(); ++k)
            if (found[k])
                how.checks[c.checks[k]].refuse();
    }
    return result;
}

// ====================================================================== counters

// Counters: the numeric maximum over the values of exactly this form (prefix,
// date part, `digits` digits) plus one. A counter that would outgrow its
// width is refused; it never wraps to a number already used.
RecordNumbering::CounterPlan::Refusal RecordNumbering::counterPlan(const TInsertData& rule, const QString& kind, CounterPlan& plan) const
{
    // Every input that planCounter uses from the rule and this object has to be compared here; one
    // left out would hand back a plan for another month, table or condition.
    const auto same = [&](const CounterMemo& m) {
        return m.kind == kind && m.width == rule.Width && m.field == rule.FieldName && m.prefix == rule.Prefix && m.where == rule.Where
               && m.table == table_ && m.yearMonth == yearMonth_ && m.today == today_ && m.server == Dialect::isServer()
               && m.whereParams == rule.WhereParams;
    };
    if (const auto it = std::find_if(counterMemos_.begin(), counterMemos_.end(), same); it != counterMemos_.end()) {
        plan = it->plan;
        return it->refusal;
    }
    // Filled by position, so the order must follow the members of CounterMemo.
    CounterMemo memo{table_, kind, yearMonth_, today_, rule.FieldName, rule.Where, rule.Prefix, rule.Width, Dialect::isServer(), rule.WhereParams, {}, {}};
    memo.refusal = planCounter(rule, kind, memo.plan);
    plan = memo.plan;
    // At most eight plans are kept, and the oldest goes first. A refusal is kept like a plan, so
    // it is not worked out again either.
    if (counterMemos_.size() >= 8)
        counterMemos_.erase(counterMemos_.begin());
    counterMemos_.push_back(std::move(memo));
    return counterMemos_.back().refusal;
}

RecordNumbering::CounterPlan::Refusal RecordNumbering::planCounter(const TInsertData& rule, const QString& kind, CounterPlan& plan) const
{
    if (table_.trimmed().isEmpty())
        return CounterPlan::NoTable;
    const int w = rule.Width;
    QString datePart;
    // Width covers the date part and the digits but not the prefix: kind M, width 10, prefix "A"
    // and month 202405 give the head "A202405" and four digits, as in "A2024050001".
    int digits = w;
    if (kind == QLatin1String("Y")) {
        datePart = yearMonth_.left(4);
        digits = w - 4;
    } else if (kind == QLatin1String("M")) {
        datePart = yearMonth_;
        digits = w - 6;
    } else if (kind == QLatin1String("D")) {
        if (today_.isEmpty())
            return CounterPlan::NoDay;
        datePart = today_;
        digits = w - 8;
    }
    plan.unbounded = kind == QLatin1String("C") && w == 0;
    // Width 6 under kind M leaves no digit to count with and is refused. Kind C with width 0 is
    // the one case without a fixed length.
    if (!plan.unbounded && digits <= 0)
        return CounterPlan::NoDigits;
    plan.head = rule.Prefix + datePart;
    plan.digits = digits;
    const QString column = rule.FieldName;
    const QString where = rule.Where.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (") + rule.Where + QLatin1Char(')');
    Params params;
    addParams(params, rule.WhereParams);
    params.insert(QStringLiteral("QZHEAD"), plan.head);
    if (plan.unbounded) {
        // Numbers without a fixed length do not sort as text ("9" comes after "10"), so the part
        // behind the head is cast to a number. The digit test keeps other values out of the
        // maximum.
        const int h = int(plan.head.size());
        const QString number = Dialect::substring(column, QString::number(h + 1), Dialect::textLength(column));
        plan.largest.text = QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2 WHERE %3 = :QZHEAD AND %4 > %5 AND ")
                                .arg(number, table_, Dialect::substring(column, 1, h), Dialect::textLength(column),
                                     QString::number(h))
                            + Dialect::isDigits(number) + where;
        // A line number counts within its owner: without a head, the largest
        // whole number of a number column is its maximum, which the index
        // of owner and number finds without reading every value as text.
        QString declaredName, declaredType;
        const FieldKind declared = h == 0 && Database::declaredColumn(table_.trimmed(), column, declaredName, declaredType)
                                       ? kindFromDeclaredType(declaredType)
                                       : FieldKind::String;
        if (declared == FieldKind::Integer || declared == FieldKind::Float || declared == FieldKind::Currency) {
            plan.numeric = true;
            // Kept beside the quick statement: fillCounter turns to it when the plain maximum is
            // not a whole number.
            plan.general = plan.largest;
            plan.general.params = params;
            plan.largest.text = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 >= 0").arg(column, table_) + where;
        }
    } else {
        // Values of this form sort as text in numeric order: the largest in
        // their range is found through the column's index, and read back to
        // see that it has the form (the rare one that has not asks again).
        params.remove(QStringLiteral("QZHEAD"));
        plan.largest.text = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %1 >= :QZLOW AND %1 <= :QZHIGH").arg(column, table_) + where;
        // For the head "A202405" and four digits the range runs from "A2024050000" to
        // "A2024059999".
        params.insert(QStringLiteral("QZLOW"), plan.head + QString(digits, QLatin1Char('0')));
        params.insert(QStringLiteral("QZHIGH"), plan.head + QString(digits, QLatin1Char('9')));
    }
    plan.largest.params = params;
    return CounterPlan::None;
}

// Used when the largest text in the range is not of the form, such as "A20240512-3". It tests
// head, length and digits of every value in the range and gives back the digits alone, without the
// head.
BoundSql RecordNumbering::counterFallback(const TInsertData& rule, const CounterPlan& plan) const
{
    const QString column = rule.FieldName;
    const int h = int(plan.head.size());
    const QString number = Dialect::substring(column, h + 1, plan.digits);
    BoundSql s;
    s.text = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 >= :QZLOW AND %3 <= :QZHIGH AND %4 = :QZHEAD AND %6 = %5 AND ")
                 .arg(number, table_, column, Dialect::substring(column, 1, h), QString::number(h + plan.digits),
                      Dialect::textLength(column))
             + Dialect::isDigits(number)
             + (rule.Where.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (") + rule.Where + QLatin1Char(')'));
    s.params = plan.largest.params;
    // The plan's range statement has no :QZHEAD among its parameters, but this one compares the
    // head as well.
    s.params.insert(QStringLiteral("QZHEAD"), plan.head);
    return s;
}

RecordNumbering::Refusal RecordNumbering::fillCounter(DataSet& record, int index, const QString& kind, bool renumbering)
{
    const TInsertData& rule = (*rules_)[size_t(index)];
    Field* f = record.findField(rule.FieldName);
    // A record without the field has nothing to number; that is no refusal.
    if (!f)
        return Refusal::None;
    CounterPlan plan;
    // Every refusal returns before the field is written, so the record stays as it was.
    switch (counterPlan(rule, kind, plan)) {
    case CounterPlan::NoTable: return Refusal::NoTable;
    case CounterPlan::NoDay: return Refusal::NoDay;
    case CounterPlan::NoDigits: return Refusal::NoDigits;
    case CounterPlan::None: break;
    }
    // A value read at the add serves only the first numbering; renumbering reads again to see what
    // has been stored since.
    QString max = !renumbering && prefetched_.contains(index) ? prefetched_.value(index).toString() : sqlValue(plan.largest);
    if (plan.numeric) {
        // Only a whole number of the column counts; anything else there asks for every value.
        const QString read = max.trimmed();
        // An empty maximum passes this test and counts as 0, while a text such as "2.5" sends the
        // question to the general statement.
        if (!std::all_of(read.begin(), read.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            max = sqlValue(plan.general);
    } else if (!plan.unbounded) {
        const int h = int(plan.head.size());
        const QString digitsPart = max.mid(h);
        const bool ofForm = max.isEmpty()
            || (max.size() == h + plan.digits && max.startsWith(plan.head)
                && std::all_of(digitsPart.begin(), digitsPart.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }));
        // Either way max holds only the digits afterwards: cut from the whole value here, or
        // already without the head from the fallback.
        if (ofForm)
            max = digitsPart;
        else
            max = sqlValue(counterFallback(rule, plan));
    }
    // An empty text converts to 0, so the first number is 1; "0041" gives 42.
    const qint64 k = max.trimmed().toLongLong() + 1;
    // With four digits the limit is 10000, so 9999 is the last number given. From 19 digits on no
    // limit is needed, since a qint64 has no more than 19, and 10 to the 19th would not fit.
    if (!plan.unbounded && plan.digits < 19) {
        qint64 limit = 1;
        for (int i = 0; i < plan.digits; ++i)
            limit *= 10;
        if (k >= limit)
            return Refusal::Exhausted;
    }
    // The zeros in front are needed beyond looks: finding the maximum by text order works only
    // when all numbers under a head have the same length. 42 becomes "0042".
    const QString text = plan.unbounded ? QString::number(k) : QString::number(k).rightJustified(plan.digits, QLatin1Char('0'));
    f->setAsString(plan.head + text);
    // Without this note claim would take the number for one typed by the user and would not check
    // it.
    given_.insert(rule.FieldName.toUpper(), f->asString());
    return Refusal::None;
}

} // namespace qz
