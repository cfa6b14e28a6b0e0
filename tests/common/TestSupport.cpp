/*
 * Stands in for the program's surroundings in a test: its user, its database, its disk and a
 * second desk. ScriptedSeam installs itself as the user-interface seam, logs what it is asked and
 * answers from queues that the test fills beforehand. TempDatabase points the program at a new
 * SQLite file or a new server schema, and the trigger helpers make writes to a table fail on
 * purpose. The seam, the statement hook, the aliases, the schema registry and the file size limit
 * are process-wide, so the objects that change them put them back or clear them when they are
 * destroyed.
 */
#include "TestSupport.h"

#include "QZSchema.h"
#include "QZSettings.h"
#include "TDirOpenForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace qz::test {

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // By default this signal ends the process; ignored, the write past the limit returns an error
    // that the program can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit l{};
    getrlimit(RLIMIT_FSIZE, &l);
    savedCurrent_ = qint64(l.rlim_cur);
    // Lowers the soft limit alone. The hard limit goes back as it was read, which lets the
    // destructor raise the soft one again without privileges.
    l.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &l);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit l{};
    getrlimit(RLIMIT_FSIZE, &l);
    l.rlim_cur = rlim_t(savedCurrent_);
    setrlimit(RLIMIT_FSIZE, &l);
}

PauseInside::PauseInside(Database& paused, QString after, std::function<void()> meanwhile)
{
    // The hook holds `this` and `paused` by reference, so `paused` must outlive this object, and
    // the destructor takes the hook away.
    Database::setStatementHook([this, &paused, after = std::move(after), meanwhile = std::move(meanwhile)](const QString& sql) {
        if (done_)
            return;
        if (!armed_) {
            // The matching statement only arms the hook and goes on; the pause comes at the next
            // statement the hook sees.
            armed_ = paused.transactionDepth() > 0 && sql.contains(after, Qt::CaseInsensitive);
            return;
        }
        // Set before `meanwhile` runs, because its own statements come through this same hook and
        // would otherwise start it again.
        done_ = true; // the other desk's statements pass
        // If the transaction has already ended by the next statement, `meanwhile` is not run at
        // all and reached() stays false.
        reached_ = paused.transactionDepth() > 0;
        if (!reached_)
            return;
        try {
            meanwhile();
        } catch (const std::exception& e) {
            // Raised into the paused desk's statement, it would end that desk's action too.
            ADD_FAILURE() << "the other desk's action raised: " << e.what();
        }
    });
}

PauseInside::~PauseInside() { Database::setStatementHook({}); }

ScriptedSeam::ScriptedSeam() { ui::setSeam(this); }

ScriptedSeam::~ScriptedSeam() { ui::setSeam(nullptr); }

int ScriptedSeam::message(const ui::Message& m)
{
    messages.push_back(m);
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no scripted answer left, a question gets Yes and a plain notice gets Ok.
    return m.buttons == ui::YesNo || m.buttons == ui::YesNoCancel ? ui::Yes : ui::Ok;
}

int ScriptedSeam::execModal(QDialog& dialog)
{
    modalTitles.push_back(dialog.windowTitle());
    if (modalHandlers.empty())
        return QDialog::Rejected;
    // Taken off the queue before it runs, so a window opened from inside the handler gets the next
    // handler and not this one again.
    auto handler = std::move(modalHandlers.front());
    modalHandlers.pop_front();
    return handler(dialog);
}

QString ScriptedSeam::openFileName(QWidget*, const QString&, const QString&, const QString& filter)
{
    // Open, save and folder choosers all log here and draw from the one `files` queue, so a test
    // queues its answers in the order the choosers appear. An empty queue answers like a cancelled
    // dialog.
    filters.push_back(filter);
    EXPECT_TRUE(isQtFileFilter(filter)) << "a file dialog's filter Qt cannot read: " << filter.toStdString();
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedSeam::saveFileName(QWidget* w, const QString& c, const QString& d, const QString& f)
{
    offeredSaves.push_back(d);
    return openFileName(w, c, d, f);
}

QString ScriptedSeam::existingFolder(QWidget* w, const QString& c, const QString& d) { return openFileName(w, c, d, {}); }

bool isQtFileFilter(const QString& filter)
{
    if (filter.isEmpty())
        return true;
    // A label followed by one closing group of patterns: "Pictures (*.png *.jpg)" yields "*.png
    // *.jpg". An entry with parentheses in any other arrangement is refused below.
    static const QRegularExpression labelled(QStringLiteral("^[^()]*\\(([^()]*)\\)$"));
    for (const QString& entry : filter.split(QStringLiteral(";;"))) {
        QString patterns = entry.trimmed();
        if (const QRegularExpressionMatch m = labelled.match(patterns); m.hasMatch())
            patterns = m.captured(1);
        else if (patterns.contains(QLatin1Char('(')) || patterns.contains(QLatin1Char(')')))
            return false;
        // "Text (*.txt;*.csv)" fails here: the split at ";;" leaves it whole, and its single
        // pattern holds a ";". A trailing ";;" fails too, as it leaves an entry without patterns.
        const QStringList list = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (list.isEmpty())
            return false;
        for (const QString& p : list)
            if (p.contains(QLatin1Char('|')) || p.contains(QLatin1Char(';')) || p.contains(QLatin1Char('/'))
                || !p.contains(QLatin1Char('*')))
                return false;
    }
    return true;
}

QStringList ScriptedSeam::texts() const
{
    QStringList t;
    for (const auto& m : messages)
        t.append(m.text);
    return t;
}

QStringList ScriptedSeam::refused(const std::function<void()>& op)
{
    clear();
    EXPECT_THROW(op(), EAbort);
    return texts();
}

QStringList ScriptedSeam::toldWithoutWindow(const std::function<void()>& op)
{
    clear();
    modalTitles.clear();
    op();
    // The title is read only when the check fails, thus never from an empty list.
    EXPECT_TRUE(modalTitles.empty()) << "a window opened: " << modalTitles.front().toStdString();
    return texts();
}

bool onServer() { return !qEnvironmentVariableIsEmpty("QZ_TEST_DATABASE"); }

QString tableText(Database& db, const QString& table)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT * FROM ") + table);
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    // Row order without ORDER BY is not fixed, so sorting makes texts comparable: rows (2, b) and
    // (1, a) of T give "T:1|a;2|b".
    rows.sort();
    return table + QLatin1Char(':') + rows.join(QLatin1Char(';'));
}

