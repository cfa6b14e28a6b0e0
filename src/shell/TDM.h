#pragma once
// The data module: the one holder of the program's database connection. At
// creation it decides whether the alias's database may be used at all; the
// connection itself closes with the application object.
#include "QZDatabase.h"

#include <QObject>
#include <QString>

// Set by the data module when start-up must end: no alias, or a database that
// is missing (other than the default of a first run), unreadable or not this
// program's. False before the data module is created.
extern bool gAliasMissing;

class TDM : public QObject {
    Q_OBJECT
public:
    // Runs DataModuleCreate.
    explicit TDM(QObject* owner = nullptr);
    ~TDM() override;

    // The connection's settings: the alias and the name every query uses.
    const QString AliasName = QString::fromLatin1(qz::kAliasName);
    const QString DatabaseName = QString::fromLatin1(qz::kDatabaseName);

    // Checks the alias and its file, shows the refusal (ShowPrompt) and sets
    // gAliasMissing when the database must not be used.
    void DataModuleCreate();
    // Connects the program's database (the main window's creation). Throws
    // EDBEngineError when it cannot be used.
    qz::Database& ConnectMainDatabase();
    bool Connected() const;

    // The refusal text for a database file, empty when it may be used.
    static QString RefusalFor(const QString& file);
    // The text shown when the alias itself is missing.
    static QString AliasMissingText();
    // The refusal shown at the last DataModuleCreate, empty when none.
    const QString& Refusal() const { return refusal_; }

private:
    QString refusal_;
};

// The program's one data module (created by the entry).
extern TDM* DM;
