// Field-definition rows to the descriptors of grids, finds, sorts, prints,
// captions and editor slots.
#include "QZFieldReader.h"

#include "QZDialect.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZTreeConditions.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qz::fielddefs {

namespace {

struct Ordered {
    const FieldDefinition* row;
    double slot;
    bool fixed;
    size_t index;
};

// The rows in slot order; where two share a slot the kind's fixed column goes
// first (the employee name before the department), otherwise the given order.
std::vector<Ordered> inSlotOrder(const FieldDefinitions& rows, const RecordKind* kind)
{
    std::vector<Ordered> ordered;
    for (size_t i = 0; i < rows.size(); ++i)
        ordered.push_back({&rows[i], MoneyToFloat(rows[i].order), kind && kind->isFixed(rows[i].fieldName), i});
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        if (a.slot != b.slot)
            return a.slot < b.slot;
        return a.fixed && !b.fixed;
    });
    return ordered;
}

// The slot a FIELD_ORDER value names: a whole number, else 0 (no slot).
int wholeSlot(double value)
{
    return value == std::floor(value) && value >= 1 && value <= 1000 ? int(value) : 0;
}

} // namespace

QString FieldDescriptors::captionOf(const QString& fieldName, const QString& fallback) const
{
    const auto it = captions.find(fieldName);
    return it == captions.end() ? fallback : it->second;
}

const TFieldsData* FieldDescriptors::field(const QString& fieldName) const
{
    for (const TFieldsData& f : fields)
        if (f.FieldName == fieldName)
            return &f;
    return nullptr;
}

int displayWidthOf(const QString& text)
{
    const double width = MoneyToFloat(text);
    return width > 0 && width < 1e6 ? int(std::lround(width)) : 0;
}

FieldDescriptors readFieldDefinitions(const FieldDefinitions& rows, const ReadOptions& options)
{
    const RecordKind* kind = options.kind;
    FieldDescriptors out;
    std::set<QString> seen;
    std::map<int, QString> taken; // editor slot -> column
    for (const Ordered& o : inSlotOrder(rows, kind)) {
        const FieldDefinition& row = *o.row;
        // Names go into statements (sort clauses, find conditions): plain names only.
        if (!Dialect::isIdentifier(row.fieldName)) {
            out.skipped.push_back({row.fieldName, SkipReason::BadName});
            continue;
        }
        if (!seen.insert(row.fieldName).second) {
            out.skipped.push_back({row.fieldName, SkipReason::DoubledName});
            continue;
        }

        TFieldsData f;
        f.FieldName = row.fieldName;
        f.Caption = row.displayName;
        f.DisplayWidth = displayWidthOf(row.displayWidth);
        TypeLetter(row.fieldType, f.TypeLetter);
        f.FindType = row.findType;
        f.TableAlias = options.tableAlias;
        if (f.TypeLetter == QLatin1String("N") && SumsColumn(f.FieldName))
            f.Footer = kSumFooter;
        out.fields.push_back(f);

        out.prints.push_back({row.fieldName, row.displayName, options.printAlias, options.printMaster, options.printDetail});
        if (row.orderType == kSortKey) {
            out.sortCaptions.append(row.displayName);
            out.sortFields.append(options.tableAlias.isEmpty() ? row.fieldName : options.tableAlias + QLatin1Char('.') + row.fieldName);
        }
        out.captions[row.fieldName] = row.displayName;

        // Editors: catalogue columns only; the fixed ones by their name, whatever their slot.
        const CatalogueColumn* column = kind ? kind->column(row.fieldName) : nullptr;
        if (!column)
            continue;
        const int slot = column->onlySlot != 0 ? column->onlySlot : wholeSlot(o.slot);
        if (!kind->accepts(row.fieldName, slot)) {
            out.skipped.push_back({row.fieldName, SkipReason::SlotOutOfRange});
            continue;
        }
        if (!taken.emplace(slot, row.fieldName).second) {
            out.skipped.push_back({row.fieldName, SkipReason::SlotTaken});
            continue;
        }
        out.editorRows.push_back({row.fieldName, row.displayName, row.findType, QString::number(slot)});
    }
    if (kind)
        for (const CatalogueColumn& c : kind->catalogue)
            if (!out.defines(c.fieldName))
                out.hiddenColumns.append(c.fieldName);
    return out;
}

} // namespace qz::fielddefs
