#pragma once
// The default report templates: the catalogue rows of the printing windows
// and the bodies our own code builds for them from a window's print fields.
//
// A printing window whose print index is not among the enrolment's rows
// registers it once with RegisterPrintIndex; its print button opens the
// chooser with its print fields as every window does. The enrolment writes
// the rows; the chooser, when it is shown, puts in place what its index lacks
// (its default rows when it has none, the body of a default row without one),
// built from the chooser's fields by the template kind of the row.
#include "QZNamedParams.h"
#include "TPrintFields.h"
#include "TReportTemplateStore.h"

#include <functional>
#include <memory>
#include <vector>

class TReportControl;

// The default rows: the enrolment's 32, then those registered, in the order
// they were registered.
const std::vector<TPrintTemplateRow>& DefaultPrintTemplates();
// Registers the default row of a print index (an id of the generated form, a
// title, "M" or "MD"); returns true, so that a window's source can register
// at namespace scope. A row whose id is registered already is ignored.
bool RegisterPrintIndex(const TPrintTemplateRow& row);

// A list ("M"): the title, a caption line of the fields with the detail flag
// (a serial column first: the fields' own "序号" when they have one), their
// detail line, page sums and running sums under the money and quantity
// columns, and the page number; A4 upright, or across when the columns need
// it (and then without the last columns that do not fit, summed ones kept
// longest; the totals are those of SumsColumn). Each column is as wide as its caption and content need: amounts,
// prices, quantities and dates on one line (a money column for its widest
// amount), the room left to names and notes; amounts and prices show the
// decimals of their kind. A list whose fields have no detail flag shows its
// master fields as captions and values.
std::unique_ptr<TReportControl> BuildListTemplate(const QString& title, const TPrintFieldsArray& fields,
                                                  const NumberDecimals& decimals = {});
// A header and its lines ("MD"): the title, the fields with only the master
// flag as captions and values, then the line table of the list over the
// fields with the detail flag, and the page number.
std::unique_ptr<TReportControl> BuildMasterDetailTemplate(const QString& title, const TPrintFieldsArray& fields,
                                                          const NumberDecimals& decimals = {});
// One record ("M" over a list's fields): the title and every field as a
// caption and value of the record the data set stands on.
std::unique_ptr<TReportControl> BuildRecordTemplate(const QString& title, const TPrintFieldsArray& fields,
                                                    const NumberDecimals& decimals = {});
// The body of a default row by its kind (the receipt slips of the receipt
// lists print one record).
std::unique_ptr<TReportControl> BuildDefaultTemplate(const TPrintTemplateRow& row, const TPrintFieldsArray& fields,
                                                     const NumberDecimals& decimals = {});
// The print fields of a row's window (empty: a title and the page number).
using TDefaultFieldsOf = std::function<TPrintFieldsArray(const TPrintTemplateRow&)>;

// Writes every default row into the store in one transaction: with its body
// when `fieldsOf` is given, else the row alone (its body is built the first
// time its window's chooser is shown).
void WriteDefaultTemplates(TReportTemplateStore& store, qz::Database& db, const TDefaultFieldsOf& fieldsOf = {});

// What a print index lacks of its defaults: its default rows when it has no
// row at all, and the body of each of its default rows that has none, built
// from `fieldsOf`. A row or body another desk put in place meanwhile is kept.
// Returns how many rows and bodies it wrote; failures raise qz::Error.
int EnsureDefaultTemplates(TReportTemplateStore& store, const QString& printIndex, const TDefaultFieldsOf& fieldsOf);
