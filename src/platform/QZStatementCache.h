#pragma once
// The connection's statements kept by their text: SQLite's prepared
// statements, and on a server the names the server keeps them under; and
// what reading and binding a statement's parameters share.
#include "QZDatabase.h"

#include <sqlite3.h>

#include <algorithm>

namespace qz {

// Enough for the statements of the open windows; the least recently used
// texts go when there are more.
constexpr size_t kMaxTexts = 256;
constexpr size_t kMaxIdlePerText = 4;

inline bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
// The value of parameter `name` (case-insensitive); null when none.
const QVariant* findParam(const Params& params, const QString& name);

struct Database::Statement::Entry {
    ParsedSql parsed;
    QByteArray text; // the positional form: ?1, ?2 for SQLite; $1, $2 (one for each place) for a server
    std::vector<sqlite3_stmt*> idle;
    int lent = 0;
    quint64 lastUse = 0;
    std::vector<Column> columns;
    std::vector<QByteArray> columnBytes; // name, declared type and origin of each, as the engine gave them

    // On a server: the statement prepared for this text, valid in the session
    // and schema generation it was prepared in.
    QByteArray serverName;
    quint64 serverSession = 0;
    qint64 serverGeneration = -1;
    std::vector<unsigned> serverTypes; // the places' types it was prepared with
    int serverUses = 0;
    bool literalOnly = false; // its values go in as literals (the server cannot type them apart)
};

struct Database::Cache {
    std::unordered_map<QString, std::unique_ptr<Statement::Entry>> entries;
    quint64 clock = 0;
    // Descriptions by upper-cased table name, valid for one schema version.
    std::unordered_map<QString, TableInfo> tables;
    qint64 schemaVersion = -1;
    // A server's: the session moves on with each connection (its prepared
    // statements go with it); names no text uses any more are let go with
    // the next statement outside a transaction.
    quint64 serverSession = 0;
    quint64 serverNames = 0;
    std::vector<QByteArray> serverStale;
    // The numbering lock's statement, prepared once a session.
    QByteArray lockName;
    quint64 lockSession = 0;

    static void finalizeIdle(Statement::Entry& e)
    {
        for (sqlite3_stmt* st : e.idle)
            sqlite3_finalize(st);
        e.idle.clear();
    }
    ~Cache()
    {
        for (auto& [text, e] : entries)
            finalizeIdle(*e);
    }
    void forgetServerName(Statement::Entry& e)
    {
        if (!e.serverName.isEmpty() && e.serverSession == serverSession)
            serverStale.push_back(e.serverName);
        e.serverName.clear();
    }
    // Drops the least recently used texts that are not lent out.
    void evict()
    {
        std::vector<std::pair<quint64, const QString*>> idle;
        for (const auto& [text, e] : entries)
            if (e->lent == 0)
                idle.emplace_back(e->lastUse, &text);
        std::sort(idle.begin(), idle.end());
        const size_t keep = kMaxTexts * 3 / 4;
        std::vector<QString> drop;
        for (size_t i = 0; i < idle.size() && entries.size() - drop.size() > keep; ++i)
            drop.push_back(*idle[i].second);
        for (const QString& text : drop) {
            auto it = entries.find(text);
            finalizeIdle(*it->second);
            forgetServerName(*it->second);
            entries.erase(it);
        }
    }
};

} // namespace qz
