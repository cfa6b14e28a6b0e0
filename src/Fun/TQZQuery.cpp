#include "TQZQuery.h"

#include "QZClock.h"
#include "QZDialect.h"
#include "QZFinally.h"
#include "QZMoney.h"
#include "QZText.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kOpenFailed = QStringLiteral("数据库操作过程发生错误");
const QString kRowGone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");
const QString kSaveFailed = QStringLiteral("数据保存过程发生错误");
const QString kInsertUnreadable = QStringLiteral("数据保存过程发生错误,可能数据库索引已损坏，请先修复损坏的数据库索引");
const QString kDuplicateKey = QStringLiteral("数据库主键重复");
// A server connection that broke mid-save: the server rolled everything back.
const QString kConnectionLost = QStringLiteral("与数据库服务器的连接已断开,本次操作的数据没有保存");
const QString kDeleteFailed = QStringLiteral("数据删除过程发生错误");
// A new record whose generated key another desk took in the same moment is
// numbered again and saved again, this many times at most.
constexpr int kSaveAttempts = 3;
const QString kNoMasterRecord = QStringLiteral("主数据库页面没有数据纪录，从数据页面不能有新的纪录");

QString controlText(QWidget* w)
{
    if (auto* c = dynamic_cast<IQZControl*>(w))
        return c->Text();
    return w ? w->property("text").toString() : QString();
}

// A number as users type it; "inf", "nan" and overflowing exponents are not.
bool isFiniteNumber(const QString& text)
{
    return qz::Dialect::isNumber(text) && std::isfinite(text.trimmed().toDouble());
}

// The window's own parameters of a condition fragment beside the component's.
void addParams(qz::Params& into, const QVariantMap& from)
{
    for (auto it = from.constBegin(); it != from.constEnd(); ++it)
        into.insert(it.key().toUpper(), it.value());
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

bool isDataControl(TQZControlClass k)
{
    return k == TQZControlClass::DBEdit || k == TQZControlClass::DBComboBox || k == TQZControlClass::DBComboEdit
           || k == TQZControlClass::LDBComboEdit || k == TQZControlClass::LookupComboBox;
}

} // namespace

// ====================================================================== set-up

TQZQuery::TQZQuery(QObject* owner) : qz::Query(owner) {}

TQZQuery::~TQZQuery() = default;

void TQZQuery::SetTableName(const QString& name)
{
    if (name == tableName_)
        return;
    tableName_ = name;
    setSql(QStringLiteral("SELECT  *  FROM  ") + name);
}

void TQZQuery::SetStatusEditValue(const QString& status)
{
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

QString TQZQuery::BoundSql::key() const
{
    QString k = text;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        k += QLatin1Char('\n') + it.key() + QLatin1Char('=') + it.value().toString();
    return k;
}

QWidget* TQZQuery::owner() const { return qobject_cast<QWidget*>(parent()); }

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
        disableControls();
        opening_ = true;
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
                throw;
            } catch (...) {
                ShowPrompt(kOpenFailed);
                qz::Abort();
            }
        }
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
    addedRow_.reset();
    close();
    if (dbGride_)
        dbGride_->SetLayoutApplied(false);
    if (dbnGride_)
        dbnGride_->SetLayoutApplied(false);
}

