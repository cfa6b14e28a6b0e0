#include "TQZLComboEdit.h"
