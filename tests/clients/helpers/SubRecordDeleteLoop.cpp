// Adds a contact with two documents and a picture and deletes it again
// through its list window, over and over until it is killed, for the test
// that kills it at random moments.
#include "ClientSubRecordList.h"
#include "ClientSubRecords.h"
#include "QZAttachments.h"
#include "QZDataFiles.h"
#include "QZDatabase.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "QZUi.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

// Every question answered yes.
class YesSeam : public qz::ui::Seam {
public:
    // A box with only an OK button can't be answered Yes, so it gets Ok.
    int message(const qz::ui::Message& m) override { return m.buttons == qz::ui::OkOnly ? qz::ui::Ok : qz::ui::Yes; }
    // Modal dialogs are cancelled unseen, so none can hold up the loop.
    int execModal(QDialog&) override { return qz::ui::Cancel; }
};

} // namespace

// DATABASE
int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin; no display is
    // needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The one argument names the database. A wrong call exits with 2, a failed step later on with
    // 1.
    if (args.size() != 2)
        return 2;
    qz::declareSchemas();
    qz::Alias::setOverride(args.at(1));
    qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), args.at(1), qz::Database::OpenMode::Existing);
    YesSeam seam;
    qz::ui::setSeam(&seam);
    const qz::clients::SubRecordModule& m = qz::clients::ContactModule();
    const qz::AttachmentKind docs = m.documentKind(), pictures = m.pictureKind();
    const QString source = qz::files::privateTempFolder() + QStringLiteral("/source");
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(4096, 'x')) != 4096)
        return 1;
    f.close();
    qz::files::ensureFolder(qz::files::dataFileFolder());

    auto* list = TQZForm::Create<TSelectClientTruckForm>();
    // The same client as in the INSERT below, so that each new contact belongs to this list.
    list->ClientRecordId = QStringLiteral("R1");
    list->Rights.Add = list->Rights.Edit = list->Rights.Delete = true;
    list->show();
    std::fputs("ready\n", stdout);
    // Output to a pipe is buffered, so without the flush a waiting parent process might not see
    // the line.
    std::fflush(stdout);
    // Past any key an earlier run left behind.
    const qint64 last = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(m.keyColumn(), m.recordTable())).toString().mid(1).toLongLong();
    // Keys are "A" and twelve zero-padded digits, so the greatest text is also the greatest
    // number: A000000000007 gives 7 and the loop starts at 8. An empty table gives 0 and a start
    // at 1.
    for (qint64 n = last + 1;; ++n) {
        const QString stamp = QStringLiteral("%1").arg(n % 1000000000000LL, 12, 10, QLatin1Char('0'));
        const QString key = QStringLiteral("A") + stamp;
        // The files first: a row is never committed without its file.
        const QString ids[] = {docs.prefix + stamp, QStringLiteral("%1%2").arg(docs.prefix).arg(n + 500000000000LL, 12, 10, QLatin1Char('0')),
                               pictures.prefix + stamp};
        // Indexes 0 and 1 are documents, 2 is the picture. The offset keeps the two document ids
        // apart: for n = 8 their digits are 000000000008 and 500000000008.
        for (int i = 0; i < 3; ++i)
            if (!qz::putAttachmentFile(source, qz::attachmentPath(i < 2 ? docs : pictures, ids[i])))
                return 1;
        {
            // The contact and its three attachment rows are committed together, so a kill leaves
            // all four or none.
            qz::Transaction tx(db);
            db.exec(QStringLiteral("INSERT INTO %1 (%2, CLIENT_RECORD_ID, STATUS) VALUES (:K, 'R1', '未审核')").arg(m.recordTable(), m.keyColumn()),
                    {{QStringLiteral("K"), key}});
            for (int i = 0; i < 3; ++i) {
                const qz::AttachmentKind& k = i < 2 ? docs : pictures;
                db.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (:I, :O, 'a.jpg')").arg(k.table, k.idColumn(), k.ownerColumn, k.titleColumn()),
                        {{QStringLiteral("I"), ids[i]}, {QStringLiteral("O"), key}});
            }
            tx.commit();
        }
        // The row was added behind the list's back, so the list is read again and moved to it
        // before the delete.
        list->OpenRecords();
        if (!list->Query->locate(m.keyColumn(), {key}))
            return 1;
        list->button_deleteClick();
        // A contact that outlives its delete ends the run with 1, which the parent can tell from a
        // kill.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :K").arg(m.recordTable(), m.keyColumn()), {{QStringLiteral("K"), key}}).toInt() != 0)
            return 1;
    }
}
