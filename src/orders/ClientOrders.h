#pragma once
// The client list's "产品销售订单": the orders of its current client.
class TClientForm;
struct TRightFlags;

namespace qz::orders {

// For a non-empty list and a user with the browse right of "产品销售订单管理"
// (else "您没有在程序"产品销售订单管理"中的权限"): the orders of the current
// client, shown modally with the definition queries and pickers the list
// keeps for them; the list's normal writer is in use again afterwards.
void ShowClientOrders(TClientForm& list, const TRightFlags& rights);
// Gives the client lists made from now on their orders button.
void ConnectClientOrders();

} // namespace qz::orders
