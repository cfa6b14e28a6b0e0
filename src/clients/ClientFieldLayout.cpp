// The client panel: number and name in row 1, 18 free slots, the address and
// the note in full rows below the grid that move up under the last used row.
#include "ClientFieldLayout.h"

#include "QZComponent.h"
#include "QZFieldCatalogues.h"
#include "QZFieldReader.h"
#include "QZShellState.h"
#include "QZTreeConditions.h"
#include "TQZDBEdit.h"
#include "TQZDataSource.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace qz {

using namespace slotlayout;

namespace {

// Produces the slot configuration for the client editor and card and builds the panel it is
// applied to. One flag separates the two variants: the card swaps the date, pick and number
// editors for plain ones in most members. buildClientPanel has to run first, because
// layoutClientPanel places the definitions on the FieldPanel created there and showClientRegion
// writes into its Label24. Both calls need the same configuration, since the editors are built
// from it and later placed and connected by it.
SlotLayoutConfig clientLayout(bool card)
{
    SlotLayoutConfig c;
    // Number and name occupy slots 1 and 2, which leaves 18 of the 20 free. Address and note are
    // numbered 21 and 22, past the grid, so they cannot collide with a grid slot.
    c.slotCount = 20;
    c.addressSlot = 21;
    c.noteSlot = 22;
    c.hideFrom = 3;
    c.widenFirstRow = 1;
    c.widenLastRow = 4;
    // Rows 4 and 5 sit one pixel further left in columns 1, 3 and 4.
    c.geometry.labelRights = {{61, 262, 463, 664}, {61, 262, 463, 664}, {61, 262, 463, 664},
                              {60, 262, 462, 663}, {60, 262, 462, 663}};
    c.geometry.noteLabelRight = 61;
    // The fixed members below copy these two names, so both must be set before c.fixed is filled;
    // otherwise the address and note would carry empty editor names.
    c.noteEditor = QStringLiteral("QZDBEdit_TEXT_NOTE");
    c.addressEditor = QStringLiteral("QZDBEdit_CLIENT_ADD");
    c.fixed = {
        {QStringLiteral("CLIENT_ID"), 1, QStringLiteral("QZDBEdit41"), 1, true, 0, {}, EditorClass::Plain, 0},
        {QStringLiteral("CLIENT_NAME"), 2, QStringLiteral("QZDBEdit5"), 2, true, 2, {}, EditorClass::Plain, 0},
        {QStringLiteral("CLIENT_ADD"), 21, c.addressEditor, 21, true, 0, {}, EditorClass::Plain, 738},
        {QStringLiteral("CLIENT_TEXT_NOTE"), 22, c.noteEditor, card ? 26 : 22, true, 0, {}, EditorClass::Plain, 738},
    };
    const EditorClass dateClass = card ? EditorClass::Plain : EditorClass::Date;
    const EditorClass pickClass = card ? EditorClass::Plain : EditorClass::PickList;
    for (int n = 1; n <= 3; ++n)
        c.members.push_back(member(Placer::Date, QStringLiteral("CLIENT_DATE_FIELD%1").arg(n), {QStringLiteral("D")},
                                   QStringLiteral("QZDBComboEdit_DATE_FIELD%1").arg(n), dateClass));
    for (int n = 1; n <= 6; ++n) {
        const QString column = QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n);
        // Each text column gives two members, a pick list and a plain text twin, and both are
        // registered. The editor takes the pick table from the catalogue, which therefore has to
        // know CLIENT_TEXT_FIELD1 to 6; the card passes an empty name and does not look it up.
        auto [pick, text] = textTwins(column, card ? QString() : fielddefs::ClientKind().column(column)->pickListTable,
                                      pickClass);
        c.members.push_back(pick);
        c.members.push_back(text);
    }
    Member kind = member(Placer::PickList, QStringLiteral("CLIENT_KIND_NAME"), {QStringLiteral("DT")},
                         QStringLiteral("QZDBComboEdit_CLIENT_KIND_NAME"), EditorClass::PickList);
    // The colour value is in BGR order with blue in the high byte, so FF0000 is blue here and not
    // red.
    if (!card)
        kind.labelColour = 0xFF0000; // clBlue
    c.members.push_back(kind);
    c.members.push_back(member(Placer::PickList, QStringLiteral("CLIENT_EMPLOYEE_NAME"), {QStringLiteral("DT")},
                               QStringLiteral("QZDBComboEdit_CLIENT_EMPLOYEE_NAME"), pickClass));
    for (const char* column : {"CLIENT_RELATION_NAME", "CLIENT_PHONE"}) {
        Member m = member(Placer::Text, QString::fromLatin1(column), {QStringLiteral("T")},
                          QStringLiteral("QZDBEdit_") + QString::fromLatin1(column), EditorClass::Plain);
        m.widens = true;
        c.members.push_back(m);
    }
    for (int n = 1; n <= 3; ++n) {
        Member m = member(Placer::Number, QStringLiteral("CLIENT_NUMBER_FIELD%1").arg(n), {QStringLiteral("T")},
                          QStringLiteral("QZDBEdit_NUMBER_FIELD%1").arg(n), card ? EditorClass::Plain : EditorClass::Number);
        m.maxLength = 12;
        c.members.push_back(m);
    }
    return c;
}

} // namespace

