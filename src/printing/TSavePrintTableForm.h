#pragma once
// The designer's two catalogue dialogs: the catalogue editor, which lists the
// templates of one print index and type, renames and deletes them and returns
// the chosen one, and the title dialog asked when a template is saved.
#include "QZFun.h"
#include "TQZAppPopForm.h"
#include "TReportTemplateStore.h"

class QLabel;
class TQZDBEdit;
class TQZEdit;

class TSavePrintTableEditForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSavePrintTableEditForm(QWidget* owner = nullptr);

    // Set by the designer before showing; the logon values by default.
    QString PrintIndex;
    QString PrintType;      // "M" or "MD"
    QString TemplateFolder; // bodies as files named by PRINT_ID; empty: rows of BodyTable
    QString BodyTable;
    QString DatabaseName;
    QString WorkDate, UserName, ImeName;
    qz::TColor BrowseColor, FocusColor, EditColor;
    TSqlType SqlType;

    QLabel* Label1; // "报表模板标题"
    TQZDBEdit* QZDBEdit1; // the title of the current row

    // The row chosen on OK.
    QString ChosenPrintId() const;
    QString ChosenPrintName() const;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormCloseQuery(bool& canClose) override;
    void FormDestroy() override;
    void button_editClick() override;
    void button_saveClick() override;
    void button_cancelClick() override;
    void DBGridDblClick() override;
    void DSStateChange();
    // Removes the body of the row being deleted, inside the delete's transaction.
    void QueryBeforeDelete();
};

// Before a catalogue row of `row` is deleted: removes its body from the place
// inside the delete's transaction; a failure is told and stops the delete.
void RemoveTemplateBody(qz::DataSet& row, const QString& databaseName, const TTemplatePlace& place);

class TSavePrintTableForm : public TQZForm {
    Q_OBJECT
public:
    explicit TSavePrintTableForm(QWidget* owner = nullptr);

    TQZEdit* QZEdit1; // the title, read by the designer after OK
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void Button_okClick();
};
