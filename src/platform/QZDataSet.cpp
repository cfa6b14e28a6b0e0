// Data sets: cursor, edit states, events, cached updates and their undo (the
// fields are in QZField.cpp, queries in QZQuery.cpp).
#include "QZDataSet.h"

#include "QZDataSource.h"
#include "QZDialect.h"
#include "QZText.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace qz {

// ---------------------------------------------------------------- DataSet

DataSet::DataSet(QObject* owner) : QObject(owner) {}

DataSet::~DataSet()
{
    for (auto& s : sources_)
        if (s && s->dataSet() == this)
            s->setDataSet(nullptr);
}

void DataSet::requireActive() const
{
    if (!active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void DataSet::setState(DataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    notify(DataEvent::StateChanged);
}

void DataSet::open()
{
    if (active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    // Reopening drops the fields as well as the rows, so Field pointers taken before an earlier
    // close must not be used after this.
    undo_.clear(); // rows read afresh have nothing to go back to
    rows_.clear();
    deleted_.clear();
    fields_.clear();
    namesIndexed_ = false;
    unread_ = 0;
    touched_ = false;
    internalOpen();
    // internalOpen may leave all its rows unread; one is fetched so that an empty rows_ below
    // really means a data set without rows.
    if (rows_.empty() && unread_ > 0)
        readMore(1);
    // Runs while the state is still Inactive, so moveField sends no change events for a data set
    // that is not open yet.
    applyFieldOrder();
    buffer_.clear();
    modified_ = false;
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    state_ = DataSetState::Browse;
    notify(DataEvent::ActiveChanged);
    if (AfterOpen)
        AfterOpen(*this);
    if (!isEmpty() && AfterScroll)
        AfterScroll(*this);
}

void DataSet::close()
{
    if (!active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    // The state goes first, so code called from here on finds the data set closed. The
    // ActiveChanged event is sent after the rows are gone, and with undo_ empty a later rollback
    // has nothing to restore.
    state_ = DataSetState::Inactive;
    internalClose();
    unread_ = 0;
    undo_.clear();
    rows_.clear();
    deleted_.clear();
    buffer_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    notify(DataEvent::ActiveChanged);
    if (AfterClose)
        AfterClose(*this);
}

namespace {

// Case-insensitive comparison folds case; field names are nearly always
// ASCII, whose folding needs no Unicode tables.
QString foldedName(const QString& name)
{
    // The output starts uninitialised and is filled letter by letter: 'O' (79) becomes 79 + 32 =
    // 111, 'o'. The first character beyond ASCII gives up this copy and folds the whole name with
    // Unicode rules.
    QString out(name.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return name.toCaseFolded();
        to[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return out;
}

} // namespace

void DataSet::indexFieldNames() const
{
    // Saves look fields up by name many times over. A name as spelled finds
    // at once both the first field spelled so and the first field alike but
    // for case; only a spelling no field has is case-folded to look up.
    if (namesIndexed_)
        return;
    byFolded_.clear();
    bySpelling_.clear();
    std::vector<QString> folded(fields_.size());
    for (size_t i = fields_.size(); i-- > 0;) { // the first of a name is written last
        folded[i] = foldedName(fields_[i]->fieldName());
        byFolded_[folded[i]] = int(i);
    }
    // Keeps two answers for a spelling: with "Id" at 0 and "ID" at 1, "ID" gets {1, 0}, the exact
    // field and then the first one alike but for case. This loop needs byFolded_ complete, so it
    // cannot join the one above.
    for (size_t i = fields_.size(); i-- > 0;)
        bySpelling_[fields_[i]->fieldName()] = {int(i), byFolded_.value(folded[i])};
    namesIndexed_ = true;
}

// Takes the second number of the pair: where two names differ only in case, the earlier field wins
// even over an exact spelling. findFieldExact takes the first number and never folds case.
Field* DataSet::findField(const QString& name) const
{
    indexFieldNames();
    if (const auto it = bySpelling_.constFind(name); it != bySpelling_.constEnd())
        return fields_[size_t(it->second)].get();
    const auto it = byFolded_.constFind(foldedName(name));
    return it == byFolded_.constEnd() ? nullptr : fields_[size_t(*it)].get();
}

Field* DataSet::findFieldExact(const QString& name) const
{
    indexFieldNames();
    const auto it = bySpelling_.constFind(name);
    return it == bySpelling_.constEnd() ? nullptr : fields_[size_t(it->first)].get();
}

Field* DataSet::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

QList<Field*> DataSet::fields() const
{
    QList<Field*> list;
    for (const auto& f : fields_)
        list.append(f.get());
    return list;
}

void DataSet::addFieldDef(const QString& name, FieldKind kind, int size) { fieldDefs_.push_back({name, kind, size}); }

void DataSet::clearFieldDefs() { fieldDefs_.clear(); }

void DataSet::setFieldOrder(const QStringList& names)
{
    fieldOrder_ = names;
    if (active())
        applyFieldOrder();
}

// Changes the position of a field but not its storage slot, so the rows and the edit buffer stay
// as they are. Code that reads row values must therefore go through storage(), not index().
void DataSet::moveField(Field* f, int position)
{
    auto it = std::find_if(fields_.begin(), fields_.end(), [f](const auto& p) { return p.get() == f; });
    if (it == fields_.end())
        return;
    std::unique_ptr<Field> keep = std::move(*it);
    fields_.erase(it);
    // The limit is taken after the field was removed: of 5 fields 4 are left, so 4 is the highest
    // position and means the end.
    position = std::clamp(position, 0, int(fields_.size()));
    fields_.insert(fields_.begin() + position, std::move(keep));
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->index_ = int(i);
    // The index holds positions, which have just shifted; without this the next lookup by name
    // could return a neighbouring field.
    namesIndexed_ = false;
    if (active())
        notify(DataEvent::DataSetChanged);
}

void DataSet::applyFieldOrder()
{
    // v advances only for names that exist, so an unknown one leaves no gap. Fields A, B, C, D
    // with the order C, A, X become C, A, B, D: those not named follow in their former order.
    int v = 0;
    for (const QString& n : fieldOrder_)
        if (Field* f = findFieldExact(n))
            moveField(f, v++);
}

void DataSet::internalOpen()
{
    for (const FieldDef& d : fieldDefs_)
        makeField(d.name, d.kind, d.size);
}

// The base class has no source to read from; setting the count to 0 ends the loops that go on
// while rows are unread.
void DataSet::readMore(int) { unread_ = 0; }

void DataSet::dropRowsRead() { rows_.clear(); }

void DataSet::ensureRow(int row) const
{
    // Reading rows changes what the data set holds in memory, never what it shows.
    if (row >= int(rows_.size()) && unread_ > 0)
        const_cast<DataSet*>(this)->readMore(row + 1 - int(rows_.size()));
}

void DataSet::fetchAll()
{
    if (unread_ > 0)
        readMore(std::numeric_limits<int>::max());
}

bool DataSet::statementTotals(const std::vector<int>&, std::vector<std::optional<double>>&) const { return false; }

Field* DataSet::makeField(const QString& name, FieldKind kind, int size)
{
    fields_.push_back(std::make_unique<Field>(this, name, kind, size, int(fields_.size())));
    namesIndexed_ = false;
    Field* f = fields_.back().get();
    // A rule set before the data set was opened reaches its fields here; one set later reaches
    // them through setShownDecimals.
    if (shownDecimals_)
        f->shownDecimals_ = shownDecimals_(name);
    return f;
}

void DataSet::setShownDecimals(ShownDecimals rule)
{
    shownDecimals_ = std::move(rule);
    for (const auto& f : fields_)
        f->shownDecimals_ = shownDecimals_ ? shownDecimals_(f->fieldName()) : -1;
    if (active() && !editing())
        notify(DataEvent::DataSetChanged); // what is shown changes (a text being typed stays)
}

void DataSet::addRow(const QVector<QVariant>& values) { addRow(PackedValues(values)); }

void DataSet::addRow(PackedValues values)
{
    auto r = std::make_unique<Row>();
    r->values = std::move(values);
    // Ids rise in the order rows are made and stay with their row when its index shifts.
    // Bookmarks, the undo frames and the sort in cancelUpdates rest on that.
    r->id = nextId_++;
    rows_.push_back(std::move(r));
}

void DataSet::notify(DataEvent e, int row, Field* f, const PackedValues* before)
{
    // Counted before the check for disabled controls, so the version also moves for changes the
    // sources are not told of.
    if (e == DataEvent::RowInserted || e == DataEvent::RowRemoved || e == DataEvent::RowChanged
        || e == DataEvent::DataSetChanged || e == DataEvent::ActiveChanged)
        ++rowsVersion_;
    if (disableCount_ > 0) {
        // UpdateRecord asks for texts at this moment and is of no use later, so it is dropped; the
        // other events are remembered as one flag for enableControls.
        if (e != DataEvent::UpdateRecord)
            pendingNotify_ = true;
        return;
    }
    // A handler may change data and come back into notify. The destructor then puts the outer
    // call's earlier values back, also when a handler throws, so valueBefore never keeps a pointer
    // to values that are gone.
    struct Keep {
        const PackedValues*& slot;
        const PackedValues* outer;
        ~Keep() { slot = outer; }
    } keep{before_, before_};
    before_ = before;
    // Copy: a handler may attach or detach sources.
    const auto sources = sources_;
    for (const auto& s : sources)
        if (s)
            s->dataEvent(e, row, f);
}

void DataSet::attach(DataSource* source)
{
    for (const auto& s : sources_)
        if (s == source)
            return;
    sources_.push_back(source);
}

void DataSet::detach(DataSource* source)
{
    // Sources already destroyed show as null here and are swept out along the way.
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [&](const QPointer<DataSource>& s) { return !s || s == source; }),
                   sources_.end());
}

void DataSet::disableControls() { ++disableCount_; }

void DataSet::enableControls()
{
    if (disableCount_ == 0)
        return;
    // Calls nest: after two disableControls only the second enableControls tells the sources. They
    // get these two events in place of all those held back, without row numbers or earlier values.
    if (--disableCount_ == 0 && pendingNotify_) {
        pendingNotify_ = false;
        notify(DataEvent::StateChanged);
        notify(DataEvent::DataSetChanged);
    }
}

// fieldIndex is a storage slot here and in setCurrentValue, whereas valueAt, textAt and
// storedValueAt take the field's position. The two differ once moveField has run.
QVariant DataSet::currentValue(int fieldIndex) const
{
    if (editing())
        return buffer_.value(fieldIndex);
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return QVariant();
    return rows_[size_t(cur_)]->values.value(fieldIndex);
}

void DataSet::setCurrentValue(int fieldIndex, const QVariant& v)
{
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    Field* f = nullptr;
    for (const auto& p : fields_)
        if (p->storage() == fieldIndex)
            f = p.get();
    if (!f)
        return;
    if (f->readOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f->fieldName()));
    // Only the buffer changes; the row keeps its values until post. modified_ is set even for an
    // equal value. OnChange comes last, so a handler reads the new value and may set further
    // fields, which runs this method nested.
    buffer_[fieldIndex] = v;
    modified_ = true;
    notify(DataEvent::RecordChanged, cur_, f);
    if (f->OnChange)
        f->OnChange(*f);
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    ensureRow(row);
    // A calculated field is worked out at each reading from other fields of the same row, and
    // those may be calculated too. A formula must not lead back to its own field, or the calls
    // would not end.
    if (const Field* f = field(fieldIndex); f->Calculate)
        return f->Calculate([this, row](const Field& other) { return valueAt(row, other.index()); });
    const int slot = field(fieldIndex)->storage();
    // The row being edited shows what is in the buffer; the others show their own values.
    if (row == cur_ && editing())
        return buffer_.value(slot);
    return rows_[size_t(row)]->values.value(slot);
}

QString DataSet::textAt(int row, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return Field::textOf(field(fieldIndex)->kind(), valueAt(row, fieldIndex));
}

// Reads like valueAt but passes over the edit buffer, so the edited row gives its last posted
// values. With cached updates these can be newer than what storedValue returns, which prefers the
// original.
QVariant DataSet::storedValueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    ensureRow(row);
    if (const Field* f = field(fieldIndex); f->Calculate)
        return f->Calculate([this, row](const Field& other) { return storedValueAt(row, other.index()); });
    return rows_[size_t(row)]->values.value(field(fieldIndex)->storage());
}

std::optional<QVariant> DataSet::valueBefore(int fieldIndex) const
{
    // A calculated field's earlier value is not kept.
    if (!before_ || fieldIndex < 0 || fieldIndex >= fieldCount() || field(fieldIndex)->Calculate)
        return std::nullopt;
    return before_->value(field(fieldIndex)->storage());
}

// ---------------------------------------------------------------- cursor

void DataSet::fireScrollEventsAround(const std::function<void()>& move)
{
    // A pending edit is settled before BeforeScroll, and the cursor moves only after both: when
    // posting or the handler throws, the cursor has not been moved by this call.
    checkBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    move();
    notify(DataEvent::Scrolled, cur_);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::first()
{
    requireActive();
    fireScrollEventsAround([this] {
        cur_ = rows_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = rows_.empty();
    });
}

void DataSet::last()
{
    requireActive();
    // The last row is known only when all rows are in memory, so this reads whatever is left.
    fetchAll();
    fireScrollEventsAround([this] {
        cur_ = int(rows_.size()) - 1;
        eof_ = true;
        bof_ = rows_.empty();
    });
}

void DataSet::next()
{
    requireActive();
    // Settled before the bounds are tested, because an untouched new row is cancelled here, which
    // removes it and can shift cur_.
    checkBrowseMode();
    ensureRow(cur_ + 1);
    // At the end the cursor stays on the last row and only eof_ turns true, without scroll events;
    // a loop that runs until eof_ thus handles the last row once.
    if (cur_ + 1 >= int(rows_.size())) {
        eof_ = true;
        return;
    }
    fireScrollEventsAround([this] {
        ++cur_;
        bof_ = eof_ = false;
    });
}

void DataSet::prior()
{
    requireActive();
    checkBrowseMode();
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    fireScrollEventsAround([this] {
        --cur_;
        bof_ = eof_ = false;
    });
}

void DataSet::moveBy(int distance)
{
    requireActive();
    if (distance == 0 || isEmpty())
        return;
    // From row 2 of 5, a distance of 10 gives row 4. When the limit leaves the cursor where it is,
    // only the flag of that end is set, as next and prior do.
    const int target = std::clamp(cur_ + distance, 0, recordCount() - 1);
    ensureRow(target);
    if (target == cur_) {
        (distance > 0 ? eof_ : bof_) = true;
        return;
    }
    moveTo(target);
}

// Expects row to be in memory already: callers either run ensureRow first or found the row by
// looking through rows_.
void DataSet::moveTo(int row)
{
    fireScrollEventsAround([this, row] {
        cur_ = row;
        bof_ = eof_ = false;
    });
}

void DataSet::setRecNo(int row)
{
    requireActive();
    // A number out of range is ignored without an error, unlike an unknown bookmark, which throws.
    if (row < 0 || row >= recordCount() || row == cur_)
        return;
    ensureRow(row);
    moveTo(row);
}

Bookmark DataSet::bookmark() const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return 0;
    return rows_[size_t(cur_)]->id;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    if (b != 0 && cur_ >= 0 && cur_ < int(rows_.size()) && rows_[size_t(cur_)]->id == b)
        return true; // the usual case, without a walk over a large book
    return b != 0 && std::any_of(rows_.begin(), rows_.end(), [b](const auto& r) { return r->id == b; });
}

void DataSet::gotoBookmark(Bookmark b)
{
    requireActive();
    if (cur_ >= 0 && cur_ < int(rows_.size()) && rows_[size_t(cur_)]->id == b)
        return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->id == b) {
            if (int(i) != cur_)
                moveTo(int(i));
            return;
        }
    }
    throw EDatabaseError(QStringLiteral("%1: Record not found").arg(objectName()));
}

