#pragma once
// The commands that the windows over receipts share, on the current receipt
// of a receipt query: the deletion with its documents, the move to another
// region, the print with its Excel export, the client card, the order view
// and the administrator's field setup with the rebuild of the columns. Each
// window states only its values.
#include "QZFieldDefinitions.h"
#include "QZRights.h"
#include "QZRules.h"
#include "TPrintFields.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;
class TQZChild;
class TQZNDBGrid;
class TQZQuery;
class TSelectClientRegionForm;

namespace qz {
class Database;
class DataSet;
} // namespace qz

namespace qz::receipts {

// ---- delete

// The one deletion of a receipt, run by every receipt data set through the
// receipt rules' before-delete handler, inside the delete's transaction once
// the data set has found the stored status still "未审核" (the row locked):
// the receipt's document rows go, and so do the rows of documents whose
// receipt is gone. A failed document
// delete says "该收款记录的电子文档记录删除过程发生错误" and rolls everything back.
// The files of the rows deleted go once a commit has taken the receipt.
void DeleteReceiptDependents(Database& db, const QString& receiptRecordId);

// ---- move

// "移动": the current receipt of `receipts` into the region chosen in
// `picker`, writing only CLIENT_REGION_ID (the shown CLIENT_REGION_NAME
// follows). An empty list says "没有资金收支记录", an approved receipt
// "状态是\"已审核\"的记录不能移动" (also when another desk approved it
// meanwhile); the edit right is checked before the picker; the region it has
// already writes nothing. The list is not read again. True when moved.
bool MoveReceiptRegion(TQZQuery& receipts, TSelectClientRegionForm& picker);

// ---- print

struct ReceiptListPrint {
    QString index;       // the print index
    QString choiceText;  // "设置…(报表模版)"
    QString dataSetSpec; // "M,Form.Query"
    QString sheet;       // the Excel report name
    bool rowNumbers = false;
    // Excel columns whose name holds one of these carry the grid's footer.
    QStringList footed{QStringLiteral("NUMBER_FIELD"), QStringLiteral("_MONEY")};
    // Print fields the Excel export leaves out (by a part of their name).
    QStringList notExported{QStringLiteral("RETURN_MONEY")};
};
// The print chooser over `receipts` with `prints` (layout kind 1) and the
// Excel export of the order lists' print; the print right is checked first.
void PrintReceiptList(const TRightFlags& rights, TQZQuery& receipts, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                      const ReceiptListPrint& print);

// ---- client card and order view

// "相关客户资料": nothing on an empty list; a receipt without a client says
// "该收款记录没有客户资料"; else the client card, `button` off meanwhile.
void ShowReceiptClient(QWidget* owner, QAbstractButton* button, TQZQuery& receipts, const fielddefs::FieldDefinitions& clients);

// What the order view of a receipt is handed: the receipts (the view shows
// the order of the current row's ORDER_RECORD_ID), the region look-up, the
// client and product definitions (seeded), the price decimals and the print
// right of the order program.
struct ReceiptOrderView {
    QPointer<TQZQuery> receipts;
    QPointer<DataSet> regions;
    QPointer<TQZQuery> clientFields, productFields;
    int priceDecimals = 2;
    QString priceMode;
    bool printRight = false;
};
// The read-only order view, shown modally: the order bill views' view of the
// order a row names; tests put their own in. While it is empty the
// "相关产品销售订单" buttons stay disabled.
extern std::function<void(QWidget* owner, const ReceiptOrderView& view)> ShowReceiptOrder;
// "相关产品销售订单": nothing on an empty list; the order program's browse
// right is checked ("您没有在程序\"产品销售订单管理\"中的权限"); the product
// definitions are seeded where empty; then the view, `button` off meanwhile.
void OpenReceiptOrder(QWidget* owner, QAbstractButton* button, const TQZChild& child, ReceiptOrderView view);

// ---- field setup

// The receipt field designer over `definitions`, shown modally (for the
// administrator; after a change the definitions are read again and every
// user's stored layout of the receipt grids is dropped); true when a
// definition changed. The field designers' receipt entry point; tests put
// their own in. While it is empty the "设置" buttons stay disabled.
extern std::function<bool(TQZQuery* definitions)> DesignReceiptFields;
// "设 置": administrators only ("只有系统管理员才能设置"); after a change the
// list is closed and `rebuild` lays out the columns and lists again, with
// `busy` (the "正在处理数据......" panel, when given) in front meanwhile.
// True when the definitions changed.
bool SetupReceiptFields(TQZQuery& receipts, TQZNDBGrid& grid, TQZQuery* definitions, QWidget* busy,
                        const std::function<void()>& rebuild);

} // namespace qz::receipts
