// The lowest layer: the engine and the system are its own.
#include <sqlite3.h>
#include <unistd.h>
