#pragma once
// What the rule sets of the bills (orders, deliveries) build their rules
// from: checks, constants and writers over one table, handlers chained after
// a window's own, and the number check that follows numbering.
#include "QZDataSet.h"
#include "QZRules.h"

#include <QStringList>

#include <functional>
#include <initializer_list>

class TQZQuery;

namespace qz::bills {

struct Compared {
    const char* field;
    const char* type; // "C" quoted, "N" a number
};

// The check that rows of `table` with the values of `fields` exist (or, with
// `failWhenFound`, do not); it runs when the first field changed.
TCheckData check(std::initializer_list<Compared> fields, const QString& table, const char* message, bool failWhenFound);

// The insert rule that sets `field` to `value`.
TInsertData constant(const char* field, const QString& value);

// Writes `columns` of `table`, finding the row by the old `keys`; inserts
// `inserted` columns (and deletes by the same keys) when given.
UpdateSql writer(const QString& table, const QStringList& columns, const QStringList& keys, const QStringList& inserted = {});

// A handler that runs `mine` after what the window had set, if anything.
void chain(DataSet::Event& event, std::function<void(DataSet&)> mine);

// Rules go onto a query before it opens: once open, the component has taken
// its handlers over. Throws otherwise.
void requireUnopened(const TQZQuery& q, const char* what);

// A number its rule generated for a new record is made sure by the save
// itself, inside its transaction and backed by the table's keys (another
// desk's is drawn again there); a look beforehand could only refuse one that
// another desk took a moment ago. A number typed is refused at once.
void checkNumber(TCheckData& c, const QString& extraCondition, bool generated);

// The columns a bill header's rules name.
struct HeaderColumns {
    QString table;
    QString recordId;        // "B" + yymmddhhnnss
    QString number;          // the year counter of width 11, or two blanks to type over
    QString date;            // the work date
    QStringList numberScope; // further columns within whose values a number is unique
    // Blank numbers never clash.
    QString notBlank() const { return QStringLiteral(" AND TRIM(") + number + QStringLiteral(") <> ''"); }
};

// A new header: its record id, STATUS "未审核", creator and work date, its
// date the work date, its number the year counter of width 11 (captioned
// `numberCaption`) when `autoNumber`, else two blanks.
TInsertDataArray headerInsertRules(const HeaderColumns& c, const QString& numberCaption, bool autoNumber);
// "单据编号重复" for a number (not blank) with the same scope values; the
// client number and name must name a client, whose CLIENT_RECORD_ID is
// copied; "纪录编号重复", also on internal saves.
TCheckDataArray headerChecks(const HeaderColumns& c);

// Why a save is refused: the message told, and the column whose editor the
// window moves the focus to (none: empty).
struct Refusal {
    QString column;
    QString message;
    explicit operator bool() const { return !message.isEmpty(); }
};

// What a clerk's save of a bill header refuses, in this order: a number not
// typed ("必须输入" + `numberCaption`), a client not picked from the list.
// A header may be stored without them (a new bill is written before its
// number is typed): these are the clerk's save's, not every save's.
Refusal headerRefusal(const DataSet& header, const QString& numberColumn, const QString& numberCaption);
// A line whose product is missing: the first of `columns` (ENDPRODUCT_ID,
// ENDPRODUCT_NAME) empty, "必须有<caption>,请从弹出的窗口里选择" + `what`.
Refusal productRefusal(const DataSet& line, const QStringList& columns, const QString& what);
// That refusal for `column`, whatever the line holds.
Refusal productNeeded(const QString& column, const QString& what);
// A line whose product was not picked from the list, so it has no unit.
Refusal unitRefusal(const DataSet& line);
// Before each post of `q` but an internal one (VerifyMode): a refusal is
// told once the save's transaction has ended, and the save goes no further.
void refuseOnPost(TQZQuery& q, std::function<Refusal(const DataSet&)> refusal);

// The rule arrays of a bill header, kept beside its query.
struct HeaderRules {
    TInsertDataArray inserts;
    TEditDataArray edits;
    TCheckDataArray checks; // 0 number, 1 client, 2 record id
    UpdateSql whole, status;
};

// What differs between the bills' headers.
struct HeaderShape {
    const char* what; // "order rules": names the rules in the error of a query already open
    HeaderColumns columns;
    std::function<TInsertDataArray(bool autoNumber)> insertRules; // read the caption anew
};

// Puts `rules` on `header`: the table, cached writes through `rules.whole`,
// the "未审核" lock and the arrays. Each add takes the work date, the user
// and the insert rules anew and checks its number as generated when
// `autoNumber`; each edit takes them anew and checks a number as typed. A
// post stores an empty CLIENT_RECORD_ID as "G001".
void installHeaderRules(TQZQuery& header, HeaderRules& rules, const HeaderShape& shape, bool autoNumber);

// Whether a header's CLIENT_RECORD_ID names no client: empty, or the root
// id "G001" that a post stores for an empty one.
bool namesNoClient(const QString& clientRecordId);

// "YYYYMM" of a work date "YYYY-MM-DD", for the counters under the year.
QString yearMonthOf(const QString& workDate);

} // namespace qz::bills
