#pragma once
// The strip of per-client module buttons under the client list's grid; each
// opens, for the current client, the window of its module once that exists.
#include "QZRights.h"

#include <QString>

#include <functional>

class TClientForm;

namespace qz::clients {

// Builds the eight buttons into the list's strip (left to right: documents,
// contacts, affairs, quotations, orders, deliveries, receipts, gifts) and wires them.
void BuildClientSideButtons(TClientForm& list);
// The documents or pictures of the current client ("相关电子资料"), as the user chooses.
void OpenClientAttachments(TClientForm& list);
// The gifts of the current client ("礼品赠送资料"); nothing on an empty list.
void OpenClientGifts(TClientForm& list);
// The buttons whose windows lie above this folder: the quotations
// ("产品报价资料"), orders ("产品销售订单"), delivery bills ("产品发货单据") and
// receipts ("销售收款资料") of the current client.
enum class ClientModule { Quotations, Orders, Deliveries, Receipts };
// The program whose browse right a module's window needs.
struct ModuleProgram {
    QString group;
    QString name;
};
// Gives the lists made from now on the button of `module`; without an opener
// the button stays disabled. A click on a client opens its window through
// `opener`, handed the user's rights of `program`: nothing on an empty list,
// the program's refusal without its browse right, the button off while the
// window is open and the list's own writer back on its query afterwards.
using ClientModuleOpener = std::function<void(TClientForm& list, const TRightFlags& rights)>;
void SetClientModuleOpener(ClientModule module, ClientModuleOpener opener, ModuleProgram program = {});

} // namespace qz::clients
