// The commands shared by the receipt windows.
#include "ReceiptListCommands.h"

#include "OrderBillViews.h"
#include "OrderListCommands.h"
#include "ProductFieldDefaults.h"
#include "QZAttachments.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZRegionMove.h"
#include "QZRights.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "ReceiptFieldForms.h"
#include "ReceiptRules.h"
#include "TQZChild.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TSelectClientRegionForm.h"
#include "TShowClientForm.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>

namespace qz::receipts {

std::function<void(QWidget*, const ReceiptOrderView&)> ShowReceiptOrder = [](QWidget* owner, const ReceiptOrderView& view) {
    if (!view.receipts)
        return;
    orders::OrderViewOptions options;
    options.rights.Print = view.printRight;
    options.regionQuery = view.regions;
    options.productFieldQuery = view.productFields;
    options.priceDecimals = view.priceDecimals;
    options.priceMode = view.priceMode;
    orders::ShowOrderOfRow(owner, nullptr, *view.receipts, options);
};
std::function<bool(TQZQuery*)> DesignReceiptFields = [](TQZQuery* definitions) {
    return fielddefs::OpenReceiptFieldDesigner(definitions);
};

namespace {

const QString kDocumentsFailed = QStringLiteral("该收款记录的电子文档记录删除过程发生错误");

bool hasRow(const DataSet& q) { return q.active() && !q.isEmpty(); }

QString current(const DataSet& q, const char* column)
{
    const Field* f = hasRow(q) ? q.findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

} // namespace

// ---------------------------------------------------------------- delete

void DeleteReceiptDependents(Database& db, const QString& receiptRecordId)
{
    const std::vector<AttachmentKind> kinds{attachmentMember(QStringLiteral("QZ_SELL_MONEY_MASTER_FILE_TABLE"))};
    auto documents = std::make_shared<AttachmentCascade>(kinds);
    try {
        Transaction tx(db);
        documents->deleteRows(db, receiptRecordId);
        tx.commit();
    } catch (const std::exception&) {
        db.afterTransaction([] { ShowPrompt(kDocumentsFailed); });
        Abort();
    }
    // Documents of receipts that are gone (left by an earlier failure) go
    // too, rows and files; a failure here keeps them and the deletion goes on.
    auto swept = std::make_shared<AttachmentCascade>(kinds);
    try {
        Transaction sweep(db);
        swept->deleteRowsOwnedBy(db, kinds, QStringLiteral("NOT IN (SELECT SELL_PAY_RECORD_ID FROM QZ_SELL_PAY_MONEY_TABLE)"), {});
        sweep.commit();
    } catch (const std::exception&) {
        swept.reset(); // rolled back to before the sweep: its rows keep their files
    }
    db.afterTransaction([&db, documents, swept, receiptRecordId] {
        // Rolled back: the receipt and its document rows are still there, and so stay the files.
        if (db.scalar(QStringLiteral("SELECT SELL_PAY_RECORD_ID FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = :R"),
                      {{QStringLiteral("R"), receiptRecordId}})
                .isNull()) {
            documents->removeFiles();
            if (swept)
                swept->removeFiles();
        }
    });
}

// ---------------------------------------------------------------- move

bool MoveReceiptRegion(TQZQuery& receipts, TSelectClientRegionForm& picker)
{
    return MoveToRegion(receipts,
                        {.noRecord = QStringLiteral("没有资金收支记录"),
                         .nodeColumn = QStringLiteral("CLIENT_REGION_ID"),
                         .nodeNameColumn = QStringLiteral("CLIENT_REGION_NAME"),
                         .statusTable = QStringLiteral("QZ_SELL_PAY_MONEY_TABLE"),
                         .keyColumn = QStringLiteral("SELL_PAY_RECORD_ID"),
                         .movable = [](const QString& status) { return status != kVerified; },
                         .refused = QStringLiteral("状态是\"已审核\"的记录不能移动")},
                        regionPicker(picker));
}

// ---------------------------------------------------------------- print

void PrintReceiptList(const TRightFlags& rights, TQZQuery& receipts, const TQZNDBGrid& grid, const TPrintFieldsArray& prints,
                      const ReceiptListPrint& print)
{
    orders::PrintOrderList(rights, receipts, grid, prints,
                           {.index = print.index,
                            .choiceText = print.choiceText,
                            .dataSetSpec = print.dataSetSpec,
                            .sheet = print.sheet,
                            .rowNumbers = print.rowNumbers,
                            .footed = print.footed,
                            .notExported = print.notExported});
}

// ---------------------------------------------------------------- client card and order view

void ShowReceiptClient(QWidget* owner, QAbstractButton* button, TQZQuery& receipts, const fielddefs::FieldDefinitions& clients)
{
    if (!hasRow(receipts))
        return;
    const QString client = current(receipts, "CLIENT_RECORD_ID");
    if (client.trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("该收款记录没有客户资料"));
        return;
    }
    ShowClientCard(owner, button, client, clients);
}

void OpenReceiptOrder(QWidget* owner, QAbstractButton* button, const TQZChild& child, ReceiptOrderView view)
{
    if (!ShowReceiptOrder)
        return;
    orders::OpenOrderOfRow(button, child, view.receipts, view.productFields, [&](const TRightFlags& orderRights) {
        view.printRight = orderRights.Print;
        ShowReceiptOrder(owner, view);
    });
}

// ---------------------------------------------------------------- field setup

bool SetupReceiptFields(TQZQuery& receipts, TQZNDBGrid& grid, TQZQuery* definitions, QWidget* busy,
                        const std::function<void()>& rebuild)
{
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return false;
    }
    if (!DesignReceiptFields || !DesignReceiptFields(definitions))
        return false;
    if (busy) {
        busy->setGeometry(grid.geometry());
        busy->show();
        busy->raise();
    }
    Finally back([&grid, busy] {
        if (busy)
            busy->hide();
        grid.raise();
    });
    // The designer has dropped the stored layouts; the grid forgets its own.
    receipts.CloseData();
    grid.ResetLayoutAll();
    rebuild();
    return true;
}

} // namespace qz::receipts
