#pragma once
// The four rule records every window hands to its data sets: field
// descriptions, insert rules, edit values and save checks.
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <vector>

namespace qz {
class DataSet;
}

// One field of a query, a grid and a find dialog.
struct TFieldsData {
    QString FieldName;      // case-sensitive
    QString Caption;
    int DisplayWidth = 0;   // characters; 0 default; -1 kept at width 0 and hidden; -2 hidden
    bool MoneyCells = false;
    int MoneyCellCount = 0;
    QString Footer;         // "@Sum", "@Count", other text shown as is, or empty
    QString TypeLetter;     // "C" text, "N" number, "D" date
    QString FindValues;     // choices separated by ";"
    QString TableAlias;
    QString FindType;
    QString SubTable, SubSelectField, SubWhereField;
    bool Required = false;
    QPointer<QWidget> Control;
    bool Visible = true;
};
using TFieldsDataArray = std::vector<TFieldsData>;

// One insert rule: kinds A (constant), B (copy from a data set), L (Boolean),
// T (prefix + yymmddhhnnss), C/Y/M/D (counters).
// Values in Where, ExtraCondition and BaseSql are :NAME parameters bound from
// the Params beside them (names beginning with QZ are the component's own).
struct TInsertData {
    QString FieldName;
    QString Caption;
    QString Where;
    int Width = 0;
    QString Value;
    QPointer<qz::DataSet> Source;
    QString Kind;
    QString Prefix;
    QVariantMap WhereParams = {}; // of Where
};
using TInsertDataArray = std::vector<TInsertData>;

struct TEditData {
    QString FieldName;
    QString Value;
};
using TEditDataArray = std::vector<TEditData>;

// Who made a row and on which work day: the insert rules most lists start with.
TInsertDataArray CreateStamps();
// Who changed a row last and on which work day: the edit values of every list.
TEditDataArray EditStamps();

struct TCheckFieldsData {
    QString FieldName;
    QString ColumnName;
    QString OldValue;
    QString FixedValue;
    QString TypeLetter;
};

struct TCheckData {
    std::array<TCheckFieldsData, 11> Fields;
    QString Message;
    QString FillFields;
    QString TriggerField;
    QString ExtraCondition;
    bool CheckAlways = false;
    QPointer<QWidget> FocusControl;
    QString SqlPrefix;
    bool FailWhenFound = false;
    bool SkipWhenEmpty = false;
    bool AskInstead = false;
    bool KeepOnDuplicate = false;
    QVariantMap ExtraParams = {}; // of ExtraCondition
};
using TCheckDataArray = std::vector<TCheckData>;

// A child query re-opened on each row change of its master.
struct TQueryChildLink {
    QString FieldName;
    QString ChildField;
    QString TypeLetter; // "N", "C", "D"
};
struct TQueryChildOpen {
    std::array<TQueryChildLink, 11> Links;
    QString BaseSql;
    QPointer<qz::DataSet> Query;
    bool Enabled = false;
    QVariantMap BaseParams = {}; // of BaseSql
};
