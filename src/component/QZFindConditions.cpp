/*
 * Turns a search field's description, a relation and a typed or picked value into an SQL condition
 * fragment, or into a message with the input to focus. The find type code steers everything:
 * rulesFor derives the editor's behaviour from it, columnOf the column, and buildCondition the
 * checks and the shape of the fragment. The builders throw Refusal from any depth, and
 * buildCondition catches it, so its callers get a result instead of that exception. Literals
 * depend on the field's type letter, with C for text, D for dates and other letters treated as
 * numbers.
 */
#include "QZFindConditions.h"

#include "QZDialect.h"
#include "QZErrors.h"
#include "QZText.h"

#include <QDate>
#include <QStringList>
#include <QRegularExpression>

// Each pair is the SQL relation and its caption. A relation added here must also be in
// buildCondition's operator list, or it is refused there.
TFindConnectTypeNameArray DefaultFindRelations()
{
    return {{QStringLiteral("Like"), QStringLiteral("相似")},
            {QStringLiteral("="), QStringLiteral("等于")},
            {QStringLiteral("<>"), QStringLiteral("不等于")},
            {QStringLiteral("<="), QStringLiteral("小于等于")},
            {QStringLiteral(">="), QStringLiteral("大于等于")}};
}

namespace qz::find {

namespace {

const QString kNeedValue = QStringLiteral("必须有一个查找的值");
const QString kNeedYear = QStringLiteral("必须有一个查找的年份");
const QString kBadYear = QStringLiteral("错误的年份,正确的年份如2000年是:“2000”");
const QString kNeedMonth = QStringLiteral("必须有一个查找的月份");
const QString kBadMonth = QStringLiteral("错误的月份,正确的月份如8月是:“08”");
const QString kNeedDate = QStringLiteral("必须有一个查找的日期");
const QString kBadDate = QStringLiteral("错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”");
const QString kMustPick = QStringLiteral("必须从弹出的窗口里选择一个值");
const QString kPickChanged = QStringLiteral("选择出来的值不能改变");
const QString kControl = QStringLiteral("查找的值不能含有控制字符(如空字符、制表符或换行)");
const QString kTooLong = QStringLiteral("查找的值太长,最多%1个字符(一个汉字算两个)");
const QString kLoneSurrogate = QStringLiteral("查找的值含有无效的字符(不成对的代理字符)");

// Find texts of columns without a declared width (memos, dates, numbers,
// expressions) stay this short; SQLite refuses LIKE patterns of 50,000 bytes.
constexpr int kUndeclaredWidth = 255;

// A refusal carried out of the fragment builders.
struct Refusal {
    QString message;
};

bool isLike(const QString& op) { return op.trimmed().compare(QLatin1String("Like"), Qt::CaseInsensitive) == 0; }

bool isDigits(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return !s.isEmpty();
}

QString number(const QString& text)
{
    // The quoting helper's own error is replaced by the search's message for numbers.
    try {
        return Dialect::quoteNumber(text);
    } catch (const EConvertError&) {
        throw Refusal{numberMessage()};
    }
}

// A date typed as exactly yyyy-mm-dd.
QDate strictDate(const QString& text)
{
    // The length test keeps short forms out: "2000-8-8" has 8 characters and is refused,
    // "2000-08-08" has 10.
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// Why a typed date is refused: the day it names does not exist, or the form.
QString refusedDate(const QString& text)
{
    const QString t = text.trimmed();
    // "2001-02-30" has the right form, so the message names the missing day. "2001/02/30" has the
    // wrong separators and "2001-13-01" a month beyond 12, so both get the message about the form.
    const bool rightForm = t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-');
    const QString missing = rightForm ? missingDayMessage(t) : QString();
    return missing.isEmpty() ? kBadDate : missing;
}

QString dateLiteral(const QString& text)
{
    const QDate d = strictDate(text.trimmed());
    if (!d.isValid())
        throw Refusal{refusedDate(text)};
    return Dialect::dateLiteral(d);
}

// The value as a literal of the field's kind.
QString literal(const QString& letter, const QString& v)
{
    if (letter == QLatin1String("C"))
        return Dialect::quoteText(v);
    if (letter == QLatin1String("D"))
        return dateLiteral(v); // dates are stored as ISO text
    return number(v);
}

// col LIKE '%v%' / col op literal.
QString standard(const QString& column, const QString& op, const QString& letter, const QString& v)
{
    if (isLike(op))
        return column + QStringLiteral(" LIKE ") + Dialect::likeContains(v);
    // The relation goes into the statement as text, so it must already have passed
    // buildCondition's operator list.
    return column + QLatin1Char(' ') + op.trimmed() + QLatin1Char(' ') + literal(letter.toUpper(), v);
}

QString dayNumberOf(const QString& column)
{
    // Folds a date into one number that sorts like the date: 2000-08-08 becomes 20000808. Only
    // year, month and day enter it, so a time of day in the column does not affect the comparison.
    return QStringLiteral("(10000 * %1 + 100 * %2 + %3)").arg(Dialect::year(column), Dialect::month(column), Dialect::day(column));
}

QString monthNumberOf(const QString& column)
{
    // The same folding without the day: August 2000 becomes 200008.
    return QStringLiteral("(100 * %1 + %2)").arg(Dialect::year(column), Dialect::month(column));
}

QString dayNumber(const QString& text)
{
    const QDate d = strictDate(text.trimmed());
    if (!d.isValid())
        throw Refusal{refusedDate(text)};
    // Must use the same weights as dayNumberOf, since the two numbers are compared with each
    // other.
    return QString::number(d.year() * 10000 + d.month() * 100 + d.day());
}

// A picked ID compared as a number or a column: a number is written by the
// program, a column of the table beside `column` goes in as it is, anything
// else is refused.
QString pickedOperand(const QString& id, const QString& column)
{
    if (Dialect::isNumber(id))
        return number(id);
    // Text that is not even shaped like a name gets the message about numbers; a well-formed name
    // that is no column gets the one that quotes it.
    if (!Dialect::isIdentifier(id.trimmed(), true))
        throw Refusal{numberMessage()};
    if (!Dialect::isColumn(id, column))
        throw Refusal{columnMessage(id)};
    return id.trimmed();
}

} // namespace

QString trimBlanks(const QString& text)
{
    // Tabs and line breaks count as spaces in Qt but are control characters, so they stay in the
    // text and textRefusal can report them. Ordinary and full-width blanks go.
    auto blank = [](QChar c) { return c.isSpace() && c.category() != QChar::Other_Control; };
    qsizetype from = 0, to = text.size();
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

namespace {

QString qualified(const QString& alias, const QString& column)
{
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

} // namespace

QString numberMessage() { return QStringLiteral("查找的值必须是一个数字"); }

QString columnMessage(const QString& name) { return QStringLiteral("“%1”不是数据表中的字段").arg(name.trimmed()); }

// An empty result means the text is accepted. A width of 0 skips only the length check. Length is
// counted in GB bytes, so a column of width 10 takes ten Latin letters or five Chinese characters.
QString textRefusal(const QString& text, int width)
{
    // Typed or pasted controls are refused, never dropped; a text wider than
    // its column can never match and would only make a long pattern.
    if (hasControlCharacter(text))
        return kControl;
    if (hasLoneSurrogate(text))
        return kLoneSurrogate; // replaced, it would find what was not typed
    if (width > 0 && gbByteLength(text) > width)
        return kTooLong.arg(width);
    return {};
}

int findTextWidth(const TFieldsData& field)
{
    // A DS value is compared with the subquery's column, not the field's own, so that column sets
    // the limit.
    const bool sub = field.FindType.compare(QLatin1String("DS"), Qt::CaseInsensitive) == 0;
    const int width = sub ? Dialect::textWidth(field.SubWhereField, field.SubTable) : Dialect::textWidth(columnOf(field));
    return width > 0 ? width : kUndeclaredWidth;
}

// The codes are compared as written, so findType and letter must come in upper case, as
// buildCondition passes them. An unknown code keeps the defaults of TypeRules. `simple` makes a
// difference for BT only.
TypeRules rulesFor(const QString& findType, const QString& letter, bool simple)
{
    TypeRules r;
    const QString& t = findType;
    // Number fields take only numbers and lose the Like relation.
    auto textLike = [&] {
        if (letter == QLatin1String("N")) {
            r.numbersOnly = true;
            r.allowLike = false;
        }
    };
    if (t == QLatin1String("T") || t == QLatin1String("LS") || t == QLatin1String("LT")) {
        r.editor = Editor::Text;
        textLike();
    } else if (t == QLatin1String("DT") || t == QLatin1String("LDT")) {
        r.editor = Editor::Button;
        r.popup = true;
        textLike();
        // Comes after textLike() to undo part of it: the editor is not limited to numbers, while
        // Like stays off for a number field.
        r.numbersOnly = false;
    } else if (t == QLatin1String("Y")) {
        r.editor = Editor::YearMonth;
        r.allowLike = false;
    } else if (t == QLatin1String("D") || t == QLatin1String("DLS")) {
        r.editor = Editor::Button;
        r.allowLike = false;
        r.datePicker = true;
    } else if (t == QLatin1String("DS") || t == QLatin1String("DSF")) {
        r.editor = Editor::Button;
        r.popup = true;
    } else if (t == QLatin1String("ES") || t == QLatin1String("ELS")) {
        r.editor = Editor::Button;
        r.popup = true;
        r.allowLike = false;
        r.color = ValueColor::Red;
        // The picked id is what gets compared, not the text shown, so buildCondition does not hold
        // that text to a column width.
        r.comparesId = true;
    } else if (t == QLatin1String("ESB")) {
        r.editor = Editor::Button;
        r.popup = true;
        r.allowLike = false;
        r.readOnly = true;
        r.color = ValueColor::Blue;
        r.comparesId = true;
    } else if (t == QLatin1String("BS") || t == QLatin1String("LBS")) {
        r.editor = Editor::Button;
        r.popup = true;
        r.comparesId = true;
        r.fixedEquals = true;
        r.readOnly = true;
        r.color = ValueColor::Blue;
    } else if (t == QLatin1String("BF")) {
        r.editor = Editor::Button;
        r.popup = true;
        r.presetEquals = true;
        r.readOnly = true;
        r.color = ValueColor::Blue;
    } else if (t == QLatin1String("BT")) {
        r.editor = Editor::Button;
        r.popup = true;
        r.fixedEquals = !simple;
    } else if (t == QLatin1String("B") || t == QLatin1String("BLS")) {
        r.editor = Editor::List;
        r.allowLike = false;
        r.splitValues = true;
    } else if (t == QLatin1String("S")) {
        r.editor = Editor::List;
        r.selectSql = true;
    }
    return r;
}

QString columnOf(const TFieldsData& field)
{
    const QString t = field.FindType.toUpper();
    // These types keep the compared column in FindValues; the others have it in FieldName.
    const bool fromValues = t == QLatin1String("DS") || t == QLatin1String("ES") || t == QLatin1String("ESB") || t == QLatin1String("ELS");
    return qualified(field.TableAlias, fromValues ? field.FindValues : field.FieldName);
}

// Checks the relation first, then the value, then builds the fragment for the find type. The first
// failed check ends the call with its message and focus, and the fragment is then empty. A filled
// fragment therefore comes with an empty message.
Built buildCondition(const TFieldsData& field, const FindValue& v, bool simple)
{
    Built b;
    const QString t = field.FindType.toUpper();
    const QString letter = field.TypeLetter.toUpper();
    const QString op = v.op.trimmed();
    const QString col = columnOf(field);
    auto refuse = [&](const QString& message, Focus focus) {
        b.message = message;
        b.focus = focus;
        return b;
    };

    // The relation becomes part of the statement, so nothing outside this list gets through. The
    // comparison ignores case, so "Like" from the default relations matches "LIKE".
    static const QStringList operators{QStringLiteral("LIKE"), QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                       QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    if (!operators.contains(op.toUpper()))
        return refuse(QStringLiteral("必须有一个查找关系"), Focus::None);

    // Value checks.
    if (t == QLatin1String("Y")) {
        // Y reads its year and month from their own inputs, so an empty value is no fault for this
        // type.
        if (v.year.isEmpty())
            return refuse(kNeedYear, Focus::Year);
        if (v.year.size() != 4 || !isDigits(v.year))
            return refuse(kBadYear, Focus::Year);
        if (v.month.isEmpty())
            return refuse(kNeedMonth, Focus::Month);
        if (v.month.size() != 2 || !isDigits(v.month))
            return refuse(kBadMonth, Focus::Month);
    } else if (v.value.isEmpty()) {
        return refuse(kNeedValue, Focus::Value);
    }
    // Types that compare an id pass width 0: their shown text is still checked for bad characters
    // but may be longer than the column.
    if (const QString m = textRefusal(v.value, rulesFor(t, letter, simple).comparesId ? 0 : findTextWidth(field)); !m.isEmpty())
        return refuse(m, Focus::Value);
    if (t == QLatin1String("D") || t == QLatin1String("DLS")) {
        // A value of blanks gets past the empty check above, so it is caught here and reported as
        // missing instead of malformed.
        if (v.value.trimmed().isEmpty())
            return refuse(kNeedDate, Focus::Value);
        if (!strictDate(v.value.trimmed()).isValid())
            return refuse(refusedDate(v.value), Focus::Value);
    }
    if (t == QLatin1String("ES") || t == QLatin1String("ESB") || t == QLatin1String("ELS")) {
        if (v.id.isEmpty())
            return refuse(kMustPick, Focus::Value);
        // The id belongs to the text that was picked. If the text was edited afterwards, the
        // search would run on an id that no longer matches what is shown.
        if (v.value != v.pickedValue)
            return refuse(kPickChanged, Focus::Value);
    }
    // These take their whole condition from the picker; without a pick there is none.
    if ((t == QLatin1String("BS") || t == QLatin1String("LBS") || t == QLatin1String("BF")) && v.id.isEmpty())
        return refuse(kMustPick, Focus::Value);

    try {
        // The closing bracket has no partner in this fragment; the field's column text has to open
        // it, as with a subquery that ends in its WHERE column.
        if (t == QLatin1String("LS") || t == QLatin1String("LDT") || t == QLatin1String("BLS")) {
            b.fragment = standard(col, op, letter, v.value) + QLatin1Char(')');
        } else if (t == QLatin1String("Y")) {
            // Year 2000 and month 08 give 200008, the form monthNumberOf computes from the column.
            const int n = v.year.toInt() * 100 + v.month.toInt();
            b.fragment = monthNumberOf(col) + QLatin1Char(' ') + op + QLatin1Char(' ') + QString::number(n);
        } else if (t == QLatin1String("D")) {
            // A date column is compared by day number. In the full search a column of another type
            // is compared as text with the ISO form of the date, whose order is that of the
            // calendar.
            if (letter == QLatin1String("D") || simple)
                b.fragment = dayNumberOf(col) + QLatin1Char(' ') + op + QLatin1Char(' ') + dayNumber(v.value);
            else
                b.fragment = standard(col, op, QStringLiteral("C"), strictDate(v.value.trimmed()).toString(QStringLiteral("yyyy-MM-dd")));
        } else if (t == QLatin1String("DLS")) {
            // FieldName supplies the text up to the comparison, including the bracket closed here,
            // and FindValues the date column that is compared.
            b.fragment = col + QLatin1Char(' ') + dayNumberOf(field.FindValues) + QLatin1Char(' ') + op + QLatin1Char(' ')
                + dayNumber(v.value) + QLatin1Char(')');
        } else if (t == QLatin1String("DS")) {
            QString cmp;
            if (isLike(op))
                cmp = field.SubWhereField + QStringLiteral(" LIKE ") + Dialect::likeContains(v.value);
            else
                cmp = field.SubWhereField + QLatin1Char(' ') + op + QLatin1Char(' ')
                    + (letter == QLatin1String("C") || letter == QLatin1String("D") ? Dialect::quoteText(v.value) : number(v.value));
            // A row matches when its column is among the SubSelectField values of the SubTable
            // rows that meet the comparison.
            b.fragment = col + QStringLiteral(" IN (SELECT ") + field.SubSelectField + QStringLiteral(" FROM ") + field.SubTable
                + QStringLiteral(" WHERE ") + cmp + QLatin1Char(')');
        } else if (t == QLatin1String("ES") || t == QLatin1String("ESB") || t == QLatin1String("ELS")) {
            if (isLike(op))
                b.fragment = col + QStringLiteral(" LIKE ") + Dialect::likeStarts(v.id);
            else
                b.fragment = col + QLatin1Char(' ') + op + QLatin1Char(' ')
                    + (letter == QLatin1String("C") ? Dialect::quoteText(v.id) : pickedOperand(v.id, col));
            if (t == QLatin1String("ELS"))
                b.fragment += QLatin1Char(')');
        } else if (t == QLatin1String("BS")) {
            // The picked id is the complete condition; column, relation and shown value do not
            // enter it.
            b.fragment = v.id;
        } else if (t == QLatin1String("LBS")) {
            // Here the id continues the text begun in FieldName, and the bracket opened there is
            // closed. No table alias is put in front.
            b.fragment = field.FieldName + v.id + QLatin1Char(')');
        } else if (t == QLatin1String("BT")) {
            // The relation is not used: the fragment is a "contains" match whatever was chosen.
            b.fragment = col + QStringLiteral(" LIKE ") + Dialect::likeContains(v.value);
        } else if (t == QLatin1String("BF")) {
            QString id = v.id;
            QString useOp = op;
            // An "@" ends the usable part of the id and forces "=", which forceEquals reports to
            // the caller. A "*" marks where the comparison goes. With column C of letter N, value
            // 5 and id "X=1 AND (* OR Y=2)@", the result is "X=1 AND (C = 5 OR Y=2)".
            const int at = id.indexOf(QLatin1Char('@'));
            if (at >= 0) {
                id = id.left(at);
                useOp = QStringLiteral("=");
                b.forceEquals = true;
            }
            // Built even when the id has no "*" and is used alone, so a value that does not fit
            // the field's type is refused in that case too.
            const QString cmp = standard(col, useOp, letter, v.value);
            const int star = id.indexOf(QLatin1Char('*'));
            b.fragment = star >= 0 ? id.left(star) + cmp + QLatin1Char(' ') + id.mid(star + 1).trimmed() : id;
        } else {
            // T, LT, DSF, DT, B, S and anything unknown: the standard comparison.
            b.fragment = standard(col, op, letter, v.value);
        }
    } catch (const Refusal& r) {
        // Cleared so that a refusal does not carry a fragment along with its message.
        b.fragment.clear();
        return refuse(r.message, Focus::Value);
    } catch (const EConvertError& e) {
        // A picked text the quoting helper refuses.
        b.fragment.clear();
        return refuse(e.message(), Focus::Value);
    }
    return b;
}

QString stripLeadingConnector(const QString& fragment)
{
    // At most one connector is removed, and only with its blanks on both sides: " and A = 1"
    // becomes "A = 1", while "and A = 1" stays as it is.
    for (const QLatin1String c : {QLatin1String(" and "), QLatin1String(" or ")})
        if (fragment.startsWith(c, Qt::CaseInsensitive))
            return fragment.mid(c.size());
    return fragment;
}

QString filterFindText(const QString& text, bool simple)
{
    QString s = trimBlanks(text);
    if (simple) {
        // The simple search ends the text at a full-width question mark before the semicolons are
        // handled; the ASCII one further down ends it in both searches.
        const int q = s.indexOf(QStringLiteral("？"));
        if (q >= 0)
            s = s.left(q);
    }
    // Drops everything up to and including the mark, up to `times` times, and keeps at most 200
    // characters after each cut. With ";" and 3, "a;b;c;d;e" becomes "d;e"; with fewer marks the
    // loop stops early.
    auto cutBefore = [&](const QString& mark, int times) {
        for (int i = 0; i < times; ++i) {
            const int p = s.indexOf(mark);
            if (p < 0)
                break;
            s = trimBlanks(s.mid(p + mark.size()).left(200));
        }
    };
    cutBefore(QStringLiteral("；"), 2);
    cutBefore(QStringLiteral(";"), 3);
    // Comes after the cuts, so a "?" in a dropped part has no effect: "a?;12?b" gives "12".
    const int q = s.indexOf(QLatin1Char('?'));
    if (q >= 0)
        s = s.left(q);
    return s;
}

QString listName(const TFieldsData& field)
{
    // A Y field carries its display name in FindValues; the others use their caption.
    return field.FindType.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? field.FindValues : field.Caption;
}

bool isSearchable(const TFieldsData& field) { return !field.Caption.isEmpty() && !field.FindType.isEmpty(); }

} // namespace qz::find

namespace qz {

// Gives a message only for a well-formed date whose day is missing from the calendar, such as
// 2001-02-30. An empty result covers both existing dates and malformed text, so it does not prove
// the date valid.
QString missingDayMessage(const QString& text)
{
    // The \2 requires the second separator to equal the first: "2001/2/30" fits, "2001-2/30" does
    // not.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})([-/.])(\\d{1,2})\\2(\\d{1,2})$"));
    const auto m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const int month = m.captured(3).toInt(), day = m.captured(4).toInt();
    // A month or day beyond any calendar's is a fault of the form.
    if (month < 1 || month > 12 || day < 1 || day > 31 || QDate(m.captured(1).toInt(), month, day).isValid())
        return {};
    return QStringLiteral("日期“%1”不存在").arg(text.trimmed());
}

} // namespace qz
