#pragma once
// The list and pick pop-up on its own query shown in a layout grid.
#include "QZOwnerHeading.h"
#include "QZPopButtons.h"
#include "QZRules.h"
#include "TQZDataSource.h"
#include "TQZForm.h"
#include "TQZQuery.h"

class QFrame;
class QPushButton;
class TFindFormDialog;
class TQZNDBGrid;

class TQZAppPopForm : public TQZForm {
    Q_OBJECT
public:
    explicit TQZAppPopForm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QFrame* Panel2;
    TQZQuery* Query;
    qz::UpdateSql UpdateSQL1;
    TQZDataSource* DS;
    TQZNDBGrid* DBGrid;
    QPushButton *button_add, *button_edit, *button_delete, *button_save, *button_cancel, *button_find, *Button_Print;
    QPushButton *button_Ok, *button_close;

    QString ProgramGroupName;
    QString ProgramName;
    TRightFlags Rights;
    // Set by a look-only opener (a statistics window): adding, editing and
    // deleting are withheld whatever the program's rights.
    bool LookOnly = false;
    QString SelectSql;
    QString OrderSql;
    TFieldsDataArray FieldsData;
    TCheckDataArray CheckData;
    TInsertDataArray InsertData;
    TEditDataArray EditData;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(CloseAction& action) override;
    virtual void button_addClick();
    virtual void button_editClick();
    virtual void button_deleteClick();
    virtual void button_saveClick();
    virtual void button_cancelClick();
    virtual void button_OkClick();
    virtual void button_closeClick();
    virtual void DBGridDblClick() {}

    void PrepareQuery(TQZQuery& query) { PrepareQueryFor(query, false); }
    // The frame of a list about one row of its opener (the bills of a client
    // or an order): named and captioned at its fixed size, the owner heading
    // over the grid, and the bill commands: no save or cancel, "审核" at the
    // OK place as the data source's check button.
    qz::OwnerHeading SetUpOwnerList(const QString& name, const QString& caption, QSize size);
    // Its first creation steps: its query on the book, the grid's per-user
    // layout `layoutForm` of `layoutTable` (whole rows, the order kept), and
    // the find dialog `find` in the program's colours and SQL kind.
    void PrepareOwnerList(const QString& layoutForm, const QString& layoutTable, TFindFormDialog& find);
    void PrepareDataSource(TQZDataSource& source);

protected:
    qz::PopButtonRow PopRow;
};

// The pop-ups' creation steps: rights with add, edit and delete, the
// controller from the program-wide settings, input methods, the work date.
void StartPopWindow(TQZForm& form, TRightFlags& rights);
// The pop-ups' data source preparation: the add, edit and delete buttons
// follow the rights before the data source applies them.
void PreparePopDataSource(TQZDataSource& source, const TRightFlags& rights);
