#pragma once
// The quotation record shared by every quotation window: its rules, default
// field definitions, column descriptors, statements, attachment kinds and
// the delete of a quotation with its documents and pictures.
#include "QZAttachments.h"
#include "QZDatabase.h"
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TQZQuery;

// The captions of the three quotation text fields, kept from the last
// definitions a quotation window read (the value lists' titles).
extern QHash<QString, QString> gQuoteCaptions;

namespace qz::quotations {

inline const QString kQuoteTable = QStringLiteral("QZ_CLIENT_ENDPRODUCT_TABLE");
inline const QString kDefinitionTable = QStringLiteral("SYS_CENDPRODUCT_FIELD_TABLE");
inline const QString kGroup = QStringLiteral("产品销售管理");
inline const QString kProgram = QStringLiteral("产品销售报价管理");
inline const QString kListLayoutTable = QStringLiteral("SYS_CLIENT_ENDPRODUCT_TABLE");
inline const QString kClientLayoutTable = QStringLiteral("SYS_SHOW_CLIENT_ENDPRODUCT_TABLE");

// ---- definitions

// The eight default rows, in the order written.
const fielddefs::FieldDefinitions& QuotationDefaultDefinitions();
// Writes them into an empty definition table, in one transaction; true when written.
bool SeedQuotationDefinitions(Database& db);
// The definition query of a quotation window over the table in slot order,
// seeded first when the table is empty.
void OpenQuotationDefinitions(TQZQuery& query);

// Keeps the display name of a quotation text field in gQuoteCaptions.
void CaptureFieldCaption(const QString& fieldName, const QString& displayName);

// ---- rules

// Creator, key (stamp without prefix) and quote date of a new quotation.
TInsertDataArray QuotationInsertRules();
// The user name and the work date as they are now into the insert and edit
// rules (the windows call it as a quotation is added or edited).
void StampQuotationRules(TInsertDataArray& insert, TEditDataArray& edit);
// The same each time `quotes` adds or edits a quotation, the work date refreshed first.
void StampAsQuotationsChange(TQZQuery& quotes, TInsertDataArray& insert, TEditDataArray& edit);
// The save checks: the client by number and name (the list only, `withClient`),
// the unit when one is given, the key.
TCheckDataArray QuotationChecks(bool withClient);
// The unit check of those rules (its focus is the editing window's unit editor).
TCheckData* UnitCheck(TCheckDataArray& checks);

// ---- columns and statements

enum class QuoteWindow { List, OneClient };

struct QuotationColumns {
    TFieldsDataArray fields;  // query, grid and find dialog
    TPrintFieldsArray prints; // the window's print fields
    QStringList sortCaptions, sortFields;
};

// The columns of a window from its definition rows (in slot order; no rows:
// nothing). The list adds the client columns after the quote date, captioned
// by `clientCaption`; both add the audit columns. A sort choice is offered
// only for a row that names a column of the window's statement.
QuotationColumns BuildQuotationColumns(const fielddefs::FieldDefinitions& rows, QuoteWindow window,
                                       const std::function<QString(const QString&)>& clientCaption = {});
// Whether a definition row's column is one the window's statement yields.
bool IsQuotationColumn(const QString& fieldName);

// The fields of a window's query in their first order.
QStringList QuotationFields(QuoteWindow window);
// The fields moved into the order of the definition rows, one position each
// from position 1, the product type directly before the product name.
QStringList ArrangeQuotationFields(QStringList fields, const fielddefs::FieldDefinitions& rows);

struct Statement {
    QString text;
    Params params;
};
// The list of all quotations with their clients: `fields` in order, the find
// condition, the subtree of `regionId` at `level` (0: every region), the sort.
Statement QuotationListSql(const QStringList& fields, const QString& findCondition, const QString& regionId, int level,
                           const QString& sort);
// The quotations of one client, under the find condition, sorted.
Statement ClientQuotationsSql(const QStringList& fields, const QString& clientRecordId, const QString& findCondition,
                              const QString& sort);

// ---- attachments and the delete

const AttachmentKind& QuotationFileKind();
const AttachmentKind& QuotationPictureKind();

// Inside a quotation delete's transaction: the quotation's document and
// picture rows go with it, or the delete is refused with the kind's message
// (shown on `owner` once the transaction has ended). The files are removed
// only once the quotation row is gone after the transaction.
void DeleteQuotationDependents(QWidget* owner, Database& db, const QString& quoteId);

// After a change of the definitions: every user's stored layouts of the
// one-client window, and of the list too when `alsoList`. Failures are ignored.
void DropQuotationLayouts(bool alsoList);

} // namespace qz::quotations
