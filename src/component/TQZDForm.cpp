/*
 * Ties the tool buttons of a data window to its queries. The constructor creates Query and DS and
 * gives DS the buttons, FormCreate sets the database and points EditQuery and NavQuery at Query,
 * and FormShow settles the rights, then prepares query and data source. Editing commands go to
 * EditQuery and the move buttons to NavQuery, so a derived window can redirect either one; the
 * check command tests Query itself.
 */
#include "TQZDForm.h"

#include "QZTreeConditions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QToolButton>

TQZDForm::TQZDForm(QWidget* owner) : TQZAppForm(owner)
{
    resize(758, 500);
    CreateEditQuery(Query, DS, &UpdateSQL1);
    DS->ButtonAdd = button_add;
    DS->ButtonEdit = button_edit;
    DS->ButtonDelete = button_delete;
    DS->ButtonSave = button_save;
    DS->ButtonCancel = button_cancel;
    DS->ButtonFind = button_find;
    DS->ButtonPrint = button_print;
    DS->ButtonCheck = button_check;
    DS->ButtonFirst = button_First;
    DS->ButtonPrior = button_Prior;
    DS->ButtonNext = button_next;
    DS->ButtonLast = button_Last;

    Panel1 = new QFrame(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    clientArea()->layout()->addWidget(Panel1);

    // No record is being edited at the start, so there is nothing to save or cancel.
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    button_check->setVisible(false);

    OnClick(button_add, [this] { button_addClick(); });
    OnClick(button_edit, [this] { button_editClick(); });
    OnClick(button_delete, [this] { button_deleteClick(); });
    OnClick(button_cancel, [this] { button_cancelClick(); });
    OnClick(button_First, [this] { button_FirstClick(); });
    OnClick(button_Prior, [this] { Button_PriorClick(); });
    OnClick(button_next, [this] { Button_NextClick(); });
    OnClick(button_Last, [this] { button_LastClick(); });
}

QToolButton* TQZDForm::ShowBillListTools(const QString& setupCaption)
{
    button_check->setText(QStringLiteral("审核"));
    button_check->setVisible(true);
    Button_Other->setText(QStringLiteral("移动"));
    Button_Other->setVisible(true);
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last})
        b->setVisible(true);
    QToolButton* setup = AddToolButton(ToolBar1, QStringLiteral("button_setup"), setupCaption, false);
    if (auto* bar = qobject_cast<QHBoxLayout*>(ToolBar1->layout())) {
        bar->removeWidget(setup);
        // The close button's index is read after setup is taken out, since the removal can shift
        // it. If close is not in this layout, indexOf gives -1 and setup goes to the end.
        bar->insertWidget(bar->indexOf(button_close), setup);
    }
    return setup;
}

void TQZDForm::FormCreate()
{
    TQZAppForm::FormCreate();
    Query->SetStatusEditValue(QStringLiteral("未审核"));
    Query->SqlType = gSqlType;
    Query->setDatabaseName(DbName());
    // Defaults that a derived window can replace once this method has run.
    EditQuery = Query;
    NavQuery = Query;
}

void TQZDForm::FormShow()
{
    TQZAppForm::FormShow();
    if (ReadWindowRights()) {
        // Add, edit, delete and print follow the rights read for this window; the check button is
        // handled apart, as DS may hold another button in its place.
        EnableRightButtons(Rights, button_add, button_edit, button_delete, button_print);
        // A window that gives the check place another command lets its data source switch it.
        if (DS->ButtonCheck == button_check)
            button_check->setEnabled(Rights.Verify);
    } else {
        // A window without a program: it may maintain its rows, not print or check.
        Rights.Add = Rights.Edit = Rights.Delete = true;
        for (QToolButton* b : {button_add, button_edit, button_delete})
            b->setEnabled(true);
    }
    PrepareQuery(*Query);
    PrepareDataSource(*DS);
    DS->ApplyColours();
}

void TQZDForm::FormClose(CloseAction& action)
{
    TQZAppForm::FormClose(action);
    // Set after the base call, so it replaces whatever action that chose: the window is freed when
    // closed, not hidden.
    action = caFree;
}

TQZQuery& TQZDForm::activeEditQuery() const
{
    // Abort ends the command when no query is set or it is not open, so the click handlers that
    // call this need no test of their own.
    if (!EditQuery || !EditQuery->active())
        qz::Abort();
    return *EditQuery;
}

void TQZDForm::button_addClick()
{
    TQZQuery& q = activeEditQuery();
    RefreshWorkDate();
    q.AddRecord();
    Adding = true;
    // AddRecord may end without a new record, so the focus moves to the first control just when
    // the query really is in insert state.
    if (q.state() == qz::DataSetState::Insert)
        q.FocusFirstControl();
}

void TQZDForm::button_editClick()
{
    TQZQuery& q = activeEditQuery();
    // On an empty query nothing changes, and Adding keeps its value.
    if (q.isEmpty())
        return;
    RefreshWorkDate();
    q.EditRecord();
    Adding = false;
}

void TQZDForm::button_deleteClick()
{
    TQZQuery& q = activeEditQuery();
    if (!q.isEmpty())
        q.DeleteRecord();
}

void TQZDForm::button_saveClick()
{
    // The base step runs first, and the query's state is tested after it, so a query no longer
    // editing by then is not saved again.
    TQZAppForm::button_saveClick();
    TQZQuery& q = activeEditQuery();
    if (q.editing())
        q.SaveRecord();
}

void TQZDForm::button_cancelClick() { activeEditQuery().CancelRecord(); }

void TQZDForm::button_checkClick()
{
    if (Query->isEmpty())
        return;
    // A check works on an existing record, so the adding flag is cleared before the base command
    // runs.
    Adding = false;
    TQZAppForm::button_checkClick();
}

void TQZDForm::button_FirstClick() { Navigate(NavQuery, navFirst, true); }
void TQZDForm::Button_PriorClick() { Navigate(NavQuery, navPrior, true); }
void TQZDForm::Button_NextClick() { Navigate(NavQuery, navNext, true); }
void TQZDForm::button_LastClick() { Navigate(NavQuery, navLast, true); }
