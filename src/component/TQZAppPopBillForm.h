#pragma once
// The bill window: a header from the caller's bill query and its lines in the
// window's line query. A new bill's header row is written at once, so its
// lines always have a header; cancelling a new bill without lines deletes it.
#include "QZPopButtons.h"
#include "QZRules.h"
#include "TPrintFields.h"
#include "TQZDataSource.h"
#include "TQZForm.h"
#include "TQZQuery.h"

#include <QPointer>

#include <optional>

class QFrame;
class QPushButton;
class TQZNDBGrid;

class TQZAppPopBillForm : public TQZForm {
    Q_OBJECT
public:
    explicit TQZAppPopBillForm(QWidget* owner = nullptr);

    QFrame* Panel1;
    QFrame* Panel2;
    TQZDataSource* DSMaster;
    TQZDataSource* DSDetail;
    TQZNDBGrid* DBGrid;
    QPushButton *Button_New, *button_add, *button_edit, *button_delete, *button_save, *button_cancel, *Button_Print;
    QPushButton *button_Ok, *button_close, *button1_first, *button1_prior, *button1_next, *button1_last;

    TRightFlags Rights;
    QPointer<TQZQuery> MasterQuery;
    QPointer<TQZQuery> DetailQuery;
    QString BillNoun;
    QString LineNoun;
    TPrintFieldsArray PrintFields;
    TPrintFieldsArray DetailPrintFields;
    TCheckDataArray BillCheckData;
    TFieldsDataArray BillFieldsData;
    TFieldsDataArray LineFieldsData;
    TCheckDataArray LineCheckData;
    TInsertDataArray LineInsertData;
    TEditDataArray LineEditData;

    bool NewBill() const { return newBill_; }

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormCloseQuery(bool& canClose) override;
    virtual void Button_NewClick();
    virtual void button_addClick();
    virtual void button_editClick();
    virtual void button_deleteClick();
    virtual void button_saveClick();
    virtual void button_cancelClick();
    virtual void button_OkClick();
    virtual void button_closeClick();
    virtual void button1_firstClick();
    virtual void button1_priorClick();
    virtual void button1_nextClick();
    virtual void button1_lastClick();
    virtual void DBGridDblClick() {}

    void PrepareQuery(TQZQuery& query) { PrepareQueryFor(query, false); }
    void PrepareDataSource(TQZDataSource& source);

    // True when the line being entered holds something typed: a field other
    // than the creator columns whose text is not blank and differs from what
    // the insert rules put there.
    bool LineHasData() const;

protected:
    // Shows the lines of the bill the header query stands on, after a new
    // bill without lines went and an earlier bill is current again; a bill
    // window opens its line query on that bill.
    virtual void OpenCurrentLines() {}

    qz::PopButtonRow PopRow;

private:
    void requireBoth() const;
    void appendLine();
    void cancelAction();

    bool newBill_ = false;
    std::optional<qz::Bookmark> billMark_;
    std::optional<qz::Bookmark> lineMark_;
    QStringList appendedLine_; // the line's texts right after it was appended
};
