// Deletes all business data of a book once, as the old-data deletion does,
// for the test that kills it at random moments.
#include "QZDatabase.h"
#include "QZSchema.h"
#include "QZSettings.h"
#include "TDeleteDataForm.h"

#include <QCoreApplication>

#include <cstdio>

// DATABASE
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    qz::declareSchemas();
    qz::Alias::setOverride(args.at(1));
    qz::Database& db = qz::Database::open(QString::fromLatin1(qz::kDatabaseName), args.at(1), qz::Database::OpenMode::Existing);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    try {
        qz::shell::DeleteBusinessData(db, {});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
