#pragma once
// The project's rights catalogue: the program groups and their programs, one
// row for every program name a window looks up, and the right kinds each
// offers. The enrolment writes it and grants the administrator all of it.
#include <QString>
#include <QStringList>

#include <vector>

namespace qz {
class Database;
}

struct CatalogueProgram {
    QString name;
    // Offered kinds in the catalogue's column order: add, edit, browse,
    // print, verify, currency ("是"/"否").
    QStringList offered;
};
struct CatalogueGroup {
    QString name;
    std::vector<CatalogueProgram> programs; // numbered from 1 in this order
};

const std::vector<CatalogueGroup>& RightsCatalogue(); // groups numbered from 1 in this order
// Writes the catalogue rows (replacing rows of the same numbers).
void WriteRightsCatalogue(qz::Database& db);
