// The delivery entry window's line columns and colours.
#include "DeliveryLineColumns.h"

#include "BillRules.h"
#include "OrderEntryColumns.h"
#include "QZFieldReader.h"
#include "QZDataSet.h"
#include "QZLogonState.h"
#include "TQZNDBGrid.h"

// Turns the line definitions into grid columns, print fields and captions, and colours the line
// grid by its bill. The builder only fills a structure; other windows see its captions once
// publishDeliveryLineCaptions has copied them into the global tables. Colours are decided by
// lineCellLook from plain values and applied by a handler that asks for the current bill again at
// each cell.
QHash<QString, QString> gBillLineCaptions;

namespace qz::deliveries {

namespace {

// TColor holds blue, green, red from the high byte down, so the low byte D0 is the red part, 208.
constexpr TColor kUnverifiedTint = 0xDCFFD0; // RGB(208, 255, 220)
constexpr TColor kRed = 0x0000FF;

} // namespace

DeliveryLineColumns buildDeliveryLineColumns(const fielddefs::FieldDefinitions& lineRows)
{
    const fielddefs::FieldDescriptors read = orders::readEntryLineColumns(lineRows);
    DeliveryLineColumns out;
    out.fields = read.fields;
    for (TFieldsData& f : out.fields) {
        // The rate is worked out for each row, so an empty find type keeps it out of the search.
        if (f.FieldName == QLatin1String("DETAIL_SELL_KICKBACK_RATE"))
            f.FindType.clear();
        // Appended in the same loop as the columns, so that fieldOrder and fields stay in step;
        // the audit columns below do the same.
        out.fieldOrder << f.FieldName;
    }
    for (const TPrintFields& p : read.prints) {
        out.prints.push_back(p);
        // The real price is printed only when the unit price itself is defined.
        if (p.FieldName == QLatin1String("DETAIL_SELL_PRICE"))
            out.prints.push_back({QStringLiteral("DETAIL_REAL_SELL_PRICE"), QStringLiteral("实售单价"), QStringLiteral("D"), false, true});
    }
    for (const TFieldsData& f : orders::entryAuditColumns()) {
        out.fieldOrder << f.FieldName;
        out.fields.push_back(f);
    }
    // An undefined column gets no entry, so publishing leaves whatever caption was there before.
    for (const char* column : {"ENDPRODUCT_ID", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD"})
        if (read.defines(QString::fromLatin1(column)))
            out.productCaptions[QString::fromLatin1(column)] = read.captionOf(QString::fromLatin1(column));
    for (const char* column : {"SELL_TEXT_FIELD1", "SELL_TEXT_FIELD2"})
        if (read.defines(QString::fromLatin1(column)))
            out.lineTextCaptions[QString::fromLatin1(column)] = read.captionOf(QString::fromLatin1(column));
    return out;
}

void publishDeliveryLineCaptions(const DeliveryLineColumns& columns)
{
    for (const auto& [column, caption] : columns.productCaptions)
        gProductCaptions.insert(column, caption);
    for (const auto& [column, caption] : columns.lineTextCaptions)
        gBillLineCaptions.insert(column, caption);
}

LineCellLook lineCellLook(const QString& status, const QString& billType, bool selected)
{
    LineCellLook look;
    if (status == kUnverified) {
        if (selected)
            look.text = kUnverifiedTint;
        else
            look.background = kUnverifiedTint; // the text keeps the window-text colour
    }
    // Comes after the status so that red wins: a selected cell of an unverified return has red
    // text instead of the tint, an unselected one red text on the tint.
    if (isReturn(billType)) {
        look.text = kRed;
        look.footerText = kRed;
    }
    return look;
}

namespace {

QString rowText(DataSet* bill, const char* column)
{
    const Field* f = bill ? bill->findField(QString::fromLatin1(column)) : nullptr;
    return f ? f->asString() : QString();
}

bool hasRow(DataSet* bill) { return bill && bill->active() && !bill->isEmpty(); }

} // namespace

void colourLineGrid(TQZNDBGrid& grid, std::function<DataSet*()> bill)
{
    grid.OnApplyCellAttr = [&grid, bill](QObject*, Field*, TQZCellAttr& cell, QStyle::State state) {
        DataSet* b = bill();
        // Without a bill row the footer is not touched here either; a direct call of
        // colourLineFooter turns it black.
        if (!hasRow(b))
            return;
        const LineCellLook look = lineCellLook(rowText(b, "STATUS"), rowText(b, "BILL_TYPE"), state & QStyle::State_Selected);
        if (look.background) {
            cell.brushColor = toQColor(*look.background);
            cell.textColor = grid.palette().color(QPalette::WindowText);
        }
        // Must follow the background step, which resets the text to the window colour and would
        // wipe out a return's red.
        if (look.text)
            cell.textColor = toQColor(*look.text);
        colourLineFooter(grid, b);
    };
}

void colourLineFooter(TQZNDBGrid& grid, DataSet* bill)
{
    const bool red = hasRow(bill) && isReturn(rowText(bill, "BILL_TYPE"));
    QWidget* footer = grid.footer();
    QPalette p = footer->palette();
    const QColor colour = red ? QColor(255, 0, 0) : QColor(0, 0, 0);
    // This runs for each painted cell, so the palette is set only on a real change; setting it
    // unconditionally would keep asking for repaints.
    if (p.color(QPalette::ButtonText) != colour) {
        p.setColor(QPalette::ButtonText, colour);
        footer->setPalette(p);
    }
}

} // namespace qz::deliveries
