// The frame of the drill-down lists of bill lines.
#include "StatLinesForm.h"

#include "QZLogonState.h"
#include "QZShellState.h"
#include "TQZNDBGrid.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

// Only prepares the frame: Drill is tied to Query here, but its source, select text and sort
// choices are left to be set afterwards, and they must be in place before Drill.Rebuild() fills
// the list.
TStatLinesForm::TStatLinesForm(QWidget* owner, const QString& name, const QString& caption, const QString& layoutForm,
                               const QString& layoutTable)
    : TQZAppPopForm(owner), Drill(Query)
{
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(790, 450);
    // The list is for looking and printing, so the editing, finding and confirming buttons are
    // hidden.
    for (QPushButton* b : {button_add, button_edit, button_delete, button_save, button_cancel, button_find, button_Ok})
        b->setVisible(false);
    Button_Print->setVisible(true);
    AddStepButtons(Panel2, 0, button1_first, button1_prior, button1_next, button1_last);
    button1_prior->setText(QStringLiteral("前一条"));
    button1_next->setText(QStringLiteral("下一条"));
    // The row described above the lines.
    QZ3DLabel1 = new QLabel(this);
    QZ3DLabel1->setObjectName(QStringLiteral("QZ3DLabel1"));
    QZ3DLabel1->setAlignment(Qt::AlignCenter);
    QZ3DLabel1->setFixedWidth(775);
    // Index 0 puts the label above everything else. With a layout of another kind it stays a child
    // of the form without a managed place.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->insertWidget(0, QZ3DLabel1, 0, Qt::AlignHCenter);

    DBGrid->LayoutTable = layoutTable;
    DBGrid->LayoutFormName = layoutForm;
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->SaveOrder = true;
    DBGrid->FullRows = true;
    DBGrid->SetSumListActive(true);
}
