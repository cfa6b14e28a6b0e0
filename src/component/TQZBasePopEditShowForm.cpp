/*
 * Edits and pages records of a dataset that the caller supplies. The constructor builds the
 * panels, then the button row on Panel2, then the data source that drives the row. The dataset is
 * attached only in FormShow, so EditDataSet has to be assigned before the window is shown. The
 * click handlers pass that dataset on to the shared Pop and Navigate helpers.
 */
#include "TQZBasePopEditShowForm.h"

#include "QZTreeConditions.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>

TQZBasePopEditShowForm::TQZBasePopEditShowForm(QWidget* owner) : TQZBaseForm(owner)
{
    BuildPopLayout(Panel1, Panel2);
    // The add button's lambda calls a virtual method at click time, so an override in a derived
    // window is the one that runs.
    PopRow.Build(*this, Panel2,
                 {qz::recordButtons(*this), qz::stepButtons(*this),
                  {{qz::PopKind::Add, &Button_add, [this] { Button_addClick(); }, QStringLiteral("Button_add"),
                    QStringLiteral("增加[F5]")}}});
    DS = AddEditSource(QStringLiteral("DS"));
    PopRow.Wire(*DS);
}

void TQZBasePopEditShowForm::FormShow()
{
    TQZBaseForm::FormShow();
    ReadWindowRights(); // else the rights the caller copied in
    // Runs after ReadWindowRights, because that call may replace the flags the buttons are enabled
    // from.
    PopRow.EnableRights(Rights);
    DS->setDataSet(EditDataSet);
    PrepareDataSource(*DS);
    DS->ApplyColours();
}

void TQZBasePopEditShowForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZBaseForm::FormKeyDown(key, mods);
    PopRow.Press(*this, key);
}

bool TQZBasePopEditShowForm::event(QEvent* e)
{
    // Handled before the base class sees the event, so a discarded edit is already gone when
    // normal activation goes on.
    if (e->type() == QEvent::WindowActivate)
        qz::guarded([this] { FormActivate(); });
    return TQZBaseForm::event(e);
}

void TQZBasePopEditShowForm::FormActivate()
{
    // An edit the user cannot save is thrown away.
    if (EditDataSet && EditDataSet->editing() && !button_save->isEnabled())
        EditDataSet->CancelRecord();
}

void TQZBasePopEditShowForm::FormCloseQuery(bool& canClose)
{
    TQZBaseForm::FormCloseQuery(canClose);
    // Checked after the base query, so an unfinished edit turns a yes from there into a no.
    if (EditDataSet && EditDataSet->editing()) {
        ShowPrompt(QStringLiteral("必须先按“保存”或“取消”按钮后才能关闭窗口"));
        canClose = false;
    }
}

void TQZBasePopEditShowForm::FormClose(CloseAction& action)
{
    TQZBaseForm::FormClose(action);
    // Replaces the caFree set by the base class: the window is hidden and its object stays usable
    // for the caller.
    action = caHide;
}

void TQZBasePopEditShowForm::Button_addClick() { PopAddRecord(EditDataSet, Adding); }

void TQZBasePopEditShowForm::button_editClick() { PopEditRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_deleteClick() { PopDeleteRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_saveClick() { PopSaveRecord(EditDataSet, Panel2); }

void TQZBasePopEditShowForm::button_cancelClick() { PopCancelRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_OkClick() { PopChooseRecord(EditDataSet); }

void TQZBasePopEditShowForm::button_closeClick() { CloseWith(mrCancel); }

void TQZBasePopEditShowForm::button1_firstClick() { Navigate(EditDataSet, navFirst, false); }
void TQZBasePopEditShowForm::button1_priorClick() { Navigate(EditDataSet, navPrior, false); }
void TQZBasePopEditShowForm::button1_nextClick() { Navigate(EditDataSet, navNext, false); }
void TQZBasePopEditShowForm::button1_lastClick() { Navigate(EditDataSet, navLast, false); }
