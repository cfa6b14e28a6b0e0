// Adds quotations with two documents and a picture and deletes them again,
// as the quotation windows do, over and over until it is killed; for the test
// that kills it at random moments.
#include "QZDatabase.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZTableEdit.h"
#include "QZDataFiles.h"
#include "QuotationRecord.h"
#include "TQZQuery.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

// Twelve digits: the run, then the counter.
QString stamp(int run, int n) { return QStringLiteral("%1%2").arg(run, 2, 10, QLatin1Char('0')).arg(n, 10, 10, QLatin1Char('0')); }

} // namespace

// DATABASE RUN
int main(int argc, char** argv)
{
    // QApplication reads this variable while it is constructed, so it is set first; offscreen lets
    // the program run where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, then come the database and the run
    // number. Exit code 2 means wrong arguments, 1 a file that could not be written.
    if (args.size() != 3)
        return 2;
    const int run = args.at(2).toInt();
    const QString name = QString::fromLatin1(qz::kDatabaseName);
    qz::declareSchemas();
    qz::Alias::setOverride(args.at(1));
    qz::Database& db = qz::Database::open(name, args.at(1), qz::Database::OpenMode::Existing);
    qz::files::ensureFolder(qz::files::dataFileFolder());
    const QString source = qz::files::privateTempFolder() + QStringLiteral("/attachment");
    {
        // The inner block closes the file, and so flushes its bytes, before the loop uses it as
        // the source of each attachment.
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write("attached bytes") < 0)
            return 1;
    }

    using namespace qz::quotations;
    qz::UpdateSql update = qz::tableUpdateSql(kQuoteTable);
    TQZQuery quotes;
    quotes.setDatabaseName(name);
    quotes.setCachedUpdates(true);
    quotes.setUpdateObject(&update);
    quotes.SetTableName(kQuoteTable);
    // Runs while the quotation's row is still current, because the dependents are found by the id
    // read from that row.
    quotes.BeforeDelete = [&quotes](qz::DataSet& d) {
        DeleteQuotationDependents(nullptr, quotes.database(), d.fieldByName(QStringLiteral("CLIENT_QUOTE_ID"))->asString());
    };
    // Counts attachments across all rounds, three to a quotation: round 1 takes 1 to 3, round 2
    // takes 4 to 6, so no id repeats within a run.
    int k = 0;
    for (int n = 1;; ++n) {
        // The files first, then their rows: a file without a row is only a leftover.
        const QString quote = stamp(run, n);
        struct Attachment {
            const char *table, *kind, *prefix;
            QString id;
        } attachments[] = {{"QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE", "CEF", stamp(run, ++k)},
                           {"QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE", "CEF", stamp(run, ++k)},
                           {"QZ_CPQUOTE_MASTER_PICTURE_TABLE", "PICTURE", "CEP", stamp(run, ++k)}};
        // With run 7 the first id becomes CEF070000000001. The prefix goes on before the file is
        // stored, so file name and row id agree.
        for (Attachment& a : attachments) {
            a.id.prepend(QLatin1String(a.prefix));
            if (!qz::putAttachmentFile(source, qz::files::dataFileFolder() + QLatin1Char('/') + a.id))
                return 1;
        }
        {
            // The quotation and its three attachment rows are committed together; a kill before
            // the commit leaves none of them.
            qz::Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO QZ_CLIENT_ENDPRODUCT_TABLE (CLIENT_QUOTE_ID, CLIENT_RECORD_ID, ENDPRODUCT_NAME) "
                                   "VALUES (:Q, 'R1', '冰箱')"),
                    {{QStringLiteral("Q"), quote}});
            for (const Attachment& a : attachments)
                db.exec(QStringLiteral("INSERT INTO %1 (%2_RECORD_ID, CLIENT_QUOTE_ID, %2_TITLE_NAME, %2_ORDER) "
                                       "VALUES (:I, :Q, 'a.jpg', 1)")
                            .arg(QLatin1String(a.table), QLatin1String(a.kind)),
                        {{QStringLiteral("I"), a.id}, {QStringLiteral("Q"), quote}});
            tx.commit();
        }
        quotes.CloseData();
        quotes.setSql(QStringLiteral("SELECT * FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_QUOTE_ID = :Q"));
        quotes.params() = {{QStringLiteral("Q"), quote}};
        quotes.OpenData();
        quotes.NoDeleteConfirm = true;
        quotes.DeleteRecord();
        // Said once, after the first full round of adding and deleting. The flush matters because
        // output to a pipe is buffered, and a waiting parent would otherwise see nothing.
        if (n == 1) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
