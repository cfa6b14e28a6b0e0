/*
 * Runs the life of a record for a window: open, add, edit, save, cancel, approve, move and delete,
 * with rights, status rules, insert rules and save checks around each step. When the window
 * supplies update statements and a table, SaveRecord writes through execOwnSave in a transaction
 * of its own, and the stored row is copied back into the data set; otherwise the data layer posts.
 * Flags such as VerifyMode, NoApplyUpdates and InternalSave hold for one operation and are cleared
 * when it ends. Refusals are told to the user and raised as a silent abort, which callers let
 * pass.
 */
#include "TQZQuery.h"

#include "QZClock.h"
#include "QZDialect.h"
#include "QZErrorHandler.h"
#include "QZFinally.h"
#include "QZMoney.h"
#include "QZText.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringBuilder>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

using qz::addParams;

namespace {

const QString kOpenFailed = QStringLiteral("数据库操作过程发生错误");
const QString kSaveFailed = QStringLiteral("数据保存过程发生错误");
const QString kInsertUnreadable = QStringLiteral("数据保存过程发生错误,可能数据库索引已损坏，请先修复损坏的数据库索引");
const QString kDuplicateKey = QStringLiteral("数据库主键重复");
const QString kChangedElsewhere = QStringLiteral("数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据");
const QString kDeleteFailed = QStringLiteral("数据删除过程发生错误");
// A new record whose generated key another desk took in the same moment is
// numbered again and saved again, this many times at most.
constexpr int kSaveAttempts = 3;
const QString kNoMasterRecord = QStringLiteral("主数据库页面没有数据纪录，从数据页面不能有新的纪录");

// Reads a control through its interface, or a plain widget through its "text" property; null gives
// an empty text.
QString controlText(QWidget* w)
{
    if (auto* c = dynamic_cast<IQZControl*>(w))
        return c->Text();
    return w ? w->property("text").toString() : QString();
}

// A number as users type it; "inf", "nan" and overflowing exponents are not.
bool isFiniteNumber(const QString& text)
{
    return qz::Dialect::isNumber(text); // finite ones only
}

// A value typed as "N", "C" or "D" for binding; numbers and dates are read
// by the program, so no typed text ever becomes SQL.
QVariant typedValue(const QString& typeLetter, const QString& text)
{
    const QString letter = typeLetter.trimmed().toUpper();
    if (letter == QLatin1String("N")) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return QVariant();
        if (!isFiniteNumber(t))
            throw qz::EConvertError(QStringLiteral("'%1' is not a valid number").arg(text));
        // Whole numbers that fit 64 bits are bound exactly, never through a double.
        static const QRegularExpression intRe(QStringLiteral("^[+-]?\\d+$"));
        if (intRe.match(t).hasMatch()) {
            bool ok = false;
            // "12" is bound as the integer 12 and "1.5" as a double. 9223372036854775808 is one
            // beyond the 64-bit range, so the conversion reports failure and it falls through to a
            // double as well.
            const qint64 n = t.toLongLong(&ok);
            if (ok)
                return n;
        }
        return t.toDouble();
    }
    if (letter == QLatin1String("D")) {
        if (text.trimmed().isEmpty())
            return QVariant();
        QDate d;
        if (!qz::parseDate(text, d))
            throw qz::EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text;
}

// The classes that the focus searches below accept as input bound to a field; memos are not among
// them.
bool isDataControl(TQZControlClass k)
{
    return k == TQZControlClass::DBEdit || k == TQZControlClass::DBComboBox || k == TQZControlClass::DBComboEdit
           || k == TQZControlClass::LDBComboEdit || k == TQZControlClass::LookupComboBox;
}

} // namespace

// ====================================================================== set-up

// Clears Saved when a transaction level the last save or delete wrote in rolls back.
struct TQZQuery::SaveFollower : qz::TransactionObserver {
    explicit SaveFollower(TQZQuery& q) : query(q) {}
    void transactionEnded(int depth, qz::TxEnd how) override
    {
        // With the write made at the caller's level 2, the end of a level 3 does not concern it,
        // and a released level 2 settles nothing, since level 1 can still roll back. A rollback at
        // level 2 or 1 undoes the write.
        if (depth > level || how == qz::TxEnd::Released)
            return;
        if (how == qz::TxEnd::RolledBack) {
            query.saved_ = false;
            // The data set has put the record back into its edit: a status
            // write has nothing typed to keep, so it shows the stored row.
            if (statusWrite && query.editing())
                query.CancelRecord();
        }
        // Reached on a commit as well as a rollback: after either, the status write is settled and
        // must not influence a later one.
        statusWrite = false;
    }
    TQZQuery& query;
    int level = 0;            // the caller's level the write belongs to
    bool statusWrite = false; // the write was VerifyRecord's
};

TQZQuery::TQZQuery(QObject* owner) : qz::Query(owner), follower_(std::make_unique<SaveFollower>(*this)) {}

TQZQuery::~TQZQuery() = default;

// Has to be called after the write's own transaction has ended, so that the depth counted is the
// caller's alone. At depth 0 the write is already final and there is nothing to follow.
void TQZQuery::followCallersTransaction()
{
    qz::Database& db = database();
    if (db.transactionDepth() == 0)
        return;
    follower_->level = db.transactionDepth();
    db.enlist(this, follower_.get());
}

qz::RecordNumbering& TQZQuery::numbering()
{
    // Connection and dates are handed over at each use, so a change of the database name or of
    // YearMonth and Today takes effect without further calls. Code that uses numbering_ directly
    // skips this step.
    numbering_.setConnection(databaseName());
    numbering_.setDates(YearMonth, Today);
    return numbering_;
}

const qz::TableInfo& TQZQuery::tableFacts() { return numbering().tableFacts(); }

void TQZQuery::SetTableName(const QString& name)
{
    // Setting the same name again keeps the present SQL, which the window may have replaced since.
    if (name == tableName_)
        return;
    numbering_.setTable(name);
    tableName_ = name;
    setSql(QStringLiteral("SELECT  *  FROM  ") + name);
}

void TQZQuery::SetStatusEditValue(const QString& status)
{
    // The list comes into being with its first entry. A list that does not exist restricts
    // nothing, so its existence carries meaning of its own; verdictOn relies on that.
    if (!allowed_)
        allowed_.emplace();
    allowed_->append(status);
}

void TQZQuery::SetStatusEditEndValue(const QString& status)
{
    if (!forbidden_)
        forbidden_.emplace();
    forbidden_->append(status);
}

QWidget* TQZQuery::owner() const { return qobject_cast<QWidget*>(parent()); }

// Moves the window's handlers aside and installs this class's own, which call them at the right
// moment. It runs once, at the first OpenData, so the window has to assign its handlers before
// that; one assigned later would replace the checks installed here.
void TQZQuery::hookHandlers()
{
    handlersHooked_ = true;
    windowBeforeInsert_ = std::move(BeforeInsert);
    windowBeforeEdit_ = std::move(BeforeEdit);
    windowAfterOpen_ = std::move(AfterOpen);
    windowAfterScroll_ = std::move(AfterScroll);
    windowBeforePost_ = std::move(BeforePost);
    windowUpdateError_ = std::move(OnUpdateError);
    BeforeInsert = [this](qz::DataSet&) { CheckBeforeInsert(); };
    BeforeEdit = [this](qz::DataSet&) { CheckBeforeEdit(); };
    AfterOpen = [this](qz::DataSet& d) {
        if (windowAfterOpen_)
            windowAfterOpen_(d);
    };
    AfterScroll = [this](qz::DataSet&) { ReopenChildren(); };
    BeforePost = [this](qz::DataSet& d) {
        // The own save already called it before writing.
        if (!ownSqlDone_ && windowBeforePost_)
            windowBeforePost_(d);
    };
    OnUpdateError = [this](qz::DataSet& d, std::exception_ptr e, qz::UpdateKind k, qz::UpdateAction& a) {
        if (windowUpdateError_)
            windowUpdateError_(d, e, k, a);
    };
}

// ====================================================================== open and close

