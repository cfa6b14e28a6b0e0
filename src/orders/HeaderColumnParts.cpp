// The column parts the bill headers share.
#include "HeaderColumnParts.h"
#include "QZDialect.h"

#include <utility>

namespace qz::bills {

// Makes the column descriptions and the list statement that bill headers are built from. The entry
// makers for the status, client-kind and audit columns all go through columnEntry and then set
// what is special to them. headerClientColumns is the one list of client names that reading,
// adjusting and selecting test against, so a name added there changes all three. The aliases A and
// B put into the entries are those headerListSelect gives the header and the client table, and the
// sort keys rely on the same letters.
TFieldsData columnEntry(const QString& name, const QString& caption, int width, const char* letter, const char* find,
                        const char* alias, bool visible, bool required)
{
    TFieldsData f;
    f.FieldName = name;
    f.Caption = caption;
    f.DisplayWidth = width;
    f.TypeLetter = QString::fromLatin1(letter);
    f.FindType = QString::fromLatin1(find);
    f.TableAlias = QString::fromLatin1(alias);
    f.Visible = visible;
    f.Required = required;
    return f;
}

const QStringList& headerClientColumns()
{
    static const QStringList columns{QStringLiteral("CLIENT_ID"),    QStringLiteral("CLIENT_NAME"),
                                     QStringLiteral("CLIENT_PHONE"), QStringLiteral("CLIENT_RELATION_NAME"),
                                     QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("CLIENT_ADD")};
    return columns;
}

void adjustClientColumn(TFieldsData& f)
{
    // The region name is also in headerClientColumns, so it has to be tested first; otherwise it
    // would get alias "B" and a text search. Its alias is left as it was, and names outside the
    // list are not touched at all.
    if (f.FieldName == QLatin1String("CLIENT_REGION_NAME")) {
        f.FindType.clear();
    } else if (headerClientColumns().contains(f.FieldName)) {
        f.TableAlias = QStringLiteral("B");
        f.FindType = f.FieldName == QLatin1String("CLIENT_PHONE") ? QStringLiteral("BS") : QStringLiteral("T");
    }
}

std::optional<TFieldsData> clientKindEntry(const QString& caption)
{
    // An undefined caption from definedClientCaption arrives here as an empty string, so a kind
    // without a definition gives no entry.
    if (caption.isEmpty())
        return std::nullopt;
    TFieldsData k = columnEntry(QStringLiteral("CLIENT_KIND_NAME"), caption, 0, "C", "ES", "B", false, false);
    k.FindValues = QStringLiteral("CLIENT_KIND_ID");
    return k;
}

QString definedClientCaption(const fielddefs::FieldDefinitions& clients, const QString& field)
{
    const fielddefs::FieldDefinition* row = fielddefs::findDefinition(clients, field);
    return row ? row->displayName : QString();
}

TFieldsData statusColumn(const QString& findValues)
{
    TFieldsData status = columnEntry(QStringLiteral("STATUS"), QStringLiteral("状态"), 8, "C", "B", "A", true, true);
    status.FindValues = findValues;
    status.Footer = QStringLiteral("合计");
    return status;
}

fielddefs::FieldDescriptors readHeaderRows(const fielddefs::FieldDefinitions& rows, QStringList& definedClients,
                                           const std::function<void(const TFieldsData&)>& define)
{
    fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(rows);
    // A pass of its own, so that `definedClients` is complete before the first `define` call and a
    // callback can also see client columns from later rows. Names are appended; what the caller's
    // list held before stays.
    for (const TFieldsData& f : read.fields)
        if (headerClientColumns().contains(f.FieldName))
            definedClients.append(f.FieldName);
    for (const TFieldsData& f : read.fields)
        define(f);
    return read;
}

void addAuditColumns(const std::function<void(const TFieldsData&)>& add)
{
    static const std::pair<const char*, const char*> audit[] = {{"VERIFY_NAME", "审核人员"}, {"VERIFY_DATE", "审核日期"},
                                                                {"CREATE_NAME", "建档人员"}, {"CREATE_DATE", "建档日期"},
                                                                {"EDIT_NAME", "修改人员"},   {"EDIT_DATE", "修改日期"}};
    for (const auto& [name, caption] : audit) {
        // The name's ending decides the type: VERIFY_DATE gets "D" for both letter and search,
        // VERIFY_NAME gets "C" and "T".
        const bool date = QLatin1String(name).endsWith(QLatin1String("_DATE"));
        add(columnEntry(QString::fromLatin1(name), QString::fromUtf8(caption), 0, date ? "D" : "C", date ? "D" : "T", "A", true, false));
    }
}

void addSortKeys(const fielddefs::FieldDescriptors& read, const TFieldsDataArray& columns, bool aliased, QStringList& captions,
                 QStringList& fields)
{
    for (qsizetype i = 0; i < read.sortCaptions.size(); ++i) {
        // value(i) gives an empty string where there are fewer fields than captions, while at(i)
        // would run past the end.
        QString field = read.sortFields.value(i);
        // Cuts off a table prefix: "A.CLIENT_NAME" becomes "CLIENT_NAME". Without a dot indexOf
        // gives -1, so the cut starts at 0 and the name stays whole.
        field = field.mid(field.indexOf(QLatin1Char('.')) + 1);
        QString alias = QStringLiteral("A");
        // The loop runs to the end, so of several entries with the same name the last one with an
        // alias counts. CLIENT_NAME with alias "B" ends as "B.CLIENT_NAME", or as "CLIENT_NAME"
        // when `aliased` is off.
        for (const TFieldsData& e : columns)
            if (e.FieldName == field && !e.TableAlias.isEmpty())
                alias = e.TableAlias;
        captions << read.sortCaptions.at(i);
        fields << (aliased ? alias + QLatin1Char('.') + field : field);
    }
}

QString headerListSelect(const QStringList& order, const HeaderListSource& source)
{
    static const QString region = QStringLiteral("CLIENT_REGION_NAME");
    QStringList items;
    for (const QString& f : order) {
        // The order of these tests matters: the region name is a client column too but is read
        // from R, and `computed` is asked before `own`. A name that `own` refuses is left out of
        // the statement without notice.
        if (f == region)
            items << QStringLiteral("R.") + region;
        else if (headerClientColumns().contains(f))
            items << QStringLiteral("B.") + f;
        else if (source.computed && source.computed(f))
            items << qz::Dialect::calculatedReals({f}).mid(1);
        else if (!source.own || source.own(f))
            items << QStringLiteral("A.") + f;
    }
    // The region is a LEFT JOIN, so a header whose region is missing still appears, with a null
    // name. With `anyClient` the same holds for a missing client; otherwise such a header drops
    // out of the list.
    return QStringLiteral("SELECT ") + items.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + source.table
           + (source.anyClient ? QStringLiteral(" A LEFT JOIN") : QStringLiteral(" A INNER JOIN"))
           + QStringLiteral(" QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID"
                            " LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = A.CLIENT_REGION_ID");
}

} // namespace qz::bills
