#pragma once
// The single-query list and edit window: tool-bar buttons wired to its query
// through its data source, the user's rights on the buttons, navigation.
#include "QZRules.h"
#include "TQZAppForm.h"
#include "TQZDataSource.h"
#include "TQZQuery.h"

#include <QPointer>

class QFrame;

class TQZDForm : public TQZAppForm {
    Q_OBJECT
public:
    explicit TQZDForm(QWidget* owner = nullptr);

    TQZQuery* Query;
    TQZDataSource* DS;
    qz::UpdateSql UpdateSQL1;
    QFrame* Panel1;

    QPointer<TQZQuery> EditQuery;
    QPointer<qz::DataSet> NavQuery;
    bool Adding = false;
    QString SelectSql;
    QString OrderSql;
    TFieldsDataArray FieldsData;
    TCheckDataArray CheckData;
    TInsertDataArray InsertData;
    TEditDataArray EditData;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(CloseAction& action) override;
    virtual void button_addClick();
    virtual void button_editClick();
    virtual void button_deleteClick();
    void button_saveClick() override;
    virtual void button_cancelClick();
    void button_checkClick() override;
    virtual void button_FirstClick();
    virtual void Button_PriorClick();
    virtual void Button_NextClick();
    virtual void button_LastClick();

protected:
    // The tool bar of the bill lists: "审核", "移动" and the four steps shown,
    // and `setupCaption` ("设置", shown to administrators) before the close button.
    QToolButton* ShowBillListTools(const QString& setupCaption);

private:
    TQZQuery& activeEditQuery() const;
};
