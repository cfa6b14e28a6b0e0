// A shell that steps SQLite and stats files itself.
#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>
