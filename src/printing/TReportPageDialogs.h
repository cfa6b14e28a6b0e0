#pragma once
// The page set-up dialogs of a template: margins and printer paper of the
// designer's grid (TMarginkForm through EditPageSettings), of a template file
// (TMarginForm, for the preview) and the custom paper size (TSetPrintPaperForm).
#include "TQZForm.h"

#include <functional>
#include <memory>

class QSpinBox;
class QPushButton;
class TQZEdit;
class TReportControl;

// The base of the two margin dialogs, created only through CreateDialog.
class TCorvanForm : public TQZForm {
    Q_OBJECT
public:
    template <class T> static T* CreateDialog(QWidget* owner)
    {
        T* form = new T(owner);
        form->EnsureCreated();
        return form;
    }

    QSpinBox* TopMargin;
    QSpinBox* BottomMargin;
    QSpinBox* LeftMargin;
    QSpinBox* RightMargin;
    QPushButton* SpeedButton2; // "Setup": the paper
    QPushButton* BitBtn1;      // "确定"
    QPushButton* BitBtn2;      // "取消"

    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;

    // The margins of a grid into the spin edits, and back (left, top, right, bottom).
    void ReadMargins(const TReportControl& grid);
    void ApplyMargins(TReportControl& grid) const;
    // Whether the spin edits leave the grid's page a printable width and
    // height; else the user is told which and the dialog stays open.
    bool MarginsFit(const TReportControl& grid);

protected:
    TCorvanForm(QWidget* owner, const QString& groupCaption);
};

class TMarginkForm : public TCorvanForm {
    Q_OBJECT
public:
    TReportControl* ReportControl = nullptr; // the designer's grid
    std::function<void()> FitDesigner;       // the designer's FitToWindow
    int SavedPaperSize = 0;
    int SavedOrientation = 0;
    int SavedPaperLength = 0;
    int SavedPaperWidth = 0;
    int SavedPageWidth = 0;
    int SavedPageHeight = 0;

    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    // The paper and page the dialog opened with back on the grid, the device
    // settings and the designer (nothing when they were not changed).
    void RestorePage();

protected:
    explicit TMarginkForm(QWidget* owner);
    friend class TCorvanForm;

private:
    void customPaper();
    void standardPaper();
    void fit() const;
};

// Shows the page settings of the designer's grid; 1 when the user confirmed
// (the margins are applied), 2 otherwise, with the page and paper as they
// were. fitToWindow refits the designer after a paper change.
int EditPageSettings(QWidget* designer, TReportControl& grid, std::function<void()> fitToWindow = {});

class TMarginForm : public TCorvanForm {
    Q_OBJECT
public:
    ~TMarginForm() override;
    // Creates the dialog on a template file; a file that cannot be loaded
    // frees it and raises (qz::Error, or a silent abort after "格式不正确").
    static std::unique_ptr<TMarginForm> CreateForFile(QWidget* owner, const QString& fileName);
    // The same on a template wherever it is stored: OK leaves the changed
    // template in Template for the caller to store.
    static std::unique_ptr<TMarginForm> CreateForTemplate(QWidget* owner, const QByteArray& bytes);

    QString FileName; // empty: the template is Template
    QByteArray Template;
    bool Changed = false;
    std::unique_ptr<TReportControl> ReportControl1; // hidden

    void LoadTemplate();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    explicit TMarginForm(QWidget* owner);
    friend class TCorvanForm;
};

class TSetPrintPaperForm : public TQZForm {
    Q_OBJECT
public:
    explicit TSetPrintPaperForm(QWidget* owner = nullptr);
    TQZEdit* QZEdit1; // width, millimetres
    TQZEdit* QZEdit2; // height, millimetres
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers mods) override;
    void Button_okClick();
};