// Searches from the first row, wherever the cursor is, and compares texts. Names are split at
// semicolons and paired with the values in order; a name without a value looks for null. With
// partialKey "AB" also finds "ABC". When nothing matches, the cursor stays where it was.
bool DataSet::locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive, bool partialKey)
{
    requireActive();
    checkBrowseMode();
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<Field*> fs;
    for (const QString& n : names)
        fs.push_back(fieldByName(n.trimmed()));
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t i = 0; i < rows_.size() || unread_ > 0; ++i) {
        ensureRow(int(i)); // the rows not read yet are read as the search reaches them
        if (i >= rows_.size())
            break;
        bool match = true;
        for (size_t k = 0; k < fs.size() && match; ++k) {
            const QString have = Field::textOf(fs[k]->kind(), rows_[i]->values.value(fs[k]->storage()));
            const QVariant wantV = k < size_t(values.size()) ? values.at(int(k)) : QVariant();
            const QString want = wantV.typeId() == QMetaType::Double ? floatText(wantV.toDouble())
                                                                      : Field::textOf(fs[k]->kind(), fs[k]->convert(wantV));
            match = partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
        }
        if (match) {
            if (int(i) != cur_)
                moveTo(int(i));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- editing

void DataSet::checkBrowseMode()
{
    if (!editing())
        return;
    // Must come before modified_ is read: text still waiting in an editor may reach the buffer
    // only now, and without it a changed record would be taken for an untouched one and cancelled.
    updateRecord();
    if (modified_)
        post();
    else
        cancel();
}

void DataSet::updateRecord()
{
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // While controls are disabled this event reaches no source, and the buffer is used as it is.
    notify(DataEvent::UpdateRecord);
}

void DataSet::beginInsert(int at)
{
    requireActive();
    checkBrowseMode();
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    touched_ = true;
    auto r = std::make_unique<Row>();
    r->values.resize(fieldCount());
    r->id = nextId_++;
    // The settling above may have removed a row: append asks for 5 while the untouched new row is
    // the fifth, its cancelling leaves 4, and the position becomes 4.
    at = std::clamp(at, 0, int(rows_.size()));
    // Comes before the row, the cursor and the state change, because a frame opened here must
    // picture the data set without the new row.
    rememberAdded(r->id);
    // The row takes its place at once, with empty values; what is typed lives in buffer_ until
    // post, and cancel takes the row out again.
    rows_.insert(rows_.begin() + at, std::move(r));
    cur_ = at;
    bof_ = eof_ = false;
    buffer_ = QVector<QVariant>(fieldCount());
    state_ = DataSetState::Insert;
    notify(DataEvent::RowInserted, cur_);
    notify(DataEvent::StateChanged);
    if (OnNewRecord)
        OnNewRecord(*this);
    // Defaults written by OnNewRecord do not count as changes, so a new row nobody typed in is
    // cancelled, not posted, when the cursor leaves it.
    modified_ = false;
    notify(DataEvent::Scrolled, cur_);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::append()
{
    fetchAll(); // a new row goes after the last one
    beginInsert(int(rows_.size()));
}

void DataSet::insert() { beginInsert(cur_ < 0 ? 0 : cur_); }

void DataSet::edit()
{
    requireActive();
    if (editing())
        return;
    // With no row to edit, editing starts a new one, so the state afterwards may be Insert.
    if (rows_.empty()) {
        insert();
        return;
    }
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    if (BeforeEdit)
        BeforeEdit(*this);
    // Edits go to a copy, so cancel has only to drop the buffer to get the old values back.
    buffer_ = rows_[size_t(cur_)]->values;
    modified_ = false;
    state_ = DataSetState::Edit;
    notify(DataEvent::StateChanged);
    if (AfterEdit)
        AfterEdit(*this);
}

void DataSet::checkSizes() const
{
    for (const auto& f : fields_) {
        if (f->kind() != FieldKind::String || f->size() <= 0)
            continue;
        const QVariant& v = buffer_.at(f->storage());
        // Sizes count bytes in the GB encoding, not characters: a size of 10 holds ten ASCII
        // letters or five two-byte Chinese characters.
        if (v.isValid() && !v.isNull() && gbByteLength(v.toString()) > f->size())
            throw EDBEngineError(DbErrorKind::TooLarge,
                                 QStringLiteral("Field '%1' value too long for its size %2").arg(f->fieldName()).arg(f->size()));
    }
}

void DataSet::post()
{
    requireActive();
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    updateRecord();
    // The picture is taken while the record is still being edited, so a rollback brings back the
    // edit state and the typed buffer too, not just the row.
    rememberRow(cur_);
    if (BeforePost)
        BeforePost(*this);
    // Checked after BeforePost, as that handler may still fill fields. An error up to this point
    // leaves the data set editing with its buffer intact.
    checkSizes();
    touched_ = true;
    Row& row = *rows_[size_t(cur_)];
    const bool inserting = state_ == DataSetState::Insert;
    const PackedValues before = row.values;
    if (writesThrough()) {
        // The write works on a copy: when applyRow throws, the row, the buffer and the state are
        // unchanged and the edit can go on.
        Row pending = row;
        if (inserting) {
            pending.values = buffer_;
            applyRow(UpdateKind::Insert, pending);
        } else {
            pending.original = row.values;
            pending.values = buffer_;
            applyRow(UpdateKind::Modify, pending);
        }
        row.values = buffer_;
        row.status = UpdateStatus::Unmodified;
    } else {
        if (inserting) {
            row.status = UpdateStatus::Inserted;
        } else if (row.status == UpdateStatus::Unmodified) {
            row.original = row.values;
            row.status = UpdateStatus::Modified;
        }
        row.values = buffer_;
        // Renewed at each post, so applyUpdates sends a row at the place of its latest change.
        row.changeSeq = nextSeq_++;
        if (!cachedUpdates_) {
            // A data set without cached updates that does not write through
            // (a scratch table) keeps its rows as they are.
            row.status = UpdateStatus::Unmodified;
            row.original.clear();
        }
    }
    buffer_.clear();
    modified_ = false;
    state_ = DataSetState::Browse;
    notify(DataEvent::StateChanged);
    // The row already holds the new values, so the copy made earlier goes along for valueBefore.
    notify(DataEvent::RowChanged, cur_, nullptr, &before);
    if (AfterPost)
        AfterPost(*this);
}

// Posts a record that the caller has already written itself. readBack returns true for the fields
// it has a stored value for; these replace what was typed.
void DataSet::postApplied(const std::function<bool(const Field&, QVariant&)>& readBack)
{
    if (!editing())
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    rememberRow(cur_); // as typed, before the values read back replace them
    if (readBack) {
        for (const auto& f : fields_) {
            QVariant v;
            if (readBack(*f, v))
                buffer_[f->storage()] = v;
        }
    }
    // With cached updates post marks the row as changed; the mark and the original are taken off
    // again below, or applyUpdates would write the record a second time.
    post();
    if (cur_ >= 0) {
        Row& row = *rows_[size_t(cur_)];
        row.status = UpdateStatus::Unmodified;
        row.original.clear();
    }
}

// Puts stored values into a row that has no changes of its own, without edit state, OnChange or
// read-only check. The row stays Unmodified, so these values are not sent to the database.
void DataSet::takeStored(const std::vector<std::pair<Field*, QVariant>>& values)
{
    requireActive();
    if (editing() || cur_ < 0 || cur_ >= int(rows_.size()) || rows_[size_t(cur_)]->status != UpdateStatus::Unmodified)
        throw EDatabaseError(QStringLiteral("%1: the record is not as stored").arg(objectName()));
    // All values are converted on a copy first, so a conversion that throws leaves the row
    // untouched.
    QVector<QVariant> now = rows_[size_t(cur_)]->values.toVector();
    for (const auto& [f, value] : values)
        now[f->storage()] = f->convert(value);
    rememberRow(cur_);
    touched_ = true;
    Row& row = *rows_[size_t(cur_)];
    const PackedValues before = row.values;
    row.values = PackedValues(now);
    notify(DataEvent::RowChanged, cur_, nullptr, &before);
    notify(DataEvent::RecordChanged, cur_);
}

void DataSet::cancel()
{
    if (!editing())
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    if (inserting && BeforeScroll)
        BeforeScroll(*this);
    // The undo frame sees the data set as it was, before the cancel changes it.
    if (inserting && !undo_.empty())
        rememberRow(cur_);
    buffer_.clear();
    modified_ = false;
    state_ = DataSetState::Browse;
    if (inserting) {
        const int removed = cur_;
        // Copied before the erase, since the event below still hands out the removed row's values.
        const PackedValues before = rows_[size_t(cur_)]->values;
        rows_.erase(rows_.begin() + cur_);
        // The row that followed slides into the gap and may not have been read yet. If there is
        // none, the cursor falls back to the last row: after an appended row 3 is cancelled, it
        // stands on row 2.
        ensureRow(cur_);
        if (cur_ >= int(rows_.size()))
            cur_ = int(rows_.size()) - 1;
        bof_ = cur_ <= 0;
        eof_ = rows_.empty();
        notify(DataEvent::RowRemoved, removed, nullptr, &before);
    }
    notify(DataEvent::StateChanged);
    notify(DataEvent::RecordChanged, cur_);
    if (AfterCancel)
        AfterCancel(*this);
    if (inserting && AfterScroll)
        AfterScroll(*this);
}

void DataSet::deleteRecord()
{
    requireActive();
    // A new row that was never posted is only cancelled, so BeforeDelete and AfterDelete do not
    // run for it.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    checkBrowseMode();
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    const int at = cur_;
    rememberRow(at);
    touched_ = true;
    Row& row = *rows_[size_t(at)];
    // Copied now because the row is destroyed or moved away before the event is sent.
    const PackedValues before = row.values;
    if (writesThrough()) {
        Row pending = row;
        pending.original = row.values;
        // The database comes first: when it refuses, the row is still in the list.
        applyRow(UpdateKind::Delete, pending);
        rows_.erase(rows_.begin() + at);
    } else if (cachedUpdates_ && row.status != UpdateStatus::Inserted) {
        // A row already Modified holds the older stored values; overwriting them here would lose
        // what cancelUpdates has to bring back.
        if (row.status == UpdateStatus::Unmodified)
            row.original = row.values;
        row.status = UpdateStatus::Deleted;
        row.changeSeq = nextSeq_++;
        deleted_.push_back(std::move(rows_[size_t(at)]));
        rows_.erase(rows_.begin() + at);
    } else {
        rows_.erase(rows_.begin() + at);
    }
    ensureRow(at); // the row after, when it was not read yet
    if (cur_ >= int(rows_.size()))
        cur_ = int(rows_.size()) - 1;
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    notify(DataEvent::RowRemoved, at, nullptr, &before);
    notify(DataEvent::Scrolled, cur_);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void DataSet::deleteApplied()
{
    const size_t cached = deleted_.size();
    deleteRecord();
    // For a record the caller has already deleted: the entry just cached goes, so that
    // applyUpdates does not delete it again. The sizes are compared because an inserted row, or a
    // data set without cached updates, adds no entry.
    if (deleted_.size() > cached)
        deleted_.pop_back();
}

// ---------------------------------------------------------------- cache

void DataSet::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    // Switching the cache off drops the changes waiting in it; call applyUpdates first to keep
    // them.
    if (active() && !on && updatesPending())
        cancelUpdates();
    cachedUpdates_ = on;
}

bool DataSet::updatesPending() const
{
    if (!deleted_.empty())
        return true;
    return std::any_of(rows_.begin(), rows_.end(), [](const auto& r) { return r->status != UpdateStatus::Unmodified; });
}

UpdateStatus DataSet::updateStatus() const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return UpdateStatus::Unmodified;
    return rows_[size_t(cur_)]->status;
}

void DataSet::applyRow(UpdateKind, const Row&)
{
    // The default refuses to write; a data set that can store rows overrides this.
    throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
}

void DataSet::applyUpdates()
{
    requireActive();
    checkBrowseMode();
    std::vector<const Row*> changes;
    for (const auto& r : deleted_)
        changes.push_back(r.get());
    for (const auto& r : rows_)
        if (r->status != UpdateStatus::Unmodified)
            changes.push_back(r.get());
    if (changes.empty())
        return;
    // Changes go out in the order they were made, deletes among the rest, so a row deleted before
    // another was added with the same key is out of the way in time.
    std::sort(changes.begin(), changes.end(), [](const Row* a, const Row* b) { return a->changeSeq < b->changeSeq; });

    Database* db = writeDatabase();
    std::unique_ptr<Transaction> tx;
    if (db)
        tx = std::make_unique<Transaction>(*db);
    for (const Row* r : changes) {
        const UpdateKind kind = r->status == UpdateStatus::Deleted    ? UpdateKind::Delete
                                : r->status == UpdateStatus::Inserted ? UpdateKind::Insert
                                                                      : UpdateKind::Modify;
        for (;;) {
            try {
                applyRow(kind, *r);
                break;
            } catch (...) {
                UpdateAction action = UpdateAction::Fail;
                const std::exception_ptr error = std::current_exception();
                if (OnUpdateError)
                    OnUpdateError(*this, error, kind, action);
                // Retry sends the same row again, so a handler has to change something or choose
                // another action in the end, or this loop does not stop.
                if (action == UpdateAction::Retry)
                    continue;
                if (action == UpdateAction::Skip || action == UpdateAction::Applied)
                    break;
                tx.reset(); // rolls back everything applied so far
                if (action == UpdateAction::Abort)
                    Abort();
                std::rethrow_exception(error);
            }
        }
    }
    if (tx)
        tx->commit();
    // Reached only when no error left the loop and the commit went through. Otherwise the marks
    // and originals are all still there, and the updates can be applied again or cancelled.
    commitUpdates();
}

void DataSet::commitUpdates()
{
    // Called for its effect: a new frame copies deleted_, which is about to be cleared. With the
    // changed rows remembered below, a rollback of a surrounding transaction makes these updates
    // pending again.
    if (!deleted_.empty())
        undoFrame();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)]->status != UpdateStatus::Unmodified)
            rememberRow(i);
    deleted_.clear();
    for (auto& r : rows_) {
        r->status = UpdateStatus::Unmodified;
        r->original.clear();
    }
}

