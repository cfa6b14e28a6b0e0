#pragma once
// The data source between a window's data set and its controls: switches the
// tool-bar buttons by state and by the user's rights, and locks and colours
// the input controls by state, class and tag.
#include "QZComponent.h"
#include "QZDataSource.h"
#include "QZFrameworkLinks.h"

#include <QAbstractButton>
#include <QPointer>

class TQZDataSource : public qz::DataSource {
    Q_OBJECT
public:
    // The owner is the window whose components are switched.
    explicit TQZDataSource(QObject* owner = nullptr);

    qz::TColor BrowseColor = 0xE2FCF8;
    qz::TColor ColorOnFocus = qz::clBlack;
    qz::TColor EditColor = qz::clWhite;
    // State changes recolour and switch only while this is on; the data set
    // switches it off around internal saves.
    bool ActiveColor = false;

    // Tool buttons.
    QPointer<QAbstractButton> ButtonNew, ButtonAdd, ButtonEdit, ButtonPrint, ButtonCheck, ButtonDelete, ButtonCancel,
        ButtonSave, ButtonFind, ButtonPrior, ButtonNext, ButtonFirst, ButtonLast, ButtonOther;
    // Push buttons.
    QPointer<QAbstractButton> Button_Add, Button_New, Button_Edit, Button_Delete, Button_Find, Button_Print, Button_Check,
        Button_Save, Button_Cancel, Button_Close, Button_Prior, Button_Next, Button_First, Button_Last;
    // A move of records to another node: it edits rows, so browsing and the edit right.
    QPointer<QAbstractButton> ButtonMove;
    // Further buttons usable only while browsing.
    QPointer<QAbstractButton> SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5;

    // The user's rights for the window; each governs its own buttons.
    bool RightAdd = true, RightEdit = true, RightPrint = true, RightCheck = true, RightDelete = true;

    // Bill windows: act only on the header (tag < 500) or the lines (tag >= 500).
    bool IS_MASTER_CHANGE = false;
    bool IS_DETAIL_CHANGE = false;

    // From now on every state change runs StateChanged (once per data source).
    void HookStateChange();
    bool Hooked() const { return hooked_; }
    void StateChanged();
    void ApplyColours();
    // Rights-bound buttons stay enabled only when enabled now and allowed.
    void ApplyRights();
    // Rights-bound buttons become enabled exactly when allowed.
    void EnableByRights();

protected:
    void stateChangeEvent() override;

private:
    bool browsing() const;
    void applyToControl(QObject* component, bool browse);
    template <class Fn> void forEachRightsButton(Fn fn);

    QPointer<QObject> owner_;
    bool hooked_ = false;
};
