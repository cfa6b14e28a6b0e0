#pragma once
// The query and statistics window: statistics, find, navigation, print and
// close on its tool bar; rights are read always (no program: no rights).
#include "QZRules.h"
#include "TQZBaseForm.h"
#include "TQZDataSource.h"
#include "TQZQuery.h"

class QFrame;
class QToolButton;

class TQZAnalyzeForm : public TQZBaseForm {
    Q_OBJECT
public:
    explicit TQZAnalyzeForm(QWidget* owner = nullptr);

    TQZQuery* Query;
    TQZDataSource* DS;
    QFrame* CoolBar1;
    QFrame* ToolBar1;
    QWidget* Panel1000;
    QToolButton *Button_New, *button_analyze, *button_find, *button_First, *button_Prior, *button_next, *button_Last;
    QToolButton *button_print, *button_close, *button_Other;

    QString SelectSql;
    QString OrderSql;
    TFieldsDataArray FieldsData;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void FormClose(CloseAction& action) override;
    virtual void button_FirstClick();
    virtual void button_PriorClick();
    virtual void button_nextClick();
    virtual void button_LastClick();
    virtual void button_closeClick();

protected:
    QWidget* clientArea() const { return client_; }

private:
    QWidget* client_;
};
