/*
 * Runs a pop-up editor on a query created by the window itself. The constructor builds the panels
 * and buttons, creates the query with its data source and update statements, and then wires the
 * buttons to that source. FormShow applies the rights before it prepares the query and the
 * colours.
 */
#include "TQZBasePopForm.h"

#include "QZTreeConditions.h"

#include <QFrame>
#include <QPushButton>

TQZBasePopForm::TQZBasePopForm(QWidget* owner) : TQZBaseForm(owner)
{
    BuildPopLayout(Panel1, Panel2);
    PopRow.Build(*this, Panel2,
                 {qz::recordButtons(*this),
                  {{qz::PopKind::Add, &Button_add, [this] { Button_addClick(); }, QStringLiteral("Button_add"),
                    QStringLiteral("增加[F5]")},
                   {qz::PopKind::Find, &button_find}}});
    // Fills Query and DS, so it has to come before Wire, which dereferences DS.
    CreateEditQuery(Query, DS, &UpdateSQL1);
    PopRow.Wire(*DS);
}

void TQZBasePopForm::FormCreate()
{
    TQZBaseForm::FormCreate();
    Query->SetStatusEditValue(QStringLiteral("未审核"));
}

void TQZBasePopForm::FormShow()
{
    TQZBaseForm::FormShow();
    // The result is ignored: without both names, the flags already in Rights are used.
    ReadWindowRights();
    PopRow.EnableRights(Rights);
    PrepareQuery(*Query);
    PrepareDataSource(*DS);
    DS->ApplyColours();
}

void TQZBasePopForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZBaseForm::FormKeyDown(key, mods);
    PopRow.Press(*this, key);
}

void TQZBasePopForm::FormClose(CloseAction& action)
{
    TQZBaseForm::FormClose(action);
    // Overrides the base class's caFree, so closing only hides the window and its query is kept.
    action = caHide;
}

void TQZBasePopForm::Button_addClick() { PopAddRecord(Query, Adding); }

void TQZBasePopForm::button_editClick() { PopEditRecord(Query); }

void TQZBasePopForm::button_deleteClick() { PopDeleteRecord(Query); }

void TQZBasePopForm::button_saveClick() { PopSaveRecord(Query, Panel2); }

void TQZBasePopForm::button_cancelClick() { PopCancelRecord(Query); }

void TQZBasePopForm::button_OkClick() { PopChooseRecord(Query); }

void TQZBasePopForm::button_closeClick() { CloseWith(mrCancel); }
