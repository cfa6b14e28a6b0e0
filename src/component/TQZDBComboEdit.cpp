#include "TQZDBComboEdit.h"
