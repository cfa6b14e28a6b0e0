#include "TQZMEdit.h"
