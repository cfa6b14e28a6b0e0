#pragma once
// The designer's small cell dialogs: the size of a new table, borders,
// diagonals, colours and the number of parts of a vertical split. Each holds
// presets and a few buttons; the designer reads the controls after an OK.
#include "QZComponent.h"
#include "TQZForm.h"

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TReportCell;
class TReportControl;

// A fixed-size dialog with "确定" (OK) and "取消" (Cancel, also Esc) under a
// content area that the derived dialog fills.
class TReportCellDialog : public TQZForm {
    Q_OBJECT
public:
    QPushButton* OkButton;
    QPushButton* CancelButton;

    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;

protected:
    TReportCellDialog(const QString& name, const QString& caption, QWidget* owner);
    // Fixes the size the content asks for.
    void FinishLayout();
    QFrame* Content;
};

class TfrmNewTable : public TReportCellDialog {
    Q_OBJECT
public:
    explicit TfrmNewTable(QWidget* owner = nullptr);
    QLineEdit* Edit1; // rows
    QLineEdit* Edit2; // columns
    // Only digits, Backspace and Enter pass; true when the character goes through.
    static bool Edit1KeyPress(QChar key);
    // After OK: the grid's first table of these rows and columns. An entry that
    // is no whole number, or no columns, is refused with a prompt: false.
    bool ApplyTo(TReportControl& grid) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TBorderForm : public TReportCellDialog {
    Q_OBJECT
public:
    explicit TBorderForm(QWidget* owner = nullptr);
    QCheckBox* LeftLine;
    QCheckBox* TopLine;
    QCheckBox* RightLine;
    QCheckBox* BottomLine;
    QSpinBox* SpinEdit1; // left width
    QSpinBox* SpinEdit2; // top width
    QSpinBox* SpinEdit3; // right width
    QSpinBox* SpinEdit4; // bottom width
    QPushButton* SpeedButton1; // "添加全部"
    QPushButton* SpeedButton2; // "取消全部"

    // Before showing: the lines and widths of the current cell.
    void Preset(const TReportCell& cell);
    // After OK: the four flags and widths to every selected cell.
    void ApplyTo(TReportControl& grid) const;

private:
    void checkAll(bool on);
};

class TDiagonalForm : public TReportCellDialog {
    Q_OBJECT
public:
    explicit TDiagonalForm(QWidget* owner = nullptr);
    QCheckBox* LeftDiagonal1;
    QCheckBox* LeftDiagonal2;
    QCheckBox* LeftDiagonal3;
    QCheckBox* RightDiagonal1;
    QCheckBox* RightDiagonal2;
    QCheckBox* RightDiagonal3;
    // The bits of the checked boxes, as a cell's diagonal set.
    uint32_t Diagonals() const;
    // After OK: the set replaces the diagonals of every selected cell.
    void ApplyTo(TReportControl& grid) const;
};

class TColorForm : public TReportCellDialog {
    Q_OBJECT
public:
    explicit TColorForm(QWidget* owner = nullptr);
    QLabel* Panel1; // the sample
    QPushButton* SpeedButton1; // "前景色"
    QPushButton* SpeedButton2; // "背景色"

    qz::TColor TextColor() const { return text_; }
    qz::TColor BackColor() const { return back_; }
    void SpeedButton1Click();
    void SpeedButton2Click();
    // After OK: both colours to every selected cell.
    void ApplyTo(TReportControl& grid) const;

private:
    // Runs the colour dialog from the colour last chosen; true on OK.
    bool chooseColor(qz::TColor& color);
    void paintSample();
    qz::TColor text_ = qz::clBlack;
    qz::TColor back_ = qz::clWhite;
    qz::TColor last_ = qz::clBlack;
};

class TVSplitForm : public TReportCellDialog {
    Q_OBJECT
public:
    explicit TVSplitForm(QWidget* owner = nullptr);
    QSpinBox* VSplitCount;
    // After OK: the current cell split into that many parts.
    void ApplyTo(TReportControl& grid) const;
};
