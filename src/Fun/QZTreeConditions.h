#pragma once
// Code-tree conditions and small look-ups shared by list, editor and
// statistics windows. Codes have three characters per level below "G001".
#include <QString>

// The subtree condition of a node at `level` (0 = root: empty). It starts with
// a blank and carries no AND; the code goes in as a quoted literal.
void TypeCondition(const QString& code, int level, const QString& alias, QString& condition);
void RegionCondition(const QString& code, int level, const QString& alias, QString& condition);
void CompanyCondition(const QString& code, int level, const QString& alias, QString& condition);
// The same, with the level taken from the code's length.
void TypeConditionByCode(const QString& code, const QString& alias, QString& condition);
void RegionConditionByCode(const QString& code, const QString& alias, QString& condition);

// Full path names: the names from the first level down, without separator.
// A code without a row leaves `name` untouched.
void TypeFullName(const QString& code, QString& name);
void RegionFullName(const QString& code, QString& name);
void CompanyFullName(const QString& code, QString& name);
void CompanyPathName(const QString& code, QString& name);

// The level-1 product type above `code`; empty for the root or a broken chain.
void TypeTopAncestor(const QString& code, QString& topCode);

// "String" -> "C", "Integer"/"Float" -> "N", "Date" -> "D", else "C".
void TypeLetter(const QString& typeName, QString& letter);

// gWorkDate := today as "YYYY-MM-DD".
void RefreshWorkDate();

// Shows a picture file; the format comes from the extension of `titleName`.
void ShowPicture(const QString& caption, const QString& fileName, const QString& titleName);

void EmptyFormHook();

namespace qz::tree {

// The level of a code: its length in characters divided by three, rounded.
int levelOfCode(const QString& code);
// The condition on `column` (qualified by `alias` when given). A code with a
// control character or half a surrogate pair is refused with a message and
// gives " 1 = 0", which selects no row.
QString subtreeCondition(const QString& column, const QString& code, int level, const QString& alias);

} // namespace qz::tree
