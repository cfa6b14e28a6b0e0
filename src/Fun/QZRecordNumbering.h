#pragma once
// The numbers the insert rules give the new records of one table: time ids
// (prefix + "yymmddhhnnss") and counters (plain, or within a year, month or
// day). An add reads what its rules need in one statement, or counts on
// from the numbers this desk stored last; the save claims them again under
// the numbering lock the desks share, so that no number is given twice.
// It works on a connection, a table, the rules and a record; no window.
#include "QZBoundSql.h"
#include "QZDataSet.h"
#include "QZRules.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qz {

class RecordNumbering {
public:
    RecordNumbering() = default;
    RecordNumbering(QString connection, QString table, const TInsertDataArray* rules);

    // ---- what it numbers
    void setConnection(const QString& name) { connection_ = name; }
    // A new table or new rules forget the numbers stored last; a new table
    // its columns too.
    void setTable(const QString& name);
    void setRules(const TInsertDataArray* rules);
    const TInsertDataArray* rules() const { return rules_; }
    // The work month ("YYYYMM", counters Y and M) and day ("YYYYMMDD", D).
    void setDates(const QString& yearMonth, const QString& today)
    {
        yearMonth_ = yearMonth;
        today_ = today;
    }
    // The table's columns and key, read once until forgotten.
    const TableInfo& tableFacts();
    void forgetTableFacts() { facts_.reset(); }

    static bool isGenerated(const TInsertData& rule);
    // Some rule of a named table generates a number.
    bool hasGeneratedNumbers() const;

    // ---- an add
    enum class Refusal { None, NoTable, NoDay, NoDigits, Exhausted };
    // Forgets the numbers given to the last record and reads in one statement
    // what the rules of `record` need (whether each time id is free, each
    // counter's largest value), or takes it from the numbers stored last.
    void beginRecord(const DataSet& record);
    // What beginRecord read is for that add's rules only.
    void endRecord();
    // Sets the field of rule `index` to its next number. `renumbering`: the
    // number is taken again (a clash), read now, never from the add's read.
    // A counter whose field the record lacks gives nothing and no refusal.
    Refusal fill(DataSet& record, int index, bool renumbering);
    // The field still holds the number its rule gave it (not one typed over it).
    bool holdsGiven(const DataSet& record, const QString& fieldName) const;

    // ---- the save
    // A uniqueness check a save leaves to the claim.
    struct Check {
        QString field;                        // the number it compares
        std::function<BoundSql()> statement;  // finds a row when the number is taken
        std::function<void()> refuse;         // tells and aborts
    };
    struct Pending {
        QStringList texts;
        Params params;
    };
    struct ClaimResult {
        bool renumbered = false;
        std::optional<Pending> withInsert; // the probes the insert asks instead
    };
    struct Claim {
        std::vector<Check> checks;
        QStringList toldFields;   // a clash on these is told by a check, not numbered again
        bool withInsert = false;  // the probes may go with the insert
        // Takes the rule's number again; false: none left (told). By default fill().
        std::function<bool(int rule)> renumber;
    };
    // Inside the saving transaction: each number of `record` still as its
    // rule gave it that another desk has saved meanwhile, at it or (a
    // counter) beyond it, or that a check finds taken, is taken again.
    ClaimResult claim(DataSet& record, const Claim& how);
    ClaimResult claim(DataSet& record) { return claim(record, Claim()); }

    // The numbers the last claim checked, as `record` holds them before its
    // commit; remember() them after it, to count on from them.
    struct Stored {
        BoundSql plan; // the read it stands for (a time id: its rule's name and prefix)
        QString value;
    };
    using StoredNumbers = QHash<int, Stored>; // rule index -> what it took
    StoredNumbers claimed(const DataSet& record);
    // Nothing is remembered while a caller's transaction may undo the save.
    void remember(const StoredNumbers& taken);
    void forgetStored() { lastStored_.clear(); }

    // ---- probes: statements that find a row or none, asked together
    static BoundSql ownNames(const BoundSql& s, int n);
    // The probes' texts and values for one statement; false when two need one name for different values.
    static bool probeItems(const std::vector<BoundSql>& probes, QStringList& texts, Params& params);
    std::vector<bool> rowsExist(const std::vector<BoundSql>& probes);
    QVariantList ask(const Pending& probes); // a 1 or 0 for each probe
    bool findsAny(const Pending& probes);

private:
    Database& database() const;
    // A counter rule's statement: the largest stored value in the range of
    // its form (read back to check the form), and the head and digits.
    struct CounterPlan {
        enum Refusal { None, NoTable, NoDay, NoDigits };
        BoundSql largest;
        QString head;
        int digits = 0;
        bool unbounded = false;
        // An unbounded counter over a number column: `largest` reads the
        // column's maximum through its index; a maximum that is not a whole
        // number asks `general`, which reads every value of the form.
        bool numeric = false;
        BoundSql general;
    };
    CounterPlan::Refusal counterPlan(const TInsertData& rule, const QString& kind, CounterPlan& plan) const;
    CounterPlan::Refusal planCounter(const TInsertData& rule, const QString& kind, CounterPlan& plan) const;
    // The plans last made, with what they were made from: an add and its save
    // ask for the same plan several times.
    struct CounterMemo {
        QString table, kind, yearMonth, today, field, where, prefix;
        int width = 0;
        bool server = false; // the statements' dialect
        QVariantMap whereParams;
        CounterPlan::Refusal refusal = CounterPlan::None;
        CounterPlan plan;
    };
    mutable std::vector<CounterMemo> counterMemos_;
    BoundSql counterFallback(const TInsertData& rule, const CounterPlan& plan) const;
    Refusal fillCounter(DataSet& record, int index, const QString& kind, bool renumbering);
    // The first id of the rule's form from now that this process has not issued.
    QString timeIdCandidate(const TInsertData& rule);
    QString nextTimeId(const TInsertData& rule);
    BoundSql storedNumberPlan(int index);
    QString sqlValue(const BoundSql& s) const;

    QString connection_ = QString::fromLatin1(kDatabaseName);
    QString table_;
    const TInsertDataArray* rules_ = nullptr;
    QString yearMonth_, today_;
    std::optional<TableInfo> facts_;
    QHash<QString, QString> given_;       // upper-cased field -> the number its rule gave at the add
    QHash<int, QVariant> prefetched_;     // rule index -> what beginRecord read for it
    QHash<int, QString> candidates_;      // rule index -> the time id beginRecord probed
    // What the last new record took under the rules, committed: the next add
    // counts on from it without a read. The save's claim under the numbering
    // lock still takes a number again that another desk has reached meanwhile.
    StoredNumbers lastStored_;
    std::vector<int> claimed_;            // rule indexes the running save's claim checked
};

} // namespace qz
