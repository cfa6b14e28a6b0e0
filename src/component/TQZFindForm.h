#pragma once
// The find window shared by the multi-condition and the single-condition find
// dialogs: field list, relation list, one value editor at a time. The
// multi-condition window adds the condition list, the logic choice, "增加"
// and "清除".
#include "QZComponent.h"
#include "QZFindConditions.h"
#include "QZRules.h"

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

using TPopupWindowEvent = std::function<void(QString& Value, QString& ID, QString& FieldName)>;
using TNoSElectSQLEvent = std::function<void(QString& Value, QComboBox* ComboBox)>;

class TQZFindForm : public QDialog {
    Q_OBJECT
public:
    explicit TQZFindForm(bool simple = false, QWidget* parent = nullptr);

    QLabel* Label_Field;
    QLabel* Label_Connection;
    QLabel* Label_Value;
    QLabel* Label_Year;
    QLabel* Label_Month;
    QComboBox* FieldComboBox;
    QComboBox* ConnectionComboBox;
    QComboBox* ValueComboBox;  // value list (B, BLS, S)
    QLineEdit* TextEdit;       // typed value
    QLineEdit* ButtonEdit;     // value from a picker
    QToolButton* ButtonEditButton;
    QLineEdit* YearEdit;
    QLineEdit* MonthEdit;
    QGroupBox* LogicGroup = nullptr;
    QRadioButton* Radio_And = nullptr;
    QRadioButton* Radio_Or = nullptr;
    QPushButton* Button_Add = nullptr;
    QPushButton* Button_Clear = nullptr;
    QPushButton* Button_Ok;
    QPushButton* Button_AllData;
    QPushButton* Button_Close;
    QListWidget* ConditionList = nullptr;

    // Set by the owning component.
    TFieldsDataArray Fields;
    TFindConnectTypeNameArray Relations;
    TPopupWindowEvent PopupWindow;
    TNoSElectSQLEvent SelectSQL;
    qz::TColor DateColor = qz::clWhite;
    QFont DateFont;
    bool HasDateFont = false;

    // State read by the component.
    QStringList Fragments;   // multi: one per condition, later ones with " and "/" or "
    QString Condition;       // simple: the one fragment
    bool AllData = false;
    bool FieldsChanged = true;

    bool isSimple() const { return simple_; }
    // Refills the field and relation lists when the fields changed.
    void PrepareShow();
    void ClearAll();
    void ApplyColors(qz::TColor notOnFocus, qz::TColor onFocus, qz::TColor background);

    // Handlers.
    void FieldChange();
    void ValueButtonClick();
    void Button_AddClick();
    void Button_ClearClick();
    void Button_OkClick();
    void Button_AllDataClick();
    void Button_CloseClick();
    void TextEditChange();
    // The close box and Esc cancel.
    void reject() override { done(2); }

    // The field entry of the field list's text (nullptr when none).
    const TFieldsData* SelectedField() const;
    QString CurrentFindType() const { return findType_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetEditors();
    void applyType(const TFieldsData& field);
    void showEditor(qz::find::Editor editor);
    QString likeCaption() const;
    QString valueText() const;
    QWidget* valueEditor() const;
    QString operatorOf(const QString& caption) const;
    // Builds the condition of the current entry; shows the refusal and focuses.
    bool buildCurrent(qz::find::Built& built);
    void focusFor(qz::find::Focus focus);
    void updateFirstLine();

    bool simple_;
    QString findType_;
    QString pickFieldName_;
    QString pickedValue_;
    QString pickedId_;
    QStringList lines_;
    bool filtering_ = false;
};
