#pragma once
// In-memory data sets over the database: fields, cursor, edit states, events,
// cached updates with an update object, and notifications for bound controls.
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZRowValues.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qz {

enum class FieldKind { String, Integer, Float, Currency, Boolean, Date, Time, DateTime, Memo, Blob };
enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Modify, Insert, Delete };
enum class UpdateAction { Fail, Abort, Skip, Retry, Applied };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What a data set tells the data sources (and through them the controls).
enum class DataEvent {
    ActiveChanged,   // opened or closed
    StateChanged,    // browse/edit/insert
    DataSetChanged,  // rows changed as a whole
    RecordChanged,   // a value of the current record (field given, or all)
    Scrolled,        // the current record moved
    UpdateRecord,    // controls write their pending text into the fields
    RowInserted,     // a row appeared at `row`
    RowRemoved,      // the row at `row` went away
    RowChanged,      // the stored values of `row` changed
    RowsRead,        // the rows of a result read as asked for are all read now
};

class DataSet;
class DataSource;

using Bookmark = quint64;

// Kind of a column from its declared type ("VARCHAR(20)" -> String, size 20).
FieldKind kindFromDeclaredType(const QString& declared, int* size = nullptr);

// A number as the user sees it: at most 15 significant digits, so that
// 13 * 123.45 shows 1604.85; plain notation from 1E-5 to below 1E15.
QString displayFloat(double v);
// The same with at least `leastDecimals` decimals: trailing zeros are added,
// no digit is dropped (6740.7 with 2 is "6740.70").
QString displayFloat(double v, int leastDecimals);
// A value of a field kind as grids, footers and edits show it: the one place
// that says how a value looks on screen.
// With `leastDecimals`, a floating value shows at least that many decimals.
QString displayText(FieldKind kind, const QVariant& v, int leastDecimals = -1);
// Whether two values of a field kind are the same stored value (null and
// empty text count as the same).
bool sameStoredValue(FieldKind kind, const QVariant& a, const QVariant& b);

class Field {
public:
    Field(DataSet* owner, QString name, FieldKind kind, int size, int index);

    DataSet* dataSet() const { return owner_; }
    const QString& fieldName() const { return name_; }
    FieldKind kind() const { return kind_; }
    int size() const { return size_; }
    int index() const { return index_; }     // position among the fields
    int storage() const { return storage_; } // slot of its values in the rows
    bool isNumeric() const;

    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& label) { label_ = label; }
    int displayWidth() const;
    void setDisplayWidth(int w) { displayWidth_ = w; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    // The table column this field came from (empty for expressions).
    const QString& origin() const { return origin_; }
    void setOrigin(const QString& o) { origin_ = o; }

    QVariant value() const;
    void setValue(const QVariant& v);
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    // Text as the program uses it: floats in their shortest form, dates
    // "yyyy-mm-dd", Booleans "True"/"False", null as empty text.
    QString asString() const;
    void setAsString(const QString& text);
    double asFloat() const;
    void setAsFloat(double v) { setValue(v); }
    qint64 asInteger() const;
    void setAsInteger(qint64 v) { setValue(v); }
    bool asBoolean() const;
    void setAsBoolean(bool v) { setValue(v); }
    QDate asDate() const;
    void setAsDate(const QDate& d) { setValue(d); }
    // As grids, footers and edits show it (numbers to 15 significant digits,
    // with at least the decimals its data set shows the field with).
    QString displayText() const;
    // A value of this field (another row's, a sum) as it is shown.
    QString displayTextOf(const QVariant& v) const;
    // The decimals a number is shown with at least; -1: as it is.
    int shownDecimals() const { return shownDecimals_; }

    // Converts any value to this field's kind; throws EConvertError.
    QVariant convert(const QVariant& v) const;
    static QString textOf(FieldKind kind, const QVariant& v);

    std::function<void(Field&)> OnChange;

    // A field worked out from the other fields of its row whenever it is
    // read (a window's calculated column); what its row holds for it is never
    // shown. `valueOf` reads another field of the same row.
    using FieldReader = std::function<QVariant(const Field&)>;
    std::function<QVariant(const FieldReader& valueOf)> Calculate;
    // A calculated field whose every value is another field's (a copy shown
    // under another name): its sums are that field's.
    const Field* SumOf = nullptr;

private:
    DataSet* owner_;
    QString name_;
    FieldKind kind_;
    int size_;
    int index_;
    QString label_;
    int displayWidth_ = 0;
    bool visible_ = true;
    int tag_ = 0;
    bool readOnly_ = false;
    int shownDecimals_ = -1;
    QString origin_;
    int storage_;
    friend class DataSet;
    friend class Query;
};