void DataSet::cancelUpdates()
{
    if (!active())
        return;
    // An open edit is dropped first, which also removes a new row not posted yet; the cached
    // changes follow.
    cancel();
    touched_ = true;
    if (!undo_.empty()) {
        for (int i = 0; i < int(rows_.size()); ++i)
            if (rows_[size_t(i)]->status != UpdateStatus::Unmodified)
                rememberRow(i);
        // Deleted rows come back among the rows: a rollback takes them out again.
        if (!deleted_.empty() && undoFrame())
            for (const auto& r : deleted_)
                rememberAdded(r->id);
    }
    // Inserted rows go, modified ones get their old values, deleted ones come back.
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const auto& r) { return r->status == UpdateStatus::Inserted; }),
                rows_.end());
    for (auto& r : rows_) {
        if (r->status == UpdateStatus::Modified) {
            r->values = r->original;
            r->original.clear();
            r->status = UpdateStatus::Unmodified;
        }
    }
    for (auto& r : deleted_) {
        // An original is empty when none was kept; the row's own values then stand.
        if (!r->original.isEmpty())
            r->values = r->original;
        r->original.clear();
        r->status = UpdateStatus::Unmodified;
        rows_.push_back(std::move(r));
    }
    deleted_.clear();
    // Restored rows were added at the end, and sorting by id returns them to the order of
    // creation: 1, 2, 4 and the restored 3 become 1, 2, 3, 4.
    std::sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    // The cursor keeps its number, not its row, limited to the rows that are left.
    cur_ = rows_.empty() ? -1 : std::min(std::max(cur_, 0), int(rows_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    notify(DataEvent::DataSetChanged);
}

// ---------------------------------------------------------------- values as stored

bool sameStoredValue(FieldKind kind, const QVariant& a, const QVariant& b)
{
    // Null and empty text count as the same, so clearing a field that was null is no change; null
    // and 0 do differ. Other values compare by their text for the field's kind, blobs by their
    // bytes.
    const bool nullA = !a.isValid() || a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool nullB = !b.isValid() || b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (nullA || nullB)
        return nullA == nullB;
    if (kind == FieldKind::Blob)
        return a.toByteArray() == b.toByteArray();
    return Field::textOf(kind, a) == Field::textOf(kind, b);
}


QVariant DataSet::storedValue(const Field& f) const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return QVariant();
    const Row& r = *rows_[size_t(cur_)];
    // With cached updates the original holds what the database has: after 10 was posted as 12 and
    // not yet applied, this still gives 10.
    return (r.original.isEmpty() ? r.values : r.original).value(f.storage());
}

