#include "TQZLDBComboEdit.h"