void TQZQuery::ApplyFieldsData()
{
    if (!fieldsData_ || fieldCount() < 2)
        return;
    for (qz::Field* f : fields()) {
        bool named = false;
        for (const TFieldsData& d : *fieldsData_) {
            if (d.FieldName != f->fieldName())
                continue;
            named = true;
            const QString letter = d.TypeLetter.trimmed().toUpper();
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
        if (!named)
            f->setVisible(false);
    }
}

// ====================================================================== the cycle

void TQZQuery::colourHandlingOff()
{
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
    if (!dbnGride_ || state() != qz::DataSetState::Browse || !dbnGride_->SumListActive())
        return;
    const qz::Bookmark mark = bookmark();
    if (touchControls)
        disableControls();
    opening_ = true;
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
        if (f->kind() != qz::FieldKind::String || f->size() <= 0 || qz::gbByteLength(f->asString()) <= f->size())
            continue;
        QString caption;
        if (fieldsData_)
            for (const TFieldsData& d : *fieldsData_)
                if (d.FieldName.compare(f->fieldName(), Qt::CaseInsensitive) == 0)
                    caption = d.Caption;
        if (caption.isEmpty())
            if (const qz::Field* own = findField(f->fieldName()))
                caption = own->displayLabel();
        return caption + QStringLiteral("字段内容太长");
    }
    return kSaveFailed;
}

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
    try {
        tx.commit();
    } catch (const qz::Error&) {
        // A deferred constraint refused the COMMIT: rolled back, and the data
        // sets are as they were.
        tell(message);
        qz::Abort();
    }
}

void TQZQuery::RequireRight(TRightKind kind)
{
    if (!Rights || HasRight(*Rights, kind))
        return;
    clearOneShotFlags();
    NotEdit = NoDeleteConfirm = false;
    ::RequireRight(*Rights, kind);
}

bool TQZQuery::continuingAdd() const { return addedRow_ && active() && !isEmpty() && bookmark() == *addedRow_; }

void TQZQuery::AddRecord()
{
    RequireRight(rkAdd);
    addedRow_.reset();
    const bool colourWasOn = QZDS && QZDS->ActiveColor;
    colourHandlingOff();
    try {
        append();
        ClearCheckSnapshots();
        updateGridEnabled();
        FillInsertFields();
    } catch (...) {
        if (editing())
            CancelRecord();
        else if (QZDS)
            QZDS->ActiveColor = colourWasOn; // refused before a record existed
        throw; // a refusal stays silent; a real error reaches the handler
    }
}

void TQZQuery::EditRecord()
{
    if (!NotEdit && !statusChange_ && !continuingAdd())
        RequireRight(rkEdit);
    const bool colourWasOn = QZDS && QZDS->ActiveColor;
    colourHandlingOff();
    try {
        edit();
    } catch (...) {
        if (!editing() && QZDS)
            QZDS->ActiveColor = colourWasOn;
        throw;
    }
    updateGridEnabled();
    takeSnapshot();
    if (!VerifyMode && !InternalSave) {
        if (NotEdit) {
            NotEdit = false;
        } else if (editData_) {
            for (const TEditData& e : *editData_)
                fieldByName(e.FieldName)->setAsString(e.Value);
        }
        highlightActiveControl();
    }
}

void TQZQuery::SaveRecord()
{
    // Whatever happens from here, the one-shot flags end with this save.
    qz::Finally finish([this] {
        updateGridEnabled();
        colourHandlingOn();
        refreshFooters(true);
        clearOneShotFlags();
        askedCheckSql_.clear();
    });
    if (!editing())
        qz::Abort();
    saved_ = false;
    ownSqlDone_ = false;
    colourHandlingOff();
    updateRecord();
    if (!VerifyMode && !ValidateRecord())
        qz::Abort();

    const bool editingRow = state() == qz::DataSetState::Edit;
    BoundSql condition = BuildRowCondition();
    if (cachedUpdates() && !NoApplyUpdates && !tableName_.isEmpty() && !condition.isEmpty()) {
        // The window's handler may ask the user: it runs before the write lock is taken.
        if (windowBeforePost_)
            windowBeforePost_(*this);
        ownSqlDone_ = true;
        if (!editingRow)
            condition = BuildRowCondition(); // the handler may have filled the key
        bool appended = false;
        std::unique_ptr<qz::Query> stored;
        const bool numbered = !editingRow && hasGeneratedNumbers();
        for (int attempt = 1;; ++attempt) {
            // What the record shows follows this transaction and any around it:
            // a rollback puts it back into edit with the values typed.
            qz::Transaction tx(database());
            if (numbered) {
                if (claimGeneratedNumbers())
                    condition = BuildRowCondition();
                else if (attempt > 1) {
                    tell(kDuplicateKey); // the clash is not on a generated number
                    qz::Abort();
                }
            }
            bool clash = false;
            if (!execOwnSave(condition, editingRow, appended, stored, numbered && attempt < kSaveAttempts ? &clash : nullptr)) {
                if (clash)
                    continue; // rolled back; the next attempt numbers the record again
                qz::Abort(); // its message follows the rollback; the record stays as typed
            }
            postApplied([&stored](const qz::Field& f, QVariant& v) {
                const qz::Field* sf = stored->findFieldExact(f.fieldName());
                if (sf)
                    v = sf->value();
                return sf != nullptr;
            });
            commitOrRefuse(tx, kSaveFailed);
            break;
        }
        if (appended)
            AppendIfMissing = false;
        saved_ = true;
    } else if (cachedUpdates() && !NoApplyUpdates) {
        post();
        try {
            applyUpdates();
        } catch (...) {
            // Back into the record with the values typed.
            if (!isEmpty()) {
                try {
                    NotEdit = true;
                    EditRecord();
                } catch (...) {
                }
            }
            throw;
        }
        saved_ = true;
    } else {
        post();
        saved_ = true;
    }
    if (editingRow)
        addedRow_.reset();
    else
        addedRow_ = bookmark();
}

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
    refreshFooters(!VerifyMode);
}

