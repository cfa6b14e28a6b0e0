#pragma once
// Root of the main window's list and statistics windows and of the record
// editors: the controller, the input-method setter, the program's rights of
// the window and the main-menu lock while the window is open.
#include "TPrintFields.h"
#include "TQZForm.h"
#include "TQZSetForm.h"

class QMenuBar;
class QToolBar;

class TQZBaseForm : public TQZForm {
    Q_OBJECT
public:
    explicit TQZBaseForm(QWidget* owner = nullptr);
    ~TQZBaseForm() override;

    TQZSetForm* QZSetForm;

    QString ProgramGroupName;
    QString ProgramName;
    TRightFlags Rights;
    TPrintFieldsArray PrintFields;
    TPrintFieldsArray DetailPrintFields;
    QToolBar* MainToolBar = nullptr;
    QMenuBar* MainMenu = nullptr;
    bool SecondMenuGroup = false;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(CloseAction& action) override;
    void FormDestroy() override;

    void PrepareQuery(TQZQuery& query);
    void PrepareDataSource(TQZDataSource& source);

    // Reads Rights for the window's program when both names are set; true when it did.
    bool ReadWindowRights();
    bool Closing() const { return closing_; }
    // The window has the main window's entries of its group disabled while it is open.
    bool HoldsMenuLock() const { return menusLocked_; }

private:
    bool closing_ = false;
    bool fontSet_ = false;
    bool menusLocked_ = false;
};
