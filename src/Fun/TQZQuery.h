#pragma once
// The data set behind every editable list, editor and bill window: the whole
// add/edit/save/cancel/delete cycle, insert rules, save checks, status locks,
// master/detail coupling and the own save and delete statements.
#include "QZDataSet.h"
#include "QZFrameworkLinks.h"
#include "QZFun.h"
#include "QZRecordNumbering.h"
#include "QZRights.h"
#include "QZRules.h"
#include "TQZDataSource.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What a command on a record that another desk (or window) deleted is told.
inline const QString kRecordGone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");

class TQZQuery : public qz::Query {
    Q_OBJECT
public:
    // The owner is the window whose controls the query focuses and colours.
    explicit TQZQuery(QObject* owner = nullptr);
    ~TQZQuery() override;

    // ---- configuration (the window's layout)
    QString TableName() const { return tableName_; }
    // A new name also sets the SQL text to "SELECT  *  FROM  " + name.
    void SetTableName(const QString& name);
    bool Active() const { return active(); }

    int TableType = 0;            // stored only
    QString ActiveControl;        // component name focused on add and edit
    TSqlType SqlType = TSqlType::urStandard;
    qz::TColor ColorOnFocus = qz::clBlack;
    bool ActiveStatus = false;    // the status rules apply to this query
    QPointer<TQZQuery> QyMaster;
    QPointer<TQZQuery> QyDetail;
    QString KeyValue;             // key column shared with DetailTable
    QString DetailTable;          // rows deleted with a record of this query
    QString DetailDError;         // prefix of the cascade failure message
    QPointer<TQZDataSource> QZDS;
    QString StatusMsg;            // names the master in master-status messages
    bool UpDateTable = false;     // redirect the copied statements to TableName
    bool NotEdit = false;         // the next EditRecord skips the edit values
    // Numbers the clerk types (a bill's or a record's own number): every save
    // and check takes them without the blanks around them, so that what is
    // stored and compared is the number. Blanks alone stay as they are: the
    // insert rules' stand-in for a number not typed yet.
    QStringList TypedNumbers;

    // Each assignment adds one status to the allowed / forbidden list.
    void SetStatusEditValue(const QString& status);
    void SetStatusEditEndValue(const QString& status);
    const std::optional<QStringList>& StatusEditValues() const { return allowed_; }
    const std::optional<QStringList>& StatusEditEndValues() const { return forbidden_; }

    // Rule arrays: the window keeps the array, the query a pointer to it.
    void SetFieldsData(TFieldsDataArray* a) { fieldsData_ = a; }
    TFieldsDataArray* FieldsData() const { return fieldsData_; }
    void SetCheckData(TCheckDataArray* a) { checkData_ = a; }
    TCheckDataArray* CheckData() const { return checkData_; }
    void SetInsertData(TInsertDataArray* a)
    {
        insertData_ = a;
        numbering_.setRules(a);
    }
    TInsertDataArray* InsertData() const { return insertData_; }
    void SetEditData(TEditDataArray* a) { editData_ = a; }
    TEditDataArray* EditData() const { return editData_; }

    // Linked grids.
    void SetDBGride(IQZGrid* g) { dbGride_ = g; }
    IQZGrid* DBGride() const { return dbGride_; }
    void SetDBNGride(IQZGrid* g) { dbnGride_ = g; }
    IQZGrid* DBNGride() const { return dbnGride_; }

    // ---- public fields set by windows
    bool VerifyMode = false;      // internal save: no rules, checks, focus or colours (one-shot)
    bool InternalSave = false;    // bill window's internal save: only CheckAlways checks (one-shot)
    bool NoApplyUpdates = false;  // next save or delete stays in the cache (one-shot)
    bool AppendIfMissing = false; // next own update appends a row it does not find
    bool OwnSqlPost = false;      // with NoApplyUpdates, CancelRecord discards the whole cache
    bool NoDeleteConfirm = false; // next DeleteRecord does not ask
    QString UserName;             // written to the verifier column
    QString WorkDate;             // "YYYY-MM-DD", written to the verify date column
    QString YearMonth;            // "YYYYMM" of the work date (counters Y and M)
    QString Today;                // "YYYYMMDD" (counter D)
    QString StatusField, VerifierField, VerifyDateField;
    TQueryChildOpen ChildOpen;