void TQZQuery::DeleteRecord()
{
    qz::Finally finish([this] {
        clearOneShotFlags();
        NoDeleteConfirm = false;
    });
    saved_ = false;
    ownSqlDone_ = false;
    if (!active() || isEmpty())
        qz::Abort();
    if (state() == qz::DataSetState::Insert) {
        // Nothing of it is stored yet.
        CancelRecord();
        return;
    }
    if (!continuingAdd())
        RequireRight(rkDelete);
    if (ActiveStatus && !NoApplyUpdates && !VerifyMode) {
        const QString x = statusOf(*this);
        switch (testStatus(*this, *this)) {
        case StatusVerdict::Forbidden:
            ShowPrompt(QStringLiteral("状态为：  “ ") + x + QStringLiteral(" ”  ") + QStringLiteral(" 的记录不能删除"));
            qz::Abort();
        case StatusVerdict::NotAllowed:
            ShowPrompt(QStringLiteral("状态为： “ ") + x + QStringLiteral(" ”  ") + QStringLiteral(" 的记录不能删除"));
            qz::Abort();
        case StatusVerdict::Pass:
            break;
        }
    }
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
    deletedKey_ = KeyValue.isEmpty() ? QString() : fieldByName(KeyValue)->asString();

    // The window's before-delete handler reads (or reverses) what the record
    // holds, lines included: it runs first, inside the delete's transaction,
    // and may refuse; the data set does not call it a second time.
    qz::DataSet::Event windowBeforeDelete = std::move(BeforeDelete);
    BeforeDelete = nullptr;
    qz::Finally giveBack([&] { BeforeDelete = std::move(windowBeforeDelete); });
    auto beforeDelete = [&] {
        if (windowBeforeDelete)
            windowBeforeDelete(*this);
    };

    if (cachedUpdates() && !NoApplyUpdates && !tableName_.isEmpty() && !condition.isEmpty()) {
        qz::Transaction tx(database());
        beforeDelete();
        deleteDetailRows();
        execOwnDelete(condition);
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
}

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
        enableControls();
    });
    statusChange_ = true;
    EditRecord();
    statusChange_ = false;
    fieldByName(StatusField.isEmpty() ? QStringLiteral("STATUS") : StatusField)->setAsString(status);
    fieldByName(VerifierField.isEmpty() ? QStringLiteral("VERIFY_NAME") : VerifierField)->setAsString(UserName);
    fieldByName(VerifyDateField.isEmpty() ? QStringLiteral("VERIFY_DATE") : VerifyDateField)->setAsString(WorkDate);
    SaveRecord();
    VerifyMode = false;
}

