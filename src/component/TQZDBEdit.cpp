#include "TQZDBEdit.h"
