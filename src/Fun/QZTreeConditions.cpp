/*
 * Builds the SQL fragments that limit a list to one branch of a code tree, and walks such trees
 * upward through PRIOR_ID. The condition functions differ in the column they name and share
 * subtreeCondition, which compares the first 3 * level characters of that column with the code.
 * The full-name functions share one upward walk, fullName, driven by a small description of each
 * table. Results come back through reference parameters. Helpers for the work date, a type letter
 * and a picture window stand beside them.
 */
#include "QZTreeConditions.h"

#include "QZClock.h"
#include "QZDialect.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZText.h"
#include "QZUi.h"
#include "TShowPictureForm.h"

#include <QDate>
#include <QSet>

#include <cmath>

namespace qz::tree {

// SQL's substr counts characters, so the level does too (not UTF-16 units).
int levelOfCode(const QString& code) { return int(std::lround(characterCount(code) / 3.0)); }

QString subtreeCondition(const QString& column, const QString& code, int level, const QString& alias)
{
    // The root restricts nothing, so callers must expect an empty text and must not put an AND in
    // front of it unseen.
    if (level == 0)
        return {};
    // A code no literal can hold selects nothing: an empty condition would
    // select everything, and an exception would leave the caller half done.
    if (hasControlCharacter(code) || hasLoneSurrogate(code)) {
        ShowPrompt(QStringLiteral("编号中有控制字符或无效的字符，不能用作查找条件"));
        return QStringLiteral(" 1 = 0");
    }
    const QString col = alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
    // For code 001002 at level 2 the first six characters are compared, so the node and all codes
    // below it match. Level and code have to agree: at level 1 a three-character prefix could not
    // equal the six-character code.
    return QLatin1Char(' ') + Dialect::substring(col, 1, 3 * level) + QStringLiteral(" = ") + Dialect::quoteText(code);
}

namespace {

// These names become part of the statement text, where an identifier cannot be a bound parameter,
// so they have to be constants of the program. The code looked up is bound as :CODE.
struct TreeTable {
    const char* table;
    const char* idColumn;
    const char* nameColumn;
};

constexpr TreeTable kTypes{"BOM_ENDPRODUCT_TYPE_TABLE", "ENDPRODUCT_TYPE_ID", "ENDPRODUCT_TYPE_NAME"};
constexpr TreeTable kRegions{"QZ_CLIENT_REGION_TABLE", "CLIENT_REGION_ID", "CLIENT_REGION_NAME"};
constexpr TreeTable kCompany{"SYS_COMPANY_TABLE", "COMPANY_ID", "COMPANY_NAME"};

// Walks up from `code`, prepending each name, until a node whose parent is
// the root. A chain that loops back on itself stops at the repeated node.
void fullName(const TreeTable& t, const QString& code, QString& name)
{
    const QString sql = QStringLiteral("SELECT PRIOR_ID, %1 FROM %2 WHERE %3 = :CODE")
                            .arg(QLatin1String(t.nameColumn), QLatin1String(t.table), QLatin1String(t.idColumn));
    QString path;
    bool found = false;
    QSet<QString> seen;
    QString current = code;
    while (!seen.contains(current)) {
        seen.insert(current);
        auto q = OpenSql(DbName(), sql, {{QStringLiteral("CODE"), current}});
        // A missing row further up ends the walk too; the names collected until then are still
        // handed back.
        if (q->isEmpty())
            break;
        found = true;
        // From 001002 with parent 001, the first pass takes the name of 001002 and the second puts
        // the name of 001 before it.
        path.prepend(q->field(1)->asString());
        const QString prior = q->field(0)->asString();
        if (prior == QLatin1String("G001"))
            break;
        current = prior;
    }
    if (found)
        name = path;
}

} // namespace

} // namespace qz::tree

using namespace qz::tree;

void TypeCondition(const QString& code, int level, const QString& alias, QString& condition)
{
    condition = subtreeCondition(QStringLiteral("ENDPRODUCT_TYPE_ID"), code, level, alias);
}

void RegionCondition(const QString& code, int level, const QString& alias, QString& condition)
{
    condition = subtreeCondition(QStringLiteral("CLIENT_REGION_ID"), code, level, alias);
}

void CompanyCondition(const QString& code, int level, const QString& alias, QString& condition)
{
    condition = subtreeCondition(QStringLiteral("COMPANY_ID"), code, level, alias);
}

void TypeConditionByCode(const QString& code, const QString& alias, QString& condition)
{
    // Six characters give level 2, nine give level 3.
    TypeCondition(code, levelOfCode(code), alias, condition);
}

void RegionConditionByCode(const QString& code, const QString& alias, QString& condition)
{
    RegionCondition(code, levelOfCode(code), alias, condition);
}

void TypeFullName(const QString& code, QString& name) { fullName(kTypes, code, name); }

void RegionFullName(const QString& code, QString& name) { fullName(kRegions, code, name); }

void CompanyFullName(const QString& code, QString& name) { fullName(kCompany, code, name); }

void CompanyPathName(const QString& code, QString& name) { CompanyFullName(code, name); }

void TypeTopAncestor(const QString& code, QString& topCode)
{
    // The result is emptied before the code is read, so the two arguments must be different
    // strings.
    topCode.clear();
    QString current = code;
    if (current == QLatin1String("G001"))
        return;
    QSet<QString> seen;
    for (;;) {
        const QString previous = current;
        seen.insert(previous);
        // From 001002 the walk reads parent 001, then G001; at that moment previous still holds
        // 001, which is the answer.
        current = SqlValue(DbName(), QStringLiteral("SELECT PRIOR_ID FROM BOM_ENDPRODUCT_TYPE_TABLE WHERE ENDPRODUCT_TYPE_ID = :CODE"),
                           {{QStringLiteral("CODE"), previous}});
        if (current == QLatin1String("G001")) {
            topCode = previous;
            return;
        }
        // Each of these ends leaves topCode empty. The seen set catches a longer loop, such as A
        // to B to A, which the comparison with the previous code alone would follow for ever.
        if (current == previous || current == QLatin1String("G002") || current.isEmpty() || seen.contains(current))
            return;
    }
}

void TypeLetter(const QString& typeName, QString& letter)
{
    if (typeName == QLatin1String("Integer") || typeName == QLatin1String("Float"))
        letter = QStringLiteral("N");
    else if (typeName == QLatin1String("Date"))
        letter = QStringLiteral("D");
    else
        letter = QStringLiteral("C");
}

void RefreshWorkDate() { gWorkDate = qz::currentDate().toString(Qt::ISODate); }

void ShowPicture(const QString& caption, const QString& fileName, const QString& titleName)
{
    TShowPictureForm viewer;
    // The window is a local object, so it exists just until the modal run returns; a picture that
    // fails to load ends the call before that run.
    viewer.setWindowTitle(caption);
    if (!viewer.LoadPicture(fileName, titleName)) {
        ShowPrompt(QStringLiteral("图片文件打开错误"));
        return;
    }
    ForceFocus(&viewer);
    qz::ui::execModal(viewer);
}

void EmptyFormHook() {}
