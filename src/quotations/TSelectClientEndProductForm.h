#pragma once
// The quotations of one client, opened from the client list: the client's
// quotations in a grid, edited in place in the panel above it, found, sorted,
// printed as the lines of a report on the client, exported, with their
// documents and pictures.
#include "QuotationRecord.h"
#include "TQZAppPopForm.h"

#include <QPointer>

#include <memory>

class QLabel;
class TFindFormDialog;
class TSelectEndproductEditForm;
class TSelectEndproductTypeForm;

class TSelectClientEndProductForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectClientEndProductForm(QWidget* owner = nullptr);
    ~TSelectClientEndProductForm() override;

    // Set by the opener.
    QString ClientId, ClientName, ClientRecordId;
    TPrintFieldsArray PrintFields; // the opener's client fields, a copy of its own
    TSelectEndproductEditForm* ProductPicker = nullptr;
    TSelectEndproductTypeForm* TypePicker = nullptr; // made on first use when none is given

    QFrame* Panel4;      // the title strip
    QLabel* Label240;    // the title line
    QFrame* Panel3;      // the edit panel
    QPushButton *Button_Pay, *Button_File; // pictures, documents
    TQZQuery* QyFieldName;
    TFindFormDialog* FindFormDialog;

    QString FindCondition;
    QString OrderClause;
    QStringList Fields; // the query's fields in their order
    qz::quotations::QuotationColumns Columns;
    TPrintFieldsArray DetailPrintFields;

    void FormCreate() override;
    void FormShow() override;
    void OpenQuotationQuery();
    void ApplyFieldDefinitions();
    void ApplyFieldSettings();
    void LoadFieldLayout();
    void button_findClick();
    void Button_PrintClick();
    void Button_FileClick();
    void Button_PayClick();
    void button_OkClick() override; // the field settings
    void button_saveClick() override;
    void FindFormDialogPopupWindow(QString& value, QString& id, QString& fieldName);
    // The pickers' owner: the opener's type picker, else one of its own.
    TSelectEndproductTypeForm& typePicker();
    QWidget* editor(const QString& name) const;

private:
    // The bottom buttons at their lefts, with or without "设置[F3]".
    void placeButtons(bool withSettings);
    void openAttachments(bool pictures);
    std::unique_ptr<TSelectEndproductTypeForm> ownTypePicker_;
};
