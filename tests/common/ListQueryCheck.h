#pragma once
// A list query kept by hand beside its table's declaration, checked against
// the schema registry: a column left out of the list, or a name the
// statement cannot read, fails here rather than going unread in the list.
#include "QZDatabase.h"
#include "QZSchema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

namespace qz::test {

// `select` (the list's statement without conditions, over `fields`) reads
// `fields` in their order, and `fields` holds every column that `table`
// declares.
inline void ExpectListReadsItsTable(Database& db, const QString& table, const QStringList& fields, const QString& select)
{
    declareSchemas();
    QSqlQuery q = db.select(select + QStringLiteral(" WHERE 1 = 0"));
    QStringList read, listed;
    for (int i = 0; i < q.record().count(); ++i)
        read << q.record().fieldName(i).toUpper();
    for (const QString& f : fields)
        listed << f.toUpper();
    EXPECT_EQ(read, listed) << table.toStdString();
    const TableDef* declared = SchemaRegistry::instance().table(table);
    ASSERT_NE(declared, nullptr) << table.toStdString();
    QStringList missing;
    for (const ColumnDef& c : declared->columns)
        if (!fields.contains(c.name, Qt::CaseInsensitive))
            missing << c.name;
    EXPECT_EQ(missing, QStringList{}) << table.toStdString() << ": columns the list leaves out";
}

} // namespace qz::test
