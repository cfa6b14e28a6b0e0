#pragma once
// Asks for a folder in its own window ("选择要保存的目录").
#include <QObject>
#include <QString>

class TDirOpenForm;

class TOpenDirDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenDirDialog(QObject* owner = nullptr);
    ~TOpenDirDialog() override;

    // The folder the window starts at, when it exists (else the home folder).
    void SetInitialDir(const QString& folder);
    // Shows the window modally; true when it closed with OK.
    bool Execute();
    // The chosen folder, ending in "/" (the directory separator here).
    QString Directory() const;
    TDirOpenForm* Form() const { return form_; }

private:
    TDirOpenForm* form_;
};
