#pragma once
// What every posting of a status (an order's, a delivery or return bill's
// and a receipt's approval and withdrawal) does first: hold the record's row
// for the rest of its transaction, read the status stored there and refuse
// when it is not the one the window shows, because another desk changed or
// deleted the record since the window read it. The refusal is told once the
// transaction has ended, so no message waits while the book is locked.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace qz {

class Database;

// A record a posting changes: its table, its key column and the column the
// holding write sets to itself (the key when empty).
struct PostedRecord {
    QString table;
    QString keyColumn;
    QString heldColumn = {};
};

// Why a posting wrote nothing; no text, no refusal.
struct PostingRefusal {
    QString text;
    bool error = false; // told as an error, else as a prompt
    bool refused() const { return !text.isEmpty(); }
};

// The refusal of a posting whose record another desk has set to `stored`.
QString StatusChangedRefusal(const QString& stored);

// Inside the caller's transaction: the row of `record` whose key is `key`,
// held until that transaction ends by a write that changes nothing (another
// desk's posting of it waits, then reads what this one wrote), and its STATUS
// and `columns` as stored.
class HeldStatus {
public:
    HeldStatus(Database& db, const PostedRecord& record, const QVariant& key, const QStringList& columns = {});

    bool gone() const { return gone_; }
    QString status() const; // empty for a null one
    QVariant value(const QString& column) const; // one of `columns`
    // kRecordGone for a record gone, StatusChangedRefusal when its status is
    // no longer `shown`; empty when it is as the window shows it.
    QString refusal(const QString& shown) const;

private:
    QStringList columns_;
    QVariantList row_;
    bool gone_ = true;
};

// A posting on the record shown with status `shown`, in one transaction (a
// caller's savepoint when one is open): the record held and read, refused as
// HeldStatus::refusal says, else `post` writes and returns its own refusal;
// without one the transaction commits. A refusal rolls everything back, is
// told once the transaction has ended and returned. Database errors raise
// after the rollback.
PostingRefusal PostHeldStatus(Database& db, const PostedRecord& record, const QVariant& key, const QString& shown,
                              const QStringList& columns, const std::function<PostingRefusal(const HeldStatus&)>& post);

} // namespace qz
