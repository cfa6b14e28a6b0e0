#pragma once
// The template designer ("报表设置"): draws a report grid, binds print fields
// into its cells and keeps the template in the catalogue or in a file.
#include "QZFun.h"
#include "TPrintFields.h"
#include "TQZForm.h"

#include <QPointer>

#include <memory>

class QAction;
class QButtonGroup;
class QComboBox;
class QListWidget;
class QMenuBar;
class QScrollArea;
class QToolBar;
class QToolButton;
class TReportGrid;
class TReportRunTime;
struct TLogFont;

class TTavloForm : public TQZForm {
    Q_OBJECT
public:
    explicit TTavloForm(QWidget* owner = nullptr);
    ~TTavloForm() override;

    // ---- set by the opener before showing
    TPrintFieldsArray PrintFields;
    QString PrintType; // "M" or "MD"
    QString PrintIndex;
    QString PrintId;
    QString PrintName;
    QString TemplateFolder; // bodies as files named by PRINT_ID; empty: rows of BodyTable
    QString BodyTable;
    QString DatabaseName = DbName();
    QString DataSetSpec1, DataSetSpec2;
    QString CompanyName;
    QPointer<qz::DataSet> PrintDataSet;
    QString WorkDate, ImeName, UserName;
    qz::TColor BrowseColor = gBrowseColor, FocusColor = gFocusColor, EditColor = gEditColor;
    TSqlType SqlType = gSqlType;

    // ---- state
    bool FileMode = false;
    QString CurrentFile;
    bool CatalogueMode = false;
    int Zoom = 100;
    bool Saved = true;

    // ---- components
    QMenuBar* MainMenu1;
    QScrollArea* ScrollBox1;
    TReportGrid* ReportControl1;
    std::unique_ptr<TReportRunTime> ReportRunTime1;
    QListWidget* MasterListBox;
    QListWidget* DetailListBox;
    QComboBox* fontbox;
    QComboBox* fontsize;
    QToolButton *bold, *italic, *underline;
    QToolButton *left1, *center1, *right1, *top1, *medium1, *bottom1;
    QComboBox* CellDispFormt;
    QComboBox* Lsum;
    QToolButton *SpeedButton18, *SpeedButton9; // bind a master / detail field
    // Menu commands by handler name, for the tool buttons and tests.
    QAction *FileOpen, *FileClose, *N29, *FileSave, *MarginSetting, *FileExit;
    QAction *NewTable, *InsertLine, *AddLine, *DeleteLine, *InsertCell, *AddCell, *DeleteCell, *CombineCells,
        *VSplitCell, *SplitCell, *CellBorderLine, *CellDiagonalLine, *CellFont, *CellColor;
    QAction *Preview, *Print, *Fit, *ZoomIn, *ZoomOut, *Picture, *ClearPicture;

    // ---- offered to openers
    void LoadTemplateById();
    void OpenTemplateFile(const QString& path);
    bool SaveTemplate();
    void FitToWindow();
    void UpdateOldies();

    // ---- handlers
    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FileOpenClick();
    void FileCloseClick();
    void FileSaveClick();
    void MarginSettingClick();
    void PreviewOrPrint(bool preview);
    void NewTableClick();
    void VSplitCellClick();
    void CellBorderLineClick();
    void CellDiagonalLineClick();
    void CellFontClick();
    void CellColorClick();
    void SpeedButton10Click(); // picture
    void SpeedButton16Click(); // clear picture
    void BindField(bool master);
    void LsumChange();
    void CellDispFormtChange();
    void fontboxChange();
    void left1Click();
    void ScrollBox1Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolBars(QToolBar* bar1, QToolBar* bar2);
    void applyZoom();
    // The template's body from its file or row; false after the prompt when it is missing.
    bool loadBody();
    void storeBody();
    void enterCatalogue();
    // The current cell, or none; `box` says which message box a missing cell shows.
    bool needCell(const QString& boxText = {}, const QString& boxCaption = {});
    bool currentSelected() const;
    void writeText(const QString& text);
    TLogFont toolBarFont() const;
    void applyToolBarFont();
    void changed() { Saved = false; }
    void setCaptionNone();

    QWidget* page_;
    QString catalogueRowId_; // the catalogue row added by this designer's save as
};
