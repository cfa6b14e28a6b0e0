#pragma once
// The column types and the sort constraint the folders' table declarations
// (their *Schema.cpp) share, so that one kind of column is declared alike in
// every table.
#include <QString>

namespace qz::columntypes {

inline const QString kText16 = QStringLiteral("VARCHAR(16)"); // record ids and codes
inline const QString kNumber = QStringLiteral("NUMERIC");
inline const QString kFloat = QStringLiteral("FLOAT");
inline const QString kDate = QStringLiteral("DATE");
inline const QString kInteger = QStringLiteral("INTEGER");
inline const QString kBytes = QStringLiteral("BLOB");
inline const QString kLongText = QStringLiteral("TEXT");
// Text of at most `width` characters.
inline QString text(int width) { return QStringLiteral("VARCHAR(%1)").arg(width); }
// Text that lists sort on, in the GB order.
inline const QString kSorted = QStringLiteral("COLLATE GB");

} // namespace qz::columntypes
