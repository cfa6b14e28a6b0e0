#pragma once
// The rows of a damaged SQLite table copied out, as many as can be read.
#include <QString>

namespace qz {
class Database;

// Runs `select` on the SQLite connection `db` and writes each of its rows
// through `insert`, whose `?` places take the row's columns in order. Every
// row that can be read is read first, outside any transaction, so that a
// damaged page ends only the reading; then the rows are written in one
// transaction, a row that cannot be written left out. False when a row could
// not be read or written (or `db` is no SQLite connection).
bool copyReadableRows(Database& db, const QString& select, const QString& insert);

} // namespace qz
