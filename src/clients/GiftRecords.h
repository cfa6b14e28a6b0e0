#pragma once
// What the gift windows share: the gift record's column entries, save check,
// insert and edit rules and writers, the money rules, the status change, the
// list's sort choices and print values, and the drill-down of gift rows.
#include "QZComponent.h"
#include "QZDatabase.h"
#include "QZDataSet.h"
#include "QZFieldDefinitions.h"
#include "QZRules.h"
#include "TPrintFields.h"
#include "TQZExcel.h"

#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;
class TQZNDBGrid;
class TQZQuery;

namespace qz::clients {

inline const QString kGiftTable = QStringLiteral("QZ_CLIENT_GIFT_TABLE");
inline const QString kGiftNotGiven = QStringLiteral("未赠送");
inline const QString kGiftGiven = QStringLiteral("已赠送");
// The gift-numbering switch of SYS_ID_TABLE, also the gift windows' program.
inline const QString kGiftProgram = QStringLiteral("客户礼品赠送管理");
inline const QString kGiftGroup = QStringLiteral("产品销售管理");

// The money rules, on the texts of the boxes (unreadable text counts as 0),
// rounded to 2 decimals: the value of price × quantity, and the price of a
// value over a quantity (empty when the quantity is not above 0).
QString giftMoney(const QString& price, const QString& quantity);
QString giftPrice(const QString& money, const QString& quantity);

// The refusal of a gift number already in the table ("赠送编号重复").
TCheckData giftIdCheck();
// The insert rules (the number by the yearly counter only when `autoId`) and
// the edit rules of a gift row, for the logged-on user and the work date.
TInsertDataArray giftInsertRules(bool autoId);
TEditDataArray giftEditRules();

// The row writers: every column, and the status columns only.
UpdateSql giftUpdate();
UpdateSql giftStatusUpdate();

// The entry of one gift column as every gift grid shows it: caption, type
// letter and footer; the value column drawn in `moneyCells` ledger cells in
// a column `moneyWidth` wide. CLIENT_RECORD_ID is hidden.
TFieldsData giftField(const QString& column, int moneyWidth = 16, int moneyCells = 9);

// Draws the rows whose status `marked` accepts on `background` with a black
// font; the selected cell of such a row takes `selectedText` as font colour.
void colourGiftRows(TQZNDBGrid& grid, TQZQuery& gifts, std::function<bool(const QString&)> marked, TColor background,
                    TColor selectedText);

// The select list that shows the entries' columns in their order: each
// column as `qualify` writes it, then the gift table's other columns, then `extra`.
QString giftSelectList(const TFieldsDataArray& fields, const std::function<QString(const QString&)>& qualify,
                       const QStringList& extra = {});

// The status dialog on the current gift ("未赠送" / "已赠送"): a different
// status is written, through `status` when given (the writer is `normal`
// again afterwards). True when it was written. A failed write rolls back
// whole and is told by the save; nothing else is written.
bool ChangeGiftStatus(TQZQuery& gifts, UpdateSql* status, UpdateSql* normal, QWidget* parent);

// The client card of the current gift's client, `button` disabled meanwhile;
// on an empty list `emptyMessage` instead.
void ShowGiftClientCard(QWidget* owner, QAbstractButton* button, DataSet& gifts,
                        const fielddefs::FieldDefinitions& definitions, const QString& emptyMessage);

// The list's six sort choices and their ORDER BY clauses; the first is the default.
const QStringList& giftSortCaptions();
const QStringList& giftSortClauses();

// The fixed caption of a client column, shown while the client definitions
// hold no row at all ("客户编号", "客户名称", ...); empty for other columns.
QString BuiltInClientCaption(const QString& column);

// The caption of a client column for the gift windows: the definitions'
// caption, the fixed default when no definition row exists, else empty.
QString ClientColumnCaption(Database& db, const QString& column);


// The gift rows behind one row of the gift statistics, with their header:
// those of one gift name, or of one client (number and name), within the
// statistics' own condition. Values are bound, never written into the text.
struct GiftDrillDown {
    QString header;
    QString sql;
    Params params;
};
GiftDrillDown giftsOfName(const QString& condition, const Params& conditionParams, const QString& giftName);
GiftDrillDown giftsOfClient(const QString& condition, const Params& conditionParams, const QString& clientId,
                            const QString& clientName);

} // namespace qz::clients
