// Queries: the rows of one statement, read from SQLite or the server, and
// the update statements written for them.
#include "QZDataSet.h"

#include "QZDialect.h"
#include "QZSchema.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>

namespace qz {

namespace {
// An ISO date ("yyyy-MM-dd") in the stored UTF-8 bytes, giving the day number.
bool isoDateBytes(const char* t, int n, qint64& day)
{
    if (n != 10 || t[4] != '-' || t[7] != '-')
        return false;
    int v[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, len[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (int i = from[k]; i < from[k] + len[k]; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v[k] = v[k] * 10 + (t[i] - '0');
        }
    const QDate d(v[0], v[1], v[2]);
    if (!d.isValid())
        return false;
    day = d.toJulianDay();
    return true;
}
} // namespace

// ---------------------------------------------------------------- Query

Query::Query(QObject* owner) : DataSet(owner), databaseName_(QString::fromLatin1(kDatabaseName)) {}

Database& Query::database() const { return Database::get(databaseName_); }

void Query::setSql(const QString& sql)
{
    if (active())
        close();
    sql_ = sql;
}

QString Query::sourceTable() const
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*SELECT\\s+.+?\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?:(?:WHERE|ORDER|GROUP)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql_);
    if (!m.hasMatch())
        return {};
    const QString table = m.captured(1);
    if (table.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
        return {};
    return table;
}

bool Query::canModify() const
{
    if (cachedUpdates())
        return true;
    return requestLive_ && !sourceTable().isEmpty();
}

void Query::execSql()
{
    rowsAffected_ = database().exec(sql_, params_);
}

QString Query::pendingUpdate(const QString& text, Params& params)
{
    if (state() != DataSetState::Edit)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit mode").arg(objectName()));
    updateRecord();
    checkSizes();
    // The row as a post hands it to its writer: the stored values as the
    // original, the values being edited as the new ones.
    QVector<QVariant> values(fieldCount()), original(fieldCount());
    const QVector<QVariant> now = currentValues(), stored = storedValues();
    for (const auto& f : fields_) {
        values[f->storage()] = now.value(f->storage());
        original[f->storage()] = stored.value(f->storage());
    }
    Row row;
    row.values = PackedValues(values);
    row.original = PackedValues(original);
    return writtenFor(text, row, UpdateKind::Modify, params);
}

namespace {

// How a server result column is named and read: a column of a declared table
// takes its declared spelling and type (dates are text on the server too); an
// expression its name as the statement writes it (the server folds names to
// lower case) and the kind of its values.
struct ServerColumn {
    QString name;
    QString type; // declared; empty for an expression
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The table an INSERT or UPDATE writes: what its RETURNING columns come from
// (the server names no table for them).
QString writtenTable(const QString& sql)
{
    static const QRegularExpression head(QStringLiteral("^\\s*(?:insert\\s+into|update)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

ServerColumn serverColumn(const QString& name, const QString& table, const QString& sql)
{
    ServerColumn declared;
    if (Database::declaredColumn(table, name, declared.name, declared.type))
        return declared;
    // The name as the statement spells it: the first whole word alike but for case.
    for (qsizetype at = sql.indexOf(name, 0, Qt::CaseInsensitive); at >= 0; at = sql.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !isWordChar(sql.at(at - 1))) && (end >= sql.size() || !isWordChar(sql.at(end))))
            return {sql.mid(at, name.size()), QString()};
    }
    return {name.toUpper(), QString()};
}

// What the columns of a statement's result were decoded to, kept by its
// text while the server describes them alike and no schema changed.
struct ServerColumnsMemo {
    struct Column {
        QByteArray sent;  // the name as the server sent it
        QString table;
        bool fractional = false;
        ServerColumn decoded;
    };
    std::vector<Column> columns;
    qint64 generation = -1;
    quint64 registry = 0;
};

const std::vector<ServerColumnsMemo::Column>& serverColumns(const QString& sql, const ServerRows& rows)
{
    static std::unordered_map<QString, ServerColumnsMemo> memos;
    const qint64 generation = Database::serverSchemaVersion();
    const quint64 registry = SchemaRegistry::instance().version();
    const int n = rows.columnCount();
    auto alike = [&](const ServerColumnsMemo& m) {
        if (m.generation != generation || m.registry != registry || m.columns.size() != size_t(n))
            return false;
        for (int i = 0; i < n; ++i) {
            const ServerColumnsMemo::Column& c = m.columns[size_t(i)];
            if (c.sent != rows.columnNameBytes(i) || c.table != rows.tableName(i) || c.fractional != rows.isFractional(i))
                return false;
        }
        return true;
    };
    if (auto it = memos.find(sql); it != memos.end() && alike(it->second))
        return it->second.columns;
    if (memos.size() >= 512)
        memos.clear();
    ServerColumnsMemo& m = memos[sql];
    m = ServerColumnsMemo{};
    m.generation = generation;
    m.registry = registry;
    std::optional<QString> written; // the table an INSERT or UPDATE returns from, read once
    for (int i = 0; i < n; ++i) {
        ServerColumnsMemo::Column c{rows.columnNameBytes(i), rows.tableName(i), rows.isFractional(i), {}};
        QString table = c.table;
        if (table.isEmpty()) {
            if (!written)
                written = writtenTable(sql);
            table = *written;
        }
        c.decoded = serverColumn(rows.columnName(i), table, sql);
        m.columns.push_back(std::move(c));
    }
    return m.columns;
}

FieldKind serverKind(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return FieldKind::Integer;
    case QMetaType::Double: return std::floor(v.toDouble()) == v.toDouble() ? FieldKind::Integer : FieldKind::Float;
    case QMetaType::QByteArray: return FieldKind::Blob;
    default: return FieldKind::String;
    }
}

} // namespace

void Query::openFromServer()
{
    const ServerRows rows = database().serverRows(sql_, params_, NullText::AsEmpty);
    const int n = rows.columnCount();
    std::vector<bool> inferred(size_t(n), false);
    std::vector<bool> seen(size_t(n), false);
    const std::vector<ServerColumnsMemo::Column>& columns = serverColumns(sql_, rows);
    for (int i = 0; i < n; ++i) {
        const ServerColumn& c = columns[size_t(i)].decoded;
        int size = 0;
        const FieldKind kind = c.type.isEmpty() ? (rows.isFractional(i) ? FieldKind::Float : FieldKind::String)
                                                : kindFromDeclaredType(c.type, &size);
        Field* f = makeField(c.name, kind, size);
        if (!c.type.isEmpty())
            f->setOrigin(c.name);
        inferred[size_t(i)] = c.type.isEmpty();
    }
    // Values go from the server's text straight into the packed rows; only
    // the kinds that need a conversion pass through a QVariant.
    PackedValues::Builder row;
    const int count = rows.rowCount();
    for (int r = 0; r < count; ++r) {
        row.reset();
        for (int i = 0; i < n; ++i) {
            if (rows.isNull(r, i)) {
                row.addNull();
                continue;
            }
            Field* f = fields_[size_t(i)].get();
            const char* text = rows.bytes(r, i);
            const int bytes = rows.length(r, i);
            if (inferred[size_t(i)]) {
                // As on SQLite: the first value sets the kind, a fraction widens integers.
                const FieldKind want = serverKind(rows.value(r, i));
                const bool first = !seen[size_t(i)];
                seen[size_t(i)] = true;
                if (f->kind() != want && (first || (f->kind() == FieldKind::Integer && want == FieldKind::Float))) {
                    auto widened = std::make_unique<Field>(this, f->fieldName(), want, 0, i);
                    widened->shownDecimals_ = f->shownDecimals_;
                    fields_[size_t(i)] = std::move(widened);
                    f = fields_[size_t(i)].get();
                }
            }
            switch (f->kind()) {
            case FieldKind::Integer: {
                qint64 v = 0;
                if (std::from_chars(text, text + bytes, v).ec == std::errc() && !inferred[size_t(i)]) {
                    row.addInteger(v);
                    break;
                }
                const QVariant value = rows.value(r, i);
                row.addInteger(value.typeId() == QMetaType::Double ? qint64(std::llround(value.toDouble())) : value.toLongLong());
                break;
            }
            case FieldKind::Float:
            case FieldKind::Currency: {
                double v = 0;
                if (std::from_chars(text, text + bytes, v).ec != std::errc())
                    v = rows.value(r, i).toDouble();
                row.addDouble(v);
                break;
            }
            case FieldKind::String:
                row.addText(text, bytes);
                break;
            case FieldKind::Date: {
                qint64 day = 0;
                if (isoDateBytes(text, bytes, day)) {
                    row.addDate(day);
                    break;
                }
                [[fallthrough]];
            }
            case FieldKind::DateTime:
            case FieldKind::Time: {
                const QVariant v = rows.value(r, i);
                try {
                    row.addVariant(f->convert(v));
                } catch (const EConvertError&) {
                    row.addVariant(v); // a stored text that is not a date stays as text
                }
                break;
            }
            case FieldKind::Boolean: {
                const QVariant v = rows.value(r, i);
                row.addVariant(v.typeId() == QMetaType::QString ? f->convert(v) : QVariant(v.toLongLong() != 0));
                break;
            }
            default:
                row.addVariant(rows.value(r, i));
                break;
            }
        }
        addRow(row.take());
    }
}

namespace {
int gFirstRead = 500;

// A column's sum over the numbers it stores, and the count of its texts that
// are not empty (any such text is summed as the grid reads it, from the rows).
QStringList totalItems(const QString& column)
{
    const QString c = QLatin1Char('"') + column + QLatin1Char('"');
    return {QStringLiteral("TOTAL(%1)").arg(c), QStringLiteral("SUM(typeof(%1) = 'text' AND %1 <> '')").arg(c)};
}
} // namespace

void Query::setFirstRead(int rows) { gFirstRead = std::max(1, rows); }

int Query::firstRead() { return gFirstRead; }

void Query::internalOpen()
{
    if (database().isServer()) {
        openFromServer();
        return;
    }
    ++reading_;
    openTotals_.clear();
    readTotalsWhole_ = false;
    Database::Statement stmt = database().prepare(sql_);
    stmt.bind(params_, NullText::AsEmpty);
    // The first step comes before the columns are read: a statement whose
    // tables changed is prepared again by it, and the columns are then those
    // of the new program.
    bool haveRow = stmt.step();
    defineFields(stmt);
    startReadTotals();
    for (int n = 0; haveRow && n < gFirstRead; haveRow = stmt.step(), ++n)
        addRowFrom(stmt.get());
    if (!haveRow)
        return;
    // A result larger than the first read is read on a connection of its own,
    // which keeps the book's state of this moment for the rows still to come;
    // the first rows are read there again, in that state. A sorted or grouped
    // result gave its first row after all its work: the rest is read here.
    if (sqlite3_stmt_status(stmt.get(), SQLITE_STMTSTATUS_SORT, 0) == 0)
        cursor_ = database().readCursor(sql_, params_, NullText::AsEmpty);
    if (!cursor_) {
        for (; haveRow; haveRow = stmt.step())
            addRowFrom(stmt.get());
        return;
    }
    dropRowsRead();
    startReadTotals();
    seen_.assign(seen_.size(), false);
    for (int n = 0; n < gFirstRead && cursor_->onRow(); ++n) {
        addRowFrom(cursor_->statement());
        cursor_->step();
    }
    if (!cursor_->onRow()) {
        cursor_.reset();
        return;
    }
    // The count, and the sums the grid shows, in one pass over the statement.
    QStringList items{QStringLiteral("COUNT(*)")};
    std::vector<const Field*> totalled;
    for (const QString& name : totalsWanted_) {
        const Field* f = findFieldExact(name);
        f = f ? summedColumn(*f) : nullptr;
        if (f && std::find(totalled.begin(), totalled.end(), f) == totalled.end()) {
            totalled.push_back(f);
            items << totalItems(f->fieldName());
        }
    }
    QVariantList count = cursor_->aggregate(items.join(QStringLiteral(", ")));
    if (count.size() != items.size()) {
        totalled.clear();
        count = cursor_->aggregate(QStringLiteral("COUNT(*)"));
    }
    if (count.isEmpty()) {
        readMore(std::numeric_limits<int>::max());
        return;
    }
    for (size_t k = 0; k < totalled.size(); ++k)
        if (count.at(int(2 + 2 * k)).toLongLong() == 0)
            openTotals_.insert(totalled[k], count.at(int(1 + 2 * k)).toDouble());
    unread_ = std::max(0, int(count.first().toLongLong()) - recordCount());
    if (unread_ == 0) {
        readMore(std::numeric_limits<int>::max()); // the count and the rows disagree: the rows tell
        return;
    }
    const quint64 open = reading_;
    QTimer::singleShot(0, this, [this, open] {
        if (open == reading_)
            readInIdleTime();
    });
}

void Query::internalClose()
{
    cursor_.reset();
    openTotals_.clear();
    readTotals_.clear();
    readTotalsWhole_ = false;
    ++reading_;
}

void Query::ReadTotal::add(double x)
{
    // Neumaier's summation: what each addition loses is kept and added back.
    const double t = sum + x;
    carry += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
}

void Query::startReadTotals()
{
    readTotals_.clear();
    for (const QString& name : totalsWanted_)
        for (int i = 0; i < int(columnFields_.size()); ++i)
            if (columnFields_[size_t(i)]->fieldName().compare(name, Qt::CaseInsensitive) == 0
                && std::none_of(readTotals_.begin(), readTotals_.end(), [i](const ReadTotal& t) { return t.column == i; }))
                readTotals_.push_back({i});
    readTotalsWhole_ = true;
}

void Query::addReadTotals(sqlite3_stmt* st)
{
    for (ReadTotal& t : readTotals_) {
        switch (sqlite3_column_type(st, t.column)) {
        case SQLITE_INTEGER: t.add(double(sqlite3_column_int64(st, t.column))); break;
        case SQLITE_FLOAT: {
            // As the row keeps it: a declared whole number is rounded.
            const double v = sqlite3_column_double(st, t.column);
            const bool whole = columnFields_[size_t(t.column)]->kind() == FieldKind::Integer && !inferred_[size_t(t.column)];
            t.add(whole ? double(std::llround(v)) : v);
            break;
        }
        case SQLITE_TEXT: t.text = t.text || sqlite3_column_bytes(st, t.column) > 0; break;
        default: break;
        }
    }
}

void Query::readMore(int count)
{
    if (!cursor_) {
        unread_ = 0;
        return;
    }
    for (int n = 0; n < count && cursor_->onRow(); ++n) {
        addRowFrom(cursor_->statement());
        unread_ = std::max(0, unread_ - 1);
        cursor_->step();
    }
    if (!cursor_->onRow()) {
        cursor_.reset();
        openTotals_.clear();
        if (unread_ != 0) {
            // The statement gave fewer rows than it counted: what was read stands.
            unread_ = 0;
            notify(DataEvent::DataSetChanged);
        }
        notify(DataEvent::RowsRead);
    }
}

void Query::readInIdleTime()
{
    if (!cursor_ || !active())
        return;
    QElapsedTimer slice;
    slice.start();
    try {
        while (cursor_ && slice.elapsed() < 10)
            readMore(500);
    } catch (const Error&) {
        // The rows read stand; the rest is read again when asked for, and fails there.
        return;
    }
    if (cursor_) {
        const quint64 open = reading_;
        QTimer::singleShot(0, this, [this, open] {
            if (open == reading_)
                readInIdleTime();
        });
    }
}

const Field* Query::summedColumn(const Field& f) const
{
    const Field* column = f.Calculate ? f.SumOf : &f;
    if (!column || column->Calculate || !column->isNumeric() || column->fieldName().isEmpty())
        return nullptr;
    const auto same = [&](const auto& o) { return o->fieldName().compare(column->fieldName(), Qt::CaseInsensitive) == 0; };
    return std::count_if(fields_.begin(), fields_.end(), same) == 1 ? column : nullptr;
}

bool Query::statementTotals(const std::vector<int>& fieldIndexes, std::vector<std::optional<double>>& totals) const
{
    totals.assign(fieldIndexes.size(), std::nullopt);
    if (rowsTouched())
        return false;
    if (!cursor_ || unread_ == 0) {
        // Every row read: the sums of what the statement gave.
        if (!readTotalsWhole_ || cursor_)
            return false;
        for (size_t k = 0; k < fieldIndexes.size(); ++k) {
            const int index = fieldIndexes[k];
            const Field* column = index >= 0 && index < fieldCount() ? summedColumn(*field(index)) : nullptr;
            const auto read = std::find_if(readTotals_.begin(), readTotals_.end(),
                                           [&](const ReadTotal& t) { return column && columnFields_[size_t(t.column)] == column; });
            if (read != readTotals_.end() && !read->text)
                totals[k] = read->sum + read->carry;
        }
        return true;
    }
    // The sums read with the count, and in one more pass those that were not.
    QStringList items;
    std::vector<size_t> asked;
    for (size_t k = 0; k < fieldIndexes.size(); ++k) {
        const int index = fieldIndexes[k];
        const Field* column = index >= 0 && index < fieldCount() ? summedColumn(*field(index)) : nullptr;
        if (!column)
            continue;
        if (const auto it = openTotals_.constFind(column); it != openTotals_.constEnd()) {
            totals[k] = *it;
        } else {
            items << totalItems(column->fieldName());
            asked.push_back(k);
        }
    }
    if (asked.empty())
        return true;
    QVariantList row;
    try {
        row = cursor_->aggregate(items.join(QStringLiteral(", ")));
    } catch (const Error&) {
        return false;
    }
    if (row.size() != items.size())
        return false;
    for (size_t a = 0; a < asked.size(); ++a) {
        if (row.at(int(2 * a + 1)).toLongLong() != 0)
            return false; // a text among the numbers: summed as the grid reads it
        totals[asked[a]] = row.at(int(2 * a)).toDouble();
    }
    return true;
}

void Query::defineFields(Database::Statement& stmt)
{
    const std::vector<Database::Statement::Column>& columns = stmt.columns();
    const size_t n = columns.size();
    inferred_.assign(n, false);
    seen_.assign(n, false);
    columnFields_.assign(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        const Database::Statement::Column& c = columns[i];
        int size = 0;
        const FieldKind kind = kindFromDeclaredType(c.declared, &size);
        Field* f = makeField(c.name, kind, size);
        f->setOrigin(c.origin);
        columnFields_[i] = f;
        inferred_[i] = c.declared.isEmpty();
    }
}

void Query::addRowFrom(sqlite3_stmt* st)
{
    // Rows are packed straight from the statement; only values that need a
    // conversion (dates in other forms, times, Booleans as text) go through
    // a QVariant.
    PackedValues::Builder& row = builder_;
    row.reset();
    const int n = int(inferred_.size());
    for (int i = 0; i < n; ++i) {
        const int type = sqlite3_column_type(st, i);
        if (type == SQLITE_NULL) {
            row.addNull();
            continue;
        }
        Field* f = columnFields_[size_t(i)];
        if (inferred_[size_t(i)]) {
            // Columns without a declared type (expressions) take the kind of their values.
            const FieldKind want = type == SQLITE_FLOAT     ? FieldKind::Float
                                   : type == SQLITE_INTEGER ? FieldKind::Integer
                                   : type == SQLITE_BLOB    ? FieldKind::Blob
                                                            : FieldKind::String;
            const bool firstValue = !seen_[size_t(i)];
            seen_[size_t(i)] = true;
            // The field stays the same object: rows read later may widen it
            // while windows hold it.
            if (f->kind() != want && (firstValue || (f->kind() == FieldKind::Integer && want == FieldKind::Float))) {
                f->kind_ = want;
                f->size_ = 0;
            }
        }
        const FieldKind kind = f->kind();
        const bool converted = kind == FieldKind::Date || kind == FieldKind::DateTime || kind == FieldKind::Time
            || kind == FieldKind::Boolean;
        if (type == SQLITE_INTEGER && !converted) {
            const qint64 v = sqlite3_column_int64(st, i);
            if (kind == FieldKind::Float || kind == FieldKind::Currency)
                row.addDouble(double(v));
            else
                row.addInteger(v);
            continue;
        }
        if (type == SQLITE_FLOAT && !converted) {
            const double v = sqlite3_column_double(st, i);
            if (kind == FieldKind::Integer && !inferred_[size_t(i)])
                row.addInteger(qint64(std::llround(v)));
            else
                row.addDouble(v);
            continue;
        }
        if (type == SQLITE_TEXT) {
            const char* raw = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const int bytes = sqlite3_column_bytes(st, i);
            qint64 day = 0;
            if (kind == FieldKind::Date && isoDateBytes(raw, bytes, day)) {
                row.addDate(day);
                continue;
            }
            if (!converted) {
                row.addText(raw, bytes);
                continue;
            }
        }
        QVariant v;
        switch (type) {
        case SQLITE_INTEGER: v = qint64(sqlite3_column_int64(st, i)); break;
        case SQLITE_FLOAT: v = sqlite3_column_double(st, i); break;
        case SQLITE_BLOB:
            v = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
            break;
        default:
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
            break;
        }
        switch (kind) {
        case FieldKind::Date:
        case FieldKind::DateTime:
        case FieldKind::Time:
            // A stored text that is not a date stays as text: nothing is lost.
            try {
                v = f->convert(v);
            } catch (const EConvertError&) {
            }
            break;
        case FieldKind::Boolean:
            v = type == SQLITE_TEXT ? f->convert(v) : QVariant(v.toLongLong() != 0);
            break;
        default:
            break;
        }
        row.addVariant(v);
    }
    addRow(row.take());
    if (!readTotals_.empty())
        addReadTotals(st);
}

QStringList Query::keyColumns(const QString& table) const
{
    if (const TableDef* t = SchemaRegistry::instance().table(table); t && !t->primaryKey.isEmpty())
        return t->primaryKey;
    return database().tableInfo(table).primaryKey;
}

namespace {

// Splits at the commas outside parentheses and quotes.
QStringList splitTopLevel(const QString& list)
{
    QStringList parts;
    int depth = 0;
    QChar quote;
    QString cur;
    for (const QChar c : list) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts.append(cur.trimmed());
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts.append(cur.trimmed());
    return parts;
}

// A window's statement, read once: an INSERT names only the columns given a
// value (the table's defaults and triggers fill the others), an UPDATE sets
// only the columns the change touched (another user's change of another
// column stays), and the old values of the condition find their row by the
// key's index, or as null. Statements of another form run as written.
struct WrittenStatement {
    enum Form { AsWritten, Insert, Update } form = AsWritten;
    QString head;                      // "INSERT INTO T" or "UPDATE T SET"
    QStringList columns, holders;      // insert: column and value of each place
    QStringList holderParams;          // insert: the parameter a place is, upper case; empty for an expression
    QStringList sets;                  // update: the SET items
    QStringList setColumns;            // the column an item of the form COL = :COL sets; empty for others
    QStringList setTargets;            // the column each SET item sets, upper case
    QStringList pieces;                // the condition around its old-value comparisons
    std::vector<std::pair<QString, QString>> compared; // column, parameter (OLD_...)
    QStringList names;                 // every parameter of the statement, upper case
    std::vector<QStringList> setNames; // update: the parameters of each SET item
    QStringList restNames;             // update: the parameters of its head and condition
    mutable QHash<QByteArray, QString> inserts; // insert: the text for each set of places left out
};

WrittenStatement readWritten(const QString& text)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*(INSERT\\s+INTO\\s+[A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression update(
        QStringLiteral("^\\s*(UPDATE\\s+[A-Za-z_][A-Za-z0-9_]*\\s+SET)\\s+(.*?)\\s+(WHERE\\s.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cmp(QStringLiteral("([A-Za-z_][A-Za-z0-9_.]*)\\s*=\\s*:(OLD_[A-Za-z0-9_]+)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setItem(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*:([A-Za-z_][A-Za-z0-9_]*)$"));
    WrittenStatement w;
    w.names = parseNamedParameters(text).names;
    QString condition = text;
    if (const auto m = insert.match(text); m.hasMatch()) {
        const QStringList columns = splitTopLevel(m.captured(2));
        const QStringList holders = splitTopLevel(m.captured(3));
        if (columns.size() == holders.size()) {
            static const QRegularExpression param(QStringLiteral("^:([A-Za-z_][A-Za-z0-9_]*)$"));
            w.form = WrittenStatement::Insert;
            w.head = m.captured(1);
            w.columns = columns;
            w.holders = holders;
            for (const QString& h : holders) {
                const auto p = param.match(h);
                w.holderParams.append(p.hasMatch() ? p.captured(1).toUpper() : QString());
            }
            return w;
        }
    } else if (const auto u = update.match(text); u.hasMatch()) {
        w.form = WrittenStatement::Update;
        w.head = u.captured(1);
        w.sets = splitTopLevel(u.captured(2));
        for (const QString& item : w.sets) {
            w.setNames.push_back(parseNamedParameters(item).names);
            const auto m = setItem.match(item);
            w.setColumns.append(m.hasMatch() && m.captured(1).compare(m.captured(2), Qt::CaseInsensitive) == 0 ? m.captured(1) : QString());
            const QString column = item.left(item.indexOf(QLatin1Char('='))).trimmed().toUpper();
            w.setTargets.append(column.mid(column.lastIndexOf(QLatin1Char('.')) + 1));
        }
        condition = u.captured(3);
        w.restNames = parseNamedParameters(u.captured(1) + QLatin1Char(' ') + condition).names;
    }
    // The old-value comparisons after WHERE (all of an update's condition).
    const auto m = where.match(condition);
    const qsizetype from = m.hasMatch() ? m.capturedEnd() : condition.size();
    QString piece = condition.left(from);
    qsizetype last = from;
    for (auto it = cmp.globalMatch(condition, from); it.hasNext();) {
        const auto c = it.next();
        w.pieces.append(piece + condition.mid(last, c.capturedStart() - last));
        w.compared.emplace_back(c.captured(1), c.captured(2).toUpper());
        piece.clear();
        last = c.capturedEnd();
    }
    w.pieces.append(piece + condition.mid(last));
    return w;
}

const WrittenStatement& writtenStatement(const QString& text)
{
    thread_local QHash<QString, WrittenStatement> known;
    auto it = known.constFind(text);
    if (it == known.constEnd()) {
        if (known.size() > 512)
            known.clear();
        it = known.insert(text, readWritten(text));
    }
    return *it;
}

} // namespace

QString Query::writtenFor(const QString& written, const Row& row, UpdateKind kind, Params& p)
{
    const WrittenStatement& w = writtenStatement(written);
    p.clear();
    const auto give = [&](const QStringList& names) {
        for (const QString& name : names) {
            const bool old = name.startsWith(QLatin1String("OLD_"));
            Field* f = findField(old ? name.mid(4) : name);
            if (!f) {
                auto it = params_.constFind(name);
                if (it != params_.constEnd()) {
                    p.insert(name, it.value());
                    continue;
                }
                throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(name));
            }
            const PackedValues& src = old && !row.original.isEmpty() ? row.original : row.values;
            p.insert(name, src.value(f->storage()));
        }
    };
    // An update gives values only to what the items it keeps and its condition name.
    if (w.form != WrittenStatement::Update)
        give(w.names);
    if (w.form == WrittenStatement::Insert) {
        // A place whose value is NULL is left out (the column's default fills it).
        QByteArray leftOut(w.columns.size(), '\0');
        for (int i = 0; i < w.columns.size(); ++i)
            leftOut[i] = !w.holderParams.at(i).isEmpty() && Dialect::isNullValue(p.value(w.holderParams.at(i)));
        if (const auto known = w.inserts.constFind(leftOut); known != w.inserts.constEnd())
            return *known;
        QStringList columns, holders;
        for (int i = 0; i < w.columns.size(); ++i) {
            if (leftOut.at(i))
                continue;
            columns.append(w.columns.at(i));
            holders.append(w.holders.at(i));
        }
        const QString text = columns.isEmpty() ? w.head + QStringLiteral(" DEFAULT VALUES")
                                               : w.head + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                                                     + QStringLiteral(") VALUES (") + holders.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (w.inserts.size() >= 64)
            w.inserts.clear();
        w.inserts.insert(leftOut, text);
        return text;
    }
    QString text;
    if (w.form == WrittenStatement::Update) {
        // Each row read once: a packed row is read from its start for each single value.
        const bool compare = !row.original.isEmpty() && kind == UpdateKind::Modify;
        const QVector<QVariant> now = compare ? row.values.toVector() : QVector<QVariant>();
        const QVector<QVariant> was = compare ? row.original.toVector() : QVector<QVariant>();
        QStringList sets;
        for (int i = 0; i < w.sets.size(); ++i) {
            const QString& column = w.setColumns.at(i);
            Field* f = column.isEmpty() || !compare ? nullptr : findField(column);
            if (f && sameStoredValue(f->kind(), now.value(f->storage()), was.value(f->storage())))
                continue;
            sets.append(w.sets.at(i));
            give(w.setNames[size_t(i)]);
        }
        if (sets.isEmpty())
            return {}; // nothing this change touched
        give(w.restNames);
        text = w.head + QLatin1Char(' ') + sets.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }
    for (size_t i = 0; i < w.compared.size(); ++i)
        text += w.pieces.at(int(i))
            + Dialect::keyEquals(w.compared[i].first, QLatin1Char(':') + w.compared[i].second, p.value(w.compared[i].second));
    return text + w.pieces.last();
}

bool Query::columnsSetBy(const QString& text, QStringList& columns)
{
    const WrittenStatement& w = writtenStatement(text);
    columns.clear();
    if (w.form != WrittenStatement::Update)
        return false;
    columns = w.setTargets;
    return true;
}

void Query::runStatement(const QString& written, const Row& row, UpdateKind kind)
{
    Params p;
    const QString text = writtenFor(written, row, kind, p);
    if (text.isEmpty())
        return;
    const int affected = database().exec(text, p);
    if (affected == 0 && kind != UpdateKind::Insert)
        throw EDBEngineError(DbErrorKind::RecordChanged, QStringLiteral("Update failed: the row was changed or deleted by another user"));
}

void Query::applyRow(UpdateKind kind, const Row& row)
{
    if (updateObject_) {
        const QString text = updateObject_->sqlFor(kind).join(QLatin1Char('\n')).trimmed();
        if (text.isEmpty())
            return; // nothing to run for this kind
        runStatement(text, row, kind);
        return;
    }
    const QString table = sourceTable();
    if (table.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    const QStringList columns = database().columnNames(table);
    auto isColumn = [&](const QString& n) {
        return std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return c.compare(n, Qt::CaseInsensitive) == 0; });
    };
    QStringList keys = keyColumns(table);
    QList<Field*> writable;
    for (const auto& f : fields_)
        if (isColumn(f->fieldName()))
            writable.append(f.get());
    if (keys.isEmpty())
        for (Field* f : writable)
            if (f->kind() != FieldKind::Blob && f->kind() != FieldKind::Memo)
                keys.append(f->fieldName());
    const QVector<QVariant>& old = row.original.isEmpty() ? row.values : row.original;
    QStringList where;
    Params p;
    for (const QString& k : keys) {
        Field* f = findField(k);
        if (!f)
            continue;
        where.append(Dialect::keyEquals(k, QStringLiteral(":OLD_") + k.toUpper(), old.value(f->storage())));
        p.insert(QStringLiteral("OLD_") + k.toUpper(), old.value(f->storage()));
    }
    QString sql;
    if (kind == UpdateKind::Insert) {
        // Only the columns given a value: defaults and triggers fill the rest.
        QStringList names, holders;
        for (Field* f : writable) {
            const QVariant v = row.values.value(f->storage());
            if (!v.isValid() || v.isNull())
                continue;
            names.append(f->fieldName());
            holders.append(QLatin1Char(':') + f->fieldName().toUpper());
            p.insert(f->fieldName().toUpper(), v);
        }
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, names.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));
        database().exec(sql, p);
        return;
    }
    if (where.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: no key to find the row").arg(objectName()));
    if (kind == UpdateKind::Modify) {
        // Only the columns this change touched: another user's change of another column stays.
        QStringList sets;
        for (Field* f : writable) {
            const QVariant v = row.values.value(f->storage());
            if (!row.original.isEmpty() && sameStoredValue(f->kind(), v, old.value(f->storage())))
                continue;
            sets.append(f->fieldName() + QStringLiteral(" = :") + f->fieldName().toUpper());
            p.insert(f->fieldName().toUpper(), v);
        }
        if (sets.isEmpty())
            return; // nothing to write
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    } else {
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
    }
    if (database().exec(sql, p) == 0)
        throw EDBEngineError(DbErrorKind::RecordChanged, QStringLiteral("Record changed or deleted by another user"));
}

} // namespace qz
