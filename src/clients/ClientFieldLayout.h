#pragma once
// The slot layout of the client editor and card, as data for the engine.
#include "QZFieldDefinitions.h"
#include "QZSlotLayout.h"

class QFrame;
class QLabel;
class TQZDataSource;

namespace qz {

// The editor: the kind's editors, the kind label in blue.
const slotlayout::SlotLayoutConfig& ClientEditorLayout();
// The card: the same places, every box read-only, the kind label black.
const slotlayout::SlotLayoutConfig& ClientCardLayout();

// The client panel of the editor and the card: the region strip, the slot
// panel with the outstanding money (read-only) and the status bar.
struct ClientPanel {
    QWidget* Panel4 = nullptr; // the region strip
    QLabel* Label24 = nullptr; // the region's full name
    QWidget* FieldPanel = nullptr;
    QLabel* Panel3 = nullptr;  // the status bar
};
ClientPanel buildClientPanel(QFrame* panel1, const slotlayout::SlotLayoutConfig& config, TQZDataSource* source);
// Places the definitions (the fall-back rows without any) and returns what
// the engine decided.
slotlayout::SlotLayoutResult layoutClientPanel(const ClientPanel& panel, const slotlayout::SlotLayoutConfig& config,
                                               const fielddefs::FieldDefinitions& definitions, TQZDataSource* source);
// The region's full name into the strip.
void showClientRegion(const ClientPanel& panel, const QString& regionId);

} // namespace qz