// Base data set: rows held in memory, with cursor, states, events and a
// change cache. Subclasses fill the rows (open) and write changes (apply).
// Inside a transaction every row a data set changes is remembered, so a
// rollback (or a failed commit) puts the data set back as it was.
class DataSet : public QObject, private TransactionObserver {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet&)>;
    using UpdateErrorEvent = std::function<void(DataSet&, std::exception_ptr, UpdateKind, UpdateAction&)>;

    explicit DataSet(QObject* owner = nullptr);
    ~DataSet() override;

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // State.
    DataSetState state() const { return state_; }
    bool active() const { return state_ != DataSetState::Inactive; }
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    void open();
    void close();
    void setActive(bool a) { a ? open() : close(); }

    // Fields.
    int fieldCount() const { return int(fields_.size()); }
    Field* field(int i) const { return fields_.at(size_t(i)).get(); }
    Field* findField(const QString& name) const;       // case-insensitive
    Field* findFieldExact(const QString& name) const;  // case-sensitive
    Field* fieldByName(const QString& name) const;     // throws when missing
    QList<Field*> fields() const;
    // Field definitions of a data set that is not a query.
    void addFieldDef(const QString& name, FieldKind kind, int size = 0);
    void clearFieldDefs();
    // Fields named here come first, in this order, at every open (grid layouts).
    void setFieldOrder(const QStringList& names);
    const QStringList& fieldOrder() const { return fieldOrder_; }
    // The decimals each number field is shown with at least, by its name
    // (-1: as it is); kept for the fields of every later open.
    using ShownDecimals = std::function<int(const QString& fieldName)>;
    void setShownDecimals(ShownDecimals rule);
    const ShownDecimals& shownDecimalsRule() const { return shownDecimals_; }
    void moveField(Field* f, int position);

    // Cursor. A large result is read as it is asked for: the count covers
    // the rows not read yet, and asking for one of them reads up to it.
    int recordCount() const { return int(rows_.size()) + unread_; }
    bool isEmpty() const { return rows_.empty() && unread_ == 0; }
    // Rows of the result not read yet.
    int unreadRows() const { return unread_; }
    void fetchAll();
    // The sums of these fields over every row, from the result's statement
    // as long as no row has changed since the open: while rows are unread
    // from an aggregate over it, once all are read from the numbers it gave
    // as they were read. `totals` gets each field's sum, or none for a field
    // the statement cannot add up (a calculated one, or one it did not add
    // while reading). False when the statement cannot tell at all (the
    // caller reads the rows).
    virtual bool statementTotals(const std::vector<int>& fieldIndexes, std::vector<std::optional<double>>& totals) const;
    int recNo() const { return cur_; } // 0-based, -1 when empty
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    void setRecNo(int row);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);
    // Fields separated by ";"; values compared as text.
    bool locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive = false,
                bool partialKey = false);

    // Editing.
    void append();
    void insert();
    void edit();
    void post();
    // Posts and marks the row as written (the caller has stored it itself).
    // `readBack`, when given, supplies for a field the value the database now
    // holds (true: use `value`), so the record shows what the table has.
    void postApplied(const std::function<bool(const Field&, QVariant& value)>& readBack = {});
    // The current record, in browse state, takes these values as stored: the
    // database holds them already (written by other means than a post). A
    // rollback of the open transaction puts the row back as it was.
    void takeStored(const std::vector<std::pair<Field*, QVariant>>& values);
    void cancel();
    void deleteRecord();
    // Deletes the current record as already written (the caller has deleted
    // the row itself): nothing is left in the cache for it.
    void deleteApplied();
    bool modified() const { return modified_; }
    void checkBrowseMode();
    // Asks bound controls to write pending text into the fields.
    void updateRecord();

    // Cached updates.
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    bool updatesPending() const;
    // Writes every cached change in one transaction and clears the cache. A
    // failure rolls back the whole apply and keeps the cache as it was.
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();
    UpdateStatus updateStatus() const;

    // Bound controls.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // Random access for item models (row index, field position).
    QVariant valueAt(int row, int fieldIndex) const;
    QString textAt(int row, int fieldIndex) const;
    // The same as the row is stored, without the values being edited.
    QVariant storedValueAt(int row, int fieldIndex) const;

    // Followers of row changes (footer sums). The count moves on with every
    // row notification, also those held back while controls are disabled:
    // a follower that saw each one in turn is up to date.
    quint64 rowsVersion() const { return rowsVersion_; }
    // While a RowChanged or RowRemoved notification runs: a field's value as
    // the row stored it before; none when the old values are not known.
    std::optional<QVariant> valueBefore(int fieldIndex) const;

    // Events, in the engine's order.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;
    UpdateErrorEvent OnUpdateError;

    // Data sources attach themselves.
    void attach(DataSource* source);
    void detach(DataSource* source);

    // For fields (by storage slot).
    QVariant currentValue(int slot) const;
    void setCurrentValue(int slot, const QVariant& v);
    // The current record's value as the table holds it: as read, before any
    // change kept in the cache or typed into the edit buffer.
    QVariant storedValue(const Field& f) const;
    // The current record's values by storage slot, read in one pass (a
    // packed row is read from its start for each single value): as it stands
    // now (the edit buffer while editing), and as the table holds it.
    QVector<QVariant> currentValues() const;
    QVector<QVariant> storedValues() const;
    // The record being edited holds another value than the stored one
    // (null and empty text count as the same).
    bool fieldChanged(const Field& f) const;

