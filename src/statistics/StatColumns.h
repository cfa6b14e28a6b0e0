#pragma once
// The one builder of a statistics window's columns: from its definition rows
// and its own entries to the column set (grid, query and find dialog), the
// print fields, the sort choices and the Excel columns with their footers.
// The lists grow with the rows; nothing is cut at a fixed count.
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "StatSort.h"
#include "TPrintFields.h"
#include "TQZExcel.h"

#include <QString>
#include <QStringList>

#include <functional>

class TQZNDBGrid;

namespace qz::stats {

struct StatColumns {
    TFieldsDataArray fields; // grid, query and find dialog, in entry order
    TPrintFieldsArray prints;
    SortChoices sort;
};

inline constexpr int kMoneyCells = 11;
inline constexpr int kMoneyWidth = 21;

class ColumnBuilder {
public:
    // `financial`: gFinancialFormat; `currency`: the currency right of the
    // window's program, without which cost and profit columns are left out.
    ColumnBuilder(bool financial, bool currency) : financial_(financial), currency_(currency) {}

    bool financial() const { return financial_; }
    bool currency() const { return currency_; }

    // One entry per definition row, in slot order, by the rules every window
    // shares: caption, display width read as money text and rounded, type
    // letter, find kind, `alias`, "@Sum" under numbers, and in financial format
    // money cells for "_MONEY" columns. Rows whose name is no plain column
    // name, and second rows of a column, give nothing.
    TFieldsDataArray fromDefinitions(const fielddefs::FieldDefinitions& rows, const QString& alias) const;
    // Money cells (11, width 21) in financial format for a "_MONEY" column; true when drawn so.
    bool moneyCells(TFieldsData& entry) const;

    TFieldsData& add(TFieldsData entry);
    void print(const QString& field, const QString& caption, const QString& alias = QStringLiteral("D"), bool master = false,
               bool detail = true);
    void sortBy(const QString& caption, const QString& clause) { columns_.sort.add(caption, clause); }
    // A cost or profit column: its entry and its print field only with the
    // currency right, so grid, print and Excel show it alike.
    void currencyColumn(TFieldsData entry, const QString& printAlias = QStringLiteral("D"));

    // Whether an entry of that field was added.
    bool has(const QString& field) const;
    StatColumns take() { return std::move(columns_); }

private:
    bool financial_;
    bool currency_;
    StatColumns columns_;
};

// "_MONEY" in the name.
bool isMoneyColumn(const QString& field);

// An entry of a column set: its field, caption, display width, type letter,
// table alias and find kind.
TFieldsData columnEntry(const QString& field, const QString& caption, int width, const char* type, const QString& alias,
                        const QString& find, bool visible = true);

// The order status entry: "状态", 8 wide, chosen from "未审核;已审核;已发货".
TFieldsData statusEntry(const QString& alias);
// The six audit columns: who approved, made and changed the record, and when.
TFieldsDataArray auditEntries(const QString& alias);

// Which columns of a list its Excel export totals, by field name.
using ExcelTotals = std::function<bool(const QString& field)>;
// Those whose name holds one of `parts`; none when `parts` is empty.
ExcelTotals totalsUnder(const QStringList& parts);

// The Excel columns of a print list (each field once, under its caption) and
// its totals row. By default the row the print has: under each column a
// default template totals (SumsColumn) the grid's footer sum of the field, or
// where the grid sums none, the sum of the field over the grid's rows. A list
// that names its totals (`footed`) gets the grid's footer under each of those
// columns and nothing under the others. With no total at all there is no row.
struct ExcelColumns {
    TExcelFieldArray columns;
    TExcelFieldArray footers;
};
ExcelColumns excelColumnsOf(const TPrintFieldsArray& prints, const TQZNDBGrid& grid, const ExcelTotals& footed = {});

} // namespace qz::stats