void TQZQuery::OpenData()
{
    if (cachedUpdates() && updateObject() && !requestLive())
        setRequestLive(true);
    if (!handlersHooked_)
        hookHandlers();
    if (QyDetail)
        QyDetail->CloseData();
    if (!active()) {
        numbering_.forgetTableFacts(); // read again with the rows
        disableControls();
        // While this is set, ReopenChildren still reopens the child query but keeps the window's
        // scroll handler quiet; it gets its single call at the end.
        opening_ = true;
        // The exception is parked rather than passed on, because controls were disabled above and
        // the grid's width tracking was switched off; both have to be restored before anyone hears
        // of the failure.
        std::exception_ptr failure;
        try {
            if (dbnGride_) {
                dbnGride_->PrepareGridLayout(*this);
                dbnGride_->SetColWidthChange(false);
            }
            open();
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            // Runs even after a failed open; a second failure here does not replace the first one.
            ApplyFieldsData();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        enableControls();
        if (dbnGride_)
            dbnGride_->SetColWidthChange(true);
        if (failure) {
            opening_ = false;
            try {
                std::rethrow_exception(failure);
            } catch (const qz::EAbort&) {
                // A silent refusal travels on as it is. Any other failure is shown as one general
                // message and turned into an abort, so the caller sees the same kind of exception
                // in both cases.
                throw;
            } catch (...) {
                ShowPrompt(kOpenFailed);
                qz::Abort();
            }
        }
        // Covers the grid layout below and ends with this block, before the window's scroll
        // handler is called.
        qz::Finally endOpening([this] { opening_ = false; });
        if (dbGride_ && !dbnGride_) {
            dbGride_->SetLayoutApplied(false);
            dbGride_->ApplyFieldsData();
        }
        if (dbnGride_) {
            dbnGride_->SetLayoutApplied(false);
            dbnGride_->ApplyLayout();
        }
    }
    if (windowAfterScroll_)
        windowAfterScroll_(*this);
}

void TQZQuery::CloseData()
{
    // The bookmark belongs to the rows being closed and would mean nothing in the next result.
    // Resetting the layout marks makes the grids be laid out anew after the next open.
    addedRow_.reset();
    close();
    if (dbGride_)
        dbGride_->SetLayoutApplied(false);
    if (dbnGride_)
        dbnGride_->SetLayoutApplied(false);
}

void TQZQuery::ApplyFieldsData()
{
    // A result with fewer than two fields keeps the labels and widths it came with.
    if (!fieldsData_ || fieldCount() < 2)
        return;
    for (qz::Field* f : fields()) {
        bool named = false;
        for (const TFieldsData& d : *fieldsData_) {
            if (d.FieldName != f->fieldName())
                continue;
            named = true;
            const QString letter = d.TypeLetter.trimmed().toUpper();
            // Type defaults come first so that an explicit width can replace them: a date with
            // DisplayWidth 0 gets 10, one with 12 gets 12. A field whose tag is not 0 keeps its
            // own width unless one is given.
            if (letter == QLatin1String("N") && f->tag() == 0)
                f->setDisplayWidth(13);
            if (letter == QLatin1String("D") && f->tag() == 0)
                f->setDisplayWidth(10);
            f->setDisplayLabel(d.Caption);
            if (d.DisplayWidth > 0)
                f->setDisplayWidth(d.DisplayWidth);
            f->setVisible(d.Visible);
            if (d.DisplayWidth == -1) {
                // Kept as a column of no width (a field's width 0 means "default").
                f->setVisible(true);
                f->setDisplayWidth(-1);
            }
        }
        // The list is complete by intent of the loop: a field it does not name is hidden. Names
        // are compared with case, so a differently written name hides the field too.
        if (!named)
            f->setVisible(false);
    }
}

// ====================================================================== the cycle

void TQZQuery::colourHandlingOff()
{
    // Approvals, moves and internal saves pass through edit state without the window flickering
    // through the edit colours; an ordinary edit leaves the colours on.
    if ((VerifyMode || InternalSave) && QZDS)
        QZDS->ActiveColor = false;
}

void TQZQuery::colourHandlingOn()
{
    if (QZDS)
        QZDS->ActiveColor = true;
}

void TQZQuery::updateGridEnabled()
{
    for (IQZGrid* g : {dbGride_, dbnGride_})
        if (g && g->gridWidget() && qz::tagOf(g->gridWidget()) != 1)
            g->gridWidget()->setEnabled(!editing());
}

void TQZQuery::refreshFooters(bool touchControls)
{
    // Footers are recalculated in browse state alone, since the recalculation may move the cursor
    // and that would disturb an edit.
    if (!dbnGride_ || state() != qz::DataSetState::Browse || !dbnGride_->SumListActive())
        return;
    const qz::Bookmark mark = bookmark();
    if (touchControls)
        disableControls();
    opening_ = true;
    // Runs after the return to the bookmark below, so the window hears nothing of the movement
    // through the rows, and the controls show just the final position.
    qz::Finally done([this, touchControls] {
        opening_ = false;
        if (touchControls)
            enableControls();
    });
    dbnGride_->RecalcFooters();
    if (bookmarkValid(mark))
        gotoBookmark(mark);
}

void TQZQuery::clearOneShotFlags()
{
    // NotEdit and NoDeleteConfirm are not in this group; the operations that use them end them
    // separately.
    VerifyMode = false;
    NoApplyUpdates = false;
    InternalSave = false;
}

void TQZQuery::takeSnapshot()
{
    editSnapshot_.clear();
    for (qz::Field* f : fields())
        editSnapshot_.append(f->asString());
}

QString TQZQuery::tooLongMessage(const qz::DataSet& row) const
{
    // The field is named as the window captions it.
    for (const qz::Field* f : row.fields()) {
        // The width is compared in bytes of the GB encoding and not in characters: six Chinese
        // characters need at least twelve bytes and do not fit a field of size 10. Fields of other
        // kinds or without a size are passed over.
        if (f->kind() != qz::FieldKind::String || f->size() <= 0 || qz::gbByteLength(f->asString()) <= f->size())
            continue;
        QString caption;
        if (fieldsData_)
            for (const TFieldsData& d : *fieldsData_)
                if (d.FieldName.compare(f->fieldName(), Qt::CaseInsensitive) == 0)
                    caption = d.Caption;
        // The row may be the work query's, which knows no captions, so the label is looked up in
        // this data set by name.
        if (caption.isEmpty())
            if (const qz::Field* own = findField(f->fieldName()))
                caption = own->displayLabel();
        return caption + QStringLiteral("字段内容太长");
    }
    return {};
}

// Inside a transaction the message waits until that has ended; a prompt shown at once would keep
// rows locked for as long as the user leaves it open. The text is captured by value because it is
// shown after this call has returned.
void TQZQuery::tell(const QString& text) const
{
    qz::Database* db = qz::Database::find(databaseName());
    if (db && db->transactionDepth() > 0)
        db->afterTransaction([text] { ShowPrompt(text); });
    else
        ShowPrompt(text);
}

void TQZQuery::commitOrRefuse(qz::Transaction& tx, const QString& message) const
{
    // A failed commit must not look like a successful save, so each failure ends in an abort after
    // its message. The engine's own wording is preferred where PromptInstead has one.
    try {
        tx.commit();
    } catch (const qz::EDBEngineError& e) {
        // A deferred constraint or a full disk refused the COMMIT: rolled
        // back, and the data sets are as they were.
        const QString prompt = PromptInstead(e);
        tell(!prompt.isEmpty() ? prompt : message);
        qz::Abort();
    } catch (const qz::Error&) {
        tell(message);
        qz::Abort();
    }
}

void TQZQuery::RequireRight(TRightKind kind)
{
    // Without a Rights object nothing is checked. On a refusal the one-shot flags are ended first,
    // because the operation they were set for will not take place and the next one would inherit
    // them.
    if (!Rights || HasRight(*Rights, kind))
        return;
    clearOneShotFlags();
    NotEdit = NoDeleteConfirm = false;
    ::RequireRight(*Rights, kind);
}

// True while the cursor stands on the record added last. A user who may add but not edit can thus
// correct that record; the permission ends when an edit of it is saved or cancelled, when another
// add begins, or when the data is closed.
bool TQZQuery::continuingAdd() const { return addedRow_ && active() && !isEmpty() && bookmark() == *addedRow_; }

void TQZQuery::AddRecord()
{
    // The one-shot flags are this add's and its save's: an add that leaves
    // no record being added ends them, or the next save would skip its checks.
    qz::Finally endFlags([this] {
        if (!editing())
            clearOneShotFlags();
    });
    RequireRight(rkAdd);
    // Placed after the rights check, so a refused add leaves the earlier record open to
    // correction.
    addedRow_.reset();
    const bool colourWasOn = QZDS && QZDS->ActiveColor;
    colourHandlingOff();
    try {
        append();
        // A new record has no earlier values, so whatever an edit left in the snapshots must not
        // be compared with it.
        ClearCheckSnapshots();
        updateGridEnabled();
        FillInsertFields();
    } catch (...) {
        // Once the record exists, CancelRecord undoes grid, colours and flags together. If append
        // itself was refused there is nothing to cancel, and just the colour switch is put back.
        if (editing())
            CancelRecord();
        else if (QZDS)
            QZDS->ActiveColor = colourWasOn; // refused before a record existed
        throw; // a refusal stays silent; a real error reaches the handler
    }
}

void TQZQuery::RequireStoredRecord()
{
    // Asks the table just where the save will use its own statements; a pending cached record or a
    // query without a table has no row of its own to look for.
    if (!active() || isEmpty() || state() != qz::DataSetState::Browse || !cachedUpdates() || NoApplyUpdates
        || tableName_.isEmpty())
        return;
    const BoundSql condition = BuildRowCondition();
    if (condition.isEmpty())
        return;
    if (database().scalar(QStringLiteral("SELECT 1 FROM ") + tableName_ + QStringLiteral(" WHERE ") + condition.text, condition.params)
            .isNull()) {
        clearOneShotFlags();
        // The edit ends here, so a NotEdit set for it must not reach the next one.
        NotEdit = false;
        tell(kRecordGone);
        qz::Abort();
    }
}

// Changes columns of the stored row directly, without putting the record into edit. The first list
// is written by an UPDATE and then shown; the second holds values that are in the table already
// and are just shown. A record being edited is refused, because the row shown and the row stored
// would no longer match.
void TQZQuery::WriteStoredColumns(const std::vector<std::pair<QString, QVariant>>& written,
                                  const std::vector<std::pair<QString, QVariant>>& alsoStored)
{
    if (!active() || isEmpty() || editing() || tableName_.isEmpty())
        throw qz::EDatabaseError(objectName() + QStringLiteral(": no stored record to write"));
    if (!continuingAdd())
        RequireRight(rkEdit);
    std::vector<std::pair<qz::Field*, QVariant>> shown;
    if (!written.empty()) {
        const BoundSql where = BuildRowCondition();
        if (where.isEmpty())
            throw qz::EDatabaseError(objectName() + QStringLiteral(": the record's row cannot be found"));
        QString sets;
        qz::Params params = where.params;
        for (const auto& [column, value] : written) {
            qz::Field* f = fieldByName(column);
            // The number of values collected so far names the parameter: two columns A and B give
            // "A = :QZSET0, B = :QZSET1". The prefix keeps these names apart from the QZROW
            // parameters of the condition.
            const QString name = QStringLiteral("QZSET") + QString::number(shown.size());
            if (!sets.isEmpty())
                sets += QStringLiteral(", ");
            sets += f->fieldName() % QStringLiteral(" = :") % name;
            // Converted once by the field, so the value bound and the value shown afterwards are
            // the same.
            const QVariant v = f->convert(value);
            params.insert(name, v);
            shown.emplace_back(f, v);
        }
        // Refused as a save is: told once the caller's transaction has ended, which this abort rolls back.
        int affected = 0;
        try {
            affected = database().exec(QStringLiteral("UPDATE ") % tableName_ % QStringLiteral(" SET ") % sets % QStringLiteral(" WHERE ")
                                           % where.text,
                                       params);
        } catch (const qz::EDBEngineError& e) {
            const QString prompt = RefusalPrompt(e);
            tell(!prompt.isEmpty() ? prompt : kSaveFailed);
            qz::Abort();
        }
        // The statement succeeded but found no row, so the record was deleted or its key was
        // changed since it was read.
        if (affected == 0) {
            tell(kRecordGone);
            qz::Abort();
        }
    }
    for (const auto& [column, value] : alsoStored)
        shown.emplace_back(fieldByName(column), value);
    takeStored(shown);
    refreshFooters(true); // as after a save
}

void TQZQuery::EditRecord()
{
    // As an add's: a refused edit ends the flags set for it and its save.
    qz::Finally endFlags([this] {
        if (!editing()) {
            clearOneShotFlags();
            NotEdit = false;
        }
    });
    // NotEdit lets a programmed edit pass without the edit right. A status change has been checked
    // against the verify right by VerifyRecord, and a record just added belongs to the add.
    if (!NotEdit && !statusChange_ && !continuingAdd())
        RequireRight(rkEdit);
    // Before the clerk types: another desk may have deleted the record.
    if (!VerifyMode && !InternalSave && !statusChange_ && !continuingAdd())
        RequireStoredRecord();
    const bool colourWasOn = QZDS && QZDS->ActiveColor;
    colourHandlingOff();
    try {
        edit();
    } catch (...) {
        // If the edit never began, no save or cancel will follow to switch the colours on again,
        // so it is done here.
        if (!editing() && QZDS)
            QZDS->ActiveColor = colourWasOn;
        throw;
    }
    updateGridEnabled();
    takeSnapshot();
    if (!VerifyMode && !InternalSave) {
        // The flag serves one edit: it also holds back the stamp values of editData_, so a record
        // put back into edit after a failed save keeps what was typed.
        if (NotEdit) {
            NotEdit = false;
        } else if (editData_) {
            for (const TEditData& e : *editData_)
                fieldByName(e.FieldName)->setAsString(e.Value);
        }
        highlightActiveControl();
    }
}

// Validates the record, then takes one of three ways: own statements in a transaction of this
// class, the data layer's cached updates, or a plain post. An abort leaves the record in edit with
// the values typed, unless the refused write cancelled it. After success Saved is set and, inside
// a caller's transaction, follows its fate.
void TQZQuery::SaveRecord()
{
    // Whatever happens from here, the one-shot flags end with this save.
    qz::Finally finish([this] {
        updateGridEnabled();
        colourHandlingOn();
        refreshFooters(true);
        clearOneShotFlags();
        askedCheckSql_.clear();
        deferredChecks_.clear();
    });
    if (!editing())
        qz::Abort();
    saved_ = false;
    ownSqlDone_ = false;
    deferredChecks_.clear();
    colourHandlingOff();
    updateRecord();
    // BuildRowCondition is called here for its side effect as well: it fills workUpdateSql_ and
    // the condition's columns, which insertByKey and execOwnSave read later. An empty condition
    // means the row cannot be addressed, and the data layer does the writing.
    const bool ownStatements = cachedUpdates() && !NoApplyUpdates && !tableName_.isEmpty() && !BuildRowCondition().isEmpty();
    // Has to be decided before ValidateRecord, which then leaves the checks on generated numbers
    // to the save's transaction.
    deferNumberChecks_ = ownStatements && state() == qz::DataSetState::Insert && numbering().hasGeneratedNumbers();
    qz::Finally undefer([this] { deferNumberChecks_ = false; });
    if (VerifyMode)
        trimTypedNumbers(); // else the checks do, before they compare them
    else if (!ValidateRecord())
        qz::Abort();

    // Read now, because posting returns the data set to browse and the question could not be
    // answered afterwards.
    const bool editingRow = state() == qz::DataSetState::Edit;
    // Built again, since validation may have trimmed, renumbered or filled fields that belong to a
    // new record's key.
    BoundSql condition = BuildRowCondition();
    if (ownStatements) {
        // A text beyond its column is refused by name before any statement:
        // the table's own reading may not know the width the window keeps.
        if (const QString tooLong = tooLongMessage(*this); !tooLong.isEmpty()) {
            tell(tooLong);
            qz::Abort();
        }
        // From here on the installed BeforePost stays silent, because the loop below calls the
        // window's handler itself.
        ownSqlDone_ = true;
        bool appended = false;
        std::unique_ptr<qz::Query> stored;
        const bool numbered = !editingRow && numbering().hasGeneratedNumbers();
        bool probesInInsert = numbered; // the first round's claim asks with the insert
        // Each round has its own transaction, which is rolled back when the round ends without a
        // commit. The window's handler therefore may run several times for one save, and whatever
        // it changed in the database in a failed round is undone.
        for (int attempt = 1;; ++attempt) {
            insertProbes_.reset();
            // What the record shows follows this transaction and any around it:
            // a rollback puts it back into edit with the values typed.
            std::optional<qz::Transaction> tx;
            try {
                tx.emplace(database());
                // The window's handler runs inside, so what it writes goes or
                // stays with the save; its messages wait for the end.
                if (windowBeforePost_)
                    windowBeforePost_(*this);
                // For an edit the condition rests on the stored values, which a handler cannot
                // change by typing into fields.
                if (!editingRow)
                    condition = BuildRowCondition(); // the handler may have filled the key
                if (numbered) {
                    // In the last round the probes are asked ahead of the insert, because a clash
                    // found then can no longer start another round.
                    if (claimGeneratedNumbers(probesInInsert && attempt < kSaveAttempts))
                        condition = BuildRowCondition();
                    else if (attempt > 1) {
                        tell(kDuplicateKey); // the clash is not on a generated number
                        qz::Abort();
                    }
                }
            } catch (const qz::EDBEngineError& e) {
                // A lost connection, a refused write or a full disk says so in words; others reach the handler.
                const QString prompt = PromptInstead(e);
                if (prompt.isEmpty())
                    throw;
                tell(prompt);
                qz::Abort();
            }
            bool clash = false;
            const bool asked = insertProbes_.has_value();
            // The pointer allows a retry: a number clash is reported through it without a message.
            // With three attempts the first two receive it; the third gets null and tells the user
            // instead.
            if (!execOwnSave(condition, editingRow, appended, stored, numbered && attempt < kSaveAttempts ? &clash : nullptr)) {
                if (clash && asked) {
                    probesInInsert = false; // the claim asks on its own, as if for the first time
                    // A probe that went with the insert found the number taken. That does not use
                    // up an attempt: attempt 1 drops to 0 and the loop makes it 1 again, this time
                    // with the claim asking first.
                    --attempt;
                }
                if (clash)
                    continue; // rolled back; the next attempt numbers the record again
                qz::Abort(); // its message follows the rollback; the record stays as typed
            }
            // Taken from the record within the transaction, but handed to the numbering after the
            // commit; otherwise a rolled-back number would be remembered as used.
            const qz::RecordNumbering::StoredNumbers taken =
                numbered ? numbering().claimed(*this) : qz::RecordNumbering::StoredNumbers();
            const QVector<QVariant> storedRow = stored->currentValues();
            // Copies the stored row into the record, so defaults and trigger results appear
            // without reopening the query. A field without a column of that name, such as a joined
            // one, reports false and is left out of the copy.
            postApplied([&stored, &storedRow](const qz::Field& f, QVariant& v) {
                // The table's columns mostly stand where the record's do; a name stands once in a table.
                const qz::Field* sf = f.index() < stored->fieldCount() && stored->field(f.index())->fieldName() == f.fieldName()
                                          ? stored->field(f.index())
                                          : stored->findFieldExact(f.fieldName());
                if (sf)
                    v = storedRow.value(sf->storage());
                return sf != nullptr;
            });
            commitOrRefuse(*tx, kSaveFailed);
            if (numbered)
                numbering().remember(taken);
            break;
        }
        // Permission to insert a missing row is used up by the insert it allowed; a save that
        // merely updated leaves it in place.
        if (appended)
            AppendIfMissing = false;
        saved_ = true;
        followCallersTransaction();
    } else if (cachedUpdates() && !NoApplyUpdates) {
        // No usable statement or table of its own, so the data layer writes the posted change.
        post();
        try {
            applyUpdates();
        } catch (...) {
            // Back into the record with the values typed.
            if (!isEmpty()) {
                try {
                    // This return to the record is no new edit by the user: without the flag it
                    // would ask for the edit right again and overwrite typed values with the edit
                    // stamps.
                    NotEdit = true;
                    // A failure to get back into edit is swallowed, so that the error reported is
                    // the one that stopped the save.
                    EditRecord();
                } catch (...) {
                }
            }
            throw;
        }
        saved_ = true;
        followCallersTransaction();
    } else {
        // With NoApplyUpdates the change stays in the cache and the caller applies it; Saved then
        // means posted, not stored.
        post();
        saved_ = true;
    }
    // A saved add opens the record for correction, a saved edit closes that possibility again.
    if (editingRow)
        addedRow_.reset();
    else
        addedRow_ = bookmark();
}

// Returns the record to browse and undoes what the edit did to grid, colours and footers.
// NoApplyUpdates is still needed for the decision below, which is why the flags are cleared at the
// very end.
void TQZQuery::CancelRecord()
{
    qz::Finally finish([this] { clearOneShotFlags(); });
    if (state() == qz::DataSetState::Edit)
        addedRow_.reset();
    if (NoApplyUpdates && OwnSqlPost && cachedUpdates())
        cancelUpdates();
    cancel();
    updateGridEnabled();
    colourHandlingOn();
    // VerifyRecord has already disabled the controls around its whole run, so they are not
    // switched here in that mode.
    refreshFooters(!VerifyMode);
}

// Refuses by right, by the record's own status and by the master's, asks the user, and then
// deletes details and record in one transaction. The status is tested twice: here against the row
// as shown, so the user need not confirm in vain, and inside the transaction against the row as
// stored.
void TQZQuery::DeleteRecord()
{
    qz::Finally finish([this] {
        clearOneShotFlags();
        NoDeleteConfirm = false;
    });
    saved_ = false;
    ownSqlDone_ = false;
    numbering_.forgetStored(); // a deleted record's number may be the next one again
    if (!active() || isEmpty())
        qz::Abort();
    if (state() == qz::DataSetState::Insert) {
        // Nothing of it is stored yet.
        CancelRecord();
        return;
    }
    // A record the user has just added may be taken back without the delete right.
    if (!continuingAdd())
        RequireRight(rkDelete);
    if (!NoApplyUpdates && !VerifyMode) {
        if (const QString refusal = StatusDeleteRefusal(); !refusal.isEmpty()) {
            ShowPrompt(refusal);
            qz::Abort();
        }
    }
    // The master's lists are applied to the master's status: lines of an approved bill cannot go,
    // even where the lines themselves carry no status. VerifyMode does not lift this rule.
    if (QyMaster && QyMaster->ActiveStatus && testStatus(*QyMaster, *QyMaster) != StatusVerdict::Pass) {
        const QString x = statusOf(*QyMaster);
        if (!QyMaster->StatusMsg.isEmpty())
            ShowPrompt(QyMaster->StatusMsg + QStringLiteral("的状态是 “ ") + x + QStringLiteral(" ” , 该记录不能删除"));
        else
            ShowPrompt(QStringLiteral("主档纪录状态为： “ ") + x + QStringLiteral(" ”  ") + QStringLiteral(" 的记录不能删除"));
        qz::Abort();
    }
    if (!NoDeleteConfirm && !AskYesNo(QStringLiteral("请确认是否删除")))
        qz::Abort();
    NoDeleteConfirm = false;

    // The stored row is deleted, found by its stored values, not the typed ones.
    cancel();
    takeSnapshot();
    const BoundSql condition = BuildRowCondition();
    // Kept apart because the detail rows are deleted by this value, and the before-delete handler
    // may move or change the record in the meantime.
    deletedKey_ = KeyValue.isEmpty() ? QString() : fieldByName(KeyValue)->asString();

    // The window's before-delete handler reads (or reverses) what the record
    // holds, lines included: it runs first, inside the delete's transaction,
    // and may refuse; the data set does not call it a second time.
    qz::DataSet::Event windowBeforeDelete = std::move(BeforeDelete);
    // Taken out for the duration, so the data set's own delete finds no handler; giveBack restores
    // it on each way out, aborts included.
    BeforeDelete = nullptr;
    qz::Finally giveBack([&] { BeforeDelete = std::move(windowBeforeDelete); });
    auto beforeDelete = [&] {
        if (windowBeforeDelete)
            windowBeforeDelete(*this);
    };

    if (cachedUpdates() && !NoApplyUpdates && !tableName_.isEmpty() && !condition.isEmpty()) {
        // The order matters: the stored row is checked and held, then the window's handler sees
        // the record with its lines, then the lines go, and the record goes last. An exception at
        // any step leaves without a commit and undoes the steps before it.
        qz::Transaction tx(database());
        refuseStoredState(condition);
        beforeDelete();
        deleteDetailRows();
        execOwnDelete(condition);
        // The table's row is gone already; this brings the data set into line with it without
        // writing again. It precedes the commit, as the save's postApplied does.
        deleteApplied();
        commitOrRefuse(tx, kDeleteFailed);
        CancelRecord();
    } else if (cachedUpdates() && !NoApplyUpdates) {
        qz::Transaction tx(database());
        beforeDelete();
        deleteDetailRows();
        deleteRecord();
        try {
            applyUpdates();
        } catch (...) {
            // Without this the failed deletion would stay in the cache and be tried again with the
            // next applyUpdates.
            cancelUpdates(); // the record comes back, as the table still has it
            CancelRecord();
            throw;
        }
        commitOrRefuse(tx, kDeleteFailed);
    } else {
        qz::Transaction tx(database());
        beforeDelete();
        deleteDetailRows();
        deleteRecord(); // with NoApplyUpdates the deletion itself stays in the cache
        commitOrRefuse(tx, kDeleteFailed);
    }
    clearOneShotFlags();
    addedRow_.reset();
    saved_ = true;
    followCallersTransaction();
}

QString TQZQuery::StatusDeleteRefusal() const
{
    return ActiveStatus && active() && !isEmpty() ? deleteRefusal(statusOf(*this)) : QString();
}

// Writes status, verifier and date as an ordinary save in VerifyMode, which passes over status
// rules, field checks and check statements. The verify right is what guards it.
void TQZQuery::VerifyRecord(const QString& status)
{
    if (!active() || isEmpty())
        return;
    RequireRight(rkVerify);
    VerifyMode = true;
    disableControls();
    qz::Finally finish([this] {
        statusChange_ = false;
        if (editing())
            CancelRecord();
        clearOneShotFlags();
        enableControls();
    });
    // Set around EditRecord alone: it replaces the edit right and the look at the stored row, and
    // must not reach an edit started by something else.
    statusChange_ = true;
    EditRecord();
    statusChange_ = false;
    fieldByName(StatusField.isEmpty() ? QStringLiteral("STATUS") : StatusField)->setAsString(status);
    fieldByName(VerifierField.isEmpty() ? QStringLiteral("VERIFY_NAME") : VerifierField)->setAsString(UserName);
    fieldByName(VerifyDateField.isEmpty() ? QStringLiteral("VERIFY_DATE") : VerifyDateField)->setAsString(WorkDate);
    SaveRecord();
    // Inside a caller's transaction the save has enlisted its follower.
    const int depth = database().transactionDepth();
    // Tells the follower that a rollback should show the stored row again instead of leaving the
    // new status in an open edit. Set after the save, because a save inside a transaction enlists
    // the follower as its last step.
    follower_->statusWrite = depth > 0 && follower_->level == depth;
}

void TQZQuery::MoveRecord(const std::function<void(TQZQuery&)>& assign)
{
    if (!active() || isEmpty())
        qz::Abort();
    RequireRight(rkEdit);
    // Lifts the status rules and the save checks for the edit and the save; the callback assigns
    // the new place in between. Any exception, a refusal included, ends with the record out of
    // edit.
    VerifyMode = true;
    try {
        EditRecord();
        assign(*this);
        SaveRecord();
    } catch (...) {
        if (editing())
            CancelRecord(); // the row keeps its old place
        clearOneShotFlags();
        throw;
    }
    if (editing())
        CancelRecord();
}

// ====================================================================== status rules

QString TQZQuery::statusOf(const qz::DataSet& record)
{
    qz::Field* f = record.findField(QStringLiteral("STATUS"));
    // A record without a STATUS field or without a row has an empty status, which verdictOn lets
    // pass.
    return f && !record.isEmpty() ? f->asString() : QString();
}

TQZQuery::StatusVerdict TQZQuery::verdictOn(const QString& status) const
{
    if (status.trimmed().isEmpty())
        return StatusVerdict::Pass;
    // The forbidden list wins when both exist, and the allowed list is then not read. With
    // forbidden = {A}, status B passes even if it is missing from the allowed list.
    if (forbidden_)
        return forbidden_->contains(status) ? StatusVerdict::Forbidden : StatusVerdict::Pass;
    if (allowed_)
        return allowed_->contains(status) ? StatusVerdict::Pass : StatusVerdict::NotAllowed;
    return StatusVerdict::Pass;
}

TQZQuery::StatusVerdict TQZQuery::testStatus(const TQZQuery& lists, const qz::DataSet& record) const
{
    // One query supplies the lists and a record supplies the status, so a line can be judged by
    // its master's rules.
    return lists.verdictOn(statusOf(record));
}

QString TQZQuery::deleteRefusal(const QString& status) const
{
    switch (verdictOn(status)) {
    case StatusVerdict::Forbidden:
        return QStringLiteral("状态为：  “ ") + status + QStringLiteral(" ”  ") + QStringLiteral(" 的记录不能删除");
    case StatusVerdict::NotAllowed:
        return QStringLiteral("状态为： “ ") + status + QStringLiteral(" ”  ") + QStringLiteral(" 的记录不能删除");
    case StatusVerdict::Pass:
        break;
    }
    return {};
}

void TQZQuery::refuseStoredState(const BoundSql& condition)
{
    // Another desk may have deleted the record, or approved it, since this
    // one read it: the stored row decides, read with the row held (as the
    // postings hold it) until the delete ends, before anything goes with it.
    // Its own delete may then find no row: a before-delete handler may have
    // taken it (a template's catalogue row).
    const bool byStatus =
        ActiveStatus && !VerifyMode && tableFacts().columns.contains(QStringLiteral("STATUS"), Qt::CaseInsensitive);
    // Where the status plays no part a constant is selected, so that a table without a STATUS
    // column can still answer whether the row exists. No row gives an empty list.
    const QVariantList stored = database().firstRow(QStringLiteral("SELECT ") % QLatin1String(byStatus ? "STATUS" : "1")
                                                        % QStringLiteral(" FROM ") % tableName_ % QStringLiteral(" WHERE ")
                                                        % condition.text % database().lockRows(),
                                                    condition.params);
    if (stored.isEmpty()) {
        tell(kRecordGone);
        qz::Abort();
    }
    if (!byStatus)
        return;
    if (const QString refusal = deleteRefusal(stored.first().toString()); !refusal.isEmpty()) {
        tell(refusal);
        qz::Abort();
    }
}

// The master has to stand on a record, since a line needs something to belong to, and its status
// must permit new lines. Unlike the edit check, this one also holds in VerifyMode and for internal
// saves. The window's own handler comes last and sees just the inserts that passed.
void TQZQuery::CheckBeforeInsert()
{
    if (QyMaster) {
        if (!QyMaster->active() || QyMaster->isEmpty()) {
            ShowPrompt(kNoMasterRecord);
            qz::Abort();
        }
        if (QyMaster->ActiveStatus) {
            const QString x = statusOf(*QyMaster);
            const QString& msg = QyMaster->StatusMsg;
            switch (testStatus(*QyMaster, *QyMaster)) {
            case StatusVerdict::Forbidden:
                ShowPrompt(!msg.isEmpty() ? msg + QStringLiteral("的状态是 “") + x + QStringLiteral(" ” , 不能增加新的记录")
                                          : QStringLiteral("主档纪录状态为：  “") + x + QStringLiteral(" ”  ")
                                                + QStringLiteral("的从档不能增加新记录"));
                // Abort throws, so control does not run on into the next case.
                qz::Abort();
            case StatusVerdict::NotAllowed:
                ShowPrompt(!msg.isEmpty() ? msg + QStringLiteral("的状态是 “ ") + x + QStringLiteral(" ” , 不能增加新的记录")
                                          : QStringLiteral("主档纪录状态为： “ ") + x + QStringLiteral(" ”")
                                                + QStringLiteral("的从档不能增加新记录"));
                qz::Abort();
            case StatusVerdict::Pass:
                break;
            }
        }
    }
    if (!VerifyMode && !InternalSave)
        focusActiveControl();
    if (windowBeforeInsert_)
        windowBeforeInsert_(*this);
}

// Tests the record's own status and then the master's, both lifted for approvals and internal
// saves. After that it prepares the edit: colours, focus and the values the uniqueness checks
// compare with.
void TQZQuery::CheckBeforeEdit()
{
    if (!VerifyMode && !InternalSave) {
        if (ActiveStatus && testStatus(*this, *this) != StatusVerdict::Pass) {
            ShowPrompt(QStringLiteral("状态为： “ ") + statusOf(*this) + QStringLiteral(" ”  ") + QStringLiteral("的记录不能编辑"));
            qz::Abort();
        }
        if (QyMaster && QyMaster->ActiveStatus) {
            const QString x = statusOf(*QyMaster);
            const QString& msg = QyMaster->StatusMsg;
            switch (testStatus(*QyMaster, *QyMaster)) {
            case StatusVerdict::Forbidden:
                ShowPrompt(!msg.isEmpty() ? msg + QStringLiteral("的状态是 “") + x + QStringLiteral(" ” , 不能修改记录")
                                          : QStringLiteral("主档纪录状态为：  “") + x + QStringLiteral(" ”  ")
                                                + QStringLiteral("的记录不能编辑"));
                qz::Abort();
            case StatusVerdict::NotAllowed:
                ShowPrompt(!msg.isEmpty() ? msg + QStringLiteral("的状态是 “ ") + x + QStringLiteral(" ” , 不能修改记录")
                                          : QStringLiteral("主档纪录状态为： “ ") + x + QStringLiteral(" ”")
                                                + QStringLiteral("的记录不能编辑"));
                qz::Abort();
            case StatusVerdict::Pass:
                break;
            }
        }
    }
    colourHandlingOff();
    if (!VerifyMode && !InternalSave)
        focusActiveControl();
    // Check snapshots: a uniqueness check then runs only when a compared value changes.
    if (checkData_) {
        for (TCheckData& c : *checkData_) {
            if (!findField(c.TriggerField) || c.SqlPrefix.trimmed().isEmpty())
                continue;
            for (TCheckFieldsData& p : c.Fields) {
                if (p.FieldName.isEmpty() || p.ColumnName.isEmpty())
                    continue;
                qz::Field* f = findField(p.FieldName);
                // Taken before the first change. If a customer number is X here and still X at the
                // save, the uniqueness check is left out, which would otherwise find this very
                // record.
                p.OldValue = f ? f->asString() : QString();
            }
        }
    }
    if (windowBeforeEdit_)
        windowBeforeEdit_(*this);
}

// ====================================================================== child queries, focus

void TQZQuery::ReopenChildren()
{
    if (ChildOpen.Enabled && ChildOpen.Query) {
        qz::DataSet* child = ChildOpen.Query;
        child->close();
        QString condition;
        qz::Params values;
        int n = 0;
        for (const TQueryChildLink& link : ChildOpen.Links) {
            if (link.FieldName.trimmed().isEmpty() || link.ChildField.trimmed().isEmpty())
                continue;
            qz::Field* f = fieldByName(link.FieldName);
            // With no parent row each link value is empty. For types N and D that becomes a null
            // parameter, and an equality with null matches nothing, so the child opens without
            // rows.
            const QString text = isEmpty() ? QString() : f->asString();
            const QString name = QStringLiteral("QZCHILD%1").arg(n);
            if (n > 0)
                condition += QStringLiteral(" and ");
            // Links A and B give "A=:QZCHILD0 and B=:QZCHILD1". The text is appended directly, so
            // BaseSql has to end where a condition can begin. Skipped links do not use up a
            // number.
            condition += link.ChildField + QStringLiteral("=:") + name;
            values.insert(name, typedValue(link.TypeLetter, text));
            ++n;
        }
        if (auto* q = qobject_cast<qz::Query*>(child)) {
            q->setSql(ChildOpen.BaseSql + condition);
            addParams(values, ChildOpen.BaseParams);
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                q->setParam(it.key(), it.value());
        }
        child->open();
    }
    // Separate from the child query: the window's handler also runs where no child is configured.
    if (!opening_ && windowAfterScroll_)
        windowAfterScroll_(*this);
}

void TQZQuery::focusActiveControl()
{
    if (VerifyMode || ActiveControl.isEmpty())
        return;
    for (QObject* c : qz::componentsOf(owner())) {
        auto* w = qobject_cast<QWidget*>(c);
        // Tag 5 marks a control that works while browsing, so it is not the place to start typing;
        // the search goes on past it.
        if (w && c->objectName() == ActiveControl && qz::tagOf(c) != 5) {
            w->setFocus();
            return;
        }
    }
}

void TQZQuery::highlightActiveControl()
{
    if (VerifyMode || ActiveControl.isEmpty())
        return;
    for (QObject* c : qz::componentsOf(owner())) {
        if (c->objectName() != ActiveControl)
            continue;
        auto* ctl = dynamic_cast<IQZControl*>(c);
        // A memo keeps its colour; it is recognised by class and the search simply goes on.
        if (ctl && ctl->controlClass() != TQZControlClass::DBMemo) {
            ctl->SetColor(ColorOnFocus);
            return;
        }
    }
}

// Finds the control for a field by its binding, not by its name, so a failed check can lead the
// user to the input. The tags let pass are the plain and the fixed ones, in the header (0 and 2)
// and in the lines (500 and 502); the first match ends the search.
void TQZQuery::FocusFieldControl(const QString& fieldName)
{
    for (QObject* c : qz::componentsOf(owner())) {
        const int tag = qz::tagOf(c);
        if (tag != 0 && tag != 2 && tag != 500 && tag != 502)
            continue;
        auto* ctl = dynamic_cast<IQZControl*>(c);
        if (!ctl || !isDataControl(ctl->controlClass()))
            continue;
        qz::DataSource* src = ctl->BoundSource();
        if (!src || src->dataSet() != this || ctl->BoundField().compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        if (QWidget* w = ctl->controlWidget())
            w->setFocus();
        return;
    }
}

void TQZQuery::FocusFirstControl()
{
    auto* window = qobject_cast<QWidget*>(owner());
    if (!window)
        return;
    window = window->window();
    // The focus chain is a ring that starts and ends at the window itself, so meeting the window
    // again means no control was suitable and the focus stays where it is.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto* ctl = dynamic_cast<IQZControl*>(w);
        if (!ctl || !isDataControl(ctl->controlClass()) || ctl->ReadOnly())
            continue;
        // Tag 2 and 3: set through a button or shown only.
        const int tag = qz::tagOf(w);
        if (tag == 2 || tag == 3 || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
            continue;
        const qz::DataSource* src = ctl->BoundSource();
        if (!src || src->dataSet() != this)
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

// ====================================================================== insert rules

bool TQZQuery::FillInsertFields()
{
    // Opens the numbering's work on one record; the matching endRecord runs on each way out, so a
    // failed rule does not leave it open.
    numbering().beginRecord(*this);
    qz::Finally forget([this] { numbering_.endRecord(); });
    if (!insertData_)
        return true;
    for (int i = 0; i < int(insertData_->size()); ++i) {
        // The first failing rule stops the rest. It may have cancelled the new record already, so
        // on false the caller cannot assume the data set is still inserting.
        if (!FillInsertField(i, false)) {
            ShowError(QStringLiteral("数据插入错误"));
            return false;
        }
    }
    return true;
}

bool TQZQuery::FillInsertFieldByName(const QString& fieldName)
{
    if (!insertData_)
        return false;
    // Renumbering is on, so fixed, yes/no and copied values do not answer here: true means that a
    // generated number was really replaced.
    for (int i = 0; i < int(insertData_->size()); ++i)
        if ((*insertData_)[size_t(i)].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0 && FillInsertField(i, true))
            return true;
    return false;
}

void TQZQuery::failRule(const TInsertData& rule, bool renumbering)
{
    tell(rule.Caption + QStringLiteral("字段需插入的值是空的"));
    // A new record that cannot be filled is given up. During renumbering it is kept, because it
    // already holds what the user typed.
    if (!renumbering && state() == qz::DataSetState::Insert)
        CancelRecord();
}

// Applies one rule: A sets a fixed text, L a yes/no value, B copies a field of another data set,
// and the generated kinds are left to the numbering. When renumbering, the first three return
// false, since repeating them would give the same value again.
bool TQZQuery::FillInsertField(int index, bool renumbering)
{
    if (!insertData_ || index < 0 || index >= int(insertData_->size()))
        return false;
    const TInsertData& rule = (*insertData_)[size_t(index)];
    const QString kind = rule.Kind.trimmed().toUpper();
    if (kind == QLatin1String("A") || kind == QLatin1String("L")) {
        if (renumbering)
            return false;
        if (rule.Value.isEmpty()) {
            failRule(rule, renumbering);
            return false;
        }
        qz::Field* f = fieldByName(rule.FieldName);
        if (kind == QLatin1String("A"))
            f->setAsString(rule.Value);
        else
            f->setAsBoolean(rule.Value == QStringLiteral("是"));
        return true;
    }
    if (kind == QLatin1String("B")) {
        if (renumbering)
            return false;
        if (!rule.Source)
            throw qz::EDatabaseError(QStringLiteral("%1: insert rule of %2 has no source").arg(objectName(), rule.FieldName));
        fieldByName(rule.FieldName)->setAsString(rule.Source->fieldByName(rule.Value)->asString());
        return true;
    }
    if (!qz::RecordNumbering::isGenerated(rule))
        return false;
    switch (numbering().fill(*this, index, renumbering)) {
    case qz::RecordNumbering::Refusal::None:
        return true;
    case qz::RecordNumbering::Refusal::NoTable:
        tell(objectName() + QStringLiteral("必须有一个表名"));
        return false;
    case qz::RecordNumbering::Refusal::NoDay:
        tell(QStringLiteral("没有Day值"));
        return false;
    case qz::RecordNumbering::Refusal::NoDigits:
        failRule(rule, renumbering);
        return false;
    // The counter has no number left; a new record is cancelled, while one being renumbered stays
    // open with its message.
    case qz::RecordNumbering::Refusal::Exhausted:
        tell(rule.Caption + QStringLiteral("已达到最大值"));
        if (!renumbering && state() == qz::DataSetState::Insert)
            CancelRecord();
        return false;
    }
    return false;
}

bool TQZQuery::insertByKey()
{
    // A new record found by the table's key goes in at once through the
    // window's statement: the key refuses a row it would duplicate.
    const qz::TableInfo& facts = tableFacts();
    // Needs the whole primary key in the condition: with key (A, B) and a condition on A alone,
    // the row could not be found again for certain, so the longer way looks first. The columns
    // come from the last BuildRowCondition, which therefore has to run before this.
    return !workUpdateSql_.insertSql.join(QLatin1Char('\n')).trimmed().isEmpty() && !facts.primaryKey.isEmpty()
           && std::all_of(facts.primaryKey.begin(), facts.primaryKey.end(),
                          [&](const QString& k) { return conditionColumns_.contains(k, Qt::CaseInsensitive); });
}

// One INSERT that returns the row stored (a table with triggers is read again).
bool TQZQuery::insertGoesStraight() { return insertByKey() && !tableFacts().triggers; }

// Makes sure, inside the save's transaction, that the generated numbers of the new record are
// still free, and renumbers those that are not. Returns whether a number changed, which obliges
// the caller to rebuild the row condition. With intoInsert the questions may be left for the
// insert statement; they are then in insertProbes_ and not yet answered.
bool TQZQuery::claimGeneratedNumbers(bool intoInsert)
{
    qz::RecordNumbering::Claim how;
    // A check that keeps a clashing number asks for the clash to be told.
    if (checkData_)
        for (const TCheckData& c : *checkData_)
            if (c.KeepOnDuplicate)
                how.toldFields.append(c.TriggerField);
    for (int index : deferredChecks_) {
        const TCheckData& check = (*checkData_)[size_t(index)];
        // The statement is built when the numbering calls for it, not now, so it contains the
        // number as it stands after any renumbering.
        how.checks.push_back({check.TriggerField,
                              [this, index] {
                                  bool changed = false;
                                  return BuildCheckSql(index, changed);
                              },
                              [this, &check] {
                                  if (!check.Message.isEmpty())
                                      tell(check.Message);
                                  // The focus moves after the transaction has ended, when this
                                  // closure has long returned; the guarded pointer becomes null if
                                  // the window is gone by then.
                                  QPointer<QWidget> focus = check.FocusControl;
                                  const QString trigger = check.TriggerField;
                                  database().afterTransaction([this, focus, trigger] {
                                      if (focus)
                                          focus->setFocus();
                                      else
                                          FocusFieldControl(trigger);
                                  });
                                  qz::Abort();
                              }});
    }
    how.withInsert = intoInsert && insertGoesStraight();
    how.renumber = [this](int rule) { return FillInsertField(rule, true); };
    qz::RecordNumbering::ClaimResult claimed = numbering().claim(*this, how);
    // Taken over even when empty, so no probe of an earlier round can stay behind.
    insertProbes_ = std::move(claimed.withInsert);
    return claimed.renumbered;
}

// ====================================================================== save checks

void TQZQuery::ClearCheckSnapshots()
{
    if (!checkData_)
        return;
    for (TCheckData& c : *checkData_)
        for (TCheckFieldsData& p : c.Fields)
            p.OldValue.clear();
}

// Puts together one check statement from its prefix, the compared fields and the extra condition.
// The flag reports whether a compared field differs from its snapshot; a record being inserted
// counts as changed throughout. An empty result means there is nothing to check. Unreadable
// numbers or dates throw EConvertError.
TQZQuery::BoundSql TQZQuery::BuildCheckSql(int index, bool& changed)
{
    changed = false;
    BoundSql s;
    if (!checkData_ || index < 0 || index >= int(checkData_->size()))
        return s;
    const TCheckData& c = (*checkData_)[size_t(index)];
    QString condition;
    if (findField(c.TriggerField)) {
        int taken = 0;
        for (const TCheckFieldsData& p : c.Fields) {
            if (p.FieldName.isEmpty() || p.ColumnName.isEmpty())
                continue;
            const QString text = fieldByName(p.FieldName)->asString();
            if (text != p.OldValue || state() == qz::DataSetState::Insert)
                changed = true;
            // One empty field is enough to drop the whole check, whatever the other fields hold.
            if (text.isEmpty() && c.SkipWhenEmpty)
                return {};
            // A fixed value replaces the field's text in the comparison alone; the changed flag
            // and the test for empty above still look at the field.
            const QString v = !p.FixedValue.isEmpty() ? p.FixedValue : text;
            const QString name = QStringLiteral("QZCHECK") + QString::number(taken);
            if (taken > 0)
                condition += QStringLiteral(" and ");
            const QVariant value = typedValue(p.TypeLetter, v);
            if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                // Nothing typed matches a stored NULL as well as an empty text.
                const bool isText = value.typeId() == QMetaType::QString;
                // An equality with null is never true in SQL, so a plain comparison would miss the
                // rows that have nothing in this column. NULLIF turns a stored empty text into
                // null first, and both kinds then match. Numbers and dates have no empty text and
                // need no NULLIF.
                condition += qz::Dialect::nullSafeEquals(
                    isText ? QStringLiteral("NULLIF(") + p.ColumnName + QStringLiteral(",'')") : p.ColumnName,
                    QLatin1Char(':') + name);
                s.params.insert(name, QVariant());
            } else {
                condition += p.ColumnName % QStringLiteral("=:") % name;
                s.params.insert(name, value);
            }
            ++taken;
        }
    }
    condition += c.ExtraCondition;
    addParams(s.params, c.ExtraParams);
    s.text = c.SqlPrefix % condition;
    return s;
}

// False means that the database could not answer, which has been told already; it is no verdict on
// the record, and the caller refuses the save.
bool TQZQuery::runCheck(const BoundSql& s, std::unique_ptr<qz::Query>& result)
{
    try {
        result = OpenSql(databaseName(), s.text, s.params);
        return true;
    } catch (const qz::EDBEngineError& e) {
        const QString prompt = PromptInstead(e);
        tell(!prompt.isEmpty() ? prompt : kOpenFailed);
        return false;
    } catch (const qz::Error&) {
        tell(kOpenFailed);
        return false;
    }
}

void TQZQuery::trimTypedNumbers()
{
    if (!editing())
        return;
    for (const QString& name : TypedNumbers)
        if (qz::Field* f = findField(name)) {
            const QString text = f->asString();
            // Written just when trimming changes something, so an untouched number does not count
            // as edited. A text of nothing but blanks is left alone.
            if (const QString trimmed = text.trimmed(); !trimmed.isEmpty() && trimmed != text)
                f->setAsString(trimmed);
        }
}

// Checks fields first and statements second, and stops at the first failure with the focus on the
// input concerned. It also changes the record: dates take the ISO form, taken numbers may be
// replaced and lookup fields filled. Internal saves skip the field checks and run just the
// statements marked CheckAlways.
bool TQZQuery::ValidateRecord()
{
    trimTypedNumbers();
    // Field checks.
    if (fieldsData_ && !InternalSave) {
        for (const TFieldsData& d : *fieldsData_) {
            qz::Field* f = findFieldExact(d.FieldName);
            if (!f)
                continue;
            QString failure;
            const QString text = f->asString();
            const QString letter = d.TypeLetter.trimmed().toUpper();
            // A required field counts as filled when its control shows a text, even if the field
            // itself is still empty.
            if (d.Required && text.isEmpty() && (!d.Control || controlText(d.Control).isEmpty())) {
                failure = d.Caption + QStringLiteral("必须有一个值");
            } else if (letter == QLatin1String("N") && !text.trimmed().isEmpty()) {
                if (!isFiniteNumber(text))
                    failure = d.Caption + QStringLiteral("是错误的数据");
            } else if (letter == QLatin1String("D") && !text.trimmed().isEmpty()) {
                QDate date;
                if (!qz::parseDate(text, date))
                    failure = d.Caption + QStringLiteral("是错误的数据");
                else if (const QString iso = date.toString(QStringLiteral("yyyy-MM-dd")); iso != text)
                    f->setAsString(iso);
            }
            if (!failure.isEmpty()) {
                tell(failure);
                if (d.Control)
                    d.Control->setFocus();
                else
                    FocusFieldControl(d.FieldName);
                return false;
            }
        }
    }

    // Check statements.
    if (!checkData_)
        return true;
    for (int i = 0; i < int(checkData_->size()); ++i) {
        const TCheckData& c = (*checkData_)[size_t(i)];
        if ((InternalSave && !c.CheckAlways) || c.SqlPrefix.trimmed().isEmpty())
            continue;
        bool changed = false;
        BoundSql s;
        try {
            s = BuildCheckSql(i, changed);
        } catch (const qz::EConvertError&) {
            tell(kOpenFailed);
            return false;
        }
        // An unchanged value would find the record's own row and report it as a duplicate. Checks
        // that demand a row run regardless, as the row they need may have vanished.
        if (s.isEmpty() || (!changed && c.FailWhenFound))
            continue;
        // A generated number found taken is numbered again by the save, inside
        // the lock the numbering desks share: the check runs there, and never
        // refuses a number that another desk took in the meantime.
        if (deferNumberChecks_ && c.FailWhenFound && !c.KeepOnDuplicate && !c.AskInstead && numbering_.holdsGiven(*this, c.TriggerField)) {
            deferredChecks_.push_back(i);
            continue;
        }
        std::unique_ptr<qz::Query> found;
        if (!runCheck(s, found))
            return false;
        // The two kinds of check are opposites: a uniqueness check fails on a row found, an
        // existence check fails on none.
        bool failed = c.FailWhenFound ? !found->isEmpty() : found->isEmpty();
        // A taken number is replaced by the next one if an insert rule generates this field;
        // otherwise the call returns false and the duplicate stands.
        if (failed && c.FailWhenFound && !c.KeepOnDuplicate && FillInsertFieldByName(c.TriggerField)) {
            // Renumbered once: the new number stays when it is free.
            try {
                s = BuildCheckSql(i, changed);
            } catch (const qz::EConvertError&) {
                tell(kOpenFailed);
                return false;
            }
            if (!runCheck(s, found))
                return false;
            failed = !found->isEmpty();
        }
        auto focus = [&] {
            if (c.FocusControl)
                c.FocusControl->setFocus();
            else
                FocusFieldControl(c.TriggerField);
        };
        if (failed && c.AskInstead) {
            // The answer is remembered by the statement and its values. A second check that asks
            // exactly the same does not prompt again, while any changed value does; SaveRecord
            // forgets the answer at its end.
            if (s.key() != askedCheckSql_) {
                if (!AskYesNo(c.Message)) {
                    askedCheckSql_.clear();
                    focus();
                    return false;
                }
                askedCheckSql_ = s.key();
            }
            failed = false;
        }
        if (failed) {
            if (!c.Message.isEmpty())
                tell(c.Message);
            focus();
            return false;
        }
        if (!c.FailWhenFound && !c.FillFields.trimmed().isEmpty()) {
            const QStringList names = c.FillFields.split(QLatin1Char(','));
            for (int k = 0; k < names.size(); ++k) {
                const QString name = names.at(k).trimmed();
                if (name.isEmpty())
                    continue;
                // Names are matched to result columns by position: in "A,,B" the empty middle
                // entry skips the second column, and B takes the third. When the user accepted a
                // missing row, the fields are emptied, so nothing of an earlier lookup stays
                // behind.
                const bool have = found && !found->isEmpty() && k < found->fieldCount();
                fieldByName(name)->setAsString(have ? found->field(k)->asString() : QString());
            }
        }
    }
    return true;
}

// ====================================================================== own statements

TQZQuery::BoundSql TQZQuery::BuildRowCondition()
{
    qz::UpdateSql* u = updateObject();
    if (!u)
        return {};
    // Works on a copy, so the window's update object keeps its own table name for other uses.
    workUpdateSql_.modifySql = u->modifySql;
    workUpdateSql_.insertSql = u->insertSql;
    workUpdateSql_.deleteSql.clear();
    if (UpDateTable) {
        if (!workUpdateSql_.insertSql.isEmpty() && workUpdateSql_.insertSql.first().contains(QLatin1String("insert into"), Qt::CaseInsensitive))
            workUpdateSql_.insertSql.first() = workUpdateSql_.insertSql.first().left(12) + tableName_ + QLatin1Char(' ');
        if (!workUpdateSql_.modifySql.isEmpty() && workUpdateSql_.modifySql.first().contains(QLatin1String("update"), Qt::CaseInsensitive))
            workUpdateSql_.modifySql.first() = workUpdateSql_.modifySql.first().left(7) + tableName_ + QLatin1Char(' ');
    }
    // The row as the table holds it, whatever put the record into edit.
    const bool inserting = state() == qz::DataSetState::Insert;
    // A key edited from X to Y has to be searched as X, because the table still holds X; a new
    // record has just its present values.
    return rowCondition([this, inserting](qz::Field* f) { return inserting ? f->value() : storedValue(*f); });
}

TQZQuery::BoundSql TQZQuery::rowCondition(const std::function<QVariant(qz::Field*)>& valueOf) const
{
    // The condition's columns, read once for each text of the statement.
    if (workUpdateSql_.modifySql != conditionLines_) {
        conditionLines_ = workUpdateSql_.modifySql;
        conditionColumns_.clear();
        QString text;
        for (const QString& line : conditionLines_)
            text += QLatin1Char(' ') + line;
        const QString upper = text.toUpper();
        // The lines were joined with blanks, so a WHERE at the start of a line is found too.
        // Without one the list stays empty, and so does the condition.
        const int where = upper.indexOf(QLatin1String(" WHERE "));
        if (!upper.trimmed().isEmpty() && where >= 0) {
            static const QRegularExpression joiner(QStringLiteral("\\s+(?:AND|OR)\\s+"));
            static const QRegularExpression identifier(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
            for (const QString& part : upper.mid(where + 7).split(joiner)) {
                const int eq = part.indexOf(QLatin1Char('='));
                if (eq < 0)
                    continue;
                // From "WHERE A = :OLD_A AND B = :OLD_B" the names A and B remain; the window's
                // own parameters are dropped and QZROW0 and QZROW1 take their place.
                QString column = part.left(eq).trimmed();
                while (column.startsWith(QLatin1Char('(')))
                    column = column.mid(1).trimmed();
                if (!identifier.match(column).hasMatch()) {
                    // Forgets the text as well, so the next call parses again and fails again,
                    // instead of using the columns read up to here.
                    conditionLines_.clear();
                    throw qz::EDatabaseError(QStringLiteral("%1: cannot read the key condition '%2'").arg(objectName(), part.trimmed()));
                }
                conditionColumns_.append(column);
            }
        }
    }
    BoundSql out;
    int n = 0;
    for (const QString& column : conditionColumns_) {
        qz::Field* f = fieldByName(column);
        const QString name = QStringLiteral("QZROW") + QString::number(n);
        if (n > 0)
            out.text += QStringLiteral(" AND ");
        const QVariant value = valueOf(f);
        out.text += qz::Dialect::keyEquals(column, QLatin1Char(':') + name, value);
        out.params.insert(name, value);
        ++n;
    }
    return out;
}

// Lists the changed fields in which another user's change would be overwritten. It depends on the
// data set still being in edit; in any other state the list is empty.
std::vector<qz::Field*> TQZQuery::changesCompared() const
{
    // Only what this save writes counts: a column the window's statement
    // leaves to others (a delivered quantity) keeps the other desk's value.
    QStringList written;
    // If the SET columns cannot be read from the statement, each changed field is compared.
    const bool some = columnsSetBy(workUpdateSql_.modifySql.join(QLatin1Char('\n')).trimmed(), written);
    std::vector<qz::Field*> compared;
    if (!editing())
        return compared;
    const QVector<QVariant> now = currentValues(), stored = storedValues();
    for (qz::Field* f : fields()) {
        if (qz::sameStoredValue(f->kind(), now.value(f->storage()), stored.value(f->storage()))
            || (some && !written.contains(f->fieldName().toUpper())))
            continue;
        // The edit values and the verifier stamp every edit or approval (who
        // and when): the last one stands.
        const QString& name = f->fieldName();
        if (name.compare(VerifierField.isEmpty() ? QStringLiteral("VERIFY_NAME") : VerifierField, Qt::CaseInsensitive) == 0
            || name.compare(VerifyDateField.isEmpty() ? QStringLiteral("VERIFY_DATE") : VerifyDateField, Qt::CaseInsensitive) == 0
            || (editData_ && std::any_of(editData_->begin(), editData_->end(), [&](const TEditData& e) {
                    return e.FieldName.compare(name, Qt::CaseInsensitive) == 0;
                })))
            continue;
        compared.push_back(f);
    }
    return compared;
}

bool TQZQuery::changedElsewhere(const qz::DataSet& row) const
{
    for (const qz::Field* f : changesCompared()) {
        const qz::Field* now = row.findFieldExact(f->fieldName());
        // Read as 5 and typed as 7: a table that still says 5 accepts the 7, one that now says 6
        // counts as changed elsewhere. The typed value itself takes no part.
        if (now && !qz::sameStoredValue(f->kind(), storedValue(*f), now->value()))
            return true;
    }
    return false;
}

bool TQZQuery::guardedUpdate(qz::Query& work)
{
    // One statement where it can: the UPDATE of what this edit changed, on
    // the condition that each of those columns still holds what this data
    // set read. No row written: another desk changed or deleted it, or the
    // database compares otherwise; the long way below reads it and tells.
    const QString modifySql = workUpdateSql_.modifySql.join(QLatin1Char('\n')).trimmed();
    static const QRegularExpression either(QStringLiteral("\\bWHERE\\b.*\\bOR\\b"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList setColumns;
    // With an OR in the WHERE clause, the guards appended with AND would bind to its last branch
    // alone, and the other branches would be written unguarded.
    if (!columnsSetBy(modifySql, setColumns) || either.match(modifySql).hasMatch())
        return false;
    QString guards;
    qz::Params was;
    for (const qz::Field* f : changesCompared()) {
        switch (f->kind()) {
        case qz::FieldKind::String:
        case qz::FieldKind::Integer:
        case qz::FieldKind::Float:
        case qz::FieldKind::Currency:
        case qz::FieldKind::Date:
            break;
        default:
            return false; // compared as the data layer reads them, below
        }
        const QString name = QStringLiteral("QZWAS_%1").arg(was.size());
        // Null-safe, because a column that was null when read would fail a plain equality and make
        // each such save look like a conflict.
        guards += QStringLiteral(" AND ") + qz::Dialect::nullSafeEquals(f->fieldName(), QLatin1Char(':') + name);
        was.insert(name, storedValue(*f));
    }
    qz::Params params;
    QString text;
    try {
        text = pendingUpdate(modifySql, params);
    } catch (const qz::EDatabaseError&) {
        return false; // the statement names a column this data set does not read: the row as stored has it
    }
    if (text.isEmpty())
        return false; // nothing written: the row as stored is read below
    // The guards use the values as read, under QZWAS names of their own, next to the new values
    // the statement sets.
    addParams(params, was);
    work.close();
    work.setSql(text + guards + QStringLiteral(" RETURNING *"));
    work.params() = params;
    work.open();
    // False says just that no row met all conditions, not why. The caller then locks and reads the
    // row to find the reason.
    return !work.isEmpty();
}

// Writes the record and returns the row as stored, in three ways from quickest to most general: a
// direct insert, a guarded update, or a locked read followed by a write. False means nothing may
// be committed: either clash is set and the caller may renumber, or the user has been told. It
// must run inside the caller's transaction, which undoes whatever was written before a refusal.
bool TQZQuery::execOwnSave(const BoundSql& condition, bool editing, bool& appended, std::unique_ptr<qz::Query>& stored,
                           bool* clash)
{
    appended = false;
    const QString select = QStringLiteral("SELECT * FROM ") + tableName_ + QStringLiteral("  WHERE ");
    auto work = std::make_unique<qz::Query>();
    work->setObjectName(objectName() + QStringLiteral("_WorkQuery"));
    work->setDatabaseName(databaseName());
    work->setCachedUpdates(true);
    work->setRequestLive(true);
    auto reopen = [&](const BoundSql& c, const QString& lock) {
        work->close();
        work->setSql(select + c.text + lock);
        work->params() = c.params;
        work->open();
    };
    // The claim's probes left to the insert; asked first where they cannot go with it.
    std::optional<qz::RecordNumbering::Pending> probes = std::exchange(insertProbes_, std::nullopt);
    try {
        const qz::TableInfo& facts = tableFacts();
        const QString insertSql = workUpdateSql_.insertSql.join(QLatin1Char('\n')).trimmed();
        // Just a direct insert can carry the probes; on the other ways they are answered now,
        // before anything is written.
        if (probes && (editing || !insertGoesStraight())) {
            if (numbering().findsAny(*std::exchange(probes, std::nullopt)))
                return takenMeanwhile(clash);
        }
        if (!editing && insertByKey()) {
            QVector<QVariant> values(fieldCount());
            for (qz::Field* f : fields())
                values[f->storage()] = f->value();
            Row row;
            row.values = qz::PackedValues(values);
            appended = true;
            // A trigger may change the row after the insert has returned it, so the row is read
            // again by its key.
            if (facts.triggers) {
                runStatement(insertSql, row, qz::UpdateKind::Insert);
                reopen(rowCondition([](qz::Field* f) { return f->value(); }), QString());
            } else {
                // Without triggers the row as stored (defaults filled in) comes back with the insert.
                qz::Params params;
                const QString written = writtenFor(insertSql, row, qz::UpdateKind::Insert, params);
                QString text = written + QStringLiteral(" RETURNING *");
                QStringList asked;
                bool guarded = false; // the insert writes nothing where a probe finds a row
                if (probes) {
                    // Probes and insert would share one set of parameters. That works if a name
                    // used by both has the same value in both; otherwise the probes are asked
                    // separately.
                    const bool shared = std::all_of(probes->params.constKeyValueBegin(), probes->params.constKeyValueEnd(), [&](const auto& kv) {
                        return !params.contains(kv.first) || params.value(kv.first) == kv.second;
                    });
                    // First choice is an insert that writes nothing where a probe finds a row;
                    // second, an insert that returns the probes' answers beside the row; last, a
                    // query ahead of the insert.
                    const QString unless = shared && qz::Dialect::returnsProbes() ? qz::Dialect::insertUnless(written, probes->texts) : QString();
                    if (!unless.isEmpty()) {
                        text = unless + QStringLiteral(" RETURNING *");
                        guarded = true;
                        addParams(params, probes->params);
                    } else {
                        for (qsizetype k = 0; k < probes->texts.size(); ++k)
                            asked.append(QStringLiteral("QZ_TAKEN_%1").arg(k));
                        const QString items = shared ? qz::Dialect::returningProbes(probes->texts, asked) : QString();
                        if (items.isEmpty()) {
                            asked.clear();
                            if (numbering().findsAny(*probes))
                                return takenMeanwhile(clash);
                        } else {
                            text += items;
                            addParams(params, probes->params);
                        }
                    }
                }
                work->close();
                work->setSql(text);
                work->params() = params;
                // Where the insert is all this save's own transaction writes,
                // and no handler follows it, the transaction ends with it.
                if (asked.isEmpty() && !AfterPost)
                    database().commitWithNext();
                work->open();
                if (guarded && work->isEmpty())
                    return takenMeanwhile(clash); // nothing was written
                for (const QString& name : asked)
                    if (!work->isEmpty() && work->fieldByName(name)->asInteger() != 0)
                        return takenMeanwhile(clash); // the insert goes with the rollback
            }
            if (work->isEmpty()) {
                tell(kInsertUnreadable);
                return false;
            }
            stored = std::move(work);
            return true;
        }
        // Needs no lock and no reading first. False has written nothing, so the longer way can
        // start from the beginning.
        if (editing && !facts.triggers && guardedUpdate(*work)) {
            stored = std::move(work);
            return true;
        }
        // The row being edited stays this save's until it ends, so what is
        // compared and kept below is what the table holds.
        reopen(condition, editing ? database().lockRows() : QString());
        // For a new record a row found here is somebody else's; for an edited one it is the record
        // itself, now locked.
        if (!work->isEmpty()) {
            if (!editing) {
                // Never overwrite another record that holds this key.
                if (clash)
                    *clash = true;
                else
                    tell(kDuplicateKey);
                return false;
            }
            // A column this edit changed that another desk saved meanwhile:
            // nothing is written, the user reads the record again.
            if (changedElsewhere(*work)) {
                tell(kChangedElsewhere);
                return false;
            }
            work->edit();
        } else {
            // The row has vanished since it was read. With AppendIfMissing it is inserted anew;
            // otherwise the save is refused, and an approval also leaves its edit, having nothing
            // typed to keep.
            if (editing && !AppendIfMissing) {
                if (VerifyMode)
                    cancel();
                tell(kRecordGone);
                return false;
            }
            work->append();
            appended = true;
        }
        // The window's statements when it wrote the one needed, else the layer's own.
        const QStringList& needed = appended ? workUpdateSql_.insertSql : workUpdateSql_.modifySql;
        // Which of the two texts counts follows from what is really being done: an edit whose row
        // has vanished needs the insert.
        work->setUpdateObject(needed.join(QString()).trimmed().isEmpty() ? nullptr : &workUpdateSql_);
        // Into the row as the table holds it now goes only what this edit
        // changed, and only that is written, so another window's change of
        // another column stays; a new row gets the values given (defaults and
        // triggers fill the rest). Values left as they were are never converted.
        for (qz::Field* f : fields()) {
            qz::Field* wf = work->findFieldExact(f->fieldName());
            if (wf && (appended ? !f->isNull() : fieldChanged(*f)))
                wf->setValue(f->value());
        }
        const QString modifySql = workUpdateSql_.modifySql.join(QLatin1Char('\n')).trimmed();
        QStringList setColumns;
        if (!appended && !facts.triggers && work->updateObject() && columnsSetBy(modifySql, setColumns)) {
            // The window's UPDATE of what changed, the row as stored coming back with it.
            qz::Params params;
            const QString text = work->pendingUpdate(modifySql, params);
            // The statement is taken from the pending changes and run separately, so the edit that
            // produced it must be dropped before the query is reused. With no text nothing
            // differs, and the row just read serves as the stored one.
            work->cancel();
            if (!text.isEmpty()) {
                work->close();
                work->setSql(text + QStringLiteral(" RETURNING *"));
                work->params() = params;
                work->open();
                // Raised as an engine error, so that the handler below turns it into a prompt like
                // the others.
                if (work->isEmpty())
                    throw qz::EDBEngineError(qz::DbErrorKind::RecordChanged,
                                             QStringLiteral("Update failed: the row was changed or deleted by another user"));
            }
            stored = std::move(work);
            return true;
        }
        work->post();
        work->applyUpdates();
        // Read back where the row is now, for what the database filled in.
        const BoundSql written = rowCondition([&](qz::Field* f) {
            const qz::Field* wf = work->findField(f->fieldName());
            return wf ? wf->value() : f->value();
        });
        reopen(written, QString());
        if (work->isEmpty()) {
            tell(kInsertUnreadable);
            return false;
        }
        stored = std::move(work);
        return true;
    } catch (const qz::EAbort&) {
        throw;
    } catch (const qz::EDBEngineError& e) {
        // A duplicate key on a numbered record is no failure yet: it is reported without a
        // message, and the caller tries the next number.
        if (clash && e.kind() == qz::DbErrorKind::DuplicateKey) {
            *clash = true;
            if (work->editing())
                work->cancel();
            return false;
        }
        const QString prompt = RefusalPrompt(e);
        // From the most exact message to the most general: duplicate key, the prompt for this
        // refusal, the name of the field that is too long, and finally the plain statement that
        // saving failed.
        tell(e.kind() == qz::DbErrorKind::DuplicateKey                                        ? kDuplicateKey
             : !prompt.isEmpty()                                                              ? prompt
             : e.kind() == qz::DbErrorKind::TooLarge && !tooLongMessage(*work).isEmpty() ? tooLongMessage(*work)
                                                                                      : kSaveFailed);
    } catch (const qz::Error&) {
        tell(kSaveFailed);
    }
    // A work row still open for editing ends in an abort instead of false; the caller treats both
    // as a refused save, and the message has been given above.
    if (work->editing()) {
        work->cancel();
        work->close();
        qz::Abort();
    }
    return false;
}

// Ends an attempt because a probe found the number in use. With a clash pointer the caller can
// number again; without one this was the last attempt and the user is told.
bool TQZQuery::takenMeanwhile(bool* clash) const
{
    if (clash)
        *clash = true;
    else
        tell(kDuplicateKey);
    return false;
}

void TQZQuery::execOwnDelete(const BoundSql& condition)
{
    // Finding no row is no error here: refuseStoredState has made sure of the row, and the
    // window's handler may have deleted it since.
    try {
        database().exec(QStringLiteral("DELETE FROM ") + tableName_ + QStringLiteral("  WHERE ") + condition.text, condition.params);
    } catch (const qz::EDBEngineError& e) {
        const QString prompt = PromptInstead(e);
        tell(!prompt.isEmpty() ? prompt : kDeleteFailed);
        qz::Abort();
    } catch (const qz::Error&) {
        tell(kDeleteFailed);
        qz::Abort();
    }
    ownSqlDone_ = true;
}

// Deletes the lines that carry the key of the record being deleted; the column has the same name
// in both tables. It runs inside the delete's transaction, so an abort here brings back what the
// handler did as well.
void TQZQuery::deleteDetailRows()
{
    if (DetailTable.isEmpty())
        return;
    // The detail query would otherwise go on showing rows that are about to disappear.
    if (QyDetail)
        QyDetail->CloseData();
    // Without a key column the statement could not be limited to this record's lines, so the whole
    // delete is refused.
    if (KeyValue.isEmpty()) {
        tell(QStringLiteral("没有KeyValue 属性"));
        qz::Abort();
    }
    if (!ExecSql(databaseName(), QStringLiteral("DELETE FROM ") + DetailTable + QStringLiteral(" WHERE ") + KeyValue + QStringLiteral(" = :KEY"),
                 {{QStringLiteral("KEY"), deletedKey_}})) {
        tell(DetailDError + QStringLiteral("删除过程发生错误"));
        qz::Abort();
    }
}
