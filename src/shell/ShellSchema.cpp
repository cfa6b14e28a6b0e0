// Tables of the shell: users, their rights and the rights catalogue.
#include "QZSchema.h"

#include <QString>

namespace qz {

namespace {

TableDef& audit(TableDef& t)
{
    return t.col(QStringLiteral("CREATE_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("CREATE_DATE"), QStringLiteral("DATE"))
        .col(QStringLiteral("EDIT_NAME"), QStringLiteral("VARCHAR(20)"))
        .col(QStringLiteral("EDIT_DATE"), QStringLiteral("DATE"));
}

} // namespace

// Tables of this folder.
void declareShellSchema(SchemaRegistry& registry)
{
    // The rights catalogue: program groups and their programs. Its rows are
    // written by the enrolment.
    registry.addTable(TableDef(QStringLiteral("SYS_COMPOSE_TABLE"))
                          .col(QStringLiteral("COMPOSE_ID"), QStringLiteral("INTEGER"), QStringLiteral("NOT NULL"))
                          .col(QStringLiteral("COMPOSE_NAME"), QStringLiteral("VARCHAR(40)"), QStringLiteral("COLLATE GB"))
                          .key({QStringLiteral("COMPOSE_ID")})
                          .index({QStringLiteral("COMPOSE_NAME")}));

    TableDef programs(QStringLiteral("SYS_PROGRAM_TABLE"));
    programs.col(QStringLiteral("COMPOSE_ID"), QStringLiteral("INTEGER"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PROGRAM_ID"), QStringLiteral("INTEGER"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PROGRAM_NAME"), QStringLiteral("VARCHAR(40)"), QStringLiteral("COLLATE GB"));
    for (const char* right : {"ADD_RIGHT", "EDIT_RIGHT", "BROWSE_RIGHT", "PRINT_RIGHT", "VERIFY_RIGHT", "CURRENCY_RIGHT"})
        programs.col(QString::fromLatin1(right), QStringLiteral("VARCHAR(2)"));
    programs.key({QStringLiteral("COMPOSE_ID"), QStringLiteral("PROGRAM_ID")}).index({QStringLiteral("PROGRAM_NAME")});
    registry.addTable(std::move(programs));

    // One row per user and program; a missing row grants nothing.
    TableDef rights(QStringLiteral("SYS_RIGHT_TABLE"));
    rights.col(QStringLiteral("USE_ID"), QStringLiteral("VARCHAR(6)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("COMPOSE_ID"), QStringLiteral("INTEGER"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("PROGRAM_ID"), QStringLiteral("INTEGER"), QStringLiteral("NOT NULL"));
    for (const char* right :
         {"ADD_RIGHT", "EDIT_RIGHT", "DElETE_RIGHT", "BROWSE_RIGHT", "PRINT_RIGHT", "VERIFY_RIGHT", "CURRENCY_RIGHT"})
        rights.col(QString::fromLatin1(right), QStringLiteral("VARCHAR(2)"));
    rights.key({QStringLiteral("USE_ID"), QStringLiteral("COMPOSE_ID"), QStringLiteral("PROGRAM_ID")});
    registry.addTable(std::move(rights));

    // Users; the password column holds a salted hash.
    TableDef users(QStringLiteral("SYS_USER_TABLE"));
    users.col(QStringLiteral("USE_ID"), QStringLiteral("VARCHAR(6)"), QStringLiteral("NOT NULL"))
        .col(QStringLiteral("USE_NAME"), QStringLiteral("VARCHAR(20)"), QStringLiteral("COLLATE GB"))
        .col(QStringLiteral("USE_PASSWORD"), QStringLiteral("VARCHAR(128)"))
        .col(QStringLiteral("SYS_USER"), QStringLiteral("VARCHAR(2)"))
        .col(QStringLiteral("STOP_RIGHT"), QStringLiteral("VARCHAR(4)"))
        .col(QStringLiteral("NOTE"), QStringLiteral("VARCHAR(30)"));
    audit(users).key({QStringLiteral("USE_ID")}).unique({QStringLiteral("USE_NAME")});
    registry.addTable(std::move(users));
}

} // namespace qz
