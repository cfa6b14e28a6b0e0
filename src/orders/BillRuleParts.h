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
