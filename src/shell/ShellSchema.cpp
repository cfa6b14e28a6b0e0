// Tables of the shell: users, their rights and the rights catalogue.
#include "QZSchema.h"
#include "QZColumnTypes.h"

#include <QString>

namespace qz {

namespace {

// Declares the tables for users, their rights and the catalogue of program groups and programs.
// declareShellSchema builds each TableDef, columns first and then keys and indexes, and hands it
// to the registry. This helper appends the four columns for who created and edited a row and when,
// and returns the same definition so that the caller can go on chaining.
TableDef& audit(TableDef& t)
{
    return t.col(QStringLiteral("CREATE_NAME"), columntypes::text(20))
        .col(QStringLiteral("CREATE_DATE"), columntypes::kDate)
        .col(QStringLiteral("EDIT_NAME"), columntypes::text(20))
        .col(QStringLiteral("EDIT_DATE"), columntypes::kDate);
}

} // namespace

// Tables of this folder.
void declareShellSchema(SchemaRegistry& registry)
{
    // The rights catalogue: program groups and their programs. Its rows are
    // written by the enrolment.
    registry.addTable(TableDef(QStringLiteral("SYS_COMPOSE_TABLE"))
                          .col(QStringLiteral("COMPOSE_ID"), columntypes::kInteger, QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("COMPOSE_NAME"), columntypes::text(40), columntypes::kSorted)
                          .key({QStringLiteral("COMPOSE_ID")})
                          .index({QStringLiteral("COMPOSE_NAME")}));

    // Kept in a variable, unlike the table above, because the loop adds columns between the
    // chained calls. Enrolment reads only the two numbers from this table and writes the granted
    // rights to SYS_RIGHT_TABLE itself.
    TableDef programs(QStringLiteral("SYS_PROGRAM_TABLE"));
    programs.col(QStringLiteral("COMPOSE_ID"), columntypes::kInteger, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PROGRAM_ID"), columntypes::kInteger, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PROGRAM_NAME"), columntypes::text(40), columntypes::kSorted);
    for (const char* right : {"ADD_RIGHT", "EDIT_RIGHT", "BROWSE_RIGHT", "PRINT_RIGHT", "VERIFY_RIGHT", "CURRENCY_RIGHT"})
        programs.col(QString::fromLatin1(right), columntypes::text(2));
    // A program number is unique only within its group: (1, 1) and (2, 1) are two different
    // programs.
    programs.key({QStringLiteral("COMPOSE_ID"), QStringLiteral("PROGRAM_ID")}).index({QStringLiteral("PROGRAM_NAME")});
    // The definition is moved into the registry, so nothing may be added to it after this line.
    registry.addTable(std::move(programs));

    // One row per user and program; a missing row grants nothing.
    TableDef rights(QStringLiteral("SYS_RIGHT_TABLE"));
    // USE_ID has the same type and width as in SYS_USER_TABLE, since the rows are matched by it.
    rights.col(QStringLiteral("USE_ID"), columntypes::text(6), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("COMPOSE_ID"), columntypes::kInteger, QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PROGRAM_ID"), columntypes::kInteger, QStringLiteral("NOT NULL"));
    // EnrolAdministrator names these seven columns in its INSERT; a change here has to be made
    // there as well.
    for (const char* right :
         {"ADD_RIGHT", "EDIT_RIGHT", "DElETE_RIGHT", "BROWSE_RIGHT", "PRINT_RIGHT", "VERIFY_RIGHT", "CURRENCY_RIGHT"})
        rights.col(QString::fromLatin1(right), columntypes::text(2));
    rights.key({QStringLiteral("USE_ID"), QStringLiteral("COMPOSE_ID"), QStringLiteral("PROGRAM_ID")});
    registry.addTable(std::move(rights));

    // Users; the password column holds a salted hash.
    TableDef users(QStringLiteral("SYS_USER_TABLE"));
    users.col(QStringLiteral("USE_ID"), columntypes::text(6), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("USE_NAME"), columntypes::text(20), columntypes::kSorted)
        .col(QStringLiteral("USE_PASSWORD"), columntypes::text(128))
        .col(QStringLiteral("SYS_USER"), columntypes::text(2))
        .col(QStringLiteral("STOP_RIGHT"), columntypes::text(4))
        .col(QStringLiteral("NOTE"), columntypes::text(30));
    // Unique names mean that a typed name fits at most one user in FindLogonUser.
    audit(users).key({QStringLiteral("USE_ID")}).unique({QStringLiteral("USE_NAME")});
    registry.addTable(std::move(users));
}

} // namespace qz
