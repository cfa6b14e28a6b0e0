#pragma once
// The list of one client's contacts or affairs: its columns from the
// module's definitions, find, one sort choice, the record editor, approval,
// deletion with the record's attachments, the document and picture lists,
// printing with the client as master and, for the administrator, the field
// set-up.
#include "ClientSubRecords.h"
#include "TQZAppPopForm.h"

#include <QPointer>

class QAbstractButton;
class QLabel;
class TClientSubRecordAttachmentListForm;
class TClientSubRecordEditForm;
class TFindFormDialog;
class TQZ3DLabel;

class TClientSubRecordListForm : public TQZAppPopForm {
    Q_OBJECT
public:
    TClientSubRecordListForm(const qz::clients::SubRecordModule& module, QWidget* owner = nullptr);
    ~TClientSubRecordListForm() override;

    const qz::clients::SubRecordModule& Module;

    // Set by the client list before showing.
    QString ClientRecordId, ClientId, ClientName;
    TPrintFieldsArray ClientPrintFields; // the client's columns, as master
    QPointer<QAbstractButton> CallerButton;

    TQZQuery* QyFieldName; // the module's definitions, in slot order
    qz::UpdateSql FieldDefUpdate;
    TFindFormDialog* FindFormDialog;
    TQZ3DLabel* Label24;  // the client line
    QLabel* PanelShow;    // over the grid while a set-up change is applied
    QPushButton *button_check, *button_file, *button_picture; // "审核", "电子文档", "图片资料"; "设置" is button_Ok

    qz::clients::SubRecordColumns Columns;
    QString FindCondition;
    QString SortSql; // chosen at the first opening, kept for the window's life
    TCheckDataArray CheckRules;

    void FormCreate() override;
    void FormShow() override;
    void button_addClick() override;
    void button_editClick() override;
    void button_deleteClick() override;
    void button_OkClick() override; // "设置"
    void DBGridDblClick() override;
    void button_findClick();
    void button_checkClick();
    void button_fileClick();
    void button_pictureClick();
    void Button_PrintClick();
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);

    // The columns, captions, sort choices and checks from the definitions.
    void ResetColumns();
    void OpenRecords();
    // The follow-ups of a definition change.
    void ApplyDefinitionChange();

protected:
    virtual TClientSubRecordEditForm* CreateEditor() = 0;
    virtual TClientSubRecordAttachmentListForm* CreateAttachmentList(bool pictures) = 0;

private:
    void openEditor(bool adding, bool editing);
    void openAttachments(bool pictures);
    bool hasRecord() const;
};

class TSelectClientTruckForm : public TClientSubRecordListForm {
    Q_OBJECT
public:
    explicit TSelectClientTruckForm(QWidget* owner = nullptr);

protected:
    TClientSubRecordEditForm* CreateEditor() override;
    TClientSubRecordAttachmentListForm* CreateAttachmentList(bool pictures) override;
};

class TSelectClientDemandForm : public TClientSubRecordListForm {
    Q_OBJECT
public:
    explicit TSelectClientDemandForm(QWidget* owner = nullptr);

protected:
    TClientSubRecordEditForm* CreateEditor() override;
    TClientSubRecordAttachmentListForm* CreateAttachmentList(bool pictures) override;
};
