#pragma once
// The editable value pick list of a user-defined text column: search, add,
// rename, delete and choose the values of its pick-list table.
#include "QZRules.h"
#include "TQZDataSource.h"
#include "TQZForm.h"
#include "TQZQuery.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class TQZDBEdit;
class TQZEdit;
class TQZNDBGrid;

class TSelectEditForm : public TQZForm {
    Q_OBJECT
public:
    explicit TSelectEditForm(QWidget* owner = nullptr);
    ~TSelectEditForm() override;

    QLabel* Label1;
    TQZDBEdit* QZDBEdit1;
    TQZEdit* QZEdit1;
    TQZNDBGrid* DBGrid;
    QPushButton *button_close, *button_Ok, *button_add, *button_edit, *button_delete, *button_save, *button_cancel,
        *button_All;
    TQZQuery* Query;
    qz::UpdateSql UpdateSQL1;
    TQZDataSource* DS;

    // Configures the window for one pick-list table (names from the
    // program's constants; anything but a plain name is refused).
    void ConfigurePickList(const QString& column, const QString& caption, const QString& table);

    const QString& Column() const { return column_; }
    const QString& TableName() const { return table_; }
    const QString& FullListSql() const { return fullSql_; }

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormCloseQuery(bool& canClose) override;
    void FormDestroy() override;
    void button_OkClick();
    void button_closeClick();
    void button_addClick();
    void button_editClick();
    void button_deleteClick();
    void button_saveClick();
    void button_cancelClick();
    void button_AllClick();
    void DBGridDblClick();
    void DSStateChange();
    void QueryAfterScroll();
    void QZEdit1KeyDown(); // Enter in the search box

private:
    QStackedWidget* front_;
    QString caption_, column_, table_, fullSql_;
    TFieldsDataArray fieldsData_;
    TCheckDataArray checkData_;
    TInsertDataArray insertData_;
    TEditDataArray editData_;
};
