#pragma once
// The find dialogs' rules as plain functions: what each find type offers,
// the value checks, the condition fragments and the text filter. Values enter
// a fragment only through the dialect's quoting helper.
#include "QZComponent.h"
#include "QZRules.h"

#include <QString>

#include <vector>

// One relation of the find dialogs: SQL operator and the text shown.
struct TFindConnectTypeName {
    QString Operator;
    QString Caption;
};
using TFindConnectTypeNameArray = std::vector<TFindConnectTypeName>;

// "Like"/"相似", "="/"等于", "<>"/"不等于", "<="/"小于等于", ">="/"大于等于".
TFindConnectTypeNameArray DefaultFindRelations();

namespace qz::find {

enum class Editor { Text, Button, List, YearMonth };
enum class ValueColor { Normal, Red, Blue };

// What the dialog shows for a field of one find type.
struct TypeRules {
    Editor editor = Editor::Text;
    bool allowLike = true;      // "相似" stays in the relation list
    bool fixedEquals = false;   // relation fixed to "等于", list disabled
    bool presetEquals = false;  // "等于" preset, list enabled
    bool readOnly = false;      // the button edit cannot be typed into
    ValueColor color = ValueColor::Normal;
    bool numbersOnly = false;   // the text edit takes numbers only
    bool datePicker = false;    // the value button opens the date picker
    bool popup = false;         // the value button asks the window's picker
    bool splitValues = false;   // value list from FindValues split at ";"
    bool selectSql = false;     // value list filled by the window
    bool comparesId = false;    // the picker's ID is compared, the value only shown
};
// `simple` selects the single-condition dialog's variants.
TypeRules rulesFor(const QString& findType, const QString& letter, bool simple = false);

enum class Focus { None, Value, Year, Month };

// What the user entered for one condition.
struct FindValue {
    QString op;          // operator of the chosen relation
    QString value;       // text shown in the value editor
    QString id;          // ID handed back by the picker (empty: none)
    QString pickedValue; // the Value the picker handed back with the ID
    QString year, month; // find type Y
};

struct Built {
    QString fragment;
    QString message;     // empty when the condition is valid
    Focus focus = Focus::None;
    bool forceEquals = false; // find type BF with "@" in the ID
    bool ok() const { return message.isEmpty(); }
};

// Checks the value and builds the fragment of one condition (no connector).
Built buildCondition(const TFieldsData& field, const FindValue& value, bool simple = false);

// The column a condition compares: alias-qualified FieldName (FindValues for DS, ES, ESB, ELS).
QString columnOf(const TFieldsData& field);

// Removes a leading " and " or " or " from the first fragment.
QString stripLeadingConnector(const QString& fragment);

// Blanks around the text go; control characters stay, so that the value check
// refuses them instead of a trim dropping them unseen.
QString trimBlanks(const QString& text);

// The text edit's filter: semicolons cut what precedes them, "?" what follows.
QString filterFindText(const QString& text, bool simple = false);

// The name a field has in the field list (FindValues for type Y).
QString listName(const TFieldsData& field);
// Whether a field is offered for finding.
bool isSearchable(const TFieldsData& field);

QString numberMessage();
// "“NAME”不是数据表中的字段": a name that is no column of the tables involved.
QString columnMessage(const QString& name);
// Why a typed find text cannot be used (empty when it can): it holds a control
// character or half a surrogate pair, or is longer than `width` GB bytes (0: no limit).
QString textRefusal(const QString& text, int width);
// The longest find text a field takes, in GB bytes: the declared width of
// the column it compares (SubWhereField in SubTable for DS), else 255.
int findTextWidth(const TFieldsData& field);

} // namespace qz::find

namespace qz {
// "日期“2026-02-30”不存在": a date typed in the right form that names no day
// of the calendar; empty for any other text.
QString missingDayMessage(const QString& text);
} // namespace qz