protected:
    struct Row {
        PackedValues values;
        PackedValues original; // values as read, kept once the row changes
        UpdateStatus status = UpdateStatus::Unmodified;
        Bookmark id = 0;
        quint64 changeSeq = 0;
    };

    // Subclass hooks.
    virtual void internalOpen();   // defines fields_, fills rows_ (or its first rows, with unread_ set)
    virtual void internalClose() {}
    // Reads up to `count` more rows of the result into rows_, each lowering unread_.
    virtual void readMore(int count);
    // Rows the result holds beyond rows_ (set by internalOpen and readMore).
    int unread_ = 0;
    // Whether a row was added, changed or removed since the open.
    bool rowsTouched() const { return touched_; }
    // Drops the rows an open has read so far (it reads them again elsewhere).
    void dropRowsRead();
    // A text of the record being edited beyond its column raises TooLarge.
    void checkSizes() const;
    virtual bool canModify() const { return true; }
    // Writes one change to the database (used by live posts and applyUpdates).
    virtual void applyRow(UpdateKind kind, const Row& row);
    virtual bool writesThrough() const { return false; } // live: posts write at once
    // The database whose transaction an apply runs in (none for scratch sets).
    virtual Database* writeDatabase() const { return nullptr; }

    Field* makeField(const QString& name, FieldKind kind, int size);
    void addRow(const QVector<QVariant>& values);
    void addRow(PackedValues values);
    // `before`: the row's stored values before a RowChanged or RowRemoved.
    void notify(DataEvent e, int row = -1, Field* f = nullptr, const PackedValues* before = nullptr);

    std::vector<std::unique_ptr<Field>> fields_;

private:
    void indexFieldNames() const;
    mutable QHash<QString, int> byFolded_;                    // case-folded name -> the first field so named
    mutable QHash<QString, std::pair<int, int>> bySpelling_; // name -> the first spelled so, the first alike but for case
    mutable bool namesIndexed_ = false;                       // false whenever fields_ changes
    struct FieldDef {
        QString name;
        FieldKind kind;
        int size;
    };
    void requireActive() const;
    void setState(DataSetState s);
    void moveTo(int row);
    void beginInsert(int at);
    void fireScrollEventsAround(const std::function<void()>& move);
    // Reads the result's rows up to `row` (a row of it not read yet).
    void ensureRow(int row) const;
    bool touched_ = false;

    // The data set as it was when a transaction level first changed it.
    struct UndoFrame {
        int depth = 0;
        DataSetState state = DataSetState::Inactive;
        QVector<QVariant> buffer;
        Bookmark current = 0;
        int cur = -1;
        bool bof = true, eof = true, modified = false;
        std::vector<std::pair<int, std::unique_ptr<Row>>> rows; // rows as they were, with their position
        QSet<Bookmark> known;                                   // ids of `rows`
        QSet<Bookmark> added;                                   // rows that appeared since
        std::vector<std::unique_ptr<Row>> deleted;              // the cache of deleted rows as it was
    };
    UndoFrame* undoFrame(); // of the open level, made at the first change; none outside transactions
    void rememberRow(int index);
    void rememberAdded(Bookmark id);
    void restore(UndoFrame& frame);
    void transactionEnded(int depth, TxEnd how) override;

    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<std::unique_ptr<Row>> deleted_;
    std::vector<FieldDef> fieldDefs_;
    QStringList fieldOrder_;
    void applyFieldOrder();
    ShownDecimals shownDecimals_;
    QVector<QVariant> buffer_;
    DataSetState state_ = DataSetState::Inactive;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    bool cachedUpdates_ = false;
    int tag_ = 0;
    int disableCount_ = 0;
    bool pendingNotify_ = false;
    Bookmark nextId_ = 1;
    quint64 nextSeq_ = 1;
    quint64 rowsVersion_ = 0;
    const PackedValues* before_ = nullptr;
    std::vector<QPointer<DataSource>> sources_;
    std::vector<UndoFrame> undo_; // innermost last

    friend class Field;
};

