#include "TQZComboEdit.h"
