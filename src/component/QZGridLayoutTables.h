#pragma once
// The grid-layout tables: the only table names a layout grid's statements
// may name.
#include <QString>
#include <QStringList>

namespace qz {

const QStringList& gridLayoutTables();
// The table's name as declared when it is one of the layout tables (the
// comparison ignores letter case, as SQL names do); empty otherwise.
QString checkedLayoutTable(const QString& name);

} // namespace qz
