#pragma once
// The copy of an order into a new one ("单据复制").
#include "OrderSettings.h"

#include <QString>

#include <functional>

class TQZQuery;

namespace qz::orders {

// Copies the order on which `orders` stands (in browse state) into a new
// order of that data set, in one transaction. The new order is "未审核", of
// the work date and its creator, with the source's client, region, delivery
// date and time, salesperson, texts, note and money, nothing paid or
// delivered, its outstanding amount its total with tax; its lines are the
// source's in their number order, numbered 1 to n, nothing delivered.
// `number` is the typed number of the new order, checked again inside the
// transaction; empty when its insert rule draws one. `step` hears of each
// line copied (lines done, lines in all). Needs the add right of the order's
// window. True when copied, with the new order current; false when the
// number is taken ("已有此单据编号,单据编号重复") or the header or a line
// could not be written ("数据复制过程发生错误", "单据复制过程发生错误"),
// told once the transaction has ended, with the book and the data set as
// they were.
bool CopyOrder(TQZQuery& orders, const QString& number, const OrderSettings& settings,
               const std::function<void(int done, int count)>& step = {});

} // namespace qz::orders