    // The rights of the window that owns the data set (its base form sets
    // them): add, edit, delete and status change each refuse without their
    // right, whatever started them. Unset: no window governs the data set.
    std::optional<TRightFlags> Rights;
    // The check of one right against Rights (nothing when they are unset);
    // a refusal also ends the one-shot flags set for the refused command.
    void RequireRight(TRightKind kind);

    // ---- what the component keeps for itself (read by windows)
    // Texts of every field when the record entered edit (or before a delete);
    // the own statements find their row by the stored values instead.
    const QStringList& EditSnapshot() const { return editSnapshot_; }
    bool Saved() const { return saved_; }
    bool Opening() const { return opening_; }
    bool HandlersHooked() const { return handlersHooked_; }
    bool OwnSqlDone() const { return ownSqlDone_; }
    const QString& DeletedKey() const { return deletedKey_; }
    const QString& AskedCheckSql() const { return askedCheckSql_; }

    // ---- the cycle
    void OpenData();
    void CloseData();
    void AddRecord();
    // An edit (not a status write or a verify-mode one) first reads the row
    // again and refuses one another desk deleted (RequireStoredRecord).
    void EditRecord();
    void SaveRecord();
    void CancelRecord();
    // A record another desk deleted meanwhile is refused with kRecordGone and
    // nothing written; the data set keeps showing it as read, as an edit
    // refused for the same reason does, until the list is read again.
    void DeleteRecord();
    // What refuses deleting the current record by its status (the status
    // lists of this query), empty when the status lets it go.
    QString StatusDeleteRefusal() const;
    // Writes STATUS, verifier and date at once; when a transaction around it
    // rolls back, the record shows its stored row again (browse, not edit).
    void VerifyRecord(const QString& status);
    // Moves the current record to another node (`assign` writes its new
    // place): it edits the row, so the edit right; no edit values or record
    // checks, and the record is back in browse state however it ends.
    void MoveRecord(const std::function<void(TQZQuery&)>& assign);
    // Writes these columns of the current record's stored row inside the
    // caller's transaction, values worked out from what is stored (a bill's
    // totals): no post, edit values, checks or comparison with what the
    // record showed, the edit right as for any edit. The record then shows
    // them, and `alsoStored` (read with the row), as the table holds them; a
    // rollback puts it back. A failed write, or a row another desk deleted,
    // is told and aborts.
    void WriteStoredColumns(const std::vector<std::pair<QString, QVariant>>& written,
                            const std::vector<std::pair<QString, QVariant>>& alsoStored = {});
    bool ValidateRecord();
    // Whether the record shown in browse state is still stored, found by its
    // stored key values as a save finds it: a record another desk deleted is
    // refused with "该记录已被其它用户删除或在其它窗口被删除" (Abort). Data sets
    // without own statements read nothing.
    void RequireStoredRecord();

    bool HasField(const QString& name) const { return findFieldExact(name) != nullptr; }
    void FocusFieldControl(const QString& fieldName);
    // Focuses the first control in the window's tab order that edits a field
    // of this data set and takes input (a new record starts there).
    void FocusFirstControl();
    void ApplyFieldsData();

    // ---- insert rules and checks
    bool FillInsertFields();
    bool FillInsertField(int index, bool renumbering);
    bool FillInsertFieldByName(const QString& fieldName);
    void ClearCheckSnapshots();

    // One statement with its bound values.
    using BoundSql = qz::BoundSql;
    // The check statement of check `index`; empty when skipped.
    BoundSql BuildCheckSql(int index, bool& changed);
    // The row condition of the own statements, from the modify statement's
    // WHERE: the stored values of the record being saved or deleted (its
    // typed values when it is new), compared null-safely.
    BoundSql BuildRowCondition();

    // Event handlers the component installs (public for the base forms).
    void CheckBeforeInsert();
    void CheckBeforeEdit();
    void ReopenChildren();

private:
    enum class StatusVerdict { Pass, Forbidden, NotAllowed };
    // What this query's status lists say of a record in `status`.
    StatusVerdict verdictOn(const QString& status) const;
    StatusVerdict testStatus(const TQZQuery& lists, const qz::DataSet& record) const;
    static QString statusOf(const qz::DataSet& record);
    // The status rules' refusal of deleting a record in `status`; empty when allowed.
    QString deleteRefusal(const QString& status) const;
    // Inside the delete's transaction: the stored row, read with its lock,
    // refused when another desk deleted it ("该记录已被其它用户删除或在其它窗口被删除")
    // and by the status rules (told after the transaction).
    void refuseStoredState(const BoundSql& condition);