// SQLite takes the refusal in the trigger itself, while PostgreSQL needs a function, created
// before the trigger that names it. That function returns OLD for a delete, since NEW is null
// there and a null result would silently skip the row.
void refuseWrites(Database& db, const QString& name, const QString& event, const QString& table, const QString& condition)
{
    const QString when = condition.isEmpty() ? QStringLiteral("TRUE") : condition;
    if (!db.isServer()) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(name, event, table, condition.isEmpty() ? QStringLiteral("1") : condition));
        return;
    }
    // The condition goes into the function: a server's WHEN takes no subqueries.
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1_REFUSE() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF %2 THEN RAISE EXCEPTION 'refused'; END IF; "
                           "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
                .arg(name, when));
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1_REFUSE()").arg(name, event, table));
}

void allowWrites(Database& db, const QString& name, const QString& table)
{
    // PostgreSQL names a trigger together with its table. The function stays behind, and CREATE OR
    // REPLACE lets the same name be used again.
    db.exec(db.isServer() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table) : QStringLiteral("DROP TRIGGER %1").arg(name));
}

namespace {

// The tests' own connection to the server, for making and dropping schemas.
QSqlDatabase serverAdmin()
{
    const QString name = QStringLiteral("QZ_TEST_ADMIN");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    configureServerAddress(c, qEnvironmentVariable("QZ_TEST_DATABASE"));
    if (!c.open())
        ADD_FAILURE() << "cannot reach the test server: " << c.lastError().text().toStdString();
    QSqlQuery(c).exec(QStringLiteral("SET client_min_messages = warning"));
    return c;
}

void adminExec(const QString& sql)
{
    QSqlQuery q(serverAdmin());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

} // namespace

TempDatabase::TempDatabase()
{
    declareSchemas();
    if (onServer()) {
        static int count = 0;
        // The process id and a counter keep parallel test programs and successive databases apart:
        // the second one in process 4711 is qzt_4711_2.
        schema_ = QStringLiteral("qzt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
        adminExec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema_));
        adminExec(QStringLiteral("CREATE SCHEMA %1").arg(schema_));
        QString base = qEnvironmentVariable("QZ_TEST_DATABASE");
        // Puts the schema into the address, so every connection opened with `file_` works in it.
        // Joined with + because arg() would take %20 and %3D for placeholders.
        file_ = base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
            + QStringLiteral("options=-c%20search_path%3D") + schema_;
        // The desk's own files (attachments, backups) stay in the test's folder.
        Alias::setServerDataFolder(dir_.filePath(QStringLiteral("data")));
        QDir().mkpath(dir_.filePath(QStringLiteral("data")));
    } else {
        file_ = dir_.filePath(QStringLiteral("data/zuzazavezivurozized.db"));
    }
    Alias::setOverride(file_);
    db_ = &Database::open(QString::fromLatin1(kDatabaseName), file_);
}

TempDatabase::~TempDatabase()
{
    // Connections close before the schema is dropped, and before `dir_`, destroyed after this
    // body, removes the folder.
    for (const QString& n : extra_)
        Database::close(n);
    Database::close(QString::fromLatin1(kDatabaseName));
    Alias::setOverride({});
    Alias::setServerDataFolder({});
    if (!schema_.isEmpty())
        adminExec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema_));
}

Database& TempDatabase::second(const QString& name)
{
    extra_.append(name);
    return Database::open(name, file_);
}

DeclaredTable::DeclaredTable(const TableDef& table, Database* db) : name_(table.name)
{
    declareSchemas();
    SchemaRegistry::instance().addTable(table);
    if (db)
        db->exec(table.createSql());
}

DeclaredTable::~DeclaredTable() { SchemaRegistry::instance().removeTable(name_); }

std::function<int(QDialog&)> chooseFolder(const QString& path)
{
    // Copies `path`, as the handler runs later from the seam's queue. A dialog of another class
    // makes the cast throw.
    return [=](QDialog& d) {
        auto& form = dynamic_cast<TDirOpenForm&>(d);
        form.SetDirectory(path);
        QTest::mouseClick(form.button_ok, Qt::LeftButton);
        return d.result();
    };
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

} // namespace qz::test
