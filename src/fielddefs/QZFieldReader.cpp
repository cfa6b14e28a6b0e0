// Field-definition rows to the descriptors of grids, finds, sorts, prints,
// captions and editor slots.
#include "QZFieldReader.h"

#include "QZDialect.h"
#include "QZMoney.h"
#include "QZNamedParams.h"
#include "QZTreeConditions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace qz::fielddefs {

namespace {

// Turns field-definition rows into descriptors for grids, printing, sorting, captions and editors,
// and settles which row's editor stands in which slot. readFieldDefinitions and SlotOwners both
// walk the rows as inSlotOrder sorts them and drop bad or repeated names by the same test, so they
// settle on the same row of a doubled column. SlotOwners decides everything in its constructor and
// afterwards only answers lookups. The reader and slotRows each build one and ask it for slots,
// where 0 means the column stands in none.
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
    // Rows with equal slot and equal fixed flag count as equivalent, and the stable sort then
    // keeps their given order. Free 3, free 1, fixed 1 comes out as fixed 1, free 1, free 3.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
        if (a.slot != b.slot)
            return a.slot < b.slot;
        return a.fixed && !b.fixed;
    });
    return ordered;
}

// The slot a catalogue column's row stands in when it may: a fixed column's
// own, any other the whole number its FIELD_ORDER reads as.
int slotNamed(const CatalogueColumn& column, const QString& order)
{
    return column.onlySlot != 0 ? column.onlySlot : slotlayout::slotOf(order);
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
    // Halves round away from zero: 80.5 gives 81, while 0.3 passes the test yet rounds to 0. The
    // upper bound keeps the result within int.
    const double width = MoneyToFloat(text);
    return width > 0 && width < 1e6 ? int(std::lround(width)) : 0;
}

SlotOwners::SlotOwners(const RecordKind& kind, const FieldDefinitions& rows)
{
    std::set<QString> seen;
    for (const Ordered& o : inSlotOrder(rows, &kind)) {
        const FieldDefinition& row = *o.row;
        if (!Dialect::isIdentifier(row.fieldName) || !seen.insert(row.fieldName).second)
            continue;
        const CatalogueColumn* column = kind.column(row.fieldName);
        if (!column)
            continue;
        // Noted before the kind is asked, so standsWhereStored also knows what a row names when it
        // gets no slot.
        named_[row.fieldName] = slotlayout::slotOf(row.order);
        const int slot = slotNamed(*column, row.order);
        if (!kind.accepts(row.fieldName, slot))
            continue;
        auto [it, added] = owners_.try_emplace(slot, row);
        if (!added) {
            const bool keptHere = column->onlySlot == slot;
            const bool ownerKept = kind.column(it->second.fieldName)->onlySlot == slot;
            // When exactly one of the two is the slot's fixed column, that one wins; otherwise the
            // lower name does. With "B" holding a free slot, "A" takes it over and "C" is passed
            // by, so the outcome does not depend on the order of visits. The names are never equal
            // here, as `seen` lets each through once.
            if (keptHere == ownerKept ? row.fieldName >= it->second.fieldName : ownerKept)
                continue;
            // The old owner's name must be read before the next line overwrites it. The displaced
            // row is not tried elsewhere and ends with slot 0.
            slots_.erase(it->second.fieldName);
            it->second = row;
        }
        slots_[row.fieldName] = slot;
    }
}

const FieldDefinition* SlotOwners::ownerOf(int slot) const
{
    const auto it = owners_.find(slot);
    return it == owners_.end() ? nullptr : &it->second;
}

int SlotOwners::slotOf(const QString& fieldName) const
{
    const auto it = slots_.find(fieldName);
    return it == slots_.end() ? 0 : it->second;
}

bool SlotOwners::standsWhereStored(const QString& fieldName) const
{
    const auto it = named_.find(fieldName);
    // A row that names no slot and stands in none would compare 0 with 0, hence the test for 0. A
    // column fixed to 21 whose row says 5 gives false.
    return it != named_.end() && it->second != 0 && it->second == slotOf(fieldName);
}

std::vector<slotlayout::DefinitionRow> slotRows(const RecordKind& kind, const std::vector<slotlayout::DefinitionRow>& rows)
{
    FieldDefinitions definitions;
    for (const slotlayout::DefinitionRow& r : rows)
        definitions.push_back({r.fieldName, r.displayName, {}, r.findType, {}, {}, r.order, {}});
    const SlotOwners owners(kind, definitions);
    std::vector<slotlayout::DefinitionRow> out;
    std::set<QString> seen;
    for (const slotlayout::DefinitionRow& r : rows) {
        if (!Dialect::isIdentifier(r.fieldName) || !seen.insert(r.fieldName).second)
            continue;
        if (const CatalogueColumn* column = kind.column(r.fieldName))
            out.push_back({r.fieldName, r.displayName, readFindType(*column, r.findType), QString::number(owners.slotOf(r.fieldName))});
        else
            out.push_back(r);
    }
    return out;
}

FieldDescriptors readFieldDefinitions(const FieldDefinitions& rows, const ReadOptions& options)
{
    const RecordKind* kind = options.kind;
    FieldDescriptors out;
    std::set<QString> seen;
    // Holds a value exactly when there is a kind. The later `owners->` is reached only with a
    // catalogue column, which needs a kind too.
    const std::optional<SlotOwners> owners = kind ? std::optional<SlotOwners>(std::in_place, *kind, rows) : std::nullopt;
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

        // Editors: the slot owners among the catalogue columns.
        const CatalogueColumn* column = kind ? kind->column(row.fieldName) : nullptr;
        // A row outside the catalogue is finished here: it has its grid, print and caption entries
        // and is not listed as skipped.
        if (!column)
            continue;
        if (const int slot = owners->slotOf(row.fieldName)) {
            out.editorRows.push_back({row.fieldName, row.displayName, readFindType(*column, row.findType), QString::number(slot)});
            continue;
        }
        // The column owns no slot by now. If the kind would accept the one it asks for, another
        // row must hold it; otherwise the slot itself is refused.
        const bool taken = kind->accepts(row.fieldName, slotNamed(*column, row.order));
        out.skipped.push_back({row.fieldName, taken ? SkipReason::SlotTaken : SkipReason::SlotOutOfRange});
    }
    if (kind)
        for (const CatalogueColumn& c : kind->catalogue)
            if (!out.defines(c.fieldName))
                out.hiddenColumns.append(c.fieldName);
    return out;
}

} // namespace qz::fielddefs
