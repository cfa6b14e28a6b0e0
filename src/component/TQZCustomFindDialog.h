#pragma once
// What the two find-dialog components share: their published properties, the
// window they own, and the Execute sequence.
#include "QZComponent.h"
#include "QZFindConditions.h"
#include "QZFun.h"
#include "TQZFindForm.h"

#include <QObject>

#include <memory>

enum class TLanguage { GB, BIG5 };

class TQZCustomFindDialog : public QObject {
    Q_OBJECT
public:
    TQZCustomFindDialog(bool simple, QObject* parent);
    ~TQZCustomFindDialog() override;

    TPopupWindowEvent PopupWindow;
    TNoSElectSQLEvent SelectSQL;
    TSqlType SqlType = TSqlType::urStandard;
    qz::TColor ColorNotOnFocus = 0;
    qz::TColor ColorOnFocus = 0;
    qz::TColor Color = 0;
    TLanguage Language = TLanguage::GB;
    QString Caption;
    QString ImeName;
    int FieldIndex = -1;
    int ConnectionIndex = -1;
    // When not empty the "全部数据" button is shown.
    QString AllDataSql;

    // Shows the window modally; true when conditions were confirmed or all data chosen.
    bool Execute();
    bool AllData() const { return form_->AllData; }
    void SetFieldsData(const TFieldsDataArray& fields);
    void SetRelations(const TFindConnectTypeNameArray& relations);

    TQZFindForm* Form() const { return form_.get(); }

protected:
    // Positions the lists on FieldIndex / ConnectionIndex.
    virtual bool applyIndexes() const { return true; }
    virtual void prepareFont() {}
    std::unique_ptr<TQZFindForm> form_;
};
