// The client card.
#include "TShowClientForm.h"

#include "ClientColumns.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZUi.h"
#include "QZLogonState.h"
#include "QZTableEdit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

// Builds a window that displays one client row, and ShowClientCard runs it modally. The
// constructor hides the editing and browsing buttons and creates the panel with its boxes.
// FormShow then selects the row by ClientRecordId, places the boxes by FieldDefinitions and last
// attaches the open query to DS, so both members must be set before the window is shown. A client
// that is not found leaves the region and status texts empty.
TShowClientForm::TShowClientForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("ShowClientForm"));
    setWindowTitle(QStringLiteral("客户资料显示窗口"));
    for (QPushButton* b : {Button_add, button_edit, button_delete, button_save, button_cancel, Button_Print, button_Ok,
                           button1_first, button1_prior, button1_next, button1_last})
        b->setVisible(false);
    QyMaster = new TQZQuery(this);
    QyMaster->setObjectName(QStringLiteral("QyMaster"));
    QyMaster->setDatabaseName(DbName());
    DS->setAutoEdit(false);
    panel_ = qz::buildClientPanel(Panel1, qz::ClientCardLayout(), DS);
    Panel4 = panel_.Panel4;
    Label24 = panel_.Label24;
    FieldPanel = panel_.FieldPanel;
    Panel3 = panel_.Panel3;
    // Every box stays read-only, the kind's button included.
    for (QWidget* w : FieldPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        qz::setTag(w, 2);
}

// Finds a box by its object name; null when the panel has none of that name.
QWidget* TShowClientForm::editor(const QString& name) const { return FieldPanel->findChild<QWidget*>(name); }

void TShowClientForm::FormShow()
{
    EditDataSet = nullptr; // bound to the client once it is open
    TQZBasePopEditShowForm::FormShow();
    PlaceOverOwner(50);
    PrepareQuery(*QyMaster);
    QyMaster->CloseData();
    // The condition is appended as text, so the select returned here has to end before any WHERE
    // or ORDER BY.
    QyMaster->setSql(qz::clients::clientSelectSql({}) + QStringLiteral(" WHERE CLIENT_RECORD_ID = :ID"));
    QyMaster->setParam(QStringLiteral("ID"), ClientRecordId);
    QyMaster->OpenData();
    const qz::slotlayout::SlotLayoutResult layout =
        qz::layoutClientPanel(panel_, qz::ClientCardLayout(), FieldDefinitions, DS);
    // The name is bound on the card itself: without its row it still shows, widened over an empty slot 3.
    QWidget* name = editor(QStringLiteral("QZDBEdit5"));
    // The name counts as undefined in two cases: the layout has no entry for the box, or the entry
    // has no column.
    const bool nameDefined = layout.editor(QStringLiteral("QZDBEdit5")) && !layout.editor(QStringLiteral("QZDBEdit5"))->column.isEmpty();
    if (!nameDefined) {
        qz::bindEditor(name, DS, QStringLiteral("CLIENT_NAME"));
        if (layout.label(3).caption == qz::slotlayout::kUndefined)
            name->resize(336, name->height());
    }
    // Tested once, because the region and status below may only be read from an existing row.
    const bool found = !QyMaster->isEmpty();
    qz::showClientRegion(panel_, found ? QyMaster->fieldByName(QStringLiteral("CLIENT_REGION_ID"))->asString() : QString());
    // Attached only now, when the query is open and the boxes have been bound to their columns.
    DS->setDataSet(QyMaster);
    const QString status = found ? QyMaster->fieldByName(QStringLiteral("STATUS"))->asString() : QString();
    Panel3->setText(status);
    Panel3->setStyleSheet(status == QStringLiteral("未审核") ? QStringLiteral("background: red") : QString());
}

void ShowClientCard(QWidget* owner, QAbstractButton* button, const QString& clientRecordId,
                    const qz::fielddefs::FieldDefinitions& definitions)
{
    button->setEnabled(false);
    // Enables the button on every way out, an exception included. It is declared before the card,
    // so the card is destroyed first and the button comes back after that.
    qz::Finally enable([button] { button->setEnabled(true); });
    TShowClientForm card(owner);
    card.ClientRecordId = clientRecordId;
    card.FieldDefinitions = definitions;
    qz::ui::execModal(card);
}
