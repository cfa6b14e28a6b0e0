// The delivery-line rules of the statistics windows.
#include "StatDeliveryLines.h"

#include "BillRules.h"
#include "DeliveryLineColumns.h"
#include "DeliveryLineFigures.h"
#include "OrderStatColumns.h"
#include "QZDataSet.h"
#include "QZDialect.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "StatColumns.h"

namespace qz::stats {

namespace {

// Field names shared by the functions below. Columns, calculated fields and order lists are
// matched by these texts alone, so a name must be spelled the same in all of them.
const QString kStatus = QStringLiteral("STATUS");
const QString kBillType = QStringLiteral("BILL_TYPE");
const QString kTypeName = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kRecordId = QStringLiteral("DETAIL_RECORD_ID");
const QString kTaxShould = QStringLiteral("NDETAIL_SELL_TAX_SHOULD_MONEY");
const QString kCostPrice = QStringLiteral("DETAIL_SELL_COST_PRICE");
const QString kCost = QStringLiteral("SELL_COST_MONEY");
const QString kGain = QStringLiteral("SELL_GAIN_MONEY");
const QString kRealPrice = QStringLiteral("DETAIL_REAL_SELL_PRICE");

// The signed copies, each over its stored column.
const QStringList& signedCopies()
{
    // This one list feeds the declared fields, the calculated columns of the select and the
    // calculators in attachLineFigures. A name added here also needs a stored column that
    // storedLineColumn can derive.
    static const QStringList fields{QStringLiteral("NDETAIL_SELL_NUMBER"), QStringLiteral("NDETAIL_SELL_MONEY"),
                                    QStringLiteral("NDETAIL_SELL_KICKBACK_MONEY"), QStringLiteral("NDETAIL_SELL_SHOULD_MONEY"),
                                    QStringLiteral("NDETAIL_SELL_TAX_MONEY"), kTaxShould, QStringLiteral("NDETAIL_SELL_NUMBER_NEW")};
    return fields;
}

// Builds one column entry. An empty `find` leaves the field out of the finding, an empty `footer`
// leaves the foot cell blank, and `shown` false keeps the entry in the list but hidden.
TFieldsData entry(const QString& field, const QString& caption, int width, const char* type, const char* find,
                  const char* alias, const QString& footer = {}, bool shown = true)
{
    TFieldsData f;
    f.FieldName = field;
    f.Caption = caption;
    f.DisplayWidth = width;
    f.TypeLetter = QString::fromLatin1(type);
    f.FindType = QString::fromLatin1(find);
    f.TableAlias = QString::fromLatin1(alias);
    f.Footer = footer;
    f.Visible = shown;
    return f;
}

// A caption stored program-wide, else the definitions', else the fixed one.
QString programCaption(QHash<QString, QString>& captions, const fielddefs::FieldDefinitions& rows, const QString& field,
                       const QString& fixed)
{
    // The first caption settled on is stored and wins from then on. This includes the fixed text:
    // once it is stored, a definition that turns up in a later call no longer changes it.
    QString caption = captions.value(field);
    if (caption.isEmpty()) {
        const fielddefs::FieldDefinition* row = fielddefs::findDefinition(rows, field);
        caption = row && !row->displayName.isEmpty() ? row->displayName : fixed;
        captions.insert(field, caption);
    }
    return caption;
}

// Unlike programCaption this overwrites, so the captions of the columns built last are the ones
// kept.
void captureLineCaption(const QString& field, const QString& caption)
{
    if (field == QLatin1String("ENDPRODUCT_ID") || field == QLatin1String("ENDPRODUCT_NAME")
        || field == QLatin1String("ENDPRODUCT_STANDARD"))
        gProductCaptions.insert(field, caption);
    else if (field == QLatin1String("SELL_TEXT_FIELD1") || field == QLatin1String("SELL_TEXT_FIELD2"))
        gBillLineCaptions.insert(field, caption);
}

// Takes `fields` out first and looks up the anchor afterwards, so nothing is listed twice and the
// index is right for the shortened list. With anchor T and fields P, C, the order T, X, C, P
// becomes T, P, C, X. The anchor has to be in `order` and not among `fields`; without it the
// fields are left out.
void moveBehind(QStringList& order, const QString& anchor, const QStringList& fields)
{
    for (const QString& f : fields)
        order.removeAll(f);
    const qsizetype at = order.indexOf(anchor);
    if (at < 0)
        return;
    for (qsizetype i = 0; i < fields.size(); ++i)
        order.insert(at + 1 + i, fields.at(i));
}

// The fields of the list in their declared order, before any is moved.
const QStringList& declaredFields()
{
    // Built once, at the first call. The list has two uses in deliveryLineFieldOrder: it decides
    // which defined fields are accepted, and it gives the order of those no definition mentions.
    static const QStringList fields = [] {
        QStringList f{kStatus, kBillType, QStringLiteral("BILL_ID"), QStringLiteral("BILL_DATE"), QStringLiteral("CLIENT_ID"),
                      QStringLiteral("CLIENT_NAME"), kTypeName, QStringLiteral("ENDPRODUCT_ID"), QStringLiteral("ENDPRODUCT_NAME"),
                      QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("ENDPRODUCT_UNIT")};
        f << signedCopies();
        f << QStringList{QStringLiteral("SELL_TEXT_FIELD1"), QStringLiteral("SELL_TEXT_FIELD2"), QStringLiteral("SELL_NOTE"),
                         QStringLiteral("SELL_DATE_FIELD1"), QStringLiteral("SELL_NUMBER_FIELD1"), QStringLiteral("SELL_NUMBER_FIELD2"),
                         QStringLiteral("EDIT_NAME"), QStringLiteral("EDIT_DATE"), QStringLiteral("CREATE_NAME"), QStringLiteral("CREATE_DATE"),
                         kCostPrice, QStringLiteral("DETAIL_SELL_NUMBER"), QStringLiteral("DETAIL_SELL_PRICE"),
                         QStringLiteral("DETAIL_SELL_MONEY"), QStringLiteral("DETAIL_SEKICKBACK_MONEY"),
                         QStringLiteral("DETAIL_SELL_SHOULD_MONEY"), QStringLiteral("DETAIL_SELL_TAX_RATE"),
                         QStringLiteral("DETAIL_SELL_TAX_MONEY"), QStringLiteral("DETAIL_STAX_SHOULD_MONEY"),
                         QStringLiteral("DETAIL_SELL_NUMBER_NEW"), kRealPrice, QStringLiteral("CLIENT_RECORD_ID"),
                         QStringLiteral("CLIENT_REGION_ID"), QStringLiteral("BILL_RECORD_ID"), kRecordId,
                         QStringLiteral("ENDPRODUCT_TYPE_ID"), kCost, kGain, QStringLiteral("BILL_EMPLOYEE_NAME"),
                         QStringLiteral("CLIENT_REGION_NAME")};
        return f;
    }();
    return fields;
}

} // namespace

// Maps a shown field to the column the database can sort and search. The two irregular names are
// tested first because the prefix rule would give them a column name that does not exist in the
// declared list. The rest just lose the leading N: NDETAIL_SELL_NUMBER becomes DETAIL_SELL_NUMBER.
QString storedLineColumn(const QString& field)
{
    if (field == QLatin1String("NDETAIL_SELL_KICKBACK_MONEY"))
        return QStringLiteral("DETAIL_SEKICKBACK_MONEY");
    if (field == kTaxShould)
        return QStringLiteral("DETAIL_STAX_SHOULD_MONEY");
    if (field.startsWith(QLatin1String("NDETAIL_")))
        return field.mid(1);
    return field;
}

// Collects the entries in a ColumnBuilder: bill and client fields first, then region, client kind
// and employee, then the defined line fields, then cost and profit. The footer of the last column,
// the audit fields and the fallback sort are set on the taken result, so they have to follow
// take().
StatColumns deliveryLineColumns(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines,
                                const fielddefs::FieldDefinitions& clients, const DeliveryLineOptions& options)
{
    ColumnBuilder b(options.financial, options.currency);
    const QString billId = programCaption(gBillCaptions, header, QStringLiteral("BILL_ID"), QStringLiteral("单据编号"));
    const QString billDate = programCaption(gBillCaptions, header, QStringLiteral("BILL_DATE"), QStringLiteral("单据日期"));
    const QString clientId = programCaption(gClientCaptions, clients, QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
    const QString clientName = programCaption(gClientCaptions, clients, QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));

    TFieldsData status = entry(kStatus, QStringLiteral("状态"), 8, "C", "B", "B", QStringLiteral("合计"));
    // The choices of the find dialog, separated by semicolons.
    status.FindValues = QStringLiteral("未审核;已审核");
    TFieldsData type = entry(kBillType, QStringLiteral("单据类别"), 8, "C", "B", "B");
    type.FindValues = QStringLiteral("销售发货;销售退货");
    // The queries count the bills under their number, the lines behind a summary row under the bill type.
    if (!options.findEntries)
        type.Footer = QStringLiteral("@Count");
    b.add(status);
    b.add(type);
    b.add(entry(QStringLiteral("BILL_ID"), billId, 15, "C", "T", "B", options.findEntries ? QStringLiteral("@Count") : QString()));
    b.add(entry(QStringLiteral("BILL_DATE"), billDate, 10, "D", "D", "B"));
    b.add(entry(QStringLiteral("CLIENT_ID"), clientId, 15, "C", "T", "C"));
    b.add(entry(QStringLiteral("CLIENT_NAME"), clientName, 20, "C", "T", "C"));
    b.print(kStatus, status.Caption);
    b.print(kBillType, type.Caption);
    b.print(QStringLiteral("BILL_ID"), billId);
    b.print(QStringLiteral("BILL_DATE"), billDate);
    b.print(QStringLiteral("CLIENT_ID"), clientId);
    b.print(QStringLiteral("CLIENT_NAME"), clientName);
    b.sortBy(billId, QStringLiteral("B.BILL_ID"));
    b.sortBy(billDate, QStringLiteral("B.BILL_DATE"));
    if (options.findEntries) {
        b.sortBy(clientId, QStringLiteral("C.CLIENT_ID"));
        b.sortBy(clientName, QStringLiteral("C.CLIENT_NAME"));
    }
    // The region, found through its picker whose condition is the whole find of the field.
    if (!options.byRegion) {
        b.add(entry(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"), 20, "C", options.findEntries ? "BS" : "", "", {},
                    false));
        b.print(QStringLiteral("CLIENT_REGION_NAME"), QStringLiteral("客户区域"));
    }
    if (options.findEntries) {
        // Offered for finding only, never shown. It is left out when the client definitions yield
        // no caption for it.
        const QString kind = clientCaption(clients, QStringLiteral("CLIENT_KIND_NAME"));
        if (!kind.isEmpty()) {
            TFieldsData f = entry(QStringLiteral("CLIENT_KIND_NAME"), kind, 0, "C", "ES", "C", {}, false);
            // Here FindValues names the id column that goes with the name, not a list of choices
            // as for the status.
            f.FindValues = QStringLiteral("CLIENT_KIND_ID");
            b.add(f);
        }
        if (const fielddefs::FieldDefinition* row = fielddefs::findDefinition(header, QStringLiteral("BILL_EMPLOYEE_NAME"))) {
            b.add(entry(row->fieldName, row->displayName, 20, "C", "DT", "B", {}, false));
            b.print(row->fieldName, row->displayName);
        }
    }

    const TFieldsDataArray lineEntries = b.fromDefinitions(lines, QStringLiteral("A"));
    bool amounts = false;
    // Each entry is copied because the loop changes and moves it, while `lineEntries` is still
    // asked further down whether it was empty.
    for (TFieldsData e : lineEntries) {
        const QString field = e.FieldName;
        const QString caption = e.Caption;
        captureLineCaption(field, caption);
        const fielddefs::FieldDefinition* row = fielddefs::findDefinition(lines, field);
        // Sorting happens in the database, where the signed copies hold no values of their own, so
        // the stored column is named: NDETAIL_SELL_MONEY sorts by A.DETAIL_SELL_MONEY.
        if (row && row->orderType == fielddefs::kSortKey)
            b.sortBy(caption, QStringLiteral("A.") + storedLineColumn(field));
        b.print(field, caption);
        // Remembers whether the signed amount is among the defined columns; the cost and profit
        // columns below are added only then.
        amounts = amounts || field == QLatin1String("NDETAIL_SELL_MONEY");
        if (field.startsWith(QLatin1String("ENDPRODUCT_")))
            e.FindType = QStringLiteral("T");
        // Comes after the product fields got their text find and before the finder is made, so a
        // list without finding ends up with neither a find type nor a hidden finder entry.
        if (!options.findEntries)
            e.FindType.clear();
        // A worked-out copy is found by its stored column, which holds the same signed value.
        const QString stored = storedLineColumn(field);
        TFieldsData finder;
        // Splits a copy in two. NDETAIL_SELL_NUMBER stays visible without a find type, and a
        // hidden DETAIL_SELL_NUMBER carries the find under the same caption. The footer is cleared
        // on the hidden one so that the total stays with the visible column.
        if (stored != field && !e.FindType.isEmpty()) {
            finder = e;
            finder.FieldName = stored;
            finder.Footer.clear();
            finder.Visible = false;
            e.FindType.clear();
        }
        // The record id stays in the list, hidden, and marks the place of the product type entry.
        // That entry therefore appears only when the line definitions contain the record id. The
        // `continue` is needed because `e` has been moved away by then.
        if (field == kRecordId) {
            e.Visible = false;
            e.FindType.clear();
            b.add(std::move(e));
            b.add(entry(kTypeName, QStringLiteral("产品类别"), 0, "C", options.byRegion ? "BS" : "", "", {}, options.byRegion));
            b.print(kTypeName, QStringLiteral("产品类别"));
            continue;
        }
        b.add(std::move(e));
        if (!finder.FieldName.isEmpty())
            b.add(std::move(finder));
    }
    if (amounts) {
        for (const auto& [field, caption] : {std::pair{kCostPrice, QStringLiteral("成本价")}, std::pair{kCost, QStringLiteral("成本金额")},
                                             std::pair{kGain, QStringLiteral("销售利润")}}) {
            // No find type: cost and profit are worked out after reading, so a database condition
            // on them would have no values to compare.
            TFieldsData f = entry(field, caption, 10, "C", "", "A");
            b.moneyCells(f);
            b.currencyColumn(f);
        }
    }
    StatColumns out = b.take();
    // Has to run before the audit fields are appended: those are visible entries too and would
    // then be taken for the last column. The walk stops at the first visible entry from the end,
    // and when that is not a money column no footer is set.
    if (!options.byRegion && options.findEntries && !lineEntries.empty()) {
        // The last column of the lines (the profit with the currency right) sums its money.
        for (auto it = out.fields.rbegin(); it != out.fields.rend(); ++it) {
            if (!it->Visible)
                continue;
            if (isMoneyColumn(it->FieldName))
                it->Footer = QStringLiteral("@Sum");
            break;
        }
    }
    if (!lineEntries.empty()) {
        const std::pair<const char*, const char*> audit[] = {
            {"CREATE_NAME", "建档人员"}, {"CREATE_DATE", "建档日期"}, {"EDIT_NAME", "修改人员"}, {"EDIT_DATE", "修改日期"}};
        for (const auto& [field, caption] : audit) {
            // The ending of the name picks both types: CREATE_DATE is a date found by date,
            // CREATE_NAME a text found by text.
            const bool date = QByteArray(field).endsWith("DATE");
            out.fields.push_back(entry(QString::fromLatin1(field), QString::fromUtf8(caption), 0, date ? "D" : "C",
                                       options.findEntries ? (date ? "D" : "T") : "", "A"));
            out.prints.push_back({QString::fromLatin1(field), QString::fromUtf8(caption), QStringLiteral("D"), false, true});
        }
    }
    // Begins with a space because the sort text is joined directly to the end of the statement.
    // Lines behind a summary row are also ordered by product within a bill.
    out.sort.fallback = options.findEntries ? QStringLiteral(" ORDER BY B.BILL_DATE,B.BILL_ID")
                                            : QStringLiteral(" ORDER BY B.BILL_DATE,B.BILL_ID,A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME");
    return out;
}

// Works in three passes: the two fixed fields, the defined fields that declaredFields knows, then
// whatever is left of declaredFields. A defined field outside that list is ignored, and one
// defined in both header and lines keeps its header place. Each declared field thus appears
// exactly once.
QStringList deliveryLineFieldOrder(const fielddefs::FieldDefinitions& header, const fielddefs::FieldDefinitions& lines)
{
    QStringList order{kStatus, kBillType};
    for (const fielddefs::FieldDefinitions* rows : {&header, &lines})
        for (const fielddefs::FieldDefinition& row : *rows)
            if (declaredFields().contains(row.fieldName) && !order.contains(row.fieldName))
                order << row.fieldName;
    for (const QString& f : declaredFields())
        if (!order.contains(f))
            order << f;
    // Comes last, when the amount with tax and the three moved fields are sure to be in the list;
    // before that they could stand anywhere the definitions put them.
    moveBehind(order, kTaxShould, {kCostPrice, kCost, kGain});
    return order;
}

QString deliveryLineSelect()
{
    // These columns get their values only in attachLineFigures. The text is joined straight behind
    // the last selected name, so it has to bring its own leading comma.
    const QString figures = Dialect::calculatedReals(signedCopies() + QStringList{kRealPrice, kCost, kGain});
    // The left joins keep a bill without a known region and a line without a known product type,
    // with an empty name. The text ends inside the WHERE clause, so further conditions are
    // appended with AND, using the aliases A, B and C.
    return QStringLiteral("SELECT C.CLIENT_ID,C.CLIENT_NAME,B.STATUS,B.BILL_TYPE,B.BILL_ID,B.BILL_DATE,B.BILL_EMPLOYEE_NAME,"
                          "B.ORDER_ID,B.ORDER_RECORD_ID,B.CLIENT_RECORD_ID,B.CLIENT_REGION_ID,A.*,"
                          "T.ENDPRODUCT_TYPE_NAME,R.CLIENT_REGION_NAME")
           + figures
           + QStringLiteral(" FROM QZ_SELL_MASTER_TABLE B LEFT JOIN QZ_CLIENT_REGION_TABLE R ON R.CLIENT_REGION_ID = B.CLIENT_REGION_ID,"
                            "QZ_SELL_DETAIL_TABLE A LEFT JOIN BOM_ENDPRODUCT_TYPE_TABLE T ON T.ENDPRODUCT_TYPE_ID = A.ENDPRODUCT_TYPE_ID,"
                            "QZ_CLIENT_TABLE C"
                            " WHERE A.BILL_RECORD_ID = B.BILL_RECORD_ID AND B.CLIENT_RECORD_ID = C.CLIENT_RECORD_ID");
}

// The profit is taken from the rounded cost, not from the raw product, so the two shown figures
// add up to the amount with tax. With 3 pieces at 1.111, two decimals and rounding to nearest, the
// cost is 3.33; an amount of 5.00 then leaves a profit of 1.67.
LineCost lineCost(double number, double costPrice, double taxShouldMoney, int decimals, const QString& mode)
{
    const QString cost = RoundByMode(decimals, mode, number * costPrice);
    return {cost, RoundByMode(decimals, mode, taxShouldMoney - MoneyToFloat(cost))};
}

// Needs the fields of `lines` to exist already, since they are looked up once here and the
// calculators keep pointers to them. If the data set gets new fields, this has to be called again.
// A calculated field that is not present is skipped.
void attachLineFigures(DataSet& lines, const LineDecimals& decimals)
{
    auto number = [&lines](const char* name) { return lines.findField(QString::fromLatin1(name)); };
    // A missing source field counts as 0, so a narrower select still gives figures instead of
    // failing.
    auto read = [](const Field::FieldReader& valueOf, const Field* f) {
        return f ? MoneyToFloat(Field::textOf(f->kind(), valueOf(*f))) : 0.0;
    };
    for (const QString& copy : signedCopies()) {
        Field* shown = lines.findField(copy);
        Field* stored = lines.findField(storedLineColumn(copy));
        // Passes the stored value through unchanged; the sign is already in it.
        if (shown && stored)
            shown->Calculate = [stored](const Field::FieldReader& valueOf) { return valueOf(*stored); };
    }
    Field* n = number("DETAIL_SELL_NUMBER");
    Field* price = number("DETAIL_SELL_PRICE");
    Field* should = number("DETAIL_SELL_SHOULD_MONEY");
    Field* costPrice = number("DETAIL_SELL_COST_PRICE");
    Field* taxShould = number("DETAIL_STAX_SHOULD_MONEY");
    if (Field* real = lines.findField(kRealPrice))
        real->Calculate = [=](const Field::FieldReader& valueOf) {
            // The price is handed over as a QVariant, not a number, so an empty price remains
            // distinguishable from 0. This figure uses the price decimals and mode, the cost and
            // profit below those of money.
            return deliveries::realUnitPrice(read(valueOf, n), read(valueOf, should), price ? valueOf(*price) : QVariant(),
                                             decimals.price, decimals.priceMode);
        };
    // Captures by value because the calculators outlive this function. Cost and profit each run it
    // for themselves from the stored columns, so neither depends on the other having been
    // calculated first.
    auto cost = [=](const Field::FieldReader& valueOf) {
        return lineCost(read(valueOf, n), read(valueOf, costPrice), read(valueOf, taxShould), decimals.money, decimals.moneyMode);
    };
    // The rounded text is turned back into a number, so that the field holds a numeric value.
    if (Field* f = lines.findField(kCost))
        f->Calculate = [cost](const Field::FieldReader& valueOf) -> QVariant { return cost(valueOf).cost.toDouble(); };
    if (Field* f = lines.findField(kGain))
        f->Calculate = [cost](const Field::FieldReader& valueOf) -> QVariant { return cost(valueOf).gain.toDouble(); };
}

} // namespace qz::stats