// Statements of an update object; each is kept as lines, as windows write them.
// :COLUMN is the new value, :OLD_COLUMN the value as read.
class UpdateSql {
public:
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
    const QStringList& sqlFor(UpdateKind kind) const;
};

// A data set filled by an SQL statement on a named database.
class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(QObject* owner = nullptr);

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& n) { databaseName_ = n; }
    Database& database() const;

    QString sql() const { return sql_; }
    void setSql(const QString& sql);
    Params& params() { return params_; }
    const Params& params() const { return params_; }
    void setParam(const QString& name, const QVariant& value) { params_.insert(name.toUpper(), value); }

    // A live result can be edited and posted straight to its table.
    bool requestLive() const { return requestLive_; }
    void setRequestLive(bool live) { requestLive_ = live; }
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* u) { updateObject_ = u; }

    // Runs the SQL as a statement that returns no rows.
    void execSql();
    // A window's update statement `text` for the record being edited, as its
    // post would run it, with its values in `params`: empty when the edit
    // changes nothing the statement writes. A text beyond its column raises,
    // as the post would.
    QString pendingUpdate(const QString& text, Params& params);
    int rowsAffected() const { return rowsAffected_; }

    // The table a single-table SELECT reads (empty for joins and expressions).
    QString sourceTable() const;

    // Rows an open reads at once; a result with more is read on a read
    // connection of its own as it is asked for, and the rest in the
    // program's idle moments.
    static void setFirstRead(int rows);
    static int firstRead();

    bool statementTotals(const std::vector<int>& fieldIndexes, std::vector<std::optional<double>>& totals) const override;
    // The fields whose sums a grid shows: a large result reads them with its
    // count, in one pass.
    void setTotalsWanted(const QStringList& fieldNames) { totalsWanted_ = fieldNames; }

protected:
    void internalOpen() override;
    void internalClose() override;
    void readMore(int count) override;
    void openFromServer(); // the rows of a server connection
    bool canModify() const override;
    void applyRow(UpdateKind kind, const Row& row) override;
    bool writesThrough() const override { return requestLive_ && !cachedUpdates(); }
    Database* writeDatabase() const override { return &database(); }

    // Runs one of a window's statements for `row` (its values, and as read
    // for :OLD_ parameters); an update or delete that finds no row throws.
    void runStatement(const QString& text, const Row& row, UpdateKind kind);
    // The statement as it is run for `row`, with its values in `params`;
    // empty when the change writes nothing.
    QString writtenFor(const QString& text, const Row& row, UpdateKind kind, Params& params);
    // The columns an UPDATE statement's SET items write, upper case; false
    // when the text is not an UPDATE of that form.
    static bool columnsSetBy(const QString& text, QStringList& columns);

private:
    QStringList keyColumns(const QString& table) const;
    // The fields of a statement's columns, and one row of it packed.
    void defineFields(Database::Statement& stmt);
    void addRowFrom(sqlite3_stmt* st);
    // Reads a slice of the rows left, and asks for the next slice while rows remain.
    void readInIdleTime();

    std::vector<Field*> columnFields_;  // by column of the statement (the fields may be reordered)
    std::vector<bool> inferred_, seen_; // by column: kind taken from the values, a value seen
    PackedValues::Builder builder_;
    // The number column of the statement, named once in it, whose sum is the
    // field's; none when the statement cannot add the field up.
    const Field* summedColumn(const Field& f) const;
    std::unique_ptr<ReadCursor> cursor_; // the rows not read yet
    quint64 reading_ = 0;                // the open the idle reading belongs to
    QStringList totalsWanted_;
    QHash<const Field*, double> openTotals_; // read with the count
    // The wanted columns' sums over the rows as the statement gave them, by
    // column of the statement; a text among the numbers leaves a column none.
    struct ReadTotal {
        int column;
        double sum = 0, carry = 0; // compensated: the order of the rows does not show
        bool text = false;
        void add(double x);
    };
    std::vector<ReadTotal> readTotals_;
    bool readTotalsWhole_ = false; // every row read went into them
    void startReadTotals();
    void addReadTotals(sqlite3_stmt* st);

    QString databaseName_;
    QString sql_;
    Params params_;
    bool requestLive_ = false;
    UpdateSql* updateObject_ = nullptr;
    int rowsAffected_ = 0;
};

} // namespace qz
