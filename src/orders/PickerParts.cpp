/*
 * Adapts a TQZAppPopForm into an order picker through free functions that each change one aspect
 * of the form handed in; they keep no state of their own.
 */
#include "PickerParts.h"

#include "QZFun.h"
#include "QZLogonState.h"
#include "TQZNDBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qz::orders {

QFrame* addTitleBand(TQZAppPopForm& form, QLabel*& label)
{
    auto* band = new QFrame(&form);
    band->setObjectName(QStringLiteral("Panel3"));
    band->setFixedHeight(41);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(band);
    label->setObjectName(QStringLiteral("QZ3DLabel1"));
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label, 0, Qt::AlignHCenter);
    // Index 0 puts the band above everything already in the layout. A form whose layout is not a
    // box layout gets the band as a child only, without a place in the layout.
    if (auto* box = qobject_cast<QBoxLayout*>(form.layout()))
        box->insertWidget(0, band);
    return band;
}

void keepPickerButtons(TQZAppPopForm& form, std::initializer_list<QPushButton*> hidden)
{
    for (QPushButton* b : hidden)
        b->setVisible(false);
    TQZDataSource& ds = *form.DS;
    // Hiding does not cut the tie to the data source, so its button pointers are cleared as well;
    // the buttons themselves stay on the form.
    ds.Button_Add = ds.Button_Edit = ds.Button_Delete = ds.Button_Save = ds.Button_Cancel = nullptr;
    ds.Button_Find = ds.Button_Print = ds.Button_Close = nullptr;
}

void useSharedLayout(TQZAppPopForm& form, const QString& formName, const QString& table)
{
    form.DBGrid->LayoutFormName = formName;
    form.DBGrid->LayoutTable = table;
    // The user id is copied at the call, so the logon must come first.
    form.DBGrid->LayoutUserId = gCurrentUserId;
    form.DBGrid->DataBaseName = DbName();
    form.DBGrid->SaveOrder = true;
    form.DBGrid->FullRows = true;
}

QString currentText(const DataSet& rows, const char* field)
{
    // A closed set is not searched and counts like a missing field.
    const Field* f = rows.active() ? rows.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

} // namespace qz::orders
