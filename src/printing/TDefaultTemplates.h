#pragma once
// The default report templates: the catalogue rows the enrolment writes and
// the bodies our own code authors for them from a window's print fields.
#include "TPrintFields.h"
#include "TReportTemplateStore.h"

#include <functional>
#include <memory>
#include <vector>

class TReportControl;

// The 32 catalogue rows of a new database, in the order they are written.
const std::vector<TPrintTemplateRow>& DefaultPrintTemplates();

// A template of the title, the fields with only the master flag as a
// caption-value list, the fields with the detail flag as a line table (a
// serial column, a caption line, the detail line, page sums and running sums
// under the money and quantity columns) and the page number.
std::unique_ptr<TReportControl> BuildDefaultTemplate(const QString& title, const TPrintFieldsArray& fields);

// The print fields of a catalogue row's window (empty: title and page number only).
using TDefaultFieldsOf = std::function<TPrintFieldsArray(const TPrintTemplateRow&)>;

// Writes every default row with its body into the store, in one transaction.
void WriteDefaultTemplates(TReportTemplateStore& store, qz::Database& db, const TDefaultFieldsOf& fieldsOf = {});
