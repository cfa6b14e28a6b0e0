// An amount engine that reaches up: the order rules, and the data-set component.
#include "OrderRules.h"
#include "TQZQuery.h"
#include "QZMoney.h"