void TQZQuery::MoveRecord(const std::function<void(TQZQuery&)>& assign)
{
    if (!active() || isEmpty())
        qz::Abort();
    RequireRight(rkEdit);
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
    return f && !record.isEmpty() ? f->asString() : QString();
}

TQZQuery::StatusVerdict TQZQuery::testStatus(const TQZQuery& lists, const qz::DataSet& record) const
{
    const QString x = statusOf(record);
    if (x.trimmed().isEmpty())
        return StatusVerdict::Pass;
    if (lists.forbidden_)
        return lists.forbidden_->contains(x) ? StatusVerdict::Forbidden : StatusVerdict::Pass;
    if (lists.allowed_)
        return lists.allowed_->contains(x) ? StatusVerdict::Pass : StatusVerdict::NotAllowed;
    return StatusVerdict::Pass;
}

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
            const QString text = isEmpty() ? QString() : f->asString();
            const QString name = QStringLiteral("QZCHILD%1").arg(n);
            if (n > 0)
                condition += QStringLiteral(" and ");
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
    if (!opening_ && windowAfterScroll_)
        windowAfterScroll_(*this);
}

void TQZQuery::focusActiveControl()
{
    if (VerifyMode || ActiveControl.isEmpty())
        return;
    for (QObject* c : qz::componentsOf(owner())) {
        auto* w = qobject_cast<QWidget*>(c);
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
        if (ctl && ctl->controlClass() != TQZControlClass::DBMemo) {
            ctl->SetColor(ColorOnFocus);
            return;
        }
    }
}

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
    if (!insertData_)
        return true;
    for (int i = 0; i < int(insertData_->size()); ++i) {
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
    for (int i = 0; i < int(insertData_->size()); ++i)
        if ((*insertData_)[size_t(i)].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0 && FillInsertField(i, true))
            return true;
    return false;
}

void TQZQuery::failRule(const TInsertData& rule, bool renumbering)
{
    tell(rule.Caption + QStringLiteral("字段需插入的值是空的"));
    if (!renumbering && state() == qz::DataSetState::Insert)
        CancelRecord();
}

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
    if (kind == QLatin1String("T")) {
        fieldByName(rule.FieldName)->setAsString(nextTimeId(rule));
        return true;
    }
    if (kind == QLatin1String("C") || kind == QLatin1String("Y") || kind == QLatin1String("M") || kind == QLatin1String("D"))
        return fillCounter(rule, kind, renumbering);
    return false;
}