QVector<QVariant> DataSet::currentValues() const
{
    // The list is ordered by storage slot, not by field position.
    if (editing())
        return buffer_;
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return {};
    return rows_[size_t(cur_)]->values.toVector();
}

QVector<QVariant> DataSet::storedValues() const
{
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        return {};
    const Row& r = *rows_[size_t(cur_)];
    return (r.original.isEmpty() ? r.values : r.original).toVector();
}

bool DataSet::fieldChanged(const Field& f) const
{
    // Outside an edit the answer is false, even for a row with cached changes; updateStatus tells
    // of those.
    if (!editing())
        return false;
    return !sameStoredValue(f.kind(), buffer_.value(f.storage()), storedValue(f));
}

// ---------------------------------------------------------------- transactions

DataSet::UndoFrame* DataSet::undoFrame()
{
    // Gives the frame of the open transaction level, made at the first call there, or null when
    // there is no database or transaction. The frame pictures the data set as it is now, so
    // callers must come here before they change anything.
    Database* db = nullptr;
    try {
        db = writeDatabase();
    } catch (const Error&) {
        return nullptr;
    }
    if (!db || db->transactionDepth() == 0)
        return nullptr;
    const int depth = db->transactionDepth();
    if (!undo_.empty() && undo_.back().depth == depth)
        return &undo_.back();
    db->enlist(this, this);
    UndoFrame& f = undo_.emplace_back();
    f.depth = depth;
    f.state = state_;
    f.buffer = buffer_;
    f.cur = cur_;
    // The row's id is kept next to its index, because rows before it may come or go until the
    // rollback.
    f.current = cur_ >= 0 && cur_ < int(rows_.size()) ? rows_[size_t(cur_)]->id : 0;
    f.bof = bof_;
    f.eof = eof_;
    f.modified = modified_;
    // Full copies are needed, since cancelUpdates moves the cached rows back into the list and
    // strips their originals.
    for (const auto& r : deleted_)
        f.deleted.push_back(std::make_unique<Row>(*r));
    return &f;
}

