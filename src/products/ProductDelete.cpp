// The product delete's cascade and the stock refusal.
#include "ProductDelete.h"

#include "ProductAttachmentForms.h"
#include "QZAttachments.h"
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZMoney.h"
#include "QZShellState.h"

#include <memory>
#include <vector>

namespace qz::products {

// Keeps a deleted product and the rows and files that hang on it in step: note and attachment rows
// go inside the caller's transaction, files only once it has ended with the product gone. A
// failing step queues its message and aborts, so the prompt waits until the transaction is over.
// The other two functions decide whether a stock figure blocks a delete, and give the products'
// step in a deletion of all data.
void DeleteProductDependents(QWidget* owner, const QString& recordId)
{
    Database& db = Database::get(DbName());
    auto refuse = [&](const QString& message) {
        db.afterTransaction([owner, message] { ShowPromptFor(owner, message); });
        Abort();
    };
    try {
        db.exec(QStringLiteral("DELETE FROM QZ_ENDPRODUCT_NOTE_TABLE WHERE ENDPRODUCT_RECORD_ID = :ID"), {{QStringLiteral("ID"), recordId}});
    } catch (const Error&) {
        refuse(QStringLiteral("该产品说明删除过程发生错误"));
    }
    // Shared because the callback below outlives this call and needs the same cascades that
    // deleteRows ran on. One cascade per kind lets a failure show the message of its own kind.
    auto cascades = std::make_shared<std::vector<AttachmentCascade>>();
    for (const AttachmentKind* kind : {&ProductFileKind(), &ProductPictureKind()}) {
        cascades->emplace_back(std::vector<AttachmentKind>{*kind});
        try {
            cascades->back().deleteRows(db, recordId);
        } catch (const Error&) {
            refuse(kind->ownerDeleteError);
        }
    }
    db.afterTransaction([cascades, recordId] {
        // Rolled back: the product and its attachment rows are still there, and so stay the files.
        if (!SqlValue(DbName(), QStringLiteral("SELECT ENDPRODUCT_RECORD_ID FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_RECORD_ID = :ID"),
                      {{QStringLiteral("ID"), recordId}})
                 .isEmpty())
            return;
        for (AttachmentCascade& c : *cascades)
            c.removeFiles();
    });
}

QString StockDeleteRefusal(const QString& stockText)
{
    // An empty caption means the stock column is not defined, and then nothing is refused. With a
    // caption, a stock of "5" refuses and "0" does not.
    const QString caption = gProductCaptions.value(QStringLiteral("ENDPRODUCT_NUMBER"));
    if (caption.isEmpty() || MoneyToFloat(stockText) == 0)
        return {};
    return caption + QStringLiteral("不等于零的不可以删除");
}

std::vector<BulkDeleteStep> ProductDataDeletion(const DataDeletionScope& scope)
{
    if (!scope.all())
        return {};
    return {{QStringLiteral("BOM_ENDPRODUCT_TABLE"), {}, {}, QStringLiteral("ENDPRODUCT_RECORD_ID"),
             {attachmentMember(QStringLiteral("QZ_ENDPRODUCT_MASTER_FILE_TABLE")),
              attachmentMember(QStringLiteral("QZ_ENDPRODUCT_MASTER_PICTURE_TABLE"))}}};
}

} // namespace qz::products
