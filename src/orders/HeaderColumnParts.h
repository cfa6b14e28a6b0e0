#pragma once
// What the column builders of the bill headers (orders, deliveries) and of
// the receipts share: the status column, the header rows read,
// the entry maker, the client columns of the header's join, the client-kind
// find entry and the six audit columns.
#include "QZFieldDefinitions.h"
#include "QZFieldReader.h"
#include "QZRules.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace qz::bills {

TFieldsData columnEntry(const QString& name, const QString& caption, int width, const char* letter, const char* find,
                        const char* alias, bool visible, bool required);

// The first column of every header list: "状态", searched among `findValues`
// ("未审核;已审核", ...), "合计" under it.
TFieldsData statusColumn(const QString& findValues);

// The header definitions as the reader reads them: in slot order, without
// names that are no plain column names (they would reach the statements).
// The client columns they define go to `definedClients` first, then each
// row to `define`.
fielddefs::FieldDescriptors readHeaderRows(const fielddefs::FieldDefinitions& rows, QStringList& definedClients,
                                           const std::function<void(const TFieldsData&)>& define);

// The client's columns a header may define; all but the region name are
// read through the join (alias "B").
const QStringList& headerClientColumns();

// A defined client column: searched through the join, the phone by its
// condition ("BS"), the region name not at all (the tree filters it).
void adjustClientColumn(TFieldsData& f);

// The find-only CLIENT_KIND_NAME entry ("ES" over the client kinds), captioned
// `caption`; none when the caption is empty.
std::optional<TFieldsData> clientKindEntry(const QString& caption);

// The client definitions' caption of `field`, empty when no row names it.
QString definedClientCaption(const fielddefs::FieldDefinitions& clients, const QString& field);

// VERIFY_NAME, VERIFY_DATE, CREATE_NAME, CREATE_DATE, EDIT_NAME, EDIT_DATE:
// visible, alias "A", names searched as text and dates as dates.
void addAuditColumns(const std::function<void(const TFieldsData&)>& add);

// The sort keys of `read` after `captions` and `fields`: each through the
// alias its entry among `columns` got ("A" where none), or with `aliased`
// off the plain column name.
void addSortKeys(const fielddefs::FieldDescriptors& read, const TFieldsDataArray& columns, bool aliased, QStringList& captions,
                 QStringList& fields);

// The list statement of a header table without conditions and order: the
// header (A) with its client (B; an inner join unless `anyClient`) and the
// region name looked up by the header's own region (R). Each column of
// `order` is read from where it comes: those `computed` names as 0.0 (worked
// out as the rows are read), the rest from the header where `own` (when
// given) takes them.
struct HeaderListSource {
    QString table;
    bool anyClient = false;
    std::function<bool(const QString& field)> computed = {};
    std::function<bool(const QString& field)> own = {};
};
QString headerListSelect(const QStringList& order, const HeaderListSource& source);

} // namespace qz::bills
