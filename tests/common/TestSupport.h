#pragma once
// Test fixtures: a real SQLite database in a temporary folder and a scripted
// user-interface seam that records every message and answers from a script.
#include "QZDatabase.h"
#include "QZSchema.h"
#include "QZUi.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace qz::test {

// Records messages; answers them (and modal windows) from queues.
class ScriptedSeam : public ui::Seam {
public:
    ScriptedSeam();
    ~ScriptedSeam() override;

    std::vector<ui::Message> messages;
    std::deque<int> answers;                               // next message answers; default Yes/Ok
    std::deque<std::function<int(QDialog&)>> modalHandlers; // next modal windows; default: rejected
    std::vector<QString> modalTitles;
    std::deque<QString> files;                              // answers of file and folder choosers
    std::vector<QString> offeredSaves;                      // the names save dialogs started with
    std::vector<QString> filters;                           // of every file dialog, each checked (isQtFileFilter)

    int message(const ui::Message& m) override;
    int execModal(QDialog& dialog) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString existingFolder(QWidget*, const QString&, const QString&) override;

    QStringList texts() const;
    void clear() { messages.clear(); }
    // Runs an operation that must refuse (EAbort); the messages it showed.
    QStringList refused(const std::function<void()>& op);
    // Runs an operation that must open no modal window; the messages it showed.
    QStringList toldWithoutWindow(const std::function<void()>& op);
};

// Whether a file dialog's filter is in Qt's form: entries apart by ";;", each
// "label (patterns)" or bare patterns, the patterns apart by blanks, none
// holding another toolkit's separators ("|", ";") or a folder. Empty: none.
bool isQtFileFilter(const QString& filter);

// Whether the tests run on a server: QZ_TEST_DATABASE names one
// (postgresql://user@host:port/db); each TempDatabase then gets a schema of
// its own there, dropped after the test.
bool onServer();
// Skips a test that is about SQLite files by nature (snapshots, packing, ...).
#define QZ_SKIP_ON_SERVER(why)                                                                     \
    do {                                                                                           \
        if (::qz::test::onServer())                                                                \
            GTEST_SKIP() << "an SQLite file only: " << (why);                                      \
    } while (0)

// A database with the program's whole schema, opened under the program's
// connection name, in a folder removed after the test (on a server: in a
// fresh schema of the server database).
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    Database& db() { return *db_; }
    QString file() const { return file_; } // the file, or the server address
    QString folder() const { return dir_.path(); }
    // Where the desk keeps its files beside the database: the file's folder,
    // or on a server the folder set aside for them (never a path made from
    // the server's address).
    QString dataFolder() const { return dir_.filePath(QStringLiteral("data")); }
    // A second connection on the same file (another user or window).
    Database& second(const QString& name = QStringLiteral("SECOND"));

private:
    QTemporaryDir dir_;
    QString file_;
    QString schema_; // on a server
    Database* db_ = nullptr;
    QStringList extra_;
};

// A trigger `name` that refuses `event` ("INSERT", "UPDATE", "UPDATE OF COL",
// "DELETE") on `table` whenever `condition` (over NEW and OLD; empty: always)
// holds, written in each database's own trigger language.
void refuseWrites(Database& db, const QString& name, const QString& event, const QString& table,
                  const QString& condition = {});
// Drops that trigger again.
void allowWrites(Database& db, const QString& name, const QString& table);

// Every row of `table` as text, the rows sorted: equal texts, equal contents.
QString tableText(Database& db, const QString& table);

// Answers the program's folder chooser with `path` and OK.
std::function<int(QDialog&)> chooseFolder(const QString& path);

// Holds a desk inside its transaction while another desk acts: once the
// desk on `paused` has run, inside a transaction, a statement whose text
// contains `after` (its check), the next statement it runs first waits for
// `meanwhile`, the other desk's whole action, on the same thread. What that
// action would wait for (this desk's locks) it waits for only as long as its
// own connection's lock timeout; a refusal it raises is its own to catch.
// Once, for the life of the object.
class PauseInside {
public:
    PauseInside(Database& paused, QString after, std::function<void()> meanwhile);
    ~PauseInside();
    PauseInside(const PauseInside&) = delete;
    PauseInside& operator=(const PauseInside&) = delete;
    // Whether `meanwhile` ran while the desk was inside its transaction.
    bool reached() const { return reached_; }

private:
    bool armed_ = false, done_ = false, reached_ = false;
};

// A full disk for the life of the object: files of this process cannot grow
// past `bytes` (writes beyond fail instead of raising SIGXFSZ).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    qint64 savedCurrent_ = 0;
};

// The whole content of a file, empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes a file whole, making its folder; a failure fails the test.
void writeFile(const QString& path, const QByteArray& bytes);

// A table of the test's own, declared in the schema registry (so that checks of
// column names and widths know it) and, with a database, created in it. The
// declaration goes with the object.
class DeclaredTable {
public:
    explicit DeclaredTable(const TableDef& table, Database* db = nullptr);
    ~DeclaredTable();
    DeclaredTable(const DeclaredTable&) = delete;
    DeclaredTable& operator=(const DeclaredTable&) = delete;

private:
    QString name_;
};

} // namespace qz::test
