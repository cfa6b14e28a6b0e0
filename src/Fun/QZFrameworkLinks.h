#pragma once
// What the data-set component and its data source ask of the framework's grids
// and input controls. The grids and controls implement these; the component
// finds them among a window's components.
#include "QZComponent.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace qz {
class DataSource;
}

class TQZQuery;

// The families of input controls the data source locks and colours by class.
enum class TQZControlClass {
    Edit,            // framework plain edit
    DBEdit,          // framework data edit
    DBMemo,          // data memo
    DBComboBox,      // data combo box
    ComboEdit,       // edit with a button, plain
    DBComboEdit,     // edit with a button, data-aware
    LComboEdit,      // second combo-edit family (caption edit), plain
    LDBComboEdit,    // second combo-edit family, data-aware
    LookupListBox,   // data lookup list box
    LookupComboBox,  // data lookup combo box
    ComboBox,        // framework plain combo box (not data-aware)
    ListBox,         // plain list box
};

class IQZControl {
public:
    virtual ~IQZControl() = default;
    virtual QWidget* controlWidget() = 0;
    virtual TQZControlClass controlClass() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool ReadOnly() const = 0;
    // Current colour, the colour it returns to on leaving the focus, and the focus colour.
    virtual void SetColor(qz::TColor c) = 0;
    virtual void SetOwnColor(qz::TColor c) = 0;
    virtual void SetFocusColor(qz::TColor c) = 0;
    // Combo-edits: the button inside the edit.
    virtual void SetButtonEnabled(bool) {}
    // Data-aware controls: the source and field they show.
    virtual qz::DataSource* BoundSource() const { return nullptr; }
    virtual QString BoundField() const { return {}; }
    virtual QString Text() const = 0;
    // True when the control accepts only numbers, dates, times or phone numbers.
    virtual bool HasEditType() const { return false; }
    virtual void SetImeName(const QString&) {}
};

class IQZGrid {
public:
    virtual ~IQZGrid() = default;
    virtual QWidget* gridWidget() = 0;
    // Plain grid: captions, widths and visibility from the query's field descriptions.
    virtual void ApplyFieldsData() = 0;
    virtual bool LayoutApplied() const = 0;
    virtual void SetLayoutApplied(bool applied) = 0;
    // Layout grid: prepares its columns before the query opens, applies the
    // user's stored layout after.
    virtual void PrepareGridLayout(TQZQuery& query) = 0;
    virtual void ApplyLayout() = 0;
    virtual void SetColWidthChange(bool on) = 0;
    virtual bool SumListActive() const = 0;
    virtual void RecalcFooters() = 0;
    // Footers by column, in column order: the field each column shows (empty
    // for a column without a field) and a column's footer value (empty when
    // its footer holds none).
    virtual QStringList ColumnFieldNames() const { return {}; }
    virtual QString FooterValueAt(int column) const
    {
        (void)column;
        return {};
    }
};
