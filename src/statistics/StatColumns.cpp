// The column builder of the statistics windows.
#include "StatColumns.h"

#include "QZFieldReader.h"
#include "TQZNDBGrid.h"
#include "QZDataSet.h"
#include "QZNamedParams.h"
#include "TSelectPrintTableForm.h"

#include <QHash>

#include <algorithm>

namespace qz::stats {

// Builds the column entries, print fields and Excel totals of the statistics windows. A
// ColumnBuilder gathers entries and print fields in the order they are added, applying the
// financial format and the currency right it was constructed with, until take moves the set out.
// The free functions make single entries or the status and audit columns, which a window can add
// to the same set. excelColumnsOf works later, on the finished print list and the live grid, to
// find the total under each column.
bool isMoneyColumn(const QString& field) { return field.contains(QLatin1String("_MONEY")); }

TFieldsDataArray ColumnBuilder::fromDefinitions(const fielddefs::FieldDefinitions& rows, const QString& alias) const
{
    // The shared reader gives caption, width, type letter, find kind and "@Sum".
    fielddefs::ReadOptions options;
    options.tableAlias = alias;
    TFieldsDataArray entries = fielddefs::readFieldDefinitions(rows, options).fields;
    // Runs after the reader, because the money format replaces the width the reader set.
    for (TFieldsData& e : entries)
        moneyCells(e);
    return entries;
}

bool ColumnBuilder::moneyCells(TFieldsData& entry) const
{
    // On false the entry is left untouched. On true the column is also made visible, so a money
    // column hidden by its definition appears in financial format.
    if (!financial_ || !isMoneyColumn(entry.FieldName))
        return false;
    entry.MoneyCells = true;
    entry.MoneyCellCount = kMoneyCells;
    entry.DisplayWidth = kMoneyWidth;
    entry.Visible = true;
    return true;
}

TFieldsData& ColumnBuilder::add(TFieldsData entry)
{
    columns_.fields.push_back(std::move(entry));
    // The reference points into the growing list, so use it before the next add, which may move
    // the entries.
    return columns_.fields.back();
}

void ColumnBuilder::print(const QString& field, const QString& caption, const QString& alias, bool master, bool detail)
{
    columns_.prints.push_back({field, caption, alias, master, detail});
}

void ColumnBuilder::currencyColumn(TFieldsData entry, const QString& printAlias)
{
    if (!currency_)
        return;
    // The print field comes first because add moves the entry away, and its name and caption would
    // be lost.
    print(entry.FieldName, entry.Caption, printAlias);
    add(std::move(entry));
}

bool ColumnBuilder::has(const QString& field) const
{
    // Looks at entries only, not print fields; a column that currencyColumn left out for lack of
    // the right is therefore not found.
    for (const TFieldsData& f : columns_.fields)
        if (f.FieldName == field)
            return true;
    return false;
}

TFieldsData columnEntry(const QString& field, const QString& caption, int width, const char* type, const QString& alias,
                        const QString& find, bool visible)
{
    TFieldsData f;
    f.FieldName = field;
    f.Caption = caption;
    f.DisplayWidth = width;
    f.TypeLetter = QString::fromLatin1(type);
    f.TableAlias = alias;
    f.FindType = find;
    f.Visible = visible;
    return f;
}

TFieldsData statusEntry(const QString& alias)
{
    TFieldsData f;
    f.FieldName = QStringLiteral("STATUS");
    f.Caption = QStringLiteral("状态");
    f.DisplayWidth = 8;
    f.TypeLetter = QStringLiteral("C");
    f.TableAlias = alias;
    f.FindType = QStringLiteral("B");
    f.FindValues = QStringLiteral("未审核;已审核;已发货");
    return f;
}

TFieldsDataArray auditEntries(const QString& alias)
{
    const char* rows[][2] = {{"VERIFY_NAME", "审核人员"}, {"VERIFY_DATE", "审核日期"}, {"CREATE_NAME", "建档人员"},
                             {"CREATE_DATE", "建档日期"}, {"EDIT_NAME", "修改人员"},   {"EDIT_DATE", "修改日期"}};
    TFieldsDataArray out;
    for (const auto& r : rows) {
        TFieldsData f;
        f.FieldName = QString::fromLatin1(r[0]);
        f.Caption = QString::fromUtf8(r[1]);
        // The name's ending decides both letters: VERIFY_DATE gets type D and find kind D,
        // VERIFY_NAME gets C and T.
        const bool date = f.FieldName.endsWith(QLatin1String("_DATE"));
        f.TypeLetter = date ? QStringLiteral("D") : QStringLiteral("C");
        f.FindType = date ? QStringLiteral("D") : QStringLiteral("T");
        f.TableAlias = alias;
        out.push_back(f);
    }
    return out;
}

ExcelTotals totalsUnder(const QStringList& parts) { return ColumnsNaming(parts); }

ExcelColumns excelColumnsOf(const TPrintFieldsArray& prints, const TQZNDBGrid& grid, const ExcelTotals& footed)
{
    ExcelColumns out{ExcelColumnsOf(prints), {}};
    const DataSource* source = grid.DataSource();
    const DataSet* rows = source ? source->dataSet() : nullptr;
    // An empty footed selects the default rule, SumsColumn; it also decides below whether a
    // missing grid sum may be computed from the rows.
    const ExcelTotals totalled = footed ? footed : ExcelTotals(SumsColumn);
    QHash<QString, QString> totals;
    for (const TExcelFieldName& c : out.columns) {
        if (!totalled(c.FieldName))
            continue;
        // Creates the field's entry with an empty text, which stays empty if no total is found
        // below.
        QString& total = totals[c.FieldName];
        // A list that names its totals takes the grid's footer text as it is, even when empty, and
        // never reaches the summing of rows.
        if (footed || grid.FooterKind(c.FieldName) == TQZFooterKind::Sum) {
            total = grid.FooterText(c.FieldName);
            continue;
        }
        const Field* f = rows && rows->active() ? rows->findField(c.FieldName) : nullptr;
        // A closed data set, an unknown field or a text column has nothing to add up, so its total
        // stays blank instead of showing 0.
        if (!f || !f->isNumeric())
            continue;
        double sum = 0;
        // Adds the field over all rows by row number: values 2, 3 and 5 give a sum of 10.
        for (int r = 0; r < rows->recordCount(); ++r)
            sum += rows->valueAt(r, f->index()).toDouble();
        total = displayFloat(sum);
    }
    // A row with the footer's caption and no total would only puzzle.
    if (std::all_of(totals.cbegin(), totals.cend(), [](const QString& t) { return t.isEmpty(); }))
        return out;
    // Reached only when at least one total has text; with no totalled column at all, the test
    // above also holds and the footers stay empty.
    out.footers = ExcelFootersOf(out.columns, grid, totalled, [&totals](const QString& field) { return totals.value(field); });
    return out;
}

} // namespace qz::stats