    void hookHandlers();
    void colourHandlingOff();
    void colourHandlingOn();
    void updateGridEnabled();
    void refreshFooters(bool holdControls);
    void clearOneShotFlags();
    void trimTypedNumbers();
    void takeSnapshot();
    void focusActiveControl();
    void highlightActiveControl();
    QWidget* owner() const;

    BoundSql rowCondition(const std::function<QVariant(qz::Field*)>& valueOf) const;
    // `clash`, when given, is set instead of telling the user when the key of
    // a new record turns out to be taken (the caller numbers it again).
    bool execOwnSave(const BoundSql& condition, bool editing, bool& appended, std::unique_ptr<qz::Query>& stored,
                     bool* clash = nullptr);
    // Whether a column this edit changed and its statement writes holds
    // another value in `row` (the table's row now) than the record showed
    // when it was read; the stamps of the edit values do not count.
    bool changedElsewhere(const qz::DataSet& row) const;
    // Inside the saving transaction: a generated number of the new record
    // that another desk has saved meanwhile, or that a uniqueness check left
    // to the save finds taken, is taken again. True when one was.
    // With `intoInsert` the probes may be left to the insert (insertProbes_).
    bool claimGeneratedNumbers(bool intoInsert);
    bool insertByKey();
    bool insertGoesStraight();
    bool takenMeanwhile(bool* clash) const;
    std::optional<qz::RecordNumbering::Pending> insertProbes_; // the claim's probes, asked with the insert
    // The edited fields a save compares with what another desk may have saved.
    std::vector<qz::Field*> changesCompared() const;
    bool guardedUpdate(qz::Query& work);
    // Saves and deletes inside a caller's transaction count as saved only
    // while it does not roll back.
    void followCallersTransaction();
    // Shows a prompt once no write transaction is open any more.
    void tell(const QString& text) const;
    // "<caption>字段内容太长" for the first text of the row beyond its column;
    // empty when every text fits.
    QString tooLongMessage(const qz::DataSet& row) const;
    void commitOrRefuse(qz::Transaction& tx, const QString& message) const;
    void execOwnDelete(const BoundSql& condition);
    void deleteDetailRows();
    bool runCheck(const BoundSql& s, std::unique_ptr<qz::Query>& result);
    void failRule(const TInsertData& rule, bool renumbering);

    QString tableName_;
    TFieldsDataArray* fieldsData_ = nullptr;
    TCheckDataArray* checkData_ = nullptr;
    TInsertDataArray* insertData_ = nullptr;
    TEditDataArray* editData_ = nullptr;
    IQZGrid* dbGride_ = nullptr;
    IQZGrid* dbnGride_ = nullptr;
    std::optional<QStringList> allowed_, forbidden_;

    QStringList editSnapshot_;
    bool saved_ = false;
    bool opening_ = false;
    bool handlersHooked_ = false;
    bool ownSqlDone_ = false;
    QString deletedKey_;
    QString askedCheckSql_;
    // The record this data set added last, while the add goes on (its file
    // attached, its header saved before its lines): editing or dropping it
    // again needs no further right.
    std::optional<qz::Bookmark> addedRow_;
    bool statusChange_ = false; // VerifyRecord's edit needs only the verify right
    bool continuingAdd() const;
    qz::UpdateSql workUpdateSql_;
    mutable QStringList conditionLines_;     // the modify statement the columns below were read from
    mutable QStringList conditionColumns_;   // the columns of its row condition
    std::vector<int> deferredChecks_;        // uniqueness checks of generated numbers, run inside the save
    bool deferNumberChecks_ = false;         // this save's own statements run the claim
    // The numbers of the insert rules (the table, the rules, what was stored
    // last); numbering() hands it the connection and work dates first.
    qz::RecordNumbering numbering_;
    qz::RecordNumbering& numbering();
    struct SaveFollower;
    std::unique_ptr<SaveFollower> follower_;
    const qz::TableInfo& tableFacts(); // the table's columns and key, read once an opening

    // The window's own handlers, called from the component's.
    qz::DataSet::Event windowBeforeInsert_, windowBeforeEdit_, windowAfterOpen_, windowAfterScroll_, windowBeforePost_;
    qz::DataSet::UpdateErrorEvent windowUpdateError_;
};
