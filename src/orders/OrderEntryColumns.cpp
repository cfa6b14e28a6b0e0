// The order entry window's line columns and its status tint.
#include "OrderEntryColumns.h"

#include "QZFieldReader.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "TQZNDBGrid.h"

namespace qz::orders {

namespace {

// Only the caption is read as UTF-8, as it holds Chinese text; the column name and the two type
// letters are plain ASCII. Alias "A" matches the other grid columns.
TFieldsData audit(const char* field, const char* caption, const char* type, const char* find)
{
    TFieldsData f;
    f.FieldName = QString::fromLatin1(field);
    f.Caption = QString::fromUtf8(caption);
    f.TypeLetter = QString::fromLatin1(type);
    f.FindType = QString::fromLatin1(find);
    f.TableAlias = QStringLiteral("A");
    return f;
}

} // namespace

std::vector<TFieldsData> entryAuditColumns()
{
    return {audit("CREATE_NAME", "建档人员", "C", "T"), audit("CREATE_DATE", "建档日期", "D", "D"),
            audit("EDIT_NAME", "修改人员", "C", "T"), audit("EDIT_DATE", "修改日期", "D", "D")};
}

fielddefs::FieldDescriptors readEntryLineColumns(const fielddefs::FieldDefinitions& lineRows)
{
    // One read serves two uses. The reader is given alias "D" for the print entries, and the loop
    // below then puts the grid's fields, and only those, on alias "A".
    fielddefs::ReadOptions options;
    options.printAlias = QStringLiteral("D");
    options.printMaster = false;
    options.printDetail = true;
    fielddefs::FieldDescriptors read = fielddefs::readFieldDefinitions(lineRows, options);
    for (TFieldsData& f : read.fields) {
        f.TableAlias = QStringLiteral("A");
        // These two footers replace whatever the reader set for the columns; the other columns
        // keep the reader's footer.
        if (f.FieldName == QLatin1String("DETAIL_RECORD_ID"))
            f.Footer = QStringLiteral("合计");
        else if (f.FieldName == QLatin1String("ENDPRODUCT_ID"))
            f.Footer = QStringLiteral("@Count");
    }
    return read;
}

OrderLineColumns buildOrderLineColumns(const fielddefs::FieldDefinitions& lineRows)
{
    const fielddefs::FieldDescriptors read = readEntryLineColumns(lineRows);
    OrderLineColumns out;
    // The order list is filled from the definition rows before the real price joins `fields`, so
    // that hidden column is in `fields` but not in `fieldOrder`.
    out.fields = read.fields;
    for (const TFieldsData& f : out.fields)
        out.fieldOrder << f.FieldName;
    out.prints = read.prints;
    // Bare names: the line query reads one table.
    out.sortCaptions = read.sortCaptions;
    out.sortFields = read.sortFields;
    if (!read.defines(QStringLiteral("DETAIL_REAL_ORDER_PRICE"))) {
        // Stored at every post, so printed; the grid does not show it.
        TFieldsData real;
        // The print entry below reuses this name and caption but takes alias "D", as the print
        // entries from the definitions do; the grid column takes "A".
        real.FieldName = QStringLiteral("DETAIL_REAL_ORDER_PRICE");
        real.Caption = QStringLiteral("实售单价");
        real.TypeLetter = QStringLiteral("C");
        real.TableAlias = QStringLiteral("A");
        real.DisplayWidth = -2;
        real.Visible = false;
        out.fields.push_back(real);
        out.prints.push_back({real.FieldName, real.Caption, QStringLiteral("D"), false, true});
    }
    // Appended last to both lists, so the audit columns stand behind the definition rows' columns
    // and behind the added real price.
    for (const TFieldsData& f : entryAuditColumns()) {
        out.fieldOrder << f.FieldName;
        out.fields.push_back(f);
    }
    // A column without a definition row gets no entry here, so publishOrderLineCaptions leaves the
    // caption published earlier for it alone.
    for (const char* column : {"ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
        if (read.defines(QString::fromLatin1(column)))
            out.productCaptions.insert(QString::fromLatin1(column), read.captionOf(QString::fromLatin1(column)));
    for (const char* column : {"ORDER_TEXT_FIELD1", "ORDER_TEXT_FIELD2"})
        if (read.defines(QString::fromLatin1(column)))
            out.lineTextCaptions.insert(QString::fromLatin1(column), read.captionOf(QString::fromLatin1(column)));
    return out;
}

// Built once and returned by reference, valid for the life of the program. The caller has to bind
// :ORDER before opening it.
const QString& orderLinesSelect()
{
    static const QString sql =
        QStringLiteral("SELECT * FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :ORDER ORDER BY DETAIL_RECORD_ID");
    return sql;
}

// The form and table names are constants, so each grid keyed here shares one layout per user.
// gCurrentUserId is read at the time of the call, so the logon must have set it by then.
void keyOrderLineGrid(TQZNDBGrid& grid, const QString& databaseName)
{
    grid.LayoutFormName = QStringLiteral("SelectOrderEndproductDetail");
    grid.LayoutTable = QStringLiteral("SYS_ORDER_ENDPRODUCT_DETAIL_TABLE");
    grid.DataBaseName = databaseName;
    grid.LayoutUserId = gCurrentUserId;
    grid.SaveOrder = true;
    grid.FullRows = true;
}

void publishOrderLineCaptions(const OrderLineColumns& columns)
{
    for (auto it = columns.productCaptions.begin(); it != columns.productCaptions.end(); ++it)
        gProductCaptions.insert(it.key(), it.value());
    for (auto it = columns.lineTextCaptions.begin(); it != columns.lineTextCaptions.end(); ++it)
        gOrderLineCaptions.insert(it.key(), it.value());
}

// The status must match exactly. "已发货" with 120.50 outstanding gives a tint; with 0 outstanding it
// falls through to nullopt, as does an unknown or empty status.
std::optional<TColor> orderStatusColour(const QString& status, const QString& outstanding)
{
    if (status == QStringLiteral("未审核"))
        return TColor(0xEDFFE6);
    if (status == QStringLiteral("已审核"))
        return TColor(0xECF2FF);
    if (status == QStringLiteral("已发货") && MoneyToFloat(outstanding) > 0)
        return TColor(0xE9D2FF);
    return std::nullopt;
}

// The header is asked again for each cell, so a changed status or another current order shows at
// the next paint without installing the handler anew. The handler is stored in the grid it refers
// to, while whatever `header` captures must live as long as the grid uses it.
void tintOrderLines(TQZNDBGrid& grid, std::function<const DataSet*()> header)
{
    grid.OnApplyCellAttr = [&grid, header = std::move(header)](QObject*, Field*, TQZCellAttr& cell, QStyle::State state) {
        const DataSet* order = header();
        if (!order || !order->active() || order->isEmpty())
            return;
        // A missing STATUS reads as empty, matches no status and so leaves the cell untouched.
        auto text = [order](const char* column) {
            const Field* f = order->findField(QString::fromLatin1(column));
            return f ? f->asString() : QString();
        };
        const std::optional<TColor> colour = orderStatusColour(text("STATUS"), text("BILL_ORDER_OWE_MONEY"));
        if (!colour)
            return;
        if (state & QStyle::State_Selected) {
            cell.textColor = toQColor(*colour);
        } else {
            // The text colour is set along with the background, so that the text on the tint is
            // the palette's window text whatever the cell had before.
            cell.brushColor = toQColor(*colour);
            cell.textColor = grid.palette().color(QPalette::WindowText);
        }
    };
}

} // namespace qz::orders