// prefix + "yymmddhhnnss", never one that exists or that this process issued:
// a taken second moves on to the next free one.
QString TQZQuery::nextTimeId(const TInsertData& rule)
{
    static QHash<QString, QDateTime> lastIssued;
    const QString key = tableName_.toUpper() + QLatin1Char('|') + rule.FieldName.toUpper() + QLatin1Char('|') + rule.Prefix;
    const QDateTime now = qz::currentMoment();
    QDateTime t(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const auto last = lastIssued.constFind(key);
    if (last != lastIssued.constEnd() && *last >= t)
        t = last->addSecs(1);
    const auto idOf = [&](const QDateTime& at) { return rule.Prefix + at.toString(QStringLiteral("yyMMddhhmmss")); };
    const QString table = tableName_.trimmed();
    if (!table.isEmpty() && database().columnNames(table).contains(rule.FieldName, Qt::CaseInsensitive)) {
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :ID LIMIT 1").arg(table, rule.FieldName);
        for (int guard = 0; guard < 1000000; ++guard) {
            if (database().scalar(sql, {{QStringLiteral("ID"), idOf(t)}}).isNull())
                break;
            t = t.addSecs(1);
        }
    }
    lastIssued.insert(key, t);
    return idOf(t);
}

bool TQZQuery::isGenerated(const TInsertData& rule)
{
    const QString kind = rule.Kind.trimmed().toUpper();
    return kind == QLatin1String("T") || kind == QLatin1String("C") || kind == QLatin1String("Y") || kind == QLatin1String("M")
           || kind == QLatin1String("D");
}

bool TQZQuery::hasGeneratedNumbers() const
{
    return insertData_ && !tableName_.trimmed().isEmpty()
           && std::any_of(insertData_->begin(), insertData_->end(), [](const TInsertData& r) { return isGenerated(r); });
}

bool TQZQuery::claimGeneratedNumbers()
{
    // Desks numbering this table wait here for each other, so the highest
    // number read below is still free when this transaction commits.
    database().lockNumbering(tableName_.trimmed());
    const QStringList columns = database().columnNames(tableName_.trimmed());
    bool renumbered = false;
    for (int i = 0; i < int(insertData_->size()); ++i) {
        const TInsertData& rule = (*insertData_)[size_t(i)];
        const qz::Field* f = isGenerated(rule) ? findField(rule.FieldName) : nullptr;
        if (!f || f->asString().isEmpty() || !columns.contains(rule.FieldName, Qt::CaseInsensitive))
            continue;
        // A check that keeps a clashing number asks for the clash to be told.
        if (checkData_ && std::any_of(checkData_->begin(), checkData_->end(), [&](const TCheckData& c) {
                return c.KeepOnDuplicate && c.TriggerField.compare(rule.FieldName, Qt::CaseInsensitive) == 0;
            }))
            continue;
        // Taken as the rule counts: a counter within its own condition.
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :QZTAKEN").arg(tableName_, rule.FieldName);
        qz::Params params{{QStringLiteral("QZTAKEN"), f->asString()}};
        if (rule.Kind.trimmed().toUpper() != QLatin1String("T") && !rule.Where.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND (") + rule.Where + QLatin1Char(')');
            addParams(params, rule.WhereParams);
        }
        if (database().scalar(sql + QStringLiteral(" LIMIT 1"), params).isNull())
            continue;
        if (!FillInsertField(i, true))
            qz::Abort(); // no number left: told once the save has rolled back
        renumbered = true;
    }
    return renumbered;
}

// Counters: the numeric maximum over the values of exactly this form (prefix,
// date part, `digits` digits) plus one. A counter that would outgrow its
// width is refused; it never wraps to a number already used.
bool TQZQuery::fillCounter(const TInsertData& rule, const QString& kind, bool renumbering)
{
    qz::Field* f = findField(rule.FieldName);
    if (!f)
        return true;
    if (tableName_.trimmed().isEmpty()) {
        tell(objectName() + QStringLiteral("必须有一个表名"));
        return false;
    }
    const int w = rule.Width;
    QString datePart;
    int digits = w;
    if (kind == QLatin1String("Y")) {
        datePart = YearMonth.left(4);
        digits = w - 4;
    } else if (kind == QLatin1String("M")) {
        datePart = YearMonth;
        digits = w - 6;
    } else if (kind == QLatin1String("D")) {
        if (Today.isEmpty()) {
            tell(QStringLiteral("没有Day值"));
            return false;
        }
        datePart = Today;
        digits = w - 8;
    }
    const bool unbounded = kind == QLatin1String("C") && w == 0;
    if (!unbounded && digits <= 0) {
        failRule(rule, renumbering);
        return false;
    }
    const QString column = rule.FieldName;
    const QString head = rule.Prefix + datePart;
    const int h = int(head.size());
    const QString where = rule.Where.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (") + rule.Where + QLatin1Char(')');
    QString sql;
    qz::Params params;
    addParams(params, rule.WhereParams);
    params.insert(QStringLiteral("QZHEAD"), head);
    if (unbounded) {
        const QString number = qz::Dialect::substring(column, QString::number(h + 1), qz::Dialect::textLength(column));
        sql = QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2 WHERE %3 = :QZHEAD AND %4 > %5 AND ")
                  .arg(number, tableName_, qz::Dialect::substring(column, 1, h), qz::Dialect::textLength(column), QString::number(h))
              + qz::Dialect::isDigits(number) + where;
    } else {
        // Values of exactly this form sort as text in numeric order, so the
        // largest one is the last in the column's index range.
        const QString number = qz::Dialect::substring(column, h + 1, digits);
        sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= :QZLOW AND %3 <= :QZHIGH AND %4 = :QZHEAD AND %6 = %5 AND ")
                  .arg(number, tableName_, column, qz::Dialect::substring(column, 1, h), QString::number(h + digits),
                       qz::Dialect::textLength(column))
              + qz::Dialect::isDigits(number) + where + QStringLiteral(" ORDER BY %1 DESC LIMIT 1").arg(column);
        params.insert(QStringLiteral("QZLOW"), head + QString(digits, QLatin1Char('0')));
        params.insert(QStringLiteral("QZHIGH"), head + QString(digits, QLatin1Char('9')));
    }
    const QString max = SqlValue(databaseName(), sql, params);
    const qint64 k = max.trimmed().toLongLong() + 1;
    if (!unbounded && digits < 19) {
        qint64 limit = 1;
        for (int i = 0; i < digits; ++i)
            limit *= 10;
        if (k >= limit) {
            tell(rule.Caption + QStringLiteral("已达到最大值"));
            if (!renumbering && state() == qz::DataSetState::Insert)
                CancelRecord();
            return false;
        }
    }
    const QString text = unbounded ? QString::number(k) : QString::number(k).rightJustified(digits, QLatin1Char('0'));
    f->setAsString(head + text);
    return true;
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
            if (text.isEmpty() && c.SkipWhenEmpty)
                return {};
            const QString v = !p.FixedValue.isEmpty() ? p.FixedValue : text;
            const QString name = QStringLiteral("QZCHECK%1").arg(taken);
            if (taken > 0)
                condition += QStringLiteral(" and ");
            const QVariant value = typedValue(p.TypeLetter, v);
            if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                // Nothing typed matches a stored NULL as well as an empty text.
                const bool isText = value.typeId() == QMetaType::QString;
                condition += qz::Dialect::nullSafeEquals(
                    isText ? QStringLiteral("NULLIF(") + p.ColumnName + QStringLiteral(",'')") : p.ColumnName,
                    QLatin1Char(':') + name);
                s.params.insert(name, QVariant());
            } else {
                condition += p.ColumnName + QStringLiteral("=:") + name;
                s.params.insert(name, value);
            }
            ++taken;
        }
    }
    condition += c.ExtraCondition;
    addParams(s.params, c.ExtraParams);
    s.text = c.SqlPrefix + condition;
    return s;
}

