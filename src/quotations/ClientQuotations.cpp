// The quotations of the client list's current client.
#include "ClientQuotations.h"

#include "ClientSideButtons.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "QuotationRecord.h"
#include "TClientForm.h"
#include "TQZChild.h"
#include "TSelectClientEndProductForm.h"
#include "TSelectEndproductEditForm.h"
#include "TSelectEndproductTypeForm.h"

#include <memory>

namespace qz::quotations {

namespace {

// The pickers a client list keeps for its quotations, as long as the list lives.
class QuotationPickers : public QObject {
public:
    // Being a Qt child of the list, this object is deleted with it, and its unique_ptrs then
    // delete both pickers. The object name is what of() searches for.
    explicit QuotationPickers(QObject* list) : QObject(list) { setObjectName(QStringLiteral("QuotationPickers")); }
    std::unique_ptr<TSelectEndproductEditForm> product;
    std::unique_ptr<TSelectEndproductTypeForm> type;

    // Returns the holder of this list, creating it and the two pickers on the first call. Later
    // calls find the same objects, so the pickers keep their state from one quotation window to
    // the next.
    static QuotationPickers& of(TClientForm& list)
    {
        auto* kept = list.findChild<QuotationPickers*>(QStringLiteral("QuotationPickers"), Qt::FindDirectChildrenOnly);
        if (!kept)
            kept = new QuotationPickers(&list);
        if (!kept->product)
            kept->product.reset(TQZForm::Create<TSelectEndproductEditForm>());
        if (!kept->type)
            kept->type = std::make_unique<TSelectEndproductTypeForm>();
        return *kept;
    }
};

} // namespace

void OpenClientQuotations(TClientForm& list, const TRightFlags&)
{
    QuotationPickers& pickers = QuotationPickers::of(list);
    auto field = [&list](const char* name) { return list.Query->fieldByName(QString::fromLatin1(name))->asString(); };
    // The window lives only for this call, while the pickers outlast it.
    std::unique_ptr<TSelectClientEndProductForm> window(TQZForm::Create<TSelectClientEndProductForm>());
    window->ClientId = field("CLIENT_ID");
    window->ClientName = field("CLIENT_NAME");
    window->ClientRecordId = field("CLIENT_RECORD_ID");
    window->PrintFields = list.MasterPrintFields;
    // These are borrowed pointers: the list's holder still owns the pickers, and the window must
    // not delete them.
    window->ProductPicker = pickers.product.get();
    window->TypePicker = pickers.type.get();
    window->Rights = list.Rights; // the client's rights govern its quotations
    // The client, print fields, pickers and rights are all set by now, before the modal run
    // starts.
    ForceFocus(window.get());
    ui::execModal(*window);
}

void ConnectClientLists() { clients::SetClientModuleOpener(clients::ClientModule::Quotations, OpenClientQuotations, {kGroup, kProgram}); }

} // namespace qz::quotations
