#pragma once
// The table-repair window: a copy of the data folder first, then every table
// checked and rebuilt into a new database file; the tables that could not be
// repaired are listed in the message window.
#include "TQZKeyDialog.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "信息显示窗口": read-only lines that can be saved as a text file.
class TErrorMsgForm : public TQZForm {
    Q_OBJECT
public:
    explicit TErrorMsgForm(QWidget* owner = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* Button_Save;
    QPushButton* Button_Close;
    QString FileName; // preset name of the save dialog

    void AddLine(const QString& line);
    int LineCount() const { return lines_.size(); }
    void Button_SaveClick();

private:
    QStringList lines_;
};

class TDataRebuildForm : public TQZKeyDialog {
    Q_OBJECT
public:
    explicit TDataRebuildForm(QWidget* owner = nullptr);

    QLabel* Label_Warning;
    QLabel* Label_Progress; // "修复进度:"
    QProgressBar* ProgressBar1;
    QPushButton* Button_Rebuild; // "修复"
    QPushButton* Button_Close;   // "关闭"

    void Button_RebuildClick();
    // The copy of the data folder to a folder the user chooses; false when
    // none was made.
    bool BackupBeforeRepair();
    void RebuildAllTables();
    // The message window's lines for the tables that failed, in table order.
    static QStringList FailureLines(const QStringList& tables, const QStringList& structureErrors, const QStringList& failures);
};