const SlotLayoutConfig& ClientEditorLayout()
{
    // Built on the first call, so the field catalogue is read then and not during static start-up.
    // The reference stays valid for the rest of the run.
    static const SlotLayoutConfig config = clientLayout(false);
    return config;
}

const SlotLayoutConfig& ClientCardLayout()
{
    static const SlotLayoutConfig config = clientLayout(true);
    return config;
}

// Stacks the region strip, the field panel and the status line in that order. The widgets belong
// to their Qt parents, so the returned struct holds plain pointers that are good as long as panel1
// lives. A second call on the same frame would add a second set.
ClientPanel buildClientPanel(QFrame* panel1, const SlotLayoutConfig& config, TQZDataSource* source)
{
    ClientPanel p;
    // The cast is unchecked: a layout already on panel1 must be a box layout. Without one, the new
    // QVBoxLayout installs itself on the frame.
    auto* column = static_cast<QBoxLayout*>(panel1->layout() ? panel1->layout() : new QVBoxLayout(panel1));
    p.Panel4 = new QWidget(panel1);
    p.Panel4->setObjectName(QStringLiteral("Panel4"));
    p.Panel4->setFixedHeight(32);
    p.Label24 = new QLabel(p.Panel4);
    p.Label24->setObjectName(QStringLiteral("Label24"));
    p.Label24->setAlignment(Qt::AlignCenter);
    p.Label24->setGeometry(15, 6, 777, 20);
    column->addWidget(p.Panel4);
    p.FieldPanel = new QWidget(panel1);
    p.FieldPanel->setObjectName(QStringLiteral("FieldPanel"));
    p.FieldPanel->setFixedSize(807, 180);
    column->addWidget(p.FieldPanel);
    buildSlotPanel(config, p.FieldPanel);
    // The outstanding money is moved only by the posting services.
    auto* owe = new TQZDBEdit(p.FieldPanel);
    owe->setObjectName(QStringLiteral("QZDBEdit_CLIENT_OWE_MONEY"));
    // The box ends at 666 + 135 = 801 and 158 + 20 = 178, just inside the 807 by 180 field panel.
    owe->setGeometry(666, 158, 135, 20);
    owe->setReadOnly(true);
    setTag(owe, 2);
    // The slot configuration has no member for this column, so the edit is bound here and not by
    // layoutClientPanel.
    owe->SetDataSource(source);
    owe->SetDataField(QStringLiteral("CLIENT_OWE_MONEY"));
    auto* oweLabel = new QLabel(QStringLiteral("未付金额"), p.FieldPanel);
    oweLabel->setObjectName(QStringLiteral("Label27"));
    // As high as its text, centred beside the edit.
    const int oweHeight = std::max(14, oweLabel->sizeHint().height());
    // A label 14 high starts at 158 + 3 = 161; one of 24, taller than the edit, starts above it at
    // 156.
    oweLabel->setGeometry(600, 158 + (20 - oweHeight) / 2, 64, oweHeight);
    oweLabel->setStyleSheet(QStringLiteral("color: blue"));
    p.Panel3 = new QLabel(panel1);
    p.Panel3->setObjectName(QStringLiteral("Panel3"));
    p.Panel3->setFixedHeight(23);
    p.Panel3->setFrameShape(QFrame::Panel);
    p.Panel3->setFrameShadow(QFrame::Sunken);
    // The status line comes and goes with the record: its room stays, so the
    // rows above never move.
    QSizePolicy keep = p.Panel3->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    p.Panel3->setSizePolicy(keep);
    column->addWidget(p.Panel3);
    return p;
}

SlotLayoutResult layoutClientPanel(const ClientPanel& panel, const SlotLayoutConfig& config,
                                   const fielddefs::FieldDefinitions& definitions, TQZDataSource* source)
{
    fielddefs::ReadOptions options;
    options.kind = &fielddefs::ClientKind();
    std::vector<DefinitionRow> rows = fielddefs::readFieldDefinitions(definitions, options).editorRows;
    // With no definitions the panel still offers number, name and note. The note's 22 matches
    // noteSlot, which puts it below the grid.
    if (definitions.empty())
        rows = {{QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"), QStringLiteral("T"), QStringLiteral("1")},
                {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("T"), QStringLiteral("2")},
                {QStringLiteral("CLIENT_TEXT_NOTE"), QStringLiteral("客户备注"), QStringLiteral("T"), QStringLiteral("22")}};
    const SlotLayoutResult result = layoutSlots(config, rows);
    applySlotLayout(config, result, panel.FieldPanel, source);
    std::map<QString, QString> captions;
    for (int n = 1; n <= 6; ++n) {
        const QString column = QStringLiteral("CLIENT_TEXT_FIELD%1").arg(n);
        // applyClientColumns fills these captions, so it should have run before; a column without
        // an entry yields an empty caption.
        captions[column] = gClientCaptions.value(column);
    }
    connectSlotEditors(config, panel.FieldPanel, source, captions);
    return result;
}

void showClientRegion(const ClientPanel& panel, const QString& regionId)
{
    // The name starts empty and is shown in either case, so an id that leaves it untouched clears
    // the previous region from the strip.
    QString name;
    RegionFullName(regionId, name);
    panel.Label24->setText(name);
}

} // namespace qz