void DataSet::rememberRow(int index)
{
    if (index < 0 || index >= int(rows_.size()))
        return;
    UndoFrame* f = undoFrame();
    if (!f)
        return;
    const Row& r = *rows_[size_t(index)];
    // Only the first picture of a row in a level counts, as later ones would show changes the
    // rollback must undo. A row added in this level needs none: the rollback removes it.
    if (f->known.contains(r.id) || f->added.contains(r.id))
        return;
    f->known.insert(r.id);
    f->rows.emplace_back(index, std::make_unique<Row>(r));
}

void DataSet::rememberAdded(Bookmark id)
{
    // Only a data set that changed rows in this transaction must drop the rows
    // added since; the level open now is the one that drops them.
    if (undo_.empty())
        return;
    if (UndoFrame* f = undoFrame())
        f->added.insert(id);
}

void DataSet::restore(UndoFrame& frame)
{
    touched_ = true;
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [&](const auto& r) { return frame.added.contains(r->id); }),
                rows_.end());
    // Rows go back in order of their old index, as an insertion shifts only the rows behind it. An
    // index beyond the end is cut: 3 with two rows left becomes 2.
    std::sort(frame.rows.begin(), frame.rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, copy] : frame.rows) {
        auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r->id == copy->id; });
        // A row still present is replaced whole, so its status and original return with its
        // values.
        if (it != rows_.end())
            *it = std::move(copy);
        else
            rows_.insert(rows_.begin() + std::min(index, int(rows_.size())), std::move(copy));
    }
    deleted_ = std::move(frame.deleted);
    state_ = frame.state;
    buffer_ = frame.buffer;
    modified_ = frame.modified;
    // The old index is the fallback; the loop below prefers the row with the remembered id,
    // wherever it stands now. An id of 0 matches no row.
    cur_ = std::min(frame.cur, int(rows_.size()) - 1);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->id == frame.current)
            cur_ = int(i);
    bof_ = frame.bof;
    eof_ = rows_.empty() || frame.eof;
    notify(DataEvent::DataSetChanged);
    notify(DataEvent::StateChanged);
}

