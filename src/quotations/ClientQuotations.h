#pragma once
// The client list's "产品报价资料": the quotations of its current client.
class TClientForm;
struct TRightFlags;

namespace qz::quotations {

// For a non-empty list and a user with the browse right of "产品销售报价管理"
// (else "您没有在程序"产品销售报价管理"中的权限"): the quotations of the current
// client, shown modally with the list's client print fields and the product
// and type pickers the list keeps for it.
void OpenClientQuotations(TClientForm& list, const TRightFlags& rights);
// Gives the client lists made from now on their quotations button.
void ConnectClientLists();

} // namespace qz::quotations
