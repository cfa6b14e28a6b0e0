#pragma once
// The option dialog: one radio group of choices, confirmed with "确定".
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

// A radio group of string items, as the option dialogs use it.
class TRadioGroup : public QWidget {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    QStringList Items() const { return items_; }
    int Count() const { return int(items_.size()); }
    // 0-based; -1 when none. Setting an index outside the items selects none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QButtonGroup* buttons() const { return group_; }

private:
    QStringList items_;
    QGroupBox* box_;
    QVBoxLayout* layout_;
    QButtonGroup* group_;
};

class TSelectItemForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectItemForm(QWidget* parent = nullptr);

    TRadioGroup* RadioGroup;
    QPushButton* Button_ok;
    int ChosenIndex = 0; // 1-based choice after OK

    void FormShow();
    void Button_okClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The button Esc presses.
    virtual QPushButton* escapeButton() const { return Button_ok; }
};

// As TSelectItemForm, with a "关闭" button and staying on top.
class TSelectItemQueryForm : public TSelectItemForm {
    Q_OBJECT
public:
    explicit TSelectItemQueryForm(QWidget* parent = nullptr);

    QPushButton* Button_Close;
    void Button_CloseClick();

protected:
    QPushButton* escapeButton() const override { return Button_Close; }
};
