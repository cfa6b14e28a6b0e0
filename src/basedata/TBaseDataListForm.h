#pragma once
// A single-table base-data list: the edit fields of the current row above a
// grid of all rows, with the audit rules, checks and bounds these windows share.
#include "TQZDForm.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class TQZNDBGrid;

class TBaseDataListForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TBaseDataListForm(QWidget* owner = nullptr);

    QWidget* EditPanel;
    TQZNDBGrid* DBGrid;

    void FormCreate() override;
    void FormShow() override;
    void button_saveClick() override;

protected:
    // The table the window edits (its rows are all shown).
    void SetTable(const QString& table);
    void AddField(const QString& column, const QString& caption, const char* type, bool shown, bool required);
    // An edit field with its label, at (row, column) of the edit panel.
    template <class E> E* AddEditor(E* editor, const QString& caption, const QString& column, int row, int col)
    {
        placeEditor(editor, caption, column, row, col);
        return editor;
    }
    // The check that a column's value is new.
    void AddUniqueCheck(const QString& column, const QString& keyColumn, const QString& message, QWidget* focus);
    // Checks the current row before it is saved; throws a silent abort to refuse.
    virtual void QueryBeforePost() {}
    // Refuses the number in `edit` outside low..high with the messages.
    void CheckBound(QLineEdit* edit, int low, int high, const QString& belowMessage, const QString& aboveMessage);

private:
    void placeEditor(QWidget* editor, const QString& caption, const QString& column, int row, int col);
    QString table_;
};