void DataSet::transactionEnded(int depth, TxEnd how)
{
    if (undo_.empty() || !active())
        return;
    switch (how) {
    case TxEnd::Committed:
        undo_.clear();
        break;
    case TxEnd::Released:
        // A level in which this data set made no frame has nothing to hand on.
        if (undo_.back().depth != depth)
            break;
        if (undo_.size() >= 2 && undo_[undo_.size() - 2].depth == depth - 1) {
            // The level around keeps its older picture; it learns the rows only this level knew.
            UndoFrame inner = std::move(undo_.back());
            undo_.pop_back();
            UndoFrame& outer = undo_.back();
            for (auto& [index, copy] : inner.rows) {
                // The outer level's own picture is older and wins; a row it saw being added needs
                // no picture.
                if (outer.known.contains(copy->id) || outer.added.contains(copy->id))
                    continue;
                outer.known.insert(copy->id);
                outer.rows.emplace_back(index, std::move(copy));
            }
            outer.added.unite(inner.added);
        } else {
            // With no frame one level out, this one moves there: released from depth 2 it becomes
            // the frame of depth 1, so a rollback of that level still finds it.
            undo_.back().depth = depth - 1;
        }
        break;
    case TxEnd::RolledBack:
        // Innermost frames are restored first and the oldest last, so the data set ends as it was
        // before the earliest change undone.
        while (!undo_.empty() && undo_.back().depth >= depth) {
            UndoFrame frame = std::move(undo_.back()); // gone even when a handler throws
            undo_.pop_back();
            restore(frame);
        }
        break;
    }
}

// ---------------------------------------------------------------- UpdateSql

const QStringList& UpdateSql::sqlFor(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Modify: return modifySql;
    case UpdateKind::Insert: return insertSql;
    case UpdateKind::Delete: return deleteSql;
    }
    return modifySql;
}

} // namespace qz
