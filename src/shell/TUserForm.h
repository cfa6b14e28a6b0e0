#pragma once
// The users and rights window of the administrator: the user list with its
// editor, and the rights of a user per program of the rights catalogue.
// The password column is never read here; new users get the hash of the
// initial password.
#include "TQZDForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QWidget;
class TFindSimpleFormDialog;
class TQZDBComboBox;
class TQZDBEdit;
class TQZNDBGrid;
class TQZPageControl;

class TUserForm : public TQZDForm {
    Q_OBJECT
public:
    explicit TUserForm(QWidget* owner = nullptr);

    TQZPageControl* PageControl1;
    QWidget* SheetUser;
    QWidget* SheetUserRight;
    TQZDBEdit* QZDBEdit1; // USE_ID
    TQZDBEdit* QZDBEdit2; // USE_NAME
    TQZDBComboBox* QZDBComboBox1; // STOP_RIGHT
    TQZDBEdit* QZDBEdit3; // NOTE
    TQZNDBGrid* DBGrid1;
    QListWidget* QZDBListBoxUser;
    QComboBox* QZDBComboBoxCompose;
    QListWidget* QZDBListBoxProgram;
    QWidget* Panel6;
    // CB1 " 编辑" (add), CB2 " 浏览", CB3 " 打印", CB4 " 审核", CB5 " 金额",
    // CB6 " 管理" (edit), CB7 " 删除".
    QCheckBox *CB1, *CB2, *CB3, *CB4, *CB5, *CB6, *CB7;
    QPushButton* SpeedButton3; // "全选"
    QPushButton* SpeedButton4; // "反选"
    TFindSimpleFormDialog* FindSimpleFormDialog;

    // The user list report (installed by the program with the report engine).
    using ReportPreview = void (*)(TUserForm& form);
    static void SetReportPreview(ReportPreview preview);

    void FormCreate() override;
    void FormShow() override;
    void FormClose(CloseAction& action) override;
    void button_addClick() override;
    void button_editClick() override;
    void button_saveClick() override;
    void button_deleteClick() override;
    void button_cancelClick() override;
    void button_findClick();
    void button_printClick();
    void PageControl1Change();
    void DSStateChange();
    void QZDBListBoxUserClick();
    void QZDBListBoxProgramClick();
    void QZDBComboBoxComposeClick();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // The statement of the user list: every column but the password.
    static QString ListSql();

private:
    struct Box {
        QCheckBox* box;
        int kind;       // right kind of TQZChild
        int offeredCol; // catalogue column giving it; -1: follows the add column
        bool forcesBrowse;
    };
    void checked_enabled();
    void checked_cancel();
    void CheckSelect();
    void boxToggled(const Box& b, bool checked);
    void loadGroups();
    void loadUsers();
    void setReadOnlyUserId(bool readOnly);
    Box* boxOf(QCheckBox* box);

    std::array<Box, 7> boxes_{};
    QString userId_, groupId_, programId_;
    bool programClicked_ = false;
    bool rightsLoaded_ = false, updating_ = false;
    bool newUser_ = false;
};
