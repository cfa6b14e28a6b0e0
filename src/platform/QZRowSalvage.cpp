#include "QZRowSalvage.h"

#include "QZDatabase.h"

#include <sqlite3.h>

#include <vector>

namespace qz {

bool copyReadableRows(Database& db, const QString& select, const QString& insert)
{
    sqlite3* h = db.handle();
    if (!h)
        return false;
    const QByteArray from8 = select.toUtf8(), to8 = insert.toUtf8();
    std::vector<std::vector<sqlite3_value*>> rows;
    sqlite3_stmt* from = nullptr;
    bool complete = sqlite3_prepare_v2(h, from8.constData(), -1, &from, nullptr) == SQLITE_OK;
    const int columns = complete ? sqlite3_column_count(from) : 0;
    while (complete) {
        const int rc = sqlite3_step(from);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            complete = false;
            break;
        }
        std::vector<sqlite3_value*>& row = rows.emplace_back();
        for (int i = 0; i < columns; ++i)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(from, i)));
    }
    sqlite3_finalize(from);
    sqlite3_stmt* to = nullptr;
    if (sqlite3_prepare_v2(h, to8.constData(), -1, &to, nullptr) != SQLITE_OK)
        complete = false;
    {
        Transaction tx(db);
        for (const std::vector<sqlite3_value*>& row : rows) {
            for (size_t i = 0; to && i < row.size(); ++i)
                sqlite3_bind_value(to, int(i) + 1, row[i]);
            if (to && sqlite3_step(to) != SQLITE_DONE)
                complete = false; // this row is lost; the others still come
            sqlite3_reset(to);
            sqlite3_clear_bindings(to);
        }
        sqlite3_finalize(to);
        tx.commit();
    }
    for (const std::vector<sqlite3_value*>& row : rows)
        for (sqlite3_value* v : row)
            sqlite3_value_free(v);
    return complete;
}

} // namespace qz