bool TQZQuery::runCheck(const BoundSql& s, std::unique_ptr<qz::Query>& result)
{
    try {
        result = OpenSql(databaseName(), s.text, s.params);
        return true;
    } catch (const qz::Error&) {
        tell(kOpenFailed);
        return false;
    }
}

bool TQZQuery::ValidateRecord()
{
    // Field checks.
    if (fieldsData_ && !InternalSave) {
        for (const TFieldsData& d : *fieldsData_) {
            qz::Field* f = findFieldExact(d.FieldName);
            if (!f)
                continue;
            QString failure;
            const QString text = f->asString();
            const QString letter = d.TypeLetter.trimmed().toUpper();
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
        if (s.isEmpty() || (!changed && c.FailWhenFound))
            continue;
        std::unique_ptr<qz::Query> found;
        if (!runCheck(s, found))
            return false;
        bool failed = c.FailWhenFound ? !found->isEmpty() : found->isEmpty();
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
    return rowCondition([this, inserting](qz::Field* f) { return inserting ? f->value() : storedValue(*f); });
}

TQZQuery::BoundSql TQZQuery::rowCondition(const std::function<QVariant(qz::Field*)>& valueOf) const
{
    BoundSql out;
    QString text;
    for (const QString& line : workUpdateSql_.modifySql)
        text += QLatin1Char(' ') + line;
    text = text.toUpper();
    const int where = text.indexOf(QLatin1String(" WHERE "));
    if (text.trimmed().isEmpty() || where < 0)
        return out;

    static const QRegularExpression joiner(QStringLiteral("\\s+(?:AND|OR)\\s+"));
    static const QRegularExpression identifier(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    int n = 0;
    for (const QString& part : text.mid(where + 7).split(joiner)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        QString column = part.left(eq).trimmed();
        while (column.startsWith(QLatin1Char('(')))
            column = column.mid(1).trimmed();
        if (!identifier.match(column).hasMatch())
            throw qz::EDatabaseError(QStringLiteral("%1: cannot read the key condition '%2'").arg(objectName(), part.trimmed()));
        qz::Field* f = fieldByName(column);
        const QString name = QStringLiteral("QZROW%1").arg(n);
        if (n > 0)
            out.text += QStringLiteral(" AND ");
        out.text += qz::Dialect::nullSafeEquals(column, QLatin1Char(':') + name);
        out.params.insert(name, valueOf(f));
        ++n;
    }
    return out;
}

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
    auto reopen = [&](const BoundSql& c) {
        work->close();
        work->setSql(select + c.text);
        work->params() = c.params;
        work->open();
    };
    try {
        reopen(condition);
        if (!work->isEmpty()) {
            if (!editing) {
                // Never overwrite another record that holds this key.
                if (clash)
                    *clash = true;
                else
                    tell(kDuplicateKey);
                return false;
            }
            work->edit();
        } else {
            if (editing && !AppendIfMissing) {
                if (VerifyMode)
                    cancel();
                tell(kRowGone);
                return false;
            }
            work->append();
            appended = true;
        }
        // The window's statements when it wrote the one needed, else the layer's own.
        const QStringList& needed = appended ? workUpdateSql_.insertSql : workUpdateSql_.modifySql;
        work->setUpdateObject(needed.join(QString()).trimmed().isEmpty() ? nullptr : &workUpdateSql_);
        // Into the row as the table holds it now goes only what this edit
        // changed, so another window's change of another column stays; a new
        // row gets the values given (defaults and triggers fill the rest).
        // Values left as they were are never converted.
        for (qz::Field* f : fields()) {
            qz::Field* wf = work->findFieldExact(f->fieldName());
            if (wf && (appended ? !f->isNull() : fieldChanged(*f)))
                wf->setValue(f->value());
        }
        work->post();
        work->applyUpdates();
        // Read back where the row is now, for what the database filled in.
        const BoundSql written = rowCondition([&](qz::Field* f) {
            const qz::Field* wf = work->findField(f->fieldName());
            return wf ? wf->value() : f->value();
        });
        reopen(written);
        if (work->isEmpty()) {
            tell(kInsertUnreadable);
            return false;
        }
        stored = std::move(work);
        return true;
    } catch (const qz::EAbort&) {
        throw;
    } catch (const qz::EDBEngineError& e) {
        if (clash && e.kind() == qz::DbErrorKind::DuplicateKey) {
            *clash = true;
            if (work->editing())
                work->cancel();
            return false;
        }
        tell(e.kind() == qz::DbErrorKind::DuplicateKey     ? kDuplicateKey
             : e.kind() == qz::DbErrorKind::LostConnection ? kConnectionLost
             : e.kind() == qz::DbErrorKind::TooLarge       ? tooLongMessage(*work)
                                                           : kSaveFailed);
    } catch (const qz::Error&) {
        tell(kSaveFailed);
    }
    if (work->editing()) {
        work->cancel();
        work->close();
        qz::Abort();
    }
    return false;
}

void TQZQuery::execOwnDelete(const BoundSql& condition)
{
    try {
        database().exec(QStringLiteral("DELETE FROM ") + tableName_ + QStringLiteral("  WHERE ") + condition.text, condition.params);
    } catch (const qz::Error&) {
        tell(kDeleteFailed);
        qz::Abort();
    }
    ownSqlDone_ = true;
}

void TQZQuery::deleteDetailRows()
{
    if (DetailTable.isEmpty())
        return;
    if (QyDetail)
        QyDetail->CloseData();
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
