#pragma once
// The list and editor windows of one kind of attachment (documents or
// pictures of one record kind), and the attach / export / browse actions.
#include "QZAttachments.h"
#include "TQZAppPopForm.h"
#include "TQZBasePopEditShowForm.h"

#include <QPointer>

#include <functional>

class QAbstractButton;
class QLabel;
class TQZDBComboEdit;
class TQZDBEdit;

// Attach, export and browse on the current row of an attachment query.
class AttachmentActions {
public:
    AttachmentActions(const qz::AttachmentKind& kind, QWidget* window) : kind_(kind), window_(window) {}
    // The title button while adding or editing: the row keeps the chosen
    // file for its save (a cancel drops it, the stored file and title stay).
    void AttachDocument(TQZQuery& query);
    // Saves the row being added or edited; the chosen file is stored with
    // it, inside its save: both or neither.
    void SaveRecord(TQZQuery& query);
    void ClearPending() { pending_.clear(); }
    // Export or browse; `copyError` is the window's export failure message.
    void OpenOrExportDocument(TQZQuery& query, const QString& exportError);

private:
    QString current(TQZQuery& query, const QString& column) const;
    const qz::AttachmentKind& kind_;
    QWidget* window_;
    QString pending_; // the file chosen for the row being added or edited
};

class TSelectAttachmentForm : public TQZAppPopForm {
    Q_OBJECT
public:
    explicit TSelectAttachmentForm(const qz::AttachmentKind& kind, QWidget* owner = nullptr);

    QString OwnerRecordId;
    QString OwnerCaption1, OwnerCaption2;
    QLabel* Label1; // the heading
    // The grid shows the order column "序号" (set before the window is created).
    bool OrderColumn = true;

    const qz::AttachmentKind& Kind() const { return kind_; }

    void FormCreate() override;
    void FormShow() override;
    void LoadRows();
    void button_addClick() override;
    void button_editClick() override;
    void button_findClick();
    void DBGridDblClick() override;

protected:
    // The editor window of this kind (a record kind may use its own class).
    virtual class TEditAttachmentForm* CreateEditor();

private:
    void openEditor(bool adding);
    qz::AttachmentKind kind_;
    AttachmentActions actions_;
    QString pendingFile_; // the stored file of the row being deleted
};

// The attachments of the record an opener's data set stands on, stepping
// through the opener's records ("首条", "前条", "下条", "末条"). A record kind
// names the column of the owner's id in the opener's rows and its heading.
class TSelectRecordAttachmentForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    using Heading = std::function<QString(const qz::DataSet& records)>;
    TSelectRecordAttachmentForm(const qz::AttachmentKind& kind, QString recordIdColumn, Heading heading,
                                QWidget* owner = nullptr);

    // The opener's records, standing on the one whose attachments are shown.
    QPointer<qz::DataSet> Records;
    QPushButton *button1_first, *button1_prior, *button1_next, *button1_last;

    void FormShow() override;
    // The attachments of the record Records stands on.
    void OpenRecordDocuments();
    void StepRecord(NavStep step);

private:
    void takeRecord();
    QString recordIdColumn_;
    Heading heading_;
};

// An opener's button over the attachments of its current record in
// `records`: an empty list is told `emptyMessage` and nothing opens; else the
// window `create` makes is shown modally over `records` with the opener's
// `rights` (with `view` only browsing and export), `button` (when given) off
// meanwhile.
void ShowRecordAttachments(const std::function<TSelectRecordAttachmentForm*()>& create, qz::DataSet* records,
                           const TRightFlags& rights, bool view, QAbstractButton* button, const QString& emptyMessage);

class TEditAttachmentForm : public TQZBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditAttachmentForm(const qz::AttachmentKind& kind, QWidget* owner = nullptr);

    QString OwnerRecordId;
    QString OwnerCaption1, OwnerCaption2;
    bool AddOnShow = false;
    bool EditOnShow = false;
    QLabel* Label1; // the heading
    TQZDBComboEdit* QZDBComboEdit1; // the title
    TQZDBEdit* QZDBEdit_NOTE;
    TQZDBEdit* QZDBEdit_ORDER;

    void FormCreate() override;
    void FormShow() override;
    void Button_addClick() override;
    void button_editClick() override;
    void button_saveClick() override;
    void button_cancelClick() override;
    void QZDBComboEdit1ButtonClick();

private:
    qz::AttachmentKind kind_;
    AttachmentActions actions_;
};
