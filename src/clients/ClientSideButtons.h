#pragma once
// The strip of per-client module buttons under the client list's grid; each
// opens, for the current client, the window of its module once that exists.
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
// The quotations of the current client ("产品报价资料"), opened by the quotation
// windows; the button is enabled for the lists made once an opener is set.
void SetClientQuotationsOpener(std::function<void(TClientForm&)> opener);

} // namespace qz::clients
