#pragma once
// The folder chooser window of TOpenDirDialog: a drive list, a folder tree and
// the chosen folder's path.
#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

class TDirOpenForm : public QDialog {
    Q_OBJECT
public:
    explicit TDirOpenForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;
    QToolButton* SpeedButton1; // one level up
    QLabel* Label2;
    QLineEdit* Edit1;          // the chosen folder
    QPushButton* button_ok;
    QPushButton* button_close;

    // Selects a folder in the tree (start folder, tests); a path that is no
    // folder is passed over.
    void SetDirectory(const QString& path);
    QString SelectedPath() const;

    void SpeedButton1Click();
    void button_okClick();
    void button_closeClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void showSelected();
    QFileSystemModel* model_;
    bool typing_ = false; // the path comes from the edit: leave its text alone
};
