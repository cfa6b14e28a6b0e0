#pragma once
// The log of manual changes of one client's outstanding money: rows are only
// added; saving one moves the client's balance to its after-amount.
#include "TPrintFields.h"
#include "TQZAppPopForm.h"
#include "TQZExcel.h"

class QLabel;
class TFindFormDialog;
class TQZDBEdit;

namespace qz::clients {

// The change log's print fields: the client's number and name, then the log's columns.
TPrintFieldsArray changeLogPrintFields();

} // namespace qz::clients

class TSelectClientChangeForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientChangeForm(QWidget* owner = nullptr);

    QLabel* QZ3DLabel1; // the client's number and name
    QWidget* Panel3;    // the entry area
    TQZDBEdit *QZDBEdit26, *QZDBEdit11, *QZDBEdit2, *QZDBEdit5, *QZDBEdit15;
    TFindFormDialog* FindFormDialog;

    // The client, positioned on its row by the opener.
    qz::DataSet* ClientData = nullptr;
    QStringList SortCaptions, SortFields;
    QString FindCondition;
    QString SortOrder;

    void FormCreate() override;
    void FormShow() override;
    void QueryAfterInsert();
    void button_findClick();
    void button_saveClick() override;
    void Button_PrintClick();
    void OpenList();

private:
    QString client(const char* column) const;
};
